/*
 * Draws and drives the menus' sliding widgets and the panels both menus share: the save list, the
 * options, the parental code box and the quit box. Each panel has an input step, called once per
 * frame and returning an ActionPanneau, and a draw step. Hit zones are relative to PanneauOrigine,
 * except the code box, which is centred by CodeParental__Coin. Input comes from global key flags
 * and BoutonGauche, and each is cleared once taken, so a press acts once and does not reach the
 * next screen. The options panel edits the live resolution, volume and parental globals directly,
 * keeps a copy in OptionsSauvegarde so Cancel or Escape can put it back, and writes the
 * configuration as soon as it is confirmed.
 */
#include "frontend/widgets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "foundation/son.h"
#include "foundation/texte.h"
#include "frontend/localisation.h"
#include "frontend/sauvegardes.h"
#include "platform/hasard.h"
#include "shell/curseur.h"
#include "shell/demarrage.h"

// The widgets of the current menu; Bouton__Initialisation and its siblings fill a slot, and
// Bouton__Deplacement sets its slide.
std::array<BoutonMenu, NB_BOUTONS_MENU> BoutonsMenu{};
int32_t NbBoutonsMenu = 0;
PointMenu PanneauOrigine{0, 0};

// Four rows, each 36 pixels high and 50 apart, relative to the panel's corner. Their vertical
// spans do not overlap, so the mouse lies in at most one row.
const std::array<ZoneMenu, 4> LignesListe{{{25, 55, 396, 36}, {25, 105, 396, 36}, {25, 155, 396, 36}, {25, 205, 396, 36}}};
// The options panel uses the same row geometry as the save list.
const std::array<ZoneMenu, 4> LignesOptions = LignesListe;

// ListeSauvegardes__Saisie keeps SauvegardeSelection equal to SauvegardePremiere +
// SauvegardeLigne.
int32_t SauvegardeSelection = 0;
int32_t SauvegardePremiere = 0;
int32_t SauvegardeLigne = 0;

int32_t OptionLigne = 0;
int32_t ResolutionIndex = 0;
// Changer and Options__Ouverture cycle through, and search, only the first four entries.
const int32_t TableResolutions[5][2] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {640, 480}};
char TexteResolution[TAILLE_TEXTE_OPTION] = "";
char TexteMusique[TAILLE_TEXTE_OPTION] = "";
char TexteSons[TAILLE_TEXTE_OPTION] = "";
char TexteParental[TAILLE_TEXTE_OPTION] = "";
// Filled by Options__Ouverture and read back by Options__Restauration.
OptionsMenu OptionsSauvegarde{};

// Cleared by Changer when the parental row is chosen, filled by CodeParental__Saisie and compared
// or stored by CodeParental__Validation.
char CodeSaisi[TAILLE_CODE_SAISI] = "";

