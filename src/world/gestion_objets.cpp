/*
 * Runs the per-tick pass over the living objects. Objets__GestionTour takes a snapshot of
 * ListeObjetsVivants, points ObjetCourant at each object in turn and calls Objet__Examine.
 * Objet__Examine handles rout and continuing damage, then calls the handler for the object's
 * family and the mana and life regeneration steps. These steps read the object through
 * ObjetCourant rather than a parameter, so each dispatch step puts ObjetCourant back after calling
 * out. When more than 5000 ticks have passed, the side counts are rebuilt from the living list.
 */
#include "world/gestion_objets.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "battle/cadavres.h"
#include "battle/creatures.h"
#include "battle/generateurs.h"
#include "battle/humains.h"
#include "battle/machines.h"
#include "campaign/region.h"
#include "foundation/bornes.h"
#include "foundation/erreurs.h"
#include "foundation/journal.h"
#include "foundation/listes.h"
#include "frontend/localisation.h"
#include "platform/son.h"
#include "platform/temps.h"
#include "shell/conditions.h"
#include "shell/cycles.h"
#include "shell/orateurs.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "world/deroute.h"
#include "world/effondrement.h"
#include "world/experience.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/maitres.h"
#include "world/mort.h"
#include "world/objets.h"
#include "world/portes.h"
#include "world/codes.h"

// Set back to 1 at the start of every pass by Objets__GestionTour.
int32_t FacteurTemps = 1;

namespace {

// Temps_Ticks value of the last recount; Objets__RelanceComptage sets it to now, which puts off
// the next recount.
uint32_t DernierComptage = 0;

// Rebuilds the four side counts over the living list, counting only objects that
// Objet__CompteDansCamp accepts, into the counter CompteurCamp gives for their army; an army with
// a null counter is not counted.
void Recomptage() {
    // The running friendly and enemy counts are saved before the reset so the trace can show them
    // beside the recount.
    const int32_t amis = NbUnitesAmies, ennemis = NbUnitesEnnemies;
    NbUnitesAmies = NbUnitesEnnemies = NbUnitesNeutres = NbUnitesAlliees = 0;
    // A node with no successor ends the walk and is not read as an object; the other list walks in
    // these files stop the same way.
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        if (!Objet__CompteDansCamp(o)) continue;
        if (int32_t* compteur = CompteurCamp(o.armee)) ++*compteur;
    }
    // The counts found beside those kept by births and deaths since the last recount.
    if (amis != 0 || ennemis != 0 || NbUnitesAmies != 0 || NbUnitesEnnemies != 0) {
        // The trace is written only when a friendly or enemy count is nonzero before or after, so
        // a map with neither side stays silent.
        char ligne[128];
        std::snprintf(ligne, sizeof ligne, "Objets__GestionTour(): comptage, %d amis, %d ennemis (tenus %d, %d)",
                      NbUnitesAmies, NbUnitesEnnemies, amis, ennemis);
        Trace_Debogueur(ligne);
    }
}

// Reads TableAttaque for whether army acteur attacks army cible; armies outside 0 to 5 are never
// hostile, so Deroute treats a rallier of such an army as friendly.
bool Hostile(int acteur, int cible) {
    if (acteur < 0 || acteur > 5 || cible < 0 || cible > 5) return false;
    return TableAttaque[static_cast<size_t>(acteur)][static_cast<size_t>(cible)] != 0;
}

// A routed unit: off the map at its edge, or rallied by a leader of a friendly army nearby.
// True when the object left the map.
bool Deroute(Objet& o) {
    if (!Groupe__Actif(o.groupe)) return false;
    Groupe& g = TableGroupes[static_cast<size_t>(o.groupe)];
    if (!g.enDeroute) return false;
    // At coordinate 0 or 125 on either axis the unit escapes: group and object both get state 2,
    // and Objet__Mort is called with 2, so Objet__Examine stops there.
    if (o.x == 0 || o.x == 125 || o.y == 0 || o.y == 125) {
        g.enDeroute = 2;
        o.etatFuite = 2;
        Objet__Mort(o.indice, 2);
        return true;
    }
    // Any nonzero result counts as a rallier unless its army is hostile to the routed one.
    const int rallieur = Univers__RechercheSpirale(o.indice, 3, -1);
    if (rallieur != 0 && !Hostile(TableObjets[static_cast<size_t>(rallieur)].armee, o.armee)) {
        // Rallying resets the whole group and posts a message naming the routed object's master
        // type.
        Groupe__RemiseAZero(o.groupe);
        const int t = o.typeMaitre;
        const char* nom = Maitre__NomAffiche(t);
        char ligne[512];
        Localisation__Texte(ligne, sizeof ligne, TexteRalliement, nom);
        Messages_Ajout(ligne, 0);
    }
    // A rallied or still fleeing unit stays on the map, so false is returned either way.
    return false;
}

}  // namespace

void Objets__RelanceComptage() { DernierComptage = Temps_Ticks(); }

