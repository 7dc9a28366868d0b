/*
 * Runs each frame's behaviour and drawing for dragons, angels, altitude-tracked decor sprites,
 * offset buildings and regiment tokens. Each entry point works on the global ObjetCourant, except
 * RegimentAffichage, which reads the object number in the cell PointeurCase points at. The two
 * Gestion routines switch on ordreSecondaire: 1 fights, 2 walks, 3 plays the death in the air, and
 * any other value is a fatal error. The drawing routines turn a cell into screen pixels as (x -
 * RepereX) * 24 plus the sub-cell offset, and take their sprite from the animation tables through
 * Gfx.
 */
#include "battle/creatures.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "battle/deplacement.h"
#include "battle/humains.h"
#include "battle/joueur_evenements.h"
#include "battle/ordres.h"
#include "battle/pulsations.h"
#include "battle/regiments.h"
#include "campaign/region.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "platform/hasard.h"
#include "scene/meteo.h"
#include "scene/terrain.h"
#include "shell/cycles.h"
#include "shell/saisie.h"
#include "shell/trame.h"
#include "world/descriptions.h"
#include "world/effondrement.h"
#include "world/gestion_objets.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/maitres.h"
#include "world/mort.h"
#include "world/objets.h"
#include "world/univers.h"

namespace {

constexpr int ARMEE_NEUTRE = 4;
// Master type whose men are switched to the death order by Prologue once their hit points are
// gone.
constexpr int MAITRE_CONVERTI = 18;
constexpr int ACTION_APPARITION = 16;   // a creature just summoned
// A unit's selection mark is this graphic plus its size; size 3 gives 999.
constexpr int GFX_MARQUE = 996;         // + taille
constexpr int GFX_CAVALIER_REPOS = 919;
constexpr int GFX_CAVALIER_ATTAQUE = 920;
constexpr int GFX_JETON_SELECTION = 997;
constexpr int GFX_BANNIERE = 704;
constexpr int GFX_BOUCLIER = 621;

const char* const ODRE_INCONNU = "L'odre secondaire de l'objet courant est inconnu : %d";

bool MaitreValide(int t) { return t >= 0 && t < NOMBRE_TYPES_MAITRES; }

// The graphic object of animation a of master t, -1 for none.
int Gfx(int a, int t) {
    // Both indexes are checked before the tables are read, so an out-of-range animation or master
    // yields -1 instead of reading outside the table.
    if (a < 0 || a >= NOMBRE_ANIMATIONS || !MaitreValide(t)) return -1;
    return (*TablesObjetGfxAnimations[static_cast<size_t>(a)])[static_cast<size_t>(t)];
}

// The counter is clamped to the 43 table entries; a counter of 50 reads entry 42.
int Pulsation(int32_t compteur) { return TablePulsation43[static_cast<size_t>(std::clamp(compteur, 0, 42))]; }

// Narrows to the 16-bit arguments the sprite calls take.
int16_t C16(int v) { return static_cast<int16_t>(v); }

// The first two steps of a man's frame: a converted man out of hit points dies, and the neutral
// army wanders round the cell it was born on.
void Prologue(Objet& o) {
    // A man already on secondary order 4 is left as it is.
    if (o.pointsDeVie <= 0 && o.ordreSecondaire != 4 && o.typeMaitre == MAITRE_CONVERTI) {
        o.ordreSecondaire = 3;
        o.animation = 18;
    }
    if (o.armee != ARMEE_NEUTRE) return;
    ++o.aleaAffichage;
    // Only once every 150 frames (at 150, 300, …), and only while the group is active.
    if (o.aleaAffichage % 150 != 0 || !Groupe__Actif(o.groupe)) return;
    // r2 is drawn before r1, so y takes the first random value. Each is 0 to 4, so the target lies
    // 4 to 8 cells past the birth cell on each axis, clamped to the map: origin (10, 20) with r1 =
    // 3 and r2 = 0 gives (15, 28).
    const int r2 = Hasard_Regles() % 5;
    const int r1 = Hasard_Regles() % 5;
    const int x = std::clamp(o.origineX + 8 - r1, 0, TAILLE_UNIVERS - 1);
    const int y = std::clamp(o.origineY + 8 - r2, 0, TAILLE_UNIVERS - 1);
    Groupe__OrdreDeplacement(o.groupe, x, y);
    // Sets ObjetCourant back to this object after the group order, so the caller's switch goes on
    // with it.
    ObjetCourant = &o;
}

// The attack pose drawn at random: 2 half the time, then 4, 1 and 3.
int PoseAttaque() {
    // Out of the 8 entries, 2 fills four, 4 fills two, and 1 and 3 one each; a roll of 5 or 6
    // gives 4.
    static constexpr int poses[8] = {2, 2, 2, 2, 1, 4, 4, 3};
    return poses[Hasard_Regles() % 8];
}

bool PoseAttaqueEnCours(const Objet& o) { return o.animation >= 1 && o.animation <= 4; }

void Combat(Objet* o, bool tirerPose) {
    o->compteurRepos = 0;
    // A pose already running (1 to 4) carries on; otherwise dragons always start at 2 and angels
    // draw one at random.
    if (!PoseAttaqueEnCours(*o)) o->animation = tirerPose ? PoseAttaque() : 2;
    // After 12 frames the pose gives way to animation 5, which the test above does not treat as an
    // attack pose.
    if (Animation__Avance(12)) o->animation = 5;
    Objet__PasPuisCourant(o);
    Objet__EvenementsPuisCourant(o);
}

void Marche(Objet* o) { Objet__MarcheCycle(o, 12); }

// The death in the air: the last frames, then the object dies out of the air layer.
void Agonie(Objet* o) {
    o->compteurRepos = 0;
    o->actif = 0;
    o->enIncantation = 0;
    // The object dies once every frame of its current animation has been played; until then its
    // events still play.
    if (Animation__Avance(Animation__NombreImages(o->animation))) Objet__Mort(o->indice, 1);
    else Objet__EvenementsPuisCourant(o);
    ObjetCourant = o;
}

// A summoned creature appears: 24 frames during which it does nothing and plays no event.
void Apparition(Objet* o) {
    o->actif = 0;
    // At the end of the 24 frames the creature gets back action 0 and animation 0 and becomes
    // active. Until then it stays inactive and only compteurEvenement advances.
    if (Animation__Avance(24)) {
        o->action = 0;
        o->animation = 0;
        o->actif = 1;
    } else {
        ++o->compteurEvenement;
    }
}

// The shadow offset of an angel; a size without one is reported once per master and gets none.
void OmbreAnge(const Objet& o, int animation, int* a, int* b) {
    // Indexed by size minus 1, and used only for animation 0; a size 2 angel walking gets (95,
    // 85), and any other animation keeps (76, 68).
    static constexpr int marche[3][2] = {{76, 68}, {95, 85}, {114, 102}};
    *a = 76;
    *b = 68;
    if (o.taille < 1 || o.taille > 3) {
        // Static and kept per master, so each master is reported at most once; an invalid master
        // shares slot 0.
        static std::array<bool, NOMBRE_TYPES_MAITRES> signale{};
        const size_t t = MaitreValide(o.typeMaitre) ? static_cast<size_t>(o.typeMaitre) : 0;
        if (!signale[t]) {
            signale[t] = true;
            Erreur_Question("AngeAffichage()", "Pourquoi la taille est %d", o.taille);
        }
        *a = *b = 0;
    } else if (animation == 0) {
        *a = marche[o.taille - 1][0];
        *b = marche[o.taille - 1][1];
    }
}

void MarqueSelection(const Objet& o, int x, int y) {
    // Cleared here; AngeAffichage and DragonAffichage set it back to 1 when they finish.
    AffichageMarques = 0;
    // The brightness follows the pulse table, lifted by 10.
    Sprite__AfficheEclaire(C16(o.taille + GFX_MARQUE), C16(x), C16(y), 0, 0, 0, Pulsation(CompteurCycle43) + 10);
}

void Ombre(int g, int x, int y, int image) { Sprite__AfficheOmbre(C16(g), C16(x), C16(y), C16(image)); }

void CorpsEtOmbre(int g, int sx, int sy, int ox, int oy, int image, bool ombre) {
    // The shadow is drawn first so that the body covers it.
    if (ombre) Ombre(g, sx + ox, sy + oy, image);
    Unites___affichage(g, sx, sy, image);
}

}  // namespace

