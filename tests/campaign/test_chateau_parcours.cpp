// The four sample castles played from level 1 to level 3 as a player reaches them: each castle
// entry made by the router, the castle scene started on its map, every building standing there
// clicked (ChateauBatimentSelection), each upgrade screen buying its lines with Return and left
// with Escape, then the region map between two entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "campaign/armee.h"
#include "campaign/campagne.h"
#include "campaign/chateau.h"
#include "campaign/sauvegarde_region.h"
#include "campaign/variables.h"
#include "chateau_niveau3.h"
#include "emplacement_essai.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/entrees_injectees.h"
#include "foundation/fenetre.h"
#include "foundation/polices.h"
#include "platform/affichage.h"
#include "platform/blitter.h"
#include "platform/temps.h"
#include "scene/plans.h"
#include "scene/survol.h"
#include "shell/saisie.h"
#include "shell/trame.h"
#include "world/scene_fixture.h"
#include "foundation/sprites.h"
#include "world/grilles.h"

namespace {

class ParcoursChateau : public Scene {
  protected:
    void SetUp() override {
        Scene::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Fenetre_Creation(nullptr), 1);
        ASSERT_EQ(Polices_Creation(nullptr), 1);
        ASSERT_EQ(SprDll_Chargement("spr_p6.dll"), 0);
        ASSERT_EQ(SprDll_Init(12, BLITTER_FORMAT_555, nullptr), 0);
        PomperMessages();
        Temps_Fixer(1000000);
        arbre.Ecrire("tmp/Joueur0/entete_armee.txt", "nbRegiments 0\n");
        arbre.Ecrire("armees/Joueur0/entete_armee.txt", "nbRegiments 0\n");
    }

    // A faction's campaign begun: its starting variables, the campaign's starting gold.
    void Commencer(int camp) {
        static const char* const CAMPS[4] = {"Empire", "Justice", "Lumiere", "Morvane"};
        for (const Variable& v : TableVariables) *v.valeur = *v.valeurSuivante = 0;
        CampDuJoueur = CampFichiers = camp;
        arbre.Ecrire("ini/variables.txt", arbre.Lire(std::string("ini/variablesDebut") + CAMPS[camp] + ".txt"));
        OrJoueur = 2500;
        RegionMap();
    }
    // What the region map's scene start does for the castle: the variables and the catalogue read.
    static void RegionMap() {
        Variables__charger();
        Batiments__chargerCatalogue();
    }

    // The catalogue buildings standing in the castle scene, by object.
    static std::vector<int> Batiments() {
        std::vector<int> objets;
        for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
            const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
            if (o.famille == 1 && o.armee == 0 && Batiment__chercher(o.typeMaitre, nullptr, nullptr)) objets.push_back(n->valeur);
        }
        return objets;
    }

    // One entry into the castle: every building clicked. The masters of the buildings standing.
    std::vector<int> Visite() {
        MorvaneCode = 5;
        Morvane_Routeur();
        ModeSceneCourant = 0;
        EXPECT_TRUE(Demarrer()) << Rapport();
        std::vector<int> maitres;
        for (int o : Batiments()) {
            const int m = TableObjets[static_cast<size_t>(o)].typeMaitre;
            maitres.push_back(m);
            int32_t type = 0, niveau = 0;
            Batiment__chercher(m, &type, &niveau);
            const Batiment& b = *CatalogueBatiments[static_cast<size_t>(niveau)][static_cast<size_t>(type)];
            // The barracks opens the army screen: it has nothing to buy.
            if (type == 1) {
                EXPECT_TRUE(b.developpements.empty() && b.constructions.empty()) << b.nom;
                continue;
            }
            for (size_t k = 0; k < InterfaceUpgradeChateau__lignes(b).size(); ++k) {
                Plateforme_InjecterTouche(TOUCHE_ENTREE, true);
                Plateforme_InjecterTouche(TOUCHE_ENTREE, false);
            }
            Plateforme_InjecterTouche(TOUCHE_ECHAP, true);
            Plateforme_InjecterTouche(TOUCHE_ECHAP, false);
            ObjetCourant = &TableObjets[static_cast<size_t>(o)];
            EXPECT_EQ(ChateauBatimentSelection(), 1) << b.nom;
            // The keep that raises the castle opens no screen: what was typed for it goes.
            PomperMessages();
            Entrees_RAZ();
        }
        Region__Quitte();
        RegionMap();
        return maitres;
    }
};

