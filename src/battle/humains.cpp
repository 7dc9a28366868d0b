/*
 * Runs each cycle for a human unit and draws it, always working on the global ObjetCourant.
 * HumainGestion branches on ordreSecondaire (1 fight, 2 walk, 3 death) and advances the animation,
 * step and events. Humain__Affiche picks the sprite and frame from the animation and facing, then
 * hands them to Unites___affichage, which adds selection rings, state tints, damage digits, icons
 * and the group number. Many calls here can repoint ObjetCourant, so callers reset it afterwards.
 * AffichageMarques is shared state that switches ring drawing and click-plane noting on or off.
 */
#include "battle/humains.h"

#include <algorithm>
#include <cstddef>

#include "battle/cibles.h"
#include "battle/deplacement.h"
#include "battle/joueur_evenements.h"
#include "battle/occupation.h"
#include "battle/ordres.h"
#include "battle/pulsations.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "platform/hasard.h"
#include "scene/plans.h"
#include "shell/cycles.h"
#include "shell/trame.h"
#include "world/batiments.h"
#include "world/gestion_objets.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/maitres.h"
#include "world/mort.h"
#include "world/objets.h"

// At 1, rings are drawn and each sprite is noted for picking; Humain__Affiche sets it to 0 only
// while drawing animations 17 to 19.
int32_t AffichageMarques = 1;

