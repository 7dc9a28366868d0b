// The region record's files: the region file, "nomcarte.txt", the campaign's table of regions and
// the per-region file names; the unique sites' file, their visits and unlocks; the victory file.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "arbre_temporaire.h"
#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "campaign/lieux_uniques.h"
#include "campaign/region.h"
#include "campaign/victoire_region.h"
#include "foundation/ecran_fixture.h"
#include "shell/trame.h"

namespace {

// A stream over a copy of a text (closed by the caller).
FILE* Flux(const std::string& texte) {
    // The text goes to an anonymous temporary file and is then rewound, so the reader starts at
    // the first byte just as it would in a file opened from disk.
    FILE* f = std::tmpfile();
    std::fwrite(texte.data(), 1, texte.size(), f);
    std::rewind(f);
    return f;
}

// Terrain codes whose order tells the rows from the columns.
int CodeTerrain(int x, int y) { return (x * 7 + y * 3) % 5; }

// Builds a region file. It has lignesTerrain rows of 52 terrain codes ending in LF, one blank
// line, lignesDeparts rows of 52 start flags ending in CRLF, and a final blank line.
// FichierRegion(40, 40) therefore has 40 + 1 + 40 + 1 = 82 lines. The only flag set is at x 3, y
// 7.
std::string FichierRegion(int lignesTerrain, int lignesDeparts) {
    std::string s;
    for (int y = 0; y < lignesTerrain; ++y) {
        // Each value is followed by one blank, so a full row is 52 "d " pairs ending in "d \n";
        // the tests below find a column by counting blanks.
        for (int x = 0; x < 52; ++x) s += std::to_string(CodeTerrain(x, y)) + " ";
        s += "\n";
    }
    s += "\n";
    for (int y = 0; y < lignesDeparts; ++y) {
        for (int x = 0; x < 52; ++x) s += (x == 3 && y == 7) ? "1 " : "0 ";
        // The start rows end in CRLF while the terrain rows end in LF, so the reader is run over
        // both kinds of line end.
        s += "\r\n";
    }
    return s + "\n";
}

// Each test gets a fresh temporary tree and an initialised platform. The global
// CarteRegionCourante points at the fixture's own carte, so the region functions called by the
// tests read and change it.
class RegionFichiers : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    CarteRegion carte{};
    void SetUp() override {
        ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
        // A fatal report would otherwise end the whole test run. Throwing FinProgramme with the
        // exit code lets EXPECT_THROW observe it, and the report itself is left in Erreur.txt.
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        CarteRegionCourante = &carte;
        NbRegimentsNmi = 0;
        // Writing an empty placeholder gives tmp/Joueur0 an entry before any test saves a file
        // there.
        arbre.Ecrire("tmp/Joueur0/.garde", "");
    }
    void TearDown() override {
        // The sites array comes from Lieux() or from InitLieuxUniques. The carte is
        // value-initialised, so a test that set no sites deletes a null pointer, which does
        // nothing.
        delete[] carte.lieuxUniques;
        CarteRegionCourante = nullptr;
        Plateforme_Fermer();
    }
    // The tutorial's region file `texte` read by the campaign, which ends the program: its report.
    std::string RapportDeLaCampagne(const std::string& texte) {
        // Campaign 0, step 0 is the Tutorial's region 9 (see the table test), so the load reads
        // exactly the file written here.
        arbre.Ecrire("Campagnes/Tutorial/Region9/Region.txt", texte);
        CampagneCourante = EtapeCampagne = 0;
        ChargementSauvegarde = 0;
        // The current map is cleared for the campaign's own load and pointed back at the fixture's
        // carte afterwards. Region__liberer runs after the throw so nothing from the failed load
        // outlives the call.
        CarteRegionCourante = nullptr;
        EXPECT_THROW(RegionInitialisation(), FinProgramme);
        Region__liberer();
        CarteRegionCourante = &carte;
        // The fatal report is written to Erreur.txt, at the root of the tree.
        return arbre.Lire("Erreur.txt");
    }
    // Replaces the sites of the fixture's carte with a copy of the list; an empty list gives a
    // count of 0 and a zero-length array.
    void Lieux(std::initializer_list<LieuUnique> l) {
        delete[] carte.lieuxUniques;
        carte.nbLieuxUniques = static_cast<int32_t>(l.size());
        carte.lieuxUniques = new LieuUnique[l.size()];
        std::copy(l.begin(), l.end(), carte.lieuxUniques);
    }
};

// Each site is named "Ferme<x>", so sites are told apart by their x in the saved file. messager
// stays -1 ("no message") unless an unlock list is given; only then are the message file and
// messager 857 set, the pairing the save and the reader both expect.
LieuUnique Lieu(int x, int y, int visite, int lock = 0, std::initializer_list<int> unlock = {}) {
    LieuUnique l{};
    l.x = x;
    l.y = y;
    std::snprintf(l.nom, sizeof l.nom, "Ferme%d", x);
    std::snprintf(l.texte, sizeof l.texte, "Une ferme au bord du fleuve");
    l.visite = visite;
    l.lock = lock;
    l.nbrFrame = 1;
    l.nouvelEtat = 1;
    l.messager = -1;
    for (int u : unlock) l.unlock[l.nbUnlock++] = u;
    if (l.nbUnlock) {
        std::snprintf(l.message, sizeof l.message, "..\\Texte\\Ferme.txt");
        l.messager = 857;
    }
    return l;
}

}  // namespace

