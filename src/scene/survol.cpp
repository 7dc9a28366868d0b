/*
 * Draws the mouse cursor, the lower panel and the gold panel, and sets the shared text colours.
 * Curseur__Affichage hands the whole cursor to the busy animation while CurseurAttenteImage is not
 * -1. Otherwise it draws the region cursor or the normal one with any armed spell.
 * InfoBulle__Affichage draws, in order, the castle label, the board, the hovered object's portrait
 * and relation sign, then the selection panel. PanneauInfo__Affichage draws OrAffiche and then
 * eases it one step toward OrJoueur.
 */
#include "scene/survol.h"

#include <cstring>

#include "campaign/armee.h"      // OrJoueur
#include "campaign/campagne.h"   // OrAffiche
#include "campaign/chateau.h"    // ChateauBatimentNom
#include "campaign/region.h"     // RegimentsEnMouvement
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/objetsgfx.h"
#include "foundation/polices.h"
#include "foundation/sprites.h"
#include "foundation/texte.h"
#include "scene/affichage.h"
#include "scene/panneau.h"
#include "shell/conditions.h"    // TableAttaque
#include "shell/curseur.h"
#include "shell/cycles.h"
#include "shell/routeur.h"
#include "shell/saisie.h"
#include "shell/trame.h"
#include "world/groupes.h"
#include "world/maitres.h"
#include "world/objets.h"

// Moves from -1 to a frame only outside Curseur__Animation. Each Curseur__Animation call then
// steps it through 0..32, wrapping from 32 back to 0.
int32_t CurseurAttenteImage = -1;
int32_t CurseurMasque = 0;

namespace {

constexpr int OBJET_CURSEUR = 19;
constexpr int OBJET_ATTENTE = 608;
constexpr int OBJET_CURSEUR_REGION = 619;
constexpr int OBJET_PANNEAU = 831;
constexpr int OBJET_RELATION = 930;
constexpr int OBJET_OR = 954;
constexpr int MAITRE_PLACEHOLDER = 130;

// Red goes in the low byte, green in the next and blue in the third: (170, 165, 145) gives
// 0x91A5AA.
uint32_t Couleur(int r, int g, int b) { return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16; }

// Index 0 is never live, which is why 0 can mean "no object" in the callers.
bool Vivant(int indice) { return indice > 0 && indice < NOMBRE_OBJETS && TableObjets[static_cast<size_t>(indice)].noeudListe != nullptr; }

bool GroupeSelectionne(int groupe) {
    // Bounded by the array size too, so a count above NOMBRE_GROUPES reads no further than the
    // array.
    for (int i = 0; i < NombreGroupesSelectionnes && i < NOMBRE_GROUPES; ++i)
        if (GroupesSelectionnes[static_cast<size_t>(i)] == groupe) return true;
    return false;
}

}  // namespace

void Curseur__Animation() {
    if (++CurseurAttenteImage >= 33) CurseurAttenteImage = 0;
    // Two bytes per pixel are cleared. The frame is presented here, so each call is a whole frame
    // of its own.
    if (EcranTampon != nullptr && LargeurEcran > 0 && HauteurEcran > 0)
        std::memset(EcranTampon, 0, static_cast<size_t>(LargeurEcran) * static_cast<size_t>(HauteurEcran) * 2);
    Curseur__Ombre(OBJET_ATTENTE, static_cast<int16_t>(CurseurAttenteImage));
    Sprite__Affiche(OBJET_ATTENTE, SourisX, SourisY, CurseurAttenteImage);
    Ecran_Affichage();
}

void Curseur__Affichage() {
    if (CurseurAttenteImage != -1) {
        Curseur__Animation();
        return;
    }
    // On the region map while regiments move, the cursor is the region cursor, animated by the
    // region frame counter.
    if (ModeSceneCourant == 1 && RegimentsEnMouvement == 1) {
        Sprite__Affiche(OBJET_CURSEUR_REGION, SourisX, SourisY, CompteurTrameRegion);
        Curseur__Ombre(OBJET_CURSEUR_REGION, static_cast<int16_t>(CompteurTrameRegion));
        return;
    }
    Sprite__Affiche(OBJET_CURSEUR, SourisX, SourisY, SourisAccumul);
    Curseur__Ombre(OBJET_CURSEUR, 0);
    if (CapaciteArmee != -1 && SortArme > 0) {
        if (SortCiblable) Sprite__Affiche(SortArme, SourisX, SourisY, 0);
        else Sprite__AfficheEclaire(static_cast<int16_t>(SortArme), static_cast<int16_t>(SourisX), static_cast<int16_t>(SourisY), 0, 31, 0, 0);
    }
}

int Relation__Image(int armee) {
    // Army 0 gives 3. An army whose entry in row 0 of TableAttaque is 1 gives 1. One with a 1 in
    // its own row among columns 0..4 gives 0. Any other army gives 2.
    if (armee < 0 || armee >= 6) return -1;   // the placeholder army has no relation
    if (armee == 0) return 3;
    if (TableAttaque[0][static_cast<size_t>(armee)] == 1) return 1;
    for (int j = 0; j <= 4; ++j)
        if (TableAttaque[static_cast<size_t>(armee)][static_cast<size_t>(j)] == 1) return 0;
    return 2;
}

int Survol__Objet() {
    int o = SourisSurvol;
    // Later assignments win, so a flyer beats a unit, which beats the ground object.
    if (SourisSurvolUnite) o = SourisSurvolUnite;
    if (SourisSurvolAir) o = SourisSurvolAir;
    if (!Vivant(o)) return 0;
    const Objet& objet = TableObjets[static_cast<size_t>(o)];
    // These objects, and those of a selected group, give no portrait.
    if (objet.ordreSecondaire == 4 || objet.typeMaitre == MAITRE_PLACEHOLDER) return 0;
    if (GroupeSelectionne(objet.groupe)) return 0;
    return o;
}

