// Files under the game's own paths: "..\INI\Configuration.ini" relative to the working directory,
// '\' as the separator, every component matched without regard to case (the data spells one folder
// several ways). A write to a file that exists under another case replaces it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The player's own folder: every file the game writes goes there, under the same names as in the
// game tree ("..\INI\x" is <folder>/INI/x); a file is read from there first, then from the game
// tree, which is never changed. MORVANE_UTILISATEUR chooses it (empty: the game tree is its own
// user folder), else $XDG_DATA_HOME/morvane, else ~/.local/share/morvane. Absolute paths, and paths
// that leave the game's root, are taken as they are.
std::string Dossier_Utilisateur();

// Where a file is to be written: its place in the user folder, whose missing folders are made
// (the game tree's place, as it is, when the game tree is its own user folder).
std::string Chemin_Ecriture(const char* cheminJeu);

// The path on this system to read: the existing spelling of each component where one matches,
// the given spelling for the components that do not exist yet; the user folder's copy first.
std::string Chemin_Resoudre(const char* cheminJeu);

// Reading takes regular files only, each no bigger than its kind allows (Fichier_TailleMaximum),
// opened without blocking; in the player's folder no link is followed, the entry's or a folder's
// on the way (the game tree's links are followed). Anything else standing there is refused: the
// read fails as for a missing file, and the refusal is told to the rappel below.
enum class RefusFichier {
    Lien,        // a link in the player's folder
    Special,     // a FIFO, a device, a socket, a folder
    TropGrand,   // above its kind's size
};
using RappelRefusFichier = void (*)(const char* cheminJeu, RefusFichier raison);
void Fichier_RappelRefus(RappelRefusFichier rappel);
// The most bytes a file of its kind (by its extension) may hold to be read: movies 4 GiB (read as
// they play), sounds and the CD's tracks 1 GiB, pictures and sprites 256 MiB, anything else
// (texts, levels, settings, fonts) 32 MiB.
int64_t Fichier_TailleMaximum(const char* chemin);

// fopen over a game path. Modes as the C library's; "t" is accepted: a text stream read in
// text mode reads CR LF line ends as LF and skips a UTF-8 byte-order mark at its start (and at a
// later line's start, fichiers_marques.h). Writing
// modes ("w", "a", "+") open the user folder's copy (one changed in place starts as the game
// tree's). A refused read gives nullptr with errno ELOOP (EFBIG when too big), a missing file ENOENT.
FILE* Fichier_Ouvrir(const char* cheminJeu, const char* mode);
// A file that can be read stands there.
bool Fichier_Existe(const char* cheminJeu);
// Anything stands at the name (a link or a special file included), tested without opening it.
bool Fichier_Present(const char* cheminJeu);
// Something stands at the name that a read refuses, and why (not told to the rappel).
bool Fichier_Refuse(const char* cheminJeu, RefusFichier* raison = nullptr);
bool Repertoire_Existe(const char* cheminJeu);
// Size in bytes, or -1 when the file does not exist or is refused.
int64_t Fichier_TailleChemin(const char* cheminJeu);
// A descriptor open for reading, its size in *taille; -1 when missing or refused.
int Fichier_OuvrirDescripteur(const char* cheminJeu, int64_t* taille);

// Names (without folder) of the entries matching a pattern such as "..\Sauvegarde\*.txt" ('*' and
// '?' in the last component, compared without regard to case), in the user folder and the game tree
// together, sorted by name.
std::vector<std::string> Repertoire_Lister(const char* motif);
// The source's bytes written into the destination (not when it exists and `ecraser` is false):
// whole beside it under its name and ".tmp", then renamed over it, so that a stop at any moment
// leaves the old file or the new one (the start-up repair removes a ".tmp" left). False when
// anything failed, the destination as it was.
bool Fichier_Copier(const char* source, const char* destination, bool ecraser);
// A step of a copy that a stop may cut short ("renommage" before the rename, "renomme" after it),
// told to the rappel with the destination on this system: the game's kill test stops there.
using RappelEtapeEcriture = void (*)(const char* quoi, const std::string& chemin);
void Fichier_RappelEtape(RappelEtapeEcriture rappel);
// Removes the user folder's copy; a copy in the game tree is hidden from then on.
bool Fichier_Supprimer(const char* cheminJeu);
bool Repertoire_Creer(const char* cheminJeu);

// Whole-file read into a string, byte for byte; false when the file cannot be read.
bool Fichier_LireTout(const char* cheminJeu, std::string* contenu);
// The same for a text file: a UTF-8 byte-order mark at its start left out (and at a later line's
// start, fichiers_marques.h).
bool Fichier_LireTexte(const char* cheminJeu, std::string* contenu);

// Nothing written, renamed or removed goes through a link. Below the player's folder (below the
// working directory for a relative path, the game tree being its own user folder) every folder on
// the way must be a folder itself, else the call fails (errno ELOOP or ENOTDIR); the entry itself is
// never followed. The player's folder itself may be a link: that is the player's choice. The paths
// are paths on this system, as Chemin_Ecriture gives them; every writer above goes through these.

// A file made afresh for writing (fopen's mode, "w" or "w+", "b" allowed): whatever stands at that
// name but a folder (a file, a link, a special file) is removed, never followed, then the file is
// created exclusively. nullptr when it cannot be (its folder missing among others).
FILE* Ecriture_Neuf(const std::string& chemin, const char* mode = "wb");
// One name renamed over another, neither followed.
bool Ecriture_Renommer(const std::string& source, const std::string& cible);
// The entry removed: a link itself, not what it leads to; a folder only when empty.
bool Ecriture_Supprimer(const std::string& chemin);
// The entry removed, a folder with everything in it (the links in it removed themselves).
bool Ecriture_SupprimerTout(const std::string& chemin);
// The missing folders of a path made; false when one on the way is a link or not a folder.
bool Ecriture_Dossiers(const std::string& chemin);

// The player's copy of a game folder made a real folder: a link in its place is removed (what it
// leads to is left alone) and an empty folder made there. 1 when a link was replaced, 0 when a real
// folder or nothing stands there, -1 when anything else does (or a folder above it is no folder).
int Repertoire_Reel(const char* cheminJeu);
