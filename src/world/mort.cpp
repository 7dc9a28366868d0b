/*
 * Takes objects through death. Objet__Mort runs the group's panic test, lowers the camp and type
 * counts, queues the index in TemporisationMort with DELAI_MORT and at once calls
 * ObjetDestruction. ObjetDestruction frees the object's path, occupation, building cells and group
 * place, and may leave a corpse. TemporisationMort__Tick counts each queued delay down and moves
 * finished indices onto ListeObjetsMorts. ObjetsMorts__Liberation later pops that list and frees
 * the slots, so a slot outlives its destruction by the delay.
 */
#include "world/mort.h"


#include "battle/cadavres.h"
#include "battle/occupation.h"
#include "battle/ordres.h"
#include "battle/trajet.h"
#include "foundation/erreurs.h"
#include "foundation/journal.h"
#include "foundation/son.h"
#include "frontend/localisation.h"
#include "platform/hasard.h"
#include "shell/conditions.h"
#include "shell/orateurs.h"
#include "shell/scenario.h"
#include "world/batiments.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/maitres.h"
#include "world/objets.h"
#include "world/codes.h"

// Indices of dying objects waiting out their delaiMort; the first TemporisationMortNbr entries are
// in use, and a removal moves the last entry into the freed place.
std::array<int32_t, TAILLE_TEMPORISATION_MORT> TemporisationMort{};
int32_t TemporisationMortNbr = 0;
// Rises with each push onto ListeObjetsMorts made here and falls with each pop in
// ObjetsMorts__Liberation.
int32_t NombreObjetsMorts = 0;

