// What stands over what on the battle screen, played headless on the sample game and read back from
// its captures: an army entering from the bottom edge shows above the lower board (640 x 480 and
// 1024 x 768), the in-game menu's buttons leave the minimap to be seen, and the battle's first
// frame shows its rocks as the next frames do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

// Start-up, Play, Skirmish; the map of the list's row `ligne` (0 the first); the player's start
// cell `position` of the 3 x 3 grid (0 top left, 8 bottom right) with a left click, the opponent's
// on the opposite side with a right click; the set-up confirmed at 12000 ms, and the pointer left
// at (300, 100).
std::string Escarmouche(int ligne, int position) {
    const auto cellule = [](int p) {
        return std::to_string(273 + 31 * (p % 3) + 15) + " " + std::to_string(311 + 31 * (p / 3) + 15);
    };
    return "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
           "10500 move 400 322\n10600 down left\n10700 up left\n"
           "11500 move 300 " + std::to_string(147 + 22 * ligne) + "\n11600 click left\n"
           "11700 move " + cellule(position) + "\n11750 click left\n"
           "11800 move " + cellule(8 - position) + "\n11850 click right\n"
           "11900 move 298 434\n12000 click left\n12050 move 300 100\n";
}

ImagePng Capture(const JeuTemporaire& jeu, const std::string& nom) {
    return LirePng((jeu.Racine() / (nom + ".png")).string());
}

// The player's army entering from the bottom edge (the start cells of the grid's lowest row, which
// the view cannot scroll past): on the battle's first frame no unit stands under the lower board,
// which covers the last 70 pixels of the view half-transparently (over the grass its pixels are
// greener than red; a unit's legs and shadow under it are not), and the army's gold tunics show
// above it. At the lower right corner, none stands where the minimap's frame is drawn when it shows
// (120 pixels from the view's right and lower edges): the army stands above the frame.
TEST(SuperpositionsProgramme, LArmeeEntreeParLeBasSeVoitAuDessusDuPanneau) {
    struct Cas {
        int largeur, hauteur, position;
    };
    for (const Cas c : {Cas{640, 480, 6}, Cas{640, 480, 8}, Cas{1024, 768, 6}}) {
        SCOPED_TRACE(std::to_string(c.largeur) + " position " + std::to_string(c.position));
        JeuTemporaire jeu;
        jeu.Ecrire("ini/Configuration.ini", "0\n" + std::to_string(c.largeur) + "\n" + std::to_string(c.hauteur) +
                                                "\n100\n100\n0\n0\n");
        ASSERT_EQ(jeu.Lancer(Escarmouche(0, c.position) + "12400 capture bataille\n12500 quit\n", "b"), 0)
            << jeu.Lire("b/stderr.txt");
        EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
        const ImagePng bataille = Capture(jeu, "b/bataille");
        ASSERT_EQ(bataille.largeur, c.largeur);
        const int panneau = c.hauteur - 70;
        const int dessous = bataille.Compter(0, panneau + 4, c.largeur, c.hauteur, [](int r, int g, int) { return r > g + 10; });
        EXPECT_EQ(dessous, 0);
        const auto tunique = [](int r, int g, int b) { return r > 150 && g > 130 && b < 100; };
        const int haut = c.position == 8 ? panneau - 160 : panneau - 60;
        EXPECT_GT(bataille.Compter(0, haut, c.largeur, panneau, tunique), 300);
        if (c.position == 8) {
            const int droite = c.largeur / 48 * 48, bas = c.hauteur / 48 * 48;   // the view's drawing area
            EXPECT_EQ(bataille.Compter(droite - 120, bas - 120, droite - 14, bas - 14, tunique), 0);
        }
    }
}

// The in-game menu opened in battle while the minimap shows (Tab): its options and leave buttons
// (slate grey) stand clear of the minimap's square at the view's lower right, which shows as it
// did before the menu opened.
TEST(SuperpositionsProgramme, LeMenuEnBatailleLaisseVoirLaCarteReduite) {
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(Escarmouche(0, 3) + "13000 key TAB\n14000 capture avant\n14100 key ESCAPE\n"
                                             "15500 capture menu\n15600 key ESCAPE\n17000 quit\n",
                         "m"),
              0)
        << jeu.Lire("m/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng avant = Capture(jeu, "m/avant"), menu = Capture(jeu, "m/menu");
    ASSERT_EQ(menu.largeur, 640);
    const auto ardoise = [](int r, int g, int b) { return r > 40 && b > r + 15 && b > g + 8 && b < 130; };
    EXPECT_GT(menu.Compter(320, 0, 640, 480, ardoise), 320 * 35);   // the two buttons are in
    EXPECT_EQ(menu.Compter(504, 360, 624, 480, ardoise), 0);
    // The minimap's golden frame round its 96 x 96 picture (at (509, 365)), whole.
    const auto cadre = [](const ImagePng& i) {
        const auto dore = [](int r, int g, int b) { return r > 150 && g > 110 && b < 90 && r > b + 80; };
        return i.Compter(504, 360, 624, 480, dore) - i.Compter(509, 365, 605, 461, dore);
    };
    EXPECT_GT(cadre(avant), 300);
    EXPECT_EQ(cadre(menu), cadre(avant));
}

// The battle's first frame, as a box opened over it would keep it: its rocks are drawn in the light
// they stand in, as the next frames draw them, not black. The sample's first plain, whose first
// view from the bottom right start holds a rock, played as a skirmish map.
TEST(SuperpositionsProgramme, LaPremiereImageMontreLesRochersCommeLaSuivante) {
    JeuTemporaire jeu;
    const std::string niveau = LireFichier(std::filesystem::path(MORVANE_JEU_DIR) / "niveau/plaine/plaine001.mv");
    ASSERT_FALSE(niveau.empty());
    jeu.Ecrire("Skirmish/Plaine1.mv", niveau);   // listed after "Gue" and "Plaine"
    ASSERT_EQ(jeu.Lancer(Escarmouche(2, 8) + "12150 capture premiere\n13500 capture suivante\n14000 quit\n", "r"), 0)
        << jeu.Lire("r/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng premiere = Capture(jeu, "r/premiere"), suivante = Capture(jeu, "r/suivante");
    ASSERT_EQ(premiere.largeur, 640);
    // A lit rock's pale grey, and the near black of one not lit.
    const auto gris = [](int r, int g, int b) {
        return r > 140 && r < 240 && std::abs(r - g) < 16 && std::abs(g - b) < 24;
    };
    const auto noir = [](int r, int g, int b) { return r < 40 && g < 40 && b < 40; };
    // Away from the army, which stands at the view's lower right.
    const int rocher = suivante.Compter(0, 0, 440, 300, gris);
    ASSERT_GT(rocher, 200) << "no rock in the view";
    EXPECT_NEAR(premiere.Compter(0, 0, 440, 300, gris), rocher, rocher / 20);
    EXPECT_NEAR(premiere.Compter(0, 0, 440, 300, noir), suivante.Compter(0, 0, 440, 300, noir), 20);
}

}  // namespace
