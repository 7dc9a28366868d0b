// The selection rings of the sample game under its units' feet: the unit display draws a unit's
// sprite and its ring (graphic object 996 + its size) at one point, so every frame of every
// sample unit must stand where its ring's middle is. Where a unit stands is read from what is
// drawn: the middle of its ground shadow.
#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "../scene/scene_ecran_fixture.h"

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

// The Morvane priest (master 11) floats: the game draws its shadow, the same frame shaded, 18
// pixels right of and 22 below its body. In every frame of its walk, attack, rest and spell the
// shadow's hem lies on the ring and its middle over it, the body above it, clear of the ground.
TEST_F(AnneauxSelection, LeSpectreDuPretreSeTientSurSonAnneau) {
    Ecran__Geometrie(640, 480);
    // What was drawn: its columns and rows.
    struct Boite {
        int gauche = 640, droite = -1, haut = 480, bas = -1;
    };
    const auto boite = [this] {
        Boite b;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (ecran[static_cast<size_t>(y) * 640 + x] != FOND)
                    b = {std::min(b.gauche, x), std::max(b.droite, x), std::min(b.haut, y), std::max(b.bas, y)};
        return b;
    };
    std::fill(ecran.begin(), ecran.end(), FOND);
    Sprite__Affiche(997, X, Y, 0);
    const Boite anneau = boite();
    ASSERT_GE(anneau.bas, 0) << Rapport();
    int verifiees = 0;
    for (int animation : {0, 2, 5, 12}) {
        const int objet = (*TablesObjetGfxAnimations[static_cast<size_t>(animation)])[11];
        ASSERT_GE(objet, 0) << animation;
        ObjetGfx* gfx = ObjetGfx_Pret(objet);
        ASSERT_NE(gfx, nullptr) << objet;
        for (int image = 0; image < Spr_GetNb(gfx->sprite); ++image) {
            SCOPED_TRACE("animation " + std::to_string(animation) + " frame " + std::to_string(image));
            std::fill(ecran.begin(), ecran.end(), FOND);
            Sprite__Affiche(objet, X, Y, image);
            const Boite corps = boite();
            std::fill(ecran.begin(), ecran.end(), FOND);
            Sprite__AfficheOmbre(static_cast<int16_t>(objet), X + 18, Y + 22, static_cast<int16_t>(image));
            const Boite ombre = boite();
            ASSERT_GE(ombre.bas, 0);
            EXPECT_GE(ombre.bas, anneau.haut);
            EXPECT_LE(ombre.bas, anneau.bas + 4);
            const int milieu = (ombre.gauche + ombre.droite) / 2;
            EXPECT_GT(milieu, anneau.gauche);
            EXPECT_LT(milieu, anneau.droite);
            EXPECT_LT(corps.bas, anneau.haut - 8);
            ++verifiees;
        }
    }
    EXPECT_GE(verifiees, 4 * 96);
}

}  // namespace
