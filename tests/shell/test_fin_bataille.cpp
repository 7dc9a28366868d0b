// The sample battle played to its end by the game frame on the manual clock, with the sample
// variants of its conditions file: held for a minute, lost on the countdown, won by beating
// every enemy, and the messenger's requester with its gold, reinforcements and chained question.
// The results screen closes on the input queued before the end.
#include "partie_fixture.h"
#include "../foundation/entrees_injectees.h"

#include <cstdlib>

#include "campaign/armee.h"
#include "campaign/campagne.h"
#include "foundation/ecran.h"
#include "foundation/fenetre.h"
#include "foundation/polices.h"
#include "platform/affichage.h"
#include "platform/blitter.h"
#include "foundation/sprites.h"
#include "shell/chefs.h"
#include "shell/conditions.h"
#include "shell/requetes.h"
#include "shell/resultats.h"
#include "shell/scenario.h"
#include "shell/victoire.h"
#include "world/mort.h"

namespace {

class FinBataille : public Partie {
  protected:
    bool Demarre() override { return false; }
    // The window, with the headless script whose lines give times after now ("+ms verb ...").
    void Ouvrir(const std::vector<std::string>& script = {}) {
        const uint32_t t0 = Temps_Ticks();
        if (!script.empty()) {
            std::string texte;
            for (const std::string& l : script) {
                const size_t blanc = l.find(' ');
                texte += std::to_string(t0 + std::stoul(l.substr(1, blanc - 1))) + l.substr(blanc) + "\n";
            }
            arbre.Ecrire("script.txt", texte);
            OptionsPlateforme o;
            o.script = (arbre.Racine() / "script.txt").string();
            const char* captures = std::getenv("MORVANE_CAPTURE");
            o.dossierCapture = captures ? captures : arbre.Racine().string();
            ASSERT_TRUE(Plateforme_Initialiser(o));
            Temps_Fixer(t0);
        }
        ASSERT_EQ(Fenetre_Creation(nullptr), 1);
        ASSERT_EQ(Polices_Creation(nullptr), 1);
        // The sprite library, as the program loads it, so that captures show the sprites.
        ASSERT_EQ(SprDll_Chargement("spr_p6.dll"), 0);
        ASSERT_EQ(SprDll_Init(12, BLITTER_FORMAT_555, nullptr), 0);
        Pomper();
        OrJoueur = 1000;
        CampagneCourante = EtapeCampagne = 1;   // no tip before the battle
    }
    static void Pomper() { PomperMessages(); }
    // The battle started with a variant of its conditions file.
    void Demarrer(const std::string& variante) {
        arbre.Ecrire("niveau/essai.VBat", arbre.Lire("niveau/variantes/" + variante + ".VBat"));
        Scene__Demarrage();
        ResultatBatailleCourant = -1;
        // The battle counters as the router sets them when a battle starts.
        TotalUnitesAmies = NbUnitesAmies;
        TotalUnitesEnnemies = NbUnitesEnnemies;
        DebutBataille = Temps_Ticks();
        OrDebutBataille = OrJoueur;
    }
    static void Touche(uint32_t code) {
        Plateforme_InjecterTouche(code, true);
        Plateforme_InjecterTouche(code, false);
    }
    static void Clic(int x, int y) {
        Plateforme_InjecterSouris(x, y);
        Plateforme_InjecterBouton(true, true);
        Plateforme_InjecterBouton(true, false);
    }
    // Frames until the scene asks to end, at most `ms` of clock; the clock at the end.
    uint32_t JusquALaFin(uint32_t ms) {
        const uint32_t debut = Temps_Ticks();
        while (Temps_Ticks() - debut < ms)
            if (Appel() != 0) break;
        return Temps_Ticks() - debut;
    }
    static bool FileVide() {
        Message m;
        return !Message_Attente(&m);
    }
};

TEST_F(FinBataille, TenirUneMinuteGagneEtLEcranDesResultatsRameneAuRouteur) {
    // The results screen opens a little after 62 s: captured, then closed by its OK corner.
    Ouvrir({"+62900 move 300 300", "+63000 capture bilan", "+63500 move 600 440", "+63600 click left"});
    Demarrer("tenir");
    const uint64_t presentations = Affichage_NombrePresentations();
    const uint32_t duree = JusquALaFin(120000);
    EXPECT_GE(duree, 60000u);
    EXPECT_LE(duree, 63700u);   // the first test of the process only arms the next
    EXPECT_EQ(ResultatBatailleCourant, 1);
    EXPECT_EQ(OrJoueur, 1200);
    EXPECT_TRUE(FileVide());   // the click closed the results screen
    EXPECT_GT(Affichage_NombrePresentations(), presentations);
    EXPECT_EQ(RoutageOn, 1);
    EXPECT_EQ(MorvaneCode, 3);   // a campaign battle goes back through the router's battle end
    EXPECT_EQ(BilanOuvert, 0);
}

TEST_F(FinBataille, LeCompteAReboursPerdEtLaPauseLeRetarde) {
    Ouvrir();
    Demarrer("chrono");
    Touche(TOUCHE_ECHAP);   // closes the results screen
    Appel();
    Partie::Touche(ToucheS);   // a 20 s pause
    for (int i = 0; i < 300; ++i) Appel();
    Partie::Touche(ToucheS);
    const uint32_t duree = JusquALaFin(120000);
    EXPECT_EQ(ResultatBatailleCourant, 0);
    EXPECT_GE(duree, 60000u - 400u);   // the minute of play after the pause
    EXPECT_LE(duree, 63500u);
    EXPECT_EQ(OrJoueur, 900);
    EXPECT_TRUE(FileVide());
    EXPECT_EQ(MorvaneCode, 3);
}

TEST_F(FinBataille, BattreChaqueEnnemiGagneAuTestSuivant) {
    Ouvrir();
    Demarrer("combat");
    Clic(600, 440);
    Appel();
    EXPECT_EQ(ResultatBatailleCourant, -1);
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant;) {
        const int o = n->valeur;
        n = n->suivant;
        if (TableObjets[static_cast<size_t>(o)].armee == 1) Objet__Mort(o, 2);
    }
    const uint32_t duree = JusquALaFin(5000);
    EXPECT_LE(duree, 2200u);
    EXPECT_EQ(ResultatBatailleCourant, 1);
    EXPECT_TRUE(FileVide());
    // The results: every enemy lost, none of ours.
    const Bilan b = Bilan__Calcul(0);
    EXPECT_EQ(b.pertesEnnemies, 100);
    EXPECT_EQ(b.pertesAmies, 0);
}

