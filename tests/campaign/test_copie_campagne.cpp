#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "arbre_temporaire.h"
#include "shell/chefs.h"
#include "campaign/armee.h"
#include "campaign/campagne.h"
#include "campaign/chargement_armees.h"
#include "campaign/variables.h"
#include "foundation/ecran_fixture.h"

namespace {

// A start values file: `debut`'s lines, then every other variable at 0 0.
std::string Debut(const std::string& debut) {
    std::string t = debut;
    for (const Variable& v : TableVariables)
        if (debut.find(std::string(v.nom) + " ") == std::string::npos) t += std::string(v.nom) + " 0 0\n";
    return t;
}

class CopieCampagne : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    void SetUp() override {
        ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        for (const Variable& v : TableVariables) *v.valeur = *v.valeurSuivante = 0;
        for (const char* c : {"Tutorial", "Lumiere"}) {
            const std::string d = std::string("Campagnes/") + c + "/";
            for (const char* f : {"Morvane", "Empire", "Justice", "Lumiere"})
                arbre.Ecrire(d + "sections/" + f + ".txt", std::string(c) + " " + f);
            arbre.Ecrire(d + "armee/entete_armee.txt", std::string(c) + " entete");
            arbre.Ecrire(d + "armee/regiment0.txt", std::string(c) + " regiment");
            arbre.Ecrire(d + "armee/reserve.txt", std::string(c) + " reserve");
        }
        arbre.Ecrire("Ini/VariablesDebutMorvane.txt", Debut("NiveauChateau 1 1\n"));
        arbre.Ecrire("Ini/VariablesDebutLumiere.txt", Debut("NiveauChateau 2 2\nNiveauSoldat 1 1\n"));
        arbre.Ecrire("Ini/VariablesDebutEmpire.txt", Debut("NiveauChateau 1 1\n"));
        arbre.Ecrire("Ini/VariablesDebutJustice.txt", Debut("NiveauChateau 1 1\n"));
        arbre.Ecrire("Ini/VariablesEscarmouche.txt", Debut("NiveauChateau 3 3\n"));
        arbre.Ecrire("Ini/Variables.txt", "NiveauChateau 3 3\n");
        arbre.Ecrire("armees/reserve.txt", "ancienne reserve");
        arbre.Ecrire("armees/Joueur0/regiment1.txt", "autre regiment");
        arbre.Ecrire("tmp/Joueur0/regiment5.txt", "autre regiment");
        arbre.Ecrire("tmp/Joueur0/posreg.txt", "1,2,3\n");
        arbre.Ecrire("sections/All.txt", "tous");
        arbre.Ecrire("Skirmish/sections/Empire.txt", "escarmouche Empire");
        OrJoueur = 77;
        OrAffiche = 5;
        TableChefs[1].maitre = 0;
    }
    void TearDown() override { Plateforme_Fermer(); }
};

}  // namespace

TEST_F(CopieCampagne, CampagneLumiere) {
    Campagne__CopieFichiers(4);
    EXPECT_EQ(arbre.Lire("sections/Justice.txt"), "Lumiere Justice");
    EXPECT_EQ(arbre.Lire("sections/All.txt"), "tous");
    EXPECT_EQ(arbre.Lire("armees/Joueur0/regiment0.txt"), "Lumiere regiment");
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/entete_armee.txt"), "Lumiere entete");
    // Both working folders hold the new campaign's army alone: nothing of the game before.
    EXPECT_FALSE(arbre.Existe("armees/Joueur0/regiment1.txt"));
    EXPECT_FALSE(arbre.Existe("tmp/Joueur0/regiment5.txt"));
    EXPECT_FALSE(arbre.Existe("tmp/Joueur0/posreg.txt"));
    EXPECT_EQ(arbre.Lire("armees/reserve.txt"), "Lumiere reserve");
    EXPECT_EQ(arbre.Lire("Ini/Variables.txt"), Debut("NiveauChateau 2 2\nNiveauSoldat 1 1\n"));
    EXPECT_EQ(NiveauChateau, 2);
    EXPECT_EQ(NiveauSoldat, 1);
    EXPECT_EQ(OrJoueur, 2500);
    EXPECT_EQ(OrAffiche, 0);
    EXPECT_EQ(TableChefs[1].maitre, 120);
}

