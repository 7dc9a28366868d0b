#include "campaign/origines.h"

#include <cctype>
#include <map>

#include "platform/fichiers.h"

namespace {

// By the copy's game path, in lower case with backslashes (the game's paths differ in case).
std::map<std::string, std::string> Modeles;

std::string Cle(const std::string& chemin) {
    std::string c = chemin;
    for (char& x : c) x = x == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
    return c;
}

}  // namespace

void Origine__Noter(const std::string& modele, const std::string& copie) { Modeles[Cle(copie)] = modele; }

std::string Origine__Fichier(const std::string& chemin) {
    const auto it = Modeles.find(Cle(chemin));
    if (it == Modeles.end()) return chemin;
    std::string copie, modele;
    if (!Fichier_LireTout(chemin.c_str(), &copie) || !Fichier_LireTout(it->second.c_str(), &modele) || copie != modele)
        return chemin;
    return it->second;
}
