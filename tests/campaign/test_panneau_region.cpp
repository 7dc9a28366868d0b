// The selected regiment's panel on the region map, drawn with numbered one-pixel sprites on a
// 320-pixel screen (the panel's left edge at -51): which frame each piece shows where. The terrain
// slots of forest and mountain, the orders with their values and signs on the terrain under the
// regiment, the third order's backing, and the icon of a closed terrain blinking.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../battle/creatures_fixture.h"
#include "campaign/carte_region.h"
#include "campaign/region.h"
#include "battle/trajet.h"
#include "foundation/listes.h"
#include "foundation/entrees.h"
#include "foundation/polices.h"
#include "shell/cycles.h"

namespace {

constexpr int REGIMENT = 23, JETON = 338;
// Each panel object's frames get colours of their own.
constexpr int ACTIONS = 1031, CASES = 1032, TERRAINS = 1033, CHIFFRES = 1034, SIGNES = 1035, LUEUR = 1360,
              PLAQUES = 1365;
constexpr int TEINTES[][2] = {{ACTIONS, 0}, {CASES, 10}, {TERRAINS, 20}, {CHIFFRES, 30}, {SIGNES, 45}, {LUEUR, 50},
                              {PLAQUES, 60}};

class PanneauRegion : public CreaturesEssai {
  protected:
    CarteRegion carte{};
    static constexpr int X0 = (LARGEUR - 422) / 2;   // -51

    void SetUp() override {
        CreaturesEssai::SetUp();
        Ecran();
        for (const auto& [objet, teinte] : TEINTES) Sprite(objet, 12, teinte);
        carte.terrain.fill(0);
        CarteRegionCourante = &carte;
        RegimentsRegion = {};
        NbRegimentsRegion = 1;
        RegimentRegion& r = RegimentsRegion[0];
        std::snprintf(r.nom, sizeof r.nom, "Garde");
        // Costs by terrain code: plain 1, forest 3, mountain closed, river 2.
        r.cout[0] = 1, r.cout[1] = 3, r.cout[2] = -1, r.cout[3] = 2, r.cout[4] = -1;
        // Each order's pairs (points, turns) for plain and river, forest, mountain.
        const int32_t attaquer[6] = {1, 0, 0, 3, -1, -1}, embuscade[6] = {0, 2, 4, 0, 0, 0},
                      marche[6] = {12, 0, 0, 0, 5, 0};
        for (int k = 0; k < 6; ++k) {
            r.modes[k][MODE_ATTAQUER] = attaquer[k];
            r.modes[k][MODE_EMBUSCADE] = embuscade[k];
            r.modes[k][MODE_MARCHE_FORCEE] = marche[k];
        }
        r.pointsCourants = 4;
        Objet& o = Vivant(1, REGIMENT, JETON, 10, 10);
        o.sorts[0] = 0;
        GroupeAvec(3, {1});
        GroupeEnSelection = 3;
    }
    void TearDown() override {
        GroupeEnSelection = -1;
        CarteRegionCourante = nullptr;
        NbRegimentsRegion = 0;
        CompteurCycle32 = 0;
        CreaturesEssai::TearDown();
    }
    static uint16_t Frame(int objet, int f) {
        for (const auto& [o, teinte] : TEINTES)
            if (o == objet) return Couleur(f + teinte);
        return 0;
    }
    // The regiment on a cell of terrain t, the panel drawn afresh.
    void Dessiner(int terrain) {
        carte.terrain[static_cast<size_t>(10 * REGION_HAUTEUR + 10)] = terrain;
        Effacer();
        CarteRegion__Panneau();
    }
    // Two digits at (x, y): their frames, or the two blanks of 1032.
    void ExpectChiffres(int x, int y, int valeur, const char* quoi) {
        if (valeur < 1) {
            EXPECT_EQ(At(x, y), Frame(CASES, 2)) << quoi;
            EXPECT_EQ(At(x + 8, y), Frame(CASES, 4)) << quoi;
        } else {
            EXPECT_EQ(At(x, y), Frame(CHIFFRES, valeur / 10)) << quoi;
            EXPECT_EQ(At(x + 8, y), Frame(CHIFFRES, valeur % 10)) << quoi;
        }
    }
};

}  // namespace

