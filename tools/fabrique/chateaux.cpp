// The four factions' castle buildings in "sprite/chateau": for each faction its keep, barracks and
// two buildings of its own, at the castle levels 1 to 3, each picture larger and richer than the
// one below. Frame 0 is the building; the forge, the temple, the mage tower and the lair have a
// frame 1 that holds only what glows (the fire, a rose window, the orb, the eyes), which the game
// draws again lit by its pulse. Direct 5-5-5 colours.
//
// A picture is its footprint (data/Batiment/NNNNt.ocp, LARGEURHAUTEUR) of 24-pixel cells plus a
// margin of MARGE pixels on each side and the height it rises above the footprint (HAUTS); the
// building's calage file puts its top left at (-8 - MARGE, -HAUTS) from the footprint's cell.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "fabrique.h"
#include "sprite_dessin.h"

namespace {

constexpr double PI = std::numbers::pi;
constexpr int MARGE = 6;

// By slot (0 the keep, 1 the barracks, 2 and 3 the faction's own) and level.
constexpr int EMPREINTES[4][3][2] = {{{5, 4}, {6, 5}, {7, 5}},
                                     {{5, 3}, {6, 3}, {7, 4}},
                                     {{4, 3}, {5, 3}, {5, 4}},
                                     {{4, 3}, {5, 4}, {6, 4}}};
constexpr int HAUTS[4][3] = {{56, 72, 88}, {36, 44, 52}, {40, 48, 56}, {40, 52, 64}};

enum class Genre { Donjon, Baraque, Forge, Ecurie, Eglise, SalleArmes, Magie, Repaire };

struct Style {
    const char* mot;            // the faction's word in the sprite names
    int32_t pierre, joint;      // walls and their mortar
    int32_t toit, faitage;      // roofs and their ridge
    int32_t bois, accent, fond; // timber, the banners' colour, the windows' dark
    int32_t or_;                // trim
    Genre genres[2];            // the slots 2 and 3
};

const Style STYLES[4] = {
    {"empire", Rvb(19, 18, 16), Rvb(11, 11, 10), Rvb(25, 8, 5), Rvb(30, 24, 8), Rvb(15, 9, 4), Rvb(27, 4, 4),
     Rvb(4, 4, 8), Rvb(30, 24, 7), {Genre::Forge, Genre::Ecurie}},
    {"justice", Rvb(26, 26, 24), Rvb(17, 17, 17), Rvb(7, 11, 22), Rvb(25, 26, 29), Rvb(14, 10, 6), Rvb(6, 12, 28),
     Rvb(3, 4, 10), Rvb(25, 26, 29), {Genre::Forge, Genre::Eglise}},
    {"lumiere", Rvb(27, 23, 15), Rvb(18, 14, 8), Rvb(30, 21, 5), Rvb(31, 30, 20), Rvb(18, 12, 6), Rvb(31, 27, 8),
     Rvb(6, 5, 3), Rvb(31, 30, 24), {Genre::SalleArmes, Genre::Magie}},
    {"morvane", Rvb(9, 8, 11), Rvb(4, 3, 5), Rvb(12, 4, 15), Rvb(22, 8, 26), Rvb(8, 5, 4), Rvb(22, 6, 26),
     Rvb(1, 1, 1), Rvb(25, 23, 18), {Genre::Forge, Genre::Repaire}},
};

const char* MotGenre(Genre g) {
    switch (g) {
        case Genre::Donjon: return "donjon";
        case Genre::Baraque: return "baraque";
        case Genre::Forge: return "forge";
        case Genre::Ecurie: return "ecurie";
        case Genre::Eglise: return "eglise";
        case Genre::SalleArmes: return "sallearmes";
        case Genre::Magie: return "magie";
        case Genre::Repaire: return "repaire";
    }
    return "";
}

int32_t Nuance(int32_t c, int d) {
    return Rvb(((c >> 10) & 31) + d, ((c >> 5) & 31) + d, (c & 31) + d);
}

// A small fixed noise in 0..3 per pixel block.
int Grain(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h >> 16) & 3);
}

const int32_t CONTOUR = Rvb(2, 2, 2);

// The drawing of one building: its canvas, its footprint's place in it, its style.
struct Dessin {
    Toile t, lueur;
    const Style& s;
    int niveau;                 // 0..2
    int x0, y0, largeur, profondeur;   // the footprint in the canvas
    bool brille = false;

