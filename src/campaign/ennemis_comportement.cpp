// The enemy regiments on the region map: each turn's move planned by behaviour, the greedy path,
// the token's step and slide tick by tick, the contact with a player regiment, and the drawing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "battle/trajet.h"
#include "campaign/ennemis.h"
#include "campaign/lieux_uniques.h"
#include "foundation/erreurs.h"
#include "foundation/listes.h"
#include "foundation/objetsgfx.h"
#include "platform/hasard.h"
#include "platform/son.h"
#include "shell/trame.h"
#include "world/codes.h"
#include "world/gestion_objets.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/maitres.h"
#include "world/objets.h"

namespace {

// The record's index lives in the token's sorts[0], set by RegimentNmi_Creation. The index must
// fall inside both the table and the current count, or the result is null. Every caller below
// stops on null, so a stray index never reaches the table.
RegimentNmi* RecordDe(const Objet& o) {
    const int k = o.sorts[0];
    if (k < 0 || k >= REGIMENTS_NMI || k >= NbRegimentsNmi) return nullptr;
    return &RegimentsNmi[static_cast<size_t>(k)];
}

// Index 0 is refused, so the 0 that Univers__CaseUnites gives for an empty cell yields null. An
// object counts as alive only while it has a list node.
Objet* ObjetVivant(int n) {
    if (n < 1 || n >= NOMBRE_OBJETS) return nullptr;
    Objet& o = TableObjets[static_cast<size_t>(n)];
    return o.noeudListe ? &o : nullptr;
}

// Whole cells between two cells, the square root truncated.
int Distance(int x0, int y0, int x1, int y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// The squared distance between two cells, wide enough for a goal anywhere an int reaches.
uint64_t Distance2(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    // Each difference is taken as an absolute value before squaring, so no signed value overflows.
    // For example, (2,3) to (5,7) gives 9 + 16 = 25.
    const uint64_t dx = static_cast<uint64_t>(x1 > x0 ? x1 - x0 : x0 - x1);
    const uint64_t dy = static_cast<uint64_t>(y1 > y0 ? y1 - y0 : y0 - y1);
    return dx * dx + dy * dy;
}

// A cell the greedy path may step on: on the region, open, no unique site there.
bool CaseOuverte(int x, int y) {
    if (x < 0 || x >= REGION_LARGEUR || y < 0 || y >= REGION_HAUTEUR) return false;
    const CarteRegion* c = CarteRegionCourante;
    if (c == nullptr) return false;
    // The terrain is stored by column: cell (x, y) is at x * REGION_HAUTEUR + y. Without a current
    // map, no cell is open.
    if (c->terrain[static_cast<size_t>(x * REGION_HAUTEUR + y)] == 4) return false;
    if (c->lieuxUniques)
        for (int i = 0; i < c->nbLieuxUniques; ++i)
            if (c->lieuxUniques[i].x == x && c->lieuxUniques[i].y == y) return false;
    return true;
}

// A cell of the watch zone, bounds included; the far edges summed wide, whatever the record holds.
bool DansLaZone(const RegimentNmi& r, int x, int y) {
    const int64_t x0 = r.zoneX, y0 = r.zoneY;
    // The bounds are included, so a zone at (10,5) with sizes 3 and 2 covers x 10..13 and y 5..7.
    return x >= x0 && x <= x0 + r.zoneLargeur && y >= y0 && y <= y0 + r.zoneHauteur;
}

bool JetonEnnemiSur(int x, int y) {
    const Objet* o = ObjetVivant(Univers__CaseUnites(x, y));
    return o && o->famille == FAMILLE_REGIMENT_NMI;
}

// The cell a hunter aims at: ahead on the player regiment's path when it has one, else its cell.
void But(const Objet& proie, int* x, int* y) {
    *x = proie.x;
    *y = proie.y;
    if (!Groupe__Actif(proie.groupe)) return;
    const Groupe& g = TableGroupes[static_cast<size_t>(proie.groupe)];
    const int devant = g.nbPointsTrajet - g.pointCourant;
    if (g.tampon == nullptr || g.nbPointsTrajet <= 0 || devant <= 0 || g.pointCourant < 0) return;
    // The offset is the draw modulo the points left, then modulo 5, so the aim is at most four
    // points ahead. For example, with pointCourant 2 and 10 points, devant is 8 and k falls in
    // 2..6. An offset beyond the group's buffer keeps the prey's own cell.
    const int k = g.pointCourant + (Hasard_Regles() % devant) % 5;
    if (k >= POINTS_TRAJET_GROUPE) return;
    *x = g.tampon[k].x;
    *y = g.tampon[k].y;
}

// Animations the token can show were reported once already.
bool AnimationSignalee = false;

void Dessiner(bool ombre) {
    if (PointeurCase == nullptr) return;
    Objet* o = ObjetVivant(*PointeurCase);
    if (o == nullptr) return;
    // As a side effect, this leaves ObjetCourant on the drawn token.
    ObjetCourant = o;
    const int gfx = o->typeMaitre >= 0 && o->typeMaitre < NOMBRE_TYPES_MAITRES
                        ? ObjetGfx_ANIM__DPL[static_cast<size_t>(o->typeMaitre)]
                        : -1;
    if (o->animation != 0 && o->animation != 5) {
        // Reported once: the next frames draw nothing without asking again.
        if (!AnimationSignalee) {
            AnimationSignalee = true;
            Erreur_Question("RegimentAffichage()", "Animation inconnue : %d", o->animation);
        }
        return;
    }
    const RegimentNmi* r = RecordDe(*o);
    if (r && r->comportement == 3) return;   // an ambush is never seen
    if (gfx < 0) return;
    ObjetGfx_Ombre(gfx, 31);
    // Cells are 24 pixels, taken relative to RepereX/RepereY, plus the slide offset. A token on
    // column 12 with RepereX 10 and decalageX -12 is drawn at 2*24 - 12 + 20 = 56.
    const int x = (o->x - RepereX) * 24 + o->decalageX + 20;
    const int y = (o->y - RepereY) * 24 + o->decalageY + 16;
    // The shadow pass draws the same frame translucently.
    if (ombre) Sprite__AfficheTrs(gfx, x, y, o->image, 10);
    else Sprite__Affiche(gfx, x, y, o->image);
}

}  // namespace

// This is a greedy walk. Each step takes, among the eight neighbours, an open one that is no
// farther from the goal than the best found so far. The starting best is the current point's own
// distance, so a step never moves away. Steps start from the token's cell when a token exists,
// else from the record's cell. The result is 0 when the regiment already stands on the goal.
int RegimentNmi_CalculerChemin(int i, int gx, int gy) {
    if (i < 0 || i >= REGIMENTS_NMI) return 0;
    RegimentNmi& r = RegimentsNmi[static_cast<size_t>(i)];
    const Objet* jeton = ObjetsRegimentsNmi[static_cast<size_t>(i)];
    if (jeton) r.chemin[0].x = jeton->x, r.chemin[0].y = jeton->y;
    else r.chemin[0].x = r.x, r.chemin[0].y = r.y;
    if (r.chemin[0].x == gx && r.chemin[0].y == gy) return 0;
    // chemin holds the start point plus at most 49 steps, so indices stay within 0..49.
    const int pas = std::clamp(r.nbPA, 0, NBPA_MAXIMUM);
    for (int k = 1; k <= pas; ++k) {
        const int px = r.chemin[k - 1].x, py = r.chemin[k - 1].y;
        uint64_t meilleure = Distance2(px, py, gx, gy);
        // A step where no neighbour serves repeats the point before it.
        r.chemin[k] = r.chemin[k - 1];
        for (int x = px - 1; x <= px + 1; ++x)
            for (int y = py - 1; y <= py + 1; ++y) {
                if (x == px && y == py) continue;
                const uint64_t d = Distance2(x, y, gx, gy);
                // Ties pass (only a strictly greater distance is skipped), so among equally near
                // open cells the last one in the x-then-y scan wins.
                if (d > meilleure || !CaseOuverte(x, y)) continue;
                if (JetonEnnemiSur(x, y)) {
                    r.chemin[k] = r.chemin[k - 1];
                    continue;
                }
                meilleure = d;
                r.chemin[k].x = x;
                r.chemin[k].y = y;
                // The search stops as soon as the goal itself is chosen, and returns how many
                // steps lead to it.
                if (x == gx && y == gy) return k;
            }
    }
    // When the goal is not reached, every step counts, including repeated points where the token
    // stands still.
    return pas;
}

void RegimentNmi_Deplacement(int i) {
    if (i < 0 || i >= REGIMENTS_NMI || i >= NbRegimentsNmi) return;
    RegimentNmi& r = RegimentsNmi[static_cast<size_t>(i)];
    r.nbPas = 0;
    r.chemin[0].x = r.x;
    r.chemin[0].y = r.y;
    // A regiment with behaviour 2 or 4 that stands on its destination turns to behaviour 1. It
    // then takes its "Pour Attaque" move and sight, with nbPA kept within 0..49.
    if ((r.comportement == 2 || r.comportement == 4) && r.x == r.destinationX && r.y == r.destinationY) {
        r.comportement = 1;
        r.nbPA = std::clamp(r.pourAttaqueNbPA, 0, NBPA_MAXIMUM);
        r.distVue = r.pourAttaqueDistVue;
    }
    if (r.comportement == 0) return;
    // The loop points ObjetCourant at each object in turn, and the caller's object is put back
    // afterwards.
    Objet* const appelant = ObjetCourant;
    int meilleure = DISTANCE_VUE_MAXIMUM;
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        Objet* o = ObjetVivant(n->valeur);
        if (o == nullptr) continue;
        ObjetCourant = o;
        switch (r.comportement) {
            case 2:
                if (o->famille == FAMILLE_REGIMENT) {
                    const int d = Distance(r.x, r.y, o->x, o->y);
                    // Once any player regiment comes within sight, detection stays 1. Every later
                    // object then recomputes the path to the destination.
                    if (d <= r.distVue && d <= DISTANCE_VUE_MAXIMUM) r.detection = 1;
                }
                if (r.detection == 1) r.nbPas = RegimentNmi_CalculerChemin(i, r.destinationX, r.destinationY);
                break;
            case 4:
                // Here the trigger is any living object standing in the watch zone, whatever its
                // family.
                if (DansLaZone(r, o->x, o->y)) r.detection = 1;
                if (r.detection == 1) r.nbPas = RegimentNmi_CalculerChemin(i, r.destinationX, r.destinationY);
                break;
            case 1:
            case 3:
            case 5:
                if (o->famille == FAMILLE_REGIMENT) {
                    const int d = Distance(r.x, r.y, o->x, o->y);
                    // meilleure starts at the sight limit and only shrinks. Each regiment that is
                    // as near or nearer replaces the path, so the last of equally near prey wins.
                    if (d <= r.distVue && d <= meilleure) {
                        meilleure = d;
                        int gx = 0, gy = 0;
                        But(*o, &gx, &gy);
                        r.nbPas = RegimentNmi_CalculerChemin(i, gx, gy);
                    }
                }
                if (r.comportement == 5 && r.nbPas == 0) {
                    // The wanderer picks a random goal within about ten cells (-10..9 when the
                    // draw is not negative). The goal is clamped to x 1..REGION_LARGEUR-1 and y
                    // 1..REGION_HAUTEUR-2. This is tried again for every further object while no
                    // step has been found.
                    const int gx = std::clamp(r.x + Hasard_Regles() % 20 - 10, 1, REGION_LARGEUR - 1);
                    const int gy = std::clamp(r.y + Hasard_Regles() % 20 - 10, 1, REGION_HAUTEUR - 2);
                    r.nbPas = RegimentNmi_CalculerChemin(i, gx, gy);
                }
                break;
            default: break;
        }
    }
    ObjetCourant = appelant;
    char ligne[128];
    std::snprintf(ligne, sizeof ligne, "RegimentNmi_Deplacement(): regiment %d, comportement %d, en %d %d, %d pas", r.id,
                  r.comportement, r.x, r.y, r.nbPas);
    Trace_Debogueur(ligne);
}

