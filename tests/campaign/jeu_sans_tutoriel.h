// A castle script played by the program on the sample game whose tutorial is won at once (its
// region asks for nothing), so that the script goes on to a faction campaign, whose region map has
// the castle button.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "jeu_temporaire.h"

// Runs scripts/<script> with its captures in <sortie>: true when it ended with 0 and no report.
inline bool JouerSansTutoriel(const JeuTemporaire& jeu, const std::string& script, const std::string& sortie) {
    jeu.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n");
    const int code = jeu.Lancer(LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts" / script), sortie);
    EXPECT_EQ(code, 0) << jeu.Lire(sortie + "/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    return code == 0 && !jeu.Existe("Erreur.txt");
}
