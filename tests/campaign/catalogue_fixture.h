// A small catalogue tree for the campaign tests: three unit types (a leader, soldiers, archers)
// and two section types of the faction "Empire", with their layouts and the variables file.
#pragma once

#include <gtest/gtest.h>

#include "arbre_temporaire.h"
#include "campaign/campagne.h"
#include "campaign/catalogue.h"
#include "campaign/variables.h"
#include "foundation/ecran_fixture.h"

inline const char* const MV_INI_CATALOGUE =
    "// Graphic objects\n//liste_des_objets.\n#define GFX_0 0 // neutre\n//.\n"
    "//liste_des_objets_ma\xEEtres.\n"
    "#define LIBRE_0 0 // -\n"
    "#define EMPIRE___HEROS 5 // heros\n"
    "#define EMPIRE___ARCHER 13 // archer\n"
    "#define EMPIRE___SOLDAT 20 // soldat\n"
    "#define SECTION_SOLDATS 400 // sect_soldats\n"
    "#define SECTION_ARCHERS 401 // sect_archers\n"
    "#define SECTION_SANS_FICHIER 402 // -\n"
    "//.\n";

// Three unit entries and two section entries, each section followed by a row of costs. The soldier
// and archer entries name the variables NiveauSoldat and NiveauArcher; the hero names none.
inline const char* const CATALOGUE_EMPIRE =
    "Unités de l'Empire\n"
    "[UNITES] 3\n"
    "\"Héros\" \"EMPIRE___HEROS\" \"\" 4 5 -1 2 0\n"
    "\"Soldat\" \"EMPIRE___SOLDAT\" \"NiveauSoldat\" 1 2 0 1 1\n"
    "\"Archer\" \"EMPIRE___ARCHER\" \"NiveauArcher\" 3 4 1 1 1\n"
    "[SECTIONS] 2\n"
    "\"Soldats de l'Empire\" \"SECTION_SOLDATS\" \"NiveauSoldat\" 10 11 3 -\n"
    "  1PA 2PA - 3PA   2T 1PA -   1PA 1PA 1PA   - - -   2PA 3PA 1T   1PA 1PA 1PA\n"
    "\"Archers\" \"SECTION_ARCHERS\" \"\" 12 13 4 1\n"
    "  1PA 3T 2PA 3PA  1PA 1PA 1PA 1PA 1PA 1PA  2PA 2PA 2PA  1PA 1PA 1PA  1PA 1PA 1PA\n";

// Layouts for castle levels 1 to 4, written either on one line or across lines. A "-" leaves a
// cell empty, and from level 2 the hero holds a cell among the soldiers.
inline const char* const SCT_SOLDATS =
    "NIVEAU 1 LARGEURHAUTEUR 1 1 COMPOSITION EMPIRE___SOLDAT\n"
    "NIVEAU 2\nLARGEURHAUTEUR 2 2\nCOMPOSITION\nEMPIRE___HEROS EMPIRE___SOLDAT\nEMPIRE___SOLDAT -\n"
    "NIVEAU 3\nLARGEURHAUTEUR 3 2\nCOMPOSITION\nEMPIRE___HEROS EMPIRE___SOLDAT EMPIRE___SOLDAT\n"
    "EMPIRE___SOLDAT - EMPIRE___SOLDAT\n"
    "NIVEAU 4\nLARGEURHAUTEUR 3 2\nCOMPOSITION\nEMPIRE___SOLDAT EMPIRE___SOLDAT EMPIRE___SOLDAT\n"
    "EMPIRE___SOLDAT EMPIRE___SOLDAT EMPIRE___HEROS\n";

// Archers have no level-1 layout. Levels 2 and 3 are single rows; level 4 is a 2 by 2 block.
inline const char* const SCT_ARCHERS =
    "NIVEAU 2 LARGEURHAUTEUR 2 1 COMPOSITION EMPIRE___ARCHER EMPIRE___ARCHER\n"
    "NIVEAU 3 LARGEURHAUTEUR 3 1 COMPOSITION EMPIRE___ARCHER EMPIRE___ARCHER EMPIRE___ARCHER\n"
    "NIVEAU 4 LARGEURHAUTEUR 2 2 COMPOSITION EMPIRE___ARCHER EMPIRE___ARCHER EMPIRE___ARCHER EMPIRE___ARCHER\n";

class CatalogueFixture : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    void SetUp() override {
        ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
        // Ending the program throws FinProgramme instead of ending the test process, so Fatale can
        // catch a fatal load error.
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        // Every variable, current and next value, is reset so that no test sees another's values.
        // Only NiveauSoldat is then raised, leaving NiveauArcher at 0.
        for (const Variable& v : TableVariables) *v.valeur = *v.valeurSuivante = 0;
        NiveauSoldat = 1;
        CampParJoueur[0] = 0;   // the files are the Empire's
        // Derived fixtures call this SetUp first, so these files exist before their
        // Catalogue__charger call.
        arbre.Ecrire("ini/mv.ini", MV_INI_CATALOGUE);
        arbre.Ecrire("sections/Empire.txt", CATALOGUE_EMPIRE);
        arbre.Ecrire("sections/sect_soldats.sct", SCT_SOLDATS);
        arbre.Ecrire("sections/sect_archers.sct", SCT_ARCHERS);
    }
    void TearDown() override {
        // The catalogue is freed and player 0's camp restored before the platform closes.
        Catalogue__liberer();
        CampParJoueur[0] = 1;
        Plateforme_Fermer();
    }

    // Runs an action expected to end the program and returns the report it wrote.
    template <typename F>
    std::string Fatale(F&& action) {
        // The program's message on stderr is captured and dropped; the test looks only at the
        // Erreur.txt report.
        testing::internal::CaptureStderr();
        try {
            action();
            // Reached only when the action returned instead of ending the program, which counts as
            // a failure.
            ADD_FAILURE() << "returned";
        } catch (const FinProgramme&) {
        }
        testing::internal::GetCapturedStderr();
        return arbre.Lire("Erreur.txt");
    }
};
