// Byte-order marks inside a text file, which the file layer's text reads leave out.
#pragma once

// A text read (a text stream, Fichier_LireTexte) leaves out a UTF-8 byte-order mark at its start,
// and one at the start of a later line too (two files put end to end): the first such line of each
// read is told to this rappel.
using RappelMarqueOrdre = void (*)(const char* cheminJeu, int ligne);
void Fichier_RappelMarqueOrdre(RappelMarqueOrdre rappel);