// The file is read row by row (y) but stored column by column: terrain[x * 40 + y]. CodeTerrain is
// not symmetric in x and y, so a transposed store fails the loop. For example (1, 0) gives 2 and
// (0, 1) gives 3.
TEST_F(RegionFichiers, LeFichierDeRegionEstLuParLignesEtRangeParColonnes) {
    std::string erreur;
    FILE* f = Flux(FichierRegion(40, 40));
    ASSERT_TRUE(Region__LireFichier(f, &carte, &erreur)) << erreur;
    std::fclose(f);
    for (int x = 0; x < 52; ++x)
        for (int y = 0; y < 40; ++y) ASSERT_EQ(carte.terrain[x * 40 + y], CodeTerrain(x, y)) << x << " " << y;
    // The flag written at x 3, y 7 lands at 3 * 40 + 7 = 127, and the transposed slot 7 * 40 + 3
    // stays 0.
    EXPECT_EQ(carte.departs[3 * 40 + 7], 1);
    EXPECT_EQ(carte.departs[7 * 40 + 3], 0);
    // A file that stops short is refused, whichever grid it cuts.
    for (auto [t, d] : {std::pair{39, 0}, std::pair{40, 39}}) {
        FILE* g = Flux(FichierRegion(t, d));
        EXPECT_FALSE(Region__LireFichier(g, &carte, &erreur)) << t << " " << d;
        std::fclose(g);
    }
    // A letter where a number is expected is refused.
    FILE* g = Flux("1 2 x");
    EXPECT_FALSE(Region__LireFichier(g, &carte, &erreur));
    std::fclose(g);
}

// Every number of the region file within its range: a terrain code 0..4 (4 a closed cell), a start
// flag 0 or 1. Out of it the region is refused, naming the grid, the value, the line and the column;
// the campaign's reader reports it under its title with the file.
TEST_F(RegionFichiers, LesValeursDuFichierDeRegionSontBornees) {
    struct Cas {
        int ligne;   // of the file, from 1 (the start flags from 42)
        int colonne;
        const char* valeur;
        const char* rapport;
    };
    for (const Cas& c : {Cas{6, 27, "7", "terrain 7 (de 0 à 4), ligne 6, colonne 27"},
                         Cas{1, 1, "-1", "terrain -1 (de 0 à 4), ligne 1, colonne 1"},
                         Cas{40, 52, "2147483647", "terrain 2147483647 (de 0 à 4), ligne 40, colonne 52"},
                         Cas{42 + 6, 28, "-1", "departs -1 (de 0 à 1), ligne 48, colonne 28"},
                         Cas{42 + 39, 1, "2", "departs 2 (de 0 à 1), ligne 81, colonne 1"}}) {
        std::string texte = FichierRegion(40, 40);
        size_t debut = 0;
        for (int l = 1; l < c.ligne; ++l) debut = texte.find('\n', debut) + 1;
        for (int k = 1; k < c.colonne; ++k) debut = texte.find(' ', debut) + 1;
        // Only the characters up to the next blank are replaced, so the longer values "-1" and
        // "2147483647" take a single column.
        texte.replace(debut, texte.find(' ', debut) - debut, c.valeur);
        std::string erreur;
        FILE* f = Flux(texte);
        // The largest int is reported as written, so the range check runs on the value actually
        // read.
        EXPECT_FALSE(Region__LireFichier(f, &carte, &erreur)) << c.rapport;
        std::fclose(f);
        EXPECT_EQ(erreur, std::string("Valeur hors limites : ") + c.rapport);
    }
    // The tutorial's region with a start flag of -1: refused when the region is read.
    std::string texte = FichierRegion(40, 40);
    texte.replace(texte.size() - 5, 1, "-1");   // the last start flag, (51, 39)
    // Through the campaign the same report gets the "RegionInitialisation(): " prefix and the
    // file's path, in backslashes, in parentheses.
    EXPECT_EQ(RapportDeLaCampagne(texte), "RegionInitialisation(): Valeur hors limites : departs -1 (de 0 à 1), ligne 81, "
                                          "colonne 52 (..\\Campagnes\\Tutorial\\Region9\\Region.txt)");
}

// The file is read as rows: a row too short or too long, a row too many or too few, is refused at
// its own line of the file (from 1) and column, instead of shifting every later number.
TEST_F(RegionFichiers, UneLigneDeTropOuEnMoinsEstSignaleeASaPlace) {
    const std::string bon = FichierRegion(40, 40);
    std::vector<std::string> lignes;   // the file's lines with their line ends
    for (size_t debut = 0; debut < bon.size();) {
        const size_t fin = bon.find('\n', debut) + 1;
        lignes.push_back(bon.substr(debut, fin - debut));
        debut = fin;
    }
    ASSERT_EQ(lignes.size(), 82u);
    // sauf copies the lines, lets changer edit the copy and joins it back, so each case changes
    // just one thing in a good file.
    const auto sauf = [&](auto changer) {
        std::vector<std::string> l = lignes;
        changer(l);
        std::string s;
        for (const std::string& t : l) s += t;
        return s;
    };
    // doubler(n) repeats line n (from 1) right after itself, and oter(n) removes line n.
    const auto doubler = [&](int n) { return sauf([n](auto& l) { l.insert(l.begin() + n - 1, l[static_cast<size_t>(n - 1)]); }); };
    const auto oter = [&](int n) { return sauf([n](auto& l) { l.erase(l.begin() + n - 1); }); };
    struct Cas {
        const char* quoi;
        std::string texte;
        const char* rapport;   // "" accepted
    };
    const Cas cas[] = {
        {"premiere ligne des departs doublee", doubler(42), "Ligne en trop : departs, 40 lignes attendues, ligne 82"},
        {"premiere ligne du terrain doublee", doubler(1), "Ligne en trop : terrain, 40 lignes attendues, ligne 41"},
        {"ligne vide entre les grilles otee", oter(41), "Ligne en trop : terrain, 40 lignes attendues, ligne 41"},
        {"ligne 5 du terrain otee", oter(5), "Fichier region incomplet : terrain, 39 lignes au lieu de 40, ligne 40"},
        {"derniere ligne des departs otee", oter(81), "Fichier region incomplet : departs, 39 lignes au lieu de 40, ligne 81"},
        {"fichier coupe apres le terrain", sauf([](auto& l) { l.resize(41); }),
         "Fichier region incomplet : departs, 0 lignes au lieu de 40, ligne 42"},
        {"derniere valeur de la ligne 6 otee", sauf([](auto& l) { l[5].erase(l[5].rfind(' ', l[5].size() - 3) + 1); l[5] += "\n"; }),
         "Ligne trop courte : terrain, 51 valeurs au lieu de 52, ligne 6, colonne 52"},
        {"valeur de trop a la ligne 45", sauf([](auto& l) { l[44].insert(0, "0 "); }),
         "Ligne trop longue : departs, 53 valeurs au lieu de 52, ligne 45, colonne 53"},
        {"deux lignes jointes", sauf([](auto& l) { l[9].pop_back(); }),
         "Ligne trop longue : terrain, 104 valeurs au lieu de 52, ligne 10, colonne 53"},
        {"lettre dans un nombre", sauf([](auto& l) { l[2].replace(6, 1, "x"); }), "Nombre attendu : terrain, ligne 3, colonne 4"},
        // What the region editor writes after the grids, blank lines around them, no last blank line.
        {"lieux apres les grilles", bon + "Nombre de lieux uniques : 0\n", ""},
        {"lignes vides en plus", "\n" + sauf([](auto& l) { l.insert(l.begin() + 40, "\r\n"); }) + "\n\n", ""},
        {"sans ligne vide finale", oter(82), ""},
    };
    for (const Cas& c : cas) {
        std::string erreur;
        FILE* f = Flux(c.texte);
        // Success is expected exactly when the report is empty. The error string starts empty on
        // each round, so on success it must be left empty.
        EXPECT_EQ(Region__LireFichier(f, &carte, &erreur), *c.rapport == 0) << c.quoi;
        std::fclose(f);
        EXPECT_EQ(erreur, c.rapport) << c.quoi;
    }
    // Read by the campaign, the report names the file.
    EXPECT_EQ(RapportDeLaCampagne(doubler(42)), "RegionInitialisation(): Ligne en trop : departs, 40 lignes attendues, "
                                                "ligne 82 (..\\Campagnes\\Tutorial\\Region9\\Region.txt)");
}

