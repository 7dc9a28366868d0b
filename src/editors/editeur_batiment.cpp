/*
 * Runs the building editor: a modal loop that opens one building description (a master type in
 * orientation d, t or g), lets the modder move its calages and elements and paint its footprint
 * grids, and saves it back to its .ocp file. EditeurBatiment alternates between the menu
 * (ChoixMenu, which sets ModeEditeur or acts at once) and a turn (EditeurBatiment__Tour: draw the
 * layers, marks and texts, then say the queued faults, read the keys and apply the mode's edit).
 * The open record is tracked by BatimentOuvert and OrientationEditee. A Reference copy, taken
 * whenever the record is read or saved, tells whether it was edited, so opening another building
 * or leaving asks before an edit is dropped. The master last edited is kept in edbat.txt from one
 * run to the next.
 */
#include "editors/editeur_batiment.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/pulsations.h"
#include "campaign/armee_fichiers.h"
#include "campaign/gestion_armee.h"
#include "editors/editeur_batiment_interne.h"
#include "editors/editeur_evenements.h"
#include "editors/editeurs.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "foundation/texte.h"
#include "platform/fichiers.h"
#include "platform/plateforme.h"
#include "platform/temps.h"
#include "scene/elements.h"
#include "shell/cycles.h"
#include "world/affichage_batiments.h"
#include "world/codes.h"
#include "world/descriptions.h"
#include "world/maitres.h"
#include "world/objets.h"

// The master the keys and menu act on; it differs from BatimentOuvert only until Ouvrir succeeds,
// or until a failed Ouvrir sets it back to the building still open.
int32_t BatimentEdite = EDITEUR_BATIMENT_DEFAUT;
// Index into LETTRES_ORIENTATION: 0 'd', 1 't', 2 'g'.
int32_t OrientationEditee = 1;
// The menu code of the current mode: 0..5, 16, 17 and 21 move a calage pair, 6..12 paint a grid,
// 20 moves an element, 22 shifts every calage, 25 is the calibration.
int32_t ModeEditeur = 0;
// Nonzero: the main loop shows the menu on its next pass instead of a turn.
int32_t MenuEditeurActif = 0;
// Set by the menu's leave choice; the main loop stops on it.
int32_t FermetureEditeur = 0;
// The footprint cell drawn at the screen's top-left corner; every cell is 24 pixels wide and high.
int32_t RepereEditeurX = 0, RepereEditeurY = 0;
// Toggled by Ctrl: while set, the arrows move the repere and nothing else.
int32_t DeplacementRepere = 0;
// Set by the digit keys: the element index in mode 20 and the value painted in mode 12.
int32_t NumeroElementEditeur = 0;
// The calage step of one arrow press, switched between 1 and 50 by P.
int32_t PasDeCalageX = 1, PasDeCalageY = 1;
// The F2..F8 toggles of the layers image 1, image 2, shadow, light, ember, crystal and door;
// layers without a toggle are always drawn.
int32_t CouchesEditeur[7] = {1, 1, 1, 1, 1, 1, 1};
// Toggled by Space: the test figures drawn on the free cells.
int32_t FiguresTestEditeur = 1;
// Toggled by O: the ground occupation mark on occupied cells, whatever the mode.
int32_t MarquesOccupationEditeur = 1;

