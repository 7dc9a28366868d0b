// The editors reached from the program with the developer option MORVANE_EDITEUR, until the debug
// pages open them.
#pragma once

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
