/*
 * Draws the map's object planes for each frame by walking the visible grid cells row by row and,
 * within a row, mostly right to left, handing each object to its family's drawer through the
 * shared ObjetCourant and PointeurCase. The dejaAffiche mark, cleared by PlanObjet__RazAffiche,
 * keeps an object that covers several cells from being drawn more than once per pass. A building
 * is drawn in steps, with the units standing on its footprint drawn between them by priority, and
 * is queued in FileAffichage so PlanObjet__FileAffichage can later draw its elements. Drawn units
 * are noted so PlanObjet__UniteSous can find the one under a pixel.
 */
#include "scene/plans.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/cadavres.h"
#include "battle/creatures.h"
#include "battle/humains.h"
#include "battle/machines.h"
#include "campaign/carte_region.h"
#include "campaign/region.h"
#include "campaign/zone_region.h"
#include "foundation/ecran.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "scene/elements.h"
#include "scene/terrain.h"
#include "shell/routeur.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "world/affichage_batiments.h"
#include "world/batiments.h"
#include "world/descriptions.h"
#include "world/effondrement.h"
#include "world/grilles.h"
#include "world/maitres.h"
#include "world/objets.h"
#include "world/univers.h"

// -4 or 0: widens PlanObjet__MarquageVisible four columns to the left of the view when the map has
// them.
int32_t MargeGaucheVisible = 0;
// Object indices of the buildings drawn this frame, in drawing order; buildings past
// TAILLE_FILE_AFFICHAGE are not queued.
std::array<int32_t, TAILLE_FILE_AFFICHAGE> FileAffichage{};
int32_t FileAffichageNombre = 0;

namespace {

// A unit as drawn: object index, graphic object, screen position and frame, kept for hit tests.
struct UniteDessinee {
    int32_t objet, g, x, y, image;
};
std::vector<UniteDessinee> UnitesDessinees;

// Values of Objet::famille used by the drawers below.
enum {
    HUMAIN = 0, BATIMENT = 1, DECORS = 2, ARBRES = 3, PROJECTILE = 4, MACHINES = 5, DRAGON = 6, PORTE = 10,
    CADAVRE = 13, CRENAU = 20, ANGE = 21, REGIMENT = 23, REGIMENT_NMI = 25, GRILLE = 26
};
constexpr int CLASSE_FORTIFICATION = 25;
constexpr int N = TAILLE_UNIVERS;

bool SurCarte(int x, int y) { return x >= 0 && x < N && y >= 0 && y < N; }

// The object of a grid cell, or null for an empty cell, a cell off the map or an index outside
// the table.
Objet* ObjetDe(int32_t* grille, int x, int y) {
    if (grille == nullptr || !SurCarte(x, y)) return nullptr;
    int32_t* c = &grille[y * N + x];
    if (*c <= 0 || *c >= NOMBRE_OBJETS) return nullptr;
    PointeurCase = c;
    return &TableObjets[static_cast<size_t>(*c)];
}

// -1 for a master type outside the table.
int Gfx(const TableParMaitre& table, int type) {
    return type >= 0 && type < NOMBRE_TYPES_MAITRES ? table[static_cast<size_t>(type)] : -1;
}

// 24 pixels per cell: the cell three to the right of RepereX starts at x = 72.
int EcranX(int x) { return (x - RepereX) * 24; }
int EcranY(int y) { return (y - RepereY) * 24; }

// The description of a building in its orientation; null for an orientation outside 0..2 (the
// building is then not drawn) or a record that is not loaded.
DescriptionBatiment* DescriptionDe(const Objet& o) {
    if (o.direction < 0 || o.direction > 2) return nullptr;
    return Batiment__Description(o.typeMaitre, o.direction);
}

// Each wrong object is reported once, not on every frame: the slot remembers the family and
// master it was reported for.
std::array<int64_t, NOMBRE_OBJETS> Signale{};

// The key packs the family above bit 32 and the master type plus one below: family 6, type 10
// gives (6 << 32) + 11. The same object is reported again only if its family or type changes. o
// must lie in TableObjets for the index to hold.
void SignalerUneFois(const Objet& o, const char* texte) {
    const size_t i = static_cast<size_t>(&o - TableObjets.data());
    const int64_t cle = (static_cast<int64_t>(o.famille) << 32) + o.typeMaitre + 1;
    if (Signale[i] == cle) return;
    Signale[i] = cle;
    Erreur_Question("MoteurAffichageV5_PlanObjetAffichage()", "%s", texte);
}

// Only four master types have a drawer; any other machine draws nothing.
void MachineAffichage(const Objet& o) {
    switch (o.typeMaitre) {
        case 139: BalisteAffichage(); break;
        case 141: CatapulteAffichage(); break;
        case 158: Catapulte_debrisAffichage(); break;
        case 160: Baliste_debrisAffichage(); break;
        default: break;
    }
}

// Shaded at 31, then drawn offset 20 and 18 pixels from the cell's corner.
void Arbre(const Objet& o, int x, int y, int image) {
    const int n = Gfx(ObjetGfx_ANIM__SPL, o.typeMaitre);
    ObjetGfx_Ombre(n, 31);
    Sprite__Affiche(n, EcranX(x) + 20, EcranY(y) + 18, image);
}

// The columns of the view from right to left, within the map.
int ColonneDroite() { return std::min(RepereX + CasesVisiblesX - 1, N - 1); }
int ColonneGauche() { return std::max(RepereX, 0); }

// Draws the units on the footprint of DescriptionBatimentCourante whose priority cell equals
// priorite and that are not yet drawn. Rows include the one just below the view; columns stop
// before RepereX + CasesVisiblesX. Without a priority grid every cell counts as 0, so only the
// priority-0 pass draws. ObjetCourant and PointeurCase are restored because the building's caller
// still uses them.
void Emprise(int x, int y, int priorite) {
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || GrilleUnites == nullptr) return;
    Objet* const courant = ObjetCourant;
    int32_t* const pointeur = PointeurCase;
    for (int r = y; r < y + d->hauteur; ++r) {
        if (r < RepereY || r > RepereY + CasesVisiblesY) continue;
        for (int c = x; c < x + d->largeur; ++c) {
            if (c < RepereX || c >= RepereX + CasesVisiblesX) continue;
            Objet* o = ObjetDe(GrilleUnites, c, r);
            if (o == nullptr) continue;
            const int p = GrillePriorite ? GrillePriorite[r * N + c] : 0;
            if (p != priorite || o->dejaAffiche) continue;
            o->dejaAffiche = 1;
            ObjetCourant = o;
            MoteurAffichageV5_PlanObjetAffichage();
        }
    }
    ObjetCourant = courant;
    PointeurCase = pointeur;
}

}  // namespace

