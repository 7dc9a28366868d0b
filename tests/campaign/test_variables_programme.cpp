// The variables' files as the program meets them, headless on the sample game with a player's folder
// of its own: a faction's start values at fault stop a new game with the file named and leave the
// player's folder able to start again; a player's variables file at fault at start-up gives way to
// the start values; a slot whose variables are not whole is refused after another faction's game
// was loaded, which goes on with its own castle.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "chateau_niveau3.h"
#include "emplacement_campagne.h"
#include "emplacement_essai.h"
#include "jeu_temporaire.h"

namespace {

namespace fs = std::filesystem;

// The text with its first line replaced.
std::string PremiereLigne(const std::string& texte, const std::string& ligne) { return ligne + texte.substr(texte.find('\n')); }

// Main menu, Play, New campaign, Tutorial: the tutorial's start values are the Morvane's.
const char* const NOUVEAU_TUTORIEL =
    "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
    "10500 move 400 272\n10600 down left\n10700 up left\n13000 move 400 222\n13100 down left\n13200 up left\n"
    "17000 capture fatale\n17500 key RETURN\n20000 quit\n";

TEST(VariablesProgramme, UnFichierDeDepartFautifNEmpoisonnePasLeDossierDuJoueur) {
    JeuTemporaire jeu;
    const DossierTemporaire& joueur = jeu.Joueur();
    const std::string morvane = jeu.LireArbre("ini/variablesDebutMorvane.txt");
    joueur.Ecrire("ini/variablesDebutMorvane.txt", PremiereLigne(morvane, "NiveauChateau 5 5"));

    // The new game stops, naming the start file; nothing was copied into the player's variables.
    EXPECT_EQ(jeu.Lancer(NOUVEAU_TUTORIEL, "nouveau"), 1) << jeu.Lire("nouveau/stderr.txt");
    EXPECT_EQ(joueur.Lire("Erreur.txt"),
              "Chargement: Valeur hors limites : NiveauChateau 5 (de 1 \xE0 3), ligne 1 (..\\ini\\variablesDebutMorvane.txt)");
    EXPECT_FALSE(joueur.Existe("ini/variables.txt"));
    fs::remove(joueur.Racine() / "Erreur.txt");

    // The next start goes on, the start file still at fault.
    EXPECT_EQ(jeu.Lancer("1000 capture menu\n9000 quit\n", "suivant"), 0) << jeu.Lire("suivant/stderr.txt");
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");

    // A player's variables file at fault (as an earlier version copied it): reported once at
    // start-up, kept aside, the start values of the files' faction in its place; the start after
    // goes on without a word.
    const std::string mauvais = PremiereLigne(morvane, "NiveauChateau 5 5");
    joueur.Ecrire("ini/variables.txt", mauvais);
    EXPECT_EQ(jeu.Lancer("1000 capture rapport\n1500 key RETURN\n9000 quit\n", "refuse"), 0) << jeu.Lire("refuse/stderr.txt");
    const std::string trace = jeu.Lire("refuse/stderr.txt");
    EXPECT_NE(trace.find("Variables__chargerDemarrage(): Valeur hors limites : NiveauChateau 5 (de 1 \xE0 3), "
                         "ligne 1 (..\\ini\\variables.txt) : les valeurs de d\xE9part (..\\ini\\variablesDebutJustice.txt) "
                         "la remplacent, le fichier refus\xE9 gard\xE9 sous ..\\ini\\variables.refuse.txt"),
              std::string::npos)
        << trace;
    EXPECT_EQ(joueur.Lire("ini/variables.refuse.txt"), mauvais);
    EXPECT_EQ(joueur.Lire("ini/variables.txt"), jeu.LireArbre("ini/variablesDebutJustice.txt"));
    EXPECT_EQ(jeu.Lancer("1000 capture menu\n9000 quit\n", "apres"), 0) << jeu.Lire("apres/stderr.txt");
    EXPECT_EQ(jeu.Lire("apres/stderr.txt").find("Variables__chargerDemarrage()"), std::string::npos);
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
}

// Another faction's start values at fault are met at New campaign, the tutorial's, before anything
// is played: the file is named as the tree spells it, with its line, and nothing is written.
TEST(VariablesProgramme, LeFichierDeDepartDUneAutreFactionEstSignaleALaNouvelleCampagne) {
    JeuTemporaire jeu;
    const DossierTemporaire& joueur = jeu.Joueur();
    std::string empire = jeu.LireArbre("ini/variablesDebutEmpire.txt");
    const size_t ligne3 = empire.find('\n', empire.find('\n') + 1) + 1;
    empire.replace(ligne3, empire.find('\n', ligne3) - ligne3, "NiveauArcher 1 un");
    joueur.Ecrire("ini/variablesDebutEmpire.txt", empire);
    EXPECT_EQ(jeu.Lancer(NOUVEAU_TUTORIEL, "nouveau"), 1) << jeu.Lire("nouveau/stderr.txt");
    EXPECT_EQ(joueur.Lire("Erreur.txt"), "Chargement: chargement de variable impossible : \"NiveauArcher 1 un\", ligne 3 "
                                         "(..\\ini\\variablesDebutEmpire.txt)");
    EXPECT_FALSE(joueur.Existe("ini/variables.txt"));
}

// A Lumiere game with its castle at level 3 loaded from the main menu; then, from the in-game menu,
// a Justice game at its start whose castle lines were deleted: refused, naming what is missing, and
// the Lumiere game goes on with its own variables (the Justice game never gets the Lumiere's castle).
TEST(VariablesProgramme, UnEmplacementSansSesVariablesNePrendPasCellesDeLaPartiePrecedente) {
    JeuTemporaire jeu;
    const DossierTemporaire& joueur = jeu.Joueur();
    const std::string niveau3 = VariablesChateauNiveau3(jeu.LireArbre("ini/variablesDebutLumiere.txt"));
    EcrireEmplacementCampagne(jeu, 0, 4, "Lumiere", 7, 2, niveau3);
    std::string justice = jeu.LireArbre("ini/variablesDebutJustice.txt");
    for (const char* nom : {"NiveauChateau", "NiveauDonjon", "NiveauBaraquement", "NiveauSalleArmes", "NiveauTourMagiciens"}) {
        const size_t i = justice.find(std::string(nom) + " ");
        ASSERT_NE(i, std::string::npos) << nom;
        justice.erase(i, justice.find('\n', i) + 1 - i);
    }
    EcrireEmplacementCampagne(jeu, 1, 2, "Justice", 4, 1, justice);
    std::string noms = "Lumiere\r\nJustice\r\n";
    for (int i = 2; i < 10; ++i) noms += "_101_\r\n";
    joueur.Ecrire("Sauvegarde/NOMS.TXT", noms);
    const auto un = ContenuDossier(joueur.Racine() / "Sauvegarde/sauvegarde01");
    const auto deux = ContenuDossier(joueur.Racine() / "Sauvegarde/sauvegarde02");

    // Main menu, Load, the first slot; the region map; Escape, Load, the second slot.
    const int code = jeu.Lancer("4500 key RETURN\n7000 key ESCAPE\n8500 move 400 222\n8600 down left\n8700 up left\n"
                                "11300 key RETURN\n16000 move 300 300\n18000 capture carte\n19000 key ESCAPE\n"
                                "20500 move 400 322\n20600 down left\n20700 up left\n23000 capture liste\n"
                                "23100 key DOWN\n23500 key RETURN\n26000 capture refus\n26500 key RETURN\n"
                                "28000 capture apres\n29000 quit\n",
                                "charger");
    ASSERT_EQ(code, 0) << joueur.Lire("Erreur.txt") << jeu.Lire("charger/stderr.txt");
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("charger/stderr.txt");
    // The Lumiere's region taken up once, the Justice's slot refused after it, and no region after that.
    const size_t lumiere = trace.find("Campagne__etapeRegion(): ");
    ASSERT_NE(lumiere, std::string::npos) << trace;
    const size_t refus = trace.find("Emplacement__Verifier(): sauvegarde02 : variables.txt incorrect (La variable "
                                    "NiveauChateau manque, et 4 autres)",
                                    lumiere);
    ASSERT_NE(refus, std::string::npos) << trace;
    EXPECT_EQ(trace.find("Campagne__etapeRegion(): ", refus), std::string::npos) << trace;
    EXPECT_EQ(joueur.Lire("tmp/Joueur0/nomcarte.txt").substr(0, 42), "..\\Campagnes\\Lumiere\\Region7\\Region.txt\n4 ");
    EXPECT_EQ(joueur.Lire("ini/variables.txt"), niveau3);
    EXPECT_EQ(ContenuDossier(joueur.Racine() / "Sauvegarde/sauvegarde01"), un);
    EXPECT_EQ(ContenuDossier(joueur.Racine() / "Sauvegarde/sauvegarde02"), deux);
}

}  // namespace
