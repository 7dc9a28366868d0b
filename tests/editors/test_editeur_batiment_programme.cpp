// The building editor played by the program (scripts/editeur_batiment.txt) on a copy of the
// sample game tree with a player's folder of its own: the Lumiere castle's barracks' first layer
// moved and saved, seen moved in the castle afterwards; every building exported as pictures; the
// sprite's hot spot moved. Everything is written in the player's folder, and the tree stays byte
// for byte as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "image_png.h"
#include "jeu_temporaire.h"
#include "platform/octets.h"

namespace {

// Every frame's hot spot of a sprite file's bytes moved `dx` pixels right.
void DecalerPointsChauds(std::string& sprite, int dx) {
    auto* s = reinterpret_cast<uint8_t*>(sprite.data()) + 8;
    const size_t table = 24 + 4 * static_cast<size_t>(Octets_Lire16(s + 10));
    for (int i = 0; i < Octets_Lire16(s + 8); ++i) {
        uint8_t* image = s + Octets_Lire32(s + table + 4 * static_cast<size_t>(i));
        for (size_t champ : {size_t{4}, size_t{8}})
            Octets_Ecrire16(image + champ, static_cast<uint16_t>(Octets_LireS16(image + champ) + dx));
    }
}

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
    DecalerPointsChauds(sprite, 10);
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

// The rectangle [x0, x1) x [y0, y1) of two captures alike, and not of one colour (something drawn).
bool MemeDessin(const ImagePng& a, const ImagePng& b, int x0, int y0, int x1, int y1) {
    if (a.largeur != 640 || b.largeur != 640) return false;
    bool uni = true;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (std::memcmp(a.Pixel(x, y), b.Pixel(x, y), 3) != 0) return false;
            uni = uni && std::memcmp(a.Pixel(x, y), a.Pixel(x0, y0), 3) == 0;
        }
    return !uni;
}

// Mended: closing the window (the headless "quit") ended the editor at once, the first layer just
// moved (-14 to -13) lost. The close asks first; Escape answers "no": the editor goes on, F9 saves.
TEST(EditeurBatimentProgramme, FermerLaFenetreDemandeEtNonGardeLEdition) {
    JeuTemporaire jeu;
    const std::string calage = jeu.Lire("Batiment/0052t.txt");
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8000 move 100 72\n8100 click left\n8400 key RIGHT\n"   // "Calage image 1": -14 to -13
        "8700 capture 01-page\n8800 quit\n9100 capture 02-question\n9200 key ESCAPE\n9500 capture 03-reste\n"
        "9800 key F9\n10100 key RETURN\n10400 key ESCAPE\n10700 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "fermer"), 0) << jeu.Lire("fermer/stderr.txt");
    std::string attendu = calage;
    attendu.replace(0, calage.find('\n'), "1 -13 -36");
    EXPECT_EQ(jeu.Joueur().Lire("Batiment/0052t.txt"), attendu);
    const ImagePng question = LirePng((jeu.Racine() / "fermer/02-question.png").string());
    EXPECT_FALSE(MemeBoite(question, LirePng((jeu.Racine() / "fermer/01-page.png").string())));
    EXPECT_FALSE(MemeBoite(question, LirePng((jeu.Racine() / "fermer/03-reste.png").string())));
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
}

