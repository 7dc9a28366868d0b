/*
 * Draws a building in three passes, and the scene draws units between them. Each layer is one
 * frame, taken from the building's sorts slots, of the graphic object chosen by its orientation
 * and master type. The layer sits at a calage pair of the building's description, and the upper
 * layers are lit by pulse values that cycle with the frame counters. Pass 1 also draws the door.
 * Batiment__Couvre runs the same passes with SondeCouches set so that the layers test a pixel
 * instead of drawing, saving and restoring ObjetCourant and DescriptionBatimentCourante around
 * them.
 */
#include "world/affichage_batiments.h"

#include "battle/pulsations.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "shell/cycles.h"
#include "shell/trame.h"
#include "world/descriptions.h"
#include "world/grilles.h"
#include "world/maitres.h"
#include "world/objets.h"
#include "world/portes.h"

namespace {

struct Eclairage {
    bool eclaire;
    int r, v, b;
};
// No lighting, so the plain sprite call is used.
constexpr Eclairage SANS = {false, 0, 0, 0};

// While a probe is set, the layers are not drawn: each only tells whether it covers the probe's
// pixel.
struct Sonde {
    bool active = false;
    int x = 0, y = 0;
    bool couverte = false;
};
// Shared by every Couche call; only Batiment__Couvre sets it, and it resets it before returning.
Sonde SondeCouches;

// One layer: frame `image` of graphic object n at calage pair `paire` (0-based) of the current record.
void Couche(int n, int sx, int sy, int paire, int image, Eclairage e) {
    // A frame of -1 marks a layer with nothing to show, in drawing and probing alike.
    if (image == -1) return;
    const DescriptionBatiment& d = *DescriptionBatimentCourante;
    const int x = sx + d.calage[paire][0], y = sy + d.calage[paire][1];
    if (SondeCouches.active) {
        // Coverage accumulates: once one layer covers the pixel, the remaining layers are not
        // tested.
        SondeCouches.couverte = SondeCouches.couverte || Sprite__Couvre(n, x, y, image, SondeCouches.x, SondeCouches.y);
        return;
    }
    if (e.eclaire)
        Sprite__AfficheEclaire(static_cast<int16_t>(n), static_cast<int16_t>(x), static_cast<int16_t>(y),
                               static_cast<int16_t>(image), e.r, e.v, e.b);
    else
        Sprite__Affiche(n, x, y, image);
}

// A master type outside the table gives object -1.
int GfxDuMaitre(const TableParMaitre& table, int t) { return t >= 0 && t < NOMBRE_TYPES_MAITRES ? table[t] : -1; }

}  // namespace

void BatimentAffichage(int passe) {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    const int t = o->typeMaitre;
    // Cells are 24 pixels, with x offset by 8: x = 12 with RepereX = 10 gives sx = 56.
    const int sx = (o->x - RepereX) * 24 + 8, sy = (o->y - RepereY) * 24;

    // Master type 157 uses description 157 at orientation 1 and object 504, cycling over 12
    // frames, on every pass and without the direction or pass checks.
    if (t == 157) {
        DescriptionBatimentCourante = Batiment__Description(157, 1);
        Couche(504, sx, sy, 0, CompteurCycle12, SANS);
        return;
    }
    if (o->direction < 0 || o->direction > 2)
        Erreur_Fatale("BatimentAffichage()", "La direction du bâtiment est incorrect : %d!", o->direction);
    if (passe < 1 || passe > 3) Erreur_Fatale("Batiment___affichage()", "pCode inconnu : %d", passe);
    DescriptionBatimentCourante = Batiment__Description(t, o->direction);
    if (DescriptionBatimentCourante == nullptr) return;

    const int orientation = o->direction;
    // Orientation 0 takes the ARE table, 1 the ARA table and 2 the DPL table.
    const int n = GfxDuMaitre(orientation == 0 ? ObjetGfx_ANIM__ARE : orientation == 1 ? ObjetGfx_ANIM__ARA
                                                                                      : ObjetGfx_ANIM__DPL,
                           t);
    const int32_t* s = o->sorts;
    // In d and g, a building with its first two layers draws each layer with the frame of the slot before.
    const bool decale = orientation != 1 && s[0] != -1 && s[1] != -1;
    auto image = [&](int slot) { return decale ? (slot == 0 ? -1 : s[slot - 1]) : s[slot]; };
    // P and Q come from the 43-step pulse tables and T from the 100-step one; they set the lit
    // layers' colour values.
    const int P = TablePulsation43[CompteurCycle43Bis % 43], Q = TablePulsation43Decalee[CompteurCycle43 % 43],
              T = TablePulsation100[CompteurCycle100 % 100];

    switch (passe) {
        case 1:
            if (s[0] == -1) break;
            Couche(n, sx, sy, 0, image(0), SANS);
            Batiment__AffichagePorte(sx, sy);
            break;
        case 2:
            if (s[1] != -1) Couche(n, sx, sy, 1, image(1), SANS);
            break;
        case 3: {
            Couche(n, sx, sy, 2, image(2), SANS);   // skipped when it has no frame
            if (s[3] != -1) Couche(n, sx, sy, 3, image(3), {true, P, P / 2, 0});
            if (s[4] != -1) Couche(n, sx, sy, 4, image(4), {true, P / 2, 0, 0});
            bool sixieme = s[5] != -1;
            Eclairage e6 = {true, 0, Q / 3, 0};
            if (sixieme && t == 154) {
                // Lit only while a master-11 object stands three cells to the right.
                const int voisin = Univers__CaseUnites(o->x + 3, o->y);
                sixieme = voisin > 0 && TableObjets[voisin].typeMaitre == 11;
                e6 = {true, 0, P, 0};
            }
            if (sixieme) Couche(n, sx, sy, 5, image(5), e6);
            if (s[6] != -1) Couche(n, sx, sy, 6, image(6), {true, 0, static_cast<int>(T / 1.5), 0});
            // The sixth layer is drawn a second time, over the seventh, with a fainter T-driven
            // light.
            if (sixieme) Couche(n, sx, sy, 5, image(5), {true, 0, T / 4, 0});
            // Slot 8 goes on pair 7 in orientation 1 and on pair 5 otherwise.
            if (s[8] != -1) Couche(n, sx, sy, orientation == 1 ? 7 : 5, image(8), {true, 0, 0, static_cast<int>(T / 1.5)});
            break;
        }
    }
}