    Dessin(const Style& style, int slot, int n)
        : t(EMPREINTES[slot][n][0] * 24 + 2 * MARGE, EMPREINTES[slot][n][1] * 24 + HAUTS[slot][n]),
          lueur(t.largeur, t.hauteur), s(style), niveau(n), x0(MARGE), y0(HAUTS[slot][n]),
          largeur(EMPREINTES[slot][n][0] * 24), profondeur(EMPREINTES[slot][n][1] * 24) {}

    int Bas() const { return y0 + profondeur; }

    // Coursed stones of the faction's colour; lit towards the left.
    void Mur(int xa, int ya, int xb, int yb, int32_t couleur, double ombre = 0) {
        t.Forme([=](double x, double y) { return x >= xa && x < xb && y >= ya && y < yb; },
                [=, this](double x, double y) {
                    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
                    const int rang = (iy - ya) / 7;
                    const bool joint = (iy - ya) % 7 == 6 || (ix - xa + (rang % 2) * 5) % 11 == 10;
                    const int pente = static_cast<int>(-3 * (x - xa) / std::max(1, xb - xa) - ombre * 4);
                    return joint ? Nuance(s.joint, pente) : Nuance(couleur, Grain(ix / 4, iy / 3) - 1 + pente);
                });
    }
    // Battlements along the top of a wall from xa to xb at y.
    void Creneaux(int xa, int xb, int y, int32_t couleur) {
        const int pas = 8;
        for (int x = xa; x + 5 <= xb; x += pas) Mur(x, y - 6, x + 5, y, Nuance(couleur, 1));
        Mur(xa, y, xb, y + 3, Nuance(couleur, 2));
    }
    // A gabled roof over a front from xa to xb whose eave is at y, rising `haut` pixels.
    void Toit(int xa, int xb, int y, int haut, int32_t couleur) {
        const double debord = 4;
        t.Polygone({{xa - debord, static_cast<double>(y)}, {xa + haut * 0.5, static_cast<double>(y - haut)},
                    {xb - haut * 0.5, static_cast<double>(y - haut)}, {xb + debord, static_cast<double>(y)}},
                   [=, this](double x, double yy) {
                       const int iy = static_cast<int>(y - yy), ix = static_cast<int>(x);
                       const bool joint = iy % 5 == 4 || (ix + (iy / 5 % 2) * 3) % 7 == 6;
                       const int sombre = iy * 6 / std::max(1, haut);
                       return joint ? Nuance(couleur, -6) : Nuance(couleur, 2 - sombre / 2 + Grain(ix / 3, iy / 2) / 2);
                   });
        t.Rectangle(static_cast<int>(xa + haut * 0.5), y - haut, static_cast<int>(xb - xa - haut), 2, s.faitage);
    }
    // A cone roof on a tower of centre cx and half-width r whose top is at y.
    void Cone(double cx, double r, int y, int haut, int32_t couleur) {
        t.Polygone({{cx - r - 3, static_cast<double>(y)}, {cx, static_cast<double>(y - haut)}, {cx + r + 3, static_cast<double>(y)}},
                   [=](double x, double) { return Nuance(couleur, static_cast<int>(3 - 5 * (x - cx + r) / (2 * r + 6))); });
        t.Disque(cx, y - haut, 1.6, s.or_);
    }
    // A round tower from yTop to yBas: its wall shaded as a cylinder.
    void Tour(double cx, double r, int yTop, int yBas, int32_t couleur) {
        t.Forme([=](double x, double y) { return std::abs(x - cx) <= r && y >= yTop && y < yBas; },
                [=, this](double x, double y) {
                    const double u = (x - cx) / r;
                    const int lum = static_cast<int>(2 - 4 * (u + 1) * 0.6);
                    const int iy = static_cast<int>(y) - yTop;
                    const bool joint = iy % 7 == 6 || (static_cast<int>(x) + (iy / 7 % 2) * 4) % 9 == 8;
                    return joint ? Nuance(s.joint, lum) : Nuance(couleur, lum + Grain(static_cast<int>(x) / 3, iy / 3) - 1);
                });
    }
    void Fenetre(int x, int y, int l, int h, bool arc = true) {
        t.Rectangle(x, y, l, h, s.fond);
        if (arc) t.Disque(x + l / 2.0, y, l / 2.0, s.fond);
        t.Rectangle(x - 1, y + h, l + 2, 2, Nuance(s.pierre, 4));
    }
    void Porte(int cx, int yBas, int l, int h) {
        t.Rectangle(cx - l / 2, yBas - h, l, h, s.bois);
        t.Disque(cx, yBas - h, l / 2.0, s.bois);
        for (int x = cx - l / 2 + 3; x < cx + l / 2; x += 4) t.Rectangle(x, yBas - h, 1, h, Nuance(s.bois, -5));
        t.Rectangle(cx - l / 2, yBas - h * 2 / 3, l, 2, Rvb(10, 10, 11));
        t.Disque(cx + l / 4.0, yBas - h / 2.0, 1.2, s.or_);
    }
    // A banner of the faction's colour on a pole whose foot is at (x, y).
    void Banniere(int x, int y, int haut) {
        t.Rectangle(x, y - haut, 2, haut, Rvb(12, 8, 4));
        t.Polygone({{x + 2.0, y - haut + 1.0}, {x + 14.0, y - haut + 3.0}, {x + 12.0, y - haut + 7.0}, {x + 14.0, y - haut + 11.0}, {x + 2.0, y - haut + 10.0}},
                   [this](double, double yy) { return Nuance(s.accent, static_cast<int>(yy) % 3 - 1); });
        t.Rectangle(x + 3, y - haut + 5, 9, 1, s.or_);
    }
    // Something glowing: drawn on the building and on the glow frame.
    void Lueur(double cx, double cy, double r, int32_t couleur) {
        t.Disque(cx, cy, r, couleur);
        lueur.Disque(cx, cy, r, couleur);
        brille = true;
    }
    // The shadow the building casts to the lower right.
    void Ombre() {
        const int b = Bas();
        t.Forme([=, this](double x, double y) { return y > b - 10 && y < b + 4 && x > x0 + 8 && x < x0 + largeur + MARGE; },
                [](double, double) { return Rvb(4, 5, 3); });
    }
    // A hall over the footprint: its shadow, a front `mur` pixels high of stone (or of planks), and
    // a roof over the rest of the footprint rising `pente` pixels above it.
    struct Facade {
        int xa, xb, b, mur;
    };
    Facade Halle(int mur, int pente, bool planches = false, int32_t toit = -1) {
        const int xa = x0 + 2, xb = x0 + largeur - 2, b = Bas();
        Ombre();
        if (planches)
            t.Forme([=](double x, double y) { return x >= xa && x < xb && y >= b - mur && y < b; },
                    [this](double x, double) {
                        return static_cast<int>(x) % 6 == 0 ? Nuance(s.bois, -5) : Nuance(s.bois, Grain(static_cast<int>(x) / 6, 0) - 1);
                    });
        else
            Mur(xa, b - mur, xb, b, s.pierre);
        Toit(xa, xb, b - mur, profondeur - mur + pente, toit < 0 ? s.toit : toit);
        return {xa, xb, b, mur};
    }
    std::vector<ImageBlitter> Images() {
        t.Contour(CONTOUR);
        std::vector<ImageBlitter> images{t.Image()};
        if (brille) images.push_back(lueur.Image());
        return images;
    }
};

