// Two campaigns one after the other in one player's folder, played by the program headless on the
// sample game: the Lumiere's castle raised from level 1 to 3 (scripts/chateau_niveaux.txt), then,
// in a new run, the Morvane's campaign begun from the main menu and its castle visited
// (scripts/nouvelle_campagne.txt). The second campaign's castle is the one a player who never
// played before finds: the same frames as the same script in a fresh player's folder, and the
// variables at the Morvane's start values.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "jeu_sans_tutoriel.h"

namespace {

std::string Script(const char* nom) { return LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts" / nom); }

TEST(DeuxCampagnesProgramme, LaSecondeCampagneTrouveSonChateauDeDepart) {
    JeuTemporaire joueur;
    ASSERT_TRUE(JouerSansTutoriel(joueur, "chateau_niveaux.txt", "lumiere"));
    ASSERT_NE(joueur.Lire("ini/variables.txt").find("NiveauChateau 3 3\n"), std::string::npos);
    ASSERT_EQ(joueur.Lancer(Script("nouvelle_campagne.txt"), "morvane"), 0) << joueur.Lire("morvane/stderr.txt");
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");

    // A player's folder of its own, where only the faction campaigns are unlocked.
    JeuTemporaire neuf;
    neuf.Ecrire("ini/Configuration.ini", "1\n640\n480\n100\n100\n0\n0\n");
    ASSERT_EQ(neuf.Lancer(Script("nouvelle_campagne.txt"), "morvane"), 0) << neuf.Lire("morvane/stderr.txt");

    // The castle written at its entry: the Morvane's start values, the keep of level 1 standing.
    const std::string variables = joueur.Lire("ini/variables.txt");
    std::istringstream lignes(variables);
    std::string nom;
    int valeur = 0, suivante = 0, lues = 0;
    while (lignes >> nom >> valeur >> suivante) {
        ++lues;
        const bool un = nom == "NiveauChateau" || nom == "NiveauDonjon" || nom == "NiveauBaraquement" ||
                        nom == "NiveauSoldat" || nom == "NiveauArcher";
        EXPECT_EQ(valeur, un ? 1 : 0) << nom;
        EXPECT_EQ(suivante, valeur) << nom;
    }
    EXPECT_EQ(lues, 89);
    EXPECT_EQ(variables, neuf.Lire("ini/variables.txt"));
    EXPECT_EQ(joueur.Lire("Armees/reserve.txt").rfind("or 2500\n", 0), 0u) << joueur.Lire("Armees/reserve.txt");

    // What the player sees: the castle and the keep's upgrade screen, frame for frame.
    for (const char* capture : {"02-region", "03-chateau", "04-donjon", "05-region"}) {
        const std::string image = joueur.Lire(std::string("morvane/") + capture + ".png");
        ASSERT_GT(image.size(), 1000u) << capture;
        EXPECT_EQ(image, neuf.Lire(std::string("morvane/") + capture + ".png")) << capture;
    }
}

}  // namespace
