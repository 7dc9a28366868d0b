// Groups ordered as one, in the empty south of the sample level: a block of nine soldiers, a block
// of four archers 20 cells ahead of it and a pair of mages (who walk freely) 20 cells further
// ahead, all sent across the map by one command. Ordered one by one, the mages and the archers
// reach the far side long before the soldiers (some 450 passes); ordered as one, the groups ahead
// wait for the block and all arrive together (some 60 passes apart). A group that cannot go on
// holds the others back only for a while.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "battle/ordre_commun.h"
#include "battle/ordres.h"
#include "battle/simulation.h"
#include "world/groupes.h"
#include "world/scene_fixture.h"
#include "passe_bataille.h"

namespace {

constexpr int SOLDAT = 20, ARCHER = 13, MAGE = 17;
constexpr int BUT_X = 110, BUT_Y = 106;

class OrdreCommun : public Scene {
  protected:
    // The easternmost cell a member of g stands on.
    static int Front(int g) {
        int x = 0;
        const Groupe& gr = TableGroupes[g];
        for (int i = 0; i < gr.nbMembres; ++i) x = std::max(x, TableObjets[gr.membres[i]].x);
        return x;
    }
    // The three groups sent to the goal, one by one or as one; with `enfermes` the soldiers stand
    // in a closed pen of impassable cells. The passes at which each group's front first came
    // within 6 cells of the goal's column (-1 never; the groups' rectangles laid at one goal
    // overlap, and the last one stops short of it).
    std::array<int, 3> Envoyer(bool ensemble, bool enfermes) {
        std::array<int, 3> arrivee = {-1, -1, -1};
        EXPECT_TRUE(Demarrer()) << Rapport();
        if (enfermes)
            for (int x = 8; x <= 14; ++x)
                for (int y = 102; y <= 108; ++y)
                    if (x == 8 || x == 14 || y == 102 || y == 108) GrilleUnites[x + 128 * y] = 1;   // the placeholder
        const std::array<int32_t, 3> groupes = {Groupe___Creation(SOLDAT, 0, 10, 104, 3, 3, 4),
                                                 Groupe___Creation(ARCHER, 0, 30, 104, 2, 2, 4),
                                                 Groupe___Creation(MAGE, 0, 50, 104, 1, 2, 4)};
        for (const int g : groupes)
            if (g <= 0) return arrivee;
        SimulationCompteur = 0;
        SimulationInitialisee = 0;
        IAActive = 0;
        for (int i = 0; i < 10; ++i) PasseBataille();
        for (const int g : groupes) Groupe__OrdreDeplacement(g, BUT_X, BUT_Y, 0, 0);
        if (ensemble) Groupes__OrdreCommun(groupes.data(), static_cast<int>(groupes.size()));
        for (int p = 0; p < 4000 && std::count(arrivee.begin(), arrivee.end(), -1) > (enfermes ? 1 : 0); ++p) {
            PasseBataille();
            for (size_t i = 0; i < groupes.size(); ++i)
                if (arrivee[i] < 0 && Front(groupes[i]) >= BUT_X - 6) arrivee[i] = p;
        }
        EXPECT_EQ(Rapport(), "");
        return arrivee;
    }
};

class OrdreCommunEnsemble : public OrdreCommun, public testing::WithParamInterface<bool> {};

TEST_P(OrdreCommunEnsemble, LesGroupesEnvoyesEnsembleArriventEnsemble) {
    const bool ensemble = GetParam();
    const std::array<int, 3> arrivee = Envoyer(ensemble, false);
    for (size_t i = 0; i < arrivee.size(); ++i) ASSERT_GE(arrivee[i], 0) << "group " << i;
    const int ecart = *std::max_element(arrivee.begin(), arrivee.end()) - *std::min_element(arrivee.begin(), arrivee.end());
    // A soldier takes about 11 passes a cell: ordered as one, the last group arrives within a few
    // cells' walk of the first; one by one, some 20 cells' walk after it.
    if (ensemble) EXPECT_LT(ecart, 120) << arrivee[0] << " " << arrivee[1] << " " << arrivee[2];
    else EXPECT_GT(ecart, 200) << arrivee[0] << " " << arrivee[1] << " " << arrivee[2];
}

INSTANTIATE_TEST_SUITE_P(Ordres, OrdreCommunEnsemble, testing::Values(false, true));

// The soldiers penned in: the others wait for them a while (their way does not shorten), then go
// on and arrive without them.
TEST_F(OrdreCommun, UnGroupeBloqueNeRetientPasLesAutres) {
    const std::array<int, 3> arrivee = Envoyer(true, true);
    EXPECT_EQ(arrivee[0], -1);
    EXPECT_GE(arrivee[1], 0);
    EXPECT_GE(arrivee[2], 0);
}

}  // namespace