// Applies only when four columns lie left of the view.
void PlanObjet__MargeGauche() { MargeGaucheVisible = RepereX >= 4 ? -4 : 0; }

// Clears the marks of the living objects (each list node that has a successor), empties the
// building queue and forgets the drawn units.
void PlanObjet__RazAffiche() {
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant)
        if (n->valeur > 0 && n->valeur < NOMBRE_OBJETS) TableObjets[static_cast<size_t>(n->valeur)].dejaAffiche = 0;
    FileAffichageNombre = 0;
    UnitesDessinees.clear();
}

// Indices outside 1..NOMBRE_OBJETS-1 and negative graphic objects are not kept.
void PlanObjet__NoterUnite(int objet, int g, int x, int y, int image) {
    if (objet < 1 || objet >= NOMBRE_OBJETS || g < 0) return;
    UnitesDessinees.push_back({objet, g, x, y, image});
}

// Searched from the last unit drawn, which lies on top; a null accepte takes any unit; 0 means
// none.
int PlanObjet__UniteSous(int px, int py, bool (*accepte)(const Objet&)) {
    for (auto d = UnitesDessinees.rbegin(); d != UnitesDessinees.rend(); ++d) {
        const Objet& o = TableObjets[static_cast<size_t>(d->objet)];
        if (accepte != nullptr && !accepte(o)) continue;
        if (Sprite__Couvre(d->g, d->x, d->y, d->image, px, py)) return d->objet;
    }
    return 0;
}

// Corpses of the ground grid from the row above the view over CasesVisiblesY + 2 rows; cells off
// the map give no object.
void PlanObjet__MarquageVisible() {
    const int y0 = std::max(RepereY - 1, 0);
    for (int y = y0; y < y0 + CasesVisiblesY + 2; ++y)
        for (int x = RepereX + MargeGaucheVisible; x <= RepereX + CasesVisiblesX; ++x) {
            Objet* o = ObjetDe(GrilleSol, x, y);
            if (o == nullptr || o->dejaAffiche) continue;
            o->dejaAffiche = 1;
            ObjetCourant = o;
            CadavreAffichage();
        }
}

