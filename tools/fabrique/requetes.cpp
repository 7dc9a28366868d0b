// The sample sprites of the requesters and of the results screen: the requester's box, the
// speakers' portraits, the results panel with its OK button and five gauges, and the mark of a
// leader lost.
#include <cmath>
#include <string>
#include <vector>

#include "fabrique.h"
#include "sprite_dessin.h"

namespace {

// A framed panel of l x h, dark inside, its hot spot at its centre.
Toile Panneau(int l, int h, int32_t fond, int32_t cadre) {
    Toile t(l, h);
    t.Forme([=](double x, double y) { return x > 2 && y > 2 && x < l - 2 && y < h - 2; },
            [=](double x, double y) {
                // A light grain so the panel does not look flat.
                const int g = static_cast<int>(std::lround(std::sin(x * 0.9) * std::cos(y * 0.7) * 1.5));
                return fond + g * 0x421;
            });
    for (int i = 0; i < 6; ++i) {
        const int32_t c = i == 0 || i == 5 ? Rvb(4, 3, 1) : cadre;
        t.Rectangle(i, i, l - 2 * i, 1, c);
        t.Rectangle(i, h - 1 - i, l - 2 * i, 1, c);
        t.Rectangle(i, i, 1, h - 2 * i, c);
        t.Rectangle(l - 1 - i, i, 1, h - 2 * i, c);
    }
    return t;
}

// The requester's box (453 x 314): the text on the right, a niche for the portrait on the left,
// the speaker's name band below it.
ImageBlitter Boite() {
    Toile t = Panneau(453, 314, Rvb(5, 4, 3), Rvb(20, 15, 6));
    t.Rectangle(30, 60, 140, 180, Rvb(2, 2, 1));
    t.Rectangle(24, 236, 150, 24, Rvb(8, 6, 3));
    return t.Image(226, 157);
}

// A speaker: a head and shoulders in a hood, 130 x 170; the face of the kinds that name no one.
ImageBlitter Portrait() {
    Toile t(130, 170);
    t.Rectangle(0, 0, 130, 170, Rvb(6, 8, 12));
    t.Polygone({{10, 170}, {25, 105}, {65, 88}, {105, 105}, {120, 170}}, [](double, double y) {
        return Rvb(6 + static_cast<int>(y / 40), 3, 3);
    });
    t.Disque(65, 65, 30, Rvb(12, 9, 6));   // the hood
    t.Forme([](double x, double y) { return std::hypot((x - 65) / 20, (y - 70) / 25) <= 1; },
            [](double x, double) { return Rvb(26 - static_cast<int>(std::abs(x - 60) / 4), 19, 13); });
    t.Disque(57, 65, 2.5, Rvb(3, 3, 5));
    t.Disque(73, 65, 2.5, Rvb(3, 3, 5));
    t.Trait(58, 82, 72, 82, 2, Rvb(14, 6, 5));
    t.Rectangle(0, 0, 130, 3, Rvb(20, 15, 6));
    t.Rectangle(0, 167, 130, 3, Rvb(20, 15, 6));
    return t.Image(65, 85);
}

// A colour of 0..31 channels scaled by a light (0.5 dark .. 1.3 bright).
int32_t Teinte(const int (&c)[3], double lumiere) {
    return Rvb(static_cast<int>(std::lround(c[0] * lumiere)), static_cast<int>(std::lround(c[1] * lumiere)),
               static_cast<int>(std::lround(c[2] * lumiere)));
}

enum class Coiffe { Capuche, Casque, Heaume, Cheveux, Orc };

// How a faction's speaker looks: the ground behind him, his clothes and their trim, his skin, his
// headgear and its colour, his hair and beard, and what sets him apart.
struct Visage {
    int fond[3], habit[3], galon[3], peau[3], coiffe[3];
    int poil[3] = {20, 20, 21};
    Coiffe genre;
    bool barbe = false, halo = false, ailes = false, croix = false, plumet = false, yeuxRouges = false;
};

// A speaker's face, lit from the upper left, 130 x 170 like the niche of the requester's box.
ImageBlitter PortraitDe(const Visage& v) {
    Toile t(130, 170);
    t.Forme([](double, double) { return true; },
            [&](double x, double y) { return Teinte(v.fond, 0.55 + 0.35 * (1 - y / 170) - std::abs(x - 65) / 400); });
    if (v.ailes)
        for (int cote : {-1, 1})
            t.Polygone(
                {{65 + cote * 20.0, 110}, {65 + cote * 62.0, 20}, {65 + cote * 64.0, 90}, {65 + cote * 40.0, 140}},
                [&](double x, double y) {
                    return Rvb(28, 28, 30 - static_cast<int>(std::fmod(x + y, 9) < 1.5 ? 6 : 0));
                });
    if (v.halo)
        t.Forme(
            [](double x, double y) {
                const double d = std::hypot((x - 65) / 34, (y - 28) / 9);
                return d <= 1 && d >= 0.7;
            },
            [](double, double) { return Rvb(31, 28, 10); });
    // Shoulders and chest, their trim down the middle.
    t.Polygone({{6, 170}, {20, 112}, {65, 96}, {110, 112}, {124, 170}},
               [&](double x, double y) { return Teinte(v.habit, 1.1 - (x - 20) / 260 - (y - 100) / 300); });
    t.Rectangle(60, 104, 10, 66, Teinte(v.galon, 1.0));
    if (v.croix) {
        t.Rectangle(52, 126, 26, 6, Teinte(v.galon, 1.1));
        t.Rectangle(62, 112, 6, 40, Teinte(v.galon, 1.1));
    }
    // A hood or long hair falls behind the head.
    if (v.genre == Coiffe::Capuche) t.Disque(65, 66, 33, Teinte(v.coiffe, 0.8));
    if (v.genre == Coiffe::Cheveux) t.Disque(65, 62, 27, Teinte(v.poil, 0.9));
    if (v.genre == Coiffe::Orc)
        for (int cote : {-1, 1})
            t.Polygone({{65 + cote * 18.0, 58}, {65 + cote * 40.0, 46}, {65 + cote * 22.0, 74}},
                       [&](double, double) { return Teinte(v.peau, 0.8); });
    // The face.
    const double largeur = v.genre == Coiffe::Orc ? 24 : 20;
    t.Forme([=](double x, double y) { return std::hypot((x - 65) / largeur, (y - 70) / 25) <= 1; },
            [&](double x, double y) { return Teinte(v.peau, 1.15 - std::abs(x - 58) / 70 - (y - 70) / 160); });
    const int32_t oeil = v.yeuxRouges ? Rvb(31, 4, 2) : Rvb(3, 3, 5);
    t.Disque(57, 66, 2.5, oeil);
    t.Disque(73, 66, 2.5, oeil);
    t.Trait(53, 60, 61, 61, 1.5, Teinte(v.peau, 0.5));   // brows
    t.Trait(69, 61, 77, 60, 1.5, Teinte(v.peau, 0.5));
    t.Trait(65, 68, 64, 76, 1.5, Teinte(v.peau, 0.75));   // nose
    if (v.genre == Coiffe::Orc) {
        t.Trait(56, 85, 74, 85, 2.5, Rvb(8, 3, 3));
        t.Trait(57, 86, 56, 79, 2.5, Rvb(30, 29, 24));   // tusks
        t.Trait(73, 86, 74, 79, 2.5, Rvb(30, 29, 24));
    } else {
        t.Trait(59, 84, 71, 84, 2, Rvb(16, 7, 6));
    }
    if (v.barbe)
        t.Forme(
            [](double x, double y) {
                return y > 80 && std::hypot((x - 65) / 19, (y - 84) / 22) <= 1 && !(y < 86 && std::abs(x - 65) < 6);
            },
            [&](double, double y) { return Teinte(v.poil, 1.0 - (y - 80) / 120); });
    switch (v.genre) {
        case Coiffe::Capuche:   // the hood's rim round the face
            t.Forme(
                [](double x, double y) {
                    const double d = std::hypot((x - 65) / 27, (y - 66) / 32);
                    return d <= 1 && d >= 0.82 && y < 96;
                },
                [&](double x, double) { return Teinte(v.coiffe, 1.1 - std::abs(x - 50) / 90); });
            break;
        case Coiffe::Casque:   // a round cap, its brim and a nose guard
            t.Forme([](double x, double y) { return y < 58 && std::hypot((x - 65) / 23, (y - 58) / 24) <= 1; },
                    [&](double x, double) { return Teinte(v.coiffe, 1.25 - std::abs(x - 55) / 50); });
            t.Rectangle(41, 55, 48, 5, Teinte(v.coiffe, 0.8));
            t.Rectangle(63, 58, 4, 14, Teinte(v.coiffe, 0.9));
            break;
        case Coiffe::Heaume:   // a great helm over the whole head, its eye slit and breaths
            t.Forme(
                [](double x, double y) { return std::hypot((x - 65) / 24, (y - 68) / 30) <= 1 && y < 96; },
                [&](double x, double y) { return Teinte(v.coiffe, 1.25 - std::abs(x - 55) / 45 - (y - 40) / 200); });
            t.Rectangle(44, 64, 42, 5, Rvb(2, 2, 3));
            t.Rectangle(63, 69, 4, 22, Teinte(v.galon, 1.0));
            for (int y = 74; y < 90; y += 5) t.Rectangle(72, y, 8, 2, Rvb(3, 3, 4));
            break;
        case Coiffe::Cheveux:   // hair over the brow
            t.Forme([](double x, double y) { return y < 56 && std::hypot((x - 65) / 22, (y - 56) / 16) <= 1; },
                    [&](double x, double) { return Teinte(v.poil, 1.1 - std::abs(x - 58) / 60); });
            break;
        case Coiffe::Orc:   // a crude iron cap
            t.Forme([](double x, double y) { return y < 54 && std::hypot((x - 65) / 25, (y - 54) / 18) <= 1; },
                    [&](double x, double) { return Teinte(v.coiffe, 1.0 - std::abs(x - 55) / 60); });
            break;
    }
    if (v.plumet)
        t.Forme([](double x, double y) { return y < 40 && std::hypot((x - 70) / 12, (y - 24) / 18) <= 1 && x > 62; },
                [&](double, double y) { return Teinte(v.galon, 1.2 - y / 80); });
    t.Rectangle(0, 0, 130, 3, Rvb(20, 15, 6));
    t.Rectangle(0, 167, 130, 3, Rvb(20, 15, 6));
    return t.Image(65, 85);
}

// The speakers of the sample, each in his faction's colours (the Empire red, the Justice white
// and blue, the Lumiere gold, the Morvane purple and black): their sprite files, which ini/mv.ini
// gives their requester kinds.
struct Orateur {
    const char* fichier;
    Visage visage;
};
const Orateur ORATEURS[] = {
    {"portraits/mage_empire",
     {.fond = {16, 4, 4}, .habit = {24, 4, 3}, .galon = {28, 22, 6}, .peau = {26, 19, 14}, .coiffe = {24, 5, 4},
      .genre = Coiffe::Capuche, .barbe = true}},
    {"portraits/soldat_empire",
     {.fond = {14, 6, 4}, .habit = {25, 5, 4}, .galon = {20, 20, 22}, .peau = {25, 18, 13}, .coiffe = {20, 20, 22},
      .genre = Coiffe::Casque, .plumet = true}},
    {"portraits/inquisiteur",
     {.fond = {5, 8, 18}, .habit = {27, 27, 28}, .galon = {6, 10, 24}, .peau = {24, 18, 14}, .coiffe = {28, 28, 29},
      .genre = Coiffe::Capuche, .croix = true}},
    {"portraits/paladin",
     {.fond = {6, 10, 20}, .habit = {28, 28, 29}, .galon = {8, 12, 26}, .peau = {24, 18, 14}, .coiffe = {21, 22, 25},
      .genre = Coiffe::Heaume, .croix = true}},
    {"portraits/ange",
     {.fond = {12, 18, 28}, .habit = {29, 29, 30}, .galon = {30, 27, 10}, .peau = {29, 23, 18}, .coiffe = {30, 26, 12},
      .poil = {30, 26, 12}, .genre = Coiffe::Cheveux, .halo = true, .ailes = true}},
    {"portraits/garde_lumiere",
     {.fond = {18, 14, 4}, .habit = {29, 24, 8}, .galon = {30, 30, 28}, .peau = {27, 20, 15}, .coiffe = {30, 25, 8},
      .genre = Coiffe::Casque, .plumet = true}},
    {"portraits/pretre_noir",
     {.fond = {10, 3, 14}, .habit = {8, 3, 12}, .galon = {22, 4, 26}, .peau = {19, 18, 20}, .coiffe = {4, 3, 6},
      .genre = Coiffe::Capuche, .yeuxRouges = true}},
    {"portraits/orc",
     {.fond = {9, 4, 12}, .habit = {18, 5, 22}, .galon = {12, 10, 8}, .peau = {12, 20, 8}, .coiffe = {12, 12, 13},
      .genre = Coiffe::Orc, .yeuxRouges = true}},
    {"portraits/orv",
     {.fond = {6, 9, 14}, .habit = {8, 12, 24}, .galon = {26, 22, 8}, .peau = {26, 19, 14}, .coiffe = {22, 22, 23},
      .genre = Coiffe::Cheveux, .barbe = true}},
};

// The results: frame 0 the panel, 1 and 2 the OK button (2 lit), then five gauges of 21 frames
// each (a bar of 0 to 20 steps). A gauge's hot spot is at its left, below the bar: its value's
// text, written 2 pixels higher and lower, stands under the bar. The panel labels the gold won
// and the experience gained, whose numbers the screen writes at x 93 under the battle's length.
std::vector<ImageBlitter> Bilan() {
    std::vector<ImageBlitter> images;
    Toile panneau = Panneau(620, 460, Rvb(4, 4, 5), Rvb(18, 16, 8));
    const int32_t texte = Rvb(28, 27, 22), ombre = Rvb(1, 1, 1);
    // Panel coordinates are the screen's less (10, 10).
    Toile_Texte(panneau, 30, 409, "OR :", 2, texte, ombre);
    Toile_Texte(panneau, 30, 434, "XP :", 2, texte, ombre);
    images.push_back(panneau.Image(310, 230));
    for (bool allume : {false, true}) {
        Toile b(44, 44);
        b.Disque(22, 22, 20, allume ? Rvb(28, 24, 8) : Rvb(16, 13, 5));
        b.Trait(12, 23, 19, 30, 4, Rvb(4, 20, 4));
        b.Trait(19, 30, 32, 14, 4, Rvb(4, 20, 4));
        b.Contour(Rvb(2, 2, 1));
        images.push_back(b.Image(22, 22));
    }
    const int32_t couleurs[5] = {Rvb(26, 6, 4), Rvb(6, 22, 6), Rvb(28, 24, 6), Rvb(8, 12, 28), Rvb(20, 8, 26)};
    for (int32_t c : couleurs)
        for (int pas = 0; pas <= 20; ++pas) {
            Toile g(204, 14);
            g.Rectangle(0, 0, 204, 14, Rvb(2, 2, 2));
            g.Rectangle(2, 2, pas * 10, 10, c);
            images.push_back(g.Image(0, 17));
        }
    return images;
}

ImageBlitter Marque() {
    Toile t(20, 20);
    t.Trait(3, 3, 17, 17, 4, Rvb(28, 3, 2));
    t.Trait(17, 3, 3, 17, 4, Rvb(28, 3, 2));
    t.Contour(Rvb(2, 1, 1));
    return t.Image(10, 10);
}

bool FabriquerRequetes(const std::string& racine) {
    bool ok = true;
    ok &= Sprite_Ecrire(racine, "requester", {Boite()});
    ok &= Sprite_Ecrire(racine, "portrait", {Portrait()});
    for (const Orateur& o : ORATEURS) ok &= Sprite_Ecrire(racine, o.fichier, {PortraitDe(o.visage)});
    ok &= Sprite_Ecrire(racine, "bilan", Bilan());
    ok &= Sprite_Ecrire(racine, "marque_bilan", {Marque()});
    return ok;
}

}  // namespace

FABRIQUE_ETAPE("requetes", FabriquerRequetes);
