/*
 * A 96 by 96 minimap of the 128 by 128 cell level is kept in two buffers. One is a terrain
 * picture, built once per level from the material and altitude grids and shaded through a sprite.
 * The other is an overlay of units, scenery and the view frame, rebuilt on demand.
 * CarteReduite_Creation must run first, as it allocates both buffers; CarteReduite_MiseAJour
 * clears the leaders' markers, refills the overlay and draws the frame. CarteReduite_Affichage
 * rebuilds the overlay when the screen size has changed since the last build, merges overlay and
 * picture byte by byte into the back buffer inside the frame sprite, and animates the markers.
 */
#include "scene/carte_reduite.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/ecran.h"
#include "foundation/objetsgfx.h"
#include "shell/conditions.h"   // TableAttaque
#include "shell/routeur.h"
#include "shell/selection.h"    // GroupesSelection__AffichageMiniCarte
#include "shell/trame.h"
#include "world/grilles.h"
#include "world/niveau.h"
#include "world/objets.h"

uint16_t* CarteReduiteImage = nullptr;
uint16_t* CarteReduiteCalque = nullptr;
int32_t CarteReduiteTaille = 96, CarteReduiteLargeur = 96;
int32_t CarteReduiteX = 504, CarteReduiteY = 360;
int32_t CarteReduiteDecalageX = 0, CarteReduiteDecalageY = 0;
// 0.75 pixel per cell: cell 100 lands on pixel 75.
float CarteReduiteEchelleX = 96 / 128.0f, CarteReduiteEchelleY = 96 / 128.0f;
// The view frame's size in pixels: at 640 by 480, 640/24 = 26 and 26*0.75 = 19.5 give 19, and
// 480/24 = 20 gives 15.
int32_t CarteReduiteCadreLargeur = 19, CarteReduiteCadreHauteur = 15;
int32_t CarteReduiteCadreX = 0, CarteReduiteCadreY = 0;
std::array<MarqueurCarte, MARQUEURS_CARTE> CarteReduiteMarqueurs{};

