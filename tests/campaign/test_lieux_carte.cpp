// The region map as a player reads it: each site's label is the name its text gives it, each
// campaign's sites under names of their own, a label kept clear of the gold plaque and inside the
// screen, and each faction campaign's first region under a name of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "../scene/interface_fixture.h"
#include "campaign/carte_region.h"
#include "campaign/lieux_uniques.h"
#include "campaign/region.h"
#include "foundation/texte.h"
#include "platform/fichiers.h"
#include "scene/survol.h"
#include "shell/routeur.h"

namespace fs = std::filesystem;

namespace {

const char* const DOSSIERS[5] = {"Tutorial", "Morvane", "Justice", "Empire", "Lumiere"};

LieuUnique Lieu(const char* nom, const char* texte) {
    LieuUnique l{};
    std::snprintf(l.nom, sizeof l.nom, "%s", nom);
    std::snprintf(l.texte, sizeof l.texte, "%s", texte);
    return l;
}

// The sites of the sample campaigns' regions, as the game reads them, each with its campaign
// folder and region ("Justice/Region4").
std::vector<std::pair<std::string, LieuUnique>> LieuxDesCampagnes() {
    std::vector<std::pair<std::string, LieuUnique>> lieux;
    for (int c = 0; c < 5; ++c)
        for (const auto& e : fs::directory_iterator(fs::path(MORVANE_JEU_DIR) / "Texte" / DOSSIERS[c])) {
            if (!e.is_directory()) continue;
            FILE* f = std::fopen((e.path() / "Uniques.txt").c_str(), "r");
            EXPECT_NE(f, nullptr) << e.path();
            if (f == nullptr) continue;
            FichierLieux sortie;
            std::string erreur;
            EXPECT_TRUE(LieuxUniques__Lire(f, &sortie, &erreur)) << erreur;
            std::fclose(f);
            for (const LieuUnique& l : sortie.lieux)
                lieux.emplace_back(std::string(DOSSIERS[c]) + "/" + e.path().filename().string(), l);
        }
    return lieux;
}

}  // namespace

TEST(LieuxCarte, LeNomDUnLieuEstLeDebutDeSonTexte) {
    const struct {
        const char *nom, *texte, *attendu;
    } cas[] = {
        {"Village", "Le village de Corbeval, blotti sous son gibet.", "Le village de Corbeval"},
        {"Chateau", "Le ch\xE2teau de Malrepos , qui refuse de plier.", "Le ch\xE2teau de Malrepos"},
        {"Gue", "Un gu\xE9 gard\xE9 par une banni\xE8re neutre.", "Un gu\xE9 gard\xE9 par une banni\xE8re neutre"},
        {"Ferme", "Les Aubiers", "Les Aubiers"},
        {"Ferme", ", sans nom", "Ferme"},
        {"Ferme", "   ", "Ferme"},
    };
    for (const auto& c : cas) EXPECT_EQ(LieuUnique__Nom(Lieu(c.nom, c.texte)), c.attendu) << c.texte;
    // A text that fills its field without an end is read no further than the field.
    LieuUnique plein = Lieu("Ferme", "");
    std::fill(std::begin(plein.texte), std::end(plein.texte), 'a');
    EXPECT_EQ(LieuUnique__Nom(plein), std::string(sizeof plein.texte, 'a'));
}

// Each region's farm, village, cemetery and castle show on its map names of their own (no name
// shown in two regions, of one campaign or of two: the messenger of each farm frees a farm of its
// own), never the site's level name.
TEST(LieuxCarte, ChaqueRegionMontreSesPropresNomsDeLieux) {
    std::map<std::string, std::string> regionDuNom;
    int montres = 0;
    for (const auto& [region, l] : LieuxDesCampagnes()) {
        if (l.lock == 2) continue;   // never drawn, never labelled
        const std::string nom = LieuUnique__Nom(l);
        SCOPED_TRACE(region + ": " + nom);
        ++montres;
        EXPECT_NE(nom, l.nom);
        EXPECT_EQ(regionDuNom.emplace(nom, region).first->second, region);
    }
    // The tutorial's farm, village and cemetery; a faction's first region's four sites, a farm in
    // each region between, a village in its last (five regions, the Lumiere's four).
    EXPECT_EQ(montres, 3 + 3 * 8 + 7);
    EXPECT_EQ(regionDuNom.size(), static_cast<size_t>(montres));
}

