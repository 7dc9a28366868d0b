// The selection rings of the sample game under its units' feet: the unit display draws a unit's
// sprite and its ring (graphic object 996 + its size) at one point, so every frame of every
// sample unit must stand where its ring's middle is. Where a unit stands is read from what is
// drawn: the middle of its ground shadow.
#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "../scene/scene_ecran_fixture.h"
#include "battle/humains.h"
#include "battle/machines.h"

namespace {

constexpr uint16_t OMBRE = (3 << 10) | (4 << 5) | 2;   // the figures' and machines' ground shadow
constexpr int X = 320, Y = 240;                       // where each sprite is drawn

struct Milieu {
    int x = INT_MIN, y = INT_MIN;
};

class AnneauxSelection : public SceneEcran {
  protected:
    // The middle of the pixels that meet the test: across, the middle of the leftmost and the
    // rightmost; down, the mean row of those two columns (the body may hide the rest of a shadow).
    template <typename Critere>
    Milieu Mesurer(Critere critere) const {
        int gauche = INT_MAX, droite = INT_MIN;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (critere(ecran[static_cast<size_t>(y) * 640 + x])) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
        if (gauche > droite) return {};
        long somme = 0, n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x : {gauche, droite})
                if (critere(ecran[static_cast<size_t>(y) * 640 + x])) {
                    somme += y;
                    ++n;
                }
        return {(gauche + droite) / 2, static_cast<int>(somme / n)};
    }
    Milieu Dessiner(int objet, int image, bool anneau) {
        std::fill(ecran.begin(), ecran.end(), FOND);
        Sprite__Affiche(objet, X, Y, image);
        if (anneau) return Mesurer([](uint16_t p) { return p != FOND; });
        return Mesurer([](uint16_t p) { return p == OMBRE; });
    }
};

TEST_F(AnneauxSelection, ChaqueUniteSeTientAuMilieuDeSonAnneau) {
    Ecran__Geometrie(640, 480);
    // The rings of every size share their middle: a creature of three or four cells stands
    // where a soldier's ring is drawn from the same point.
    const Milieu anneau = Dessiner(997, 0, true);
    ASSERT_NE(anneau.x, INT_MIN) << Rapport();
    for (int taille = 2; taille <= 4; ++taille) {
        const Milieu m = Dessiner(996 + taille, 0, true);
        EXPECT_NEAR(m.x, anneau.x, 1) << taille;
        EXPECT_NEAR(m.y, anneau.y, 1) << taille;
    }

    // Every frame that shows a ground shadow, of every animation of every sample man and machine
    // but the deaths (17 to 19: a dying unit is drawn without its ring, and its body slides to lie
    // across its cell).
    int verifiees = 0;
    std::set<int> vus;
    for (int m = 0; m < NOMBRE_TYPES_MAITRES; ++m) {
        const Objet& maitre = TableMaitres[static_cast<size_t>(m)];
        if (NomsMaitres[static_cast<size_t>(m)] == nullptr || (maitre.famille != 0 && maitre.famille != 5)) continue;
        const Milieu sonAnneau = Dessiner(996 + maitre.taille, 0, true);
        for (int animation = 0; animation < 17; ++animation) {
            const int objet = (*TablesObjetGfxAnimations[static_cast<size_t>(animation)])[static_cast<size_t>(m)];
            if (objet < 0 || !vus.insert(objet).second) continue;
            ObjetGfx* gfx = ObjetGfx_Pret(objet);
            ASSERT_NE(gfx, nullptr) << NomsMaitres[static_cast<size_t>(m)] << " " << objet;
            const int images = Spr_GetNb(gfx->sprite);
            for (int image = 0; image < images; ++image) {
                const Milieu pieds = Dessiner(objet, image, false);
                if (pieds.x == INT_MIN) continue;   // a body fallen past its shadow
                SCOPED_TRACE(std::string(NomsMaitres[static_cast<size_t>(m)]) + " object " + std::to_string(objet) +
                             " frame " + std::to_string(image));
                // A machine's shadow lies a little right of its wheels (the light comes from the left).
                EXPECT_NEAR(pieds.x, sonAnneau.x, maitre.famille == 5 ? 4 : 2);
                EXPECT_NEAR(pieds.y, sonAnneau.y, 2);
                ++verifiees;
            }
        }
    }
    EXPECT_GT(verifiees, 1000);
}

