#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "arbre_temporaire.h"
#include "foundation/ecran_fixture.h"
#include "frontend/localisation.h"
#include "frontend/sauvegardes.h"

namespace {

class NomsSauvegarde : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    void SetUp() override {
        ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        std::strcpy(TextesInterface[20], "Emplacement vide");
    }
    void TearDown() override { Plateforme_Fermer(); }

    static std::string Lignes(const std::string (&l)[10], const char* fin = "\r\n") {
        std::string s;
        for (const std::string& x : l) s += x + fin;
        return s;
    }
    // Reads the file; returns what the program reported on stderr.
    static std::string Lire() {
        testing::internal::CaptureStderr();
        LireSauvegardes();
        return testing::internal::GetCapturedStderr();
    }
    static int Fin(void (*f)()) {
        testing::internal::CaptureStderr();
        try {
            f();
        } catch (const FinProgramme& fin) {
            testing::internal::GetCapturedStderr();
            return fin.code;
        }
        testing::internal::GetCapturedStderr();
        return -1;
    }
};

const std::string V = "_101_";

}  // namespace

TEST_F(NomsSauvegarde, AllerRetourGardeLesAutresEmplacements) {
    const std::string l[10] = {"Ma partie", V, V, "Ch\xE2teau \xE9t\xE9", V, V, V, V, V, V};
    for (const char* fin : {"\r\n", "\n"}) {
        arbre.Ecrire("sauvegarde/noms.txt", Lignes(l, fin));   // found whatever its case
        EXPECT_EQ(Lire(), "");
        for (int i = 0; i < NB_SAUVEGARDES; ++i) {
            EXPECT_EQ(SauvegardeVide[i], (i == 0 || i == 3) ? 0 : 1) << i;
            EXPECT_EQ(std::string(NomsSauvegardes[i]), (i == 0 || i == 3) ? l[i] : "Emplacement vide") << i;
        }
    }
    // saving into slot 5 rewrites the ten lines, the others as they were
    std::strcpy(NomsSauvegardes[5], "Emplacement vide");   // the empty-slot text as a name
    SauvegardeVide[5] = 0;
    EcrireSauvegardes();
    std::string attendu[10] = {"Ma partie", V, V, "Ch\xE2teau \xE9t\xE9", V, "Emplacement vide", V, V, V, V};
    EXPECT_EQ(arbre.Lire("sauvegarde/noms.txt"), Lignes(attendu));
    EXPECT_FALSE(arbre.Existe("sauvegarde/NOMS.TXT.tmp"));
    EXPECT_EQ(Lire(), "");
    EXPECT_EQ(SauvegardeVide[5], 0);   // a name, not an empty slot
    EXPECT_STREQ(NomsSauvegardes[5], "Emplacement vide");
}

TEST_F(NomsSauvegarde, DixEmplacementsVides) {
    const std::string l[10] = {V, V, V, V, V, V, V, V, V, V};
    arbre.Ecrire("Sauvegarde/NOMS.TXT", Lignes(l));
    EXPECT_EQ(Lire(), "");
    for (int i = 0; i < NB_SAUVEGARDES; ++i) {
        EXPECT_EQ(SauvegardeVide[i], 1);
        EXPECT_STREQ(NomsSauvegardes[i], "Emplacement vide");
    }
}

TEST_F(NomsSauvegarde, FichierAbsentDonneDixVidesEtSeCreeALaSauvegarde) {
    EXPECT_EQ(Lire(), "");
    for (int i = 0; i < NB_SAUVEGARDES; ++i) EXPECT_EQ(SauvegardeVide[i], 1);
    std::strcpy(NomsSauvegardes[9], "Fin");
    SauvegardeVide[9] = 0;
    EcrireSauvegardes();
    const std::string l[10] = {V, V, V, V, V, V, V, V, V, "Fin"};
    EXPECT_EQ(arbre.Lire("Sauvegarde/NOMS.TXT"), Lignes(l));
}

TEST_F(NomsSauvegarde, FichierCourtSignaleEtReecritEntier) {
    arbre.Ecrire("Sauvegarde/NOMS.TXT", "Un\r\n_101_\r\nTrois\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\nNeuf");
    const std::string rapport = Lire();
    EXPECT_NE(rapport.find("MenuPrincipal(): Impossible de lire le fichier Sauvegarde\\NOMS.TXT"), std::string::npos)
        << rapport;
    EXPECT_STREQ(NomsSauvegardes[8], "Neuf");   // a last line without a line feed keeps its text
    EXPECT_EQ(SauvegardeVide[9], 1);
    EXPECT_STREQ(NomsSauvegardes[9], "Emplacement vide");
    EcrireSauvegardes();
    const std::string l[10] = {"Un", V, "Trois", V, V, V, V, V, "Neuf", V};
    EXPECT_EQ(arbre.Lire("Sauvegarde/NOMS.TXT"), Lignes(l));
}

TEST_F(NomsSauvegarde, NomTropLongCoupeSansDecalerLesSuivants) {
    const std::string l[10] = {std::string(50, 'a'), "Deux", std::string(40, 'c'), V, V, V, V, V, V, std::string(32, 'z')};
    arbre.Ecrire("Sauvegarde/NOMS.TXT", Lignes(l));
    const std::string rapport = Lire();
    // The slots as the lists number them, from 1.
    EXPECT_NE(rapport.find("nom trop long, coup\xC3\xA9 (emplacements 1, 3)"), std::string::npos) << rapport;
    EXPECT_EQ(std::string(NomsSauvegardes[0]), std::string(32, 'a'));
    EXPECT_STREQ(NomsSauvegardes[1], "Deux");
    EXPECT_EQ(std::string(NomsSauvegardes[2]), std::string(32, 'c'));
    EXPECT_EQ(std::string(NomsSauvegardes[9]), std::string(32, 'z'));
    EXPECT_EQ(SauvegardeVide[3], 1);
}

