// The region map as a player reads it: each site's label is the name its text gives it, each
// campaign's sites under names of their own, a label kept clear of the gold plaque and inside the
// screen, and each faction campaign's first region under a name of its own.
#include <gtest/gtest.h>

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

// The sites of the sample campaigns' regions, as the game reads them.
std::vector<std::pair<int, LieuUnique>> LieuxDesCampagnes() {
    std::vector<std::pair<int, LieuUnique>> lieux;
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
            for (const LieuUnique& l : sortie.lieux) lieux.emplace_back(c, l);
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

// Each campaign's farm, village, cemetery and castle show on its map names of their own (one
// through the campaign, none shared with another campaign), never the site's level name.
TEST(LieuxCarte, ChaqueCampagneMontreSesPropresNomsDeLieux) {
    std::map<std::string, int> campagneDuNom;
    std::map<std::pair<int, std::string>, std::string> nomDuLieu;
    int montres = 0;
    for (const auto& [c, l] : LieuxDesCampagnes()) {
        if (l.lock == 2) continue;   // never drawn, never labelled
        const std::string nom = LieuUnique__Nom(l);
        SCOPED_TRACE(nom);
        ++montres;
        EXPECT_NE(nom, l.nom);
        EXPECT_EQ(campagneDuNom.emplace(nom, c).first->second, c);
        EXPECT_EQ(nomDuLieu.emplace(std::make_pair(c, std::string(l.nom)), nom).first->second, nom);
    }
    EXPECT_EQ(nomDuLieu.size(), 3u + 4u * 4u);   // the tutorial's farm, village, cemetery; four sites a campaign
    EXPECT_GT(montres, 19);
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

// A site's label where the player finds it, its bubble drawn before the gold plaque as the region
// map draws them: the plaque covers none of it and it stays inside the screen. Far from the
// plaque the label stands where it is asked.
TEST_F(LieuxCarteEcran, LaBulleDUnLieuEvitePlaqueDOr) {
    ModeSceneCourant = 1;
    std::set<std::string> noms;
    for (const auto& [c, l] : LieuxDesCampagnes())
        if (l.lock != 2) noms.insert(LieuUnique__Nom(l));
    // The cells under the plaque and beside it (the village of the first regions stands on the
    // second), the screen's corners.
    const int places[][2] = {{500, 48}, {620, 24}, {596, 0}, {20, 48}, {620, 456}, {212, 240}};
    for (const std::string& nom : noms)
        for (const auto& p : places) {
            SCOPED_TRACE(nom + " " + std::to_string(p[0]) + " " + std::to_string(p[1]));
            const int x = CarteRegion__PositionBulle(p[0], p[1], nom.c_str());
            Remplir(0);
            InfoBulle(x, p[1], nom.c_str());
            const std::vector<uint16_t> bulle = Copie();
            PanneauInfo__Affichage();
            int couverts = 0, bord = 0;
            for (int y = 0; y < 480; ++y)
                for (int i = 0; i < 640; ++i) {
                    if (bulle[static_cast<size_t>(y) * 640 + static_cast<size_t>(i)] == 0) continue;
                    couverts += Pixel(i, y) != bulle[static_cast<size_t>(y) * 640 + static_cast<size_t>(i)];
                    bord += i == 0 || i == 639;
                }
            EXPECT_EQ(couverts, 0);
            EXPECT_EQ(bord, 0);
            if (p[1] == 240) {
                EXPECT_EQ(x, p[0]);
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
