// What stands over what on the battle screen, played headless on the sample game and read back from
// its captures: an army entering from the bottom edge shows above the lower board (640 x 480 and
// 1024 x 768), the in-game menu's buttons leave the minimap to be seen, the battle's first frame
// shows its rocks as the next frames do, the first frame under the battle's tip shows the minimap
// and the hovered group's caption as the frame after it, the right-hand panels stand at the same
// place from the screen's right edge at every size, and the in-game menu's background shows no
// hover.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// The white view rectangle on the minimap's picture (96 x 96 from (x, y)): its pixels' bounds,
// {x0, y0, x1, y1} (inclusive), all -1 when none.
std::array<int, 4> Rectangle(const ImagePng& i, int x, int y) {
    std::array<int, 4> r{-1, -1, -1, -1};
    for (int v = y; v < y + 96; ++v)
        for (int u = x; u < x + 96; ++u) {
            const uint8_t* p = i.Pixel(u, v);
            if (p == nullptr || p[0] < 245 || p[1] < 245 || p[2] < 245) continue;
            if (r[0] < 0) r = {u, v, u, v};
            r = {std::min(r[0], u), std::min(r[1], v), std::max(r[2], u), std::max(r[3], v)};
        }
    return r;
}

// Mended: a battle at 1024 x 768 opened under its tip with the minimap shown (Tab kept from the
// battle before) showed the minimap without its view rectangle and units until the first rebuild,
// after the tip. The tutorial's hunter battle twice in one run: in the first, the tip closed and
// Tab; back to the main menu, a new tutorial, the same battle: under its tip the minimap shows the
// view rectangle of the view's 42 x 32 cells (32 x 25 pixels), where it stands after the tip, and
// the caption of the group under the pointer as after the tip.
TEST(SuperpositionsProgramme, LaPremiereImageSousLAstuceMontreLaCarteReduite) {
    // Play, New campaign, Tutorial; its text; the company sent east; three ends of turn, the hunter.
    const auto tutoriel = [](int t) {
        std::string s;
        for (const auto& [dt, ligne] : std::vector<std::pair<int, std::string>>{
                 {0, "move 400 172"}, {100, "down left"}, {200, "up left"}, {2000, "move 400 272"}, {2100, "down left"},
                 {2200, "up left"}, {4500, "move 400 222"}, {4600, "down left"}, {4700, "up left"}, {12500, "key RETURN"},
                 {13500, "move 300 470"}, {16000, "move 84 372"}, {16100, "down left"}, {16200, "up left"},
                 {17000, "move 348 300"}, {17100, "down right"}, {17200, "up right"}, {17500, "move 300 300"},
                 {18500, "move 585 440"}, {18600, "down left"}, {18700, "up left"}, {18800, "move 300 300"},
                 {23000, "move 585 440"}, {23100, "down left"}, {23200, "up left"}, {23300, "move 300 300"},
                 {27500, "move 585 440"}, {27600, "down left"}, {27700, "up left"}, {27800, "move 300 300"}})
            s += std::to_string(t + dt) + " " + ligne + "\n";
        return s;
    };
    JeuTemporaire jeu;
    jeu.Ecrire("ini/Configuration.ini", "1\n1024\n768\n100\n100\n0\n0\n");
    const std::string script = "4500 key RETURN\n7000 key ESCAPE\n" + tutoriel(8500) +
                               "40500 key RETURN\n41000 key TAB\n42000 key ESCAPE\n44000 move 800 612\n44100 click left\n"
                               "46000 key RETURN\n" + tutoriel(50000) + "77900 move 108 660\n" +
                               "81300 capture astuce\n82000 key RETURN\n82600 capture apres\n83000 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "a"), 0) << jeu.Lire("a/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng astuce = Capture(jeu, "a/astuce"), apres = Capture(jeu, "a/apres");
    ASSERT_EQ(astuce.largeur, 1024);
    // The tip's box is up in the first, gone in the second (its dark ground in the screen's middle).
    const auto sombre = [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; };
    EXPECT_GT(astuce.Compter(400, 300, 600, 450, sombre), 20000);
    EXPECT_LT(apres.Compter(400, 300, 600, 450, sombre), 1000);
    // The minimap's picture: 16 + 120 from the right edge, 120 from the bottom, inside a 5-pixel frame.
    const std::array<int, 4> sous = Rectangle(astuce, 1024 - 136 + 5, 768 - 120 + 5);
    ASSERT_NE(sous[0], -1) << "no view rectangle under the tip";
    EXPECT_EQ(sous[2] - sous[0] + 1, 32);
    EXPECT_EQ(sous[3] - sous[1] + 1, 25);
    EXPECT_EQ(sous, Rectangle(apres, 1024 - 136 + 5, 768 - 120 + 5));
    // The pointer on the hero's group from the battle's opening: its caption under the tip (its
    // name and its health) is the one after it, pixel for pixel.
    const auto gris = [](int r, int g, int b) { return r > 180 && r == g && g == b; };
    EXPECT_GT(astuce.Compter(242, 768 - 16, 700, 768, gris), 30);
    int differents = 0;
    for (int y = 768 - 16; y < 768; ++y)
        for (int x = 242; x < 700; ++x)
            for (int c = 0; c < 3; ++c) differents += astuce.Pixel(x, y)[c] != apres.Pixel(x, y)[c];
    EXPECT_EQ(differents, 0);
}