namespace {

// Graphic objects of the menus.
constexpr int GFX_LOGO = 16;
constexpr int GFX_POINTEUR = 19;
constexpr int GFX_BOITE = 793;
constexpr int GFX_BOITE_BOUTONS = 794;
constexpr int GFX_BOUTON = 795;
constexpr int GFX_PANNEAU = 796;
constexpr int GFX_PANNEAU_BOUTONS = 797;
constexpr int GFX_LIGNE = 798;
constexpr int GFX_PANNEAU2 = 799;
constexpr int GFX_BARRE = 846;
constexpr int GFX_LIGNE_REGLAGE = 849;

constexpr uint32_t BLANC = 0xFFFFFF;
constexpr uint32_t NOIR = 0;

// The slider of an options row, relative to the row.
constexpr int REGLAGE_X = 278, REGLAGE_FIN_X = 371, REGLAGE_Y = 14, REGLAGE_FIN_Y = 32;
constexpr int BARRE_X = 282, BARRE_LARGEUR = 93;

// Lines of menus.txt.
constexpr int LIGNE_OUI = 1, LIGNE_NON = 2, LIGNE_RESOLUTION = 4, LIGNE_MUSIQUE = 5, LIGNE_SONS = 6,
              LIGNE_PARENTAL = 7, LIGNE_CODE = 107, LIGNE_CODE_FAUX = 108;
constexpr int LIGNES_CAMPAGNES[4] = {48, 49, 50, 51};

// Text in a colour, the colour before given back.
void Texte(int x, int y, uint32_t couleur, const char* texte) {
    const uint32_t avant = Texte__LitCouleur();
    Texte__Couleur(couleur);
    Texte__AfficheOmbre(x, y, "%s", texte ? texte : "");
    Texte__Couleur(avant);
}

// A row's text twice, black then white a pixel up and left.
void TexteDouble(int x, int y, const char* texte) {
    Texte(x + 1, y + 2, NOIR, texte);
    Texte(x, y, BLANC, texte);
}

// Compares by content, not by pointer, against the four campaign labels of the current language; a
// null text is never a campaign.
bool TexteCampagne(const char* texte) {
    if (texte == nullptr) return false;
    for (int ligne : LIGNES_CAMPAGNES)
        if (std::strcmp(texte, TexteInterface(ligne)) == 0) return true;
    return false;
}

// The target starts at the position itself and pas at 0, so a new widget stays put until
// Bouton__Deplacement is called.
void Initialiser(BoutonMenu* b, int32_t type, int32_t x, int32_t y, int32_t largeur, int32_t hauteur, const char* texte) {
    if (b == nullptr) return;
    *b = BoutonMenu{type, x, y, largeur, hauteur, x, y, 0, texte};
}

// The hover marks of a panel's two buttons.
void MarquesBoutons(int gfx, const ZoneMenu& ok, const ZoneMenu& annuler, int32_t ox, int32_t oy, int imageOk, int imageAnnuler) {
    if (Menu__SourisDans(ok, ox, oy)) Sprite__Affiche(gfx, ox + ok.x, oy + ok.y, imageOk);
    if (Menu__SourisDans(annuler, ox, oy)) Sprite__Affiche(gfx, ox + annuler.x, oy + annuler.y, imageAnnuler);
}

// A click: the held left button over the zone, taken.
bool Clic(const ZoneMenu& z, int32_t ox, int32_t oy) {
    // Nothing is consumed unless the button is down over the zone; a hit clears BoutonGauche, so
    // later zones in the same frame and the next screen do not see the same press.
    if (!BoutonGauche || !Menu__SourisDans(z, ox, oy)) return false;
    BoutonGauche = 0;
    return true;
}

// Takes a one-shot key flag: true once, and the flag is cleared so the key acts a single time.
bool Pris(int32_t& touche) {
    if (!touche) return false;
    touche = 0;
    return true;
}

// The sound sample of the sounds' volume.
void EchantillonSon(int32_t intervalle) { Son__JoueIntervalle(110 + Hasard_Visuel() % 40, intervalle); }

void Musique(int32_t volume) {
    // Clamped to 0..100: for example 101 from the Right key becomes 100, and -1 becomes 0.
    VolumeMusique = volume < 0 ? 0 : volume > 100 ? 100 : volume;
    CD__Volume(VolumeMusique);
}

void Sons(int32_t volume, int32_t intervalle) {
    // Plays a sample after setting the level, so the player hears the new volume; the keys pass
    // 1000 as the interval, a drag on the slider passes 2000.
    VolumeSons = volume < 0 ? 0 : volume > 100 ? 100 : volume;
    Son__VolumeAux(VolumeSons);
    EchantillonSon(intervalle);
}

// The Right (sens 1) or Left (sens -1) key on the selected row; true when the code box opens.
bool Changer(int sens) {
    switch (OptionLigne) {
        case 0:
            // Adding 4 keeps the value positive before the modulo: index 0 with sens -1 gives 3,
            // and index 3 with sens 1 gives 0.
            ResolutionIndex = (ResolutionIndex + sens + 4) % 4;
            ResolutionLargeur = TableResolutions[ResolutionIndex][0];
            ResolutionHauteur = TableResolutions[ResolutionIndex][1];
            Options__Textes();
            return false;
        case 1:
            Musique(VolumeMusique + sens);
            Options__Textes();
            return false;
        case 2:
            Sons(VolumeSons + sens, 1000);
            Options__Textes();
            return false;
        default:
            // The parental row does not change a value here; it opens the code box with an empty
            // entry.
            std::memset(CodeSaisi, 0, sizeof CodeSaisi);
            return true;
    }
}

bool SurReglage(int ligne) {
    // The slider spans 93 by 18 pixels, starting at 278 and 14 from the row's corner.
    const ZoneMenu& r = LignesOptions[static_cast<size_t>(ligne)];
    return Menu__SourisDans({r.x + REGLAGE_X, r.y + REGLAGE_Y, REGLAGE_FIN_X - REGLAGE_X, REGLAGE_FIN_Y - REGLAGE_Y},
                            PanneauOrigine.x, PanneauOrigine.y);
}

// 303 is the slider's left edge from the panel's corner (row x 25 + REGLAGE_X 278), and its 93
// pixels map to 0..100. For example, the mouse 349 pixels in gives 46 * 100 / 93 = 49. The largest
// x still inside the slider gives 98.
int32_t VolumeSouris() { return (SourisX - PanneauOrigine.x - 303) * 100 / 93; }

// A volume bar: the sprite cut at volume / 100 of its width.
void Barre(const ZoneMenu& r, int32_t volume) {
    // Barre is called with the row's own zone, and PanneauOrigine is added here.
    const int x = PanneauOrigine.x + r.x + BARRE_X, y = PanneauOrigine.y + r.y + REGLAGE_Y;
    const int32_t droite = EcranDestination.clipDroite;
    // The clip edge is moved in place of cutting the sprite: volume 50 shows 50 * 93 / 100 = 46
    // pixels. The edge is capped at the screen width and restored after the draw.
    EcranDestination.clipDroite = x + volume * BARRE_LARGEUR / 100;
    if (EcranDestination.clipDroite > LargeurEcran) EcranDestination.clipDroite = LargeurEcran;
    Sprite__Affiche(GFX_BARRE, x, y, 0);
    EcranDestination.clipDroite = droite;
}

// The options confirmed are written at once, in the menu as in a battle: a crash or a kill later
// loses none of them.
ActionPanneau Confirmer() {
    Configuration__Ecriture();
    Parental__Ecriture();
    return ActionPanneau::Valider;
}

}  // namespace

