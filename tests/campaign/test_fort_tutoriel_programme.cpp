// The tutorial's battle in a fort (scripts/fort_tutoriel.txt), played by the program headless: the
// company camped until the hunter walks into it, the battle on a fort level titled as a fort's,
// the gate opened, the sortie against the hunter's men and then his engines, won; the company's
// survivors written back into its army file, each with his health within its ceiling.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "jeu_temporaire.h"

namespace {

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
    EXPECT_NE(trace.find("Conditions_Verification(): debout, 2 amis, 0 ennemis", victoire), std::string::npos) << trace;
    EXPECT_EQ(trace.find("defaite"), std::string::npos);
    // The survivors in the army file: a soldier and the hero, each at his health, within 1 and
    // its ceiling.
    const std::string regiment = jeu.Lire("tmp/Joueur0/regiment0.txt");
    const size_t n = regiment.find("Section__nbUnites 2");
    ASSERT_NE(n, std::string::npos) << regiment;
    std::istringstream unites(regiment.substr(regiment.find('\n', n) + 1));
    for (int attendu : {23, 5}) {
        int type = 0, experience = 0, sante = 0, santeMaximum = 0;
        std::string reste;
        unites >> type >> experience >> sante >> santeMaximum;
        std::getline(unites, reste);
        EXPECT_EQ(type, attendu) << regiment;
        EXPECT_GE(sante, 1);
        EXPECT_LE(sante, santeMaximum);
    }
    for (const char* c : {"04-astuce", "05-porte-ouverte", "06-sortie", "08-catapulte", "09-baliste", "11-bilan", "12-carte"})
        EXPECT_GT(jeu.Lire(std::string("f/") + c + ".png").size(), 100u) << c;
    EXPECT_NE(jeu.Lire("f/04-astuce.png"), jeu.Lire("f/05-porte-ouverte.png"));
    EXPECT_NE(jeu.Lire("f/11-bilan.png"), jeu.Lire("f/12-carte.png"));
}

}  // namespace
