// The enemy regiments' file "ennemis.txt": written and read back for every behaviour, what the
// reader skips, cuts and refuses, the look-up of a regiment's file and the removal of the
// regiments that fought.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "arbre_temporaire.h"
#include "campaign/ennemis.h"
#include "foundation/ecran_fixture.h"
#include "world/maitres.h"

namespace {

// Relative path given to the loader and the saver; the checks reach the same file through the tree
// as "tmp/Joueur0/ennemis.txt".
const char* const FICHIER = "..\\tmp\\Joueur0\\ennemis.txt";

// Each test starts and ends with an empty enemy table, so records from one test never reach the
// next.
class Ennemis : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    void SetUp() override {
        ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
        // Ending the program becomes a FinProgramme exception, so a refused file returns to Lire
        // instead of stopping the test run.
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        // Writing a placeholder creates the folder tmp/Joueur0 before anything is saved or read
        // there.
        arbre.Ecrire("tmp/Joueur0/.garde", "");
        RegimentsNmi = {};
        NbRegimentsNmi = 0;
    }
    void TearDown() override {
        RegimentsNmi = {};
        NbRegimentsNmi = 0;
        Plateforme_Fermer();
    }
    // Reads `texte` as the working copy; the report when the reading ended the program, else "".
    std::string Lire(const std::string& texte) {
        // The text always replaces the working copy, so each call reads only what it was given.
        arbre.Ecrire("tmp/Joueur0/ennemis.txt", texte);
        // The loader's messages are captured; both the refusal path and the normal path release
        // the capture, so the next call can start a new one.
        testing::internal::CaptureStderr();
        try {
            RegimentNmi_Chargement(FICHIER);
        } catch (const FinProgramme&) {
            testing::internal::GetCapturedStderr();
            // On a refusal the report is taken from Erreur.txt in the tree; a successful read
            // returns "".
            return arbre.Lire("Erreur.txt");
        }
        testing::internal::GetCapturedStderr();
        return "";
    }
};

// Record i of behaviour i, every value distinct.
RegimentNmi Record(int i) {
    // Zeroed first, so every field not set here (enBataille among them) starts at 0.
    RegimentNmi r{};
    std::snprintf(r.fichier, sizeof r.fichier, "nmi%d.txt", 100 + i);
    r.id = 100 + i;
    r.x = 10 + i;
    r.y = 20 + i;
    r.joueur = 1 + i % 2;
    r.comportement = i;
    r.nbPA = 2 + i;
    r.pourAttaqueNbPA = 30 + i;
    r.distVue = 5 + i;
    r.pourAttaqueDistVue = 40 + i;
    // Every record takes master 339, the value the range test accepts as an enemy token's master.
    r.objetMaitre = 339;
    r.camp = 1;
    r.zoneX = 1 + i, r.zoneY = 2 + i, r.zoneLargeur = 3 + i, r.zoneHauteur = 4 + i;
    // Alternates 0 and 1; records 2 and 4 both get 0, which is why the expected lines show
    // "Detection : 0".
    r.detection = i % 2;
    r.destinationX = 7 + i, r.destinationY = 8 + i;
    std::snprintf(r.vbat, sizeof r.vbat, "..\\niveau\\essai%d.VBat", i);
    return r;
}

// A behaviour 1 record with no optional lines; `fin` stands in place of the Vbat line, and ""
// leaves it out.
std::string Regiment(const char* fichier = "nmi100.txt", const char* fin = "Vbat : ..\\niveau\\essai.VBat\n") {
    return std::string("Fichier : ") + fichier + "\nId : 100\nCoordonnees : 4 5\nJoueur : 1\nComportement : 1\n"
           "NbPA : 3\nDistVue : 6\nObjetMaitre : 339\nCamp : 1\n" + fin;
}

std::string Table(int nombre, const std::string& regiment) {
    std::string s = "REGIMENTSNMI\nNombre de regiments ennemi : " + std::to_string(nombre) + "\n";
    for (int i = 0; i < nombre; ++i) s += regiment;
    return s;
}

}  // namespace

