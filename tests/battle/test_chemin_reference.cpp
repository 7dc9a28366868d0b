// The planner against a plain transcription of its rules, built on the one-cell blocking test
// alone (no kept answers, each contour walked to its end one step at a time): on random maps, the
// same plans point for point, the same raw path, the same formation flags, and the same contour
// walks (code, count, cells, last cell).
#include "occupation_fixture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Expected outcome of one plan: r is 0 when a plan is made and 1 when it is given up, in which
// case lisse stays empty while brut keeps the cells gathered so far, to match the planner's raw
// buffer.
struct Plan {
    int r = 0;
    // Both paths hold single cells, not waypoints: smoothing re-expands each straight stretch into
    // its line cells.
    std::vector<PointTrajet> lisse, brut;
    int32_t modeFormation = 0, enFuite = 0;
};

// Outcome of one contour walk: the walk's code, every cell it stepped to (after any points handed
// in), and the cell it reports as its end.
struct Contour {
    int code = 0;
    std::vector<PointTrajet> points;
    int xFin = 0, yFin = 0;
};

// Slow model of the planner: every blocking question goes through B, one cell at a time, so it can
// be checked against the planner's cached answers.
class Reference {
  public:
    // The map and object are fixed per instance; groupe_ is rewritten to -1 by Calcul when no
    // valid group applies.
    Reference(const uint32_t* carte, int objet, int groupe) : carte_(carte), objet_(objet), groupe_(groupe) {}

    bool B(int x, int y) const { return Trajet__CaseBloquee(x, y, carte_, 0, objet_, groupe_) != 0; }

    // Maps a one-cell step to its index in the eight-direction tables; a step in none of them,
    // such as (0, 0), gives 0.
    static int DirectionDuPas(int dx, int dy) {
        for (int k = 0; k < 8; ++k)
            if (DirectionDx[k] == dx && DirectionDy[k] == dy) return k;
        return 0;
    }

    // The line's cells after (x0, y0) up to and including the target.
    static std::vector<PointTrajet> Ligne(int x0, int y0, int tx, int ty) {
        // Integer line: each iteration may first move along the minor axis, then takes one major
        // step, so diagonal moves occur. Trace (0,0) to (3,1): err starts at -1, giving (1,0),
        // (2,1), (3,1). Empty when the start is the target.
        int dx = std::abs(tx - x0), dy = std::abs(ty - y0);
        const int sx = (tx > x0) - (tx < x0), sy = (ty > y0) - (ty < y0);
        const bool raide = dy > dx;
        if (raide) std::swap(dx, dy);
        int err = 2 * dy - dx, x = x0, y = y0;
        std::vector<PointTrajet> p;
        for (int reste = dx; reste > 0; --reste) {
            while (err >= 0) {
                if (raide)
                    x += sx;
                else
                    y += sy;
                err -= 2 * dx;
            }
            if (raide)
                y += sy;
            else
                x += sx;
            err += 2 * dy;
            p.push_back({x, y});
        }
        return p;
    }

    // Follows the line towards (xb, yb), adding free cells to brut until the first blocked cell.
    // Returns 1 with (lx, ly) the last free cell before it (or the start), dir the step into the
    // wall, and (rx, ry) the first free cell past the blocked run, or the goal when none clears.
    // Returns 0 on a clear line, with all four outputs at the start, or as soon as brut fills the
    // buffer.
    int Marche(std::vector<PointTrajet>* brut, int x, int y, int xb, int yb, int* lx, int* ly, int* rx, int* ry,
               int* dir) const {
        *rx = xb, *ry = yb;
        if (x == xb && y == yb) {
            *lx = x, *ly = y;
            return 0;
        }
        int px = x, py = y;
        bool bloque = false;
        for (const PointTrajet c : Ligne(x, y, xb, yb)) {
            const bool libre = !B(c.x, c.y);
            if (!bloque) {
                if (libre) {
                    if (brut) {
                        brut->push_back(c);
                        if (brut->size() >= POINTS_TAMPON_TRAJET) return 0;
                    }
                } else {
                    bloque = true;
                    *lx = px, *ly = py;
                    *dir = DirectionDuPas(c.x - px, c.y - py);
                }
            } else if (libre) {
                *rx = c.x, *ry = c.y;
                break;
            }
            px = c.x, py = c.y;
        }
        if (bloque) return 1;
        *lx = *rx = x;
        *ly = *ry = y;
        return 0;
    }

