#include "battle/regiments.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "battle/humains.h"
#include "battle/trajet.h"
#include "campaign/region.h"
#include "campaign/region_chemin.h"
#include "world/gestion_objets.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/objets.h"

namespace {

constexpr int FAMILLE_REGIMENT = 23;

RegimentRegion* RegimentDe(const Objet& o) {
    const int k = o.sorts[0];
    return k >= 0 && k < REGIMENTS_REGION ? &RegimentsRegion[static_cast<size_t>(k)] : nullptr;
}

Groupe* GroupeDe(const Objet& o) { return Groupe__Actif(o.groupe) ? &TableGroupes[static_cast<size_t>(o.groupe)] : nullptr; }

// The token stops where it stands and forgets the rest of its path.
void Arret(Objet& o, RegimentRegion* r, Groupe* g) {
    if (g) g->pointCourant = g->nbPointsTrajet = 0;
    if (r) r->enMouvement = 0;
    o.prochaineCaseX = o.x;
    o.prochaineCaseY = o.y;
}

// The cost of entering region cell (x, y); -1 for a cell the regiment cannot enter (off the
// region, an unknown terrain, a closed one).
int Cout(const RegimentRegion& r, int x, int y) {
    if (CarteRegionCourante == nullptr || x < 0 || x >= REGION_LARGEUR || y < 0 || y >= REGION_HAUTEUR) return -1;
    const int terrain = CarteRegionCourante->terrain[static_cast<size_t>(x * REGION_HAUTEUR + y)];
    if (terrain < 0 || terrain >= 5) return -1;
    return r.cout[terrain];
}

// Passes each token has waited behind another of the player's regiments, by record.
std::array<int, REGIMENTS_REGION> Attentes{};

int& AttenteDe(const Objet& o) {
    static int aucune = 0;
    const int k = o.sorts[0];
    return k >= 0 && k < REGIMENTS_REGION ? Attentes[static_cast<size_t>(k)] : (aucune = 0);
}

// The token walks its path again from its cell to the path's last point, round the regiments that
// stand in the way. 1 when it has a way whose next cell is free, 0 when it is as near its goal as it
// can come (the move is over), -1 when there is no way round (its path is kept as it was).
int Contourner(Objet& o, RegimentRegion* r, Groupe* g) {
    if (r == nullptr || g == nullptr || g->tampon == nullptr || g->nbPointsTrajet < 1) return -1;
    const int n = std::min(g->nbPointsTrajet, POINTS_TRAJET_GROUPE);
    const std::vector<PointTrajet> ancien(g->tampon, g->tampon + n);
    const int32_t pointAncien = g->pointCourant, compteur = r->compteurTour, cout = r->coutChemin;
    const PointTrajet but = ancien.back();
    Objet* avant = ObjetCourant;
    ObjetCourant = &o;
    const int nouveau = Region__calculerChemin(o.x, o.y, but.x, but.y, o.sorts[0]);
    ObjetCourant = avant;
    if (nouveau == 1) return 0;
    if (nouveau >= 2 && g->tampon) {
        const int k = Univers__CaseUnites(g->tampon[1].x, g->tampon[1].y);
        if (k < 1 || k == o.indice) {
            RegionRegimentFixerChemin(o.sorts[0], nouveau);
            r->indicePas = r->casesRestantes = 0;
            return 1;
        }
    }
    // Put back as it was.
    if (g->tampon) {
        std::copy(ancien.begin(), ancien.end(), g->tampon);
        g->nbPointsTrajet = n;
        g->pointCourant = pointAncien;
    }
    r->compteurTour = compteur;
    r->coutChemin = cout;
    return -1;
}

// The next cell holds another of the player's regiments. While it walks on, the token waits behind
// it (as long as it takes to cross three cells); one that stands there for the turn is walked
// round, or, when it will walk on next turn or there is no way round, the token stops for this
// turn with its path kept.
void DerriereUnRegiment(Objet& o, RegimentRegion* r, Groupe* g, const Objet& autre) {
    const RegimentRegion* devant = RegimentDe(autre);
    const Groupe* gd = GroupeDe(autre);
    int& attente = AttenteDe(o);
    const int v = std::max(1, std::max(autre.vitesse, o.vitesse));
    if (devant && devant->mort == 0 && devant->enMouvement != 0 && ++attente <= 3 * ((24 + v - 1) / v)) return;
    attente = 0;
    // It walks on next turn when its path leads it off its cell, unless it camps or comes this way
    // (two regiments face to face: the one that finds itself blocked goes round).
    bool continuera = false;
    if (gd && gd->tampon && devant && devant->campe == 0)
        for (int i = std::max(gd->pointCourant, 0); i < std::min(gd->nbPointsTrajet, POINTS_TRAJET_GROUPE); ++i) {
            const PointTrajet p = gd->tampon[i];
            if (p.x == autre.x && p.y == autre.y) continue;
            continuera = p.x != o.x || p.y != o.y;
            break;
        }
    const int contour = continuera ? -1 : Contourner(o, r, g);
    if (contour == 1) return;
    RegionMemoriserEtat();
    if (contour == 0) {
        Arret(o, r, g);
        return;
    }
    if (r) r->enMouvement = 0;
}

enum class Rencontre { Aucune, Fin, Regiment };

// The unique sites and what stands on the next cell: Fin when the step ends there (a battle, a
// site), Regiment when another of the player's regiments holds it.
Rencontre Rencontres(Objet& o, RegimentRegion* r, Groupe* g, int* autre) {
    const int nx = o.prochaineCaseX, ny = o.prochaineCaseY;
    if (CarteRegionCourante && CarteRegionCourante->lieuxUniques)
        for (int i = 0; i < CarteRegionCourante->nbLieuxUniques; ++i) {
            const LieuUnique& lieu = CarteRegionCourante->lieuxUniques[i];
            if (lieu.x != nx || lieu.y != ny || lieu.visite != 0 || lieu.lock == 2) continue;
            RegimentNmi_BatailleLieuUnique(i);
            ObjetCourant = &o;
            Arret(o, r, g);
            RegionMemoriserEtat();
            return Rencontre::Fin;
        }
    const int k = Univers__CaseUnites(nx, ny);
    if (k < 1 || k >= NOMBRE_OBJETS || k == o.indice || TableObjets[static_cast<size_t>(k)].noeudListe == nullptr)
        return Rencontre::Aucune;
    if (TableObjets[static_cast<size_t>(k)].famille == FAMILLE_REGIMENT) {
        *autre = k;
        return Rencontre::Regiment;
    }
    RegionMemoriserEtat();
    RegimentNmi_EntreeBataille(nx, ny);
    ObjetCourant = &o;
    return Rencontre::Fin;
}

int Signe(int v) { return (v > 0) - (v < 0); }

// Into the next cell, one cell at most on each axis, the picture starting a cell behind.
void Entree(Objet& o) {
    const int num = o.indice;
    if (o.prochaineCaseX == o.x && o.prochaineCaseY == o.y) return;
    switch (o.couche) {
        case 0: Univers__LiberationSol(num); break;
        case 1: Univers__LiberationUnites(num); break;
        case 2: Univers__LiberationAir(num); break;
        default: break;
    }
    if (o.prochaineCaseX != o.x) {
        o.decalageX = o.prochaineCaseX > o.x ? -24 : 24;
        o.x += Signe(o.prochaineCaseX - o.x);
    }
    if (o.prochaineCaseY != o.y) {
        o.decalageY = o.prochaineCaseY > o.y ? -24 : 24;
        o.y += Signe(o.prochaineCaseY - o.y);
    }
    switch (o.couche) {
        case 0: Univers__OccupationSol(num); break;
        case 1: Univers__OccupationUnites(num); break;
        case 2: Univers__OccupationAir(num); break;
        default: break;
    }
}

void Glissement(Objet& o) {
    FacteurTemps = 1;
    const int v = std::max(o.vitesse, 0);
    const bool bouge = o.decalageX != 0 || o.decalageY != 0;
    o.decalageX = o.decalageX > 0 ? std::max(o.decalageX - v, 0) : std::min(o.decalageX + v, 0);
    o.decalageY = o.decalageY > 0 ? std::max(o.decalageY - v, 0) : std::min(o.decalageY + v, 0);
    if (bouge) o.animation = 0;
}

}  // namespace