// Half-open in both axes. For example, ZONE_OK on a panel at (100, 80) covers mouse x 285..320 and
// y 329..364.
bool Menu__SourisDans(const ZoneMenu& z, int32_t ox, int32_t oy) {
    const int32_t x = SourisX - ox, y = SourisY - oy;
    return x >= z.x && x < z.x + z.largeur && y >= z.y && y < z.y + z.hauteur;
}

// Screen coordinates, unlike Menu__SourisDans: a widget's x and y are already on the screen.
bool Bouton__Survole(const BoutonMenu& b) {
    return SourisX >= b.x && SourisX < b.x + b.largeur && SourisY >= b.y && SourisY < b.y + b.hauteur;
}

void Bouton__Initialisation(BoutonMenu* b, int32_t x, int32_t y, int32_t largeur, int32_t hauteur, const char* texte) {
    Initialiser(b, 0, x, y, largeur, hauteur, texte);
}

void Panneau__Initialisation(BoutonMenu* b, int32_t x, int32_t y, int32_t largeur, int32_t hauteur, const char* texte) {
    Initialiser(b, 1, x, y, largeur, hauteur, texte);
}

void Panneau2__Initialisation(BoutonMenu* b, int32_t x, int32_t y, int32_t largeur, int32_t hauteur, const char* texte) {
    Initialiser(b, 2, x, y, largeur, hauteur, texte);
}

