#include "battle/chemin.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "battle/astar.h"
#include "battle/occupation.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/objets.h"

PointTrajet* TrajetBrut = nullptr;
int32_t TrajetBrutNombre = 0;
PointTrajet* TrajetTrigo = nullptr;
int32_t TrajetTrigoNombre = 0;
PointTrajet* TrajetTrigoInverse = nullptr;
int32_t TrajetTrigoInverseNombre = 0;
PointTrajet* TrajetLisse = nullptr;
int32_t TrajetLisseNombre = 0;
int32_t TrajetEmpriseLargeur = 1;
int32_t TrajetEmpriseHauteur = 1;
int32_t ContourPas = 0;

void Trajet__LibereTampons() {
    for (PointTrajet** p : {&TrajetBrut, &TrajetTrigo, &TrajetTrigoInverse, &TrajetLisse}) {
        delete[] *p;
        *p = nullptr;
    }
    delete[] AstarOuverts;
    delete[] AstarFermes;
    AstarOuverts = AstarFermes = nullptr;
    TrajetBrutNombre = TrajetTrigoNombre = TrajetTrigoInverseNombre = TrajetLisseNombre = 0;
    AstarOuvertsNombre = AstarFermesNombre = 0;
}

int Trajet__AlloueTampons() {
    Trajet__LibereTampons();
    for (PointTrajet** p : {&TrajetBrut, &TrajetTrigo, &TrajetTrigoInverse, &TrajetLisse}) {
        *p = new (std::nothrow) PointTrajet[POINTS_TAMPON_TRAJET]();
        if (!*p) {
            Trajet__LibereTampons();
            return 0;
        }
    }
    AstarOuverts = new (std::nothrow) NoeudAstar[NOEUDS_ASTAR]();
    AstarFermes = new (std::nothrow) NoeudAstar[NOEUDS_ASTAR]();
    if (!AstarOuverts || !AstarFermes) {
        Trajet__LibereTampons();
        return 0;
    }
    return 1;
}

namespace {

bool SurCarte(int x, int y) { return x >= 0 && x < COTE_CARTE && y >= 0 && y < COTE_CARTE; }
// The cell of index i (on the map).
PointTrajet CaseDe(int i) {
    const unsigned u = static_cast<unsigned>(i);
    return {static_cast<int>(u % COTE_CARTE), static_cast<int>(u / COTE_CARTE)};
}
// (d + n) mod 8, in 0..7 for negative sums too (two's complement).
int Tourne(int d, int n) { return (d + n) & 7; }

// The group whose formation is planned, or null for a single unit.
const Groupe* GroupePlanifie(int groupe) {
    if (!Groupe__Actif(groupe)) return nullptr;
    const Groupe& g = TableGroupes[groupe];
    if (g.nbMembres < 1 || !g.membres) return nullptr;
    const int chef = g.membres[0];
    if (chef < 1 || chef >= NOMBRE_OBJETS) return nullptr;
    return &g;
}

// Where the rectangle lies relative to its path cell: by the group's orientation, for a group of
// more than one member.
void Decalage(const Groupe* g, int* dx, int* dy) {
    *dx = *dy = 0;
    if (!g || g->nbMembres <= 1) return;
    const int w = TrajetEmpriseLargeur, h = TrajetEmpriseHauteur;
    switch (g->orientation) {
        case 0: *dx = 1 - w, *dy = 1 - h; break;
        case 1: *dx = 1 - w; break;
        case 2: *dy = 1 - h; break;
        default: break;
    }
}

// The positions (x, y) of the rectangle placed by (ox, oy) that lie near a target cell (the
// rectangle covers it after one step at most) or that cover it, worked out once per target: a box
// of positions tested by two unsigned compares, in 64 bits (exact wherever the plain sums do not
// overflow). An empty rectangle (w or h below 1) covers nothing.
struct Zone {
    int64_t x0 = 0, y0 = 0;
    uint64_t lx = 0, ly = 0;
    // Positions x0 .. x0 + lx and y0 .. y0 + ly; none when a length is negative.
    static Zone Boite(int64_t x0, int64_t y0, int64_t lx, int64_t ly) {
        if (lx < 0 || ly < 0) return {INT64_MIN / 2, INT64_MIN / 2, 0, 0};
        return {x0, y0, static_cast<uint64_t>(lx), static_cast<uint64_t>(ly)};
    }
    // cx - (x + ox) in -1 .. w, and the same for y.
    static Zone Pres(int w, int h, int ox, int oy, int cx, int cy) {
        return Boite(int64_t{cx} - ox - w, int64_t{cy} - oy - h, int64_t{w} + 1, int64_t{h} + 1);
    }
    // x + ox <= cx < x + ox + w, and the same for y.
    static Zone Sur(int w, int h, int ox, int oy, int cx, int cy) {
        return Boite(int64_t{cx} - ox - w + 1, int64_t{cy} - oy - h + 1, int64_t{w} - 1, int64_t{h} - 1);
    }
    // Both compares made, without a branch between them.
    bool Dans(int x, int y) const {
        return (static_cast<uint64_t>(x - x0) <= lx) & (static_cast<uint64_t>(y - y0) <= ly);
    }
};

// The index step to each of the eight neighbours of a cell.
constexpr int VOISIN[8] = {1, 1 - COTE_CARTE, -COTE_CARTE, -1 - COTE_CARTE, -1, COTE_CARTE - 1, COTE_CARTE, COTE_CARTE + 1};
static_assert([] {
    for (int k = 0; k < 8; ++k)
        if (VOISIN[k] != DirectionDx[k] + COTE_CARTE * DirectionDy[k]) return false;
    return true;
}());

// The direction k with (DirectionDx[k], DirectionDy[k]) = (dx, dy), both in -1 .. 1; -1 for (0, 0).
int DirectionVers(int dx, int dy) {
    static constexpr int8_t VERS[3][3] = {{3, 2, 1}, {4, -1, 0}, {5, 6, 7}};
    return VERS[dy + 1][dx + 1];
}

// DirectionVers for any step: 0 when (dx, dy) is no direction.
int DirectionDuPas(int dx, int dy) {
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return 0;
    return std::max(DirectionVers(dx, dy), 0);
}

// The line from (x, y) to (tx, ty), one of the eight neighbours per step.
struct Ligne {
    int x, y, dx, dy, sx, sy, err, reste;
    bool raide;

    Ligne(int x0, int y0, int tx, int ty) : x(x0), y(y0) {
        dx = tx > x0 ? tx - x0 : x0 - tx;
        dy = ty > y0 ? ty - y0 : y0 - ty;
        sx = (tx > x0) - (tx < x0);
        sy = (ty > y0) - (ty < y0);
        raide = dy > dx;
        if (raide) std::swap(dx, dy);
        err = 2 * dy - dx;
        reste = dx;
    }
    // The next cell; false once the target is reached.
    bool Suivante() {
        if (reste <= 0) return false;
        --reste;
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
        return true;
    }
};

// A line between two distinct cells of the map stepped as Ligne steps it, by the cells' index,
// with no chain of compares from one cell to the next: its k-th cell along the longer axis
// (length D) lies floor((2 d k + D) / 2 D) cells off along the shorter one (length d), the high
// bits of (2 d k + D) R for R = 2^24 / 2 D rounded up, a running sum. Exact: for N = 2 d k + D
// < 2^15 and e = 2 D R - 2^24 < 2 D <= 2^8, N R / 2^24 exceeds N / 2 D by N e / (2 D 2^24) <
// 1 / 4 D, and N / 2 D is at least 1 / 2 D short of the next integer.
struct LigneDirecte {
    static constexpr int BITS = 24;
    static_assert(2 * (COTE_CARTE - 1) * (COTE_CARTE - 1) + COTE_CARTE < (1 << 15) && 2 * COTE_CARTE <= (1 << 8));
    static constexpr std::array<int64_t, COTE_CARTE> INVERSES = [] {
        std::array<int64_t, COTE_CARTE> r{};
        for (int D = 1; D < COTE_CARTE; ++D) r[D] = ((int64_t{1} << BITS) + 2 * D - 1) / (2 * D);
        return r;
    }();

    // The longer length, the index steps along both axes, the index on the longer axis alone and
    // the running sum of the cell reached (a at first).
    int D, pasLong, pasCourt, i;
    int64_t somme, increment;

