// The siege's rules on fortification pieces: where a catapult aims at a piece of any footprint,
// and a piece battered by boulders that land together falls at its next turn.
#include <string>
#include <vector>

#include "battle/approche.h"
#include "battle/humains.h"
#include "battle/ia.h"
#include "battle/machines.h"
#include "battle/occupation.h"
#include "battle/projectiles.h"
#include "scene/particules.h"
#include "shell/scenario.h"
#include "world/batiments.h"
#include "world/descriptions.h"
#include "world/gestion_objets.h"
#include "world/groupes.h"
#include "world/monde_fixture.h"

namespace {

constexpr int SOLDAT = 1, MUR = 2, HAUT = 3, RUINE = 4, GRILLE = 5, CRENEAU = 6, ARCHER = 7, CRENELE = 8;

// A description of l x h cells whose rows from `premiere` down block the unit grid and whose
// selection grid covers it all; optional object codes (rows of five).
std::string Description(int l, int h, int premiere, const std::vector<std::string>& codes = {}) {
    auto grille = [&](auto valeur) {
        std::string g;
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < l; ++c) g += valeur(r) ? "1 " : "0 ";
            g += "\n";
        }
        return g + "\n";
    };
    const auto rien = [](int) { return false; };
    std::string s = "LARGEURHAUTEUR\n" + std::to_string(l) + " " + std::to_string(h) + "\n";
    s += "OCCUPATIONSOL\n" + grille([&](int r) { return r >= premiere; });
    for (const char* g : {"OCCUPATIONAIR", "PRIORITE", "AIR", "ZONE"}) s += std::string(g) + "\n" + grille(rien);
    s += "SELECTION\n" + grille([](int) { return true; }) + "OPTIMISATION\n" + grille(rien) + "ELEMENTS 0\n";
    for (int e = 0; e < 11; ++e) s += "0 0 0 0 0 0\n";
    s += "CODESOBJETS " + std::to_string(codes.size()) + "\n";
    for (const std::string& c : codes) s += c + "\n";
    return s;
}

class Siege : public Monde {
  protected:
    void SetUp() override {
        Monde::SetUp();
        // Still, as the sample's pieces: the men on a fallen piece keep their cells.
        const std::string fortification = Remplacer(
            Remplacer(Remplacer(FicheMaitre("BATIMENT", "4"), "CLASSE GUERRIER", "CLASSE FORTIFICATION"), "ANIM__MOR -",
                      "ANIM__MOR FIG_ATT"),
            "VITESSE 2", "VITESSE 0");
        std::vector<std::pair<std::string, std::string>> maitres(9, {"-", ""});
        maitres[SOLDAT] = {"soldat", FicheMaitre()};
        maitres[MUR] = {"mur", Remplacer(fortification, "NIVEAU 1", "NIVEAU 3")};
        maitres[HAUT] = {"haut", fortification};
        maitres[RUINE] = {"ruine", Remplacer(FicheMaitre("DECORS"), "ANIM__ARA -", "ANIM__ARA FIG_ATT")};
        maitres[GRILLE] = {"grille", Remplacer(Remplacer(FicheMaitre("GRILLE", "3"), "CLASSE GUERRIER",
                                                         "CLASSE FORTIFICATION"), "ANIM__MOR -", "ANIM__MOR FIG_ATT")};
        maitres[CRENEAU] = {"creneau", Remplacer(FicheMaitre("CRENAU"), "CLASSE GUERRIER", "CLASSE CRENAU")};
        maitres[ARCHER] = {"archer", Remplacer(FicheMaitre(), "CLASSE GUERRIER", "CLASSE ARCHER")};
        maitres[CRENELE] = {"crenele", fortification};
        // The wall: 5 x 4 cells, all blocking, a merlon on its centre cell; the tall piece: 4 x 8,
        // its bottom three rows blocking (its cell six rows down and two right is wall).
        arbre.Ecrire("Batiment/0002t.ocp", Description(5, 4, 0, {"4 2 2 6 1"}));
        arbre.Ecrire("Batiment/0003t.ocp", Description(4, 8, 5));
        arbre.Ecrire("Batiment/0006t.ocp", Description(1, 1, 1));
        // The crenellated wall: 4 x 3 cells, its walkway the open top row, a merlon on the row below.
        arbre.Ecrire("Batiment/0008t.ocp", Description(4, 3, 1, {"4 1 1 6 1"}));
        for (const char* c : {"Batiment/0002t.txt", "Batiment/0003t.txt", "Batiment/0006t.txt", "Batiment/0008t.txt"})
            arbre.Ecrire(c, "1 0 0\n2 0 0\n");
        MondeAvec(maitres);
        Univers__AlloueGrillesBatiments();
        for (int t : {MUR, HAUT, CRENEAU, CRENELE}) Batiment__LibereGrilles(&DescriptionsBatimentT[t]);
        Particules_Initialisation();
        FacteurTemps = 1;
        BrecheOuverte = 0;
    }
    void TearDown() override {
        ProjectileViderListe();
        Univers__LibereGrillesBatiments();
        Monde::TearDown();
    }
    static Objet& Naitre(int t, int x, int y, int armee = 1) {
        const int g = Groupe___Creation(t, armee, x, y, 1, 1, 1);
        return TableObjets[TableGroupes[g].membres[0]];
    }
    // The cell a boulder aimed at the target lands on.
    static std::pair<int, int> Impact(const Objet& cible) {
        int x = 0, y = 0;
        Catapulte__PointVise(cible, &x, &y);
        return {(x + 1) / 24, (y + 1) / 24};
    }
};