TEST_F(RegionFichiers, TableDesRegionsEtDerniereEtape) {
    struct Cas { int campagne, derniere, region; };
    // For each campaign, every step before `derniere` is not the last and step `derniere` is. The
    // region checked is the one at that last step; campaign 0 has its last step at 0.
    for (const Cas& c : {Cas{0, 0, 9}, Cas{1, 4, 3}, Cas{2, 4, 3}, Cas{3, 4, 2}, Cas{4, 3, 3}}) {
        CampagneCourante = c.campagne;
        for (EtapeCampagne = 0; EtapeCampagne < c.derniere; ++EtapeCampagne)
            EXPECT_FALSE(Campagne__DerniereEtape()) << c.campagne << " " << EtapeCampagne;
        EXPECT_TRUE(Campagne__DerniereEtape()) << c.campagne;
        EXPECT_EQ(Region__Courante(), c.region);
    }
    // The last column looks past the table: the end.
    CampagneCourante = 1;
    // Step 7 is past campaign 1's last step, 4, and still counts as the last.
    EtapeCampagne = 7;
    EXPECT_TRUE(Campagne__DerniereEtape());
    // An index outside the table, whether campaign 5, step 8 or campaign -1, gives region 0.
    EXPECT_EQ(Campagne__Region(5, 0), 0);
    EXPECT_EQ(Campagne__Region(1, 8), 0);
    EXPECT_EQ(Campagne__Region(-1, 0), 0);
}

TEST_F(RegionFichiers, LesCheminsDeLaRegion) {
    // Campaign 4 is named Lumiere here, and its step 1 is region 6. The unique sites' texts sit
    // under ..\Texte, the other files under ..\Campagnes. The level path ends with a separator so
    // a file name can be appended to it.
    CampagneCourante = 4;
    EtapeCampagne = 1;
    EXPECT_STREQ(Chemin__Region(), "..\\Campagnes\\Lumiere\\Region6\\Region");
    EXPECT_STREQ(Chemin__Ennemis(), "..\\Campagnes\\Lumiere\\Region6\\Ennemis");
    EXPECT_STREQ(Chemin__NiveauLieuUnique(), "..\\Campagnes\\Lumiere\\Region6\\");
    EXPECT_STREQ(Chemin__Uniques(), "..\\Texte\\Lumiere\\Region6\\Uniques");
    EXPECT_STREQ(Chemin__VictoireRegion(), "..\\Campagnes\\Lumiere\\Region6\\region");
    CampagneCourante = 0;
    EtapeCampagne = 0;
    EXPECT_STREQ(Chemin__Region(), "..\\Campagnes\\Tutorial\\Region9\\Region");
    // An unknown campaign leaves the scratch string as it was.
    CampagneCourante = 7;
    // With an unknown campaign Chemin__Uniques returns the same scratch text the previous
    // Chemin__Region call left, unchanged.
    EXPECT_STREQ(Chemin__Uniques(), "..\\Campagnes\\Tutorial\\Region9\\Region");
    EXPECT_STREQ(ChaineTravail2, ChaineTravail3);
}

TEST_F(RegionFichiers, LesTerrainsInconnusSontFermes) {
    RegimentRegion r{};
    // Costs 1 to 5 are stored for codes 0 to 4, so each result shows which slot was read.
    for (int i = 0; i < 5; ++i) r.cout[i] = i + 1;
    EXPECT_EQ(Region__CoutTerrain(r, 0), 1);
    EXPECT_EQ(Region__CoutTerrain(r, 4), 5);
    // A code outside 0..4, whether just past, negative or far past, is refused with -1 without
    // indexing the array.
    EXPECT_EQ(Region__CoutTerrain(r, 5), -1);
    EXPECT_EQ(Region__CoutTerrain(r, -1), -1);
    EXPECT_EQ(Region__CoutTerrain(r, 1000000), -1);
    // x 52 is one past the last column, and a cell outside the grid reads as 4, the closed
    // terrain.
    EXPECT_EQ(Region__Terrain(52, 0), 4);
}

