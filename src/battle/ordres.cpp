/*
 * Carries out move and attack commands for a group. Both check that member 0 is a real object, lay
 * the formation out round the goal with Formation__Place, pick a living leader with ChoisitChef,
 * and only then plan the group path from that leader with PlanifieGroupe, so the path starts from
 * the leader chosen after the layout. The attack order also looks for a target group round the
 * clicked cell and sets each member marching towards its slot.
 */
#include "battle/ordres.h"

#include <cmath>
#include <cstdint>

#include "battle/chemin.h"
#include "battle/deplacement.h"
#include "battle/formations.h"
#include "battle/occupation.h"
#include "shell/conditions.h"
#include "world/gestion_objets.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/objets.h"

namespace {

// Slot 0 never counts as an object: valid indices run from 1 to NOMBRE_OBJETS - 1.
bool ObjetValide(int o) { return o > 0 && o < NOMBRE_OBJETS; }

Objet* Membre(const Groupe& g, int i) {
    // Null for an index past the member count or the array's capacity, or for a slot holding no
    // valid object index.
    if (!g.membres || i < 0 || i >= g.nbMembres || i >= g.capacite) return nullptr;
    return ObjetValide(g.membres[i]) ? &TableObjets[g.membres[i]] : nullptr;
}

bool MortOuMourant(const Objet& o) { return o.mourant || o.ordreSecondaire == 3 || o.ordreSecondaire == 4; }

bool ArmeeValide(int a) { return a >= 0 && a < 6; }

// A group whose member 0 is a real object; any other is skipped.
Groupe* GroupeValide(int groupe) {
    if (!Groupe__Actif(groupe)) return nullptr;
    Groupe& g = TableGroupes[groupe];
    // Callers read Membre(g, 0) afterwards without a null check; this test is what lets them.
    return g.nbMembres > 0 && Membre(g, 0) ? &g : nullptr;
}

// The leader after a layout: the corner unit of the orientation, else the first member neither
// dying nor dead. False when no member lives.
bool ChoisitChef(Groupe& g) {
    // coins holds member slots; the low two bits of the orientation pick one, e.g. orientation 6
    // picks coins[2].
    g.chef = g.coins[g.orientation & 3];
    const Objet* chef = Membre(g, g.chef);
    if (chef && !MortOuMourant(*chef)) return true;
    for (int i = 0; i < g.nbMembres; ++i) {
        const Objet* o = Membre(g, i);
        if (o && !MortOuMourant(*o)) {
            g.chef = i;
            return true;
        }
    }
    // With no living member the leader falls back to slot 0 and the caller stops before planning
    // any path.
    g.chef = 0;
    return false;
}

// The group path from the leader to (x, y) on the leader's layer map, into tampon.
void PlanifieGroupe(int groupe, int x, int y) {
    Groupe& g = TableGroupes[groupe];
    const Objet& chef = *Membre(g, g.chef);
    // A leader on layer 2 plans on the air occupancy map, any other on the ground map.
    const uint32_t* carte = chef.couche == 2 ? CarteOccupationAir : CarteOccupationSol;
    int r = 1;
    // r starts at 1, so a missing map or smoothing buffer counts as a failed path; only a result
    // of 0 copies points.
    if (carte && TrajetLisse) r = Trajet__Calcul(chef.x, chef.y, x, y, &TrajetLisseNombre, TrajetLisse, carte, 0, groupe);
    g.resultatTrajet = r;
    if (r != 0 || !g.tampon) {
        g.nbPointsTrajet = 0;
    } else {
        int n = TrajetLisseNombre;
        if (n < 0) n = 0;
        // The shared smoothed path is cut to the group buffer's size; points past
        // POINTS_TRAJET_GROUPE are dropped.
        if (n > POINTS_TRAJET_GROUPE) n = POINTS_TRAJET_GROUPE;
        for (int i = 0; i < n; ++i) g.tampon[i] = TrajetLisse[i];
        g.nbPointsTrajet = n;
    }
    TrajetLisseNombre = 0;
    g.pointCourant = 0;
}

}  // namespace

void Groupe__OrdreDeplacement(int groupe, int x, int y, int, int) {
    Groupe* pg = GroupeValide(groupe);
    if (!pg) return;
    Groupe& g = *pg;
    if (g.enDeroute == 1 || g.ordresRefuses == 1) return;
    g.bloque = 0;
    g.attaqueLancee = 0;
    g.compteurPoursuite = 0;
    // The members are reordered only when no AI target group is proposed (-1).
    if (g.groupeCibleIAPropose == -1) Formation__Reorganise(groupe);

    g.chef = 0;
    Carte__RameneDansZone(groupe, 0, &x, &y);
    const Objet& premier = *Membre(g, 0);
    const int t = premier.taille > 0 ? premier.taille : 1;
    Formation__Place(groupe, premier.x, premier.y, x, y, g.colonnes, g.lignes, t, t);
    g.butPrecedentX = x;
    g.butPrecedentY = y;
    g.toursArrivee = 0;
    // The path waits for a living leader because it starts from the leader's cell.
    if (!ChoisitChef(g)) return;

    PlanifieGroupe(groupe, x, y);
    Formation__AncreCoin(g);
    // A block (mode 4) lays its rectangle at the goal; mode 1, or a fleeing group, sends every
    // member on its own way with movement mode 4.
    if (g.modeFormation == 4) Formation__PoseRectangle(g, g.butX, g.butY);
    if (g.modeFormation == 1 || g.enFuite == 1) {
        for (int i = 0; i < g.nbMembres; ++i) {
            Objet* o = Membre(g, i);
            if (!o) continue;
            o->modeDeplacement = 4;
            Formation__PasUnite(g.membres[i], groupe);
        }
    }
}