    LigneDirecte(int ax, int ay, int bx, int by) : i(ax + COTE_CARTE * ay) {
        const int dx = bx > ax ? bx - ax : ax - bx, dy = by > ay ? by - ay : ay - by;
        const int sx = (bx > ax) - (bx < ax), sy = (by > ay) - (by < ay);
        const bool raide = dy > dx;
        D = raide ? dy : dx;
        pasLong = raide ? sy * COTE_CARTE : sx;
        pasCourt = raide ? sx : sy * COTE_CARTE;
        somme = D * INVERSES[D];
        increment = 2 * (raide ? dx : dy) * INVERSES[D];
    }
    // One cell further (the caller counts the cells, D of them).
    void Suivante() {
        i += pasLong;
        somme += increment;
    }
    // The index of the cell reached.
    int Indice() const { return i + static_cast<int>(somme >> BITS) * pasCourt; }
};

// The blocking tests of the plan being worked out: while Trajet__Calcul runs nothing it reads
// changes, so each cell's answer for the plan's own test is kept once found (by generation, so a
// new plan starts with none). The first test built during the plan names the test kept.
struct MemoPlan {
    bool actif = false, cle = false;
    uint32_t generation = 0;
    const Groupe* g = nullptr;
    const uint32_t* carte = nullptr;
    uint32_t permisA = 0, permisB = 0;
    int groupe = 0, w = 0, h = 0;
    std::vector<uint32_t> cases = std::vector<uint32_t>(static_cast<size_t>(COTE_CARTE) * COTE_CARTE, 0);
    // For a rectangle of more than one cell, the answer for its column of cells starting at each
    // cell, kept the same way.
    std::vector<uint32_t> colonnes = std::vector<uint32_t>(static_cast<size_t>(COTE_CARTE) * COTE_CARTE, 0);
};
MemoPlan Memo;

// The blocking test of one plan, with the planned group, its offset and the map to read resolved
// once: a walk or a sight line tests many cells, and nothing but the cells' contents is read per
// cell. Build it where the walk starts; the group must not change while it is in use.
class Obstacles {
public:
    Obstacles(const uint32_t* carte, int permisA, int permisB, int groupe)
        : g_(GroupePlanifie(groupe)), carte_(carte), permisA_(static_cast<uint32_t>(permisA)),
          permisB_(static_cast<uint32_t>(permisB)), groupe_(groupe), w_(TrajetEmpriseLargeur),
          h_(TrajetEmpriseHauteur) {
        if (g_) {
            Decalage(g_, &ox_, &oy_);
            cible_ = g_->groupeCibleIA;
        } else if (w_ > 1 || h_ > 1) {
            if (permisB > 0 && permisB < NOMBRE_OBJETS && TableObjets[permisB].couche == 2)
                carte_ = reinterpret_cast<const uint32_t*>(GrilleAir);
            else
                carte_ = CarteOccupationSol;
        }
        if (Memo.actif) {
            // The key just written is this test's own: it is not read back (the stores would stall
            // the loads that compare them).
            if (!Memo.cle) {
                Memo.cle = true;
                Memo.g = g_, Memo.carte = carte_, Memo.permisA = permisA_, Memo.permisB = permisB_;
                Memo.groupe = groupe_, Memo.w = w_, Memo.h = h_;
                memo_ = true;
            } else {
                memo_ = Memo.g == g_ && Memo.carte == carte_ && Memo.permisA == permisA_ && Memo.permisB == permisB_ &&
                        Memo.groupe == groupe_ && Memo.w == w_ && Memo.h == h_;
            }
            // The plan's generation does not change while this test is in use.
            cases_ = Memo.cases.data();
            generation_ = Memo.generation;
            // Short columns gain nothing over the cells.
            if (memo_ && w_ >= 1 && h_ >= 3 && w_ <= COTE_CARTE && h_ <= COTE_CARTE) colonnes_ = Memo.colonnes.data();
        }
        unite_ = carte_ && w_ == 1 && h_ == 1;
        carre_ = carte_ && g_ && w_ == 2 && h_ == 2;
    }

    bool operator()(int x, int y) const {
        if (!memo_ || !SurCarte(x, y)) return Teste(x, y);
        return Case(x + COTE_CARTE * y);
    }

    // The rectangle's place relative to its path cell.
    int Ox() const { return ox_; }
    int Oy() const { return oy_; }
    // Whether the answers are kept: then Case may be used for cells on the map.
    bool Memorise() const { return memo_; }
    // The answer for the cell of index i (on the map) read from the plan's memo, found once.
    [[gnu::always_inline]] inline bool Case(int i) const;

    // The memo's cells and this plan's generation (with Memorise()), for a walk that reads many
    // cells and keeps them at hand: an entry is generation << 1 | answer.
    uint32_t* Cases() const { return cases_; }
    uint32_t Generation() const { return generation_; }
    // The answer for the cell of index i (on the map), worked out.
    [[gnu::always_inline]] bool Calcule(int i) const { return TesteIndice(i); }
    // Calcule for the neighbour k of the cell of index i, both on the map.
    [[gnu::always_inline]] bool CalculeVoisin(int i, int k) const {
        return colonnes_ ? RectangleVoisin(i, k) : TesteIndice(i + VOISIN[k]);
    }
    // For a single unit of one cell the answer is one compare of the cell's contents, no dearer
    // than the memo's: the map to read then, else null.
    const uint32_t* CarteDirecte() const { return unite_ && !g_ ? carte_ : nullptr; }
    // For a group's rectangle of one cell, the answer is worked out at each reading, without the
    // memo: the map to read then, else null.
    const uint32_t* CarteUnite() const { return unite_ && g_ ? carte_ : nullptr; }
    uint32_t PermisA() const { return permisA_; }
    uint32_t PermisB() const { return permisB_; }

private:
    // Teste for the cell of index i (on the map); a one-cell rectangle (no offset then) is read
    // in line.
    [[gnu::always_inline]] bool TesteIndice(int i) const {
        if (unite_) {
            const uint32_t v = carte_[i];
            return g_ ? v != 0 && !Passe(i) : v != permisA_ && v != permisB_;
        }
        if (carre_) return Carre(i);
        const auto [x, y] = CaseDe(i);
        return colonnes_ ? Rectangle(x + ox_, y + oy_, i, x) : Plein(x, y);
    }

    // Teste for a rectangle at a cell of the map: the map and edge tests done once for the whole
    // rectangle, then its cells read row by row (the answer is the same in any order).
    [[gnu::noinline]] bool Plein(int x, int y) const {
        const int x0 = x + ox_, y0 = y + oy_;
        if (!carte_ || x0 < 0 || y0 < 0 || x0 > COTE_CARTE - w_ || y0 > COTE_CARTE - h_) return true;
        const uint32_t* ligne = carte_ + x0 + COTE_CARTE * y0;
        if (g_) {
            for (int j = 0; j < h_; ++j, ligne += COTE_CARTE)
                for (int i = 0; i < w_; ++i)
                    if (ligne[i] != 0 && !Passe(static_cast<int>(ligne + i - carte_))) return true;
        } else {
            for (int j = 0; j < h_; ++j, ligne += COTE_CARTE)
                for (int i = 0; i < w_; ++i)
                    if (ligne[i] != permisA_ && ligne[i] != permisB_) return true;
        }
        return false;
    }

    // Plein for a group's square of two by two cells placed at the cell of index i (on the map):
    // its corner's coordinates tested against the map as unsigned numbers, its four cells in line.
    [[gnu::noinline]] bool Carre(int i) const {
        const auto [x, y] = CaseDe(i);
        const int x0 = x + ox_, y0 = y + oy_;
        if (static_cast<unsigned>(x0) > COTE_CARTE - 2u || static_cast<unsigned>(y0) > COTE_CARTE - 2u) return true;
        const int k = x0 + COTE_CARTE * y0;
        auto B = [&](int c) { return carte_[c] != 0 && !Passe(c); };
        return B(k) || B(k + 1) || B(k + COTE_CARTE) || B(k + COTE_CARTE + 1);
    }

    // Teste with the answers kept, for the rectangle of the path cell of index i, column x, whose
    // corner (x0, y0) is given, placed by the offset: it is blocked when BloqueDOffice says so, or
    // when one of its columns is, each column's answer found once in the plan. The rectangle of the
    // cell beside it on its row, when already found free (so on the map), covers all its columns
    // but one, which alone is then read; that of the cell above or below it all its rows but one,
    // whose cells alone are then read.
    [[gnu::noinline]] bool Rectangle(int x0, int y0, int i, int x) const {
        if (BloqueDOffice(x0, y0)) return true;
        const int debut = x0 + COTE_CARTE * y0;
        uint32_t* const e = colonnes_ + debut;
        auto Bloquee = [&](int c) {
            if (e[c] >> 1 != generation_) e[c] = generation_ << 1 | (Colonne(debut + c) ? 1u : 0u);
            return (e[c] & 1) != 0;
        };
        const uint32_t libre = generation_ << 1;
        if (x > 0 && cases_[i - 1] == libre) return Bloquee(w_ - 1);
        if (x < COTE_CARTE - 1 && cases_[i + 1] == libre) return Bloquee(0);
        if (i >= COTE_CARTE && cases_[i - COTE_CARTE] == libre) return Rang(debut + COTE_CARTE * (h_ - 1));
        if (i < COTE_CARTE * (COTE_CARTE - 1) && cases_[i + COTE_CARTE] == libre) return Rang(debut);
        for (int c = 0; c < w_; ++c)
            if (Bloquee(c)) return true;
        return false;
    }