// The enemy units not yet dead, walked in the object table.
int EnnemisPasMorts() {
    int n = 0;
    for (NoeudEntier* m = ListeObjetsVivants; m && m->suivant; m = m->suivant) {
        const Objet& o = TableObjets[static_cast<size_t>(m->valeur)];
        n += o.famille == 0 && o.armee > 0 && o.armee < 4 && TableAttaque[static_cast<size_t>(o.armee)][0] && !o.mourant;
    }
    return n;
}

// An enemy whose death plays across the five-second recount (held by a freeze) comes off the
// count once, when its death ends: at every pass the count is the enemies not yet dead, and the
// battle is won only once the last one has fallen too.
TEST_F(FinBataille, UnEnnemiMourantAuTraversDuRecomptageNEstRetireQuUneFois) {
    Ouvrir();
    Demarrer("combat");
    Clic(600, 440);   // closes the results screen when it opens
    Appel();
    std::vector<int> ennemis;
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        if (o.famille == 0 && o.armee == 1) ennemis.push_back(n->valeur);
    }
    ASSERT_GE(ennemis.size(), 2u);
    for (size_t i = 2; i < ennemis.size(); ++i) Objet__Mort(ennemis[i], 2);
    Objet& mourant = TableObjets[static_cast<size_t>(ennemis[0])];
    Objet& dernier = TableObjets[static_cast<size_t>(ennemis[1])];
    dernier.gel = 100000;   // stands where it is, out of the fight
    mourant.pointsDeVie = 0;
    mourant.actif = 0;   // as its death's first pass leaves it
    mourant.ordreSecondaire = 3;
    mourant.animation = 18;
    mourant.image = 0;
    mourant.compteurEvenement = -1;
    mourant.gel = 120;   // its death held for eight seconds
    Appel();
    ASSERT_EQ(EnnemisPasMorts(), 2);
    Unites_Comptage();   // an event's recount meanwhile counts it too
    EXPECT_EQ(NbUnitesEnnemies, 2);
    // Twelve seconds of passes: two five-second recounts while it dies, one after.
    for (int i = 0; i < 180 && !HasFailure(); ++i) {
        Appel();
        EXPECT_EQ(NbUnitesEnnemies, EnnemisPasMorts()) << "pass " << i;
        EXPECT_EQ(ResultatBatailleCourant, -1) << "pass " << i;
    }
    EXPECT_EQ(mourant.mourant, 1);
    EXPECT_EQ(NbUnitesEnnemies, 1);
    ASSERT_EQ(dernier.mourant, 0);
    Objet__Mort(dernier.indice, 2);
    EXPECT_LE(JusquALaFin(5000), 2200u);
    EXPECT_EQ(ResultatBatailleCourant, 1);
    EXPECT_EQ(NbUnitesEnnemies, 0);
}