    // True when (cx, cy) lies in the footprint whose top-left is (x + ox, y + oy); a footprint of
    // zero or negative width or height contains nothing.
    bool Contient(int x, int y, int ox, int oy, int cx, int cy) const {
        return cx >= x + ox && cx < x + ox + TrajetEmpriseLargeur && cy >= y + oy && cy < y + oy + TrajetEmpriseHauteur;
    }
    // Same test on the footprint grown by one cell on every side: for width 2, rx runs from -1 to
    // 2, four columns.
    bool PresDe(int x, int y, int ox, int oy, int cx, int cy) const {
        const int rx = cx - (x + ox), ry = cy - (y + oy);
        return rx >= -1 && rx <= TrajetEmpriseLargeur && ry >= -1 && ry <= TrajetEmpriseHauteur;
    }
    // Places the walker inside a formation's footprint by the group's orientation. With w = 3, h =
    // 2 and orientation 0, (ox, oy) = (-2, -1), so the walker is the bottom-right cell.
    // Orientation 1 shifts only left, 2 only up, and 3 leaves the walker at the top-left. Single
    // units and one-member groups get no shift.
    void Decalage(int* ox, int* oy) const {
        *ox = *oy = 0;
        if (!Groupe__Actif(groupe_)) return;
        const Groupe& g = TableGroupes[groupe_];
        if (g.nbMembres < 1 || !g.membres || g.membres[0] < 1 || g.membres[0] >= NOMBRE_OBJETS || g.nbMembres <= 1)
            return;
        const int w = TrajetEmpriseLargeur, h = TrajetEmpriseHauteur;
        if (g.orientation == 0) *ox = 1 - w, *oy = 1 - h;
        if (g.orientation == 1) *ox = 1 - w;
        if (g.orientation == 2) *oy = 1 - h;
    }

    // One walk, every step taken, appending to `c.points` (which holds the caller's count).
    Contour Marcher(int sens, int xd, int yd, int xr, int yr, int d, int xb, int yb, std::vector<PointTrajet> p) const {
        Contour c;
        c.points = std::move(p);
        // Turns a direction by n eighths, wrapping modulo 8.
        auto T = [](int d, int n) { return (d + n) & 7; };
        d &= 7;
        c.xFin = xd, c.yFin = yd;
        int cx = xd, cy = yd, pas = 0, total = 0, ox, oy;
        Decalage(&ox, &oy);
        const bool grand = TrajetEmpriseLargeur > 1 || TrajetEmpriseHauteur > 1;
        // A footprint of more than one cell must take three steps before the resume cell can end
        // the walk.
        const int m = grand ? 3 : 0;
        auto Bd = [&](int dir) { return B(cx + DirectionDx[dir], cy + DirectionDy[dir]); };
        // Turns in the walk's sense until a free direction follows a blocked one, and leaves d on
        // the free one; with no such pair, eight turns bring d back where it was.
        for (int essai = 0; essai < 8; ++essai) {
            const bool trouve = !Bd(T(d, sens)) && Bd(d);
            d = T(d, sens);
            if (trouve) break;
        }
        auto Fin = [&](CodeContour code) {
            c.code = code;
            return c;
        };
        for (;;) {
            ++pas;
            // Overall cap, counted across restarts, since pas goes back to 0 whenever the resume
            // cell moves.
            if (++total > 128 * (PAS_CONTOUR_MAX + 1)) return Fin(CONTOUR_TROP_LONG);
            // Wall following: a direction is taken when its cell is free and the cell one turn
            // back towards the wall is blocked.
            int tour = -sens;
            const int d0 = d;
            bool tourne = false, choisi = false;
            const bool presReprise = pas > m && PresDe(cx, cy, ox, oy, xr, yr);
            for (int k = 0; k < 8; ++k) {
                if (!choisi) {
                    if (!Bd(d) && Bd(T(d, tour))) {
                        // When the search has turned and reaches d0 % 4, it restarts from d0,
                        // turning the other way.
                        if (d == d0 % 4 && tourne) {
                            d = d0;
                            tour = sens;
                        } else {
                            choisi = true;
                        }
                    }
                    if (!choisi) {
                        tourne = true;
                        d = T(d, tour);
                    }
                }
                // Near the resume cell, a neighbour whose footprint covers it is taken at once: a
                // diagonal only when both orthogonal cells beside it are free, an orthogonal step
                // only for a one-cell footprint.
                if (presReprise && Contient(cx + DirectionDx[k], cy + DirectionDy[k], ox, oy, xr, yr)) {
                    const bool pris = k % 2 == 1 ? !Bd(T(k, -1)) && !Bd(T(k, 1)) : !grand;
                    if (pris) {
                        d = k;
                        break;
                    }
                }
            }
            // Back round to the start: if the line from the resume cell to the goal is clear, the
            // walk reports a loop; otherwise the resume cell moves past the next obstacle and the
            // walk counts afresh. The clear also drops the points the caller handed in.
            if (pas > TrajetEmpriseLargeur + 4 && PresDe(cx, cy, ox, oy, xd, yd)) {
                for (int j = 0; j < 8; ++j) {
                    if (Contient(cx + DirectionDx[j], cy + DirectionDy[j], ox, oy, xd, yd)) {
                        int lx, ly, rx, ry, dir;
                        if (Marche(nullptr, xr, yr, xb, yb, &lx, &ly, &rx, &ry, &dir) == 0) return Fin(CONTOUR_BOUCLE);
                        xr = rx, yr = ry;
                        c.xFin = rx, c.yFin = ry;
                        c.points.clear();
                        pas = 0;
                        break;
                    }
                }
            }
            const int nx = cx + DirectionDx[d], ny = cy + DirectionDy[d];
            // The map is 128 cells square; leaving it ends the walk with its end cell still the
            // last cell inside.
            if (nx < 0 || nx >= 128 || ny < 0 || ny >= 128) return Fin(CONTOUR_SORTIE);
            c.points.push_back({nx, ny});
            // The buffer count includes the caller's points, so a walk handed a nearly full buffer
            // exits after few steps.
            if (c.points.size() >= POINTS_TAMPON_TRAJET) return Fin(CONTOUR_SORTIE);
            cx = nx, cy = ny;
            // This check comes before the end cell is updated, so a walk that is too long reports
            // the cell before its last point.
            if (pas > PAS_CONTOUR_MAX) return Fin(CONTOUR_TROP_LONG);
            c.xFin = cx, c.yFin = cy;
            if (pas > m && Contient(cx, cy, ox, oy, xr, yr)) return Fin(CONTOUR_ATTEINT);
        }
    }

