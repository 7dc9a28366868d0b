// The victory and defeat test over its tables: each condition kind, ties, the hold and countdown
// timers with the pause shift, the events before the battle, the consequences, and the alliance
// and defection matrices. Played in the castle, where the outcome opens no screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/armee.h"
#include "foundation/ecran_fixture.h"   // FinProgramme
#include "platform/plateforme.h"
#include "platform/temps.h"
#include "shell/conditions.h"
#include "shell/routeur.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "shell/victoire.h"
#include "world/objets.h"

namespace {

// Full war between armies 0 to 3. Row and column 4 are all zero, and army 5 repeats army 0's row
// and column. Used as the starting TableAttaque and TableCiblage.
constexpr RelationJoueurs Guerre = {{
    {0, 1, 1, 1, 0, 0},
    {1, 0, 1, 1, 0, 1},
    {1, 1, 0, 1, 0, 1},
    {1, 1, 1, 0, 0, 1},
    {0, 0, 0, 0, 0, 0},
    {0, 1, 1, 1, 0, 0},
}};

class Victoire : public ::testing::Test {
  protected:
    void SetUp() override {
        Plateforme_Initialiser(OptionsPlateforme{});
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        Conditions_Initialisation();
        ModeSceneCourant = 0;   // the castle: a decided test opens no screen
        EscarmoucheEnCours = 0;
        // With 1 the first test may decide. A skirmish's 0 leaves the first test undecided, as a
        // test below shows.
        VerificationArmee = 1;
        TableAttaque = TableCiblage = Guerre;
        AlliancesEnAttente.fill(-1);
        DefectionsEnAttente.fill(-1);
        // Every timer emptied, with -1 in both words, so no countdown is running until a test
        // starts one.
        for (Chronometre& c : TableChronometres) c = Chronometre{-1, -1};
        ChronometresActifs = 0;
        // No side starts with zero units. Cases set a threshold at or around these counts to meet
        // or miss a condition.
        NbUnitesAmies = 5;
        NbUnitesEnnemies = 5;
        NbUnitesAlliees = NbUnitesNeutres = 3;
        NbUnitesAmiesPrecedent = NbUnitesEnnemiesPrecedent = 5;
        // The game clock starts at 1000000 ms, and Temps_Fixer makes the platform time follow it.
        HorlogeJeu = 1000000;
        Temps_Fixer(HorlogeJeu);
    }

