// Whole-file access and the keyword reader shared by the loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

using HandleFichier = FILE*;

extern uint32_t LectureOctets;   // bytes read by the last Fichier_Lecture

HandleFichier Fichier_Ouverture(const char* nom);
uint32_t Fichier_Taille(HandleFichier fichier);
void Fichier_Lecture(HandleFichier fichier, void* tampon, uint32_t n);
void Fichier_Fermeture(HandleFichier fichier);
uint32_t Fichier_TailleNom(const char* nom);

// The blanks of the C locale's isspace, which the game's text readers keep whatever the locale.
inline bool Fichier_Blanc(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Opens a text file and reads whitespace-separated tokens until one equals the marker exactly;
// the stream is left just after it, for the caller to read on and close. A file without the
// marker is reported, its stream closed first and *flux left null.
void Configuration_Position(const char* nomFichier, const char* marque, FILE** flux);
// The same search in a stream already open on nomFichier (named in the reports), from its start.
void Configuration_PositionFlux(FILE* flux, const char* nomFichier, const char* marque);

// Where a text reader stands, for its reports. The line is that of the last word read: the line
// of the last byte before the position that is not a blank (0 when only blanks stand before it),
// so a word's line whether or not the blank after it was taken too. A stream's position is kept.
int Fichier_Ligne(FILE* flux);
int Texte_Ligne(std::string_view texte, size_t position);

// For a formatted read that failed before a word: moves onto that word, its first byte taken, so
// that Fichier_Ligne gives the word's line; false at the end of the stream.
bool Fichier_AuMotSuivant(FILE* flux);

// The place a report about a file adds after its message, the same for every reader:
// ", ligne 12 (..\ini\mv.ini)"; with a column ", ligne 12, colonne 5 (...)"; for a word missing at
// the end ", fin du fichier après la ligne 12 (...)", or ", fichier vide (...)"; with no line known
// (0) " (..\ini\mv.ini)".
struct LieuFichier {
    char texte[1152];
};
LieuFichier Fichier_Lieu(const char* fichier, int ligne, bool finDeFichier = false, int colonne = 0);
// The same place without the file, for a report whose message already names it: "ligne 12",
// "fin du fichier après la ligne 12", "fichier vide".
LieuFichier Fichier_Place(int ligne, bool finDeFichier = false);
inline LieuFichier Fichier_LieuFlux(FILE* flux, const char* fichier, bool finDeFichier = false) {
    return Fichier_Lieu(fichier, Fichier_Ligne(flux), finDeFichier);
}

// The error-with-question report about a fault of file `fichier`, asked once for the same file
// as it stands (its size and time of change) and the same text: a file read again (a catalogue at
// every look, a level at its preview and at its battle) does not ask again about the same fault.
void Fichier_QuestionUnique(const char* fichier, const char* ou, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
