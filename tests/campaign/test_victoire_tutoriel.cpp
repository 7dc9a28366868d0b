// The tutorial's list of region victory conditions: its labels, the reading of the file and its
// faults, and the conditions tested on a region map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "arbre_temporaire.h"
#include "campaign/region.h"
#include "campaign/victoire_tutoriel.h"
#include "foundation/ecran_fixture.h"

namespace {

// Each test gets a fresh temporary tree, a three-site region map set as the current map and an
// emptied condition list, so no test sees another's sites or codes.
class VictoireTutoriel : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    CarteRegion carte{};
    LieuUnique lieux[3]{};
    void SetUp() override {
        ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
        // The end hook throws instead of ending the process, so a fatal report in the reader
        // unwinds to Lire and the test goes on.
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        // With three sites, codes 2 to 4 name real sites, while code 13 (site 12) falls past the
        // map.
        carte.nbLieuxUniques = 3;
        carte.lieuxUniques = lieux;
        CarteRegionCourante = &carte;
        ConditionsVictoireTutoriel = {};
    }
    void TearDown() override {
        // Cleared before the fixture dies, since the global would otherwise point at this
        // fixture's sites array.
        CarteRegionCourante = nullptr;
        Plateforme_Fermer();
    }
    // Reads the tutorial's file; the fatal report's text, "" when it was read.
    std::string Lire() {
        // The old report goes first, so a stale Erreur.txt is never taken for this read's fault.
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        // The report's console copy is captured and dropped on both paths, so the capture is
        // always ended.
        testing::internal::CaptureStderr();
        try {
            RegionInitialisationConditionVictoire();
        } catch (const FinProgramme&) {
            testing::internal::GetCapturedStderr();
            return arbre.Lire("Erreur.txt");
        }
        testing::internal::GetCapturedStderr();
        return "";
    }
};

TEST_F(VictoireTutoriel, LesLabels) {
    struct Cas { const char* label; int code; };
    // Site n's label gives n + 1 (site 12 gives 13). BATAILLE_TOUT_ENNEMI_TUE gives 0, like no
    // condition. Site 13, lowercase and empty labels give -1.
    for (const Cas& c : {Cas{"REGION_AUCUNE_CONDITION_VICTOIRE", 0}, Cas{"REGION_VICTOIRE_ENNEMIS_TUES", 1},
                         Cas{"REGION_VICTOIRE_LIEU_UNIQUE_1_VISITE", 2}, Cas{"REGION_VICTOIRE_LIEU_UNIQUE_12_VISITE", 13},
                         Cas{"REGION_VICTOIRE_TOUT_LIEU_UNIQUE_VISITE", 14}, Cas{"BATAILLE_TOUT_ENNEMI_TUE", 0},
                         Cas{"REGION_VICTOIRE_LIEU_UNIQUE_13_VISITE", -1}, Cas{"region_victoire_ennemis_tues", -1},
                         Cas{"", -1}})
        EXPECT_EQ(RegionDonneLabelAssocieConditionVictoire(c.label), c.code) << c.label;
}