void Panneau3__Initialisation(BoutonMenu* b, int32_t x, int32_t y, int32_t largeur, int32_t hauteur, const char* texte) {
    Initialiser(b, 3, x, y, largeur, hauteur, texte);
    // The colour stays set after the call, for the text drawn next.
    Texte__Couleur(COULEUR_BOUTON);
}

// A pas of 0 or less leaves the widget where it is, because Bouton__Avance returns at once.
void Bouton__Deplacement(BoutonMenu* b, int32_t x, int32_t y, int32_t pas) {
    if (b == nullptr) return;
    b->cibleX = x;
    b->cibleY = y;
    b->pas = pas;
}

void Bouton__Affichage(BoutonMenu* b) {
    if (b == nullptr) return;
    const uint32_t avant = Texte__LitCouleur();
    Texte__Couleur(COULEUR_BOUTON);
    // Any part of the widget on the screen makes it drawn; an unknown type draws nothing but still
    // slides.
    const bool visible = b->x < LargeurEcran && b->y < HauteurEcran && b->x + b->largeur - 1 >= 0 &&
                         b->y + b->hauteur - 1 >= 0 && b->type >= 0 && b->type <= 3;
    if (visible) {
        const char* texte = b->texte ? b->texte : "";
        if (b->type == 0) {
            Sprite__Affiche(GFX_BOUTON, b->x, b->y, 0);
            const bool survol = Bouton__Survole(*b);
            uint32_t couleur = survol ? COULEUR_BOUTON_SURVOLE : COULEUR_BOUTON;
            // Before a campaign has started, the campaign buttons take the lock colours, lighter
            // when hovered.
            if (CampagneCommencee == 0 && TexteCampagne(b->texte)) couleur = survol ? COULEUR_VERROU_SURVOLE : COULEUR_VERROU;
            Texte__Couleur(couleur);
            Texte__AfficheOmbre(b->x + 32, b->y + 20, "%s", texte);
        } else {
            // Types 1 to 3 only reach this table; type 0 is drawn above.
            static const int sprites[4] = {GFX_BOUTON, GFX_PANNEAU, GFX_PANNEAU2, GFX_BOITE};
            Sprite__Affiche(sprites[b->type], b->x, b->y, 0);
            Texte__AfficheOmbre(b->x + 32, b->y + 32, "%s", texte);
        }
    }
    // The slide advances even when the widget is off the screen, so a widget can slide onto it.
    Bouton__Avance(b);
    Texte__Couleur(avant);
}

void Bouton__Avance(BoutonMenu* b) {
    if (b == nullptr || b->pas <= 0) return;
    // Each step covers 1/pas of the remaining distance, so the last step, at pas 1, lands exactly
    // on the target. For example, from 0 to 60 in 6 steps it moves 10 each time.
    b->x += (b->cibleX - b->x) / b->pas;
    b->y += (b->cibleY - b->y) / b->pas;
    b->pas -= 1;
}

void Menu__Logo(LogoMenu mode, int32_t decompte) {
    // The countdown is clamped to 0..PAS_GLISSEMENT.
    if (decompte < 0) decompte = 0;
    if (decompte > PAS_GLISSEMENT) decompte = PAS_GLISSEMENT;
    // At 89 on a 640-pixel screen, in the middle of a wider one (the in-game menu over a battle).
    const int x = 89 + (LargeurEcran - 640) / 2;
    switch (mode) {
        case LogoMenu::Opaque:
            Sprite__Affiche(GFX_LOGO, x, 50, 0);
            break;
        case LogoMenu::Disparait:
            // The level falls with the countdown: 6 gives 31, 3 gives 15 and 0 gives 0. Apparait
            // runs the same scale the other way.
            Sprite__AfficheTrs(GFX_LOGO, x, 50, 0, static_cast<uint8_t>(decompte * 31 / PAS_GLISSEMENT));
            break;
        case LogoMenu::Apparait:
            Sprite__AfficheTrs(GFX_LOGO, x, 50, 0, static_cast<uint8_t>((PAS_GLISSEMENT - decompte) * 31 / PAS_GLISSEMENT));
            break;
    }
}

