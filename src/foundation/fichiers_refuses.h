// The files the file layer refuses to read (a link in the player's folder, a FIFO or a device, a
// file too big for its kind): each told once a run through the reporter, naming the file.
#pragma once

#include <string>

#include "platform/fichiers.h"

// The file layer's refusals taken from now on; they wait for FichiersRefuses__Rapport.
void FichiersRefuses__Installer();
// Tells the refusals kept so far (the start-up's, before a box could show them); from then on each
// is told as it comes on the main thread (those of other threads wait for the next call).
void FichiersRefuses__Rapport();
// A refusal that its reader tells in its own words: not told again.
void FichiersRefuses__Pris(const char* cheminJeu);
// "<file> : lien ou fichier spécial", "<file> : fichier trop grand (plus de n Mo)".
std::string FichiersRefuses__Texte(const char* cheminJeu, RefusFichier raison);
