#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/fichier.h"
#include "foundation/listes.h"
#include "arbre_temporaire.h"
#include "platform/fichiers.h"
#include "platform/plateforme.h"

namespace {

struct FinProgramme : std::runtime_error {
    int code;
    explicit FinProgramme(int c) : std::runtime_error("fin"), code(c) {}
};

class Fichiers : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    void SetUp() override {
        Plateforme_Initialiser(OptionsPlateforme{});
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
    }
    std::string LireMot(FILE* f) {
        char mot[64] = {};
        if (std::fscanf(f, "%63s", mot) != 1) return "<fin>";
        return mot;
    }
};

TEST_F(Fichiers, MarqueurTrouveUneSeuleFoisExactement) {
    arbre.Ecrire("ini/cles.txt", "//marque.x alpha //marque. beta //marque. gamma\r\n");
    FILE* f = nullptr;
    Configuration_Position("..\\INI\\Cles.txt", "//marque.", &f);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(LireMot(f), "beta");   // the token that merely begins with the marker did not match
    std::fclose(f);
}

TEST_F(Fichiers, MarqueurAbsentFinitParUnRapport) {
    arbre.Ecrire("ini/cles.txt", "rien ici\n");
    FILE* f = nullptr;
    try {
        Configuration_Position("..\\ini\\cles.txt", "//absent.", &f);
        FAIL() << "no report";
    } catch (const FinProgramme& fin) {
        EXPECT_EQ(fin.code, 1);
    }
    // The reader closed the stream: a caller that does not close it on such an end leaks nothing.
    EXPECT_EQ(f, nullptr);
    if (f) std::fclose(f);
    EXPECT_NE(arbre.Lire("Erreur.txt").find("//absent."), std::string::npos);
}

TEST_F(Fichiers, FichierAbsentAvecPourcentDansLeNom) {
    try {
        Fichier_TailleNom("..\\absent%s%n.spr");
        FAIL() << "no report";
    } catch (const FinProgramme& fin) {
        EXPECT_EQ(fin.code, 1);
    }
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Fichier_Ouverture(): fichier non trouvé : ..\\absent%s%n.spr");
}

TEST_F(Fichiers, FichierDeConfigurationAbsentAvecPourcentDansLeNom) {
    FILE* f = nullptr;
    try {
        Configuration_Position("..\\ini\\absent%s%n.ini", "//m.", &f);
        FAIL() << "no report";
    } catch (const FinProgramme& fin) {
        EXPECT_EQ(fin.code, 1);
    }
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Configuration_Position(): fichier non trouvé : ..\\ini\\absent%s%n.ini");
}

TEST_F(Fichiers, MotTropLongPoseLaQuestionPuisContinue) {
    arbre.Ecrire("long.txt", "debut\n" + std::string(3000, 'x') + " //m. suite");
    FILE* f = nullptr;
    Configuration_Position("..\\long.txt", "//m.", &f);
    EXPECT_EQ(LireMot(f), "suite");
    std::fclose(f);
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Configuration_Position(): Mot trop long : plus de 1023 caractères, ligne 2 (..\\long.txt)");
}

TEST_F(Fichiers, TailleEtLecture) {
    arbre.Ecrire("vide.bin", "");
    arbre.Ecrire("sept.bin", "abcdefg");
    EXPECT_EQ(Fichier_TailleNom("..\\VIDE.bin"), 0u);
    HandleFichier h = Fichier_Ouverture("..\\sept.bin");
    EXPECT_EQ(Fichier_Taille(h), 7u);
    char tampon[16] = {};
    Fichier_Lecture(h, tampon, 16);
    EXPECT_EQ(LectureOctets, 7u);   // a short read is counted, not hidden
    Fichier_Fermeture(h);
}