namespace {

constexpr int ARMEE_NEUTRE = 4;
constexpr int MAITRE_CONVERTI = 18;
constexpr int MAITRE_COULEUR_AURA = 42;
constexpr int GFX_CHIFFRES = 9;
constexpr int GFX_MARQUE = 996;
constexpr int GFX_DEROUTE = 966;
constexpr int GFX_ICONES = 951;

bool SurCarte(int x, int y) { return x >= 0 && x < TAILLE_UNIVERS && y >= 0 && y < TAILLE_UNIVERS; }

// Unlike a bare range check, this also requires a non-null noeudListe.
bool ObjetValide(int n) { return n >= 1 && n < NOMBRE_OBJETS && TableObjets[static_cast<size_t>(n)].noeudListe; }

// The graphic object of animation a of master t, -1 for none.
int Gfx(int a, int t) {
    // Out-of-range indexes give -1 rather than reading past the tables; Humain__Affiche checks for
    // -1 before drawing animations 12 and 13.
    if (a < 0 || a >= NOMBRE_ANIMATIONS || t < 0 || t >= NOMBRE_TYPES_MAITRES) return -1;
    return (*TablesObjetGfxAnimations[static_cast<size_t>(a)])[static_cast<size_t>(t)];
}

int ValeurPulsation(int32_t compteur) {
    // Clamping keeps the index within the 43 table entries; a counter of 50 reads entry 42.
    return TablePulsation43[static_cast<size_t>(std::clamp(compteur, 0, 42))];
}

const Groupe* GroupeDe(const Objet& o) {
    // Null when the group is not active, so callers test it before reading enDeroute or
    // numeroSelection.
    return Groupe__Actif(o.groupe) ? &TableGroupes[static_cast<size_t>(o.groupe)] : nullptr;
}

bool SurFortification(const Objet& o) {
    // Looks up the object recorded at the unit's own cell in GrilleSelection; archers use this to
    // widen their ranges.
    if (GrilleSelection == nullptr || !SurCarte(o.x, o.y)) return false;
    const int b = GrilleSelection[o.x + TAILLE_UNIVERS * o.y];
    return b >= 1 && b < NOMBRE_OBJETS && TableObjets[static_cast<size_t>(b)].classe == CLASSE_FORTIFICATION;
}

// Every few seconds a unit of the neutral army wanders round the cell it was born on.
void Errance(Objet& o) {
    ++o.aleaAffichage;
    // aleaAffichage counts calls, so only every 150th call of a unit in an active group gives an
    // order.
    if (o.aleaAffichage % 150 != 0 || !Groupe__Actif(o.groupe)) return;
    const int r2 = Hasard_Regles() % 5;
    const int r1 = Hasard_Regles() % 5;
    // The goal is kept on the map.
    const int x = std::clamp(o.origineX + 8 - r1, 0, TAILLE_UNIVERS - 1);
    const int y = std::clamp(o.origineY + 8 - r2, 0, TAILLE_UNIVERS - 1);
    // The group order may repoint ObjetCourant, so it is saved and put back.
    Objet* courant = ObjetCourant;
    Groupe__OrdreDeplacement(o.groupe, x, y);
    ObjetCourant = courant;
}

// The attack pose drawn at random: 2 half the time, then 4, 1 and 3.
int PoseAttaque() {
    // Four of eight entries are 2, two are 4, one is 1 and one is 3: 50%, 25%, 12.5% and 12.5%.
    static constexpr int poses[8] = {2, 2, 2, 2, 1, 4, 4, 3};
    return poses[Hasard_Regles() % 8];
}

// The figure's rest counter: moved by each change the behaviour made to compteurRepos since it
// was last drawn (0 after a fight or a walk, + 1 a rest cycle), drawn afresh by the animated rest.
int32_t& ReposAffiche(Objet& o) {
    if (o.compteurRepos != o.compteurReposVu) {
        // Worked case: shown 7, last seen 3, now 5 gives 7 + 2 = 9; a behaviour counter of 0
        // resets the shown one to 0.
        o.compteurReposAffiche = o.compteurRepos == 0 ? 0 : o.compteurReposAffiche + (o.compteurRepos - o.compteurReposVu);
        o.compteurReposVu = o.compteurRepos;
    }
    return o.compteurReposAffiche;
}

// The way the figure is drawn facing: where it last looked round, until the behaviour turns it.
int DirectionAffichee(Objet& o) {
    // A new facing from the behaviour cancels any look-around, so the figure turns with it.
    if (o.direction != o.regardBase) {
        o.regardDirection = -1;
        o.regardBase = o.direction;
    }
    return o.regardDirection >= 0 ? o.regardDirection : o.direction;
}

void RegardAlentour(Objet& o) {
    if (JeuEnPause) return;
    // Only draws of 1191 to 1199 pass, so 9 calls in 1200 turn the figure towards a random
    // direction 0 to 7.
    if (Hasard_Visuel() % 1200 > 1190) {
        o.regardDirection = Hasard_Visuel() % 8;
        o.regardBase = o.direction;
    }
}

// Master types whose rest is played as an animation through the first branch of Repos.
bool ReposAnime(int t) {
    switch (t) {
        case 10: case 12: case 13: case 17: case 19: case 20: case 21: case 23: case 28: case 30: case 31:
        case 34: case 38: case 44: case 45: case 121: case 195: case 202: case 265: case 375: case 376:
            return true;
        default: return false;
    }
}

// These types are tinted by Unite__AfficheTeinte and skip the team colour.
bool Aura(int t) { return t == 7 || t == 14 || t == 22 || t == 29; }

// The sprite and frame of the rest pose facing d; the figure's look-around and rest counter are
// kept here, on the drawing's own fields.
void Repos(Objet& o, int sx, int sy, int d) {
    const int t = o.typeMaitre;
    const int spl = Gfx(5, t), dpl = Gfx(0, t), are = Gfx(2, t);
    // Each direction has 12 frames (d * 12 + frame). The rest animation plays when reposAnime is
    // set or the shown counter is a multiple of 4, and the counter is redrawn from 0 to 12.
    // reposAnime stays 1 until finCycle, so a started play runs to its end. Otherwise the figure
    // holds frame 0 and may look round.
    if (ReposAnime(t)) {
        int32_t& repos = ReposAffiche(o);
        if (o.reposAnime || repos % 4 == 0) {
            o.reposAnime = 0;
            if (!JeuEnPause) repos = Hasard_Visuel() % 13;
            if (o.finCycle == 0) o.reposAnime = 1;
            Unites___affichage(spl, sx, sy, d * 12 + o.image);
        } else {
            Unites___affichage(spl, sx, sy, d * 12);
            o.reposAnime = 0;
            RegardAlentour(o);
        }
        return;
    }
    // Other types hold one fixed frame of their walk, fight or rest sprite.
    switch (t) {
        case 7: case 14: case 22: case 29: case 122: Unites___affichage(dpl, sx, sy, d * 12 + 5); return;
        case 8: case 140:
            Unites___affichage(are, sx, sy, d * 12 + 11);
            RegardAlentour(o);
            return;
        case 16: case 27: case 264: Unites___affichage(dpl, sx, sy, d * 12 + 9); return;
        case 25: case 32: Unites___affichage(spl, sx, sy, d * 12 + 11); return;
        case 123: case 125: case 143: Unites___affichage(are, sx, sy, d * 12); return;
        case 47: case 301: case 373:
            Unites___affichage(spl, sx, sy, d * 12);
            RegardAlentour(o);
            return;
        default:
            Unites___affichage(spl, sx, sy, d * 12 + o.image);
            RegardAlentour(o);
            return;
    }
}

// Digits are drawn from right to left, 4 pixels apart: 305 draws 5 at x, 0 at x - 4 and 3 at x -
// 8. Zero draws one 0, and a negative number draws nothing.
void Digits(int x, int y, int n, bool translucide, uint8_t niveau) {
    if (n < 0) return;
    do {
        if (translucide) Sprite__AfficheTrs(GFX_CHIFFRES, x, y, n % 10, niveau);
        else Sprite__Affiche(GFX_CHIFFRES, x, y, n % 10);
        n /= 10;
        x -= 4;
    } while (n > 0);
}

}  // namespace

