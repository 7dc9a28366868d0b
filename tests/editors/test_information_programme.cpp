// The debug pages played by their example scripts on a copy of the sample game tree: paged
// through in battle, each capture read for what its page draws (its title or first line), the
// same script without the developer option showing none of them; and on the region map, where
// the terrain editor paints, is refused once, saves its region under that region's number, and
// steps to the regions the campaign has, each saved file reading back through the region reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/region.h"
#include "capture_texte.h"
#include "foundation/ecran_fixture.h"
#include "image_png.h"
#include "jeu_temporaire.h"
#include "platform/texte.h"
#include "shell/requetes.h"

namespace {

class InformationProgramme : public FenetreJeu {
  protected:
    JeuTemporaire jeu;
    void TearDown() override {
        unsetenv("MORVANE_DEBUG");
        FenetreJeu::TearDown();
    }
    int Jouer(const std::string& script, bool option, const char* sortie = "sortie") {
        if (option) setenv("MORVANE_DEBUG", "1", 1);
        else unsetenv("MORVANE_DEBUG");
        return jeu.Lancer(script, sortie);
    }
    static std::string Script(const char* nom) {
        return LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts" / nom);
    }
    // A region file through the game's region reader.
    bool LireRegion(const std::string& texte, CarteRegion* carte) {
        FILE* f = fmemopen(const_cast<char*>(texte.data()), texte.size(), "r");
        if (f == nullptr) return false;
        std::string erreur;
        const bool ok = Region__LireFichier(f, carte, &erreur);
        std::fclose(f);
        EXPECT_TRUE(ok) << erreur;
        return ok;
    }
    // The cells of a saved region whose terrain differs from the campaign's region 9; each must be
    // impassable, all on one row. The unique sites' cells, which the game closes on the map while a
    // site is locked (the cemetery), keep the file's terrain: no mark of the game is saved.
    int CasesPeintes(const std::string& texte) {
        CarteRegion origine{}, sauvee{};
        if (!LireRegion(jeu.Lire("Campagnes/Tutorial/Region9/Region.txt"), &origine) || !LireRegion(texte, &sauvee)) return -1;
        EXPECT_EQ(sauvee.departs, origine.departs);
        std::set<std::pair<int, int>> sites;
        for (size_t p = texte.find("\t\tx : "); p != std::string::npos; p = texte.find("\t\tx : ", p + 1)) {
            int x = -1, y = -1;
            EXPECT_EQ(std::sscanf(texte.c_str() + p, "\t\tx : %d\n\t\ty : %d", &x, &y), 2);
            sites.insert({x, y});
        }
        int changees = 0, rangee = -1;
        for (int x = 0; x < REGION_LARGEUR; ++x)
            for (int y = 0; y < REGION_HAUTEUR; ++y) {
                const size_t i = static_cast<size_t>(x * REGION_HAUTEUR + y);
                if (sites.count({x, y})) {
                    EXPECT_EQ(sauvee.terrain[i], origine.terrain[i]) << "site " << x << "," << y;
                }
                if (sauvee.terrain[i] == origine.terrain[i] || sites.count({x, y})) continue;
                ++changees;
                EXPECT_EQ(sauvee.terrain[i], 4) << x << "," << y;
                if (rangee == -1) rangee = y;
                EXPECT_EQ(y, rangee) << x;
            }
        return changees;
    }
    double Part(const std::string& capture, const std::function<void()>& dessin) const {
        return PartMontree(LireCapture(jeu.Racine() / (capture + ".png")), dessin);
    }
};

std::function<void()> Sprite(int x, int y, const char* texte) {
    return [=] { Texte__AfficheSprite(x, y, "%s", texte); };
}

// Every page visited in battle shows its own title or first line, at its place; the editors'
// pages come back to the menu. Without the developer option F5 opens nothing: no capture of the
// same script shows any of them.
TEST_F(InformationProgramme, EachPageInBattleShowsWhatItDraws) {
    ASSERT_EQ(Jouer(Script("debug_bataille.txt"), true, "avec"), 0) << jeu.Lire("avec/stderr.txt");
    ASSERT_EQ(Jouer(Script("debug_bataille.txt"), false, "sans"), 0) << jeu.Lire("sans/stderr.txt");
    PolicesDuJeu polices(jeu.Racine());
    ASSERT_TRUE(polices.Pret());
    const char* const MENU = "PAGES D'INFORMATION (Haut, Bas, Entree)";
    const char* const NON_REGION = "Non applicable, on est pas en vue Région";
    struct Page {
        const char* capture;
        std::vector<std::function<void()>> montre;
    };
    const std::vector<Page> pages = {
        {"01-menu", {Sprite(16, 32, MENU), Sprite(16, 64, "Informations moteur")}},
        {"02-page01", {Sprite(16, 32, "INFORMATIONS MOTEUR")}},
        {"03-page02", {Sprite(16, 16, "Occupation du plan air")}},
        {"04-page03", {Sprite(16, 16, "Occupation du plan objet")}},
        {"05-page04", {Sprite(16, 16, "Occupation du plan sol")}},
        {"06-page05", {Sprite(0, 16, "FICHE DU GROUPE EN SELECTION :")}},
        {"07-page06", {[] { Texte__AfficheOmbre(0, 16, "%s", " SYSTEME DE PARTICULE :"); }}},
        {"08-page07", {Sprite(8, 16, "Editeur de Bâtiment v1.0")}},
        {"09-page08", {Sprite(0, 32, " GESTION DU JOUR ET DE LA NUIT :")}},
        // The movement map has the object plane's title; its cells show "O".
        {"10-page09", {Sprite(16, 16, "Occupation du plan objet")}},
        {"11-page10", {Sprite(16, 32, "Campagnes et Ressources Informations")}},
        {"12-page11", {Sprite(16, 16, "Occupation du plan sol"), Sprite(16, 32, "MTA")}},
        {"13-page12", {Sprite(16, 48, "GROUPES ET OBJETS LIBRES ET OCCUPES")}},
        {"14-page13", {Sprite(16, 32, "MiniMapXRelatif ")}},
        {"15-page14", {[] { Texte__Affiche(200, 8, "%s", "Sélection d'un objet pour effet"); }}},
        // Back from the event editor: the menu, its highlight on the event editor's line.
        {"16-retour", {Sprite(16, 32, MENU), Sprite(16, 48 + 16 * 14, "Editeur événements")}},
        {"17-page15", {Sprite(16, 32, NON_REGION)}},
        {"18-page16", {Sprite(16, 16, NON_REGION)}},
        {"19-page17", {Sprite(16, 32, "Information de multi-sélection")}},
        {"20-page23", {[] { Texte__Affiche(15, 15, "%s", "Nombre unite ennemies: "); }}},
    };
    for (const Page& p : pages)
        for (size_t k = 0; k < p.montre.size(); ++k) {
            EXPECT_GE(Part(std::string("avec/") + p.capture, p.montre[k]), 0.9) << p.capture << " " << k;
            EXPECT_LT(Part(std::string("sans/") + p.capture, p.montre[k]), 0.5) << p.capture << " " << k;
        }
    // F5 closed them.
    EXPECT_LT(Part("avec/21-ferme", Sprite(16, 32, MENU)), 0.5);
}

// Region 9 of the tutorial: its name on page 15; on page 16 a row painted impassable, F9 refused
// once, - and + doing nothing (the tutorial has no other region), then saved as region 9, with the
// row painted and the start cells of the campaign's file.
TEST_F(InformationProgramme, RegionTerrainEditorPaintsSavesAndReadsBack) {
    ASSERT_EQ(Jouer(Script("debug_region.txt"), true), 0) << jeu.Lire("sortie/stderr.txt");
    for (const char* c : {"03-peint", "05-refuse", "06-sans-region8", "07-sauve", "08-ferme"})
        EXPECT_TRUE(jeu.Existe(std::string("sortie/") + c + ".png")) << c;
    {
        PolicesDuJeu polices(jeu.Racine());
        ASSERT_TRUE(polices.Pret());
        EXPECT_GE(Part("sortie/02-region", Sprite(16, 16, "Nom de la carte de région : Region numéro 9")), 0.9);
        for (const char* c : {"03-peint", "07-sauve"}) {
            EXPECT_GE(Part(std::string("sortie/") + c, Sprite(16, 16, "Editeur d'information de surface")), 0.9) << c;
            EXPECT_GE(Part(std::string("sortie/") + c, Sprite(16, 48, "Carte : Region numéro 9")), 0.9) << c;
        }
    }
    // The title lines stand on a ground of their own: none of the map's green shows among them,
    // nor a cell's label.
    const ImagePng peint = LirePng((jeu.Racine() / "sortie/03-peint.png").string());
    ASSERT_EQ(peint.largeur, 640);
    EXPECT_EQ(peint.Compter(12, 14, 272, 78, [](int r, int g, int b) { return g > r + 20 && g > b + 20; }), 0);
    ASSERT_TRUE(jeu.Joueur().Existe("region/region9.txt")) << jeu.Lire("sortie/stderr.txt");
    EXPECT_FALSE(jeu.Joueur().Existe("region/region8.txt"));
    EXPECT_FALSE(jeu.Joueur().Existe("region/region1.txt"));
    const std::string texte = jeu.Joueur().Lire("region/region9.txt");
    const int changees = CasesPeintes(texte);
    EXPECT_GE(changees, 3);
    EXPECT_LE(changees, 5);
    EXPECT_NE(texte.find("\nNombre de lieux uniques : 4\n"), std::string::npos);
    EXPECT_NE(texte.find("\t\tObjet Graphique : "), std::string::npos);
}

// A tutorial with a region 8 as well (region 9's files, another terrain): - reads region 8 and
// F9 saves it as region 8, + reads region 9 again and F9 saves it as region 9; each saved file
// holds the grids of the region read, and reads back through the region reader.
TEST_F(InformationProgramme, PlusAndMinusReadTheRegionsOfTheCampaign) {
    namespace fs = std::filesystem;
    for (const char* dossier : {"Campagnes/Tutorial/Region", "Texte/Tutorial/Region"})
        fs::copy(jeu.Racine() / (std::string(dossier) + "9"), jeu.Racine() / (std::string(dossier) + "8"),
                 fs::copy_options::recursive);
    std::string region8;
    for (const char* grille : {"terrain", "departs"}) {
        for (int y = 0; y < REGION_HAUTEUR; ++y) {
            for (int x = 0; x < REGION_LARGEUR; ++x)
                region8 += std::to_string(std::string(grille) == "terrain" ? (x + 2 * y) % 4 : (x == y)) + " ";
            region8 += "\n";
        }
        region8 += "\n";
    }
    jeu.Ecrire("Campagnes/Tutorial/Region8/Region.txt", region8);
    // The region script up to page 16, then -, F9 and yes, +, F9 and yes.
    std::string script = Script("debug_region.txt");
    script = script.substr(0, script.find("26450 key 5"));
    script += "26600 key SUBTRACT\n27100 capture 03-region8\n27250 key F9\n27750 move 300 280\n27900 click left\n"
              "28400 key ADD\n28900 capture 04-region9\n29050 key F9\n29550 move 300 280\n29700 click left\n"
              "30200 key F5\n30800 quit\n";
    ASSERT_EQ(Jouer(script, true), 0) << jeu.Lire("sortie/stderr.txt");
    {
        PolicesDuJeu polices(jeu.Racine());
        ASSERT_TRUE(polices.Pret());
        EXPECT_GE(Part("sortie/03-region8", Sprite(16, 48, "Carte : Region numéro 8")), 0.9);
        EXPECT_GE(Part("sortie/04-region9", Sprite(16, 48, "Carte : Region numéro 9")), 0.9);
    }
    for (const char* numero : {"8", "9"}) {
        CarteRegion lue{}, sauvee{};
        ASSERT_TRUE(LireRegion(jeu.Lire(std::string("Campagnes/Tutorial/Region") + numero + "/Region.txt"), &lue));
        ASSERT_TRUE(jeu.Joueur().Existe(std::string("region/region") + numero + ".txt")) << numero;
        ASSERT_TRUE(LireRegion(jeu.Joueur().Lire(std::string("region/region") + numero + ".txt"), &sauvee)) << numero;
        EXPECT_EQ(sauvee.terrain, lue.terrain) << numero;
        EXPECT_EQ(sauvee.departs, lue.departs) << numero;
    }
}

// Mended: a region 8 of the tutorial with its region file alone (no conditions file, no texts) in
// the player's folder: - stepped onto it and the program ended, the painting lost. It is said in a
// notice (Escape leaves it open, Return closes it), region 9 stays with its painting, and F9 saves it.
TEST_F(InformationProgramme, MinusOntoARegionThatCannotLoadIsANotice) {
    jeu.Joueur().Ecrire("Campagnes/Tutorial/Region8/Region.txt", jeu.Lire("Campagnes/Tutorial/Region9/Region.txt"));
    std::string script = Script("debug_region.txt");
    script = script.substr(0, script.find("# F9 asks first"));
    script += "28150 key SUBTRACT\n28650 capture 04-avis\n28800 key ESCAPE\n29300 key RETURN\n29800 capture 05-apres\n"
              "29950 key F9\n30450 move 300 280\n30600 click left\n31100 key F5\n31600 quit\n";
    ASSERT_EQ(Jouer(script, true), 0) << jeu.Lire("sortie/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    {
        PolicesDuJeu polices(jeu.Racine());
        ASSERT_TRUE(polices.Pret());
        // Its path breaks after a folder: four lines, the box one line taller than its three.
        const char* avis = "Région 8 non chargée : ..\\Campagnes\\Tutorial\\Region8\\Region.VBat non trouvé//";
        int ligne = 0;
        Texte_Mesurer(EcranDC, "A", 1, nullptr, &ligne);
        const int y0 = (480 - 166 - ligne) / 2;
        EXPECT_GE(Part("sortie/04-avis", [=] { Texte__Paragraphe(avis, 206, y0 + 30, 486, y0 + 75 + ligne, 1); }), 0.9);
        EXPECT_GE(Part("sortie/05-apres", Sprite(16, 48, "Carte : Region numéro 9")), 0.9);
    }
    ASSERT_TRUE(jeu.Joueur().Existe("region/region9.txt")) << jeu.Lire("sortie/stderr.txt");
    EXPECT_FALSE(jeu.Joueur().Existe("region/region8.txt"));
    EXPECT_GE(CasesPeintes(jeu.Joueur().Lire("region/region9.txt")), 3);
}

// Mended: - read region 8 in place of region 9 with its row painted and not saved, without a word,
// and F9 then saved the campaign's region 9, the paint gone; F9 also wrote the sites the game had
// closed (the cemetery) as impassable. - asks first: "no" keeps region 9 and its paint, + past the
// last region does nothing, and F9 saves the paint over the file's terrain, the sites as the file
// has them. "yes" reads region 8.
TEST_F(InformationProgramme, PaintNotSavedIsKeptOverMinusAndPlus) {
    namespace fs = std::filesystem;
    for (const char* dossier : {"Campagnes/Tutorial/Region", "Texte/Tutorial/Region"})
        fs::copy(jeu.Racine() / (std::string(dossier) + "9"), jeu.Racine() / (std::string(dossier) + "8"),
                 fs::copy_options::recursive);
    std::string debut = Script("debug_region.txt");
    debut = debut.substr(0, debut.find("# F9 asks first"));
    const std::string garde = debut + "28150 key SUBTRACT\n28650 capture 04-question\n28800 key ESCAPE\n29300 capture 05-garde\n"
                                      "29450 key ADD\n29950 key F9\n30450 move 300 280\n30600 click left\n31100 key F5\n31600 quit\n";
    ASSERT_EQ(Jouer(garde, true, "garde"), 0) << jeu.Lire("garde/stderr.txt");
    const std::string abandon = debut + "28150 key SUBTRACT\n28650 capture 04-question\n28800 key RETURN\n29300 capture 05-region8\n"
                                        "29450 key F5\n29950 quit\n";
    ASSERT_EQ(Jouer(abandon, true, "abandon"), 0) << jeu.Lire("abandon/stderr.txt");
    {
        PolicesDuJeu polices(jeu.Racine());
        ASSERT_TRUE(polices.Pret());
        // The region's number after "Carte : Region numéro " (22 letters of 8 pixels): its digit
        // shows whole, the other (which shares most of its pixels) less.
        const auto chiffre = [&](const char* capture, const char* c) { return Part(capture, Sprite(16 + 8 * 22, 48, c)); };
        EXPECT_GE(chiffre("garde/05-garde", "9"), 0.99);
        EXPECT_LT(chiffre("garde/05-garde", "8"), 0.9);
        EXPECT_GE(chiffre("abandon/05-region8", "8"), 0.99);
        EXPECT_LT(chiffre("abandon/05-region8", "9"), 0.9);
    }
    ASSERT_TRUE(jeu.Joueur().Existe("region/region9.txt")) << jeu.Lire("garde/stderr.txt");
    EXPECT_FALSE(jeu.Joueur().Existe("region/region8.txt"));
    const int changees = CasesPeintes(jeu.Joueur().Lire("region/region9.txt"));
    EXPECT_GE(changees, 3);
    EXPECT_LE(changees, 5);
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
}

// Mended: the particle editor's page in a skirmish (soins2 given one particle more), then the
// in-game menu's quit asked only its own question and the change was lost. It asks about the effect
// not saved too; "no" stays in the game, and the page saves the effect.
TEST_F(InformationProgramme, TheInGameQuitAsksAboutAnEffectNotSaved) {
    std::string script = Script("debug_bataille.txt");
    script = script.substr(0, script.find("# The battle:"));
    script += "15000 key F5\n15500 key DOWN\n15650 key DOWN\n15800 key DOWN\n15950 key DOWN\n16100 key DOWN\n"
              "16250 key RETURN\n16500 key RIGHT\n16800 key F5\n"                     // page 6: one particle more
              "17200 key ESCAPE\n19100 move 450 425\n19200 down left\n19300 up left\n"   // the menu's quit
              "21000 capture 01-boite\n21100 key RETURN\n21600 capture 02-question\n21700 key ESCAPE\n"
              "23000 capture 03-menu\n23500 key ESCAPE\n25000 key F5\n25500 key RETURN\n"     // page 6 again
              "26000 key F7\n26200 text soins2\n26500 key RETURN\n26800 key RETURN\n27500 key F5\n28000 quit\n";
    ASSERT_EQ(Jouer(script, true), 0) << jeu.Lire("sortie/stderr.txt");
    std::vector<std::string> avant, apres;
    for (auto [texte, mots] : {std::pair{jeu.LireArbre("particules/soins2.txt"), &avant},
                               std::pair{jeu.Joueur().Lire("particules/soins2.txt"), &apres}}) {
        std::istringstream flux(texte);
        for (std::string m; flux >> m;) mots->push_back(m);
    }
    ASSERT_EQ(avant.size(), 26u);
    ASSERT_EQ(apres.size(), 26u) << "not saved";
    avant[14] = std::to_string(std::stoi(avant[14]) + 1);   // nombre
    EXPECT_EQ(apres, avant);
    EXPECT_NE(jeu.Lire("sortie/02-question.png"), jeu.Lire("sortie/01-boite.png"));
    EXPECT_NE(jeu.Lire("sortie/02-question.png"), jeu.Lire("sortie/03-menu.png"));
}

// The soldier given a sword on the event editor's page in a skirmish, the page left without saving
// it ("yes"): the in-game quit asks about it, and so does the main menu's once "yes" brought the
// game back to it (the events stay in memory); "no" there keeps the program and its menu.
TEST_F(InformationProgramme, TheMainMenuQuitAsksAboutEventsNotSaved) {
    std::string script = Script("debug_bataille.txt");
    script = script.substr(0, script.find("# The battle:")) + "15000 key F5\n";
    for (int i = 0; i < 13; ++i) script += std::to_string(15100 + 100 * i) + " key DOWN\n";   // page 14
    script += "16500 key RETURN\n17500 move 20 72\n18000 click left\n18500 move 100 300\n19000 click left\n"
              "19500 move 60 221\n19600 click left\n19800 move 250 120\n19900 click left\n"   // a sword
              "20300 key ESCAPE\n20700 key RETURN\n21000 key ESCAPE\n21300 key ESCAPE\n21900 key F5\n"
              "22300 key ESCAPE\n24000 move 450 425\n24100 down left\n24200 up left\n"       // the menu's quit
              "26000 key RETURN\n26500 capture 01-question-jeu\n26600 key RETURN\n"
              "31500 key ESCAPE\n33500 key RETURN\n34000 capture 02-question\n34100 key ESCAPE\n"
              "35500 capture 03-menu\n36000 quit\n";
    ASSERT_EQ(Jouer(script, true), 0) << jeu.Lire("sortie/stderr.txt");
    for (const char* c : {"01-question-jeu", "02-question", "03-menu"})
        EXPECT_TRUE(jeu.Existe(std::string("sortie/") + c + ".png")) << c;
    EXPECT_NE(jeu.Lire("sortie/02-question.png"), jeu.Lire("sortie/03-menu.png"));
    EXPECT_FALSE(jeu.Joueur().Existe("maitres/soldat.cfg"));
}

// Without the developer option F5 opens nothing: the same script saves no region file.
TEST_F(InformationProgramme, WithoutTheOptionThePagesStayClosed) {
    ASSERT_EQ(Jouer(Script("debug_region.txt"), false), 0) << jeu.Lire("sortie/stderr.txt");
    EXPECT_FALSE(jeu.Existe("region"));
    EXPECT_FALSE(jeu.Joueur().Existe("region"));
}

}  // namespace
