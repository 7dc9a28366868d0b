// The region map's labels as a player finds them, played by the program on the sample game: in
// the Empire campaign's opening view, with its company selected (its panel across the top), the
// village's label under the mouse stands whole, clear of that panel, of the gold plaque and of the
// pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

// The bubble's ground: a light straw, apart from the map's greens, the panel's browns and the text.
bool FondBulle(int r, int g, int b) { return r > 225 && g > 195 && g < 250 && b > 125 && b < 195; }

}  // namespace

TEST(EtiquettesProgramme, LeVillageSousLePanneauDeLaCompagnieResteEntier) {
    JeuTemporaire jeu;
    jeu.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n");
    // New campaign (the tutorial won at once), the Empire, its opening text closed; the company
    // clicked, then the mouse on the village at the top right.
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 click left\n10500 move 400 272\n10600 click left\n"
        "13000 move 400 222\n13100 click left\n18000 move 470 130\n18100 click left\n22000 click left\n"
        "26000 key RETURN\n27500 move 78 362\n27600 click left\n28000 move 490 52\n28500 capture village\n29000 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "e"), 0) << jeu.Lire("e/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng image = LirePng((jeu.Racine() / "e/village.png").string());
    ASSERT_EQ(image.largeur, 640);
    // The bubble: the rows crossed by a run of its ground longer than any icon of the panel.
    int gauche = 640, droite = -1, haut = 480, bas = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0, debut = 0; x <= 640; ++x) {
            const uint8_t* p = image.Pixel(x, y);
            if (p && FondBulle(p[0], p[1], p[2])) continue;
            if (x - debut >= 60)
                gauche = std::min(gauche, debut), droite = std::max(droite, x - 1), haut = std::min(haut, y), bas = std::max(bas, y);
            debut = x + 1;
        }
    ASSERT_GE(droite, 0) << "no label";
    EXPECT_GE(haut, 52) << "the label reaches into the panel";
    EXPECT_GE(bas - haut, 16);
    // The pointer at (490, 52), its arrow and shade within 16 x 22 pixels, hides no letter: the
    // bubble stands clear of it.
    EXPECT_TRUE(haut >= 52 + 22 || bas < 52 || gauche >= 490 + 16 || droite < 490)
        << gauche << ".." << droite << " x " << haut << ".." << bas;
    // "Le village de ..." is wider than 150 pixels; its bubble's ground runs unbroken along its
    // bottom row (below the text) between its rounded ends, and its text is there.
    EXPECT_GT(droite - gauche, 180);
    EXPECT_TRUE(droite < 640 - 120 || haut > 56) << "the label reaches under the gold plaque";
    EXPECT_EQ(image.Compter(gauche + 12, bas, droite - 11, bas + 1, FondBulle), droite - gauche - 23);
    EXPECT_GT(image.Compter(gauche, haut, droite, bas, [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; }), 100);
}
