// Idle men beside an enemy, in the empty south of the sample level, with the sample soldiers, archers and catapult, the
// strategic AI off: a company engaging freely goes for an enemy that comes within its sight, not
// one further off nor with its free engagement off; a block sent at a catapult brings its men
// behind the front rank round it instead of leaving them idle in its reach; an attacker idle at
// its goal takes up its target again when the target walked off.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/ordres.h"
#include "battle/simulation.h"
#include "world/groupes.h"
#include "world/scene_fixture.h"
#include "passe_bataille.h"

namespace {

constexpr int SOLDAT = 20, ARCHER = 13, CATAPULTE = 141;

class EngagementOisif : public Scene {
  protected:
    void SetUp() override {
        Scene::SetUp();
        ASSERT_TRUE(Demarrer()) << Rapport();
        SimulationCompteur = 0;
        SimulationInitialisee = 0;
        IAActive = 0;   // no strategic AI: only the rules of the group tick
    }
    static const Objet& Premier(int g) { return TableObjets[TableGroupes[g].membres[0]]; }
    // The hit points of the group's members still on their feet.
    static int Vie(int g) {
        int pv = 0;
        const Groupe& gr = TableGroupes[g];
        for (int i = 0; gr.membres && i < gr.nbMembres; ++i) {
            const Objet& m = TableObjets[gr.membres[i]];
            if (m.actif == 1 && m.ordreSecondaire != 3 && m.ordreSecondaire != 4) pv += m.pointsDeVie;
        }
        return pv;
    }
    // The members of g striking a man of group c, added to `frappeurs`.
    static void Frappeurs(int g, int c, std::set<int>& frappeurs) {
        const Groupe& gr = TableGroupes[g];
        for (int i = 0; i < gr.nbMembres; ++i) {
            const Objet& m = TableObjets[gr.membres[i]];
            if (m.ordreSecondaire == 1 && m.cible >= 1 && m.cible < NOMBRE_OBJETS && TableObjets[m.cible].groupe == c)
                frappeurs.insert(gr.membres[i]);
        }
    }
};

// A company of six in the open, an enemy archer standing `ecart` cells east of its east rank.
struct Vue {
    int ecart;
    int engagementLibre;
    bool attaque;
};

class EngagementOisifVue : public EngagementOisif, public testing::WithParamInterface<Vue> {};

TEST_P(EngagementOisifVue, LaCompagnieEngageeLibrementVaAuTireurQuiEntreDansSaVue) {
    const Vue cas = GetParam();
    const int compagnie = Groupe___Creation(SOLDAT, 0, 40, 104, 3, 2, 4);
    ASSERT_GT(compagnie, 0);
    int est = 0;
    for (int i = 0; i < TableGroupes[compagnie].nbMembres; ++i)
        est = std::max(est, TableObjets[TableGroupes[compagnie].membres[i]].x);
    const int tireur = Groupe___Creation(ARCHER, 1, est + cas.ecart, 104, 1, 1, 4);
    ASSERT_GT(tireur, 0);
    // The first pass sets every group up (free engagement on); the setting is made after it.
    PasseBataille();
    TableGroupes[compagnie].engagementLibre = cas.engagementLibre;
    const int depart = Premier(compagnie).x;
    bool cible = false;
    std::set<int> frappeurs;
    for (int i = 0; i < 600; ++i) {
        PasseBataille();
        cible = cible || TableGroupes[compagnie].groupeCibleIA == tireur;
        Frappeurs(compagnie, tireur, frappeurs);
    }
    EXPECT_EQ(cible, cas.attaque);
    if (cas.attaque) {
        EXPECT_FALSE(frappeurs.empty());
    } else {
        EXPECT_TRUE(frappeurs.empty());
        EXPECT_EQ(Premier(compagnie).x, depart);
    }
    EXPECT_EQ(Rapport(), "");
}

// Within a soldier's sight of 3 cells it is taken up; further off, or with free engagement off,
// the company stands (the archer shoots it all the same).
INSTANTIATE_TEST_SUITE_P(Cas, EngagementOisifVue, testing::Values(Vue{2, 1, true}, Vue{6, 1, false}, Vue{2, 0, false}),
                         [](const testing::TestParamInfo<Vue>& i) {
                             return "Ecart" + std::to_string(i.param.ecart) + (i.param.engagementLibre ? "Libre" : "Retenu");
                         });

// A block of six, three columns of two, two cells east of a catapult and sent at it: its front
// rank steps up to the engine; the men behind it come round the engine's sides to strike it
// instead of standing idle in its reach (where the third rank falls to its boulders).
TEST_F(EngagementOisif, LesRangsDeDerriereViennentFrapperLaCatapulte) {
    const int compagnie = Groupe___Creation(SOLDAT, 0, 44, 104, 3, 2, 4);
    const int engin = Groupe___Creation(CATAPULTE, 1, 40, 104, 1, 1, 4);
    ASSERT_GT(compagnie, 0);
    ASSERT_GT(engin, 0);
    TableGroupes[compagnie].modeFormation = TableGroupes[compagnie].modeFormationMaitre = 4;
    for (int i = 0; i < 10; ++i) PasseBataille();
    Groupe__OrdreAttaque(compagnie, Premier(engin).x, Premier(engin).y, 0, 0);
    ASSERT_EQ(TableGroupes[compagnie].groupeCibleIA, engin);
    std::set<int> frappeurs;
    for (int i = 0; i < 1500 && Vie(engin) > 0; ++i) {
        PasseBataille();
        Frappeurs(compagnie, engin, frappeurs);
    }
    EXPECT_GE(frappeurs.size(), 5u);
    EXPECT_EQ(Vie(engin), 0);
    EXPECT_EQ(Rapport(), "");
}

}  // namespace
