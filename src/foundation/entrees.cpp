#include "foundation/entrees.h"

#include <cstring>
#include <deque>

#include "editors/impression.h"
#include "platform/temps.h"
#include "shell/saisie.h"

int32_t SourisX = 320;
int32_t SourisY = 200;
int32_t BoutonGauche = 0;
int32_t BoutonGaucheEtat = 0;
int32_t ClicGauche = 0;
int32_t BoutonDroit = 0;
int32_t ClicDroitEtat = 0;
int32_t Glissement = 0;
int32_t ClicGaucheX = 320, ClicGaucheY = 200, ClicDroitX = 320, ClicDroitY = 200;

int32_t ToucheRetourArriere, ToucheTab, ToucheEntree, ToucheMaj, ToucheCtrl, ToucheEchap, ToucheEspace;
int32_t TouchePageHaut, TouchePageBas, ToucheFin, ToucheDebut, ToucheGauche, ToucheHaut, ToucheDroite, ToucheBas,
    ToucheInser, ToucheSuppr;
int32_t Touche0, Touche1, Touche2, Touche3, Touche4, Touche5, Touche6, Touche7, Touche8, Touche9;
int32_t ToucheA, ToucheB, ToucheC, ToucheD, ToucheE, ToucheF, ToucheG, ToucheH, ToucheI, ToucheJ, ToucheK, ToucheL,
    ToucheM, ToucheN, ToucheO, ToucheP, ToucheQ, ToucheR, ToucheS, ToucheT, ToucheU, ToucheV, ToucheW, ToucheX,
    ToucheY, ToucheZ;
int32_t ToucheEtoile, TouchePlus, ToucheMoins, ToucheSlash;
int32_t ToucheF1, ToucheF2, ToucheF3, ToucheF4, ToucheF5, ToucheF6, ToucheF7, ToucheF8, ToucheF9, ToucheF10;
int32_t ToucheCaractere = 0;
uint32_t ToucheCaractereModificateurs = 0;

int32_t SaisieEnCours = 0;
int32_t SaisieValidee = 0;
int32_t ToucheEntreeTexte = 0;

namespace {
bool SaisieCode = false;        // the open entry takes the key map's characters (digits)
uint32_t RefusTicks = 0;        // when a character last found no room
bool RefusVu = false;
int32_t ToucheTiret = 0;        // the main keyboard's minus: a character for the entries only
}  // namespace

int32_t ToucheF11, ToucheF12, ToucheReserve1, ToucheReserve2, ToucheCtrlEtat;
int32_t ToucheAMarque = 0;
int32_t QuitterJeu = 0;
int32_t DoubleClicSelection = 0;

namespace {

struct Correspondance {
    int32_t* drapeau;
    int32_t caractere;   // 0: the key has none
};

// The key map, indexed by virtual key.
struct TableTouches {
    Correspondance t[256] = {};
    TableTouches() {
        t[8] = {&ToucheRetourArriere, 0};
        t[9] = {&ToucheTab, 0};
        t[13] = {&ToucheEntree, 0};
        t[16] = {&ToucheMaj, 0};
        t[17] = {&ToucheCtrl, 0};
        t[27] = {&ToucheEchap, 0};
        t[32] = {&ToucheEspace, ' '};
        t[33] = {&TouchePageHaut, 0};
        t[34] = {&TouchePageBas, 0};
        t[35] = {&ToucheFin, 0};
        t[36] = {&ToucheDebut, 0};
        t[37] = {&ToucheGauche, 0};
        t[38] = {&ToucheHaut, 0};
        t[39] = {&ToucheDroite, 0};
        t[40] = {&ToucheBas, 0};
        t[45] = {&ToucheInser, 0};
        t[46] = {&ToucheSuppr, 0};
        int32_t* chiffres[10] = {&Touche0, &Touche1, &Touche2, &Touche3, &Touche4,
                                 &Touche5, &Touche6, &Touche7, &Touche8, &Touche9};
        for (int i = 0; i < 10; ++i) {
            t[48 + i] = {chiffres[i], '0' + i};
            t[96 + i] = {chiffres[i], '0' + i};
        }
        int32_t* lettres[26] = {&ToucheA, &ToucheB, &ToucheC, &ToucheD, &ToucheE, &ToucheF, &ToucheG,
                                &ToucheH, &ToucheI, &ToucheJ, &ToucheK, &ToucheL, &ToucheM, &ToucheN,
                                &ToucheO, &ToucheP, &ToucheQ, &ToucheR, &ToucheS, &ToucheT, &ToucheU,
                                &ToucheV, &ToucheW, &ToucheX, &ToucheY, &ToucheZ};
        for (int i = 0; i < 26; ++i) t[65 + i] = {lettres[i], 'a' + i};
        t[106] = {&ToucheEtoile, '*'};
        t[107] = {&TouchePlus, '+'};
        t[109] = {&ToucheMoins, '-'};
        t[111] = {&ToucheSlash, '/'};
        t[TOUCHE_TIRET] = {&ToucheTiret, '-'};
        int32_t* fonctions[10] = {&ToucheF1, &ToucheF2, &ToucheF3, &ToucheF4, &ToucheF5,
                                  &ToucheF6, &ToucheF7, &ToucheF8, &ToucheF9, &ToucheF10};
        for (int i = 0; i < 10; ++i) t[112 + i] = {fonctions[i], 0};
    }
};

const TableTouches& Table() {
    static const TableTouches table;
    return table;
}

}  // namespace

