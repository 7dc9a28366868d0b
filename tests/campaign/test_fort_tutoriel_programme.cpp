// The tutorial's battle in a fort (scripts/fort_tutoriel.txt), played by the program headless: the
// company camped until the hunter walks into it, the battle on a fort level titled as a fort's,
// the gate opened, the sortie against the hunter's men and then his engines, won; the company's
// survivors written back into its army file, each with his health within its ceiling. And an
// attack ordered from the fort's yard on the hunter's men, at the far side of its east wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

// The lines of scripts/fort_tutoriel.txt up to the time `fin` (ms), comments left out.
std::string DebutDuScript(long fin) {
    std::istringstream lignes(LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts/fort_tutoriel.txt"));
    std::string script, ligne;
    while (std::getline(lignes, ligne))
        if (!ligne.empty() && ligne[0] != '#' && std::stol(ligne) <= fin) script += ligne + "\n";
    return script;
}

TEST(FortTutorielProgramme, LaSortieContreLesEnginsGagneLaBatailleDuFort) {
    const std::string script = LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts/fort_tutoriel.txt");
    ASSERT_FALSE(script.empty());
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(script, "f", "bin", 850), 0) << jeu.Lire("f/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("f/stderr.txt");
    // A fort's level, and its title.
    EXPECT_NE(trace.find("RegionChoisirNiveauBataille(): ..\\niveau\\fort\\plaine\\plaine00"), std::string::npos) << trace;
    EXPECT_NE(trace.find("- Bataille au fort -"), std::string::npos);
    // The gate opened, then the battle won with no enemy on his feet, never lost.
    const size_t porte = trace.find("Porte__Manoeuvre(): porte ouverte");
    const size_t victoire = trace.find("Conditions_Verification(): victoire, ");
    ASSERT_NE(porte, std::string::npos) << trace;
    ASSERT_NE(victoire, std::string::npos) << trace;
    EXPECT_LT(porte, victoire);
    // Won with at least two of the six standing, the hero among them.
    const size_t debout = trace.find("Conditions_Verification(): debout, ", victoire);
    ASSERT_NE(debout, std::string::npos) << trace;
    int amis = 0, ennemis = -1;
    ASSERT_EQ(std::sscanf(trace.c_str() + debout, "Conditions_Verification(): debout, %d amis, %d ennemis", &amis, &ennemis), 2);
    EXPECT_GE(amis, 2) << trace;
    EXPECT_EQ(ennemis, 0);
    EXPECT_EQ(trace.find("defaite"), std::string::npos);
    // The survivors in the army file, the hero among them, each at his health, within 1 and its
    // ceiling.
    const std::string regiment = jeu.Lire("tmp/Joueur0/regiment0.txt");
    const size_t n = regiment.find("Section__nbUnites " + std::to_string(amis));
    ASSERT_NE(n, std::string::npos) << regiment;
    std::istringstream unites(regiment.substr(regiment.find('\n', n) + 1));
    int heros = 0;
    for (int i = 0; i < amis; ++i) {
        int type = 0, experience = 0, sante = 0, santeMaximum = 0;
        std::string reste;
        unites >> type >> experience >> sante >> santeMaximum;
        std::getline(unites, reste);
        EXPECT_TRUE(type == 23 || type == 5) << regiment;
        heros += type == 5;
        EXPECT_GE(sante, 1);
        EXPECT_LE(sante, santeMaximum);
    }
    EXPECT_EQ(heros, 1) << regiment;
    for (const char* c : {"04-astuce", "05-porte-ouverte", "06-sortie", "08-catapulte", "09-baliste", "11-bilan", "12-carte"})
        EXPECT_GT(jeu.Lire(std::string("f/") + c + ".png").size(), 100u) << c;
    EXPECT_NE(jeu.Lire("f/04-astuce.png"), jeu.Lire("f/05-porte-ouverte.png"));
    EXPECT_NE(jeu.Lire("f/11-bilan.png"), jeu.Lire("f/12-carte.png"));
}

// The script's road to the battle and the gate opened (its lines up to 63.5 s); then the view on
// the hunter's men (a left click on the minimap) and the attack on one of them: the company walks
// out by the gate (its plan goes round the east wall) and his men fall within three minutes.
TEST(FortTutorielProgramme, LAttaqueOrdonneeDepuisLaCourSortParLaPorte) {
    std::string script = DebutDuScript(63500);
    ASSERT_NE(script.find("63000 key RETURN"), std::string::npos);
    script +=
        "63700 key C\n64000 move 598 416\n64050 down left\n64100 up left\n64150 move 300 300\n"
        "64500 key A\n64700 move 540 222\n64800 down right\n64900 up right\n65000 move 300 300\n"
        "244900 quit\n";
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(script, "f", "bin", 850), 0) << jeu.Lire("f/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("f/stderr.txt");
    const size_t porte = trace.find("Porte__Manoeuvre(): porte ouverte");
    ASSERT_NE(porte, std::string::npos) << trace;
    // The hunter's five men, his catapult and his ballista: seven enemies, then fewer.
    EXPECT_NE(trace.find("comptage, 6 amis, 7 ennemis"), std::string::npos) << trace;
    int ennemis = 7;
    for (size_t p = trace.find("comptage, ", porte); p != std::string::npos; p = trace.find("comptage, ", p + 1)) {
        int a = 0, e = 0;
        if (std::sscanf(trace.c_str() + p, "comptage, %d amis, %d ennemis", &a, &e) == 2) ennemis = std::min(ennemis, e);
    }
    EXPECT_LT(ennemis, 7) << trace;
}

// The script's road to the battle and the tip closed (its lines up to 62 s), then no order: the
// catapult ruins the wall pieces within its reach and stops; the hunter's side, whose strength
// does not match the company's, waits where it stands, and so does the company, out of everyone's
// reach, nobody falling. Each enemy shows on the minimap where it waits: the catapult before the
// west wall, the ballista off the south-west corner, the hunter's men at the east edge.
TEST(FortTutorielProgramme, LaCompagnieLaisseeDansLaCourEstAttendueOuLaCarteMontreLEnnemi) {
    std::string script = DebutDuScript(62000);
    ASSERT_NE(script.find("61000 key RETURN"), std::string::npos);
    script += "150000 capture 20-cour\n151000 quit\n";
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(script, "f", "bin", 850), 0) << jeu.Lire("f/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("f/stderr.txt");
    // Two wall pieces or more ruined, then the last count: all still standing, nothing decided.
    int ruines = 0;
    for (size_t p = trace.find(", 0 points de vie"); p != std::string::npos; p = trace.find(", 0 points de vie", p + 1)) ++ruines;
    EXPECT_GE(ruines, 2) << trace;
    const size_t dernier = trace.rfind("comptage, ");
    ASSERT_NE(dernier, std::string::npos) << trace;
    EXPECT_EQ(trace.compare(dernier, 30, "comptage, 6 amis, 7 ennemis (t"), 0) << trace.substr(dernier, 60);
    EXPECT_EQ(trace.find("Conditions_Verification(): victoire"), std::string::npos);
    EXPECT_EQ(trace.find("Conditions_Verification(): defaite"), std::string::npos);

    // At 640 x 480 the minimap's cell (x, y) is its pixel (508 + x * 100 / 128, 363 + y * 100 / 128);
    // each enemy's dot within a few pixels of its cell's.
    ImagePng image;
    ASSERT_TRUE(image.Lire((jeu.Racine() / "f" / "20-cour.png").string()));
    auto point = [&](int x, int y, auto couleur) {
        const int px = 508 + x * 100 / 128, py = 363 + y * 100 / 128;
        return image.Compter(px - 4, py - 4, px + 5, py + 5, couleur);
    };
    const auto rouge = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
    const auto beige = [](int r, int g, int b) { return r > 170 && g > 150 && b > 70 && b < 140; };
    EXPECT_GT(point(30, 46, rouge), 0) << "the catapult";
    EXPECT_GT(point(20, 96, rouge), 0) << "the ballista";
    EXPECT_GT(point(122, 66, beige), 0) << "the hunter's men";
}

}  // namespace