// The three orders at x0 + 194 + 47 k: attack, ambush and forced march (icons 0, 2, 3, the third on
// its backing), each with its value for the terrain under the regiment (plain and river share a
// set, forest and mountain have their own): points signed PA (1035 frame 0) on their plate, turns
// signed T (frame 1), nothing for an order that cannot be given there.
TEST_F(PanneauRegion, LesOrdresMontrentLeursValeursSurLeTerrain) {
    struct Cas {
        int terrain;
        int valeurs[3], signes[3];
    };
    const Cas cas[] = {{0, {1, 2, 12}, {0, 1, 0}}, {3, {1, 2, 12}, {0, 1, 0}}, {1, {3, 4, 0}, {1, 0, -1}},
                       {2, {0, 0, 5}, {-1, -1, 0}}};
    static constexpr int ICONES[3] = {0, 2, 3};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.terrain);
        Dessiner(c.terrain);
        for (int k = 0; k < 3; ++k) {
            const int x = X0 + 194 + 47 * k;
            EXPECT_EQ(At(x + 2, 13), Frame(ACTIONS, ICONES[k])) << k;
            ExpectChiffres(x + 19, 14, c.valeurs[k], "ordre");
            EXPECT_EQ(At(x + 36, 14), c.signes[k] < 0 ? FOND : Frame(SIGNES, c.signes[k])) << k;
        }
        EXPECT_EQ(At(X0 + 194 + 94, 10), Frame(PLAQUES, 3));
        EXPECT_EQ(At(X0 + 194, 10), FOND);
        EXPECT_EQ(At(X0 + 188, 10), Frame(PLAQUES, 9));
        // The costs of the forest and mountain slots (the two on this screen): 3 and closed.
        ExpectChiffres(X0 + 47 * 2 + 26, 14, 3, "foret");
        ExpectChiffres(X0 + 47 * 3 + 26, 14, -1, "montagne");
        // The points: four lit pips of thirteen.
        EXPECT_EQ(At(X0 + 211 + 11 * 3, 35), Frame(CASES, 3));
        EXPECT_EQ(At(X0 + 211 + 11 * 4, 35), Frame(CASES, 2));
    }
}

// The slot of the terrain under the regiment is lit green when it may move there; closed to it, the
// slot blinks red and so does its icon, out of step with it.
TEST_F(PanneauRegion, LeTerrainFermeClignote) {
    const int foret = X0 + 47 * 2, montagne = X0 + 47 * 3;
    Dessiner(1);
    EXPECT_NE(At(foret, 10), Frame(CASES, 0));   // lit
    EXPECT_EQ(At(foret + 3, 13), Frame(TERRAINS, 2));
    EXPECT_EQ(At(montagne, 10), Frame(CASES, 0));
    EXPECT_EQ(At(montagne + 3, 13), Frame(TERRAINS, 3));
    // The slot's red goes with |cycle - 15|, the icon's with |(22 - cycle) mod 31|: cycles 8 and 22
    // light the slot alike and the icon not; cycles 15 and 29 the icon alike and the slot not.
    std::vector<uint16_t> cases, icones;
    for (int cycle : {8, 22, 15, 29}) {
        CompteurCycle32 = cycle;
        Dessiner(2);
        cases.push_back(At(montagne, 10));
        icones.push_back(At(montagne + 3, 13));
    }
    EXPECT_EQ(cases[0], cases[1]);
    EXPECT_NE(icones[0], icones[1]);
    EXPECT_NE(cases[2], cases[3]);
    EXPECT_EQ(icones[2], icones[3]);
    for (uint16_t icone : icones) EXPECT_NE(icone, Frame(TERRAINS, 3));
}

