// The bestiary's dragon and archangel pages in the program, headless: both are locked in the
// sample (only their name, card and picture show) and each shows its flying figure in its team
// colour in the picture box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

// Pixels of the picture box (x 152 to 311, y 302 to 448) close to the colour (r, g, b).
int Pixels(const ImagePng& i, int r, int g, int b) {
    int n = 0;
    for (int y = 302; y < 448; ++y)
        for (int x = 152; x < 311; ++x) {
            const uint8_t* p = i.Pixel(x, y);
            if (std::abs(p[0] - r) < 70 && std::abs(p[1] - g) < 70 && std::abs(p[2] - b) < 70) ++n;
        }
    return n;
}

TEST(BestiaireCreatures, LeDragonEtLArchangeVerrouillesMontrentLeurFigure) {
    JeuTemporaire jeu;
    // The intro skipped; Bestiary; the Empire's fourth entry (the dragon), then Down to the
    // Justice and its fourth entry (the archangel).
    const std::string script = "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 322\n8600 down left\n8700 up left\n"
                               "9500 move 500 300\n10000 key RIGHT\n10200 key RIGHT\n10400 key RIGHT\n11000 capture dragon\n"
                               "11200 key DOWN\n11400 key RIGHT\n11600 key RIGHT\n11800 key RIGHT\n12400 capture archange\n"
                               "12600 key ESCAPE\n";
    ASSERT_EQ(jeu.Lancer(script, "b"), 0) << jeu.Lire("b/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng dragon = LirePng((jeu.Racine() / "b/dragon.png").string());
    const ImagePng archange = LirePng((jeu.Racine() / "b/archange.png").string());
    ASSERT_EQ(dragon.largeur, 640);
    ASSERT_EQ(archange.largeur, 640);
    // The dragon in the Empire's red (31, 8, 0); the archangel's gold robe (31, 31, 10) and white
    // wings; neither colour on the other's page.
    EXPECT_GT(Pixels(dragon, 230, 60, 10), 300);
    EXPECT_LT(Pixels(archange, 230, 60, 10), 20);
    EXPECT_GT(Pixels(archange, 220, 220, 60), 100);
    EXPECT_GT(Pixels(archange, 235, 235, 235), 100);
    EXPECT_LT(Pixels(dragon, 235, 235, 235), 100);
}

}  // namespace