int Animation__NombreImages(int a) {
    const Objet* o = ObjetCourant;
    // Gives 0 with no current object, no animation table or a bad index; negative counts are
    // raised to 0.
    if (o == nullptr || o->animations == nullptr || a < 0 || a >= NOMBRE_ANIMATIONS) return 0;
    return std::max(o->animations[a].images, 0);
}

void Objet__PasPuisCourant(Objet* o) {
    Objet__Deplacement();
    ObjetCourant = o;
}

void Objet__EvenementsPuisCourant(Objet* o) {
    PlayerEvenement(o);
    ObjetCourant = o;
}

void Objet__MarcheCycle(Objet* o, int images) {
    // When Animation__Avance reports the end of the cycle, a stop request switches to rest
    // animation 5 and counts one rest cycle; otherwise the walk restarts and the rest counter
    // clears.
    if (Animation__Avance(images)) {
        if (o->arretFinCycle == 1) {
            ++o->compteurRepos;
            o->animation = 5;
            o->arretFinCycle = 0;
        } else {
            o->compteurRepos = 0;
            o->animation = 0;
        }
    }
    Objet__PasPuisCourant(o);
    Objet__EvenementsPuisCourant(o);
}

int Animation__NombreDirections(int a) {
    const Objet* o = ObjetCourant;
    if (o == nullptr || o->animations == nullptr || a < 0 || a >= NOMBRE_ANIMATIONS) return 0;
    return std::max(o->animations[a].directions, 0);
}

void HumainGestion() {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    // A converted master (type 18) with no hit points left, and not already at order 4, is sent
    // down the death branch with animation 18.
    if (o->pointsDeVie <= 0 && o->ordreSecondaire != 4 && o->typeMaitre == MAITRE_CONVERTI) {
        o->ordreSecondaire = 3;
        o->animation = 18;
    }
    if (o->armee == ARMEE_NEUTRE) Errance(*o);
    if (o->classe == CLASSE_ARCHER) {
        // The ranges are recomputed on every call, so an archer leaving a wall returns to sight 11
        // and range NiveauArcDistance + 7.
        const bool fort = SurFortification(*o);
        o->porteeVue = fort ? 14 : 11;
        o->porteeAttaque = NiveauArcDistance + (fort ? 10 : 7);
    }

    // Any other order, 4 included, stops the game with a fatal error.
    switch (o->ordreSecondaire) {
        case 1:
            o->compteurRepos = 0;
            // While a spell is being cast, only the animation and events advance; the unit takes
            // no step.
            if (o->enIncantation) {
                if (Animation__Avance(Animation__NombreImages(o->animation))) o->enIncantation = 1;
                Objet__EvenementsPuisCourant(o);
                break;
            }
            // A new pose is drawn only when the animation is not already a pose from 1 to 4, so a
            // pose lasts its whole cycle; ending on rest 5 makes the next call draw a fresh pose.
            if (o->animation < 1 || o->animation > 4) o->animation = PoseAttaque();
            if (Animation__Avance(Animation__NombreImages(o->animation))) o->animation = 5;
            Objet__PasPuisCourant(o);
            Objet__EvenementsPuisCourant(o);
            break;
        case 2:
            if (o->enIncantation) {
                if (Animation__Avance(Animation__NombreImages(o->animation))) o->enIncantation = 1;
                Objet__EvenementsPuisCourant(o);
                break;
            }
            Objet__MarcheCycle(o, Animation__NombreImages(o->animation));
            break;
        case 3:
            o->compteurRepos = 0;
            // The unit is made inactive at once, and Objet__Mort runs only when the death
            // animation ends; ObjetCourant is then put back.
            o->actif = 0;
            o->enIncantation = 0;
            if (Animation__Avance(Animation__NombreImages(o->animation))) {
                Objet__Mort(o->indice, 2);
                ObjetCourant = o;
            } else {
                Objet__EvenementsPuisCourant(o);
            }
            break;
        default:
            Erreur_Fatale("HumainGestion()", "L'odre secondaire de l'objet courant est inconnu : %d",
                          o->ordreSecondaire);
    }
}

