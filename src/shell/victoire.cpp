/*
 * Decides when a battle ends and what follows. Conditions_Verification does nothing on its first
 * call except arm itself. On later calls, TestVictoire and TestDefaite mark each condition slot
 * met (etat 1) or not (-1). VictoireAtteinte then requires every counted victory slot, while any
 * one defeat slot is enough. The winner's consequences, closing event and results screen follow.
 * Timed slots keep HorlogeJeu stamps, which Conditions_DecalageTemps pushes forward after a pause.
 * Alliances and defections wait in AlliancesEnAttente and DefectionsEnAttente, rewrite the attack
 * and targeting tables through Joueur_Alliance and Joueur_Defection, and are followed by a recount
 * in Unites_Comptage.
 */
#include "shell/victoire.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "campaign/armee.h"
#include "campaign/campagne.h"
#include "campaign/region.h"
#include "foundation/cinematique.h"
#include "foundation/ecran.h"
#include "foundation/son.h"
#include "foundation/texte.h"
#include "frontend/escarmouche.h"
#include "platform/son.h"
#include "platform/temps.h"
#include "shell/chefs.h"
#include "shell/conditions.h"
#include "shell/images.h"
#include "shell/requetes.h"
#include "shell/resultats.h"
#include "shell/routeur.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "world/grilles.h"
#include "world/objets.h"

// Side counts recorded by the last Unites_Comptage; the percentage-loss conditions measure against
// them.
int32_t NbUnitesAmiesPrecedent = 0, NbUnitesEnnemiesPrecedent = 0;
// -1 until a battle is decided, then 1 for a victory or 0 for a defeat, written through the alias
// below.
int32_t ResultatBataille = -1;
// Start stamps of the defeat timers, in the order their slots appear; TestDefaite fills them, and
// a stamp of -1 is not shifted by Conditions_DecalageTemps.
std::array<Chronometre, NOMBRE_CHRONOMETRES> TableChronometres{};
int32_t ChronometresActifs = 0;
// Indexed by army 0..4: 1 means an alliance or a defection waits to be applied, -1 none; queuing
// one for an army cancels the other for the same army.
std::array<int32_t, 5> AlliancesEnAttente{-1, -1, -1, -1, -1}, DefectionsEnAttente{-1, -1, -1, -1, -1};

int32_t& ResultatBatailleCourant = ResultatBataille;
// Battle start stamp; here it is only shifted, by pauses.
uint32_t DebutBataille = 0;

namespace {

constexpr int MODE_CHATEAU = 0, MODE_BATAILLE = 2;
constexpr int MAITRE_HEROS = 5;
constexpr int SON_OR = 2019;

// Armies 1 to 4 are the only ones that can ally with or defect from the player, who is army 0.
bool ArmeeJoueurIA(int a) { return a >= 1 && a <= 4; }

bool EnEscarmouche() { return EscarmoucheEnCours == 3; }

// Whether an event slot holds something to run.
bool EvenementPresent(int n) {
    // Out-of-range numbers and slots of genre -1 count as empty, so callers may pass -1 or a
    // computed slot.
    return n >= 0 && n < NOMBRE_CONDITIONS && TableEvenementsBataille[static_cast<size_t>(n)].genre != -1;
}

void ExecuterSiPresent(int n) {
    if (EvenementPresent(n)) Evenement_Execution(n);
}

// An actif unit standing in the zone whose army passes the test.
template <typename Filtre>
bool UniteDansZone(const ConditionBataille& c, Filtre armeeAcceptee) {
    // Cells are clipped to the 128 x 128 unit grid: a zone at x = 120 that is 20 wide scans
    // columns 120 to 127 only.
    if (GrilleUnites == nullptr) return false;
    const int x0 = std::max(c.zoneX, 0), y0 = std::max(c.zoneY, 0);
    const int x1 = std::min(c.zoneX + c.zoneLargeur, 128), y1 = std::min(c.zoneY + c.zoneHauteur, 128);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int o = Univers__CaseUnites(x, y);
            if (o <= 1 || o >= NOMBRE_OBJETS) continue;   // 1 marks water and impassable cells
            const Objet& objet = TableObjets[static_cast<size_t>(o)];
            // One matching unit is enough; armies outside 0..5 are rejected before the filter sees
            // them.
            if (objet.actif == 1 && objet.armee >= 0 && objet.armee <= 5 && armeeAcceptee(objet.armee)) return true;
        }
    return false;
}