TEST_F(ParcoursChateau, ChaqueChateauSElevedu1Au3ParSesClics) {
    for (int camp = 0; camp < 4; ++camp) {
        SCOPED_TRACE(camp);
        Commencer(camp);
        int visites = 0;
        std::vector<int> derniers;
        while (visites < 12 && !(NiveauChateau == 3 && Batiments__toutAcquis(3))) {
            derniers = Visite();
            ++visites;
        }
        EXPECT_EQ(NiveauChateau, 3);
        EXPECT_EQ(Batiments__toutAcquis(3), 1);
        // Once more into the castle: it stands at level 3, its four buildings at their third level.
        derniers = Visite();
        ASSERT_EQ(derniers.size(), 4u);
        for (int m : derniers) {
            int32_t type = 0, niveau = 0;
            ASSERT_TRUE(Batiment__chercher(m, &type, &niveau));
            EXPECT_EQ(niveau, 2) << m;
        }
        // Saved so (the keep clicked once more at level 3 asks for no fourth).
        EXPECT_EQ(arbre.Lire("ini/variables.txt").rfind("NiveauChateau 3 3\n", 0), 0u);
        // The campaign's starting gold buys it all.
        EXPECT_GE(OrJoueur, 0);
        EXPECT_LE(visites, 8);
    }
}

// The Empire's castle raised to its last level, then the Morvane's campaign begun in the same
// player's files, as the main menu begins it: every variable takes its start file's value,
// whatever the Empire bought, and the castle's first entry stands at level 1 with the keep and the
// barracks alone, the keep offering its three rows of level 1.
TEST_F(ParcoursChateau, UneNouvelleCampagneRepartDeSesValeursDeDepart) {
    Commencer(0);
    for (int visites = 0; visites < 12 && !(NiveauChateau == 3 && Batiments__toutAcquis(3)); ++visites) Visite();
    ASSERT_EQ(NiveauChateau, 3);
    ASSERT_EQ(NiveauArmes, 2);

    CampDuJoueur = CampFichiers = 3;
    Campagne__CopieFichiers(1);
    std::map<std::string, std::pair<int, int>> depart;
    {
        std::istringstream lignes(arbre.Lire("ini/variablesDebutMorvane.txt"));
        std::string nom;
        int valeur = 0, suivante = 0;
        while (lignes >> nom >> valeur >> suivante) depart[nom] = {valeur, suivante};
    }
    for (const Variable& v : TableVariables) {
        ASSERT_TRUE(depart.count(v.nom)) << v.nom;
        EXPECT_EQ(*v.valeur, depart[v.nom].first) << v.nom;
        EXPECT_EQ(*v.valeurSuivante, depart[v.nom].second) << v.nom;
    }

    RegionMap();
    MorvaneCode = 5;
    Morvane_Routeur();
    ModeSceneCourant = 0;
    ASSERT_TRUE(Demarrer()) << Rapport();
    EXPECT_EQ(NiveauChateau, 1);
    std::vector<int> maitres;
    for (int o : Batiments()) maitres.push_back(TableObjets[static_cast<size_t>(o)].typeMaitre);
    std::sort(maitres.begin(), maitres.end());
    EXPECT_EQ(maitres, (std::vector<int>{104, 106}));   // the Morvane's barracks and keep of level 1
    ASSERT_NE(CatalogueBatiments[0][0], nullptr);
    EXPECT_EQ(InterfaceUpgradeChateau__lignes(*CatalogueBatiments[0][0]).size(), 3u);
    Region__Quitte();
}

