#include <gtest/gtest.h>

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
    arbre.Ecrire("ini/VariablesEscarmouche.txt", "NiveauChateau 3 3\n");
    Variables__chargerEscarmouche();
    EXPECT_EQ(NiveauChateau, 3);
}

TEST_F(Variables, AppliquerBorneLeChateauA3) {
    NiveauChateauSuivant = 4;
    NiveauArmesSuivant = 2;
    Variables__appliquer();
    EXPECT_EQ(NiveauChateauSuivant, 3);
    EXPECT_EQ(NiveauChateau, 3);
    EXPECT_EQ(NiveauArmes, 2);
}

TEST_F(Variables, FichiersFautifs) {
    struct Cas {
        const char* contenu;
        const char* rapport;
    } cas[] = {
        {"", "Chargement: chargement de variable impossible"},
        {"NiveauChateau 1\n", "Chargement: chargement de variable impossible"},
        {"NiveauChateau un deux\n", "Chargement: chargement de variable impossible"},
        {"NiveauChateau 1 1x\n", "Chargement: chargement de variable impossible"},
        {"NiveauChateau 1 99999999999999999999\n", "Chargement: chargement de variable impossible"},
        {"niveauChateau 1 2\n", "Chargement: La variable niveauChateau est inconnue"},
    };
    for (const Cas& c : cas) {
        arbre.Ecrire("ini/variables.txt", c.contenu);
        EXPECT_EQ(Fatale(Variables__charger), c.rapport) << c.contenu;
    }
    std::filesystem::remove(arbre.Racine() / "ini/variables.txt");
    EXPECT_EQ(Fatale(Variables__charger), "Erreur: Fichier variables.txt non trouvé");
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
            EXPECT_EQ(Fatale(chargeur), std::string("Chargement: ") + c.rapport + " (..\\ini\\" + fichier + ")");
        }
    // The bounds' ends are taken.
    arbre.Ecrire("ini/VariablesEscarmouche.txt", "NiveauChateau 1 3\nNiveauDonjon 0 3\nNiveauPeur 0 9\n");
    Variables__chargerEscarmouche();
    EXPECT_EQ(NiveauChateauSuivant, 3);
    EXPECT_EQ(NiveauDonjonSuivant, 3);
    EXPECT_EQ(NiveauPeurSuivant, 9);
}
