// The input state written by the window procedure and polled by the game: mouse, keys, text entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/plateforme.h"

// Mouse.
extern int32_t SourisX;
extern int32_t SourisY;
extern int32_t BoutonGauche;
extern int32_t BoutonGaucheEtat;
extern int32_t ClicGauche;
extern int32_t BoutonDroit;
extern int32_t ClicDroitEtat;
extern int32_t Glissement;
// Where the last press of each button was made (the pointer may have moved on since).
extern int32_t ClicGaucheX, ClicGaucheY, ClicDroitX, ClicDroitY;
// The pointer read in the coordinates of a screen drawn at another size than the display mode's
// (a 640 x 480 screen shown scaled over a battle): each position the window gives is taken times
// largeur / largeurMode and hauteur / hauteurMode, and the pointer's place is converted at once.
// Equal sizes read it as the window gives it.
void Entrees_EchelleSouris(int largeur, int hauteur, int largeurMode, int hauteurMode);

// Keys: 1 after a key-down, cleared by the reader or by Entrees_RAZ.
extern int32_t ToucheRetourArriere, ToucheTab, ToucheEntree, ToucheMaj, ToucheCtrl, ToucheEchap, ToucheEspace;
extern int32_t TouchePageHaut, TouchePageBas, ToucheFin, ToucheDebut, ToucheGauche, ToucheHaut, ToucheDroite,
    ToucheBas, ToucheInser, ToucheSuppr;
extern int32_t Touche0, Touche1, Touche2, Touche3, Touche4, Touche5, Touche6, Touche7, Touche8, Touche9;
extern int32_t ToucheA, ToucheB, ToucheC, ToucheD, ToucheE, ToucheF, ToucheG, ToucheH, ToucheI, ToucheJ, ToucheK,
    ToucheL, ToucheM, ToucheN, ToucheO, ToucheP, ToucheQ, ToucheR, ToucheS, ToucheT, ToucheU, ToucheV, ToucheW,
    ToucheX, ToucheY, ToucheZ;
extern int32_t ToucheEtoile, TouchePlus, ToucheMoins, ToucheSlash;
extern int32_t ToucheF1, ToucheF2, ToucheF3, ToucheF4, ToucheF5, ToucheF6, ToucheF7, ToucheF8, ToucheF9, ToucheF10;
extern int32_t ToucheCaractere;
// The modifiers (MODIF_MAJ, MODIF_CTRL, MODIF_ALT) held when the key of ToucheCaractere went down.
extern uint32_t ToucheCaractereModificateurs;

// Text entry. While SaisieEnCours is set, keys go to the text only: the character, Backspace,
// Return and Escape; no other key flag is set and no key acts on the game.
extern int32_t SaisieEnCours;
extern int32_t SaisieValidee;
extern int32_t ToucheEntreeTexte;

// A text entry opens: the keys typed go to it only, and a character typed before is not its own.
// A text (a name) takes its characters from the platform's text input, as the keyboard's layout
// gives them: every character of Windows-1252 the fonts draw, accented letters and punctuation
// included. A code (the parental code, a number) takes them from the key map instead: the number
// row types digits whatever the layout.
void Saisie_Ouverture();
void Saisie_OuvertureCode();
// The next key typed into the open text entry, in the order typed: a character, or 8 for
// Backspace; 0 when none waits. Every key typed since the entry opened waits its turn, however
// many came between two of the entry's frames.
int32_t Saisie_Caractere();
// A key taken from Saisie_Caractere applied to a text of at most `longueur` characters (its buffer
// holds one more): 8 rubs out the last character, any other is added while there is room. With
// *selection set the whole text is selected, as a proposal is: the first key replaces it (Backspace
// empties it) and clears *selection. False for a character that found no room: the entry then
// shows its refusal sign while Saisie_Refus holds.
bool Saisie_Appliquer(char* texte, size_t longueur, int32_t caractere, bool* selection = nullptr);
// True for 300 ms after a character was refused.
bool Saisie_Refus();
// A character refused by the entry itself (one it does not take): its refusal sign shows.
void Saisie_Refuser();
// Whether a text entry takes the character (Windows-1252): those the platform's text input gives a
// name, every character Windows-1252 defines but the control characters and DEL.
bool Saisie_CaractereTexte(uint32_t caractere);

// A text entry open for the life of the object (a code when `code` is set); it leaves
// SaisieEnCours and SaisieValidee as it found them.
class SaisieTexteOuverte {
  public:
    explicit SaisieTexteOuverte(bool code = false) : encours_(SaisieEnCours), validee_(SaisieValidee) {
        if (code) Saisie_OuvertureCode();
        else Saisie_Ouverture();
    }
    ~SaisieTexteOuverte() {
        SaisieEnCours = encours_;
        SaisieValidee = validee_;
    }
    SaisieTexteOuverte(const SaisieTexteOuverte&) = delete;
    SaisieTexteOuverte& operator=(const SaisieTexteOuverte&) = delete;

