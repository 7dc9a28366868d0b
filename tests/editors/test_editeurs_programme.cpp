// The editors reached through the developer option, played by the example scripts on a copy of
// the sample game tree with a player's folder of its own: the tree stays byte for byte as it was,
// the saves are in the player's folder, and the next start reads them (each script is played
// twice, the second run starting from the first one's save).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "image_png.h"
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

// Mended: closing the window (here the headless "quit") ended the particle editor and the event
// editor at once, their changes not saved lost. The close asks first ("Quitter sans sauvegarder ?");
// Escape answers "no": the editor goes on with its change, saved afterwards; the close at the end
// of the script, with nothing left unsaved, ends the program without a word.
TEST_F(EditeursProgramme, ClosingTheWindowAsksAndNoKeepsTheEdit) {
    const std::vector<std::string> avant = Mots(jeu.LireArbre("particules/soins2.txt"));
    ASSERT_EQ(avant.size(), 26u);
    const std::string particules =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8100 key RIGHT\n8300 capture 00-page\n8400 quit\n8700 capture 01-question\n8800 key ESCAPE\n9100 capture 02-reste\n"
        "9300 key F7\n9400 text soins2\n9600 key RETURN\n9900 key RETURN\n"   // saved under its name
        "10300 key ESCAPE\n";
    setenv("MORVANE_EDITEUR", "particules", 1);
    ASSERT_EQ(jeu.Lancer(particules, "p-fermer"), 0) << jeu.Lire("p-fermer/stderr.txt");
    std::vector<std::string> attendu = avant;
    attendu[14] = std::to_string(std::stoi(avant[14]) + 1);   // nombre
    EXPECT_EQ(Mots(jeu.Joueur().Lire("particules/soins2.txt")), attendu);
    const ImagePng question = LirePng((jeu.Racine() / "p-fermer/01-question.png").string());
    EXPECT_FALSE(MemeBoite(question, LirePng((jeu.Racine() / "p-fermer/00-page.png").string())));
    EXPECT_FALSE(MemeBoite(question, LirePng((jeu.Racine() / "p-fermer/02-reste.png").string())));

    const std::string evenements = std::string(ATTAQUE_SOLDAT) +
                                   "11000 move 60 221\n11100 click left\n11300 move 250 120\n11400 click left\n"   // a sword
                                   "11700 quit\n12000 capture 01-question\n12100 key ESCAPE\n"
                                   "12400 move 200 32\n12500 click left\n"   // "sauver"
                                   "12800 key ESCAPE\n13100 key ESCAPE\n13400 key ESCAPE\n";
    setenv("MORVANE_EDITEUR", "evenements", 1);
    ASSERT_EQ(jeu.Lancer(evenements, "e-fermer"), 0) << jeu.Lire("e-fermer/stderr.txt");
    ArbreInchange({"p-fermer", "e-fermer"});
    SoldatAvecUnEvenement(" 6 -2 -4 //");
    EXPECT_TRUE(jeu.Existe("e-fermer/01-question.png"));
}

// Mended: "yes" to leaving the editing page kept the soldier's new sword in memory, and Escape on
// the animation page and the picker then ended the program without a word. Leaving the editor
// asks about it; "no" brings the picker back, and the sword is there to be saved.
TEST_F(EditeursProgramme, LeavingTheEventEditorAsksAboutEventsLeftUnsaved) {
    const std::string script = std::string(ATTAQUE_SOLDAT) +
                               "11000 move 60 221\n11100 click left\n11300 move 250 120\n11400 click left\n"   // a sword
                               "11700 key ESCAPE\n12000 key RETURN\n"                 // the page left: "yes"
                               "12300 key ESCAPE\n12600 key ESCAPE\n12900 capture 01-question\n"
                               "13000 key ESCAPE\n13300 capture 02-choix\n"            // "no": the picker
                               "14000 move 20 72\n14500 click left\n15000 move 100 300\n15500 click left\n"
                               "16000 move 200 32\n16100 click left\n"                 // "sauver"
                               "16400 key ESCAPE\n16700 key ESCAPE\n17000 key ESCAPE\n";
    setenv("MORVANE_EDITEUR", "evenements", 1);
    ASSERT_EQ(jeu.Lancer(script, "sortie"), 0) << jeu.Lire("sortie/stderr.txt");
    ArbreInchange({"sortie"});
    SoldatAvecUnEvenement(" 6 -2 -4 //");
    EXPECT_FALSE(MemeBoite(LirePng((jeu.Racine() / "sortie/01-question.png").string()),
                           LirePng((jeu.Racine() / "sortie/02-choix.png").string())));
}