TEST(Listes, CreationEmpilerDepilerRetirer) {
    NoeudEntier* tete = nullptr;
    for (int n : {0, 1}) {
        Liste__Creation1(&tete, n);
        EXPECT_TRUE(Liste__Vide(tete));
        Liste__Depiler(&tete);   // the terminal node stays
        ASSERT_NE(tete, nullptr);
        EXPECT_TRUE(Liste__Vide(tete));
        Liste__Liberer(&tete);
        EXPECT_EQ(tete, nullptr);
    }
    Liste__Creation1(&tete, 4);
    std::string valeurs;
    for (NoeudEntier* p = tete; p->suivant; p = p->suivant) valeurs += std::to_string(p->valeur);
    EXPECT_EQ(valeurs, "123");
    NoeudEntier* avant = tete;
    Liste__Empiler(&tete, 9);
    Liste__Depiler(&tete);
    EXPECT_EQ(tete, avant);
    // Remove the node just before the terminal node, then the head.
    NoeudEntier* dernier = tete->suivant->suivant;
    Liste__Retirer(&tete, dernier);
    Liste__Retirer(&tete, tete);
    EXPECT_EQ(Liste__Valeur(tete), 2);
    EXPECT_TRUE(Liste__Vide(tete->suivant));
    Liste__Liberer(&tete);
}

// Nodes pass from list to list as the fixed tables hand out and take back their slots: the values
// survive any interleaving, and the nodes given back are the ones handed out again, so that a table's
// lists keep to the nodes made with them.
TEST(Listes, LesNoeudsRendusResserventSansSeMelanger) {
    NoeudEntier* libres = nullptr;
    NoeudEntier* pris = nullptr;
    Liste__Creation1(&libres, 3000);
    Liste__Creation1(&pris, 1);
    std::set<const NoeudEntier*> noeuds;
    for (const NoeudEntier* tete : {libres, pris})
        for (const NoeudEntier* p = tete; p; p = p->suivant) noeuds.insert(p);
    for (int tour = 0; tour < 3; ++tour) {
        for (int k = 0; k < 2999; ++k) {   // every slot taken, newest first
            const int v = Liste__Valeur(libres);
            Liste__Depiler(&libres);
            Liste__Empiler(&pris, v);
        }
        EXPECT_TRUE(Liste__Vide(libres));
        // Every other slot given back, from the middle of the list.
        for (NoeudEntier* p = pris; p->suivant && p->suivant->suivant;) {
            NoeudEntier* rendu = p->suivant;
            p = rendu->suivant;
            const int v = rendu->valeur;
            Liste__Retirer(&pris, rendu);
            Liste__Empiler(&libres, v);
        }
        while (!Liste__Vide(pris)) {
            const int v = Liste__Valeur(pris);
            Liste__Depiler(&pris);
            Liste__Empiler(&libres, v);
        }
    }
    std::vector<int> valeurs;
    for (const NoeudEntier* p = libres; p; p = p->suivant) {
        EXPECT_TRUE(noeuds.count(p)) << "a node made after the lists";
        if (p->suivant) valeurs.push_back(p->valeur);
    }
    for (const NoeudEntier* p = pris; p; p = p->suivant) EXPECT_TRUE(noeuds.count(p));
    std::sort(valeurs.begin(), valeurs.end());
    ASSERT_EQ(valeurs.size(), 2999u);
    for (int i = 0; i < 2999; ++i) EXPECT_EQ(valeurs[static_cast<size_t>(i)], i + 1);
    Liste__Liberer(&libres);
    Liste__Liberer(&pris);
}