// The minimap and the engagement sign stand 16 pixels in from the screen's right edge at every
// size (the view's whole cells reach 768 of 800 pixels, 1152 of 1152): their right edge clear of
// the 16-pixel strip where the pointer scrolls the view, as at 640 and 1024. The pointer on the
// minimap's lower edge, which reaches into the lower strip, scrolls nothing: the view rectangle
// stays.
TEST(SuperpositionsProgramme, LesPanneauxDeDroiteAuBordALaMemePlace) {
    const auto dore = [](int r, int g, int b) { return r > 150 && g > 110 && b < 90 && r > b + 80; };
    for (const auto& [largeur, hauteur] : std::vector<std::pair<int, int>>{{640, 480}, {800, 600}, {1024, 768}, {1152, 864}}) {
        SCOPED_TRACE(largeur);
        JeuTemporaire jeu;
        jeu.Ecrire("ini/Configuration.ini", "0\n" + std::to_string(largeur) + "\n" + std::to_string(hauteur) + "\n100\n100\n0\n0\n");
        // The minimap's frame on its lower row, two pixels above the screen's lower strip at 640.
        const int bas = hauteur == 600 ? 576 : hauteur;
        const std::string pointe = std::to_string(largeur - 136 + 50) + " " + std::to_string(bas - 120 + 104);
        ASSERT_EQ(jeu.Lancer(Escarmouche(0, 3) + "13000 key TAB\n13100 key A\n14000 capture avant\n14100 move " + pointe +
                                 "\n16000 capture bord\n16500 quit\n",
                             "p"),
                  0)
            << jeu.Lire("p/stderr.txt");
        const ImagePng avant = Capture(jeu, "p/avant"), bord = Capture(jeu, "p/bord");
        ASSERT_EQ(avant.largeur, largeur);
        // The frame's golden sides: its left at W - 136, its right ending 16 + 14 from the edge
        // (above the lower board's bronze rim).
        const int y0 = bas - 115, y1 = bas - 75;
        EXPECT_GT(avant.Compter(largeur - 136, y0, largeur - 131, y1, dore), 150);
        EXPECT_GT(avant.Compter(largeur - 35, y0, largeur - 30, y1, dore), 60);   // its darker side
        EXPECT_EQ(avant.Compter(largeur - 30, y0, largeur, y1, dore), 0);
        EXPECT_EQ(avant.Compter(largeur - 141, y0, largeur - 136, y1, dore), 0);
        // The engagement sign over the selection: its plaque ends at the same edge.
        const auto rouge = [](int r, int g, int b) { return r > 150 && g < 80 && b < 80; };
        EXPECT_GT(avant.Compter(largeur - 48, 24, largeur - 16, 58, rouge), 50);
        EXPECT_EQ(avant.Compter(largeur - 16, 24, largeur, 58, rouge), 0);
        EXPECT_EQ(Rectangle(bord, largeur - 136 + 5, bas - 120 + 5), Rectangle(avant, largeur - 136 + 5, bas - 120 + 5));
    }
}

// The in-game menu over a battle at 800 x 600: the scene kept under it shows no portrait nor
// caption of the unit the pointer was on before Escape (the pointer is on the menu now).
TEST(SuperpositionsProgramme, SousLeMenuDuJeuPasDeSurvol) {
    JeuTemporaire jeu;
    jeu.Ecrire("ini/Configuration.ini", "0\n800\n600\n100\n100\n0\n0\n");
    ASSERT_EQ(jeu.Lancer(Escarmouche(0, 3) + "14000 move 108 100\n15000 capture survol\n15500 key ESCAPE\n"
                                             "17500 capture menu\n18000 quit\n",
                         "m"),
              0)
        << jeu.Lire("m/stderr.txt");
    const ImagePng survol = Capture(jeu, "m/survol"), menu = Capture(jeu, "m/menu");
    ASSERT_EQ(survol.largeur, 800);
    // The caption's light grey letters at (242, view bottom - 14), the portrait's frame at (8, 64):
    // anything there but the grass.
    const auto gris = [](int r, int g, int b) { return r > 180 && r == g && g == b; };
    const auto pasHerbe = [](int r, int g, int b) { return g <= r || g <= b; };
    EXPECT_GT(survol.Compter(242, 550, 600, 600, gris), 30);
    EXPECT_GT(survol.Compter(8, 64, 60, 108, pasHerbe), 500);
    EXPECT_EQ(menu.Compter(242, 550, 600, 600, gris), 0);
    EXPECT_EQ(menu.Compter(8, 64, 60, 108, pasHerbe), 0);
}

}  // namespace