// The Morvane priest (master 11) is its frame alone: walking, resting or casting, the unit display
// draws what the frame draws at the unit's place and nothing beside it (no shaded copy of the
// figure). Its frames stand on its ring by their own ground shadow, as every man's (above).
TEST_F(AnneauxSelection, LePretreNEstQueSaFigure) {
    Ecran__Geometrie(640, 480);
    RepereX = RepereY = 0;
    Objet& pretre = TableObjets[50];
    pretre = TableMaitres[11];
    pretre.indice = 50;
    pretre.x = 10;
    pretre.y = 8;
    pretre.direction = 3;
    pretre.groupe = -1;
    pretre.ordreSecondaire = 2;
    for (int animation : {0, 5, 12}) {
        const int objet = (*TablesObjetGfxAnimations[static_cast<size_t>(animation)])[11];
        ASSERT_GE(objet, 0) << animation;
        for (int image = 0; image < 12; ++image) {
            SCOPED_TRACE("animation " + std::to_string(animation) + " frame " + std::to_string(image));
            pretre.animation = animation;
            pretre.image = image;
            std::fill(ecran.begin(), ecran.end(), FOND);
            ObjetCourant = &pretre;
            Humain__Affiche();
            const std::vector<uint16_t> unite = ecran;
            std::fill(ecran.begin(), ecran.end(), FOND);
            Sprite__Affiche(objet, 10 * 24 + 20, 8 * 24 + 12, 3 * 12 + image);
            ASSERT_NE(ecran, std::vector<uint16_t>(ecran.size(), FOND)) << Rapport();
            EXPECT_EQ(unite, ecran);
        }
    }
}

// A selected siege engine's ring shows round it, not under the shadow its frames carry: in every
// direction, many pixels of the ring's colour (which the engine's own frames never hold).
TEST_F(AnneauxSelection, LAnneauDUnEnginSelectionneSeVoit) {
    Ecran__Geometrie(640, 480);
    RepereX = RepereY = 0;
    constexpr uint16_t ANNEAU = (28 << 10) | (28 << 5) | 8;
    const auto anneaux = [&] { return std::count(ecran.begin(), ecran.end(), ANNEAU); };
    const int groupesAvant = NombreGroupesSelectionnes;
    NombreGroupesSelectionnes = 1;   // a selection: the rings are drawn
    for (int maitre : {141, 139}) {
        Objet& engin = TableObjets[50];
        engin = TableMaitres[static_cast<size_t>(maitre)];
        engin.indice = 50;
        engin.typeMaitre = maitre;
        engin.x = 10;
        engin.y = 8;
        engin.groupe = -1;
        engin.selectionne = 1;
        engin.ordreSecondaire = 2;
        engin.animation = 5;
        for (int direction = 0; direction < 16; ++direction) {
            SCOPED_TRACE(std::to_string(maitre) + " direction " + std::to_string(direction));
            engin.direction = direction;
            std::fill(ecran.begin(), ecran.end(), FOND);
            ObjetCourant = &engin;
            if (maitre == 141) CatapulteAffichage();
            else BalisteAffichage();
            const long vus = anneaux();
            // The same engine not selected: none of them.
            std::fill(ecran.begin(), ecran.end(), FOND);
            engin.selectionne = 0;
            ObjetCourant = &engin;
            if (maitre == 141) CatapulteAffichage();
            else BalisteAffichage();
            engin.selectionne = 1;
            EXPECT_EQ(anneaux(), 0);
            EXPECT_GE(vus, 60);
        }
    }
    NombreGroupesSelectionnes = groupesAvant;
}

}  // namespace