namespace {

// The presses that wait for the one before them of the same key to be read, and the presses behind.
std::deque<PressionTouche> PressionsEnAttente;
constexpr size_t PRESSIONS_MAX = 64;

// The keys whose auto-repeat acts (scrolling, moving through a list or a value, rubbing out); any
// other key acts once per press however long it is held.
bool Repetable(uint32_t touche) {
    switch (touche) {
        case TOUCHE_RETOUR_ARRIERE: case TOUCHE_PAGE_HAUT: case TOUCHE_PAGE_BAS: case TOUCHE_GAUCHE:
        case TOUCHE_HAUT: case TOUCHE_DROITE: case TOUCHE_BAS: case TOUCHE_SUPPR: case TOUCHE_PAVE_PLUS:
        case TOUCHE_PAVE_MOINS:
            return true;
        default:
            return false;
    }
}

bool Levee(uint32_t touche) { return *Table().t[touche].drapeau != 0; }

bool EnAttente(uint32_t touche) {
    for (const PressionTouche& p : PressionsEnAttente)
        if (p.touche == touche) return true;
    return false;
}

// The press reaches the game: its key's flag and character.
void Lever(uint32_t toucheVirtuelle, uint32_t modificateurs) {
    const Correspondance& c = Table().t[toucheVirtuelle];
    if (c.caractere != 0) {
        ToucheCaractere = c.caractere;
        if (c.caractere >= 'a' && c.caractere <= 'z' && (modificateurs & MODIF_MAJ)) ToucheCaractere = c.caractere - 'a' + 'A';
        ToucheCaractereModificateurs = modificateurs;
    }
    if (toucheVirtuelle == 73) ImpressionEcran();   // I: a screenshot first
    *c.drapeau = 1;
    if (toucheVirtuelle == 13) ToucheEntreeTexte = 1;
    if (toucheVirtuelle == 65) ToucheAMarque = 1;
}

// The waiting presses reach the game in order while their keys are free. At the end of a turn of
// the screen that reads the keys, a key still raised from before was not read by that screen: a
// press of it waiting joins it, as a press of a key nobody reads always did.
void LeverEnAttente(bool finDeTour) {
    if (SaisieEnCours) return;   // they wait for the entry to close: they were not typed into it
    const TouchesLevees avant = Entrees_TouchesLevees();
    while (!PressionsEnAttente.empty()) {
        const PressionTouche p = PressionsEnAttente.front();
        if (Levee(p.touche) && !(finDeTour && ((avant.masque[p.touche / 32] >> (p.touche % 32)) & 1u))) break;
        PressionsEnAttente.pop_front();
        Lever(p.touche, p.modificateurs);
    }
}

}  // namespace

void Entrees_TourSuivant() { LeverEnAttente(true); }

Entrees_AttenteMiseDeCote::Entrees_AttenteMiseDeCote()
    : pressions_(PressionsEnAttente.begin(), PressionsEnAttente.end()) {
    PressionsEnAttente.clear();
}

