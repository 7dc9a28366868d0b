#include "frontend/menu_jeu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/region.h"
#include "campaign/sauvegarde_region.h"
#include "editors/editeurs.h"
#include "foundation/boucle_modale.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/polices.h"
#include "foundation/texte.h"
#include "frontend/localisation.h"
#include "frontend/sauvegardes.h"
#include "frontend/widgets.h"
#include "platform/temps.h"
#include "scene/affichage.h"
#include "scene/carte_reduite.h"
#include "scene/plans.h"
#include "scene/survol.h"
#include "shell/demarrage.h"
#include "shell/routeur.h"
#include "shell/trame.h"

int32_t MenuJeuEtat = -2;
int32_t MenuJeuDecompte = 0;

namespace {

// Widgets of the in-game menu.
enum : int {
    SAUVER = 0, CHARGER = 1, OPTIONS = 2, QUITTER = 3,
    LISTE_SAUVER = 4, LISTE_CHARGER = 5, PANNEAU_OPTIONS = 6, BOITE_QUITTER = 7,
    NB_WIDGETS = 8,
};
constexpr int DEPUIS_BAS[4] = {225, 175, 125, 75};
// The load list takes the title of the main menu's (line 14): line 45 is the save list's.
constexpr int LIGNES_TEXTES[NB_WIDGETS] = {41, 42, 43, 44, 45, 14, 3, 46};
constexpr int HAUT = 43;
constexpr int LONGUEUR_NOM = 29;         // the most characters a typed name takes
constexpr uint32_t BLANC = 0xFFFFFF;
constexpr uint32_t JAUNE = 0x00FFFF;

int32_t Choix = -1;
bool Fin = false;
char NomSaisi[TAILLE_NOM_SAUVEGARDE];
int32_t SaisieValideeAvant = 0;   // kept while a name is typed: Return sets the flag
bool NomSelectionne = false;      // the slot's name is proposed: the first key replaces it
bool EmplacementVideChoisi = false;   // said over the frame once it is drawn

BoutonMenu& B(int i) { return BoutonsMenu[static_cast<size_t>(i)]; }
int32_t W() { return LargeurEcran; }
int32_t H() { return HauteurEcran; }
// The load list's and the options panel's x: where the 640 x 480 layout has it (94), kept in the
// middle of a wider screen.
int32_t XPanneauGauche() { return 94 + (W() - 640) / 2; }
bool SurCarte() { return ModeSceneCourant == 1; }

// How far options and leave stand above their usual rows: in the castle and in battle, while the
// minimap shows at the view's lower right, they would cover it; they rise clear of its frame, 20
// pixels above it (into the rows of save and load, which stay off the screen there, at 640 x 480,
// 1024 x 768 and 1152 x 864; 24 pixels higher at 800 x 600). Taken when the menu opens.
int32_t Releve = 0;
int32_t ReleveSurCarteReduite() {
    if (SurCarte() || !CarteReduiteVisible || (ModeSceneCourant != 0 && ModeSceneCourant != 2)) return 0;
    constexpr int32_t HAUTEUR_BOUTON = 35, ECART = 20;
    return std::max(0, H() - DEPUIS_BAS[QUITTER] + HAUTEUR_BOUTON + ECART - CarteReduiteY);
}
int32_t YEnPlace(int i) { return H() - DEPUIS_BAS[i] - (i >= OPTIONS ? Releve : 0); }

void EnPlace(int i) {
    if (i <= CHARGER && !SurCarte()) return;   // save and load stay off the screen
    Bouton__Deplacement(&B(i), W() - 320, YEnPlace(i), PAS_GLISSEMENT);
}
void Dehors(int i) {
    if (i <= CHARGER && !SurCarte()) return;
    Bouton__Deplacement(&B(i), W(), B(i).y, PAS_GLISSEMENT);
}
void EnHaut(int i) { Bouton__Deplacement(&B(i), W() - 320, HAUT, PAS_GLISSEMENT); }
void Vers(int i, int32_t x, int32_t y) { Bouton__Deplacement(&B(i), x, y, PAS_GLISSEMENT); }

void Attendre(int32_t etat) {
    MenuJeuEtat = etat;
    MenuJeuDecompte = PAS_GLISSEMENT;
}
bool Fini() { return --MenuJeuDecompte < 1; }
void Terminer(int32_t choix) {
    Choix = choix;
    Fin = true;
}

bool ClicSur(int i) {
    if (!BoutonGauche || !Bouton__Survole(B(i))) return false;
    BoutonGauche = 0;
    return true;
}
bool Pris(int32_t& touche) {
    if (!touche) return false;
    touche = 0;
    return true;
}
bool ClicZone(const ZoneMenu& z) {
    if (!BoutonGauche || !Menu__SourisDans(z, PanneauOrigine.x, PanneauOrigine.y)) return false;
    BoutonGauche = 0;
    return true;
}

// An empty slot's name starts empty (its row shows the empty-slot text, which is no name); a used
// slot's name is proposed, selected, so that the first key typed replaces it.
void DebutSaisie() {
    const bool vide = SauvegardeVide[SauvegardeSelection] != 0;
    std::snprintf(NomSaisi, sizeof NomSaisi, "%.*s", LONGUEUR_NOM, vide ? "" : NomsSauvegardes[SauvegardeSelection]);
    NomSelectionne = NomSaisi[0] != 0;
    SaisieValideeAvant = SaisieValidee;
    Saisie_Ouverture();   // the keys typed from now on go to the name only
    MenuJeuEtat = 104;
}
void FinSaisie() {
    SaisieEnCours = 0;
    SaisieValidee = SaisieValideeAvant;
}

// The slot with its name, then the names file: a save that fails leaves the names as they were.
void Sauver() {
    const int32_t slot = SauvegardeSelection;
    if (!SauvegardeRegion(slot, NomSaisi)) {
        LireSauvegardes();
        return;
    }
    std::snprintf(NomsSauvegardes[slot], TAILLE_NOM_SAUVEGARDE, "%s", NomSaisi);
    SauvegardeVide[slot] = 0;
    EcrireSauvegardes();
}

// Choosing the slot to save into: the arrows move the list, and the selection stays on the row
// it was on, so that a slot the player cannot see is never the one saved into.
void ChoixEmplacement() {
    if (Pris(ToucheHaut) && SauvegardeSelection > 0) {
        if (SauvegardeLigne > 0) --SauvegardeLigne;
        else --SauvegardePremiere;
        --SauvegardeSelection;
    }
    if (Pris(ToucheBas) && SauvegardeSelection < NB_SAUVEGARDES - 1) {
        if (SauvegardeLigne < 3) ++SauvegardeLigne;
        else ++SauvegardePremiere;
        ++SauvegardeSelection;
    }
    if (Pris(ToucheEntree) || ClicZone(ZONE_OK)) {
        DebutSaisie();
        return;
    }
    if (Pris(ToucheEchap) || ClicZone(ZONE_ANNULER)) {
        Vers(LISTE_SAUVER, -468, (H() - 314) / 2);
        Attendre(105);
        return;
    }
    if (ClicZone(ZONE_FLECHE_HAUT)) {
        if (SauvegardePremiere >= 1) --SauvegardePremiere;
        SauvegardeSelection = SauvegardePremiere + SauvegardeLigne;
        return;
    }
    if (ClicZone(ZONE_FLECHE_BAS)) {
        if (SauvegardePremiere < NB_SAUVEGARDES - 4) ++SauvegardePremiere;
        SauvegardeSelection = SauvegardePremiere + SauvegardeLigne;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (!ClicZone(LignesListe[static_cast<size_t>(i)])) continue;
        if (SauvegardePremiere + i == SauvegardeSelection) {
            DebutSaisie();
        } else {
            SauvegardeLigne = i;
            SauvegardeSelection = SauvegardePremiere + i;
        }
        return;
    }
}

void SaisieNom() {
    for (int32_t c; (c = Saisie_Caractere()) != 0;) {
        if (c != 8 && (c < 32 || c == 127)) continue;
        // The name stays inside its row: a key that would take it past is refused, as one past its length.
        if (!NomSelectionne && !Saisie__Tient(NomSaisi, c, LARGEUR_NOM_SAUVEGARDE)) {
            Saisie_Refuser();
            continue;
        }
        Saisie_Appliquer(NomSaisi, LONGUEUR_NOM, c, &NomSelectionne);
    }
    const bool valide = Pris(ToucheEntree) || ClicZone(ZONE_OK);
    const bool annule = !valide && (Pris(ToucheEchap) || ClicZone(ZONE_ANNULER));
    if (!valide && !annule) return;
    FinSaisie();
    if (valide) Sauver();
    Vers(LISTE_SAUVER, -468, (H() - 314) / 2);
    Attendre(105);
}

void Restaurer() {
    const int32_t slot = SauvegardeSelection;
    std::string erreur;
    if (!Emplacement__Verifier(slot, &erreur)) {
        // Reported; the player stays in the menu with the game as it was.
        Avertissement("MenuJeu()", "Sauvegarde impossible à reprendre : %s", erreur.c_str());
        Attendre(205);
        return;
    }
    ChargementSauvegarde = 1;
    ModeSceneCourant = 1;
    SauvegardeACharger = slot;
    MorvaneCode = 2;
    RoutageOn = 1;
    Terminer(1);
}

// The states that take clicks: the idle menu, the save lists, the options panel and the quit box.
bool PrendClics(int32_t etat) {
    switch (etat) {
        case 0: case 103: case 104: case 203: case 303: case 603: return true;
        default: return false;
    }
}

// The waits whose slides bring in the next state that takes clicks: a click made during them is
// kept for it. The first wait after a choice is not one of them.
bool GardeClics(int32_t etat) {
    switch (etat) {
        case -2: case -1:
        case 101: case 102: case 106: case 107:
        case 201: case 202: case 206: case 207:
        case 301: case 302: case 305: case 306:
        case 601: case 602: case 606: return true;
        default: return false;
    }
}

void Etape() {
    switch (MenuJeuEtat) {
        case -2:
            for (int i = SAUVER; i <= QUITTER; ++i) EnPlace(i);
            Attendre(-1);
            return;
        case -1:
        case 107:
        case 207:
            if (Fini()) MenuJeuEtat = 0;
            return;
        case 0:
            if (Pris(ToucheEchap)) {
                Choix = -1;
                for (int i = SAUVER; i <= QUITTER; ++i) Dehors(i);
                Attendre(1);
            } else if (SurCarte() && ClicSur(SAUVER)) {
                Choix = 0;
                for (int i = CHARGER; i <= QUITTER; ++i) Dehors(i);
                Attendre(100);
            } else if (SurCarte() && ClicSur(CHARGER)) {
                Choix = 1;
                Dehors(SAUVER);
                Dehors(OPTIONS);
                Dehors(QUITTER);
                Attendre(200);
            } else if (ClicSur(OPTIONS)) {
                Options__Ouverture();
                Dehors(SAUVER);
                Dehors(CHARGER);
                Dehors(QUITTER);
                Attendre(300);
            } else if (ClicSur(QUITTER)) {
                Choix = 2;
                for (int i = SAUVER; i <= OPTIONS; ++i) Dehors(i);
                Attendre(600);
            }
            return;
        case 1:
            if (Fini()) Terminer(-1);
            return;

        // Saving.
        case 100:
            if (Fini()) {
                EnHaut(SAUVER);
                Attendre(101);
            }
            return;
        case 101:
            if (Fini()) {
                Vers(LISTE_SAUVER, (W() - 458) / 2, (H() - 314) / 2);
                Attendre(102);
            }
            return;
        case 102:
            if (Fini()) {
                ListeSauvegardes__Ouverture(B(LISTE_SAUVER).x, B(LISTE_SAUVER).y);
                MenuJeuEtat = 103;
            }
            return;
        case 103:
            ChoixEmplacement();
            return;
        case 104:
            SaisieNom();
            return;
        case 105:
            if (Fini()) {
                EnPlace(SAUVER);
                Attendre(106);
            }
            return;
        case 106:
            if (Fini()) {
                for (int i = CHARGER; i <= QUITTER; ++i) EnPlace(i);
                Attendre(107);
            }
            return;

        // Loading.
        case 200:
            if (Fini()) {
                EnHaut(CHARGER);
                Attendre(201);
            }
            return;
        case 201:
            if (Fini()) {
                Vers(LISTE_CHARGER, XPanneauGauche(), (H() - 314) / 2);
                Attendre(202);
            }
            return;
        case 202:
            if (Fini()) {
                ListeSauvegardes__Ouverture(B(LISTE_CHARGER).x, B(LISTE_CHARGER).y);
                MenuJeuEtat = 203;
            }
            return;
        case 203:
            switch (ListeSauvegardes__Saisie()) {
                case ActionPanneau::Valider:
                    if (!SauvegardeVide[SauvegardeSelection]) {
                        Vers(LISTE_CHARGER, -468, (H() - 314) / 2);
                        Vers(CHARGER, W(), HAUT);
                        Attendre(204);
                        break;
                    }
                    EmplacementVideChoisi = true;   // an empty slot: nothing to load, and said so
                    [[fallthrough]];
                case ActionPanneau::Annuler:
                    Vers(LISTE_CHARGER, -468, (H() - 314) / 2);
                    Attendre(205);
                    break;
                default: break;
            }
            return;
        case 204:
            if (Fini()) Restaurer();
            return;
        case 205:
            if (Fini()) {
                EnPlace(CHARGER);
                Attendre(206);
            }
            return;
        case 206:
            if (Fini()) {
                EnPlace(SAUVER);
                EnPlace(OPTIONS);
                EnPlace(QUITTER);
                Attendre(207);
            }
            return;

        // Options.
        case 300:
            if (Fini()) {
                ToucheHaut = ToucheBas = ToucheGauche = ToucheDroite = 0;
                EnHaut(OPTIONS);
                Attendre(301);
            }
            return;
        case 301:
            if (Fini()) {
                Vers(PANNEAU_OPTIONS, XPanneauGauche(), (H() - 314) / 2);
                Attendre(302);
            }
            return;
        case 302:
            if (Fini()) {
                PanneauOrigine = {B(PANNEAU_OPTIONS).x, B(PANNEAU_OPTIONS).y};
                Attendre(303);
            }
            return;
        case 303:
            switch (Options__Saisie()) {
                case ActionPanneau::Valider:
                case ActionPanneau::Annuler:
                    Vers(PANNEAU_OPTIONS, -468, (H() - 314) / 2);
                    Attendre(304);
                    break;
                case ActionPanneau::CodeParental:
                    MenuJeuEtat = 700;
                    SaisieValideeAvant = SaisieValidee;
                    Saisie_OuvertureCode();   // the keys typed from now on go to the code only
                    break;
                default: break;
            }
            return;
        case 304:
            if (Fini()) {
                EnPlace(OPTIONS);
                Attendre(305);
            }
            return;
        case 305:
            if (Fini()) {
                EnPlace(SAUVER);
                EnPlace(CHARGER);
                EnPlace(QUITTER);
                Attendre(306);
            }
            return;
        case 306:
            if (Fini()) MenuJeuEtat = 0;
            return;

        // Leaving.
        case 600:
            if (Fini()) {
                EnHaut(QUITTER);
                Attendre(601);
            }
            return;
        case 601:
            if (Fini()) {
                Vers(BOITE_QUITTER, (W() - 448) / 2, (H() - 166) / 2);
                Attendre(602);
            }
            return;
        case 602:
            if (Fini()) {
                PanneauOrigine = {B(BOITE_QUITTER).x, B(BOITE_QUITTER).y};
                Attendre(603);
            }
            return;
        case 603: {
            ActionPanneau action = BoiteQuitter__Saisie();
            // Edits an editor has not saved are left only when the player says so; "no" cancels.
            if (action == ActionPanneau::Valider && !Editeurs__QuitterAccepte("MenuJeu()")) action = ActionPanneau::Annuler;
            switch (action) {
                case ActionPanneau::Valider:
                    Vers(BOITE_QUITTER, -458, (H() - 166) / 2);
                    Vers(QUITTER, W(), HAUT);
                    Attendre(604);
                    break;
                case ActionPanneau::Annuler:
                    Choix = -1;
                    Vers(BOITE_QUITTER, -458, (H() - 166) / 2);
                    Attendre(605);
                    break;
                default: break;
            }
            return;
        }
        case 604:
            if (Fini()) Terminer(2);
            return;
        case 605:
            if (Fini()) {
                EnPlace(QUITTER);
                Attendre(606);
            }
            return;
        case 606:
            if (Fini()) {
                for (int i = SAUVER; i <= OPTIONS; ++i) EnPlace(i);
                MenuJeuEtat = 0;
            }
            return;

        // Parental code, from the keyboard only.
        case 700: {
            const ActionPanneau a = CodeParental__Saisie(false);
            if (a == ActionPanneau::Annuler || a == ActionPanneau::Valider) {
                SaisieEnCours = 0;
                SaisieValidee = SaisieValideeAvant;
                MenuJeuEtat = a == ActionPanneau::Valider ? 701 : 303;
            }
            return;
        }
        case 701:
            CodeParental__Validation();
            MenuJeuEtat = 303;
            return;

        default:
            Erreur_Fatale("MenuJeu()", "Etat %d invalide", MenuJeuEtat);
    }
}

// The list with the name being typed on its row, white as the other names (yellow a moment when a
// key is refused).
void ListeAvecSaisie() {
    char garde[TAILLE_NOM_SAUVEGARDE];
    std::memcpy(garde, NomsSauvegardes[SauvegardeSelection], sizeof garde);
    NomsSauvegardes[SauvegardeSelection][0] = 0;
    ListeSauvegardes__Affichage();
    std::memcpy(NomsSauvegardes[SauvegardeSelection], garde, sizeof garde);
    const ZoneMenu& r = LignesListe[static_cast<size_t>(SauvegardeLigne)];
    const int x = PanneauOrigine.x + r.x + 32, y = PanneauOrigine.y + r.y + 20;
    // A proposed name stands on the selection's ground; a key refused turns the name yellow a moment.
    if (NomSelectionne)
        Texte__FondSelection(x - 1, y - 12, Texte__LargeurOmbre(NomSaisi) + 3, Police_Hauteur(PoliceBase) + 3);
    const uint32_t avant = Texte__LitCouleur();
    Texte__Couleur(0);
    Texte__AfficheOmbre(x + 1, y + 2, "%s", NomSaisi);
    Texte__Couleur(Saisie_Refus() ? JAUNE : BLANC);
    Texte__AfficheOmbre(x, y, "%s", NomSaisi);
    Texte__Couleur(avant);
}

void Surimpression() {
    switch (MenuJeuEtat) {
        case 0: Menu__Logo(LogoMenu::Opaque, MenuJeuDecompte); break;
        case 1:
        case 100:
        case 200:
        case 300:
        case 600: Menu__Logo(LogoMenu::Disparait, MenuJeuDecompte); break;
        case -1:
        case 107:
        case 207:
        case 306:
        case 606: Menu__Logo(LogoMenu::Apparait, MenuJeuDecompte); break;
        case 103:
        case 203: ListeSauvegardes__Affichage(); break;
        case 104: ListeAvecSaisie(); break;
        case 303: Options__Affichage(&B(OPTIONS)); break;
        case 603: BoiteQuitter__Affichage(); break;
        case 700: CodeParental__Affichage(); break;
        default: break;
    }
}

void EcranEntier() {
    EcranDestination.clipGauche = 0;
    EcranDestination.clipHaut = 0;
    EcranDestination.clipDroite = LargeurEcran;
    EcranDestination.clipBas = HauteurEcran;
}

}  // namespace

