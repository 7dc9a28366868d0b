// The campaign's working copies and the files they were made from, so that a fault read in a
// working copy is reported in the file the player can mend.
#pragma once

#include <string>

// The working copy `copie` (a game path) was just written from `modele`.
void Origine__Noter(const std::string& modele, const std::string& copie);
// The file to name for a fault read in `chemin`: the file it was copied from while the copy still
// holds that file's bytes (the fault came with the copy), else `chemin` itself.
std::string Origine__Fichier(const std::string& chemin);
