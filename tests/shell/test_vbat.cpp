// The battle conditions file read into its tables: the sample file, clamps, counts beyond the
// tables, "-" events, the optional tail sections and the reports of malformed files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbre_temporaire.h"
#include "foundation/ecran_fixture.h"   // FinProgramme
#include "platform/plateforme.h"
#include "shell/chefs.h"
#include "shell/conditions.h"
#include "shell/routeur.h"
#include "shell/scenario.h"
#include "shell/victoire.h"

namespace {

const char* const Debut =
    "[IA_DECLENCHEMENT] 3\n"
    "[ATTAQUE_NEUTRE]\n0 1 1 1 0\n1 0 1 1 0\n1 1 0 1 0\n1 1 1 0 0\n0 0 0 0 0\n"
    "[CIBLAGE_NEUTRE]\n0 0 0 0 1\n1 0 1 1 0\n1 1 0 1 0\n1 1 1 0 0\n0 0 0 0 0\n"
    "[CIBLES_FAVORITES]\n0 2 2 2 0\n1 0 1 1 0\n1 1 0 1 0\n1 1 1 0 0\n0 0 0 0 0\n"
    "[PRESENCE]\nA 1 B 0 C 0 D 0 E 0 F 0 G 0 H 0 I 1\n"
    "[TEXTE] 1 Gue 7\n";

// Sections read after [DEFAITE]. The two events are "-" (no event) and a requester naming
// intro.txt with 2. The defection before the battle gives event 1, army 2 and 4 minutes.
// [OUVERTURE_PORTE] 1 is the last number here, so tests use PorteManoeuvrable becoming 1 to show
// the reading got that far.
const char* const Fin =
    "[EVENEMENTS] 2\n- REQUESTER intro.txt 2\n"
    "[CONSEQUENCESVICTOIRE] 2 GAINS_OR 200 ALLIANCE 3\n"
    "[CONSEQUENCESDEFAITE] 1 PERTES_OR 100\n"
    "[EVENEMENTS_AVANT_BATAILLE] 2 DEFECTION 1 2 4 NEUTRALISATION 3\n"
    "[OUVERTURE_PORTE] 1\n";

class Vbat : public ::testing::Test {
  protected:
    // Temporary directory the loader reads from; the level files and Erreur.txt, where reports are
    // written, are created under it.
    ArbreTemporaire arbre;
    void SetUp() override {
        Plateforme_Initialiser(OptionsPlateforme{});
        // Makes the platform's termination throw FinProgramme, so a missing file can be checked
        // with EXPECT_THROW instead of ending the test binary.
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        // Mode 2 is a battle scene. Tests that set 0, the castle, show that the presence section
        // is skipped and that an empty victory table is not reported, then set 2 again.
        ModeSceneCourant = 2;
        EscarmoucheEnCours = 0;
        // Each test starts from freshly initialised tables and frees them again in TearDown.
        Conditions_Initialisation();
    }
    void TearDown() override { Conditions_Liberation(); }
    // Whole text of the report file. Checks for a clean load use arbre.Existe instead, since such
    // a load leaves no file.
    std::string Rapport() const { return arbre.Lire("Erreur.txt"); }
    // Writes "niveau/essai.VBat" and reads it through the level's name.
    void Lire(const std::string& contenu) {
        arbre.Ecrire("niveau/essai.VBat", contenu);
        // The loader swaps the level's .mv extension for .VBat, so this reads niveau/essai.VBat. A
        // load that reported faults still returns 0.
        EXPECT_EQ(ConditionsChargement("..\\niveau\\essai.mv"), 0);
    }
};

TEST_F(Vbat, UnFichierCompletRemplitSesTables) {
    // Three victory entries spread over several lines, two defeat entries, then Fin and the three
    // optional tail sections.
    Lire(std::string(Debut) +
         "[VICTOIRE] 3\nPLUS_NMI -\nOBJET_MAITRE_DANS_ZONE 1 120 10 20 200\nMORT_OBJET_MAITRE_MINIMUM - 20 5\n"
         "[DEFAITE] 2\nPLUS_AMI -\nTENIR 0 3\n" +
         Fin + "[FUITE] 0 1 0 0 1\n[BATIMENT_DE_JOUEUR] 2\n[PORTE_OUVERTE_AU_DEBUT] 1\n");
    // [IA_DECLENCHEMENT] 3 is kept in milliseconds: 3 × 1000 = 3000.
    EXPECT_EQ(DelaiDeclenchementIA, 3000);
    EXPECT_EQ(TableAttaque[0][1], 1);
    EXPECT_EQ(TableAttaque[4][0], 0);
    // Army 5 mirrors army 0.
    EXPECT_EQ(TableCiblage[0][4], 1);
    EXPECT_EQ(TableCiblage[5][4], 1);
    // Column 5 copies column 0 as well, not only row 5.
    EXPECT_EQ(TableCiblage[1][5], TableCiblage[1][0]);
    EXPECT_EQ(TableCiblesFavorites[0][1], 2);
    ASSERT_EQ(NbTextesBataille, 1);
    EXPECT_STREQ(TableTextesBataille[0].texte, "Gue");
    EXPECT_EQ(TableTextesBataille[0].valeur, 7);

    ASSERT_EQ(NbConditionsVictoire, 3);
    EXPECT_EQ(TableVictoire[0].type, 0);
    // A "-" where the event goes is stored as -1. actif 1 marks a usable slot, and etat starts at
    // -1.
    EXPECT_EQ(TableVictoire[0].evenement, -1);
    EXPECT_EQ(TableVictoire[0].actif, 1);
    EXPECT_EQ(TableVictoire[0].etat, -1);
    // A zone of x 120 and width 20 is cut to width 8; a height past the map too.
    EXPECT_EQ(TableVictoire[1].evenement, 1);
    EXPECT_EQ(TableVictoire[1].zoneX, 120);
    EXPECT_EQ(TableVictoire[1].zoneLargeur, 8);
    // A height of 200 from y 10 is cut to 128 − 10 = 118: the same map edge of 128 that cut the
    // width to 128 − 120 = 8.
    EXPECT_EQ(TableVictoire[1].zoneHauteur, 118);
    EXPECT_EQ(TableVictoire[2].maitre, 20);
    EXPECT_EQ(TableVictoire[2].nombre, 5);
    ASSERT_EQ(NbConditionsDefaite, 2);
    EXPECT_EQ(TableDefaite[1].type, 4);
    EXPECT_EQ(TableDefaite[1].evenement, 0);
    // TENIR 0 3 reads event 0 and 3 minutes, 3 × 60000 = 180000 ms. The duration is also copied
    // into the first timer.
    EXPECT_EQ(TableDefaite[1].duree, 180000);
    EXPECT_EQ(TableChronometres[0].duree, 180000);

    ASSERT_EQ(NbEvenementsBataille, 2);
    // The "-" entry takes the first event slot with genre -1. The requester is genre 0 and keeps
    // its file name and its number.
    EXPECT_EQ(TableEvenementsBataille[0].genre, -1);
    EXPECT_EQ(TableEvenementsBataille[1].genre, 0);
    EXPECT_STREQ(TableEvenementsBataille[1].fichier, "intro.txt");
    EXPECT_EQ(TableEvenementsBataille[1].valeur, 2);
    EXPECT_EQ(NbConsequencesVictoire, 2);
    // ALLIANCE is genre 2, with the army as its value; PERTES_OR keeps its 100 as the value.
    EXPECT_EQ(TableConsequencesVictoire[1].genre, 2);
    EXPECT_EQ(TableConsequencesVictoire[1].valeur, 3);
    EXPECT_EQ(TableConsequencesDefaite[0].valeur, 100);
    ASSERT_EQ(NbEvenementsAvantBataille, 2);
    EXPECT_EQ(TableAvantBataille[0].type, 0);
    EXPECT_EQ(TableAvantBataille[0].evenement, 1);
    EXPECT_EQ(TableAvantBataille[0].maitre, 2);
    // DEFECTION 1 2 4 fills the event, the army and the minutes, 4 × 60000 = 240000.
    // NEUTRALISATION names only army 3.
    EXPECT_EQ(TableAvantBataille[0].duree, 240000);
    EXPECT_EQ(TableAvantBataille[1].type, 1);
    EXPECT_EQ(TableAvantBataille[1].maitre, 3);
    EXPECT_EQ(PorteManoeuvrable, 1);
    EXPECT_EQ(GrillePresente, 1);
    // [FUITE] gives one flag for each army, 0 to 4.
    EXPECT_EQ(FuiteArmees, (std::array<int32_t, 5>{0, 1, 0, 0, 1}));
    EXPECT_EQ(JoueurBatiments, 2);
    EXPECT_EQ(PorteOuverte, 1);
    // A file read without faults leaves no report file behind.
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
}

TEST_F(Vbat, UnFichierFiniApresLaPorteLaisseLaFin) {
    // This file stops after [OUVERTURE_PORTE], so the optional tail sections are absent and these
    // values set before loading must survive. Sections may also share a line, as "[VICTOIRE] 1
    // PLUS_NMI - [DEFAITE] 0" shows.
    FuiteArmees = {1, 1, 1, 1, 1};
    ArmeeBatiments = 3;
    PorteOuverte = 5;
    Lire(std::string(Debut) + "[VICTOIRE] 1 PLUS_NMI - [DEFAITE] 0\n" + Fin);
    EXPECT_EQ(FuiteArmees, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(ArmeeBatiments, 3);
    EXPECT_EQ(PorteOuverte, 5);
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
}

// One malformed file and the exact text Erreur.txt must hold after it is loaded.
struct CasRapport {
    const char* nom;
    std::string contenu;
    const char* rapport;   // the last report
};

TEST_F(Vbat, LesFautesSontSignaleesEtLaLectureContinue) {
    const std::string d = Debut;
    // Each file has one fault: the unknown keyword GAGNER, an x of -5 off the map, the header
    // [DEFAITES], a file cut after its first line, the unknown event DANSE, army 9 out of range,
    // or "x" where the gate's number goes. Each report names the section, the fault, the line (23
    // for the first section after Debut) and the .VBat path.
    const CasRapport cas[] = {
        {"inconnue", d + "[VICTOIRE] 2 GAGNER - PLUS_NMI -\n[DEFAITE] 0\n" + Fin,
         "Chargement Victoire: Condition inconnue : GAGNER, ligne 23 (..\\niveau\\essai.VBat)"},
        {"zone", d + "[VICTOIRE] 1 OBJET_MAITRE_DANS_ZONE - -5 3 10 10\n[DEFAITE] 0\n" + Fin,
         "Chargement Victoire: Zone hors de la carte, ligne 23 (..\\niveau\\essai.VBat)"},
        {"defaite", d + "[VICTOIRE] 0\n[DEFAITES] [OUVERTURE_PORTE] 1\n",
         "Chargement DEFAITE: Fichier corrompu : [DEFAITE] attendu au lieu de [DEFAITES], ligne 24 (..\\niveau\\essai.VBat)"},
        {"texte", "[IA_DECLENCHEMENT] 3",
         "Chargement Victoire: Fichier corrompu, fin du fichier après la ligne 1 (..\\niveau\\essai.VBat)"},
        {"evenement", d + "[VICTOIRE] 0 [DEFAITE] 0 [EVENEMENTS] 1 DANSE [CONSEQUENCESVICTOIRE] 0 "
                          "[CONSEQUENCESDEFAITE] 0 [EVENEMENTS_AVANT_BATAILLE] 0 [OUVERTURE_PORTE] 0",
         "Chargement Evennement: Événement inconnu : DANSE, ligne 23 (..\\niveau\\essai.VBat)"},
        {"armee", d + "[VICTOIRE] 0 [DEFAITE] 0 [EVENEMENTS] 1 DEFECTION 9 [CONSEQUENCESVICTOIRE] 0 "
                      "[CONSEQUENCESDEFAITE] 0 [EVENEMENTS_AVANT_BATAILLE] 0 [OUVERTURE_PORTE] 0",
         "Chargement Evennement: Armée incorrecte : 9, ligne 23 (..\\niveau\\essai.VBat)"},
        {"porte", d + "[VICTOIRE] 0 [DEFAITE] 0 [EVENEMENTS] 0 [CONSEQUENCESVICTOIRE] 0 [CONSEQUENCESDEFAITE] 0 "
                      "[EVENEMENTS_AVANT_BATAILLE] 0 [OUVERTURE_PORTE] x",
         "Chargement Victoire: Ouverture porte: Fichier corrompu : nombre attendu au lieu de x, ligne 23 (..\\niveau\\essai.VBat)"},
    };
    for (const CasRapport& c : cas) {
        SCOPED_TRACE(c.nom);
        // Tables are reset and the old report removed, so Rapport returns only the report this
        // case wrote.
        Conditions_Liberation();
        Conditions_Initialisation();
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        Lire(c.contenu);
        EXPECT_EQ(Rapport(), c.rapport);
    }
    // The unknown condition leaves its slot empty; the zone is clamped into the map.
    Conditions_Liberation();
    Conditions_Initialisation();
    // Same file as the "inconnue" case. The unknown keyword still counts as an entry, so the count
    // is 2 with slot 0 inactive.
    Lire(d + "[VICTOIRE] 2 GAGNER - PLUS_NMI -\n[DEFAITE] 0\n" + Fin);
    EXPECT_EQ(NbConditionsVictoire, 2);
    EXPECT_EQ(TableVictoire[0].actif, -1);
    EXPECT_EQ(TableVictoire[1].actif, 1);
    // An x of -5 is moved to 0 and a y of 300 to the map edge of 128, which leaves a height of 128
    // − 128 = 0.
    Lire(d + "[VICTOIRE] 1 OBJET_MAITRE_DANS_ZONE - -5 300 10 10\n[DEFAITE] 0\n" + Fin);
    EXPECT_EQ(TableVictoire[0].zoneX, 0);
    EXPECT_EQ(TableVictoire[0].zoneY, 128);
    EXPECT_EQ(TableVictoire[0].zoneHauteur, 0);
}

// A fault of the file's layout is reported once: the headers it puts out of step are not reported
// after it, and the same file read again (a region's map at each of its scenes) asks nothing.
TEST_F(Vbat, UneFauteDeLaStructureEstSignaleeUneFois) {
    // [DEFAITES] puts the reading out of step. The misspelt [OUVERTURE_PORT] after it draws no
    // second report.
    Lire(std::string(Debut) + "[VICTOIRE] 0\n[DEFAITES] 0\n[OUVERTURE_PORT] 1\n");
    EXPECT_EQ(Rapport(), "Chargement DEFAITE: Fichier corrompu : [DEFAITE] attendu au lieu de [DEFAITES], ligne 24 "
                         "(..\\niveau\\essai.VBat)");
    std::filesystem::remove(arbre.Racine() / "Erreur.txt");
    // Standard error is captured to show that the second load prints nothing, not even the fault
    // the first load reported.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ConditionsChargement("..\\niveau\\essai.mv"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
}

// A condition, or a requester event, whose numbers cannot all be read is reported and left
// empty: it never decides the battle. The reading stops there.
TEST_F(Vbat, UnParametreIllisibleLaisseLEntreeVide) {
    const std::string d = Debut;
    // In "1O", "x3" and "4O" a letter stands where a digit is expected, so the number cannot be
    // read. The report lines count from 23, the first line after Debut.
    const struct {
        const char* nom;
        std::string contenu;
        // Chooses the table to check and the report prefix, Victoire or Defaite.
        bool victoire;
        // Index of the slot that must stay empty in that table.
        int place;
        const char* ou;   // what was expected and where
    } cas[] = {
        {"compte a rebours", d + "[VICTOIRE] 1 PLUS_NMI -\n[DEFAITE] 2 PLUS_AMI -\nCONTRE_LA_MONTRE - 1O\n" + Fin, false, 1,
         "nombre attendu au lieu de 1O, ligne 25"},
        {"tenir", d + "[VICTOIRE] 2 PLUS_NMI -\nTENIR - x3\n[DEFAITE] 0\n" + Fin, true, 1, "nombre attendu au lieu de x3, ligne 24"},
        {"zone", d + "[VICTOIRE] 1 OBJET_MAITRE_DANS_ZONE - 10 10 1O 5\n[DEFAITE] 0\n" + Fin, true, 0,
         "nombre attendu au lieu de 1O, ligne 23"},
        {"minimum", d + "[VICTOIRE] 1 MORT_OBJET_MAITRE_MINIMUM - 20 cinq\n[DEFAITE] 0\n" + Fin, true, 0,
         "nombre attendu au lieu de cinq, ligne 23"},
        {"fin du fichier", d + "[VICTOIRE] 1 PLUS_NMI -\n[DEFAITE] 1 MORT_OBJET_MAITRE -", false, 0,
         "fin du fichier après la ligne 24"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Conditions_Liberation();
        Conditions_Initialisation();
        // Marker in the first timer. A countdown or hold whose duration cannot be read must leave
        // it at 12345.
        TableChronometres[0].duree = 12345;
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        Lire(c.contenu);
        // A fault at the end of the file is joined with ", " ("fin du fichier après la ligne 24"),
        // any other fault with " : ". rfind with position 0 checks whether ou starts with "fin".
        EXPECT_EQ(Rapport(), std::string(c.victoire ? "Chargement Victoire" : "Chargement Defaite") +
                                 ": Fichier corrompu" + (std::string(c.ou).rfind("fin", 0) == 0 ? ", " : " : ") + c.ou +
                                 " (..\\niveau\\essai.VBat)");
        const ConditionBataille& lue = (c.victoire ? TableVictoire : TableDefaite)[static_cast<size_t>(c.place)];
        EXPECT_EQ(lue.actif, -1);
        EXPECT_EQ(lue.type, -1);
        EXPECT_EQ(TableChronometres[0].duree, 12345);
        // What was read before it stays.
        if (c.place == 1) {
            EXPECT_EQ((c.victoire ? TableVictoire : TableDefaite)[0].actif, 1);
        }
    }
    // A requester event without its kind stays empty.
    Conditions_Liberation();
    Conditions_Initialisation();
    std::filesystem::remove(arbre.Racine() / "Erreur.txt");
    // The second event, "REQUESTER intro.txt deux", has no readable number. It is reported under
    // Evennements, and the slot keeps neither a genre nor a file name.
    Lire(d + "[VICTOIRE] 0 [DEFAITE] 0 [EVENEMENTS] 2 - REQUESTER intro.txt deux [CONSEQUENCESVICTOIRE] 0 "
             "[CONSEQUENCESDEFAITE] 0 [EVENEMENTS_AVANT_BATAILLE] 0 [OUVERTURE_PORTE] 0");
    EXPECT_EQ(Rapport(), "Chargement Evennements: Fichier corrompu : nombre attendu au lieu de deux, ligne 23 (..\\niveau\\essai.VBat)");
    EXPECT_EQ(TableEvenementsBataille[1].genre, -1);
    EXPECT_EQ(TableEvenementsBataille[1].fichier, nullptr);
    // A defection before the battle without its minutes, the same.
    Conditions_Liberation();
    Conditions_Initialisation();
    // A defection before the battle whose minutes read "4O" leaves its slot inactive.
    Lire(d + "[VICTOIRE] 0 [DEFAITE] 0 [EVENEMENTS] 0 [CONSEQUENCESVICTOIRE] 0 [CONSEQUENCESDEFAITE] 0 "
             "[EVENEMENTS_AVANT_BATAILLE] 1 DEFECTION - 2 4O [OUVERTURE_PORTE] 0");
    EXPECT_EQ(TableAvantBataille[0].actif, -1);
}

// Counts, percentages, numbers of objects, durations and gold out of their ranges: each reported
// at load under its section with the file, its entry left empty; a negative count reads no entry
// and the next section is read where it stands. A battle left without a usable victory condition is
// reported too (a castle has none to have).
TEST_F(Vbat, LesNombresHorsDeLeurDomaineSontSignales) {
    const std::string d = Debut;
    // One usable defeat condition shared by most cases, so only the part under test can draw
    // reports.
    const std::string defaite = "[DEFAITE] 1 PLUS_AMI -\n";
    // A refused value empties only its own slot. So "pourcentage", whose only victory entry is
    // refused, also reports that no victory condition is left. "ia" replaces Debut's first line
    // with a negative delay, which is reported under Victoire.
    const struct {
        const char* nom;
        std::string contenu;
        // Start of each expected report, in order. Each one must appear in standard error, and the
        // number of reports printed must equal their count.
        std::vector<std::string> rapports;
    } cas[] = {
        {"compte negatif", d + "[VICTOIRE] -1\nPLUS_NMI -\n" + defaite + Fin,
         {"Chargement Victoire: Nombre d'entrées incorrect : -1, ligne",
          "Chargement Victoire: Aucune condition de victoire (..\\niveau\\essai.VBat)"}},
        {"minimum", d + "[VICTOIRE] 2 PLUS_NMI - MORT_OBJET_MAITRE_MINIMUM - 20 99999\n" + defaite + Fin,
         {"Chargement Victoire: Nombre incorrect : 99999, ligne"}},
        {"reste", d + "[VICTOIRE] 2 PLUS_NMI - RESTE_MAITRE_MINIMUM - 20 -1\n" + defaite + Fin,
         {"Chargement Victoire: Nombre incorrect : -1, ligne"}},
        {"pourcentage", d + "[VICTOIRE] 1 POURCENTAGE_PERTE_NMI - 500\n" + defaite + Fin,
         {"Chargement Victoire: Pourcentage incorrect : 500, ligne",
          "Chargement Victoire: Aucune condition de victoire ("}},
        {"tenir", d + "[VICTOIRE] 2 PLUS_NMI - TENIR - -2\n" + defaite + Fin,
         {"Chargement Victoire: Durée incorrecte : -2, ligne"}},
        {"contre la montre", d + "[VICTOIRE] 1 PLUS_NMI -\n[DEFAITE] 1 CONTRE_LA_MONTRE - 40000\n" + Fin,
         {"Chargement Defaite: Durée incorrecte : 40000, ligne"}},
        {"allies", d + "[VICTOIRE] 1 PLUS_NMI -\n[DEFAITE] 2 MORT_ALLIE_MINIMUM - 2000 POURCENTAGE_PERTE_AMI - -5\n" + Fin,
         {"Chargement Defaite: Nombre incorrect : 2000, ligne", "Chargement Defaite: Pourcentage incorrect : -5, ligne"}},
        {"defaite negative", d + "[VICTOIRE] 1 PLUS_NMI -\n[DEFAITE] -3 PLUS_AMI -\n" + Fin,
         {"Chargement Defaite: Nombre d'entrées incorrect : -3, ligne"}},
        {"or", d + "[VICTOIRE] 1 PLUS_NMI -\n" + defaite +
                   "[EVENEMENTS] 0 [CONSEQUENCESVICTOIRE] 1 GAINS_OR 2147483647 [CONSEQUENCESDEFAITE] 1 PERTES_OR -100 "
                   "[EVENEMENTS_AVANT_BATAILLE] 0 [OUVERTURE_PORTE] 1",
         {"Chargement Evennement victoires: Montant incorrect : 2147483647, ligne",
          "Chargement Evennement defaite: Montant incorrect : -100, ligne"}},
        {"defection", d + "[VICTOIRE] 1 PLUS_NMI -\n" + defaite +
                          "[EVENEMENTS] 0 [CONSEQUENCESVICTOIRE] 0 [CONSEQUENCESDEFAITE] 0 "
                          "[EVENEMENTS_AVANT_BATAILLE] 1 DEFECTION - 2 -1 [OUVERTURE_PORTE] 1",
         {"Chargement Evennement av bataille: Durée incorrecte : -1, ligne"}},
        {"ia", "[IA_DECLENCHEMENT] -4" + d.substr(std::string("[IA_DECLENCHEMENT] 3").size()) +
                   "[VICTOIRE] 1 PLUS_NMI -\n" + defaite + Fin,
         {"Chargement Victoire: Durée incorrecte : -4, ligne"}},
        {"vide", d + "[VICTOIRE] 0\n" + defaite + Fin, {"Chargement Victoire: Aucune condition de victoire ("}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Conditions_Liberation();
        Conditions_Initialisation();
        // Set to 0 so that the 1 checked after loading can only come from the file.
        PorteManoeuvrable = 0;
        testing::internal::CaptureStderr();
        Lire(c.contenu);
        const std::string rapports = testing::internal::GetCapturedStderr();
        // Standard error has the reports in UTF-8.
        for (const std::string& r : c.rapports)
            EXPECT_NE(rapports.find(Texte_Cp1252VersUtf8(r.c_str())), std::string::npos) << r << "\n" << rapports;
        // One report a fault; the reading kept in step up to the gate's number, the file's last.
        size_t n = 0;
        // Each report ends with the file's path and a newline, so counting "essai.VBat)\n" counts
        // reports. The search resumes one character past each hit.
        for (size_t p = rapports.find("essai.VBat)\n"); p != std::string::npos; p = rapports.find("essai.VBat)\n", p + 1)) ++n;
        EXPECT_EQ(n, c.rapports.size()) << rapports;
        EXPECT_EQ(PorteManoeuvrable, 1);
    }
    // The slots of the numbers refused are empty; the others are kept.
    Conditions_Liberation();
    Conditions_Initialisation();
    testing::internal::CaptureStderr();
    // The 99999 in slot 1 is refused. Slot 2 asks for a loss of 100 %, which is in range and kept.
    Lire(d + "[VICTOIRE] 3 PLUS_NMI - MORT_OBJET_MAITRE_MINIMUM - 20 99999 POURCENTAGE_PERTE_NMI - 100\n" + defaite + Fin);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(NbConditionsVictoire, 3);
    EXPECT_EQ(TableVictoire[0].actif, 1);
    EXPECT_EQ(TableVictoire[1].actif, -1);
    EXPECT_EQ(TableVictoire[2].actif, 1);
    EXPECT_EQ(TableVictoire[2].nombre, 100);
    // After a negative count the next section is read where it stands.
    Conditions_Liberation();
    Conditions_Initialisation();
    testing::internal::CaptureStderr();
    // After the count of -1, "PLUS_NMI -" is not read as an entry and [DEFAITE] is still found.
    // Its TENIR - 3 becomes 180000 ms.
    Lire(d + "[VICTOIRE] -1\nPLUS_NMI -\n[DEFAITE] 2 PLUS_AMI - TENIR - 3\n" + Fin);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(NbConditionsVictoire, 0);
    EXPECT_EQ(NbConditionsDefaite, 2);
    EXPECT_EQ(TableDefaite[1].duree, 180000);
    // A castle's file has no victory condition: nothing to report.
    ModeSceneCourant = 0;
    std::filesystem::remove(arbre.Racine() / "Erreur.txt");
    Lire(d + "[VICTOIRE] 0\n" + defaite + Fin);
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
    ModeSceneCourant = 2;
}

TEST_F(Vbat, PlusDeVingtEntreesNeGardentQueLesVingtPremieres) {
    std::string v = "[VICTOIRE] 25\n";
    // 25 entries of MORT_OBJET_MAITRE with masters 100 to 124. The table holds 20, so the last one
    // kept is 100 + 19 = 119, and the five extra entries are still read past.
    for (int i = 0; i < 25; ++i) v += "MORT_OBJET_MAITRE - " + std::to_string(100 + i) + "\n";
    Lire(std::string(Debut) + v + "[DEFAITE] 0\n" + Fin);
    EXPECT_EQ(NbConditionsVictoire, 20);
    EXPECT_EQ(TableVictoire[19].maitre, 119);
    // The reading kept in step: what follows the table was read.
    EXPECT_EQ(NbConsequencesVictoire, 2);
    EXPECT_EQ(PorteManoeuvrable, 1);
}

TEST_F(Vbat, LeNomVientDuNiveauEtSonAbsenceEstFatale) {
    arbre.Ecrire("niveau/sans.VBat", std::string(Debut) + "[VICTOIRE] 0 [DEFAITE] 0\n" + Fin);
    EXPECT_EQ(ConditionsChargement("..\\niveau\\sans"), 0);   // no extension: the name as it stands
    // The termination hook turns the missing file into FinProgramme. The report names the .VBat
    // path built from absent.mv.
    EXPECT_THROW(ConditionsChargement("..\\niveau\\absent.mv"), FinProgramme);
    EXPECT_EQ(Rapport(), "ConditionsChargement(): ..\\niveau\\absent.VBat non trouvé");
    // A skirmish reads its own file whatever the level.
    EscarmoucheEnCours = 3;
    // During a skirmish the level name is ignored. sans.VBat exists, yet the skirmish file is
    // looked for and, since it is missing, the program ends.
    EXPECT_THROW(ConditionsChargement("..\\niveau\\sans.mv"), FinProgramme);
    EXPECT_EQ(Rapport(), "ConditionsChargement(): ..\\Skirmish\\Escarmouche.VBat non trouvé");
}

}  // namespace

namespace {

TEST_F(Vbat, AuChateauLaPresenceNEstPasLue) {
    // In the castle, mode 0, the [PRESENCE] line is not applied, so leader 8 keeps the 0 set
    // before loading. In a battle scene, A 1 and I 1 make leaders 0 and 8 present.
    ModeSceneCourant = 0;
    TableChefs[8].present = 0;
    Lire(std::string(Debut) + "[VICTOIRE] 0 [DEFAITE] 0\n" + Fin);
    EXPECT_EQ(TableChefs[8].present, 0);
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
    ModeSceneCourant = 2;
    Lire(std::string(Debut) + "[VICTOIRE] 0 [DEFAITE] 0\n" + Fin);
    EXPECT_EQ(TableChefs[0].present, 1);
    EXPECT_EQ(TableChefs[8].present, 1);
}

}  // namespace