TEST_F(RegionFichiers, NomCarte) {
    struct Cas { const char* texte; bool ok; const char* fichier; int c, e, n; };
    // nomcarte.txt gives the map's file name on the first line, with the CRLF dropped, and
    // campaign, step and a third number on the second. A fourth number is tolerated. Refused:
    // campaign 5, step 8 of campaign 1, step 4 of Lumiere (its last is 3), step -1, an empty name,
    // and a line with only two numbers.
    for (const Cas& c : {Cas{"..\\Campagnes\\Mes Cartes\\Region.txt\r\n2 3 1 0\n", true, "..\\Campagnes\\Mes Cartes\\Region.txt", 2, 3, 1},
                         Cas{"a.txt\n4 0 1\n", true, "a.txt", 4, 0, 1},
                         Cas{"a.txt\n5 0 1\n", false, "", 0, 0, 0},
                         Cas{"a.txt\n1 8 1\n", false, "", 0, 0, 0},
                         Cas{"a.txt\n4 4 1\n", false, "", 0, 0, 0},   // past Lumiere's last region
                         Cas{"a.txt\n4 -1 1\n", false, "", 0, 0, 0},
                         Cas{"\n1 0 1\n", false, "", 0, 0, 0},
                         Cas{"a.txt\n1 0\n", false, "", 0, 0, 0}}) {
        FILE* f = Flux(c.texte);
        std::string fichier;
        int32_t ca = 0, e = 0, n = 0;
        EXPECT_EQ(Region__LireNomCarte(f, &fichier, &ca, &e, &n), c.ok) << c.texte;
        std::fclose(f);
        // The outputs are compared only for accepted files.
        if (!c.ok) continue;
        EXPECT_EQ(fichier, c.fichier);
        EXPECT_EQ(ca, c.c);
        EXPECT_EQ(e, c.e);
        EXPECT_EQ(n, c.n);
    }
}

// ---- Unique sites ----

TEST_F(RegionFichiers, LesLieuxFontLAllerRetourAvecEtSansRep) {
    // Site a is locked (1) with unlock list {1, 2}, several frames and a graphic object, so every
    // optional field takes part in the round trip. b is visited (1), and c has visit state 3 and
    // lock 2.
    LieuUnique a = Lieu(4, 6, 0, 1, {1, 2});
    a.nbrFrame = 4;
    a.objetGraphique = 705;
    LieuUnique b = Lieu(10, 11, 1);
    LieuUnique c = Lieu(50, 39, 3, 2);
    Lieux({a, b, c});
    RepereX = 12;
    RepereY = 8;
    // The path is given as the game writes it, with backslashes and a leading "..\"; the file then
    // lands at tmp/Joueur0/uniques.txt in the tree.
    RegionSauverLieuxUniques("..\\tmp\\Joueur0\\uniques.txt");
    const std::string ecrit = arbre.Lire("tmp/Joueur0/uniques.txt");
    // The unlock indices are written on one line, each followed by a blank, and then the Message
    // and Messager lines.
    EXPECT_NE(ecrit.find("NbUnlock : 2\n1 2 \nMessage : ..\\Texte\\Ferme.txt\nMessager : 857\n"), std::string::npos) << ecrit;
    // No "Message" appears anywhere after Ferme10's name, which covers both sites without a list,
    // b and c.
    EXPECT_EQ(ecrit.find("Message", ecrit.find("Nom : Ferme10")), std::string::npos);   // no list, no message
    // The view origin is the last line of the file, "Rep :12 8" with no blank after the colon.
    EXPECT_EQ(ecrit.substr(ecrit.size() - 10), "Rep :12 8\n");
    // No .tmp file is left behind once the save has succeeded.
    EXPECT_FALSE(arbre.Existe("tmp/Joueur0/uniques.txt.tmp"));

    // The origin and the sites are cleared first, so the values checked next can only come from
    // the read.
    RepereX = RepereY = 0;
    Lieux({});
    InitLieuxUniques("..\\tmp\\Joueur0\\uniques.txt");
    ASSERT_EQ(carte.nbLieuxUniques, 3);
    EXPECT_EQ(RepereX, 12);
    EXPECT_EQ(RepereY, 8);
    const LieuUnique& l = carte.lieuxUniques[0];
    EXPECT_STREQ(l.nom, "Ferme4");
    EXPECT_STREQ(l.texte, "Une ferme au bord du fleuve");
    EXPECT_EQ(l.x, 4);
    EXPECT_EQ(l.nbrFrame, 4);
    EXPECT_EQ(l.objetGraphique, 705);
    EXPECT_EQ(l.nbUnlock, 2);
    EXPECT_EQ(l.unlock[1], 2);
    EXPECT_STREQ(l.message, "..\\Texte\\Ferme.txt");
    EXPECT_EQ(carte.lieuxUniques[1].messager, -1);
    EXPECT_EQ(carte.lieuxUniques[2].lock, 2);

    // Without its Rep line the origin is (0, 20); blank lines and blanks before the text are skipped.
    arbre.Ecrire("tmp/Joueur0/uniques.txt",
                 "Nombre de lieux uniques : 1\r\nNom : Moulin\r\n\r\n   Le vieux moulin\r\nEntree : 2\nx : 1\ny : 2\n"
                 "Objet Graphique : 843\nNbr Frame : 0\nLock : 0\nVisite : 0\nNouvel Etat : 3\nNbUnlock : 0\n");
    InitLieuxUniques("..\\tmp\\Joueur0\\uniques.txt");
    ASSERT_EQ(carte.nbLieuxUniques, 1);
    EXPECT_STREQ(carte.lieuxUniques[0].texte, "Le vieux moulin");
    EXPECT_EQ(carte.lieuxUniques[0].nbrFrame, 1);   // no frame count reads as one frame
    EXPECT_EQ(carte.lieuxUniques[0].entree, 2);
    EXPECT_EQ(RepereX, 0);
    EXPECT_EQ(RepereY, 20);
}

TEST_F(RegionFichiers, LOrigineDeLaVueEstBorneeEtPaire) {
    // The origin read from Rep is bounded and made even. In these cases 31 becomes 26 and 25
    // becomes 20, -4 becomes 0, and the odd values 7, 13 and 19 drop by one.
    for (auto [x, y, ex, ey] : {std::array{31, 25, 26, 20}, std::array{-4, 7, 0, 6}, std::array{13, 19, 12, 18}}) {
        arbre.Ecrire("u.txt", "Nombre de lieux uniques : 0\nRep :" + std::to_string(x) + " " + std::to_string(y) + "\n");
        InitLieuxUniques("..\\u.txt");
        EXPECT_EQ(RepereX, ex);
        EXPECT_EQ(RepereY, ey);
    }
}

