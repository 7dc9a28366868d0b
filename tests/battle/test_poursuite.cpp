// An attack order on an enemy group that walks away, on the sample level with the sample
// soldiers: the ordered group follows it across the map and fights it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/ia.h"
#include "battle/ordres.h"
#include "battle/simulation.h"
#include "world/groupes.h"
#include "world/scene_fixture.h"
#include "passe_bataille.h"

namespace {

constexpr int SOLDAT = 20;

class Poursuite : public Scene {
  protected:
    static const Objet& Premier(int g) { return TableObjets[TableGroupes[g].membres[0]]; }
    // Whether a member of g has a target of group c standing next to it.
    static bool AuContact(int g, int c) {
        const Groupe& gr = TableGroupes[g];
        for (int i = 0; i < gr.nbMembres; ++i) {
            const Objet& m = TableObjets[gr.membres[i]];
            if (m.cible < 1 || m.cible >= NOMBRE_OBJETS) continue;
            const Objet& t = TableObjets[m.cible];
            if (t.groupe == c && std::abs(t.x - m.x) <= 1 && std::abs(t.y - m.y) <= 1) return true;
        }
        return false;
    }
};

TEST_F(Poursuite, LAttaqueSuitLeGroupeQuiSEloigneJusquAuCombat) {
    ASSERT_TRUE(Demarrer()) << Rapport();
    const int chasseurs = Groupe___Creation(SOLDAT, 0, 20, 60, 2, 2, 4);
    const int fuyards = Groupe___Creation(SOLDAT, 1, 34, 60, 2, 1, 4);
    ASSERT_GT(chasseurs, 0);
    ASSERT_GT(fuyards, 0);
    SimulationCompteur = 0;
    SimulationInitialisee = 0;
    IAActive = 0;   // no strategic AI: only the orders below
    for (int i = 0; i < 10; ++i) PasseBataille();
    const int departX = Premier(fuyards).x;
    Groupe__OrdreDeplacement(fuyards, 100, 75, 0, 0);
    PasseBataille();
    Groupe__OrdreAttaque(chasseurs, Premier(fuyards).x, Premier(fuyards).y, 0, 0);
    ASSERT_EQ(TableGroupes[chasseurs].groupeCibleIA, fuyards);
    const int pv = GroupePointsDeVie(fuyards);
    int passes = 0;
    bool contact = false;
    for (; passes < 3000 && !contact; ++passes) {
        PasseBataille();
        contact = AuContact(chasseurs, fuyards);
    }
    EXPECT_TRUE(contact) << passes;
    // Caught far from where the order was given, and still the target.
    EXPECT_GT(Premier(fuyards).x, departX + 20);
    EXPECT_EQ(TableGroupes[chasseurs].groupeCibleIA, fuyards);
    for (int i = 0; i < 150; ++i) PasseBataille();
    EXPECT_LT(GroupePointsDeVie(fuyards), pv);
    EXPECT_EQ(Rapport(), "");
}

}  // namespace