void DragonGestion() {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    // Prologue runs before the switch, so a converted dragon out of hit points plays its death in
    // the same frame.
    Prologue(*o);
    switch (o->ordreSecondaire) {
        case 1: Combat(o, false); break;
        case 2: Marche(o); break;
        case 3: Agonie(o); break;
        default: Erreur_Fatale("HumainGestion()", ODRE_INCONNU, o->ordreSecondaire);
    }
}

void AngeGestion() {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    switch (o->ordreSecondaire) {
        // Angels run no Prologue. A summoned angel stays in its appearance whatever its order
        // until the 24 frames are over.
        case 1:
            o->compteurRepos = 0;
            if (o->action == ACTION_APPARITION) Apparition(o);
            else Combat(o, true);
            break;
        case 2:
            if (o->action == ACTION_APPARITION) Apparition(o);
            else Marche(o);
            break;
        case 3: Agonie(o); break;
        default: Erreur_Fatale("HumainGestion()", ODRE_INCONNU, o->ordreSecondaire);
    }
}

void AngeAffichage() {
    Objet* o = ObjetCourant;
    if (o == nullptr || o->mourant) return;
    // A unit three cells right of RepereX with decalageX 5 lands at pixel 77.
    const int sx = (o->x - RepereX) * 24 + o->decalageX;
    const int sy = (o->y - RepereY) * 24 + o->decalageY;
    const int t = o->typeMaitre, image = o->direction * 12 + o->image;
    int a = 0, b = 0;
    // The first call only fetches the walking height b, which places the selection mark; the
    // second gives the shadow offset for the current animation.
    OmbreAnge(*o, 0, &a, &b);
    if (o->selectionne) MarqueSelection(*o, sx + o->taille * 12, sy + b);
    OmbreAnge(*o, o->animation, &a, &b);
    // Animations 17 to 19 all draw the graphic of 18. Animation 13 casts no shadow, and 20 uses
    // the bare image without the direction.
    switch (o->animation) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: CorpsEtOmbre(Gfx(o->animation, t), sx, sy, a, b, image, true); break;
        case 13: CorpsEtOmbre(Gfx(13, t), sx, sy, 0, 0, image, false); break;
        case 17:
        case 18:
        case 19: CorpsEtOmbre(Gfx(18, t), sx, sy, a, b, image, true); break;
        case 20: CorpsEtOmbre(Gfx(20, t), sx, sy, a, b, o->image, true); break;
        default: Erreur_Fatale("AngeAffichage()", "L'objet à reçu une animation inconnue : %d", o->animation);
    }
    ObjetCourant = o;
    o->touche = 0;
    AffichageMarques = 1;
}

