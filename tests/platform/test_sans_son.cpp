// The program in a window whose sound device cannot be opened (ALSA asked for a device that does
// not exist): the device is tried once, the game says so in one line of its own, ALSA's own lines
// stay off the terminal, and the game goes on silently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dossier_temporaire.h"

namespace {

size_t Occurrences(const std::string& texte, const std::string& motif) {
    size_t n = 0;
    for (size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
    return n;
}

TEST(SansSon, UnSeulEssaiEtUneSeuleLigne) {
    DossierTemporaire dossier;
    const auto erreurs = dossier.Racine() / "stderr.txt";
    // Ten seconds of the start-up: the sound library, the logo movie's sound and the music each
    // ask for the device.
    const std::string commande = std::string("cd '") + MORVANE_JEU_DIR +
                                 "/bin' && env MORVANE_HEADLESS=0 MORVANE_FENETRE=1 MORVANE_UTILISATEUR='" +
                                 dossier.Racine().string() +
                                 "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=morvane_absent "
                                 "ASAN_OPTIONS=detect_leaks=0 timeout 10 ./morvane 2>'" + erreurs.string() + "'";
    std::system(commande.c_str());
    const std::string sortie = LireFichier(erreurs);
    EXPECT_EQ(Occurrences(sortie, "morvane: no sound device ("), 1u) << sortie;
    EXPECT_NE(sortie.find("the game plays without sound"), std::string::npos) << sortie;
    EXPECT_EQ(sortie.find("ALSA lib"), std::string::npos) << sortie;
}

}  // namespace