namespace {

constexpr int COTE = 96;
constexpr int OBJET_CADRE = 903;
constexpr int OBJET_OMBRAGE = 904;
constexpr int OBJET_MARQUEUR = 1346;
constexpr uint16_t BLANC = 0xFFFF;
// 106 pixels: the picture sits 5 pixels inside the frame sprite on each side.
constexpr int32_t COTE_CADRE = COTE + 10;   // the frame's sprite round the image

// The screen size the overlay was last built for; -1 when none was built for the level.
int32_t CalqueLargeurEcran = -1, CalqueHauteurEcran = -1;

struct Rvb {
    uint8_t r, g, b;
};

// A letter's place in this string is its row in COULEURS_MATIERES; the four columns are altitude
// levels 0 to 3.
constexpr char MATIERES[] = "EHLNPST";
constexpr Rvb COULEURS_MATIERES[7][4] = {
    {{0, 136, 239}, {10, 141, 240}, {20, 145, 240}, {30, 150, 241}},       // E
    {{63, 88, 15}, {71, 95, 24}, {78, 101, 34}, {86, 108, 43}},            // H
    {{208, 48, 32}, {210, 56, 41}, {212, 64, 49}, {214, 72, 58}},          // L
    {{207, 231, 239}, {209, 232, 240}, {211, 233, 240}, {213, 234, 241}},  // N
    {{111, 88, 79}, {117, 95, 86}, {122, 101, 93}, {128, 108, 100}},       // P
    {{160, 152, 112}, {164, 156, 118}, {167, 160, 123}, {171, 164, 129}},  // S
    {{79, 63, 47}, {86, 71, 55}, {93, 78, 63}, {100, 86, 71}},             // T
};
constexpr Rvb COULEURS_CATEGORIES[10] = {{235, 16, 0},   {41, 178, 235}, {221, 217, 207}, {157, 193, 59}, {194, 177, 96},
                                         {36, 188, 61},  {105, 105, 105}, {194, 32, 32},  {200, 200, 200}, {146, 0, 123}};
constexpr Rvb COULEURS_ARBRES[4] = {{25, 50, 26}, {27, 70, 28}, {57, 82, 57}, {50, 103, 51}};
constexpr Rvb COULEUR_BATIMENT = {9, 9, 9};

uint16_t Couleur(const Rvb& c) { return CarteReduite_Couleur555(c.r, c.g, c.b); }

// The [ALTITUDE] level of a cell, held to the four levels the colours have.
int Altitude(int x, int y) {
    if (GrilleAltitude == nullptr) return 0;
    // The altitude grid is 32 wide, one value per 4 by 4 cells: cell (10, 7) reads index 1*32 + 2
    // = 34.
    return std::clamp(GrilleAltitude[(y / 4) * 32 + x / 4], 0, 3);
}

const Objet* ObjetGrille(const int32_t* grille, int x, int y) {
    if (grille == nullptr) return nullptr;
    const int32_t o = grille[y * 128 + x];
    // Index 0, and anything outside the object table, give no object.
    return o > 0 && o < NOMBRE_OBJETS ? &TableObjets[static_cast<size_t>(o)] : nullptr;
}

// The marker slot of a leader's master type, -1 for none.
int SlotMarqueur(int type) {
    // Nine master types map to slots 0 to 8.
    switch (type) {
        case 5: return 0;
        case 120: return 1;
        case 121: return 2;
        case 376: return 3;
        case 122: return 4;
        case 123: return 5;
        case 124: return 6;
        case 125: return 7;
        case 374: return 8;
        default: return -1;
    }
}

// A unit's dot is kept this many pixels inside the picture's edges: clear of the frame and of the
// shade of the picture's rounded corners, where it could not be told from them.
constexpr int MARGE_UNITES = 3;

// The overlay colour of a cell, 0 for none; `unite` tells a unit's (or a flyer's).
uint16_t CouleurCase(int x, int y, bool& unite) {
    uint16_t c = 0;
    unite = false;
    const Objet* u = ObjetGrille(GrilleUnites, x, y);
    if (u != nullptr) {
        switch (u->famille) {
            // These families show their category's colour and count as units; a category outside 0
            // to 9 leaves the colour 0 and the cell not a unit.
            case 0: case 5: case 18: case 19:
                if (u->categorie >= 0 && u->categorie <= 9) c = Couleur(COULEURS_CATEGORIES[u->categorie]);
                unite = c != 0;
                if (u->categorie == 9) {
                    const int slot = SlotMarqueur(u->typeMaitre);
                    if (slot >= 0) {
                        MarqueurCarte& m = CarteReduiteMarqueurs[static_cast<size_t>(slot)];
                        m.x = x;
                        m.y = y;
                        // Type 1 for army 0 when TableAttaque[0][0] is 1, otherwise 2; a later
                        // cell with the same master type overwrites the slot.
                        m.type = u->armee == 0 && TableAttaque[0][0] == 1 ? 1 : 2;
                    }
                }
                break;
            case 1: c = Couleur(COULEUR_BATIMENT); break;
            case 2:
                // Class 22 takes the tree colour of its altitude, class 24 takes none, and any
                // other class takes the building colour.
                if (u->classe == 22) c = Couleur(COULEURS_ARBRES[Altitude(x, y)]);
                else if (u->classe != 24) c = Couleur(COULEUR_BATIMENT);
                break;
            case 3: c = Couleur(COULEURS_ARBRES[Altitude(x, y)]); break;
            default: break;
        }
    }
    const Objet* a = ObjetGrille(GrilleAir, x, y);
    if (a != nullptr) {
        // What stands above a unit without flying (the upper part of a wall or tower its
        // garrison holds) hides the cell but not the unit.
        if (a->famille != 6 && a->famille != 21) return unite ? c : 0;
        // A ground-standing object in the air grid has already removed any building or tree colour
        // above; a flyer with a category in range replaces whatever the ground cell gave.
        if (a->categorie >= 0 && a->categorie <= 9) {
            c = Couleur(COULEURS_CATEGORIES[a->categorie]);
            unite = true;
        }
    }
    return c;
}

}  // namespace