namespace {


// Master types whose destruction opens the breach in ObjetDestruction.
bool EstFortification(int t) { return t == 433 || t == 473 || t == 512 || t == 551 || t == 590; }

const char* NomMaitre(const Objet& o) {
    return Maitre__NomAffiche(o.typeMaitre);
}

// Fills the localized template with the object's displayed master name in a 512-byte line and adds
// it to the messages.
void Journal(const char* modele, const Objet& o) {
    char ligne[512];
    Localisation__Texte(ligne, sizeof ligne, modele, NomMaitre(o));
    Messages_Ajout(ligne, 0);
}

// True when the panic test runs to the morale draw and the group breaks; *tire tells whether
// the draw was reached.
bool Panique(Objet& o, bool* tire) {
    *tire = false;
    if (o.categorie == 1 || o.categorie == 6 || o.famille == FAMILLE_BATIMENT || !Groupe__Actif(o.groupe)) return false;
    const Groupe& g = TableGroupes[o.groupe];
    if (g.nbMembres <= 1) return false;
    o.ordreSecondaire = 4;   // the member walks below skip it
    // No draw when the group already routs or the other members keep at least a third of the
    // starting points. With 300 initial points, a group at 150 and o at 40 leaves 110, and 330 >=
    // 300, so there is no draw. With o at 60, 90 is left, and 270 < 300 gives a draw.
    if (g.enDeroute || (GroupePointsDeVie(o.groupe) - o.pointsDeVie) * 3 >= g.pointsDeVieInitiaux) return false;
    *tire = true;
    // moral comes from the master file's letter, A to E giving 5 to 1. A 5 never breaks; 4, 3 and
    // 2 break below 40, 60 and 80 out of 100; 1 or any other value always breaks.
    switch (o.moral) {
        case 2: return Hasard_Regles() % 100 < 80;
        case 3: return Hasard_Regles() % 100 < 60;
        case 4: return Hasard_Regles() % 100 < 40;
        case 5: return false;
        default: return true;
    }
}

void Deroute(Objet& o) {
    Groupe& g = TableGroupes[o.groupe];
    if (o.typeMaitre != 18) Journal(TextePanique, o);
    Son__JoueIntervalle(2012, 3000);
    g.modeFormation = 1;
    g.enFuite = 1;
    // The flight target lies past one side. Side 0 or 1 sets x to -10 or 138 with y = r; side 2 or
    // 3 sets y there with x = r. Side 1 with r 40 gives (138, 40).
    const int cote = Hasard_Regles() & 3, r = Hasard_Regles() % 128;
    static const int sortiesX[4] = {-10, 138, 0, 0}, sortiesY[4] = {0, 0, -10, 138};
    const int x = cote < 2 ? sortiesX[cote] : r, y = cote < 2 ? r : sortiesY[cote];
    Groupe__OrdreDeplacement(o.groupe, x, y, 0, 0);
    for (int i = 0; i < g.nbMembres; ++i) {
        Objet& m = TableObjets[g.membres[i]];
        // The dying object (order 4), members marked 3 and the dead keep their state; every other
        // member flees, drops its target and stops being selectable.
        if (m.ordreSecondaire == 4 || m.ordreSecondaire == 3 || m.pointsDeVie <= 0) continue;
        m.ordreSecondaire = 2;
        m.cible = -1;
        m.selectionnable = 0;
        m.etatFuite = 1;
    }
    g.enDeroute = 1;
    g.engagementLibre = 0;
}

// Floor of the square root found by counting up; 0 or less gives 0.
int RacineEntiere(int n) {
    int r = 0;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

// o leaves its group: the last member takes its place, or the group goes when o was the last.
void QuitterGroupe(int indice, Objet& o) {
    const int gi = o.groupe;
    if (!Groupe__Actif(gi)) return;
    Groupe& g = TableGroupes[gi];
    if (g.nbMembres > 1) {
        Groupe__RemplacementMembre(gi, indice, g.membres[g.nbMembres - 1]);
        --g.nbMembres;
        if (g.modeFormation == 1 && g.enFuite == 1) {
            // A fleeing formation is squared again: 7 members give 2 columns and 3 lines, and
            // never fewer than one of each.
            const int c = RacineEntiere(g.nbMembres);
            g.colonnes = c < 1 ? 1 : c;
            const int l = g.nbMembres / g.colonnes;
            g.lignes = l < 1 ? 1 : l;
        }
        return;
    }
    // o was the last member: references, the current selection and the selected list all lose the
    // group as it is freed.
    Groupe__OubliReferences(gi);
    if (GroupeEnSelection == gi) GroupeEnSelection = -1;
    Groupe__Liberation(gi);
    for (int i = 0; i < NombreGroupesSelectionnes; ++i)
        if (GroupesSelectionnes[i] == gi) {
            GroupesSelectionnes[i] = GroupesSelectionnes[--NombreGroupesSelectionnes];
            if (NombreGroupesSelectionnes == 0) GroupeEnSelection = -1;
            break;
        }
    GroupesSelection__Retirer(gi);
}

}  // namespace

// Picks one of four cries with the visual random draw, naming ObjetCourant; nothing happens
// without one.
void Objet__CriMort() {
    if (ObjetCourant == nullptr) return;
    Journal(TextesCriMort[Hasard_Visuel() & 3], *ObjetCourant);
}

void Objet__Mort(int indice, int liberation) {
    // Slot 0 and indices past the table are reported, not killed.
    if (indice < 1 || indice >= NOMBRE_OBJETS) {
        Erreur_Question("Objet__Mort()", "Objet inexistant : %d", indice);
        return;
    }
    Objet& o = TableObjets[indice];
    // A free slot has nothing to kill; the placeholder marks water and impassable cells for good.
    if (o.noeudListe == nullptr || o.armee == ARMEE_REPERE) return;
    o.compteurRepos = 0;
    o.actif = 0;
    o.enIncantation = 0;
    // An object already dying or marked 4 is not counted or queued twice, though the three fields
    // above are still reset.
    if (o.mourant || o.ordreSecondaire == 4) return;
    // Taken before the panic test marks it dead: the recount counted it up to now.
    const bool compte = Objet__CompteDansCamp(o);

    bool tire = false;
    if (Panique(o, &tire)) {
        Deroute(o);
    } else if (tire) {
        Son__JoueIntervalle(2011, 3000);
        if (o.typeMaitre != 18) {
            // The cry names the dying object, whoever the caller is working on.
            Objet* appelant = ObjetCourant;
            ObjetCourant = &o;
            Objet__CriMort();
            ObjetCourant = appelant;
        }
    }

    // The camp counter falls only when the object was counted, and never below 0.
    if (compte)
        if (int32_t* compteur = CompteurCamp(o.armee); compteur && *compteur > 0) --*compteur;
    if (o.typeMaitre >= 0 && o.typeMaitre < NOMBRE_TYPES_MAITRES) --PopulationParType[o.typeMaitre];

    o.ordreSecondaire = 4;
    o.typeLiberation = liberation;
    o.delaiMort() = DELAI_MORT;
    // With the queue full, the object is reported and not queued; it is still marked dying and
    // destroyed below.
    if (TemporisationMortNbr < TAILLE_TEMPORISATION_MORT)
        TemporisationMort[TemporisationMortNbr++] = indice;
    else
        Erreur_Question("Erreur de dépassement", "Nombre 'TemporisationMortNbr' depassé, trop de morts par secondes !!!");
    o.mourant = 1;
    ObjetDestruction(indice);
}

// Frees at once what the object holds in the world while its slot waits in the queue;
// typeLiberation picks which occupation is cleared, and any value outside 0 to 3 is fatal.
void ObjetDestruction(int indice) {
    if (indice < 1 || indice >= NOMBRE_OBJETS) return;
    Objet& o = TableObjets[indice];
    Objet__LibereTrajet(indice);
    switch (o.typeLiberation) {
        case 0: break;
        case 1: Univers__LiberationAir(indice); break;
        case 2: Univers__LiberationUnites(indice); break;
        case 3: Univers__LiberationSol(indice); break;
        default:
            Erreur_Fatale("ObjetDestruction()", "Type de libération d'occupation de l'univers inconnu : %d",
                          o.typeLiberation);
    }
    // A building's cells follow its description, not its size: none may keep its index.
    if (o.famille == FAMILLE_BATIMENT) Batiment__Liberation(indice);

    if (EstFortification(o.typeMaitre)) {
        BrecheOuverte = 1;
        FortificationDetruite = 1;
        // The grid state moves one step: 0 becomes 1 with GrillePresente cleared, -1 becomes 0,
        // and other values stay.
        if (EtatGrille == 0) {
            EtatGrille = 1;
            GrillePresente = 0;
        } else if (EtatGrille == -1) {
            EtatGrille = 0;
        }
    }

    // The damage o had engaged on a target still in use is taken back from that target's total.
    if (o.cible > 0 && o.cible < NOMBRE_OBJETS && TableObjets[o.cible].noeudListe != nullptr)
        TableObjets[o.cible].totalEngage -= o.degats;

    QuitterGroupe(indice, o);
    o.groupe = -1;

    // Only humans, war machines and dragons leave a corpse, and not when etatFuite is 2.
    if ((o.famille == FAMILLE_HUMAIN || o.famille == FAMILLE_MACHINES || o.famille == FAMILLE_DRAGON) &&
        o.etatFuite != 2)
        Cadavre__Creation(indice);
}

void TemporisationMort__Tick() {
    for (int i = 0; i < TemporisationMortNbr; ++i) {
        Objet& o = TableObjets[TemporisationMort[i]];
        // A delay reaching 1 or less ends the wait; the finished entry is replaced by the last
        // one.
        if (--o.delaiMort() < 1) {
            Liste__Empiler(&ListeObjetsMorts, TemporisationMort[i]);
            ++NombreObjetsMorts;
            TemporisationMort[i] = TemporisationMort[--TemporisationMortNbr];
        }
    }
}

void TemporisationMort__Vidage() {
    for (int i = 0; i < TemporisationMortNbr; ++i) {
        Liste__Empiler(&ListeObjetsMorts, TemporisationMort[i]);
        ++NombreObjetsMorts;
        TemporisationMort[i] = TemporisationMort[--TemporisationMortNbr];
    }
}

void ObjetsMorts__Liberation() {
    while (!Liste__Vide(ListeObjetsMorts)) {
        const int indice = Liste__Valeur(ListeObjetsMorts);
        Liste__Depiler(&ListeObjetsMorts);
        --NombreObjetsMorts;
        // Out-of-range or already freed indices are dropped, yet the count still falls for their
        // pop.
        if (indice < 1 || indice >= NOMBRE_OBJETS || TableObjets[indice].noeudListe == nullptr) continue;
        Objet__LibereTrajet(indice);
        Objet__Liberation(indice);
    }
}
