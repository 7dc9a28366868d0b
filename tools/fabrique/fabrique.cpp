// The sample asset maker: writes the binary assets of the sample game tree.
#include "fabrique.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {
std::vector<std::pair<const char*, EtapeFabrique>>& Etapes() {
    static std::vector<std::pair<const char*, EtapeFabrique>> etapes;
    return etapes;
}
}  // namespace

bool Fabrique_Enregistrer(const char* nom, EtapeFabrique etape) {
    Etapes().emplace_back(nom, etape);
    return true;
}

namespace {
const char* const USAGE =
    "usage: morvane_fabrique GAME_FOLDER\n"
    "Writes the sample game's pictures, sprites, sounds, music, movies, levels and regions into\n"
    "GAME_FOLDER (made where missing), beside the text files of data/ that the build copies there\n"
    "first; the build runs it as the last step of assembling build/game/. Files of the same names\n"
    "are written again; the same build always writes the same bytes.\n";
}  // namespace

int main(int argc, char** argv) {
    const std::string premier = argc > 1 ? argv[1] : "";
    if (argc == 2 && (premier == "--help" || premier == "-h")) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    // One folder, never an option: "--help" among others, or any word starting with "-", is no
    // folder to fill.
    if (argc != 2 || premier.empty() || premier[0] == '-') {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::string racine = argv[1];
    int echecs = 0;
    for (auto& [nom, etape] : Etapes()) {
        if (!etape(racine)) {
            std::fprintf(stderr, "morvane_fabrique: step %s failed\n", nom);
            ++echecs;
        }
    }
    return echecs ? 1 : 0;
}
