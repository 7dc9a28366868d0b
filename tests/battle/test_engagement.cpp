#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/approche.h"
#include "battle/cibles.h"
#include "battle/engagement.h"
#include "battle/machines.h"
#include "world/codes.h"
#include "combat_fixture.h"
#include "platform/hasard.h"

namespace {

class Engagement : public CombatEssai {};

TEST_F(Engagement, UnePasseDeTriParDistance) {
    Objet& u = Soldat(1, 50, 50, 0, -1, 6);
    Soldat(2, 55, 50, 1);
    Soldat(3, 53, 50, 1);
    Soldat(4, 51, 50, 1);
    u.listeEnnemis[0] = 2;
    u.listeEnnemis[1] = 3;
    u.listeEnnemis[2] = 4;
    u.dernierEnnemi = 2;
    EXPECT_EQ(Unite__CibleLaPlusProche(1, u.listeEnnemis), 3);
    EXPECT_EQ(u.listeEnnemis[0], 3);
    EXPECT_EQ(u.listeEnnemis[1], 4);
    EXPECT_EQ(u.listeEnnemis[2], 2);
    u.dernierAllie = -1;
    EXPECT_EQ(Unite__CibleLaPlusProche(1, u.listeAllies), 0);
}

// The one pass over lists of every length up to full, with equal keys, repeated entries and
// numbers off the table (key 0), as the plain pass that looks each key up at each step orders them.
TEST_F(Engagement, LaPasseDeTriCommeLaPasseQuiRelitLesCles) {
    uint32_t graine = 41;
    auto hasard = [&](int n) {
        graine = graine * 1103515245u + 12345u;
        return static_cast<int>((graine >> 16) % static_cast<uint32_t>(n));
    };
    Objet& u = Soldat(1, 50, 50, 0, -1, 6);
    for (int n = 2; n < 30; ++n) Soldat(n, 40 + hasard(20), 40 + hasard(20), 1).capaciteEngagement = hasard(4);
    auto passe = [](std::vector<int32_t> l, auto cle) {
        for (size_t i = 0; i + 1 < l.size();)
            if (cle(l[i + 1]) < cle(l[i])) std::swap(l[i], l[i + 1]);
            else ++i;
        return l;
    };
    auto distance = [&](int32_t n) {
        return n >= 1 && n < NOMBRE_OBJETS ? static_cast<int>(Case__Distance(u.x, u.y, TableObjets[n].x, TableObjets[n].y)) : 0;
    };
    auto capacite = [](int32_t n) { return n >= 1 && n < NOMBRE_OBJETS ? TableObjets[n].capaciteEngagement : 0; };
    for (int essai = 0; essai < 200; ++essai) {
        std::vector<int32_t> l(static_cast<size_t>(1 + hasard(TAILLE_LISTE_CIBLES)));
        for (int32_t& n : l) n = hasard(10) == 0 ? (hasard(2) ? -1 : NOMBRE_OBJETS) : 2 + hasard(28);
        std::copy(l.begin(), l.end(), u.listeEnnemis);
        u.dernierEnnemi = static_cast<int>(l.size()) - 1;
        const auto parDistance = passe(l, distance);
        EXPECT_EQ(Unite__CibleLaPlusProche(1, u.listeEnnemis), distance(parDistance[0]));
        ASSERT_EQ(std::vector<int32_t>(u.listeEnnemis, u.listeEnnemis + l.size()), parDistance) << essai;
        const auto parCapacite = passe(parDistance, capacite);
        EXPECT_EQ(Unite__TrieCibles(1), 1);
        ASSERT_EQ(std::vector<int32_t>(u.listeEnnemis, u.listeEnnemis + l.size()), parCapacite) << essai;
    }
}

TEST_F(Engagement, LaLiberationRendLaCapaciteSansPasserSousZero) {
    Objet& u = Soldat(1, 50, 50, 0);
    Objet& t = Soldat(2, 51, 50, 1);
    u.cible = 2;
    u.finCycle = 1;
    t.totalEngage = 12;
    Unite__FinEngagement(1);
    EXPECT_EQ(t.totalEngage, 7);
    EXPECT_EQ(u.cible, -1);
    EXPECT_EQ(u.groupeCible, -1);
    u.cible = 2;
    t.totalEngage = 3;   // below the unit's damage: left as it is
    Unite__FinEngagement(1);
    EXPECT_EQ(t.totalEngage, 3);
    // Not flagged for engagement: the target is kept.
    u.cible = 2;
    u.finCycle = 0;
    Unite__FinEngagement(1);
    EXPECT_EQ(u.cible, 2);
    EXPECT_EQ(u.groupeCible, 2);
    // A target number off the table is dropped.
    u.finCycle = 1;
    u.cible = 5000;
    Unite__FinEngagement(1);
    EXPECT_EQ(u.cible, -1);
}

TEST_F(Engagement, LaPoursuiteSauteLesSaturesEtPartageAvecLesAllies) {
    GroupeAvec(5, {1, 3}, 1).engagementLibre = 1;
    Objet& u = Soldat(1, 50, 50, 0, 5, 1, 2);
    Objet& a = Soldat(3, 50, 51, 0, 5, 1, 4);
    GroupeAvec(6, {2, 4}, 1);
    Objet& plein = Soldat(2, 51, 50, 1, 6, 1, 5);
    Objet& c = Soldat(4, 51, 51, 1, 6, 1, 10);
    plein.totalEngage = plein.capaciteEngagement;
    u.listeEnnemis[0] = 2;
    u.listeEnnemis[1] = 4;
    u.dernierEnnemi = 1;
    u.listeAllies[0] = 3;
    u.dernierAllie = 0;
    Hasard_GraineRegles(7);
    EXPECT_EQ(Unite__Poursuivre(1), 1);
    EXPECT_EQ(u.cible, 4);
    EXPECT_EQ(a.cible, 4);
    EXPECT_EQ(c.totalEngage, 6);
    EXPECT_EQ(plein.totalEngage, 5);
}

TEST_F(Engagement, UnSeulSuffitQuandSesDegatsCouvrentLeReste) {
    GroupeAvec(5, {1, 3}, 1).engagementLibre = 1;
    Objet& u = Soldat(1, 50, 50, 0, 5, 1, 6);
    Objet& a = Soldat(3, 50, 51, 0, 5, 1, 4);
    GroupeAvec(6, {4}, 1);
    Objet& c = Soldat(4, 51, 51, 1, 6, 1, 10);
    c.totalEngage = 4;
    u.listeEnnemis[0] = 4;
    u.dernierEnnemi = 0;
    u.listeAllies[0] = 3;
    u.dernierAllie = 0;
    EXPECT_EQ(Unite__Poursuivre(1), 1);
    EXPECT_EQ(u.cible, 4);
    EXPECT_EQ(a.cible, -1);
    EXPECT_EQ(c.totalEngage, 10);
}

TEST_F(Engagement, RechercheAutourEtFiltre) {
    GroupeAvec(5, {1}, 1);
    Objet& u = Soldat(1, 50, 50, 0, 5, 2);
    Soldat(2, 55, 50, 1, 7);
    EXPECT_EQ(Unite__ChercherCibleAutour(1, 4, -1), 0);
    EXPECT_EQ(Unite__ChercherCibleAutour(1, 5, -1), 2);
    EXPECT_EQ(u.groupeCible, 2);
    EXPECT_EQ(Unite__ChercherCibleAutour(1, 5, 8), 0);   // another group, out of reach
    EXPECT_EQ(Unite__ChercherCibleAutour(1, 5, 7), 2);
    Soldat(3, 52, 50, 1, 9);
    TableGroupes[5].engagementLibre = 1;
    EXPECT_EQ(Unite__ChercherCibleAutour(1, 5, 8), 3);   // within porteeAttaque, engaging freely
    // Off the map, and no unit on the edge crashes the walk.
    Soldat(4, 0, 0, 0, 5, 3);
    EXPECT_EQ(Unite__ChercherCibleAutour(4, 3, -1), 0);
}

// An engine fires at nothing inside its minimum reach: a catapult (2 x 2) at nothing within two
// rings of its footprint, a ballista at nothing beside it. Neither search finds such a target, nor
// lists it, and the approach gives it up without a step; the next ring out is found.
TEST_F(Engagement, UnEnginNeTirePasDansSaPorteeMinimum) {
    struct Cas {
        const char* nom;
        int classe, taille, anneau;   // the ring of the target round the engine's footprint
        bool trouve;
    };
    for (const Cas& c : {Cas{"catapulte, contre elle", CLASSE_CATAPULTE, 2, 1, false},
                         Cas{"catapulte, a deux cases", CLASSE_CATAPULTE, 2, 2, false},
                         Cas{"catapulte, a trois cases", CLASSE_CATAPULTE, 2, 3, true},
                         Cas{"baliste, a cote", CLASSE_ARCHER, 2, 1, false},
                         Cas{"baliste, a deux cases", CLASSE_ARCHER, 2, 2, true}}) {
        SCOPED_TRACE(c.nom);
        GroupeAvec(5, {1}, 1);
        Objet& e = Unite(1, 50, 50, c.taille, 1, 5);
        e.armee = 0;
        e.famille = FAMILLE_MACHINES;
        e.classe = c.classe;
        e.sorts[0] = -1;
        e.typeMaitre = 141;
        Objet__AlloueTrajet(1);
        e.porteeAttaque = 10;
        e.degats = e.capaciteEngagement = 40;
        // South of the footprint, on the given ring.
        Soldat(2, 50, 50 + c.taille - 1 + c.anneau, 1);
        Occupation__Reconstruit();
        EXPECT_EQ(Unite__ChercherCibleAutour(1, 10, -1), c.trouve ? 2 : 0);
        EXPECT_EQ(Objet__ChercheCibles(1, -1), c.trouve ? 1 : 0);
        EXPECT_EQ(Objet__TropPres(e, TableObjets[2]), !c.trouve);
        if (!c.trouve) {
            EXPECT_EQ(Unite__Engager(1, 2), 0);
            EXPECT_EQ(e.prochaineCaseX, 50);
            EXPECT_EQ(e.prochaineCaseY, 50);
        }
        Univers__EffaceCaseUnites(50, 50 + c.taille - 1 + c.anneau);
        for (int i = 50; i < 50 + c.taille; ++i)
            for (int j = 50; j < 50 + c.taille; ++j) Univers__EffaceCaseUnites(i, j);
    }
}

TEST_F(Engagement, ApprocheFrappeAPorteeSansBouger) {
    GroupeAvec(5, {1}, 1);
    Objet& u = Soldat(1, 50, 50, 0, 5, 3);
    Soldat(2, 52, 51, 1);
    Occupation__Reconstruit();
    Hasard_GraineRegles(1);
    // Reach 3 minus 0..2: always at least 1 on both axes here when the draw allows it; retry until a hit.
    int touche = 0;
    for (int i = 0; i < 20 && !touche; ++i) {
        u.x = u.prochaineCaseX = 50;
        u.y = u.prochaineCaseY = 50;
        if (Unite__Engager(1, 2) == 1 && u.prochaineCaseX == 50 && u.prochaineCaseY == 50) touche = 1;
    }
    EXPECT_EQ(touche, 1);
}

TEST_F(Engagement, ApprocheSansRetourEnArriere) {
    GroupeAvec(5, {1}, 1);
    Objet& u = Soldat(1, 50, 50, 0, 5, 1);
    Soldat(2, 50, 56, 1);
    Occupation__Reconstruit();
    Occupation__Pose(1, 1, 50, 50, CarteOccupationSol, 1);
    // Walled in but for the cell just left (north) and the forward cell.
    for (int x = 49; x <= 51; ++x) Sol(x, 51) = OBSTACLE_FIXE;
    Sol(49, 50) = Sol(51, 50) = OBSTACLE_FIXE;
    u.xPrecedent = 50;
    u.yPrecedent = 49;
    Hasard_GraineRegles(3);
    EXPECT_EQ(Unite__Engager(1, 2), 0);
    EXPECT_EQ(u.prochaineCaseX, 50);
    EXPECT_EQ(u.prochaineCaseY, 50);
    // Opened ahead: the unit steps towards its target and remembers where it came from.
    Sol(50, 51) = 0;
    EXPECT_EQ(Unite__Engager(1, 2), 1);
    EXPECT_EQ(u.prochaineCaseX, 50);
    EXPECT_EQ(u.prochaineCaseY, 51);
    EXPECT_EQ(u.xPrecedent, 50);
    EXPECT_EQ(u.yPrecedent, 50);
}

TEST_F(Engagement, LaLaisseAbandonneLaCibleLoinDuCoin) {
    Groupe& g = GroupeAvec(5, {1}, 4);
    g.rectangle[0] = g.rectangle[1] = 10;
    Objet& u = Soldat(1, 50, 50, 0, 5, 1);
    Soldat(2, 52, 50, 1);
    Occupation__Reconstruit();
    u.cible = 2;
    u.finCycle = 1;
    EXPECT_EQ(Unite__Engager(1, 2), 0);
    EXPECT_EQ(u.cible, -1);
    EXPECT_EQ(u.ordreSecondaire, 2);
    g.modeFormation = 1;
    EXPECT_NE(Unite__Engager(1, 2), 0);
}

}  // namespace
