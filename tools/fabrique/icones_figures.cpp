// The icons of the bestiary's and the panels' creatures and engines, each in the frame the icon
// table gives its master: the dragon (818/1), the archangel (815/0), the ballista (819/0) and the
// catapult (819/1).
#include "icones_figures.h"

#include <cmath>
#include <numbers>

#include "sprite_dessin.h"

namespace {

constexpr double PI = std::numbers::pi;

// A dragon's head in profile facing left, horns back, a flame from its jaws.
void Dragon(Toile& t) {
    const int32_t ecaille = Rvb(26, 6, 3), sombre = Rvb(15, 3, 2), corne = Rvb(28, 26, 20);
    t.Polygone({{27, 32}, {22, 20}, {14, 14}, {6, 15}, {3, 19}, {8, 22}, {13, 23}, {17, 30}}, [=](double x, double y) {
        return (static_cast<int>(x) + static_cast<int>(y) * 2) % 5 == 0 ? sombre : ecaille;
    });
    t.Polygone({{4, 19}, {12, 22}, {15, 25}, {8, 24}}, [=](double, double) { return sombre; });   // the jaw
    for (int k = 0; k < 2; ++k) t.Trait(17 + k * 3, 15, 26 + k * 3, 6 + k * 2, 2.2 - k * 0.6, corne);
    t.Disque(13, 17, 1.6, Rvb(31, 28, 6));
    t.Point(13, 17, Rvb(4, 2, 1));
    for (int k = 0; k < 4; ++k) t.Disque(3 - k * 0.5, 22 + k * 1.5, 2.5 - k * 0.4, k % 2 ? Rvb(31, 26, 6) : Rvb(31, 14, 2));
    // The spines down the neck.
    for (int k = 0; k < 4; ++k) t.Polygone({{20.0 + k * 2, 18.0 + k * 3}, {24.0 + k * 2, 16.0 + k * 3}, {22.0 + k * 2, 21.0 + k * 3}}, [=](double, double) { return corne; });
}

// The archangel: a face under a golden halo, white wings spread behind.
void Archange(Toile& t) {
    const int32_t plume = Rvb(30, 30, 29), ombre = Rvb(20, 21, 24);
    for (int c : {-1, 1})
        for (int k = 0; k < 4; ++k)
            t.Trait(16 + c * 5, 24 - k, 16 + c * (11 + k * 1.5), 8 + k * 5, 3.2, k % 2 ? ombre : plume);
    t.Forme([](double x, double y) { return y > 25 && std::abs(x - 16) < 9 - (36 - y) * 0.25; },
            [](double x, double) { return Rvb(30, 26, 8 + static_cast<int>(x / 4)); });
    t.Forme([](double x, double y) { return std::pow((x - 16) / 5.5, 2) + std::pow((y - 19) / 7.0, 2) <= 1; },
            [](double x, double) { return Rvb(30, 23, 17 - static_cast<int>(x / 8)); });
    t.Rectangle(11, 12, 10, 3, Rvb(30, 25, 8));   // golden hair
    t.Point(14, 19, Rvb(3, 3, 6));
    t.Point(18, 19, Rvb(3, 3, 6));
    t.Forme([](double x, double y) {
                const double e = std::pow((x - 16) / 7.0, 2) + std::pow((y - 8) / 2.2, 2);
                return e <= 1 && e >= 0.35;
            },
            [](double, double) { return Rvb(31, 29, 10); });
}

// A catapult: its frame on two wheels, the arm raised with its bucket.
void Catapulte(Toile& t) {
    const int32_t bois = Rvb(19, 12, 6), sombre = Rvb(11, 7, 3);
    t.Rectangle(5, 24, 22, 4, bois);
    t.Trait(9, 24, 15, 14, 2.5, sombre);
    t.Trait(21, 24, 15, 14, 2.5, sombre);
    t.Trait(13, 22, 26, 5, 2.4, bois);
    t.Disque(26, 5, 3.4, sombre);
    t.Disque(26, 4, 2.2, Rvb(18, 18, 17));   // the stone
    for (int x : {9, 23}) {
        t.Disque(x, 29, 4.5, sombre);
        t.Disque(x, 29, 1.5, Rvb(24, 22, 18));
    }
}

// A ballista: a great bow on its stand, a bolt laid ready.
void Baliste(Toile& t) {
    const int32_t bois = Rvb(19, 12, 6), sombre = Rvb(11, 7, 3), fer = Rvb(24, 25, 27);
    t.Trait(9, 31, 16, 19, 2.5, sombre);
    t.Trait(23, 31, 16, 19, 2.5, sombre);
    t.Rectangle(5, 17, 22, 4, bois);
    for (int k = -1; k <= 1; k += 2)
        for (int i = 0; i < 8; ++i) {
            const double a0 = i * PI / 16, a1 = (i + 1) * PI / 16;
            t.Trait(16 + k * 12 * std::sin(a0), 12 + 6 * std::cos(a0), 16 + k * 12 * std::sin(a1), 12 + 6 * std::cos(a1), 2, bois);
        }
    t.Trait(5, 18, 16, 24, 0.8, Rvb(28, 27, 24));
    t.Trait(27, 18, 16, 24, 0.8, Rvb(28, 27, 24));
    t.Trait(16, 25, 16, 4, 1.6, fer);
    t.Polygone({{13.5, 6}, {16, 1}, {18.5, 6}}, [=](double, double) { return fer; });
}

struct Figure {
    int objet, image;
    void (*dessin)(Toile&);
};
constexpr Figure FIGURES[] = {{818, 1, Dragon}, {815, 0, Archange}, {819, 0, Baliste}, {819, 1, Catapulte}};

}  // namespace

bool IconeFigure(int objet, int image) {
    for (const Figure& f : FIGURES)
        if (f.objet == objet && f.image == image) return true;
    return false;
}

void IconeFigure__Dessiner(int objet, int image, ImageBlitter* icone) {
    for (const Figure& f : FIGURES) {
        if (f.objet != objet || f.image != image) continue;
        Toile t(icone->largeur, icone->hauteur);
        t.p = icone->pixels;
        f.dessin(t);
        t.Contour(Rvb(2, 2, 2));
        icone->pixels = t.p;
    }
}