    // The target cell itself is never tested, but a blocked start sees nothing except itself.
    bool Visible(int ax, int ay, int bx, int by) const {
        if (ax == bx && ay == by) return true;
        if (B(ax, ay)) return false;
        const std::vector<PointTrajet> l = Ligne(ax, ay, bx, by);
        for (size_t i = 0; i + 1 < l.size(); ++i)
            if (B(l[i].x, l[i].y)) return false;
        return true;
    }

    // From each raw cell, jumps to the farthest raw cell in sight (at worst itself), writes the
    // line cells between them, then goes on from the next raw cell. When a cell sees only itself,
    // it is written once.
    void Lissage(const std::vector<PointTrajet>& brut, std::vector<PointTrajet>& lisse) const {
        const int n = static_cast<int>(brut.size());
        auto Ajoute = [&](PointTrajet p) {
            if (lisse.size() >= POINTS_TAMPON_TRAJET) return false;
            lisse.push_back(p);
            return true;
        };
        int i = 0;
        while (i < n && lisse.size() < POINTS_TAMPON_TRAJET) {
            int j = n - 1;
            while (j > i && !Visible(brut[i].x, brut[i].y, brut[j].x, brut[j].y)) --j;
            const PointTrajet a = brut[i], b = brut[j];
            if ((a.x != b.x || a.y != b.y) && Ajoute(a))
                for (const PointTrajet c : Ligne(a.x, a.y, b.x, b.y)) {
                    if (c.x == b.x && c.y == b.y) break;
                    if (!Ajoute(c)) break;
                }
            if (!Ajoute(b)) break;
            i = j + 1;
        }
    }

