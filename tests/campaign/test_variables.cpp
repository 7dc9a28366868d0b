#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "arbre_temporaire.h"
#include "campaign/campagne.h"
#include "campaign/variables.h"
#include "foundation/ecran_fixture.h"
#include "foundation/erreurs.h"

namespace {

class Variables : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    void SetUp() override {
        ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        for (const Variable& v : TableVariables) *v.valeur = *v.valeurSuivante = 0;
    }
    void TearDown() override { Plateforme_Fermer(); }

    // A file listing every variable once: `debut`'s lines, then each other variable at 1 1.
    static std::string Complet(const std::string& debut) {
        std::string t = debut;
        for (const Variable& v : TableVariables)
            if (debut.find(std::string(v.nom) + " ") == std::string::npos) t += std::string(v.nom) + " 1 1\n";
        return t;
    }

    // Runs a load expected to end the program and returns the report written.
    std::string Fatale(void (*charger)()) {
        testing::internal::CaptureStderr();
        try {
            charger();
            ADD_FAILURE() << "returned";
        } catch (const FinProgramme&) {
        }
        testing::internal::GetCapturedStderr();
        return arbre.Lire("Erreur.txt");
    }
};

}  // namespace

TEST_F(Variables, TableDans_LOrdreDuFichier) {
    EXPECT_STREQ(TableVariables[0].nom, "NiveauChateau");
    EXPECT_STREQ(TableVariables[45].nom, "NiveauNE0");
    EXPECT_STREQ(TableVariables[54].nom, "NiveauPR0");
    EXPECT_STREQ(TableVariables[63].nom, "NiveauRegenerationTroll");
    EXPECT_STREQ(TableVariables[65].nom, "NiveauMG0");
    EXPECT_STREQ(TableVariables[88].nom, "NiveauPeur");
    EXPECT_EQ(TableVariables[66].valeur, &NiveauMG[0]);   // NiveauMG1
    for (const Variable& v : TableVariables) {
        ASSERT_NE(v.nom, nullptr);
        EXPECT_EQ(Variables__chercher(v.nom, 3), &v);
    }
}

TEST_F(Variables, RechercheExacteEtVariableToujoursDisponible) {
    EXPECT_EQ(Variables__chercher("niveauchateau", 1), nullptr);
    EXPECT_EQ(Variables__chercher("NiveauChateau", 33), &TableVariables[0]);   // faction taken modulo 32
    const Variable* toujours = Variables__chercher("", 0);
    ASSERT_NE(toujours, nullptr);
    EXPECT_EQ(*toujours->valeur, 1);
    EXPECT_EQ(toujours->valeurSuivante, nullptr);
}

TEST_F(Variables, AllerRetourDes89Paires) {
    // Values all over each variable's range.
    const auto valeur = [](const Variable& v, int i, bool suivante) {
        const Borne b = Variables__borne(v);
        const int32_t etendue = b.max - b.min + 1;
        return suivante ? b.max - i % etendue : b.min + i % etendue;
    };
    int i = 0;
    for (const Variable& v : TableVariables) {
        *v.valeur = valeur(v, i, false);
        *v.valeurSuivante = valeur(v, i, true);
        ++i;
    }
    std::filesystem::create_directories(arbre.Racine() / "ini");
    Variables__sauvegarder();
    const std::string texte = arbre.Lire("ini/variables.txt");
    EXPECT_EQ(texte.substr(0, 40), "NiveauChateau 1 3\nNiveauDonjon 1 2\nNivea");
    for (const Variable& v : TableVariables) *v.valeur = *v.valeurSuivante = -5;
    Variables__charger();
    i = 0;
    for (const Variable& v : TableVariables) {
        EXPECT_EQ(*v.valeur, valeur(v, i, false)) << v.nom;
        EXPECT_EQ(*v.valeurSuivante, valeur(v, i, true)) << v.nom;
        ++i;
    }
    EXPECT_FALSE(arbre.Existe("ini/variables.txt.tmp"));
}

