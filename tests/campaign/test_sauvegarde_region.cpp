// Save slots: the game's files saved into a slot and restored from it, damaged slots refused
// before anything is changed, file names of a slot never followed as paths, the slot's name kept
// with it, and the three files of the working folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "arbre_temporaire.h"
#include "emplacement_essai.h"
#include "foundation/ecran_fixture.h"
#include "campaign/armee.h"
#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "campaign/ennemis.h"
#include "campaign/region.h"
#include "campaign/sauvegarde_region.h"
#include "platform/fichiers.h"
#include "platform/plateforme.h"
#include "shell/chefs.h"
#include "shell/demarrage.h"
#include "shell/victoire.h"

namespace {

namespace fs = std::filesystem;

// Every file of a folder with its content.
std::map<std::string, std::string> Contenu(const fs::path& dossier) {
    std::map<std::string, std::string> c;
    for (const auto& e : fs::directory_iterator(dossier))
        if (e.is_regular_file()) c[e.path().filename().string()] = LireFichier(e.path());
    return c;
}

// Line n (from 0) of a text.
std::string Ligne(const std::string& texte, int n) {
    size_t debut = 0;
    for (int i = 0; i < n && debut != std::string::npos; ++i) debut = texte.find('\n', debut) + 1;
    return texte.substr(debut, texte.find('\n', debut) - debut);
}

// The text with its first `ancien` replaced.
std::string Remplacer(std::string texte, const std::string& ancien, const std::string& nouveau) {
    const size_t i = texte.find(ancien);
    if (i != std::string::npos) texte.replace(i, ancien.size(), nouveau);
    return texte;
}

const fs::path DONNEES = fs::path(MORVANE_SOURCE_DIR) / "data";

// An enemy regiment of the tutorial with its own file.
const char* const ENNEMIS =
    "REGIMENTSNMI\nNombre de regiments ennemi : 1\nFichier : nmi100.txt\nId : 100\nCoordonnees : 15 33\n"
    "Joueur : 1\nComportement : 1\nNbPA : 2\nDistVue : 16\nObjetMaitre : 339\nCamp : 1\n"
    "Vbat : ..\\niveau\\Generique.Vbat\n";

// The tutorial's first region in play: the sample data's catalogues, its company twice (the second
// renamed), an enemy regiment with its file, the game's values.
class Sauvegarde_ : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    std::string premier, second;
    void SetUp() override {
        ASSERT_TRUE(Plateforme_Initialiser(OptionsPlateforme{}));
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        for (const char* d : {"ini", "sections", "Campagnes", "Armees"})
            fs::copy(DONNEES / d, arbre.Racine() / d, fs::copy_options::recursive);
        CopierRegionEssai(arbre);
        premier = LireFichier(DONNEES / "Campagnes/Tutorial/armee/regiment0.txt");
        second = Remplacer(premier, "Regiment__nom =", "Regiment__nom =Seconde ");
        arbre.Ecrire("Armees/reserve.txt", "or 7\nnbReserves 0\n");
        // The variables of a game in play: every one of them, as a new game writes them.
        arbre.Ecrire("ini/variables.txt", LireFichier(DONNEES / "ini/variablesDebutMorvane.txt"));
        arbre.Ecrire("tmp/Joueur0/entete_armee.txt", "nbRegiments 2\n");
        arbre.Ecrire("tmp/Joueur0/regiment0.txt", premier);
        arbre.Ecrire("tmp/Joueur0/regiment1.txt", second);
        arbre.Ecrire("tmp/Joueur0/uniques.txt", "Nombre de lieux uniques : 0\nRep :0 20\n");
        arbre.Ecrire("tmp/Joueur0/nmi100.txt", LireFichier(DONNEES / "Armees/Regimentsnmi/tuto100.txt"));
        arbre.Ecrire("tmp/Joueur0/Ennemis.txt", ENNEMIS);
        CarteRegionCourante = nullptr;
        RegimentNmi_Chargement("..\\tmp\\Joueur0\\Ennemis.txt");
        CampagneCourante = 0;
        EtapeCampagne = 0;
        NumeroRegion = 1;
        CampParJoueur[0] = 1;
        CampDuJoueur = 1;
        OrJoueur = 1234;
        ExperienceHeros = 77;
        AlliancesEnAttente.fill(-1);
        DefectionsEnAttente.fill(-1);
        AlliancesEnAttente[2] = 1;
        for (int i = 0; i < NOMBRE_CHEFS; ++i) TableChefs[static_cast<size_t>(i)] = Chef{i == 0 ? 5 : 0, i, i % 2, i % 9};
        Renforts_RemiseAZero();
        Renforts_Demande(23, 2, 3);
        NbRegimentsRegion = 2;
        for (int i = 0; i < 2; ++i) {
            RegimentRegion& r = RegimentsRegion[static_cast<size_t>(i)];
            r = RegimentRegion{};
            r.x = 10 + i;   // no token: saved at (0, 0)
            r.y = 20 + i;
            r.vue = 4;
            r.pointsCourants = 7 - i;
            r.pointsAction = 9;
            r.etat = i == 1 ? -3 : 0;
            r.nbPoints = 5;
            r.indicePas = 2;
        }
    }
    void TearDown() override { Plateforme_Fermer(); }
    fs::path Emplacement(int slot) const {
        const std::string d = Emplacement__Dossier(slot);
        return arbre.Racine() / "sauvegarde" / d.substr(d.rfind('\\') + 1);
    }
};

TEST(Emplacements, DixDossiersNumerotesDeUn) {
    EXPECT_EQ(Emplacement__Dossier(0), "..\\sauvegarde\\sauvegarde01");
    EXPECT_EQ(Emplacement__Dossier(8), "..\\sauvegarde\\sauvegarde09");
    EXPECT_EQ(Emplacement__Dossier(9), "..\\sauvegarde\\sauvegarde10");
}

// A hero past the level table's 20000 experience (spells and shots add to it) is saved and loaded;
// a slot's files with Windows line ends, however long, are read as the game reads them.
TEST_F(Sauvegarde_, UnHerosAuDelaDeLaTableSeSauveEtSeCharge) {
    ExperienceHeros = 20025;
    ASSERT_TRUE(SauvegardeRegion(9));
    ExperienceHeros = 0;
    ASSERT_TRUE(ChargementPartie(9));
    EXPECT_EQ(ExperienceHeros, 20025);
    std::string crlf;
    for (char c : premier) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (int i = 0; i < 20000; ++i) crlf += "\r\n";
    arbre.Ecrire("sauvegarde/sauvegarde10/regiment1.txt", crlf);
    std::string erreur;
    EXPECT_TRUE(Emplacement__Verifier(9, &erreur)) << erreur;
}