// Mended: only regiment0.txt of a start army was copied, so a start army of several regiments
// ended the new campaign at its first region. Every regiment its header counts is copied; with a
// header that cannot be read, the first alone (the region's reader names the header).
TEST_F(CopieCampagne, ChaqueRegimentDeLArmeeDeDepartEstCopie) {
    arbre.Ecrire("Campagnes/Lumiere/armee/entete_armee.txt", "nbRegiments 3\n");
    arbre.Ecrire("Campagnes/Lumiere/armee/regiment1.txt", "second regiment");
    arbre.Ecrire("Campagnes/Lumiere/armee/regiment2.txt", "Regiment__mort 1\n");
    Campagne__CopieFichiers(4);
    for (const char* dossier : {"armees/Joueur0/", "tmp/Joueur0/"}) {
        EXPECT_EQ(arbre.Lire(std::string(dossier) + "regiment0.txt"), "Lumiere regiment");
        EXPECT_EQ(arbre.Lire(std::string(dossier) + "regiment1.txt"), "second regiment");
        EXPECT_EQ(arbre.Lire(std::string(dossier) + "regiment2.txt"), "Regiment__mort 1\n");
        EXPECT_FALSE(arbre.Existe(std::string(dossier) + "regiment3.txt"));
    }
    arbre.Ecrire("Campagnes/Lumiere/armee/entete_armee.txt", "nbRegiments deux\n");
    Campagne__CopieFichiers(4);
    EXPECT_TRUE(arbre.Existe("tmp/Joueur0/regiment0.txt"));
    EXPECT_FALSE(arbre.Existe("tmp/Joueur0/regiment1.txt"));
}

TEST_F(CopieCampagne, TutorielGardeLaReserve) {
    Campagne__CopieFichiers(0);
    EXPECT_EQ(OrJoueur, 0);
    EXPECT_EQ(arbre.Lire("armees/reserve.txt"), "ancienne reserve");
    EXPECT_EQ(arbre.Lire("sections/Morvane.txt"), "Tutorial Morvane");
    EXPECT_EQ(NiveauChateau, 1);
    EXPECT_EQ(TableChefs[1].maitre, 0);
}

TEST_F(CopieCampagne, EscarmoucheEtSectionsSeules) {
    Campagne__CopieFichiers(5);
    EXPECT_EQ(arbre.Lire("sections/Empire.txt"), "escarmouche Empire");
    EXPECT_FALSE(arbre.Existe("armees/Joueur0/regiment0.txt"));
    EXPECT_TRUE(arbre.Existe("tmp/Joueur0/regiment5.txt"));   // a skirmish leaves the campaign alone
    EXPECT_EQ(OrJoueur, 77);
    EXPECT_EQ(NiveauChateau, 3);   // variables read again
    Campagne__CopieSections(4);
    EXPECT_EQ(arbre.Lire("sections/Empire.txt"), "Lumiere Empire");
    EXPECT_FALSE(arbre.Existe("armees/Joueur0/regiment0.txt"));
    EXPECT_EQ(TableChefs[1].maitre, 120);
}

TEST_F(CopieCampagne, DossiersDeTravailCreesEtCopieManquanteSignalee) {
    std::filesystem::remove_all(arbre.Racine() / "tmp");
    std::filesystem::remove(arbre.Racine() / "Campagnes/Lumiere/armee/reserve.txt");
    testing::internal::CaptureStderr();
    Campagne__CopieFichiers(4);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment0.txt"), "Lumiere regiment");
    EXPECT_NE(messages.find("Copie impossible"), std::string::npos);
    EXPECT_NE(messages.find("reserve.txt"), std::string::npos);
    EXPECT_EQ(arbre.Lire("armees/reserve.txt"), "ancienne reserve");
}

// A copy of the new army that cannot be made (a folder stands at its temporary name) stops the
// new game before anything of the earlier one is removed.
TEST_F(CopieCampagne, UneCopieImpossibleNeSupprimeRienDeLaPartieEnCours) {
    arbre.Ecrire("armees/Joueur0/regiment0.txt", "ancien regiment");
    std::filesystem::create_directories(arbre.Racine() / "armees/Joueur0/regiment0.txt.tmp");
    testing::internal::CaptureStderr();
    EXPECT_THROW(Campagne__CopieFichiers(4), FinProgramme);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Campagne__CopieFichiers(): Copie impossible : ..\\Campagnes\\Lumiere\\armee\\regiment0.txt "
                                        "vers ..\\armees\\Joueur0\\regiment0.txt");
    EXPECT_EQ(arbre.Lire("armees/Joueur0/regiment0.txt"), "ancien regiment");
    EXPECT_EQ(arbre.Lire("armees/Joueur0/regiment1.txt"), "autre regiment");
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment5.txt"), "autre regiment");
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/posreg.txt"), "1,2,3\n");
}