void Menu__Pointeur() {
    // The sprite is placed at the mouse itself, then the shadow under it.
    Sprite__Affiche(GFX_POINTEUR, SourisX, SourisY, 0);
    Curseur__Ombre(GFX_POINTEUR, 0);
}

// Save list.

void ListeSauvegardes__Ouverture(int32_t x, int32_t y) {
    PanneauOrigine = {x, y};
    LireSauvegardes();
    // The list opens scrolled to the top, with slot 0 on the first row.
    SauvegardeSelection = 0;
    SauvegardePremiere = 0;
    SauvegardeLigne = 0;
}

ActionPanneau ListeSauvegardes__Saisie() {
    const int32_t ox = PanneauOrigine.x, oy = PanneauOrigine.y;
    // Holding the button on an arrow repeats every frame; the key flag is taken even when the
    // selection is already at slot 0.
    if (Pris(ToucheHaut) || (BoutonGauche && Menu__SourisDans(ZONE_FLECHE_HAUT, ox, oy) && SauvegardeSelection >= 1)) {
        if (SauvegardeSelection > 0) {
            // The selection row moves within the four visible rows, and the list scrolls only when
            // it is already at the edge. For example, selection 3 on row 3 going Down gives first
            // slot 1 and selection 4, still on row 3.
            if (SauvegardeLigne > 0) --SauvegardeLigne;
            else --SauvegardePremiere;
            --SauvegardeSelection;
        }
    }
    if (Pris(ToucheBas) || (BoutonGauche && Menu__SourisDans(ZONE_FLECHE_BAS, ox, oy) && SauvegardeSelection < 9)) {
        if (SauvegardeSelection < 9) {
            if (SauvegardeLigne < 3) ++SauvegardeLigne;
            else ++SauvegardePremiere;
            ++SauvegardeSelection;
        }
    }
    if (BoutonGauche)
        for (int i = 0; i < 4; ++i)
            if (Menu__SourisDans(LignesListe[static_cast<size_t>(i)], ox, oy) && SauvegardePremiere + i < NB_SAUVEGARDES) {
                SauvegardeLigne = i;
                SauvegardeSelection = SauvegardePremiere + i;
            }
    // OK and Cancel are clicks: a button still held does not reach the screen that follows.
    if (Pris(ToucheEchap) || Clic(ZONE_ANNULER, ox, oy)) return ActionPanneau::Annuler;
    // Escape and Cancel are checked before Return and OK, so when both are pressed in one frame
    // the list is cancelled.
    if (Pris(ToucheEntree) || Clic(ZONE_OK, ox, oy)) return ActionPanneau::Valider;
    return ActionPanneau::Rien;
}

namespace {
// Drawn, a text takes its width, the shadow's pixel and what a letter's ink may overhang its width.
bool TexteTient(const char* texte, int32_t largeur) { return Texte__LargeurOmbre(texte) + 3 <= largeur; }
}  // namespace

// Used both by the lists and by the name entry, so a name that can be typed always fits its row.
bool ListeSauvegardes__NomTient(const char* nom) { return TexteTient(nom, LARGEUR_NOM_SAUVEGARDE); }

bool Saisie__Tient(const char* texte, int32_t caractere, int32_t largeur) {
    // Backspace (8) only shortens the text, so it always fits.
    if (caractere == 8) return true;
    // The trial string is the text with the new character appended, measured as it would be drawn.
    const std::string essai = std::string(texte) + static_cast<char>(caractere);
    return TexteTient(essai.c_str(), largeur);
}