    // Rectangle for the rectangle of the neighbour k of the cell of index c, both on the map. A
    // contour walk reads the neighbours of the cell it stands on, whose rectangle it most often
    // found free: then only the cells of the neighbour's rectangle that this one does not cover
    // are read, a column for a step along x, a row for a step along y, both for a diagonal step
    // (first whether they hold anything at all, for a group).
    [[gnu::noinline]] bool RectangleVoisin(int c, int k) const {
        const int i = c + VOISIN[k];
        const auto [x, y] = CaseDe(i);
        const int x0 = x + ox_, y0 = y + oy_;
        if (cases_[c] != generation_ << 1) return Rectangle(x0, y0, i, x);
        if (BloqueDOffice(x0, y0)) return true;
        const int dx = DirectionDx[k], dy = DirectionDy[k];
        const int colonne = (dx > 0 ? x0 + w_ - 1 : x0) + COTE_CARTE * y0, finColonne = colonne + COTE_CARTE * h_;
        const int rang = x0 + COTE_CARTE * (dy > 0 ? y0 + h_ - 1 : y0), finRang = rang + w_;
        if (g_) {
            uint32_t pris = 0;
            if (dx != 0)
                for (int j = colonne; j < finColonne; j += COTE_CARTE) pris |= carte_[j];
            if (dy != 0)
                for (int j = rang; j < finRang; ++j) pris |= carte_[j];
            if (pris == 0) return false;
        }
        if (dx != 0)
            for (int j = colonne; j < finColonne; j += COTE_CARTE)
                if (Cellule(j)) return true;
        if (dy != 0)
            for (int j = rang; j < finRang; ++j)
                if (Cellule(j)) return true;
        return false;
    }

    // Whether one of the h cells from the cell of index i downwards (on the map) blocks. A column
    // one row up or down already found free leaves one cell to test: the one it does not cover.
    // (An answer kept for a column was worked out for a rectangle on the map, so its cells are.)
    bool Colonne(int i) const {
        const uint32_t libre = generation_ << 1;
        if (i >= COTE_CARTE && colonnes_[i - COTE_CARTE] == libre) return Cellule(i + COTE_CARTE * (h_ - 1));
        if (colonnes_[i + COTE_CARTE] == libre) return Cellule(i);
        const int fin = i + COTE_CARTE * h_;
        if (g_) {
            for (; i < fin; i += COTE_CARTE)
                if (carte_[i] != 0 && !Passe(i)) return Mur(i);
        } else {
            for (; i < fin; i += COTE_CARTE)
                if (carte_[i] != permisA_ && carte_[i] != permisB_) return Mur(i);
        }
        return false;
    }

    // Whether one of the w cells from the cell of index i rightwards (on the map) blocks.
    bool Rang(int i) const {
        for (const int fin = i + w_; i < fin; ++i)
            if (Cellule(i)) return true;
        return false;
    }

    // Whether the cell of index i (on the map) blocks a cell of the rectangle.
    bool Cellule(int i) const {
        return (g_ ? carte_[i] != 0 && !Passe(i) : carte_[i] != permisA_ && carte_[i] != permisB_) && Mur(i);
    }

    // Keeps the cell of index i, just found blocking, as the last one; true.
    bool Mur(int i) const {
        const auto [x, y] = CaseDe(i);
        murX_ = x;
        murY_ = y;
        return true;
    }
    // Whether the rectangle with its corner at (x0, y0) covers the last cell found blocking.
    bool SurMur(int x0, int y0) const {
        return (static_cast<unsigned>(murX_ - x0) < static_cast<unsigned>(w_)) &
               (static_cast<unsigned>(murY_ - y0) < static_cast<unsigned>(h_));
    }
    // Whether the rectangle with its corner at (x0, y0) is blocked before any of its cells is read:
    // over the last cell found blocking, or off the map (with the columns kept it is at most the
    // map's size, so its corner is tested as unsigned numbers).
    bool BloqueDOffice(int x0, int y0) const {
        return SurMur(x0, y0) || !carte_ || static_cast<unsigned>(x0) > static_cast<unsigned>(COTE_CARTE - w_) ||
               static_cast<unsigned>(y0) > static_cast<unsigned>(COTE_CARTE - h_);
    }

    // Out of line: with the answers kept it runs once per cell of a plan.
    [[gnu::noinline]] bool Teste(int x, int y) const {
        if (!g_) {
            for (int i = x; i < x + w_; ++i)
                for (int j = y; j < y + h_; ++j) {
                    if (!SurCarte(i, j) || !carte_) return true;
                    const uint32_t v = carte_[i + COTE_CARTE * j];
                    if (v != permisA_ && v != permisB_) return true;
                }
            return false;
        }
        for (int i = x + ox_; i < x + ox_ + w_; ++i)
            for (int j = y + oy_; j < y + oy_ + h_; ++j) {
                if (!SurCarte(i, j) || !carte_) return true;
                if (carte_[i + COTE_CARTE * j] == 0) continue;
                if (!Passe(i + COTE_CARTE * j)) return true;
            }
        return false;
    }

    // For a group, whether its rectangle may cover the taken cell of index i (on the map): a cell
    // holding one of the group's own units or of its target's lets it through; a cell with no unit
    // (a static obstacle) is blocked.
    bool Passe(int i) const {
        const int32_t u = GrilleUnites ? GrilleUnites[i] : 0;
        if (u < 1 || u >= NOMBRE_OBJETS) return false;
        const int32_t gu = TableObjets[u].groupe;
        return gu == groupe_ || (cible_ != -1 && gu == cible_);
    }

