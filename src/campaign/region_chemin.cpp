/*
 * Finds and stores the route of a campaign regiment across the region grid, and turns that route
 * into arrows to draw. Region__calculerChemin marks the cells of the same army's other regiments
 * as closed and runs RegionRechercheChemin, an A* search over the shared AstarOuverts and
 * AstarFermes lists. It then restores the terrain and searches again without the marks when
 * nothing was found. The points land in the shared TrajetLisse buffer, from which the path's cost
 * goes to the regiment and a copy goes to its group; RegionRegimentFixerChemin copies them into
 * the regiment's own path. RegionFlechesChemin reads the group copy to pick an arrow for each
 * step, and the two drawing functions show them for the current regiment or for every living one.
 */
#include "campaign/region_chemin.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "battle/astar.h"
#include "battle/chemin.h"
#include "campaign/region.h"
#include "foundation/bornes.h"
#include "foundation/listes.h"
#include "foundation/objetsgfx.h"
#include "shell/trame.h"
#include "world/groupes.h"
#include "world/objets.h"
#include "world/univers.h"

namespace {

// The family value of regiment objects, used to pick them out of the object table.
constexpr int FAMILLE_REGIMENT = 23;

// A node's key in the search lists, row by row (x + width * y); the terrain grids are indexed
// column by column instead (x * height + y), so the two must not be mixed.
int Cle(int x, int y) { return x + REGION_LARGEUR * y; }

bool Dedans(int x, int y) { return x >= 0 && x < REGION_LARGEUR && y >= 0 && y < REGION_HAUTEUR; }

// The cost for regiment r to enter a cell, from its cost table and the cell's terrain code; -1
// when r or the cell is out of range, and -1 is what the search treats as a cell it may not enter.
int32_t Cout(int x, int y, int r) {
    if (r < 0 || r >= REGIMENTS_REGION || !Dedans(x, y)) return -1;
    return Region__CoutTerrain(RegimentsRegion[static_cast<size_t>(r)], Region__Terrain(x, y));
}

// The straight-line distance between two cells, rounded.
int32_t Distance(int x0, int y0, int x1, int y1) {
    // Example: from (0, 0) to (3, 4) gives 5; one diagonal step gives the square root of 2,
    // rounded to 1, the same as a straight step.
    return static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)))));
}

// The eight neighbours, diagonals included; the search gives every step the same cost of 1.
constexpr int VOISINS[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

// The terrain grid put back as it was on every way out of a search.
class TerrainGarde {
  public:
    explicit TerrainGarde(CarteRegion* c) : carte_(c) {
        if (c) copie_ = c->terrain;
    }
    // The copy is taken once in the constructor and written back here, so marks put on the grid in
    // between last only for the guard's scope; copying is deleted so the grid is written back
    // exactly once.
    ~TerrainGarde() {
        if (carte_) carte_->terrain = copie_;
    }
    TerrainGarde(const TerrainGarde&) = delete;
    TerrainGarde& operator=(const TerrainGarde&) = delete;

  private:
    CarteRegion* carte_;
    GrilleRegion copie_{};
};

}  // namespace

// Appends a node to the open list; returns 1 when the list is missing or already holds
// NOEUDS_ASTAR nodes, which the search treats as a failure. The estimate is stored as given,
// without the cost so far added.
int RegionAjouterNoeud(int x, int y, int32_t coutParcouru, int32_t coutEstime, int32_t cleParent) {
    if (AstarOuverts == nullptr || AstarOuvertsNombre >= NOEUDS_ASTAR) return 1;
    AstarOuverts[AstarOuvertsNombre++] = NoeudAstar{x, y, coutEstime, coutParcouru, cleParent, Cle(x, y)};
    return 0;
}