uint16_t CarteReduite_Couleur555(int r, int g, int b) {
    // Each channel is held to 0..255 and cut to five bits: (255, 128, 0) gives 31, 16, 0, that is
    // 0x7E00.
    const auto canal = [](int c) { return std::min(std::max(c, 0) / 8, 31); };
    return static_cast<uint16_t>(canal(r) << 10 | canal(g) << 5 | canal(b));
}

uint16_t CarteReduite_CouleurMatiere(uint8_t matiere, int altitude) {
    // The zero test comes first because strchr would match the string's terminator for 0, giving
    // row 7, past the table.
    const char* p = matiere != 0 ? std::strchr(MATIERES, matiere) : nullptr;
    if (p == nullptr) return 0;
    return Couleur(COULEURS_MATIERES[p - MATIERES][std::clamp(altitude, 0, 3)]);
}

// 16 pixels in from the screen's right edge: 624 on a 640-pixel screen.
int32_t CarteReduite__Droite() { return LargeurEcran - 16; }

bool CarteReduite__Couvre(int32_t x, int32_t y) {
    // The test covers the frame sprite's whole 106-pixel square, not only the picture.
    return x >= CarteReduiteX && x < CarteReduiteX + COTE_CADRE && y >= CarteReduiteY && y < CarteReduiteY + COTE_CADRE;
}

void CarteReduite_Creation() {
    // Mode 3 uses a fixed place; otherwise the frame's corner is 120 pixels left of
    // CarteReduite__Droite and 120 above the clip bottom, x 504 on a 640-pixel screen.
    if (ModeSceneCourant == 3) {
        CarteReduiteX = 267;
        CarteReduiteY = 305;
    } else {
        CarteReduiteX = CarteReduite__Droite() - 120;
        CarteReduiteY = EcranDestination.clipBas - 120;
    }
    // With no size recorded, the first display after this rebuilds the overlay.
    CalqueLargeurEcran = CalqueHauteurEcran = -1;
    CarteReduiteTaille = COTE;
    CarteReduiteLargeur = COTE;
    CarteReduiteEchelleX = CarteReduiteEchelleY = COTE / 128.0f;
    CarteReduiteDecalageX = CarteReduiteDecalageY = 0;
    // Allocated zeroed once and reused for later levels until CarteReduite_Liberation.
    if (CarteReduiteImage == nullptr) CarteReduiteImage = new uint16_t[COTE * COTE]();
    if (CarteReduiteCalque == nullptr) CarteReduiteCalque = new uint16_t[COTE * COTE]();

    float fy = 0;
    for (int y = 0; y < 128; ++y, fy += CarteReduiteEchelleY) {
        float fx = 0;
        // Stepping 0.75 per cell maps several cells to one pixel, and the last one wins: cells 0
        // and 1 both land on pixel 0, and cells 2, 3 and 4 on pixels 1, 2 and 3.
        for (int x = 0; x < 128; ++x, fx += CarteReduiteEchelleX) {
            const int px = static_cast<int>(fx) + CarteReduiteDecalageX, py = static_cast<int>(fy) + CarteReduiteDecalageY;
            if (px < 0 || py < 0 || px >= COTE || py >= COTE) continue;
            CarteReduiteImage[py * COTE + px] = CarteReduite_CouleurMatiere(GrilleMatieres[static_cast<size_t>(y * 128 + x)], Altitude(x, y));
        }
    }

    // Shaded through its sprite, using the top-left of the back buffer as scratch.
    if (EcranTampon != nullptr && LargeurEcran >= 20 + COTE && HauteurEcran >= COTE) {
        // The picture is copied into the back buffer at x 20, the shading sprite is drawn over it
        // there, and the result is copied back; whatever that corner held is overwritten. On a
        // screen narrower than 116 or lower than 96, the picture stays unshaded.
        for (int y = 0; y < COTE; ++y)
            std::memcpy(EcranTampon + static_cast<size_t>(y) * LargeurEcran + 20, CarteReduiteImage + y * COTE, COTE * 2);
        Sprite__AfficheOmbreRGB(OBJET_OMBRAGE, 20, 0, 0, 31, 31, 31);
        for (int y = 0; y < COTE; ++y)
            std::memcpy(CarteReduiteImage + y * COTE, EcranTampon + static_cast<size_t>(y) * LargeurEcran + 20, COTE * 2);
    }

    CarteReduiteCadreLargeur = static_cast<int32_t>((LargeurEcran / 24) * 0.75f);
    CarteReduiteCadreHauteur = static_cast<int32_t>((HauteurEcran / 24) * 0.75f);
}