// Saved, both working folders dirtied (another game's files, leftovers of a write cut short),
// restored: each folder holds the slot's game and nothing else, byte for byte.
TEST_F(Sauvegarde_, RestaurerRedonneLesDossiersDeTravailExacts) {
    arbre.Ecrire("tmp/Joueur0/etranger.txt", "d'une autre partie");
    arbre.Ecrire("tmp/Joueur0/regiment2.txt", premier);   // beyond the header's count
    ASSERT_TRUE(SauvegardeRegion(9));
    EXPECT_FALSE(arbre.Existe("sauvegarde/sauvegarde10.tmp"));
    const auto slot = Contenu(Emplacement(9));
    // The game's files by name, and nothing else of the working folder.
    std::map<std::string, std::string> attendu = Contenu(arbre.Racine() / "tmp" / "Joueur0");
    attendu.erase("etranger.txt");
    attendu.erase("regiment2.txt");
    attendu["ennemis.txt"] = attendu["Ennemis.txt"];
    attendu.erase("Ennemis.txt");
    auto garde = attendu;
    garde["reserve.txt"] = "or 1234\nnbReserves 0\n";   // its gold line the live gold's copy
    garde["variables.txt"] = LireFichier(DONNEES / "ini/variablesDebutMorvane.txt");
    EXPECT_EQ(slot, garde);
    // A regiment without a token is at (0, 0); every regiment has its line.
    EXPECT_EQ(attendu.at("posreg.txt"), "0,0,4,0,0,0,7,9,0,0,0,0,0,0,0,0,5,2\n0,0,4,0,0,0,6,9,0,0,0,0,0,0,-3,0,5,2\n");
    EXPECT_EQ(attendu.at("nomcarte.txt"), "..\\Campagnes\\Tutorial\\Region9\\Region.txt\n0 0 1 1\n");

    arbre.Ecrire("tmp/Joueur0/regiment0.txt", "change");
    arbre.Ecrire("tmp/Joueur0/regiment0.txt.tmp", "coupe");
    fs::remove(arbre.Racine() / "tmp" / "Joueur0" / "uniques.txt");
    arbre.Ecrire("Armees/Joueur0/regiment7.txt", premier);
    arbre.Ecrire("Armees/Joueur0/entete_armee.txt.old", "nbRegiments 8\n");
    arbre.Ecrire("Armees/reserve.txt", "autre");
    OrJoueur = 1;
    TableChefs[3].maitre = 99;
    NbRenforts = 0;
    RegimentsRegion[1].etat = 0;
    NbRegimentsRegion = 5;
    NbRegimentsNmi = 0;

    ASSERT_TRUE(ChargementPartie(9));
    EXPECT_EQ(Contenu(arbre.Racine() / "tmp" / "Joueur0"), attendu);
    EXPECT_EQ(Contenu(arbre.Racine() / "Armees" / "Joueur0"),
              (std::map<std::string, std::string>{
                  {"entete_armee.txt", "nbRegiments 2\n"}, {"regiment0.txt", premier}, {"regiment1.txt", second}}));
    EXPECT_EQ(arbre.Lire("Armees/reserve.txt"), "or 1234\nnbReserves 0\n");
    EXPECT_EQ(OrJoueur, 1234);
    EXPECT_EQ(ExperienceHeros, 77);
    EXPECT_EQ(AlliancesEnAttente[2], 1);
    EXPECT_EQ(TableChefs[3].maitre, 0);
    EXPECT_EQ(TableChefs[3].reserve, 3);
    EXPECT_EQ(NbRenforts, 1);
    EXPECT_EQ(TableRenforts[0].copies, 2);
    EXPECT_EQ(NbRegimentsRegion, 2);
    EXPECT_EQ(RegimentsRegion[1].etat, -3);
    EXPECT_EQ(RegimentsRegion[1].surCarte, 1);
    // The path was not kept: none is left to follow.
    EXPECT_EQ(RegimentsRegion[0].nbPoints, -1);
    EXPECT_EQ(TexteRegionAffiche, 1);
    EXPECT_EQ(CampFichiers, 1);
    // The enemy regiments come back with the slot, in place of those of the game being played.
    ASSERT_EQ(NbRegimentsNmi, 1);
    EXPECT_EQ(RegimentsNmi[0].id, 100);
    EXPECT_EQ(RegimentsNmi[0].x, 15);
    EXPECT_STREQ(RegimentsNmi[0].fichier, "nmi100.txt");
}

// The slot keeps its name with its game: the one given, or the one it had when none is given.
TEST_F(Sauvegarde_, LeNomVaAvecLEmplacement) {
    std::string nom;
    ASSERT_TRUE(SauvegardeRegion(0));
    EXPECT_FALSE(Emplacement__Nom(0, &nom));
    ASSERT_TRUE(SauvegardeRegion(0, "Avant le gu\xE9"));
    ASSERT_TRUE(Emplacement__Nom(0, &nom));
    EXPECT_EQ(nom, "Avant le gu\xE9");
    OrJoueur = 5;
    ASSERT_TRUE(SauvegardeRegion(0));
    ASSERT_TRUE(Emplacement__Nom(0, &nom));
    EXPECT_EQ(nom, "Avant le gu\xE9");
    EXPECT_EQ(Ligne(arbre.Lire("sauvegarde/sauvegarde01/zekinfo.txt"), 10), "5");
    // A name file written by hand: its first line, without control characters, at most 32 characters.
    arbre.Ecrire("sauvegarde/sauvegarde01/nom.txt", std::string("a\tb") + std::string(40, 'c') + "\r\nsuite\n");
    ASSERT_TRUE(Emplacement__Nom(0, &nom));
    EXPECT_EQ(nom, "a b" + std::string(29, 'c'));
}

