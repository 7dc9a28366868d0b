/*
 * Runs the modal army screen: three scrolling lists (the regiments, the sections of the shown
 * regiment, and the reserves), a bar of six buttons, an experience slider, and drag-and-drop
 * between linked lists. InterfaceArmee calls Ouverture, which saves the clip rectangle, loads the
 * catalogue, army and reserves, and builds the lists. It then repeats Tour (draw, read input,
 * apply one button, finish drops), displays the screen and pumps one message, until Tour returns 1
 * or a quit arrives. Fermeture then writes the files, frees everything and restores the clip. The
 * lists share globals: RegimentAffiche decides what the section list shows, ListeFocus takes the
 * arrow keys, and GlissementEnCours blocks other clicks while a drag is under way. SaisieNom is a
 * nested modal loop for typing a regiment name over a saved copy of the screen.
 */
#include "campaign/gestion_armee.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/armee_fichiers.h"
#include "campaign/catalogue.h"
#include "campaign/chateau.h"
#include "campaign/variables.h"
#include "foundation/boucle_modale.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/majuscules.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "foundation/polices.h"
#include "foundation/texte.h"
#include "frontend/localisation.h"
#include "platform/texte.h"
#include "platform/temps.h"
#include "shell/curseur.h"
#include "shell/routeur.h"

// The regiment whose sections fill the section list and whose terrain costs are drawn; null leaves
// the section list empty and the costs panel blank.
Regiment* RegimentAffiche = nullptr;
// The three lists are rebuilt by PreparerListes on each opening and reset to defaults by
// Fermeture.
ListeGraphique ListeRegiments, ListeSections, ListeReservesGraphique;
// The last list whose rows or scroll boxes were clicked; the up and down keys move its selection.
// It is null until the first such click.
ListeGraphique* ListeFocus = nullptr;
// Nonzero from the press that starts a drag until its release; while set, list clicks, the slider,
// the buttons and the arrow keys are all ignored.
int32_t GlissementEnCours = 0;
// Slider position from 0 to 10; it is set only through InterfaceArmee__Curseur, which also derives
// ExperienceChoisie from it.
int32_t CurseurExperience = 5;