void DragonAffichage() {
    Objet* o = ObjetCourant;
    if (o == nullptr || o->mourant || o->ordreSecondaire == 4) return;
    const int sx = (o->x - RepereX) * 24 + o->decalageX;
    const int sy = (o->y - RepereY) * 24 + o->decalageY;
    const int t = o->typeMaitre, image = o->direction * 12 + o->image;
    // The mark sits at a fixed height of 102, the same as a size 3 angel.
    if (o->selectionne) MarqueSelection(*o, sx + o->taille * 12, sy + 102);
    switch (o->animation) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: CorpsEtOmbre(Gfx(o->animation, t), sx, sy, 114, 102, image, true); break;
        case 13:
            // Unlike the angel, the dragon draws animation 13 only when its master has a graphic
            // for it.
            if (Gfx(13, t) != -1) CorpsEtOmbre(Gfx(13, t), sx, sy, 0, 0, image, false);
            break;
        case 17:
        case 18:
        case 19: CorpsEtOmbre(Gfx(18, t), sx, sy, 114, 102, image, true); break;
        default: Erreur_Fatale("DragonAffichage()", "L'objet à reçu une animation inconnue : %d", o->animation);
    }
    ObjetCourant = o;
    // The rider over the body, with the same frame.
    const bool repos = o->animation == 0 || o->animation == 5, attaque = PoseAttaqueEnCours(*o);
    if (repos || attaque) {
        int cavalier = -1;
        // Masters 133 and 134 take fixed rider graphics. Master 374 takes the graphic just after
        // its own resting (0) or attack (2) graphic: if Gfx(2, 374) is 500, the rider is 501.
        // Every other master gets no rider.
        if (t == 133 || t == 134) cavalier = repos ? GFX_CAVALIER_REPOS : GFX_CAVALIER_ATTAQUE;
        else if (t == 374) {
            const int base = Gfx(repos ? 0 : 2, t);
            if (base != -1) cavalier = base + 1;
        }
        if (cavalier != -1) Unite__AfficheSurcouche(cavalier, sx, sy, image);
        ObjetCourant = o;
    }
    o->touche = 0;
    AffichageMarques = 1;
}