// A slot is refused, with the file at fault, before anything is changed: every file of the tree
// stays as it was and the game's values too; a whole slot then loads. The damage of each case is
// made to a copy of a slot the game saved.
TEST_F(Sauvegarde_, UnEmplacementAbimeEstRefuseSansRienToucher) {
    ASSERT_TRUE(SauvegardeRegion(1, "Bon"));
    ASSERT_TRUE(SauvegardeRegion(2, "Autre"));
    const fs::path slot = Emplacement(1);
    const auto sauve = Contenu(slot);
    const std::string regiment = sauve.at("regiment0.txt"), zekinfo = sauve.at("zekinfo.txt"),
                      posreg = sauve.at("posreg.txt"), variables = sauve.at("variables.txt");
    // The variables without the line of `nom`.
    const auto sans = [&](const std::string& nom) {
        const size_t i = variables.find(nom + " ");
        return variables.substr(0, i) + variables.substr(variables.find('\n', i) + 1);
    };
    const auto coupe = [](const std::string& t) { return t.substr(0, t.size() / 2); };
    // zekinfo with line n (from 1) set to v.
    const auto zek = [&](int n, const std::string& v) {
        std::string t;
        for (int i = 0; i < VALEURS_ZEKINFO; ++i) t += (i + 1 == n ? v : Ligne(zekinfo, i)) + "\n";
        return t;
    };
    // posreg with field k of regiment 0's line set to v.
    const auto pos = [&](int k, const std::string& v) {
        std::string l = Ligne(posreg, 0);
        size_t debut = 0;
        for (int i = 0; i < k; ++i) debut = l.find(',', debut) + 1;
        l.replace(debut, l.find(',', debut) - debut, v);
        return l + "\n" + Ligne(posreg, 1) + "\n";
    };
    struct Cas {
        const char* nom;
        const char* fichier;
        std::string contenu;   // "-": the file is removed
        const char* raison;
    };
    const Cas cas[] = {
        {"sans nomcarte", "nomcarte.txt", "-", "nomcarte.txt manquant"},
        {"nomcarte vide", "nomcarte.txt", "", "nomcarte.txt incorrect"},
        {"nomcarte hors campagne", "nomcarte.txt", "x.txt\n9 0 1 1\n", "nomcarte.txt incorrect"},
        // The region's own file at fault is named, not the slot's nomcarte.txt that leads to it.
        {"region absente", "nomcarte.txt", "..\\Campagnes\\Tutorial\\Region9\\Region.txt\n0 0 1 1\n",
         "..\\Campagnes\\Tutorial\\Region9\\Region.txt non trouv\xE9"},
        {"region abimee", "nomcarte.txt", "..\\Campagnes\\Tutorial\\Region9\\Region.txt\n0 0 1 1\n",
         "Ligne trop longue : terrain, 53 valeurs au lieu de 52, ligne 12, colonne 53 "
         "(..\\Campagnes\\Tutorial\\Region9\\Region.txt)"},
        {"region d'une autre etape", "nomcarte.txt", "..\\Campagnes\\Morvane\\Region5\\Region.txt\n0 0 1 1\n",
         "nomcarte.txt incorrect (r\xE9gion ..\\Campagnes\\Morvane\\Region5\\Region.txt au lieu de "
         "..\\Campagnes\\Tutorial\\Region9\\Region.txt)"},
        {"entete vide", "entete_armee.txt", "", "entete_armee.txt incorrect"},
        {"trop de regiments", "entete_armee.txt", "nbRegiments 13\n", "entete_armee.txt incorrect"},
        {"entete au-dela des entiers", "entete_armee.txt", "nbRegiments 4294967297\n", "entete_armee.txt incorrect"},
        {"entete suivi d'une lettre", "entete_armee.txt", "nbRegiments 1x\n", "entete_armee.txt incorrect"},
        {"entete suivi d'un mot", "entete_armee.txt", "nbRegiments 1 junk\n", "entete_armee.txt incorrect"},
        {"regiment absent", "regiment1.txt", "-", "regiment1.txt manquant"},
        {"regiment coupe", "regiment0.txt", coupe(regiment), "regiment0.txt incorrect (Regiment__leader non d\xE9" "fini : Regim trouv\xE9, ligne 14)"},
        {"regiment vide", "regiment0.txt", "", "regiment0.txt incorrect (Regiment__mort non d\xE9" "fini, fichier vide)"},
        {"unite hors du camp", "regiment0.txt", Remplacer(regiment, "\t\t23 ", "\t\t339 "),
         "regiment0.txt incorrect (unit\xE9 d'objet ma\xEEtre n\xB0" "339 hors du camp, ligne 21)"},
        {"terrain illisible", "regiment0.txt", Remplacer(regiment, "Regiment__foret 1 0", "Regiment__foret x"),
         "regiment0.txt incorrect (Regiment__foret non d\xE9" "fini : Regiment__foret x trouv\xE9, ligne 6)"},
        {"plaine sans fin", "regiment0.txt",
         Remplacer(regiment, "Regiment__plaine 1 0", "Regiment__plaine 2147483647 2147483647"),
         "regiment0.txt incorrect (Valeur hors limites : Regiment__plaine 2147483647 (de -1 \xE0 100), ligne 5)"},
        {"plaine gratuite", "regiment0.txt", Remplacer(regiment, "Regiment__plaine 1 0", "Regiment__plaine 0 0"),
         "regiment0.txt incorrect (Valeur hors limites : Regiment__plaine 0 0 (un terrain ne se traverse pas sans "
         "points), ligne 5)"},
        {"marche forcee sans fin", "regiment0.txt",
         Remplacer(regiment, "Regiment__marcheForcee 0 1", "Regiment__marcheForcee 2147483647 1"),
         "regiment0.txt incorrect (Valeur hors limites : Regiment__marcheForcee 2147483647 (de -1 \xE0 100), ligne 12)"},
        {"points sans fin", "regiment0.txt",
         Remplacer(regiment, "Regiment__pointsAction 4", "Regiment__pointsAction 2147483647"),
         "regiment0.txt incorrect (Valeur hors limites : Regiment__pointsAction 2147483647 (de 1 \xE0 99), ligne 3)"},
        {"points negatifs", "regiment1.txt",
         Remplacer(sauve.at("regiment1.txt"), "Regiment__pointsAction 4", "Regiment__pointsAction -1"),
         "regiment1.txt incorrect (Valeur hors limites : Regiment__pointsAction -1 (de 1 \xE0 99), ligne 3)"},
        {"chef hors des maitres", "regiment0.txt", Remplacer(regiment, "Regiment__leader 5", "Regiment__leader 2147483647"),
         "regiment0.txt incorrect (Valeur hors limites : Regiment__leader 2147483647 (de -1 \xE0 599), ligne 14)"},
        {"posreg coupe", "posreg.txt", coupe(posreg), "posreg.txt incorrect (r\xE9giments : 2 lignes de 18 nombres attendues)"},
        {"posreg vide", "posreg.txt", "", "posreg.txt incorrect (r\xE9giments : 2 lignes de 18 nombres attendues)"},
        {"posreg au plus grand entier", "posreg.txt", pos(0, "2147483647"),
         "posreg.txt incorrect (r\xE9giment 0, x 2147483647, ligne 1)"},
        {"posreg hors de la carte", "posreg.txt", pos(1, "40"), "posreg.txt incorrect (r\xE9giment 0, y 40, ligne 1)"},
        {"vue sans fin", "posreg.txt", pos(2, "100000"), "posreg.txt incorrect (r\xE9giment 0, vue 100000, ligne 1)"},
        {"etat inconnu", "posreg.txt", pos(14, "7"), "posreg.txt incorrect (r\xE9giment 0, etat 7, ligne 1)"},
        // The wait and the points against what the game writes: a wait past a turn's points froze
        // the company for good.
        {"attente sans fin", "posreg.txt", pos(13, "10000"), "posreg.txt incorrect (r\xE9giment 0, attente 10000, ligne 1)"},
        {"attente au-dela des points", "posreg.txt", pos(13, "10"), "posreg.txt incorrect (r\xE9giment 0, attente 10, ligne 1)"},
        {"points d'un tour au-dela", "posreg.txt", pos(7, "100"), "posreg.txt incorrect (r\xE9giment 0, pointsAction 100, ligne 1)"},
        {"points restants au-dela", "posreg.txt", pos(6, "110"), "posreg.txt incorrect (r\xE9giment 0, pointsCourants 110, ligne 1)"},
        {"points restants en dette", "posreg.txt", pos(6, "-101"), "posreg.txt incorrect (r\xE9giment 0, pointsCourants -101, ligne 1)"},
        {"mort inconnue", "regiment0.txt", Remplacer(regiment, "Regiment__mort 0", "Regiment__mort -1"),
         "regiment0.txt incorrect (Valeur hors limites : Regiment__mort -1 (de 0 \xE0 1), ligne 1)"},
        {"mort au-dela", "regiment1.txt", Remplacer(sauve.at("regiment1.txt"), "Regiment__mort 0", "Regiment__mort 2147483647"),
         "regiment1.txt incorrect (Valeur hors limites : Regiment__mort 2147483647 (de 0 \xE0 1), ligne 1)"},
        {"plaine en tours seulement", "regiment0.txt", Remplacer(regiment, "Regiment__plaine 1 0", "Regiment__plaine 0 1"),
         "regiment0.txt incorrect (Valeur hors limites : Regiment__plaine 0 1 (un terrain ne se traverse pas sans points), ligne 5)"},
        {"or negatif", "zekinfo.txt", zek(11, "-100000000"), "zekinfo.txt incorrect (ligne 11, or -100000000)"},
        {"or au-dela", "zekinfo.txt", zek(11, "100000001"), "zekinfo.txt incorrect (ligne 11, or 100000001)"},
        {"region au-dela des entiers", "nomcarte.txt", "..\\Campagnes\\Tutorial\\Region9\\Region.txt\n0 0 2147483648 1\n",
         "nomcarte.txt incorrect"},
        {"region hors des neuf", "nomcarte.txt", "..\\Campagnes\\Tutorial\\Region9\\Region.txt\n0 0 10 1\n",
         "nomcarte.txt incorrect"},
        {"region zero", "nomcarte.txt", "..\\Campagnes\\Tutorial\\Region9\\Region.txt\n0 0 0 1\n", "nomcarte.txt incorrect"},
        {"camp au-dela des entiers", "nomcarte.txt", "..\\Campagnes\\Tutorial\\Region9\\Region.txt\n0 0 1 4294967297\n",
         "nomcarte.txt incorrect"},
        {"zekinfo coupe", "zekinfo.txt", coupe(zekinfo), "zekinfo.txt incorrect"},
        {"zekinfo vide", "zekinfo.txt", "", "zekinfo.txt incorrect"},
        {"alliance inconnue", "zekinfo.txt", zek(1, "7"), "zekinfo.txt incorrect (ligne 1, alliance 7)"},
        {"chef hors de la liste", "zekinfo.txt", zek(12, "600"), "zekinfo.txt incorrect (ligne 12, chef 600)"},
        {"cote d'entree", "zekinfo.txt", zek(15, "9"), "zekinfo.txt incorrect (ligne 15, point d'entr\xE9" "e 9)"},
        {"section de renfort inconnue", "zekinfo.txt", zek(49, "599"),
         "zekinfo.txt incorrect (ligne 49, section de renfort 599)"},
        {"experience", "zekinfo.txt", zek(79, "-1"), "zekinfo.txt incorrect (ligne 79, exp\xE9rience -1)"},
        {"sans ennemis", "ennemis.txt", "-", "ennemis.txt manquant"},
        {"ennemis coupes", "ennemis.txt", coupe(ENNEMIS), "ennemis.txt incorrect (erreur joueur regiment n\xB0 0, ligne 6)"},
        {"fichier ennemi absent", "nmi100.txt", "-", "nmi100.txt manquant"},
        {"fichier ennemi coupe", "nmi100.txt", coupe(sauve.at("nmi100.txt")), "nmi100.txt incorrect (Regiment__id non d\xE9" "fini : Regiment__id trouv\xE9, ligne 15)"},
        {"fichier ennemi en chemin", "ennemis.txt", Remplacer(ENNEMIS, "nmi100.txt", "..\\..\\ini\\mv.ini"),
         "ennemis.txt incorrect (erreur fichier regiment n\xB0 0, ligne 3)"},
        {"fichier ennemi d'un autre", "ennemis.txt", Remplacer(ENNEMIS, "nmi100.txt", "posreg.txt"),
         "ennemis.txt incorrect (fichier posreg.txt)"},
        {"fichier ennemi sur un lecteur", "ennemis.txt", Remplacer(ENNEMIS, "nmi100.txt", "c:nmi100.txt"),
         "ennemis.txt incorrect (erreur fichier regiment n\xB0 0, ligne 3)"},
        {"fichier ennemi a caractere de controle", "ennemis.txt", Remplacer(ENNEMIS, "nmi100.txt", "nmi\x01" "100.txt"),
         "ennemis.txt incorrect (fichier nmi\x01" "100.txt)"},
        {"fichier ennemi a deux points de suite", "ennemis.txt", Remplacer(ENNEMIS, "nmi100.txt", "nmi..txt"),
         "ennemis.txt incorrect (fichier nmi..txt)"},
        {"uniques coupes", "uniques.txt", "Nombre de lieux uniques : 1\nNom : Ferme\n", "uniques.txt incorrect (Format non respect\xE9 : TEXTE du lieu unique ..., fin du fichier apr\xE8s la ligne 2)"},
        {"uniques vides", "uniques.txt", "", "uniques.txt incorrect (Format non respect\xE9 : Nombre de lieux uniques : ..., fichier vide)"},
        {"variables coupees", "variables.txt", variables.substr(0, variables.size() - 3),
         "variables.txt incorrect (chargement de variable impossible : \"NiveauPeur 0\", ligne 89)"},
        {"variable inconnue", "variables.txt", "NiveauInconnu 1 1\n" + variables,
         "variables.txt incorrect (La variable NiveauInconnu est inconnue, ligne 1)"},
        {"variable manquante", "variables.txt", sans("NiveauChateau"), "variables.txt incorrect (La variable NiveauChateau manque)"},
        {"variables d'un autre jeu seulement", "variables.txt", "NiveauChateau 1 1\nNiveauSoin 1 1\n",
         "variables.txt incorrect (La variable NiveauDonjon manque, et 86 autres)"},
        {"variable deux fois", "variables.txt", variables + "NiveauDonjon 3 3\n",
         "variables.txt incorrect (La variable NiveauDonjon est d\xE9j\xE0 donn\xE9" "e \xE0 la ligne 2, ligne 90)"},
        {"sans variables", "variables.txt", "-", "variables.txt manquant"},
        {"chateau negatif", "variables.txt", "NiveauChateau -5 -5\n",
         "variables.txt incorrect (Valeur hors limites : NiveauChateau -5 (de 1 \xE0 3), ligne 1)"},
        {"chateau sans niveau", "variables.txt", "NiveauChateau 0 0\n",
         "variables.txt incorrect (Valeur hors limites : NiveauChateau 0 (de 1 \xE0 3), ligne 1)"},
        {"chateau au-dela", "variables.txt", "NiveauChateau 99 99\n",
         "variables.txt incorrect (Valeur hors limites : NiveauChateau 99 (de 1 \xE0 3), ligne 1)"},
        {"amelioration au-dela", "variables.txt", "NiveauChateau 1 1\nNiveauArmes 2147483647 0\n",
         "variables.txt incorrect (Valeur hors limites : NiveauArmes 2147483647 (de 0 \xE0 9), ligne 2)"},
        {"sans reserve", "reserve.txt", "-", "reserve.txt manquant"},
    };
    arbre.Ecrire("tmp/Joueur0/encours.txt", "la partie en cours");
    arbre.Ecrire("ini/Configuration.ini", "0\n640\n480\n");
    fs::remove(arbre.Racine() / "Campagnes" / "Morvane" / "Region5" / "Region.txt");
    OrJoueur = 42;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(slot);
        for (const auto& [nom, contenu] : sauve) arbre.Ecrire("sauvegarde/sauvegarde02/" + nom, contenu);
        if (c.contenu == "-") fs::remove(slot / c.fichier);
        else arbre.Ecrire(std::string("sauvegarde/sauvegarde02/") + c.fichier, c.contenu);
        if (std::string(c.nom) == "region absente")
            fs::rename(arbre.Racine() / "Campagnes/Tutorial/Region9/Region.txt", arbre.Racine() / "Region9.txt");
        const std::string region = arbre.Lire("Campagnes/Tutorial/Region9/Region.txt");
        if (std::string(c.nom) == "region abimee") {
            std::string abimee = region;
            size_t ligne12 = 0;
            for (int i = 0; i < 11; ++i) ligne12 = abimee.find('\n', ligne12) + 1;
            abimee.insert(abimee.find_first_of("\r\n", ligne12), " 0");
            arbre.Ecrire("Campagnes/Tutorial/Region9/Region.txt", abimee);
        }
        const auto avant = ContenuDossier(arbre.Racine());
        std::string erreur;
        EXPECT_FALSE(Emplacement__Verifier(1, &erreur));
        EXPECT_EQ(erreur, std::string("sauvegarde02 : ") + c.raison);
        EXPECT_FALSE(ChargementPartie(1));
        EXPECT_EQ(ContenuDossier(arbre.Racine()), avant);
        EXPECT_EQ(OrJoueur, 42);
        if (std::string(c.nom) == "region absente")
            fs::rename(arbre.Racine() / "Region9.txt", arbre.Racine() / "Campagnes/Tutorial/Region9/Region.txt");
        if (std::string(c.nom) == "region abimee") arbre.Ecrire("Campagnes/Tutorial/Region9/Region.txt", region);
    }
    std::string erreur;
    EXPECT_FALSE(Emplacement__Verifier(4, &erreur));
    EXPECT_EQ(erreur, "sauvegarde05 : sauvegarde absente");
    // A whole slot loads next.
    ASSERT_TRUE(ChargementPartie(2));
    EXPECT_EQ(OrJoueur, 1234);
}

