/*
 * Checks how the faction catalogue is loaded from the fixture's file tree `arbre`.
 * Catalogue__charger(n) fills the global Catalogue with unit types, section types, their costs and
 * a layout per castle level, and sets NumeroJoueur and CampCatalogue. Most tests first write an
 * edited copy of CATALOGUE_EMPIRE or of the archers' layout file and then load, so the files on
 * disk decide what the next load sees. Faulty files are checked through Fatale, whose returned
 * report text is compared whole. The master object list is read on its own from ini/mv.ini by
 * ObjetsMaitres__charger and handed back with ObjetsMaitres__liberer.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue_fixture.h"

namespace {
using Catalogues = CatalogueFixture;
}

// Loading for player 0 gives three unit types. The lookups by master number map 20 to unit type 1
// and 401 to section 1, and 21 gives -1.
TEST_F(Catalogues, UnitesCategoriesEtMaitres) {
    Catalogue__charger(0);
    ASSERT_TRUE(Catalogue);
    EXPECT_EQ(NumeroJoueur, 0);
    EXPECT_EQ(CampCatalogue, 0);
    const CatalogueDonnees& c = *Catalogue;
    ASSERT_EQ(c.nombreTypesUnites, 3);
    EXPECT_EQ(c.typesUnites[0].nom, "Héros");
    EXPECT_EQ(c.typesUnites[0].numeroMaitre, 5);
    EXPECT_EQ(c.typesUnites[0].categorie, 2);          // a leader stays a leader
    EXPECT_EQ(c.typesUnites[0].typeSection, -1);       // section flag 0
    EXPECT_EQ(c.typesUnites[1].categorie, 1);          // NiveauSoldat 1
    EXPECT_EQ(c.typesUnites[1].typeSection, 0);
    EXPECT_EQ(c.typesUnites[2].categorie, 0);          // NiveauArcher 0
    EXPECT_EQ(c.typesUnites[2].numeroMaitre, 13);
    EXPECT_EQ(c.typesUnites[2].frame, 3);
    EXPECT_EQ(c.typesUnites[2].symbole, 4);
    EXPECT_EQ(Catalogue__typeDepuisMaitre(20), 1);
    EXPECT_EQ(Catalogue__typeDepuisMaitre(21), -1);
    EXPECT_EQ(Catalogue__sectionDepuisMaitre(401), 1);
}

TEST_F(Catalogues, SectionsCoutsEtDispositions) {
    Catalogue__charger(0);
    const CatalogueDonnees& c = *Catalogue;
    ASSERT_EQ(c.nombreTypesSections, 2);
    const TypeSection& s = c.typesSections[0];
    EXPECT_EQ(s.nom, "Soldats de l'Empire");
    EXPECT_EQ(s.numeroMaitre, 400);
    EXPECT_EQ(s.frame, 10);
    EXPECT_EQ(s.gainPointsAction, 3);
    EXPECT_EQ(s.siegeSeul, 0);
    EXPECT_EQ(c.typesSections[1].siegeSeul, 1);
    // PaireCout is compared by value, and the extra parentheses keep EXPECT_EQ from splitting the
    // braced initializer at its comma.
    EXPECT_EQ(s.couts[COUT_PLAINE][0], (PaireCout{0, 1}));
    EXPECT_EQ(s.couts[COUT_PLAINE][1], (PaireCout{0, 0}));
    EXPECT_EQ(s.couts[COUT_MONTAGNE][0], (PaireCout{-1, -1}));
    EXPECT_EQ(s.couts[COUT_ATTAQUER][0], (PaireCout{2, 0}));
    EXPECT_EQ(s.couts[COUT_ATTAQUER][2], (PaireCout{-1, -1}));
    EXPECT_EQ(s.couts[COUT_MARCHE_FORCEE][2], (PaireCout{1, 0}));
    EXPECT_EQ(c.typesSections[1].couts[COUT_FORET][0], (PaireCout{3, 0}));

    // NIVEAU 1 serves no castle level; NIVEAU 2..4 fill the castle levels 1..3.
    const DispositionSection* d1 = Catalogue__disposition(1, 0);
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1->largeur, 2);
    EXPECT_EQ(d1->hauteur, 2);
    EXPECT_EQ(d1->nombreUnites, 3);
    EXPECT_EQ(d1->composition[0], 1);
    EXPECT_EQ(d1->composition[1], 2);
    EXPECT_EQ(d1->disposition[1][1], -1);
    const DispositionSection* d2 = Catalogue__disposition(2, 0);
    EXPECT_EQ(d2->largeur, 3);
    EXPECT_EQ(d2->composition[1], 4);
    EXPECT_EQ(d2->nombreUnites, 5);
    EXPECT_EQ(Catalogue__disposition(3, 1)->composition[2], 4);
    // Castle level 0 and castle level 4 fall outside the three levels filled by NIVEAU 2..4, so
    // the lookup returns nullptr instead of a layout.
    EXPECT_EQ(Catalogue__disposition(0, 0), nullptr);
    EXPECT_EQ(Catalogue__disposition(4, 0), nullptr);
}

// Empire.txt is removed so that both loads, for player 9 and for player 4, can only take their
// counts from All.txt. Catalogue__liberer runs between the two loads.
TEST_F(Catalogues, NumeroJoueurHorsTableLitToutesLesFactions) {
    arbre.Ecrire("sections/All.txt", CATALOGUE_EMPIRE);
    std::filesystem::remove(arbre.Racine() / "sections/Empire.txt");
    Catalogue__charger(9);
    EXPECT_EQ(Catalogue->nombreTypesUnites, 3);
    Catalogue__liberer();
    Catalogue__charger(4);
    EXPECT_EQ(Catalogue->nombreTypesSections, 2);
}

TEST_F(Catalogues, MaitreInconnuDonneMoinsUn) {
    std::string texte = CATALOGUE_EMPIRE;
    // 17 is the length of "EMPIRE___ARCHER" with its quotes (6 + 3 + 6 + 2), so exactly the quoted
    // master name is replaced.
    texte.replace(texte.find("\"EMPIRE___ARCHER\""), 17, "\"INCONNU\"");
    // The text is cut from the section name "Archers" to its end, which drops the second section's
    // lines.
    texte.replace(texte.find("\"Archers\""), std::string::npos, "");
    // 12 is the length of "[SECTIONS] 2", so the section count drops to 1 to match the cut text.
    texte.replace(texte.find("[SECTIONS] 2"), 12, "[SECTIONS] 1");
    texte.replace(texte.find("3 4 1 1 1"), 9, "3 4 1 1 0");   // the archers form no section now
    arbre.Ecrire("sections/Empire.txt", texte);
    Catalogue__charger(0);
    EXPECT_EQ(Catalogue->typesUnites[2].numeroMaitre, -1);
}

TEST_F(Catalogues, FichiersFautifs) {
    struct Cas {
        const char* avant;
        const char* apres;
        const char* rapport;
    } cas[] = {
        // Each names what was expected, the word found and its line.
        {"[UNITES] 3", "[UNITES] 91", "Erreur: Erreur dans le fichier : nombre d'unités : de 0 à 90 attendu, 91 lu, ligne 2 (..\\sections\\Empire.txt)"},
        {"\"Archer\" \"EMPIRE___ARCHER\"", "Archer \"EMPIRE___ARCHER\"",
         "Erreur: Erreur dans le fichier : nom de l'unité entre guillemets attendu, Archer lu, ligne 5 (..\\sections\\Empire.txt)"},
        {"\"NiveauArcher\"", "\"NiveauArc\"", "Erreur: Erreur dans le fichier : variable inconnue : NiveauArc, ligne 5 (..\\sections\\Empire.txt)"},
        {"2PA 3PA 1T", "2PA 3PA 1X", "Erreur: Erreur dans le fichier : unité PA ou T dans déplacement en montagne attendu, 1X lu, ligne 8 (..\\sections\\Empire.txt)"},
        {"2PA 3PA 1T", "2PX 3PA 1T", "Erreur: Erreur dans le fichier : unité PA ou T dans déplacement en plaine attendu, 2PX lu, ligne 8 (..\\sections\\Empire.txt)"},
        {"12 13 4 1", "12 13 4 x", "Erreur: Erreur dans le fichier : flag siege seul (- ou un nombre) attendu, x lu, ligne 9 (..\\sections\\Empire.txt)"},
        {"\"\" 12 13", "\"Rien\" 12 13", "Erreur: Erreur dans le fichier : variable inconnue : Rien, ligne 9 (..\\sections\\Empire.txt)"},
        {"\"SECTION_ARCHERS\"", "\"SECTION_SANS_FICHIER\"",
         "Erreur: Erreur dans le fichier : SECTION_SANS_FICHIER sans fichier maître, ligne 9 (..\\sections\\Empire.txt)"},
        {"12 13 4 1", "256 13 4 1", "Erreur: Erreur dans le fichier : numero de frame : de 0 à 255 attendu, 256 lu, ligne 9 (..\\sections\\Empire.txt)"},
        {"3 4 1 1 1", "3 -4 1 1 1", "Erreur: Erreur dans le fichier : numero de symbole : de 0 à 255 attendu, -4 lu, ligne 5 (..\\sections\\Empire.txt)"},
        {"3 4 1 1 1", "3 4 90 1 1", "Erreur: Erreur dans le fichier : type de section : de -1 à 89 attendu, 90 lu, ligne 5 (..\\sections\\Empire.txt)"},
        {"3 4 1 1 1", "3 4x 1 1 1", "Erreur: Erreur dans le fichier : numero de symbole : un nombre attendu, 4x lu, ligne 5 (..\\sections\\Empire.txt)"},
        // Gains and costs within 1..99: the regiments' files take them, and the region map sums them.
        {"12 13 4 1", "12 13 0 1", "Erreur: Erreur dans le fichier : gain en points d'action : de 1 à 99 attendu, 0 lu, ligne 9 (..\\sections\\Empire.txt)"},
        {"12 13 4 1", "12 13 2147483647 1", "Erreur: Erreur dans le fichier : gain en points d'action : de 1 à 99 attendu, 2147483647 lu, ligne 9 (..\\sections\\Empire.txt)"},
        {"1PA 3T 2PA", "0PA 3T 2PA", "Erreur: Erreur dans le fichier : coût (-, <n>PA ou <n>T, n de 1 à 99) attendu, 0PA lu, ligne 10 (..\\sections\\Empire.txt)"},
        {"1PA 3T 2PA", "1PA 2147483647T 2PA",
         "Erreur: Erreur dans le fichier : coût (-, <n>PA ou <n>T, n de 1 à 99) attendu, 2147483647T lu, ligne 10 (..\\sections\\Empire.txt)"},
        // Within the table but past the two section types of the file.
        {"3 4 1 1 1", "3 4 2 1 1", "Erreur: Erreur dans le fichier : type de section de l'unité Archer : 2, de -1 à 1 attendu (..\\sections\\Empire.txt)"},
        // A file cut short: its end is named.
        {"\n[SECTIONS] 2", "\n[SECTIONS]", "Erreur: Erreur dans le fichier : nombre de sections : un nombre attendu, fin du fichier après la ligne 6 (..\\sections\\Empire.txt)"},
    };
    for (const Cas& c : cas) {
        std::string texte = CATALOGUE_EMPIRE;
        // Each case edits a fresh copy of the sample, so the cases never build on each other. Only
        // the first occurrence of `avant` is replaced.
        texte.replace(texte.find(c.avant), std::string(c.avant).size(), c.apres);
        if (std::string(c.apres) == "\n[SECTIONS]") texte.resize(texte.find(c.apres) + std::string(c.apres).size());
        arbre.Ecrire("sections/Empire.txt", texte);
        // The lambda captures nothing because the file on disk carries the case. `apres` is
        // streamed to tell which case failed.
        EXPECT_EQ(Fatale([] { Catalogue__charger(0); }), c.rapport) << c.apres;
    }
}

TEST_F(Catalogues, DispositionsFautives) {
    struct Cas {
        const char* contenu;
        const char* attendu;
    } cas[] = {
        {"NIVEAU 2 LARGEURHAUTEUR 33 1 COMPOSITION", "largeur : de 1 à 32 attendu, 33 lu, ligne 1"},
        // A block of level 1, which serves no castle level, is checked as the others.
        {"NIVEAU 1 LARGEURHAUTEUR -4 3 COMPOSITION\nNIVEAU 2 LARGEURHAUTEUR 1 1 COMPOSITION EMPIRE___ARCHER",
         "largeur : de 1 à 32 attendu, -4 lu, ligne 1"},
        {"NIVEAU 1 LARGEURHAUTEUR 2 2 COMPOSITION - EMPIRE___ARCHER\n", "case (- ou une unité) attendu, fin du fichier après la ligne 1"},
        {"NIVEAU 2 LARGEUR 2 1 COMPOSITION", "LARGEURHAUTEUR attendu, LARGEUR lu, ligne 1"},
        {"NIVEAU 5 LARGEURHAUTEUR 1 1 COMPOSITION EMPIRE___ARCHER", "niveau du chateau : au plus 4 attendu, 5 lu, ligne 1"},
        {"NIVEAU 2\nLARGEURHAUTEUR 2 1\nEMPIRE___ARCHER", "COMPOSITION attendu, EMPIRE___ARCHER lu, ligne 3"},
        {"NIVEAU 2 LARGEURHAUTEUR 2 1 COMPOSITION\nEMPIRE___ARCHER\n", "case (- ou une unité) attendu, fin du fichier après la ligne 2"},
    };
    // Each case overwrites sect_archers.sct, the archers' layout file. The expected report is the
    // shared prefix, then the case's words, then that file's path.
    for (const Cas& c : cas) {
        arbre.Ecrire("sections/sect_archers.sct", c.contenu);
        EXPECT_EQ(Fatale([] { Catalogue__charger(0); }),
                  std::string("Erreur: Erreur dans le fichier : ") + c.attendu + " (..\\sections\\sect_archers.sct)")
            << c.contenu;
    }
    // With the layout file gone, the load fails on the missing file itself, not on its content.
    std::filesystem::remove(arbre.Racine() / "sections/sect_archers.sct");
    EXPECT_EQ(Fatale([] { Catalogue__charger(0); }), "Erreur: Fichier non trouvé : ..\\sections\\sect_archers.sct");
}

// A unit the catalogue lacks in a block is reported as the level loader reports it, once however
// often the catalogue is read, and its cell is left empty: the rest of the section stands (a
// block of level 1, unused, is checked the same).
TEST_F(Catalogues, UniteInconnueLaisseSaCaseVide) {
    arbre.Ecrire("sections/sect_archers.sct",
                 "NIVEAU 1 LARGEURHAUTEUR 1 1 COMPOSITION EMPIRE___FRONDEUR\n"
                 "NIVEAU 2 LARGEURHAUTEUR 2 1 COMPOSITION EMPIRE___ARCHER EMPIRE___ARCHER\n"
                 "NIVEAU 3\nLARGEURHAUTEUR 2 1\nCOMPOSITION\nEMPIRE___ARBALETRIER EMPIRE___ARCHER\n"
                 "NIVEAU 4 LARGEURHAUTEUR 1 1 COMPOSITION EMPIRE___ARCHER\n");
    // The catalogue is read twice: the first load must report the unknown units, and the second
    // must report nothing.
    for (int fois = 0; fois < 2; ++fois) {
        testing::internal::CaptureStderr();
        Catalogue__charger(0);
        const std::string questions = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(Catalogue);
        // The file's NIVEAU 2..4 blocks fill castle levels 1..3, hence the names niveau2..niveau4
        // for indices 1..3. Section 1 is the one whose master entry 401 names sect_archers.
        const DispositionSection* niveau2 = Catalogue__disposition(1, 1);
        const DispositionSection* niveau3 = Catalogue__disposition(2, 1);
        const DispositionSection* niveau4 = Catalogue__disposition(3, 1);
        ASSERT_NE(niveau3, nullptr);
        EXPECT_EQ(niveau2->nombreUnites, 2);
        // Of level 3's two cells only the archer counts, so there is one unit in a width of 2.
        // composition[2] counts that one archer, unit type 2.
        EXPECT_EQ(niveau3->nombreUnites, 1);
        EXPECT_EQ(niveau3->largeur, 2);
        EXPECT_EQ(niveau3->disposition[0][0], -1);   // the unknown unit's cell
        EXPECT_EQ(niveau3->disposition[0][1], 2);
        EXPECT_EQ(niveau3->composition[2], 1);
        EXPECT_EQ(niveau4->nombreUnites, 1);
        // The unused level 1's unknown unit is only asked about on stderr. Level 3's unknown unit
        // is written to Erreur.txt together with its emptied cell.
        if (fois == 0) {
            EXPECT_NE(questions.find("Il faut ajouter EMPIRE___FRONDEUR, niveau 1, ligne 1"), std::string::npos) << questions;
            // The literal is split after \xE9 so that the hex escape does not swallow the
            // following 'e', which is itself a hex digit.
            EXPECT_EQ(arbre.Lire("Erreur.txt"),
                      "ImportationSectionEditeur(): Il faut ajouter EMPIRE___ARBALETRIER, niveau 3, ligne 6 : case "
                      "laiss\xE9" "e vide (..\\sections\\sect_archers.sct)");
        } else {
            EXPECT_EQ(questions, "");   // the second reading asks nothing
            EXPECT_FALSE(arbre.Existe("Erreur.txt")) << arbre.Lire("Erreur.txt");
        }
        // Erreur.txt is removed on each pass, so the second pass's check sees only what that load
        // wrote.
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
    }
}

TEST_F(Catalogues, ListeDesMaitres) {
    ListeObjetsMaitres* l = ObjetsMaitres__charger();
    EXPECT_EQ(ObjetsMaitres__numero(l, "EMPIRE___SOLDAT"), 20);
    EXPECT_EQ(ObjetsMaitres__numero(l, "empire___soldat"), -1);
    EXPECT_EQ(ObjetsMaitres__numero(l, "GFX_0"), -1);   // the graphic objects are another list
    // Entry 401 keeps the file name written after // on its #define line, and entry 0 has no
    // comment.
    EXPECT_EQ(l->entrees[401].commentaire, "sect_archers");
    EXPECT_TRUE(l->entrees[0].commentaire.empty());
    ObjetsMaitres__liberer(l);
    // The list starts at the marker as a whole word, form feeds and vertical tabs among the blanks.
    arbre.Ecrire("ini/mv.ini", "//liste_des_objets_ma\xEEtres.x\n#define FAUX 1 // faux\n//.\n"
                               "\f//liste_des_objets_ma\xEEtres.\v#define BON 2 // bon\n//.\n");
    // The first marker is followed by ".x", so it fails the whole-word match and FAUX's block is
    // skipped. Only BON, in the block after the form feed, is read.
    l = ObjetsMaitres__charger();
    EXPECT_EQ(ObjetsMaitres__numero(l, "BON"), 2);
    EXPECT_EQ(ObjetsMaitres__numero(l, "FAUX"), -1);
    ObjetsMaitres__liberer(l);
    // 600 is one past the highest allowed number, 599, so the load stops with the range report.
    arbre.Ecrire("ini/mv.ini", "//liste_des_objets_ma\xEEtres.\n#define TROP 600 // x\n//.\n");
    EXPECT_EQ(Fatale([] { ObjetsMaitres__liberer(ObjetsMaitres__charger()); }),
              "Erreur: Erreur dans le fichier : numéro 600, de 0 à 599 attendu, ligne 2 (..\\ini\\mv.ini)");
    arbre.Ecrire("ini/mv.ini", "//liste_des_objets_ma\xEEtres.\n#define BON 2 // bon\n#define MAL deux // mal\n//.\n");
    EXPECT_EQ(Fatale([] { ObjetsMaitres__liberer(ObjetsMaitres__charger()); }),
              "Erreur: Erreur dans le fichier : #define <nom> <numéro> // <fichier> attendu, deux lu, ligne 3 "
              "(..\\ini\\mv.ini)");
    // A file without the marker is read to its end, and the report names that end.
    arbre.Ecrire("ini/mv.ini", "rien\n");
    EXPECT_EQ(Fatale([] { ObjetsMaitres__liberer(ObjetsMaitres__charger()); }),
              "Erreur: Erreur dans le fichier : //liste_des_objets_maîtres. non trouvé, fin du fichier après la ligne 1 "
              "(..\\ini\\mv.ini)");
}

// An emptied layout file: every level of its section names it, so that the units a deployment
// finds without a layout are told with that file, not the catalogue.
TEST_F(Catalogues, UneDispositionVideNommeSonFichier) {
    // Even the empty file yields a layout for each castle level 1..3, and each one names that file
    // and holds zero units.
    arbre.Ecrire("sections/sect_archers.sct", "");
    Catalogue__charger(0);
    for (int niveau = 1; niveau <= 3; ++niveau) {
        ASSERT_NE(Catalogue__disposition(niveau, 1), nullptr) << niveau;
        EXPECT_EQ(Catalogue__disposition(niveau, 1)->fichier, "..\\sections\\sect_archers.sct") << niveau;
        EXPECT_EQ(Catalogue__disposition(niveau, 1)->nombreUnites, 0) << niveau;
    }
}