    const Groupe* g_;
    const uint32_t* carte_;
    uint32_t permisA_, permisB_;
    int groupe_, w_, h_;
    int ox_ = 0, oy_ = 0, cible_ = -1;
    bool memo_ = false, unite_ = false, carre_ = false;
    uint32_t* cases_ = nullptr;
    uint32_t* colonnes_ = nullptr;
    uint32_t generation_ = 0;
    // The last cell found blocking by Rectangle or RectangleVoisin: a cell blocks every rectangle
    // over it, the same for the whole test. Far off the map at first (so that no rectangle covers it).
    mutable int murX_ = -2 * COTE_CARTE, murY_ = -2 * COTE_CARTE;
};

// The test of a plan: the object itself is let through.
Obstacles Plan(const uint32_t* carte, int objet, int groupe) { return Obstacles(carte, 0, objet, groupe); }

// Obstacles::Case for a walk that reads many cells (the test's answers kept), with the memo's
// address and generation held here rather than read again from the test at each cell.
class Lecture {
public:
    explicit Lecture(const Obstacles& b) : b_(b), cases_(b.Cases()), generation_(b.Generation()) {}
    [[gnu::always_inline]] bool operator()(int i) const {
        uint32_t& c = cases_[i];
        if (c >> 1 != generation_) c = generation_ << 1 | (b_.Calcule(i) ? 1u : 0u);
        return (c & 1) != 0;
    }
    // The answer for the neighbour k of the cell of index i, both on the map.
    [[gnu::always_inline]] bool Voisin(int i, int k) const {
        uint32_t& c = cases_[i + VOISIN[k]];
        if (c >> 1 != generation_) c = generation_ << 1 | (b_.CalculeVoisin(i, k) ? 1u : 0u);
        return (c & 1) != 0;
    }

private:
    const Obstacles& b_;
    uint32_t* cases_;
    uint32_t generation_;
};

// Lecture for the plan of a single unit of one cell (Obstacles::CarteDirecte): the map cell read
// and compared, the same answer as the memo's without the memo. (The two compares are joined by
// &, not &&: the line loops are then laid out with one taken branch per free cell.)
class LectureCarte {
public:
    explicit LectureCarte(const Obstacles& b) : carte_(b.CarteDirecte()), permisA_(b.PermisA()), permisB_(b.PermisB()) {}
    [[gnu::always_inline]] bool operator()(intptr_t i) const {
        const uint32_t v = carte_[i];
        return (v != permisA_) & (v != permisB_);
    }
    bool Voisin(int i, int k) const { return (*this)(i + VOISIN[k]); }

private:
    const uint32_t* carte_;
    uint32_t permisA_, permisB_;
};

// The cells k = 1 .. fin of a line stepped by l (left at the last one stepped), each one's index
// written to indices[k - 1], up to the first whose answer read by lue is `bloquee`: its k, else
// fin + 1. Out of line, the line's state and the reader in local copies, so that the loop keeps
// everything in registers.
template <bool bloquee, class L>
[[gnu::noinline]] int Parcours(LigneDirecte& l, const L lue, int fin, int* indices) {
    // Indices in 64 bits, so that no cell's is widened to read it.
    intptr_t i = l.i;
    int64_t somme = l.somme;
    const int64_t increment = l.increment;
    const intptr_t pasLong = l.pasLong, pasCourt = l.pasCourt;
    int* c = indices;
    for (int* const fini = indices + fin; c != fini; ++c) {
        i += pasLong;
        somme += increment;
        const intptr_t k = i + (somme >> LigneDirecte::BITS) * pasCourt;
        *c = static_cast<int>(k);
        if (lue(k) == bloquee) break;
    }
    l.i = static_cast<int>(i);
    l.somme = somme;
    return static_cast<int>(c - indices) + 1;
}

// Lecture for a group's rectangle of one cell (Obstacles::CarteUnite): an empty cell is free, as
// the test answers for it, and the others are worked out, which costs less than the memo's reads
// and stores.
class LectureUnite {
public:
    explicit LectureUnite(const Obstacles& b) : b_(b), carte_(b.CarteUnite()) {}
    [[gnu::always_inline]] bool operator()(int i) const { return carte_[i] != 0 && b_.Calcule(i); }
    bool Voisin(int i, int k) const { return (*this)(i + VOISIN[k]); }

private:
    const Obstacles& b_;
    const uint32_t* carte_;
};

bool Obstacles::Case(int i) const {
    if (CarteDirecte()) return LectureCarte(*this)(i);
    if (CarteUnite()) return LectureUnite(*this)(i);
    return Lecture(*this)(i);
}

// Whether b is in sight from a: a and every cell of the line before b free (a = b is in sight).
// Plans smooth by LisseAvec; this serves the smoothing and the sight test outside a plan.
bool Visible(const Obstacles& bloquee, int ax, int ay, int bx, int by) {
    if (ax == bx && ay == by) return true;
    if (bloquee(ax, ay)) return false;
    // The line's last step lands on b, which is not tested.
    Ligne l(ax, ay, bx, by);
    while (l.reste > 1) {
        l.Suivante();
        if (bloquee(l.x, l.y)) return false;
    }
    return true;
}

// MarcheAvec between two distinct cells of the map, with the answers kept and, when it records
// into brut (the raw path), room there for the whole line: the line stepped by LigneDirecte, each
// cell's coordinates read back from its index.
template <class L>
int MarcheDirecte(PointTrajet* brut, const Obstacles& bloquee, int x, int y, int xBut, int yBut, int* xLibre,
                  int* yLibre, int* xReprise, int* yReprise, int* direction) {
    LigneDirecte l(x, y, xBut, yBut);
    const L lue(bloquee);
    int indices[COTE_CARTE];
    const int k = Parcours<true>(l, lue, l.D, indices);
    // The free cells before the first blocked one, appended (a negative count starts from 0 at the
    // first one, and stays as it was when there is none).
    if (brut && k > 1) {
        if (TrajetBrutNombre < 0) TrajetBrutNombre = 0;
        PointTrajet* const fin = brut + TrajetBrutNombre;
        for (int c = 0; c < k - 1; ++c) fin[c] = CaseDe(indices[c]);
        TrajetBrutNombre += k - 1;
    }
    if (k > l.D) {
        *xLibre = *xReprise = x;
        *yLibre = *yReprise = y;
        return 0;
    }
    const PointTrajet mur = CaseDe(indices[k - 1]), precedent = k > 1 ? CaseDe(indices[k - 2]) : PointTrajet{x, y};
    *xLibre = precedent.x;
    *yLibre = precedent.y;
    *direction = DirectionDuPas(mur.x - precedent.x, mur.y - precedent.y);
    // The first free cell beyond the obstacle, if any.
    *xReprise = xBut;
    *yReprise = yBut;
    if (k < l.D && Parcours<false>(l, lue, l.D - k, indices) <= l.D - k) {
        const PointTrajet reprise = CaseDe(l.Indice());
        *xReprise = reprise.x;
        *yReprise = reprise.y;
    }
    return 1;
}

template <class L>
int MarcheAvec(bool enregistre, const Obstacles& bloquee, int x, int y, int xBut, int yBut, int* xLibre, int* yLibre,
               int* xReprise, int* yReprise, int* direction) {
    *xReprise = xBut;
    *yReprise = yBut;
    if (x == xBut && y == yBut) {
        *xLibre = x;
        *yLibre = y;
        return 0;
    }
    Ligne l(x, y, xBut, yBut);
    // The free cells before the first blocked one, appended (the count kept here meanwhile).
    PointTrajet* const brut = enregistre ? TrajetBrut : nullptr;
    int32_t n = TrajetBrutNombre;
    // Between two cells of the map the line stays on the map: with the answers kept, and when the
    // line's l.reste cells cannot fill the buffer, it is stepped by the cells' index
    // (MarcheDirecte).
    const int32_t depuis = brut && n < 0 ? 0 : n;
    if (bloquee.Memorise() && SurCarte(x, y) && SurCarte(xBut, yBut) &&
        (!brut || depuis + l.reste < POINTS_TAMPON_TRAJET))
        return MarcheDirecte<L>(brut, bloquee, x, y, xBut, yBut, xLibre, yLibre, xReprise, yReprise, direction);
    int px = x, py = y;
    for (;;) {
        if (!l.Suivante()) {
            TrajetBrutNombre = n;
            *xLibre = *xReprise = x;
            *yLibre = *yReprise = y;
            return 0;
        }
        if (bloquee(l.x, l.y)) break;
        if (brut) {
            if (n < 0) n = 0;
            if (n < POINTS_TAMPON_TRAJET) brut[n++] = {l.x, l.y};
            if (n >= POINTS_TAMPON_TRAJET) {
                TrajetBrutNombre = n;
                return 0;
            }
        }
        px = l.x;
        py = l.y;
    }
    TrajetBrutNombre = n;
    *xLibre = px;
    *yLibre = py;
    *direction = DirectionDuPas(l.x - px, l.y - py);
    // The first free cell beyond the obstacle, if any.
    while (l.Suivante())
        if (!bloquee(l.x, l.y)) {
            *xReprise = l.x;
            *yReprise = l.y;
            break;
        }
    return 1;
}

int Marche(bool enregistre, const Obstacles& bloquee, int x, int y, int xBut, int yBut, int* xLibre, int* yLibre,
           int* xReprise, int* yReprise, int* direction) {
    if (bloquee.CarteDirecte())
        return MarcheAvec<LectureCarte>(enregistre, bloquee, x, y, xBut, yBut, xLibre, yLibre, xReprise, yReprise,
                                        direction);
    if (bloquee.CarteUnite())
        return MarcheAvec<LectureUnite>(enregistre, bloquee, x, y, xBut, yBut, xLibre, yLibre, xReprise, yReprise,
                                        direction);
    return MarcheAvec<Lecture>(enregistre, bloquee, x, y, xBut, yBut, xLibre, yLibre, xReprise, yReprise, direction);
}

// Every contour walk of one plan together never takes more steps than this; a walk that keeps
// closing its loop short of the goal gives up as one that took too long.
constexpr int PAS_CONTOURS_TOTAL_MAX = 128 * (PAS_CONTOUR_MAX + 1);

// The states (cell, direction) met by the walk in progress, each with the step count it was met
// at: a small open-addressing table keyed by the state, which stays in the first-level cache. An
// entry is the walk's number (high 32 bits), the state (17 bits) and the step count (9 bits, at
// most PAS_CONTOUR_MAX + 1); an entry of another walk is free. A walk records a state once at
// most (meeting it again ends the walk), and at most once per step up to step PAS_CONTOUR_MAX + 1
// before it ends or restarts under a new number, so the table is never more than a third full.
struct EtatsContour {
    static constexpr int BITS_PAS = 9;
    static_assert(PAS_CONTOUR_MAX + 1 < (1 << BITS_PAS));
    static_assert(static_cast<int64_t>(COTE_CARTE) * COTE_CARTE * 8 <= (int64_t{1} << (32 - BITS_PAS)));
    static constexpr int BITS_TABLE = 10;
    static constexpr uint32_t TAILLE = 1u << BITS_TABLE;
    static_assert(3 * (PAS_CONTOUR_MAX + 1) <= static_cast<int>(TAILLE));
    uint32_t marche = 0;
    std::vector<uint64_t> table = std::vector<uint64_t>(TAILLE, 0);
    // A new walk (or a walk restarted from a new resume cell): no state met yet.
    void Nouvelle() {
        if (++marche == 0) {
            std::fill(table.begin(), table.end(), 0);
            marche = 1;
        }
    }
    // The slot of state etat (a cell's index * 8 + direction) under the walk's number: the one
    // holding it, or the free one it goes in.
    [[gnu::always_inline]] uint64_t* Place(uint32_t etat) {
        const uint64_t numero = uint64_t{marche} << 32;
        uint32_t h = (etat * 0x9E3779B1u) >> (32 - BITS_TABLE);
        for (;; h = (h + 1) & (TAILLE - 1)) {
            uint64_t* const e = &table[h];
            if ((*e & ~uint64_t{0xFFFFFFFF}) != numero || static_cast<uint32_t>(*e) >> BITS_PAS == etat) return e;
        }
    }
    // Whether the slot holds a state of the walk in progress.
    bool Pris(const uint64_t* e) const { return *e >> 32 == marche; }
    static int Pas(const uint64_t* e) { return static_cast<int>(*e & ((1u << BITS_PAS) - 1)); }
    void Note(uint64_t* e, uint32_t etat, int pas) {
        *e = uint64_t{marche} << 32 | etat << BITS_PAS | static_cast<uint32_t>(pas);
    }
};
EtatsContour Etats;

// sens +1 follows the obstacle counter-clockwise, -1 clockwise.
template <class L>
CodeContour ContourAvec(int sens, const Obstacles& bloquee, int xDepart, int yDepart, int xReprise, int yReprise,
                        int d, int xBut, int yBut, int* xFin, int* yFin) {
    PointTrajet* tampon = sens > 0 ? TrajetTrigo : TrajetTrigoInverse;
    int32_t& nombreTampon = sens > 0 ? TrajetTrigoNombre : TrajetTrigoInverseNombre;
    if (!tampon) return CONTOUR_SORTIE;
    if (nombreTampon < 0 || nombreTampon >= POINTS_TAMPON_TRAJET) nombreTampon = 0;
    // The point count, the step count and the end cell are kept here during the walk and stored
    // on return.
    int32_t nombre = nombreTampon;
    int pasContour = 0;
    int fx = xDepart, fy = yDepart;
    auto Fin = [&](CodeContour code) {
        nombreTampon = nombre;
        ContourPas = pasContour;
        *xFin = fx;
        *yFin = fy;
        return code;
    };
    d = Tourne(d, 0);
    int cx = xDepart, cy = yDepart;
    ContourPas = 0;
    const int ox = bloquee.Ox(), oy = bloquee.Oy();
    const int w = TrajetEmpriseLargeur, h = TrajetEmpriseHauteur;
    const bool grand = w > 1 || h > 1;
    const int m = grand ? 3 : 0;
    // A single unit of one cell (Obstacles::CarteDirecte): w = h = 1 and no offset, so that a
    // rectangle near a cell is one of its neighbours or the cell itself.
    constexpr bool unite = std::is_same_v<L, LectureCarte>;
    // Away from the map's edge every neighbour is on the map: with the answers kept, a neighbour's
    // is read by its index, without the map test.
    bool interieur = false, surCarte = false;
    int indice = 0;
    const bool memorise = bloquee.Memorise();
    auto Place = [&] {
        // 0 <= c < COTE_CARTE, and 1 <= c < COTE_CARTE - 1, as one unsigned compare each.
        const unsigned ux = static_cast<unsigned>(cx), uy = static_cast<unsigned>(cy);
        surCarte = ux < COTE_CARTE && uy < COTE_CARTE;
        interieur = memorise && ux - 1u < COTE_CARTE - 2u && uy - 1u < COTE_CARTE - 2u;
        indice = cx + COTE_CARTE * cy;
    };
    Place();
    const L Lue(bloquee);
    auto B = [&](int dir) {
        return interieur ? Lue.Voisin(indice, dir) : bloquee(cx + DirectionDx[dir], cy + DirectionDy[dir]);
    };

    for (int essai = 0; essai < 8; ++essai) {
        const bool trouve = !B(Tourne(d, sens)) && B(d);
        d = Tourne(d, sens);
        if (trouve) break;
    }

    // Past its first steps (its step count above both thresholds below), a step depends only on the
    // cell, the direction it starts from and the resume cell: a walk back in a state it met since
    // the walk (re)started loops through the same steps until it gives up, and those steps are
    // copied from the loop's first turn instead of being worked out again.
    const int seuilBoucle = std::max(m, w + 4);
    // The tests against the resume cell and the start, as boxes of positions (w, h >= 1).
    Zone presReprise = Zone::Pres(w, h, ox, oy, xReprise, yReprise),
         surReprise = Zone::Sur(w, h, ox, oy, xReprise, yReprise);
    const Zone presDepart = Zone::Pres(w, h, ox, oy, xDepart, yDepart),
               surDepart = Zone::Sur(w, h, ox, oy, xDepart, yDepart);
    Etats.Nouvelle();

    int pasTotal = 0;
    for (;;) {
        ++pasContour;
        if (++pasTotal > PAS_CONTOURS_TOTAL_MAX) return Fin(CONTOUR_TROP_LONG);
        if (pasContour > seuilBoucle && surCarte) {
            const uint32_t etat = static_cast<uint32_t>(indice * 8 + d);
            uint64_t* const vu = Etats.Place(etat);
            if (Etats.Pris(vu)) {
                // This step and the next ones each append the point one loop back, until the
                // first of: the buffer full (SORTIE, checked first), the step count past
                // PAS_CONTOUR_MAX, then the total count past its bound, checked once the step is
                // done (its point then ends the walk).
                const int periode = pasContour - EtatsContour::Pas(vu);
                const int pleins = POINTS_TAMPON_TRAJET - nombre, longs = PAS_CONTOUR_MAX + 2 - pasContour,
                          total = PAS_CONTOURS_TOTAL_MAX - pasTotal + 1;
                const int pas = std::min({pleins, longs, total});
                // The points from one loop back repeat with the loop's period: each copy takes
                // as many whole periods as are already in place, and does not overlap them.
                for (int fait = 0; fait < pas;) {
                    const int enPlace = periode * (1 + fait / periode);
                    const int n = std::min(pas - fait, enPlace);
                    std::memcpy(tampon + nombre, tampon + nombre - enPlace, sizeof(PointTrajet) * static_cast<size_t>(n));
                    nombre += n;
                    fait += n;
                }
                const int finis = pas < pleins && pas < longs ? pas : pas - 1;
                pasContour += finis;
                if (finis > 0) {
                    fx = tampon[nombre - pas + finis - 1].x;
                    fy = tampon[nombre - pas + finis - 1].y;
                }
                return Fin(pas == pleins ? CONTOUR_SORTIE : CONTOUR_TROP_LONG);
            }
            Etats.Note(vu, etat, pasContour);
        }
        // From d, turning against the sense, the first free direction whose next one that way is
        // blocked; back at the start's axis after turning, the search starts again from d with the
        // sense; eight tries at most.
        // Written once for each way of reading a neighbour, chosen per step.
        auto Cherche = [&](auto&& Voisin) {
            int tour = -sens;
            const int d0 = d;
            bool tourne = false;
            bool bD = Voisin(d), bN = Voisin(Tourne(d, tour));
            for (int k = 0; k < 8; ++k) {
                if (!bD && bN) {
                    // d0 is in 0..7: d0 % 4 as a mask.
                    if (d != (d0 & 3) || !tourne) break;
                    d = d0;
                    tour = sens;
                    bD = Voisin(d);
                    bN = Voisin(Tourne(d, tour));
                }
                tourne = true;
                d = Tourne(d, tour);
                bD = bN;
                bN = Voisin(Tourne(d, tour));
            }
        };
        if (interieur)
            Cherche([&](int k) { return Lue.Voisin(indice, k); });
        else
            Cherche([&](int k) { return bloquee(cx + DirectionDx[k], cy + DirectionDy[k]); });
        // A neighbour covering the resume cell is taken instead: a diagonal one when both cells
        // beside it are free, a straight one for a one-cell rectangle.
        if (pasContour > m && presReprise.Dans(cx, cy)) {
            if constexpr (unite) {
                // For a single unit, the neighbour that is the resume cell, if any.
                const int k = DirectionVers(xReprise - cx, yReprise - cy);
                if (k >= 0 && (k % 2 == 0 || (!B(Tourne(k, -1)) && !B(Tourne(k, 1))))) d = k;
            } else {
                for (int k = 0; k < 8; ++k) {
                    if (!surReprise.Dans(cx + DirectionDx[k], cy + DirectionDy[k])) continue;
                    if (k % 2 == 1 ? !B(Tourne(k, -1)) && !B(Tourne(k, 1)) : !grand) {
                        d = k;
                        break;
                    }
                }
            }
        }

        const bool pres = pasContour > w + 4 && presDepart.Dans(cx, cy);
        // For a single unit, the neighbour that is the start, if any.
        const int versDepart = unite && pres ? DirectionVers(xDepart - cx, yDepart - cy) : -1;
        for (int j = 0; pres && j < 8; ++j) {
            if (unite ? j == versDepart : surDepart.Dans(cx + DirectionDx[j], cy + DirectionDy[j])) {
                int lx, ly, rx, ry, dir;
                if (Marche(false, bloquee, xReprise, yReprise, xBut, yBut, &lx, &ly, &rx, &ry, &dir) == 0)
                    return Fin(CONTOUR_BOUCLE);
                xReprise = rx;
                yReprise = ry;
                presReprise = Zone::Pres(w, h, ox, oy, xReprise, yReprise);
                surReprise = Zone::Sur(w, h, ox, oy, xReprise, yReprise);
                fx = rx;
                fy = ry;
                nombre = 0;
                pasContour = 0;
                Etats.Nouvelle();
                break;
            }
        }

        const int nx = cx + DirectionDx[d], ny = cy + DirectionDy[d];
        if (!SurCarte(nx, ny)) return Fin(CONTOUR_SORTIE);
        tampon[nombre++] = {nx, ny};
        if (nombre >= POINTS_TAMPON_TRAJET) return Fin(CONTOUR_SORTIE);
        cx = nx;
        cy = ny;
        Place();
        if (pasContour > PAS_CONTOUR_MAX) return Fin(CONTOUR_TROP_LONG);
        fx = cx;
        fy = cy;
        if (pasContour > m && surReprise.Dans(cx, cy)) return Fin(CONTOUR_ATTEINT);
    }
}

CodeContour Contour(int sens, const Obstacles& bloquee, int xDepart, int yDepart, int xReprise, int yReprise, int d,
                    int xBut, int yBut, int* xFin, int* yFin) {
    if (bloquee.CarteDirecte())
        return ContourAvec<LectureCarte>(sens, bloquee, xDepart, yDepart, xReprise, yReprise, d, xBut, yBut, xFin, yFin);
    if (bloquee.CarteUnite())
        return ContourAvec<LectureUnite>(sens, bloquee, xDepart, yDepart, xReprise, yReprise, d, xBut, yBut, xFin, yFin);
    return ContourAvec<Lecture>(sens, bloquee, xDepart, yDepart, xReprise, yReprise, d, xBut, yBut, xFin, yFin);
}

// Appends a whole contour to the raw path; false when it would fill it.
bool AjouteContour(const PointTrajet* contour, int32_t nombre) {
    if (TrajetBrutNombre + nombre >= POINTS_TAMPON_TRAJET) return false;
    for (int32_t i = 0; i < nombre; ++i) TrajetBrut[TrajetBrutNombre++] = contour[i];
    return true;
}

void ButLibre(const Obstacles& bloquee, int xBut, int yBut, int xDepart, int yDepart, int* xNouveau, int* yNouveau,
              int* direction) {
    *xNouveau = xDepart;
    *yNouveau = yDepart;
    Ligne l(xBut, yBut, xDepart, yDepart);
    int px = xBut, py = yBut;
    while (l.Suivante()) {
        if (direction) *direction = DirectionDuPas(l.x - px, l.y - py);
        px = l.x;
        py = l.y;
        if (l.x == xDepart && l.y == yDepart) break;
        if (!bloquee(l.x, l.y)) {
            *xNouveau = l.x;
            *yNouveau = l.y;
            return;
        }
    }
}

// Trajet__Segment(a, b) for a line between two cells of the map whose cells after a were just
// tested in sight, their indices in vues: the same points, read back from them.
void SegmentVu(PointTrajet a, PointTrajet b, const int* vues) {
    if (!TrajetLisse) return;
    if (TrajetLisseNombre < 0) TrajetLisseNombre = 0;
    if (a.x == b.x && a.y == b.y) return;
    if (TrajetLisseNombre >= POINTS_TAMPON_TRAJET) return;
    TrajetLisse[TrajetLisseNombre++] = a;
    const int reste = std::max(a.x > b.x ? a.x - b.x : b.x - a.x, a.y > b.y ? a.y - b.y : b.y - a.y);
    const int cellules = std::min(reste - 1, POINTS_TAMPON_TRAJET - TrajetLisseNombre);
    if (cellules <= 0) return;
    PointTrajet* const sortie = TrajetLisse + TrajetLisseNombre;
    TrajetLisseNombre += cellules;
    for (int k = 0; k < cellules; ++k) sortie[k] = CaseDe(vues[k]);
}

// For each point p[c], c < nombre, sets ombre[c] when the cell w = (wx, wy) off a lies on the
// line from a to b = p[c] strictly between them. Counted from a towards b along the line's longer
// axis (length D), w is k cells off (0 < k < D); there the line lies floor((2 d k + D) / 2 D)
// cells off along the shorter axis (length d), towards b, which w is when 2 (d k - D m) (m its
// own offset) is within [-D, D); and d k - D m is the cross product wx by - wy bx, its sign
// changed by each axis along which b lies on the negative side and for a line longer in y. Every
// term is within 2 * 127 * 127 of 0: worked in 16 bits, eight points at a time (SSE2).
template <bool ajoute>
[[gnu::noinline]] void Ombre(PointTrajet a, int wx, int wy, const PointTrajet* p, int nombre, uint8_t* ombre) {
#if defined(__SSE2__)
    static_assert(2 * (COTE_CARTE - 1) * (COTE_CARTE - 1) <= INT16_MAX);
    const __m128i ax = _mm_set1_epi16(static_cast<int16_t>(a.x)), ay = _mm_set1_epi16(static_cast<int16_t>(a.y));
    const __m128i vx = _mm_set1_epi16(static_cast<int16_t>(wx)), vy = _mm_set1_epi16(static_cast<int16_t>(wy));
    const __m128i zero = _mm_setzero_si128(), un = _mm_set1_epi16(1);
    // Eight points (x, y in 32 bits each) from q: their marks, one byte each.
    auto Huit = [&](const PointTrajet* q) {
        auto Charge = [&](int k) { return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k))); };
        const __m128 q0 = Charge(0), q1 = Charge(2), q2 = Charge(4), q3 = Charge(6);
        const __m128i xs = _mm_packs_epi32(_mm_castps_si128(_mm_shuffle_ps(q0, q1, _MM_SHUFFLE(2, 0, 2, 0))),
                                           _mm_castps_si128(_mm_shuffle_ps(q2, q3, _MM_SHUFFLE(2, 0, 2, 0))));
        const __m128i ys = _mm_packs_epi32(_mm_castps_si128(_mm_shuffle_ps(q0, q1, _MM_SHUFFLE(3, 1, 3, 1))),
                                           _mm_castps_si128(_mm_shuffle_ps(q2, q3, _MM_SHUFFLE(3, 1, 3, 1))));
        const __m128i bx = _mm_sub_epi16(xs, ax), by = _mm_sub_epi16(ys, ay);
        const __m128i croix = _mm_sub_epi16(_mm_mullo_epi16(vx, by), _mm_mullo_epi16(vy, bx));
        // Masks: b on the negative side in x, in y; the line longer in y.
        const __m128i sx = _mm_srai_epi16(bx, 15), sy = _mm_srai_epi16(by, 15);
        const __m128i adx = _mm_sub_epi16(_mm_xor_si128(bx, sx), sx), ady = _mm_sub_epi16(_mm_xor_si128(by, sy), sy);
        const __m128i raide = _mm_cmpgt_epi16(ady, adx);
        const __m128i D = _mm_max_epi16(adx, ady);
        auto Choix = [&](__m128i siRaide, __m128i sinon) {
            return _mm_or_si128(_mm_and_si128(raide, siRaide), _mm_andnot_si128(raide, sinon));
        };
        const __m128i signeLong = Choix(sy, sx);
        const __m128i k = _mm_sub_epi16(_mm_xor_si128(Choix(vy, vx), signeLong), signeLong);
        const __m128i signe = _mm_xor_si128(_mm_xor_si128(sx, sy), raide);
        const __m128i t = _mm_sub_epi16(_mm_xor_si128(croix, signe), signe);
        const __m128i demi = _mm_srai_epi16(D, 1);
        // 0 < k < D, and -D / 2 <= t < D - D / 2 (rounded down) as t + D / 2 > -1.
        const __m128i sur = _mm_and_si128(
            _mm_and_si128(_mm_cmpgt_epi16(k, zero), _mm_cmpgt_epi16(D, k)),
            _mm_and_si128(_mm_cmpgt_epi16(_mm_add_epi16(t, demi), _mm_sub_epi16(zero, un)),
                          _mm_cmpgt_epi16(_mm_sub_epi16(D, demi), t)));
        return _mm_packs_epi16(_mm_and_si128(sur, un), zero);
    };
    auto Ecrit = [&](uint8_t* o, __m128i marques, int n) {
        alignas(16) uint8_t m[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(m), marques);
        for (int c = 0; c < n; ++c) o[c] = ajoute ? o[c] | m[c] : m[c];
    };
    auto Marque = [&](int c) {
        uint8_t* const o = ombre + c;
        __m128i marques = Huit(p + c);
        if (ajoute) marques = _mm_or_si128(marques, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(o)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), marques);
    };
    int c = 0;
    for (; c + 8 <= nombre; c += 8) Marque(c);
    if (c < nombre && nombre >= 8) {
        // The last eight points, the first few of them marked again, alike.
        Marque(nombre - 8);
    } else if (c < nombre) {
        // The last few points, and a itself (never marked) after them.
        PointTrajet q[8];
        std::fill(std::copy(p + c, p + nombre, q), q + 8, a);
        Ecrit(ombre + c, Huit(q), nombre - c);
    }