// The name, in upper case, is centred in its 200-pixel band by its width in the font it is drawn
// in (the band from x0 + 3; its middle at x0 + 103), and the sample's longest name stays inside
// the band, short of the points' pips. The fonts come with the 640 x 480 screen.
TEST_F(PanneauRegion, LeNomEstCentreSurSaLargeur) {
    ASSERT_EQ(Polices_Creation(nullptr), 1);
    ASSERT_EQ(LargeurEcran, 640);
    const int x0 = (640 - 422) / 2;
    for (const char* nom : {"Garde", "Lanciers du gue", "Première compagnie"}) {
        SCOPED_TRACE(nom);
        std::snprintf(RegimentsRegion[0].nom, sizeof RegimentsRegion[0].nom, "%s", nom);
        carte.terrain[static_cast<size_t>(10 * REGION_HAUTEUR + 10)] = 0;
        std::fill(EcranTampon, EcranTampon + 640 * 480, FOND);
        CarteRegion__Panneau();
        // The text's columns and rows under the first row's one-pixel sprites (y 10 to 14): below
        // that row's slots of the sample (y 10 to 29), inside the plate (y 30 to 51) and left of
        // the points' pips.
        int gauche = 640, droite = -1, haut = 480, bas = -1;
        for (int y = 20; y < 80; ++y)
            for (int x = 0; x < 640; ++x)
                if (EcranTampon[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] != FOND &&
                    !(y == 30 && x == x0) && !(y == 35 && x >= x0 + 211)) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                    haut = std::min(haut, y);
                    bas = std::max(bas, y);
                }
        ASSERT_GE(droite, gauche);
        EXPECT_NEAR((gauche + droite) / 2.0, x0 + 103, 2.5) << gauche << ".." << droite;
        EXPECT_GE(gauche, x0 + 3);
        EXPECT_LT(droite, x0 + 203);
        EXPECT_GT(haut, 30) << haut << ".." << bas;
        EXPECT_LT(bas, 51) << haut << ".." << bas;
    }
}

// A regiment that camps or marched says so under the panel's plate: a camp counts its ends of turn
// to the rest (three, then the camp is a rest, whose battle is fought in the fort), a forced march
// its two turns without points after it; a regiment free to move says nothing.
TEST_F(PanneauRegion, UnCampEtUneMarcheForceeSeDisentSousLaPlaque) {
    RegimentRegion& r = RegimentsRegion[0];
    r.pointsAction = 4;
    EXPECT_EQ(CarteRegion__Etat(r), "");
    RegionOrdreCamper(&r);
    std::vector<std::string> camp{CarteRegion__Etat(r)};
    for (int tour = 0; tour < 4; ++tour) {
        RegionRegimentsRecupererPoints();
        RegionEtatsFinTour();
        camp.push_back(CarteRegion__Etat(r));
    }
    EXPECT_EQ(camp, (std::vector<std::string>{"Camp\xE9 : au repos dans 3 tours", "Camp\xE9 : au repos dans 2 tours",
                                              "Camp\xE9 : au repos dans 1 tour", "Camp\xE9 : au repos",
                                              "Camp\xE9 : au repos"}));
    EXPECT_EQ(r.etat, -1);   // resting: a battle here opens in the fort
    RegionOrdreAnnuler(&r);
    EXPECT_EQ(CarteRegion__Etat(r), "");
    r.modes[0][MODE_MARCHE_FORCEE] = 3;
    RegionOrdreMarcheForcee(&r);
    std::vector<std::string> marche{CarteRegion__Etat(r)};
    for (int tour = 0; tour < 3; ++tour) {
        RegionRegimentsRecupererPoints();
        RegionEtatsFinTour();
        marche.push_back(CarteRegion__Etat(r));
    }
    EXPECT_EQ(marche, (std::vector<std::string>{"Marche forc\xE9" "e", "\xC9puis\xE9 : sans points encore 2 tours",
                                                "\xC9puis\xE9 : sans points encore 1 tour", ""}));
    // The camp's line is drawn under the plate, from the pips' left; none without one. The fonts
    // come with the 640 x 480 screen.
    ASSERT_EQ(Polices_Creation(nullptr), 1);
    ASSERT_EQ(LargeurEcran, 640);
    const auto ligne = [&] {
        std::fill(EcranTampon, EcranTampon + 640 * 480, FOND);
        CarteRegion__Panneau();
        int n = 0;
        for (int y = 53; y < 72; ++y)
            for (int x = 0; x < 640; ++x) n += EcranTampon[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] != FOND;
        return n;
    };
    EXPECT_EQ(ligne(), 0);
    RegionOrdreCamper(&r);
    EXPECT_GT(ligne(), 40);
}

// A regiment whose token stands in the view's first three rows, under the panel, has its panel at
// the view's foot instead; from the fourth row on, at the top.
TEST_F(PanneauRegion, UnJetonSousLePanneauLeFaitDescendre) {
    for (const int rangee : {0, 2, 3, 9}) {
        SCOPED_TRACE(rangee);
        TableObjets[1].y = rangee;
        RepereY = 0;
        carte.terrain[static_cast<size_t>(10 * REGION_HAUTEUR + rangee)] = 0;
        Effacer();
        CarteRegion__Panneau();
        const int dy = rangee < 3 ? HAUTEUR - 8 - 52 : 0;
        EXPECT_EQ(CarteRegion__PanneauDecalage(), dy);
        EXPECT_EQ(At(X0 + 211 + 11 * 3, 35 + dy), Frame(CASES, 3));
        EXPECT_EQ(At(X0 + 188, 10 + dy), Frame(PLAQUES, 9));
        if (dy != 0) {
            EXPECT_EQ(At(X0 + 188, 10), FOND);
        }
    }
}