    // The whole plan; the group's flags are changed as the planner changes them.
    Plan Calcul(int xd, int yd, int xb, int yb) {
        Plan p;
        const bool g = Groupe__Actif(groupe_) && TableGroupes[groupe_].nbMembres >= 1 && TableGroupes[groupe_].membres &&
                       TableGroupes[groupe_].membres[0] >= 1 && TableGroupes[groupe_].membres[0] < NOMBRE_OBJETS;
        // A group index above 0 that fails the validity test gives up at once; 0 or below plans as
        // a single unit.
        if (!g && groupe_ > 0) return {1, {}, {}};
        if (g) {
            const Groupe& gr = TableGroupes[groupe_];
            const int t = TableObjets[gr.membres[0]].taille;
            // A formation's footprint is its rows and columns times its first member's size,
            // clamped below to one cell.
            TrajetEmpriseLargeur = gr.largeurFormation * t;
            TrajetEmpriseHauteur = gr.hauteurFormation * t;
        } else {
            groupe_ = -1;
            TrajetEmpriseLargeur = TrajetEmpriseHauteur =
                objet_ > 0 && objet_ < NOMBRE_OBJETS ? TableObjets[objet_].taille : 1;
        }
        TrajetEmpriseLargeur = std::max(TrajetEmpriseLargeur, 1);
        TrajetEmpriseHauteur = std::max(TrajetEmpriseHauteur, 1);
        auto Libre = [&] {
            if (!Groupe__Actif(groupe_)) return;
            TableGroupes[groupe_].modeFormation = 1;
            TableGroupes[groupe_].enFuite = 1;
        };
        // A blocked goal moves to the first free cell on the line back towards the start; if none
        // is free before the start, the goal becomes the start.
        if (B(xb, yb)) {
            int nx = xd, ny = yd;
            for (const PointTrajet c : Ligne(xb, yb, xd, yd)) {
                if (c.x == xd && c.y == yd) break;
                if (!B(c.x, c.y)) {
                    nx = c.x, ny = c.y;
                    break;
                }
            }
            xb = nx, yb = ny;
            Libre();
        }
        int ret1 = 0, ret2 = 0, cx = xd, cy = yd;
        // Each turn adds one straight run and one walk, capped at the buffer size in turns.
        for (int tour = 0; cx != xb || cy != yb; ++tour) {
            if (tour >= POINTS_TAMPON_TRAJET) return {1, {}, p.brut};
            int lx, ly, rx, ry, dir = 0;
            if (Marche(&p.brut, cx, cy, xb, yb, &lx, &ly, &rx, &ry, &dir) == 0) break;
            const Contour c1 = Marcher(1, lx, ly, rx, ry, dir, xb, yb, {});
            const Contour c2 = Marcher(-1, lx, ly, rx, ry, dir, xb, yb, {});
            ret1 = c1.code, ret2 = c2.code;
            const int n1 = static_cast<int>(c1.points.size()), n2 = static_cast<int>(c2.points.size());
            if (ret1 == CONTOUR_SORTIE && ret2 == CONTOUR_SORTIE) return {1, {}, p.brut};
            // Both walks looped or both ran too long: the group is set loose and the raw path so
            // far is kept.
            if ((ret1 == CONTOUR_BOUCLE && ret2 == CONTOUR_BOUCLE) ||
                (ret1 == CONTOUR_TROP_LONG && ret2 == CONTOUR_TROP_LONG)) {
                Libre();
                break;
            }
            const Contour* pris = nullptr;
            // The first walk wins when it is shorter or the other looped; with neither walk
            // usable, the run jumps straight to the resume cell and adds no cells for the gap.
            if (ret1 >= 0 && (n1 < n2 || ret2 == CONTOUR_BOUCLE))
                pris = &c1;
            else if (ret2 >= 0)
                pris = &c2;
            if (pris) {
                if (p.brut.size() + pris->points.size() >= POINTS_TAMPON_TRAJET) return {1, {}, p.brut};
                p.brut.insert(p.brut.end(), pris->points.begin(), pris->points.end());
                cx = pris->xFin, cy = pris->yFin;
            } else {
                cx = rx, cy = ry;
            }
        }
        if ((ret1 == CONTOUR_BOUCLE || ret2 == CONTOUR_BOUCLE) && p.brut.size() >= POINTS_TAMPON_TRAJET)
            return {1, {}, p.brut};
        Lissage(p.brut, p.lisse);
        return p;
    }

  private:
    // Row-major 128 by 128 map: cell (x, y) is at x + 128 * y.
    const uint32_t* carte_;
    int objet_, groupe_;
};