namespace {

// Holds two integers: a first value rewritten as it was read, then the master last edited.
const char* const CHEMIN_EDBAT = "..\\ini\\edbat.txt";
int32_t BatimentOuvert = -1;   // the master type open, -1 none
bool EditeurEnCours = false;   // EditeurBatiment runs
// Indexed by orientation; the letter ends the file name.
const char LETTRES_ORIENTATION[3] = {'d', 't', 'g'};

// The description file of BatimentEdite in an orientation.
std::string CheminDescription(int orientation) {
    char chemin[64];
    // Master 12 in orientation 1 gives "..\Batiment\0012t.ocp".
    std::snprintf(chemin, sizeof chemin, "..\\Batiment\\%04d%c.ocp", BatimentEdite, LETTRES_ORIENTATION[orientation]);
    return chemin;
}

// A menu row: its label and the code ChoixMenu acts on; most codes become ModeEditeur as they are.
struct LigneMenu {
    const char* libelle;
    int code;
};
// The rows in screen order: the row picked in the list indexes this table, and its 24 rows set the
// list's yMax in Menu.
const LigneMenu MENU[24] = {
    {"Calage global", 22},
    {"Calage image 1", 0},
    {"Calage image 2", 1},
    {"Calage ombre", 2},
    {"Calage braise", 4},
    {"Calage lumière", 3},
    {"Calage cristal", 5},
    {"Calage lueurs rouges", 16},
    {"Calage lumière bleue", 17},
    {"Calage porte", 21},
    {"Calage éléments", 20},
    {"Eléments", 18},
    {"Codes Objets", 23},
    {"Occupation au sol", 6},
    {"Occupation aérienne", 7},
    {"Priorité d'affichage au sol", 8},
    {"Priorité d'affichage aérienne", 11},
    {"Information de sélection", 10},
    {"Elimination des cases pleines", 9},
    {"Zone de passage pour les déplacements", 12},
    {"Sélection du bâtiment", 15},
    {"Sauvegarde tout en TGA", 13},
    {"Sauvegarde en TGA", 26},
    {"Calage du Pt Chaud du Sprite", 25},
};

// The calage pair (0-based) a mode moves, -1 for the other modes.
int PaireDuMode(int mode) {
    // Modes 0..5 are pairs 0..5; red glows, blue light and door follow as pairs 6, 7 and 8, the
    // order the layers read them in DessinerCouches.
    if (mode >= 0 && mode <= 5) return mode;
    if (mode == 16) return 6;
    if (mode == 17) return 7;
    if (mode == 21) return 8;
    return -1;
}

// Consumes a key flag.
bool Appui(int32_t& touche) {
    // Clearing the flag makes a second read in the same turn see nothing, so only the first reader
    // of a key acts on it (Touches runs before Edition).
    if (!touche) return false;
    touche = 0;
    return true;
}

// The arrows pressed this turn, each once: (-1, 0) left, (1, 0) right, (0, -1) up, (0, 1) down.
struct Fleches {
    int dx = 0, dy = 0;
    bool Aucune() const { return dx == 0 && dy == 0; }
};
Fleches LireFleches() {
    Fleches f;
    // Left and right pressed together cancel out, and so do up and down.
    if (Appui(ToucheGauche)) --f.dx;
    if (Appui(ToucheDroite)) ++f.dx;
    if (Appui(ToucheHaut)) --f.dy;
    if (Appui(ToucheBas)) ++f.dy;
    return f;
}

// Clamps before narrowing: 40000 becomes 32767 rather than wrapping.
int16_t Court(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The cell of the footprint under the mouse; false outside it.
bool CaseSouris(const DescriptionBatiment& d, int* indice) {
    if (SourisX < 0 || SourisY < 0) return false;
    const int colonne = SourisX / 24 + RepereEditeurX, ligne = SourisY / 24 + RepereEditeurY;
    // The repere is clamped to 0 or more, so only the far edges need checking; the grids are rows
    // of largeur cells.
    if (colonne >= d.largeur || ligne >= d.hauteur) return false;
    *indice = colonne + ligne * d.largeur;
    return true;
}

// Writes the one cell under the mouse, left before right when both are down; callers pass held
// buttons to paint while dragging, or consumed clicks to paint once per click.
void Peindre(int32_t* grille, const DescriptionBatiment& d, bool gauche, bool droite, int32_t valeurGauche,
             int32_t valeurDroite) {
    int i;
    if (grille == nullptr || !CaseSouris(d, &i)) return;
    if (gauche) grille[i] = valeurGauche;
    else if (droite) grille[i] = valeurDroite;
}

// One step of a size for an arrow press: right and down grow it up to the mode's maximum, left
// and up shrink it down to 1. A size past the maximum (made in another mode) stays as it is
// until an arrow brings it down.
int16_t Pas(int16_t taille, int sens, int maximum) {
    // Size 5 with an arrow forward and maximum 20 gives 6; no arrow on that axis (sens 0) keeps
    // it.
    if (sens > 0 && taille < maximum) return static_cast<int16_t>(taille + 1);
    if (sens < 0 && taille > 1) return static_cast<int16_t>(taille - 1);
    return taille;
}

void Dimensions(DescriptionBatiment& d, const Fleches& f, int largeurMax, int hauteurMax) {
    // Width follows the horizontal arrows, height the vertical ones; Redimensionner does nothing
    // when both stay the same.
    EditeurBatiment__Redimensionner(d, Pas(d.largeur, f.dx, largeurMax), Pas(d.hauteur, f.dy, hauteurMax));
}

// The frame of a layer (0 image 1 .. 8 door) for the orientation, -1 when not drawn.
int ImageCouche(const int32_t* s, int orientation, int couche) {
    // Orientation 1 reads slots 0..6 in order, then the blue light from slot 8 and the door from
    // slot 7.
    if (orientation == 1) {
        static const int SLOT[9] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
        return s[SLOT[couche]];
    }
    // In the other orientations, a master with both slots 0 and 1 set reads every layer one slot
    // lower and has no layer 0: s[0] = 3, s[1] = 5 draws frame 3 as image 2.
    const bool coupe = s[0] != -1 && s[1] != -1;
    static const int SIMPLE[9] = {0, 1, 2, 3, 4, 5, 6, 8, 8};
    static const int COUPE[9] = {-1, 0, 1, 2, 3, 4, 5, 7, 7};
    const int slot = coupe ? COUPE[couche] : SIMPLE[couche];
    return slot < 0 ? -1 : s[slot];
}

// One flag per orientation and master, at orientation * NOMBRE_TYPES_MAITRES + master, so each
// missing graphic is said once per run; built on the first call and kept for the rest of it.
std::vector<bool>& GfxSignales() {
    static auto* signales = new std::vector<bool>(3 * NOMBRE_TYPES_MAITRES, false);
    return *signales;
}

// The seven grids of a record, in the order Copier, Rendre and MemeDescription walk them.
int32_t* DescriptionBatiment::* const GRILLES_DESCRIPTION[7] = {
    &DescriptionBatiment::occupationSol, &DescriptionBatiment::occupationAir, &DescriptionBatiment::priorite,
    &DescriptionBatiment::air,           &DescriptionBatiment::zone,          &DescriptionBatiment::selection,
    &DescriptionBatiment::optimisation};

// A description's values and the cells of its footprint, apart from the record's grids.
struct CopieDescription {
    DescriptionBatiment valeurs;   // its grids null
    // One vector per entry of GRILLES_DESCRIPTION, largeur * hauteur cells each; empty for a grid
    // that was null or too small.
    std::vector<int32_t> grilles[7];
    // Whether the record was loaded; Rendre allocates grids again only then.
    bool chargee = false;
};

CopieDescription Copier(const DescriptionBatiment& d) {
    CopieDescription c;
    c.valeurs = d;
    // The copy owns no grids, so its capacity is zero.
    c.valeurs.capaciteGrilles = 0;
    c.chargee = Batiment__Chargee(&d);
    // A negative size counts as 0, so a record without a footprint copies no cells.
    const size_t cellules = static_cast<size_t>(std::max<int>(d.largeur, 0)) * static_cast<size_t>(std::max<int>(d.hauteur, 0));
    for (int g = 0; g < 7; ++g) {
        c.valeurs.*GRILLES_DESCRIPTION[g] = nullptr;
        // A grid whose capacity cannot hold the footprint is left empty in the copy, and is
        // compared as empty.
        if (const int32_t* grille = d.*GRILLES_DESCRIPTION[g]; grille && cellules <= static_cast<size_t>(d.capaciteGrilles))
            c.grilles[g].assign(grille, grille + cellules);
    }
    return c;
}

// The record made again as the copy holds it; the editor's own grids hold 100 x 100 cells, those
// past the footprint as outside a building (the zone grid 1).
void Rendre(DescriptionBatiment& d, const CopieDescription& c, bool grillesEditeur) {
    // The record's own grids are freed first; the assignment then takes the copy's null pointers.
    Batiment__LibereGrilles(&d);
    d = c.valeurs;
    if (!c.chargee) return;
    // Editor grids are allocated at 100 x 100 before the footprint is set back, so later resizes
    // fit.
    if (grillesEditeur) d.largeur = d.hauteur = EDITEUR_TAILLE_GRILLE;
    Batiment__AlloueGrilles(&d);
    // Zone cells past the saved ones read as outside the building; the saved cells are laid back
    // in the copy's own row order.
    if (grillesEditeur) std::fill(d.zone, d.zone + d.capaciteGrilles, 1);
    d.largeur = c.valeurs.largeur;
    d.hauteur = c.valeurs.hauteur;
    for (int g = 0; g < 7; ++g) std::copy(c.grilles[g].begin(), c.grilles[g].end(), d.*GRILLES_DESCRIPTION[g]);
}

// The same building as far as its files go: the footprint, its cells, the calages, the elements and
// the object codes (an element's frame is the display's, the counts follow from the slots).
bool MemeDescription(const CopieDescription& a, const CopieDescription& b) {
    const DescriptionBatiment &x = a.valeurs, &y = b.valeurs;
    // The calages are compared byte by byte over the whole array.
    if (x.largeur != y.largeur || x.hauteur != y.hauteur || std::memcmp(x.calage, y.calage, sizeof x.calage) != 0)
        return false;
    // The 11 element slots and 12 code slots are compared field by field.
    for (int e = 0; e < 11; ++e)
        if (x.elementNature[e] != y.elementNature[e] || x.elementSprite[e] != y.elementSprite[e] ||
            x.elementX[e] != y.elementX[e] || x.elementY[e] != y.elementY[e] ||
            x.elementDirection[e] != y.elementDirection[e])
            return false;
    for (int k = 0; k < 12; ++k)
        if (x.codeObjet[k] != y.codeObjet[k] || x.codeX[k] != y.codeX[k] || x.codeY[k] != y.codeY[k] ||
            x.codeParam1[k] != y.codeParam1[k] || x.codeParam2[k] != y.codeParam2[k])
            return false;
    // Vector equality also compares sizes, so a grid copied in one and empty in the other differs.
    for (int g = 0; g < 7; ++g)
        if (a.grilles[g] != b.grilles[g]) return false;
    return true;
}

// The description open, as it was last read or saved: an edit is what differs from it.
struct Reference {
    // maitre -1: nothing recorded, and Modifie reports no edit.
    int32_t maitre = -1, orientation = -1;
    CopieDescription copie;
};
Reference& ReferenceOuverte() {
    static auto* reference = new Reference;
    return *reference;
}

// The record open in the editor, null when none is (or its grids were freed since).
DescriptionBatiment* DescriptionOuverte() {
    // A record whose grids were freed counts as closed.
    if (BatimentOuvert < 0) return nullptr;
    DescriptionBatiment* d = Batiment__Description(BatimentOuvert, OrientationEditee);
    return Batiment__Chargee(d) ? d : nullptr;
}

// Taken after each successful open and each save: the base Modifie compares against; with nothing
// open it stores an empty copy and master -1.
void NoterReference() {
    Reference& r = ReferenceOuverte();
    const DescriptionBatiment* d = DescriptionOuverte();
    r.maitre = d ? BatimentOuvert : -1;
    r.orientation = OrientationEditee;
    r.copie = d ? Copier(*d) : CopieDescription{};
}

}  // namespace

// False when nothing is open or the reference belongs to another master or orientation; otherwise
// a full copy of every grid is made and compared on each call.
bool EditeurBatiment__Modifie() {
    const DescriptionBatiment* d = DescriptionOuverte();
    const Reference& r = ReferenceOuverte();
    if (d == nullptr || r.maitre != BatimentOuvert || r.orientation != OrientationEditee) return false;
    return !MemeDescription(Copier(*d), r.copie);
}

// Empty while the editor is not running; otherwise the open file's path when edited, then the
// calibration's text, joined by ", " when both are there.
std::string EditeurBatiment__NonSauvegarde() {
    if (!EditeurEnCours) return {};
    std::string quoi = EditeurBatiment__Modifie() ? EditeurBatiment__CheminOuvert() : std::string();
    const std::string calage = EditeurBatiment__CalibrationNonSauvegardee();
    if (!calage.empty()) quoi += (quoi.empty() ? "" : ", ") + calage;
    return quoi;
}

std::string EditeurBatiment__CheminOuvert() {
    char chemin[64];
    // Names the file of the record open (BatimentOuvert), not of BatimentEdite; % 3 keeps the
    // index inside the table.
    std::snprintf(chemin, sizeof chemin, "..\\Batiment\\%04d%c.ocp", BatimentOuvert, LETTRES_ORIENTATION[OrientationEditee % 3]);
    return chemin;
}

void EditeurBatiment__Redimensionner(DescriptionBatiment& d, int largeur, int hauteur) {
    // Sizes are clamped to 1..EDITEUR_TAILLE_GRILLE, so a zero or negative size becomes 1.
    largeur = std::clamp(largeur, 1, EDITEUR_TAILLE_GRILLE);
    hauteur = std::clamp(hauteur, 1, EDITEUR_TAILLE_GRILLE);
    // A record without grids is allocated even when the size is unchanged.
    if (largeur == d.largeur && hauteur == d.hauteur && d.occupationSol != nullptr) return;
    static int32_t* DescriptionBatiment::* const GRILLES[7] = {
        &DescriptionBatiment::occupationSol, &DescriptionBatiment::occupationAir, &DescriptionBatiment::priorite,
        &DescriptionBatiment::air,           &DescriptionBatiment::zone,          &DescriptionBatiment::selection,
        &DescriptionBatiment::optimisation};
    // Every grid is one list of rows of `largeur` cells: the old cells are taken out before the
    // rows are laid out again at their new length.
    const int largeurAvant = std::max<int>(d.largeur, 0), hauteurAvant = std::max<int>(d.hauteur, 0);
    std::vector<int32_t> avant[7];
    // The old cells are copied at the old width before the allocation may move or reuse the grids.
    for (int g = 0; g < 7; ++g)
        if (const int32_t* grille = d.*GRILLES[g])
            avant[g].assign(grille, grille + static_cast<size_t>(largeurAvant) * hauteurAvant);
    d.largeur = static_cast<int16_t>(largeur);
    d.hauteur = static_cast<int16_t>(hauteur);
    Batiment__AlloueGrilles(&d);   // grows them when they are too small
    for (int g = 0; g < 7; ++g) {
        int32_t* grille = d.*GRILLES[g];
        // Every grid is reset over its whole capacity: the zone grid to 1 (outside), all others to
        // 0.
        std::fill(grille, grille + d.capaciteGrilles, GRILLES[g] == &DescriptionBatiment::zone ? 1 : 0);
        if (avant[g].empty()) continue;
        // Only the overlap is copied, cell for cell: 3 x 2 widened to 4 x 2 moves old cell (2, 1)
        // from 2 + 1 * 3 = 5 to 2 + 1 * 4 = 6, and the new column keeps its default.
        for (int ligne = 0; ligne < std::min(hauteur, hauteurAvant); ++ligne)
            for (int colonne = 0; colonne < std::min(largeur, largeurAvant); ++colonne)
                grille[colonne + ligne * largeur] = avant[g][static_cast<size_t>(colonne + ligne * largeurAvant)];
    }
}

// Orientation 0 reads the ARE table, 1 ARA, any other value DPL; -1 for a master out of range, and
// a negative entry also counts as missing.
int EditeurBatiment__GfxOrientation(int maitre, int orientation) {
    if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES) return -1;
    const TableParMaitre& t = orientation == 0 ? ObjetGfx_ANIM__ARE : orientation == 1 ? ObjetGfx_ANIM__ARA : ObjetGfx_ANIM__DPL;
    return t[static_cast<size_t>(maitre)];
}

