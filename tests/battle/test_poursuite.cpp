// An attack order on an enemy group that walks away, on the sample level with the sample
// soldiers: the ordered group follows it across the map and fights it. An attack order given in a
// walled yard on an enemy beyond its far wall: the group goes out by the yard's gate, as a move
// order to that place does, and fights.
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

// A walled yard, x 18..38 and y 84..100, its gate of 4 cells in the middle of the south wall; a
// company of six inside, an enemy pair standing 35 cells east of the east wall. The straight line
// east meets the east wall; the way out is south through the gate.
class PoursuiteEnceinte : public Poursuite {
  protected:
    int compagnie = 0, ennemis = 0;
    void Preparer() {
        ASSERT_TRUE(Demarrer()) << Rapport();
        for (int x = 18; x <= 38; ++x)
            for (int y = 84; y <= 100; ++y) {
                const bool mur = x == 18 || x == 38 || y == 84 || (y == 100 && (x < 27 || x > 30));
                if (!mur) continue;
                ASSERT_EQ(GrilleUnites[x + 128 * y], 0) << x << "," << y;
                GrilleUnites[x + 128 * y] = 1;   // the placeholder: an impassable cell
            }
        compagnie = Groupe___Creation(SOLDAT, 0, 27, 88, 3, 2, 2);
        ennemis = Groupe___Creation(SOLDAT, 1, 75, 90, 2, 1, 6);
        ASSERT_GT(compagnie, 0);
        ASSERT_GT(ennemis, 0);
        TableGroupes[compagnie].modeFormation = TableGroupes[compagnie].modeFormationMaitre = 4;
        SimulationCompteur = 0;
        SimulationInitialisee = 0;
        IAActive = 0;   // no strategic AI: the enemies stand
        for (int i = 0; i < 10; ++i) PasseBataille();
    }
    // Whether a member of the company stands in the gate's passage.
    bool ALaPorte() const {
        const Groupe& g = TableGroupes[compagnie];
        for (int i = 0; i < g.nbMembres; ++i) {
            const Objet& m = TableObjets[g.membres[i]];
            if (m.y == 100 && m.x >= 27 && m.x <= 30) return true;
        }
        return false;
    }
};

// 2700 passes: three minutes of game.
TEST_F(PoursuiteEnceinte, LAttaqueSortParLaPorteEtCombat) {
    Preparer();
    Groupe__OrdreAttaque(compagnie, Premier(ennemis).x, Premier(ennemis).y, 0, 0);
    ASSERT_EQ(TableGroupes[compagnie].groupeCibleIA, ennemis);
    bool porte = false, contact = false;
    int passes = 0;
    for (; passes < 2700 && !contact; ++passes) {
        PasseBataille();
        porte = porte || ALaPorte();
        contact = AuContact(compagnie, ennemis);
    }
    EXPECT_TRUE(porte);
    EXPECT_TRUE(contact) << "the company's first man stands at " << Premier(compagnie).x << "," << Premier(compagnie).y;
    EXPECT_EQ(Rapport(), "");
}

// The move order to the same place plans the same way out.
TEST_F(PoursuiteEnceinte, LeDeplacementSortAussiParLaPorte) {
    Preparer();
    Groupe__OrdreDeplacement(compagnie, 70, 90, 0, 0);
    bool porte = false;
    for (int i = 0; i < 2700 && Premier(compagnie).x < 60; ++i) {
        PasseBataille();
        porte = porte || ALaPorte();
    }
    EXPECT_TRUE(porte);
    EXPECT_GE(Premier(compagnie).x, 60);
}

}  // namespace