bool Unite__EnPoste(const Objet& o) {
    // Requires a human archer on a fortification with a crenau not at order 4 among the 3×3 cells
    // round it, its own cell included.
    if (o.famille != FAMILLE_HUMAIN || o.classe != CLASSE_ARCHER || !SurFortification(o)) return false;
    for (int j = o.y - 1; j <= o.y + 1; ++j)
        for (int i = o.x - 1; i <= o.x + 1; ++i) {
            if (!SurCarte(i, j)) continue;
            const int k = Univers__CaseUnites(i, j);
            if (k >= 1 && k < NOMBRE_OBJETS && TableObjets[static_cast<size_t>(k)].famille == FAMILLE_CRENAU &&
                TableObjets[static_cast<size_t>(k)].ordreSecondaire != 4)
                return true;
        }
    return false;
}

bool Groupe__EnPoste(int gi) {
    if (!Groupe__Actif(gi) || TableGroupes[static_cast<size_t>(gi)].membres == nullptr) return false;
    const Groupe& g = TableGroupes[static_cast<size_t>(gi)];
    bool poste = false;
    // Dead members are skipped, any living member off post gives false, and a group with no living
    // member also gives false.
    for (int i = 0; i < g.nbMembres; ++i) {
        const int m = g.membres[i];
        if (m < 1 || m >= NOMBRE_OBJETS) continue;
        const Objet& o = TableObjets[static_cast<size_t>(m)];
        if (!Objet__EnVie(o)) continue;
        if (!Unite__EnPoste(o)) return false;
        poste = true;
    }
    return poste;
}

void Objet__OrientationCible() {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    int tx = o->prochaineCaseX, ty = o->prochaineCaseY;
    // A fight with no valid target object turns towards the next cell.
    if (o->ordreSecondaire == 1 && o->groupeCible != -1 && ObjetValide(o->cible)) {
        const Objet& c = TableObjets[static_cast<size_t>(o->cible)];
        tx = c.x;
        ty = c.y;
    }
    const int x = o->x, y = o->y, t = o->taille;
    // A fighting unit of size 2 or more compares the goal with its whole footprint, x to x + t -
    // 1. Worked case: size 2 at (10,10) with the target at (12,11) has ty < 12, so it faces 2.
    if (t >= 2 && o->ordreSecondaire == 1) {
        if (tx < x) o->direction = ty < y ? 7 : (ty >= y + t ? 5 : 6);
        else if (ty < y) o->direction = tx >= x + t ? 1 : 0;
        else if (ty < y + t) o->direction = 2;
        else o->direction = tx >= x + t ? 3 : 4;
        return;
    }
    // Direction 0 is for a smaller y, then clockwise through 2 (larger x), 4 (larger y) and 6
    // (smaller x). A goal on the unit's own cell leaves the facing unchanged.
    if (tx > x) o->direction = ty > y ? 3 : (ty == y ? 2 : 1);
    else if (tx < x) o->direction = ty > y ? 5 : (ty == y ? 6 : 7);
    else if (ty > y) o->direction = 4;
    else if (ty < y) o->direction = 0;
}

void Unite__CouleurCamp(int g) {
    const Objet* o = ObjetCourant;
    if (o == nullptr) return;
    const int t = o->typeMaitre;
    if (Aura(t) || t == MAITRE_CONVERTI) return;
    ObjetGfx_CouleurJoueur(g, o->armee);
}

void Unite__AfficheTeinte(int x, int y, int image) {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    uint8_t r, v, b;
    // Only the four aura types get a colour; every other type draws nothing here.
    switch (o->typeMaitre) {
        case 7: r = 18, v = 23, b = 7; break;
        case 14: r = 31, v = 0, b = 0; break;
        case 22: r = 8, v = 17, b = 25; break;
        case 29: r = 31, v = 31, b = 31; break;
        default: return;
    }
    int aura;
    // Walk and rest use aura sprite 888, fight poses use 889 and animations 17 to 19 use 890; any
    // other animation draws no aura.
    if (o->animation == 0 || o->animation == 5) aura = 888;
    else if (o->animation >= 1 && o->animation <= 4) aura = 889;
    else if (o->animation >= 17 && o->animation <= 19) aura = 890;
    else return;
    // Master 42 carries the colour: it keeps the last one written.
    Objet& porteur = TableMaitres[MAITRE_COULEUR_AURA];
    porteur.couleur[0] = static_cast<char>(r);
    porteur.couleur[1] = static_cast<char>(v);
    porteur.couleur[2] = static_cast<char>(b);
    // ObjetCourant points at master 42 while its colour is applied and the aura is drawn, then
    // goes back to the unit.
    ObjetCourant = &porteur;
    ObjetGfx_CouleurJoueur(aura, porteur.armee);
    Sprite__Affiche(aura, x, y, image);
    ObjetCourant = o;
}