void Regiment__Pas() {
    Objet* courant = ObjetCourant;
    if (courant == nullptr) return;
    Objet& o = *courant;
    Region__finMouvements();
    ObjetCourant = courant;
    if (RegimentsEnMouvement == 1) {
        RegimentRegion* r = RegimentDe(o);
        Groupe* g = GroupeDe(o);
        int autre = 0;
        const Rencontre avant = Rencontres(o, r, g, &autre);
        if (avant == Rencontre::Fin) return;
        if (avant == Rencontre::Regiment) {
            o.prochaineCaseX = o.x;
            o.prochaineCaseY = o.y;
        }
        const bool mourant = o.ordreSecondaire == 3 || o.ordreSecondaire == 4 || o.mourant;
        if (o.decalageX == 0 && o.decalageY == 0 && !mourant) {
            if (r == nullptr || g == nullptr || g->tampon == nullptr || r->enMouvement == 0 || r->campe != 0 ||
                g->pointCourant < 0 || g->pointCourant >= g->nbPointsTrajet || g->pointCourant >= POINTS_TRAJET_GROUPE ||
                r->pointsCourants < 1) {
                if (r) r->enMouvement = 0;
                AttenteDe(o) = 0;
            } else {
                const PointTrajet p = g->tampon[g->pointCourant];
                int cout = 0;
                if (p.x != o.x || p.y != o.y) {
                    cout = Cout(*r, p.x, p.y);
                    if (cout < 0) {
                        // A cell it cannot enter ends the move here.
                        Arret(o, r, g);
                        Glissement(o);
                        return;
                    }
                    r->pointsCourants -= cout;
                }
                o.prochaineCaseX = p.x;
                o.prochaineCaseY = p.y;
                ++g->pointCourant;
                const bool attaque = o.ordreSecondaire == 1;
                if (o.prochaineCaseX == o.x && o.prochaineCaseY == o.y && !attaque) {
                    if (o.arretFinCycle == 1) o.animation = 5;
                    o.arretFinCycle = 1;
                } else {
                    o.arretFinCycle = 0;
                }
                if (attaque) {
                    o.prochaineCaseX = o.x;
                    o.prochaineCaseY = o.y;
                }
                Objet__OrientationCible();
                ObjetCourant = courant;
                const Rencontre rencontre = Rencontres(o, r, g, &autre);
                if (rencontre == Rencontre::Fin) return;
                if (rencontre == Rencontre::Regiment) {
                    // Not a step after all: the cell and its points are given back.
                    --g->pointCourant;
                    r->pointsCourants += cout;
                    o.prochaineCaseX = o.x;
                    o.prochaineCaseY = o.y;
                    DerriereUnRegiment(o, r, g, TableObjets[static_cast<size_t>(autre)]);
                    Glissement(o);
                    return;
                }
                if (o.prochaineCaseX != o.x || o.prochaineCaseY != o.y) AttenteDe(o) = 0;
                Entree(o);
            }
        }
    }
    Glissement(o);
}