TEST_F(Ennemis, ChaqueComportementRevientTelQuel) {
    // Behaviours 0 to 5, one record each.
    for (int i = 0; i <= 5; ++i) RegimentsNmi[static_cast<size_t>(i)] = Record(i);
    NbRegimentsNmi = 6;
    RegimentNmi_Sauvegarde(FICHIER);
    const std::string ecrit = arbre.Lire("tmp/Joueur0/ennemis.txt");
    EXPECT_FALSE(arbre.Existe("tmp/Joueur0/ennemis.txt.tmp"));
    // Behaviour 1: nothing between its behaviour and its points; behaviour 4: its zone, detection,
    // destination and attack values.
    EXPECT_NE(ecrit.find("Fichier : nmi101.txt\nId : 101\nCoordonnees : 11 21\nJoueur : 2\nComportement : 1\nNbPA : 3\n"
                         "DistVue : 6\nObjetMaitre : 339\nCamp : 1\nVbat : ..\\niveau\\essai1.VBat\n"),
              std::string::npos)
        << ecrit;
    // Record(4): zone 5 6 7 8 (1+4 up to 4+4), destination 11 12, attack 34 44 and NbPA 6, in that
    // order.
    EXPECT_NE(ecrit.find("Comportement : 4\nZone : 5 6 7 8\nDetection : 0\nDestination : 11 12\nPour Attaque : 34 44\nNbPA : 6\n"),
              std::string::npos)
        << ecrit;
    // Record(2): destination 9 10 and attack 32 42, with no Zone line.
    EXPECT_NE(ecrit.find("Comportement : 2\nDetection : 0\nDestination : 9 10\nPour Attaque : 32 42\nNbPA : 4\n"), std::string::npos);
    // Behaviour 3 writes only its attack values, with no detection or destination.
    EXPECT_NE(ecrit.find("Comportement : 3\nPour Attaque : 33 43\nNbPA : 5\n"), std::string::npos);
    // rfind from position 0 can only match at 0, so this checks that the file begins with the
    // header and record 0.
    EXPECT_EQ(ecrit.rfind("REGIMENTSNMI\nNombre de regiments ennemi : 6\nFichier : nmi100.txt\n", 0), 0u);

    // Cleared, so every value checked below comes from the reading.
    RegimentsNmi = {};
    NbRegimentsNmi = 0;
    ASSERT_EQ(Lire(ecrit), "");
    ASSERT_EQ(NbRegimentsNmi, 6);
    for (int i = 0; i <= 5; ++i) {
        const RegimentNmi& r = RegimentsNmi[static_cast<size_t>(i)];
        const RegimentNmi a = Record(i);
        SCOPED_TRACE(i);
        EXPECT_STREQ(r.fichier, a.fichier);
        EXPECT_STREQ(r.vbat, a.vbat);
        EXPECT_EQ(r.id, a.id);
        EXPECT_EQ(r.x, a.x);
        EXPECT_EQ(r.y, a.y);
        EXPECT_EQ(r.joueur, a.joueur);
        EXPECT_EQ(r.comportement, i);
        EXPECT_EQ(r.nbPA, a.nbPA);
        EXPECT_EQ(r.distVue, a.distVue);
        EXPECT_EQ(r.objetMaitre, 339);
        EXPECT_EQ(r.camp, 1);
        // Attack values are kept for behaviours 2 to 4, detection and destination for 2 and 4, and
        // the zone for 4 only; every other record must read them back as 0.
        const bool attaque = i >= 2 && i <= 4, marche = i == 2 || i == 4;
        EXPECT_EQ(r.pourAttaqueNbPA, attaque ? a.pourAttaqueNbPA : 0);
        EXPECT_EQ(r.pourAttaqueDistVue, attaque ? a.pourAttaqueDistVue : 0);
        EXPECT_EQ(r.detection, marche ? a.detection : 0);
        EXPECT_EQ(r.destinationX, marche ? a.destinationX : 0);
        EXPECT_EQ(r.zoneHauteur, i == 4 ? a.zoneHauteur : 0);
    }
    // Written again, the same file.
    RegimentNmi_Sauvegarde(FICHIER);
    // Saving the table that was read gives the same bytes, so the reader keeps everything the
    // writer puts out.
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/ennemis.txt"), ecrit);
}

