// The names of the ten save slots, kept in "..\Sauvegarde\NOMS.TXT": one line a slot, "_101_" for
// an empty slot, any other text being the slot's name.
#pragma once

#include <cstdint>

constexpr int NB_SAUVEGARDES = 10;
constexpr int TAILLE_NOM_SAUVEGARDE = 33;   // 32 characters and the 0

extern char NomsSauvegardes[NB_SAUVEGARDES][TAILLE_NOM_SAUVEGARDE];
extern int32_t SauvegardeVide[NB_SAUVEGARDES];   // 1 when the slot is empty

// Reads the file. An empty slot is given the empty-slot text of the interface texts (line 20), so
// that the lists show it. A missing file gives ten empty slots; a file of fewer than ten lines is
// reported and its missing slots are empty; a name longer than 32 characters is cut. Then a slot
// that keeps its own name with its game (Emplacement__Nom) is used under that name, whatever the
// file's line says: the names follow the games even when a save stopped before the file was written.
// A names file that is there but cannot be read (a folder, a link) is reported once a run; each
// slot that holds a game is then listed under its own name, or its folder's. Every name is kept to
// the characters a name entry takes and cut to its row's width. A saves folder that is refused
// (Sauvegardes__Refusees) gives ten empty slots, reported once a run.
void LireSauvegardes();

// Writes the whole file from the table: a temporary file, flushed to the disk, renamed over the old
// one. A file that cannot be written is reported once a run, the slots keeping their own names.
void EcrireSauvegardes();
