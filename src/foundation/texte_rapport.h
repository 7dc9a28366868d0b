// The words of a report: its message as the reporters shape it, and a file's word quoted in it.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// The longest message of a report or a box.
inline constexpr size_t TAILLE_MESSAGE = 511;

// A report's message as the reporters format it: bytes that the code page shows as no letter
// written "\x01" (a tab as a blank), and a message over TAILLE_MESSAGE shortened before the place
// it ends with (", ligne 12 (..\ini\mv.ini)"), which is kept whole, "…" where it is cut.
std::string Erreur_Texte(const char* format, va_list args);

// A word of a file as a report quotes it: at most 40 characters, a longer one cut there with "…".
struct MotFichier {
    char texte[48];
};
MotFichier Fichier_Mot(const char* mot);