Entrees_AttenteMiseDeCote::~Entrees_AttenteMiseDeCote() {
    PressionsEnAttente.assign(pressions_.begin(), pressions_.end());
    LeverEnAttente(false);
}

void Clavier_Touche(uint32_t toucheVirtuelle, uint32_t modificateurs, bool repetition) {
    if (toucheVirtuelle >= 256) return;
    const Correspondance& c = Table().t[toucheVirtuelle];
    if (c.drapeau == nullptr) return;
    if (!SaisieEnCours) {
        // A held key's repeats act only where repeating is meant, and never pile up behind its
        // press: a repeat of a key still raised or waiting is the same hold.
        if (repetition && (!Repetable(toucheVirtuelle) || Levee(toucheVirtuelle) || EnAttente(toucheVirtuelle))) return;
        // A second press of a key not yet read waits for it, and every press after it too: each
        // reaches the game once, in the order made.
        if (PressionsEnAttente.size() >= PRESSIONS_MAX) PressionsEnAttente.pop_front();
        PressionsEnAttente.push_back({toucheVirtuelle, modificateurs});
        LeverEnAttente(false);
        return;
    }
    if (repetition && (toucheVirtuelle == 13 || toucheVirtuelle == 27)) return;
    if (c.caractere != 0) {
        ToucheCaractere = c.caractere;
        if (c.caractere >= 'a' && c.caractere <= 'z' && (modificateurs & MODIF_MAJ)) ToucheCaractere = c.caractere - 'a' + 'A';
        ToucheCaractereModificateurs = modificateurs;
    }
    // The text takes the key, in the order typed: its character (a code's; a text's come from the
    // text input), or Backspace as 8. Of the other keys only Return and Escape keep their flags.
    if (c.caractere != 0 && SaisieCode) Caracteres_Ajouter(static_cast<uint32_t>(ToucheCaractere));
    if (toucheVirtuelle == 8) Caracteres_Ajouter(8);
    if (toucheVirtuelle == 27) ToucheEchap = 1;
    if (toucheVirtuelle == 13) {
        ToucheEntree = 1;
        SaisieValidee = 1;
        ToucheEntreeTexte = 1;
    }
}

bool Clavier_Modificateur(uint32_t modificateur) {
    if (ToucheCaractere >= '0' && ToucheCaractere <= '9') return (ToucheCaractereModificateurs & modificateur) != 0;
    switch (modificateur) {
        case MODIF_MAJ: return Clavier_Enfoncee(TOUCHE_MAJ);
        case MODIF_CTRL: return Clavier_Enfoncee(TOUCHE_CTRL);
        case MODIF_ALT: return Clavier_Enfoncee(TOUCHE_ALT);
        default: return false;
    }
}

bool Saisie_CaractereTexte(uint32_t caractere) {
    // The characters Windows-1252 defines, control characters and DEL left out.
    const bool trou = caractere >= 0x80 && caractere < 0xA0 &&
                      Texte_Cp1252Point(static_cast<unsigned char>(caractere)) == '?';
    return caractere >= 0x20 && caractere <= 0xFF && caractere != 0x7F && !trou;
}

void Clavier_Caractere(uint32_t caractere) {
    if (!SaisieEnCours || SaisieCode) return;
    if (Saisie_CaractereTexte(caractere)) Caracteres_Ajouter(caractere);
}

void Saisie_Ouverture() {
    SaisieEnCours = 1;
    SaisieCode = false;
    ToucheCaractere = 0;
    ToucheCaractereModificateurs = 0;
    Caracteres_Vider();
}

void Saisie_OuvertureCode() {
    Saisie_Ouverture();
    SaisieCode = true;
}

int32_t Saisie_Caractere() {
    uint32_t c = 0;
    if (!Caracteres_Prendre(&c)) return 0;
    return static_cast<int32_t>(c);
}

bool Saisie_Appliquer(char* texte, size_t longueur, int32_t caractere, bool* selection) {
    if (texte == nullptr || caractere == 0) return true;
    if (selection && *selection) {
        *selection = false;
        texte[0] = 0;
        if (caractere == 8) return true;
    }
    const size_t n = std::strlen(texte);
    if (caractere == 8) {
        if (n > 0) texte[n - 1] = 0;
        return true;
    }
    if (n >= longueur) {
        RefusTicks = Temps_Ticks();
        RefusVu = true;
        return false;
    }
    texte[n] = static_cast<char>(caractere);
    texte[n + 1] = 0;
    return true;
}