TEST_F(RegionFichiers, LesFichiersDeLieuxMalFormesSontRefuses) {
    // debut declares two sites and ends the first one just before its NbUnlock line, so each case
    // supplies that line and what follows. second is a complete second site, so the index 1 is in
    // range and 2 is not.
    const std::string debut = "Nombre de lieux uniques : 2\nNom : A\nTexte\nEntree : 0\nx : 1\ny : 1\nObjet Graphique : 705\n"
                              "Nbr Frame : 1\nLock : 1\nVisite : 0\nNouvel Etat : 1\n";
    const std::string second = "Nom : B\nTexte\nEntree : 0\nx : 2\ny : 2\nObjet Graphique : 705\nNbr Frame : 1\n"
                               "Lock : 0\nVisite : 0\nNouvel Etat : 1\nNbUnlock : 0\n";
    struct Cas { std::string texte; const char* mots; };
    // Refused, in order: a negative count; an unlock count of 21; unlock index 2 and unlock index
    // -1 with only sites 0 and 1; an unlock list with no Message line; x 52 in a 52-wide grid; a
    // 200-character name; and a file that stops before the text. Only a key word of each report is
    // checked.
    for (const Cas& c : {Cas{"Nombre de lieux uniques : -1\n", "Nombre de lieux uniques"},
                         Cas{debut + "NbUnlock : 21\n" + std::string(21 * 2, '1') + "\n", "NbUnlock"},
                         Cas{debut + "NbUnlock : 1\n2\nMessage : m.txt\nMessager : 857\n" + second, "TabUnlock"},
                         Cas{debut + "NbUnlock : 1\n-1\nMessage : m.txt\nMessager : 857\n" + second, "TabUnlock"},
                         Cas{debut + "NbUnlock : 1\n1\nMessager : 857\n" + second, "Message"},
                         Cas{"Nombre de lieux uniques : 1\nNom : A\nTexte\nEntree : 0\nx : 52\n", "x :"},
                         Cas{"Nombre de lieux uniques : 1\nNom : " + std::string(200, 'n') + "\nTexte\n", "nom du lieu"},
                         Cas{"Nombre de lieux uniques : 1\nNom : A\n", "TEXTE"}}) {
        FILE* f = Flux(c.texte);
        FichierLieux lu;
        std::string erreur;
        EXPECT_FALSE(LieuxUniques__Lire(f, &lu, &erreur)) << c.texte;
        EXPECT_NE(erreur.find(c.mots), std::string::npos) << erreur;
        std::fclose(f);
    }
    // The unlock list read back in range.
    FILE* f = Flux(debut + "NbUnlock : 1\n1\nMessage : m.txt\nMessager : 857\n" + second);
    FichierLieux lu;
    std::string erreur;
    EXPECT_TRUE(LieuxUniques__Lire(f, &lu, &erreur)) << erreur;
    std::fclose(f);
}

TEST_F(RegionFichiers, UneEcritureRateeGardeLAncienFichier) {
    arbre.Ecrire("tmp/Joueur0/uniques.txt", "ancien");
    Lieux({Lieu(1, 1, 0)});
    // The hook makes the save fail after the temporary file is written but before it replaces the
    // old one. The failure is fatal, and stderr is captured to keep the run quiet.
    EcritureSure__avantRenommage = [](const char*) { return false; };
    testing::internal::CaptureStderr();
    EXPECT_THROW(RegionSauverLieuxUniques("..\\tmp\\Joueur0\\uniques.txt"), FinProgramme);
    testing::internal::GetCapturedStderr();
    // The hook is cleared so later saves rename normally.
    EcritureSure__avantRenommage = nullptr;
    // The previous file is left untouched.
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/uniques.txt"), "ancien");
}

TEST_F(RegionFichiers, VisitesEtDeverrouillages) {
    // 0 unlocked by 1 and 2; 3 by 1 alone; 4 waits for 0; 5 and 6 are sites without a level of
    // their own (lock 2), with nothing to wait for or with a list all visited: they stay so.
    Lieux({Lieu(1, 1, 0, 1, {1, 2}), Lieu(2, 2, 2), Lieu(3, 3, 3), Lieu(4, 4, 0, 1, {1}), Lieu(5, 5, 0, 1, {0}),
           Lieu(6, 6, 0, 2), Lieu(7, 7, 0, 2, {2})});
    // Every cell is set to 2, so a cell closed (4) or opened (0) by the unlocking shows.
    carte.terrain.fill(2);
    // Site 1's visit state 2 goes back to 0.
    RegionAnnulerVisiteLieuUnique();
    EXPECT_EQ(carte.lieuxUniques[1].visite, 0);
    // Site 1 is now unvisited, so site 0 stays locked and its cell (1, 1) is closed. The cell of
    // the unlocked site 1 at (2, 2) is opened. Site 5, at (6, 6), is opened but keeps lock 2.
    RegionDeverrouillerLieuxUniques();
    EXPECT_EQ(carte.lieuxUniques[0].lock, 1);
    EXPECT_EQ(carte.terrain[1 * 40 + 1], 4);
    EXPECT_EQ(carte.terrain[2 * 40 + 2], 0);
    EXPECT_EQ(carte.terrain[6 * 40 + 6], 0);
    EXPECT_EQ(carte.lieuxUniques[5].lock, 2);
    carte.lieuxUniques[1].visite = 2;
    carte.lieuxUniques[1].nouvelEtat = 1;
    // Visit state 2 with a new state of 1 ends as 1.
    RegionMettreLieuUniqueEnVisite();
    EXPECT_EQ(carte.lieuxUniques[1].visite, 1);
    // Sites 1 (state 1) and 2 (state 3) now count as visited, so 0 and 3 unlock and cell (1, 1)
    // opens. Site 4 waits on 0, which is open but unvisited, so 4 stays locked and its cell (5, 5)
    // is closed.
    RegionDeverrouillerLieuxUniques();
    EXPECT_EQ(carte.lieuxUniques[0].lock, 0);
    EXPECT_EQ(carte.lieuxUniques[3].lock, 0);
    EXPECT_EQ(carte.lieuxUniques[4].lock, 1);   // 0 is open, not visited
    EXPECT_EQ(carte.terrain[1 * 40 + 1], 0);
    EXPECT_EQ(carte.terrain[5 * 40 + 5], 4);
    // Sites 5 and 6 keep lock 2 whether their list is empty or fully visited, and their cells (6,
    // 6) and (7, 7) stay open.
    for (int i : {5, 6}) {
        EXPECT_EQ(carte.lieuxUniques[i].lock, 2) << i;
        EXPECT_EQ(carte.terrain[static_cast<size_t>((i + 1) * 40 + i + 1)], 0) << i;
    }
    // An index that names no site never counts as visited.
    carte.lieuxUniques[4].unlock[0] = 40;
    carte.lieuxUniques[4].nbUnlock = 1;
    // Index 40 is past the seven sites, so site 4's condition is unmet and it stays locked.
    RegionDeverrouillerLieuxUniques();
    EXPECT_EQ(carte.lieuxUniques[4].lock, 1);
}

