// A faction's campaign start values (the text of its ini/variablesDebut<Faction>.txt) with the
// castle and every kind of building at level 3: the castle's first entry stands at its last level
// with its four buildings.
#pragma once

#include <sstream>
#include <string>

inline std::string VariablesChateauNiveau3(const std::string& debut) {
    static const char* const BATIMENTS[] = {"NiveauChateau",    "NiveauDonjon",        "NiveauBaraquement",
                                            "NiveauForge",      "NiveauEcurie",        "NiveauLieuCulte",
                                            "NiveauSalleArmes", "NiveauTourMagiciens", "NiveauRepaireTenebres"};
    std::istringstream lignes(debut);
    std::string ligne, sortie;
    while (std::getline(lignes, ligne)) {
        const std::string nom = ligne.substr(0, ligne.find(' '));
        bool batiment = false;
        for (const char* b : BATIMENTS) batiment |= nom == b;
        sortie += (batiment ? nom + " 3 3" : ligne) + "\n";
    }
    return sortie;
}