void Chiffres__Affiche(int x, int y, int n) { Digits(x, y, n, false, 0); }

void Unite__NumeroGroupe(int x, int y, int n) {
    // The translucency level is n - 12 kept within 0 to 31: 20 gives 8, 12 or less gives 0, and 43
    // or more gives 31.
    Digits(x, y, n, true, static_cast<uint8_t>(std::clamp(n - 12, 0, 31)));
}

namespace {

// The screen place of ObjetCourant's sprite for its size.
void Calage(const Objet& o, int& x, int& y) {
    // Offsets grow by 12 pixels per size step; a size outside 1 to 4 is a fatal error.
    switch (o.taille) {
        case 1: x += 20, y += 12; break;
        case 2: x += 32, y += 24; break;
        case 3: x += 44, y += 36; break;
        case 4: x += 56, y += 48; break;
        default: Erreur_Fatale("Unites___affichage()", "Le calage pour la taille est inconnu : %d", o.taille);
    }
}

// The state tints of the frame just drawn at its place: poison, blessing, casting, frost, hit.
void Teintes(const Objet& o, int16_t gx, int16_t sx, int16_t sy, int16_t si) {
    const int p = ValeurPulsation(CompteurCycle43);
    // One pulsation value drives all the tints; continuous damage of 254 draws no poison tint.
    if (o.degatsContinus != 0 && o.degatsContinus != 254) Sprite__AfficheEclaire(gx, sx, sy, si, 0, p / 2, 0);
    if (o.etatSort == 5) Sprite__AfficheEclaire(gx, sx, sy, si, 0, 0, p + 10);
    if (o.enIncantation && o.action == 11) Sprite__AfficheEclaire(gx, sx, sy, si, p + 6, p + 6, p + 6);
    if (o.gel != 0) Sprite__AfficheOmbreRGB(gx, sx, sy, si, p + 8, p + 8, p + 8);
    if (o.touche) Sprite__AfficheEclaire(gx, sx, sy, si, 20, 0, 0);
}

}  // namespace

void Unite__AfficheSurcouche(int g, int x, int y, int image) {
    const Objet* o = ObjetCourant;
    if (o == nullptr) return;
    Calage(*o, x, y);
    ObjetGfx_Pret(g);
    Unite__CouleurCamp(g);
    Sprite__Affiche(g, x, y, image);
    Teintes(*o, static_cast<int16_t>(g), static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(image));
}

