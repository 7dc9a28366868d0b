// A save slot of the first region of a faction's campaign, written by hand in a program test's
// game: the region read from the tree, the player's folder written.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "emplacement_essai.h"
#include "jeu_temporaire.h"

// A slot of the first region of a faction's campaign, its starting army on the region's first start
// cell, with the given variables.
inline void EcrireEmplacementCampagne(const JeuTemporaire& jeu, int slot, int campagne, const std::string& dossier, int region,
                                      int camp, const std::string& variables) {
    const DossierTemporaire& joueur = jeu.Joueur();
    const std::string d = "Sauvegarde/sauvegarde0" + std::to_string(slot + 1) + "/";
    const std::string fichierRegion = "Campagnes/" + dossier + "/Region" + std::to_string(region) + "/Region.txt";
    // The start cells are the second grid of the region file, row after row.
    std::istringstream nombres(jeu.LireArbre(fichierRegion));
    int v = 0, k = 0, x = -1, y = -1;
    while (nombres >> v && x < 0) {
        if (k >= 52 * 40 && v != 0) {
            x = (k - 52 * 40) % 52;
            y = (k - 52 * 40) / 52;
        }
        ++k;
    }
    ASSERT_GE(x, 0) << fichierRegion;
    const std::string regiment = jeu.LireArbre("Campagnes/" + dossier + "/armee/regiment0.txt");
    const size_t p = regiment.find("Regiment__pointsAction ");
    ASSERT_NE(p, std::string::npos);
    const std::string points = std::to_string(std::stoi(regiment.substr(p + 23)));
    joueur.Ecrire(d + "nomcarte.txt", "..\\Campagnes\\" + dossier + "\\Region" + std::to_string(region) + "\\Region.txt\n" +
                                          std::to_string(campagne) + " 0 1 " + std::to_string(camp) + "\n");
    joueur.Ecrire(d + "entete_armee.txt", "nbRegiments 1\n");
    joueur.Ecrire(d + "regiment0.txt", regiment);
    joueur.Ecrire(d + "posreg.txt", std::to_string(x) + "," + std::to_string(y) + ",5,0,0,0," + points + "," + points +
                                        ",-1,0,0,0,0,0,0,0,-1,0\n");
    joueur.Ecrire(d + "zekinfo.txt", ZekinfoEssai(2500));
    joueur.Ecrire(d + "uniques.txt", jeu.LireArbre("Texte/" + dossier + "/Region" + std::to_string(region) + "/Uniques.txt"));
    joueur.Ecrire(d + "ennemis.txt", "REGIMENTSNMI\nNombre de regiments ennemi : 0\n");
    joueur.Ecrire(d + "reserve.txt", jeu.LireArbre("Campagnes/" + dossier + "/armee/reserve.txt"));
    joueur.Ecrire(d + "variables.txt", variables);
    joueur.Ecrire(d + "nom.txt", dossier + "\n");
}