// A file name in a slot is never a path: a file of slot 1 whose name climbs into slot 2 is not
// copied anywhere when slot 1 is loaded, nor carried into the next save; names the game's files
// cannot have are refused in the enemy file.
TEST_F(Sauvegarde_, UnNomDeFichierNEstJamaisUnChemin) {
    ASSERT_TRUE(SauvegardeRegion(0));
    ASSERT_TRUE(SauvegardeRegion(1));
    const auto deux = Contenu(Emplacement(1));
    const std::string piege = "x\\..\\..\\..\\Sauvegarde\\sauvegarde02\\zekinfo.txt";
    arbre.Ecrire("sauvegarde/sauvegarde01/" + piege, "1\n2\n");
    arbre.Ecrire("sauvegarde/sauvegarde01/..\\..\\..\\evade.txt", "dehors");
    const auto avant = ContenuDossier(arbre.Racine());
    ASSERT_TRUE(ChargementPartie(0));
    EXPECT_EQ(Contenu(Emplacement(1)), deux);
    for (const auto& [chemin, contenu] : ContenuDossier(arbre.Racine()))
        if (avant.count(chemin) == 0) {
            EXPECT_NE(contenu, "1\n2\n") << chemin;
        }
    EXPECT_FALSE(fs::exists(arbre.Racine().parent_path() / "evade.txt"));
    ASSERT_TRUE(SauvegardeRegion(0));
    EXPECT_FALSE(fs::exists(Emplacement(0) / piege));
    EXPECT_EQ(Contenu(Emplacement(0)).size(), Contenu(Emplacement(1)).size());

    for (const std::string& nom : {std::string("a\\b.txt"), std::string("..evade"), std::string("c:d.txt"),
                                   std::string("nom\x01.txt"), std::string("Regiment3.TXT"), std::string("NOM.txt")}) {
        SCOPED_TRACE(nom);
        arbre.Ecrire("sauvegarde/sauvegarde01/ennemis.txt", Remplacer(ENNEMIS, "nmi100.txt", nom));
        arbre.Ecrire("sauvegarde/sauvegarde01/" + nom, LireFichier(DONNEES / "Armees/Regimentsnmi/tuto100.txt"));
        std::string erreur;
        EXPECT_FALSE(Emplacement__Verifier(0, &erreur));
        EXPECT_EQ(erreur.rfind("sauvegarde01 : ennemis.txt incorrect", 0), 0u) << erreur;
    }
}

