// The building editor's pieces shared by its files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The graphic object of a master type for an orientation (0 ARE, 1 ARA, 2 DPL), -1 none.
int EditeurBatiment__GfxOrientation(int maitre, int orientation);
// The same; a missing one is said once, in a warning shown by EditeurBatiment__Rapports.
int EditeurBatiment__GfxAffichable(int maitre, int orientation);
// The person pre-placed on a cell of the current description drawn as AfficherPersonnagePrePlace
// draws it; a person the preview cannot show (a crenel turned otherwise than to its direction 1)
// is not drawn, and said once, by EditeurBatiment__Rapports. 1 when the cell has a pre-placer.
int EditeurBatiment__PersonnagePrePlace(int colonne, int ligne, int x, int y, int base);
// The faults met while a page was drawn, each said once, once the page stands whole under them.
void EditeurBatiment__Rapports();
// The video mode changed, the drawing area the whole screen.
void EditeurBatiment__ModeVideo(int largeur, int hauteur);
// The building's layers of the current description with their hot spots at (x, y) plus their
// calages: all of them, or those the layer keys show; or images 1 and 2 only.
void EditeurBatiment__DessinerCouches(int maitre, int orientation, int x, int y, bool toutes, bool images12Seules);
// The test figures behind (passe 0) or in front (1) of the building.
void EditeurBatiment__FiguresTest(int passe);
// A turn of a modal page: the frame presented, one message taken; false when the program ends.
bool EditeurBatiment__TourModal();
// One message taken from the queue: -1 when the program ends, 0 none, 1 one.
int EditeurBatiment__Message();
void EditeurBatiment__Remplir(uint8_t octet);
// A full-screen list: the row clicked, -2 on the right button or Escape. The row under the
// mouse may show another text (survolee, null for the row's own).
int EditeurBatiment__Liste(const char* titre, const std::vector<std::string>& lignes, int yMax,
                           const char* (*survolee)(int));
// The editor's menu drawn once, the row under the mouse lit, as the page behind a box.
void EditeurBatiment__DessinerMenu();