void RegimentNmi_Animation() {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    // The image cycles through 0..12. The next line catches a negative result of % for a negative
    // frame.
    o->image = (o->image + 1) % 13;
    if (o->image < 0) o->image = 0;
    RegimentNmi* r = RecordDe(*o);
    if (r == nullptr) return;
    if (r->comportement != 0) {
        const int nbPas = std::clamp(r->nbPas, 0, NBPA_MAXIMUM);
        if (nbPas >= 1) {
            r->enMouvement = 1;
            // While steps remain, the token heads for chemin[1]. Otherwise it aims at its own
            // cell, which Gestion treats as staying put.
            o->prochaineCaseX = r->chemin[1].x;
            o->prochaineCaseY = r->chemin[1].y;
        } else {
            o->prochaineCaseX = r->chemin[0].x;
            o->prochaineCaseY = r->chemin[0].y;
            // A token still sliding back onto its cell, on either axis, is still moving.
            r->enMouvement = o->decalageX != 0 || o->decalageY != 0;
        }
        RegimentNmi_Gestion();
        ObjetCourant = o;
    }
    // The record follows the token's cell after every tick, for every behaviour.
    r->x = o->x;
    r->y = o->y;
}

int RegimentNmi_Gestion() {
    Objet* courant = ObjetCourant;
    if (courant == nullptr) return 0;
    Objet& o = *courant;
    RegimentNmi* r = RecordDe(o);
    if (r == nullptr) return 0;
    // A new cell is taken only when the token sits exactly on its cell and its secondary order is
    // neither 3 nor 4. Between steps, only the slide below runs.
    if (o.decalageX == 0 && o.decalageY == 0 && o.ordreSecondaire != 3 && o.ordreSecondaire != 4) {
        const int nx = o.prochaineCaseX, ny = o.prochaineCaseY;
        const int occupant = Univers__CaseUnites(nx, ny);
        // An occupied next cell ends the move. A player regiment there is attacked, and
        // ObjetCourant is restored because the attack may change it.
        if (occupant != 0 && occupant != o.indice) {
            r->nbPas = 0;
            r->enMouvement = 0;
            const Objet* autre = ObjetVivant(occupant);
            if (autre && autre->famille == FAMILLE_REGIMENT) {
                RegimentNmi_AttaqueArmee(nx, ny);
                ObjetCourant = courant;
            }
            o.prochaineCaseX = o.x;
            o.prochaineCaseY = o.y;
            r->nbPas = 0;
            return 0;
        }
        Univers__LiberationUnites(o.indice);
        const bool surPlace = nx == o.x && ny == o.y;
        // The token moves at most one cell on each axis, so diagonals are allowed. The offset of
        // -24 * s keeps it drawn on the old cell. Moving from x 10 to 11 sets decalageX to -24,
        // which then slides to 0.
        if (nx != o.x) {
            const int s = nx > o.x ? 1 : -1;
            o.x += s;
            o.decalageX = -24 * s;
        }
        if (ny != o.y) {
            const int s = ny > o.y ? 1 : -1;
            o.y += s;
            o.decalageY = -24 * s;
        }
        Univers__OccupationUnites(o.indice);
        if (surPlace) {
            r->nbPas = 0;
            return 0;
        }
        const int nbPas = std::clamp(r->nbPas, 0, NBPA_MAXIMUM);
        // The path shifts down by one, so chemin[1] becomes the new start. nbPas is bounded by 49,
        // so chemin[k + 1] reads at most index 49.
        for (int k = 0; k < nbPas; ++k) r->chemin[k] = r->chemin[k + 1];
        r->nbPas = nbPas - 1;
    }
    r->x = o.x;
    r->y = o.y;
    FacteurTemps = 1;
    // A token that could not slide back would hold the turn for ever.
    const int v = FacteurTemps * std::max(o.vitesse, 1);
    if (o.decalageX != 0) {
        o.decalageX = o.decalageX > 0 ? std::max(o.decalageX - v, 0) : std::min(o.decalageX + v, 0);
        o.animation = 0;
    }
    if (o.decalageY != 0) {
        o.decalageY = o.decalageY > 0 ? std::max(o.decalageY - v, 0) : std::min(o.decalageY + v, 0);
        o.animation = 0;
    }
    return 1;
}

bool RegimentNmi_EnMouvement() {
    // Only the flags of counted records are checked. RegimentNmi_Animation sets them, and they
    // stay set while a token slides back.
    for (int i = 0; i < NbRegimentsNmi && i < REGIMENTS_NMI; ++i)
        if (RegimentsNmi[static_cast<size_t>(i)].enMouvement != 0) return true;
    return false;
}

void RegimentNmi_Affichage() { Dessiner(false); }
void RegimentNmi_AffichageOmbre() { Dessiner(true); }