// A save stopped between its two renames is completed the next time the slot is read; stopped
// before, the old slot is kept.
TEST_F(Sauvegarde_, UnArretEntreLesRenommagesEstRepare) {
    ASSERT_TRUE(SauvegardeRegion(3));
    const fs::path dossier = arbre.Racine() / "sauvegarde";
    OrJoueur = 999;
    ASSERT_TRUE(SauvegardeRegion(4));
    // The old slot moved aside, the new one complete beside it.
    fs::rename(dossier / "sauvegarde04", dossier / "sauvegarde04.old");
    fs::rename(dossier / "sauvegarde05", dossier / "sauvegarde04.tmp");
    EXPECT_TRUE(Emplacement__Verifier(3, nullptr));
    EXPECT_FALSE(fs::exists(dossier / "sauvegarde04.old"));
    EXPECT_EQ(Ligne(LireFichier(dossier / "sauvegarde04" / "zekinfo.txt"), 10), "999");
    // A half-written new slot beside the old one is not taken.
    fs::create_directories(dossier / "sauvegarde04.tmp");
    EXPECT_TRUE(Emplacement__Verifier(3, nullptr));
    ASSERT_TRUE(ChargementPartie(3));
    EXPECT_EQ(OrJoueur, 999);
}

// What a write cut short leaves is put right at start-up: a temporary file removed, a file set
// aside put back when its place is empty, removed when the new one took it; each slot whole.
TEST_F(Sauvegarde_, LesRestesDUneEcritureCoupeeSontRepares) {
    // A save cut short while its new slot was written; another between the old slot set aside and
    // the new one renamed in, whose new slot holds only its name: not a game, so the old slot stays.
    ASSERT_TRUE(SauvegardeRegion(2, "Trois"));
    fs::create_directories(Emplacement(2).string() + ".tmp");
    ASSERT_TRUE(SauvegardeRegion(4, "Cinq"));
    fs::rename(Emplacement(4), Emplacement(4).string() + ".old");
    arbre.Ecrire("sauvegarde/sauvegarde05.tmp/nom.txt", "Cinq bis\n");
    arbre.Ecrire("tmp/Joueur0/regiment0.txt.tmp", "coupe");
    arbre.Ecrire("tmp/Joueur0/regiment1.txt.old", "ancien");
    arbre.Ecrire("Armees/Joueur0/regiment0.txt.old", "ancien");
    arbre.Ecrire("Armees/reserve.txt.tmp", "coupe");
    arbre.Ecrire("ini/variables.txt.tmp", "coupe");
    arbre.Ecrire("Sauvegarde/NOMS.TXT.tmp", "coupe");
    fs::remove(arbre.Racine() / "tmp/Joueur0/regiment1.txt");
    // FIFOs at such names go too, an ".old" one never moved into its file's place.
    fs::create_directories(arbre.Racine() / "sections");
    for (const char* fifo : {"sections/Empire.txt.tmp", "tmp/Joueur0/posreg.txt.tmp", "tmp/Joueur0/nomcarte.txt.old"})
        ASSERT_EQ(::mkfifo((arbre.Racine() / fifo).c_str(), 0644), 0) << fifo;
    fs::remove(arbre.Racine() / "tmp/Joueur0/nomcarte.txt");
    Ecritures__Reparer();
    EXPECT_FALSE(fs::exists(fs::symlink_status(arbre.Racine() / "tmp/Joueur0/nomcarte.txt")));
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment1.txt"), "ancien");
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/regiment0.txt"), premier);
    EXPECT_EQ(arbre.Lire("Armees/Joueur0/regiment0.txt"), "ancien");
    std::string nom;
    EXPECT_TRUE(Emplacement__Nom(2, &nom));
    EXPECT_EQ(nom, "Trois");
    EXPECT_TRUE(Emplacement__Nom(4, &nom));
    EXPECT_EQ(nom, "Cinq");
    for (const auto& e : fs::recursive_directory_iterator(arbre.Racine())) {
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        EXPECT_NE(e.path().extension(), ".old") << e.path();
    }
}