// Each button at the lower right says what a click on it does, as the click would act: the order
// buttons only with a regiment selected (they are drawn only then), the third one by what it
// cancels; none while the regiments move, and none off the buttons.
TEST_F(PanneauRegion, ChaqueBoutonDitCeQuIlFait) {
    struct Cas {
        int x, y;
        bool choisi;
        int campagne;
        const char* texte;   // null: no tip
    };
    RegimentRegion& r = RegimentsRegion[0];
    const auto texte = [](const Cas& c) {
        GroupeEnSelection = c.choisi ? 3 : -1;
        CampagneCourante = c.campagne;
        SourisX = c.x;
        SourisY = c.y;
        const char* t = CarteRegion__TexteBouton();
        return std::string(t ? t : "(none)");
    };
    const Cas cas[] = {
        {580, 430, false, 2, "Fin du tour"},
        {600, 380, false, 2, "Ch\xE2teau"},
        {600, 380, false, 0, "Ch\xE2teau (pas dans le didacticiel)"},
        {560, 390, false, 2, nullptr},
        {560, 390, true, 2, "Camper"},
        {535, 410, true, 2, "Marche forc\xE9" "e"},
        {530, 448, false, 2, "Menu du jeu"},
        {530, 448, true, 2, "D\xE9s\xE9lectionner"},
        {300, 200, true, 2, nullptr},
    };
    for (const Cas& c : cas) EXPECT_EQ(texte(c), c.texte ? c.texte : "(none)") << c.x << " " << c.y;
    RegionOrdreCamper(&r);
    EXPECT_EQ(texte({530, 448, true, 2, nullptr}), "Annuler l'ordre");
    RegimentsEnMouvement = 1;
    EXPECT_EQ(texte({580, 430, false, 2, nullptr}), "(none)");
    RegimentsEnMouvement = 0;
    CampagneCourante = 0;
}

// A path's arrow that lands on a site stands whole over the site's picture, drawn after it: a path
// to an adjacent site, one arrow long, shows. Arrows elsewhere are left to the see-through pass.
TEST_F(PanneauRegion, UneFlecheSurUnLieuSeVoit) {
    constexpr int FLECHE = 842;
    Sprite(FLECHE, 8, 70);
    RepereX = RepereY = 0;
    LieuUnique ferme{};
    ferme.x = 6, ferme.y = 5, ferme.nbrFrame = 1;
    carte.lieuxUniques = &ferme;
    carte.nbLieuxUniques = 1;
    // The token in the live objects' list (a node, then the end).
    NoeudEntier noeuds[2]{};
    noeuds[0].valeur = 1;
    noeuds[0].suivant = &noeuds[1];
    NoeudEntier* const avant = ListeObjetsVivants;
    ListeObjetsVivants = noeuds;
    Groupe& g = TableGroupes[3];
    if (g.tampon == nullptr) g.tampon = new PointTrajet[POINTS_TRAJET_GROUPE]();
    RegimentRegion& r = RegimentsRegion[0];
    // East onto the site (frame 2, at +10, +8 in its cell), then east again off it.
    for (int longueur : {2, 3}) {
        SCOPED_TRACE(longueur);
        g.tampon[0] = {5, 5}, g.tampon[1] = {6, 5}, g.tampon[2] = {7, 5};
        g.nbPointsTrajet = r.nbPoints = longueur;
        g.pointCourant = 0;
        Effacer();
        CarteRegion__FlechesSurLieux();
        EXPECT_EQ(At(6 * 24 + 10, 5 * 24 + 8), Couleur(2 + 70));
        EXPECT_EQ(At(7 * 24 + 10, 5 * 24 + 8), FOND);
    }
    // A site that is never drawn (no level of its own) takes none.
    ferme.lock = 2;
    Effacer();
    CarteRegion__FlechesSurLieux();
    EXPECT_EQ(At(6 * 24 + 10, 5 * 24 + 8), FOND);
    carte.lieuxUniques = nullptr;
    carte.nbLieuxUniques = 0;
    delete[] g.tampon;
    g.tampon = nullptr;
    ListeObjetsVivants = avant;
}