TEST_F(Ennemis, CeQueLeLecteurSauteCoupeOuComplete) {
    // An empty table is the two first lines.
    NbRegimentsNmi = 0;
    RegimentNmi_Sauvegarde(FICHIER);
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/ennemis.txt"), "REGIMENTSNMI\nNombre de regiments ennemi : 0\n");
    // Set to 3 before the read, so the 0 checked next can only come from the file.
    NbRegimentsNmi = 3;
    EXPECT_EQ(Lire(arbre.Lire("tmp/Joueur0/ennemis.txt")), "");
    EXPECT_EQ(NbRegimentsNmi, 0);

    // Words before the marker, CR LF line ends, a record without its "Vbat" line.
    EXPECT_EQ(Lire("Ennemis de la region 9\r\nREGIMENTSNMI\r\nNombre de regiments ennemi : 2\r\n" + Regiment("a.txt", "") +
                   Regiment("b.txt")),
              "");
    ASSERT_EQ(NbRegimentsNmi, 2);
    EXPECT_STREQ(RegimentsNmi[0].fichier, "a.txt");
    // Record a has no Vbat line and gets the default conditions file; record b keeps its own
    // without the CR.
    EXPECT_STREQ(RegimentsNmi[0].vbat, "..\\niveau\\Generique.Vbat");
    EXPECT_STREQ(RegimentsNmi[1].fichier, "b.txt");
    EXPECT_STREQ(RegimentsNmi[1].vbat, "..\\niveau\\essai.VBat");

    // More than 30 regiments: the first 30 are kept.
    EXPECT_EQ(Lire(Table(45, Regiment())), "");
    // 45 records are in the text and the table holds 30.
    EXPECT_EQ(NbRegimentsNmi, 30);

    // Points beyond the 49 steps a move holds are cut, also those it takes to attack.
    std::string r = Regiment();
    // 17 is the length of "Comportement : 1\n"; behaviour 3 needs its attack line.
    r.replace(r.find("Comportement : 1\n"), 17, "Comportement : 3\nPour Attaque : 200 9\n");
    // 8 is the length of "NbPA : 3".
    r.replace(r.find("NbPA : 3"), 8, "NbPA : 80");
    EXPECT_EQ(Lire(Table(1, r)), "");
    // NbPA 80 and attack points 200 are both cut to 49, while the attack sight 9 is left as it is.
    EXPECT_EQ(RegimentsNmi[0].nbPA, 49);
    EXPECT_EQ(RegimentsNmi[0].pourAttaqueNbPA, 49);
    EXPECT_EQ(RegimentsNmi[0].pourAttaqueDistVue, 9);

    // A conditions file outside the game tree, or too long to hold, is not taken.
    for (const std::string& vbat : std::vector<std::string>{"..\\..\\..\\etc\\passwd", "/etc/passwd", "..\\niveau\\..\\..\\x.VBat", "C:\\x.VBat",
                                   "..\\" + std::string(300, 'v')}) {
        // Each rejected path still loads: the record is kept with the default file and the count
        // stays 1.
        EXPECT_EQ(Lire(Table(1, Regiment("a.txt", ("Vbat : " + vbat + "\n").c_str()))), "") << vbat;
        EXPECT_STREQ(RegimentsNmi[0].vbat, "..\\niveau\\Generique.Vbat") << vbat;
        EXPECT_EQ(NbRegimentsNmi, 1);
    }
}