void Objets__GestionTour() {
    FacteurTemps = 1;
    const uint32_t maintenant = Temps_Ticks();
    // The unsigned difference keeps the interval right across a wrap of the tick counter, and the
    // clock is read again afterwards so the recount's own time is not counted.
    if (maintenant - DernierComptage > 5000) {
        Recomptage();
        DernierComptage = Temps_Ticks();
    }
    // The objects alive at the start of the pass, in list order: a birth during the pass waits
    // for the next one, and a slot given back meanwhile is skipped. While no list has changed
    // since an earlier pass, the values read then are used again, not walked node by node.
    // The count starts at one the lists never reach, so that the first pass reads the list.
    static std::vector<int32_t> vivants;
    static uint64_t changements = UINT64_MAX;
    static const NoeudEntier* tete = nullptr;
    if (changements != Liste__Changements() || tete != ListeObjetsVivants) {
        vivants.clear();
        for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) vivants.push_back(n->valeur);
        changements = Liste__Changements();
        tete = ListeObjetsVivants;
    }
    for (const int32_t i : vivants) {
        Objet& o = TableObjets[static_cast<size_t>(i)];
        if (o.noeudListe == nullptr) continue;
        ObjetCourant = &o;
        // Objects whose secondary order is 4 are not examined.
        if (o.ordreSecondaire != 4) Objet__Examine();
    }
}

// Works on ObjetCourant as set by the caller; the saved pointer is restored after every call out
// because handlers may leave ObjetCourant elsewhere.
void Objet__Examine() {
    Objet* courant = ObjetCourant;
    if (courant == nullptr) return;
    Objet& o = *courant;
    if (Deroute(o)) return;
    ObjetCourant = courant;

    // Continuing damage puts the object in the same state that Objet__RegenerationVie uses for a
    // death at zero life: secondary order 3, animation 18, frame 0.
    if (Objet__DegatsContinus()) {
        o.ordreSecondaire = 3;
        o.animation = 18;
        o.image = 0;
    }
    ObjetCourant = courant;
    // A nonzero gel skips family handling for that many passes, counting down one per pass; rout
    // and continuing damage above still apply.
    if (o.gel != 0) {
        --o.gel;
        return;
    }

    switch (o.famille) {
        case FAMILLE_HUMAIN:
            HumainGestion();
            ObjetCourant = courant;
            Objet__Regeneration();
            Objet__RegenerationVie();
            break;
        case FAMILLE_BATIMENT:
            // A building is handled only once its life is zero.
            if (o.pointsDeVie == 0) BatimentDestruction();
            break;
        case FAMILLE_DECORS: Objet__SuiviAltitude(); break;
        case FAMILLE_ARBRES:
        case FAMILLE_PROJECTILE:
        case FAMILLE_TELEPORTEUR:
        case FAMILLE_CRENAU:
        case FAMILLE_GRILLE: break;
        case FAMILLE_MACHINES:
            switch (o.typeMaitre) {
                // Other machine types get only regeneration and the death check below.
                case 139: Baliste___gestion(); break;
                case 141: Catapulte___gestion(); break;
                case 158: Catapulte_debris___gestion(); break;
                case 160: Baliste_debris___gestion(); break;
                default: break;
            }
            ObjetCourant = courant;
            Objet__RegenerationVie();
            if (o.pointsDeVie <= 0) Objet__Mort(o.indice, 2);
            break;
        case FAMILLE_DRAGON:
        case FAMILLE_ANGE:
            if (o.famille == FAMILLE_DRAGON) DragonGestion();
            else AngeGestion();
            ObjetCourant = courant;
            Objet__Regeneration();
            Objet__RegenerationVie();
            break;
        case FAMILLE_PORTE: Porte__Gestion(); break;
        case FAMILLE_GENERATEUR: Generateur__Gestion(); break;
        case FAMILLE_CADAVRE: Minuterie__Gestion(); break;
        case FAMILLE_REGIMENT: Regiment__Animation(); break;
        case FAMILLE_REGIMENT_NMI: RegimentNmi_Animation(); break;
        default:
            // An unknown family raises a question and then a fatal error naming the master type.
            Erreur_Question("ObjetExamine", "La famille de l'objet courant est inconnu : %d", o.famille);
            Erreur_Fatale("Objet__Examine", "L'objet courant est : %d", o.typeMaitre);
    }
    ObjetCourant = courant;
}

// Sets the frame from compteurEvenement without advancing it, so the caller moves the counter.
// With n = 4, counters 0, 1 and 2 give frames 1, 2 and 3; counter 3 sets frame 0, counter -1 and
// finCycle 1, and returns 1.
int Animation__Avance(int n) {
    Objet* o = ObjetCourant;
    if (o == nullptr) return 0;
    o->image = o->compteurEvenement + 1;
    if (o->compteurEvenement >= n - 1) {
        o->compteurEvenement = -1;
        o->image = 0;
        o->finCycle = 1;
        return 1;
    }
    return 0;
}