namespace {

// The faults met while a page is drawn, said once the page stands whole: a question, or a
// warning.
struct RapportEnAttente {
    // ou titles the dialog, texte is its message; question selects Erreur_Question over
    // Avertissement.
    std::string ou, texte;
    bool question;
};
std::vector<RapportEnAttente>& RapportsEnAttente() {
    static auto* rapports = new std::vector<RapportEnAttente>;
    return *rapports;
}

// The pre-placers already said: building, orientation, master and direction.
std::vector<std::array<int, 4>>& PrePlaceursSignales() {
    // Keyed with the building and orientation too, so the same pre-placer is said again in another
    // building.
    static auto* signales = new std::vector<std::array<int, 4>>;
    return *signales;
}

}  // namespace

// The graphic object of the building for an orientation; a missing one is said once (a
// warning, once the page is drawn) and its layers are not drawn.
int EditeurBatiment__GfxAffichable(int maitre, int orientation) {
    const int n = EditeurBatiment__GfxOrientation(maitre, orientation);
    if (n >= 0) return n;
    // Only a master in range and an orientation 0..2 are reported; other misses return -1 unsaid.
    if (maitre >= 0 && maitre < NOMBRE_TYPES_MAITRES && orientation >= 0 && orientation <= 2) {
        auto signale = GfxSignales()[static_cast<size_t>(orientation * NOMBRE_TYPES_MAITRES + maitre)];
        if (!signale) {
            GfxSignales()[static_cast<size_t>(orientation * NOMBRE_TYPES_MAITRES + maitre)] = true;
            static const char* const OU[3] = {"anim are", "anim ara", "anim dpl"};
            char texte[64];
            // Master 37 gives "fichier rle incorrect 37".
            std::snprintf(texte, sizeof texte, "fichier rle incorrect %d", maitre);
            RapportsEnAttente().push_back({OU[orientation], texte, false});
        }
    }
    return -1;
}