void Donjon(Dessin& d) {
    const Style& s = d.s;
    const int n = d.niveau, b = d.Bas(), xa = d.x0, xb = d.x0 + d.largeur;
    d.Ombre();
    // The keep's tower: a front that rises above the footprint, its flat top behind battlements.
    const int haut = 52 + 16 * n;
    const int ta = xa + 10 + 2 * n, tb = xb - 10 - 2 * n;
    const int sommet = b - haut - d.profondeur / 3;
    d.Mur(ta, sommet, tb, sommet + d.profondeur / 3, Nuance(s.pierre, 3), -0.5);   // the top, seen from above
    d.Mur(ta, sommet + d.profondeur / 3, tb, b, s.pierre);
    d.Creneaux(ta, tb, sommet + 2, s.pierre);
    // Side towers from the second level, a curtain wall at the third.
    if (n >= 1) {
        for (double cx : {xa + 9.0, xb - 9.0}) {
            const double r = 8 + n;
            const int top = b - haut + 12;
            d.Tour(cx, r, top, b, Nuance(s.pierre, -1));
            if (s.mot == std::string("empire") || s.mot == std::string("morvane")) {
                d.Creneaux(static_cast<int>(cx - r), static_cast<int>(cx + r), top, s.pierre);
            } else {
                d.Cone(cx, r, top, 18 + 4 * n, s.toit);
            }
        }
    }
    if (n == 2) {
        d.Mur(xa, b - 22, xb, b, Nuance(s.pierre, -2));
        d.Creneaux(xa, xb, b - 22, Nuance(s.pierre, -2));
    }
    const int cx = (ta + tb) / 2;
    for (int k = 0; k <= n; ++k) d.Fenetre(ta + 8 + k * (tb - ta - 22) / std::max(1, n), sommet + d.profondeur / 3 + 10, 5, 9);
    d.Porte(cx, b, 14, 20);
    // Morvane's keep bristles with spikes; the others fly their banner.
    if (s.mot == std::string("morvane")) {
        for (int x = ta; x <= tb; x += 9) d.t.Polygone({{x - 2.0, sommet - 4.0}, {x + 0.0, sommet - 14.0 - n * 3}, {x + 2.0, sommet - 4.0}}, [&](double, double) { return s.or_; });
        d.Lueur(cx - 6, sommet + d.profondeur / 3 + 16, 1.6, Rvb(10, 31, 8));
        d.Lueur(cx + 6, sommet + d.profondeur / 3 + 16, 1.6, Rvb(10, 31, 8));
        d.brille = false;   // the keep has no glow frame: the eyes are part of its picture
    } else {
        d.Banniere(cx - 1, sommet - 4, 18 + 4 * n);
    }
}