void ListeSauvegardes__Affichage() {
    const int32_t ox = PanneauOrigine.x, oy = PanneauOrigine.y;
    MarquesBoutons(GFX_PANNEAU_BOUTONS, ZONE_OK, ZONE_ANNULER, ox, oy, 1, 0);
    for (int i = 0; i < 4; ++i) {
        const int emplacement = SauvegardePremiere + i;
        // Slots outside 0..NB_SAUVEGARDES-1 are skipped rather than read.
        if (emplacement < 0 || emplacement >= NB_SAUVEGARDES) continue;
        const ZoneMenu& r = LignesListe[static_cast<size_t>(i)];
        if (emplacement == SauvegardeSelection) Sprite__Affiche(GFX_LIGNE, ox + r.x, oy + r.y, 0);
        TexteDouble(ox + r.x + 32, oy + r.y + 20, NomsSauvegardes[emplacement]);
    }
}

// Options.

void Options__Textes() {
    // Each text is cut to TAILLE_TEXTE_OPTION - 1 characters by snprintf.
    std::snprintf(TexteResolution, sizeof TexteResolution, "%d x %d", ResolutionLargeur, ResolutionHauteur);
    std::snprintf(TexteMusique, sizeof TexteMusique, "%d", VolumeMusique);
    std::snprintf(TexteSons, sizeof TexteSons, "%d", VolumeSons);
    std::snprintf(TexteParental, sizeof TexteParental, "%s", TexteInterface(ControleParental ? LIGNE_OUI : LIGNE_NON));
}

void Options__Ouverture() {
    // The index follows the resolution read from the configuration.
    for (int i = 0; i < 4; ++i)
        if (TableResolutions[i][0] == ResolutionLargeur && TableResolutions[i][1] == ResolutionHauteur) ResolutionIndex = i;
    // When no entry matches, ResolutionIndex keeps its previous value while the width and height
    // read from the configuration are kept as they are.
    OptionsSauvegarde = {ResolutionIndex, ResolutionLargeur, ResolutionHauteur, VolumeMusique, VolumeSons, ControleParental};
    Options__Textes();
}

void Options__Restauration() {
    ResolutionIndex = OptionsSauvegarde.resolutionIndex;
    ResolutionLargeur = OptionsSauvegarde.largeur;
    ResolutionHauteur = OptionsSauvegarde.hauteur;
    ControleParental = OptionsSauvegarde.parental;
    // The devices play at the volumes the configuration will keep.
    if (VolumeMusique != OptionsSauvegarde.musique) Musique(OptionsSauvegarde.musique);
    if (VolumeSons != OptionsSauvegarde.sons) {
        VolumeSons = OptionsSauvegarde.sons;
        Son__VolumeAux(VolumeSons);
    }
    Options__Textes();
}

ActionPanneau Options__Saisie() {
    const int32_t ox = PanneauOrigine.x, oy = PanneauOrigine.y;
    // While the button is held, the keys are not read and every path returns before them.
    if (BoutonGauche) {
        const int32_t avant = OptionLigne;
        bool reglage = false;
        // Sliders act on every frame while held, so dragging follows the mouse.
        if (SurReglage(1)) {
            Musique(VolumeSouris());
            Options__Textes();
            reglage = true;
        } else if (SurReglage(2)) {
            Sons(VolumeSouris(), 2000);
            Options__Textes();
            reglage = true;
        }
        if (Clic(ZONE_OK, ox, oy)) return Confirmer();
        if (Clic(ZONE_ANNULER, ox, oy)) {
            Options__Restauration();
            return ActionPanneau::Annuler;
        }
        bool surLigne = false;
        for (int i = 0; i < 4; ++i)
            if (Menu__SourisDans(LignesOptions[static_cast<size_t>(i)], ox, oy)) {
                OptionLigne = i;
                surLigne = true;
            }
        // Held on the selected row (not on its slider): its value changes once, at the release.
        if (OptionLigne == avant && surLigne && !reglage) ToucheDroite = 1;
        return ActionPanneau::Rien;
    }
    // Up and Down wrap: Up from row 0 goes to row 3.
    if (Pris(ToucheHaut)) OptionLigne = (OptionLigne + 3) % 4;
    if (Pris(ToucheBas)) OptionLigne = (OptionLigne + 1) % 4;
    // On the parental row, Left and Right both open the code box.
    if (Pris(ToucheDroite) && Changer(1)) return ActionPanneau::CodeParental;
    if (Pris(ToucheGauche) && Changer(-1)) return ActionPanneau::CodeParental;
    if (Pris(ToucheEntree)) return Confirmer();
    if (Pris(ToucheEchap)) {
        Options__Restauration();
        return ActionPanneau::Annuler;
    }
    return ActionPanneau::Rien;
}