void Groupe__OrdreAttaque(int groupe, int x, int y, int, int garderCible) {
    Groupe* pg = GroupeValide(groupe);
    if (!pg) return;
    Groupe& g = *pg;
    if (g.ordresRefuses == 1) return;
    // Where the target stood when the way to it was planned: a chase plans again once it has gone.
    g.poursuiteX = x;
    g.poursuiteY = y;
    g.poursuiteArrets = 0;
    Carte__RameneDansZone(groupe, 0, &x, &y);

    // With garderCible == 1 the AI target group already set is kept and no search is made.
    if (garderCible != 1) {
        g.attaqueLancee = 0;
        g.ordreAttaque = 0;
        g.groupeCibleIA = -1;
        int trouve = 0;
        if (GrilleAir) {
            // Flyers are sought first, at radius 0 then 1; one is kept only when TableAttaque[0]
            // allows its army.
            for (int r = 0; r <= 1 && !trouve; ++r) {
                trouve = Grille__ChercheVoisin(x, y, r, GrilleAir);
                if (trouve && !(ObjetValide(trouve) && ArmeeValide(TableObjets[trouve].armee) &&
                                TableAttaque[0][TableObjets[trouve].armee] != 0))
                    trouve = 0;
            }
        }
        if (GrilleUnites)
            for (int r = 0; r <= 2 && !trouve; ++r) trouve = Grille__ChercheVoisin(x, y, r, GrilleUnites);
        const int armee = Membre(g, 0)->armee;
        if (ObjetValide(trouve)) {
            const Objet& c = TableObjets[trouve];
            // The object's group becomes the target only if TableCiblage lets member 0's army
            // target that army and both object and group are active.
            if (ArmeeValide(armee) && ArmeeValide(c.armee) && TableCiblage[armee][c.armee] != 0 && c.actif &&
                Groupe__Actif(c.groupe))
                g.groupeCibleIA = c.groupe;
        }
    }
    g.ordreAttaque = g.groupeCibleIA != -1 ? 1 : 0;

    g.bloque = 0;
    g.compteurPoursuite = 0;
    g.destinationOrdreX = x;
    g.destinationOrdreY = y;

    const int colonnes = g.colonnes, lignes = g.lignes;
    // Without a target the layout becomes as square as the count allows: 10 members give 3 columns
    // of 3 rows, then a fourth column because 9 < 10.
    if (g.ordreAttaque == 0) {
        int c = static_cast<int>(std::sqrt(static_cast<double>(g.nbMembres)));
        if (c < 1) c = 1;
        int l = g.nbMembres / c;
        if (l < 1) l = 1;
        g.colonnes = c;
        g.lignes = l;
    }
    if (g.colonnes * g.lignes < g.nbMembres) ++g.colonnes;
    // Any change of layout switches to free movement (mode 1, enFuite) and cuts the group path
    // back to the point reached.
    if (g.colonnes != colonnes || g.lignes != lignes) {
        g.modeFormation = 1;
        g.enFuite = 1;
        g.nbPointsTrajet = g.pointCourant;
    }

    g.chef = 0;
    g.largeurFormation = g.colonnes;
    g.hauteurFormation = g.lignes;
    g.nouvelOrdre = 1;
    g.toursArrivee = 0;
    g.butPrecedentX = x;
    g.butPrecedentY = y;
    g.etatGroupe = 1;
    if (g.enFuite != 1) g.enFuite = 0;
    g.placee = 1;
    g.geree = 1;

    const Objet& premier = *Membre(g, 0);
    const int t = premier.taille > 0 ? premier.taille : 1;
    Formation__Place(groupe, premier.x, premier.y, x, y, g.colonnes, g.lignes, t, t);
    if (!ChoisitChef(g)) return;
    const int chefIndice = g.membres[g.chef];
    const Objet& chef = TableObjets[chefIndice];
    for (int i = 0; i < g.nbMembres; ++i) {
        Objet* o = Membre(g, i);
        // Members already firing (order 1) keep their shot and their place.
        if (!o || MortOuMourant(*o) || o->ordreSecondaire == 1) continue;
        o->ordreSecondaire = 2;
        o->animation = 0;
        o->chefGroupe = g.chef;
        o->ecartChefX = chef.x - o->x;
        o->ecartChefY = chef.y - o->y;
        o->butUniteX = g.butX;
        o->butUniteY = g.butY;
        o->destinationX = o->butUniteX;
        o->destinationY = o->butUniteY;
        Formation__DestinationUnite(g.membres[i], groupe);
        o->modeDeplacement = 4;
        o->numeroObjet = g.membres[i];
    }
    // The leader follows the group path itself (mode 1) rather than another member.
    TableObjets[chefIndice].chefGroupe = -1;
    TableObjets[chefIndice].modeDeplacement = 1;

    PlanifieGroupe(groupe, x, y);
    Formation__AncreCoin(g);
    g.aGlisse = 0;
    g.suiviDemarre = 0;
    // The master formation mode comes back only for a group not fleeing and not yet in formation
    // (Formation__Etablie returns 0).
    if (g.modeFormation != g.modeFormationMaitre && g.enFuite == 0 && Formation__Etablie(groupe) == 0) {
        g.modeFormation = g.modeFormationMaitre;
        Formation__RectangleLibre(g);
    }
    if (g.modeFormation == 1) {
        g.enFuite = 1;
        g.nbPointsTrajet = g.pointCourant;
    }
    Formation__Rectangle(groupe);
}