// The timer of a hold or countdown condition: started at its first look; the elapsed game time
// (an unsigned difference, so that a wrapping clock gives no false result).
int32_t Ecoule(ConditionBataille& c, bool* premier = nullptr) {
    if (premier) *premier = c.courant == -1;
    if (c.courant == -1) c.debut = static_cast<int32_t>(HorlogeJeu);
    c.courant = static_cast<int32_t>(HorlogeJeu);
    // Example: debut stored as -256 (0xFFFFFF00) and the clock at 256 give 0x200, so 512 elapsed,
    // although the clock wrapped.
    return static_cast<int32_t>(static_cast<uint32_t>(c.courant) - static_cast<uint32_t>(c.debut));
}

// Adds `delta` to every byte of a rectangle of the back buffer, clipped to the view.
void TeinteRectangle(int x, int y, int largeur, int hauteur, int delta) {
    if (EcranTampon == nullptr) return;
    const int x0 = std::max(x, EcranDestination.clipGauche), x1 = std::min(x + largeur, EcranDestination.clipDroite);
    const int y0 = std::max(y, EcranDestination.clipHaut), y1 = std::min(y + hauteur, EcranDestination.clipBas);
    // Rows and columns also stop at the screen size, whatever the clip rectangle allows.
    for (int py = y0; py < y1 && py < HauteurEcran; ++py)
        for (int px = x0; px < x1 && px < LargeurEcran; ++px) {
            // Each pixel's first two bytes are shifted, and each sum wraps modulo 256: 250 + 10
            // gives 4.
            auto* octets = reinterpret_cast<uint8_t*>(&EcranTampon[static_cast<size_t>(py) * static_cast<size_t>(LargeurEcran) + static_cast<size_t>(px)]);
            octets[0] = static_cast<uint8_t>(octets[0] + delta);
            octets[1] = static_cast<uint8_t>(octets[1] + delta);
        }
}

// A zone condition that still has its event does not count for the victory.
bool HorsDecompte(const ConditionBataille& c) { return c.type == 2 && c.evenement != -1; }

// The clock of slot i is judged only when every other slot is met (slot 0 excepted).
bool PorteOuverteVictoire(int i) {
    // Slots are read as they stand, so lower slots are already re-judged in this pass and higher
    // ones are as the previous pass left them.
    for (int j = 1; j < NbConditionsVictoire; ++j) {
        if (j == i) continue;
        const ConditionBataille& c = TableVictoire[static_cast<size_t>(j)];
        // A zone slot still holding its event is not waited for.
        if (HorsDecompte(c)) continue;
        if (c.etat != 1) return false;
    }
    return true;
}

// A condition met: its event, then etat 1.
void Atteinte(ConditionBataille& c) {
    // The event runs before etat is set, on each pass the slot is met; timer slots, which are
    // re-judged after being met, can therefore run it again.
    ExecuterSiPresent(c.evenement);
    c.etat = 1;
}

// Judges each active victory slot. Met non-timer slots are skipped from then on, while timer slots
// are re-judged on every pass and can fall back to -1.
void TestVictoire() {
    for (int i = 0; i < NbConditionsVictoire; ++i) {
        ConditionBataille& c = TableVictoire[static_cast<size_t>(i)];
        if (c.actif != 1) continue;
        const bool chrono = c.type == 4 || c.type == 5;
        if (c.etat == 1 && !chrono) continue;
        // The master type is clamped into the table, so a bad value reads the first or last
        // population.
        const int32_t maitre = std::clamp(c.maitre, 0, NOMBRE_TYPES_MAITRES - 1);
        const int32_t population = PopulationParType[static_cast<size_t>(maitre)];
        switch (c.type) {
            case 0:
                if (NbUnitesEnnemies <= 0) Atteinte(c);
                break;
            case 1:
                if (population < 1) Atteinte(c);
                break;
            case 2:
                if (UniteDansZone(c, [](int a) { return a == 0; })) {
                    ExecuterSiPresent(c.evenement);
                    c.evenement = -1;   // runs once
                    c.etat = 1;
                }
                break;
            case 3:
                if (population >= c.nombre) Atteinte(c);
                else c.etat = -1;
                break;
            case 4:
            case 5: {
                const int32_t ecoule = Ecoule(c);
                // The timer starts even while other slots are unmet; only the judgement waits for
                // them.
                if (!PorteOuverteVictoire(i)) break;
                bool atteinte;
                // Type 4 is met when more than duree has passed with a friend standing, or when
                // the enemies are gone before duree; at exactly duree neither holds. Type 5 is met
                // only while time remains and a friend stands.
                if (c.type == 4)
                    atteinte = !((ecoule <= c.duree || NbUnitesAmies < 1) && (ecoule >= c.duree || NbUnitesEnnemies > 0));
                else
                    atteinte = ecoule < c.duree && NbUnitesAmies >= 1;
                if (atteinte) Atteinte(c);
                else c.etat = -1;
                break;
            }
            case 6: {
                const int64_t p = NbUnitesEnnemiesPrecedent;
                // Met after losing c.nombre percent of the recorded count, truncated: p = 40 and
                // nombre = 25 give 40 - 10 = 30, so 30 enemies or fewer. The product is computed
                // in 64 bits.
                if (NbUnitesEnnemies <= p - p * c.nombre / 100) Atteinte(c);
                else c.etat = -1;
                break;
            }
            case 7:
                if (population <= c.nombre) Atteinte(c);
                else c.etat = -1;
                break;
            default: break;
        }
    }
}