// A whole slot set aside as ".old" beside a ".tmp" of junk: opening a list (which puts the slot
// right) keeps the old game and removes the junk; the slot then loads.
TEST_F(Sauvegarde_, UnTmpQuiNEstPasUnePartieNeRemplacePasLeOld) {
    OrJoueur = 321;
    ASSERT_TRUE(SauvegardeRegion(0, "Entier"));
    const auto entier = Contenu(Emplacement(0));
    fs::rename(Emplacement(0), Emplacement(0).string() + ".old");
    arbre.Ecrire("sauvegarde/sauvegarde01.tmp/zekinfo.txt", "rebut");
    std::string nom;
    ASSERT_TRUE(Emplacement__Nom(0, &nom));
    EXPECT_EQ(nom, "Entier");
    EXPECT_EQ(Contenu(Emplacement(0)), entier);
    EXPECT_FALSE(fs::exists(Emplacement(0).string() + ".tmp"));
    EXPECT_FALSE(fs::exists(Emplacement(0).string() + ".old"));
    OrJoueur = 0;
    ASSERT_TRUE(ChargementPartie(0));
    EXPECT_EQ(OrJoueur, 321);
}

// Links are never followed when a slot is read: a slot file that is a link to a whole regiment
// file outside the player's folder, a slot folder that is a link to a whole slot, and the same
// set aside as ".old" or ".tmp", are refused and nothing is changed.
TEST_F(Sauvegarde_, UnLienDansUnEmplacementEstRefuse) {
    ASSERT_TRUE(SauvegardeRegion(0, "Un"));
    ASSERT_TRUE(SauvegardeRegion(1, "Deux"));
    const fs::path dehors = arbre.Racine().parent_path() / (arbre.Racine().filename().string() + "-dehors");
    fs::create_directories(dehors);
    struct Nettoyage {
        fs::path p;
        ~Nettoyage() { fs::remove_all(p); }
    } nettoyage{dehors};
    fs::copy_file(Emplacement(0) / "regiment0.txt", dehors / "regiment0.txt");
    fs::copy(Emplacement(1), dehors / "emplacement", fs::copy_options::recursive);
    fs::remove(Emplacement(0) / "regiment0.txt");
    fs::create_symlink(dehors / "regiment0.txt", Emplacement(0) / "regiment0.txt");
    fs::remove_all(Emplacement(1));
    fs::create_directory_symlink(dehors / "emplacement", Emplacement(1));
    OrJoueur = 42;
    const auto avant = ContenuDossier(arbre.Racine());
    std::string erreur;
    EXPECT_FALSE(Emplacement__Verifier(0, &erreur));
    EXPECT_EQ(erreur, "sauvegarde01 : regiment0.txt incorrect (lien ou fichier sp\xE9" "cial)");
    EXPECT_FALSE(ChargementPartie(0));
    EXPECT_FALSE(Emplacement__Verifier(1, &erreur));
    EXPECT_EQ(erreur, "sauvegarde02 : lien ou fichier sp\xE9" "cial");
    EXPECT_FALSE(ChargementPartie(1));
    std::string nom;
    EXPECT_FALSE(Emplacement__Nom(1, &nom));
    EXPECT_EQ(ContenuDossier(arbre.Racine()), avant);
    EXPECT_EQ(OrJoueur, 42);

    // The linked folder set aside, a ".tmp" that links to a whole slot beside it: the repair
    // takes neither for the slot's game and removes both links, and the folder outside is whole.
    fs::rename(Emplacement(1), Emplacement(1).string() + ".old");
    fs::create_directory_symlink(dehors / "emplacement", Emplacement(1).string() + ".tmp");
    EXPECT_FALSE(Emplacement__Verifier(1, &erreur));
    EXPECT_EQ(erreur, "sauvegarde02 : sauvegarde absente");
    EXPECT_FALSE(fs::exists(fs::symlink_status(Emplacement(1).string() + ".tmp")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Emplacement(1).string() + ".old")));
    EXPECT_TRUE(fs::exists(dehors / "emplacement" / "zekinfo.txt"));
}