void Options__Affichage(BoutonMenu* boutonOptions) {
    const int32_t ox = PanneauOrigine.x, oy = PanneauOrigine.y;
    Bouton__Affichage(boutonOptions);
    MarquesBoutons(GFX_PANNEAU_BOUTONS, ZONE_OK, ZONE_ANNULER, ox, oy, 1, 0);
    const auto ligne = [&](int i) -> const ZoneMenu& { return LignesOptions[static_cast<size_t>(i)]; };
    const auto x = [&](int i) { return ox + ligne(i).x; };
    const auto y = [&](int i) { return oy + ligne(i).y; };

    if (OptionLigne == 0) Sprite__Affiche(GFX_LIGNE, x(0), y(0), 0);
    TexteDouble(x(0) + 32, y(0) + 20, TexteInterface(LIGNE_RESOLUTION));
    // The value where it always stood, moved left as far as a wider one needs to end where the
    // volume bars end (1152 x 864 stays inside its row's frame).
    const int finValeur = x(0) + BARRE_X + BARRE_LARGEUR;
    // The value normally starts 100 pixels from the row's right end, at x + 296. It moves left
    // only when its width passes 79, so that it ends at x + 375 like the volume bars. For example,
    // a width of 90 starts it at x + 285.
    TexteDouble(std::min(x(0) + ligne(0).largeur - 100, finValeur - Texte__LargeurOmbre(TexteResolution)), y(0) + 20,
                TexteResolution);

    const int lignesVolume[2] = {LIGNE_MUSIQUE, LIGNE_SONS};
    const int32_t volumes[2] = {VolumeMusique, VolumeSons};
    for (int k = 0; k < 2; ++k) {
        const int i = k + 1;
        // The volume rows use their own highlight sprite.
        if (OptionLigne == i) Sprite__Affiche(GFX_LIGNE_REGLAGE, x(i), y(i), 0);
        Texte(x(i) + 32, y(i) + 22, BLANC, TexteInterface(lignesVolume[k]));
        Barre(ligne(i), volumes[k]);
    }

    if (OptionLigne == 3) Sprite__Affiche(GFX_LIGNE, x(3), y(3), 0);
    Texte(x(3) + 32, y(3) + 22, BLANC, TexteInterface(LIGNE_PARENTAL));
    Texte(x(3) + ligne(3).largeur - 99, y(3) + 22, BLANC, TexteParental);
}

// Parental code box.

PointMenu CodeParental__Coin() { return {(LargeurEcran - 448) / 2, (HauteurEcran - 166) / 2}; }

namespace {

// A stored code that digits alone cannot give, or wider than the box.
bool CodeAncien() {
    // Only matters while the control is on, since only then is a stored code typed again to be
    // matched.
    if (!ControleParental) return false;
    for (const char* c = CodeParental; *c; ++c)
        if (*c < '0' || *c > '9') return true;
    return !TexteTient(CodeParental, LARGEUR_CODE);
}

}  // namespace