namespace {

class LieuxCarteEcran : public Interface {
  protected:
    void AvantChargement() override {
        Interface::AvantChargement();
        fs::copy(fs::path(MORVANE_JEU_DIR) / "Texte", arbre.Racine() / "Texte",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
};

}  // namespace

// A site's label where the player finds it, its bubble drawn before the gold plaque and the
// buttons' emblem as the region map draws them: neither covers any of it and it stays inside the
// screen. Far from them the label stands where it is asked.
TEST_F(LieuxCarteEcran, LaBulleDUnLieuEvitePlaqueEtEmbleme) {
    ModeSceneCourant = 1;
    std::set<std::string> noms;
    for (const auto& [region, l] : LieuxDesCampagnes())
        if (l.lock != 2) noms.insert(LieuUnique__Nom(l));
    // The cells under the plaque and beside it (the village of the first regions stands on the
    // second), the screen's corners, the emblem's cells and the cells beside it.
    const int places[][2] = {{500, 48}, {620, 24}, {596, 0}, {20, 48}, {620, 456}, {212, 240},
                             {596, 432}, {548, 384}, {500, 456}, {452, 408}};
    for (const std::string& nom : noms)
        for (const auto& p : places) {
            SCOPED_TRACE(nom + " " + std::to_string(p[0]) + " " + std::to_string(p[1]));
            const CarteRegion__Place place = CarteRegion__PlaceBulle(p[0], p[1], nom.c_str(), CarteRegion__Obstacles(false, 0, 0));
            Remplir(0);
            InfoBulle(place.x, place.y, nom.c_str());
            const std::vector<uint16_t> bulle = Copie();
            PanneauInfo__Affichage();
            CarteRegion__Boutons();
            int couverts = 0, bord = 0, haut = 0;
            for (int y = 0; y < 480; ++y)
                for (int i = 0; i < 640; ++i) {
                    if (bulle[static_cast<size_t>(y) * 640 + static_cast<size_t>(i)] == 0) continue;
                    couverts += Pixel(i, y) != bulle[static_cast<size_t>(y) * 640 + static_cast<size_t>(i)];
                    bord += i == 0 || i == 639;
                    haut += y == 0 || y == 479;
                }
            EXPECT_EQ(couverts, 0);
            EXPECT_EQ(bord, 0);
            EXPECT_EQ(haut, 0);
            if (p[1] == 240) {
                EXPECT_EQ(place.x, p[0]);
                EXPECT_EQ(place.y, p[1]);
            }
        }
}

// Each faction campaign opens its first region under a name of its own (two of them start in the
// same region); a region without a text of the campaign's own keeps the region's.
TEST_F(LieuxCarteEcran, LaPremiereRegionDeChaqueCampagneASonNom) {
    std::set<std::string> noms;
    for (int c = 1; c <= 4; ++c) {
        std::string texte;
        ASSERT_TRUE(Fichier_LireTout(CarteRegion__TexteOuverture(c, Campagne__Region(c, 0)).c_str(), &texte)) << c;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(texte, m, std::regex("entrent dans ([^.]+)\\."))) << texte;
        EXPECT_TRUE(noms.insert(m[1]).second) << m[1];
    }
    EXPECT_EQ(CarteRegion__TexteOuverture(3, 4), "..\\Texte\\Generiques\\Regions\\Region_4.txt");
    EXPECT_EQ(CarteRegion__TexteOuverture(3, 5), "..\\Texte\\Empire\\Region_5.txt");
}

// A label's text stands inside its bubble, clear of its ends and of its top border: the accents of
// short names ("Écurie", "Église") and of a regiment's ("Arcs d'Été") as well. Each text pixel is
// found by drawing the text alone over the same ground.
TEST_F(LieuxCarteEcran, LeTexteDUneBulleResteDedans) {
    constexpr uint16_t FOND = 0x7C1F;
    int numero = 0;
    for (const char* nom : {"\xC9" "curie", "\xC9" "glise", "Arcs d'\xC9t\xE9", "Le village de Hautbourg", "Mine", "Y"}) {
        SCOPED_TRACE(nom);
        Remplir(FOND);
        InfoBulle(320, 80, nom);
        const std::vector<uint16_t> bulle = Copie();
        Capturer(("bulle-" + std::to_string(++numero)).c_str());
        Remplir(FOND);
        // The text as the bubble draws it: its two shadows, then itself.
        Texte__AfficheAligne20(319, 79, 0, 0, 0, 0, 1, nom);
        Texte__AfficheAligne20(321, 81, 255, 255, 255, 0, 1, nom);
        Texte__AfficheAligne20(320, 80, 0, 0, 0, 0, 1, nom);
        const std::vector<uint16_t> texte = Copie();
        const auto dessine = [](const std::vector<uint16_t>& image, int x, int y) {
            return image[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] != FOND;
        };
        int lignes = 0;
        for (int y = 0; y < 480; ++y) {
            int gaucheTexte = 640, droiteTexte = -1, gaucheBulle = 640, droiteBulle = -1;
            for (int x = 0; x < 640; ++x) {
                if (dessine(texte, x, y)) gaucheTexte = std::min(gaucheTexte, x), droiteTexte = std::max(droiteTexte, x);
                if (dessine(bulle, x, y)) gaucheBulle = std::min(gaucheBulle, x), droiteBulle = std::max(droiteBulle, x);
            }
            if (droiteTexte < 0) continue;
            ++lignes;
            EXPECT_GE(gaucheTexte - gaucheBulle, 6) << "row " << y;
            EXPECT_GE(droiteBulle - droiteTexte, 6) << "row " << y;
        }
        EXPECT_GT(lignes, 8);
        for (int x = 0; x < 640; ++x) {
            int hautTexte = -1, hautBulle = -1, basTexte = -1, basBulle = -1;
            for (int y = 0; y < 480; ++y) {
                if (dessine(texte, x, y)) basTexte = y, hautTexte = hautTexte < 0 ? y : hautTexte;
                if (dessine(bulle, x, y)) basBulle = y, hautBulle = hautBulle < 0 ? y : hautBulle;
            }
            if (hautTexte < 0) continue;
            // Below the border and a row of the bubble's own ground; above its bottom border.
            EXPECT_GE(hautTexte - hautBulle, 2) << "column " << x;
            EXPECT_GE(basBulle - basTexte, 1) << "column " << x;
        }
    }
}