void Objet__SuiviAltitude() {
    Objet* o = ObjetCourant;
    if (o == nullptr || o->mourant || o->indice == 1) return;
    Defilement__Bornage();
    // The sprite comes from animation 5 of the master.
    const int t = o->typeMaitre, spl = Gfx(5, t);
    // The light of the decor's corner of the view's light grid; a decor outside the view keeps
    // its shade. One not lit yet (-1, as its master's "SORT1 -" gives it at birth) takes the aim at
    // once, rather than brightening from black over its first frames: a box opened over a battle's
    // first frame kept its rocks black.
    const int largeur = CasesVisiblesX + 1;
    const int dx = o->x - RepereX, dy = o->y - RepereY;
    // Each light cell covers two map cells per axis, offset by one, and the grid is stored row by
    // row, CasesVisiblesX + 1 wide: dx = 6, dy = 3 gives c = 4, r = 2, k = 2 * largeur + 4.
    const int c = dx / 2 + 1, r = dy / 2 + 1;
    const size_t k = static_cast<size_t>(r) * static_cast<size_t>(largeur) + static_cast<size_t>(c);
    if (dx >= 0 && dy >= 0 && largeur > 0 && c < largeur && k < GrilleLumiere.size()) {
        const int but = 2 * GrilleLumiere[k] + 5;
        int32_t& ombre = o->sorts[0];
        if (ombre < 0) ombre = but;
        // Drops by 4 above the aim and rises by 2 below it, both tested in the same frame: with an
        // aim of 11, a shade of 13 becomes 9 and then 11.
        if (ombre > but) ombre -= 4;
        if (ombre < but) ombre += 2;
    }
    ObjetGfx_Ombre(spl, o->sorts[0]);

    const int vx = (o->x - RepereX) * 24, vy = (o->y - RepereY) * 24;
    // These two masters ignore the sub-cell offset and use HeureDuJour as their frame.
    if (t == 208 || t == 209) {
        Sprite__Affiche(spl, vx + 24, vy + 12, HeureDuJour);
        return;
    }
    const int sx = vx + o->decalageX, sy = vy + o->decalageY;
    switch (o->taille) {
        case 1: Sprite__Affiche(spl, sx + 24, sy + 12, o->direction); break;
        case 2:
            // Master 40 turns one step of 32 each frame, wrapping from 31 to 0.
            if (t == 40) o->direction = (o->direction + 1) % 32;
            Sprite__Affiche(spl, sx + 24, sy + 24, o->direction);
            break;
        case 3: Sprite__Affiche(spl, sx + 48, sy + 36, o->direction); break;
        case 4: Sprite__Affiche(spl, sx + 48, sy + 48, o->direction); break;
        default:
            // A size of 0 or less draws nothing.
            if (o->taille > 4) Sprite__Affiche(spl, sx + 48 * o->taille, sy + 48 * o->taille, o->direction);
    }
}