void MenuJeu__Preparation() {
    Entrees_RAZ();
    ClicGauche = 0;
    Choix = -1;
    Fin = false;
    EmplacementVideChoisi = false;
    Releve = ReleveSurCarteReduite();
    EcranEntier();
    for (int i = 0; i < NB_WIDGETS; ++i) {
        const char* texte = TexteInterface(LIGNES_TEXTES[i]);
        if (i <= QUITTER) Bouton__Initialisation(&B(i), W(), YEnPlace(i), W() - 320, 35, texte);
        else if (i <= LISTE_CHARGER) Panneau__Initialisation(&B(i), -468, (H() - 314) / 2, 458, 314, texte);
        else if (i == PANNEAU_OPTIONS) Panneau2__Initialisation(&B(i), -468, (H() - 314) / 2, 458, 314, texte);
        else Panneau3__Initialisation(&B(i), -458, (H() - 166) / 2, 448, 166, texte);
    }
    NbBoutonsMenu = NB_WIDGETS;
    MenuJeuEtat = -2;
    MenuJeuDecompte = 0;
}

int MenuJeu__PasDus(uint32_t* prochain, uint32_t maintenant) {
    const uint32_t retard = maintenant - *prochain;
    if (static_cast<int32_t>(retard) < 0) {   // early: the step of this frame
        *prochain += PERIODE_MENU_JEU;
        return 1;
    }
    if (retard / PERIODE_MENU_JEU >= PAS_GLISSEMENT) {
        // A long stall (a box of its own, the window moved) is not made up beyond one slide.
        *prochain = maintenant + PERIODE_MENU_JEU;
        return PAS_GLISSEMENT;
    }
    const int pas = static_cast<int>(retard / PERIODE_MENU_JEU) + 1;
    *prochain += static_cast<uint32_t>(pas) * PERIODE_MENU_JEU;
    return pas;
}

