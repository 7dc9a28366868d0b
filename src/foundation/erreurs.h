// The error reporter and the game's message boxes.
#pragma once

#include <cstdint>

extern int32_t BoiteMessageFermee;

// The line an error-with-question box adds below its report: yes goes on, no ends the program.
// Escape there goes on too.
inline constexpr const char* QUESTION_CONTINUER = "Continuer ? (non : quitter le jeu)";

[[noreturn]] void Erreur_Fatale(const char* ou, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Erreur_Question(const char* ou, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Avertissement(const char* ou, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Question_Formatee(const char* ou, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Message_Afficher(const char* ou, const char* texte);
int Message_Question(const char* ou, const char* texte);