    // Builds an active condition with every int32_t field at -1 except those given. The fill
    // starts at actif and covers sizeof(ConditionBataille) / 4 words, so it relies on actif being
    // the first field and on the struct holding only int32_t fields.
    static ConditionBataille Condition(int type, int maitre = -1, int nombre = -1, int duree = -1) {
        ConditionBataille c{};
        int32_t* mots = &c.actif;
        std::fill(mots, mots + sizeof(ConditionBataille) / sizeof(int32_t), -1);
        c.actif = 1;
        c.type = type;
        c.maitre = maitre;
        c.nombre = nombre;
        c.duree = duree;
        return c;
    }
    static void Victoires(std::vector<ConditionBataille> v) {
        // Copies the conditions into the first slots and sets the count; slots past the count keep
        // what they held.
        for (size_t i = 0; i < v.size(); ++i) TableVictoire[i] = v[i];
        NbConditionsVictoire = static_cast<int32_t>(v.size());
    }
    static void Defaites(std::vector<ConditionBataille> v) {
        for (size_t i = 0; i < v.size(); ++i) TableDefaite[i] = v[i];
        NbConditionsDefaite = static_cast<int32_t>(v.size());
    }
    // One test `ms` of game clock after the previous one.
    static int Test(uint32_t ms = 1000) {
        HorlogeJeu += ms;
        Temps_Fixer(HorlogeJeu);
        // Conditions_Verification answers 1 for a victory, 0 for a defeat and -1 while undecided,
        // as every case below expects.
        return Conditions_Verification();
    }
};

TEST_F(Victoire, ChaqueGenreDeConditionDecideLaBataille) {
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        int attendu;
    };
    // A condition slot marked inactive.
    const ConditionBataille vide = [] {
        ConditionBataille c = Condition(0);
        c.actif = -1;   // an unknown keyword's slot
        return c;
    }();
    // Victory and defeat number their kinds apart. Victory 6 is a share of enemies lost; defeat 6
    // and 7 compare allies and neutrals with nombre; defeat 8 is a share of friends lost. Of 30
    // enemies, 50 % means 15 lost: met at 15 left, missed at 16. 40 % of 10 friends is met at 6
    // left, not at 7. An inactive slot keeps victory undecided. When both sides are met, victory
    // wins.
    const std::vector<Cas> cas = {
        {"plus d'ennemis", [] { Victoires({Condition(0)}); NbUnitesEnnemies = 0; }, 1},
        {"des ennemis restent", [] { Victoires({Condition(0)}); }, -1},
        {"table de victoire vide", [] { NbUnitesEnnemies = 0; }, -1},
        {"emplacement inconnu: imbattable", [&] { Victoires({Condition(0), vide}); NbUnitesEnnemies = 0; }, -1},
        {"maître mort", [] { Victoires({Condition(1, 42)}); }, 1},
        {"maître vivant", [] { Victoires({Condition(1, 42)}); PopulationParType[42] = 1; }, -1},
        {"au moins n du maître", [] { Victoires({Condition(3, 42, 3)}); PopulationParType[42] = 3; }, 1},
        {"moins de n du maître", [] { Victoires({Condition(3, 42, 3)}); PopulationParType[42] = 2; }, -1},
        {"au plus n du maître", [] { Victoires({Condition(7, 42, 2)}); PopulationParType[42] = 2; }, 1},
        {"plus de n du maître", [] { Victoires({Condition(7, 42, 2)}); PopulationParType[42] = 3; }, -1},
        {"50 % de 30 ennemis: 15", [] { Victoires({Condition(6, -1, 50)}); NbUnitesEnnemiesPrecedent = 30; NbUnitesEnnemies = 15; }, 1},
        {"50 % de 30 ennemis: 16", [] { Victoires({Condition(6, -1, 50)}); NbUnitesEnnemiesPrecedent = 30; NbUnitesEnnemies = 16; }, -1},
        {"plus d'amis", [] { Victoires({Condition(0)}); Defaites({Condition(0)}); NbUnitesAmies = 0; }, 0},
        {"victoire et défaite: victoire", [] { Victoires({Condition(0)}); Defaites({Condition(0)}); NbUnitesAmies = NbUnitesEnnemies = 0; }, 1},
        {"défaite: maître mort", [] { Victoires({Condition(0)}); Defaites({Condition(1, 5)}); }, 0},
        {"défaite: moins de n", [] { Victoires({Condition(0)}); Defaites({Condition(3, 42, 2)}); PopulationParType[42] = 1; }, 0},
        {"défaite: alliés réduits", [] { Victoires({Condition(0)}); Defaites({Condition(6, -1, 3)}); }, 0},
        {"défaite: alliés nombreux", [] { Victoires({Condition(0)}); Defaites({Condition(6, -1, 2)}); }, -1},
        {"défaite: neutres réduits", [] { Victoires({Condition(0)}); Defaites({Condition(7, -1, 3)}); }, 0},
        {"défaite: 40 % de 10 amis: 6", [] { Victoires({Condition(0)}); Defaites({Condition(8, -1, 40)}); NbUnitesAmiesPrecedent = 10; NbUnitesAmies = 6; }, 0},
        {"défaite: 40 % de 10 amis: 7", [] { Victoires({Condition(0)}); Defaites({Condition(8, -1, 40)}); NbUnitesAmiesPrecedent = 10; NbUnitesAmies = 7; }, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // SetUp is run again so each case starts from the values SetUp assigns, not from the
        // previous case's changes.
        SetUp();
        c.preparer();
        EXPECT_EQ(Test(), c.attendu);
    }
}

TEST_F(Victoire, LePremierTestDUneEscarmoucheNeDecideRien) {
    Victoires({Condition(0)});
    NbUnitesEnnemies = 0;
    // With VerificationArmee at 0, the first test returns -1 although no enemies are left, then
    // sets it to 1.
    VerificationArmee = 0;
    EXPECT_EQ(Test(), -1);
    EXPECT_EQ(VerificationArmee, 1);
    EXPECT_EQ(Test(), 1);
}

TEST_F(Victoire, TenirUneMinuteAvecLaPauseRetiree) {
    Victoires({Condition(4, -1, -1, 60000)});
    EXPECT_EQ(Test(0), -1);   // the timer starts here
    EXPECT_EQ(Test(30000), -1);
    Conditions_DecalageTemps(20000);   // a pause of 20 s
    EXPECT_EQ(Test(30000), -1);        // 60 s of clock, 40 s of play
    EXPECT_EQ(Test(20000), -1);        // exactly the minute of play
    // 61 s of play is past the 60 s hold. The hold is met only strictly beyond its duration.
    EXPECT_EQ(Test(1000), 1);
}

TEST_F(Victoire, TenirEstAtteintPlusTotQuandLesEnnemisDisparaissentMaisPasSansAmis) {
    // Type 4 with duree 60000 is a one-minute hold.
    Victoires({Condition(4, -1, -1, 60000)});
    Test(0);
    NbUnitesEnnemies = 0;
    // With no enemies left, the hold wins after 1 s instead of 60 s.
    EXPECT_EQ(Test(), 1);

    SetUp();
    Victoires({Condition(4, -1, -1, 60000)});
    Test(0);
    NbUnitesAmies = 0;
    // With no friends left, even 70 s past the start does not win.
    EXPECT_EQ(Test(70000), -1);
}

TEST_F(Victoire, LHorlogeNEstJugeeQueQuandLesAutresConditionsSontAtteintes) {
    // Slot 1 unmet closes the gate of the timer in slot 0 ...
    Victoires({Condition(4, -1, -1, 60000), Condition(1, 42)});
    PopulationParType[42] = 1;
    Test(0);
    // 61 s have passed, yet the timer's state stays -1 because slot 1 is still unmet.
    EXPECT_EQ(Test(61000), -1);
    EXPECT_EQ(TableVictoire[0].etat, -1);
    PopulationParType[42] = 0;
    EXPECT_EQ(Test(), -1);   // slot 1 is met after slot 0 was looked at
    EXPECT_EQ(Test(), 1);

    // ... but slot 0 unmet does not close the gate of a timer after it.
    SetUp();
    Victoires({Condition(1, 42), Condition(4, -1, -1, 60000)});
    PopulationParType[42] = 1;
    Test(0);
    EXPECT_EQ(Test(61000), -1);
    // Here the timer did run and its state is 1, but unmet slot 0 keeps the result undecided.
    EXPECT_EQ(TableVictoire[1].etat, 1);
}

TEST_F(Victoire, LeCompteAReboursPerdAuDelaDeSaDureeEtSeMontre) {
    Victoires({Condition(0)});
    Defaites({Condition(5, -1, -1, 60000)});
    // The countdown shown on screen uses the first timer; the test gives it the condition's 60000
    // ms.
    TableChronometres[0].duree = 60000;
    EXPECT_EQ(Test(0), -1);
    EXPECT_EQ(TableChronometres[0].debut, static_cast<int32_t>(HorlogeJeu));
    EXPECT_EQ(ChronometresActifs, 1);
    EXPECT_EQ(Test(60000), -1);
    // Exactly 60000 ms still holds; one more millisecond loses.
    EXPECT_EQ(Test(1), 0);
}

TEST_F(Victoire, UnChronometreAuTraversDuRebouclageDeLHorloge) {
    // 0xFFFFF000 is 4096 ms below 2^32. A test 10000 ms after the start crosses the wrap, and the
    // elapsed time must come out as 10000. Then 10000 + 51000 = 61000 ms passes the 60 s
    // countdown.
    HorlogeJeu = 0xFFFFF000u;   // 4 s before the wrap
    Victoires({Condition(0)});
    Defaites({Condition(5, -1, -1, 60000)});
    EXPECT_EQ(Test(0), -1);
    EXPECT_EQ(Test(10000), -1);   // past the wrap: 10 s elapsed, not 4 billion
    EXPECT_EQ(Test(51000), 0);
}

TEST_F(Victoire, UneZoneAvecEvenementNeRetientPasLaVictoire) {
    // Events here are defections: they open no screen.
    TableEvenementsBataille[0] = EvenementBataille{3, nullptr, 2, {-1, -1, -1}};
    TableEvenementsBataille[1] = EvenementBataille{3, nullptr, 3, {-1, -1, -1}};
    // A 4 × 4 zone in the corner. The victory slot carries event 0, and the defeat copy carries
    // event 1.
    ConditionBataille zone = Condition(2);
    zone.zoneX = zone.zoneY = 0;
    zone.zoneLargeur = zone.zoneHauteur = 4;
    zone.evenement = 0;
    Victoires({zone, Condition(0)});
    ConditionBataille zoneDefaite = zone;
    zoneDefaite.evenement = 1;
    Defaites({zoneDefaite});
    // No map: nobody stands in the zones; the victory does not wait for the zone with its event.
    NbUnitesEnnemies = 0;
    EXPECT_EQ(Test(), 1);
    EXPECT_EQ(TableAttaque[2][0], 1);   // the enemies were already hostile: unchanged
}

TEST_F(Victoire, LesEvenementsAvantBatailleNeutralisentEtFontDefectionALHeure) {
    // Army 2 starts at peace with armies 0 to 3 and fights only the neutrals, so its defection
    // shows as TableAttaque[2][0] turning to 1.
    RelationJoueurs paix = Guerre;
    for (int c = 0; c < 5; ++c) paix[2][c] = paix[c][2] = 0;
    paix[2][4] = 1;   // army 2 fights the neutrals only
    TableAttaque = TableCiblage = paix;
    // Before the battle, type 0 is a defection of army 2 after 60000 ms, and type 1 neutralises
    // army 3.
    ConditionBataille defection = Condition(0, 2);
    defection.duree = 60000;
    ConditionBataille neutralisation = Condition(1, 3);
    TableAvantBataille[0] = defection;
    TableAvantBataille[1] = neutralisation;
    NbEvenementsAvantBataille = 2;
    AlliancesEnAttente[3] = 1;
    DefectionsEnAttente[3] = 1;

    // The first check applies the neutralisation: army 3's pending alliance and pending defection
    // are both dropped.
    EvenementsAvantBataille_Verification(0);
    EXPECT_EQ(AlliancesEnAttente[3], -1);
    EXPECT_EQ(DefectionsEnAttente[3], -1);
    // The clock is moved through HorlogeJeu alone. 60000 ms after the first check is not yet past
    // the defection's time.
    HorlogeJeu += 60000;
    EvenementsAvantBataille_Verification(1);
    EXPECT_EQ(TableAttaque[2][0], 0);
    HorlogeJeu += 1;
    // One millisecond later, the defection applies both ways and is queued as pending, while army
    // 2 has no pending alliance.
    EvenementsAvantBataille_Verification(1);
    EXPECT_EQ(TableAttaque[2][0], 1);
    EXPECT_EQ(TableAttaque[0][2], 1);
    EXPECT_EQ(DefectionsEnAttente[2], 1);
    EXPECT_EQ(AlliancesEnAttente[2], -1);
}

TEST_F(Victoire, LesConsequencesSuiventLIssue) {
    OrJoueur = 1000;
    Victoires({Condition(0)});
    // Consequence genre 0 moves gold, genre 2 queues an alliance with the army in valeur, and
    // genre 1 queues a defection.
    TableConsequencesVictoire[0] = Consequence{0, -1, 200, {}};
    TableConsequencesVictoire[1] = Consequence{2, -1, 3, {}};
    TableConsequencesVictoire[2] = Consequence{2, -1, 9, {}};   // no such army: ignored
    NbConsequencesVictoire = 3;
    NbUnitesEnnemies = 0;
    DefectionsEnAttente[3] = 1;
    // Victory adds 200 gold (1000 → 1200) and queues army 3's alliance, which also cancels its
    // pending defection.
    EXPECT_EQ(Test(), 1);
    EXPECT_EQ(OrJoueur, 1200);
    EXPECT_EQ(AlliancesEnAttente[3], 1);
    EXPECT_EQ(DefectionsEnAttente[3], -1);

    SetUp();
    OrJoueur = 1000;
    Victoires({Condition(0)});
    Defaites({Condition(0)});
    TableConsequencesDefaite[0] = Consequence{0, -1, 100, {}};
    TableConsequencesDefaite[1] = Consequence{1, -1, 1, {}};
    NbConsequencesDefaite = 2;
    NbUnitesAmies = 0;
    AlliancesEnAttente[1] = 1;
    // Defeat takes 100 (1000 → 900) and queues army 1's defection, cancelling its pending
    // alliance.
    EXPECT_EQ(Test(), 0);
    EXPECT_EQ(OrJoueur, 900);
    EXPECT_EQ(DefectionsEnAttente[1], 1);
    EXPECT_EQ(AlliancesEnAttente[1], -1);

    // A loss of 100 with 35 gold left takes the 35, not more.
    SetUp();
    OrJoueur = 35;
    Victoires({Condition(0)});
    Defaites({Condition(0)});
    TableConsequencesDefaite[0] = Consequence{0, -1, 100, {}};
    NbConsequencesDefaite = 1;
    NbUnitesAmies = 0;
    EXPECT_EQ(Test(), 0);
    EXPECT_EQ(OrJoueur, 0);
}

// Rows of TableAttaque, armies 0..4, after each change of side of army a from `depart`.
TEST_F(Victoire, MatricesDAllianceEtDeDefection) {
    using Lignes = std::array<std::array<int32_t, 5>, 5>;
    // Copies the 5 × 5 part of a relation table, so army 5 is left out of the comparison.
    auto lignes = [](const RelationJoueurs& t) {
        Lignes l{};
        for (size_t r = 0; r < 5; ++r)
            for (size_t c = 0; c < 5; ++c) l[r][c] = t[r][c];
        return l;
    };
    // Everybody at peace with the player, and each computer army fighting the neutrals.
    RelationJoueurs paix{};
    // paix starts all zero; only armies 1 to 3 get a 1 against the neutrals.
    for (size_t r = 1; r <= 3; ++r) paix[r][4] = 1;
    struct Cas {
        const char* nom;
        RelationJoueurs depart;
        bool alliance;
        int armee;
        Lignes attendu;
    };
    // In war, an alliance clears only the two cells between the player and that army; army 1
    // clears [0][1] and [1][0]. In peace, a defection also rewrites the cells between that army
    // and the other armies, as the expected rows show.
    const std::vector<Cas> cas = {
        {"alliance 1 en guerre", Guerre, true, 1,
         {{{0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, {1, 1, 0, 1, 0}, {1, 1, 1, 0, 0}, {0, 0, 0, 0, 0}}}},
        {"alliance 2 en guerre", Guerre, true, 2,
         {{{0, 1, 0, 1, 0}, {1, 0, 1, 1, 0}, {0, 1, 0, 1, 0}, {1, 1, 1, 0, 0}, {0, 0, 0, 0, 0}}}},
        {"alliance 3 en guerre", Guerre, true, 3,
         {{{0, 1, 1, 0, 0}, {1, 0, 1, 1, 0}, {1, 1, 0, 1, 0}, {0, 1, 1, 0, 0}, {0, 0, 0, 0, 0}}}},
        // Army 1 is written by the loop, then army 2 clears its own row: the link from 2 to 1 goes.
        {"défection 2 en paix", paix, false, 2,
         {{{0, 0, 1, 0, 0}, {0, 0, 1, 0, 1}, {1, 0, 0, 1, 0}, {0, 0, 1, 0, 1}, {0, 0, 0, 0, 0}}}},
        {"défection 1 en paix", paix, false, 1,
         {{{0, 1, 0, 0, 0}, {1, 0, 1, 1, 0}, {0, 1, 0, 0, 1}, {0, 1, 0, 0, 1}, {0, 0, 0, 0, 0}}}},
        {"défection 3 en paix", paix, false, 3,
         {{{0, 0, 0, 1, 0}, {0, 0, 0, 1, 1}, {0, 0, 0, 1, 1}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from its own table, since the calls change the tables in place.
        TableAttaque = TableCiblage = c.depart;
        if (c.alliance) Joueur_Alliance(c.armee);
        else Joueur_Defection(c.armee);
        EXPECT_EQ(lignes(TableAttaque), c.attendu);
    }
    // An army outside 1..4 changes nothing.
    TableAttaque = Guerre;
    Joueur_Defection(0);
    Joueur_Alliance(7);
    Joueur_Defection(-1);
    EXPECT_EQ(TableAttaque, Guerre);
}

TEST_F(Victoire, LesAlliancesEnAttenteSAppliquentEtAnnulentLaDefectionEgale) {
    // A pending alliance and a pending defection of the same army. Applying alliances clears the
    // player's cell against army 2 and drops the defection.
    AlliancesEnAttente[2] = 1;
    DefectionsEnAttente[2] = 1;
    Alliances_Application();
    EXPECT_EQ(TableAttaque[0][2], 0);
    EXPECT_EQ(DefectionsEnAttente[2], -1);
    DefectionsEnAttente[3] = 1;
    AlliancesEnAttente[3] = 1;
    AlliancesEnAttente[2] = -1;
    Defections_Application();
    // Applying defections sets army 3 against the player and drops its pending alliance.
    EXPECT_EQ(TableAttaque[3][0], 1);
    EXPECT_EQ(AlliancesEnAttente[3], -1);
}

}  // namespace