// Only the first object code 4 on the cell is looked at: a crenel master in a direction other than
// 1 is said once, as a question, and returns 1 so the caller draws no test figure there; any other
// code 4, or none, goes to AfficherPersonnagePrePlace.
int EditeurBatiment__PersonnagePrePlace(int colonne, int ligne, int x, int y, int base) {
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr) return 0;
    const int codes = Batiment__NombreCodes(d);
    for (int c = 0; c < codes; ++c) {
        if (d->codeObjet[c] != 4 || d->codeX[c] != colonne || d->codeY[c] != ligne) continue;
        const int m = d->codeParam1[c], dir = d->codeParam2[c];
        if (m < 0 || m >= NOMBRE_TYPES_MAITRES || TableMaitres[static_cast<size_t>(m)].famille != FAMILLE_CRENAU || dir == 1) break;
        const std::array<int, 4> cle = {BatimentEdite, OrientationEditee, m, dir};
        std::vector<std::array<int, 4>>& signales = PrePlaceursSignales();
        if (std::find(signales.begin(), signales.end(), cle) == signales.end()) {
            signales.push_back(cle);
            char texte[160];
            std::snprintf(texte, sizeof texte, "%s : préplaceur de persos de type %d ( direction %d ) sur la case (%d,%d)",
                          dir == 0 ? "Erreur2" : dir == 2 ? "Erreur1" : "Erreur3", m, dir, colonne, ligne);
            RapportsEnAttente().push_back({"AfficherPersonnagePrePlace()", texte, true});
        }
        return 1;
    }
    return AfficherPersonnagePrePlace(colonne, ligne, x, y, base);
}

void EditeurBatiment__Rapports() {
    // Taken out first: a report may draw a page that meets another fault, said after it.
    while (!RapportsEnAttente().empty()) {
        // Copied, not referenced: the erase and any report pushed while the dialog is up would
        // leave a reference dangling.
        const RapportEnAttente r = RapportsEnAttente().front();
        RapportsEnAttente().erase(RapportsEnAttente().begin());
        if (r.question) Erreur_Question(r.ou.c_str(), "%s", r.texte.c_str());
        else Avertissement(r.ou.c_str(), "%s", r.texte.c_str());
    }
}

// After the mode change the clip spans the whole new screen.
void EditeurBatiment__ModeVideo(int largeur, int hauteur) {
    Ecran_ModeVideo(largeur, hauteur);
    EcranDestination.clipGauche = 0;
    EcranDestination.clipHaut = 0;
    EcranDestination.clipDroite = LargeurEcran;
    EcranDestination.clipBas = HauteurEcran;
}

// Draws the master's nine layers at (x, y), each moved by its calage pair; toutes ignores the
// F-key toggles, images12Seules stops after image 2 and draws no test figures.
void EditeurBatiment__DessinerCouches(int maitre, int orientation, int x, int y, bool toutes, bool images12Seules) {
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES) return;
    const int n = EditeurBatiment__GfxAffichable(maitre, orientation);
    const int32_t* s = TableMaitres[static_cast<size_t>(maitre)].sorts;
    // The pulse tables are read modulo their lengths with the counters AvancerCompteurs moves each
    // turn, so the lit layers flicker.
    const int L = TablePulsation43[static_cast<size_t>(CompteurCycle43Bis % 43)];
    const int C = TablePulsation43Decalee[static_cast<size_t>(CompteurCycle43 % 43)];
    const int G = TablePulsation100[static_cast<size_t>(CompteurCycle100 % 100)];
    // Layer c: its calage pair, its toggle (-1 always shown), its light.
    struct Couche {
        int paire, bascule;
        bool eclaire;
        int r, v, b;
    };
    // Light tints red L and green L / 2, ember red L, crystal green C / 3; red glows and blue
    // light follow G and have no toggle.
    const Couche COUCHES[9] = {
        {0, 0, false, 0, 0, 0},         {1, 1, false, 0, 0, 0},
        {2, 2, false, 0, 0, 0},         {3, 3, true, L, L / 2, 0},
        {4, 4, true, L, 0, 0},          {5, 5, true, 0, C / 3, 0},
        {6, -1, true, static_cast<int>(G / 1.5 + 5), 0, 0}, {7, -1, true, 0, 0, static_cast<int>(G / 1.5)},
        {8, 6, false, 0, 0, 0},
    };
    for (int c = 0; c < 9; ++c) {
        if (images12Seules && c > 1) break;
        const Couche& k = COUCHES[c];
        const int image = ImageCouche(s, orientation, c);
        // A layer is drawn when the graphic exists, the frame is set, and all layers are forced,
        // it has no toggle, or its toggle is on.
        if (n >= 0 && image >= 0 && (toutes || k.bascule < 0 || CouchesEditeur[k.bascule])) {
            const int px = x + d->calage[k.paire][0], py = y + d->calage[k.paire][1];
            if (k.eclaire)
                Sprite__AfficheEclaire(static_cast<int16_t>(n), Court(px), Court(py), static_cast<int16_t>(image), k.r, k.v, k.b);
            else
                Sprite__Affiche(n, px, py, image);
        }
        // The figures behind the building take image 1's place in the order, drawn or not.
        if (c == 0 && !images12Seules) EditeurBatiment__FiguresTest(0);
    }
}

// Pass 0 draws figures on cells of priority 0, from DessinerCouches behind image 1; pass 1 those
// of priority 1, from Tour over the building; occupied cells get none.
void EditeurBatiment__FiguresTest(int passe) {
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    if (!FiguresTestEditeur || d == nullptr || d->occupationSol == nullptr) return;
    for (int ligne = 0; ligne < d->hauteur; ++ligne)
        for (int colonne = 0; colonne < d->largeur; ++colonne) {
            const int i = colonne + ligne * d->largeur;
            if (d->occupationSol[i] == 1 || d->priorite[i] != passe) continue;
            const int x = (colonne - RepereEditeurX) * 24 + 12, y = (ligne - RepereEditeurY) * 24 + 20;
            if (EditeurBatiment__PersonnagePrePlace(colonne, ligne, x, y, CompteurCycle20)) continue;
            const int figure = ObjetGfx_ANIM__SPL[121];
            // A negative graphic means the figure is missing and the cell is skipped.
            if (figure < 0) continue;
            // Frames 48 to 59, as CompteurCycle20 runs 0..11.
            Sprite__Affiche(figure, x, y, 48 + CompteurCycle20);
            Sprite__Affiche(figure + 1, x, y, 48 + CompteurCycle20);
        }
}

// One message pumped; a negative result ends the modal loops that call it.
int EditeurBatiment__Message() {
    int code = 0;
    return EcranModal__Message(&code, false);
}