namespace {

// Graphic object numbers passed to the sprite calls.
constexpr int OBJET_POINTEUR = 19;
constexpr int OBJET_FANTOME = 105;
constexpr int OBJET_CADRE = 785;
constexpr int OBJET_FOND = 786;
constexpr int OBJET_BOUTONS = 787;
constexpr int OBJET_CURSEUR_GLISSIERE = 788;
constexpr int OBJET_BOITE_NOM = 789;
constexpr int OBJET_BOUTON_OK = 790;
constexpr int OBJET_PIECE = 954;
constexpr int OBJET_TERRAINS = 1033;
constexpr int OBJET_PIECE_PETITE = 1345;
// Checked both before a section is moved into a regiment and before one is created.
constexpr int32_t MAX_SECTIONS_REGIMENT = 8;
// Eleven positions, 0 to 10. The knob is drawn at PISTE.x + position * 126 / 10 - 2, so position 5
// gives 447 + 63 - 2 = 508.
constexpr int32_t POSITIONS_GLISSIERE = 11;
// A list row's room for a name: from x + 74 to 4 pixels inside the row's 170.
constexpr int LARGEUR_NOM_LIGNE = 170 - 74 - 4;

// Clicking the track maps the mouse x to a slider position; the two arrows step the position by
// one.
constexpr ZoneEcran PISTE{447, 378, 126, 16};
constexpr ZoneEcran FLECHE_GAUCHE{426, 378, 16, 17};
constexpr ZoneEcran FLECHE_DROITE{579, 378, 16, 17};

// The clip rectangle of the scene, kept while the screen is up.
struct Decoupe {
    // Saved by Ouverture before it sets the full-screen clip, and written back by Fermeture.
    int32_t haut, bas, gauche, droite;
} decoupeScene{};

// Bounds-checked lookup; returns null when the catalogue is not loaded or the index is outside it,
// so every caller tests the result.
const TypeUnite* TypeDUnite(int32_t u) {
    if (!Catalogue || u < 0 || u >= Catalogue->nombreTypesUnites) return nullptr;
    return &Catalogue->typesUnites[u];
}

// Each count is 0 when its model is absent, so a list with nothing behind it draws no rows and
// takes no clicks.
int32_t NombreRegiments() { return ArmeeJoueur ? ArmeeJoueur->nombre : 0; }
int32_t NombreSections() { return RegimentAffiche ? RegimentAffiche->sections.nombre : 0; }
int32_t NombreReserves() { return ListeReservesJoueur ? ListeReservesJoueur->nombre : 0; }

// Out-of-range indices, including -1 for "no selection", give null, so callers can pass a list's
// indexSelection straight in.
Regiment* RegimentNumero(int32_t i) { return i >= 0 && i < NombreRegiments() ? (*ArmeeJoueur)[i] : nullptr; }
Section* SectionNumero(int32_t i) { return i >= 0 && i < NombreSections() ? RegimentAffiche->sections[i] : nullptr; }
Reserve* ReserveNumero(int32_t i) { return i >= 0 && i < NombreReserves() ? (*ListeReservesJoueur)[i] : nullptr; }

// Keeps a list's selection and first row within its items after the model changed.
void Rafraichir(ListeGraphique& l) {
    // Example: 3 items, 4 visible rows, premiere 2 and indexSelection 5 give indexSelection 2,
    // then premiere -1 clamped to 0, and selection 2. An empty list ends with indexSelection -1
    // and selection -1.
    const int32_t n = l.nombre ? l.nombre() : 0;
    if (l.indexSelection >= n) l.indexSelection = n - 1;
    if (l.premiere > n - l.lignesVisibles) l.premiere = n - l.lignesVisibles;
    if (l.premiere < 0) l.premiere = 0;
    l.selection = l.indexSelection < 0 ? -1 : l.indexSelection - l.premiere;
}

// Scrolls just enough to bring the index into view: with premiere 0 and 4 visible rows, index 6
// sets premiere to 6 - 4 + 1 = 3.
void Choisir(ListeGraphique& l, int32_t index) {
    l.indexSelection = index;
    if (index >= 0 && index < l.premiere) l.premiere = index;
    if (index >= l.premiere + l.lignesVisibles) l.premiere = index - l.lignesVisibles + 1;
    Rafraichir(l);
}

// The section list is reset to the top with nothing selected, because its old indices belonged to
// the previous regiment.
void Afficher(Regiment* r) {
    RegimentAffiche = r;
    ListeSections.premiere = 0;
    ListeSections.indexSelection = -1;
    Rafraichir(ListeSections);
}

bool ArmeeALeader(const Regiment* r) { return r && Regiment__leader(r) != nullptr; }

// Fetches interface text `format`, fills in the number, and shows it in a warning titled with
// interface text `titre`.
void Avertir(int titre, int format, int nombre) {
    char texte[256];
    Localisation__Texte(texte, sizeof texte, TexteInterface(format), "", nombre);
    Avertissement(TexteInterface(titre), "%s", texte);
}

// Removes a regiment from the army and sends its units to the reserves; false (nothing changed)
// when the reserves have no room.
bool DissoudreRegiment(int32_t index) {
    Regiment* r = RegimentNumero(index);
    if (r == nullptr) return false;
    // Space is checked before anything is removed, so a refusal leaves the army untouched.
    if (r->espace > EspaceLibreReserves) {
        Avertissement("Dissolution d'une armées", "L'espace libre dans la réserve est insuffisant");
        return false;
    }
    // The regiment leaves the army first. If it was shown, the section list is emptied before the
    // regiment is dissolved, so no list keeps pointing at it.
    ArmeeJoueur->retirer(index);
    if (RegimentAffiche == r) Afficher(nullptr);
    Regiment__dissoudre(r);
    // Both counts changed, so both lists are clamped again.
    Rafraichir(ListeRegiments);
    Rafraichir(ListeReservesGraphique);
    return true;
}

// ---- drawing ---------------------------------------------------------------------------------

void DessinerCadre(int32_t x, int32_t y, bool choisi) { Sprite__Affiche(OBJET_CADRE, x, y, choisi ? 1 : 0); }

// The font is selected only for the measure and the previous one is put back. Without a device
// context or font the width is 0, so every text then counts as fitting.
int LargeurDans(PoliceSysteme* police, const std::string& texte) {
    if (EcranDC == nullptr || police == nullptr) return 0;
    PoliceSysteme* avant = ContexteTexte_ChoisirPolice(EcranDC, police);
    int largeur = 0;
    Texte_Mesurer(EcranDC, texte.c_str(), -1, &largeur, nullptr);
    ContexteTexte_ChoisirPolice(EcranDC, avant);
    return largeur;
}

// A name written whole in a row's room from (x, y) to the row's right, `largeur` wide and
// `hauteur` high: on one line in the list's font when it fits, else on two lines broken at a
// blank, else in the smaller fonts; white, each line centred on the room's height.
void DessinerNomDansLigne(int x, int y, int largeur, int hauteur, const std::string& nom) {
    // Returns one line when the whole name fits; otherwise it tries blanks from right to left and
    // splits at the first one where both halves fit. For "Garde du Nord" it tries "Garde
    // du"/"Nord", then "Garde"/"du Nord". It returns empty when no split fits.
    if (EcranDC == nullptr) return;
    const auto lignes = [&](PoliceSysteme* police) -> std::vector<std::string> {
        if (LargeurDans(police, nom) <= largeur) return std::vector<std::string>{nom};
        // The last blank that leaves a first line that fits.
        for (size_t b = nom.rfind(' '); b != std::string::npos && b > 0; b = nom.rfind(' ', b - 1)) {
            const std::string debut = nom.substr(0, b), fin = nom.substr(b + 1);
            if (LargeurDans(police, debut) <= largeur && LargeurDans(police, fin) <= largeur) return std::vector<std::string>{debut, fin};
            if (b == 0) break;
        }
        return {};
    };
    // Fonts are tried from largest to smallest, and one is kept only when its lines also fit in
    // height: with a font 20 high, two lines need 40, more than a row's 38, so the next font is
    // tried.
    PoliceSysteme* const polices[] = {Police16Gras, Police14, Police12};
    std::vector<std::string> texte;
    // Used when no font fits, including when every font pointer is null.
    PoliceSysteme* police = Police12;
    for (PoliceSysteme* p : polices) {
        if (p == nullptr) continue;
        texte = lignes(p);
        if (!texte.empty() && static_cast<int>(texte.size()) * Police_Hauteur(p) <= hauteur) {
            police = p;
            break;
        }
        // A set of lines rejected for height is dropped, so the forced break below starts from
        // nothing.
        texte.clear();
    }
    // Each line is shortened one character at a time until it fits, but keeps at least one
    // character; whatever is left after two lines is not drawn.
    if (texte.empty()) {
        // No blank to break at: as many characters as the smallest font holds on each of two lines.
        std::string reste = nom;
        for (int k = 0; k < 2 && !reste.empty(); ++k) {
            size_t n = reste.size();
            while (n > 1 && LargeurDans(police, reste.substr(0, n)) > largeur) --n;
            texte.push_back(reste.substr(0, n));
            reste.erase(0, n);
        }
    }
    // The font and colour are set for the drawing and restored afterwards, as LargeurDans does.
    PoliceSysteme* avant = ContexteTexte_ChoisirPolice(EcranDC, police);
    const uint32_t couleur = ContexteTexte_Couleur(EcranDC, 0xFFFFFF);
    const int h = Police_Hauteur(police);
    int haut = y + (hauteur - h * static_cast<int>(texte.size())) / 2;
    for (const std::string& ligne : texte) {
        Texte_Dessiner(EcranDC, x, haut, ligne.c_str());
        haut += h;
    }
    ContexteTexte_Couleur(EcranDC, couleur);
    ContexteTexte_ChoisirPolice(EcranDC, avant);
}

// Row callback for the regiment list: frame, portrait 4 pixels inside, then the name in the space
// to the right of the portrait.
void DessinerRegiment(int32_t i, int32_t x, int32_t y, bool choisi) {
    const Regiment* r = RegimentNumero(i);
    if (r == nullptr) return;
    DessinerCadre(x, y, choisi);
    Regiment__afficher(r, x + 4, y + 4);
    // From x + 74 to the row's frame (4 pixels inside its 170).
    DessinerNomDansLigne(x + 74, y + 2, LARGEUR_NOM_LIGNE, 38, r->nom);
}

void DessinerSection(int32_t i, int32_t x, int32_t y, bool choisi) {
    const Section* s = SectionNumero(i);
    if (s == nullptr) return;
    DessinerCadre(x, y, choisi);
    Section__afficher(s, x + 4, y + 4);
}

// Row callback for the reserves. Category 1 shows a coin and the price, category 0 shows the
// castle level that opens the type, and any other category shows the type name only.
void DessinerReserve(int32_t i, int32_t x, int32_t y, bool choisi) {
    const Reserve* r = ReserveNumero(i);
    if (r == nullptr) return;
    DessinerCadre(x, y, choisi);
    Reserve__afficher(r, x + 4, y + 4);
    const TypeUnite* t = TypeDUnite(r->typeUnite);
    if (t == nullptr) return;
    Texte__AfficheAligne16(x + 74, y + 14, 255, 255, 255, 0, 2, t->nom.c_str());
    if (t->categorie == 1) {
        Sprite__Affiche(OBJET_PIECE_PETITE, x + 85, y + 28, 0);
        char prix[16];
        std::snprintf(prix, sizeof prix, "%d", r->prix);
        Texte__AfficheAligne16(x + 95, y + 31, 255, 255, 255, 0, 2, prix);
    } else if (t->categorie == 0) {
        // Not for sale yet: the castle level that opens it, in place of the price.
        int niveau = 0;
        // The level is 1-based, so 0 means no castle building opens the type and the row reads
        // "Pas à vendre".
        InterfaceArmee__BatimentOuvrant(*t, &niveau);
        char texte[32];
        if (niveau > 0) std::snprintf(texte, sizeof texte, "Château niv. %d", niveau);
        else std::snprintf(texte, sizeof texte, "Pas à vendre");
        Texte__AfficheAligne16(x + 74, y + 31, 170, 165, 145, 0, 2, texte);
    }
}

// The dragged item: graphic object 105 with the item's portrait frame, shaded, then plain.
void DessinerFantome(int32_t frame) {
    // A shadow offset below and right of the pointer, then the sprite itself 16 pixels up and left
    // of it. A negative frame is drawn as frame 0.
    Sprite__AfficheOmbre(OBJET_FANTOME, static_cast<int16_t>(SourisX + 18), static_cast<int16_t>(SourisY + 22),
                         static_cast<int16_t>(frame < 0 ? 0 : frame));
    Sprite__Affiche(OBJET_FANTOME, SourisX - 16, SourisY - 16, frame < 0 ? 0 : frame);
}

// Draws at most lignesVisibles rows starting at premiere. Row r is placed r * hauteurLigne below
// the zone top and is highlighted when its item index is the selected one.
void DessinerListe(const ListeGraphique& l) {
    const int32_t n = l.nombre ? l.nombre() : 0;
    for (int32_t r = 0; r < l.lignesVisibles && l.premiere + r < n; ++r)
        if (l.dessinerElement)
            l.dessinerElement(l.premiere + r, l.zone.x, l.zone.y + r * l.hauteurLigne,
                              l.premiere + r == l.indexSelection);
}

void DessinerCaracteristiques() {
    if (RegimentAffiche == nullptr) return;
    // Maps the drawing order of the four terrains to the frames of the terrain sprite.
    static const int FRAMES[4] = {0, 2, 3, 1};   // plaine, foret, montagne, riviere
    static const char* const NOMS[4] = {"Plaine", "Forêt", "Montagne", "Rivière"};
    // Three pixels lower than the lines' first places (231 and 238), so that the first icon keeps
    // clear of the panel's top border (y 227) as the last keeps clear of its bottom (y 322).
    for (int t = 0; t < 4; ++t) {
        Sprite__Affiche(OBJET_TERRAINS, 26, 234 + 22 * t, FRAMES[t]);
        // Each line names its terrain, then what a step there costs.
        Texte__AfficheAligne16(46, 241 + 22 * t, 200, 195, 170, 0, 2, NOMS[t]);
        // Only the first column of each terrain's cost pair is read.
        const PaireCout c = RegimentAffiche->couts[t][0];
        char texte[64] = "";
        // Shows PA when it is at least 1, otherwise T when positive, otherwise interface text 2
        // when either is negative, otherwise nothing. For example, PA 0 and T 3 give "3 T".
        if (c.PA >= 1) std::snprintf(texte, sizeof texte, "%d PA", c.PA);
        else if (c.T > 0) std::snprintf(texte, sizeof texte, "%d T", c.T);
        else if (c.PA < 0 || c.T < 0) std::snprintf(texte, sizeof texte, "%s", TexteInterface(2));
        Texte__AfficheAligne16(124, 241 + 22 * t, 255, 255, 255, 0, 2, texte);
    }
}

void DessinerGlissiere() {
    Sprite__Affiche(OBJET_CURSEUR_GLISSIERE, PISTE.x + CurseurExperience * PISTE.largeur / 10 - 2, PISTE.y - 6, 0);
}

void DessinerPointeur() {
    Sprite__Affiche(OBJET_POINTEUR, SourisX, SourisY, 0);
    Curseur__Ombre(OBJET_POINTEUR, 0);
}

// ---- input -----------------------------------------------------------------------------------

void Deplacer(ListeGraphique& l, int32_t sens) {
    // With nothing selected, either direction selects row 0. A move past either end is ignored.
    // selectionner is called so the regiment list re-shows its regiment; its drag type is
    // discarded, so keys never start a drag.
    const int32_t n = l.nombre ? l.nombre() : 0;
    if (n == 0) return;
    int32_t i = l.indexSelection + sens;
    if (l.indexSelection < 0) i = 0;
    if (i < 0 || i >= n) return;
    Choisir(l, i);
    if (l.selectionner) l.selectionner(i);
}

void EntreesListe(ListeGraphique& l) {
    // Clicks are ignored during a drag. A click that lands on this list is consumed here, so the
    // other lists and the buttons do not see it.
    if (GlissementEnCours || !ClicGauche) return;
    if (l.zone.Contient(SourisX, SourisY)) {
        ClicGauche = 0;
        ListeFocus = &l;
        // The row under the mouse is (mouse y - zone top) / row height + first row. A click below
        // the last item only gives the list focus.
        const int32_t i = (SourisY - l.zone.y) / l.hauteurLigne + l.premiere;
        if (i >= (l.nombre ? l.nombre() : 0)) return;
        Choisir(l, i);
        // selectionner's result is the drag type: 1 for regiments, 2 for sections, 3 for reserves
        // whose type has a section type, and 0 for no drag. The drag therefore starts on the
        // press, and Depot ends it on release.
        const int32_t type = l.selectionner ? l.selectionner(i) : 0;
        if (type != 0) {
            l.glissement = 1;
            l.typeGlissement = type;
            GlissementEnCours = 1;
        }
    } else if (l.boiteBas.Contient(SourisX, SourisY) || l.boiteHaut.Contient(SourisX, SourisY)) {
        ClicGauche = 0;
        ListeFocus = &l;
        Deplacer(l, l.boiteBas.Contient(SourisX, SourisY) ? 1 : -1);
        Temps_Dormir(100);
    }
}

// Each key press moves the focused list by one row and is then cleared; nothing moves during a
// drag.
void Touches() {
    if (ListeFocus == nullptr || GlissementEnCours) return;
    if (ToucheBas) {
        ToucheBas = 0;
        Deplacer(*ListeFocus, 1);
    }
    if (ToucheHaut) {
        ToucheHaut = 0;
        Deplacer(*ListeFocus, -1);
    }
}

// The button released during a drag: the linked list under the mouse takes the item or not.
void Depot(ListeGraphique& source) {
    // Acts only on the list being dragged from, and only once the button is up; the drag state is
    // cleared whatever the outcome.
    if (!source.glissement || BoutonGauche) return;
    const int32_t index = source.indexSelection, type = source.typeGlissement;
    source.glissement = 0;
    source.typeGlissement = 0;
    GlissementEnCours = 0;
    // Only the first linked list whose zone holds the mouse is tried; a release outside every
    // target simply ends the drag.
    for (ListeGraphique* cible : source.cibles) {
        if (!cible->zone.Contient(SourisX, SourisY)) continue;
        int32_t ligne = (SourisY - cible->zone.y) / cible->hauteurLigne + cible->premiere;
        // A release below the target's last item passes -1, meaning "no row".
        if (ligne >= (cible->nombre ? cible->nombre() : 0)) ligne = -1;
        // The source's retirer runs only after the target accepts. For a regiment dropped on the
        // reserves, deposer only checks space and the regiment list's retirer then dissolves it.
        if (cible->deposer && cible->deposer(index, ligne, type)) {
            if (cible->accepter) cible->accepter(index);
            if (source.retirer) source.retirer(index);
        }
        break;
    }
    // Any drop may change any count, so all three lists are clamped.
    Rafraichir(ListeRegiments);
    Rafraichir(ListeSections);
    Rafraichir(ListeReservesGraphique);
}

// A 36 by 36 button at x on the bottom bar (y 413 to 448), pressed only by a click outside a drag.
bool Bouton(int32_t x) {
    return !GlissementEnCours && ClicGauche && SourisX >= x && SourisX < x + 36 && SourisY >= 413 && SourisY < 449;
}

void EntreesGlissiere() {
    if (GlissementEnCours || !ClicGauche) return;
    if (FLECHE_GAUCHE.Contient(SourisX, SourisY)) {
        ClicGauche = 0;
        InterfaceArmee__Curseur(CurseurExperience - 1);
        Temps_Dormir(100);
    } else if (FLECHE_DROITE.Contient(SourisX, SourisY)) {
        ClicGauche = 0;
        InterfaceArmee__Curseur(CurseurExperience + 1);
        Temps_Dormir(100);
    } else if (PISTE.Contient(SourisX, SourisY)) {
        ClicGauche = 0;
        // Position = (dx + 6) * 10 / 126. A click on the knob's spot for 5 (dx 61) gives 670 / 126
        // = 5; the right end (dx 125) gives 10.
        InterfaceArmee__Curseur(((SourisX - PISTE.x + 6) * 10) / PISTE.largeur);
    }
}

// ---- the three lists -------------------------------------------------------------------------

void PreparerListes() {
    // Each list is reset to defaults before its fields are set, so nothing from a previous opening
    // survives.
    ListeRegiments = ListeGraphique{};
    ListeRegiments.zone = {26, 61, 170, 168};
    ListeRegiments.boiteBas = {198, 144, 16, 83};
    ListeRegiments.boiteHaut = {198, 61, 16, 83};
    ListeRegiments.nombre = NombreRegiments;
    // Choosing a regiment shows it, and returning 1 makes every press on a regiment row start a
    // type 1 drag.
    ListeRegiments.selectionner = [](int32_t i) {
        Afficher(RegimentNumero(i));
        return 1;
    };
    // A section (type 2) dropped on another existing regiment with room moves from the shown
    // regiment to that one. Returning 1 lets the section list's retirer run, which does nothing
    // more.
    ListeRegiments.deposer = [](int32_t source, int32_t ligne, int32_t type) -> int32_t {
        Regiment* cible = RegimentNumero(ligne);
        if (type == 2) {
            if (cible == nullptr || cible == RegimentAffiche || RegimentAffiche == nullptr ||
                cible->sections.nombre >= MAX_SECTIONS_REGIMENT)
                return 0;
            Section* s = Regiment__retirerSection(RegimentAffiche, source);
            if (s == nullptr) return 0;
            Regiment__ajouterSection(cible, s);
            return 1;
        }
        if (type == 3) {
            if (NombreRegiments() == 0 || cible != nullptr) InterfaceArmee__CreerSection(cible, ReserveNumero(source));
            return 0;   // the reserve list was kept in step by the creation
        }
        return 0;
    };
    ListeRegiments.retirer = [](int32_t i) { return DissoudreRegiment(i) ? 1 : 0; };
    ListeRegiments.dessinerElement = DessinerRegiment;

    ListeSections = ListeGraphique{};
    ListeSections.zone = {237, 61, 170, 336};
    ListeSections.nombre = NombreSections;
    // Every section row starts a type 2 drag.
    ListeSections.selectionner = [](int32_t) { return 2; };
    // A reserve dropped anywhere on the sections creates a section in the shown regiment. With no
    // regiment at all, InterfaceArmee__CreerSection opens the naming box instead.
    ListeSections.deposer = [](int32_t source, int32_t, int32_t type) -> int32_t {
        if (type == 3 && (RegimentAffiche != nullptr || NombreRegiments() == 0))
            InterfaceArmee__CreerSection(RegimentAffiche, ReserveNumero(source));
        return 0;
    };
    // The move or dissolution was already done by the target's deposer, so removal only reports
    // success.
    ListeSections.retirer = [](int32_t) { return 1; };
    ListeSections.dessinerElement = DessinerSection;

    ListeReservesGraphique = ListeGraphique{};
    ListeReservesGraphique.zone = {426, 61, 170, 252};
    ListeReservesGraphique.boiteBas = {598, 187, 16, 126};
    ListeReservesGraphique.boiteHaut = {598, 61, 16, 126};
    ListeReservesGraphique.nombre = NombreReserves;
    // A reserve whose type has no section type is still selected but cannot be dragged.
    ListeReservesGraphique.selectionner = [](int32_t i) -> int32_t {
        const Reserve* r = ReserveNumero(i);
        const TypeUnite* t = r ? TypeDUnite(r->typeUnite) : nullptr;
        return t && t->typeSection >= 0 ? 3 : 0;
    };
    // Type 1 only checks the space, and the regiment list's retirer dissolves the regiment after
    // acceptance. For type 2, Section__dissoudre does the work and its result decides acceptance.
    ListeReservesGraphique.deposer = [](int32_t source, int32_t, int32_t type) -> int32_t {
        if (type == 1) {
            const Regiment* r = RegimentNumero(source);
            if (r == nullptr) return 0;
            if (r->espace > EspaceLibreReserves) {
                Avertissement("Dissolution d'une armée", "L'espace est insuffisant dans la réserve ");
                return 0;
            }
            return 1;   // the regiment list dissolves it
        }
        if (type == 2) {
            Section* s = SectionNumero(source);
            if (s == nullptr) return 0;
            if (s->espace > EspaceLibreReserves) {
                Avertissement("Dissolution d'une section", "L'espace est insuffisant dans la réserve");
                return 0;
            }
            return Section__dissoudre(s);
        }
        return 0;
    };
    ListeReservesGraphique.dessinerElement = DessinerReserve;

    // Visible rows follow from each zone's height and the list's row height.
    for (ListeGraphique* l : {&ListeRegiments, &ListeSections, &ListeReservesGraphique})
        l->lignesVisibles = l->zone.hauteur / l->hauteurLigne;
    // Regiments drop only into the reserves; reserves go into regiments or sections; sections go
    // into the reserves or another regiment.
    ListeRegiments.cibles = {&ListeReservesGraphique};
    ListeReservesGraphique.cibles = {&ListeRegiments, &ListeSections};
    ListeSections.cibles = {&ListeReservesGraphique, &ListeRegiments};
}

// The portrait frame of the dragged item.
int32_t FrameGlissee() {
    for (ListeGraphique* l : {&ListeRegiments, &ListeSections, &ListeReservesGraphique}) {
        if (!l->glissement) continue;
        if (l == &ListeRegiments) {
            const Regiment* r = RegimentNumero(l->indexSelection);
            return r ? r->frame : 0;
        }
        if (l == &ListeSections) {
            const Section* s = SectionNumero(l->indexSelection);
            return s && Catalogue && s->typeSection >= 0 && s->typeSection < Catalogue->nombreTypesSections
                       ? Catalogue->typesSections[s->typeSection].frame
                       : 0;
        }
        const Reserve* r = ReserveNumero(l->indexSelection);
        const TypeUnite* t = r ? TypeDUnite(r->typeUnite) : nullptr;
        return t ? t->frame : 0;
    }
    return -1;
}

// Where the name box stands on the screen.
constexpr int32_t BOITE_NOM_X = 170, BOITE_NOM_Y = 150;

}  // namespace

