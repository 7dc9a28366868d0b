// The editors reached from the program with the developer option MORVANE_EDITEUR, until the debug
// pages open them.
#pragma once

#include <string>

// With MORVANE_EDITEUR=particules, evenements or batiment, runs that editor and returns true once it is
// left; false (the game goes on) without the option or with another value (said on stderr).
bool Editeurs__OptionDeveloppeur();

// One row of an editor or debug page menu whose top is at y: the row under the mouse in the sprite
// font, the others in the current font, both within the 16-pixel row.
void Editeurs__LigneMenu(int x, int y, bool survolee, const char* texte);

// The questions before an edit that is not saved is lost; `quoi` names what holds it (its file).
// Escape answers no, which keeps the edit. Before the edit is dropped (read again from its file,
// or another opened in its place): "Les abandonner ?", true to drop it.
bool Editeurs__AbandonnerModifications(const char* ou, const char* quoi);
// Before the editor is left: "Quitter sans sauvegarder ?", true to leave.
bool Editeurs__QuitterSansSauvegarder(const char* ou, const char* quoi);

// What the editors hold changed and not saved, named for a question: the building open in the
// building editor while it runs (and a calibration's shift not written), the particle effects,
// the masters' events, the region terrain page's paint; "" when nothing.
std::string Editeurs__NonSauvegarde();
// Before the program leaves, or the game for the main menu (the window's close, the in-game and
// main-menu quits, a report's "no"): with edits not saved, "Quitter sans sauvegarder ?" naming
// them; true to leave. True without a question when nothing is unsaved or the program is already
// ending (its quit message came); false, with no second question, while the question is open.
bool Editeurs__QuitterAccepte(const char* ou);