// A slot file that is a FIFO or a link to /dev/zero is refused as soon as it is seen, never read;
// one saved with a UTF-8 byte-order mark is read.
TEST_F(Sauvegarde_, UnFichierSpecialDansUnEmplacementEstRefuse) {
    ASSERT_TRUE(SauvegardeRegion(0, "Un"));
    const fs::path variables = Emplacement(0) / "variables.txt";
    const std::string texte = LireFichier(variables);
    for (const bool fifo : {true, false}) {
        fs::remove(variables);
        if (fifo) ASSERT_EQ(::mkfifo(variables.c_str(), 0644), 0);
        else fs::create_symlink("/dev/zero", variables);
        std::string erreur;
        EXPECT_FALSE(Emplacement__Verifier(0, &erreur));
        EXPECT_EQ(erreur, "sauvegarde01 : variables.txt incorrect (lien ou fichier sp\xE9" "cial)");
        EXPECT_FALSE(ChargementPartie(0));
    }
    fs::remove(variables);
    std::ofstream(variables, std::ios::binary) << "\xEF\xBB\xBF" << texte;
    std::string erreur;
    EXPECT_TRUE(Emplacement__Verifier(0, &erreur)) << erreur;
    EXPECT_TRUE(ChargementPartie(0));
}

namespace {

// The same game played from a player's folder of its own, apart from the tree, with a folder
// outside both where planted links lead.
class SauvegardeJoueur : public Sauvegarde_ {
  protected:
    DossierTemporaire joueur, dehors;
    void SetUp() override {
        Sauvegarde_::SetUp();
        ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    }
    void TearDown() override {
        ::setenv("MORVANE_UTILISATEUR", "", 1);
        Sauvegarde_::TearDown();
    }
    // The entry of the player's folder replaced by a link to `cible` outside: a copy of what stood
    // there (a folder), a file of its own otherwise.
    void Planter(const std::string& relatif, const std::string& cible, bool dossier) const {
        const fs::path lien = joueur.Racine() / relatif, vers = dehors.Racine() / cible;
        if (dossier) {
            fs::create_directories(vers);
            if (fs::exists(lien)) fs::copy(lien, vers, fs::copy_options::recursive);
            dehors.Ecrire(cible + "/dehors.txt", "dehors");
            fs::remove_all(lien);
            fs::create_directories(lien.parent_path());
            fs::create_directory_symlink(vers, lien);
        } else {
            dehors.Ecrire(cible, "dehors " + cible);
            fs::create_directories(lien.parent_path());
            fs::create_symlink(vers, lien);
        }
    }
};

}  // namespace

// A link planted in the player's folder in the place of a temporary file or of a working folder: a
// save and a load go on without a step through it (the link replaced by a file or a real folder),
// and what it leads to outside stays byte for byte.
TEST_F(SauvegardeJoueur, UnLienPlanteNeMeneRienAuDehors) {
    ASSERT_TRUE(SauvegardeRegion(0, "Un"));
    ASSERT_TRUE(ChargementPartie(0));
    struct Cas {
        const char* lien;
        bool dossier;
    };
    // (The army's regiment files are written back through their temporaries by a battle: tested
    // with the write-back.)
    const Cas cas[] = {
        {"ini/variables.txt.tmp", false},       {"Armees/reserve.txt.tmp", false},
        {"tmp/Joueur0/zekinfo.txt.tmp", false}, {"tmp/Joueur0/posreg.txt.tmp", false},
        {"tmp", true},                          {"tmp/Joueur0", true},
        {"Armees", true},                       {"Armees/joueur0", true},
        {"ini", true},                          {"sections", true},
        {"Campagnes", true},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lien);
        Planter(c.lien, "cible" + std::to_string(n++), c.dossier);
        const auto avant = ContenuDossier(dehors.Racine());
        OrJoueur = 500 + n;
        testing::internal::CaptureStderr();
        const bool sauve = SauvegardeRegion(0, "Deux");
        OrJoueur = 0;
        const bool charge = ChargementPartie(0);
        const std::string rapports = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(sauve) << rapports;
        EXPECT_TRUE(charge) << rapports;
        EXPECT_EQ(OrJoueur, 500 + n);
        EXPECT_EQ(ContenuDossier(dehors.Racine()), avant);
        for (const auto& e : fs::recursive_directory_iterator(joueur.Racine())) EXPECT_FALSE(e.is_symlink()) << e.path();
        if (c.dossier && std::string(c.lien).find('.') == std::string::npos) {
            EXPECT_TRUE(fs::is_directory(joueur.Racine() / c.lien));
            // Said under the game's own spelling of the folder.
            std::string attendu = std::string("Liens remplac\xC3\xA9s par des dossiers : ..\\") + Remplacer(c.lien, "/", "\\");
            std::string bas = rapports;
            for (std::string* t : {&attendu, &bas})
                for (char& ch : *t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_NE(bas.find(attendu), std::string::npos) << rapports;
        }
    }
}

// At start-up, links standing as working folders or as leftovers of a write are removed, never
// followed: the folders become real ones (said once the window is up), the leftovers go, and
// nothing outside is removed or changed.
TEST_F(SauvegardeJoueur, LaReparationRetireLesLiensEtRienDehors) {
    ASSERT_TRUE(SauvegardeRegion(0, "Un"));
    ASSERT_TRUE(ChargementPartie(0));
    Planter("tmp", "tmp", true);
    dehors.Ecrire("tmp/Joueur0/regiment0.txt.tmp", "dehors");
    dehors.Ecrire("tmp/Joueur0/regiment1.txt.old", "dehors");
    Planter("Armees/joueur0/regiment0.txt.tmp", "a", false);
    Planter("Armees/joueur0/regiment5.txt.old", "b", false);
    Planter("ini/variables.txt.old", "c", false);
    Planter("Armees/reserve.txt.tmp", "d", false);
    Planter("sauvegarde/NOMS.TXT.tmp", "e", false);
    Planter("sauvegarde/sauvegarde02.old", "emplacement", true);
    const auto avant = ContenuDossier(dehors.Racine());
    Ecritures__Reparer();
    EXPECT_EQ(ContenuDossier(dehors.Racine()), avant);
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(joueur.Racine() / "tmp")));
    for (const auto& e : fs::recursive_directory_iterator(joueur.Racine())) {
        EXPECT_FALSE(e.is_symlink()) << e.path();
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        EXPECT_NE(e.path().extension(), ".old") << e.path();
    }
    testing::internal::CaptureStderr();
    Ecritures__Rapport();
    Ecritures__Rapport();   // once
    const std::string rapports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rapports, "Ecritures__Reparer(): Liens remplac\xC3\xA9s par des dossiers : ..\\tmp\n");
    // The game goes on from the tree's copy and the slot.
    EXPECT_TRUE(ChargementPartie(0));
}