void Baraque(Dessin& d) {
    const Style& s = d.s;
    const int n = d.niveau;
    const auto [xa, xb, b, mur] = d.Halle(26 + 6 * n, 20 + 4 * n);
    // Windows along the front, a door in the middle, a second door from the second level.
    const int nf = 2 + 2 * n;
    for (int k = 0; k < nf; ++k) d.Fenetre(xa + 8 + k * (xb - xa - 20) / std::max(1, nf - 1), b - mur + 7, 5, 7);
    d.Porte((xa + xb) / 2, b, 12, 17);
    if (n >= 1) d.Porte(xa + (xb - xa) / 4, b, 10, 14);
    // The watchtower of the third level.
    if (n == 2) {
        const int tx = xb - 10;
        d.Tour(tx, 7, b - mur - 40, b - mur + 4, Nuance(s.pierre, 1));
        d.Creneaux(tx - 7, tx + 7, b - mur - 40, s.pierre);
    }
    d.Banniere(xa + 4, b - mur - 8, 20 + 6 * n);
}

void Cheminee(Dessin& d, int x, int yTop, int yBas) {
    d.Mur(x, yTop, x + 7, yBas, Nuance(d.s.pierre, -1));
    for (int k = 0; k < 3; ++k) d.t.Disque(x + 3.5 + k * 2, yTop - 4 - k * 5, 3 + k, Rvb(14 + k * 2, 14 + k * 2, 15 + k * 2));
}

void Forge(Dessin& d) {
    const Style& s = d.s;
    const int n = d.niveau;
    const auto [xa, xb, b, mur] = d.Halle(24 + 4 * n, 16 + 2 * n);
    for (int k = 0; k <= n; ++k) Cheminee(d, xa + 6 + k * 22, b - mur - 26 - 4 * n, b - mur - 4);
    // The open hearth and its fire, the anvil before it.
    const int fx = xb - 22;
    d.t.Rectangle(fx - 8, b - 18, 18, 18, s.fond);
    d.Lueur(fx + 1, b - 7, 5 + n, Rvb(31, 16, 2));
    d.Lueur(fx + 1, b - 9, 2.5 + n * 0.5, Rvb(31, 28, 10));
    d.t.Rectangle(xa + 8, b - 9, 12, 4, Rvb(9, 9, 10));
    d.t.Rectangle(xa + 11, b - 5, 6, 5, Rvb(7, 7, 8));
    d.Fenetre(xa + 26, b - mur + 6, 5, 7);
    if (n == 2) d.Banniere(xb - 6, b - mur - 4, 26);
}

