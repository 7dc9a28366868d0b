// The sample fort, seen from above like the barracks: the crenellated wall with its walkway, the
// plain walls, the tower, the gatehouse with its vault and its portcullis, the merlon, and the
// ruins the pieces leave. Each piece's picture starts at its footprint's top-left cell (one frame,
// drawn under everything as its ground layer); a ruin has two frames (the decor draws the frame of
// its direction, 1) and its hot spot at the cell's middle, where a decor of size 1 is drawn.
// Direct 5-5-5 colours.
#include <algorithm>
#include <cmath>

#include "fabrique.h"
#include "sprite_dessin.h"

namespace {

constexpr int C = 24;   // pixels per cell
const int32_t CONTOUR = Rvb(2, 2, 3);

// Grey-blue dressed stone: blocks of w x h pixels, joints staggered per course, a little variety.
int32_t Moellon(int x, int y, int w, int h, int clair) {
    const int rang = y / h;
    const int bx = x + (rang % 2) * (w / 2);
    if (y % h == h - 1 || bx % w == w - 1) return Rvb(7 + clair / 3, 7 + clair / 3, 8 + clair / 3);
    const int nuance = static_cast<int>(BruitCase(static_cast<uint32_t>(bx / w), static_cast<uint32_t>(rang), 411) % 4);
    return Rvb(clair + nuance, clair + nuance, clair + 1 + nuance);
}

// Flagstones of a walkway or a floor.
int32_t Dalle(int x, int y) {
    const bool joint = (x + (y / 12 % 2) * 5) % 14 == 13 || y % 12 == 11;
    const int nuance = static_cast<int>(BruitCase(static_cast<uint32_t>(x / 14), static_cast<uint32_t>(y / 12), 412) % 3);
    return joint ? Rvb(9, 9, 9) : Rvb(18 + nuance, 17 + nuance, 15 + nuance);
}

// The top of a wall (lighter) over its face (darker, with a shadow along its foot).
void HautEtFace(Toile& t, int x0, int y0, int l, int hautHaut, int hautFace) {
    t.Forme([=](double x, double y) { return x >= x0 && x < x0 + l && y >= y0 && y < y0 + hautHaut; },
            [=](double x, double y) { return Moellon(static_cast<int>(x), static_cast<int>(y), 16, 12, 20); });
    t.Forme([=](double x, double y) { return x >= x0 && x < x0 + l && y >= y0 + hautHaut && y < y0 + hautHaut + hautFace; },
            [=](double x, double y) {
                const int pied = static_cast<int>(y) - (y0 + hautHaut + hautFace - 4);
                return pied >= 0 ? Rvb(5, 5, 6) : Moellon(static_cast<int>(x), static_cast<int>(y), 12, 8, 12);
            });
    t.Rectangle(x0, y0 + hautHaut, l, 1, Rvb(25, 25, 26));   // the edge caught by the light
}

// The crenellated wall, 4 x 3 cells: the walkway, then the wall's top and its face to the south.
Toile MurCrenele() {
    Toile t(4 * C, 3 * C);
    t.Forme([](double, double y) { return y < C; }, [](double x, double y) { return Dalle(static_cast<int>(x), static_cast<int>(y)); });
    HautEtFace(t, 0, C, 4 * C, C - 4, C + 4);
    t.Rectangle(0, C - 2, 4 * C, 2, Rvb(6, 6, 7));   // the walkway's edge against the parapet
    t.Contour(CONTOUR);
    return t;
}

// A plain wall across (4 x 2 cells) or along (2 x 4 cells) the map.
Toile Mur(bool travers) {
    Toile t(travers ? 4 * C : 2 * C, travers ? 2 * C : 4 * C);
    if (travers) {
        HautEtFace(t, 0, 0, 4 * C, C, C);
    } else {
        HautEtFace(t, 0, 0, 2 * C, 4 * C - 14, 14);
        // The walls' courses run along the map: a lighter line down its middle.
        t.Rectangle(C - 1, 0, 2, 4 * C - 14, Rvb(23, 23, 24));
    }
    t.Contour(CONTOUR);
    return t;
}

// Merlons along the edges of a tower's top, drawn over it.
void Creneaux(Toile& t, int x0, int y0, int l, int h) {
    for (int x = x0 + 2; x + 10 <= x0 + l; x += 16) {
        t.Rectangle(x, y0 + 2, 10, 8, Rvb(24, 24, 25));
        t.Rectangle(x, y0 + h - 10, 10, 8, Rvb(24, 24, 25));
    }
    for (int y = y0 + 14; y + 10 <= y0 + h - 12; y += 16) {
        t.Rectangle(x0 + 2, y, 8, 10, Rvb(24, 24, 25));
        t.Rectangle(x0 + l - 10, y, 8, 10, Rvb(24, 24, 25));
    }
}

// A tower, l x h pixels: a floor inside a rim of merlons, its face to the south.
void DessinerTour(Toile& t, int x0, int y0, int l, int h) {
    const int face = 22;
    t.Forme([=](double x, double y) { return x >= x0 && x < x0 + l && y >= y0 && y < y0 + h - face; },
            [=](double x, double y) { return Moellon(static_cast<int>(x), static_cast<int>(y), 16, 12, 18); });
    t.Forme([=](double x, double y) { return x >= x0 + 10 && x < x0 + l - 10 && y >= y0 + 10 && y < y0 + h - face - 10; },
            [](double x, double y) { return Dalle(static_cast<int>(x), static_cast<int>(y)); });
    Creneaux(t, x0, y0, l, h - face);
    HautEtFace(t, x0, y0 + h - face, l, 0, face);
}

Toile Tour() {
    Toile t(4 * C, 4 * C);
    DessinerTour(t, 0, 0, 4 * C, 4 * C);
    t.Contour(CONTOUR);
    return t;
}

// The gatehouse, 11 x 15 cells: two towers from row 6 down, the passage between them (columns
// 4..6) paved; the rows above are the fort's yard and stay clear.
Toile Porte() {
    Toile t(11 * C, 15 * C);
    t.Forme([](double x, double y) { return x >= 4 * C && x < 7 * C && y >= 6 * C; },
            [](double x, double y) { return Dalle(static_cast<int>(x), static_cast<int>(y)); });
    DessinerTour(t, 0, 6 * C, 4 * C, 9 * C);
    DessinerTour(t, 7 * C, 6 * C, 4 * C, 9 * C);
    // The grooves the portcullis runs in.
    for (int x : {4 * C, 7 * C - 3}) t.Rectangle(x, 11 * C, 3, 3 * C, Rvb(4, 4, 5));
    t.Contour(CONTOUR);
    return t;
}

// The vault over the passage (3 x 5 cells): a barrel of stone courses, lit from the left.
Toile Voute() {
    Toile t(3 * C, 5 * C);
    t.Forme([](double, double) { return true; }, [](double x, double y) {
        const double u = (x - 1.5 * C) / (1.5 * C);   // -1 .. 1 across the barrel
        const int clair = static_cast<int>(21 - 8 * std::fabs(u) - 3 * u);
        return Moellon(static_cast<int>(x), static_cast<int>(y), 12, 10, std::clamp(clair, 8, 24));
    });
    t.Rectangle(0, 5 * C - 6, 3 * C, 6, Rvb(12, 12, 13));   // the arch's outer ring
    t.Contour(CONTOUR);
    return t;
}

// The portcullis across the passage (3 x 3 cells), iron bars over oak; broken, bent and split.
Toile Grille(bool brisee) {
    Toile t(3 * C, 3 * C);
    t.Rectangle(2, C - 4, 3 * C - 4, C + 8, Rvb(13, 8, 4));   // the oak leaves behind the bars
    for (int x = 4; x < 3 * C - 2; x += 8) {
        const double penche = brisee ? ((x / 8) % 2 ? 5.0 : -6.0) : 0.0;
        t.Trait(x, C - 8, x + penche, 2 * C + 8, 3, Rvb(8, 8, 10));
    }
    for (int y : {C - 2, C + 10, 2 * C + 2}) t.Trait(2, y, 3 * C - 2, y + (brisee ? 4 : 0), 3, Rvb(10, 10, 12));
    if (brisee) t.Rectangle(3 * C / 2 - 4, C - 6, 8, C + 14, -1);   // the gap a boulder tore
    t.Contour(CONTOUR);
    return t;
}

// A merlon: its lit top and its face, rising 10 pixels above its cell.
Toile Creneau() {
    Toile t(C, C + 10);
    t.Rectangle(2, 0, C - 4, 10, Rvb(25, 25, 26));
    t.Forme([](double x, double y) { return x >= 2 && x < C - 2 && y >= 10 && y < C + 8; },
            [](double x, double y) { return Moellon(static_cast<int>(x), static_cast<int>(y), 10, 8, 14); });
    t.Contour(CONTOUR);
    return t;
}

// Rubble over a w x h footprint: low stubs of the wall and heaps of blocks.
Toile Ruine(int w, int h, uint32_t graine) {
    Toile t(w, h);
    t.Forme([=](double x, double y) { return x > 2 && x < w - 2 && y > h * 0.3 && y < h - 2; },
            [](double x, double y) { return BruitCase(static_cast<uint32_t>(x / 3), static_cast<uint32_t>(y / 3), 7) % 3 ? Rvb(9, 8, 7) : Rvb(11, 10, 9); });
    for (int i = 0; i < w * h / 400; ++i) {
        const double x = 6 + BruitCase(i, 1, graine) % static_cast<uint32_t>(w - 12);
        const double y = h * 0.35 + BruitCase(i, 2, graine) % static_cast<uint32_t>(h * 0.6);
        const int l = 5 + static_cast<int>(BruitCase(i, 3, graine) % 4);
        t.Disque(x, y, l, Rvb(15 + i % 5, 15 + i % 5, 16 + i % 5));
        t.Disque(x - 1, y - 1, l / 2.0, Rvb(21, 21, 22));
    }
    for (int i = 0; i < 3; ++i) {
        const int x = 4 + static_cast<int>(BruitCase(i, 4, graine) % static_cast<uint32_t>(std::max(1, w - 20)));
        const int haut = 8 + static_cast<int>(BruitCase(i, 5, graine) % 10);
        t.Forme([=](double px, double py) { return px > x && px < x + 14 && py > h - 4 - haut && py < h - 3; },
                [](double px, double py) { return Moellon(static_cast<int>(px), static_cast<int>(py), 12, 8, 13); });
    }
    t.Contour(CONTOUR);
    return t;
}

ImageBlitter Piece(const Toile& t) { return t.Image(0, 0); }

bool FabriquerFortifications(const std::string& racine) {
    bool ok = true;
    ok &= Sprite_Ecrire(racine, "figures/fort_mur_crenele", {Piece(MurCrenele())});
    ok &= Sprite_Ecrire(racine, "figures/fort_mur", {Piece(Mur(true))});
    ok &= Sprite_Ecrire(racine, "figures/fort_mur_cote", {Piece(Mur(false))});
    ok &= Sprite_Ecrire(racine, "figures/fort_tour", {Piece(Tour())});
    ok &= Sprite_Ecrire(racine, "figures/fort_porte", {Piece(Porte())});
    ok &= Sprite_Ecrire(racine, "figures/fort_voute", {Piece(Voute())});
    // The portcullis is drawn at its cell plus (48, 48).
    ok &= Sprite_Ecrire(racine, "figures/fort_grille", {Grille(false).Image(48, 48)});
    ok &= Sprite_Ecrire(racine, "figures/fort_grille_brisee", {Grille(true).Image(48, 48)});
    ok &= Sprite_Ecrire(racine, "figures/fort_creneau", {Piece(Creneau())});
    struct {
        const char* nom;
        int w, h;
    } const ruines[] = {{"figures/fort_ruine_crenele", 4 * C, 3 * C},
                        {"figures/fort_ruine_mur", 4 * C, 2 * C},
                        {"figures/fort_ruine_cote", 2 * C, 4 * C},
                        {"figures/fort_ruine_tour", 4 * C, 4 * C}};
    uint32_t graine = 1;
    for (const auto& r : ruines) {
        const ImageBlitter i = Ruine(r.w, r.h, graine++).Image(C, C / 2);
        ok &= Sprite_Ecrire(racine, r.nom, {i, i});
    }
    return ok;
}

}  // namespace

FABRIQUE_ETAPE("fortifications", FabriquerFortifications);