// Levels are scanned from the lowest, so the cheapest opening building wins. Both results are
// empty (name "" and level 0) when the type has no variable or nothing sets it.
std::string InterfaceArmee__BatimentOuvrant(const TypeUnite& t, int* niveau) {
    if (niveau) *niveau = 0;
    if (t.variable == nullptr) return {};
    // The first building of the faction's castle, by level, that sets the type's variable when it
    // is built or sells a development of it.
    for (int n = 0; n < BATIMENTS_NIVEAUX; ++n)
        for (const auto& b : CatalogueBatiments[static_cast<size_t>(n)]) {
            if (b == nullptr) continue;
            bool ouvre = false;
            for (const Possibilite& p : b->possibilites) ouvre = ouvre || (p.variable == t.variable && p.valeur > 0);
            for (const Developpement& d : b->developpements) ouvre = ouvre || (d.variable == t.variable && d.valeur > 0);
            if (!ouvre) continue;
            // Stored 1-based, so 0 keeps meaning "none found" for the callers.
            if (niveau) *niveau = n + 1;
            return b->nom;
        }
    return {};
}

// Builds the message for the buy button on a type not yet for sale, naming the opening building
// and its level when one exists.
std::string InterfaceArmee__RaisonIndisponible(const TypeUnite& t) {
    int niveau = 0;
    const std::string batiment = InterfaceArmee__BatimentOuvrant(t, &niveau);
    char texte[512];
    if (batiment.empty())
        std::snprintf(texte, sizeof texte, "%s ne s'achète pas encore : aucun bâtiment du château ne l'offre.", t.nom.c_str());
    else
        std::snprintf(texte, sizeof texte, "%s ne s'achète pas encore : il faut le bâtiment « %s » du château de niveau %d.",
                      t.nom.c_str(), batiment.c_str(), niveau);
    return texte;
}