TEST_F(Ennemis, UnFichierFautifEstRefuse) {
    // Two records, the second lacking `ligne`, so the report names regiment 1: records are counted
    // from 0.
    const auto sans = [](const std::string& ligne) {
        std::string r = Regiment();
        r.erase(r.find(ligne), ligne.size());
        return Table(2, Regiment() + r);
    };
    struct Cas {
        std::string texte, message;
    };
    // Each text, with the part of the report it must produce.
    const Cas cas[] = {
        {"rien ici\n", "REGIMENTSNMI non trouvé"},
        {"REGIMENTSNMI\nNombre de regiments ennemi : beaucoup\n", "erreur nb regiment nmi"},
        {"REGIMENTSNMI\nNombre de regiments ennemi : -2\n", "erreur nb regiment nmi"},
        {Table(1, ""), "erreur fichier regiment n° 0"},
        {sans("Id : 100\n"), "erreur id regiment n° 1"},
        {sans("Coordonnees : 4 5\n"), "erreur coordonnee regiment n° 1"},
        {sans("Joueur : 1\n"), "erreur joueur regiment n° 1"},
        {sans("NbPA : 3\n"), "erreur nbpa regiment n° 1"},
        {sans("DistVue : 6\n"), "erreur DistVue regiment n° 1"},
        {sans("ObjetMaitre : 339\n"), "erreur ObjetMaitre regiment n° 1"},
        {sans("Camp : 1\n"), "erreur Camp regiment n° 1"},
        {Table(1, "Fichier : a\nId : 100\nCoordonnees : 4 5\nJoueur : 1\nComportement : 2\nDetection : 0\nPour Attaque : 1 1\n"),
         "erreur Destination regiment n° 0"},
        {Table(1, "Fichier : a\nId : 100\nCoordonnees : 4 5\nJoueur : 1\nComportement : 3\nNbPA : 3\n"),
         "erreur pour attaque regiment n° 0"},
        {Table(1, "Fichier : a\nId : 100\nCoordonnees : 4 5\nJoueur : 1\nComportement : 4\nDetection : 0\n"),
         "erreur format regiment n° 0"},
        // Cells off the region, behaviours that do not exist.
        {Table(1, "Fichier : a\nId : 100\nCoordonnees : 52 5\n"), "erreur coordonnee regiment n° 0"},
        {Table(1, "Fichier : a\nId : 100\nCoordonnees : 4 -1\n"), "erreur coordonnee regiment n° 0"},
        {Table(1, "Fichier : a\nId : 100\nCoordonnees : 4 5\nJoueur : 1\nComportement : 6\n"),
         "erreur comportement regiment n° 0"},
    };
    // The message only has to appear somewhere in the report.
    for (const Cas& c : cas) EXPECT_NE(Lire(c.texte).find(c.message), std::string::npos) << c.texte;
    // A header with no count line: the report names the loading function.
    EXPECT_NE(Lire("REGIMENTSNMI\n").find("RegimentNmi_Chargement()"), std::string::npos);
    // After all the refusals a good table still loads with no report.
    EXPECT_EQ(Lire(Table(1, Regiment())), "");
}

// Every value out of its range is refused with its line's report: numbers of a battle's enemy
// regiments, armies of a battle, sights, cells, zones and destinations on the region, detections.
TEST_F(Ennemis, ChaqueValeurHorsDeSonDomaineEstRefusee) {
    // Behaviour 4 carries every optional line.
    const std::string bon = "Fichier : a\nId : 100\nCoordonnees : 4 5\nJoueur : 1\nComportement : 4\nZone : 0 0 51 39\n"
                            "Detection : 1\nDestination : 51 39\nPour Attaque : 3 128\nNbPA : 3\nDistVue : 0\n"
                            "ObjetMaitre : 339\nCamp : 5\nVbat : ..\\niveau\\essai.VBat\n";
    // The baseline must load cleanly, so each case below fails only because of its one replaced
    // value; every value in it sits on the edge of its range.
    ASSERT_EQ(Lire(Table(1, bon)), "");
    struct Cas {
        const char* avant;
        const char* apres;
        const char* message;
    };
    const Cas cas[] = {
        {"Id : 100", "Id : 99", "erreur id regiment n° 0"},
        {"Id : 100", "Id : 130", "erreur id regiment n° 0"},
        {"Joueur : 1", "Joueur : 6", "erreur joueur regiment n° 0"},
        {"Joueur : 1", "Joueur : -1", "erreur joueur regiment n° 0"},
        {"Zone : 0 0 51 39", "Zone : 1 1 2147483647 2147483647", "erreur format regiment n° 0"},
        {"Zone : 0 0 51 39", "Zone : 1 0 51 39", "erreur format regiment n° 0"},
        {"Zone : 0 0 51 39", "Zone : 0 1 51 39", "erreur format regiment n° 0"},
        {"Zone : 0 0 51 39", "Zone : -1 0 1 1", "erreur format regiment n° 0"},
        {"Zone : 0 0 51 39", "Zone : 0 40 1 1", "erreur format regiment n° 0"},
        {"Zone : 0 0 51 39", "Zone : 3 3 -1 2", "erreur format regiment n° 0"},
        {"Zone : 0 0 51 39", "Zone : 3 3 2 -2147483647", "erreur format regiment n° 0"},
        {"Detection : 1", "Detection : 2", "erreur format regiment n° 0"},
        {"Detection : 1", "Detection : -1", "erreur format regiment n° 0"},
        {"Destination : 51 39", "Destination : 100000 100000", "erreur Destination regiment n° 0"},
        {"Destination : 51 39", "Destination : 52 0", "erreur Destination regiment n° 0"},
        {"Destination : 51 39", "Destination : 0 -1", "erreur Destination regiment n° 0"},
        {"Pour Attaque : 3 128", "Pour Attaque : 3 129", "erreur pour attaque regiment n° 0"},
        {"Pour Attaque : 3 128", "Pour Attaque : 3 -1", "erreur pour attaque regiment n° 0"},
        {"DistVue : 0", "DistVue : -1", "erreur DistVue regiment n° 0"},
        {"DistVue : 0", "DistVue : 2147483647", "erreur DistVue regiment n° 0"},
        {"ObjetMaitre : 339", "ObjetMaitre : 600", "erreur ObjetMaitre regiment n° 0"},
        {"ObjetMaitre : 339", "ObjetMaitre : -1", "erreur ObjetMaitre regiment n° 0"},
        {"Camp : 5", "Camp : 6", "erreur Camp regiment n° 0"},
        {"Camp : 5", "Camp : -2", "erreur Camp regiment n° 0"},
    };
    for (const Cas& c : cas) {
        std::string texte = bon;
        // Exactly one line of the baseline is swapped for each case.
        texte.replace(texte.find(c.avant), std::strlen(c.avant), c.apres);
        EXPECT_NE(Lire(Table(1, texte)).find(c.message), std::string::npos) << c.apres;
    }
    // Once the masters are loaded, the token's master must be an enemy regiment's.
    NombreMaitres = 400;
    NomsMaitres[338] = const_cast<char*>("JETON");
    NomsMaitres[339] = const_cast<char*>("JETON_NMI");
    TableMaitres[338].famille = 23;
    TableMaitres[339].famille = 25;
    std::string texte = bon;
    for (const char* maitre : {"ObjetMaitre : 338", "ObjetMaitre : 340", "ObjetMaitre : 400"}) {
        // Each replacement is 17 characters, the same as "ObjetMaitre : 339", so the next find
        // still replaces one whole value.
        texte.replace(texte.find("ObjetMaitre : "), 17, maitre);
        EXPECT_NE(Lire(Table(1, texte)).find("erreur ObjetMaitre regiment n° 0"), std::string::npos) << maitre;
    }
    texte.replace(texte.find("ObjetMaitre : "), 17, "ObjetMaitre : 339");
    EXPECT_EQ(Lire(Table(1, texte)), "");
    // Restored, so later tests see no masters loaded.
    NombreMaitres = 0;
    NomsMaitres[338] = NomsMaitres[339] = nullptr;
    TableMaitres[338].famille = TableMaitres[339].famille = 0;
}