// Walks a Bresenham line from the goal towards the start and sets *x, *y to the first cell after
// the goal that regiment r may enter; when none is found up to and including the start, they keep
// the goal. Example: goal (5, 5) closed, start (0, 5): dx 5, dy 0, e 5; the first step gives e2 10
// >= 0, so cx becomes 4 and (4, 5) is the answer if it is open.
void RegionLigneDeVue(int xBut, int yBut, int xDepart, int yDepart, int* x, int* y, int r) {
    *x = xBut;
    *y = yBut;
    int cx = xBut, cy = yBut;
    // dy is kept negative so one error term e covers all eight directions: each step moves in x, y
    // or both as 2e crosses dy or dx.
    const int dx = std::abs(xDepart - xBut), dy = -std::abs(yDepart - yBut);
    const int sx = xBut < xDepart ? 1 : -1, sy = yBut < yDepart ? 1 : -1;
    int e = dx + dy;
    for (;;) {
        if (!(cx == xBut && cy == yBut) && Cout(cx, cy, r) != -1) {
            *x = cx;
            *y = cy;
            return;
        }
        if (cx == xDepart && cy == yDepart) return;
        const int e2 = 2 * e;
        if (e2 >= dy) {
            e += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            e += dx;
            cy += sy;
        }
    }
}

// Searches from (x0, y0) to (x1, y1) for regiment r and writes the cells into points, start first
// and goal last, *nombre of them. It returns 0 on success, or 1 with *nombre at 0 when the buffers
// cannot be had, an end is off the map, a list overflows or the goal cannot be reached. A closed
// goal is first moved to the nearest enterable cell on the line back to the start. The shared
// open, closed and raw path counts are reset on each call.
int RegionRechercheChemin(int x0, int y0, int x1, int y1, int32_t* nombre, PointTrajet* points, int r) {
    *nombre = 0;
    if ((AstarOuverts == nullptr || TrajetBrut == nullptr) && !Trajet__AlloueTampons()) return 1;
    TrajetBrutNombre = 0;
    AstarOuvertsNombre = AstarFermesNombre = 0;
    if (!Dedans(x0, y0) || !Dedans(x1, y1)) return 1;
    if (Cout(x1, y1, r) == -1) RegionLigneDeVue(x1, y1, x0, y0, &x1, &y1, r);
    RegionAjouterNoeud(x0, y0, 0, Distance(x0, y0, x1, y1), -1);
    bool atteint = false;
    NoeudAstar pris{};
    while (AstarOuvertsNombre > 0) {
        const int i = Astar__MeilleurOuvert();
        pris = AstarOuverts[i];
        if (pris.x == x1 && pris.y == y1) {
            atteint = true;
            break;
        }
        for (const auto& v : VOISINS) {
            const int nx = pris.x + v[0], ny = pris.y + v[1];
            if (!Dedans(nx, ny) || Cout(nx, ny, r) == -1) continue;
            // Every step costs 1 whatever the terrain; the terrain only weighs the estimate below,
            // where the distance to the goal is multiplied by the clamped code plus 1, so a cell 6
            // from the goal on terrain 2 is estimated at 18.
            const int32_t g = pris.coutParcouru + 1;
            const int ouvert = Astar__ChercheOuvert(nx, ny);
            // A cell already open at no greater cost is left alone, and a closed one is reopened
            // only when this way reaches it more cheaply; a node is added only when it is not
            // already open.
            if (ouvert >= 0 && AstarOuverts[ouvert].coutParcouru <= g) continue;
            const int ferme = Astar__ChercheFerme(nx, ny);
            if (ferme >= 0) {
                if (AstarFermes[ferme].coutParcouru <= g) continue;
                Astar__RetireFerme(ferme);
            }
            if (ouvert < 0 &&
                RegionAjouterNoeud(nx, ny, g, Distance(nx, ny, x1, y1) * (std::clamp(Region__Terrain(nx, ny), 0, 4) + 1), pris.cle))
                return 1;
        }
        // The node taken is closed, then removed from the open list by its key.
        if (Astar__AjouteFerme(&pris)) return 1;
        Astar__RetireOuvert(Astar__ChercheOuvertCle(pris.cle));
    }
    // A search that ran dry has no path: a partial one would end with a jump to the goal.
    if (!atteint) return 1;
    // The path is rebuilt from the goal's parent back to the start through the parent keys, looked
    // up in the closed nodes first, then in the open ones. The count stays below
    // POINTS_TAMPON_TRAJET, so points, which also gets the goal, holds at most that many. When
    // start and goal are the same cell the loop does not run and only the goal is written.
    for (int cle = pris.cleParent; cle >= 0;) {
        if (TrajetBrutNombre >= POINTS_TAMPON_TRAJET - 1) return 1;
        int k = Astar__ChercheFermeCle(cle);
        const NoeudAstar* n = k >= 0 ? &AstarFermes[k] : nullptr;
        if (n == nullptr) {
            k = Astar__ChercheOuvertCle(cle);
            if (k < 0) return 1;
            n = &AstarOuverts[k];
        }
        TrajetBrut[TrajetBrutNombre++] = PointTrajet{n->x, n->y};
        if (n->x == x0 && n->y == y0) break;
        cle = n->cleParent;
    }
    // The raw path runs from goal to start, so it is copied backwards; the goal appended is the
    // one the line of sight may have moved.
    int32_t c = 0;
    for (int k = TrajetBrutNombre - 1; k >= 0; --k) points[c++] = TrajetBrut[k];
    points[c++] = PointTrajet{x1, y1};
    *nombre = c;
    return 0;
}