bool VictoireAtteinte() {
    // With no victory slot there is no victory.
    if (NbConditionsVictoire <= 0) return false;
    for (int i = 0; i < NbConditionsVictoire; ++i) {
        const ConditionBataille& c = TableVictoire[static_cast<size_t>(i)];
        if (HorsDecompte(c)) continue;
        // An empty slot (an unknown keyword) is never met.
        if (c.actif != 1 || c.etat != 1) return false;
    }
    return true;
}

// Unlike victory, any one defeat slot met in this pass is a defeat. Met slots that are not timers
// are skipped afterwards, so each of them reports only once.
bool TestDefaite() {
    bool defaite = false;
    int chronometre = 0;
    for (int i = 0; i < NbConditionsDefaite; ++i) {
        ConditionBataille& c = TableDefaite[static_cast<size_t>(i)];
        if (c.actif != 1) continue;
        const bool chrono = c.type == 4 || c.type == 5;
        // Timer slots are numbered among the active slots in table order, and that number picks
        // the TableChronometres entry.
        const int indiceChrono = chrono ? chronometre++ : -1;
        if (c.etat == 1 && !chrono) continue;
        const int32_t maitre = std::clamp(c.maitre, 0, NOMBRE_TYPES_MAITRES - 1);
        const int32_t population = PopulationParType[static_cast<size_t>(maitre)];
        bool atteinte = false;
        switch (c.type) {
            case 0: atteinte = NbUnitesAmies <= 0; break;
            case 1: atteinte = population < 1; break;
            case 2:
                // Hostile units belong to any army other than the player and army 4 whose row in
                // TableAttaque marks the player.
                if (UniteDansZone(c, [](int a) { return a != 0 && a != 4 && TableAttaque[static_cast<size_t>(a)][0] == 1; })) {
                    if (c.evenement != -1) {
                        // Only the event: no defeat.
                        Atteinte(c);
                        // Skipping the shared Atteinte below keeps defaite false; etat 1 then
                        // skips the slot on later passes.
                        continue;
                    }
                    atteinte = true;
                }
                break;
            case 3:
                atteinte = population < c.nombre;
                if (!atteinte) c.etat = -1;
                break;
            case 4:
            case 5: {
                bool premier = false;
                const int32_t ecoule = Ecoule(c, &premier);
                // Only the first look starts the display timer, and only for the first
                // NOMBRE_CHRONOMETRES timer slots.
                if (premier && indiceChrono < NOMBRE_CHRONOMETRES) {
                    TableChronometres[static_cast<size_t>(indiceChrono)].debut = static_cast<int32_t>(HorlogeJeu);
                    ChronometresActifs = 1;
                }
                // Type 4 is lost when at most one friend is left before duree passes; type 5 is
                // lost once duree is exceeded.
                atteinte = c.type == 4 ? ecoule < c.duree && NbUnitesAmies < 2 : ecoule > c.duree;
                if (!atteinte) c.etat = -1;
                break;
            }
            case 6:
                atteinte = NbUnitesAlliees <= c.nombre;
                if (!atteinte) c.etat = -1;
                break;
            case 7:
                atteinte = NbUnitesNeutres <= c.nombre;
                if (!atteinte) c.etat = -1;
                break;
            case 8: {
                const int64_t p = NbUnitesAmiesPrecedent;
                // Same percentage rule as victory type 6, applied to the friends: p = 20 and
                // nombre = 50 give a defeat at 10 or fewer.
                atteinte = NbUnitesAmies <= p - p * c.nombre / 100;
                if (!atteinte) c.etat = -1;
                break;
            }
            default: break;
        }
        if (atteinte) {
            Atteinte(c);
            defaite = true;
        }
    }
    return defaite;
}