void Unites___affichage(int g, int x, int y, int image) {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    const int x0 = x;
    Calage(*o, x, y);
    ObjetGfx_Pret(g);
    Unite__CouleurCamp(g);
    const Groupe* groupe = GroupeDe(*o);

    // Rings are drawn only while some group is selected.
    if (NombreGroupesSelectionnes != 0 && AffichageMarques == 1) {
        // A siege engine's ring is the next size up: its own size lies under the engine's shadow.
        const int plus = o->typeMaitre == 8 || (o->famille == FAMILLE_MACHINES && o->taille < 4) ? 1 : 0;
        // Worked case: an engine of size 2 uses 996 + 2 + 1, the ring of a size-3 unit.
        const int marque = o->taille + GFX_MARQUE + plus;
        if (o->selectionne) Sprite__Affiche(marque, x, y, 0);
        // Units of the group that the selected group targets get a pulsing red glow on their ring.
        if (Groupe__Actif(GroupeEnSelection) && o->groupe != -1 &&
            TableGroupes[static_cast<size_t>(GroupeEnSelection)].groupeCibleIA == o->groupe)
            Sprite__AfficheEclaire(static_cast<int16_t>(marque), static_cast<int16_t>(x), static_cast<int16_t>(y), 0,
                                   ValeurPulsation(CompteurCycle43Bis) + 8, 0, 0);
    }

    const auto gx = static_cast<int16_t>(g), sx = static_cast<int16_t>(x), sy = static_cast<int16_t>(y),
               si = static_cast<int16_t>(image);
    switch (o->typeMaitre) {
        case 7: case 14: case 22: case 29:
            Unite__AfficheTeinte(x, y, image);
            Sprite__Affiche(g, x, y, image);
            break;
        // Both layers are drawn, and the upper one is also noted, so a click on either picks the
        // unit.
        case 16: case 47:
            Sprite__Affiche(g, x, y, image);
            Sprite__Affiche(g + 1, x, y, image);
            if (AffichageMarques == 1) PlanObjet__NoterUnite(o->indice, g + 1, x, y, image);
            break;
        case 136: Sprite__AfficheTrs(g, x, y, image, 20); break;
        case 139:
            // Sprite 137 is drawn under the unit, with its frame taken from sorts[0].
            Sprite__Affiche(137, x, y, o->sorts[0]);
            Sprite__Affiche(g, x, y, image);
            if (AffichageMarques == 1) PlanObjet__NoterUnite(o->indice, 137, x, y, o->sorts[0]);
            break;
        default: Sprite__Affiche(g, x, y, image); break;
    }
    // What a click there picks; not a dying man.
    if (AffichageMarques == 1) PlanObjet__NoterUnite(o->indice, g, x, y, image);

    Teintes(*o, gx, sx, sy, si);

    // A routing group's unit is deselected on every draw and carries the rout mark.
    if (groupe && groupe->enDeroute) {
        o->selectionne = 0;
        Sprite__Affiche(GFX_DEROUTE, x, y, 0);
    }
    if (AffichageDegats == 1 && o->degatsRecus != 0) {
        // The damage number rises one pixel per draw. It is drawn solid for ages 0 to 12, then
        // through Unite__NumeroGroupe, and it is cleared at age 24.
        if (o->ageNombre <= 12) Chiffres__Affiche(x, y - o->ageNombre, o->degatsRecus);
        else Unite__NumeroGroupe(x, y - o->ageNombre, o->degatsRecus);
        if (++o->ageNombre >= 24) o->ageNombre = o->degatsRecus = 0;
    }
    if (o->icone != 0) {
        // The icon shows frame icone - 1 for 24 draws and is then cleared.
        Sprite__Affiche(GFX_ICONES, x, y, o->icone - 1);
        if (++o->ageIcone >= 24) o->ageIcone = o->icone = 0;
    }
    // x0 is the x before Calage, while y keeps its offset.
    if (groupe && groupe->numeroSelection != 0) Chiffres__Affiche(x0 + 16, y, groupe->numeroSelection);
}

void Humain__Affiche() {
    Objet* o = ObjetCourant;
    if (o == nullptr || o->ordreSecondaire == 4) return;
    // Cells are 24 pixels on screen, counted from RepereX and RepereY and shifted by the sub-cell
    // offsets.
    const int sx = (o->x - RepereX) * 24 + o->decalageX;
    const int sy = (o->y - RepereY) * 24 + o->decalageY;
    // The Morvane priest (master 11) gets no second, shaded copy of its frame 18 pixels right of
    // and 22 below it: that copy of a standing figure read as a grey figure beside it. Its frames
    // carry a ground shadow of their own, as every man's do.
    const int t = o->typeMaitre, a = o->animation, d = DirectionAffichee(*o);
    switch (a) {
        case 0: case 1: case 2: case 3: case 4: {
            const int g = Gfx(a, t), image = d * 12 + o->image;
            Unites___affichage(g, sx, sy, image);
            break;
        }
        case 5: Repos(*o, sx, sy, d); break;
        // Animation 7 draws nothing.
        case 7: break;
        case 12: case 13: {
            const int g = Gfx(a, t), image = d * 12 + o->image;
            if (g == -1) break;
            Unites___affichage(g, sx, sy, image);
            break;
        }
        case 17: case 18: case 19: {
            // Frames per direction come from the animation's own image count here, not the 12 used
            // elsewhere.
            const int g = Gfx(a, t), image = Animation__NombreImages(a) * d + o->image;
            // Marks are switched off so these frames get no ring and are not noted for picking.
            AffichageMarques = 0;
            Unites___affichage(g, sx, sy, image);
            AffichageMarques = 1;
            break;
        }
        default: Erreur_Fatale("Humain__Affiche", "Animation inconnue : %d", a);
    }
    ObjetCourant = o;
    // Clearing touche after the draw means a hit tint shows for one draw per hit.
    o->touche = 0;
}