#else
    // The same marks, one point at a time.
    for (int c = 0; c < nombre; ++c) {
        const int bx = p[c].x - a.x, by = p[c].y - a.y;
        const int adx = bx < 0 ? -bx : bx, ady = by < 0 ? -by : by;
        const bool raide = ady > adx;
        const int D = raide ? ady : adx;
        const bool negatifLong = raide ? by < 0 : bx < 0;
        const int k = negatifLong ? -(raide ? wy : wx) : (raide ? wy : wx);
        const int croix = wx * by - wy * bx;
        const int t = ((bx < 0) != (by < 0)) != raide ? -croix : croix;
        const int demi = D >> 1;
        const uint8_t sur = k > 0 && k < D && t + demi > -1 && D - demi > t;
        ombre[c] = ajoute ? ombre[c] | sur : sur;
    }
#endif
}

// The largest c, i < c <= j, with c > marques or !ombre[c]; i when none.
int PlusLoinSansOmbre(const uint8_t* ombre, int i, int marques, int j) {
    if (j > marques) return j;
    while (j > i && ombre[j]) --j;
    return j;
}

// Lisse for a plan (the answers kept), each cell's answer read by L: during a plan every raw point
// is a cell of the map. The farthest point in sight is the same whichever way the lines are found
// blocked: here each line from a stepped by LigneDirecte, up to its first blocked cell, marks every
// nearer point whose line from a passes that cell (Ombre), and the next line stepped is the
// farthest one not marked.
//
// The farthest of the raw points i < j < n in sight from raw point i, else i; *enVue when a line
// was stepped to it, its cells then in vues. A cell known blocked (mur, its index, or -1) marks
// the points first.
template <class L>
[[gnu::noinline]] int PlusLoinEnVue(const L lue, int i, int n, int* vues, bool* enVue, int mur) {
    const PointTrajet a = TrajetBrut[i];
    int j = n - 1;
    if (lue(a.x + COTE_CARTE * a.y)) {
        // No line from a blocked cell is in sight: the farthest point is a again, if any.
        while (j > i && (TrajetBrut[j].x != a.x || TrajetBrut[j].y != a.y)) --j;
        return j;
    }
    uint8_t ombre[POINTS_TAMPON_TRAJET];
    // ombre is written below `ecrit` (none of it at first).
    int ecrit = i + 1;
    if (mur >= 0) {
        const PointTrajet w = CaseDe(mur);
        Ombre<false>(a, w.x - a.x, w.y - a.y, TrajetBrut + i + 1, n - i - 1, ombre + i + 1);
        ecrit = n;
    }
    for (;; --j) {
        // A point a itself is never marked.
        j = PlusLoinSansOmbre(ombre, i, ecrit - 1, j);
        if (j == i) return j;
        const PointTrajet b = TrajetBrut[j];
        if (a.x == b.x && a.y == b.y) return j;
        LigneDirecte l(a.x, a.y, b.x, b.y);
        const int k = Parcours<true>(l, lue, l.D - 1, vues);
        if (k == l.D) {
            *enVue = true;
            return j;
        }
        const PointTrajet w = CaseDe(vues[k - 1]);
        const int wx = w.x - a.x, wy = w.y - a.y;
        if (ecrit > j)
            Ombre<true>(a, wx, wy, TrajetBrut + i + 1, j - i - 1, ombre + i + 1);
        else
            Ombre<false>(a, wx, wy, TrajetBrut + i + 1, j - i - 1, ombre + i + 1);
        ecrit = j;
    }
}

