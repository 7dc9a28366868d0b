// The script scripts/region_regiment.txt played by the program, headless: on the tutorial's
// region map a regiment is selected, given a far goal by a right click and marches to it turn by
// turn, its panel showing its orders' values. The region's enemies are taken away, from its victory
// file too: the hunter near the start cells would otherwise catch it on the way and open a battle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

TEST(RegimentsProgramme, UnRegimentMarcheJusquASonBut) {
    JeuTemporaire jeu;
    jeu.Ecrire("Campagnes/Tutorial/Region9/Ennemis.txt", "REGIMENTSNMI\nNombre de regiments ennemi : 0\n");
    jeu.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 1\n0 \nNb Nmi a tuer : 0\nVisu :0\n");
    const std::string script = LireFichier(std::string(MORVANE_SOURCE_DIR) + "/scripts/region_regiment.txt");
    ASSERT_FALSE(script.empty());
    ASSERT_EQ(jeu.Lancer(script, "r"), 0) << jeu.Lire("r/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("r/stderr.txt");
    // Four cells a turn from (3, 35), then the last one onto the goal.
    size_t p = 0;
    for (const char* c : {"7,", "11,", "15,", "19,", "20,37"}) {
        p = trace.find(std::string("Region__finMouvements(): regiment 0 en ") + c, p);
        EXPECT_NE(p, std::string::npos) << c << "\n" << trace;
        if (p == std::string::npos) break;
    }
    for (const char* nom : {"01-vue", "02-choisi", "03-chemin", "04-tour1", "08-arrive"})
        EXPECT_GT(jeu.Lire(std::string("r/") + nom + ".png").size(), 100u) << nom;
    // The selection and the arrows show.
    EXPECT_NE(jeu.Lire("r/01-vue.png"), jeu.Lire("r/02-choisi.png"));
    EXPECT_NE(jeu.Lire("r/02-choisi.png"), jeu.Lire("r/03-chemin.png"));

    // The selected company's panel shows its three orders' values on its plain start cell, in the
    // panel's digits (8 x 12 cells: 26 dark pixels for a 0, 8 for a 1, 23 for a 2) and signs (22
    // pale pixels for PA, 8 for T): attack 01 in points, ambush 02 in points, forced march 01 in turns.
    ImagePng image;
    ASSERT_TRUE(image.Lire((jeu.Racine() / "r" / "02-choisi.png").string()));
    const auto sombre = [](int r, int g, int b) { return r < 48 && g < 40 && b < 24 && r > g && g > b; };
    const auto clair = [](int r, int g, int b) { return r > 200 && g > 180 && b > 120 && b < 200; };
    const int x0 = (640 - 422) / 2;
    struct Ordre {
        int dizaine, unite, signe;
    };
    const Ordre ordres[3] = {{26, 8, 22}, {26, 23, 22}, {26, 8, 8}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int x = x0 + 194 + 47 * k;
        EXPECT_EQ(image.Compter(x + 19, 14, x + 27, 26, sombre), ordres[k].dizaine);
        EXPECT_EQ(image.Compter(x + 27, 14, x + 35, 26, sombre), ordres[k].unite);
        EXPECT_EQ(image.Compter(x + 36, 14, x + 46, 24, clair), ordres[k].signe);
    }
}

// Mended: a regiment whose next cell held another of the player's regiments stopped and dropped
// its path for good. The tutorial begun with a start army of two companies, on the start cells
// (3, 35) and (4, 35), both sent to (3, 30) (the first selected, then the second, each given the
// goal by a right click), six ends of turn: they walk there one behind the other, and both end on
// the goal or beside it (before, the second stood four cells short).
TEST(RegimentsProgramme, DeuxRegimentsVersLeMemeBut) {
    JeuTemporaire jeu;
    jeu.Ecrire("Campagnes/Tutorial/Region9/Ennemis.txt", "REGIMENTSNMI\nNombre de regiments ennemi : 0\n");
    jeu.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 1\n0 \nNb Nmi a tuer : 0\nVisu :0\n");
    jeu.Ecrire("Campagnes/Tutorial/armee/entete_armee.txt", "nbRegiments 2\n");
    jeu.Ecrire("Campagnes/Tutorial/armee/regiment1.txt", jeu.LireArbre("Campagnes/Tutorial/armee/regiment0.txt"));
    std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
        "10500 move 400 272\n10600 down left\n10700 up left\n13000 move 400 222\n13100 down left\n13200 up left\n"
        "21000 key RETURN\n22000 move 300 470\n"
        "24500 move 84 372\n24600 down left\n24700 up left\n25000 move 84 252\n25100 down right\n25200 up right\n"
        "25500 move 108 372\n25600 down left\n25700 up left\n26000 move 84 252\n26100 down right\n26200 up right\n"
        "26300 move 300 300\n";
    for (int t = 27000; t < 54000; t += 4500)
        script += std::to_string(t) + " move 585 440\n" + std::to_string(t + 100) + " down left\n" + std::to_string(t + 200) +
                  " up left\n" + std::to_string(t + 300) + " move 300 300\n";
    script += "54000 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "d"), 0) << jeu.Lire("d/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    EXPECT_TRUE(jeu.Existe("tmp/Joueur0/regiment1.txt"));   // the start army's second company copied
    const std::string trace = jeu.Lire("d/stderr.txt");
    for (int r = 0; r < 2; ++r) {
        const std::string cle = "Region__finMouvements(): regiment " + std::to_string(r) + " en ";
        const size_t p = trace.rfind(cle);
        ASSERT_NE(p, std::string::npos) << trace;
        int x = -1, y = -1;
        ASSERT_EQ(std::sscanf(trace.c_str() + p + cle.size(), "%d,%d", &x, &y), 2);
        EXPECT_LE(std::abs(x - 3), 1) << r << "\n" << trace;
        EXPECT_LE(std::abs(y - 30), 1) << r << "\n" << trace;
    }
}

}  // namespace
