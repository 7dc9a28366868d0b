// The region map screen: its frame of input, its buttons, its drawing and its panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RegimentRegion;

extern int32_t FinTourEnCours;            // the end-of-turn animation runs
extern int32_t PlacementRegimentsOuvert;  // the placement screen is shown
extern int32_t FormationRegionOuverte;    // a section is being moved between regiments
extern int32_t PlacementConfirme;         // the placement screen was closed with a choice
extern int32_t DecalagePanneauBoutons;
extern int32_t AnimBoutonFinTour, AnimBoutonChateau, AnimBoutonOrdre1, AnimBoutonOrdre2, AnimBoutonOrdre3;
extern int32_t DeplacementsRegionAutorises;
// Set when the player's tokens may move (the end of turn gives them their moves).
extern int32_t LongueurCheminEnCours;

// The screen's interface state as the campaign step leaves it at each region-map scene.
void CarteRegion__RemiseAZero();
// The view on the token of the player's first living regiment (the lowest number), as near its
// middle as the map's edges allow; the view stays where it is when no token stands on the map.
void CarteRegion__VueSurPremierRegiment();
void CarteRegion__Trame();
void CarteRegion__Saisie();
// Draws the region map scene: its terrain, sites and tokens.
void CarteRegion__Affichage();
void RegionTerrain__Affichage();
// The fixed drawings of region cell (x, y) (sites, marks) at its screen place.
void CarteRegion__Objets(int x, int y);
// The unique sites of the view drawn again as the map drew them on this frame, over what a page
// drew on it (the terrain editor's labels).
void CarteRegion__LieuxParDessus();
// The selected regiment's panel: its terrain costs (the terrain under it lit, blinking red when
// closed to it), its three orders with their values on that terrain, its name and its points.
void CarteRegion__Panneau();
// What the panel says under its plate of a regiment that camps or marched: "Campé : au repos dans
// 2 tours", "Campé : au repos", "Marche forcée", "Épuisé : sans points encore 1 tour"; empty for
// a regiment free to move.
std::string CarteRegion__Etat(const RegimentRegion& r);
// How far down the panel is drawn: 0 at the top of the view; at the view's foot (clear of the
// buttons' emblem) while the selected regiment's token stands in the view's first three rows,
// under the top.
int CarteRegion__PanneauDecalage();
// What an order (a combat mode, MODE_ATTAQUER...) takes on a terrain code, as the panel shows it:
// its points when it costs some (signe 0), else its turns (signe 1), else nothing (-1, signe -1).
struct RegionValeurOrdre {
    int32_t valeur;
    int32_t signe;
};
RegionValeurOrdre Region__ValeurOrdre(const RegimentRegion& r, int32_t mode, int32_t terrain);
void CarteRegion__Boutons();
// The tip of the button under the mouse ("Fin du tour", "Château", "Camper", "Marche forcée", and
// the third order's "Annuler l'ordre", "Désélectionner" or "Menu du jeu", as its click would act),
// null when none is hovered or the buttons do not answer; and its label, drawn over the buttons.
const char* CarteRegion__TexteBouton();
void CarteRegion__BulleBouton();
// The placement screen of the regiments taking part in a battle, one slot per entry side: its
// drawing (the hovered side's names at the top right), its input (a click on a slot chooses or
// leaves out that side's regiments, the square in the middle confirms, Escape breaks off when a
// regiment can pay for it, else confirms too), and its opening: each slot takes the first regiment
// entering from its side, the army is loaded for their sections, the tokens' paths are emptied.
// Nothing in the game opens it.
void Regiments__Affichage();
void Regiments__Saisie();
void Regiments__OuvrirPlacement();
void Regiments__BasculerCote(int cote);
void Regiment__AfficherNom(int cote);
// The opening text of a campaign's region: the campaign's own ("..\Texte\<campaign>\Region_<n>.txt",
// for a region two campaigns share, the land of each under its own name), else the region's
// ("..\Texte\Generiques\Regions\Region_<n>.txt").
std::string CarteRegion__TexteOuverture(int32_t campagne, int32_t region);
// The arrows of the regiments' paths that end on a site or cross one, drawn again over the site's
// picture, whole (the paths are drawn see-through under the sites): a path to an adjacent site is
// one such arrow.
void CarteRegion__FlechesSurLieux();
// The hover labels of the region map: the site (by its own name) and the regiment under the mouse.
void CarteRegion__Bulles();
// A panel drawn over the region map's labels (right and bottom excluded).
struct CarteRegion__Obstacle {
    int gauche, haut, droite, bas;
};
// What the labels keep clear of now: the gold plaque, the selected regiment's panel, the buttons'
// emblem and, with `formation`, the formation shown beside a regiment's label asked at (sx, sy).
std::vector<CarteRegion__Obstacle> CarteRegion__Obstacles(bool formation, int sx, int sy);
// Where a hover label of that text asked at (x, y) stands: there when its bubble and text keep
// inside the screen and clear of the obstacles, else at the nearest place beside them.
struct CarteRegion__Place {
    int x, y;
};
CarteRegion__Place CarteRegion__PlaceBulle(int x, int y, const char* texte,
                                           const std::vector<CarteRegion__Obstacle>& obstacles);
// The campaign map after a region won: the faction's flags fade in until a click (or quit).
void Campagne__CarteEmpire();
// Milliseconds between two frames of the campaign map.
extern int32_t CampagneCarte__Attente;
