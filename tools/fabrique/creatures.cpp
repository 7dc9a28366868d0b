// The sample's flying creatures in "sprite/creatures": the dragon and the archangel, seen from the
// battle's three-quarter view in 8 directions of 12 frames (direction x 12 + frame, 0 facing up
// the screen, then clockwise): flying (dpl), attacking (att) and dying (mor); the archangel's
// coming down from the sky in 24 frames (app); and the Empire's dragon rider, drawn over the dragon
// with the same frame, in its flying (cavalier) and attacking (cavalier_att) poses.
//
// The creatures fly: the hot spot lies below and to the right of the body, so that the body is
// drawn up and to the left of the cells it stands on, its shadow (the same frame shaded, drawn by
// the game further down and right) on the other side.
// Indexed sprites: palette entries 0..31 are the player's colour (the master's R V B).
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "fabrique.h"
#include "profondeur.h"
#include "sprite_dessin.h"

namespace {

constexpr double PI = std::numbers::pi;

enum : int32_t { JOUEUR = 0, CONTOUR = 32, VENTRE = 33, OS = 41, FEU = 49, METAL = 57, PEAU = 65, BLANC = 73, OR = 81, CUIR = 89 };

std::vector<uint16_t> Palette() {
    return PaletteRampes({
        {30, 25, 12},   // belly
        {29, 27, 22},   // horn and claw
        {31, 18, 3},    // fire
        {26, 27, 29},   // metal
        {31, 23, 17},   // skin
        {31, 31, 30},   // feathers
        {31, 26, 6},    // gold
        {20, 13, 7},    // leather
    });
}

// A point of the creature's own space: u forward, v to its right, h up.
struct P3 {
    double u, v, h;
};
P3 operator+(P3 a, P3 b) { return {a.u + b.u, a.v + b.v, a.h + b.h}; }

// The three-quarter view of a creature facing direction d (0..7) round the canvas point (cx, cy),
// its sizes times k.
struct Projection {
    double s, c, cx, cy, k;
    Projection(int d, double x, double y, double echelle = 1)
        : s(std::sin(d * PI / 4)), c(std::cos(d * PI / 4)), cx(x), cy(y), k(echelle) {}
    // Screen x, y and the depth (larger nearer the viewer).
    double X(P3 p) const { return cx + k * (p.u * s + p.v * c); }
    double Y(P3 p) const { return cy + k * ((-p.u * c + p.v * s) * 0.55 - p.h); }
    double Z(P3 p) const { return -p.u * c + p.v * s + p.h * 0.01; }
};

// The entries of a colour's ramp: the player's colour has 32, the others 8.
int Pas(int32_t rampe) { return rampe == JOUEUR ? 32 : 8; }

// A lit ball of a ramp.
void Boule(FileProfondeur& f, const Projection& pr, P3 c, double rayon, int32_t rampe, double biais = 0) {
    const double x = pr.X(c), y = pr.Y(c), r = rayon * pr.k;
    const int pas = Pas(rampe);
    f.Ajouter(pr.Z(c) + biais, [=](Toile& t) {
        t.Forme([=](double px, double py) { return (px - x) * (px - x) + (py - y) * (py - y) <= r * r; },
                [=](double px, double py) {
                    return Rampe(rampe, pas, std::clamp(0.8 - 0.45 * ((px - x) + (py - y)) / (r * 1.4), 0.05, 1.0));
                });
    });
}

// A limb between two points, dark rim and lit core.
void Membre(FileProfondeur& f, const Projection& pr, P3 a, P3 b, double epaisseur, int32_t rampe, double biais = 0) {
    const double xa = pr.X(a), ya = pr.Y(a), xb = pr.X(b), yb = pr.Y(b), ep = epaisseur * pr.k;
    const int pas = Pas(rampe);
    f.Ajouter((pr.Z(a) + pr.Z(b)) / 2 + biais, [=](Toile& t) {
        t.Trait(xa, ya, xb, yb, ep, Rampe(rampe, pas, 0.35));
        if (ep > 2) t.Trait(xa - ep * 0.15, ya - ep * 0.15, xb - ep * 0.15, yb - ep * 0.15, ep * 0.5, Rampe(rampe, pas, 0.8));
    });
}

// A flat shape (wing, cloth), lit by how high its points stand.
void Voile(FileProfondeur& f, const Projection& pr, const std::vector<P3>& points, int32_t rampe, double lumiere, double biais = 0) {
    std::vector<std::pair<double, double>> sommets;
    double z = 0;
    for (const P3& p : points) {
        sommets.emplace_back(pr.X(p), pr.Y(p));
        z += pr.Z(p);
    }
    z /= static_cast<double>(points.size());
    const int pas = Pas(rampe);
    f.Ajouter(z + biais, [=](Toile& t) {
        t.Polygone(sommets, [=](double, double y) { return Rampe(rampe, pas, std::clamp(lumiere - (y - sommets[0].second) * 0.01, 0.1, 1.0)); });
        for (size_t i = 0; i + 1 < sommets.size(); ++i)
            t.Trait(sommets[i].first, sommets[i].second, sommets[i + 1].first, sommets[i + 1].second, 1.1, Rampe(rampe, pas, lumiere * 0.6));
    });
}

enum class Anim { Vol, Attaque, Mort, Apparition };

// ---- the dragon

// The canvas holds the wings at the top of their beat; the body turns round (DRAGON_CX, DRAGON_CY).
// The hot spot lies 76 pixels right of and 72 below that centre: the body facing the viewer and its
// shadow, drawn 76 right and 68 down by the bestiary, both stand inside the bestiary's picture box.
constexpr int DRAGON_L = 160, DRAGON_H = 160, DRAGON_CX = 80, DRAGON_CY = 112;
constexpr int DRAGON_X = DRAGON_CX + 76, DRAGON_Y = DRAGON_CY + 72;

// The dragon's pose at a frame: its height, how far its head reaches, its wings' beat, its fall.
struct PoseDragon {
    double hauteur, battement, tete, chute, souffle;
};

PoseDragon Pose(Anim anim, int i) {
    const double phase = i * 2 * PI / 12;
    PoseDragon p{0, std::sin(phase), 0, 0, 0};
    p.hauteur = 1.5 * std::sin(phase + 0.6);
    if (anim == Anim::Attaque) {
        // The head draws back, then lunges with a breath of fire.
        p.tete = i < 4 ? -i * 1.2 : i < 9 ? 4 : 4 - (i - 8) * 1.5;
        p.souffle = i >= 4 && i <= 9 ? std::sin((i - 3) * PI / 7) : 0;
        p.battement = 0.6 * std::sin(phase * 0.5);
    } else if (anim == Anim::Mort) {
        p.chute = std::min(1.0, i / 8.0);
        p.battement = (1 - p.chute) * std::sin(phase * 2);
        p.hauteur = -p.chute * 26;
    }
    return p;
}

Projection VueDragon(int d, const PoseDragon& p) { return Projection(d, DRAGON_CX, DRAGON_CY - p.hauteur * 1.4, 1.4); }

// The rider's seat on the dragon's back.
P3 Selle() { return {1, 0, 13}; }

Toile Dragon(Anim anim, int d, int i) {
    Toile t(DRAGON_L, DRAGON_H);
    const PoseDragon p = Pose(anim, i);
    const Projection pr = VueDragon(d, p);
    FileProfondeur f(t);
    const double couche = p.chute * 0.6;   // rolling on its side as it falls
    // The body, the neck rising to the head, the tail sweeping back.
    for (int k = 0; k < 5; ++k) Boule(f, pr, {8.0 - k * 5, 0, 10 - k * 0.3 - couche * k}, 9 - std::abs(k - 1.5), JOUEUR);
    Boule(f, pr, {6, 0, 5}, 7, VENTRE, -0.3);
    P3 cou = {12, 0, 14};
    for (int k = 1; k <= 4; ++k) {
        const P3 n = {12 + k * 4.0 + p.tete * k / 4, 0, 14 + k * 3.5 - p.chute * k * 4};
        Membre(f, pr, cou, n, 6 - k * 0.6, JOUEUR);
        cou = n;
    }
    const P3 tete = cou + P3{4, 0, 1};
    Boule(f, pr, tete, 5, JOUEUR, 0.2);
    Membre(f, pr, tete, tete + P3{6, 0, -2}, 4, JOUEUR, 0.25);   // the snout
    for (int c : {-1, 1}) {
        Membre(f, pr, tete + P3{-1, 2.0 * c, 3}, tete + P3{-7, 4.0 * c, 9}, 1.6, OS, 0.3);   // horns
        Boule(f, pr, tete + P3{2, 2.4 * c, 2}, 1.1, FEU + 7, 0.4);                            // eyes
    }
    P3 queue = {-12, 0, 9};
    for (int k = 1; k <= 6; ++k) {
        const P3 n = {-12 - k * 5.0, 3 * std::sin(i * PI / 6 + k * 0.8) * (1 - p.chute), 9 - k * 1.2};
        Membre(f, pr, queue, n, 6 - k * 0.8, JOUEUR, -0.2);
        queue = n;
    }
    Membre(f, pr, queue, queue + P3{-3, 0, 3}, 2, OS, -0.2);
    // Legs tucked under the belly, claws forward.
    for (int c : {-1, 1})
        for (double u : {6.0, -6.0}) {
            const P3 a = {u, 4.0 * c, 6}, b = {u + 3, 5.0 * c, 0 + p.chute * 2};
            Membre(f, pr, a, b, 3.2, JOUEUR, -0.1);
            Membre(f, pr, b, b + P3{2.5, 0, -0.5}, 1.4, OS, -0.05);
        }
    // The wings: a bone from the shoulder to the elbow and the tip, the membrane between.
    for (int c : {-1, 1}) {
        const double leve = p.battement * 16;
        const P3 epaule = {6, 5.0 * c, 14}, coude = {2, 20.0 * c, 20 + leve}, pointe = {-10, 34.0 * c, 14 + leve * 1.4};
        const P3 arriere = {-16, 10.0 * c, 10 + leve * 0.4};
        Voile(f, pr, {epaule, coude, pointe, {-8, 26.0 * c, 10 + leve}, arriere}, JOUEUR, 0.55 + p.battement * 0.15, c * 0.5);
        Membre(f, pr, epaule, coude, 2.6, JOUEUR, c * 0.5 + 0.1);
        Membre(f, pr, coude, pointe, 1.8, OS, c * 0.5 + 0.1);
    }
    // The breath of fire before the snout.
    if (p.souffle > 0)
        for (int k = 1; k <= 7; ++k) {
            const double l = k * 5 * p.souffle;
            Boule(f, pr, tete + P3{8 + l, std::sin(k * 1.7 + i) * k * 0.5, -1 - k * 0.8}, 2 + k * 0.7 * p.souffle, FEU, 1 + k * 0.01);
        }
    f.Dessiner();
    t.Contour(CONTOUR);
    return t;
}

// The Empire's rider, his lance and his red cloak, on the dragon's back.
Toile Cavalier(Anim anim, int d, int i) {
    Toile t(DRAGON_L, DRAGON_H);
    const PoseDragon p = Pose(anim, i);
    const Projection pr = VueDragon(d, p);
    FileProfondeur f(t);
    const P3 s = Selle();
    const double elan = anim == Anim::Attaque ? std::max(0.0, p.tete) : 0;
    Boule(f, pr, s + P3{0, 0, 3}, 3.2, METAL);
    Boule(f, pr, s + P3{0.5, 0, 8}, 2.6, METAL, 0.1);                   // helmet
    Boule(f, pr, s + P3{-0.5, 0, 10.5}, 1.2, OR, 0.15);                 // crest
    Voile(f, pr, {s + P3{-1, -2.5, 6}, s + P3{-1, 2.5, 6}, s + P3{-7, 4, 2 + p.battement}, s + P3{-7, -4, 2 + p.battement}}, FEU, 0.6, -0.5);
    Membre(f, pr, s + P3{1, 2.5, 4}, s + P3{10 + elan * 2, 3, 6 - elan}, 1.3, METAL, 0.3);   // lance
    for (int c : {-1, 1}) Membre(f, pr, s + P3{0, 2.0 * c, 1}, s + P3{2, 4.5 * c, -2}, 1.8, METAL, 0.05);
    f.Dessiner();
    t.Contour(CONTOUR);
    return t;
}

// ---- the archangel

// As the dragon: the canvas holds the raised wings, the hot spot 49 right of and 52 below the
// body's centre (ANGE_CX, ANGE_CY).
constexpr int ANGE_L = 72, ANGE_H = 104, ANGE_CX = 36, ANGE_CY = 88;
constexpr int ANGE_X = ANGE_CX + 49, ANGE_Y = ANGE_CY + 52;

Toile Archange(Anim anim, int d, int i) {
    Toile t(ANGE_L, ANGE_H);
    const double phase = i * 2 * PI / 12;
    const double chute = anim == Anim::Mort ? std::min(1.0, i / 9.0) : 0;
    const double flottement = 1.5 * std::sin(phase) - chute * 14;
    const Projection pr(d, ANGE_CX, ANGE_CY - flottement * 1.2, 1.2);
    FileProfondeur f(t);
    const double battement = anim == Anim::Mort ? (1 - chute) * std::sin(phase) : std::sin(phase);
    // Robe and body, then the head, the halo above it.
    Voile(f, pr, {{0, -3, 26}, {0, 3, 26}, {-1, 6, 4}, {1, 0, 2}, {-1, -6, 4}}, JOUEUR, 0.75);
    Boule(f, pr, {0, 0, 24}, 4.2, JOUEUR, 0.05);
    Boule(f, pr, {0.3, 0, 31}, 3.4, PEAU, 0.2);
    Boule(f, pr, {-0.6, 0, 33}, 3.2, OR, 0.15);   // hair
    f.Ajouter(pr.Z({0, 0, 38}) + 0.4, [&](Toile& tt) {
        const double x = pr.X({0, 0, 38}), y = pr.Y({0, 0, 38}), k2 = pr.k * pr.k;
        tt.Forme([=](double px, double py) {
                     const double e = ((px - x) * (px - x) / 25 + (py - y) * (py - y) / 4) / k2;
                     return e <= 1 && e >= 0.45;
                 },
                 [](double, double) { return OR + 7; });
    });
    // Wings of white feathers from the shoulders.
    for (int c : {-1, 1}) {
        const double leve = battement * 10 * (1 - chute);
        const P3 epaule = {-1.5, 3.0 * c, 26}, coude = {-4, 14.0 * c, 34 + leve}, pointe = {-6, 24.0 * c, 30 + leve * 1.6};
        Voile(f, pr, {epaule, coude, pointe, {-7, 20.0 * c, 16 + leve}, {-4, 8.0 * c, 12}}, BLANC, 0.85, -0.6);
        for (int k = 0; k < 3; ++k) Membre(f, pr, coude + P3{-1.0 * k, -2.0 * c * k, -3.0 * k}, pointe + P3{-1.0 * k, -1.0 * c * k, -6.0 * k}, 1, BLANC + 2, -0.55);
    }
    // The sword: held high while flying, swung down in the attack.
    double a = 0.6;
    if (anim == Anim::Attaque) a = i < 5 ? 0.6 + i * 0.25 : i < 8 ? 1.6 - (i - 5) * 1.0 : -1.4 + (i - 8) * 0.5;
    const P3 main = {2.5, 5, 20};
    const P3 bout = main + P3{12 * std::sin(a), 1, 12 * std::cos(a)};
    Membre(f, pr, {0, 4.2, 25}, main, 2.2, JOUEUR, 0.3);
    Boule(f, pr, main, 1.4, PEAU, 0.35);
    Membre(f, pr, main, bout, 1.8, METAL, 0.4);
    Membre(f, pr, main + P3{0, -1.6, 0}, main + P3{0, 1.6, 0}, 1.3, OR, 0.45);
    Membre(f, pr, {0, -4.2, 25}, {2, -6, 19}, 2.2, JOUEUR, -0.1);
    f.Dessiner();
    t.Contour(CONTOUR);
    // The last frames of the death fade into light: fewer and fewer of the drawn pixels stay.
    if (anim == Anim::Mort && i >= 8)
        for (int y = 0; y < t.hauteur; ++y)
            for (int x = 0; x < t.largeur; ++x)
                if (t.Lire(x, y) >= 0 && (x * 7 + y * 13) % 5 < i - 7) t.Point(x, y, -1);
    return t;
}

// Coming down from the sky: a column of light, the archangel forming in it from the head down.
Toile Apparition(int i) {
    Toile t = Archange(Anim::Vol, 5, i % 12);
    const double montre = std::clamp((i - 6) / 14.0, 0.0, 1.0);
    for (int y = 0; y < t.hauteur; ++y)
        for (int x = 0; x < t.largeur; ++x)
            if (y > montre * t.hauteur) t.Point(x, y, -1);
    const double largeur = 4 + 10 * std::sin(std::min(1.0, i / 12.0) * PI / 2) * (i < 20 ? 1 : (24 - i) / 4.0);
    for (int y = 0; y < t.hauteur; ++y)
        for (int x = 0; x < t.largeur; ++x)
            if (t.Lire(x, y) < 0 && std::abs(x - ANGE_CX) < largeur * (0.6 + 0.4 * y / t.hauteur) && (x + y * 3 + i) % 4 != 0)
                t.Point(x, y, BLANC + 7 - std::abs(x - ANGE_CX) * 6 / static_cast<int>(largeur + 1));
    return t;
}

std::vector<ImageBlitter> Images(const std::function<Toile(int, int)>& image, int pointX, int pointY) {
    std::vector<ImageBlitter> images;
    for (int d = 0; d < 8; ++d)
        for (int i = 0; i < 12; ++i) images.push_back(image(d, i).Image(pointX, pointY));
    return images;
}

bool FabriquerCreatures(const std::string& racine) {
    const std::vector<uint16_t> palette = Palette();
    bool ok = true;
    const auto ecrire = [&](const char* nom, Anim anim, Toile (*dessin)(Anim, int, int), int x, int y) {
        ok &= Sprite_Ecrire(racine, std::string("creatures/") + nom, Images([&](int d, int i) { return dessin(anim, d, i); }, x, y), &palette);
    };
    ecrire("dragon_dpl", Anim::Vol, Dragon, DRAGON_X, DRAGON_Y);
    ecrire("dragon_att", Anim::Attaque, Dragon, DRAGON_X, DRAGON_Y);
    ecrire("dragon_mor", Anim::Mort, Dragon, DRAGON_X, DRAGON_Y);
    ecrire("dragon_cavalier", Anim::Vol, Cavalier, DRAGON_X, DRAGON_Y);
    ecrire("dragon_cavalier_att", Anim::Attaque, Cavalier, DRAGON_X, DRAGON_Y);
    ecrire("archange_dpl", Anim::Vol, Archange, ANGE_X, ANGE_Y);
    ecrire("archange_att", Anim::Attaque, Archange, ANGE_X, ANGE_Y);
    ecrire("archange_mor", Anim::Mort, Archange, ANGE_X, ANGE_Y);
    std::vector<ImageBlitter> apparition;
    for (int i = 0; i < 24; ++i) apparition.push_back(Apparition(i).Image(ANGE_X, ANGE_Y));
    ok &= Sprite_Ecrire(racine, "creatures/archange_app", apparition, &palette);
    return ok;
}

}  // namespace

FABRIQUE_ETAPE("creatures", FabriquerCreatures);