// The smoothed path from the raw one: from each raw point i, the segment to the farthest raw point
// j in sight, then j itself, and on from j + 1. plusLoin(i, n, vues, &enVue) gives j; *enVue when
// it stepped the line to j, its cells then in vues.
template <class PlusLoin>
void LisseAvecRecherche(PlusLoin plusLoin) {
    const int n = TrajetBrutNombre < POINTS_TAMPON_TRAJET ? TrajetBrutNombre : POINTS_TAMPON_TRAJET;
    int i = 0;
    while (i < n && TrajetLisseNombre < POINTS_TAMPON_TRAJET) {
        int vues[COTE_CARTE];
        bool enVue = false;
        const int j = plusLoin(i, n, vues, &enVue);
        const PointTrajet a = TrajetBrut[i], b = TrajetBrut[j];
        if (enVue)
            SegmentVu(a, b, vues);
        else
            Trajet__Segment(a.x, a.y, b.x, b.y);
        if (TrajetLisseNombre >= POINTS_TAMPON_TRAJET) break;
        TrajetLisse[TrajetLisseNombre++] = b;
        i = j + 1;
    }
}

// mur: a cell known blocked (its index), or -1. In a single unit's plan that meets an obstacle, the
// line from the raw path's first point to the goal most often meets the first cell its straight
// walk found blocked.
template <class L>
void LisseAvec(const Obstacles& bloquee, int mur) {
    const L lue(bloquee);
    LisseAvecRecherche([&](int i, int n, int* vues, bool* enVue) {
        return PlusLoinEnVue(lue, i, n, vues, enVue, i == 0 ? mur : -1);
    });
}