TEST_F(Ennemis, UnNomDeFichierResteDansLeDossierDeTravail) {
    // The regiment file is opened in the working folder: no folder, no way out of it.
    for (const std::string& nom : std::vector<std::string>{"..\\..\\ini\\variables.txt", "..", ".", "a\\b.txt", "a/b.txt", "c:b.txt",
                                  std::string(256, 'n')}) {
        NbRegimentsNmi = 0;
        EXPECT_NE(Lire(Table(1, Regiment(nom.c_str()))).find("erreur fichier regiment n° 0"), std::string::npos) << nom;
    }
    // 255 characters are accepted and kept whole, where 256 were refused above.
    EXPECT_EQ(Lire(Table(1, Regiment(std::string(255, 'n').c_str()))), "");
    EXPECT_EQ(std::strlen(RegimentsNmi[0].fichier), 255u);
}

TEST_F(Ennemis, NomFichierEtCompactage) {
    for (int i = 0; i < 5; ++i) RegimentsNmi[static_cast<size_t>(i)] = Record(i);
    NbRegimentsNmi = 5;
    // Record gives ids 100 to 104, so 102 is record 2.
    EXPECT_STREQ(RegimentNmi_NomFichier(102), "nmi102.txt");
    // An id that no record has names no file (and no file named after the failure).
    EXPECT_EQ(RegimentNmi_NomFichier(105), nullptr);
    EXPECT_EQ(RegimentNmi_NomFichier(-1), nullptr);
    NbRegimentsNmi = 2;
    // Record 2 lies past the first two records in use, so it is not searched.
    EXPECT_EQ(RegimentNmi_NomFichier(102), nullptr);   // only the records in use

    NbRegimentsNmi = 5;
    // Records 0, 1 and 3 fought, so compaction must keep 2 and then 4, in their order.
    RegimentsNmi[0].enBataille = RegimentsNmi[1].enBataille = RegimentsNmi[3].enBataille = 1;
    RegimentNmi_Compactage();
    ASSERT_EQ(NbRegimentsNmi, 2);
    EXPECT_EQ(RegimentsNmi[0].id, 102);
    EXPECT_EQ(RegimentsNmi[1].id, 104);
}
