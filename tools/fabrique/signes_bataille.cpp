// The battle's signs in "sprite/interface": the engagement sign drawn at the view's top right over
// a selection (frame 0 the groups hold their ground, frame 1 they engage freely), the order signs
// drawn where a move or an attack was ordered while paused, and the selection rings of the units
// of two, three and four cells.
//
// Every unit sprite and every ring keeps the point where the unit stands, the middle of its
// footprint, 7 pixels left of and 7 below its hot spot (the point the game draws a unit and its
// ring at), as the ring of the units of one cell, the region map's, does.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fabrique.h"
#include "sprite_dessin.h"

namespace {

constexpr double PI = std::numbers::pi;
// The hot spot lies this far right of and above where the unit stands.
constexpr int PIED_X = 7, PIED_Y = 7;

int32_t Melange(int32_t a, int32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto c = [&](int s) { return static_cast<int>(std::lround(((a >> s) & 31) * (1 - t) + ((b >> s) & 31) * t)); };
    return Rvb(c(10), c(5), c(0));
}

// A bronze-rimmed plaque of 30 x 34, its field in the given colour, lit from the top left.
Toile Plaque(int32_t champ) {
    Toile t(30, 34);
    const auto dedans = [](double x, double y, double marge) {
        // A shield: straight sides, a rounded point at the bottom.
        const double cx = 15, haut = marge, bas = 34 - marge;
        if (y < haut || y > bas) return false;
        const double demi = 15 - marge;
        if (y < 20) return std::abs(x - cx) <= demi;
        const double k = (y - 20) / (bas - 20);
        return std::abs(x - cx) <= demi * std::sqrt(std::max(0.0, 1 - k * k));
    };
    t.Forme([=](double x, double y) { return dedans(x, y, 0.5); },
            [](double x, double y) { return Melange(Rvb(31, 26, 12), Rvb(12, 8, 3), (x + y) / 64); });
    t.Forme([=](double x, double y) { return dedans(x, y, 3); },
            [=](double x, double y) { return Melange(Melange(champ, Rvb(31, 31, 31), 0.3), Melange(champ, 0, 0.55), (x + y) / 60); });
    t.Contour(Rvb(1, 1, 1));
    return t;
}

// Frame 0: the groups hold their ground, a blue field barred across; frame 1: they engage
// freely, two swords crossed on a red field.
std::vector<ImageBlitter> Engagement() {
    Toile tenu = Plaque(Rvb(5, 10, 26));
    tenu.Rectangle(7, 14, 16, 4, Rvb(28, 28, 30));
    tenu.Rectangle(7, 18, 16, 1, Rvb(6, 6, 10));
    Toile libre = Plaque(Rvb(26, 5, 3));
    for (int sens : {-1, 1}) {
        const double x0 = 15 - sens * 8, x1 = 15 + sens * 8;
        libre.Trait(x0, 26, x1, 8, 2.4, Rvb(29, 29, 30));                          // the blade
        libre.Trait(x0 - 3, 22.5, x0 + 5, 25.5, 1.8, Rvb(30, 24, 6));              // the guard
        libre.Disque(x0 - sens * 1.5, 28.5, 1.6, Rvb(18, 11, 4));                   // the pommel
    }
    return {tenu.Image(0, 0), libre.Image(0, 0)};
}

// The sign of an order given while paused, over 24 frames (the game shows every other one): a
// ring closing on the point, and in it an arrow pointing down to the point (a move) or a cross
// (an attack), both fading. The hot spot is the point of the order.
std::vector<ImageBlitter> Ordre(bool attaque) {
    const int32_t vif = attaque ? Rvb(31, 6, 4) : Rvb(8, 30, 8);
    std::vector<ImageBlitter> images;
    for (int i = 0; i < 24; ++i) {
        const double avance = i / 23.0;
        const int32_t c = Melange(vif, Rvb(2, 3, 2), avance * 0.7);
        Toile t(40, 40);
        const double r = 18 - 12 * avance;
        t.Forme([=](double x, double y) {
                    const double d = std::hypot(x - 20, (y - 20) / 0.6);
                    return d <= r && d >= r - 2.2;
                },
                [=](double, double) { return c; });
        if (attaque) {
            t.Trait(14, 14, 26, 26, 3, c);
            t.Trait(26, 14, 14, 26, 3, c);
        } else {
            const double bas = 20 - 2 * std::sin(avance * PI * 3);
            t.Trait(20, bas - 14, 20, bas - 5, 2.6, c);
            t.Polygone({{14, bas - 7}, {26, bas - 7}, {20, bas}}, [=](double, double) { return c; });
        }
        t.Contour(Rvb(1, 1, 1));
        images.push_back(t.Image(20, 20));
    }
    return images;
}

// The selection ring of a unit of `cases` cells: a flattened ring round its footprint.
ImageBlitter Anneau(int cases) {
    const int l = 24 * cases + 4, h = static_cast<int>(std::lround(l * 0.55));
    const double a = l / 2.0, b = h / 2.0;
    Toile t(l, h);
    t.Forme([=](double x, double y) {
                const double d = (x - a) * (x - a) / (a * a) + (y - b) * (y - b) / (b * b);
                return d < 1 && d > 0.6;
            },
            [](double, double) { return Rvb(28, 28, 8); });
    return t.Image(l / 2 + PIED_X, h / 2 - PIED_Y);
}

bool FabriquerSignesBataille(const std::string& racine) {
    bool ok = Sprite_Ecrire(racine, "interface/engagement", Engagement());
    ok &= Sprite_Ecrire(racine, "interface/ordre_deplacement", Ordre(false));
    ok &= Sprite_Ecrire(racine, "interface/ordre_attaque", Ordre(true));
    for (int cases = 2; cases <= 4; ++cases)
        ok &= Sprite_Ecrire(racine, "interface/anneau" + std::to_string(cases), {Anneau(cases)});
    return ok;
}

}  // namespace

FABRIQUE_ETAPE("signes de bataille", FabriquerSignesBataille);
