// The program: the platform starts, then the game.
#include <cstdio>
#include <string>

#include "platform/plateforme.h"
#include "shell/demarrage.h"

namespace {

// What the program takes: no argument, its settings from the environment.
const char* const USAGE =
    "usage: morvane [--help]\n"
    "Runs the game from the folder of its game tree (bin/, beside INI/, niveau/...); it takes no\n"
    "other argument. The environment chooses the rest:\n"
    "  MORVANE_FENETRE=1        a resizable window instead of the whole screen\n"
    "  MORVANE_UTILISATEUR=DIR  the player's folder (default $XDG_DATA_HOME/morvane or\n"
    "                           ~/.local/share/morvane; empty: everything in the game tree)\n"
    "  MORVANE_HEADLESS=1       no window and no sound device, on a manual clock\n"
    "  MORVANE_SCRIPT=FILE      the timed input of a headless run (see the README)\n"
    "  MORVANE_CAPTURE=DIR      where a headless script's captures go\n"
    "  MORVANE_AUDIO_CAPTURE=F  a headless run's mixed sound, written to a WAV file\n"
    "  MORVANE_TRACE=1          the game's debugger lines on standard error\n"
    "  MORVANE_CD=PATH          a game path (such as ..\\cd) searched first for the movies\n"
    "  MORVANE_EDITEUR=NAME     particules, evenements or batiment: that editor, not the menu\n"
    "  MORVANE_DEBUG=1          F5 opens the debug pages over a scene\n";

}  // namespace

// Takes no argument but the help flags; everything else comes from the environment described in
// USAGE.
int main(int argc, char** argv) {
    const auto aide = [](const char* a) { return std::string(a) == "--help" || std::string(a) == "-h"; };
    // Any argument other than --help or -h fails with status 2 and the usage on standard error,
    // even when a help flag is also given.
    for (int i = 1; i < argc; ++i)
        if (!aide(argv[i])) {
            std::fprintf(stderr, "morvane: unknown argument %s\n%s", argv[i], USAGE);
            return 2;
        }
    // Only help flags remain here, one or more: the usage goes to standard output and the program
    // ends with 0 without starting the platform.
    if (argc > 1) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    std::string erreur;
    // The platform starts from the environment's options; if it cannot, its reason is printed and
    // the exit status is 2.
    if (!Plateforme_Initialiser(Plateforme_OptionsEnvironnement(), &erreur)) {
        std::fprintf(stderr, "morvane: %s\n", erreur.c_str());
        return 2;
    }
    // Runs the game until it quits; its result becomes the exit status.
    const int code = Winmain(nullptr, nullptr, "", 1);
    // The platform is closed before any window failure is reported.
    Plateforme_Fermer();
    // A window failure recorded during the run replaces the game's own code with 2.
    if (!Plateforme_EchecFenetre().empty()) {
        std::fprintf(stderr, "morvane: %s\n", Plateforme_EchecFenetre().c_str());
        return 2;
    }
    return code;
}
