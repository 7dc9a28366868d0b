// The README's siege (scripts/siege.txt), run headless on the sample game: the skirmish map Siege,
// its west wall battered by the siege train until a piece falls into its ruin, the army through the
// breach, the walkway's archers shooting from their posts, the battle won, the menu again and quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "jeu_temporaire.h"

namespace {

TEST(SiegeProgramme, LesCatapultesOuvrentLaBrecheEtLaBatailleEstGagnee) {
    const std::string script = LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts/siege.txt");
    ASSERT_FALSE(script.empty());
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(script, "s", "bin", 850), 0) << jeu.Lire("s/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("s/stderr.txt");
    // The first piece of the west wall battered boulder by boulder, 100 hit points each, down to 0,
    // then fallen into its ruin.
    size_t avant = 0;
    for (const char* pv : {"500", "400", "300", "200", "100", "0"}) {
        const size_t p = trace.find(std::string("Boulet: objet m 414 en 41 56, ") + pv + " points de vie", avant);
        ASSERT_NE(p, std::string::npos) << pv << "\n" << trace;
        avant = p;
    }
    const size_t chute = trace.find("BatimentDestruction(): objet m 414 en 41 56, ruine m 419");
    EXPECT_GT(chute, avant);
    // Won by beating every enemy.
    EXPECT_NE(trace.find("Conditions_Verification(): victoire, "), std::string::npos) << trace;
    EXPECT_NE(trace.find(", 0 ennemis"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("defaite"), std::string::npos);
    // Every step's frame was written, and the wall's differ.
    for (const char* nom : {"01-menu", "02-preparation", "03-mur-entier", "04-mur-battu", "05-breche", "06-ruine",
                            "07-breche-franchie", "08-cour", "09-creneaux", "10-bilan", "11-menu", "12-quitter"})
        EXPECT_GT(jeu.Lire(std::string("s/") + nom + ".png").size(), 100u) << nom;
    EXPECT_NE(jeu.Lire("s/03-mur-entier.png"), jeu.Lire("s/05-breche.png"));
    EXPECT_NE(jeu.Lire("s/05-breche.png"), jeu.Lire("s/06-ruine.png"));
    EXPECT_NE(jeu.Lire("s/08-cour.png"), jeu.Lire("s/09-creneaux.png"));
    EXPECT_NE(jeu.Lire("s/09-creneaux.png"), jeu.Lire("s/10-bilan.png"));
}

}  // namespace
