// The mouse cursor and the busy animation of a loading scene, the lower panel with the portrait of
// what stands under the mouse, the building names of the castle, the gold panel, and the text
// colours the panels share.
#pragma once

#include <cstdint>

// The busy animation's frame 0..32 while a scene loads, -1 otherwise.
extern int32_t CurseurAttenteImage;
// 0 the cursor and the lower panel are drawn; -1 while the debug pages are up.
extern int32_t CurseurMasque;

// One busy frame: the next frame of the animation at the mouse on a cleared screen, presented.
void Curseur__Animation();
void Curseur__Affichage();
// The lower panel: the castle's building name, the panel, the hovered object's portrait and sign,
// then the selection panel.
void InfoBulle__Affichage();
// In the castle, the label over the building under the mouse (the one a click there opens): its
// name, null over anything else and outside the castle.
const char* InfoBulle__NomChateau();
// Where that label stands for the pointer at (sourisX, sourisY): just above the pointer's tip, on
// the building it names, or below the pointer when there is no room above.
void InfoBulle__PlaceChateau(int sourisX, int sourisY, int* x, int* y);
// The gold of the castle and the region map, and the shown amount easing toward the owned one.
void PanneauInfo__Affichage();
// The gold plaque alone with the amount shown, as the scene draws it (nothing in battle).
void PanneauInfo__Or();
// One easing step of the shown gold toward the owned gold.
void Or__Rapprochement(int32_t* affiche, int32_t possede);
// The shown gold becomes the owned gold at once: for a screen that draws the scene behind it once
// and keeps that picture, which would show a count stopped short of the gold held.
void Or__Rattrapage();

// The relation sign's frame for an object of army `armee` seen by the player.
int Relation__Image(int armee);
// The object under the mouse the lower panel shows (air over units over ground), 0 for none.
int Survol__Objet();

void TexteCouleurBlanc();
void TexteCouleurGris();
void TexteCouleurClair();
// Text at (x, y) (its top-left) in the 14-pixel font, light grey, no shadow.
void Texte__SortieGrise(int x, int y, const char* texte);