void Objet__AffichageDecale() {
    Objet* o = ObjetCourant;
    if (o == nullptr || o->mourant || !MaitreValide(o->typeMaitre)) return;
    const DescriptionBatiment& d = DescriptionsBatimentT[static_cast<size_t>(o->typeMaitre)];
    const int g = Gfx(1, o->typeMaitre);
    // Placed by the first calage pair of the building's description, shifted 8 pixels right.
    const int x = (o->x - RepereX) * 24 + d.calage[0][0] + 8;
    const int y = (o->y - RepereY) * 24 + d.calage[0][1];
    Sprite__Affiche(g, x, y, 0);
    // The flash draws the same sprite again, lit by FlashDestruction on three channels.
    if (FlashDestruction != 0)
        Sprite__AfficheEclaire(C16(g), C16(x), C16(y), 0, FlashDestruction, FlashDestruction, FlashDestruction);
}

void Regiment__Animation() {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    // Cycles 0 to 12. Because % keeps the sign, an image of -5 would give -4, which the next line
    // resets to 0.
    o->image = (o->image + 1) % 13;
    if (o->image < 0) o->image = 0;
    if (o->ordreSecondaire == 2) Regiment__Pas();
    ObjetCourant = o;
}

void RegimentAffichage() {
    if (PointeurCase == nullptr) return;
    const int n = *PointeurCase;
    // Skips an empty cell, an out-of-range number, and an object whose noeudListe is null.
    if (n < 1 || n >= NOMBRE_OBJETS || TableObjets[static_cast<size_t>(n)].noeudListe == nullptr) return;
    Objet* o = &TableObjets[static_cast<size_t>(n)];
    ObjetCourant = o;
    const int sx = (o->x - RepereX) * 24 + o->decalageX;
    const int sy = (o->y - RepereY) * 24 + o->decalageY;
    if (o->selectionne) {
        // The token's shadow is drawn one pixel below the token itself.
        Sprite__AfficheOmbreRGB(GFX_JETON_SELECTION, C16(sx + 20), C16(sy + 17), 0, 31, 31, 31);
        Sprite__Affiche(GFX_JETON_SELECTION, sx + 20, sy + 16, 0);
    }
    // Only animations 0 and 5 are drawn; any other is reported and leaves just the selection
    // token.
    if (o->animation != 0 && o->animation != 5) {
        Erreur_Question("RegimentAffichage()", "Animation inconnue : %d", o->animation);
        return;
    }
    // Banner and shield by the regiment's state; a token without a regiment shows its banner only.
    bool banniereTransparente = false;
    int bouclier = -1;
    bool bouclierTransparent = false;
    const int k = o->sorts[0];
    // sorts[0] holds the regiment's index; the first matching state wins, so a full token ignores
    // the flags below it.
    if (k >= 0 && k < REGIMENTS_REGION) {
        const RegimentRegion& r = RegimentsRegion[static_cast<size_t>(k)];
        if (r.jetonPlein) {
            bouclier = 0;
        } else if (r.jetonEteint) {
            bouclier = 1;
            bouclierTransparent = true;
        } else if (r.jetonTransparent == 1) {
            banniereTransparente = true;
            bouclier = 0;
        } else if (r.jetonBouclier == 1) {
            bouclier = 1;
            // The shield frame 1 becomes transparent once compteurBouclier is -4 or lower.
            bouclierTransparent = r.compteurBouclier < -3;
        }
    }
    if (banniereTransparente) Sprite__AfficheTrs50(GFX_BANNIERE, sx + 20, sy + 13, o->image);
    else Sprite__Affiche(GFX_BANNIERE, sx + 20, sy + 13, o->image);
    // Without any of these states the token shows its banner only.
    if (bouclier < 0) return;
    if (bouclierTransparent) Sprite__AfficheTrs50(GFX_BOUCLIER, sx + 12, sy + 16, bouclier);
    else Sprite__Affiche(GFX_BOUCLIER, sx + 12, sy + 16, bouclier);
}