void HerosExperience() {
    // Nothing changes when no unit of master type 5 is alive.
    if (PopulationParType[MAITRE_HEROS] <= 0) return;
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        // Takes the first living, non-dying hero of the player found in the list.
        if (o.typeMaitre == MAITRE_HEROS && o.armee == 0 && !o.mourant) {
            ExperienceHeros = o.experience;
            return;
        }
    }
}

bool RencontreRegiments() {
    return ModeSceneCourant == MODE_BATAILLE && (OrigineBataille == 0 || OrigineBataille == 1);
}

// The units of each side still on their feet (hit points left, not dying), walked in the object
// table rather than taken from the counters: what the trace shows beside the counts at a decision.
void UnitesDebout(int* amis, int* ennemis) {
    *amis = *ennemis = 0;
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        // Only these families count as units here.
        const bool unite = o.famille == 0 || o.famille == 5 || o.famille == 6 || o.famille == 19 || o.famille == 21;
        if (!unite || !Objet__EnVie(o)) continue;
        // CompteurCamp's answer is compared by address to tell the two sides apart; allied and
        // neutral units are not counted.
        const int32_t* camp = CompteurCamp(o.armee);
        if (camp == &NbUnitesAmies) ++*amis;
        else if (camp == &NbUnitesEnnemies) ++*ennemis;
    }
}

// Returns -1 for a side outside 0..3, so no skirmish event is run for it.
int FactionEscarmouche() { return CampEscarmoucheJoueur >= 0 && CampEscarmoucheJoueur <= 3 ? CampEscarmoucheJoueur : -1; }

}  // namespace

// Recounts the four sides from zero; the running totals move by the change since the previous
// count.
void Unites_Comptage() {
    const int32_t amis = NbUnitesAmies, ennemis = NbUnitesEnnemies;
    NbUnitesAmies = NbUnitesEnnemies = NbUnitesNeutres = NbUnitesAlliees = 0;
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        if (!Objet__CompteDansCamp(o)) continue;
        // Armies with no counter (a null pointer) are not counted.
        if (int32_t* compteur = CompteurCamp(o.armee)) ++*compteur;
    }
    NbUnitesEnnemiesPrecedent = NbUnitesEnnemies;
    NbUnitesAmiesPrecedent = NbUnitesAmies;
    // Example: friends going from 10 to 8 take 2 off TotalUnitesAmies, which never drops below 0.
    TotalUnitesEnnemies = std::max(0, TotalUnitesEnnemies + (NbUnitesEnnemies - ennemis));
    TotalUnitesAmies = std::max(0, TotalUnitesAmies + (NbUnitesAmies - amis));
}

// Turns army a against the player. Army a attacks and targets the player, and its entries toward
// armies 1..4 are cleared. Each of armies 1..3 that fights someone but not the player takes up
// arms against a.
void Joueur_Defection(int a) {
    if (!ArmeeJoueurIA(a)) return;
    auto& ta = TableAttaque;
    auto& tc = TableCiblage;
    const size_t ua = static_cast<size_t>(a);
    // The row is the attacker and the column the target; row 0 is the player.
    ta[0][ua] = 1;
    tc[0][ua] = 1;
    for (size_t b = 1; b <= 3; ++b) {
        if (b == ua) {
            ta[ua][0] = tc[ua][0] = 1;
            // Army a's entries toward armies 1..4 are cleared, its own included.
            for (size_t c = 1; c <= 4; ++c) ta[ua][c] = tc[ua][c] = 0;
            continue;
        }
        // Armies already attacking the player are left as they are.
        if (ta[b][0] == 1) continue;
        bool attaque = false, cible = false;
        for (size_t c = 1; c <= 4; ++c) attaque |= ta[b][c] != 0;
        for (size_t c = 0; c <= 4; ++c) cible |= tc[b][c] != 0;
        if (attaque && cible) {
            ta[b][ua] = 1;
            tc[b][ua] = 1;
            ta[ua][b] = 1;
        }
    }
}