// A folder standing at a write's temporary name would stop every write of that file: the start-up
// repair takes it away with what it holds (a link in it removed, never followed), the slots' own
// folders left to the slots' repair; a load and a save do the same first.
TEST_F(SauvegardeJoueur, LesDossiersAuxNomsTemporairesSontEnleves) {
    ASSERT_TRUE(SauvegardeRegion(0, "Un"));
    dehors.Ecrire("garde/f.txt", "dehors");
    // Where the game writes them, in the spelling of the player's folders.
    for (const char* d : {"..\\ini\\variables.txt.tmp", "..\\Armees\\Joueur0\\regiment0.txt.tmp",
                          "..\\tmp\\Joueur0\\posreg.txt.old", "..\\sauvegarde\\NOMS.TXT.tmp", "..\\sections\\Empire.txt.tmp"}) {
        const fs::path dossier = Chemin_Ecriture(d);
        fs::create_directories(dossier / "dedans");
        std::ofstream(dossier / "dedans/f.txt") << "reste";
        fs::create_directory_symlink(dehors.Racine() / "garde", dossier / "lien");
    }
    const auto avant = ContenuDossier(dehors.Racine());
    Ecritures__Reparer();
    EXPECT_EQ(ContenuDossier(dehors.Racine()), avant);
    for (const auto& e : fs::recursive_directory_iterator(joueur.Racine())) {
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        EXPECT_NE(e.path().extension(), ".old") << e.path();
    }
    EXPECT_TRUE(fs::is_directory(joueur.Racine() / "sauvegarde/sauvegarde01"));
    // Made again while the game runs: a load and a save still write their files.
    fs::create_directories(fs::path(Chemin_Ecriture("..\\ini\\variables.txt.tmp")) / "dedans");
    OrJoueur = 0;
    ASSERT_TRUE(ChargementPartie(0));
    EXPECT_FALSE(fs::exists(Chemin_Ecriture("..\\ini\\variables.txt.tmp")));
    fs::create_directories(Chemin_Ecriture("..\\tmp\\Joueur0\\zekinfo.txt.tmp"));
    EXPECT_TRUE(SauvegardeRegion(0, "Deux"));
    EXPECT_EQ(ContenuDossier(dehors.Racine()), avant);
}

// A saves folder that is a link to a folder elsewhere is refused for saving and loading alike,
// naming it; nothing is written there, nothing read or removed through it, by the repair either.
TEST_F(SauvegardeJoueur, UnDossierDeSauvegardesLieEstRefuse) {
    ASSERT_TRUE(SauvegardeRegion(0, "Un"));
    const fs::path sauvegardes = joueur.Racine() / "sauvegarde";
    fs::copy(sauvegardes, dehors.Racine() / "sauvegarde", fs::copy_options::recursive);
    dehors.Ecrire("sauvegarde/sauvegarde03.old/zekinfo.txt", "reste");
    dehors.Ecrire("sauvegarde/sauvegarde04.tmp/zekinfo.txt", "reste");
    dehors.Ecrire("sauvegarde/NOMS.TXT.tmp", "reste");
    fs::remove_all(sauvegardes);
    fs::create_directory_symlink(dehors.Racine() / "sauvegarde", sauvegardes);
    const auto avant = ContenuDossier(dehors.Racine());
    OrJoueur = 77;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SauvegardeRegion(0, "Deux"));
    EXPECT_FALSE(SauvegardeRegion(5, "Six"));
    EXPECT_FALSE(ChargementPartie(0));
    std::string erreur, nom;
    EXPECT_FALSE(Emplacement__Verifier(0, &erreur));
    EXPECT_FALSE(Emplacement__Nom(0, &nom));
    EXPECT_TRUE(Sauvegardes__Refusees());
    Ecritures__Reparer();
    const std::string rapports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(erreur, "Sauvegarde : lien ou fichier sp\xE9" "cial");
    EXPECT_NE(rapports.find("SauvegardeRegion(): Sauvegarde : lien ou fichier sp\xC3\xA9" "cial, la sauvegarde n'est pas faite"),
              std::string::npos)
        << rapports;
    EXPECT_NE(rapports.find("ChargementPartie(): Sauvegarde impossible \xC3\xA0 reprendre : Sauvegarde : lien ou fichier sp\xC3\xA9"
                            "cial"),
              std::string::npos)
        << rapports;
    EXPECT_EQ(OrJoueur, 77);
    EXPECT_EQ(ContenuDossier(dehors.Racine()), avant);
    EXPECT_TRUE(fs::is_symlink(sauvegardes));
}

TEST(FichiersDeTravail, ZekinfoSoixanteDixNeufLignes) {
    // Line 47 is the number of reinforcements.
    auto texte = [](int renforts) {
        std::string t;
        for (int i = 0; i < 79; ++i) t += std::to_string(i == 47 ? renforts : i - 20) + "\n";
        return t;
    };
    std::array<int32_t, VALEURS_ZEKINFO> v{};
    ASSERT_TRUE(Zekinfo__Lire(texte(10), &v));
    EXPECT_EQ(v[0], -20);
    EXPECT_EQ(v[78], 58);
    EXPECT_TRUE(Zekinfo__Lire(texte(0) + "\r\n\n", &v));
    EXPECT_FALSE(Zekinfo__Lire(texte(0).substr(0, texte(0).size() - 1), &v));   // the last line cut
    EXPECT_FALSE(Zekinfo__Lire(texte(0) + "80\n", &v));
    EXPECT_FALSE(Zekinfo__Lire("", &v));
    EXPECT_FALSE(Zekinfo__Lire(texte(11), &v));   // more reinforcements than the table holds
    EXPECT_FALSE(Zekinfo__Lire(texte(-1), &v));
}

TEST(FichiersDeTravail, PosregUneLigneDeDixHuitParRegiment) {
    std::array<std::array<int32_t, CHAMPS_POSREG>, 12> l{};
    const std::string ligne = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18\n";
    EXPECT_TRUE(Posreg__Lire(ligne + ligne, 2, &l));
    EXPECT_EQ(l[1][17], 18);
    EXPECT_TRUE(Posreg__Lire("", 0, &l));
    EXPECT_FALSE(Posreg__Lire(ligne, 2, &l));
    EXPECT_FALSE(Posreg__Lire(ligne + ligne, 1, &l));
    EXPECT_FALSE(Posreg__Lire("1,2,3\n", 1, &l));
    EXPECT_FALSE(Posreg__Lire(ligne, 13, &l));
    std::string douze;
    for (int i = 0; i < 12; ++i) douze += ligne;
    EXPECT_TRUE(Posreg__Lire(douze, 12, &l));
}

}  // namespace