const char* InfoBulle__NomChateau() {
    if (ModeSceneCourant != 0) return nullptr;
    const int b = Saisie__BatimentChateau();
    return b != 0 ? ChateauBatimentNom(TableObjets[static_cast<size_t>(b)].typeMaitre) : nullptr;
}

void InfoBulle__PlaceChateau(int sourisX, int sourisY, int* x, int* y) {
    // The bubble reaches 18 pixels above its y and 8 below it.
    *x = sourisX;
    *y = sourisY - 12;
    // For a pointer at y 20, the label would sit at 8, and 8 - 18 < 0, so it moves to 68.
    if (*y - 18 < 0) *y = sourisY + 48;   // no room above: below the pointer's picture
}

void InfoBulle__Affichage() {
    if (CurseurMasque) return;
    if (ModeSceneCourant != 0 && ModeSceneCourant != 2) return;
    if (const char* nom = InfoBulle__NomChateau()) {
        int x = 0, y = 0;
        InfoBulle__PlaceChateau(SourisX, SourisY, &x, &y);
        InfoBulle(x, y, nom);
    }
    {
        // The board across the whole screen, past the view's right edge: one piece as wide as the
        // widest screen, cut at the edge (a narrower one is laid again after itself). Below a view
        // that stops short of the bottom edge (800 x 600), its lower rows again there.
        const int bas = EcranDestination.clipBas;
        const Scene__DecoupeEcran ecran;
        const ObjetGfx* panneau = ObjetGfx_Pret(OBJET_PANNEAU);
        const int32_t lue = panneau && panneau->sprite ? Spr_Gett(panneau->sprite, 0, 0) : -1;
        // A missing sprite or a width of 0 or less falls back to the screen width, so each loop
        // below still advances.
        const int largeur = lue > 0 ? lue : LargeurEcran;
        for (int x = 0; x < LargeurEcran; x += largeur) Sprite__AfficheTrs50(OBJET_PANNEAU, x, bas, 0);
        if (HauteurEcran > bas) {
            const int32_t haut = EcranDestination.clipHaut;
            // The copy placed at the screen's bottom is cut at the view's bottom, so only its
            // lower rows show; the clip is restored afterwards.
            EcranDestination.clipHaut = bas;
            for (int x = 0; x < LargeurEcran; x += largeur) Sprite__AfficheTrs50(OBJET_PANNEAU, x, HauteurEcran, 0);
            EcranDestination.clipHaut = haut;
        }
    }

    const int survol = Survol__Objet();
    if (survol) {
        ObjetCourant = &TableObjets[static_cast<size_t>(survol)];
        Portrait__Affichage(8, 64, 0, 1);
        const Objet& o = TableObjets[static_cast<size_t>(survol)];
        // Buildings and inactive objects get no sign, and an image of -1 draws none.
        if (o.famille != 1 && o.actif) {
            const int image = Relation__Image(o.armee);
            if (image >= 0) Sprite__Affiche(OBJET_RELATION, 108, 88, image);
        }
    }
    PanneauSelection__Affichage(survol ? 1 : 0);
}

void Or__Rapprochement(int32_t* affiche, int32_t possede) {
    // A tenth of the gap, then one more unit: 0 toward 100 goes to 11. Once the gap is under 10,
    // the division gives 0 and the single steps finish the approach. The 64-bit difference cannot
    // overflow.
    if (*affiche != possede) *affiche += static_cast<int32_t>((static_cast<int64_t>(possede) - *affiche) / 10);
    if (*affiche < possede) ++*affiche;
    else if (*affiche > possede) --*affiche;
}

void Or__Rattrapage() { OrAffiche = OrJoueur; }

void PanneauInfo__Or() {
    if (ModeSceneCourant != 1 && ModeSceneCourant != 0) return;
    // The region map puts the plaque at y 31 and the castle at y 6. The amount sits 9 or 7 pixels
    // lower and 24 to the right.
    const int y = ModeSceneCourant == 1 ? 31 : 6;
    Sprite__Affiche(OBJET_OR, LargeurEcran - 120, y, 0);
    // The caller's text colour is put back afterwards.
    const uint32_t avant = Texte__LitCouleur();
    TexteCouleurBlanc();
    Texte__AfficheOmbre(LargeurEcran - 96, ModeSceneCourant == 1 ? 40 : 13, "%d", OrAffiche);
    Texte__Couleur(avant);
}

void PanneauInfo__Affichage() {
    PanneauInfo__Or();
    // Drawn before the step, so each frame shows the value of the step before.
    Or__Rapprochement(&OrAffiche, OrJoueur);
}

void TexteCouleurBlanc() { Texte__Couleur(Couleur(255, 255, 255)); }
void TexteCouleurGris() { Texte__Couleur(Couleur(170, 165, 145)); }
void TexteCouleurClair() { Texte__Couleur(Couleur(228, 221, 190)); }

void Texte__SortieGrise(int x, int y, const char* texte) {
    if (EcranDC == nullptr || texte == nullptr) return;
    // The font is restored afterwards, but the grey colour is left set.
    PoliceSysteme* ancienne = ContexteTexte_ChoisirPolice(EcranDC, Police14);
    Texte__Couleur(Couleur(200, 200, 200));
    Texte_Dessiner(EcranDC, x, y, texte);
    ContexteTexte_ChoisirPolice(EcranDC, ancienne);
}
