// The files the file layer refuses to read (a link in the player's folder, a FIFO or a device, a
// file too big for its kind): each told once a run through the reporter, naming the file. So is a
// text holding a byte-order mark after its start, which the read leaves out.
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
// For a reader that tells a file it cannot read in its own report, asked before it opens the
// file: the refusal's words when something a read refuses stands there (taken, so not told
// again), else "".
std::string FichiersRefuses__Prendre(const char* cheminJeu);
// The same before a read whose failure ends the program: a refused file ends it here, said as
// refused under `ou`.
void FichiersRefuses__Fatal(const char* ou, const char* cheminJeu);
// "<file> : lien ou fichier spécial", "<file> : fichier trop grand (plus de n Mo)".
std::string FichiersRefuses__Texte(const char* cheminJeu, RefusFichier raison);
