// Names typed by the player into the program's own screens, headless: a save's name into an empty
// slot, French, from the platform's text input; a regiment's name over the army screen's
// proposal; and what the lists and boxes show of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dossier_temporaire.h"
#include "jeu_temporaire.h"

namespace {

namespace fs = std::filesystem;

// The name as the text input gives it (the script is UTF-8) and as the game keeps it (Windows-1252).
const char* const NOM_UTF8 = "\xC3\x89t\xC3\xA9 d'Aub\xC3\xA9pine l'an 2";
const char* const NOM_JEU = "\xC9t\xE9 d'Aub\xE9pine l'an 2";

// Main menu, Play, New campaign, Tutorial; the region's opening text closed; the view scrolled
// down to the start cells, then the mouse in the middle. Escape opens the in-game menu; Save; the
// third slot (empty) chosen, a second click on it to name it; the name typed as a French keyboard
// gives it; Return saves. Then Load: the list of loads, its first slot (empty) chosen with Return,
// the box that says so closed with Return; Escape leaves the menu.
std::string Sauver() {
    return std::string("4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
                       "10500 move 400 272\n10600 down left\n10700 up left\n13000 move 400 222\n13100 down left\n"
                       "13200 up left\n21000 key RETURN\n22000 move 300 470\n23000 move 300 300\n"
                       "24000 key ESCAPE\n24500 move 400 272\n24600 down left\n24700 up left\n"
                       "26600 move 166 248\n26700 click left\n27400 click left\n27600 capture nom-vide\n"
                       "27700 text ") +
           NOM_UTF8 +
           "\n27900 capture nom-tape\n28000 key RETURN\n30000 capture sauve\n"
           "30500 move 400 322\n30600 down left\n30700 up left\n32700 capture liste-charger\n"
           "32800 key RETURN\n33500 capture emplacement-vide\n34000 key RETURN\n36000 key ESCAPE\n37000 quit\n";
}

// The main menu's Load, the fifth slot with the arrows, Return; its refusal captured and closed.
const char* const CHARGER_CINQ =
    "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 222\n8600 down left\n8700 up left\n"
    "11100 key DOWN\n11350 key DOWN\n11600 key DOWN\n11850 key DOWN\n13700 key RETURN\n"
    "15500 capture refus-long\n16000 key RETURN\n17500 quit\n";

// The name typed into an empty slot is the slot's name exactly, accents and apostrophes kept,
// and the lists show it. A long refusal of a damaged copy of that slot shows in a taller box.
TEST(NomsProgramme, UnNomFrancaisTapeDansUnEmplacementVide) {
    JeuTemporaire jeu;
    DossierTemporaire joueur("/tmp/morvane-joueur-");
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    const int sauve = jeu.Lancer(Sauver(), "s");
    int charge = -1;
    if (sauve == 0 && joueur.Existe("Sauvegarde/sauvegarde03/regiment0.txt")) {
        const auto slot = ContenuDossier(joueur.Racine() / "Sauvegarde/sauvegarde03");
        for (const auto& [nom, contenu] : slot) joueur.Ecrire("Sauvegarde/sauvegarde05/" + nom, contenu);
        std::string regiment = slot.at("regiment0.txt");
        const size_t plaine = regiment.find("Regiment__plaine 1 0\n");
        if (plaine != std::string::npos) regiment.replace(plaine, 20, "Regiment__plaine 2147483647 2147483647");
        joueur.Ecrire("Sauvegarde/sauvegarde05/regiment0.txt", regiment);
        charge = jeu.Lancer(CHARGER_CINQ, "c");
    }
    ::setenv("MORVANE_UTILISATEUR", "", 1);
    ASSERT_EQ(sauve, 0) << jeu.Lire("s/stderr.txt");
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
    EXPECT_EQ(joueur.Lire("Sauvegarde/NOMS.TXT").substr(0, 14 + std::string(NOM_JEU).size() + 2),
              std::string("_101_\r\n_101_\r\n") + NOM_JEU + "\r\n");
    EXPECT_EQ(joueur.Lire("Sauvegarde/sauvegarde03/nom.txt"), std::string(NOM_JEU) + "\n");
    for (const char* nom : {"nom-vide", "nom-tape", "sauve", "liste-charger", "emplacement-vide"})
        EXPECT_GT(jeu.Lire(std::string("s/") + nom + ".png").size(), 100u) << nom;
    EXPECT_NE(jeu.Lire("s/nom-vide.png"), jeu.Lire("s/nom-tape.png"));
    EXPECT_NE(jeu.Lire("s/liste-charger.png"), jeu.Lire("s/emplacement-vide.png"));

    ASSERT_EQ(charge, 0) << jeu.Lire("c/stderr.txt");
    EXPECT_NE(jeu.Lire("c/stderr.txt")
                  .find("Emplacement__Verifier(): sauvegarde05 : regiment0.txt incorrect (Valeur hors limites : "
                        "Regiment__plaine 2147483647 (de -1 \xE0 100), ligne 5)"),
              std::string::npos)
        << jeu.Lire("c/stderr.txt");
    EXPECT_GT(jeu.Lire("c/refus-long.png").size(), 100u);
}

// The army screen's name box proposes "Orvandel", selected: the name typed replaces it, whole
// since it fits the box's field, and the regiment keeps it in both army folders.
TEST(NomsProgramme, UnNomDeRegimentRemplaceLaProposition) {
    std::string script = LireFichier(fs::path(MORVANE_SOURCE_DIR) / "scripts/chateau.txt");
    const std::string valider = "31500 key RETURN\n";
    const size_t i = script.find(valider);
    ASSERT_NE(i, std::string::npos) << "the name box of scripts/chateau.txt";
    script.replace(i, valider.size(),
                   "31300 capture nom-propose\n31350 text Garde Noire 12\n31400 capture nom-tape\n" + valider);
    script.resize(script.find("37000 capture 05-chateau\n"));
    script += "38000 quit\n";
    JeuTemporaire jeu;
    jeu.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n");
    ASSERT_EQ(jeu.Lancer(script, "c"), 0) << jeu.Lire("c/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    for (const char* dossier : {"Armees/joueur0/", "tmp/Joueur0/"}) {
        const std::string regiment = jeu.Lire(std::string(dossier) + "regiment1.txt");
        EXPECT_NE(regiment.find("Regiment__nom =Garde Noire 12\n"), std::string::npos) << dossier << regiment;
    }
    EXPECT_GT(jeu.Lire("c/nom-propose.png").size(), 100u);
    EXPECT_NE(jeu.Lire("c/nom-propose.png"), jeu.Lire("c/nom-tape.png"));
}

}  // namespace