// Makes army a the player's ally. The player stops attacking a, and a copies the player's attack
// and targeting rows. Armies hostile to the player turn on a, and engaged armies that leave army 1
// alone stop attacking it.
void Joueur_Alliance(int a) {
    if (!ArmeeJoueurIA(a)) return;
    auto& ta = TableAttaque;
    auto& tc = TableCiblage;
    const size_t ua = static_cast<size_t>(a);
    ta[0][ua] = 0;
    tc[0][ua] = 0;
    for (size_t c = 0; c <= 4; ++c) {
        // Since ta[0][ua] was just cleared, a does not attack itself; a's entry toward the player
        // becomes the player's entry toward itself.
        ta[ua][c] = ta[0][c];
        tc[ua][c] = tc[0][c];
    }
    for (size_t b = 1; b <= 3; ++b) {
        if (b == ua) continue;
        if (ta[b][0] == 1) {
            ta[b][ua] = 1;
            tc[b][ua] = 1;
            continue;
        }
        bool attaque = false, cible = false;
        for (size_t c = 1; c <= 4; ++c) attaque |= ta[b][c] != 0;
        for (size_t c = 0; c <= 4; ++c) cible |= tc[b][c] != 0;
        // Only armies that do not attack army 1, yet attack and target someone, stop attacking a.
        if (ta[b][1] == 0 && attaque && cible) {
            ta[b][ua] = 0;
            tc[b][ua] = 0;
        }
    }
    // Army 4 treats a as it treats the player.
    ta[4][ua] = ta[4][0];
    tc[4][ua] = tc[4][0];
}

void Alliances_Application() {
    for (size_t a = 0; a < 5; ++a) {
        // Army 0 is passed on, but Joueur_Alliance ignores it.
        if (AlliancesEnAttente[a] != 1) continue;
        Joueur_Alliance(static_cast<int>(a));
        // The queued defection for the same army is dropped, so a later Defections_Application
        // does not undo the alliance.
        if (DefectionsEnAttente[a] == AlliancesEnAttente[a]) DefectionsEnAttente[a] = -1;
    }
}

void Defections_Application() {
    for (size_t a = 0; a < 5; ++a) {
        if (DefectionsEnAttente[a] != 1) continue;
        Joueur_Defection(static_cast<int>(a));
        // The queued alliance for the same army is dropped likewise.
        if (AlliancesEnAttente[a] == DefectionsEnAttente[a]) AlliancesEnAttente[a] = -1;
    }
}

// Pre-battle slots act on armies 1..4. Type 1 clears their queues when called with enCours 0. Type
// 0 makes an army that is not yet hostile defect once its delay has run out.
void EvenementsAvantBataille_Verification(int enCours) {
    for (int i = 0; i < NbEvenementsAvantBataille; ++i) {
        ConditionBataille& c = TableAvantBataille[static_cast<size_t>(i)];
        if (c.actif != 1 || !ArmeeJoueurIA(c.maitre)) continue;
        const size_t a = static_cast<size_t>(c.maitre);
        if (c.type == 1) {
            if (enCours == 0) AlliancesEnAttente[a] = DefectionsEnAttente[a] = -1;
            continue;
        }
        // An army already attacking the player has nothing to defect from.
        if (c.type != 0 || TableAttaque[a][0] == 1) continue;
        if (c.courant == -1) {
            // The first look only starts the clock.
            c.debut = c.courant = static_cast<int32_t>(HorlogeJeu);
            continue;
        }
        c.courant = static_cast<int32_t>(HorlogeJeu);
        // The unsigned difference gives a correct duration across a wrapping clock, as in Ecoule.
        const int64_t ecoule = static_cast<int32_t>(static_cast<uint32_t>(c.courant) - static_cast<uint32_t>(c.debut));
        if (ecoule > c.duree) {
            ExecuterSiPresent(c.evenement);
            Joueur_Defection(c.maitre);
            AlliancesEnAttente[a] = -1;
            DefectionsEnAttente[a] = 1;
        }
        // The sides are recounted after every timed look, whether or not the defection fired.
        Unites_Comptage();
    }
}