// Starts three rows above and three columns left of the view so fortifications anchored outside it
// but reaching in are drawn. Always uses orientation 1's description, with frame sorts[1] offset
// by its first calage; a nonzero FlashDestruction draws a lit copy over it.
void Batiment__AffichageSol() {
    for (int y = std::max(RepereY - 3, 0); y <= RepereY + CasesVisiblesY - 1; ++y)
        for (int x = ColonneDroite(); x >= std::max(RepereX - 3, 0); --x) {
            Objet* o = ObjetDe(GrilleUnites, x, y);
            if (o == nullptr || o->classe != CLASSE_FORTIFICATION || o->dejaAffiche) continue;
            o->dejaAffiche = 1;
            const DescriptionBatiment* t = Batiment__Description(o->typeMaitre, 1);
            if (t == nullptr) continue;
            const int n = Gfx(ObjetGfx_ANIM__ARA, o->typeMaitre);
            const int sx = EcranX(o->x) + 8 + t->calage[0][0], sy = EcranY(o->y) + t->calage[0][1];
            Sprite__Affiche(n, sx, sy, o->sorts[1]);
            if (FlashDestruction != 0)
                Sprite__AfficheEclaire(static_cast<int16_t>(n), static_cast<int16_t>(sx), static_cast<int16_t>(sy),
                                       static_cast<int16_t>(o->sorts[1]), FlashDestruction, FlashDestruction,
                                       FlashDestruction);
        }
}

// The ground goes first, and the marks it sets are then cleared, so fortifications are drawn again
// in the main pass. Each row has three passes: tree bases (frame 0 for direction 0, else 2), the
// other objects, then frame 1 over them for direction-0 trees. Trees are never marked, and the
// middle pass's switch ignores them.
void MoteurAffichage__PlansObjets() {
    if (GrilleUnites == nullptr) return;
    Batiment__AffichageSol();
    PlanObjet__RazAffiche();
    for (int y = std::max(RepereY, 0); y <= std::min(RepereY + CasesVisiblesY, N - 1); ++y) {
        for (int x = ColonneDroite(); x >= ColonneGauche(); --x) {
            Objet* o = ObjetDe(GrilleUnites, x, y);
            if (o != nullptr && o->famille == ARBRES) Arbre(*o, x, y, o->direction == 0 ? 0 : 2);
        }
        for (int x = ColonneDroite(); x >= ColonneGauche(); --x) {
            Objet* o = ObjetDe(GrilleUnites, x, y);
            if (o == nullptr || o->dejaAffiche) continue;
            o->dejaAffiche = 1;
            ObjetCourant = o;
            switch (o->famille) {
                case HUMAIN: Humain__Affiche(); break;
                case BATIMENT: PlanObjet__BatimentAffichage(o->x, o->y); break;
                case DECORS: Objet__SuiviAltitude(); break;
                case MACHINES: MachineAffichage(*o); break;
                case CRENAU: Objet__AffichageDecale(); break;
                default: break;
            }
        }
        for (int x = ColonneDroite(); x >= ColonneGauche(); --x) {
            Objet* o = ObjetDe(GrilleUnites, x, y);
            if (o != nullptr && o->famille == ARBRES && o->direction == 0) Arbre(*o, x, y, 1);
        }
    }
}

// Walks the same cells in the same order as the drawing and keeps the last building covering the
// pixel, since it is drawn over the earlier ones; 0 when none or when the pixel is outside the
// clip.
int PlanObjet__BatimentSous(int px, int py) {
    const EcranSprite& vue = EcranDestination;
    if (GrilleUnites == nullptr || px < vue.clipGauche || px >= vue.clipDroite || py < vue.clipHaut || py >= vue.clipBas)
        return 0;
    int32_t* const pointeur = PointeurCase;
    // The buildings in the order MoteurAffichage__PlansObjets meets them: the last one over the
    // pixel is drawn over the others.
    std::vector<uint8_t> vus(NOMBRE_OBJETS);
    int dessus = 0;
    for (int y = std::max(RepereY, 0); y <= std::min(RepereY + CasesVisiblesY, N - 1); ++y)
        for (int x = ColonneDroite(); x >= ColonneGauche(); --x) {
            Objet* o = ObjetDe(GrilleUnites, x, y);
            if (o == nullptr || o->famille != BATIMENT) continue;
            const size_t i = static_cast<size_t>(o - TableObjets.data());
            if (vus[i]) continue;
            vus[i] = 1;
            // The same test as PlanObjet__BatimentAffichage, so only buildings that are drawn can
            // be hit.
            if ((DescriptionDe(*o) != nullptr || o->typeMaitre == 157) && Batiment__Couvre(o, px, py))
                dessus = static_cast<int>(i);
        }
    PointeurCase = pointeur;
    return dessus;
}