// Pumps at most one message. It returns -1 on quit, 0 when no message is waiting, and 1 after
// dispatching one. finDeTour first advances the input state to the next turn.
int EcranModal__Message(int* codeQuitter, bool finDeTour) {
    if (finDeTour) Entrees_TourSuivant();
    Message m;
    // Once QuitterJeu is set, every modal loop that pumps through here ends on its next call, with
    // code 0.
    if (QuitterJeu) {
        if (codeQuitter) *codeQuitter = 0;
        return -1;
    }
    if (!Message_Attente(&m)) return 0;
    if (Message_Lire(&m) == 0) {
        // The quit goes on to the loops outside.
        QuitterJeu = 1;
        // The quit message was taken off the queue here, so it is posted again for the outer loops
        // to see.
        Message_PosterQuitter(static_cast<int>(m.wParam));
        if (codeQuitter) *codeQuitter = static_cast<int>(m.wParam);
        return -1;
    }
    Message_Traduire(&m);
    Message_Distribuer(&m);
    return 1;
}

// Clamps to 0..10, then sets ExperienceChoisie = maximum * position / 11 + 1. With a maximum of
// 20, position 0 gives 1, position 5 gives 100 / 11 + 1 = 10, and position 10 gives 200 / 11 + 1 =
// 19.
void InterfaceArmee__Curseur(int32_t position) {
    if (position < 0) position = 0;
    if (position > POSITIONS_GLISSIERE - 1) position = POSITIONS_GLISSIERE - 1;
    CurseurExperience = position;
    ExperienceChoisie = (ListeReserves__experienceMaximum() * position) / POSITIONS_GLISSIERE + 1;
}

