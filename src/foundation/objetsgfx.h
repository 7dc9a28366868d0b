// The graphic object table: everything drawn from sprites is addressed by a graphic object
// number, an index into TableObjetsGfx built from "..\Ini\mv.ini"; sprites load on first use.
#pragma once

#include <array>
#include <cstdint>

struct ObjetGfx {
    char* nom = nullptr;             // the object's name
    char* fichierSprite = nullptr;   // sprite file name, without folder or extension
    uint8_t* sprite = nullptr;       // the loaded sprite (new[]), null until first use
    int32_t cleCouleur = -1;         // key of the player colour last applied
    int32_t niveauOmbre = 0;         // shade level last applied; 31 (as drawn) after a load
    uint8_t chargementEchoue = 0;    // the sprite file failed to load: not asked again until freed
    int32_t numero = 0;              // the number its line of the list gives it
};

constexpr int NOMBRE_OBJETS_GFX = 1500;
extern std::array<ObjetGfx, NOMBRE_OBJETS_GFX> TableObjetsGfx;
extern int32_t NbObjetsGfx;

int CreationDeLalIsteDesObjetsGfx();
// Set when reading the list stopped at a damage it reported: the objects it lost are then not
// reported again one by one where they are asked for.
extern bool ListeObjetsGfxDefectueuse;
// The record of a drawable number with its sprite loaded (on first use), or null: numbers
// outside the table and sprites that failed to load draw nothing.
ObjetGfx* ObjetGfx_Pret(int n);
void Spr_Load(const char* nomFichier, ObjetGfx* objet);
// The object whose line of the list gives it number n: n itself while the list runs in step,
// else the first object so numbered (a line lost before it moved it down a slot); n when none is.
int ObjetGfx_NumeroListe(int n);
void ObjetsGfx_LiberationSprites();
void ObjetsGfx_Liberation();
// The number of a named object; an unknown name is warned about (with `lieu`, the place of the word
// that names it, ending the report) and gives 0.
int DonneNomObjetGraphique(const char* nom, const char* lieu = nullptr);
// The same lookup with no report: -1 for a name not in the list.
int ObjetGfx__ChercherNom(const char* nom);
int ObjetGraphique(const char* motCle);
// The same lookup with no report: -1 for a keyword not in the table.
int ObjetGraphique__Chercher(const char* motCle);
void ObjetGfx_CouleurJoueur(int n, int32_t cle);
// niveau 0..31: 31 is the sprite as drawn in its file, 0 the darkest.
void ObjetGfx_Ombre(int n, int niveau);

// Numbered drawing into EcranDestination; n = -1 (or any number outside the table) draws nothing.
void Sprite__Affiche(int n, int x, int y, int image);
void Sprite__AfficheTrs50(int n, int x, int y, int image);
void Sprite__AfficheTrs(int n, int x, int y, int image, uint8_t niveau);
void Sprite__AfficheEclaire(int16_t n, int16_t x, int16_t y, int16_t image, int r, int g, int b);
void Sprite__AfficheOmbreRGB(int16_t n, int16_t x, int16_t y, int16_t image, int r, int g, int b);
void Sprite__AfficheOmbre(int16_t n, int16_t x, int16_t y, int16_t image);
// Whether frame `image` of graphic object n drawn at (x, y) covers the pixel (px, py) with one of
// its opaque pixels; nothing is drawn.
bool Sprite__Couvre(int n, int x, int y, int image, int px, int py);

void Ecran__RemplitLigne(int x, int y, int n, uint8_t valeur);
void Ecran__RemplitColonne(int x, int y, int n, uint8_t valeur);