TEST_F(Siege, LeBouletViseChaquePieceSurUneDeSesCases) {
    // A unit: the middle of its footprint; a portcullis: the middle of its 3 x 3.
    const Objet& soldat = Naitre(SOLDAT, 10, 10);
    int x = 0, y = 0;
    Catapulte__PointVise(soldat, &x, &y);
    EXPECT_EQ(x, 10 * 24 + 12);
    EXPECT_EQ(y, 10 * 24 + 12);
    const Objet& grille = Naitre(GRILLE, 20, 10);
    Catapulte__PointVise(grille, &x, &y);
    EXPECT_EQ(x, 20 * 24 + 36);
    EXPECT_EQ(y, 10 * 24 + 36);

    // A piece whose cell six rows down and two right is its own keeps that aim.
    const Objet& haut = Naitre(HAUT, 60, 40);
    Catapulte__PointVise(haut, &x, &y);
    EXPECT_EQ(x, 60 * 24 + 48);
    EXPECT_EQ(y, 40 * 24 + 144);

    // A 5 x 4 piece (the size of a barracks): that cell lies below it; the boulder lands on the
    // piece itself, not on the merlon in its middle.
    const Objet& mur = Naitre(MUR, 40, 40);
    const auto [cx, cy] = Impact(mur);
    EXPECT_EQ(Univers__CaseUnites(cx, cy), mur.indice) << cx << " " << cy;
    EXPECT_EQ(TableObjets[Univers__CaseUnites(42, 42)].typeMaitre, CRENEAU);
}

TEST_F(Siege, DeuxBouletsEnsembleAbattentLaPieceAuTourSuivant) {
    Objet& mur = Naitre(MUR, 40, 40);
    EXPECT_EQ(mur.pointsDeVieMaximum, 600);   // a fortification's, whatever its file says
    mur.pointsDeVie = 100;
    // Two boulders from the same place on the same cell land in the same pass.
    for (int i = 0; i < 2; ++i) ProjectileLancer(40 * 24, 60 * 24, 41 * 24 + 12, 41 * 24 + 12, 0, 0, PROJECTILE_BOULET, 100, 0);
    for (int passe = 0; passe < 100 && ProjectileTete; ++passe) ProjectileGestion();
    EXPECT_EQ(mur.pointsDeVie, 0);
    // Its turn: it falls into its ruin, its merlon with it, and the breach is open.
    ObjetCourant = &mur;
    Objet__Examine();
    EXPECT_EQ(mur.ordreSecondaire, 4);
    EXPECT_EQ(TableObjets[Univers__CaseUnites(40, 40)].typeMaitre, RUINE);
    EXPECT_EQ(Univers__CaseUnites(42, 42), 0);
    EXPECT_EQ(BrecheOuverte, 1);

    // A piece falls under the men standing on its open rows (its walkway): they keep their cells.
    Objet& piece = Naitre(HAUT, 80, 40);
    const int garde = Naitre(SOLDAT, 81, 41).indice;
    piece.pointsDeVie = 100;
    ProjectileLancer(80 * 24, 60 * 24, 82 * 24 + 12, 46 * 24 + 12, 0, 0, PROJECTILE_BOULET, 100, 0);
    for (int passe = 0; passe < 100 && ProjectileTete; ++passe) ProjectileGestion();
    ObjetCourant = &piece;
    Objet__Examine();
    EXPECT_EQ(piece.ordreSecondaire, 4);
    EXPECT_EQ(Univers__CaseUnites(81, 41), garde);
    EXPECT_EQ(TableObjets[garde].ordreSecondaire, 2);

    // A building already below 0 (one that never falls) stays below 0 and stands.
    Objet& haut = Naitre(HAUT, 60, 40);
    haut.pointsDeVie = -5;
    ProjectileLancer(60 * 24, 60 * 24, 62 * 24 + 12, 46 * 24 + 12, 0, 0, PROJECTILE_BOULET, 100, 0);
    for (int passe = 0; passe < 100 && ProjectileTete; ++passe) ProjectileGestion();
    EXPECT_EQ(haut.pointsDeVie, -105);
    ObjetCourant = &haut;
    Objet__Examine();
    EXPECT_NE(haut.ordreSecondaire, 4);
}

