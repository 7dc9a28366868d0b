// Modal entries from the keyboard, each with its own message loop: a line of text, an integer
// within a range, a building cell (column and line).
#pragma once

#include <cstdint>

constexpr int TAILLE_SAISIE = 128;   // the text buffer of an entry, its end included

// What an entry returns when Escape or the right button cancels it.
constexpr int SAISIE_ANNULEE = -0x7FFF;

// Runs a text entry until Return: the prompt at (inviteX, inviteY), the text typed at (texteX,
// texteY), both shadowed, over the screen as it was. texte (TAILLE_SAISIE bytes) starts empty;
// at most maximum - 1 characters are kept (TAILLE_SAISIE - 1 when maximum is larger), the keys
// typed past that are ignored. Returns 1 on Return, SAISIE_ANNULEE when Escape or the right button
// cancels it (the text then empty), or the quit code when the window's message loop ends
// (QuitterJeu is then set).
int Saisie__Modale(int inviteX, int inviteY, const char* invite, int texteX, int texteY, char* texte, int maximum);
int Saisie__Texte(int inviteX, int inviteY, const char* invite, int texteX, int texteY, char* texte);

// The characters a number entry keeps: a minus and ten digits, or eleven digits.
constexpr int LONGUEUR_ENTIER = 11;

// Asks until the value typed is within [minimum, maximum] (a warning box, saying the value as
// typed, for each value outside); *valeur is within the range on return. The entry takes digits,
// and a leading minus when the minimum is negative; any other key, and Return with no digit, are
// refused (the entry shows red a moment and stays open). The value is drawn right of its prompt.
// Escape or the right button cancels: *valeur is left as it was and the result is false. When the
// program is asked to quit during the entry, the value typed so far is stored, held within the
// range, and the result is false too.
bool Saisie__Entier(const char* invite, int32_t* valeur, int32_t minimum, int32_t maximum);

// A cell of DescriptionBatimentCourante: the column within its width, then the line within its
// height. Without a description nothing is asked. False when either entry is cancelled (neither
// value then changes) or the program ends.
bool Saisie__ColonneLigne(const char* libelle, int32_t* colonne, int32_t* ligne);