void CarteReduite_MiseAJour() {
    // Cleared before the early return, so with no overlay no marker shows.
    for (MarqueurCarte& m : CarteReduiteMarqueurs) m.x = -1;
    if (CarteReduiteCalque == nullptr) return;
    // Recorded so that CarteReduite_Affichage does not rebuild again at this size.
    CalqueLargeurEcran = LargeurEcran;
    CalqueHauteurEcran = HauteurEcran;
    std::fill(CarteReduiteCalque, CarteReduiteCalque + COTE * COTE, uint16_t{0});
    if (GrilleUnites != nullptr) {
        // The units are laid over the scenery, each where it can be seen: a tree or a wall on the
        // same pixel does not hide one.
        struct Point {
            int px, py;
            uint16_t c;
        };
        // Static, so its capacity is reused from one rebuild to the next.
        static std::vector<Point> unites;
        unites.clear();
        float fy = 0;
        for (int y = 0; y < 128; ++y, fy += CarteReduiteEchelleY) {
            float fx = 0;
            for (int x = 0; x < 128; ++x, fx += CarteReduiteEchelleX) {
                bool unite = false;
                const uint16_t c = CouleurCase(x, y, unite);
                const int px = static_cast<int>(fx), py = static_cast<int>(fy);
                if (c == 0 || px < 0 || py < 0 || px >= COTE || py >= COTE) continue;
                // Held 3 pixels inside the picture: pixels 0 to 2 go to 3, and 93 to 95 go to 92.
                if (unite) unites.push_back({std::clamp(px, MARGE_UNITES, COTE - 1 - MARGE_UNITES),
                                             std::clamp(py, MARGE_UNITES, COTE - 1 - MARGE_UNITES), c});
                else CarteReduiteCalque[py * COTE + px] = c;
            }
        }
        // Written after all the scenery, so a tree or building scanned later on the same pixel
        // cannot cover a unit.
        for (const Point& p : unites) CarteReduiteCalque[p.py * COTE + p.px] = p.c;
    }
    CarteReduite_Cadre();
}

void CarteReduite_Cadre() {
    if (CarteReduiteCalque == nullptr) return;
    // Sized for the screen it is drawn on: a battle's level is made while the loading screen is
    // still at 640 x 480, and the battle may then run at another resolution.
    CarteReduiteCadreLargeur = static_cast<int32_t>((LargeurEcran / 24) * 0.75f);
    CarteReduiteCadreHauteur = static_cast<int32_t>((HauteurEcran / 24) * 0.75f);
    const int l = CarteReduiteCadreLargeur, h = CarteReduiteCadreHauteur;
    // The view's top-left cell is scaled by 0.75, then held so the frame's far edge stays at pixel
    // 95 or less: with width 19, RepereX 110 gives 82, held to 76, and 76 + 19 = 95.
    CarteReduiteCadreX = static_cast<int32_t>(RepereX * 0.75f);
    CarteReduiteCadreY = static_cast<int32_t>(RepereY * 0.75f);
    if (CarteReduiteCadreX >= COTE - l) CarteReduiteCadreX = COTE - 1 - l;
    if (CarteReduiteCadreY >= COTE - h) CarteReduiteCadreY = COTE - 1 - h;
    const int x0 = CarteReduiteCadreX, y0 = CarteReduiteCadreY;
    const auto point = [](int x, int y) {
        if (x >= 0 && y >= 0 && x < COTE && y < COTE) CarteReduiteCalque[y * COTE + x] = BLANC;
    };
    // The top and bottom lines run l pixels, while the sides span h + 1 rows at x0 and x0 + l, so
    // the box covers l + 1 by h + 1 pixels; point drops anything outside the picture.
    for (int x = x0; x < x0 + l; ++x) {
        point(x, y0);
        point(x, y0 + h);
    }
    for (int y = y0; y <= y0 + h; ++y) {
        point(x0, y);
        point(x0 + l, y);
    }
}