// Mended: a pre-placer of the merlon (416, a crenel) took any direction from 0 to 100, and a
// crenel turned otherwise than to 1, which the preview cannot show, was reported ("Erreur2") on
// every frame over a half-drawn page, until a quit; and once a code's nature was chosen, its
// fields could not be cancelled. Escape cancels (a door begun on slot 1 leaves it free); the entry
// holds the direction to what the master's pictures have (a crenel's 1: 0 is refused and said, then
// 1 taken), and the page stays usable: nothing is reported, F9 saves the one code.
TEST(EditeurBatimentProgramme, LaDirectionDUnPreplaceurSuitSonMaitre) {
    JeuTemporaire jeu;
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8000 move 100 264\n8100 click left\n"                        // "Occupation au sol"
        "8400 move 12 12\n8500 down left\n8700 up left\n"             // cell (0, 0) free
        "9000 key ESCAPE\n9200 move 100 248\n9300 click left\n"      // "Codes Objets"
        "9500 move 100 72\n9600 click left\n9700 move 100 104\n9800 click left\n"   // slot 1, a door: cancelled
        "10000 key 2\n10100 key ESCAPE\n"
        "10200 move 100 56\n10300 click left\n"                      // slot 0
        "10400 move 100 120\n10500 click left\n"                     // "Préplaceur"
        "10800 key 0\n10900 key RETURN\n11200 key 0\n11300 key RETURN\n"   // cell (0, 0)
        "11600 key 4\n11700 key 1\n11800 key 6\n11900 key RETURN\n"       // the merlon
        "12200 key 0\n12300 key RETURN\n12600 capture 01-refus\n12700 key RETURN\n"   // 0 refused
        "13000 key 1\n13100 key RETURN\n13400 key ESCAPE\n"
        "13800 move 100 264\n13900 click left\n14300 move 300 400\n14500 capture 02-page\n"
        "15000 key F9\n15300 key RETURN\n15600 key ESCAPE\n15900 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "preplaceur"), 0) << jeu.Lire("preplaceur/stderr.txt");
    const std::string ocp = jeu.Joueur().Lire("Batiment/0052t.ocp");
    EXPECT_NE(ocp.find("CODESOBJETS 1\n4 0 0 416 1 \n0 0 0 0 0 \n"), std::string::npos) << ocp;
    EXPECT_EQ(ocp.rfind("LARGEURHAUTEUR\n5 3\nOCCUPATIONSOL\n0 1 1 1 1 \n", 0), 0u) << ocp;
    EXPECT_TRUE(jeu.Existe("preplaceur/01-refus.png"));
    EXPECT_TRUE(jeu.Existe("preplaceur/02-page.png"));
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
}

// Mended: the priority marks were grey letters on the grey wall. In "Priorité d'affichage au sol"
// the barracks' first cell shows its "P" in the sprite font's light cream, edged in black.
TEST(EditeurBatimentProgramme, LesMarquesDePrioriteSeLisentSurLesMurs) {
    JeuTemporaire jeu;
    const std::string script = "4500 key RETURN\n7000 key ESCAPE\n8000 move 100 296\n8100 click left\n"
                               "8400 move 600 400\n8600 capture 01-priorite\n8800 key ESCAPE\n9100 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "priorite"), 0) << jeu.Lire("priorite/stderr.txt");
    const ImagePng i = LirePng((jeu.Racine() / "priorite/01-priorite.png").string());
    ASSERT_EQ(i.largeur, 640);
    EXPECT_GE(i.Compter(0, 50, 24, 72, [](int r, int g, int) { return r > 240 && g > 230; }), 10);
    EXPECT_GE(i.Compter(0, 50, 24, 72, [](int r, int g, int b) { return r < 20 && g < 20 && b < 20; }), 8);
}

// Mended: a teleporter added to a full list of codes pushed the last one out without a word. The
// entry asks first: "no" leaves the twelve codes as they were, "yes" writes the teleporter and its
// return link, the last door gone.
TEST(EditeurBatimentProgramme, UnTeleporteurSurUneListePleineDemandeAvantDEffacer) {
    std::string pleine = "CODESOBJETS 12\n", apres = "CODESOBJETS 12\n1 0 0 1 1 \n1 1 1 0 0 \n";
    for (int c = 0; c < 12; ++c) {
        const std::string porte = "3 " + std::to_string(c % 5) + " " + std::to_string(c / 5) + " 0 0 \n";
        pleine += porte;
        if (c >= 1 && c < 11) apres += porte;
    }
    for (const bool oui : {false, true}) {
        JeuTemporaire jeu;
        std::string ocp = jeu.Lire("Batiment/0052t.ocp");
        const size_t codes = ocp.find("CODESOBJETS 0\n");
        ASSERT_NE(codes, std::string::npos);
        ocp.replace(codes, std::string("CODESOBJETS 0\n").size() + 12 * std::string("0 0 0 0 0 \n").size(), pleine);
        jeu.Joueur().Ecrire("Batiment/0052t.ocp", ocp);
        const std::string script =
            std::string("4500 key RETURN\n7000 key ESCAPE\n"
                        "8000 move 100 248\n8100 click left\n"                                       // "Codes Objets"
                        "8400 move 100 56\n8500 click left\n8800 move 100 72\n8900 click left\n"   // slot 0, "Téléporteur"
                        "9200 key 0\n9300 key RETURN\n9600 key 0\n9700 key RETURN\n"                 // from (0, 0)
                        "10000 key 1\n10100 key RETURN\n10400 key 1\n10500 key RETURN\n") +        // to (1, 1)
            (oui ? "10900 key RETURN\n" : "10900 key ESCAPE\n") +
            "11200 key ESCAPE\n11500 move 100 264\n11600 click left\n"                              // "Occupation au sol"
            "12000 key F9\n12300 key RETURN\n12600 key ESCAPE\n12900 key ESCAPE\n";
        ASSERT_EQ(Jouer(jeu, script, "teleporteur"), 0) << jeu.Lire("teleporteur/stderr.txt");
        const std::string sauve = jeu.Joueur().Lire("Batiment/0052t.ocp");
        EXPECT_NE(sauve.find(oui ? apres : pleine), std::string::npos) << (oui ? "yes" : "no") << "\n" << sauve;
    }
}