bool Saisie_Refus() { return RefusVu && Temps_Ticks() - RefusTicks < 300; }

void Saisie_Refuser() {
    RefusTicks = Temps_Ticks();
    RefusVu = true;
}

TouchesLevees Entrees_TouchesLevees() {
    TouchesLevees levees;
    const TableTouches& table = Table();
    for (uint32_t vk = 0; vk < 256; ++vk)
        if (table.t[vk].drapeau != nullptr && *table.t[vk].drapeau != 0) levees.masque[vk / 32] |= 1u << (vk % 32);
    return levees;
}

void Entrees_OublierTouches(const TouchesLevees& levees) {
    const TableTouches& table = Table();
    for (uint32_t vk = 0; vk < 256; ++vk)
        if ((levees.masque[vk / 32] >> (vk % 32)) & 1u) *table.t[vk].drapeau = 0;
}

namespace {
uint32_t ChangementEcranTicks = 0;   // the last change of screen
bool ChangementEcranVu = false;      // none yet: every press counts
uint32_t FermetureTicks = 0;         // the last screen closed
bool FermetureVue = false;
// The last press of each key through the window that was taken, and whether there was one; the
// last press taken of any key.
uint32_t DernierePression[256] = {};
bool PressionVue[256] = {};
uint32_t DernierePressionPrise = 0;
bool PressionPriseVue = false;
// The last key press was refused: the characters it makes, which follow it before its key is let
// go, are refused with it (the text input may stamp them a tick later than the key-down).
bool PressionRefusee = false;

bool Avant(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

// Made before the last screen closed, and not with the last press taken (keys given at one
// moment, input given ahead on a still clock, go together).
bool FaiteAvant(uint32_t temps) {
    return FermetureVue && Avant(temps, FermetureTicks) && !(PressionPriseVue && temps == DernierePressionPrise);
}
}  // namespace

void Entrees_ChangementEcran(bool fermeture) {
    // What the window holds was made before this moment: it is read in with its moments first.
    Plateforme_ReleverEntrees();
    ChangementEcranTicks = Temps_Ticks();
    ChangementEcranVu = true;
    if (fermeture) {
        FermetureTicks = ChangementEcranTicks;
        FermetureVue = true;
    }
}

bool Entrees_PressionDAvant(uint32_t touche, uint32_t temps, bool pression) {
    if (!ChangementEcranVu) return false;
    // Made on a screen that has closed since, however late it is read.
    if (FaiteAvant(temps)) return true;
    // Made before the screen now open opened, on one that has not closed: its own (input given ahead).
    if (Avant(temps, ChangementEcranTicks)) return false;
    if (!pression || touche >= 256 || !PressionVue[touche]) return false;
    // The same key again, closely after its press before the change (the one that changed it).
    const uint32_t derniere = DernierePression[touche];
    return !Avant(ChangementEcranTicks, derniere) && temps != derniere && temps - derniere < ENTREES_DOUBLE_PRESSION;
}

namespace {

// A key-down taken from the window: false when it was made for a screen before this one. A held
// key's repeat is no press of its own.
bool PressionPourCetEcran(ParamMot w, ParamLong l) {
    const uint32_t temps = Message_Temps();
    const uint32_t touche = static_cast<uint32_t>(w);
    const bool repetition = Plateforme_Repetition(l);
    const bool refusee = Entrees_PressionDAvant(touche, temps, !repetition);
    if (!repetition && !refusee && touche < 256) {
        DernierePression[touche] = temps;
        PressionVue[touche] = true;
        DernierePressionPrise = temps;
        PressionPriseVue = true;
    }
    PressionRefusee = refusee;
    return !refusee;
}

// A character of the text input: refused with the key-down it follows, or made on a screen closed since.
bool CaracterePourCetEcran() { return !PressionRefusee && !FaiteAvant(Message_Temps()); }

// Every key raised and every press waiting dropped, at a change of screen.
void ToutOublier(bool fermeture) {
    Entrees_ChangementEcran(fermeture);
    PressionsEnAttente.clear();
    ToucheCaractere = 0;
    ToucheCaractereModificateurs = 0;
    Caracteres_Vider();
    for (const Correspondance& c : Table().t)
        if (c.drapeau) *c.drapeau = 0;
    ToucheF11 = ToucheF12 = 0;
    ToucheCtrlEtat = 0;
    ToucheReserve1 = ToucheReserve2 = 0;
}

}  // namespace

void Entrees_RAZ() { ToutOublier(false); }

void Entrees_Fermeture() { ToutOublier(true); }

namespace {
// The pointer's scale: the screen drawn is largeur x hauteur, the mode largeurMode x hauteurMode.
int EchelleLargeur = 1, EchelleLargeurMode = 1, EchelleHauteur = 1, EchelleHauteurMode = 1;
int32_t PositionX(ParamLong l) { return Plateforme_PositionX(l) * EchelleLargeur / EchelleLargeurMode; }
int32_t PositionY(ParamLong l) { return Plateforme_PositionY(l) * EchelleHauteur / EchelleHauteurMode; }
}  // namespace

void Entrees_EchelleSouris(int largeur, int hauteur, int largeurMode, int hauteurMode) {
    if (largeur <= 0 || hauteur <= 0 || largeurMode <= 0 || hauteurMode <= 0) largeur = hauteur = largeurMode = hauteurMode = 1;
    // The pointer where it is, in the new scale.
    SourisX = static_cast<int32_t>(static_cast<int64_t>(SourisX) * EchelleLargeurMode * largeur / (static_cast<int64_t>(EchelleLargeur) * largeurMode));
    SourisY = static_cast<int32_t>(static_cast<int64_t>(SourisY) * EchelleHauteurMode * hauteur / (static_cast<int64_t>(EchelleHauteur) * hauteurMode));
    EchelleLargeur = largeur;
    EchelleLargeurMode = largeurMode;
    EchelleHauteur = hauteur;
    EchelleHauteurMode = hauteurMode;
}

bool Entrees_Message(HandleFenetre fenetre, uint32_t message, ParamMot w, ParamLong l, intptr_t* resultat) {
    *resultat = 0;
    if (message == MSG_TOUCHE_RELACHEE || message == MSG_TOUCHE_SYSTEME_RELACHEE) PressionRefusee = false;
    switch (message) {
        case MSG_SOURIS_DEPLACEMENT:
            SourisX = PositionX(l);
            SourisY = PositionY(l);
            return true;
        case MSG_GAUCHE_DOUBLE:
            if (DoubleClicSelection) {
                Selection__MemeTypeVisibles();
                return true;
            }
            [[fallthrough]];   // elsewhere the second press of a double click is a press
        case MSG_GAUCHE_ENFONCE:
            BoutonGaucheEtat = 1;
            BoutonGauche = 1;
            ClicGauche = 1;
            ClicDroitEtat = 0;
            SourisX = ClicGaucheX = PositionX(l);
            SourisY = ClicGaucheY = PositionY(l);
            return true;
        case MSG_GAUCHE_RELACHE:
            BoutonGaucheEtat = -1;
            BoutonGauche = 0;
            Glissement = 0;
            return true;
        case MSG_DROIT_DOUBLE:
            if (DoubleClicSelection) return true;
            [[fallthrough]];
        case MSG_DROIT_ENFONCE:
            BoutonDroit = 1;
            ClicDroitEtat = 1;
            ClicDroitX = PositionX(l);
            ClicDroitY = PositionY(l);
            return true;
        case MSG_DROIT_RELACHE:
            BoutonDroit = 0;
            Glissement = 0;
            return true;
        case MSG_TOUCHE_ENFONCEE:
            if (PressionPourCetEcran(w, l))
                Clavier_Touche(static_cast<uint32_t>(w), Plateforme_Modificateurs(l), Plateforme_Repetition(l));
            return true;
        case MSG_CARACTERE:
            if (CaracterePourCetEcran()) Clavier_Caractere(static_cast<uint32_t>(w));
            return true;
        case MSG_TOUCHE_SYSTEME:
            if (PressionPourCetEcran(w, l))
                Clavier_Touche(static_cast<uint32_t>(w), Plateforme_Modificateurs(l), Plateforme_Repetition(l));
            *resultat = Fenetre_ProcedureDefaut(fenetre, message, w, l);
            return true;
        default:
            return false;
    }
}