// A turn of a modal page: one message taken, the frame presented, paced at 25 turns a second.
bool EditeurBatiment__TourModal() {
    constexpr uint32_t PERIODE = 40;
    static uint32_t derniere = 0;
    Ecran_Affichage();
    Entrees_TourSuivant();
    // Counted from the end of the previous turn: a turn ended at 1000 waits until 1040.
    const uint32_t echeance = derniere + PERIODE;
    for (;;) {
        Plateforme_Echeance(echeance);   // headless: the clock stops at each frame
        const int lu = EditeurBatiment__Message();
        if (lu < 0 || QuitterJeu) return false;
        // Signed, so a passed deadline reads 0 or less across the unsigned wrap; above PERIODE the
        // clock jumped, and the wait ends too.
        const int32_t reste = static_cast<int32_t>(echeance - Temps_Ticks());
        if (reste <= 0 || reste > static_cast<int32_t>(PERIODE)) break;
        // The loop sleeps only when no message was read, so queued messages are all taken before
        // the deadline.
        if (lu == 0) Message_AttendreJusqua(static_cast<uint32_t>(reste));
    }
    // Taken after the wait, so the next turn's drawing counts within its own period.
    derniere = Temps_Ticks();
    return true;
}

void EditeurBatiment__Remplir(uint8_t octet) {
    // Two bytes a pixel: 640 x 480 fills 614400 bytes with the one value.
    if (EcranTampon) std::memset(EcranTampon, octet, static_cast<size_t>(LargeurEcran) * HauteurEcran * 2);
}

namespace {

// The hovered row may show survolee's text instead; a null answer keeps the row's own. Rows start
// at y 48, 16 pixels apart.
void DessinerListe(const char* titre, const std::vector<std::string>& lignes, int rang, const char* (*survolee)(int)) {
    EditeurBatiment__Remplir(74);
    if (EcranTampon == nullptr) return;
    Texte__AfficheSprite(8, 16, "%s", titre);
    for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
        const char* texte = i == rang && survolee ? survolee(i) : nullptr;
        if (texte == nullptr) texte = lignes[static_cast<size_t>(i)].c_str();
        Editeurs__LigneMenu(8, 48 + 16 * i, i == rang, texte);
    }
}

}  // namespace

// Returns the row clicked, or -2 on Escape, a right click or a failed modal turn.
int EditeurBatiment__Liste(const char* titre, const std::vector<std::string>& lignes, int yMax,
                           const char* (*survolee)(int)) {
    const int nombre = static_cast<int>(lignes.size());
    // Clicks left from before are dropped, so the click that opened the list is not taken as a
    // choice.
    ClicGauche = 0;
    ClicDroitEtat = 0;
    for (;;) {
        if (Appui(ToucheEchap) || Appui(ClicDroitEtat)) return -2;
        if (SourisY < 49) SourisY = 49;
        if (SourisY > yMax) SourisY = yMax;
        // Mouse y 100 gives row (100 - 48) / 16 = 3.
        const int rang = std::clamp((SourisY - 48) / 16, 0, nombre - 1);
        if (Appui(ClicGauche)) return rang;
        DessinerListe(titre, lignes, rang, survolee);
        if (EcranTampon) Sprite__Affiche(19, SourisX, SourisY, 0);
        if (!EditeurBatiment__TourModal()) return -2;
    }
}

// A missing file gives 0 and EDITEUR_BATIMENT_DEFAUT; the master is taken only when it is in range
// of both tables; either pointer may be null.
void EditeurBatiment__LireEdbat(int32_t* premiereLigne, int32_t* maitre) {
    int32_t premiere = 0, m = EDITEUR_BATIMENT_DEFAUT;
    if (FILE* f = Fichier_Ouvrir(CHEMIN_EDBAT, "rt")) {
        int a = 0, b = 0;
        const int lus = std::fscanf(f, "%d%d", &a, &b);
        std::fclose(f);
        if (lus >= 1) premiere = a;
        if (lus == 2 && b >= 0 && b < NOMBRE_DESCRIPTIONS && b < NOMBRE_TYPES_MAITRES) m = b;
    }
    if (premiereLigne) *premiereLigne = premiere;
    if (maitre) *maitre = m;
}

bool EditeurBatiment__EcrireEdbat(int32_t maitre) {
    int32_t premiere = 0;
    // The first value is read back so the rewrite changes only the master.
    EditeurBatiment__LireEdbat(&premiere, nullptr);
    EcritureSure ecriture(CHEMIN_EDBAT);
    if (ecriture.Flux()) std::fprintf(ecriture.Flux(), "%d\n%d\n", premiere, maitre);
    if (ecriture.Valider()) return true;
    // EditeurBatiment ignores the result: the editor closes even when this write fails.
    Avertissement("Editeur de bâtiment", "Ecriture impossible : %s", CHEMIN_EDBAT);
    return false;
}

// True when BatimentEdite opened in the orientation; on false the record open before stays open
// and BatimentEdite points back at it.
bool EditeurBatiment__Ouvrir(int orientation) {
    DescriptionBatiment* d = Batiment__Description(BatimentEdite, orientation);
    DescriptionBatiment* ouverte = DescriptionOuverte();
    // The building open stays open, with its edit, whenever the other one does not open.
    auto garder = [&] {
        // With nothing open, BatimentEdite keeps the master asked for.
        if (ouverte) BatimentEdite = BatimentOuvert;
        return false;
    };
    if (d == nullptr) return garder();
    // Most buildings have no "d" nor "g" file. An orientation without its file is said in a
    // notice: the building open stays as it is, its edit with it; a building opened anew starts
    // from an empty description.
    const std::string chemin = CheminDescription(orientation);
    const bool absent = !Fichier_Existe(chemin.c_str());
    // Only a change of orientation on the building open is refused; another building whose file is
    // missing opens empty.
    if (absent && ouverte && BatimentOuvert == BatimentEdite) {
        Avertissement("Editeur de bâtiment", "Absence du fichier : %s\nL'édition continue en orientation %c.",
                      chemin.c_str(), LETTRES_ORIENTATION[OrientationEditee]);
        return garder();
    }
    // An edit not saved is dropped only when the modder says so.
    if (EditeurBatiment__Modifie() &&
        !Editeurs__AbandonnerModifications("Editeur de bâtiment", EditeurBatiment__CheminOuvert().c_str()))
        return garder();
    // What the reading replaces is kept until the file has been read whole: a damaged file (its
    // question answered) leaves the description open as it was, and the record read as it was.
    const CopieDescription avant = Copier(*d);
    // The grids are allocated at 100 x 100 with every zone cell 1 before the file is read into
    // them.
    Batiment__LibereGrilles(d);
    d->largeur = d->hauteur = EDITEUR_TAILLE_GRILLE;
    Batiment__AlloueGrilles(d);
    for (int i = 0; i < EDITEUR_TAILLE_GRILLE * EDITEUR_TAILLE_GRILLE; ++i) d->zone[i] = 1;
    DescriptionBatimentCourante = d;
    bool lu = true;
    if (absent) {
        Avertissement("Editeur de bâtiment", "Absence du fichier : %s\nLe bâtiment est vide.", chemin.c_str());
        Batiment__Vider(BatimentEdite, orientation);
    } else {
        lu = Batiment__Charger(BatimentEdite, orientation);
    }
    // A failed read with nothing open before leaves the new record as the read left it.
    if (!lu && ouverte) {
        // Editor-sized grids are rebuilt only when the record read is the one open; another record
        // goes back as it was.
        Rendre(*d, avant, d == ouverte);
        DescriptionBatimentCourante = ouverte;
        return garder();
    }
    // The record left behind loses its grids, so DescriptionOuverte no longer counts it as open.
    if (ouverte && ouverte != d) Batiment__LibereGrilles(ouverte);
    OrientationEditee = orientation;
    BatimentOuvert = BatimentEdite;
    DescriptionBatimentCourante = d;
    // A footprint larger than the editor grids is refused: the record is emptied to a 1 x 1
    // footprint on 100 x 100 grids, zone 1.
    if (d->largeur > EDITEUR_TAILLE_GRILLE || d->hauteur > EDITEUR_TAILLE_GRILLE) {
        Avertissement("Editeur de bâtiment", "Bâtiment %d : dimensions %d x %d refusées (100 au plus)", BatimentEdite,
                      d->largeur, d->hauteur);
        Batiment__LibereGrilles(d);
        d->largeur = d->hauteur = EDITEUR_TAILLE_GRILLE;
        Batiment__AlloueGrilles(d);
        Batiment__Vider(BatimentEdite, orientation);
        for (int i = 0; i < EDITEUR_TAILLE_GRILLE * EDITEUR_TAILLE_GRILLE; ++i) d->zone[i] = 1;
        d->largeur = d->hauteur = 1;
        DescriptionBatimentCourante = d;
    }
    // Taken after the size check, so a record just read or emptied counts as not edited.
    NoterReference();
    return true;
}