// A construction that orders the castle's base building of the next level (the barracks, here
// from the Empire's keep of level 1) is kept through the castle's exit, a turn of the region map
// and a save and load: the next entries neither lower it nor offer it again.
TEST_F(ParcoursChateau, UneConstructionSurvitSortieTourEtSauvegarde) {
    const std::string catalogue = arbre.Lire("localisation/Empire.txt");
    const std::string cle = "Batiment__nbConstructions 2\n";
    const size_t k = catalogue.find(cle);
    ASSERT_NE(k, std::string::npos);
    arbre.Ecrire("localisation/Empire.txt",
                 catalogue.substr(0, k) +
                     "Batiment__nbConstructions 3\n\tConstruction__nom \"Agrandir le baraquement\"\n\tConstruction__prix 250\n"
                     "\tConstruction__typeBatiment \"Baraquement\"\n\tConstruction__niveauBatiment 2\n"
                     "Construction__description \"a\" \"b\" \"c\" \"\" \"\"\n" +
                     catalogue.substr(k + cle.size()));
    Commencer(0);
    Visite();   // the keep buys its three lines, the barracks of level 2 among them
    EXPECT_EQ(NiveauBaraquementSuivant, 2);
    const int32_t or_ = OrJoueur;
    // A turn of the region map, saved in a slot; the game goes on elsewhere, then the slot is
    // loaded again and the region map reads it.
    arbre.Ecrire("tmp/Joueur0/uniques.txt", "Nombre de lieux uniques : 0\nRep :0 20\n");
    arbre.Ecrire("tmp/Joueur0/Ennemis.txt", "REGIMENTSNMI\nNombre de regiments ennemi : 0\n");
    // The slot names a region the save checks for: the tutorial's first, as a campaign step.
    CopierRegionEssai(arbre);
    CampagneCourante = 0;
    EtapeCampagne = 0;
    NbRegimentsRegion = 0;
    ASSERT_TRUE(SauvegardeRegion(0));
    std::string erreur;
    ASSERT_TRUE(Emplacement__Verifier(0, &erreur)) << erreur;
    arbre.Ecrire("ini/variables.txt", "NiveauChateau 1 1\nNiveauBaraquement 1 1\n");
    Variables__charger();
    ASSERT_TRUE(ChargementPartie(0));
    RegionMap();
    EXPECT_EQ(NiveauBaraquementSuivant, 2);
    // Two more entries: it is built, and the keep does not offer it again.
    for (int entree = 0; entree < 2; ++entree) {
        Visite();
        EXPECT_EQ(NiveauBaraquement, 2) << entree;
        EXPECT_EQ(NiveauBaraquementSuivant, 2) << entree;
        for (const LigneUpgrade& l : InterfaceUpgradeChateau__lignes(*CatalogueBatiments[0][0]))
            EXPECT_TRUE(l.construction == nullptr || l.construction->nom != "Agrandir le baraquement");
    }
    EXPECT_NE(arbre.Lire("ini/variables.txt").find("NiveauBaraquement 2 2\n"), std::string::npos);
    EXPECT_LE(OrJoueur, or_);   // paid once
    EXPECT_GE(OrJoueur, or_ - 400);
}