namespace {

// True as soon as one regiment holds a unit.
bool ArmeeAvecUnites() {
    for (int32_t i = 0; i < NombreRegiments(); ++i)
        if ((*ArmeeJoueur)[i]->nbUnites > 0) return true;
    return false;
}

}  // namespace

// In mode 3 the screen can always be left; otherwise the army needs at least one unit.
bool InterfaceArmee__SortiePossible() { return ModeSceneCourant == 3 || ArmeeAvecUnites(); }

// Returns null when the army is full, when the naming box is cancelled, or on quit. Otherwise the
// new regiment is appended, selected, scrolled into view and shown.
Regiment* InterfaceArmee__NouveauRegiment() {
    if (ArmeeJoueur == nullptr) Armee__creer();
    if (ArmeeJoueur->nombre >= MAX_REGIMENTS) {
        Avertir(117, 118, MAX_REGIMENTS);
        return nullptr;
    }
    char nom[REGIMENT_NOM_MAXIMUM + 1] = "Orvandel";
    // The naming box's title differs for the army's first regiment.
    const int titre = ArmeeJoueur->nombre == 0 ? 116 : 77;
    // The box also returns 1 on an empty name, so it is asked again until a name is given.
    do {
        if (SaisieNom(BOITE_NOM_X, BOITE_NOM_Y, 0, BOITE_NOM_X + 24, BOITE_NOM_Y + 24, TexteInterface(titre),
                      BOITE_NOM_X + 24, BOITE_NOM_Y + 64, nom, REGIMENT_NOM_MAXIMUM) != 1 ||
            QuitterJeu)
            return nullptr;
    } while (nom[0] == 0);
    Regiment* r = creerRegiment(nom, Armee__nouvelId(), nullptr);
    ArmeeJoueur->ajouter(r);
    Choisir(ListeRegiments, ArmeeJoueur->nombre - 1);
    Afficher(r);
    return r;
}

