// The Lumiere's castle raised from level 1 to level 3 by the program, headless, on the sample game
// (scripts/chateau_niveaux.txt): six visits from the region map, every line bought in the upgrade
// screens of the buildings that stand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image_png.h"
#include "jeu_sans_tutoriel.h"

namespace {

size_t Compter(const std::string& texte, const std::string& motif) {
    size_t n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
}

TEST(ChateauNiveauxProgramme, LeChateauMonteDu1Au3ParSesEcrans) {
    JeuTemporaire jeu;
    ASSERT_TRUE(JouerSansTutoriel(jeu, "chateau_niveaux.txt", "n"));
    const std::string trace = jeu.Lire("n/stderr.txt");
    EXPECT_EQ(Compter(trace, "Region__Quitte(): scene 0"), 6u) << trace;

    // Every development and construction of the three levels bought, the castle at level 3, with
    // what is left of the campaign's 2500 gold.
    const std::string variables = jeu.Lire("ini/variables.txt");
    for (const char* ligne : {"NiveauChateau 3 3\n", "NiveauDonjon 3 3\n", "NiveauBaraquement 3 3\n", "NiveauSalleArmes 3 3\n",
                              "NiveauTourMagiciens 3 3\n", "NiveauArmures 2 2\n", "NiveauArmes 2 2\n", "NiveauPuissanceMana 1 1\n"})
        EXPECT_NE(variables.find(ligne), std::string::npos) << ligne << variables;
    EXPECT_EQ(jeu.Lire("Armees/reserve.txt").rfind("or 250\n", 0), 0u) << jeu.Lire("Armees/reserve.txt");

    // Each level's castle, and each visit after a construction, shows other buildings.
    const char* chateaux[] = {"02-chateau1", "05-chateau1-construit", "08-chateau2", "10-chateau2-construit", "11-chateau3",
                              "13-chateau3-construit"};
    for (size_t i = 0; i < std::size(chateaux); ++i) {
        const std::string a = jeu.Lire(std::string("n/") + chateaux[i] + ".png");
        ASSERT_GT(a.size(), 1000u) << chateaux[i];
        if (i > 0) EXPECT_NE(a, jeu.Lire(std::string("n/") + chateaux[i - 1] + ".png")) << chateaux[i];
    }

    // The pointer taken round the upgrade window and out to the screen's corners left no trace:
    // round the window, the screen is the one before the mouse moved, but where the pointer stopped
    // (under the window's lower edge, at x 300).
    const ImagePng avant = LirePng((jeu.Racine() / "n/03-donjon1-avant.png").string());
    const ImagePng souris = LirePng((jeu.Racine() / "n/03-donjon1-souris.png").string());
    ASSERT_EQ(avant.largeur, 640);
    ASSERT_EQ(souris.largeur, 640);
    int differents = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool fenetre = x >= 36 && x < 604 && y >= 38 && y < 442;
            const bool pointeur = x >= 290 && x < 380 && y >= 460;
            if (!fenetre && !pointeur && std::memcmp(avant.Pixel(x, y), souris.Pixel(x, y), 3) != 0) ++differents;
        }
    EXPECT_EQ(differents, 0);
}

}  // namespace