// The rows as drawn: two rows selected in turn change only themselves (their text, name and price,
// and their marks) above the description box, so each row's text stands inside its own row, where
// a press selects it; and the description shows no end mark.
TEST_F(ParcoursChateau, LeTexteDUneRangeeResteDansSaRangee) {
    Commencer(0);
    Batiment& donjon = *CatalogueBatiments[0][0];
    ASSERT_EQ(InterfaceUpgradeChateau__lignes(donjon).size(), 3u);
    const int w = LargeurEcran, h = HauteurEcran, haut = h / 2 - 131, boite = h / 2 + 82;
    SourisX = 4;
    SourisY = 4;
    const auto dessin = [&](int choisie) {
        std::fill(EcranTampon, EcranTampon + w * h, uint16_t{0x1234});
        donjon.ligneChoisie = choisie;
        InterfaceUpgradeChateau__dessiner(donjon, -1);
        return std::vector<uint16_t>(EcranTampon, EcranTampon + w * h);
    };
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            if (a == b) continue;
            const std::vector<uint16_t> premier = dessin(a), second = dessin(b);
            int nom[3] = {}, prix[3] = {};
            for (int y = 0; y < boite; ++y)
                for (int x = 0; x < w; ++x) {
                    if (premier[static_cast<size_t>(y * w + x)] == second[static_cast<size_t>(y * w + x)]) continue;
                    const int rangee = y >= haut ? (y - haut) / 32 : -1;
                    ASSERT_TRUE(rangee == a || rangee == b) << a << " " << b << ": " << x << " " << y;
                    (x < w / 2 ? nom : prix)[rangee] += 1;
                }
            EXPECT_GT(nom[a], 0);
            EXPECT_GT(nom[b], 0);
            EXPECT_GT(prix[a], 0);
            EXPECT_GT(prix[b], 0);
        }
}

// The upgrade screen over the castle: the mouse moved round the window leaves no pointer behind,
// and the gold shown follows a purchase.
TEST_F(ParcoursChateau, LEcranDAmeliorationNeLaissePasDeTrace) {
    Commencer(0);
    MorvaneCode = 5;
    Morvane_Routeur();
    ModeSceneCourant = 0;
    ASSERT_TRUE(Demarrer()) << Rapport();
    const uint16_t fond = 0x1234;
    std::fill(EcranTampon, EcranTampon + LargeurEcran * HauteurEcran, fond);
    OrAffiche = OrJoueur;
    const int32_t avant = OrJoueur;
    // Corners outside the window, each seen for a few turns (a right click between two moves keeps
    // the window from merging them into the last), then Return (the first line bought), then Escape.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{600, 450}, std::pair{4, 440}, std::pair{12, 200}}) {
        Plateforme_InjecterSouris(x, y);
        Plateforme_InjecterBouton(false, true);
        Plateforme_InjecterBouton(false, false);
    }
    Plateforme_InjecterTouche(TOUCHE_ENTREE, true);
    Plateforme_InjecterTouche(TOUCHE_ENTREE, false);
    for (int i = 0; i < 10; ++i) {
        Plateforme_InjecterBouton(false, true);
        Plateforme_InjecterBouton(false, false);
    }
    Plateforme_InjecterTouche(TOUCHE_ECHAP, true);
    Plateforme_InjecterTouche(TOUCHE_ECHAP, false);
    ASSERT_EQ(InterfaceUpgradeChateau__ouvrir(55), 1);
    EXPECT_LT(OrJoueur, avant);
    EXPECT_LT(OrAffiche, avant);   // the panel drawn each turn eases towards what is left
    int largeur = 0, hauteur = 0;
    const std::vector<uint16_t> image = Affichage_DerniereImage(&largeur, &hauteur);
    ASSERT_EQ(largeur, LargeurEcran);
    // Where the pointer went before its last place: the castle's frame as it was.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{600, 450}, std::pair{4, 440}})
        for (int dy = 0; dy < 20; ++dy)
            for (int dx = 0; dx < 20; ++dx)
                ASSERT_EQ(image[static_cast<size_t>((y + dy) * largeur + x + dx)], fond) << x << " " << y;
    // The pointer at its last place.
    bool pointeur = false;
    for (int dy = 0; dy < 20; ++dy)
        for (int dx = 0; dx < 20; ++dx) pointeur |= image[static_cast<size_t>((200 + dy) * largeur + 12 + dx)] != fond;
    EXPECT_TRUE(pointeur);
    Region__Quitte();
}

