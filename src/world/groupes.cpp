/*
 * Keeps the fixed table of groups. Groupe___Creation takes a slot off the free list, links it into
 * the active list, sizes its member array and spawns a grid of objects of one master type into it.
 * Groupe__Destruction drops the references held by other groups and by the selection, releases the
 * members and gives the slot back through Groupe__Liberation. Groupe__Actif, true only for a slot
 * with a list node, guards the functions that take a group index. Selection keeps
 * GroupesSelectionnes and GroupeEnSelection in step, and the stat functions sum or average member
 * values in 64 bits.
 */
#include "world/groupes.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "battle/formations.h"
#include "battle/occupation.h"
#include "battle/trajet.h"
#include "campaign/campagne.h"
#include "foundation/erreurs.h"
#include "foundation/son.h"
#include "platform/hasard.h"
#include "shell/selection.h"
#include "world/maitres.h"
#include "world/objets.h"

// Slot 0 is never active, because Groupe__Actif rejects index 0.
std::array<Groupe, NOMBRE_GROUPES> TableGroupes{};
NoeudEntier* ListeGroupesLibres = nullptr;
NoeudEntier* ListeGroupesActifs = nullptr;
int32_t NombreGroupes = 0;
Groupe* GroupeCourant = nullptr;
// The first NombreGroupesSelectionnes entries hold the selected group indexes, each at most once.
std::array<int32_t, NOMBRE_GROUPES> GroupesSelectionnes{};
int32_t NombreGroupesSelectionnes = 0;
int32_t GroupeEnSelection = -1;

namespace {

// Groupe__Selection refuses a group whose first member has one of these five master types.
bool EstFortification(int typeMaitre) {
    return typeMaitre == 433 || typeMaitre == 473 || typeMaitre == 512 || typeMaitre == 551 || typeMaitre == 590;
}

// The object in member slot i, or null when the slot is off the object table.
Objet* Membre(const Groupe& g, int i) {
    // i must be below the member count; a slot holding 0 still yields TableObjets[0].
    if (!g.membres) return nullptr;
    const int o = g.membres[i];
    return o >= 0 && o < NOMBRE_OBJETS ? &TableObjets[static_cast<size_t>(o)] : nullptr;
}

// Summed in 64 bits: members' values from a master's file can pass an int together.
template <typename F>
int64_t SommeLarge(int g, F valeur) {
    // An inactive index sums to 0.
    if (!Groupe__Actif(g)) return 0;
    const Groupe& groupe = TableGroupes[g];
    int64_t total = 0;
    for (int i = 0; i < groupe.nbMembres; ++i)
        if (const Objet* o = Membre(groupe, i)) total += valeur(*o);
    return total;
}

// The sum cut to an int's range.
template <typename F>
int Somme(int g, F valeur) {
    // Clamped after the 64-bit sum, so two members near INT_MAX give INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<int64_t>(SommeLarge(g, valeur), INT_MIN, INT_MAX));
}

// The sum divided by the number of member slots (at least 1): it lies between 0 and the members'
// extreme values, so it fits an int.
template <typename F>
int Moyenne(int g, F valeur) {
    // Slots without an object still count in the divisor: morale 60 and 60 plus a third slot off
    // the table averages 120 / 3 = 40.
    const int64_t n = Groupe__Actif(g) && TableGroupes[g].nbMembres > 0 ? TableGroupes[g].nbMembres : 1;
    return static_cast<int>(SommeLarge(g, valeur) / n);
}

}  // namespace