// A start army whose header counts a regiment it does not ship: the new game stops on it, naming
// it, and neither working folder holds any file of the new army (none half copied).
TEST_F(CopieCampagne, UneArmeeDeDepartIncompleteNeCopieRien) {
    arbre.Ecrire("armees/Joueur0/regiment0.txt", "ancien regiment");
    arbre.Ecrire("armees/Joueur0/entete_armee.txt", "ancienne entete");
    arbre.Ecrire("Campagnes/Lumiere/armee/entete_armee.txt", "nbRegiments 3\n");
    arbre.Ecrire("Campagnes/Lumiere/armee/regiment1.txt", "second regiment");
    testing::internal::CaptureStderr();
    EXPECT_THROW(Campagne__CopieFichiers(4), FinProgramme);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Campagne__CopieFichiers(): Copie impossible : ..\\Campagnes\\Lumiere\\armee\\regiment2.txt "
                                        "vers ..\\armees\\Joueur0\\regiment2.txt");
    EXPECT_EQ(arbre.Lire("armees/Joueur0/regiment0.txt"), "ancien regiment");
    EXPECT_EQ(arbre.Lire("armees/Joueur0/entete_armee.txt"), "ancienne entete");
    EXPECT_EQ(arbre.Lire("armees/Joueur0/regiment1.txt"), "autre regiment");
    EXPECT_FALSE(arbre.Existe("tmp/Joueur0/regiment0.txt"));
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment5.txt"), "autre regiment");
    for (const auto& e : std::filesystem::recursive_directory_iterator(arbre.Racine()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

namespace {

// A start values file at fault is reported by its own name as the tree spells it, before anything
// of the player's is changed: the working folders, the reserve and the variables stay as they were.
// Every faction's file is checked when any campaign begins, the tutorial included: a campaign won
// leads to another faction's, whose file would otherwise end the program only then.
TEST_F(CopieCampagne, UnFichierDeDepartFautifEstNommeEtRienNeChange) {
    const std::string sansChateau = Debut("NiveauChateau 1 1\n").substr(std::string("NiveauChateau 1 1\n").size());
    struct Cas {
        const char* fichier;
        std::string texte;
        int campagne;
        const char* rapport;
    };
    for (const Cas& c :
         {Cas{"Ini/VariablesDebutLumiere.txt", Debut("NiveauChateau 5 5\n"), 4,
              "Chargement: Valeur hors limites : NiveauChateau 5 (de 1 à 3), ligne 1 (..\\ini\\variablesDebutLumiere.txt)"},
          Cas{"Ini/VariablesDebutLumiere.txt", sansChateau, 4,
              "Chargement: La variable NiveauChateau manque (..\\ini\\variablesDebutLumiere.txt)"},
          Cas{"Ini/VariablesDebutEmpire.txt", "NiveauChateau 1 1\nNiveauSoldat 1 x\n" + sansChateau, 0,
              "Chargement: chargement de variable impossible : \"NiveauSoldat 1 x\", ligne 2 "
              "(..\\ini\\variablesDebutEmpire.txt)"},
          Cas{"Ini/VariablesDebutJustice.txt", Debut("NiveauChateau 9 9\n"), 4,
              "Chargement: Valeur hors limites : NiveauChateau 9 (de 1 à 3), ligne 1 (..\\ini\\variablesDebutJustice.txt)"}}) {
        SCOPED_TRACE(c.rapport);
        const std::string bon = arbre.Lire(c.fichier);
        arbre.Ecrire(c.fichier, c.texte);
        const auto avant = ContenuDossier(arbre.Racine());
        NiveauChateau = 3;
        testing::internal::CaptureStderr();
        EXPECT_THROW(Campagne__CopieFichiers(c.campagne), FinProgramme);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(arbre.Lire("Erreur.txt"), c.rapport);
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        EXPECT_EQ(ContenuDossier(arbre.Racine()), avant);
        EXPECT_EQ(NiveauChateau, 3);
        arbre.Ecrire(c.fichier, bon);
    }
}

}  // namespace