// Each faction's castle of level 3: at every other pixel of the view the label names the building
// whose own drawing covers that pixel, the one a click there opens; nothing where no building is
// drawn, nor where a unit stands on the mouse's cell, nor outside the view.
TEST_F(ParcoursChateau, LEtiquetteNommeLeBatimentDessineSousLaSouris) {
    static const char* const CAMPS[4] = {"Empire", "Justice", "Lumiere", "Morvane"};
    for (int camp = 0; camp < 4; ++camp) {
        SCOPED_TRACE(CAMPS[camp]);
        Commencer(camp);
        arbre.Ecrire("ini/variables.txt",
                     VariablesChateauNiveau3(arbre.Lire(std::string("ini/variablesDebut") + CAMPS[camp] + ".txt")));
        RegionMap();
        MorvaneCode = 5;
        Morvane_Routeur();
        ModeSceneCourant = 0;
        ASSERT_TRUE(Demarrer()) << Rapport();
        ASSERT_EQ(NiveauChateau, 3);
        const std::vector<int> batiments = Batiments();
        ASSERT_EQ(batiments.size(), 4u);

        // Where each building alone draws, on a black and on a white screen.
        const int w = LargeurEcran, h = HauteurEcran;
        const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
        std::vector<std::vector<bool>> dessins;
        for (int b : batiments) {
            std::vector<bool> dessin(n);
            for (uint16_t fond : {uint16_t{0}, uint16_t{0x7FFF}}) {
                std::fill(EcranTampon, EcranTampon + n, fond);
                PlanObjet__RazAffiche();
                ObjetCourant = &TableObjets[static_cast<size_t>(b)];
                PlanObjet__BatimentAffichage(ObjetCourant->x, ObjetCourant->y);
                for (size_t i = 0; i < n; ++i)
                    if (EcranTampon[i] != fond) dessin[i] = true;
            }
            dessins.push_back(dessin);
        }

        int nommes[4] = {}, unites = 0;
        const EcranSprite vue = EcranDestination;
        for (int y = 0; y < h; y += 2)
            for (int x = 0; x < w; x += 2) {
                SourisX = x;
                SourisY = y;
                const size_t i = static_cast<size_t>(y * w + x);
                int attendu = -1, couvrent = 0;
                for (size_t k = 0; k < dessins.size(); ++k)
                    if (dessins[k][i]) attendu = static_cast<int>(k), ++couvrent;
                if (couvrent > 1) continue;   // where two are drawn, the one drawn last
                const bool dansVue = x >= vue.clipGauche && x < vue.clipDroite && y >= vue.clipHaut && y < vue.clipBas;
                const int cx = RepereX + x / 24, cy = RepereY + y / 24;
                const int sur = GrilleUnites[cx + 128 * cy];
                const bool unite = sur > 1 && TableObjets[static_cast<size_t>(sur)].famille == 0;
                if (!dansVue || unite) attendu = -1;
                unites += dansVue && unite;
                const char* nom = InfoBulle__NomChateau();
                const int b = attendu >= 0 ? batiments[static_cast<size_t>(attendu)] : 0;
                ASSERT_EQ(Saisie__BatimentChateau(), b) << x << " " << y;
                if (attendu < 0) {
                    ASSERT_EQ(nom, nullptr) << x << " " << y << " " << nom;
                    continue;
                }
                ASSERT_NE(nom, nullptr) << x << " " << y;
                EXPECT_STREQ(nom, ChateauBatimentNom(TableObjets[static_cast<size_t>(b)].typeMaitre));
                ++nommes[attendu];
            }
        for (int k = 0; k < 4; ++k) EXPECT_GT(nommes[k], 500) << k;
        EXPECT_GT(unites, 100);
        Region__Quitte();
        RegionMap();
    }
}

}  // namespace