TEST_F(Variables, FichierPartielEtEscarmouche) {
    NiveauForge = 7;
    arbre.Ecrire("ini/variables.txt", "NiveauSoin 2 3\r\n\r\n  NiveauMG8\t4 5\n\n");
    Variables__charger();
    EXPECT_EQ(NiveauSoin, 2);
    EXPECT_EQ(NiveauSoinSuivant, 3);
    EXPECT_EQ(NiveauMG[7], 4);
    EXPECT_EQ(NiveauMGSuivant[7], 5);
    EXPECT_EQ(NiveauForge, 7);
    arbre.Ecrire("ini/VariablesEscarmouche.txt", Complet("NiveauChateau 3 3\n"));
    Variables__chargerEscarmouche();
    EXPECT_EQ(NiveauChateau, 3);
    EXPECT_EQ(NiveauPeurSuivant, 1);
}

TEST_F(Variables, AppliquerBorneLeChateauA3) {
    NiveauChateauSuivant = 4;
    NiveauArmesSuivant = 2;
    Variables__appliquer();
    EXPECT_EQ(NiveauChateauSuivant, 3);
    EXPECT_EQ(NiveauChateau, 3);
    EXPECT_EQ(NiveauArmes, 2);
}

// Each fault is reported with its file and line: a line that is not a name and two numbers (letters
// in a number, a value missing, a word alone, a number past the integers), an unknown name, an empty
// file; and, in the files that list every variable, one missing or given twice.
TEST_F(Variables, FichiersFautifsNommesAvecLeurLigne) {
    struct Cas {
        const char* fichier;
        std::string contenu;
        const char* rapport;
    } cas[] = {
        {"variables.txt", "", "chargement de variable impossible : fichier vide (..\\ini\\variables.txt)"},
        {"variables.txt", "\n  \r\n", "chargement de variable impossible : fichier vide (..\\ini\\variables.txt)"},
        {"variables.txt", "NiveauSoin 1 1\nNiveauChateau 1\n",
         "chargement de variable impossible : \"NiveauChateau 1\", ligne 2 (..\\ini\\variables.txt)"},
        {"variables.txt", "NiveauChateau un deux\n",
         "chargement de variable impossible : \"NiveauChateau un deux\", ligne 1 (..\\ini\\variables.txt)"},
        {"variables.txt", "\n\nNiveauChateau 1 1x\n",
         "chargement de variable impossible : \"NiveauChateau 1 1x\", ligne 3 (..\\ini\\variables.txt)"},
        {"variables.txt", "NiveauChateau 1 99999999999999999999\n",
         "chargement de variable impossible : \"NiveauChateau 1 99999999999999999999\", ligne 1 (..\\ini\\variables.txt)"},
        {"variables.txt", "NiveauChateau 1 1 1\n",
         "chargement de variable impossible : \"NiveauChateau 1 1 1\", ligne 1 (..\\ini\\variables.txt)"},
        {"variables.txt", "abc\n", "chargement de variable impossible : \"abc\", ligne 1 (..\\ini\\variables.txt)"},
        {"variables.txt", "NiveauSoin 1 1\nniveauChateau 1 2\n",
         "La variable niveauChateau est inconnue, ligne 2 (..\\ini\\variables.txt)"},
        {"VariablesEscarmouche.txt", Complet("NiveauArcher 1x 1\n"),
         "chargement de variable impossible : \"NiveauArcher 1x 1\", ligne 1 (..\\ini\\VariablesEscarmouche.txt)"},
        {"VariablesEscarmouche.txt", "NiveauSoin 1 1\nNiveauArchr 1 1\n",
         "La variable NiveauArchr est inconnue, ligne 2 (..\\ini\\VariablesEscarmouche.txt)"},
        {"VariablesEscarmouche.txt", "", "chargement de variable impossible : fichier vide (..\\ini\\VariablesEscarmouche.txt)"},
        {"VariablesEscarmouche.txt", Complet("").substr(std::string("NiveauChateau 1 1\n").size()),
         "La variable NiveauChateau manque (..\\ini\\VariablesEscarmouche.txt)"},
        {"VariablesEscarmouche.txt", "NiveauChateau 1 1\n",
         "La variable NiveauDonjon manque, et 87 autres (..\\ini\\VariablesEscarmouche.txt)"},
        {"VariablesEscarmouche.txt", Complet("NiveauSoin 1 1\n") + "NiveauSoin 2 2\n",
         "La variable NiveauSoin est déjà donnée à la ligne 1, ligne 90 (..\\ini\\VariablesEscarmouche.txt)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.contenu);
        arbre.Ecrire(std::string("ini/") + c.fichier, c.contenu);
        const bool escarmouche = std::string(c.fichier) == "VariablesEscarmouche.txt";
        EXPECT_EQ(Fatale(escarmouche ? Variables__chargerEscarmouche : Variables__charger), std::string("Chargement: ") + c.rapport);
    }
    std::filesystem::remove(arbre.Racine() / "ini/variables.txt");
    EXPECT_EQ(Fatale(Variables__charger), "Erreur: Fichier variables.txt non trouvé");
    std::filesystem::remove(arbre.Racine() / "ini/VariablesEscarmouche.txt");
    EXPECT_EQ(Fatale(Variables__chargerEscarmouche), "Erreur: Fichier variables escarmouche.txt non trouvé");
}

// Each value within its variable's range, in the player's file as in the skirmish's: the castle
// level 1..3 (a castle of level 0 or 99 has no map and no banner), a building 0..3, any other
// level 0..9 (upgrades are percentages of a unit's values). A value out of range is reported with
// the file.
TEST_F(Variables, ValeursHorsLimitesRapporteesAvecLeFichier) {
    struct Cas {
        const char* contenu;
        const char* rapport;
    } cas[] = {
        {"NiveauChateau 2147483647 2147483647\n", "Valeur hors limites : NiveauChateau 2147483647 (de 1 à 3)"},
        {"NiveauChateau 0 0\n", "Valeur hors limites : NiveauChateau 0 (de 1 à 3)"},
        {"NiveauChateau -5 -5\n", "Valeur hors limites : NiveauChateau -5 (de 1 à 3)"},
        {"NiveauChateau 1 99\n", "Valeur hors limites : NiveauChateau 99 (de 1 à 3)"},
        {"NiveauChateau 3 4\n", "Valeur hors limites : NiveauChateau 4 (de 1 à 3)"},
        {"NiveauRepaireTenebres 4 4\n", "Valeur hors limites : NiveauRepaireTenebres 4 (de 0 à 3)"},
        {"NiveauArmures 10 10\n", "Valeur hors limites : NiveauArmures 10 (de 0 à 9)"},
        {"NiveauMG8 -1 0\n", "Valeur hors limites : NiveauMG8 -1 (de 0 à 9)"},
        {"NiveauCommerce 1 1\nNiveauCommerce 2147483648 1\n",
         "Valeur hors limites : NiveauCommerce 2147483648 (de 0 à 9)"},
    };
    for (const auto& [fichier, chargeur] :
         {std::pair{"variables.txt", &Variables__charger}, std::pair{"VariablesEscarmouche.txt", &Variables__chargerEscarmouche}})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(fichier) + ": " + c.contenu);
            arbre.Ecrire(std::string("ini/") + fichier, c.contenu);
            const int ligne = std::string(c.contenu).find('\n') + 1 < std::strlen(c.contenu) ? 2 : 1;
            EXPECT_EQ(Fatale(chargeur), std::string("Chargement: ") + c.rapport + ", ligne " + std::to_string(ligne) +
                                            " (..\\ini\\" + fichier + ")");
        }
    // The bounds' ends are taken.
    arbre.Ecrire("ini/VariablesEscarmouche.txt", Complet("NiveauChateau 1 3\nNiveauDonjon 0 3\nNiveauPeur 0 9\n"));
    Variables__chargerEscarmouche();
    EXPECT_EQ(NiveauChateauSuivant, 3);
    EXPECT_EQ(NiveauDonjonSuivant, 3);
    EXPECT_EQ(NiveauPeurSuivant, 9);
}