int Groupe___Creation(int t, int a, int x, int y, int c, int r, int d) {
    // The limit of 1498 is checked against 1500 slots, of which slot 0 is unused.
    if (NombreGroupes >= 1498 || Liste__Vide(ListeGroupesLibres))
        Erreur_Fatale("Groupe___Creation", "le nombre de groupe maximal est bientôt atteint : %d", NOMBRE_GROUPES);
    // A group without members would be read at its first member everywhere.
    if (c <= 0 || r <= 0) Erreur_Fatale("Groupe___Creation", "Groupe sans membre : %d x %d (objet m %d)", c, r, t);
    // More members than the object table holds could never be born (nor their count be sized).
    if (c > (NOMBRE_OBJETS - 1) / r)
        Erreur_Fatale("Objet__Création()", "le nombre maximum d'objets est atteint : %d", NombreObjets);
    // The type is checked before any slot is taken.
    if (t < 0 || t >= NombreMaitres)
        Erreur_Fatale("ObjetNaissance()", "Création objet type>supérieur nombre obj maître: %d", t);

    // The record is wiped before its node is set, since Groupe__Actif reads that node.
    int gi = Liste__Valeur(ListeGroupesLibres);
    Liste__Depiler(&ListeGroupesLibres);
    Groupe& g = TableGroupes[gi];
    g = Groupe{};
    g.noeudListe = Liste__Empiler(&ListeGroupesActifs, gi);
    g.indice = gi;
    // Five spare entries beyond c*r, all zeroed by calloc.
    g.capacite = c * r + 5;
    g.membres = static_cast<int32_t*>(std::calloc(g.capacite, sizeof(int32_t)));
    if (g.membres == nullptr) Erreur_Fatale("Groupe___Creation", "Mémoire insuffisante");
    g.nbMembres = 0;

    // Objects are born row by row, c per row, spaced by the master's size from (x, y), each one
    // given the group index gi.
    int s = TableMaitres[t].taille;
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j) ObjetNaissance(t, a, x + j * s, y + i * s, gi, d);

    g.etatGroupe = 0;
    g.enFuite = 0;
    g.placee = 1;
    g.colonnes = c;
    g.lignes = r;
    g.modeFormationMaitre = TableMaitres[t].formation;
    g.modeFormation = g.modeFormationMaitre;
    g.groupeCibleIAPropose = -1;
    g.groupeCibleIA = -1;
    g.ordreAttaque = 0;
    g.numeroSelection = 0;
    g.engagementLibre = 0;
    g.tampon = new PointTrajet[POINTS_TRAJET_GROUPE]();
    g.cibleDeploiement = 0;
    g.groupeCible = -1;

    // The count rises and Groupe__Initialise runs only after every member is born.
    ++NombreGroupes;
    Groupe__Initialise(gi);
    return gi;
}

// References in other groups and in the selection go first, then the members, then the slot
// itself.
void Groupe__Destruction(int gi) {
    if (gi < 0) Erreur_Fatale("groupe destruction", "le numéro de groupe est inférieur à 0 : %d", gi);
    // A free slot pushed on the free list twice would be handed out twice.
    if (!Groupe__Actif(gi)) {
        Erreur_Question("groupe destruction", "le groupe %d n'existe pas", gi);
        return;
    }
    Groupe__OubliReferences(gi);

    for (int i = 0; i < NombreGroupesSelectionnes; ++i)
        if (GroupesSelectionnes[i] == gi) {
            // The last entry fills the hole, so selection order is not kept.
            GroupesSelectionnes[i] = GroupesSelectionnes[NombreGroupesSelectionnes - 1];
            --NombreGroupesSelectionnes;
            break;
        }
    // The group under command falls back to the first remaining selection, or to -1.
    if (GroupeEnSelection == gi) GroupeEnSelection = NombreGroupesSelectionnes > 0 ? GroupesSelectionnes[0] : -1;
    // A stored selection group must not name the slot once it is handed out again.
    GroupesSelection__Retirer(gi);

    Groupe& g = TableGroupes[gi];
    g.groupeCible = -1;
    // Walks the members from the last one; slots naming no live object are skipped, and each of
    // the others loses its path and its group link before it is released.
    for (int i = g.nbMembres - 1; i >= 0; --i) {
        int o = g.membres[i];
        if (o < 1 || o >= NOMBRE_OBJETS || TableObjets[o].noeudListe == nullptr) continue;
        Objet__LibereTrajet(o);
        TableObjets[o].groupe = -1;
        Objet__LiberationComplete(o);
    }

    Groupe__Liberation(gi);
}