bool MenuJeu__Tour(int* resultat, int pas) {
    for (int k = 0; k < std::max(pas, 1) && !Fin; ++k) {
        // A press since the last step counts as the button held for this step, however short it
        // was. While a box or the buttons slide towards a state that takes clicks, a press waits
        // for that state rather than being lost; the slide that follows a choice drops it (the
        // choice's own second click).
        const bool tenu = BoutonGauche != 0;
        if (ClicGauche && (PrendClics(MenuJeuEtat) || !GardeClics(MenuJeuEtat))) {
            if (PrendClics(MenuJeuEtat)) BoutonGauche = 1;
            ClicGauche = 0;
        }
        // A key this state does not take is dropped, not left for the next one.
        const TouchesLevees levees = Entrees_TouchesLevees();
        Etape();
        Entrees_OublierTouches(levees);
        if (!tenu) BoutonGauche = 0;
        const bool dessinee = k == std::max(pas, 1) - 1 || Fin;
        for (int i = 0; i < NbBoutonsMenu && i < NB_WIDGETS; ++i) {
            if (dessinee) Bouton__Affichage(&B(i));
            else Bouton__Avance(&B(i));
        }
        if (dessinee) {
            // The gold stays whole over the button that slides to the top as a list's title.
            PanneauInfo__Or();
            Surimpression();
            if (EmplacementVideChoisi) {
                EmplacementVideChoisi = false;
                Avertissement("MenuJeu()", "%s : aucune partie à charger", TexteInterface(20));
            }
            Menu__Pointeur();
        }
    }
    if (resultat) *resultat = Choix;
    return Fin;
}