// A crenel turned to 0 read from the building's file: said once, over the page drawn whole (its
// layer keys' labels as on the next frames), then the page goes on without a box.
TEST(EditeurBatimentProgramme, UnPreplaceurQueLApercuNePeutMontrerEstDitUneFois) {
    JeuTemporaire jeu;
    std::string ocp = jeu.Lire("Batiment/0052t.ocp");
    ocp.replace(ocp.find("OCCUPATIONSOL\n1 1"), 17, "OCCUPATIONSOL\n0 1");
    ocp.replace(ocp.find("CODESOBJETS 0\n0 0 0 0 0"), 23, "CODESOBJETS 1\n4 0 0 416 0");
    jeu.Joueur().Ecrire("Batiment/0052t.ocp", ocp);
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8000 move 100 264\n8100 click left\n8300 move 300 400\n"   // "Occupation au sol"
        "8700 capture 01-rapport\n8800 key RETURN\n9100 capture 02-page\n9900 capture 03-page\n"
        "10000 key ESCAPE\n10300 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "crenau"), 0) << jeu.Lire("crenau/stderr.txt");
    EXPECT_EQ(jeu.Lire("Erreur.txt"), "AfficherPersonnagePrePlace(): Erreur2 : préplaceur de persos de type 416 "
                                      "( direction 0 ) sur la case (0,0)");
    const ImagePng rapport = LirePng((jeu.Racine() / "crenau/01-rapport.png").string());
    const ImagePng page = LirePng((jeu.Racine() / "crenau/02-page.png").string());
    EXPECT_TRUE(MemeDessin(rapport, page, 552, 24, 640, 130)) << "the box over a half-drawn page";
    EXPECT_FALSE(MemeBoite(rapport, page));
    EXPECT_FALSE(MemeBoite(rapport, LirePng((jeu.Racine() / "crenau/03-page.png").string())));
}

// Mended: a calage file with a layer it cannot have ("12 0 0") ended the program when its building
// was opened, the open edit lost. It is asked about as a damaged description is: the barracks'
// first layer moved, Écurie_1 (58, the first building of the picker) chosen over it ("yes" to drop
// the edit), its file's question answered: the barracks stay open with their edit, saved by F9.
TEST(EditeurBatimentProgramme, UnFichierDeCalageDefectueuxEstDemandeEtLEditionGardee) {
    JeuTemporaire jeu;
    jeu.Joueur().Ecrire("Batiment/0058t.txt", "12 0 0\n");
    const std::string calage = jeu.Lire("Batiment/0052t.txt");
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8000 move 100 72\n8100 click left\n8400 key RIGHT\n8600 key ESCAPE\n"   // -14 to -13
        "8900 move 100 376\n9000 click left\n"                                    // "Sélection du bâtiment"
        "9400 move 420 40\n9500 click left\n9900 move 20 28\n10000 click left\n" // the buildings, Écurie_1
        "10300 key RETURN\n10700 capture 01-couche\n10800 key RETURN\n11100 capture 02-garde\n"
        "11400 key F9\n11700 key RETURN\n12000 key ESCAPE\n12300 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "couche"), 0) << jeu.Lire("couche/stderr.txt");
    EXPECT_EQ(jeu.Lire("Erreur.txt"),
              "Batiment___operation(): La couche est inconnue : 12, de 1 à 9 attendu, ligne 1 (..\\Batiment\\0058t.txt)");
    std::string attendu = calage;
    attendu.replace(0, calage.find('\n'), "1 -13 -36");
    EXPECT_EQ(jeu.Joueur().Lire("Batiment/0052t.txt"), attendu);
    EXPECT_EQ(jeu.Joueur().Lire("Batiment/0058t.txt"), "12 0 0\n");
    EXPECT_EQ(jeu.Joueur().Lire("ini/edbat.txt"), "0\n52\n");
    EXPECT_TRUE(jeu.Existe("couche/01-couche.png"));
}