// A "no" to the question writes nothing and returns false; a save that succeeds resets the
// reference, so Modifie reads false.
bool EditeurBatiment__Sauvegarde() {
    const std::string chemin = CheminDescription(OrientationEditee);
    if (!Question_Formatee("Sauvegarde de bâtiment", "Sauvegarde du bâtiment : %s", chemin.c_str())) return false;
    if (Batiment__Sauvegarder(BatimentEdite, OrientationEditee)) {
        NoterReference();
        return true;
    }
    Avertissement("Sauvegarde de bâtiment", "Erreur de sauvegarde du bâtiment : %s", chemin.c_str());
    return false;
}

void EditeurBatiment__Touches() {
    // F2..F8 flip CouchesEditeur[0..6].
    static int32_t* const F[7] = {&ToucheF2, &ToucheF3, &ToucheF4, &ToucheF5, &ToucheF6, &ToucheF7, &ToucheF8};
    for (int k = 0; k < 7; ++k)
        if (Appui(*F[k])) CouchesEditeur[k] = !CouchesEditeur[k];
    if (Appui(ToucheF9)) EditeurBatiment__Sauvegarde();
    if (Appui(ToucheR)) {
        // R cycles 640 x 480, 800 x 600, 1024 x 768; any other width goes back to 640 x 480.
        if (LargeurEcran == 640) EditeurBatiment__ModeVideo(800, 600);
        else if (LargeurEcran == 800) EditeurBatiment__ModeVideo(1024, 768);
        else EditeurBatiment__ModeVideo(640, 480);
    }
    if (Appui(ToucheCtrl)) DeplacementRepere = !DeplacementRepere;
    if (Appui(ToucheEspace)) FiguresTestEditeur = !FiguresTestEditeur;
    if (Appui(ToucheO)) MarquesOccupationEditeur = !MarquesOccupationEditeur;
    // P switches both steps together between 1 and 50.
    if (Appui(ToucheP)) PasDeCalageX = PasDeCalageY = PasDeCalageX == 1 ? 50 : 1;
    // D, T and G open orientations 0, 1 and 2.
    static int32_t* const ORIENTATIONS[3] = {&ToucheD, &ToucheT, &ToucheG};
    for (int o = 0; o < 3; ++o)
        if (Appui(*ORIENTATIONS[o])) {
            // A calibration goes on while the orientation keeps its sprite file (T on "t", an
            // orientation without its description, which stays as it is); one that opens another
            // sprite ends it first, the shift not written dropped only when the modder says so
            // ("no": nothing changes). The new sprite is asked about on the next turn.
            const std::string chargee = EditeurBatiment__CheminCalibrationChargee();
            if (ModeEditeur == 25 && !chargee.empty() && Fichier_Existe(CheminDescription(o).c_str()) &&
                EditeurBatiment__CheminCalibration(o, BatimentEdite) != chargee) {
                // A refusal skips the opening: orientation and calibration stay.
                if (!EditeurBatiment__AbandonCalibration()) continue;
                EditeurBatiment__FinCalibration();
            }
            // The key of the orientation already open reads its file again, asking first when it
            // was edited.
            EditeurBatiment__Ouvrir(o);
        }
    // In calibration the digit keys are left to it.
    if (ModeEditeur != 25) {
        static int32_t* const CHIFFRES[10] = {&Touche0, &Touche1, &Touche2, &Touche3, &Touche4,
                                              &Touche5, &Touche6, &Touche7, &Touche8, &Touche9};
        for (int c = 0; c < 10; ++c)
            if (Appui(*CHIFFRES[c])) NumeroElementEditeur = c;
    }
}

// Applies one turn of the current mode; the arrows are read once here and shared by the repere,
// the calages and the sizes.
void EditeurBatiment__Edition() {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || d->occupationSol == nullptr) return;
    const int mode = ModeEditeur;
    if (mode == 25) return;   // the calibration reads its own keys
    Fleches f = LireFleches();
    if (mode == 20) {
        const int e = NumeroElementEditeur;
        if (e < 11) {
            d->elementX[e] = Court(d->elementX[e] + f.dx);
            d->elementY[e] = Court(d->elementY[e] + f.dy);
            // Mouse (100, 40) with repere (2, 1) places the element at (148, 64).
            if (Appui(ClicGauche)) {
                d->elementX[e] = Court(24 * RepereEditeurX + SourisX);
                d->elementY[e] = Court(24 * RepereEditeurY + SourisY);
            }
            if (Appui(ClicDroitEtat)) {
                int16_t& dir = d->elementDirection[e];
                // Nature 1 cycles directions 0..2, nature 2 cycles 0..7, a value out of range
                // restarts at 0; other natures keep theirs.
                if (d->elementNature[e] == 1) dir = static_cast<int16_t>(dir >= 2 || dir < 0 ? 0 : dir + 1);
                else if (d->elementNature[e] == 2) dir = static_cast<int16_t>(dir >= 7 || dir < 0 ? 0 : dir + 1);
            }
        }
        return;
    }
    if (DeplacementRepere) {
        // The repere stays within 0..EDITEUR_TAILLE_GRILLE; the arrows are then cleared so they
        // move nothing else this turn.
        RepereEditeurX = std::clamp(RepereEditeurX + f.dx, 0, EDITEUR_TAILLE_GRILLE);
        RepereEditeurY = std::clamp(RepereEditeurY + f.dy, 0, EDITEUR_TAILLE_GRILLE);
        f = Fleches{};
    }
    if (const int paire = PaireDuMode(mode); paire >= 0) {
        // With step 50, one right arrow adds 50 to the pair's X.
        d->calage[paire][0] = Court(d->calage[paire][0] + f.dx * PasDeCalageX);
        d->calage[paire][1] = Court(d->calage[paire][1] + f.dy * PasDeCalageY);
        return;
    }
    // Held buttons serve the modes that paint while dragging; the clicks are consumed in every
    // grid mode, used or not.
    const bool tenuG = BoutonGauche != 0, tenuD = BoutonDroit != 0;
    const bool clicG = Appui(ClicGauche), clicD = Appui(ClicDroitEtat);
    switch (mode) {
        case 22:
            // Mode 22 passes the stepped arrows to Batiment__DecalageCalage, and only when one was
            // pressed.
            if (!f.Aucune()) Batiment__DecalageCalage(f.dx * PasDeCalageX, f.dy * PasDeCalageY);
            break;
        case 6:
            // Modes 6 and 7 resize up to the editor's grids, mode 9 only up to 20 x 16.
            Dimensions(*d, f, EDITEUR_TAILLE_GRILLE, EDITEUR_TAILLE_GRILLE);
            Peindre(d->occupationSol, *d, tenuG, tenuD, 0, 1);
            break;
        case 7:
            Dimensions(*d, f, EDITEUR_TAILLE_GRILLE, EDITEUR_TAILLE_GRILLE);
            Peindre(d->occupationAir, *d, clicG, clicD, 0, 1);
            break;
        // Priority: left 1, right 0.
        case 8: Peindre(d->priorite, *d, tenuG, tenuD, 1, 0); break;
        case 9:
            Dimensions(*d, f, 20, 16);
            Peindre(d->optimisation, *d, clicG, clicD, 1, 0);
            break;
        case 10: Peindre(d->selection, *d, tenuG, tenuD, 1, 0); break;
        case 11: Peindre(d->air, *d, tenuG, tenuD, 1, 0); break;
        // Zone: left paints the digit chosen (0..9), right paints 0.
        case 12: Peindre(d->zone, *d, tenuG, tenuD, NumeroElementEditeur, 0); break;
        default: break;
    }
}