// Order of steps: BatimentAffichage(1), priority-0 footprint units, step 2 unless it is a
// fortification, priority-1 units, then step 3. Emprise reads DescriptionBatimentCourante for the
// footprint, so it is set from this building before each pass; for type 157 it is null and no
// footprint units are drawn here.
void PlanObjet__BatimentAffichage(int x, int y) {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    // An orientation outside the three tables has no description to draw from.
    if (DescriptionDe(*o) == nullptr && o->typeMaitre != 157) return;
    if (FileAffichageNombre < TAILLE_FILE_AFFICHAGE)
        FileAffichage[static_cast<size_t>(FileAffichageNombre++)] = static_cast<int32_t>(o - TableObjets.data());
    BatimentAffichage(1);
    DescriptionBatimentCourante = DescriptionDe(*o);
    PlanObjet__AffichageEmpriseV5(x, y);
    if (o->classe != CLASSE_FORTIFICATION) BatimentAffichage(2);
    DescriptionBatimentCourante = DescriptionDe(*o);
    PlanObjet__AffichageEmpriseV5Priorite(x, y);
    BatimentAffichage(3);
}

void PlanObjet__AffichageEmpriseV5(int x, int y) { Emprise(x, y, 0); }
void PlanObjet__AffichageEmpriseV5Priorite(int x, int y) { Emprise(x, y, 1); }

// Drawer of one object, used by Emprise; the families of the first case draw nothing here, and
// dragons and angels are only reported.
void MoteurAffichageV5_PlanObjetAffichage() {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    switch (o->famille) {
        case HUMAIN: Humain__Affiche(); break;
        case BATIMENT:
        case PROJECTILE:
        case PORTE:
        case CADAVRE:
        case 18: break;
        case DECORS: Objet__SuiviAltitude(); break;
        case ARBRES: Ombre__Affichage(o->x, o->y); break;
        case MACHINES: MachineAffichage(*o); break;
        case DRAGON: SignalerUneFois(*o, "Pas mettre de dragon en plan objet"); break;
        case CRENAU: Objet__AffichageDecale(); break;
        case ANGE: SignalerUneFois(*o, "Pas mettre ange en plan objet!"); break;
        case REGIMENT: RegimentAffichage(); break;
        case GRILLE: {
            // The portcullis is drawn only with the door closed and EtatGrille 0, at the door
            // object's position; a set touche flag is cleared and draws one lit copy.
            if (PorteOuverte || EtatGrille) break;
            if (ObjetPorte <= 0 || ObjetPorte >= NOMBRE_OBJETS) break;
            Objet& porte = TableObjets[static_cast<size_t>(ObjetPorte)];
            const int sx = EcranX(porte.x) + 48, sy = EcranY(porte.y) + 48;
            Sprite__Affiche(1045, sx, sy, 0);
            if (porte.touche) {
                porte.touche = 0;
                Sprite__AfficheEclaire(1045, static_cast<int16_t>(sx), static_cast<int16_t>(sy), 0, 20, 20, 20);
            }
            break;
        }
        default: {
            char texte[64];
            std::snprintf(texte, sizeof texte, "Fammile inconnu : %d", o->famille);
            SignalerUneFois(*o, texte);
            break;
        }
    }
}