// Returns 1 on every nth call: with n = 3 and the counter at 0, the third call brings it to 3,
// resets it to 0 and returns 1.
int Compteur__Modulo(int n, int32_t* compteur) {
    if (compteur == nullptr) return 0;
    if (++*compteur == n) {
        *compteur = 0;
        return 1;
    }
    return 0;
}

// Turns game-clock time since *dernier into progress at vitesse per 1000 clock units and returns 1
// when at least one step of size pas is due.
int Chrono__Pas(int vitesse, int pas, int32_t* cumul, uint32_t* maintenant, uint32_t* dernier) {
    if (cumul == nullptr || maintenant == nullptr || dernier == nullptr) return 0;
    *maintenant = HorlogeJeu;
    // Taken as signed 32 bits, so a clock behind *dernier gives a negative gap, which resets the
    // base.
    const int64_t ecart = static_cast<int32_t>(*maintenant - *dernier);
    *cumul = static_cast<int32_t>(ecart * vitesse / 1000);
    if (*cumul < 0) {
        *cumul = 0;
        *dernier = *maintenant;
        return 0;
    }
    // A step of nothing would be due for ever.
    if (pas <= 0) return 0;
    // With vitesse 500 and a gap of 100, cumul is 50; pas 20 takes two steps and leaves 10.
    // *dernier moves to now, so the next call counts from there and the 10 is not carried over.
    int resultat = 0;
    while (*cumul >= pas) {
        *dernier = *maintenant;
        *cumul -= pas;
        resultat = 1;
    }
    return resultat;
}

// Gives every living building and grille to JoueurBatiments.
void Batiments__AttributionJoueur() {
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        if (o.famille == FAMILLE_BATIMENT || o.famille == FAMILLE_GRILLE) o.armee = JoueurBatiments;
    }
}

// Scans the square of side 2r+1 around (x, y) row by row from its top-left cell. It returns the
// first index in grille that is not decor, not a tree and not a building other than master type
// 147, or 0 if none is found. Cells off the world and indexes outside 1 to NOMBRE_OBJETS-1 are
// skipped.
int Grille__ChercheVoisin(int x, int y, int r, const int32_t* grille) {
    if (grille == nullptr) return 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i) {
            if (i < 0 || i >= TAILLE_UNIVERS || j < 0 || j >= TAILLE_UNIVERS) continue;
            const int k = grille[i + TAILLE_UNIVERS * j];
            if (k <= 0 || k >= NOMBRE_OBJETS) continue;
            const Objet& o = TableObjets[static_cast<size_t>(k)];
            if (o.famille == FAMILLE_BATIMENT && o.typeMaitre != 147) continue;
            if (o.famille == FAMILLE_DECORS || o.famille == FAMILLE_ARBRES) continue;
            return k;
        }
    return 0;
}

// Adds the type's mana regeneration on every 16th value of CompteurCycle20, never while paused,
// capped at manaMaximum.
void Objet__Regeneration() {
    Objet* o = ObjetCourant;
    if (o == nullptr || JeuEnPause || CompteurCycle20 % 16 != 0) return;
    if (o->typeMaitre < 0 || o->typeMaitre >= NOMBRE_TYPES_MAITRES) return;
    o->mana += TableRegenerationMana[static_cast<size_t>(o->typeMaitre)];
    if (o->mana > o->manaMaximum) o->mana = o->manaMaximum;
}

// Adds regenerationVie on every fourth value of CompteurCycle20, saturating to 32 bits and capping
// at the maximum. A negative rate can kill: life 3 with a rate of -5 gives -2, which is set to 0,
// and the object enters the dying state with its times stamped.
void Objet__RegenerationVie() {
    Objet* o = ObjetCourant;
    if (o == nullptr || JeuEnPause || CompteurCycle20 % 4 != 0) return;
    if (o->pointsDeVie <= 0 || o->regenerationVie == 0) return;
    o->pointsDeVie = Sature32(int64_t{o->pointsDeVie} + o->regenerationVie);
    if (o->pointsDeVie > o->pointsDeVieMaximum) o->pointsDeVie = o->pointsDeVieMaximum;
    if (o->pointsDeVie < 1) {
        o->pointsDeVie = 0;
        o->heureMort = o->heureEtat = static_cast<int32_t>(HorlogeJeu);
        o->image = 0;
        o->compteurEvenement = -1;
        o->animation = 18;
        o->ordreSecondaire = 3;
    }
}

// The same square scan as Grille__ChercheVoisin, over GrilleUnites, returning the first tree's
// index or 0.
int Objet__RechercheRayonFamille3(int x, int y, int r) {
    if (GrilleUnites == nullptr) return 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i) {
            if (i < 0 || i >= TAILLE_UNIVERS || j < 0 || j >= TAILLE_UNIVERS) continue;
            const int k = GrilleUnites[i + TAILLE_UNIVERS * j];
            if (k > 0 && k < NOMBRE_OBJETS && TableObjets[static_cast<size_t>(k)].famille == FAMILLE_ARBRES) return k;
        }
    return 0;
}
