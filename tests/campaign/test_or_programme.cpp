// One gold through a faction campaign (scripts/or_campagne.txt), played by the program headless
// with the player's own folder beside the game tree: after two ends of turn and a battle won, the
// barracks' army screen keeps the live gold instead of the reserve file's, and the save holds it
// in both its files; the in-game menu and its save list opened right after the battle show the gold
// held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "dossier_temporaire.h"
#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

// The n-th line (from 1) of a text.
std::string Ligne(const std::string& texte, int n) {
    size_t debut = 0;
    for (int i = 1; i < n && debut != std::string::npos; ++i) {
        debut = texte.find('\n', debut);
        if (debut != std::string::npos) ++debut;
    }
    if (debut == std::string::npos) return "";
    return texte.substr(debut, texte.find('\n', debut) - debut);
}

// The tutorial won at once; in the Lumiere campaign's first region a hunter beside the company,
// its regiment file empty: the battle it opens at the first end of turn has no enemy and is won
// (200 gold).
void PreparerJoueur(const DossierTemporaire& joueur) {
    joueur.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n");
    joueur.Ecrire("Campagnes/Lumiere/Region7/Ennemis.txt",
                  "REGIMENTSNMI\nNombre de regiments ennemi : 1\nFichier : vide.txt\nId : 100\nCoordonnees : 5 33\n"
                  "Joueur : 1\nComportement : 1\nNbPA : 2\nDistVue : 8\nObjetMaitre : 339\nCamp : 1\n"
                  "Vbat : ..\\niveau\\Generique.Vbat\n");
    joueur.Ecrire("Armees/Regimentsnmi/vide.txt", "Regiment__mort 1\n");
}

TEST(OrProgramme, LOrDesToursEtDUneBatailleResteDansLaCaserneEtLaSauvegarde) {
    JeuTemporaire jeu;
    DossierTemporaire joueur("/tmp/morvane-joueur-");
    PreparerJoueur(joueur);
    const std::string script = LireFichier(std::string(MORVANE_SOURCE_DIR) + "/scripts/or_campagne.txt");
    ASSERT_FALSE(script.empty());
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    const int code = jeu.Lancer(script, "o");
    ::setenv("MORVANE_UTILISATEUR", "", 1);
    ASSERT_EQ(code, 0) << jeu.Lire("o/stderr.txt");
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("o/stderr.txt");
    // The battle won, then the castle, then the region map again.
    const size_t victoire = trace.find("Conditions_Verification(): victoire");
    const size_t chateau = trace.find("Region__Quitte(): scene 0");
    ASSERT_NE(victoire, std::string::npos) << trace;
    ASSERT_NE(chateau, std::string::npos) << trace;
    EXPECT_LT(victoire, chateau);
    EXPECT_NE(trace.find("Campagne__etapeRegion(): campagne 4, etape 0, resultat 0", chateau), std::string::npos);
    // 2500 at the start, 5 for each end of turn, 200 for the battle: in the save's state file (the
    // live gold after the army screen), its reserve file and the player's.
    const std::string zekinfo = joueur.Lire("Sauvegarde/sauvegarde03/zekinfo.txt");
    EXPECT_EQ(Ligne(zekinfo, 11), "2710") << zekinfo;
    EXPECT_EQ(Ligne(joueur.Lire("Sauvegarde/sauvegarde03/reserve.txt"), 1), "or 2710");
    EXPECT_EQ(Ligne(joueur.Lire("Armees/reserve.txt"), 1), "or 2710");
    for (const char* nom : {"01-region", "03-bilan", "05-tour", "07-armee", "09-region", "12-sauve"})
        EXPECT_GT(jeu.Lire(std::string("o/") + nom + ".png").size(), 100u) << nom;
}