void Ecurie(Dessin& d) {
    const Style& s = d.s;
    const int n = d.niveau;
    // Timber walls of planks, a thatch-brown roof, the big door, hay.
    const auto [xa, xb, b, mur] = d.Halle(22 + 5 * n, 16 + 3 * n, true, Rvb(20, 15, 6));
    const int px = (xa + xb) / 2;
    d.t.Rectangle(px - 10, b - 20, 20, 20, Rvb(5, 3, 2));
    d.t.Trait(px - 10, b - 20, px + 10, b, 2, Nuance(s.bois, 4));
    d.t.Trait(px + 10, b - 20, px - 10, b, 2, Nuance(s.bois, 4));
    for (int k = 0; k <= n; ++k) d.t.Disque(xa + 7 + k * 9, b - 4, 5, Rvb(28, 24, 8));
    // A fence running out to the right.
    for (int x = xb - 18; x < xb; x += 5) d.t.Rectangle(x, b - 10, 2, 10, Nuance(s.bois, 3));
    d.t.Rectangle(xb - 18, b - 8, 18, 2, Nuance(s.bois, 3));
    if (n >= 1) d.Fenetre(xa + 6, b - mur + 5, 6, 6, false);
    if (n == 2) d.Banniere(xb - 8, b - mur - 6, 24);
}

void Eglise(Dessin& d) {
    const Style& s = d.s;
    const int n = d.niveau;
    const auto [xa, xb, b, mur] = d.Halle(28 + 6 * n, 18 + 4 * n);
    // The bell tower (two of them at the third level) with its spire.
    const int clochers = n == 2 ? 2 : 1;
    for (int k = 0; k < clochers; ++k) {
        const int cx = clochers == 1 ? xa + 12 : (k == 0 ? xa + 10 : xb - 10);
        const int top = b - mur - 24 - 8 * n;
        d.Mur(cx - 7, top, cx + 7, b, Nuance(s.pierre, 1));
        d.Fenetre(cx - 2, top + 6, 4, 7);
        d.Cone(cx, 7, top, 20 + 6 * n, s.toit);
    }
    // The rose window over the door, lit from inside.
    const int cx = clochers == 1 ? (xa + 20 + xb) / 2 : (xa + xb) / 2;
    d.t.Disque(cx, b - mur + 10, 5 + n, s.fond);
    d.Lueur(cx, b - mur + 10, 3 + n, Rvb(31, 22, 8));
    d.Porte(cx, b, 10, 14);
}

void SalleArmes(Dessin& d) {
    const Style& s = d.s;
    const int n = d.niveau;
    const auto [xa, xb, b, mur] = d.Halle(28 + 5 * n, 14 + 3 * n);
    // Shields and crossed swords along the front.
    const int nb = 2 + n;
    for (int k = 0; k < nb; ++k) {
        const int cx = xa + 10 + k * (xb - xa - 20) / std::max(1, nb - 1);
        const int cy = b - mur + 10;
        d.t.Trait(cx - 6, cy - 6, cx + 6, cy + 6, 1.5, Rvb(26, 27, 29));
        d.t.Trait(cx + 6, cy - 6, cx - 6, cy + 6, 1.5, Rvb(26, 27, 29));
        d.t.Forme([=](double x, double y) { return std::abs(x - cx) < 4.5 - std::max(0.0, y - cy) * 0.6 && y > cy - 5 && y < cy + 6; },
                  [=](double, double y) { return Nuance(s.accent, static_cast<int>(cy - y) / 3); });
    }
    d.Porte((xa + xb) / 2, b, 12, 15);
    if (n >= 1) d.Banniere(xa + 3, b - mur - 4, 22 + 4 * n);
    if (n == 2) d.Banniere(xb - 6, b - mur - 4, 26);
}

void Magie(Dessin& d) {
    const Style& s = d.s;
    const int n = d.niveau, b = d.Bas(), xa = d.x0, xb = d.x0 + d.largeur;
    d.Ombre();
    const double cx = (xa + xb) / 2.0, r = 12 + 2 * n;
    const int top = b - 60 - 18 * n;
    // Turrets beside the tower from the second level.
    if (n >= 1)
        for (double tx : {xa + 10.0, xb - 10.0}) {
            d.Tour(tx, 6, b - 36 - 6 * n, b, Nuance(s.pierre, -1));
            d.Cone(tx, 6, b - 36 - 6 * n, 16, s.toit);
        }
    d.Tour(cx, r, top, b, s.pierre);
    d.Cone(cx, r, top, 26 + 6 * n, s.toit);
    for (int k = 0; k < 2 + n; ++k) d.Fenetre(static_cast<int>(cx) - 2, top + 10 + k * 18, 4, 8);
    d.Porte(static_cast<int>(cx), b, 10, 14);
    // The orb over the spire, and stars round it at the third level.
    d.Lueur(cx, top - 30 - 6 * n, 3.5 + n, Rvb(14, 24, 31));
    if (n == 2)
        for (int k = 0; k < 4; ++k) d.Lueur(cx + 12 * std::cos(k * PI / 2 + 0.4), top - 36 + 8 * std::sin(k * PI / 2 + 0.4), 1.2, Rvb(28, 30, 31));
}

