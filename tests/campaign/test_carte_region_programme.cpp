// The tutorial's region map played by the program, headless, from the opening of
// scripts/campagne.txt (its company selected on the map): a right click made as the pointer arrives
// acts where it was made; the view scrolled to its right end is drawn to the screen's edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

// The campaign script's lines up to its company's selection (24700 ms), without its captures.
std::string Ouverture() {
    std::istringstream lignes(LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts" / "campagne.txt"));
    std::string script;
    for (std::string l; std::getline(lignes, l);) {
        if (l.empty() || l[0] == '#' || l.find(" capture ") != std::string::npos) continue;
        if (std::stoi(l) > 24700) break;
        script += l + "\n";
    }
    return script;
}

// The pointer rests on the farm (200, 250) and then, in one moment, moves to (450, 330) and the
// right button is clicked there: the company's path runs to (450, 330), the very picture that a
// right click with the pointer resting there first gives.
TEST(CarteRegionProgramme, UnClicDroitAgitLaOuIlEstFait) {
    const std::string arrivee = Ouverture() + "25000 move 200 250\n26000 move 450 330\n26000 click right\n"
                                              "26500 capture chemin\n27000 quit\n";
    const std::string repos = Ouverture() + "25000 move 450 330\n26000 click right\n26500 capture chemin\n27000 quit\n";
    JeuTemporaire a, b;
    ASSERT_EQ(a.Lancer(arrivee, "a"), 0) << a.Lire("a/stderr.txt");
    ASSERT_EQ(b.Lancer(repos, "b"), 0) << b.Lire("b/stderr.txt");
    EXPECT_FALSE(a.Existe("Erreur.txt")) << a.Lire("Erreur.txt");
    const std::string image = a.Lire("a/chemin.png");
    ASSERT_GT(image.size(), 100u);
    EXPECT_EQ(image, b.Lire("b/chemin.png"));
    // The arrows reach the click's cell, and none leads up to the farm.
    const ImagePng chemin = LirePng((a.Racine() / "a/chemin.png").string());
    const auto fleche = [](int r, int g, int b) { return r > 150 && g < 110 && b < 90; };
    EXPECT_GT(chemin.Compter(420, 330, 450, 354, fleche), 10);
    EXPECT_EQ(chemin.Compter(150, 220, 260, 320, fleche), 0);
}

// The view held scrolling right for eight seconds stops at the map's right end, and the columns
// 624 to 639 beyond the view's 26 cells show the map's frame, not black.
TEST(CarteRegionProgramme, LaVueAuBoutDroitJusquAuBordDeLEcran) {
    std::string script = Ouverture() + "25000 move 300 300\n25100 keydown RIGHT\n";
    for (int t = 25600; t < 33600; t += 33) script += std::to_string(t) + " keyrepeat RIGHT\n";
    script += "33600 keyup RIGHT\n34000 capture droite\n34500 quit\n";
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(script, "v"), 0) << jeu.Lire("v/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng droite = LirePng((jeu.Racine() / "v/droite.png").string());
    ASSERT_EQ(droite.largeur, 640);
    const auto noir = [](int r, int g, int b) { return r < 8 && g < 8 && b < 8; };
    for (int x = 600; x < 640; ++x) EXPECT_LT(droite.Compter(x, 0, x + 1, 480, noir), 480 / 4) << x;
    // The frame's brown down the last columns (the end-of-turn buttons aside).
    const auto cadre = [](int r, int g, int b) { return r > g && g > b && r > 40 && r < 140; };
    EXPECT_GT(droite.Compter(628, 0, 640, 340, cadre), 12 * 340 * 9 / 10);
}

}  // namespace
