// The bestiary's dragon and archangel pages in the program, headless: both are locked in the
// sample (only their name, card and picture show) and each shows its flying figure in its team
// colour in the picture box, its shadow inside the box too: neither crosses the box's frame nor
// reaches the page. The Empire's cards wear its red.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

// The picture box's frame (its gold edge 3 pixels wide) and its inside; the page right of it.
constexpr int BOITE_X0 = 120, BOITE_Y0 = 250, BOITE_X1 = 314, BOITE_Y1 = 450;
constexpr int PAGE_X0 = 322, PAGE_X1 = 634, PAGE_Y0 = 24, PAGE_Y1 = 446;

// Pixels inside the picture box close to the colour (r, g, b).
int Pixels(const ImagePng& i, int r, int g, int b) {
    return i.Compter(BOITE_X0 + 3, BOITE_Y0 + 3, BOITE_X1 - 3, BOITE_Y1 - 3, [=](int pr, int pg, int pb) {
        return std::abs(pr - r) < 70 && std::abs(pg - g) < 70 && std::abs(pb - b) < 70;
    });
}

// The frame's pixels that differ between two pages of one camp.
int CadreDifferent(const ImagePng& a, const ImagePng& b) {
    int n = 0;
    for (int y = BOITE_Y0; y < BOITE_Y1; ++y)
        for (int x = BOITE_X0; x < BOITE_X1; ++x) {
            const bool cadre = x < BOITE_X0 + 3 || x >= BOITE_X1 - 3 || y < BOITE_Y0 + 3 || y >= BOITE_Y1 - 3;
            if (cadre && std::memcmp(a.Pixel(x, y), b.Pixel(x, y), 3) != 0) ++n;
        }
    return n;
}

// The page's pixels below the title that are not its ground (a locked page shows nothing there).
int PageMarquee(const ImagePng& i) {
    const uint8_t* fond = i.Pixel(PAGE_X1 - 1, PAGE_Y1 - 1);
    int n = 0;
    for (int y = PAGE_Y0; y < PAGE_Y1; ++y)
        for (int x = PAGE_X0; x < PAGE_X1; ++x)
            if (std::memcmp(i.Pixel(x, y), fond, 3) != 0) ++n;
    return n;
}

TEST(BestiaireCreatures, LeDragonEtLArchangeVerrouillesMontrentLeurFigure) {
    JeuTemporaire jeu;
    // The intro skipped; Bestiary; the pointer out of the way, over the tabs' column; the Empire's
    // first entry (the soldier) and fourth (the dragon), then Down to the Justice, its first entry
    // and its fourth (the archangel).
    const std::string script = "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 322\n8600 down left\n8700 up left\n"
                               "9500 move 30 472\n9800 capture soldat\n10000 key RIGHT\n10200 key RIGHT\n10400 key RIGHT\n"
                               "11000 capture dragon\n11200 key DOWN\n11300 capture paladin\n11400 key RIGHT\n11600 key RIGHT\n"
                               "11800 key RIGHT\n12400 capture archange\n12600 key ESCAPE\n";
    ASSERT_EQ(jeu.Lancer(script, "b"), 0) << jeu.Lire("b/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    ImagePng image[4];
    const char* const noms[4] = {"soldat", "dragon", "paladin", "archange"};
    for (int i = 0; i < 4; ++i) {
        image[i] = LirePng((jeu.Racine() / "b" / (std::string(noms[i]) + ".png")).string());
        ASSERT_EQ(image[i].largeur, 640) << noms[i];
    }
    const ImagePng &soldat = image[0], &dragon = image[1], &paladin = image[2], &archange = image[3];
    // The dragon in the Empire's red (31, 8, 0); the archangel's gold robe (31, 31, 10) and white
    // wings; neither colour on the other's page.
    EXPECT_GT(Pixels(dragon, 230, 60, 10), 300);
    EXPECT_LT(Pixels(archange, 230, 60, 10), 20);
    EXPECT_GT(Pixels(archange, 220, 220, 60), 100);
    EXPECT_GT(Pixels(archange, 235, 235, 235), 100);
    EXPECT_LT(Pixels(dragon, 235, 235, 235), 100);
    // The Empire soldier's card in the Empire's red coat, none of another faction's colours.
    const auto carte = [&](int r, int g, int b) {
        return soldat.Compter(242, 14, 318, 70, [=](int pr, int pg, int pb) {
            return std::abs(pr - r) < 50 && std::abs(pg - g) < 50 && std::abs(pb - b) < 50;
        });
    };
    EXPECT_GT(carte(240, 40, 24), 40);
    EXPECT_EQ(carte(216, 64, 248), 0);   // Morvane's purple
    EXPECT_EQ(carte(64, 112, 240), 0);   // Justice's blue
    // The figures and their shadows within the box: its frame as on a man's page of the camp, the
    // page bare below the title.
    EXPECT_EQ(CadreDifferent(dragon, soldat), 0);
    EXPECT_EQ(CadreDifferent(archange, paladin), 0);
    EXPECT_EQ(PageMarquee(dragon), 0);
    EXPECT_EQ(PageMarquee(archange), 0);
}

}  // namespace