void Repaire(Dessin& d) {
    const Style& s = d.s;
    const int n = d.niveau, b = d.Bas(), xa = d.x0 + 2, xb = d.x0 + d.largeur - 2;
    d.Ombre();
    // A mound of dark rock with a gaping mouth, bones before it, spikes of bone round it.
    const double cx = (xa + xb) / 2.0, haut = 40 + 10 * n;
    d.t.Forme([=](double x, double y) {
                  const double u = (x - cx) / ((xb - xa) / 2.0);
                  return y < b && y > b - haut * (1 - u * u) - 4 * std::sin(x * 0.7) && std::abs(u) < 1;
              },
              [=](double x, double y) {
                  return Nuance(s.pierre, Grain(static_cast<int>(x) / 3, static_cast<int>(y) / 3) - static_cast<int>((x - xa) / 18));
              });
    d.t.Forme([=](double x, double y) { return std::pow((x - cx) / 11.0, 2) + std::pow((y - b) / (16.0 + 3 * n), 2) < 1; },
              [](double, double) { return Rvb(1, 0, 1); });
    // The eyes in the dark, the glow that pulses.
    d.Lueur(cx - 4, b - 9, 1.6, Rvb(10, 31, 6));
    d.Lueur(cx + 4, b - 9, 1.6, Rvb(10, 31, 6));
    for (int k = 0; k < 3 + 2 * n; ++k) {
        const double x = xa + 6 + k * (xb - xa - 12) / (2.0 + 2 * n);
        const double y = b - haut * 0.35 - (k % 2) * 8;
        d.t.Polygone({{x - 2, y}, {x + 1, y - 14 - 3 * n}, {x + 3, y}}, [&](double, double) { return s.or_; });
    }
    for (int k = 0; k <= n; ++k) d.t.Disque(xa + 8 + k * 7, b - 3, 2.4, s.or_);   // skulls
    if (n >= 1) d.Banniere(xb - 8, b - static_cast<int>(haut * 0.5), 24);
}

std::vector<ImageBlitter> Batiment(const Style& s, int slot, Genre g, int niveau) {
    Dessin d(s, slot, niveau);
    switch (g) {
        case Genre::Donjon: Donjon(d); break;
        case Genre::Baraque: Baraque(d); break;
        case Genre::Forge: Forge(d); break;
        case Genre::Ecurie: Ecurie(d); break;
        case Genre::Eglise: Eglise(d); break;
        case Genre::SalleArmes: SalleArmes(d); break;
        case Genre::Magie: Magie(d); break;
        case Genre::Repaire: Repaire(d); break;
    }
    return d.Images();
}

// Each picture is also copied where the building editor's hot-spot calibration opens it
// ("spredit/batiments/chateau/<name>t.SPR": the buildings face the viewer).
bool FabriquerChateaux(const std::string& racine) {
    namespace fs = std::filesystem;
    const fs::path calibration = fs::path(racine) / "spredit" / "batiments" / "chateau";
    std::error_code e;
    fs::create_directories(calibration, e);
    bool ok = !e;
    for (const Style& s : STYLES) {
        const Genre genres[4] = {Genre::Donjon, Genre::Baraque, s.genres[0], s.genres[1]};
        for (int slot = 0; slot < 4; ++slot)
            for (int niveau = 0; niveau < 3; ++niveau) {
                const std::string nom = std::string(s.mot) + "_" + MotGenre(genres[slot]) + std::to_string(niveau + 1);
                ok &= Sprite_Ecrire(racine, "chateau/" + nom, Batiment(s, slot, genres[slot], niveau));
                ok = ok && fs::copy_file(fs::path(racine) / "sprite" / "chateau" / (nom + ".spr"), calibration / (nom + "t.SPR"),
                                         fs::copy_options::overwrite_existing, e) && !e;
            }
    }
    return ok;
}

}  // namespace

FABRIQUE_ETAPE("chateaux", FabriquerChateaux);
