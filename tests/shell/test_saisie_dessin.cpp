// A click on the sample battle picks the player's unit by what the frame shows: any pixel drawn
// for a man (his head a cell above his feet) or a siege engine (its wheels, its arm) selects its
// group, whatever was selected before, even where another man's cell comes first in the search
// round the clicked cell.
#include <algorithm>
#include <string>
#include <vector>

#include "../scene/scene_ecran_fixture.h"
#include "battle/humains.h"
#include "battle/machines.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "scene/plans.h"
#include "shell/saisie.h"
#include "world/grilles.h"
#include "world/univers.h"

namespace {

class SaisieDessin : public SceneEcran {
  protected:
    // A group of one object of the master at the cell, the player's.
    int Unite(int maitre, int x, int y) {
        EXPECT_EQ(Univers__ZoneLibreUnites(x - 1, y - 1, 4, 4), 1) << x << "," << y;
        const int g = Groupe___Creation(maitre, 0, x, y, 1, 1, 4);
        EXPECT_GT(TableGroupes[static_cast<size_t>(g)].nbMembres, 0);
        // Walking, first frame: drawn the same each time (a man at rest looks round at random).
        Objet& o = TableObjets[static_cast<size_t>(TableGroupes[static_cast<size_t>(g)].membres[0])];
        o.animation = 0;
        o.image = 0;
        return g;
    }
    static const Objet& Premier(int g) { return TableObjets[static_cast<size_t>(TableGroupes[static_cast<size_t>(g)].membres[0])]; }
    // The pixels that drawing the group's object alone changes.
    std::vector<int> Pixels(int g) {
        std::fill(ecran.begin(), ecran.end(), FOND);
        ObjetCourant = const_cast<Objet*>(&Premier(g));
        if (Premier(g).famille == 5) CatapulteAffichage();
        else Humain__Affiche();
        std::vector<int> p;
        for (int i = 0; i < 640 * 480; ++i)
            if (ecran[static_cast<size_t>(i)] != FOND) p.push_back(i);
        return p;
    }
    // The frame as the game draws it.
    void Image() {
        std::fill(ecran.begin(), ecran.end(), FOND);
        PlanObjet__RazAffiche();
        MoteurAffichage__PlansObjets();
    }
    // A left click at the screen pixel with group `avant` alone selected; the selection after it.
    static std::vector<int> Clic(int avant, int pixel) {
        Groupe__DeselectionTout();
        NombreGroupesSelectionnes = 0;
        Groupe__Selection(avant);
        SourisX = pixel % 640;
        SourisY = pixel / 640;
        CurseurCaseX = SourisX / 24;
        CurseurCaseY = SourisY / 24;
        ClicGauche = BoutonGauche = BoutonGaucheEtat = 1;
        Saisie__Commandes();
        BoutonGauche = 0;
        BoutonGaucheEtat = -1;
        Saisie__Commandes();
        return std::vector<int>(GroupesSelectionnes.begin(), GroupesSelectionnes.begin() + NombreGroupesSelectionnes);
    }
};

TEST_F(SaisieDessin, ToutCeQuiEstDessineDUneUniteLaSelectionne) {
    ASSERT_TRUE(Demarrer()) << Rapport();
    Ecran__Geometrie(640, 480);
    RepereX = RepereY = 16;
    // A soldier up and left of the mage's head: the search round the cell of the head meets the
    // soldier's cell first. The catapult further right.
    const int soldat = Unite(20, 29, 25), mage = Unite(17, 30, 27), catapulte = Unite(141, 36, 26);
    std::vector<int> pixelsMage = Pixels(mage), pixelsSoldat = Pixels(soldat);
    const std::vector<int> pixelsCatapulte = Pixels(catapulte);
    ASSERT_GT(pixelsMage.size(), 100u);
    ASSERT_GT(pixelsCatapulte.size(), 300u);
    // The soldier's pixels the mage, drawn after him, leaves to be seen.
    std::vector<int> vusSoldat;
    std::set_difference(pixelsSoldat.begin(), pixelsSoldat.end(), pixelsMage.begin(), pixelsMage.end(),
                        std::back_inserter(vusSoldat));
    ASSERT_GT(vusSoldat.size(), 100u);
    // The mage's head stands in the cell above his own, the engine reaches out of its cells.
    EXPECT_LT(pixelsMage.front() / 640, (Premier(mage).y - RepereY) * 24);
    const Objet& c = Premier(catapulte);
    const int cx = (c.x - RepereX) * 24, cy = (c.y - RepereY) * 24;
    EXPECT_TRUE(std::any_of(pixelsCatapulte.begin(), pixelsCatapulte.end(), [&](int p) {
        return p % 640 < cx || p % 640 >= cx + c.taille * 24 || p / 640 < cy || p / 640 >= cy + c.taille * 24;
    }));
    Image();

    struct Cas {
        const char* nom;
        const std::vector<int>& pixels;
        int groupe, avant;
    };
    for (const Cas& c : {Cas{"mage", pixelsMage, mage, catapulte}, Cas{"catapulte", pixelsCatapulte, catapulte, mage},
                         Cas{"soldat", vusSoldat, soldat, mage}}) {
        SCOPED_TRACE(c.nom);
        int manques = 0;
        for (int p : c.pixels)
            if (Clic(c.avant, p) != std::vector<int>{c.groupe} && ++manques <= 3)
                ADD_FAILURE() << "pixel " << p % 640 << "," << p / 640;
        EXPECT_EQ(manques, 0);
    }
}

}  // namespace