  private:
    int32_t encours_, validee_;
};

// Flags that only resets touch.
extern int32_t ToucheF11, ToucheF12, ToucheReserve1, ToucheReserve2, ToucheCtrlEtat;
extern int32_t ToucheAMarque;

// Set when the quit message has been seen.
extern int32_t QuitterJeu;

// 1 while the battle view's own loop hands a message to the window: there a double click selects
// the visible units of the first selected one's type. Everywhere else it is a click as well, so
// that a quick second click on a button, an arrow or a "+" is not lost.
extern int32_t DoubleClicSelection;

// The key flags raised at one moment. A menu drops, after each of its steps, the keys it was given
// and did not take: a box or a panel acts only on keys pressed while it is open.
struct TouchesLevees {
    uint32_t masque[8] = {};   // one bit per virtual key of the key map
};
TouchesLevees Entrees_TouchesLevees();
void Entrees_OublierTouches(const TouchesLevees& levees);

// A key-down with the modifiers held at that moment (Shift makes a letter's character a capital);
// `repetition` for the auto-repeat of a held key, which acts only for the keys that scroll or rub
// out. A press of a key whose flag is still raised waits, with every press after it, until that
// flag is read: several presses between two turns of a screen each act once, in order.
void Clavier_Touche(uint32_t toucheVirtuelle, uint32_t modificateurs = 0, bool repetition = false);
// The screen that reads the keys ends a turn: the presses waiting reach it for its next turn. A
// key it left raised through the turn is one it does not read: a press of it waiting joins it.
void Entrees_TourSuivant();

// A press waiting for its key.
struct PressionTouche {
    uint32_t touche;
    uint32_t modificateurs;
};
// The presses waiting, set aside for the life of the object (a box opened over the screen they were
// made for) and given back to that screen afterwards.
class Entrees_AttenteMiseDeCote {
  public:
    Entrees_AttenteMiseDeCote();
    ~Entrees_AttenteMiseDeCote();
    Entrees_AttenteMiseDeCote(const Entrees_AttenteMiseDeCote&) = delete;
    Entrees_AttenteMiseDeCote& operator=(const Entrees_AttenteMiseDeCote&) = delete;

  private:
    std::vector<PressionTouche> pressions_;
};
// A character of the platform's text input (Windows-1252): taken by an open text entry, ignored
// everywhere else.
void Clavier_Caractere(uint32_t caractere);
// The modifier is held for the command input. A pending digit (whose command the modifiers choose)
// is read with the modifiers of its own key-down; otherwise as the key messages taken so far
// leave them.
bool Clavier_Modificateur(uint32_t modificateur);
// Drops every key raised and every press waiting, and marks a change of screen
// (Entrees_ChangementEcran): the boxes and screens call it as they open.
void Entrees_RAZ();
// The same as a screen closes, once it has done all it does as it closes (slept, loaded, faded
// out): no key pressed on it acts after it.
void Entrees_Fermeture();
// A screen or a box opens or closes. A key press belongs to the screen it was made on, by the
// moment it was made (a script line's moment, the moment the window saw the key): one made before
// a screen closed (`fermeture`) acts on nothing after it, however late it is read (a second key
// pressed while a screen sleeps or loads as it closes), and neither does the quick hand's second
// press of the key that changed the screen: the same key pressed again less than
// ENTREES_DOUBLE_PRESSION ms after the last press of it taken before this moment (Escape twice on a
// box closes the box, not the screen after it too). Any other key is the new screen's however soon
// it comes (a letter typed at once into the name box that Escape opened). Presses made at one
// moment go together: one made at the moment of the last press taken (a script's lines at one
// moment, input given ahead on a still clock) is taken whatever closed since, and so is one made
// before a screen opened over a screen still open (input given ahead).
constexpr uint32_t ENTREES_DOUBLE_PRESSION = 100;
void Entrees_ChangementEcran(bool fermeture = false);
// Whether a key press made at `temps` is refused for the screen now open: made on a screen closed
// since, or the quick hand's second press of `touche` across the last change (`pression` false, for
// a held key's repeat, is refused only when made on a screen closed since).
bool Entrees_PressionDAvant(uint32_t touche, uint32_t temps, bool pression = true);
// The input half of the window procedure; false when the message is not an input message.
bool Entrees_Message(HandleFenetre fenetre, uint32_t message, ParamMot w, ParamLong l, intptr_t* resultat);
