// The battle levels of the campaign's sample regions (tools/fabrique/niveaux_bataille.cpp).
#pragma once

#include <string>

// The section codes of a site's defenders, archers and soldiers: the faction's that holds it.
struct DefenseursLieu {
    int archers, soldats;
};
// The level of a unique site by its name (the sample sites' names choose their layout and their
// defenders), and its conditions; a farm's victory sends the messenger of that requester file, of
// that requester kind.
std::string Niveaux__Lieu(const std::string& nom, const DefenseursLieu& defenseurs);
std::string Niveaux__ConditionsLieu(const std::string& nom, const std::string& messager, int genreMessager);