namespace {

// The label under the page; an unknown mode shows nothing.
const char* LibelleMode(int mode) {
    switch (mode) {
        case 0: return "Calage Image 1";
        case 1: return "Calage Image 2";
        case 2: return "Calage Ombre";
        case 3: return "Calage Lumière";
        case 4: return "Calage Braise";
        case 5: return "Calage Cristal";
        case 16: return "Calage lueurs rouges";
        case 17: return "Calage lumière bleue";
        case 21: return "Calage porte";
        case 6: return "Occupation au sol";
        case 7: return "Occupation aérienne";
        case 8: return "Priorité d'affichage";
        case 9: return "Elimination des cases pleines";
        case 10: return "Information de sélection par survol à la souris";
        case 11: return "Priorité d'affichage aérienne";
        case 12: return "Zone de passage dans le bâtiment";
        case 13: return "Sauvegarde en tout TGA";
        case 22: return "Calage global";
        case 25: return "Calage point chaud du sprite";
        case 26: return "Sauvegarde en TGA";
        default: return "";
    }
}

// One overlay per cell, its top-left corner at (column - repere) * 24; the ground occupation mark
// shows in every mode while O is on.
void Marques(const DescriptionBatiment& d) {
    for (int ligne = 0; ligne < d.hauteur; ++ligne)
        for (int colonne = 0; colonne < d.largeur; ++colonne) {
            const int i = colonne + ligne * d.largeur;
            const int x = (colonne - RepereEditeurX) * 24, y = (ligne - RepereEditeurY) * 24;
            const int mode = ModeEditeur;
            if (mode == 9 && d.optimisation[i]) Sprite__Affiche(28, x, y, 0);
            if (mode == 12 && d.zone[i]) {
                Sprite__Affiche(28, x, y, 0);
                Texte__AfficheSprite(x + 8, y + 8, "%d", d.zone[i]);
            }
            if (mode == 10 && d.selection[i]) {
                Sprite__Affiche(28, x, y, 0);
                Texte__AfficheSprite(x + 8, y + 8, "%s", "S");
            }
            if (MarquesOccupationEditeur && d.occupationSol[i] == 1) Sprite__Affiche(28, x, y, 0);
            // In the sprite font, as the other marks: the normal font's grey does not read on a
            // grey wall.
            if (mode == 6 || mode == 8 || mode == 11) {
                if (d.priorite[i]) Texte__AfficheSprite(x + 2, y + 8, "%s", "P");
                if (d.air[i]) Texte__AfficheSprite(x + 14, y + 8, "%s", "A");
            }
            if (mode == 7 && d.occupationAir[i] == 1) Sprite__Affiche(28, x, y, 0);
        }
}

// The F-key states in the right column, the mode and its values at bottom left, the mouse in map
// pixels and cells at bottom right.
void Textes(const DescriptionBatiment& d) {
    static const char* const AFFICHE[7] = {"F2: IMAGE1", "F3: IMAGE2", "F4: OMBRE", "F5: LUMIERE",
                                           "F6: BRAISE", "F7: CRISTAL", "F8: PORTE"};
    static const char* const CACHE[7] = {"F2: -", "F3: -", "F4: -", "F5: -", "F6: -", "F7: -", "F8: -"};
    for (int k = 0; k < 7; ++k) Texte__AfficheSprite(520, 32 + 16 * k, "%s", CouchesEditeur[k] ? AFFICHE[k] : CACHE[k]);
    Texte__AfficheSprite(520, 32 + 16 * 7, "%s", "F9: SAUVEGARDE");
    const int h = HauteurEcran, mode = ModeEditeur;
    Texte__AfficheSprite(8, h - 48, "%s", LibelleMode(mode));
    // Global calage shows pair 0.
    const int paire = mode == 22 ? 0 : PaireDuMode(mode);
    if (paire >= 0) {
        Texte__AfficheSprite(8, h - 32, "Calage X :%d", d.calage[paire][0]);
        Texte__AfficheSprite(8, h - 16, "Calage Y :%d", d.calage[paire][1]);
    } else if (mode == 6 || mode == 7) {
        Texte__AfficheSprite(8, h - 32, "Largeur :%d", d.largeur);
        Texte__AfficheSprite(8, h - 16, "Hauteur :%d", d.hauteur);
    } else if (mode == 20 && NumeroElementEditeur < 11) {
        const int e = NumeroElementEditeur;
        // Drawn at the mode label's height, over it.
        Texte__AfficheSprite(8, h - 48, "Calage élèment %d", e);
        Texte__AfficheSprite(8, h - 32, "Calage X :%d", d.elementX[e]);
        Texte__AfficheSprite(8, h - 16, "Calage Y :%d", d.elementY[e]);
    }
    const int px = 24 * RepereEditeurX + SourisX, py = 24 * RepereEditeurY + SourisY;
    Texte__AfficheSprite(400, h - 48, "X,Y :%d,%d", px, py);
    Texte__AfficheSprite(400, h - 16, "Colonne : %d , Ligne : %d", px / 24, py / 24);
    if (DeplacementRepere) {
        Texte__AfficheSprite(400, h - 96, "%s", "Deplacement du repère");
        Texte__AfficheSprite(400, h - 80, "Repère X :%d", RepereEditeurX);
        Texte__AfficheSprite(400, h - 64, "Repère Y :%d", RepereEditeurY);
    }
}

// Each counter wraps to 0 after its top value: 11, 11, 42, 42 and 99.
void AvancerCompteurs() {
    CompteurCycle12 = CompteurCycle12 >= 11 ? 0 : CompteurCycle12 + 1;
    CompteurCycle20 = CompteurCycle20 >= 11 ? 0 : CompteurCycle20 + 1;
    CompteurCycle43Bis = CompteurCycle43Bis >= 42 ? 0 : CompteurCycle43Bis + 1;
    CompteurCycle43 = CompteurCycle43 >= 42 ? 0 : CompteurCycle43 + 1;
    CompteurCycle100 = CompteurCycle100 >= 99 ? 0 : CompteurCycle100 + 1;
}

// The elements read the see-through level of the current object; none is current here: a
// stand-in at the full level.
void Elements() {
    static Objet factice;
    factice.typeMaitre = 0;
    factice.aleaAffichage = 31;
    // The current object is put back after drawing, so other code sees it unchanged.
    Objet* avant = ObjetCourant;
    ObjetCourant = &factice;
    Batiment__AffichageElements(-24 * RepereEditeurX, -24 * RepereEditeurY);
    ObjetCourant = avant;
}

}  // namespace

