// The building editor played by the program (scripts/editeur_batiment.txt) on a copy of the
// sample game tree with a player's folder of its own: the Lumiere castle's barracks' first layer
// moved and saved, seen moved in the castle afterwards; every building exported as pictures; the
// sprite's hot spot moved. Everything is written in the player's folder, and the tree stays byte
// for byte as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "jeu_temporaire.h"
#include "platform/octets.h"

namespace {

// The castle script up to its capture of the castle (its barracks on the left).
std::string ScriptChateau() {
    const std::string script = LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts/chateau.txt");
    const size_t capture = script.find("capture 02-chateau\n");
    return capture == std::string::npos ? script : script.substr(0, capture + std::string("capture 02-chateau\n").size());
}

// The building editor played on a script into the folder `sortie`; the exit code.
int Jouer(const JeuTemporaire& jeu, const std::string& script, const std::string& sortie) {
    setenv("MORVANE_EDITEUR", "batiment", 1);
    const int code = jeu.Lancer(script, sortie);
    unsetenv("MORVANE_EDITEUR");
    return code;
}

TEST(EditeurBatimentProgramme, CalageDeplaceSauveEtVuAuChateauPuisExport) {
    JeuTemporaire jeu;
    namespace fs = std::filesystem;
    // The tutorial is won at once, so that the castle script reaches the castle.
    jeu.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n");
    jeu.Ecrire("ini/edbat.txt", "3\n68\n");
    const std::string ocp = jeu.Lire("Batiment/0068t.ocp"), calage = jeu.Lire("Batiment/0068t.txt");
    int couche = 0, x = 0, y = 0;
    ASSERT_EQ(std::sscanf(calage.c_str(), "%d %d %d", &couche, &x, &y), 3) << calage;
    ASSERT_EQ(couche, 1) << calage;
    const auto arbre = ContenuDossier(jeu.Racine());

    ASSERT_EQ(jeu.Lancer(ScriptChateau(), "avant"), 0) << jeu.Lire("avant/stderr.txt");
    ASSERT_EQ(Jouer(jeu, LireFichier(fs::path(MORVANE_SOURCE_DIR) / "scripts/editeur_batiment.txt"), "editeur"), 0)
        << jeu.Lire("editeur/stderr.txt");
    for (const char* capture : {"01-menu", "03-deplace", "04-question", "05-sauve", "06-export", "07-question-calage",
                                "08-calage", "09-calage-sauve"})
        EXPECT_TRUE(jeu.Existe(std::string("editeur/") + capture + ".png")) << capture;
    EXPECT_TRUE(ContenuDossier(jeu.Racine(), {"avant", "editeur"}) == arbre) << "the game tree changed";

    // Image 1 moved 50 pixels right: the calage file changed on that line only, the description
    // not at all; the editor closed writing back the first line it read and the building. All of
    // it in the player's folder.
    std::string attendu = calage;
    attendu.replace(0, calage.find('\n'), "1 " + std::to_string(x + 50) + " " + std::to_string(y));
    EXPECT_EQ(jeu.Joueur().Lire("Batiment/0068t.txt"), attendu);
    EXPECT_EQ(jeu.Joueur().Lire("Batiment/0068t.ocp"), ocp);
    EXPECT_EQ(jeu.Joueur().Lire("ini/edbat.txt"), "3\n68\n");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    for (const auto& e : fs::directory_iterator(jeu.Joueur().Racine() / "Batiment"))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();

    // The export: the battles' barracks in its three orientations, the castle's facing the viewer,
    // 800 x 600.
    for (const char* nom : {"figures/caserne_d001D", "figures/caserne_tT001", "figures/caserne_g001G", "chateau/lumiere_baraque1T001"}) {
        const std::string tga = jeu.Joueur().Lire(std::string("spredit/batiments/") + nom + ".tga");
        EXPECT_EQ(tga.size(), 18u + 800 * 600 * 4 + 3558) << nom;
    }

    // The calibration: every frame of the barracks' "t" sprite with its hot spot 10 pixels
    // further right, nothing else changed.
    std::string sprite = jeu.Lire("sprite/chateau/lumiere_baraque1.spr");
    ASSERT_GT(sprite.size(), 40u);
    auto* s = reinterpret_cast<uint8_t*>(sprite.data()) + 8;
    const size_t table = 24 + 4 * static_cast<size_t>(Octets_Lire16(s + 10));
    for (int i = 0; i < Octets_Lire16(s + 8); ++i) {
        uint8_t* image = s + Octets_Lire32(s + table + 4 * static_cast<size_t>(i));
        for (size_t champ : {size_t{4}, size_t{8}})
            Octets_Ecrire16(image + champ, static_cast<uint16_t>(Octets_LireS16(image + champ) + 10));
    }
    EXPECT_TRUE(jeu.Joueur().Lire("spredit/batiments/chateau/lumiere_baraque1t.SPR") == sprite);

    // The castle, at the next start, shows the barracks moved.
    ASSERT_EQ(jeu.Lancer(ScriptChateau(), "apres"), 0) << jeu.Lire("apres/stderr.txt");
    const std::string avant = jeu.Lire("avant/02-chateau.png"), apres = jeu.Lire("apres/02-chateau.png");
    ASSERT_GT(avant.size(), 100u);
    ASSERT_GT(apres.size(), 100u);
    EXPECT_NE(avant, apres);
}

// The footprint resized on the editing screen, as a player does it: the first building (the
// sample barracks, 5 x 3, every ground cell full), "Occupation au sol", one column more, F9 and
// Return. The player's description holds three rows of five full cells and an empty one, in its
// ground and air grids alike.
TEST(EditeurBatimentProgramme, UneColonneDePlusGardeLesRangees) {
    JeuTemporaire jeu;
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8000 move 100 264\n8100 click left\n"   // "Occupation au sol" (row 13)
        "8500 key RIGHT\n8700 capture 01-large\n"
        "9000 key F9\n9300 key RETURN\n9600 capture 02-sauve\n"
        "9700 key ESCAPE\n10000 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "emprise"), 0) << jeu.Lire("emprise/stderr.txt");
    const std::string ocp = jeu.Joueur().Lire("Batiment/0052t.ocp");
    const std::string rangees = "1 1 1 1 1 0 \n1 1 1 1 1 0 \n1 1 1 1 1 0 \n\n";
    EXPECT_EQ(ocp.rfind("LARGEURHAUTEUR\n6 3\nOCCUPATIONSOL\n" + rangees, 0), 0u) << ocp;
    EXPECT_NE(ocp.find("OCCUPATIONAIR\n1 1 1 1 1 0 \n1 1 1 1 1 0 \n0 0 0 0 0 0 \n\n"), std::string::npos) << ocp;
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
}

// Mended: D on the sample barracks, which has no "d" file, asked a question whose Escape ended
// the program, the cell just painted lost. A notice says so; Escape leaves it open, Return closes
// it, the "t" orientation stays with its painted cell, and F9 saves it.
TEST(EditeurBatimentProgramme, DSansFichierDGardeLEditionEtLeProgramme) {
    JeuTemporaire jeu;
    ASSERT_FALSE(jeu.Existe("Batiment/0052d.ocp"));
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8100 move 60 264\n8200 click left\n"           // "Occupation au sol"
        "8600 move 36 12\n8700 down left\n8900 up left\n"   // cell (1, 0) emptied
        "9200 key D\n9500 capture 01-avis\n9800 key ESCAPE\n10100 capture 02-echap\n"
        "10300 key RETURN\n10800 key F9\n11300 key RETURN\n11800 capture 03-sauve\n"
        "12000 key ESCAPE\n12300 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "orientation"), 0) << jeu.Lire("orientation/stderr.txt");
    for (const char* c : {"01-avis", "02-echap", "03-sauve"}) EXPECT_TRUE(jeu.Existe(std::string("orientation/") + c + ".png")) << c;
    EXPECT_EQ(jeu.Lire("orientation/01-avis.png"), jeu.Lire("orientation/02-echap.png"));   // Escape: the notice stays
    const std::string ocp = jeu.Joueur().Lire("Batiment/0052t.ocp");
    EXPECT_EQ(ocp.rfind("LARGEURHAUTEUR\n5 3\nOCCUPATIONSOL\n1 0 1 1 1 \n1 1 1 1 1 \n", 0), 0u) << ocp;
    EXPECT_FALSE(jeu.Joueur().Existe("Batiment/0052d.ocp"));
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
}

// Mended: an export of every building whose pictures cannot be written asked for one OK a picture
// (66 on the sample tree). A file in the place of the player's "spredit" folder: one box names the
// first picture and counts them; one Return closes it and the menu is back as it was.
TEST(EditeurBatimentProgramme, UneExportationRateeNOuvreQuUneBoite) {
    JeuTemporaire jeu;
    jeu.Joueur().Ecrire("spredit", "");
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8000 move 100 392\n8300 capture 01-menu\n8400 click left\n"   // "Sauvegarde tout en TGA"
        "14000 move 100 390\n14100 move 100 392\n14300 capture 02-boite\n"
        "14400 key RETURN\n14800 capture 03-menu\n"
        "15000 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "export"), 0) << jeu.Lire("export/stderr.txt");
    const std::string menu = jeu.Lire("export/01-menu.png"), boite = jeu.Lire("export/02-boite.png");
    ASSERT_GT(menu.size(), 100u);
    ASSERT_GT(boite.size(), 100u);
    EXPECT_NE(boite, menu);
    EXPECT_EQ(jeu.Lire("export/03-menu.png"), menu) << "a second box after the first";
    EXPECT_FALSE(jeu.Joueur().Existe("spredit/batiments"));
}

// Mended: the sample barracks' first layer moved (-14 to 36), T read it again from its file, the
// building chosen in the menu replaced it, and Escape on the menu left the editor and the program,
// each without a word. Each asks first; Escape answers "no" and the edit stays, to be saved at
// last with F9. The building kept is the one written back to "edbat.txt".
TEST(EditeurBatimentProgramme, UneEditionNonSauveeNEstJamaisPerdueSansQuestion) {
    JeuTemporaire jeu;
    const std::string calage = jeu.Lire("Batiment/0052t.txt");
    ASSERT_EQ(calage.rfind("1 -14 -36\n", 0), 0u) << calage;
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8000 move 100 72\n8100 click left\n"                            // "Calage image 1"
        "8400 key P\n8500 key RIGHT\n8800 capture 01-deplace\n"         // -14 to 36
        "9000 key T\n9400 capture 02-question-t\n9500 key ESCAPE\n"     // kept
        "10000 key ESCAPE\n10300 move 100 376\n10400 click left\n"     // "Sélection du bâtiment"
        "10800 move 420 40\n10900 click left\n"                         // the buildings
        "11300 move 20 28\n11400 click left\n11800 capture 03-question-choix\n11900 key ESCAPE\n"
        "12300 key ESCAPE\n12700 key ESCAPE\n13000 capture 04-question-quitter\n13100 key ESCAPE\n"
        "13500 move 100 72\n13600 click left\n14000 key F9\n14300 key RETURN\n14600 capture 05-sauve\n"
        "14800 key ESCAPE\n15200 key ESCAPE\n";                          // saved: left at once
    ASSERT_EQ(Jouer(jeu, script, "garde"), 0) << jeu.Lire("garde/stderr.txt");
    for (const char* c : {"01-deplace", "02-question-t", "03-question-choix", "04-question-quitter", "05-sauve"})
        EXPECT_TRUE(jeu.Existe(std::string("garde/") + c + ".png")) << c;
    EXPECT_NE(jeu.Lire("garde/01-deplace.png"), jeu.Lire("garde/02-question-t.png"));
    std::string attendu = calage;
    attendu.replace(0, calage.find('\n'), "1 36 -36");
    EXPECT_EQ(jeu.Joueur().Lire("Batiment/0052t.txt"), attendu);
    EXPECT_EQ(jeu.Joueur().Lire("ini/edbat.txt"), "0\n52\n");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
}

}  // namespace