void Evenement_Execution(int n) {
    if (!EvenementPresent(n)) return;
    const EvenementBataille& e = TableEvenementsBataille[static_cast<size_t>(n)];
    // Genre 0 requests a file with valeur, 1 plays a cinematic, 2 fades an image in with 500, and
    // 3 makes army valeur defect at once and queues that defection.
    switch (e.genre) {
        case 0:
            if (e.fichier) RequesterFichier(e.valeur, e.fichier);
            break;
        case 1:
            if (e.fichier) Cinematique_Jouer(e.fichier, 1, Ecran_AffichageRappel);
            break;
        case 2:
            if (e.fichier) Image__AffichageFondu(e.fichier, 500);
            break;
        case 3: {
            const int a = e.valeur;
            if (!ArmeeJoueurIA(a)) break;
            Joueur_Defection(a);
            AlliancesEnAttente[static_cast<size_t>(a)] = -1;
            DefectionsEnAttente[static_cast<size_t>(a)] = 1;
            Unites_Comptage();
            break;
        }
        default: break;
    }
}

void ConsequencesVictoire_Application() {
    for (int i = 0; i < NbConsequencesVictoire; ++i) {
        const Consequence& c = TableConsequencesVictoire[static_cast<size_t>(i)];
        switch (c.genre) {
            case 0:
                // Gold is added and the gold sound plays.
                OrJoueur += c.valeur;
                Son__Joue(SON_OR);
                break;
            case 2:
                // Genre 2 queues an alliance with army valeur and cancels a queued defection.
                if (ArmeeJoueurIA(c.valeur)) {
                    AlliancesEnAttente[static_cast<size_t>(c.valeur)] = 1;
                    DefectionsEnAttente[static_cast<size_t>(c.valeur)] = -1;
                }
                break;
            case 3:
                // Every living unit of the player, whatever its slot.
                for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
                    Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
                    // Only active, non-dying units of the player are restored to full hit points.
                    if (o.actif == 1 && o.armee == 0 && !o.mourant) o.pointsDeVie = o.pointsDeVieMaximum;
                }
                break;
            default: break;   // GAINS_OBJET gives nothing
        }
    }
}

void ConsequencesDefaite_Application() {
    for (int i = 0; i < NbConsequencesDefaite; ++i) {
        const Consequence& c = TableConsequencesDefaite[static_cast<size_t>(i)];
        // Genre 0 takes gold: with 30 held, a loss of 50 leaves 0.
        if (c.genre == 0) {
            // A loss takes what gold there is, never more.
            OrJoueur = std::max<int32_t>(0, OrJoueur - c.valeur);
            Son__Joue(SON_OR);
        } else if (c.genre == 1 && ArmeeJoueurIA(c.valeur)) {
            DefectionsEnAttente[static_cast<size_t>(c.valeur)] = 1;
            AlliancesEnAttente[static_cast<size_t>(c.valeur)] = -1;
        }
    }
}

// Returns 1 on a victory, 0 on a defeat and -1 while the battle goes on. While VerificationArmee
// is 0, a call only sets it, so no decision is taken on that call.
int Conditions_Verification() {
    if (VerificationArmee == 0) {
        VerificationArmee = 1;
        return -1;
    }
    TestVictoire();
    // Victory is judged before defeat and wins when both hold; TestDefaite still runs, so its
    // slots' events fire either way.
    const bool victoire = VictoireAtteinte();
    const bool defaite = TestDefaite();
    // Pre-battle defections run on every check with enCours 1, so their queues are not cleared
    // here.
    EvenementsAvantBataille_Verification(1);
    if (victoire || defaite) {
        // For whoever watches the debugger output: how the battle was decided.
        char ligne[96];
        std::snprintf(ligne, sizeof ligne, "Conditions_Verification(): %s, %d amis, %d ennemis",
                      victoire ? "victoire" : "defaite", NbUnitesAmies, NbUnitesEnnemies);
        Trace_Debogueur(ligne);
        int amis = 0, ennemis = 0;
        UnitesDebout(&amis, &ennemis);
        std::snprintf(ligne, sizeof ligne, "Conditions_Verification(): debout, %d amis, %d ennemis", amis, ennemis);
        Trace_Debogueur(ligne);
    }

    if (victoire) {
        HerosExperience();
        // Consequences come before the closing event and the results screen.
        ConsequencesVictoire_Application();
        if (EnEscarmouche()) {
            // In a skirmish, the event slot is the player's faction 0..3.
            if (FactionEscarmouche() >= 0) ExecuterSiPresent(FactionEscarmouche());
        } else {
            if (RencontreRegiments()) Alliances__Restauration();
            // Slot 0 holds the campaign victory event; slot 1 holds the defeat event.
            ExecuterSiPresent(0);
            if (ModeSceneCourant == MODE_BATAILLE) MortChef();
        }
        // In castle mode a victory returns without a results screen or a result value.
        if (ModeSceneCourant == MODE_CHATEAU) return 1;
        ResultatBatailleCourant = 1;   // the results screen is titled by it
        BilanBataille();
        return 1;
    }
    if (defaite) {
        ConsequencesDefaite_Application();
        if (RencontreRegiments()) Alliances__Restauration();
        if (EnEscarmouche()) {
            // Skirmish defeat events sit four slots after the victory ones: faction 2 runs slot 6.
            if (FactionEscarmouche() >= 0) ExecuterSiPresent(4 + FactionEscarmouche());
        } else {
            ExecuterSiPresent(1);
            if (ModeSceneCourant == MODE_BATAILLE) MortChef();
        }
        if (ModeSceneCourant != MODE_CHATEAU) {
            ResultatBatailleCourant = 0;
            BilanBataille();
        }
        return 0;
    }
    return -1;
}

