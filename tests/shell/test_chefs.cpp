// Leaders and reinforcements on a small world: the circle search round the entry points with the
// fortification zone, the hero's level, the reinforcement place found past blocked anchors, the
// requests beyond the table, the leaders' deaths, and the results screen's arithmetic.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../world/monde_fixture.h"
#include "campaign/armee.h"
#include "campaign/campagne.h"
#include "campaign/region.h"
#include "shell/chefs.h"
#include "shell/resultats.h"
#include "shell/routeur.h"
#include "shell/scenario.h"
#include "world/groupes.h"
#include "world/mort.h"

#include "battle/joueur_evenements.h"

namespace {

class Chefs : public Monde {
  protected:
    void SetUp() override {
        Monde::SetUp();
        // Masters 5 (the hero) and 120 (a companion); the others empty.
        std::vector<std::pair<std::string, std::string>> maitres(121, {"-", ""});
        maitres[5] = {"heros", FicheMaitre()};
        maitres[120] = {"dralmog", FicheMaitre()};
        MondeAvec(maitres);
        ModeSceneCourant = 2;
        ZoneBatimentsPresente = 0;
        EtatFinPartie = -1;
        OrJoueur = 0;
    }
    static Objet& Membre(int groupe) { return TableObjets[static_cast<size_t>(TableGroupes[static_cast<size_t>(groupe)].membres[0])]; }
    static int DernierGroupe() { return ListeGroupesActifs ? ListeGroupesActifs->valeur : 0; }
};

TEST_F(Chefs, LeChefSePoseHorsDeLaZoneFortifieeEtLeHerosPrendSonNiveau) {
    ZoneBatimentsPresente = 1;
    ZoneBatimentsX = 40;
    ZoneBatimentsY = 100;
    ZoneBatimentsLargeur = 50;
    ZoneBatimentsHauteur = 28;
    ExperienceHeros = 25000;
    ASSERT_EQ(Chef_Placement(5, 0, 0, 0), 0);
    const Objet& heros = Membre(DernierGroupe());
    EXPECT_FALSE(heros.x >= 40 && heros.x < 90 && heros.y >= 100);
    EXPECT_EQ(heros.niveau, 20);
    EXPECT_EQ(heros.experience, 20000);
    EXPECT_EQ(TableGroupes[static_cast<size_t>(DernierGroupe())].engagementLibre, 0);

    // In the castle the zone does not count and every leader comes to (46, 60).
    ModeSceneCourant = 0;
    ExperienceHeros = 3500;
    ASSERT_EQ(Chef_Placement(5, 0, 7, 0), 0);
    const Objet& auChateau = Membre(DernierGroupe());
    EXPECT_EQ(auChateau.x, 46);
    EXPECT_EQ(auChateau.y, 60);
    EXPECT_EQ(auChateau.niveau, 4);
    // The next one beside it, on a free cell.
    ASSERT_EQ(Chef_Placement(120, 0, 7, 0), 0);
    const Objet& voisin = Membre(DernierGroupe());
    EXPECT_LE(std::abs(voisin.x - 46) + std::abs(voisin.y - 60), 3);
    EXPECT_FALSE(voisin.x == 46 && voisin.y == 60);

    EXPECT_EQ(Chef_Placement(77, 0, 0, 0), -1);   // no such master
}

// A leader or a reinforcement entering at the lower right corner stands clear of the minimap's
// frame (the cells from 121 on both ways), where a player sees and clicks it.
TEST_F(Chefs, RienNeSePoseSousLeCadreDeLaCarteReduite) {
    ZoneBatimentsPresente = 0;
    for (int maitre : {5, 120}) {
        ASSERT_EQ(Chef_Placement(maitre, 0, 7, 0), 0);
        const Objet& chef = Membre(DernierGroupe());
        EXPECT_FALSE(chef.x >= 121 && chef.y >= 121) << chef.x << "," << chef.y;
        EXPECT_LE(std::abs(chef.x - 123) + std::abs(chef.y - 123), 6) << "near its corner";
    }
    TableChefs[0].PointEntree = 7;
    ASSERT_EQ(Renforts_RecherchePlaceCercle(20, 3, 2, 1), 1);
    for (int y = RenfortY; y < RenfortY + 2; ++y)
        for (int x = RenfortX; x < RenfortX + 3; ++x) EXPECT_FALSE(x >= 121 && y >= 121) << x << "," << y;
}

TEST_F(Chefs, LesRenfortsCherchentPlaceDePointDEntreeEnPointDEntree) {
    // Every cell taken but a strip in the top-right corner, out of reach of entry points 0 to 2.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (!(x >= 116 && x <= 122 && y >= 6 && y <= 8)) Univers__PoseCaseUnites(x, y, 1);
    TableChefs[0].PointEntree = 0;
    ASSERT_EQ(Renforts_RecherchePlaceCercle(20, 2, 1, 1), 1);
    EXPECT_EQ(RenfortDirection, 3);
    EXPECT_GE(RenfortX, 116);
    EXPECT_LE(RenfortX + 1, 122);
    EXPECT_GE(RenfortY, 6);
    EXPECT_LE(RenfortY, 8);
    // Nowhere for a layout wider than the strip.
    EXPECT_EQ(Renforts_RecherchePlaceCercle(20, 8, 1, 1), 0);
}

TEST_F(Chefs, UneDispositionPlusLongueQueLesCasesAdmisesNeTrouvePasDePlace) {
    // On an empty map the admitted cells run from 6 to 122: 117 of them, in cells of the unit's size.
    struct Cas {
        int largeur, hauteur, taille, trouve;
    };
    for (const Cas& c : {Cas{117, 1, 1, 1}, Cas{118, 1, 1, 0}, Cas{1, 58, 2, 1}, Cas{1, 59, 2, 0}, Cas{19, 19, 6, 1},
                         Cas{20, 1, 6, 0}}) {
        SCOPED_TRACE(std::to_string(c.largeur) + " x " + std::to_string(c.hauteur) + " x " + std::to_string(c.taille));
        EXPECT_EQ(Renforts_RecherchePlaceCercle(20, c.largeur, c.hauteur, c.taille), c.trouve);
        if (!c.trouve) continue;
        EXPECT_GE(RenfortX, 6);
        EXPECT_LE(RenfortX + c.largeur * c.taille - 1, 122);
        EXPECT_GE(RenfortY, 6);
        EXPECT_LE(RenfortY + c.hauteur * c.taille - 1, 122);
    }
}

TEST_F(Chefs, LesDemandesDeRenfortAuDelaDeDixSontRefuseesEtCellesAuDelaDeQuatreAttendent) {
    Renforts_RemiseAZero();
    for (int i = 0; i < 11; ++i) Renforts_Demande(200 + i, 0, 1);   // no copies: nothing to import
    EXPECT_EQ(NbRenforts, 10);
    EXPECT_NE(Rapport().find("section 210"), std::string::npos);
    Renforts_Importation();
    EXPECT_EQ(NbRenforts, 6);
    EXPECT_EQ(TableRenforts[0].section, 204);
    EXPECT_EQ(TableRenforts[6].section, -1);
}

TEST_F(Chefs, LaMortDUnChefCouteUneRanconOuLaCampagne) {
    // The hero on the map: none, alive, or playing his death (at 0 hit points, or below it) when
    // the battle is decided, which is dead; or none, an enemy's unit of his type standing.
    enum Heros { Absent, EnVie, Mourant, SousZero, Ennemi };
    struct Cas {
        const char* nom;
        bool herosPresent;
        Heros heros;
        int or_, orApres, etat;
        const char* texte;   // the requester file asked for (reported missing here)
    };
    for (const Cas& c : {Cas{"rançon", false, Absent, 1500, 500, -1, "MortLeaders\\MortDral.txt"},
                         Cas{"pas assez d'or", false, Absent, 900, 900, 3, "MortTotale\\Dralmog.txt"},
                         Cas{"le héros d'abord", true, Absent, 1500, 1500, 2, "Mort_O_Region.txt"},
                         Cas{"héros vivant", true, EnVie, 1500, 500, -1, "MortLeaders\\MortDral.txt"},
                         Cas{"héros mourant", true, Mourant, 1500, 1500, 2, "Mort_O_Region.txt"},
                         Cas{"héros sous zéro", true, SousZero, 1500, 1500, 2, "Mort_O_Region.txt"},
                         Cas{"un ennemi de son type debout", true, Ennemi, 1500, 1500, 2, "Mort_O_Region.txt"}}) {
        SCOPED_TRACE(c.nom);
        EtatFinPartie = -1;
        OrJoueur = c.or_;
        const int heros = c.heros == Absent ? 0 : ObjetNaissance(5, c.heros == Ennemi ? 1 : 0, 30, 30, -1, 0);
        if (c.heros == Mourant) {
            TableObjets[static_cast<size_t>(heros)].pointsDeVie = 0;
            TableObjets[static_cast<size_t>(heros)].ordreSecondaire = 3;
        } else if (c.heros == SousZero) {
            TableObjets[static_cast<size_t>(heros)].pointsDeVie = -84;
        }
        for (Chef& chef : TableChefs) chef.present = 0;
        TableChefs[0] = Chef{5, 0, c.herosPresent ? 1 : 0, 0};
        TableChefs[1] = Chef{120, 0, 1, 0};
        arbre.Ecrire("Erreur.txt", "");
        MortChef();
        EXPECT_EQ(OrJoueur, c.orApres);
        EXPECT_EQ(EtatFinPartie, c.etat);
        EXPECT_NE(Rapport().find(c.texte), std::string::npos) << Rapport();
        if (heros) Objet__Mort(heros, 0);
    }
}

// A battle opened from the region map whose conditions mark the hero and a companion present. The
// hero is at the head of the first regiment: the scenario never sets him down (his regiment's
// section brings him), and he counts in the battle only when he stands on its map, so that his fall
// ends the campaign there and nowhere else. The companion, whom no regiment carries, is set down at
// the entry point of the regiment he goes with.
TEST_F(Chefs, LeHerosALaTeteDeSonRegimentNeCompteQueLaOuIlSeBat) {
    std::string vbat = "[IA_DECLENCHEMENT] 5\n";
    for (const char* table : {"[ATTAQUE_NEUTRE]", "[CIBLAGE_NEUTRE]", "[CIBLES_FAVORITES]"})
        vbat += std::string(table) + "\n0 1 1 1 0\n1 0 1 1 0\n1 1 0 1 0\n1 1 1 0 0\n0 0 0 0 0\n";
    vbat += "[PRESENCE]\nHEROS 1\nSORNET 1\nVOSKAL 0\nLEADER3 0\nLEADER4 0\nLEADER5 0\nLEADER6 0\nLEADER7 0\nLEADER8 0\n"
            "[TEXTE] 0 [VICTOIRE] 1 PLUS_NMI - [DEFAITE] 1 PLUS_AMI - [EVENEMENTS] 0 [CONSEQUENCESVICTOIRE] 0 "
            "[CONSEQUENCESDEFAITE] 0 [EVENEMENTS_AVANT_BATAILLE] 0 [OUVERTURE_PORTE] 0\n";
    arbre.Ecrire("niveau/bataille.VBat", vbat);
    OrigineBataille = 0;
    NbRegimentsRegion = 2;
    RegimentsRegion[0].mort = RegimentsRegion[1].mort = 0;
    RegimentsRegion[0].leader = 5;
    RegimentsRegion[1].leader = -1;
    RegimentsRegion[1].enBataille = 1;
    for (const bool sonRegimentSeBat : {true, false}) {
        SCOPED_TRACE(sonRegimentSeBat ? "his regiment fights" : "his regiment is elsewhere");
        RegimentsRegion[0].enBataille = sonRegimentSeBat ? 1 : 0;
        // The leaders as the region map hands them over: the hero enters from the west, the next
        // record from the east.
        TableChefs[0] = Chef{5, 1, -1, 2};
        TableChefs[1] = Chef{120, 1, -1, 6};
        EtatFinPartie = -1;
        OrJoueur = 1500;
        Conditions_Initialisation();
        ASSERT_EQ(ConditionsChargement("..\\niveau\\bataille.mv"), 0);
        EXPECT_EQ(PopulationParType[5], 0);
        ASSERT_EQ(PopulationParType[120], 1);
        const Objet& compagnon = Membre(DernierGroupe());
        // With two regiments fighting he goes with the second, from the east; alone, with the first.
        EXPECT_EQ(compagnon.x > 64, sonRegimentSeBat) << compagnon.x;
        // The regiments on the map: the hero with his own.
        const int heros = sonRegimentSeBat ? ObjetNaissance(5, 0, 60, 60, -1, 0) : 0;
        Chefs__PresenceDesMeneurs();
        EXPECT_EQ(TableChefs[0].present, sonRegimentSeBat ? 1 : 0);
        EXPECT_EQ(TableChefs[1].present, 1);
        if (heros) Objet__Mort(heros, 0);
        arbre.Ecrire("Erreur.txt", "");
        MortChef();
        EXPECT_EQ(EtatFinPartie, sonRegimentSeBat ? 2 : -1);
        EXPECT_EQ(Rapport().find("Mort_O_Region.txt") != std::string::npos, sonRegimentSeBat) << Rapport();
        Objet__Mort(compagnon.indice, 0);
        Conditions_Liberation();
    }
    NbRegimentsRegion = 0;
}

TEST(Bilan, LesChiffresDeLEcranDesResultats) {
    struct Cas {
        const char* nom;
        int amis, totalAmis, ennemis, totalEnnemis, attaques, avantages;
        uint32_t duree;
        Bilan attendu;
    };
    for (const Cas& c : {
             Cas{"aucune perte, aucune attaque", 10, 10, 0, 20, 0, 0, 0, {0, 100, 50, 0, 50, 0, 0, 0}},
             Cas{"pertes des deux côtés", 3, 10, 5, 20, 10, 4, 3725000, {70, 75, 2, 40, 42, 1, 2, 5}},
             Cas{"sans troupes", 0, 0, 0, 0, 0, 0, 59999, {0, 0, 0, 0, 0, 0, 0, 59}},
             Cas{"score plafonné", 10, 10, 0, 10, 10, 10, 0, {0, 100, 50, 100, 100, 0, 0, 0}},
             Cas{"score plancher", 0, 10, 10, 10, 0, 0, 0, {100, 0, -50, 0, 0, 0, 0, 0}},
             Cas{"renforts: plus de vivants que le total", 12, 10, 0, 10, 0, 0, 0, {0, 100, 50, 0, 50, 0, 0, 0}},
         }) {
        SCOPED_TRACE(c.nom);
        NbUnitesAmies = c.amis;
        TotalUnitesAmies = c.totalAmis;
        NbUnitesEnnemies = c.ennemis;
        TotalUnitesEnnemies = c.totalEnnemis;
        AttaquesJoueur = c.attaques;
        AttaquesAvantageJoueur = c.avantages;
        const Bilan b = Bilan__Calcul(c.duree);
        const Bilan& a = c.attendu;
        EXPECT_EQ(b.pertesAmies, a.pertesAmies);
        EXPECT_EQ(b.pertesEnnemies, a.pertesEnnemies);
        EXPECT_EQ(b.bonus, a.bonus);
        EXPECT_EQ(b.precision, a.precision);
        EXPECT_EQ(b.score, a.score);
        EXPECT_EQ(b.heures, a.heures);
        EXPECT_EQ(b.minutes, a.minutes);
        EXPECT_EQ(b.secondes, a.secondes);
    }
    // The gauges grow to a fifth of their value; the counters stop at 20 past 100.
    EXPECT_EQ(Bilan__Limite(75, false), 15);
    EXPECT_EQ(Bilan__Limite(100, true), 20);
    EXPECT_EQ(Bilan__Limite(250, true), 20);
    EXPECT_EQ(Bilan__Limite(-5, false), 0);
}

}  // namespace
