// The upgrade screen's description cut into lines that fit its box: between words, every word kept
// in order up to the end mark, a word too long for a line cut itself, a colon and a value kept with
// the word before them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../dossier_temporaire.h"
#include "../foundation/ecran_fixture.h"
#include "campaign/chateau.h"
#include "foundation/texte.h"

namespace {

using ChateauDescription = FenetreJeu;

int Largeur(const std::string& t) { return Texte__AfficheAligne(0, 0, 0, 0, 0, 3, t.c_str()); }

TEST_F(ChateauDescription, LignesDansLaLargeurSansPerdreDeMot) {
    const std::string texte =
        "Les soldats portent une armure de cuir bouilli qui les protège des flèches et des coups "
        "d'estoc sans trop les alourdir pendant les longues marches //";
    ASSERT_GT(Largeur(texte), 392);
    const std::vector<std::string> lignes = InterfaceUpgradeChateau__lignesDescription(texte, 392);
    ASSERT_GE(lignes.size(), 2u);
    std::string ensemble;
    for (const std::string& l : lignes) {
        EXPECT_LE(Largeur(l), 392) << l;
        EXPECT_FALSE(l.empty());
        EXPECT_NE(l.front(), ' ');
        EXPECT_NE(l.back(), ' ');
        ensemble += (ensemble.empty() ? "" : " ") + l;
    }
    // Every word but the end mark, which is not drawn.
    EXPECT_EQ(ensemble + " //", texte);
    // A line is not cut before a word that would still have fitted.
    for (size_t i = 0; i + 1 < lignes.size(); ++i) {
        const std::string suivant = lignes[i + 1].substr(0, lignes[i + 1].find(' '));
        EXPECT_GT(Largeur(lignes[i] + " " + suivant), 392) << i;
    }
}

TEST_F(ChateauDescription, MotTropLongCoupeEtTexteVide) {
    const std::string mot(80, 'W');
    const std::vector<std::string> lignes = InterfaceUpgradeChateau__lignesDescription("a " + mot + " b", 100);
    ASSERT_GE(lignes.size(), 3u);
    std::string ensemble;
    for (const std::string& l : lignes) {
        EXPECT_LE(Largeur(l), 100) << l;
        for (char c : l)
            if (c != ' ') ensemble += c;
    }
    EXPECT_EQ(ensemble, "a" + mot + "b");
    EXPECT_TRUE(InterfaceUpgradeChateau__lignesDescription("", 100).empty());
    EXPECT_TRUE(InterfaceUpgradeChateau__lignesDescription("    ", 100).empty());
    // The text ends at its end mark, wherever it stands.
    EXPECT_EQ(InterfaceUpgradeChateau__lignesDescription("armure +1. //", 392), std::vector<std::string>{"armure +1."});
    EXPECT_EQ(InterfaceUpgradeChateau__lignesDescription("a //b c //", 392), std::vector<std::string>{"a"});
    EXPECT_TRUE(InterfaceUpgradeChateau__lignesDescription("//", 392).empty());
    // A box narrower than one letter still ends, one letter a line.
    EXPECT_EQ(InterfaceUpgradeChateau__lignesDescription("abc", 0).size(), 3u);
}

// The descriptions of the four sample catalogues, joined as the upgrade screen joins them, cut at
// every width from 120 pixels to the box's: no line starts with a colon or a value ("+1."), which
// stay with the word before them unless a line cannot hold the word with them; no word is lost.
TEST_F(ChateauDescription, LesDeuxPointsEtLesValeursRestentAvecLeurMot) {
    int textes = 0;
    for (const char* camp : {"Empire", "Justice", "Lumiere", "Morvane"}) {
        std::istringstream lignes(LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "localisation" /
                                              (std::string(camp) + ".txt")));
        for (std::string ligne; std::getline(lignes, ligne);) {
            if (ligne.find("__description") == std::string::npos) continue;
            std::vector<std::string> parties;
            for (size_t a = ligne.find('"'); a != std::string::npos; a = ligne.find('"', ligne.find('"', a + 1) + 1))
                parties.push_back(ligne.substr(a + 1, ligne.find('"', a + 1) - a - 1));
            ASSERT_EQ(parties.size(), 5u) << ligne;
            const std::string texte = parties[0] + " " + parties[1] + " " + parties[2] + " " + parties[3] + " " + parties[4] + " //";
            ++textes;
            for (int largeur = 120; largeur <= 392; largeur += 4) {
                std::string mots, lus, avant;
                for (const std::string& l : InterfaceUpgradeChateau__lignesDescription(texte, largeur)) {
                    // Only where a line cannot hold the word before them with them.
                    const bool valeur = l[0] == '+' && l.size() > 1 && std::isdigit(static_cast<unsigned char>(l[1]));
                    if (l[0] == ':' || valeur) {
                        const std::string mot = avant.substr(avant.rfind(' ') + 1) + " " + l.substr(0, l.find(' '));
                        EXPECT_GT(Largeur(mot), largeur) << texte << " " << largeur;
                    }
                    for (char c : l) lus += c == ' ' ? "" : std::string(1, c);
                    avant = l;
                }
                for (char c : texte.substr(0, texte.size() - 2)) mots += c == ' ' ? "" : std::string(1, c);
                EXPECT_EQ(lus, mots) << largeur;
            }
        }
    }
    EXPECT_GT(textes, 40);
    // The Lumiere's "Escrime" in its box: two lines, the colon and the value with their words.
    EXPECT_EQ(InterfaceUpgradeChateau__lignesDescription("Les maîtres d'armes enseignent l'escrime : dégâts +1.   //", 392),
              (std::vector<std::string>{"Les maîtres d'armes enseignent", "l'escrime : dégâts +1."}));
}

// A building with nothing left to buy says so in its list, and what comes next in its description
// box: the castle at its last level says that it is; one whose next level is to come says that the
// next level brings more.
TEST_F(ChateauDescription, UnBatimentSansRienAAcheterLeDit) {
    const int w = LargeurEcran, h = HauteurEcran;
    const auto encre = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Pixel(x, y) != 0;
        return n;
    };
    Batiment vide;
    vide.nom = "Donjon";
    vide.niveau = 2;
    std::vector<int> liste, description;
    for (int niveau : {3, 2}) {
        NiveauChateau = niveau;
        vide.niveau = niveau - 1;
        std::fill(EcranTampon, EcranTampon + w * h, 0);
        InterfaceUpgradeChateau__dessiner(vide, -1);
        liste.push_back(encre(w / 2 - 232, h / 2 - 131, w / 2 + 160, h / 2 - 99));
        description.push_back(encre(w / 2 - 232, h / 2 + 84, w / 2 + 160, h / 2 + 104));
    }
    EXPECT_GT(liste[0], 100);
    EXPECT_EQ(liste[0], liste[1]);
    EXPECT_GT(description[0], 100);
    EXPECT_GT(description[1], 100);
    EXPECT_NE(description[0], description[1]);
    NiveauChateau = 1;
}

}  // namespace