// Mended: R changed the screen's size and left the drawing area the battle view's: at 800 x 600
// the last lines were cut ("CALAGE Y", "COLONNE"), and back at 640 x 480, after R or a TGA
// export, the right edge ("F9: SAUVEGARD"). The page is drawn whole at each size and after each
// export: its words reach the bottom lines and the right edge.
TEST(EditeurBatimentProgramme, LaPageSeDessineEntiereAChaqueTaille) {
    JeuTemporaire jeu;
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n8000 move 100 72\n8100 click left\n"   // "Calage image 1"
        "8400 key R\n8800 capture 01-800\n9000 key R\n9400 key R\n9800 capture 02-640\n"
        "10000 key ESCAPE\n10400 move 100 408\n10500 click left\n11000 click left\n"   // "Sauvegarde en TGA", written
        "11500 move 100 72\n11600 click left\n12000 capture 03-apres-tga\n12200 key ESCAPE\n12500 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "tailles"), 0) << jeu.Lire("tailles/stderr.txt");
    const auto ecrits = [](const ImagePng& i, int x0, int y0, int x1, int y1) {
        return i.Compter(x0, y0, x1, y1, [](int r, int, int) { return r > 150; });   // the words on the green ground
    };
    const ImagePng grand = LirePng((jeu.Racine() / "tailles/01-800.png").string());
    ASSERT_EQ(grand.largeur, 800);
    EXPECT_GT(ecrits(grand, 8, 584, 80, 597), 20) << "CALAGE Y";
    EXPECT_GT(ecrits(grand, 400, 584, 500, 597), 20) << "COLONNE";
    for (const char* c : {"02-640", "03-apres-tga"}) {
        const ImagePng i = LirePng((jeu.Racine() / "tailles" / (std::string(c) + ".png")).string());
        ASSERT_EQ(i.largeur, 640) << c;
        EXPECT_GT(ecrits(i, 624, 148, 640, 160), 5) << c << ": F9: SAUVEGARDE";
    }
    EXPECT_EQ(jeu.Joueur().Lire("spredit/batiments/chateau/empire_baraque1T001.tga").size(), 18u + 800 * 600 * 4 + 3558);
}

// Mended: T (the orientation open, "t") during a hot-spot calibration asked again whether to
// calibrate the same sprite, and the arrows went to that question. The calibration goes on: two
// presses of Left after T shift every frame's hot spot 2 pixels, written by Return.
TEST(EditeurBatimentProgramme, TPendantUnCalageGardeLeSprite) {
    JeuTemporaire jeu;
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8000 move 100 424\n8100 click left\n8500 key RETURN\n"   // "Calage du Pt Chaud du Sprite", yes
        "8900 key T\n9300 key LEFT\n9500 key LEFT\n9800 key RETURN\n10100 key RETURN\n"
        "10400 key ESCAPE\n10700 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "calage"), 0) << jeu.Lire("calage/stderr.txt");
    std::string sprite = jeu.LireArbre("spredit/batiments/chateau/empire_baraque1t.SPR");
    ASSERT_GT(sprite.size(), 40u);
    DecalerPointsChauds(sprite, 2);
    EXPECT_TRUE(jeu.Joueur().Lire("spredit/batiments/chateau/empire_baraque1t.SPR") == sprite);
}