void Groupe__Liberation(int gi) {
    // A free slot returns at once, so a second call does nothing.
    if (!Groupe__Actif(gi)) return;
    Groupe& g = TableGroupes[gi];
    delete[] g.nom;
    std::free(g.membres);
    delete[] g.tampon;
    g.nom = nullptr;
    g.membres = nullptr;
    g.tampon = nullptr;
    g.nbMembres = 0;
    g.nbPointsTrajet = 0;
    // Once the node is null, Groupe__Actif is false for this index.
    Liste__Retirer(&ListeGroupesActifs, g.noeudListe);
    g.noeudListe = nullptr;
    Liste__Empiler(&ListeGroupesLibres, gi);
    --NombreGroupes;
}

void Groupe__Selection(int gi) {
    if (!Groupe__Actif(gi)) return;
    Groupe& g = TableGroupes[gi];
    // Routing and empty groups, and groups led by a fortification type, cannot be selected.
    if (g.enDeroute || g.nbMembres <= 0) return;
    const Objet* premier = Membre(g, 0);
    if (premier && EstFortification(premier->typeMaitre)) return;
    GroupeCourant = &g;
    for (int i = 0; i < g.nbMembres; ++i)
        if (Objet* o = Membre(g, i)) o->selectionne = 1;
    // A group already listed keeps its place and does not become GroupeEnSelection again; only a
    // new entry does.
    bool present = false;
    for (int i = 0; i < NombreGroupesSelectionnes; ++i)
        if (GroupesSelectionnes[i] == gi) present = true;
    if (!present && NombreGroupesSelectionnes < NOMBRE_GROUPES) {
        GroupeEnSelection = gi;
        GroupesSelectionnes[NombreGroupesSelectionnes++] = gi;
    }
    const int t = premier ? premier->typeMaitre : -1;
    // A type whose first voice entry is 0 stays silent; otherwise one of four voices, picked by
    // the low two bits of Hasard_Visuel, plays at the first member's position.
    if (t >= 0 && t < NOMBRE_TYPES_MAITRES && VoixSelection[t][0] != 0)
        Son__JoueEnPosition(VoixSelection[t][Hasard_Visuel() & 3], premier->x, premier->y);
}

void Groupe__DeselectionTout() {
    // Clears the flag on every living object and empties the selection list by resetting its count
    // alone.
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) TableObjets[n->valeur].selectionne = 0;
    GroupeEnSelection = -1;
    NombreGroupesSelectionnes = 0;
}

// Replaces only the first slot holding objet; if no slot holds it, the fatal error reports the
// member count.
void Groupe__RemplacementMembre(int gi, int objet, int remplacant) {
    if (!Groupe__Actif(gi)) return;
    Groupe& g = TableGroupes[gi];
    // The scan stops at the member count.
    for (int i = 0; i < g.nbMembres; ++i)
        if (g.membres[i] == objet) {
            g.membres[i] = remplacant;
            return;
        }
    Erreur_Fatale("ERREUR ERREUR", "i ==%d", g.nbMembres);
}

void Groupe__Formation(int gi, int colonnes, int lignes) {
    if (!Groupe__Actif(gi)) return;
    TableGroupes[gi].colonnes = colonnes;
    TableGroupes[gi].lignes = lignes;
}

void Groupe__Nom(int gi, const char* texte) {
    if (!Groupe__Actif(gi)) return;
    Groupe& g = TableGroupes[gi];
    delete[] g.nom;
    g.nom = nullptr;
    if (texte == nullptr) return;
    size_t n = std::strlen(texte);
    g.nom = new char[n + 1];
    std::memcpy(g.nom, texte, n + 1);
}