// ---- Region victory ----

TEST_F(RegionFichiers, LeFichierDeVictoire) {
    struct Cas { const char* texte; bool ok; int lieux, nmi, visu; const char* fichier; int messager; };
    // Accepted: Visu 0 with no file; no Visu line at all (visu 0); -1 enemies; -1 sites with enemy
    // 100 and Visu 2 naming a picture (its CRLF dropped); Visu 3 naming a text with Messager 858.
    // Refused: 31 sites, -2 sites, 101 enemies, a site list shorter than its count, Visu 1 with no
    // file, and Visu 3 whose file stops after the name.
    for (const Cas& c : {Cas{"Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n", true, 0, 0, 0, "", 0},
                         Cas{"Nb lieux uniques a visiter : 2\n0 1 \nNb Nmi a tuer : -1\n", true, 2, -1, 0, "", 0},
                         Cas{"Nb lieux uniques a visiter : -1\nNb Nmi a tuer : 1\n100 \nVisu :2\n..\\Images\\Fin de region.tga\r\n",
                             true, -1, 1, 2, "..\\Images\\Fin de region.tga", 0},
                         Cas{"Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :3\n..\\Texte\\fin.txt\nMessager :858\n",
                             true, 0, 0, 3, "..\\Texte\\fin.txt", 858},
                         Cas{"Nb lieux uniques a visiter : 31\n", false, 0, 0, 0, "", 0},
                         Cas{"Nb lieux uniques a visiter : -2\n", false, 0, 0, 0, "", 0},
                         Cas{"Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 101\n", false, 0, 0, 0, "", 0},
                         Cas{"Nb lieux uniques a visiter : 2\n0\nNb Nmi a tuer : 0\n", false, 0, 0, 0, "", 0},
                         Cas{"Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :1\n", false, 0, 0, 0, "", 0},
                         Cas{"Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :3\nf.txt\n", false, 0, 0, 0, "", 0}}) {
        FILE* f = Flux(c.texte);
        std::string erreur;
        // A fresh carte each round, so a value left by one case cannot pass the next.
        CarteRegion v{};
        EXPECT_EQ(VictoireRegion__Lire(f, &v, &erreur), c.ok) << c.texte << erreur;
        std::fclose(f);
        if (!c.ok) continue;
        EXPECT_EQ(v.nbLieuxAVisiter, c.lieux);
        EXPECT_EQ(v.nbNmiATuer, c.nmi);
        EXPECT_EQ(v.visu, c.visu);
        EXPECT_STREQ(v.fichierVisu, c.fichier);
        EXPECT_EQ(v.messager, c.messager);
    }
    testing::internal::CaptureStderr();
    // A victory file that cannot be found is fatal, and the report in Erreur.txt names the path as
    // given.
    EXPECT_THROW(InitVReg("..\\absent.Vreg"), FinProgramme);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(arbre.Lire("Erreur.txt").find("Fichier non trouvé : ..\\absent.Vreg"), std::string::npos);
}

// The targets of a victory file at -1, 0, the ends of their range, one past them and the largest
// int: a site index of 0..2079 (52 x 40 cells) and an enemy id of 100..129 are kept, any other is refused with the
// field named.
TEST_F(RegionFichiers, LesCiblesDeVictoireSontBornees) {
    struct Champ {
        const char* format;
        const char* nom;
        int64_t min, max;
    };
    for (const Champ& c : {Champ{"Nb lieux uniques a visiter : 1\n%s \nNb Nmi a tuer : 0\n", "lieu unique à visiter", 0, 2079},
                           Champ{"Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 1\n%s \n", "ennemi à tuer", 100, 129}}) {
        // The values are kept in int64_t so min - 1 and max + 1 cannot overflow. For the site
        // field min - 1 is -1, the same value as the first entry.
        for (int64_t v : {int64_t{-1}, int64_t{0}, c.min - 1, c.min, c.max, c.max + 1, int64_t{INT32_MAX}}) {
            SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(v));
            // 160 characters hold the longer format with its placeholder replaced by up to 10
            // digits.
            char texte[160];
            std::snprintf(texte, sizeof texte, c.format, std::to_string(v).c_str());
            FILE* f = Flux(texte);
            std::string erreur;
            CarteRegion lu{};
            const bool ok = VictoireRegion__Lire(f, &lu, &erreur);
            std::fclose(f);
            if (v >= c.min && v <= c.max) {
                EXPECT_TRUE(ok) << erreur;
                // A value in range is stored in the first slot of the list its field fills.
                EXPECT_EQ(c.min == 0 ? lu.lieuxAVisiter[0] : lu.nmiATuer[0], v);
            } else {
                EXPECT_FALSE(ok);
                // For example enemy 130 gives "Valeur hors limites : ennemi à tuer 130 (de 100 à
                // 129), ligne 3".
                EXPECT_EQ(erreur, "Valeur hors limites : " + std::string(c.nom) + " " + std::to_string(v) + " (de " +
                                      std::to_string(c.min) + " à " + std::to_string(c.max) + "), ligne " +
                                      std::string(c.min == 0 ? "2" : "3"));
            }
        }
    }
}

