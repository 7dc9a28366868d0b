// The sample fort: forty-odd cells square round the middle of the map, its gate to the south.
//   towers (4 x 4)              at the corners (40, 40), (84, 40), (40, 80), (83, 80)
//   plain walls across (4 x 2)  north, y 41, x 44 .. 83
//   plain walls along (2 x 4)   west x 41 and east x 85, y 44 .. 79
//   crenellated walls (4 x 3)   south, y 80 (the walkway, then the wall), x 44 .. 59 and 71 .. 82
//   the gatehouse (11 x 15)     at (60, 69): its passage x 64 .. 66, its portcullis at (64, 80)
// The level loader puts the portcullis (master 433) four cells right and eleven down of the
// gatehouse; the yard inside runs x 43 .. 84, y 43 .. 79, round the map's middle (64, 64).
#include "fort.h"

namespace {

constexpr int TOUR = 415, MUR = 413, MUR_COTE = 414, MUR_CRENELE = 412, PORTE = 411;

std::vector<PieceFort> Poser() {
    std::vector<PieceFort> p = {{TOUR, 40, 40}, {TOUR, 84, 40}, {TOUR, 40, 80}, {TOUR, 83, 80}, {PORTE, 60, 69}};
    for (int x = 44; x <= 80; x += 4) p.push_back({MUR, x, 41});
    for (int y = 44; y <= 76; y += 4) {
        p.push_back({MUR_COTE, 41, y});
        p.push_back({MUR_COTE, 85, y});
    }
    for (int x = 44; x <= 56; x += 4) p.push_back({MUR_CRENELE, x, 80});
    for (int x = 71; x <= 79; x += 4) p.push_back({MUR_CRENELE, x, 80});
    return p;
}

}  // namespace

const std::vector<PieceFort>& Fort__Pieces() {
    static const std::vector<PieceFort> pieces = Poser();
    return pieces;
}

ZoneFort Fort__Zone() { return {40, 40, 87, 83, 64, 66}; }

const std::vector<PieceFort>& Fort__Garnison() {
    static const std::vector<PieceFort> garnison = {{0, 48, 80}, {0, 74, 80}};
    return garnison;
}

const std::vector<PieceFort>& Fort__Engins() {
    static const std::vector<PieceFort> engins = {{141, 30, 54}, {141, 30, 68}, {139, 27, 61}};
    return engins;
}

const std::vector<PieceFort>& Fort__EnginsAssaillants() {
    static const std::vector<PieceFort> engins = {{141, 30, 46}, {139, 20, 96}};
    return engins;
}