// Returns 1 only when a section was added. With no regiment it opens the naming box and returns 0,
// and the reserve is not used, so the drop has to be made again.
int32_t InterfaceArmee__CreerSection(Regiment* r, Reserve* reserve) {
    if (reserve == nullptr) return 0;
    if (NombreRegiments() == 0) {
        InterfaceArmee__NouveauRegiment();
        return 0;
    }
    if (r == nullptr) return 0;
    if (r->sections.nombre >= MAX_SECTIONS_REGIMENT) {
        Avertir(73, 76, MAX_SECTIONS_REGIMENT);
        return 0;
    }
    const TypeUnite* t = TypeDUnite(reserve->typeUnite);
    if (t == nullptr) return 0;
    const bool leader = t->categorie == 2;
    if (leader && ArmeeALeader(r)) {
        Avertissement("Création d'une section", "Il y a déjà un leader dans le régiment");
        return 0;
    }
    // A section type needs its layout at the castle level to hold any unit.
    const DispositionSection* disposition = Catalogue__disposition(NiveauChateau, t->typeSection);
    if (t->typeSection < 0 || disposition == nullptr || disposition->nombreUnites == 0) {
        Avertissement("Création d'une section", "Impossible de créer une section de %s", t->nom.c_str());
        return 0;
    }
    // A negative cost means a needed unit is missing from the reserves (manquant, nombreManquant);
    // 0 means too little gold, shown as prix - OrJoueur; a positive cost with a positive price
    // first asks for confirmation.
    int32_t prix = 0, manquant = -1, nombreManquant = 0;
    const int32_t cout = Section__coutCreation(t->typeSection, NiveauChateau, &prix, &manquant, &nombreManquant);
    if (cout < 0) {
        // The unit no reserve sells, and how many of it.
        const TypeUnite* m = TypeDUnite(manquant);
        char texte[256];
        Localisation__Texte(texte, sizeof texte, TexteInterface(75), m ? m->nom.c_str() : "", nombreManquant);
        Avertissement(TexteInterface(73), "%s", texte);
        return 0;
    }
    if (cout == 0) {
        Avertir(73, 74, prix - OrJoueur);
        return 0;
    }
    if (prix > 0) {
        char question[256];
        Localisation__Texte(question, sizeof question, TexteInterface(89), "", prix);
        if (!Question_Formatee(TexteInterface(73), "%s", question)) return 0;
    }
    // The new section's experience comes from the slider.
    Section* s = creerSectionNeuve(t->typeSection, NiveauChateau, 1, ExperienceChoisie, leader);
    Regiment__ajouterSection(r, s);
    // The section list is clamped only when it shows this regiment.
    if (r == RegimentAffiche) Rafraichir(ListeSections);
    // The leader's reserve leaves the list once it is empty (only once: the drop does not remove it again).
    if (leader && ListeReservesJoueur)
        for (int32_t i = 0; i < ListeReservesJoueur->nombre; ++i)
            if ((*ListeReservesJoueur)[i] == reserve && reserve->unites.nombre == 0) {
                delete ListeReserves__retirer(i);
                break;
            }
    Rafraichir(ListeReservesGraphique);
    return 1;
}

