/*
 * Tests the particle-effect loader, saver and look-up, and the sprite list, against files written
 * into a temporary tree. Effects_Chargement reads the header EnteteInit.txt, which holds a count
 * followed by lines of number, effect name, file name and directory. It then reads each effect's
 * 26-value file and links the nodes so that ListeEffets points at the last node, with precedent
 * leading back to the head. Problems are written to Erreur.txt rather than raised, so the tests
 * compare that report after each step. TearDown frees both lists and closes the platform, so each
 * test starts from an empty state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "arbre_temporaire.h"
#include "foundation/ecran_fixture.h"   // FinProgramme
#include "editors/evenements.h"
#include "platform/plateforme.h"
#include "scene/particules_effets.h"

namespace {

// The 26 values of an effect file, one word each.
std::string Valeurs(int base, const std::string& vitesse = "1.5") {
    // Builds the words in file order: 20 integers, the speed, then 5 more integers. For base 100
    // this gives " 100 … 119 1.5 120 … 124", so each field's value shows where it was read from.
    std::string s;
    for (int i = 0; i < 20; ++i) s += " " + std::to_string(base + i);
    s += " " + vitesse;
    for (int i = 20; i < 25; ++i) s += " " + std::to_string(base + i);
    return s;
}

// Each test gets its own temporary tree, which the relative paths in the headers resolve into.
class Effets : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;

    void SetUp() override {
        Plateforme_Initialiser(OptionsPlateforme{});
        // The termination hook throws instead of exiting, so a test can catch a fatal load and
        // check its exit code.
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
    }
    void TearDown() override {
        Effets_Liberation();
        ListeSprite_Liberation();
        Plateforme_Fermer();
    }
    std::string Rapport() const { return arbre.Existe("Erreur.txt") ? arbre.Lire("Erreur.txt") : ""; }
    // Clearing the report lets the next check see only what the following call writes.
    void OublierRapport() const { std::filesystem::remove(arbre.Racine() / "Erreur.txt"); }

    // A header of the given lines (count first) and an effect file per distinct file name.
    void Entete(const std::string& texte) { arbre.Ecrire("Particules/EnteteInit.txt", texte); }
    void Effet(const std::string& fichier, const std::string& texte) {
        arbre.Ecrire("Particules/" + fichier + ".txt", texte);
    }
    void TroisEffets() {
        // The second line ends in \r\n and uses a lowercase directory; the tests expect both to be
        // tolerated and the directory to be kept exactly as written.
        Entete(" 3\n 0 sang sang1 ..\\Particules\\ \n 1 feu feu ..\\particules\\ \r\n 2 neige neige ..\\Particules\\ \n");
        Effet("sang1", Valeurs(100));
        Effet("feu", Valeurs(200));
        Effet("neige", Valeurs(300));
    }
};

TEST_F(Effets, HeaderBuildsTheListWithEachEffectReadFromItsFile) {
    TroisEffets();
    Effets_Chargement();
    EXPECT_EQ(Rapport(), "");
    EXPECT_EQ(NombreEffets, 3);
    ASSERT_NE(ListeEffets, nullptr);
    EXPECT_STREQ(ListeEffets->nomEffet, "neige");
    EXPECT_EQ(ListeEffets->suivant, nullptr);
    ASSERT_NE(ListeEffets->precedent, nullptr);
    // ListeEffets is the third node, so two steps back along precedent reach the head.
    NoeudEffet* tete = ListeEffets->precedent->precedent;
    ASSERT_NE(tete, nullptr);
    EXPECT_EQ(tete->precedent, nullptr);
    EXPECT_EQ(tete->numero, 0);
    EXPECT_STREQ(tete->nomFichier, "sang1");
    EXPECT_STREQ(tete->repertoire, "..\\Particules\\");
    EXPECT_STREQ(tete->suivant->repertoire, "..\\particules\\");

    // The first and the last values, and the speed, of every record.
    int base = 100;
    // Moving forward from the head, base goes 100, 200, 300, matching the order of the header
    // lines and of TroisEffets' files.
    for (NoeudEffet* n = tete; n; n = n->suivant, base += 100) {
        ASSERT_NE(n->effet, nullptr);
        EXPECT_EQ(n->effet->positionRelativeX, base);
        EXPECT_EQ(n->effet->positionRelativeY, base + 1);
        EXPECT_EQ(n->effet->directionX, base + 2);
        EXPECT_EQ(n->effet->nombreFrames, base + 19);
        EXPECT_FLOAT_EQ(n->effet->vitesse, 1.5f);
        EXPECT_EQ(n->effet->typeVitesse, base + 20);
        EXPECT_EQ(n->effet->pasAngle, base + 24);
    }

    // The search starts from the head whatever node it is given.
    EXPECT_EQ(AdresseEffet(ListeEffets, "sang"), tete->effet);
    // The result is the record pointer itself, so a found name gives back the very record held in
    // its node.
    EXPECT_EQ(AdresseEffet(tete, "neige"), ListeEffets->effet);
    EXPECT_EQ(Rapport(), "");
}

TEST_F(Effets, UnknownNameIsReportedWithTheLastNodeAndGivesNone) {
    TroisEffets();
    Effets_Chargement();
    MaitreEvenementsCourant = 42;
    // The report quotes the sought name, then the last node's name and directory, then
    // MaitreEvenementsCourant. The place defaults to the header's path even though the search was
    // given the middle node.
    EXPECT_EQ(AdresseEffet(ListeEffets->precedent, "Sang"), nullptr);   // the comparison keeps case
    EXPECT_EQ(Rapport(), "Zek_Particules AdresseEffet(): L'effet n'existe plus :  <Sang> <neige> <..\\Particules\\> <42> "
                         "(..\\particules\\EnteteInit.txt)");
    // The same name sought again is not asked about again; another is, at the place given.
    OublierRapport();
    // A name already reported is remembered, so seeking "Sang" a second time writes nothing.
    EXPECT_EQ(AdresseEffet(ListeEffets, "Sang"), nullptr);
    EXPECT_EQ(Rapport(), "");
    // The optional third argument replaces the default place suffix, and is appended directly
    // after the <42> field.
    EXPECT_EQ(AdresseEffet(ListeEffets, "Pluie", ", ligne 3 (..\\maitres\\x.cfg)"), nullptr);
    EXPECT_EQ(Rapport(), "Zek_Particules AdresseEffet(): L'effet n'existe plus :  <Pluie> <neige> <..\\Particules\\> <42>, "
                         "ligne 3 (..\\maitres\\x.cfg)");
    // A header whose reading was reported: the effects it lost are not asked about one by one.
    Entete(" 3\n 0 sang sang ..\\Particules\\ \n 1 neige\n");
    // The third header line lacks its names, so this load writes a report and keeps only the first
    // effect; the lookup that follows must stay silent.
    Effets_Chargement();
    OublierRapport();
    EXPECT_EQ(AdresseEffet(ListeEffets, "Pluie"), nullptr);
    EXPECT_EQ(Rapport(), "");
}

TEST_F(Effets, WrittenEffectReadsBackTheSame) {
    EffetParticule e{};
    e.positionRelativeX = -7;
    e.positionRelativeY = 123456;
    e.directionX = -2;
    e.rouge = 31;
    e.nombre = 12;
    e.sprite = 1300;
    e.vitesse = 1.5f;
    e.typeVitesse = 1;
    e.animation = 5;
    e.pasAngle = 360;
    std::filesystem::create_directories(arbre.Racine() / "Particules");
    // Directory "..\\Particules\\" maps to the tree's Particules folder; the folder must exist
    // before the save.
    Effet_Sauvegarde(&e, "essai", "..\\Particules\\");
    // Each value is written with a leading space, and the speed is printed with six decimals.
    EXPECT_EQ(arbre.Lire("Particules/essai.txt"),
              " -7 123456 -2 0 0 31 0 0 0 0 0 0 0 0 12 0 1300 0 0 0 1.500000 1 0 0 5 360");
    EffetParticule relu{};
    Effet_Chargement(&relu, "essai", "..\\Particules\\");
    EXPECT_EQ(relu.positionRelativeY, 123456);
    EXPECT_EQ(relu.pasAngle, 360);
    Effet_Sauvegarde(&relu, "relu", "..\\Particules\\");
    // Saving what was read back yields identical bytes, so no field is lost or reordered.
    EXPECT_EQ(arbre.Lire("Particules/relu.txt"), arbre.Lire("Particules/essai.txt"));
    EXPECT_EQ(Rapport(), "");
}

TEST_F(Effets, HeaderIsWrittenFromTheHead) {
    TroisEffets();
    Effets_Chargement();
    // Given the tail, the save still walks to the head and writes the lines in header order. The
    // \r\n read earlier comes out as \n.
    Effets_SauvegardeEntete(ListeEffets);
    EXPECT_EQ(arbre.Lire("Particules/EnteteInit.txt"),
              " 3\n 0 sang sang1 ..\\Particules\\ \n 1 feu feu ..\\particules\\ \n 2 neige neige ..\\Particules\\ \n");
}

TEST_F(Effets, SecondLoadKeepsTheFirstListsEffectsAlive) {
    TroisEffets();
    Effets_Chargement();
    EffetParticule* ancien = AdresseEffet(ListeEffets, "feu");
    ASSERT_NE(ancien, nullptr);
    Effet("feu", Valeurs(900));
    // Reloading builds a new list with fresh records; the pointer taken before must not be reused
    // for the new "feu".
    Effets_Chargement();
    EffetParticule* nouveau = AdresseEffet(ListeEffets, "feu");
    ASSERT_NE(nouveau, nullptr);
    EXPECT_NE(nouveau, ancien);
    Effets_Liberation();   // the current list only
    EXPECT_EQ(ListeEffets, nullptr);
    // Effets_Liberation frees only the list built most recently, so the first load's record still
    // holds 200. Under the address sanitizer, a freed record would make this read fail.
    EXPECT_EQ(ancien->positionRelativeX, 200);   // read under the address sanitizer
}

TEST_F(Effets, SpriteListStopsAtTheMarkerOrTheEndAndAppends) {
    // The file holds pairs of graphic code and frame count; "//" ends reading, so "99 9" is
    // skipped. The last pair read becomes ListeSprites.
    arbre.Ecrire("particules/ListeSprite.txt", "12 4 13 1 // end 99 9\n");
    ChargementSprite();
    ASSERT_NE(ListeSprites, nullptr);
    EXPECT_EQ(ListeSprites->codeGraphique, 13);
    EXPECT_EQ(ListeSprites->nombreFrames, 1);
    ASSERT_NE(ListeSprites->precedent, nullptr);
    EXPECT_EQ(ListeSprites->precedent->codeGraphique, 12);
    EXPECT_EQ(ListeSprites->precedent->nombreFrames, 4);
    EXPECT_EQ(ListeSprites->precedent->precedent, nullptr);

    // No marker: the reader stops at the end of the file; the pairs go after those in place.
    arbre.Ecrire("particules/ListeSprite.txt", "20 2\r\n21 3\r\n22");
    ChargementSprite();
    int n = 0;
    for (NoeudSprite* s = ListeSprites; s; s = s->precedent) ++n;
    EXPECT_EQ(n, 4);
    EXPECT_EQ(ListeSprites->codeGraphique, 21);
    ListeSprite_Liberation();
    EXPECT_EQ(ListeSprites, nullptr);
}

TEST_F(Effets, MissingSpriteListEndsTheProgram) {
    try {
        // Without the sprite list the load is fatal and ends with code 1, which the hook turns
        // into an exception.
        ChargementSprite();
        FAIL() << "the program went on";
    } catch (const FinProgramme& f) {
        EXPECT_EQ(f.code, 1);
    }
    EXPECT_EQ(Rapport(), "ChargementSprite() (zek part): fichier <particules\\ListeSprite.txt> non trouvé");
}

TEST_F(Effets, MissingHeaderLeavesAnEmptyListAndHarmlessLookUps) {
    Effets_Chargement();
    EXPECT_EQ(Rapport(), "editeur de particules 1: impossible de trouver le fichier : ..\\particules\\EnteteInit.txt");
    EXPECT_EQ(ListeEffets, nullptr);
    EXPECT_EQ(NombreEffets, 0);
    OublierRapport();
    Effets_AdressesScene();
    EXPECT_EQ(EffetSang1, nullptr);
    // A null node and a null name give no result and write no report.
    EXPECT_EQ(AdresseEffet(nullptr, nullptr), nullptr);
    EXPECT_EQ(Rapport(), "");
}

// A bad effect file is reported and leaves its record empty; the others load.
TEST_F(Effets, BadEffectFilesLeaveTheirRecordEmpty) {
    struct Cas {
        const char* nom;
        const char* contenu;   // nullptr: no file
        const char* rapport;
    };
    const Cas cas[] = {
        // A missing file is named with the header's line that asks for it.
        {"absent", nullptr,
         "editeur de particules: impossible de trouver fichier d'effet : ..\\Particules\\mauvais.txt, demandé, ligne 2 "
         "(..\\particules\\EnteteInit.txt)"},
        {"court", " 1 2 3",
         "editeur de particules: Format non respecté : 26 valeurs attendues, fin du fichier après la ligne 1 "
         "(..\\Particules\\mauvais.txt)"},
        {"mot", " 1 2 3 x 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 1.0 1 2 3 4 5",
         "editeur de particules: Format non respecté : 26 valeurs attendues, ligne 1 (..\\Particules\\mauvais.txt)"},
        {"trop grand", " 1 2 3\n40000 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 1.0 1 2 3 4 5",
         "editeur de particules: Format non respecté : 26 valeurs attendues, ligne 2 (..\\Particules\\mauvais.txt)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        OublierRapport();
        // The bad file is removed so that the "absent" case really has no file, whatever an
        // earlier case left behind.
        std::filesystem::remove(arbre.Racine() / "Particules/mauvais.txt");
        Entete(" 2\n 0 mauvais mauvais ..\\Particules\\ \n 1 bon bon ..\\Particules\\ \n");
        Effet("bon", Valeurs(1));
        if (c.contenu) Effet("mauvais", c.contenu);
        // Both effects stay in the list: the bad one with a zeroed record, the good one read
        // normally.
        Effets_Chargement();
        EXPECT_EQ(Rapport(), c.rapport);
        EffetParticule* mauvais = AdresseEffet(ListeEffets, "mauvais");
        ASSERT_NE(mauvais, nullptr);
        EXPECT_EQ(mauvais->positionRelativeX, 0);
        EXPECT_EQ(mauvais->nombre, 0);
        EffetParticule* bon = AdresseEffet(ListeEffets, "bon");
        ASSERT_NE(bon, nullptr);
        EXPECT_EQ(bon->positionRelativeX, 1);
    }
}

// A header cut short or holding a name longer than 49 characters keeps the lines before.
TEST_F(Effets, BadHeaderKeepsTheLinesBefore) {
    // A 49-character name loads while 50 is rejected, which places the limit at 49.
    const std::string long50(50, 'a');
    const std::string long49(49, 'b');
    struct Cas {
        std::string entete;
        int16_t nombre;
        std::string rapport;
    };
    const Cas cas[] = {
        {" 3\n 0 un un ..\\Particules\\ \n 1 deux deux ..\\Particules\\ \n", 2,
         "editeur de particules 1: Format non respecté : effet 3 sur 3 : un numéro et trois noms attendus, fin du fichier "
         "après la ligne 3 (..\\particules\\EnteteInit.txt)"},
        {" 2\n 0 un un ..\\Particules\\ \n 1 " + long50 + " deux ..\\Particules\\ \n", 1,
         "editeur de particules 1: Format non respecté : effet 2 sur 2 : un numéro et trois noms attendus, ligne 3 "
         "(..\\particules\\EnteteInit.txt)"},
        {" 2\n 0 un un ..\\Particules\\ \n 1 " + long49 + " deux ..\\Particules\\ \n", 2, ""},
        {" -4\n", 0,
         "editeur de particules 1: Format non respecté : nombre d'effets attendu, ligne 1 (..\\particules\\EnteteInit.txt)"},
        {"", 0, "editeur de particules 1: Format non respecté : nombre d'effets attendu, fichier vide "
                "(..\\particules\\EnteteInit.txt)"},
    };
    Effet("un", Valeurs(1));
    Effet("deux", Valeurs(2));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entete);
        OublierRapport();
        Entete(c.entete);
        Effets_Chargement();
        EXPECT_EQ(Rapport(), c.rapport);
        EXPECT_EQ(NombreEffets, c.nombre);
        int n = 0;
        // Counting back from the tail checks that the links agree with NombreEffets.
        for (NoeudEffet* e = ListeEffets; e; e = e->precedent) ++n;
        EXPECT_EQ(n, c.nombre);
        if (c.nombre > 0) {
            EXPECT_NE(AdresseEffet(ListeEffets, "un"), nullptr);
        }
    }
}

// The sample tree's particle files: every fixed effect is found, with no report.
TEST_F(Effets, SampleDataHoldsEveryFixedEffect) {
    // The sample data is copied so that loading it cannot touch the source tree.
    std::filesystem::copy(std::filesystem::path(MORVANE_SOURCE_DIR) / "data/particules", arbre.Racine() / "particules",
                          std::filesystem::copy_options::recursive);
    ChargementSprite();
    EXPECT_NE(ListeSprites, nullptr);
    Effets_Chargement();
    Effets_AdressesDemarrage();
    // The effects are loaded a second time before the scene's addresses are taken, following the
    // start-up order the test reproduces.
    Effets_Chargement();
    Effets_AdressesScene();
    EXPECT_EQ(Rapport(), "");
    for (EffetParticule* e : {EffetNeige, EffetNeige2, EffetFleches, EffetFlechesOmbre, EffetSang1, EffetSang5,
                              EffetBenediction, EffetFumeeMaison, EffetFlammeVasque, EffetOrdreDpl, EffetOrdreAtt,
                              EffetEclair, EffetPluieDeFeu, EffetBouleFeu2, EffetSoins, EffetBoom, EffetSoins2})
        ASSERT_NE(e, nullptr);
    // Each sample effect emits something and draws a sprite of the sprite list.
    for (NoeudEffet* n = ListeEffets; n; n = n->precedent) {
        SCOPED_TRACE(n->nomEffet);
        EXPECT_GT(n->effet->nombre, 0);
        EXPECT_GT(n->effet->nombreFrames, 0);
        bool offert = false;
        // An effect passes if any sprite node shares its graphic code.
        for (NoeudSprite* s = ListeSprites; s; s = s->precedent) offert |= s->codeGraphique == n->effet->sprite;
        EXPECT_TRUE(offert);
    }
}

}  // namespace