// The light grid holds one value per two cells with a one-entry border: x = RepereX + 5, y =
// RepereY + 2 give i = 3, j = 2, k = 2 * pas + 3. The shade in sorts[0] falls by 4 or rises by 2
// toward light * 2 + 5; both tests run in one call, so shade 12 with target 11 becomes 8, then 10.
void Ombre__Affichage(int x, int y) {
    Objet* o = ObjetCourant;
    if (o == nullptr) return;
    const int pas = CasesVisiblesX + 1;
    const int i = (x - RepereX) / 2 + 1, j = (y - RepereY) / 2 + 1;
    const size_t k = static_cast<size_t>(j) * static_cast<size_t>(pas) + static_cast<size_t>(i);
    int32_t& ombre = o->sorts[0];
    // A corner outside the grid gives no target: the shade stays.
    if (i >= 0 && j >= 0 && i < pas && k < GrilleLumiere.size()) {
        const int32_t cible = GrilleLumiere[k] * 2 + 5;
        if (ombre > cible) ombre -= 4;
        if (ombre < cible) ombre += 2;
    }
    const int n = Gfx(ObjetGfx_ANIM__SPL, o->typeMaitre);
    ObjetGfx_Ombre(n, ombre);
    const int sx = EcranX(x) + 24, sy = EcranY(y) + 8;
    // touche is cleared once used, so the yellow-lit copy shows for one frame.
    if (o->touche) {
        o->touche = 0;
        Sprite__AfficheEclaire(static_cast<int16_t>(n), static_cast<int16_t>(sx), static_cast<int16_t>(sy),
                               static_cast<int16_t>(o->direction), 10, 10, 0);
    } else {
        Sprite__Affiche(n, sx, sy, o->direction);
    }
}

// Draws the queued buildings' elements after the planes; buildings with no description are
// skipped, and ObjetCourant is restored at the end.
void PlanObjet__FileAffichage() {
    Objet* const courant = ObjetCourant;
    for (int i = 0; i < std::min(FileAffichageNombre, TAILLE_FILE_AFFICHAGE); ++i) {
        const int32_t b = FileAffichage[static_cast<size_t>(i)];
        if (b <= 0 || b >= NOMBRE_OBJETS) continue;
        Objet& o = TableObjets[static_cast<size_t>(b)];
        DescriptionBatimentCourante = DescriptionDe(o);
        if (DescriptionBatimentCourante == nullptr) continue;
        ObjetCourant = &o;
        Batiment__AffichageElements(EcranX(o.x) + 8, EcranY(o.y));
    }
    ObjetCourant = courant;
}

// The air grid: dragons, angels, and enemy regiments only on cells ZoneAccessible__Case accepts.
void PlanObjet__AffichageHaut() {
    for (int y = std::max(RepereY, 0); y <= std::min(RepereY + CasesVisiblesY, N - 1); ++y)
        for (int x = ColonneDroite(); x >= ColonneGauche(); --x) {
            Objet* o = ObjetDe(GrilleAir, x, y);
            if (o == nullptr || o->dejaAffiche) continue;
            o->dejaAffiche = 1;
            ObjetCourant = o;
            switch (o->famille) {
                case DRAGON: DragonAffichage(); break;
                case ANGE: AngeAffichage(); break;
                case REGIMENT_NMI:
                    if (ZoneAccessible__Case(x, y)) RegimentNmi_Affichage();
                    break;
                default: break;
            }
        }
}

// Unlike the battle view, units are drawn left to right. With LargeurEcran 800 and 33 visible
// columns (792 pixels) one more column is drawn. Enemy regiments outside the accessible zone are
// drawn as shadows, and any family other than the two regiments stops the program.
void PlanObjet__AffichageRegion() {
    // On the region map the column that the screen's right edge cuts is drawn too.
    const int droite = std::min(ColonneDroite() + (LargeurEcran > CasesVisiblesX * 24 ? 1 : 0), N - 1);
    for (int y = std::max(RepereY, 0); y <= std::min(RepereY + CasesVisiblesY, N - 1); ++y) {
        // In scene mode 1 the region map's own objects of the row are drawn first, right to left,
        // and its arrows and bubbles after all rows.
        if (ModeSceneCourant == 1)
            for (int x = droite; x >= ColonneGauche(); --x) CarteRegion__Objets(x, y);
        for (int x = ColonneGauche(); x <= droite; ++x) {
            Objet* o = ObjetDe(GrilleUnites, x, y);
            if (o == nullptr || o->dejaAffiche) continue;
            o->dejaAffiche = 1;
            ObjetCourant = o;
            switch (o->famille) {
                case REGIMENT: RegimentAffichage(); break;
                case REGIMENT_NMI:
                    if (ZoneAccessible__Case(x, y)) RegimentNmi_Affichage();
                    else RegimentNmi_AffichageOmbre();
                    break;
                default: Erreur_Fatale("MTA_PlanObjet_Affichage()", "Fammile inconnu : %d", o->famille);
            }
        }
    }
    if (ModeSceneCourant == 1) {
        CarteRegion__FlechesSurLieux();
        CarteRegion__Bulles();
    }
}