// The clip is saved before being widened to the whole 640 by 480 screen. The catalogue is loaded
// first because the army, the reserves and every type lookup depend on it.
void InterfaceArmee__Ouverture(int32_t numeroJoueur) {
    decoupeScene = {EcranDestination.clipHaut, EcranDestination.clipBas, EcranDestination.clipGauche,
                    EcranDestination.clipDroite};
    EcranDestination.clipHaut = 0;
    EcranDestination.clipGauche = 0;
    EcranDestination.clipDroite = 640;
    EcranDestination.clipBas = 480;
    Catalogue__charger(numeroJoueur);
    EspaceLibreReserves = 10000;
    Armee__creer();
    ListeReserves__creer();
    RegimentAffiche = nullptr;
    GlissementEnCours = 0;
    ListeFocus = nullptr;
    // Mode 3 starts from the empty army and reserves just created.
    if (ModeSceneCourant != 3) {
        Armee__charger();
        // The skirmish set-up builds its armies from the catalogue alone.
        ListeReserves__charger();
    }
    // Blocking and upgrading run after loading, so they apply to the loaded reserves too.
    ListeReserves__bloquerTypes();
    ListeReserves__ameliorer();
    PreparerListes();
    // The slider starts in the middle, which also sets ExperienceChoisie.
    InterfaceArmee__Curseur(5);
}

// One frame: draw everything, read the lists, slider and keys, apply at most one button (an
// else-if chain), finish any drop, then draw the ghost and pointer on top. Returns 1 to leave the
// screen.
int InterfaceArmee__Tour() {
    Sprite__Affiche(OBJET_FOND, 0, 0, 0);
    Texte__AfficheAligne(100, 51, 255, 255, 255, 1, TexteInterface(70));
    Texte__AfficheAligne(320, 51, 255, 255, 255, 1, TexteInterface(71));
    Texte__AfficheAligne(500, 51, 255, 255, 255, 1, TexteInterface(72));
    Sprite__Affiche(OBJET_PIECE, 426, 333, 0);
    char or_[16];
    std::snprintf(or_, sizeof or_, "%d", OrJoueur);
    Texte__AfficheAligne16(451, 344, 255, 255, 255, 0, 2, or_);
    DessinerCaracteristiques();
    DessinerListe(ListeRegiments);
    DessinerListe(ListeSections);
    DessinerListe(ListeReservesGraphique);
    DessinerGlissiere();
    // Each entry is {x, sprite frame}; the same x values are hit-tested by Bouton below.
    static const int32_t BOUTONS[6][2] = {{59, 0}, {101, 1}, {283, 2}, {451, 4}, {492, 5}, {535, 6}};
    for (const auto& b : BOUTONS) Sprite__Affiche(OBJET_BOUTONS, b[0], 413, b[1]);

    EntreesListe(ListeRegiments);
    EntreesListe(ListeSections);
    EntreesListe(ListeReservesGraphique);
    EntreesGlissiere();
    Touches();

    int sortie = 0;
    if (Bouton(59)) {
        ClicGauche = 0;
        InterfaceArmee__NouveauRegiment();
        Temps_Dormir(100);
    } else if (Bouton(101)) {
        ClicGauche = 0;
        // With nothing selected the index is -1, and DissoudreRegiment does nothing.
        DissoudreRegiment(ListeRegiments.indexSelection);
        Temps_Dormir(100);
    } else if (Bouton(283)) {
        ClicGauche = 0;
        if (Section* s = SectionNumero(ListeSections.indexSelection)) {
            // Units added to a section count in its regiment too.
            Section__completer(s, 1, ExperienceChoisie);
            Regiment__calculerCaracteristiques(RegimentAffiche);
        }
        Temps_Dormir(100);
    } else if (Bouton(451)) {
        ClicGauche = 0;
        Reserve* r = ReserveNumero(ListeReservesGraphique.indexSelection);
        const TypeUnite* t = r ? TypeDUnite(r->typeUnite) : nullptr;
        // Category 1 is bought, category 0 gets the reason it is not for sale, and other
        // categories are ignored.
        if (t && t->categorie == 1) Reserve__acheterUnite(r);
        else if (t && t->categorie == 0) Avertissement("Achat d'une unité", "%s", InterfaceArmee__RaisonIndisponible(*t).c_str());
        Temps_Dormir(100);
    } else if (Bouton(492)) {
        ClicGauche = 0;
        Reserve* r = ReserveNumero(ListeReservesGraphique.indexSelection);
        const TypeUnite* t = r ? TypeDUnite(r->typeUnite) : nullptr;
        if (t && t->categorie != 2) Reserve__vendreUnite(r, 1, ExperienceChoisie);   // the unit nearest the slider
        Temps_Dormir(100);
    } else if (Bouton(535)) {
        ClicGauche = 0;
        if (InterfaceArmee__SortiePossible()) sortie = 1;
        Temps_Dormir(100);
    }

    // A drag can start only when none is under way, so at most one list has glissement set here.
    for (ListeGraphique* l : {&ListeRegiments, &ListeSections, &ListeReservesGraphique}) Depot(*l);

    // The ghost and pointer are drawn after the buttons and drops, above the rest of the frame.
    const int32_t frame = FrameGlissee();
    if (frame >= 0) DessinerFantome(frame);
    DessinerPointeur();
    if (ToucheEchap) {
        ToucheEchap = 0;
        if (InterfaceArmee__SortiePossible()) sortie = 1;
    }
    // A click that fell on nothing is spent.
    ClicGauche = 0;
    return sortie;
}

// The lists are reset before the models are freed, so no callback or selection outlives its data.
// The back buffer is then cleared at 2 bytes per pixel.
void InterfaceArmee__Fermeture() {
    // The campaign's army and reserves are written together, an empty army too (its units went to
    // the reserves). The skirmish's gold and reserves are not the campaign's: they are not written.
    if (ModeSceneCourant == 3) {
        if (ArmeeAvecUnites()) Armee__sauvegarderEscarmouche();   // an army of no unit could not fight
    } else {
        Armee__sauvegarderAvecReserves();
    }
    ListeRegiments = ListeGraphique{};
    ListeSections = ListeGraphique{};
    ListeReservesGraphique = ListeGraphique{};
    ListeFocus = nullptr;
    RegimentAffiche = nullptr;
    GlissementEnCours = 0;
    Armee__liberer();
    ListeReserves__liberer();
    Catalogue__liberer();
    EcranDestination.clipHaut = decoupeScene.haut;
    EcranDestination.clipBas = decoupeScene.bas;
    EcranDestination.clipGauche = decoupeScene.gauche;
    EcranDestination.clipDroite = decoupeScene.droite;
    if (EcranTampon) std::memset(EcranTampon, 0, static_cast<size_t>(LargeurEcran) * HauteurEcran * 2);
}