// Draws first, then says the queued faults, then reads keys and edits, so a change made this turn
// shows on the next.
void EditeurBatiment__Tour() {
    AvancerCompteurs();
    EditeurBatiment__Remplir(2);
    DescriptionBatiment* d = DescriptionBatimentCourante;
    // Without a loaded record nothing is drawn, but the keys are still read, so an orientation or
    // the menu can still open.
    if (d != nullptr && d->occupationSol != nullptr && EcranTampon != nullptr) {
        EditeurBatiment__DessinerCouches(BatimentEdite, OrientationEditee, -24 * RepereEditeurX, -24 * RepereEditeurY,
                                         false, false);
        EditeurBatiment__FiguresTest(1);
        Marques(*d);
        Sprite__Affiche(19, SourisX, SourisY, 0);
        Elements();
        Textes(*d);
    }
    // What the drawing met is said over the page it drew.
    EditeurBatiment__Rapports();
    EditeurBatiment__Touches();
    EditeurBatiment__Edition();
    if (ModeEditeur == 25) EditeurBatiment__Calibration();
    // Escape is read last, after Edition and the calibration had their turn at the keys.
    if (Appui(ToucheEchap)) {
        if (ModeEditeur == 25) {
            if (!EditeurBatiment__AbandonCalibration()) return;   // the shift kept
            EditeurBatiment__FinCalibration();
        }
        // The menu is shown on the main loop's next pass.
        MenuEditeurActif = 1;
    }
}

namespace {

const char* const TITRE_MENU = "Editeur de Bâtiment v1.0";

// The building row carries its number, as "Sélection du bâtiment : 12".
std::vector<std::string> LignesMenu() {
    std::vector<std::string> lignes;
    for (const LigneMenu& l : MENU) {
        char texte[96];
        if (l.code == 15) std::snprintf(texte, sizeof texte, "%s : %d", l.libelle, BatimentEdite);
        else std::snprintf(texte, sizeof texte, "%s", l.libelle);
        lignes.emplace_back(texte);
    }
    return lignes;
}

int Menu(const char* titre) {
    MenuEditeurActif = 0;
    // 48 + 16 * 24 - 1 = 431, the last pixel of row 23, keeps the mouse on the 24 rows.
    const int rang = EditeurBatiment__Liste(titre, LignesMenu(), 48 + 16 * 24 - 1, nullptr);
    // Escape or a right click becomes -1, which ChoixMenu takes as leaving.
    return rang < 0 ? -1 : MENU[rang].code;
}

void ChoixMenu() {
    const int code = Menu(TITRE_MENU);
    switch (code) {
        case -1:
            // Leaving with an edit not saved: only when the modder says so; else the menu again.
            if (!QuitterJeu && EditeurBatiment__Modifie() &&
                !Editeurs__QuitterSansSauvegarder("Editeur de bâtiment", EditeurBatiment__CheminOuvert().c_str())) {
                MenuEditeurActif = 1;
                break;
            }
            ModeEditeur = 0;
            FermetureEditeur = 1;
            break;
        case 15: {
            const int maitre = EdEvenementChoixObjet("SELECTION DU BATIMENT A EDITER");
            // Cleared so the next turn's key reading does not act on a T pressed in the picker.
            ToucheT = 0;
            ModeEditeur = 15;
            // Escape in the picker keeps the building open, and so does a building that does not
            // open (its edit kept or its file damaged).
            if (maitre >= 0 && maitre < NOMBRE_DESCRIPTIONS) {
                BatimentEdite = maitre;
                // A building picked opens in orientation t.
                EditeurBatiment__Ouvrir(1);
            }
            break;
        }
        case 18:
            Element__Selection("Sélection de l'élèment");
            MenuEditeurActif = 1;
            // The element counts are taken again after the selection, then the menu is shown
            // again.
            Batiment__CompteElements();
            break;
        case 23:
            CodeObjet__Selection("Sélection du code objet");
            MenuEditeurActif = 1;
            Batiment__CompteCodesObjets();
            break;
        case 13:
            // The export modes keep their code in ModeEditeur while they run.
            ModeEditeur = 13;
            EditeurBatiment__ExportTout();
            MenuEditeurActif = 1;
            break;
        case 26:
            ModeEditeur = 26;
            EditeurBatiment__ExportCourant();
            MenuEditeurActif = 1;
            break;
        default: ModeEditeur = code; break;
    }
}

}  // namespace

// Draws the menu outside the modal loop, the row under the mouse lit as in Liste.
void EditeurBatiment__DessinerMenu() { DessinerListe(TITRE_MENU, LignesMenu(), std::clamp((SourisY - 48) / 16, 0, 23), nullptr); }

// Saves the screen mode and clip, runs the menu and turns until closed or quitting, then restores
// them; an orientation out of 0..2 opens t; always returns 1.
int EditeurBatiment(int32_t orientation) {
    const EcranSprite clip = EcranDestination;
    const int largeurAvant = LargeurEcran, hauteurAvant = HauteurEcran;
    EditeurBatiment__ModeVideo(640, 480);
    // Starts from the master last written to edbat.txt.
    EditeurBatiment__LireEdbat(nullptr, &BatimentEdite);
    // Reset so Ouvrir finds nothing open and frees no grids.
    BatimentOuvert = -1;
    EditeurEnCours = true;
    EditeurBatiment__Ouvrir(orientation < 0 || orientation > 2 ? 1 : orientation);
    Entrees_RAZ();
    FermetureEditeur = 0;
    MenuEditeurActif = 1;
    while (!QuitterJeu) {
        if (FermetureEditeur) break;
        if (MenuEditeurActif) {
            ChoixMenu();
            continue;
        }
        EditeurBatiment__Tour();
        // A negative message or a quit ends the loop.
        if (!EditeurBatiment__TourModal()) break;
    }
    // The calibration is ended on every way out, quitting included.
    EditeurBatiment__FinCalibration();
    EditeurEnCours = false;
    // The master is written even when the loop ended by quitting.
    EditeurBatiment__EcrireEdbat(BatimentEdite);
    if (LargeurEcran != largeurAvant || HauteurEcran != hauteurAvant) Ecran_ModeVideo(largeurAvant, hauteurAvant);
    EcranDestination.clipGauche = clip.clipGauche;
    EcranDestination.clipHaut = clip.clipHaut;
    // The old clip is kept within the screen as it stands after the restore.
    EcranDestination.clipDroite = std::min(clip.clipDroite, LargeurEcran);
    EcranDestination.clipBas = std::min(clip.clipBas, HauteurEcran);
    // Cleared so the editor's page does not stay in the buffer.
    EditeurBatiment__Remplir(0);
    Entrees_RAZ();
    FermetureEditeur = 0;
    return 1;
}