bool Batiment__Couvre(Objet* batiment, int px, int py) {
    if (batiment == nullptr) return false;
    Objet* const courant = ObjetCourant;
    DescriptionBatiment* const description = DescriptionBatimentCourante;
    ObjetCourant = batiment;
    // With the probe set, the three passes, door included, only test (px, py).
    SondeCouches = {true, px, py, false};
    for (int passe = 1; passe <= 3; ++passe) BatimentAffichage(passe);
    const bool couverte = SondeCouches.couverte;
    // Cleared so that later calls draw again.
    SondeCouches = {};
    ObjetCourant = courant;
    DescriptionBatimentCourante = description;
    return couverte;
}

void Batiment__AffichagePorte(int sx, int sy) {
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    const Objet* o = ObjetCourant;
    // A fallen door is not drawn.
    if (d == nullptr || o == nullptr || Porte__Tombee(o->indice)) return;
    const int codes = Batiment__NombreCodes(d);
    for (int c = 0; c < codes; ++c) {
        // Only the first code 3 is used; the door always takes the ARA table and frame slot 7, on
        // calage pair 8.
        if (d->codeObjet[c] != 3) continue;
        const int n = GfxDuMaitre(ObjetGfx_ANIM__ARA, o->typeMaitre);
        const int image = o->sorts[7];
        if (image == -1) return;
        Couche(n, sx, sy, 8, image, SANS);
        const int porte = Univers__CaseUnites(o->x + d->codeX[c], o->y + d->codeY[c]);
        // When the door's cell holds a touched object, the door is drawn again, lit by 15 on each
        // channel.
        if (porte > 0 && TableObjets[porte].touche) Couche(n, sx, sy, 8, image, {true, 15, 15, 15});
        return;
    }
}

int AfficherPersonnagePrePlace(int cx, int cy, int sx, int sy, int base) {
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr) return 0;
    const int codes = Batiment__NombreCodes(d);
    for (int c = 0; c < codes; ++c) {
        if (d->codeObjet[c] != 4 || d->codeX[c] != cx || d->codeY[c] != cy) continue;
        const int m = d->codeParam1[c], dir = d->codeParam2[c];
        // Family 20 masters draw only with direction 1, using frame 0 of ARA; each other direction
        // raises its own question.
        if (m >= 0 && m < NOMBRE_TYPES_MAITRES && TableMaitres[m].famille == 20) {
            if (dir == 1) Sprite__Affiche(ObjetGfx_ANIM__ARA[m], sx, sy, 0);
            else if (dir == 0) Erreur_Question("AfficherPersonnagePrePlace()", "Erreur2");
            else if (dir == 2) Erreur_Question("AfficherPersonnagePrePlace()", "Erreur1");
            else Erreur_Question("AfficherPersonnagePrePlace()", "Erreur3");
        } else {
            // Other masters use the SPL table with 12 frames per direction: base 0 and direction 3
            // give frame 36.
            Sprite__Affiche(GfxDuMaitre(ObjetGfx_ANIM__SPL, m), sx, sy, base + dir * 12);
        }
        return 1;
    }
    return 0;
}