// A victory file's faults name what was expected and the line; a text or picture to show that is
// missing is asked about when the file is read, at its line, and nothing is shown then.
TEST_F(RegionFichiers, LesFautesDuFichierDeVictoireNommentLaLigne) {
    for (const auto& [texte, erreur] :
         {std::pair<const char*, const char*>{"Nb lieux uniques a visiter : 2\n0\nNb Nmi a tuer : 0\n",
                                              "Format non respecté : numéros des lieux uniques à visiter : ..., ligne 3"},
          std::pair<const char*, const char*>{"Nb lieux uniques a visiter : 0\nNb Nmi : 0\n",
                                              "Format non respecté : Nb Nmi a tuer :  ..., ligne 2"},
          std::pair<const char*, const char*>{"Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :1\n",
                                              "Manque nom de fichier visu, fin du fichier après la ligne 3"},
          std::pair<const char*, const char*>{"", "Format non respecté : Nb lieux uniques a visiter : ..., fichier vide"}}) {
        SCOPED_TRACE(texte);
        FILE* f = Flux(texte);
        std::string lue;
        CarteRegion v{};
        EXPECT_FALSE(VictoireRegion__Lire(f, &v, &lue));
        std::fclose(f);
        EXPECT_EQ(lue, erreur);
    }
    // The file is well formed, but Visu 3 names a text that does not exist.
    arbre.Ecrire("v.Vreg", "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :3\n..\\Texte\\absent.txt\nMessager :858\n");
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(InitVReg("..\\v.Vreg"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "InitVReg(): Le fichier ..\\Texte\\absent.txt n'existe pas, ligne 4 (..\\v.Vreg)");
    EXPECT_EQ(carte.visu, 0);
}

// A target that exists nowhere would count as reached at once: the victory file of a region must
// name its sites and the enemies of its template (those already beaten included), else the reading
// is fatal with the target named.
TEST_F(RegionFichiers, LesCiblesDeVictoireExistentDansLaRegion) {
    CampagneCourante = 0;
    EtapeCampagne = 0;
    // The enemy template is written in the folder of the current region, Tutorial's region 9,
    // which is where InitVReg looks for it.
    const std::string dossier = "Campagnes/Tutorial/Region" + std::to_string(Region__Courante());
    // The template holds enemies with ids 100 and 103 only.
    arbre.Ecrire(dossier + "/Ennemis.txt",
                 "REGIMENTSNMI\nNombre de regiments ennemi : 2\n"
                 "Fichier : a.txt\nId : 100\nCoordonnees : 1 1\nJoueur : 1\nComportement : 0\nNbPA : 2\nDistVue : 4\n"
                 "ObjetMaitre : 339\nCamp : 1\nVbat : ..\\niveau\\Generique.Vbat\n"
                 "Fichier : b.txt\nId : 103\nCoordonnees : 2 2\nJoueur : 1\nComportement : 0\nNbPA : 2\nDistVue : 4\n"
                 "ObjetMaitre : 339\nCamp : 1\nVbat : ..\\niveau\\Generique.Vbat\n");
    Lieux({Lieu(1, 1, 0), Lieu(2, 2, 0)});
    // The working table is empty, so any check against it alone would refuse every enemy; the
    // targets are checked against the template instead.
    NbRegimentsNmi = 0;   // both enemies beaten: the working table is empty
    struct Cas {
        const char* texte;
        const char* rapport;   // nullptr: read
    };
    // Accepted: sites 0 and 1 with enemies 103 and 100. Refused: site 2, with only sites 0 and 1
    // present, and enemy 101, which is not in the template.
    for (const Cas& c : {Cas{"Nb lieux uniques a visiter : 2\n0 1 \nNb Nmi a tuer : 2\n103 100 \n", nullptr},
                         Cas{"Nb lieux uniques a visiter : 1\n2 \nNb Nmi a tuer : 0\n",
                             "InitVReg(): Lieu unique à visiter inexistant : 2 (..\\v.Vreg)"},
                         Cas{"Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 2\n100 101 \n",
                             "InitVReg(): Régiment ennemi à tuer inexistant : 101 (..\\v.Vreg)"}}) {
        SCOPED_TRACE(c.texte);
        arbre.Ecrire("v.Vreg", c.texte);
        // Erreur.txt is removed each round, so the report read belongs to this round alone.
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        testing::internal::CaptureStderr();
        if (c.rapport == nullptr) {
            EXPECT_NO_THROW(InitVReg("..\\v.Vreg"));
            // Both sites have visit state 0, so an accepted file does not yet count as won.
            EXPECT_EQ(RegionVictoireAtteinte(), 0);   // the sites are not visited yet
        } else {
            EXPECT_THROW(InitVReg("..\\v.Vreg"), FinProgramme);
            EXPECT_EQ(arbre.Lire("Erreur.txt"), c.rapport);
        }
        testing::internal::GetCapturedStderr();
    }
}

// Each number of a site at -1, 0, the ends of its range, one past them and the largest int: in
// range it is kept (a frame count of 0 is one frame); out of it the file is refused with the field
// named, fatal for the region's working copy.
TEST_F(RegionFichiers, LesNombresDUnLieuSontBornes) {
    // One site whose unlock list names itself (0), with a message, a messager and a Rep line, so
    // every field it holds is present to be replaced.
    const std::string modele =
        "Nombre de lieux uniques : 1\nNom : Ferme\nUne ferme\nEntree : 8\nx : 1\ny : 2\nObjet Graphique : 705\n"
        "Nbr Frame : 1\nLock : 1\nVisite : 0\nNouvel Etat : 1\nNbUnlock : 1\n0 \nMessage : ..\\Texte\\Ferme.txt\n"
        "Messager : 857\nRep :0 20\n";
    struct Champ {
        const char* ligne;   // the line replaced, "<label> : <value>"
        int64_t min, max;
        int32_t LieuUnique::*champ;
    };
    for (const Champ& c : {Champ{"Entree : 8", -1, 8, &LieuUnique::entree},
                           Champ{"Objet Graphique : 705", -1, 1499, &LieuUnique::objetGraphique},
                           Champ{"Nbr Frame : 1", 0, 256, &LieuUnique::nbrFrame},
                           Champ{"Lock : 1", 0, 2, &LieuUnique::lock},
                           Champ{"Visite : 0", 0, 3, &LieuUnique::visite},
                           Champ{"Nouvel Etat : 1", 0, 3, &LieuUnique::nouvelEtat},
                           Champ{"Messager : 857", 827, 928, &LieuUnique::messager}}) {
        // The label is the part before " : ", for example "Nbr Frame".
        const std::string label = std::string(c.ligne).substr(0, std::string(c.ligne).find(" : "));
        for (int64_t v : {int64_t{-1}, int64_t{0}, c.min - 1, c.min, c.max, c.max + 1, int64_t{INT32_MAX}}) {
            SCOPED_TRACE(label + " " + std::to_string(v));
            std::string texte = modele;
            const size_t place = texte.find(c.ligne);
            texte.replace(place, std::strlen(c.ligne), label + " : " + std::to_string(v));
            const auto ligne = 1 + std::count(texte.begin(), texte.begin() + static_cast<long>(place), '\n');
            arbre.Ecrire("tmp/Joueur0/uniques.txt", texte);
            std::filesystem::remove(arbre.Racine() / "Erreur.txt");
            // -1 is also a Messager's "no message".
            const bool garde = (v >= c.min && v <= c.max) || (label == "Messager" && v == -1);
            testing::internal::CaptureStderr();
            if (garde) {
                ASSERT_NO_THROW(InitLieuxUniques("..\\tmp\\Joueur0\\uniques.txt")) << arbre.Lire("Erreur.txt");
                // A frame count of 0 is stored as 1; every other value kept is stored as written.
                EXPECT_EQ(carte.lieuxUniques[0].*c.champ, label == "Nbr Frame" && v == 0 ? 1 : v);
            } else {
                EXPECT_THROW(InitLieuxUniques("..\\tmp\\Joueur0\\uniques.txt"), FinProgramme);
                // The report is fatal and names the field, the value, its range, the line and the
                // file.
                EXPECT_EQ(arbre.Lire("Erreur.txt"), "InitLieuxUniques(): Valeur hors limites : " + label + " " +
                                                        std::to_string(v) + " (de " + std::to_string(c.min) + " à " +
                                                        std::to_string(c.max) + "), ligne " + std::to_string(ligne) +
                                                        " (..\\tmp\\Joueur0\\uniques.txt)");
            }
            testing::internal::GetCapturedStderr();
        }
    }
}

TEST_F(RegionFichiers, LaVictoireDeRegion) {
    // Site 0 is unvisited (state 0), site 1 has state 1 and site 2 has state 3.
    Lieux({Lieu(1, 1, 0), Lieu(2, 2, 1), Lieu(3, 3, 3)});
    carte.nbLieuxAVisiter = carte.nbNmiATuer = 0;
    // With no site and no enemy to reach, the region counts as won at once.
    EXPECT_EQ(RegionVictoireAtteinte(), 1);
    carte.nbLieuxAVisiter = -1;   // every site
    EXPECT_EQ(RegionVictoireAtteinte(), 0);
    carte.lieuxUniques[0].visite = 3;
    // Once site 0 has state 3, states 1 and 3 both count as visited, so "every site" is reached.
    EXPECT_EQ(RegionVictoireAtteinte(), 1);
    carte.lieuxUniques[0].visite = 0;
    carte.nbLieuxAVisiter = 1;
    carte.lieuxAVisiter[0] = 1;
    // Only site 1 is needed here, and it has state 1.
    EXPECT_EQ(RegionVictoireAtteinte(), 1);
    carte.lieuxAVisiter[0] = 0;
    EXPECT_EQ(RegionVictoireAtteinte(), 0);
    carte.nbLieuxAVisiter = 0;
    NbRegimentsNmi = 2;
    RegimentsNmi[0].id = 100;
    RegimentsNmi[1].id = 104;
    carte.nbNmiATuer = -1;   // every enemy regiment
    EXPECT_EQ(RegionVictoireAtteinte(), 0);
    carte.nbNmiATuer = 2;
    // Ids 101 and 102 belong to no living regiment, so both count as killed and the region is won.
    // With 104, a living id, it is not.
    carte.nmiATuer[0] = 101;   // borne by no regiment: gone
    carte.nmiATuer[1] = 102;
    EXPECT_EQ(RegionVictoireAtteinte(), 1);
    carte.nmiATuer[1] = 104;
    EXPECT_EQ(RegionVictoireAtteinte(), 0);
    NbRegimentsNmi = 0;
    carte.nbNmiATuer = -1;
    // With no regiment left, "every enemy" is reached.
    EXPECT_EQ(RegionVictoireAtteinte(), 1);
}

TEST_F(RegionFichiers, LesMotsClesDesMaitres) {
    // Each keyword maps to a fixed number.
    EXPECT_EQ(RegionDonneMaitre("EMPEREUR"), 374);
    EXPECT_EQ(RegionDonneMaitre("PAYSAN"), 202);
    EXPECT_EQ(RegionDonneMaitre("REGION_DRAPEAU_LUMIERE"), 699);
    // The lookup is case sensitive: lower case finds nothing and gives -1 without a report.
    EXPECT_EQ(RegionDonneMaitre__Chercher("paysan"), -1);
    testing::internal::CaptureStderr();
    // An unknown label is fatal, and the report names the label to add to RegionDonneMaitre().
    EXPECT_THROW(RegionDonneMaitre("LICORNE"), FinProgramme);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(arbre.Lire("Erreur.txt").find("Il faut ajouter ce label : LICORNE dans la fonction RegionDonneMaitre()"),
              std::string::npos);
}