// Routes regiment r for the current object and returns the count of points left in TrajetLisse.
// The regiment's path cost is set, and for an object in an active group the group's path buffer is
// filled and its position reset to the first point. A failed search leaves 0 points and a cost of
// 0.
int Region__calculerChemin(int x0, int y0, int x1, int y1, int r) {
    Objet* courant = ObjetCourant;
    int32_t n = 0;
    bool contourne = false;
    {
        // Cells of the same army's other regiments (sorts[0] differing from the current one's) get
        // terrain code 4 for the first search only; the guard puts the grid back when this block
        // ends, including on the early return below.
        TerrainGarde garde(CarteRegionCourante);
        if (CarteRegionCourante && courant)
            for (NoeudEntier* nd = ListeObjetsVivants; nd && nd->suivant; nd = nd->suivant) {
                if (nd->valeur < 1 || nd->valeur >= NOMBRE_OBJETS) continue;
                const Objet& o = TableObjets[static_cast<size_t>(nd->valeur)];
                if (o.noeudListe == nullptr || o.famille != FAMILLE_REGIMENT || o.armee != courant->armee ||
                    o.sorts[0] == courant->sorts[0] || !Dedans(o.x, o.y))
                    continue;
                CarteRegionCourante->terrain[static_cast<size_t>(o.x * REGION_HAUTEUR + o.y)] = 4;
                contourne = true;
            }
        if (TrajetLisse == nullptr && !Trajet__AlloueTampons()) return 0;
        RegionRechercheChemin(x0, y0, x1, y1, &n, TrajetLisse, r);
    }
    // With no way round the other regiments (one stands in a pass), the way through them: the
    // regiment walks behind them as they move on.
    if (n == 0 && contourne) RegionRechercheChemin(x0, y0, x1, y1, &n, TrajetLisse, r);
    int64_t total = 0;   // the costs are bounded when read; summed wide all the same
    // The guard has restored the grid by now, so the costs summed are those of the real terrain.
    // The path is cut at the first cell r may not enter, and the start cell's cost counts too, so
    // points costing 2, 1 and 3 give 6.
    for (int i = 0; i < n; ++i) {
        const int32_t c = Cout(TrajetLisse[i].x, TrajetLisse[i].y, r);
        if (c == -1) {
            n = i;
            break;
        }
        total += c;
    }
    if (r >= 0 && r < REGIMENTS_REGION) {
        RegimentsRegion[static_cast<size_t>(r)].compteurTour = -1;
        RegimentsRegion[static_cast<size_t>(r)].coutChemin = Sature32(total);
    }
    if (courant && Groupe__Actif(courant->groupe)) {
        Groupe& g = TableGroupes[static_cast<size_t>(courant->groupe)];
        // The group buffer is allocated on first use and kept.
        if (g.tampon == nullptr) g.tampon = new PointTrajet[POINTS_TRAJET_GROUPE]();
        g.pointCourant = 0;
        g.nbPointsTrajet = n;
        std::copy(TrajetLisse, TrajetLisse + n, g.tampon);
    }
    return n;
}