// Whether the line from a to b (a != b, at most COTE_CARTE - 1 cells long) and the line from its
// first cell after a to b step the same cells. Along the longer axis (length D) the first line's
// k-th cell lies f(D, d, k) = floor((2 d k + D) / 2 D) cells off along the shorter one (length d),
// as LigneDirecte steps; the second line's axes are the same (d - f(D, d, 1) <= D - 1), so that its
// m-th cell lies f(D, d, 1) + f(D - 1, d - f(D, d, 1), m) off: the answer depends on D and d alone,
// kept in a table of bits.
bool MemesCellules(int ax, int ay, int bx, int by) {
    static constexpr auto TABLE = [] {
        std::array<std::array<uint64_t, 2>, COTE_CARTE> t{};
        auto F = [](int D, int d, int k) { return (2 * d * k + D) / (2 * D); };
        for (int D = 1; D < COTE_CARTE; ++D)
            for (int d = 0; d <= D; ++d) {
                const int f1 = F(D, d, 1);
                bool memes = true;
                for (int m = 1; m < D - 1 && memes; ++m) memes = f1 + F(D - 1, d - f1, m) == F(D, d, m + 1);
                if (memes) t[D][d / 64] |= uint64_t{1} << (d % 64);
            }
        return t;
    }();
    const int dx = std::abs(bx - ax), dy = std::abs(by - ay);
    const int D = std::max(dx, dy), d = std::min(dx, dy);
    return D < COTE_CARTE && (TABLE[D][d / 64] >> (d % 64) & 1) != 0;
}

// Trajet__Lissage with the plan's blocking test. ligneVue: the raw path is the whole line from the
// plan's start to its goal, every cell free, and the line from its first point to the goal steps
// the same cells (MemesCellules): that line is in sight, and the smoothed path is the raw path. mur:
// a cell the plan found blocked (its index), or -1.
void Lisse(const Obstacles& bloquee, bool ligneVue = false, int mur = -1) {
    if (!TrajetBrut || !TrajetLisse) return;
    if (TrajetLisseNombre < 0) TrajetLisseNombre = 0;
    if (ligneVue) {
        const int n = std::min(TrajetBrutNombre, POINTS_TAMPON_TRAJET - TrajetLisseNombre);
        std::copy(TrajetBrut, TrajetBrut + n, TrajetLisse + TrajetLisseNombre);
        TrajetLisseNombre += n;
        return;
    }
    if (bloquee.Memorise()) {
        if (bloquee.CarteDirecte())
            LisseAvec<LectureCarte>(bloquee, mur);
        else if (bloquee.CarteUnite())
            LisseAvec<LectureUnite>(bloquee, mur);
        else
            LisseAvec<Lecture>(bloquee, mur);
        return;
    }
    // Outside a plan: each line from a walked until one is in sight.
    LisseAvecRecherche([&](int i, int n, int*, bool*) {
        const PointTrajet a = TrajetBrut[i];
        int j = n - 1;
        while (j > i && !Visible(bloquee, a.x, a.y, TrajetBrut[j].x, TrajetBrut[j].y)) --j;
        return j;
    });
}

void LibreFormation(int groupe) {
    if (!Groupe__Actif(groupe)) return;
    TableGroupes[groupe].modeFormation = 1;
    TableGroupes[groupe].enFuite = 1;
}

}  // namespace

int Trajet__CaseBloquee(int x, int y, const uint32_t* carte, int permisA, int permisB, int groupe) {
    return Obstacles(carte, permisA, permisB, groupe)(x, y) ? 1 : 0;
}

int Trajet__LigneDroite(int x, int y, int xBut, int yBut, int* xDernierLibre, int* yDernierLibre, int* xReprise,
                        int* yReprise, int* direction, const uint32_t* carte, int objet, int groupe) {
    return Marche(true, Plan(carte, objet, groupe), x, y, xBut, yBut, xDernierLibre, yDernierLibre, xReprise, yReprise,
                  direction);
}