// Returns the code carried by a quit message, or 0 when the screen was left through the exit
// button or Escape.
int InterfaceArmee(int32_t numeroJoueur) {
    InterfaceArmee__Ouverture(numeroJoueur);
    int code = 0;
    for (;;) {
        if (InterfaceArmee__Tour()) break;
        // The frame Tour just drew is displayed before the next message is taken.
        Ecran_Affichage();
        if (EcranModal__Message(&code) < 0) break;
    }
    InterfaceArmee__Fermeture();
    // Closed once it has slept and written its files: nothing pressed on it acts on the screen below.
    Entrees_Fermeture();
    return code;
}

// Tests the name as it will be shown (first letter capitalised, with the cursor "_") against the
// room from texteX to x + 198. For x 170 and texteX 194, that is 368 - 194 = 174 pixels.
bool SaisieNom__Tient(int32_t x, int32_t texteX, const char* texte) {
    // The box's field runs from x + 20 to x + 200; the text and its cursor keep 2 pixels inside.
    std::string montre = texte ? texte : "";
    if (!montre.empty()) montre[0] = Texte__Majuscule(montre[0]);
    return LargeurDans(Police16Gras, montre + "_") <= x + 198 - texteX;
}

// Returns 1 on Return or an OK click, even with an empty name, and returns the quit code when a
// quit arrives. A null text or a negative maximum returns 1 at once.
int SaisieNom(int32_t x, int32_t y, int32_t, int32_t titreX, int32_t titreY, const char* titre, int32_t texteX,
              int32_t texteY, char* texte, int32_t maximum) {
    if (texte == nullptr || maximum < 0) return 1;
    const SaisieTexteOuverte saisie;   // the keys typed go to the name only
    const BoucleModale__EntreesGardees gardees;   // and no click made in the box acts once it closes
    // The screen under the box is copied once and put back each turn, but only while the screen
    // size is unchanged.
    const size_t pixels = EcranTampon ? static_cast<size_t>(LargeurEcran) * HauteurEcran : 0;
    const std::vector<uint16_t> dessous(EcranTampon, EcranTampon + pixels);
    const int largeur = LargeurEcran, hauteur = HauteurEcran;
    auto restaurer = [&] {
        if (EcranTampon && LargeurEcran == largeur && HauteurEcran == hauteur && pixels)
            std::memcpy(EcranTampon, dessous.data(), pixels * 2);
    };
    ToucheEntree = 0;
    int code = 0;
    // The name proposed is selected: the first key typed replaces it, Return keeps it.
    bool selection = texte[0] != 0;
    for (;;) {
        // Every key typed since the last turn, in order; a sign only after two characters.
        for (int32_t c; (c = Saisie_Caractere()) != 0;) {
            // For example, after "Ab" a blank is taken; as the first key, or while the proposal is
            // still selected, it is dropped.
            const bool signe = c == ' ' || c == '+' || c == '-' || c == '*' || c == '/';
            if (!signe || (!selection && std::strlen(texte) >= 2)) {
                const size_t avant = std::strlen(texte);
                // A character that made the shown name too wide is cut back to the previous
                // length. Backspace (8) is never cut back.
                if (Saisie_Appliquer(texte, static_cast<size_t>(maximum), c, &selection) && c != 8 &&
                    std::strlen(texte) > avant && !SaisieNom__Tient(x, texteX, texte)) {
                    // Past the box's field: the character is refused as past the length.
                    texte[avant] = 0;
                    Saisie_Refuser();
                }
            }
        }
        const size_t n = std::strlen(texte);
        // The first letter is capitalised every turn, whatever was typed.
        if (n > 0) texte[0] = Texte__Majuscule(texte[0]);
        // The OK button is a 36 by 36 square at (x + 207, y + 108); hovering over it draws its lit
        // sprite.
        const bool surOk = SourisX >= x + 207 && SourisX < x + 243 && SourisY >= y + 108 && SourisY < y + 144;
        bool valide = false;
        if (ToucheEntree) {
            ToucheEntree = 0;
            valide = true;
        }
        if (surOk && ClicGauche) {
            ClicGauche = 0;
            valide = true;
        }
        if (valide) {
            if (n > 0) restaurer();
            return 1;
        }
        // The box is redrawn over the saved screen each turn, so the old text does not stay behind
        // the new text.
        restaurer();
        Sprite__Affiche(OBJET_BOITE_NOM, x, y, 0);
        if (surOk) Sprite__Affiche(OBJET_BOUTON_OK, x + 207, y + 108, 0);
        Texte__AfficheAligne16(titreX, titreY, 255, 255, 255, 0, 2, titre ? titre : "");
        // A proposal stands on the selection's ground; a key past the room left turns the name
        // red a moment.
        if (selection) {
            const int largeur = Texte__AfficheAligne16(texteX, texteY, 0, 0, 0, 0, 3, texte);
            Texte__FondSelection(texteX - 1, texteY - 12, largeur + 3, Police_Hauteur(Police16Gras) + 2);
        }
        std::string montre = texte;
        // The cursor shows for 250 ticks and hides for the next 250.
        if ((Temps_Ticks() / 250) % 2 == 0) montre += "_";
        // After a refused key, the name is drawn with green and blue at 64 instead of white.
        const int vert = Saisie_Refus() ? 64 : 255;
        Texte__AfficheAligne16(texteX, texteY, 255, vert, vert, 0, 2, montre.c_str());
        DessinerPointeur();
        Ecran_Affichage();
        // On quit the screen under the box is put back before the quit code is returned.
        if (EcranModal__Message(&code) < 0) {
            restaurer();
            return code;
        }
    }
}