// An archer on the walkway of a crenellated wall holds a post there: it shoots what comes within
// its reach without stepping off, the computer player orders it nowhere, and it falls with the
// wall. Off the walkway, or a soldier on it, holds no post; the soldier keeps its cell when the
// wall falls.
TEST_F(Siege, LArcherDuCreneauGardeSonPosteEtTombeAvecLeMur) {
    ASSERT_EQ(Univers__AlloueCartes(), 1);
    Objet& mur = Naitre(CRENELE, 40, 40);
    ASSERT_EQ(TableObjets[Univers__CaseUnites(41, 41)].typeMaitre, CRENEAU);
    Objet& poste = Naitre(ARCHER, 40, 40);
    Objet& cour = Naitre(ARCHER, 44, 38);
    const int soldat = Naitre(SOLDAT, 42, 40).indice;
    EXPECT_TRUE(Unite__EnPoste(poste));
    EXPECT_FALSE(Unite__EnPoste(cour));
    EXPECT_FALSE(Unite__EnPoste(TableObjets[soldat]));
    EXPECT_TRUE(Groupe__EnPoste(poste.groupe));
    EXPECT_FALSE(Groupe__EnPoste(cour.groupe));

    // Within its reach it shoots from where it stands; beyond it, it gives the target up rather
    // than walk off its post, where the archer of the yard walks on.
    Objet& proche = Naitre(SOLDAT, 40, 32, 0);
    Objet& loin = Naitre(SOLDAT, 40, 26, 0);
    Occupation__Reconstruit();
    for (Objet* a : {&poste, &cour}) a->porteeAttaque = 10;
    EXPECT_EQ(Unite__Engager(poste.indice, proche.indice), 1);
    EXPECT_EQ(std::make_pair(poste.prochaineCaseX, poste.prochaineCaseY), std::make_pair(40, 40));
    EXPECT_EQ(Unite__Engager(poste.indice, loin.indice), 0);
    EXPECT_EQ(std::make_pair(poste.prochaineCaseX, poste.prochaineCaseY), std::make_pair(40, 40));
    cour.porteeAttaque = 3;
    EXPECT_EQ(Unite__Engager(cour.indice, loin.indice), 1);
    EXPECT_NE(std::make_pair(cour.prochaineCaseX, cour.prochaineCaseY), std::make_pair(44, 38));

    // The computer player's order to go after an enemy reaches the yard's archers, not the post.
    for (Objet* a : {&poste, &cour}) {
        Groupe& g = TableGroupes[a->groupe];
        g.geree = g.placee = 1;
        g.groupeCibleIAPropose = loin.groupe;
        g.nbPointsTrajet = g.pointCourant = 0;
    }
    TableGroupes[loin.groupe].force = 0;
    TableGroupes[loin.groupe].geree = 1;
    for (int quart = 0; quart < 4; ++quart) IA__Ordres(quart);
    EXPECT_EQ(TableGroupes[poste.groupe].nbPointsTrajet, 0);
    EXPECT_EQ(TableGroupes[poste.groupe].groupeCibleIA, -1);
    EXPECT_EQ(TableGroupes[cour.groupe].groupeCibleIA, loin.groupe);

    // The wall falls: the archer at its post with it, the soldier on the walkway keeps its cell.
    mur.pointsDeVie = 0;
    ObjetCourant = &mur;
    Objet__Examine();
    EXPECT_EQ(mur.ordreSecondaire, 4);
    EXPECT_EQ(poste.ordreSecondaire, 4);
    EXPECT_EQ(Univers__CaseUnites(42, 40), soldat);
    EXPECT_NE(TableObjets[soldat].ordreSecondaire, 4);
    Univers__LibereCartes();
}

}  // namespace
