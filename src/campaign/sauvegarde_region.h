// The campaign in progress and its save slots. The working folder "..\tmp\Joueur0\" holds the
// army, the enemy regiments, the unique sites and three files of its own: "zekinfo.txt" (pending
// alliances and defections, gold, leaders, reinforcements, the hero's experience), "nomcarte.txt"
// (region file, campaign, step, region number, faction) and "posreg.txt" (each region regiment's
// state). A save slot holds those files, the reserve "reserve.txt", the variables "variables.txt"
// and its name "nom.txt".
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int NB_EMPLACEMENTS = 10;
constexpr int VALEURS_ZEKINFO = 79;
constexpr int CHAMPS_POSREG = 18;

// At start-up, in the one instance: the leftovers of writes a crash cut short, in the campaign's
// working folders, the reserve's, settings' and saves' folders: a ".tmp" removed (whatever it is:
// a file, a link, a folder, a FIFO), an ".old" file whose file is missing put back, any other
// ".old" removed; and each slot whole again (old or new).
// First, the folders the game works in ("..\tmp", "..\tmp\Joueur0", "..\Armees",
// "..\Armees\Joueur0", "..\ini", "..\sections") each made a real folder of the player's folder:
// a link in the place of one is removed, never followed, and an empty folder made there; anything
// else standing there ends the run. A load and a save check them the same way first. Links named as
// leftovers are removed themselves; a saves folder that is a link is left alone.
void Ecritures__Reparer();
// The working folders Ecritures__Reparer found as links, reported once a box can be shown.
void Ecritures__Rapport();
// True when the player's saves folder "..\Sauvegarde" is anything but a real folder (a link to a
// folder elsewhere included): every save and every load is then refused naming it, and nothing in
// it or through it is read, written or removed.
bool Sauvegardes__Refusees();

// The slot's folder, "..\sauvegarde\sauvegarde01" for slot 0 to "..\sauvegarde\sauvegarde10".
std::string Emplacement__Dossier(int32_t slot);

// "zekinfo.txt": 79 integers, one a line. False when one is missing or out of its range.
bool Zekinfo__Lire(const std::string& texte, std::array<int32_t, VALEURS_ZEKINFO>* valeurs);
// "posreg.txt": `nombre` lines of 18 integers separated by commas. False on any other content.
bool Posreg__Lire(const std::string& texte, int nombre,
                  std::array<std::array<int32_t, CHAMPS_POSREG>, 12>* lignes);
// "nomcarte.txt": the region file, then campaign, step, region number and the player's faction
// (the faction may be missing: -1).
struct NomCarte {
    std::string fichier;
    int32_t campagne, etape, numero, camp;
};
bool NomCarte__Lire(const std::string& texte, NomCarte* nomCarte);

// The working folder emptied (names beginning with "." kept).
void RegionViderTmp();
// Each region regiment's cell taken from its token; the unique sites written, or the first time
// in a region the army copied into the working folder.
void RegionMemoriserEtat();
// The game written into the working folder, then its files (the working files by name, the army's
// regiments up to its header's count, the enemies' files, the reserve, the variables and the
// slot's name, `nom` or the name it had) checked as a restore checks them and copied into a fresh
// "sauvegardeNN.tmp" folder that takes the slot's place whole. False, reported, when the slot could
// not be written: the slot is then as it was.
bool SauvegardeRegion(int32_t slot, const char* nom = nullptr);
// Whether the slot holds a whole game that can be restored: every file the game reads from it
// checked by the game's own readers (the regiments and the reserve against the campaign's
// catalogues), every value in its range; the reason, naming the file at fault, in *erreur.
bool Emplacement__Verifier(int32_t slot, std::string* erreur);
// The name kept in the slot with its game; false when it holds none.
bool Emplacement__Nom(int32_t slot, std::string* nom);
// Whether the slot's folder stands there (a real folder, not checked further), and its name.
bool Emplacement__Present(int32_t slot, std::string* nomDossier);
// Restores the slot: both working folders ("..\tmp\Joueur0\", "..\Armees\Joueur0\") emptied and
// filled from the slot's checked files, the reserve and the variables in their places. A slot that
// fails the check is reported and nothing is changed (false).
bool ChargementPartie(int32_t slot);