// The in-game menu and its save list opened on the region map as soon as a battle's gold is won
// (the results closed, the shown gold still counting up toward the gold held): the gold plaque in
// the picture they keep behind them shows the gold held, as the region map shows it once it has
// caught up (the save list's button at the top covers the plaque's lower part).
TEST(OrProgramme, LeMenuEtLaSauvegardeMontrentLOrDetenu) {
    JeuTemporaire jeu;
    DossierTemporaire joueur("/tmp/morvane-joueur-");
    PreparerJoueur(joueur);
    // The example's steps up to the battle's results closed.
    std::istringstream exemple(LireFichier(std::string(MORVANE_SOURCE_DIR) + "/scripts/or_campagne.txt"));
    std::string script;
    for (std::string ligne; std::getline(exemple, ligne);)
        if (!ligne.empty() && ligne[0] != '#' && std::stoi(ligne) <= 53000) script += ligne + "\n";
    ASSERT_NE(script.find("52700 up left"), std::string::npos) << script;
    script += "53200 key ESCAPE\n54700 capture menu\n54800 move 400 272\n54900 down left\n55000 up left\n"
              "55100 move 300 300\n57500 capture sauvegarde\n58000 key ESCAPE\n60000 key ESCAPE\n"
              "63000 capture carte\n63500 quit\n";
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    const int code = jeu.Lancer(script, "s");
    ::setenv("MORVANE_UTILISATEUR", "", 1);
    ASSERT_EQ(code, 0) << jeu.Lire("s/stderr.txt");
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
    ASSERT_NE(jeu.Lire("s/stderr.txt").find("Conditions_Verification(): victoire"), std::string::npos);
    const ImagePng menu = LirePng((jeu.Racine() / "s/menu.png").string());
    const ImagePng sauvegarde = LirePng((jeu.Racine() / "s/sauvegarde.png").string());
    const ImagePng carte = LirePng((jeu.Racine() / "s/carte.png").string());
    ASSERT_EQ(carte.largeur, 640);
    // The figures of the plaque at (520, 31), printed from (544, 40) (the menu's logo reaches below
    // row 50).
    const auto memes = [&](const ImagePng& i, int bas) {
        int differents = 0;
        for (int y = 31; y < bas; ++y)
            for (int x = 540; x < 615; ++x)
                for (int c = 0; c < 3; ++c) differents += i.Pixel(x, y)[c] != carte.Pixel(x, y)[c];
        return differents;
    };
    EXPECT_EQ(memes(menu, 50), 0);
    EXPECT_EQ(memes(sauvegarde, 42), 0);
    // The save list is open in front of the region map.
    EXPECT_NE(jeu.Lire("s/menu.png"), jeu.Lire("s/sauvegarde.png"));
}

}  // namespace

namespace {

// The tutorial won at once and its ending a picture (Visu 2): A pressed twice while the picture
// waits never holds back the Return after it, which closes the picture on the faction choice as
// a Return alone does.
TEST(OrProgramme, UneImageDeCampagneSeFermeParRetourApresUneTouchePresseeDeuxFois) {
    JeuTemporaire jeu;
    DossierTemporaire joueur("/tmp/morvane-joueur-");
    joueur.Ecrire("Campagnes/Tutorial/Region9/region.Vreg",
                  "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :2\n..\\images\\Intro.tga\n");
    const std::string script = LireFichier(std::string(MORVANE_SOURCE_DIR) + "/scripts/or_campagne.txt");
    const size_t fin = script.find("13200 up left\n");
    ASSERT_NE(fin, std::string::npos);
    const std::string debut = script.substr(0, fin + 14) + "15800 capture image\n";
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    const int seul = jeu.Lancer(debut + "16000 key RETURN\n17500 capture apres\n", "seul");
    const int deux = jeu.Lancer(debut + "15900 key A\n15950 key A\n16000 key RETURN\n17500 capture apres\n", "deux");
    ::setenv("MORVANE_UTILISATEUR", "", 1);
    ASSERT_EQ(seul, 0) << jeu.Lire("seul/stderr.txt");
    ASSERT_EQ(deux, 0) << jeu.Lire("deux/stderr.txt");
    const std::string image = jeu.Lire("deux/image.png"), apres = jeu.Lire("seul/apres.png");
    ASSERT_GT(image.size(), 100u);
    ASSERT_GT(apres.size(), 100u);
    EXPECT_TRUE(jeu.Lire("seul/image.png") == image);
    EXPECT_NE(image, apres);
    EXPECT_TRUE(jeu.Lire("deux/apres.png") == apres);
}

}  // namespace