// An enemy in a defeat zone: with an event, only the event; without one, the defeat.
TEST_F(FinBataille, UnEnnemiDansUneZoneDeDefaite) {
    Ouvrir();
    Demarrer("combat");
    TableAttaque[3][0] = 0;
    TableEvenementsBataille[0] = EvenementBataille{3, nullptr, 3, {-1, -1, -1}};   // army 3 turns
    NbEvenementsBataille = 1;
    ConditionBataille zone = TableDefaite[0];
    zone.type = 2;
    zone.zoneX = 70;
    zone.zoneY = 45;
    zone.zoneLargeur = 10;
    zone.zoneHauteur = 15;
    zone.evenement = 0;
    TableDefaite[1] = zone;
    NbConditionsDefaite = 2;
    JusquALaFin(3000);
    EXPECT_EQ(ResultatBatailleCourant, -1);
    EXPECT_EQ(TableAttaque[3][0], 1);
    EXPECT_EQ(TableDefaite[1].etat, 1);

    TableDefaite[1].evenement = -1;
    TableDefaite[1].etat = -1;
    Touche(TOUCHE_ECHAP);   // closes the results screen
    JusquALaFin(3000);
    EXPECT_EQ(ResultatBatailleCourant, 0);
    EXPECT_TRUE(FileVide());
}

TEST_F(FinBataille, LeMessagerPaieEnvoieDesRenfortsEtPoseSaQuestion) {
    // The soldier stands in the zone: at the first test the messenger speaks (Return closes his
    // one-page text), then the chained question gets its second answer.
    // The second answer's band starts where the text area of a requester of two answers
    // would end with no answers: 200 pixels below its top, whatever the line height.
    const int cx = (640 - 453) / 2 + 229, cy = (480 - 314) / 2 + 157;
    const int y = cy - 123 + 200 + 5;
    Ouvrir({"+7900 capture messager", "+8000 key RETURN", "+8500 move " + std::to_string(cx - 46) + " " + std::to_string(y), "+8600 click left"});
    Renforts_RemiseAZero();
    Demarrer("renforts");
    const uint32_t debut = Temps_Ticks();
    while (Temps_Ticks() - debut < 12000 && NbRenforts == 0) Appel();
    EXPECT_EQ(OrJoueur, 1500);
    ASSERT_EQ(NbRenforts, 1);
    EXPECT_EQ(TableRenforts[0].section, 20);
    EXPECT_EQ(TableRenforts[0].copies, 1);
    EXPECT_EQ(TableRenforts[0].niveau, 1);
    EXPECT_EQ(TableChefs[7].present, 1);
    EXPECT_EQ(TableChefs[7].maitre, 125);
    EXPECT_EQ(TableVictoire[0].evenement, -1);   // the zone's event ran once
    if (!std::getenv("MORVANE_CAPTURE")) {
        EXPECT_TRUE(arbre.Existe("messager.png"));
    }
    EXPECT_TRUE(FileVide());
    EXPECT_EQ(ResultatBatailleCourant, -1);   // the hold goes on

    // The reinforcements arrive as one group of the sample soldiers' layout, on free cells.
    const int avant = static_cast<int>(GroupesDe(20).size());
    Renforts_Importation();
    EXPECT_EQ(NbRenforts, 0);
    const std::vector<int> groupes = GroupesDe(20);
    ASSERT_EQ(static_cast<int>(groupes.size()), avant + 1);
    const Groupe& g = TableGroupes[static_cast<size_t>(groupes.back())];
    EXPECT_EQ(g.codeSection, 20);
    EXPECT_EQ(g.nbMembres, 11);   // the 4 x 3 layout less its empty place
    const Objet& premier = TableObjets[static_cast<size_t>(g.membres[0])];
    EXPECT_EQ(premier.x, RenfortX);
    EXPECT_EQ(premier.y, RenfortY);
    EXPECT_EQ(premier.armee, 0);
}

}  // namespace
