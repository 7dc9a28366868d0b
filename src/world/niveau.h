// Level files (".mv"): the terrain tile stream, the material letters, the altitude grid, and
// the buildings, decor, trees and sections of units created in a fresh world; and the import of
// one section of units from its file "..\sections\%s.sct".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/fichier.h"

constexpr int LIGNES_TUILES = 64;    // rows of 48-pixel tiles (two by two cells)
constexpr int COTE_ALTITUDE = 32;    // the altitude grid: one value per 4 x 4 cells
// The most entries a tile stream may declare: every tile with a generous count of overlays.
constexpr int ENTREES_TUILES_MAX = LIGNES_TUILES * LIGNES_TUILES * 64;

// The tile stream in file order (NombreEntreesTuiles words, heap) and where each row starts in it.
extern int32_t* TableDebutLigne;
extern int32_t NombreEntreesTuiles;
extern std::array<int32_t, LIGNES_TUILES> DebutLigne;

// One material letter per cell ("E" water, "L" lava, "I" impassable, others for the display).
extern std::array<uint8_t, 128 * 128> GrilleMatieres;
extern int32_t EauPresente;
extern int32_t LavePresente;
// 32 x 32 altitude values (r x 32 + c) in a block of 4096, made by the world creation.
extern int32_t* GrilleAltitude;

// The fortification object made beside a gate building, and the hit points it is given
// (0 keeps its master's).
extern int32_t ObjetFortification;
extern int32_t PointsDeVieFortification;

// The battle's title, shown while a battle level loads.
extern char TitreBataille[256];

void NiveauChargement(const char* fichier);
void ImportationSectionEditeur(int code, int niveau, int x, int y, int direction, int armee);
// The master a section file's cell names: the keyword table's, else a name of the master list of
// "..\ini\mv.ini"; -1 when neither gives a loaded master.
int Section__MaitreDuNom(const char* nom);
// A section's layout at one castle level, its cells' masters (-1 empty) row by row.
struct SectionDisposition {
    char chemin[1200] = {};
    int colonnes = 0, lignes = 0;
    std::vector<int> maitres;
};
// Reads the layout of section `code` at level `niveau` + 1 from "..\sections\%s.sct". False, with
// the report's text in `faute`, when it cannot be used (no such level, bad dimensions, no unit at
// all); a unit the game lacks leaves its cell empty and a file that ends within the cells keeps
// those read, each reported in `faute`. A code absent from mv.ini is fatal when `fatal` is set; `demande` gives the place
// of the entry that asks for the section (", ligne 4 (..\niveau\x.mv)"), then ending the report: it is
// called for that report only.
bool Section__LireDisposition(int code, int niveau, SectionDisposition& d, std::string& faute, bool fatal,
                              const std::function<LieuFichier()>& demande = nullptr);
// Whether the layout of section `code` at castle level `niveau` + 1 reads whole and names only
// units the game has (no report).
bool Section__DispositionValide(int code, int niveau);

// Frees the tile stream.
void Niveau__LiberationTuiles();