int Trajet__TesteLigne(int x, int y, int xBut, int yBut, int* xDernierLibre, int* yDernierLibre, int* xReprise,
                       int* yReprise, int* direction, const uint32_t* carte, int objet, int groupe) {
    return Marche(false, Plan(carte, objet, groupe), x, y, xBut, yBut, xDernierLibre, yDernierLibre, xReprise, yReprise,
                  direction);
}

void Trajet__ButLibre(int xBut, int yBut, int xDepart, int yDepart, int* xNouveau, int* yNouveau, int* direction,
                      const uint32_t* carte, int objet, int groupe) {
    ButLibre(Plan(carte, objet, groupe), xBut, yBut, xDepart, yDepart, xNouveau, yNouveau, direction);
}

CodeContour Trajet__ContourTrigo(int xDepart, int yDepart, int xReprise, int yReprise, int direction,
                                 const uint32_t* carte, int xBut, int yBut, int* xFin, int* yFin, int objet,
                                 int groupe) {
    return Contour(1, Plan(carte, objet, groupe), xDepart, yDepart, xReprise, yReprise, direction, xBut, yBut, xFin, yFin);
}

CodeContour Trajet__ContourTrigoInverse(int xDepart, int yDepart, int xReprise, int yReprise, int direction,
                                        const uint32_t* carte, int xBut, int yBut, int* xFin, int* yFin, int objet,
                                        int groupe) {
    return Contour(-1, Plan(carte, objet, groupe), xDepart, yDepart, xReprise, yReprise, direction, xBut, yBut, xFin,
                   yFin);
}

int Trajet__Visibilite(int ax, int ay, int bx, int by, const uint32_t* carte, int objet, int groupe) {
    return Visible(Plan(carte, objet, groupe), ax, ay, bx, by) ? 1 : 0;
}

void Trajet__Segment(int ax, int ay, int bx, int by) {
    if (!TrajetLisse) return;
    if (TrajetLisseNombre < 0) TrajetLisseNombre = 0;
    if (ax == bx && ay == by) return;
    if (TrajetLisseNombre >= POINTS_TAMPON_TRAJET) return;
    TrajetLisse[TrajetLisseNombre++] = {ax, ay};
    Ligne l(ax, ay, bx, by);
    // The line's k-th cell is k steps along its longer axis, so only its last one (of l.reste) is
    // b: the cells before it, as many as the buffer takes.
    const int cellules = std::min(l.reste - 1, POINTS_TAMPON_TRAJET - TrajetLisseNombre);
    if (cellules <= 0) return;
    PointTrajet* const sortie = TrajetLisse + TrajetLisseNombre;
    TrajetLisseNombre += cellules;
    if (SurCarte(ax, ay) && SurCarte(bx, by)) {
        // Between two cells of the map: stepped as Ligne does by the cells' index, each cell's
        // coordinates read back from it.
        LigneDirecte li(ax, ay, bx, by);
        for (int k = 0; k < cellules; ++k) {
            li.Suivante();
            sortie[k] = CaseDe(li.Indice());
        }
        return;
    }
    for (int k = 0; k < cellules; ++k) {
        l.Suivante();
        sortie[k] = {l.x, l.y};
    }
}

void Trajet__Lissage(const uint32_t* carte, int objet, int groupe) { Lisse(Plan(carte, objet, groupe)); }

void Direction__Tourne(int* d, int sens) {
    if (d) *d = Tourne(*d, sens == 1 ? 1 : -1);
}

void Direction__Voisine(int* sortie, int d, int sens) {
    if (sortie) *sortie = Tourne(d, sens == 1 ? 1 : -1);
}

int Trajet__Calcul(int xDepart, int yDepart, int xBut, int yBut, int32_t* nombre, PointTrajet* points,
                   const uint32_t* carte, int objet, int groupe) {
    // The cells' answers are kept for this plan only.
    struct Session {
        Session() {
            if (++Memo.generation >= (1u << 31)) {
                std::fill(Memo.cases.begin(), Memo.cases.end(), 0);
                std::fill(Memo.colonnes.begin(), Memo.colonnes.end(), 0);
                Memo.generation = 1;
            }
            Memo.actif = true;
            Memo.cle = false;
        }
        ~Session() { Memo.actif = false; }
    } session;
    const Groupe* g = GroupePlanifie(groupe);
    if (!g && groupe > 0) {
        // A group not in use, or whose leader slot is not an object: nothing to plan for.
        if (nombre) *nombre = 0;
        TrajetBrutNombre = TrajetLisseNombre = 0;
        return 1;
    }
    if (g) {
        const int t = TableObjets[g->membres[0]].taille;
        TrajetEmpriseLargeur = g->largeurFormation * t;
        TrajetEmpriseHauteur = g->hauteurFormation * t;
    } else {
        groupe = -1;
        const int t = objet > 0 && objet < NOMBRE_OBJETS ? TableObjets[objet].taille : 1;
        TrajetEmpriseLargeur = TrajetEmpriseHauteur = t;
    }
    // An empty rectangle would be free everywhere, off the map included.
    if (TrajetEmpriseLargeur < 1) TrajetEmpriseLargeur = 1;
    if (TrajetEmpriseHauteur < 1) TrajetEmpriseHauteur = 1;
    if (nombre) *nombre = 0;
    TrajetBrutNombre = 0;
    TrajetLisseNombre = 0;
    if (!TrajetBrut || !TrajetLisse || !TrajetTrigo || !TrajetTrigoInverse || !nombre) return 1;

    // One blocking test for the whole plan: nothing it reads changes while the plan is worked out.
    const Obstacles bloquee = Plan(carte, objet, groupe);
    if (bloquee(xBut, yBut)) {
        int dir = 0;
        ButLibre(bloquee, xBut, yBut, xDepart, yDepart, &xBut, &yBut, &dir);
        LibreFormation(groupe);
    }

    int ret1 = 0, ret2 = 0;
    int cx = xDepart, cy = yDepart;
    bool ligneVue = false;
    // A single unit's first cell found blocked by a straight walk (its index), or -1.
    int premierMur = -1;
    // Each turn appends to the raw path or moves nearer the goal; the bound is a safeguard.
    for (int tour = 0; cx != xBut || cy != yBut; ++tour) {
        if (tour >= POINTS_TAMPON_TRAJET) {
            *nombre = 0;
            return 1;
        }
        int lx, ly, rx, ry, dir = 0;
        if (Marche(true, bloquee, cx, cy, xBut, yBut, &lx, &ly, &rx, &ry, &dir) == 0) {
            // The whole line from the start recorded: every cell of it free.
            ligneVue = tour == 0 && TrajetBrutNombre == std::max(std::abs(xBut - cx), std::abs(yBut - cy)) &&
                       MemesCellules(cx, cy, xBut, yBut);
            break;
        }
        if (premierMur < 0 && bloquee.CarteDirecte() && SurCarte(lx + DirectionDx[dir], ly + DirectionDy[dir]))
            premierMur = lx + DirectionDx[dir] + COTE_CARTE * (ly + DirectionDy[dir]);
        TrajetTrigoNombre = TrajetTrigoInverseNombre = 0;
        int fx1, fy1, fx2, fy2;
        ret1 = Contour(1, bloquee, lx, ly, rx, ry, dir, xBut, yBut, &fx1, &fy1);
        ret2 = Contour(-1, bloquee, lx, ly, rx, ry, dir, xBut, yBut, &fx2, &fy2);
        if (ret1 == CONTOUR_SORTIE && ret2 == CONTOUR_SORTIE) {
            *nombre = 0;
            return 1;
        }
        if ((ret1 == CONTOUR_BOUCLE && ret2 == CONTOUR_BOUCLE) || (ret1 == CONTOUR_TROP_LONG && ret2 == CONTOUR_TROP_LONG)) {
            LibreFormation(groupe);
            break;
        }
        if (ret1 >= 0 && (TrajetTrigoNombre < TrajetTrigoInverseNombre || ret2 == CONTOUR_BOUCLE)) {
            if (!AjouteContour(TrajetTrigo, TrajetTrigoNombre)) {
                *nombre = 0;
                return 1;
            }
            cx = fx1;
            cy = fy1;
        } else if (ret2 >= 0) {
            if (!AjouteContour(TrajetTrigoInverse, TrajetTrigoInverseNombre)) {
                *nombre = 0;
                return 1;
            }
            cx = fx2;
            cy = fy2;
        } else {
            cx = rx;
            cy = ry;
        }
    }

    if (ret1 == CONTOUR_BOUCLE || ret2 == CONTOUR_BOUCLE) {
        *nombre = 0;
        if (TrajetBrutNombre >= POINTS_TAMPON_TRAJET) return 1;
    }
    Lisse(bloquee, ligneVue, premierMur);
    // The output pair is normally TrajetLisse itself.
    if (points != TrajetLisse || nombre != &TrajetLisseNombre) {
        if (points && points != TrajetLisse)
            for (int32_t i = 0; i < TrajetLisseNombre; ++i) points[i] = TrajetLisse[i];
        *nombre = TrajetLisseNombre;
    }
    return 0;
}