int MenuJeu() {
    // The scene drawn once more and kept: the menu is drawn over this picture, so it is drawn
    // without the scene's own pointer (the menu draws its pointer on every turn).
    BoiteMessageFermee = 0;
    Or__Rattrapage();
    // Nor the lower panel's portrait and caption of what the pointer was on: the pointer is on
    // the menu now.
    const int32_t survol[3] = {SourisSurvol, SourisSurvolAir, SourisSurvolUnite};
    SourisSurvol = SourisSurvolAir = SourisSurvolUnite = 0;
    PlanObjet__RazAffiche();
    Scene__Affichage();
    SourisSurvol = survol[0];
    SourisSurvolAir = survol[1];
    SourisSurvolUnite = survol[2];
    const size_t pixels = static_cast<size_t>(LargeurEcran) * static_cast<size_t>(HauteurEcran);
    std::vector<uint16_t> fond;
    if (EcranTampon) fond.assign(EcranTampon, EcranTampon + pixels);
    const int largeurFond = LargeurEcran, hauteurFond = HauteurEcran;
    const EcranSprite cible = EcranDestination;
    const int32_t boutonsAvant = NbBoutonsMenu;
    MenuJeu__Preparation();
    int resultat = -1;
    uint32_t prochain = Temps_Ticks();   // when the next step is due
    // Every message waiting is taken before each frame: a click acts on the next one.
    const bool fini = BoucleModale([&] {
        const bool memeEcran = EcranTampon && LargeurEcran == largeurFond && HauteurEcran == hauteurFond;
        if (memeEcran && !fond.empty()) std::copy(fond.begin(), fond.end(), EcranTampon);
        const bool fin = MenuJeu__Tour(&resultat, MenuJeu__PasDus(&prochain, Temps_Ticks()));
        Ecran_Affichage();
        if (!fin) {
            const int32_t attente = static_cast<int32_t>(prochain - Temps_Ticks());
            if (attente > 0) Temps_Dormir(static_cast<uint32_t>(attente));
        }
        return fin;
    }, nullptr);
    if (SaisieEnCours && (MenuJeuEtat == 104 || MenuJeuEtat == 700)) FinSaisie();
    EcranDestination = cible;
    if (EcranTampon && LargeurEcran == largeurFond && HauteurEcran == hauteurFond && !fond.empty()) {
        std::copy(fond.begin(), fond.end(), EcranTampon);
        Ecran_Affichage();
    }
    Entrees_RAZ();
    // No click given to the menu acts on the scene below: a right one would order a move in battle.
    BoutonGauche = ClicGauche = BoutonDroit = ClicDroitEtat = 0;
    BoiteMessageFermee = 1;
    NbBoutonsMenu = boutonsAvant;
    return fini ? resultat : -1;   // the quit goes on to the loops outside
}