// Fixture adding straight walls on the base map; Mur fills an inclusive rectangle clipped to the
// map.
class CheminReference : public CarteEssai {
  protected:
    uint32_t* Base() { return CarteOccupationSolBase; }
    void Mur(int x0, int y0, int x1, int y1) {
        for (int x = std::max(x0, 0); x <= std::min(x1, 127); ++x)
            for (int y = std::max(y0, 0); y <= std::min(y1, 127); ++y) Base()[x + 128 * y] = OBSTACLE_FIXE;
    }
};

// Because it uses ASSERT, a mismatch stops only this helper; the calling test goes on.
void Egaux(const std::vector<PointTrajet>& a, const PointTrajet* b, int nb, const char* quoi, int essai) {
    ASSERT_EQ(static_cast<int>(a.size()), nb) << quoi << ", map " << essai;
    for (int i = 0; i < nb; ++i) {
        ASSERT_EQ(a[i].x, b[i].x) << quoi << " point " << i << ", map " << essai;
        ASSERT_EQ(a[i].y, b[i].y) << quoi << " point " << i << ", map " << essai;
    }
}

// Random maps with walls, rings (round which a walk can loop until it gives up), scattered cells
// and the map's edges; single units of size 1 to 3 on the base map, and formations of every
// orientation on the live map among other groups' units.
TEST_F(CheminReference, MemesPlansQueLaTranscription) {
    // A fixed seed replays the same 1500 maps on every run.
    uint32_t graine = 2024;
    auto Hasard = [&](int n) {
        // Linear congruential step; the result takes bits 16 and up, modulo n.
        graine = graine * 1103515245u + 12345u;
        return static_cast<int>((graine >> 16) % static_cast<uint32_t>(n));
    };
    for (int essai = 0; essai < 1500; ++essai) {
        ASSERT_EQ(Univers__AlloueCartes(), 1);
        std::fill(GrilleUnites, GrilleUnites + CASES_CARTE, 0);
        // Maps are 24, 44 or 64 cells square, placed so they fit inside the map; walls may run
        // past them and are clipped at the map's edge.
        const int cote = 24 + Hasard(3) * 20;
        const int ox = Hasard(128 - cote + 1), oy = Hasard(128 - cote + 1);
        for (int m = Hasard(10); m > 0; --m) {
            const int x = ox + Hasard(cote), y = oy + Hasard(cote), l = 1 + Hasard(cote);
            if (Hasard(2))
                Mur(x, y, x + l, y);
            else
                Mur(x, y, x, y + l);
        }
        for (int a = Hasard(4); a > 0; --a) {
            const int x = ox + Hasard(cote), y = oy + Hasard(cote), l = 3 + Hasard(12), h = 3 + Hasard(12);
            Mur(x, y, x + l, y), Mur(x, y + h, x + l, y + h), Mur(x, y, x, y + h), Mur(x + l, y, x + l, y + h);
            // Opening a cell in the bottom edge lets some walks leave a ring rather than circle
            // it.
            if (Hasard(2)) Base()[std::min(x + l / 2, 127) + 128 * std::min(y + h, 127)] = 0;   // a gap
        }
        for (int k = Hasard(80); k > 0; --k) Base()[(ox + Hasard(cote)) + 128 * (oy + Hasard(cote))] = OBSTACLE_FIXE;
        const int x0 = ox + Hasard(cote), y0 = oy + Hasard(cote), x1 = ox + Hasard(cote), y1 = oy + Hasard(cote);
        // Sizes 1 to 3: a rectangle of three rows or more keeps its columns' answers.
        const int taille = 1 + (Hasard(4) == 0) + (Hasard(6) == 0);
        Unite(5, x0, y0, taille);
        const bool formation = Hasard(3) == 0;
        const uint32_t* carte = Base();
        int objet = 5, groupe = -1;
        // A unit of size 2 or 3 alone is tested on the live map.
        std::copy(Base(), Base() + CASES_CARTE, CarteOccupationSol);
        if (formation) {
            // Group 2 holds the planning unit and a partner, and group 3 is a possible target.
            Groupe& g = GroupeAvec(2, {5, 6});
            Unite(6, x0, y0, taille, 1, 2);
            GroupeAvec(3, {7, 8});
            // Other units on the live map: the group's own, its target's and strangers'.
            for (int k = Hasard(40); k > 0; --k) {
                const int u = 5 + Hasard(5), x = ox + Hasard(cote), y = oy + Hasard(cote);
                // Unit 9 is moved into group 4 so it counts as a stranger.
                if (u == 9) TableObjets[9].groupe = 4;
                GrilleUnites[x + 128 * y] = u;
                CarteOccupationSol[x + 128 * y] = static_cast<uint32_t>(u);
            }
            g.largeurFormation = 1 + Hasard(4);
            g.hauteurFormation = 1 + Hasard(4);
            // Every orientation, so each offset case is exercised.
            g.orientation = Hasard(4);
            g.groupeCibleIA = Hasard(2) ? 3 : -1;
            carte = CarteOccupationSol;
            objet = 0;
            groupe = 2;
        }
        auto Drapeaux = [&] {
            return groupe > 0 ? std::pair{TableGroupes[groupe].modeFormation, TableGroupes[groupe].enFuite}
                              : std::pair{0, 0};
        };
        // The reference changes the group's flags, so they are put back before the planner runs
        // from the same state.
        const auto avant = Drapeaux();
        Plan attendu = Reference(carte, objet, groupe).Calcul(x0, y0, x1, y1);
        const auto apresReference = Drapeaux();
        if (groupe > 0) TableGroupes[groupe].modeFormation = avant.first, TableGroupes[groupe].enFuite = avant.second;

        const int r = Trajet__Calcul(x0, y0, x1, y1, &TrajetLisseNombre, TrajetLisse, carte, objet, groupe);
        ASSERT_EQ(r, attendu.r) << "map " << essai;
        ASSERT_EQ(Drapeaux(), apresReference) << "map " << essai;
        Egaux(attendu.lisse, TrajetLisse, TrajetLisseNombre, "smoothed", essai);
        Egaux(attendu.brut, TrajetBrut, TrajetBrutNombre, "raw", essai);
        if (r == 0) {
            // The raw path smoothed again outside a plan, without the kept answers.
            TrajetLisseNombre = 0;
            // Smoothing outside a plan must match the reference too.
            Trajet__Lissage(carte, objet, groupe);
            Egaux(attendu.lisse, TrajetLisse, TrajetLisseNombre, "smoothed outside a plan", essai);
        }

        // The walks alone, from a free cell beside the first obstacle met towards the goal.
        int lx, ly, rx, ry, dir = 0;
        const Reference ref(carte, objet, groupe);
        // Walks need a blocking obstacle; on a clear line there is nothing to walk round. They
        // read the footprint sizes as the plans above left them.
        if (ref.Marche(nullptr, x0, y0, x1, y1, &lx, &ly, &rx, &ry, &dir) == 0) continue;
        for (const int sens : {1, -1}) {
            // Some walks append to points already in their buffer.
            const int deja = Hasard(3) == 0 ? Hasard(POINTS_TAMPON_TRAJET) : 0;
            std::vector<PointTrajet> avantPoints(static_cast<size_t>(deja), PointTrajet{3, 4});
            PointTrajet* tampon = sens > 0 ? TrajetTrigo : TrajetTrigoInverse;
            int32_t& nombre = sens > 0 ? TrajetTrigoNombre : TrajetTrigoInverseNombre;
            std::copy(avantPoints.begin(), avantPoints.end(), tampon);
            nombre = deja;
            const Contour c = ref.Marcher(sens, lx, ly, rx, ry, dir, x1, y1, avantPoints);
            // -7 makes end cells that were never written visible.
            int fx = -7, fy = -7;
            const int code = sens > 0 ? Trajet__ContourTrigo(lx, ly, rx, ry, dir, carte, x1, y1, &fx, &fy, objet, groupe)
                                      : Trajet__ContourTrigoInverse(lx, ly, rx, ry, dir, carte, x1, y1, &fx, &fy,
                                                                    objet, groupe);
            ASSERT_EQ(code, c.code) << "sens " << sens << ", map " << essai;
            ASSERT_EQ(fx, c.xFin) << "sens " << sens << ", map " << essai;
            ASSERT_EQ(fy, c.yFin) << "sens " << sens << ", map " << essai;
            Egaux(c.points, tampon, nombre, sens > 0 ? "trigo" : "trigoinv", essai);
        }
    }
}