// The line of the word read last, whatever the reader took after it (the blank that ends it, the
// blanks to the next word, or nothing at the file's end), CR LF lines read as text; the stream's
// place is kept. The place a report adds, in each of its forms.
TEST_F(Fichiers, LaLigneEstCelleDuDernierMotLu) {
    arbre.Ecrire("ini/lignes.txt", "un deux\r\n\r\n  trois\r\nquatre");
    FILE* f = Fichier_Ouvrir("..\\ini\\lignes.txt", "rt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Fichier_Ligne(f), 0);   // nothing read yet
    EXPECT_EQ(LireMot(f), "un");
    EXPECT_EQ(Fichier_Ligne(f), 1);
    EXPECT_EQ(LireMot(f), "deux");
    EXPECT_EQ(std::fgetc(f), '\n');   // the line's end taken too
    EXPECT_EQ(Fichier_Ligne(f), 1);
    EXPECT_EQ(LireMot(f), "trois");
    EXPECT_EQ(Fichier_Ligne(f), 3);
    EXPECT_EQ(LireMot(f), "quatre");   // read to the end
    EXPECT_EQ(Fichier_Ligne(f), 4);
    EXPECT_EQ(LireMot(f), "<fin>");
    EXPECT_EQ(Fichier_Ligne(f), 4);
    std::fclose(f);
    // A read that stopped before a word: moved onto it, its line.
    arbre.Ecrire("ini/lignes.txt", "12\n\nx3\n");
    f = Fichier_Ouvrir("..\\ini\\lignes.txt", "rt");
    int a = 0, b = 0;
    EXPECT_EQ(std::fscanf(f, "%d %d", &a, &b), 1);
    EXPECT_TRUE(Fichier_AuMotSuivant(f));
    EXPECT_EQ(Fichier_Ligne(f), 3);
    EXPECT_EQ(LireMot(f), "3");
    EXPECT_FALSE(Fichier_AuMotSuivant(f));   // the end of the stream
    std::fclose(f);

    EXPECT_EQ(Texte_Ligne("a\n\n b \n", 5), 3);
    EXPECT_EQ(Texte_Ligne("a\n\n b \n", 100), 3);   // past the end: the last word's line
    EXPECT_EQ(Texte_Ligne(" \n\n", 3), 0);
    EXPECT_STREQ(Fichier_Lieu("..\\f.txt", 12).texte, ", ligne 12 (..\\f.txt)");
    EXPECT_STREQ(Fichier_Lieu("..\\f.txt", 12, false, 5).texte, ", ligne 12, colonne 5 (..\\f.txt)");
    EXPECT_STREQ(Fichier_Lieu("..\\f.txt", 12, true).texte, ", fin du fichier après la ligne 12 (..\\f.txt)");
    EXPECT_STREQ(Fichier_Lieu("..\\f.txt", 0, true).texte, ", fichier vide (..\\f.txt)");
    EXPECT_STREQ(Fichier_Lieu("..\\f.txt", 0).texte, " (..\\f.txt)");
    EXPECT_STREQ(Fichier_Place(7).texte, "ligne 7");
    EXPECT_STREQ(Fichier_Place(7, true).texte, "fin du fichier après la ligne 7");
    EXPECT_STREQ(Fichier_Place(0, true).texte, "fichier vide");
}

// A file's fault asked once while the file stays as it is; asked again once it changed.
TEST_F(Fichiers, UneQuestionSurUnFichierEstPoseeUneFois) {
    arbre.Ecrire("ini/f.txt", "un");
    const auto poser = [&] {
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        testing::internal::CaptureStderr();
        Fichier_QuestionUnique("..\\ini\\f.txt", "Essai()", "Faute %d, ligne 1 (..\\ini\\f.txt)", 3);
        testing::internal::GetCapturedStderr();
        return arbre.Lire("Erreur.txt");
    };
    EXPECT_EQ(poser(), "Essai(): Faute 3, ligne 1 (..\\ini\\f.txt)");
    EXPECT_EQ(poser(), "");
    arbre.Ecrire("ini/f.txt", "un deux");
    EXPECT_EQ(poser(), "Essai(): Faute 3, ligne 1 (..\\ini\\f.txt)");
}

TEST_F(Fichiers, RetirerUnNoeudAbsentLeSignaleSansToucherLaListe) {
    NoeudEntier* tete = nullptr;
    NoeudEntier* autre = nullptr;
    Liste__Creation1(&tete, 3);
    Liste__Creation1(&autre, 3);
    Liste__Retirer(&tete, autre);   // a node of another list
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "Liste__Retirer(): Noeud 1 absent de la liste");
    std::string valeurs;
    for (NoeudEntier* p = tete; p->suivant; p = p->suivant) valeurs += std::to_string(p->valeur);
    EXPECT_EQ(valeurs, "12");
    Liste__Liberer(&tete);
    Liste__Liberer(&autre);
}

}  // namespace
