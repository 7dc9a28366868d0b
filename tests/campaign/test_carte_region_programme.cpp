// The tutorial's region map played by the program, headless, from the opening of
// scripts/campagne.txt (its company selected on the map): a right click made as the pointer arrives
// acts where it was made.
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

}  // namespace