void CarteReduite_Affichage() {
    if (ModeSceneCourant != 3) {
        // Recomputed on each call outside mode 3, so the place follows the screen size and clip.
        CarteReduiteX = CarteReduite__Droite() - 120;
        CarteReduiteY = EcranDestination.clipBas - 120;
        if (CalqueLargeurEcran != LargeurEcran || CalqueHauteurEcran != HauteurEcran) CarteReduite_MiseAJour();
    }
    Sprite__Affiche(OBJET_CADRE, CarteReduiteX, CarteReduiteY, 0);
    if (EcranTampon != nullptr && CarteReduiteImage != nullptr && CarteReduiteCalque != nullptr) {
        const int x0 = CarteReduiteX + 5, y0 = CarteReduiteY + 5;
        for (int y = 0; y < COTE; ++y) {
            if (y0 + y < 0 || y0 + y >= HauteurEcran) continue;
            uint16_t* ligne = EcranTampon + static_cast<size_t>(y0 + y) * LargeurEcran;
            for (int x = 0; x < COTE; ++x) {
                if (x0 + x < 0 || x0 + x >= LargeurEcran) continue;
                uint16_t p = CarteReduiteImage[y * COTE + x];
                const uint16_t c = CarteReduiteCalque[y * COTE + x];
                // Each non-zero byte of the overlay replaces the one below.
                if (c & 0x00FF) p = static_cast<uint16_t>((p & 0xFF00) | (c & 0x00FF));
                if (c & 0xFF00) p = static_cast<uint16_t>((p & 0x00FF) | (c & 0xFF00));
                ligne[x0 + x] = p;
            }
        }
    }
    // Mode 3 shows no selection and no leader markers.
    if (ModeSceneCourant == 3) return;
    GroupesSelection__AffichageMiniCarte();
    for (MarqueurCarte& m : CarteReduiteMarqueurs) {
        if (m.x == -1) continue;
        // Cells scale as in the picture, in integers: cell 100 gives 75 pixels in.
        const int x = CarteReduiteX + 5 + m.x * 96 / 128, y = CarteReduiteY + 5 + m.y * 96 / 128;
        if (m.type == 1) Sprite__Affiche(OBJET_MARQUEUR, x, y, m.image);
        else Sprite__AfficheEclaire(OBJET_MARQUEUR, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(m.image), 31, 31, 31);
        // Frames 0, 2, ..., 28 repeat: 28 + 2 = 30 is past 29 and wraps to 0.
        m.image += 2;
        if (m.image > 29) m.image = 0;
    }
}

bool CarteReduite_CouvreCase(int x, int y) {
    // True only when both cells are 121 or more.
    constexpr int PREMIERE = 121;
    return x >= PREMIERE && y >= PREMIERE;
}

void CarteReduite_Liberation() {
    delete[] CarteReduiteImage;
    delete[] CarteReduiteCalque;
    // Nulled so that the next CarteReduite_Creation allocates again.
    CarteReduiteImage = nullptr;
    CarteReduiteCalque = nullptr;
}