// After a pause of ms, the timed slots of both tables and the started display timers are pushed
// forward so that the pause does not count. A slot not yet started is shifted too, with no effect,
// since its first look rewrites debut.
void Conditions_DecalageTemps(uint32_t ms) {
    for (auto* table : {&TableVictoire, &TableDefaite})
        for (ConditionBataille& c : *table)
            if (c.actif == 1 && (c.type == 4 || c.type == 5)) c.debut = static_cast<int32_t>(static_cast<uint32_t>(c.debut) + ms);
    for (Chronometre& c : TableChronometres)
        if (c.debut != -1) c.debut = static_cast<int32_t>(static_cast<uint32_t>(c.debut) + ms);
    DebutBataille += ms;
    const uint32_t maintenant = Temps_Ticks();
    // Pre-battle delays are not shifted: they start counting again from now.
    for (ConditionBataille& c : TableAvantBataille)
        if (c.actif == 1) c.debut = static_cast<int32_t>(maintenant);
    DebutScene = maintenant;
}

// Debug overlay showing the side counts and slot totals one per 15-pixel line, then each active
// zone slot's corner with its cells tinted on screen. Always returns 0.
int Statistiques_Affichage() {
    int y = 15;
    auto ligne = [&y](const char* format, int valeur) {
        Texte__Affiche(15, y, format, valeur);
        y += 15;
    };
    ligne("Nombre unite ennemies: %d", NbUnitesEnnemies);
    ligne("Nombre unites amies : %d", NbUnitesAmies);
    ligne("Nombre unites alliees : %d", NbUnitesAlliees);
    ligne("Nombre unites neutre : %d", NbUnitesNeutres);
    ligne("Nombre de conditions de victoires: %d", NbConditionsVictoire);
    ligne("Nombre de conditions de defaite: %d", NbConditionsDefaite);
    ligne("Nombre d'evennements : %d", NbEvenementsBataille);
    auto zones = [&y](const std::array<ConditionBataille, NOMBRE_CONDITIONS>& table, int n, const char* format) {
        for (int i = 0; i < n; ++i) {
            const ConditionBataille& c = table[static_cast<size_t>(i)];
            if (c.actif != 1 || c.type != 2) continue;
            // Each zone cell is a 24-pixel square placed relative to the view origin: cell (12, 7)
            // with the origin at (10, 5) tints from (48, 48).
            for (int cy = c.zoneY; cy < c.zoneY + c.zoneHauteur; ++cy)
                for (int cx = c.zoneX; cx < c.zoneX + c.zoneLargeur; ++cx)
                    TeinteRectangle((cx - RepereX) * 24, (cy - RepereY) * 24, 24, 24, 10);
            Texte__Affiche(15, y, format, c.zoneX, c.zoneY);
            y += 15;
        }
    };
    zones(TableVictoire, NbConditionsVictoire, " Victoire : X , Y : %d , %d ");
    zones(TableDefaite, NbConditionsDefaite, "Defaite : X , Y : %d , %d ");
    return 0;
}
