#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "arbre_temporaire.h"
#include "platform/fichiers.h"
#include "platform/fichiers_marques.h"

namespace {

TEST(Chemins, ChaqueComposantSansEgardALaCasse) {
    ArbreTemporaire arbre;
    arbre.Ecrire("ini/MV.INI", "x");
    arbre.Ecrire("Sprite/Soldat.spr", "y");
    EXPECT_EQ(Chemin_Resoudre("..\\Ini\\mv.ini"), "../ini/MV.INI");
    EXPECT_EQ(Chemin_Resoudre("../INI/Mv.Ini"), "../ini/MV.INI");
    EXPECT_EQ(Chemin_Resoudre("..\\sprite\\soldat.SPR"), "../Sprite/Soldat.spr");
    // Components that do not exist keep their spelling, after the ones that do.
    EXPECT_EQ(Chemin_Resoudre("..\\SPRITE\\Neuf\\a.spr"), "../Sprite/Neuf/a.spr");
    EXPECT_TRUE(Fichier_Existe("..\\INI\\MV.ini"));
    EXPECT_FALSE(Fichier_Existe("..\\INI"));
    EXPECT_TRUE(Repertoire_Existe("..\\INI"));
    EXPECT_EQ(Fichier_TailleChemin("..\\ini\\mv.ini"), 1);
    EXPECT_EQ(Fichier_TailleChemin("..\\ini\\absent.ini"), -1);
}

TEST(Chemins, EcrireSousUneAutreCasseRemplaceLeFichier) {
    ArbreTemporaire arbre;
    arbre.Ecrire("INI/Configuration.ini", "ancien");
    FILE* f = Fichier_Ouvrir("..\\ini\\CONFIGURATION.INI", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("nouveau", f);
    std::fclose(f);
    EXPECT_EQ(arbre.Lire("INI/Configuration.ini"), "nouveau");
    int fichiers = 0;
    for (auto& e : std::filesystem::directory_iterator(arbre.Racine() / "INI")) fichiers += e.is_regular_file();
    EXPECT_EQ(fichiers, 1);
}

TEST(Chemins, DossierAncienChangeApresUneRecherche) {
    // A folder unchanged for long has its listing kept between look-ups: an entry added, renamed
    // or removed afterwards must still show.
    ArbreTemporaire arbre;
    arbre.Ecrire("Vieux/Autre.txt", "a");
    const auto dossier = arbre.Racine() / "Vieux";
    const auto vieillir = [&] {
        std::filesystem::last_write_time(dossier, std::filesystem::last_write_time(dossier) - std::chrono::hours(1));
    };
    vieillir();
    EXPECT_EQ(Chemin_Resoudre("..\\vieux\\NOUVEAU.TXT"), "../Vieux/NOUVEAU.TXT");
    EXPECT_EQ(Chemin_Resoudre("..\\vieux\\autre.TXT"), "../Vieux/Autre.txt");
    arbre.Ecrire("Vieux/Nouveau.txt", "n");
    EXPECT_EQ(Chemin_Resoudre("..\\vieux\\NOUVEAU.TXT"), "../Vieux/Nouveau.txt");
    vieillir();
    EXPECT_EQ(Chemin_Resoudre("..\\vieux\\nouveau.txt"), "../Vieux/Nouveau.txt");
    std::filesystem::rename(dossier / "Nouveau.txt", dossier / "NOUVEAU.txt");
    EXPECT_EQ(Chemin_Resoudre("..\\vieux\\nouveau.txt"), "../Vieux/NOUVEAU.txt");
    vieillir();
    std::filesystem::remove(dossier / "Autre.txt");
    EXPECT_FALSE(Fichier_Existe("..\\vieux\\autre.TXT"));
}

TEST(Chemins, LectureTexteSansRetoursChariot) {
    ArbreTemporaire arbre;
    arbre.Ecrire("a.txt", "un\r\ndeux\r\n\r");
    FILE* f = Fichier_Ouvrir("..\\A.TXT", "rt");
    ASSERT_NE(f, nullptr);
    char ligne[32];
    ASSERT_NE(std::fgets(ligne, sizeof ligne, f), nullptr);
    EXPECT_STREQ(ligne, "un\n");
    ASSERT_NE(std::fgets(ligne, sizeof ligne, f), nullptr);
    EXPECT_STREQ(ligne, "deux\n");
    std::rewind(f);
    ASSERT_NE(std::fgets(ligne, sizeof ligne, f), nullptr);
    EXPECT_STREQ(ligne, "un\n");
    std::fclose(f);
    std::string brut;
    ASSERT_TRUE(Fichier_LireTout("..\\a.txt", &brut));   // binary reads keep every byte
    EXPECT_EQ(brut.size(), 11u);
}

// A text saved by an editor with a UTF-8 byte-order mark reads as the text alone; a binary read
// keeps it. One at the start of a later line (two files put end to end) is left out of the text as
// well, the first such line told to the rappel; one inside a line is text.
TEST(Chemins, MarqueDOrdreUtf8SauteeAuDebutDUnTexte) {
    ArbreTemporaire arbre;
    static std::vector<std::pair<std::string, int>> dites;
    dites.clear();
    Fichier_RappelMarqueOrdre([](const char* chemin, int ligne) { dites.emplace_back(chemin, ligne); });
    arbre.Ecrire("ini/v.txt", "\xEF\xBB\xBFNiveauChateau 1 1\r\n\xEF\xBB\xBFNiveauDonjon 0 1\r\nx\xEF\xBB\xBF\r\n\xEF\xBB\xBF");
    FILE* f = Fichier_Ouvrir("..\\ini\\v.txt", "rt");
    ASSERT_NE(f, nullptr);
    char mot[32] = "";
    ASSERT_EQ(std::fscanf(f, "%31s", mot), 1);
    EXPECT_STREQ(mot, "NiveauChateau");
    char ligne[64];
    ASSERT_NE(std::fgets(ligne, sizeof ligne, f), nullptr);
    ASSERT_NE(std::fgets(ligne, sizeof ligne, f), nullptr);
    EXPECT_STREQ(ligne, "NiveauDonjon 0 1\n");
    std::fclose(f);
    std::string texte;
    ASSERT_TRUE(Fichier_LireTexte("..\\ini\\v.txt", &texte));
    EXPECT_EQ(texte, "NiveauChateau 1 1\r\nNiveauDonjon 0 1\r\nx\xEF\xBB\xBF\r\n");
    EXPECT_EQ(dites, (std::vector<std::pair<std::string, int>>{{"..\\ini\\v.txt", 2}, {"..\\ini\\v.txt", 2}}));
    ASSERT_TRUE(Fichier_LireTout("..\\ini\\v.txt", &texte));
    EXPECT_EQ(texte.substr(0, 4), "\xEF\xBB\xBFN");
    Fichier_RappelMarqueOrdre(nullptr);
}

TEST(Chemins, ListeCopieSuppressionDossier) {
    ArbreTemporaire arbre;
    arbre.Ecrire("Sauvegarde/b.TXT", "b");
    arbre.Ecrire("Sauvegarde/a.txt", "a");
    arbre.Ecrire("Sauvegarde/c.dat", "c");
    EXPECT_EQ(Repertoire_Lister("..\\sauvegarde\\*.txt"), (std::vector<std::string>{"a.txt", "b.TXT"}));
    EXPECT_EQ(Repertoire_Lister("..\\sauvegarde\\?.dat"), (std::vector<std::string>{"c.dat"}));
    EXPECT_TRUE(Repertoire_Lister("..\\absent\\*.*").empty());
    EXPECT_TRUE(Fichier_Copier("..\\Sauvegarde\\a.txt", "..\\sauvegarde\\B.txt", true));
    EXPECT_EQ(arbre.Lire("Sauvegarde/b.TXT"), "a");
    EXPECT_FALSE(Fichier_Copier("..\\Sauvegarde\\c.dat", "..\\sauvegarde\\b.txt", false));
    EXPECT_TRUE(Repertoire_Creer("..\\tmp"));
    EXPECT_TRUE(Repertoire_Creer("..\\TMP"));
    EXPECT_TRUE(Fichier_Copier("..\\Sauvegarde\\c.dat", "..\\Tmp\\c.dat", false));
    EXPECT_TRUE(arbre.Existe("tmp/c.dat"));
    EXPECT_TRUE(Fichier_Supprimer("..\\TMP\\C.DAT"));
    EXPECT_FALSE(arbre.Existe("tmp/c.dat"));
}

// A copy is written whole beside its destination, then renamed over it: at every step a stop could
// cut it at, the destination is the old file or the new one, whole (or none, when there was none),
// and a copy that fails leaves the old file and no temporary.
TEST(Chemins, UneCopieRemplaceLAncienneEnEntierOuPasDuTout) {
    ArbreTemporaire arbre;
    static std::vector<std::string> vus;   // each step: its name, then what the destination holds
    vus.clear();
    const std::string neuf(100000, 'n');
    arbre.Ecrire("Armees/Regimentsnmi/nmi100.txt", neuf);
    arbre.Ecrire("tmp/Joueur0/nmi100.txt", "ancien");
    Fichier_RappelEtape([](const char* quoi, const std::string& chemin) {
        vus.push_back(quoi);
        vus.push_back(std::filesystem::exists(chemin) ? LireFichier(chemin) : "(aucun)");
    });
    ASSERT_TRUE(Fichier_Copier("..\\Armees\\Regimentsnmi\\nmi100.txt", "..\\tmp\\joueur0\\nmi100.txt", true));
    EXPECT_EQ(vus, (std::vector<std::string>{"renommage", "ancien", "renomme", neuf}));
    vus.clear();
    ASSERT_TRUE(Fichier_Copier("..\\Armees\\Regimentsnmi\\nmi100.txt", "..\\tmp\\joueur0\\nouveau.txt", true));
    EXPECT_EQ(vus, (std::vector<std::string>{"renommage", "(aucun)", "renomme", neuf}));
    Fichier_RappelEtape(nullptr);
    // A folder in the destination's place: nothing is written, and no temporary stays.
    std::filesystem::create_directories(arbre.Racine() / "tmp/Joueur0/dossier.txt");
    EXPECT_FALSE(Fichier_Copier("..\\Armees\\Regimentsnmi\\nmi100.txt", "..\\tmp\\joueur0\\dossier.txt", true));
    // A missing source changes nothing.
    arbre.Ecrire("tmp/Joueur0/nmi100.txt", "ancien");
    EXPECT_FALSE(Fichier_Copier("..\\Armees\\Regimentsnmi\\absent.txt", "..\\tmp\\joueur0\\nmi100.txt", true));
    EXPECT_EQ(arbre.Lire("tmp/Joueur0/nmi100.txt"), "ancien");
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(arbre.Racine() / "tmp/Joueur0")) noms.push_back(e.path().filename());
    std::sort(noms.begin(), noms.end());
    EXPECT_EQ(noms, (std::vector<std::string>{"dossier.txt", "nmi100.txt", "nouveau.txt"}));
}

}  // namespace