// A good file is read whole; each fault stops the program with its own words and leaves the list
// empty.
TEST_F(VictoireTutoriel, LeFichier) {
    const std::string fichier = "Scenarios/Tutoriel/tutoriel.txt";
    // No file is written yet, so this first read stops on the missing-file report.
    const std::string absent = Lire();
    EXPECT_NE(absent.find("RegionInitialisationConditionVictoire()"), std::string::npos) << absent;
    EXPECT_NE(absent.find("Fichier region non trouvé"), std::string::npos) << absent;

    arbre.Ecrire(fichier, "Nombre de conditions de victoire : 3\r\n\t\tREGION_VICTOIRE_LIEU_UNIQUE_2_VISITE\r\n"
                          "\t\tREGION_VICTOIRE_TOUT_LIEU_UNIQUE_VISITE\r\n\t\tBATAILLE_TOUT_ENNEMI_TUE\r\n");
    ASSERT_EQ(Lire(), "");
    ASSERT_EQ(ConditionsVictoireTutoriel.nb, 3);
    // Site 2's label gives 3; the battle label gives 0 here too.
    EXPECT_EQ(ConditionsVictoireTutoriel.codes[0], 3);
    EXPECT_EQ(ConditionsVictoireTutoriel.codes[1], 14);
    EXPECT_EQ(ConditionsVictoireTutoriel.codes[2], 0);

    // Each with the line of the field at fault, or the file's end.
    struct Cas { std::string texte; const char* mots; const char* place; };
    const std::string trop(200, 'R');
    for (const Cas& c : {Cas{"Nombre de conditions de victoire : 1\n\t\tREGION_VICTOIRE_LIEU_SECRET\n",
                             "Il faut ajouter ce label : REGION_VICTOIRE_LIEU_SECRET dans la fonction "
                             "RegionDonneLabelAssocieConditionVictoire()", "ligne 2"},
                         Cas{"Nombre de conditions de victoire : 2\n\t\tREGION_VICTOIRE_ENNEMIS_TUES\n",
                             "Label_de_condition_de_victoire", "fin du fichier après la ligne 2"},
                         Cas{"Nombre de conditions de victoire : 1\n\t\t" + trop + "\n", "Label_de_condition_de_victoire", "ligne 2"},
                         Cas{"Nombre de conditions de victoire : 33\n", "Format non respecté : Nombre de conditions de victoire : ...",
                             "ligne 1"},
                         Cas{"Nombre de conditions de victoire : -1\n", "Format non respecté : Nombre de conditions de victoire : ...",
                             "ligne 1"},
                         Cas{"Conditions : 1\n", "Format non respecté : Nombre de conditions de victoire : ...", "ligne 1"}}) {
        // A nonzero count set before each fault proves that a failed read empties the list rather
        // than leaving it as it was.
        ConditionsVictoireTutoriel.nb = 5;
        arbre.Ecrire(fichier, c.texte);
        const std::string rapport = Lire();
        // The fault's words, ", ", its place and " (" are matched together, so the right words at
        // the wrong line fail.
        EXPECT_NE(rapport.find(std::string(c.mots) + ", " + c.place + " ("), std::string::npos) << c.texte << "\n" << rapport;
        EXPECT_EQ(ConditionsVictoireTutoriel.nb, 0) << c.texte;
    }
}

TEST_F(VictoireTutoriel, LesConditions) {
    std::string erreur;
    EXPECT_EQ(RegionConditionVictoireAtteinte(3, &erreur), 0);
    EXPECT_EQ(RegionConditionVictoireAtteinte(14, &erreur), 0);
    // Any nonzero mark counts as visited: code 3 is site 2, kept in lieux[1].
    lieux[1].visite = 3;
    EXPECT_EQ(RegionConditionVictoireAtteinte(3, &erreur), 1);
    // Code 2 is site 1 (lieux[0]), still 0.
    EXPECT_EQ(RegionConditionVictoireAtteinte(2, &erreur), 0);
    EXPECT_EQ(RegionConditionVictoireAtteinte(13, &erreur), 0);   // site 12: the map has no such site
    lieux[0].visite = lieux[2].visite = 1;
    // Code 14 holds only once all three sites are marked.
    EXPECT_EQ(RegionConditionVictoireAtteinte(14, &erreur), 1);
    EXPECT_EQ(erreur, "");
    // Codes 0 and 1 have labels, yet this test is never met by them and names them undefined, as
    // it does -1 and 15.
    for (int code : {-1, 0, 1, 15}) {
        erreur.clear();
        EXPECT_EQ(RegionConditionVictoireAtteinte(code, &erreur), 0) << code;
        EXPECT_EQ(erreur, "Cette condition de victoire n'est pas définie") << code;
    }
    // With no current map, a site condition cannot hold.
    CarteRegionCourante = nullptr;
    EXPECT_EQ(RegionConditionVictoireAtteinte(2, &erreur), 0);
}

}  // namespace