// At start-up a player's variables file that cannot be read is reported once, kept beside under
// another name, and replaced by the start values of the files' faction, so that the next start
// reads them; a readable one, even partial, is taken as it is.
TEST_F(Variables, UnFichierRefuseAuDemarrageCedeLaPlaceAuxValeursDeDepart) {
    CampFichiers = 1;
    const std::string debut = Complet("NiveauChateau 2 2\n");
    arbre.Ecrire("ini/variablesDebutJustice.txt", debut);
    arbre.Ecrire("ini/variables.txt", "NiveauSoin 1 1\nNiveauChateau 5 5\n");
    NiveauChateau = 3;
    Variables__chargerDemarrage();
    EXPECT_EQ(NiveauChateau, 2);
    EXPECT_EQ(NiveauPeur, 1);
    EXPECT_EQ(arbre.Lire("ini/variables.txt"), debut);
    EXPECT_EQ(arbre.Lire("ini/variables.refuse.txt"), "NiveauSoin 1 1\nNiveauChateau 5 5\n");
    testing::internal::CaptureStderr();
    Variables__Rapport();
    Variables__Rapport();
    const std::string rapports = testing::internal::GetCapturedStderr();
    // Standard error takes the report in UTF-8: its parts without accents.
    for (const char* partie : {"NiveauChateau 5 (de 1 ", " 3), ligne 2 (..\\ini\\variables.txt) : les valeurs de d",
                               "(..\\ini\\variablesDebutJustice.txt) la remplacent, le fichier refus",
                               " sous ..\\ini\\variables.refuse.txt"})
        EXPECT_NE(rapports.find(partie), std::string::npos) << partie << "\n" << rapports;
    EXPECT_EQ(rapports.find("variables.refuse.txt"), rapports.rfind("variables.refuse.txt")) << "reported once";

    // The next start goes on with them, without a word.
    Variables__chargerDemarrage();
    testing::internal::CaptureStderr();
    Variables__Rapport();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Saved by an editor with a UTF-8 byte-order mark: read as it is.
    arbre.Ecrire("ini/variables.txt", "\xEF\xBB\xBFNiveauSoin 2 2\n");
    Variables__chargerDemarrage();
    EXPECT_EQ(NiveauSoin, 2);
    EXPECT_EQ(NiveauChateau, 2);
    EXPECT_EQ(arbre.Lire("ini/variables.txt"), "\xEF\xBB\xBFNiveauSoin 2 2\n");

    // A FIFO, a link to /dev/zero or a folder in its place is refused at once, as a file at fault:
    // the start values take its place, said once; the folder is kept beside.
    std::filesystem::remove(arbre.Racine() / "ini/variables.refuse.txt");
    for (const char* entree : {"fifo", "zero", "dossier"}) {
        SCOPED_TRACE(entree);
        const auto chemin = arbre.Racine() / "ini/variables.txt";
        std::filesystem::remove(chemin);
        if (entree == std::string("fifo")) ASSERT_EQ(::mkfifo(chemin.c_str(), 0644), 0);
        else if (entree == std::string("zero")) std::filesystem::create_symlink("/dev/zero", chemin);
        else std::filesystem::create_directories(chemin / "dedans");
        NiveauChateau = 3;
        Variables__chargerDemarrage();
        EXPECT_EQ(NiveauChateau, 2);
        EXPECT_EQ(arbre.Lire("ini/variables.txt"), debut);
        testing::internal::CaptureStderr();
        Variables__Rapport();
        const std::string rapport = testing::internal::GetCapturedStderr();
        EXPECT_NE(rapport.find("Chargement: ..\\ini\\variables.txt : lien ou fichier sp\xC3\xA9" "cial : les valeurs de d"),
                  std::string::npos)
            << rapport;
    }
    EXPECT_TRUE(std::filesystem::is_directory(arbre.Racine() / "ini/variables.refuse.txt/dedans"));

    // A faction's start file refused: said refused, not missing.
    const auto empire = arbre.Racine() / "ini/variablesDebutEmpire.txt";
    std::filesystem::remove(empire);
    ASSERT_EQ(::mkfifo(empire.c_str(), 0644), 0);
    std::string erreur;
    EXPECT_FALSE(Variables__verifierDebuts(&erreur));
    EXPECT_EQ(erreur, "..\\ini\\variablesDebutEmpire.txt : lien ou fichier sp\xE9" "cial");
    std::filesystem::remove(empire);

    // A start file at fault too: both named, the program ends.
    arbre.Ecrire("ini/variables.txt", "abc\n");
    arbre.Ecrire("ini/variablesDebutJustice.txt", "NiveauChateau 1 1\n");
    EXPECT_EQ(Fatale(Variables__chargerDemarrage),
              "Chargement: chargement de variable impossible : \"abc\", ligne 1 (..\\ini\\variables.txt) ; La variable "
              "NiveauDonjon manque, et 87 autres (..\\ini\\variablesDebutJustice.txt)");
}