// Copies up to POINTS_CHEMIN_REGION points of TrajetLisse into regiment r's own path; a path of
// fewer than 2 points, which goes nowhere, or a missing buffer sets nbPoints to -1.
void RegionRegimentFixerChemin(int r, int nombre) {
    if (r < 0 || r >= REGIMENTS_REGION) return;
    RegimentRegion& reg = RegimentsRegion[static_cast<size_t>(r)];
    if (nombre < 2 || TrajetLisse == nullptr) {
        reg.nbPoints = -1;
        return;
    }
    reg.nbPoints = std::min(nombre, POINTS_CHEMIN_REGION);
    for (int i = 0; i < reg.nbPoints; ++i) {
        reg.chemin[i].x = TrajetLisse[i].x;
        reg.chemin[i].y = TrajetLisse[i].y;
    }
}

// Makes one arrow for each step of the group's path not yet walked, each step spending the terrain
// cost of the cell it enters out of the regiment's pointsCourants; once the rest falls below 0,
// the exhausted arrow is used. Example: 3 points and steps costing 2 then 2 give rests of 1 and
// -1, so a normal arrow, then an exhausted one. A step that is not one cell in one of the eight
// directions spends its cost but gets no arrow, and a zero step is skipped.
std::vector<FlecheChemin> RegionFlechesChemin(const Groupe& g, const RegimentRegion& r) {
    // Frame and offset of the arrow of each step, by (dx, dy).
    struct Pas {
        int dx, dy, image, ox, oy;
    };
    static constexpr Pas PAS[8] = {{0, -1, 0, 14, 4}, {1, -1, 1, 6, 8}, {1, 0, 2, 10, 8}, {1, 1, 3, 6, 0},
                                   {0, 1, 4, 14, 4},  {-1, 1, 5, 14, 0}, {-1, 0, 6, 10, 8}, {-1, -1, 7, 14, 8}};
    std::vector<FlecheChemin> fleches;
    if (g.tampon == nullptr) return fleches;
    const int c = std::min(g.nbPointsTrajet, POINTS_TRAJET_GROUPE);
    int32_t reste = r.pointsCourants;
    // Starting at 1 or above, so i - 1 is always a point.
    for (int i = std::max(g.pointCourant, 1); i < c; ++i) {
        const PointTrajet a = g.tampon[i - 1], b = g.tampon[i];
        const int dx = b.x - a.x, dy = b.y - a.y;
        if (dx == 0 && dy == 0) continue;
        reste -= Region__CoutTerrain(r, Region__Terrain(b.x, b.y));
        // Screen position: 24 pixels a cell from the view origin RepereX, RepereY, plus the step's
        // offset.
        for (const Pas& p : PAS)
            if (p.dx == dx && p.dy == dy)
                fleches.push_back({reste >= 0 ? GFX_FLECHE : GFX_FLECHE_EPUISEE, p.image,
                                   (b.x - RepereX) * 24 + p.ox, (b.y - RepereY) * 24 + p.oy});
    }
    return fleches;
}

// Draws the arrows of the current object's path, only when it is a regiment with a valid index in
// sorts[0] and an active group.
void RegionDessinerChemin() {
    const Objet* o = ObjetCourant;
    if (o == nullptr || o->famille != FAMILLE_REGIMENT || o->sorts[0] < 0 || o->sorts[0] >= REGIMENTS_REGION ||
        !Groupe__Actif(o->groupe))
        return;
    for (const FlecheChemin& f :
         RegionFlechesChemin(TableGroupes[static_cast<size_t>(o->groupe)], RegimentsRegion[static_cast<size_t>(o->sorts[0])]))
        Sprite__AfficheTrs50(f.objet, f.x, f.y, f.image);
}

// Draws the path of every living regiment whose own path has at least 2 points by making each one
// in turn the current object, which RegionDessinerChemin reads; the current object is put back
// afterwards.
void RegionDessinerChemins() {
    Objet* avant = ObjetCourant;
    for (NoeudEntier* nd = ListeObjetsVivants; nd && nd->suivant; nd = nd->suivant) {
        if (nd->valeur < 1 || nd->valeur >= NOMBRE_OBJETS) continue;
        Objet& o = TableObjets[static_cast<size_t>(nd->valeur)];
        if (o.noeudListe == nullptr || o.famille != FAMILLE_REGIMENT || o.sorts[0] < 0 || o.sorts[0] >= REGIMENTS_REGION ||
            RegimentsRegion[static_cast<size_t>(o.sorts[0])].nbPoints < 2)
            continue;
        ObjetCourant = &o;
        RegionDessinerChemin();
    }
    ObjetCourant = avant;
}