void Groupe__Cible(int gi, int cible) {
    if (!Groupe__Actif(gi)) return;
    TableGroupes[gi].groupeCible = cible;
    // Also records DeploiementEnCours at the time of the order.
    TableGroupes[gi].cibleDeploiement = DeploiementEnCours;
}

void Groupe__OubliReferences(int gi) {
    // Each reference to the group is dropped; a target that is another group stays.
    for (NoeudEntier* n = ListeGroupesActifs; n && n->suivant; n = n->suivant) {
        Groupe& g = TableGroupes[n->valeur];
        if (g.groupeCibleIAPropose == gi) g.groupeCibleIAPropose = -1;
        if (g.groupeCibleIA == gi) {
            g.groupeCibleIA = -1;
            // Losing its AI target also cancels an attack already launched.
            g.attaqueLancee = 0;
        }
    }
}

// Sets each member's speed to its master's speed plus bonus, at least 1, then raises each member
// in slot order to the highest speed met so far. GroupeCourant is set even when the group is
// empty.
void Groupe__VitesseCommune(int gi, int bonus) {
    if (!Groupe__Actif(gi)) return;
    Groupe& g = TableGroupes[gi];
    GroupeCourant = &g;
    if (g.nbMembres <= 0) return;
    // Slots naming no object are passed over, and a type off the master table keeps its speed.
    const Objet* premier = nullptr;
    for (int i = 0; i < g.nbMembres; ++i) {
        Objet* o = Membre(g, i);
        if (!o) continue;
        if (!premier) premier = o;
        if (o->typeMaitre < 0 || o->typeMaitre >= NOMBRE_TYPES_MAITRES) continue;
        int v = TableMaitres[static_cast<size_t>(o->typeMaitre)].vitesse + bonus;
        o->vitesse = v < 1 ? 1 : v;
    }
    if (!premier) return;
    int v = premier->vitesse;
    // With speeds 3, 5 and 4 the walk gives 3, 5, 5: v starts at the first member's 3 and rises to
    // 5 at the second.
    for (int i = 0; i < g.nbMembres; ++i) {
        Objet* o = Membre(g, i);
        if (!o) continue;
        if (o->vitesse < v) o->vitesse = v;
        else if (o->vitesse > v) v = o->vitesse;
        if (o->vitesse < 1) o->vitesse = 1;
    }
}

int GroupePointsDeVie(int g) { return Somme(g, [](const Objet& o) { return o.pointsDeVie; }); }
int GroupePointsDeVieMaximum(int g) { return Somme(g, [](const Objet& o) { return o.pointsDeVieMaximum; }); }
int GroupeMana(int g) { return Somme(g, [](const Objet& o) { return o.mana; }); }

// A negative index is reported and answered with 101; members whose indice is 0 add nothing.
int GroupeManaMaximum(int g) {
    if (g < 0) {
        Erreur_Question("GroupeManaMaximum()", "Groupe == %d", g);
        return 101;
    }
    return Somme(g, [](const Objet& o) { return o.indice > 0 ? o.manaMaximum : 0; });
}

int GroupeMoral(int g) { return Moyenne(g, [](const Objet& o) { return o.moral; }); }

int GroupeNiveau(int g) { return Moyenne(g, [](const Objet& o) { return o.niveau; }); }

bool Groupe__MembreEnVie(int gi) {
    if (!Groupe__Actif(gi)) return false;
    const Groupe& g = TableGroupes[static_cast<size_t>(gi)];
    if (g.membres == nullptr) return false;
    for (int i = 0; i < g.nbMembres; ++i) {
        // Unlike Membre, this does not count a slot holding 0.
        const int m = g.membres[i];
        if (m >= 1 && m < NOMBRE_OBJETS && Objet__EnVie(TableObjets[static_cast<size_t>(m)])) return true;
    }
    return false;
}
