// The in-game menu, opened by Escape over a running scene: on the region map saving and loading
// the game, in every scene the options and leaving to the main menu.
#pragma once

#include <cstdint>

extern int32_t MenuJeuEtat;
extern int32_t MenuJeuDecompte;

// -1 closed (the scene goes on), 1 a saved game is being restored, 2 leave to the main menu.
// A quit message while it is open ends it at once with -1 (QuitterJeu set).
int MenuJeu();

// The menu's parts, for its tests: the widgets laid out, one turn of its loop (`pas` steps of its
// states and slides, the last one drawn), and whether the menu has ended (its result in *resultat).
void MenuJeu__Preparation();
bool MenuJeu__Tour(int* resultat, int pas = 1);

// A step of the menu (a frame of its slides and waits) every PERIODE_MENU_JEU ms of the clock,
// however long a frame takes to draw and present: a slide lasts as long at every screen size.
inline constexpr uint32_t PERIODE_MENU_JEU = 40;
// The steps due at `maintenant` for a frame whose step was due at *prochain (at least 1; those of
// a slow frame; one slide's at most after a long stall), *prochain moved to the next one's time.
int MenuJeu__PasDus(uint32_t* prochain, uint32_t maintenant);