// Walks handed a rectangle of no width or height (every cell free, none covered) or of one or two
// cells, from cells near the map's edge and inside it, with resume cells and starts beside them.
TEST_F(CheminReference, MarchesDeRectanglesVidesCommeLaTranscription) {
    ASSERT_EQ(Univers__AlloueCartes(), 1);
    std::fill(GrilleUnites, GrilleUnites + CASES_CARTE, 0);
    Mur(60, 40, 60, 80);
    Mur(0, 10, 20, 10);
    Unite(5, 30, 30);
    std::copy(Base(), Base() + CASES_CARTE, CarteOccupationSol);
    struct Cas {
        int w, h, x, y, rx, ry, d;
    };
    // Widths and heights of 0 and -1 give footprints that contain no cell; starts lie beside the
    // long wall and against the map's left edge.
    for (const Cas c : {Cas{0, 1, 59, 60, 61, 60, 0}, Cas{1, 0, 59, 60, 61, 60, 0}, Cas{-1, 2, 59, 60, 61, 61, 0},
                        Cas{0, 0, 5, 9, 5, 11, 6}, Cas{1, 1, 59, 60, 61, 60, 0}, Cas{2, 1, 5, 9, 5, 11, 6},
                        Cas{1, 2, 59, 45, 61, 46, 0}, Cas{1, 1, 0, 9, 0, 11, 6}}) {
        for (const int sens : {1, -1}) {
            TrajetEmpriseLargeur = c.w;
            TrajetEmpriseHauteur = c.h;
            // With group -1 the footprint has no offset, so only the sizes set above shape the
            // walk.
            const Reference ref(Base(), 5, -1);
            const Contour attendu = ref.Marcher(sens, c.x, c.y, c.rx, c.ry, c.d, 100, 60, {});
            PointTrajet* tampon = sens > 0 ? TrajetTrigo : TrajetTrigoInverse;
            int32_t& nombre = sens > 0 ? TrajetTrigoNombre : TrajetTrigoInverseNombre;
            nombre = 0;
            int fx = -7, fy = -7;
            const int code = sens > 0 ? Trajet__ContourTrigo(c.x, c.y, c.rx, c.ry, c.d, Base(), 100, 60, &fx, &fy, 5, -1)
                                      : Trajet__ContourTrigoInverse(c.x, c.y, c.rx, c.ry, c.d, Base(), 100, 60, &fx, &fy,
                                                                    5, -1);
            // Labels each case by its sizes and sense; for example, w = 2, h = 1, sense -1 gives
            // 209.
            const int cas = c.w * 100 + c.h * 10 + sens;
            ASSERT_EQ(code, attendu.code) << "case " << cas;
            ASSERT_EQ(fx, attendu.xFin) << "case " << cas;
            ASSERT_EQ(fy, attendu.yFin) << "case " << cas;
            Egaux(attendu.points, tampon, nombre, sens > 0 ? "trigo" : "trigoinv", cas);
        }
    }
}

