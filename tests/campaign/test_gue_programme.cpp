// The tutorial's company sent through the ford (scripts/gue.txt), played by the program headless
// with the player's own folder beside the game tree: the ford, a site without a battle level of
// its own, stays so at every region-map start; it is not drawn, opens no battle and closes no cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dossier_temporaire.h"
#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

TEST(GueProgramme, LaCompagniePasseLeGueSansBataille) {
    JeuTemporaire jeu;
    DossierTemporaire joueur("/tmp/morvane-joueur-");
    // The region's enemies taken away, in the player's folder, from its victory file too: nothing
    // else meets the company.
    joueur.Ecrire("Campagnes/Tutorial/Region9/Ennemis.txt", "REGIMENTSNMI\nNombre de regiments ennemi : 0\n");
    joueur.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 1\n0 \nNb Nmi a tuer : 0\nVisu :0\n");
    const std::string script = LireFichier(std::string(MORVANE_SOURCE_DIR) + "/scripts/gue.txt");
    ASSERT_FALSE(script.empty());
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    const int code = jeu.Lancer(script, "g");
    ::setenv("MORVANE_UTILISATEUR", "", 1);
    ASSERT_EQ(code, 0) << jeu.Lire("g/stderr.txt");
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("g/stderr.txt");
    EXPECT_EQ(trace.find("Region__Quitte(): scene 1"), std::string::npos) << "a battle opened\n" << trace;
    // Four cells a turn up to the ford, across it, then resting beyond it.
    size_t p = 0;
    for (const char* c : {"7,34", "11,34", "15,34", "19,34", "23,34", "25,34", "29,34", "29,34", "29,34"}) {
        p = trace.find(std::string("Region__finMouvements(): regiment 0 en ") + c, p);
        EXPECT_NE(p, std::string::npos) << c << "\n" << trace;
        if (p++ == std::string::npos) break;
    }
    // The ford's flag (a light grey pennant) is not drawn on its cell, (22, 14) of the view
    // scrolled four columns: its picture would cover x 522..557, y 328..357.
    for (const char* nom : {"04-chemin", "05-passe", "06-au-dela"}) {
        ImagePng image;
        ASSERT_TRUE(image.Lire((jeu.Racine() / "g" / (std::string(nom) + ".png")).string())) << nom;
        const int pale = image.Compter(522, 328, 558, 358, [](int r, int g, int b) {
            return r > 150 && g > 150 && b > 150 && std::abs(r - g) < 24 && std::abs(g - b) < 24;
        });
        EXPECT_EQ(pale, 0) << nom;
    }
}

}  // namespace