// The contrast of two colours as the readability guidelines measure it: from 1 (alike) to 21
// (black and white).
double Contraste(const uint8_t* a, const uint8_t* b) {
    const auto luminance = [](const uint8_t* p) {
        double l[3];
        for (int c = 0; c < 3; ++c) {
            const double v = p[c] / 255.0;
            l[c] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Mended: the question before an effect is read again on the "APPARENCE" line (soins2 changed,
// Left then Right) stood on a black screen, the page not drawn yet. It stands over the page: the
// lines' words show left of the box.
TEST_F(EditeursProgramme, TheAppearanceQuestionStandsOverItsPage) {
    std::string script = "4500 key RETURN\n7000 key ESCAPE\n8100 key RIGHT\n";
    for (int i = 0; i < 22; ++i) script += std::to_string(8300 + 50 * i) + " key DOWN\n";   // "APPARENCE"
    script += "9600 key LEFT\n9900 key RIGHT\n10200 capture 01-question\n10300 key ESCAPE\n10600 capture 02-page\n"
              "10800 key F7\n10900 text soins2\n11100 key RETURN\n11400 key RETURN\n11800 key ESCAPE\n";
    setenv("MORVANE_EDITEUR", "particules", 1);
    ASSERT_EQ(jeu.Lancer(script, "apparence"), 0) << jeu.Lire("apparence/stderr.txt");
    const ImagePng question = LirePng((jeu.Racine() / "apparence/01-question.png").string());
    ASSERT_EQ(question.largeur, 640);
    EXPECT_FALSE(MemeBoite(question, LirePng((jeu.Racine() / "apparence/02-page.png").string())));
    // The page's words left of the box (x below 96), down its lines: many pixels lit.
    const int ecrits = question.Compter(0, 16, 96, 420, [](int r, int g, int b) { return r + g + b > 200; });
    EXPECT_GT(ecrits, 500) << "the question on a bare screen";
}

// Mended: the name entry's panel stayed on the screen once the entry closed, its grey top edge
// showing above the next box ("ajout d'un nouvel effet"). The box stands over the page alone.
TEST_F(EditeursProgramme, NoLineOfTheNameEntryStaysOverTheNextBox) {
    const std::string script = "4500 key RETURN\n7000 key ESCAPE\n8000 capture 00-page\n8100 key F7\n8200 text autre\n"
                               "8400 key RETURN\n8800 capture 01-question\n8900 key ESCAPE\n9200 key ESCAPE\n";
    setenv("MORVANE_EDITEUR", "particules", 1);
    ASSERT_EQ(jeu.Lancer(script, "panneau"), 0) << jeu.Lire("panneau/stderr.txt");
    // The panel's edge was a grey line at y 150, from x 160: the row is as grey as on the page alone.
    const auto gris = [&](const char* capture) {
        const ImagePng i = LirePng((jeu.Racine() / "panneau" / (std::string(capture) + ".png")).string());
        EXPECT_EQ(i.largeur, 640) << capture;
        return i.Compter(160, 150, 400, 151, [](int r, int g, int b) { return r == g && g == b && r > 100 && r < 160; });
    };
    EXPECT_LE(gris("01-question"), gris("00-page") + 10);
    EXPECT_FALSE(jeu.Joueur().Existe("particules/autre.txt"));
}

// Mended: the event editor's lit rows and buttons were tinted a bright green under (or over) their
// light grey words, and "Sauvegarde effectuée" stood faint grey across the grid. The button
// "sauver" under the mouse, the picker's title and the saving's word stand on a dark ground their
// words read on.
TEST_F(EditeursProgramme, LitButtonsAndTitlesAreReadable) {
    const std::string script = "4500 key RETURN\n7000 key ESCAPE\n8000 move 20 72\n8200 capture 01-choix\n8500 click left\n"
                               "9000 move 100 300\n9500 click left\n"
                               "10000 move 200 32\n10300 capture 02-sauver\n10400 click left\n10700 capture 03-sauvegarde\n"
                               "10900 key ESCAPE\n11200 key ESCAPE\n11500 key ESCAPE\n";
    setenv("MORVANE_EDITEUR", "evenements", 1);
    ASSERT_EQ(jeu.Lancer(script, "lisible"), 0) << jeu.Lire("lisible/stderr.txt");
    struct Cas {
        const char* capture;
        int x0, y0, x1, y1;   // the lit band, its words inside
    };
    // "Sauvegarde effectuée" over the grid, left of the soldier (the grid's lines alone reach 2.8).
    for (const Cas& c : {Cas{"02-sauver", 183, 25, 240, 40}, Cas{"01-choix", 190, 0, 400, 13}, Cas{"01-choix", 8, 61, 80, 77},
                         Cas{"03-sauvegarde", 192, 229, 280, 245}}) {
        const ImagePng image = LirePng((jeu.Racine() / "lisible" / (std::string(c.capture) + ".png")).string());
        ASSERT_EQ(image.largeur, 640) << c.capture;
        // The band's colour is its corner's; the words' the one that stands out most from it.
        const uint8_t* bande = image.Pixel(c.x0 + 1, c.y0 + 1);
        double meilleur = 1;
        for (int y = c.y0; y < c.y1; ++y)
            for (int x = c.x0; x < c.x1; ++x) meilleur = std::max(meilleur, Contraste(bande, image.Pixel(x, y)));
        EXPECT_GE(meilleur, 4.5) << c.capture << " at " << c.x0 << "," << c.y0;
    }
    // The picker shows no debug numbers (the mouse's position and the row, once at x 500, y 20 and 40).
    const ImagePng choix = LirePng((jeu.Racine() / "lisible/01-choix.png").string());
    const uint8_t fond[3] = {choix.Pixel(639, 60)[0], choix.Pixel(639, 60)[1], choix.Pixel(639, 60)[2]};
    EXPECT_EQ(choix.Compter(500, 16, 640, 60, [&](int r, int g, int b) { return r != fond[0] || g != fond[1] || b != fond[2]; }), 0);
}

}  // namespace