// D during a calibration whose shift is not written asks before the shift is dropped; "no" leaves
// everything as it was: the "t" page under the sprite, the arrows still on it, Return writing it.
TEST(EditeurBatimentProgramme, DPendantUnCalageDemandeEtNonGardeLeDecalage) {
    JeuTemporaire jeu;
    jeu.Joueur().Ecrire("Batiment/0052d.ocp", jeu.Lire("Batiment/0052t.ocp"));
    jeu.Joueur().Ecrire("Batiment/0052d.txt", jeu.Lire("Batiment/0052t.txt"));
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n"
        "8000 move 100 424\n8100 click left\n8500 key RETURN\n"   // "Calage du Pt Chaud du Sprite", yes
        "8900 key LEFT\n9100 key LEFT\n9300 capture 00-calage\n9400 key D\n9700 capture 01-question\n"
        "9800 key ESCAPE\n10100 capture 02-non\n10200 key LEFT\n10400 key RETURN\n10700 key RETURN\n"
        "11000 key ESCAPE\n11300 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "calage-d"), 0) << jeu.Lire("calage-d/stderr.txt");
    const auto capture = [&](const char* nom) { return LirePng((jeu.Racine() / "calage-d" / (std::string(nom) + ".png")).string()); };
    const ImagePng calage = capture("00-calage"), question = capture("01-question"), non = capture("02-non");
    EXPECT_FALSE(MemeBoite(calage, question)) << "no question";
    EXPECT_TRUE(MemeBoite(calage, non)) << "the page changed under \"no\"";
    std::string sprite = jeu.LireArbre("spredit/batiments/chateau/empire_baraque1t.SPR");
    ASSERT_GT(sprite.size(), 40u);
    DecalerPointsChauds(sprite, 3);
    EXPECT_TRUE(jeu.Joueur().Lire("spredit/batiments/chateau/empire_baraque1t.SPR") == sprite) << "not the shift of 3";
}

// "fichier rle incorrect" (a "d" description for the barracks, which have no "d" picture) is said
// over the page drawn whole, as the next frames show it.
TEST(EditeurBatimentProgramme, UnDessinManquantEstDitSurLaPageEntiere) {
    JeuTemporaire jeu;
    jeu.Joueur().Ecrire("Batiment/0052d.ocp", jeu.Lire("Batiment/0052t.ocp"));
    jeu.Joueur().Ecrire("Batiment/0052d.txt", jeu.Lire("Batiment/0052t.txt"));
    const std::string script = "4500 key RETURN\n7000 key ESCAPE\n8000 move 100 72\n8100 click left\n"
                               "8400 key D\n8900 capture 01-avis\n9000 key RETURN\n9400 capture 02-page\n"
                               "9600 key ESCAPE\n9900 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "rle"), 0) << jeu.Lire("rle/stderr.txt");
    const ImagePng avis = LirePng((jeu.Racine() / "rle/01-avis.png").string());
    const ImagePng page = LirePng((jeu.Racine() / "rle/02-page.png").string());
    EXPECT_TRUE(MemeDessin(avis, page, 552, 24, 640, 130)) << "the box over a half-drawn page";
    EXPECT_FALSE(MemeBoite(avis, page));
}

// Mended: "Sauvegarde en TGA" that could not write its picture (a file in the place of the
// player's "spredit" folder) said so on a black 800 x 600 screen. The box stands over the menu it
// goes back to, at 640 x 480.
TEST(EditeurBatimentProgramme, UneImageNonEcriteEstDiteSurLeMenu) {
    JeuTemporaire jeu;
    jeu.Joueur().Ecrire("spredit", "");
    const std::string script = "4500 key RETURN\n7000 key ESCAPE\n8000 move 100 408\n8100 click left\n8600 click left\n"
                               "9000 move 100 400\n9100 move 100 408\n9300 capture 01-boite\n9400 key RETURN\n"
                               "9800 capture 02-menu\n10000 key ESCAPE\n";
    ASSERT_EQ(Jouer(jeu, script, "tga"), 0) << jeu.Lire("tga/stderr.txt");
    const ImagePng boite = LirePng((jeu.Racine() / "tga/01-boite.png").string());
    const ImagePng menu = LirePng((jeu.Racine() / "tga/02-menu.png").string());
    ASSERT_EQ(boite.largeur, 640);
    EXPECT_TRUE(MemeDessin(boite, menu, 8, 14, 200, 26)) << "the box not over the menu";
    EXPECT_FALSE(MemeBoite(boite, menu));
}

}  // namespace