TEST_F(NomsSauvegarde, EcritureBorneeEtSansFinDeLigneDansUnNom) {
    for (int i = 0; i < NB_SAUVEGARDES; ++i) SauvegardeVide[i] = 1;
    std::strcpy(NomsSauvegardes[1], "deux\nlignes\r");
    SauvegardeVide[1] = 0;
    std::memset(NomsSauvegardes[2], 'q', TAILLE_NOM_SAUVEGARDE);   // no terminating 0
    SauvegardeVide[2] = 0;
    EcrireSauvegardes();
    const std::string l[10] = {V, "deux lignes ", std::string(32, 'q'), V, V, V, V, V, V, V};
    EXPECT_EQ(arbre.Lire("Sauvegarde/NOMS.TXT"), Lignes(l));
}

// A names file that cannot be read (a folder where the file should be) is reported once, and the
// game goes on: the slots are listed without the file's names, under their own name or, when they
// hold a game without one, their folder's.
TEST_F(NomsSauvegarde, UnFichierIllisibleEstSignaleUneFois) {
    arbre.Ecrire("Sauvegarde/NOMS.TXT/x", "");
    arbre.Ecrire("Sauvegarde/sauvegarde02/nom.txt", "Deux\n");
    arbre.Ecrire("Sauvegarde/sauvegarde05/zekinfo.txt", "sans nom\n");
    EXPECT_EQ(Lire(), "LireSauvegardes(): Impossible d'ouvrir le fichier Sauvegarde\\NOMS.TXT\n");
    EXPECT_EQ(SauvegardeVide[1], 0);
    EXPECT_STREQ(NomsSauvegardes[1], "Deux");
    EXPECT_EQ(SauvegardeVide[4], 0);
    EXPECT_STREQ(NomsSauvegardes[4], "sauvegarde05");
    for (int i : {0, 2, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(SauvegardeVide[i], 1) << i;
    EXPECT_EQ(Lire(), "");
    EXPECT_EQ(Fin(EcrireSauvegardes), -1);
    EXPECT_TRUE(arbre.Existe("Sauvegarde/NOMS.TXT/x"));
    EXPECT_FALSE(arbre.Existe("Sauvegarde/NOMS.TXT.tmp"));
    EXPECT_FALSE(arbre.Existe("Erreur.txt"));
}

// The same when the file cannot be written: said once, the game goes on.
TEST_F(NomsSauvegarde, UnFichierQuiNePeutSEcrireEstSignaleUneFois) {
    arbre.Ecrire("Sauvegarde/NOMS.TXT/x", "");
    for (int i = 0; i < NB_SAUVEGARDES; ++i) SauvegardeVide[i] = 1;
    testing::internal::CaptureStderr();
    EcrireSauvegardes();
    EcrireSauvegardes();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "LireSauvegardes(): Impossible d'ouvrir le fichier Sauvegarde\\NOMS.TXT\n");
    EXPECT_FALSE(arbre.Existe("Sauvegarde/NOMS.TXT.tmp"));
}

// A saves folder that is a link is not read through: ten empty slots, said once; nothing is
// written there.
TEST_F(NomsSauvegarde, UnDossierDeSauvegardesLieNEstNiLuNiEcrit) {
    DossierTemporaire dehors;
    dehors.Ecrire("NOMS.TXT", "Un\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\n");
    dehors.Ecrire("sauvegarde02/nom.txt", "Deux\n");
    std::filesystem::create_directory_symlink(dehors.Racine(), arbre.Racine() / "Sauvegarde");
    const auto avant = ContenuDossier(dehors.Racine());
    EXPECT_EQ(Lire(), "LireSauvegardes(): Sauvegarde : lien ou fichier sp\xC3\xA9" "cial, aucune partie n'y est lue ni "
                      "enregistr\xC3\xA9" "e\n");
    for (int i = 0; i < NB_SAUVEGARDES; ++i) EXPECT_EQ(SauvegardeVide[i], 1) << i;
    EXPECT_EQ(Lire(), "");
    SauvegardeVide[3] = 0;
    EcrireSauvegardes();
    EXPECT_EQ(ContenuDossier(dehors.Racine()), avant);
}

// A slot keeps its own name with its game: it stands over the names file's line, so that a save
// stopped between its slot and the names file still lists the game under its name (a first save
// included), and the names file is written again from the slots.
TEST_F(NomsSauvegarde, LeNomGardeDansLEmplacementPrevaut) {
    const std::string l[10] = {"Ancien", V, V, V, V, V, V, V, V, "Dix"};
    arbre.Ecrire("Sauvegarde/NOMS.TXT", Lignes(l));
    arbre.Ecrire("Sauvegarde/sauvegarde01/nom.txt", "Nouveau\n");
    arbre.Ecrire("Sauvegarde/sauvegarde04/nom.txt", "Premier\n");
    arbre.Ecrire("Sauvegarde/sauvegarde10/zekinfo.txt", "sans nom\n");
    EXPECT_EQ(Lire(), "");
    EXPECT_STREQ(NomsSauvegardes[0], "Nouveau");
    EXPECT_EQ(SauvegardeVide[3], 0);
    EXPECT_STREQ(NomsSauvegardes[3], "Premier");
    EXPECT_STREQ(NomsSauvegardes[9], "Dix");
    EXPECT_EQ(SauvegardeVide[1], 1);
    EcrireSauvegardes();
    const std::string attendu[10] = {"Nouveau", V, V, "Premier", V, V, V, V, V, "Dix"};
    EXPECT_EQ(arbre.Lire("Sauvegarde/NOMS.TXT"), Lignes(attendu));
}