// A unit standing inside a block of walls: its raw path runs through blocked cells, and no line
// from those is in sight.
TEST_F(CheminReference, DepartDansUnBlocDeMurs) {
    struct Cas {
        int x0, y0, x1, y1;
        int bx0, by0, bx1, by1;
    };
    const Cas cas[] = {{50, 50, 90, 60, 48, 48, 52, 52}, {50, 50, 20, 80, 47, 49, 53, 51},
                       {60, 60, 60, 20, 58, 55, 62, 62}, {30, 30, 34, 31, 29, 29, 31, 31}};
    for (int k = 0; k < 4; ++k) {
        const Cas& c = cas[k];
        ASSERT_EQ(Univers__AlloueCartes(), 1);
        std::fill(GrilleUnites, GrilleUnites + CASES_CARTE, 0);
        Mur(c.bx0, c.by0, c.bx1, c.by1);
        Unite(5, c.x0, c.y0);
        const Plan attendu = Reference(Base(), 5, -1).Calcul(c.x0, c.y0, c.x1, c.y1);
        const int r = Trajet__Calcul(c.x0, c.y0, c.x1, c.y1, &TrajetLisseNombre, TrajetLisse, Base(), 5, -1);
        // Confirms each case really sends the raw path through walls, the situation these cases
        // exist to compare.
        ASSERT_TRUE(std::any_of(attendu.brut.begin(), attendu.brut.end(),
                                [&](PointTrajet p) { return Base()[p.x + 128 * p.y] != 0; }))
            << "case " << k;
        ASSERT_EQ(r, attendu.r) << "case " << k;
        Egaux(attendu.lisse, TrajetLisse, TrajetLisseNombre, "smoothed", k);
        Egaux(attendu.brut, TrajetBrut, TrajetBrutNombre, "raw", k);
    }
}

}  // namespace
