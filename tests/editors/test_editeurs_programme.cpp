// The editors reached through the developer option, played by the example scripts on a copy of
// the sample game tree with a player's folder of its own: the tree stays byte for byte as it was,
// the saves are in the player's folder, and the next start reads them (each script is played
// twice, the second run starting from the first one's save).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "jeu_temporaire.h"

namespace {

std::vector<std::string> Mots(const std::string& texte) {
    std::istringstream flux(texte);
    std::vector<std::string> mots;
    for (std::string m; flux >> m;) mots.push_back(m);
    return mots;
}

size_t Compter(const std::string& texte, const std::string& motif) {
    size_t n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
}

class EditeursProgramme : public ::testing::Test {
  protected:
    JeuTemporaire jeu;
    std::map<std::string, std::string> arbre = ContenuDossier(jeu.Racine());
    void TearDown() override { unsetenv("MORVANE_EDITEUR"); }
    int Jouer(const char* editeur, const char* script, const char* sortie) {
        setenv("MORVANE_EDITEUR", editeur, 1);
        return jeu.Lancer(LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts" / script), sortie);
    }
    void ArbreInchange(const std::set<std::string>& sorties) const {
        EXPECT_TRUE(ContenuDossier(jeu.Racine(), sorties) == arbre) << "the game tree changed";
    }
    // The event editor on the soldier's successful attack (its frame 0, position 0).
    static constexpr const char* ATTAQUE_SOLDAT =
        "4500 key RETURN\n7000 key ESCAPE\n8000 move 20 72\n8500 click left\n"   // the soldier
        "9000 move 100 300\n9500 click left\n";                                  // "Attaque reussie"
    // The player's soldier events are the tree's with one concrete line on that frame, and no
    // error was reported.
    void SoldatAvecUnEvenement(const std::string& concret) const {
        std::string attendu = jeu.LireArbre("maitres/soldat.cfg");
        const std::string frame0 = " Anime 2\n Position 0\n Frame 0\n-\n-\n";
        const size_t p = attendu.find(frame0);
        ASSERT_NE(p, std::string::npos);
        attendu.replace(p, frame0.size(), " Anime 2\n Position 0\n Frame 0\n-\n" + concret + "\n");
        const std::string lu = jeu.Joueur().Lire("maitres/soldat.cfg");
        EXPECT_TRUE(lu == attendu) << lu.substr(std::min(p, lu.size()), 80);
        EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    }
};

// The current effect ("soins2") gets one particle more, shows at the mouse and is saved under its
// own name, into its own file in the player's folder; the second run starts from that save.
// Every other effect keeps its numbers.
TEST_F(EditeursProgramme, ParticleEditorSavesTheEffectInThePlayersFolder) {
    const std::vector<std::string> avant = Mots(jeu.LireArbre("particules/soins2.txt"));
    ASSERT_EQ(avant.size(), 26u);
    for (const char* sortie : {"p1", "p2"})
        ASSERT_EQ(Jouer("particules", "editeur_particules.txt", sortie), 0) << jeu.Lire(std::string(sortie) + "/stderr.txt");
    ArbreInchange({"p1", "p2"});
    std::vector<std::string> attendu = avant;
    attendu[14] = std::to_string(std::stoi(avant[14]) + 2);   // nombre, once a run
    EXPECT_EQ(Mots(jeu.Joueur().Lire("particules/soins2.txt")), attendu);
    EXPECT_EQ(jeu.Joueur().Lire("particules/EnteteInit.txt"), jeu.LireArbre("particules/EnteteInit.txt"));
    const std::string entete = jeu.LireArbre("particules/EnteteInit.txt");
    for (size_t p = entete.find("..\\Particules\\"); p != std::string::npos; p = entete.find("..\\Particules\\", p + 1)) {
        const size_t debut = entete.rfind(' ', p - 2) + 1;
        const std::string fichier = entete.substr(debut, p - 1 - debut);
        if (fichier != "soins2") EXPECT_FALSE(jeu.Joueur().Existe("particules/" + fichier + ".txt")) << fichier;
    }
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    for (const char* capture : {"02-emission", "05-sauve"})
        EXPECT_TRUE(jeu.Existe(std::string("p1/") + capture + ".png")) << capture;
}

// The soldier's successful attack gets "fury" on frame 5 of each direction, saved to its file in
// the player's folder; every other line of the file stays. The second run reads that file and
// adds its own: two events on each of those frames.
TEST_F(EditeursProgramme, EventEditorSavesTheMasterInThePlayersFolder) {
    const std::string avant = jeu.LireArbre("maitres/soldat.cfg");
    const std::string fury = " fury 20 0 -22 0 0 0 //\n";
    ASSERT_EQ(Jouer("evenements", "editeur_evenements.txt", "e1"), 0) << jeu.Lire("e1/stderr.txt");
    const std::string une = jeu.Joueur().Lire("maitres/soldat.cfg");
    ASSERT_EQ(Jouer("evenements", "editeur_evenements.txt", "e2"), 0) << jeu.Lire("e2/stderr.txt");
    const std::string deux = jeu.Joueur().Lire("maitres/soldat.cfg");
    ArbreInchange({"e1", "e2"});
    // Frame 5 of "Anime 2" in each of the 8 positions: the visual line was "-".
    const auto anime2 = [](const std::string& t) {
        const size_t debut = t.find(" Anime 2\n"), fin = t.find(" Anime 3\n");
        return debut == std::string::npos ? std::string() : t.substr(debut, fin - debut);
    };
    EXPECT_EQ(Compter(anime2(une), fury), 8u) << anime2(une);
    EXPECT_EQ(Compter(anime2(deux), " fury 20 0 -22 0 0 0 fury 20 0 -22 0 0 0 //\n"), 8u) << anime2(deux);
    // Nothing else changed: the first save less the fury lines, with "-" in their place, is the old one.
    std::string reconstruit = une;
    for (size_t p; (p = reconstruit.find(fury)) != std::string::npos;) reconstruit.replace(p, fury.size(), "-\n");
    EXPECT_EQ(reconstruit, avant);
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
}

// A click that answers a box is the box's alone. The soldier's successful attack, frame 0 (no
// concrete event in any direction): "Copier" says in a notice that there is nothing to copy, its
// button clicked over the grid; the sword icon put on a cell; "Copier" asks, "no" clicked over the
// grid, the icon still in hand; "sauver". The file differs from the tree's by the sword alone.
TEST_F(EditeursProgramme, AClickAnsweringABoxAddsNoEvent) {
    const std::string script =
        std::string(ATTAQUE_SOLDAT) +
        "10000 move 200 50\n10100 click left\n10400 capture 01-avis\n"         // "Copier": a notice
        "10500 move 321 283\n10600 click left\n"                                // its button
        "11000 move 60 221\n11100 click left\n11300 move 250 120\n11400 click left\n"   // a sword
        "11700 move 200 50\n11800 click left\n12100 capture 02-question\n"     // "Copier": a question
        "12200 move 339 283\n12300 click left\n12600 capture 03-non\n"         // "no"
        "12700 move 200 32\n12800 click left\n"                                 // "sauver"
        "13000 key ESCAPE\n13200 key ESCAPE\n13400 key ESCAPE\n";
    setenv("MORVANE_EDITEUR", "evenements", 1);
    ASSERT_EQ(jeu.Lancer(script, "copie"), 0) << jeu.Lire("copie/stderr.txt");
    ArbreInchange({"copie"});
    SoldatAvecUnEvenement(" 6 -2 -4 //");
}

// Mended: a click on the page while the sound event's four numbers were asked (here during the
// second) put a second sound event where it was made, and asked four numbers more, once the fourth
// closed. The entries forget it: one sound event with its four numbers, saved with "sauver".
TEST_F(EditeursProgramme, AClickDuringAnEntryDoesNothingAfterIt) {
    const std::string script =
        std::string(ATTAQUE_SOLDAT) +
        "10000 move 60 276\n10100 click left\n10400 move 250 320\n10500 click left\n"   // a sound event
        "11200 key 5\n11400 key RETURN\n11800 move 370 150\n11900 click left\n"       // a click during the second
        "12200 key 6\n12400 key RETURN\n12600 key 7\n12800 key RETURN\n13000 key 8\n13200 key RETURN\n"
        "13600 move 200 32\n13700 click left\n"                                  // "sauver"
        "14000 key ESCAPE\n14200 key ESCAPE\n14400 key ESCAPE\n";
    setenv("MORVANE_EDITEUR", "evenements", 1);
    ASSERT_EQ(jeu.Lancer(script, "son"), 0) << jeu.Lire("son/stderr.txt");
    ArbreInchange({"son"});
    SoldatAvecUnEvenement(" 8 5 6 7 8 -2 4 //");
}

// Mended: Escape left the particle editor, and the program, with the current effect changed and
// not saved, and coming back to it on the "APPARENCE" line read it again from its file; both
// without a word. Each asks first; Escape answers "no", and the change is there for F7 to save.
TEST_F(EditeursProgramme, ParticleEditorAsksBeforeAChangeIsLost) {
    const std::vector<std::string> avant = Mots(jeu.LireArbre("particules/soins2.txt"));
    ASSERT_EQ(avant.size(), 26u);
    std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8100 key RIGHT\n8300 key ESCAPE\n8600 capture 01-question-quitter\n8700 key ESCAPE\n";
    for (int i = 0; i < 22; ++i) script += std::to_string(9000 + 50 * i) + " key DOWN\n";   // "APPARENCE"
    script += "10300 key LEFT\n10600 key RIGHT\n10900 capture 02-question-relire\n11000 key ESCAPE\n"
              "11300 key F7\n11400 text soins2\n11600 key RETURN\n11900 key RETURN\n"   // saved under its name
              "12300 key ESCAPE\n";                                                       // left at once
    setenv("MORVANE_EDITEUR", "particules", 1);
    ASSERT_EQ(jeu.Lancer(script, "garde"), 0) << jeu.Lire("garde/stderr.txt");
    ArbreInchange({"garde"});
    std::vector<std::string> attendu = avant;
    attendu[14] = std::to_string(std::stoi(avant[14]) + 1);   // nombre
    EXPECT_EQ(Mots(jeu.Joueur().Lire("particules/soins2.txt")), attendu);
    for (const char* c : {"01-question-quitter", "02-question-relire"})
        EXPECT_TRUE(jeu.Existe(std::string("garde/") + c + ".png")) << c;
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
}

}  // namespace
