// The script scripts/region_regiment.txt played by the program, headless: on the tutorial's
// region map a regiment is selected, given a far goal by a right click and marches to it turn by
// turn, its panel showing its orders' values. The region's enemies are taken away, from its victory
// file too: the hunter near the start cells would otherwise catch it on the way and open a battle.
#include <gtest/gtest.h>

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

}  // namespace
