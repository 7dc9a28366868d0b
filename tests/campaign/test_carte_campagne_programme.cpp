// The campaign map between two regions as a player meets it, played by the program on the sample
// game: the tutorial and the Justice's first region asking for nothing in the player's folder, the
// Justice chosen, its first region won at once; the map says at its foot how to go on and shows
// the pointer, and Return goes on to the next region.
#include <gtest/gtest.h>

#include <string>

#include "image_png.h"
#include "jeu_temporaire.h"

TEST(CarteCampagneProgramme, LaCarteDitCommentContinuerEtPrendEntree) {
    JeuTemporaire jeu;
    const char* const rien = "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n";
    jeu.Joueur().Ecrire("Campagnes/Tutorial/Region9/region.Vreg", rien);
    jeu.Joueur().Ecrire("Campagnes/Justice/Region4/region.Vreg", rien);
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 click left\n10500 move 400 272\n10600 click left\n"
        "13000 move 400 222\n13100 click left\n18000 move 160 350\n18100 click left\n19500 move 300 200\n"
        "21500 capture carte\n22000 key RETURN\n25000 capture region\n25500 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "c"), 0) << jeu.Lire("c/stderr.txt");
    const std::string trace = jeu.Lire("c/stderr.txt");
    EXPECT_NE(trace.find("Campagne__etapeRegion(): campagne 2, etape 0, resultat 3"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Campagne__etapeRegion(): campagne 2, etape 1, resultat 0"), std::string::npos) << trace;
    ImagePng carte;
    ASSERT_TRUE(carte.Lire((jeu.Racine() / "c/carte.png").string()));
    // "Cliquez ou appuyez sur Entrée pour continuer" in straw at the foot of the map, and the
    // pointer's black outline where the mouse is.
    EXPECT_GT(carte.Compter(100, 440, 540, 470, [](int r, int g, int b) { return r > 240 && g > 215 && g < 245 && b > 140 && b < 180; }), 300);
    EXPECT_GT(carte.Compter(298, 198, 314, 222, [](int r, int g, int b) { return r < 16 && g < 16 && b < 16; }), 10);
}
