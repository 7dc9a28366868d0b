// The region map panel's orders and signs: the order icons ("sprite/region/actions", one frame per
// combat mode: attack, break off, ambush, forced march, defence) and the signs of the values
// ("sprite/region/signes": frame 0 "PA" for a value in movement points, frame 1 "T" for one in
// turns, pale letters 3 x 6 pixels).
#include <string>
#include <vector>

#include "fabrique.h"
#include "sprite_dessin.h"

namespace {

std::vector<ImageBlitter> Ordres() {
    const int32_t fer = Rvb(24, 24, 26), bois = Rvb(16, 10, 4), vert = Rvb(6, 16, 5), rouge = Rvb(24, 6, 4);
    std::vector<ImageBlitter> images;
    for (int m = 0; m < 5; ++m) {
        Toile t(14, 14);
        switch (m) {
            case 0:   // attack: a sword, point up-right
                t.Trait(3, 11, 11, 3, 2.0, fer);
                t.Trait(2, 8, 6, 12, 1.6, bois);
                break;
            case 1:   // break off: an arrow back to the left
                t.Trait(3, 7, 12, 7, 2.0, fer);
                t.Polygone({{1.0, 7.0}, {6.0, 2.5}, {6.0, 11.5}}, [=](double, double) { return fer; });
                break;
            case 2:   // ambush: a bush with an eye in it
                t.Disque(7, 8, 5.5, vert);
                t.Disque(7, 8, 2.0, fer);
                t.Disque(7, 8, 0.9, Rvb(2, 2, 2));
                break;
            case 3:   // forced march: two chevrons forward
                for (int d : {0, 5}) {
                    t.Trait(2 + d, 3, 6 + d, 7, 1.8, rouge);
                    t.Trait(6 + d, 7, 2 + d, 11, 1.8, rouge);
                }
                break;
            default:   // defence: a shield
                t.Polygone({{2.0, 2.0}, {12.0, 2.0}, {12.0, 7.0}, {7.0, 13.0}, {2.0, 7.0}},
                           [=](double, double) { return fer; });
                break;
        }
        t.Contour(Rvb(2, 2, 2));
        images.push_back(t.Image());
    }
    return images;
}

// One letter's pixels, rows of '#', drawn at (x, y).
void Lettre(Toile& t, int x, int y, const std::vector<const char*>& lignes, int32_t couleur) {
    for (size_t j = 0; j < lignes.size(); ++j)
        for (int i = 0; lignes[j][i]; ++i)
            if (lignes[j][i] == '#') t.Point(x + i, y + static_cast<int>(j), couleur);
}

std::vector<ImageBlitter> Signes() {
    const int32_t pale = Rvb(28, 26, 20);
    const std::vector<const char*> p = {"##.", "#.#", "#.#", "##.", "#..", "#.."};
    const std::vector<const char*> a = {".#.", "#.#", "#.#", "###", "#.#", "#.#"};
    const std::vector<const char*> t = {"###", ".#.", ".#.", ".#.", ".#.", ".#."};
    Toile points(10, 10), tours(10, 10);
    Lettre(points, 1, 2, p, pale);
    Lettre(points, 6, 2, a, pale);
    Lettre(tours, 4, 2, t, pale);
    return {points.Image(), tours.Image()};
}

bool FabriquerPanneauRegion(const std::string& racine) {
    return Sprite_Ecrire(racine, "region/actions", Ordres()) && Sprite_Ecrire(racine, "region/signes", Signes());
}

}  // namespace

FABRIQUE_ETAPE("panneau_region", FabriquerPanneauRegion);