ActionPanneau CodeParental__Saisie(bool clics) {
    const PointMenu coin = CodeParental__Coin();
    // Decided once per call from the stored code, before any key is applied.
    const bool ancien = CodeAncien();
    // Drains every character typed since the last frame.
    for (int32_t c; (c = Saisie_Caractere()) != 0;) {
        // Keys are refused only for a new code or a digits-only stored code: Backspace passes, and
        // a non-digit or a digit that would overflow the box is refused.
        if (!ancien && c != 8 && ((c < '0' || c > '9') || !Saisie__Tient(CodeSaisi, c, LARGEUR_CODE))) {
            Saisie_Refuser();
            continue;
        }
        // At most TAILLE_CODE_SAISI - 1 characters, which leaves room for the terminator.
        Saisie_Appliquer(CodeSaisi, TAILLE_CODE_SAISI - 1, c);
    }
    if (clics) {
        if (Clic(ZONE_BOITE_OK, coin.x, coin.y)) return ActionPanneau::Valider;
        if (Clic(ZONE_BOITE_ANNULER, coin.x, coin.y)) return ActionPanneau::Annuler;
    } else {
        // Without clics, a click over OK is still taken so that it does nothing and does not carry
        // over.
        Clic(ZONE_BOITE_OK, coin.x, coin.y);
    }
    // The keys are read after the clicks, and Escape before Return.
    if (Pris(ToucheEchap)) return ActionPanneau::Annuler;
    if (Pris(ToucheEntree)) return ActionPanneau::Valider;
    return ActionPanneau::Rien;
}

void CodeParental__Validation() {
    if (ControleParental == 0) {
        // Turning the control on stores the typed code, cut to CodeParental's size.
        std::snprintf(CodeParental, sizeof CodeParental, "%s", CodeSaisi);
        ControleParental = 1;
    } else if (std::strcmp(CodeSaisi, CodeParental) == 0) {
        ControleParental = 0;
    } else {
        Avertissement(TexteInterface(LIGNE_CODE), "%s", TexteInterface(LIGNE_CODE_FAUX));
    }
    // The parental row's Yes or No text follows the new state.
    Options__Textes();
}

void CodeParental__Affichage() {
    const PointMenu coin = CodeParental__Coin();
    Sprite__Affiche(GFX_BOITE, coin.x, coin.y, 0);
    MarquesBoutons(GFX_BOITE_BOUTONS, ZONE_BOITE_OK, ZONE_BOITE_ANNULER, coin.x, coin.y, 1, 0);
    Texte__AfficheOmbre(coin.x + 24, coin.y + 24, "%s", TexteInterface(LIGNE_CODE));
    // A key refused turns the code yellow a moment.
    const uint32_t avant = Texte__LitCouleur();
    // Saisie_Refus tells whether a key was refused recently; the colour in use before is put back
    // after the code is drawn.
    if (Saisie_Refus()) Texte__Couleur(0x00FFFF);
    Texte__AfficheOmbre(coin.x + 24, coin.y + 64, "%s", CodeSaisi);
    Texte__Couleur(avant);
}

// Quit box.

ActionPanneau BoiteQuitter__Saisie() {
    const int32_t ox = PanneauOrigine.x, oy = PanneauOrigine.y;
    // Return and OK are checked before Escape and Cancel.
    if (Pris(ToucheEntree) || Clic(ZONE_BOITE_OK, ox, oy)) return ActionPanneau::Valider;
    if (Pris(ToucheEchap) || Clic(ZONE_BOITE_ANNULER, ox, oy)) return ActionPanneau::Annuler;
    return ActionPanneau::Rien;
}

void BoiteQuitter__Affichage() {
    // Only the hover marks are drawn here; the box itself is a widget drawn with the others.
    MarquesBoutons(GFX_BOITE_BOUTONS, ZONE_BOITE_OK, ZONE_BOITE_ANNULER, PanneauOrigine.x, PanneauOrigine.y, 1, 0);
}
