// The battle screen as the program draws it, played headless on the sample game and read back
// from its captures: the engagement sign as Space switches it (two quick presses, a held key), the
// pause sign, the sign of an order given while paused, a right click made as the pointer arrives,
// the in-game menu and a question box with one pointer after the mouse moved, the ground and the
// lower board to the screen's right edge (640 and 1024 pixels wide), the bestiary over a 1024 x 768
// battle, keys typed over boxes, the in-game menu's quit box and options panel at 1152 x 864, and
// the special mission's first view and countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

using Critere = std::function<bool(const uint8_t*)>;

// The pixels of the rectangle [x0, x1) x [y0, y1) that meet the test.
int Compter(const ImagePng& i, int x0, int y0, int x1, int y1, const Critere& critere) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (const uint8_t* p = i.Pixel(x, y); p && critere(p)) ++n;
    return n;
}

const Critere ROUGE = [](const uint8_t* p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; };
const Critere BLEU = [](const uint8_t* p) { return p[2] > 150 && p[0] < 90; };
const Critere BRONZE = [](const uint8_t* p) { return p[0] > 140 && p[0] > p[1] + 20 && p[1] > 60 && p[2] < 110; };
const Critere VERT_VIF = [](const uint8_t* p) { return p[1] > 180 && p[0] < 110 && p[2] < 110; };
// The arrow of the pointer, pale gold.
const Critere POINTEUR = [](const uint8_t* p) { return p[0] > 200 && p[1] > 180 && p[2] > 40 && p[2] < 180; };

// Start-up, the main menu's Play, then the play menu's button at y (skirmish 322, special missions
// 372).
std::string Debut(int bouton) {
    return "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
           "10500 move 400 " + std::to_string(bouton) + "\n10600 down left\n10700 up left\n";
}

// A skirmish of the sample (its first map and armies): every group selected, which engage freely
// from the start; each Space switches what the sign shows, from the first press (hold, engage);
// a click on the mage keeps its group alone, and Space switches it: all of it in the battle's first
// 1.4 seconds (it is on the screen 200 ms after the set-up's confirm). S pauses; a right click on the
// grass while paused; S again, Escape deselects, the mouse leaves (450, 250) for (250, 320) as
// Escape opens the in-game menu. The signs stand at the view's top right (its right edge at 624).
TEST(EcranBatailleProgramme, SignesDeLaVueEtUnSeulPointeurDansLeMenu) {
    JeuTemporaire jeu;
    const std::string script = Debut(322) +
                               "12000 move 298 434\n12100 click left\n"
                               "12200 move 450 250\n12300 capture 1-bataille\n"
                               "12400 key A\n12500 capture 2-libre\n"
                               "12600 key SPACE\n12700 capture 3-tenu\n"
                               "12800 key SPACE\n12900 capture 4-libre\n"
                               "13000 move 88 196\n13100 click left\n13200 move 450 250\n13300 capture 5-mage\n"
                               "13400 key SPACE\n13500 capture 6-mage-tenu\n"
                               "19000 key S\n19400 capture 7-pause\n"
                               "19700 click right\n19800 capture 8-ordre\n"
                               "20400 key S\n20900 key ESCAPE\n21400 key ESCAPE\n21500 move 250 320\n22900 capture 9-menu\n"
                               "23400 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "b"), 0) << jeu.Lire("b/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const auto image = [&](const char* nom) {
        ImagePng i = LirePng((jeu.Racine() / "b" / (std::string(nom) + ".png")).string());
        EXPECT_EQ(i.largeur, 640) << nom;
        return i;
    };
    const ImagePng bataille = image("1-bataille"), pause = image("7-pause"), ordre = image("8-ordre"),
                   menu = image("9-menu");

    // The engagement sign: none without a selection; then, after each step, red (engaging freely)
    // or blue (holding), whole inside the view, right of x 592 and above the pause sign's place.
    const auto signe = [](const ImagePng& i, const Critere& c) { return Compter(i, 592, 24, 624, 60, c); };
    EXPECT_EQ(signe(bataille, ROUGE) + signe(bataille, BLEU), 0);
    struct Etape {
        const char* capture;
        bool libre;
    };
    for (const Etape& e : {Etape{"2-libre", true}, Etape{"3-tenu", false}, Etape{"4-libre", true},
                           Etape{"5-mage", true}, Etape{"6-mage-tenu", false}}) {
        SCOPED_TRACE(e.capture);
        const ImagePng i = image(e.capture);
        EXPECT_GT(signe(i, e.libre ? ROUGE : BLEU), 150);
        EXPECT_EQ(signe(i, e.libre ? BLEU : ROUGE), 0);
        EXPECT_EQ(Compter(i, 560, 24, 592, 60, ROUGE) + Compter(i, 560, 24, 592, 60, BLEU), 0);
    }

    // The pause sign under it, only while paused.
    const auto attente = [](const ImagePng& i) { return Compter(i, 592, 62, 624, 94, BRONZE); };
    EXPECT_EQ(attente(image("6-mage-tenu")), 0);
    EXPECT_GT(attente(pause), 60);

    // The move's sign round the point clicked while paused.
    EXPECT_EQ(Compter(pause, 430, 230, 470, 270, VERT_VIF), 0);
    EXPECT_GT(Compter(ordre, 430, 230, 470, 270, VERT_VIF), 20);

    // The menu: one pointer, where the mouse is, none left where it was when Escape opened it.
    EXPECT_GT(Compter(bataille, 450, 250, 464, 274, POINTEUR), 40);
    EXPECT_EQ(Compter(menu, 440, 240, 480, 290, POINTEUR), 0);
    EXPECT_GT(Compter(menu, 250, 320, 264, 344, POINTEUR), 40);

    // The ground reaches the screen's right edge past the view's 26 cells, down to the lower panel.
    EXPECT_EQ(BordDroitDessine(bataille, 410), "");
}

// Keys as a quick hand gives them: two Spaces 50 ms apart (one frame) switch the sign twice, back
// to engaging freely; Space held for a second (its press, then the keyboard's repeats) switches it
// once; S twice 40 ms apart pauses and resumes.
TEST(EcranBatailleProgramme, DeuxPressionsRapidesEtUneToucheTenue) {
    JeuTemporaire jeu;
    std::string script = Debut(322) + "12000 move 298 434\n12100 click left\n15000 move 300 300\n"
                                      "16000 key A\n16500 capture 1-libre\n17000 key SPACE\n17050 key SPACE\n"
                                      "17500 capture 2-deux\n18000 keydown SPACE\n";
    for (int t = 18500; t < 19500; t += 33) script += std::to_string(t) + " keyrepeat SPACE\n";
    script += "19500 keyup SPACE\n20000 capture 3-tenue\n20500 key S\n20540 key S\n21000 capture 4-pause\n21500 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "d"), 0) << jeu.Lire("d/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const auto signe = [&](const char* nom, const Critere& c) {
        const ImagePng i = LirePng((jeu.Racine() / "d" / (std::string(nom) + ".png")).string());
        EXPECT_EQ(i.largeur, 640) << nom;
        return Compter(i, 592, 24, 624, 60, c);
    };
    EXPECT_GT(signe("1-libre", ROUGE), 150);
    EXPECT_GT(signe("2-deux", ROUGE), 150);
    EXPECT_EQ(signe("2-deux", BLEU), 0);
    EXPECT_GT(signe("3-tenue", BLEU), 150);
    EXPECT_EQ(signe("3-tenue", ROUGE), 0);
    const ImagePng pause = LirePng((jeu.Racine() / "d/4-pause.png").string());
    EXPECT_EQ(Compter(pause, 592, 62, 624, 94, BRONZE), 0);
}

// A right click made as the pointer arrives orders the move where it was made: the selection
// marches to the same place, the same picture three seconds later, as when the pointer rested
// there first (and not towards (100, 100), where it rested before).
TEST(EcranBatailleProgramme, UnClicDroitAgitLaOuIlEstFait) {
    const std::string debut = Debut(322) + "12000 move 298 434\n12100 click left\n15000 move 100 100\n16000 key A\n";
    JeuTemporaire arrivee, repos;
    ASSERT_EQ(arrivee.Lancer(debut + "17000 move 500 250\n17000 click right\n20000 capture x\n20500 quit\n", "a"), 0)
        << arrivee.Lire("a/stderr.txt");
    ASSERT_EQ(repos.Lancer(debut + "16500 move 500 250\n17000 click right\n20000 capture x\n20500 quit\n", "r"), 0)
        << repos.Lire("r/stderr.txt");
    const std::string image = arrivee.Lire("a/x.png");
    ASSERT_GT(image.size(), 100u);
    EXPECT_EQ(image, repos.Lire("r/x.png"));
}

// The lower board in one piece: at 640 its columns 624 to 639 go on from those before them rather
// than repeating its first 16; at 1024 its pips stand every 96 pixels across the whole width.
TEST(EcranBatailleProgramme, LePanneauDuBasDUnSeulTenant) {
    // The pips along the board's rim (row H - 61): runs of 3 to 6 pale bronze pixels (a lone pale
    // pixel is a figure under the translucent board); the columns where they start.
    const auto pips = [](const ImagePng& i) {
        std::vector<int> xs;
        const int y = i.hauteur - 61;
        const auto pale = [&](int x) {
            const uint8_t* p = i.Pixel(x, y);
            return p && p[0] > 120 && p[1] > 100 && p[2] < 90;
        };
        for (int x = 0; x < i.largeur; ++x) {
            if (!pale(x) || pale(x - 1)) continue;
            int n = 0;
            while (pale(x + n)) ++n;
            if (n >= 3 && n <= 6) xs.push_back(x);
        }
        return xs;
    };
    std::map<int, ImagePng> captures;
    for (int largeur : {640, 1024}) {
        JeuTemporaire jeu;
        const int hauteur = largeur * 3 / 4;
        jeu.Ecrire("ini/Configuration.ini", "0\n" + std::to_string(largeur) + "\n" + std::to_string(hauteur) +
                                                "\n100\n100\n0\n0\n");
        const std::string script = Debut(322) + "12000 move 298 434\n12100 click left\n15000 move 300 100\n"
                                                "15500 capture bataille\n16000 quit\n";
        ASSERT_EQ(jeu.Lancer(script, "p"), 0) << jeu.Lire("p/stderr.txt");
        captures[largeur] = LirePng((jeu.Racine() / "p/bataille.png").string());
        ASSERT_EQ(captures[largeur].largeur, largeur);
    }
    // At 640, how much the board's rows change from column x to x + 1: from 623 to 624 (where a
    // second board began on its own first column, its grain jumping: about five times as much) no
    // more than between the columns 600 to 622.
    const ImagePng& petite = captures[640];
    const auto saut = [&](int x) {
        double d = 0;
        for (int y = 480 - 66; y < 480; ++y)
            for (int c = 0; c < 3; ++c) d += std::abs(petite.Pixel(x, y)[c] - petite.Pixel(x + 1, y)[c]);
        return d / 66;
    };
    double ordinaire = 0;
    for (int x = 600; x < 622; ++x) ordinaire += saut(x) / 22;
    EXPECT_LT(saut(623), 2 * ordinaire) << ordinaire;
    // (A pip a figure under the board hides leaves a gap of two steps.)
    const std::vector<int> xs = pips(captures[1024]);
    ASSERT_GE(xs.size(), 8u);
    EXPECT_LT(xs.front(), 96);
    for (size_t k = 1; k < xs.size(); ++k) EXPECT_EQ((xs[k] - xs[k - 1]) % 96, 0) << xs[k];
    EXPECT_GT(xs.back(), 1024 - 96);
}

// The battle at 1024 x 768: the ground to the right edge (the view is 42 cells, 1008 pixels); the
// bestiary opened from it fills the whole screen (drawn at 640 x 480 and scaled: no black border),
// a click on its next button where the scaled button is shows the next entry; after it, nothing of
// it left at the edge.
TEST(EcranBatailleProgramme, LeSolJusquAuBordA1024EtApresLeBestiaire) {
    JeuTemporaire jeu;
    jeu.Ecrire("ini/Configuration.ini", "0\n1024\n768\n100\n100\n0\n0\n");
    const std::string script = Debut(322) +
                               "12000 move 298 434\n12100 click left\n15000 move 500 300\n15500 capture 1-bataille\n"
                               "16000 key B\n17000 capture 2-bestiaire\n17100 move 576 740\n17200 click left\n"
                               "17800 capture 3-suivante\n18000 key ESCAPE\n19000 capture 4-apres\n19500 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "l"), 0) << jeu.Lire("l/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng bataille = LirePng((jeu.Racine() / "l/1-bataille.png").string());
    const ImagePng bestiaire = LirePng((jeu.Racine() / "l/2-bestiaire.png").string());
    const ImagePng apres = LirePng((jeu.Racine() / "l/4-apres.png").string());
    ASSERT_EQ(bataille.largeur, 1024);
    ASSERT_EQ(bestiaire.largeur, 1024);
    ASSERT_EQ(apres.largeur, 1024);
    // No black band along any edge of the bestiary: its right 384 columns and bottom 288 rows are
    // drawn like the rest.
    const auto noir = [](int r, int g, int b) { return r < 8 && g < 8 && b < 8; };
    EXPECT_LT(bestiaire.Compter(640, 0, 1024, 768, noir), 384 * 768 / 10);
    EXPECT_LT(bestiaire.Compter(0, 480, 1024, 768, noir), 1024 * 288 / 10);
    for (int x : {0, 1023})
        EXPECT_LT(bestiaire.Compter(x, 0, x + 1, 768, noir), 768 / 2) << x;
    for (int y : {0, 767})
        EXPECT_LT(bestiaire.Compter(0, y, 1024, y + 1, noir), 1024 / 2) << y;
    EXPECT_NE(jeu.Lire("l/2-bestiaire.png"), jeu.Lire("l/3-suivante.png"));
    EXPECT_NE(jeu.Lire("l/3-suivante.png"), jeu.Lire("l/4-apres.png"));
    EXPECT_EQ(BordDroitDessine(bataille, 768 - 70), "");
    EXPECT_EQ(BordDroitDessine(apres, 768 - 70), "");
}

// The in-game options panel at 1152 x 864 stands in the middle of the screen, as the quit box does,
// and the resolution "1152 x 864" stays inside its row's frame.
TEST(EcranBatailleProgramme, LesOptionsAuMilieuA1152) {
    JeuTemporaire jeu;
    jeu.Ecrire("ini/Configuration.ini", "0\n1152\n864\n100\n100\n0\n0\n");
    const std::string script = Debut(322) +
                               "12000 move 298 434\n12100 click left\n15000 move 600 400\n"
                               "16000 key ESCAPE\n17000 move 900 756\n17100 click left\n"
                               "19000 move 600 820\n19000 capture options\n19500 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "o"), 0) << jeu.Lire("o/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng options = LirePng((jeu.Racine() / "o/options.png").string());
    ASSERT_EQ(options.largeur, 1152);
    // The panel (458 x 314, its dark slate face) centred: as much of it either side of x 576, none
    // of it at the 640 layout's x.
    const auto ardoise = [](int r, int g, int b) { return b > r + 10 && b > 60 && b < 140 && g < 110; };
    const int y0 = (864 - 314) / 2 + 40, y1 = y0 + 200;
    const int gauche = options.Compter(576 - 220, y0, 576, y1, ardoise), droite = options.Compter(576, y0, 576 + 220, y1, ardoise);
    EXPECT_GT(gauche, 220 * 200 / 3);
    EXPECT_NEAR(gauche, droite, (gauche + droite) / 20);
    EXPECT_EQ(options.Compter(96, y0, 300, y1, ardoise), 0);
    // The resolution row (x + 25 .. x + 421, y + 55 .. y + 91 of the panel): its white value ends
    // before the row's right end.
    const int px = 94 + (1152 - 640) / 2, py = (864 - 314) / 2;
    const auto blanc = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    EXPECT_GT(options.Compter(px + 25 + 250, py + 55, px + 25 + 396, py + 91, blanc), 30);
    EXPECT_EQ(options.Compter(px + 25 + 396 - 16, py + 55, px + 25 + 396 + 4, py + 91, blanc), 0);
}

// The share of the rectangle's pixels where green leads: the battle's grass, the region map's
// fields and forests; little of the bestiary's dark red pages.
double Verdure(const ImagePng& i, int x0, int y0, int x1, int y1) {
    const int n = i.Compter(x0, y0, x1, y1, [](int r, int g, int b) { return g > r && g > b; });
    return static_cast<double>(n) / ((x1 - x0) * (y1 - y0));
}

// The in-game menu over a 1152 x 864 battle: a second after the click on its quit button the quit
// box stands in the middle of the screen, and a click on its OK there is answered: back to the
// main menu (640 x 480). The slides take as long as at 640 x 480.
TEST(EcranBatailleProgramme, LaBoiteQuitterEnPlaceUneSecondeApresA1152) {
    JeuTemporaire jeu;
    jeu.Ecrire("ini/Configuration.ini", "0\n1152\n864\n100\n100\n0\n0\n");
    const int boiteX = (1152 - 448) / 2, boiteY = (864 - 166) / 2;
    const std::string ok = std::to_string(boiteX + 189 + 18) + " " + std::to_string(boiteY + 108 + 18);
    const std::string script = Debut(322) +
                               "12000 move 298 434\n12100 click left\n15000 move 600 400\n15500 capture 1-bataille\n"
                               "16000 key ESCAPE\n17000 move 900 806\n17100 click left\n"
                               "18100 move " + ok + "\n18100 capture 2-boite\n18100 click left\n20000 capture 3-menu\n"
                               "21000 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "q"), 0) << jeu.Lire("q/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng bataille = LirePng((jeu.Racine() / "q/1-bataille.png").string());
    const ImagePng boite = LirePng((jeu.Racine() / "q/2-boite.png").string());
    const ImagePng menu = LirePng((jeu.Racine() / "q/3-menu.png").string());
    ASSERT_EQ(bataille.largeur, 1152);
    ASSERT_EQ(boite.largeur, 1152);
    const int x0 = boiteX + 20, y0 = boiteY + 20, x1 = boiteX + 428, y1 = boiteY + 100;
    EXPECT_GT(Verdure(bataille, x0, y0, x1, y1), 0.5);
    EXPECT_LT(Verdure(boite, x0, y0, x1, y1), 0.05);
    EXPECT_EQ(menu.largeur, 640);
    EXPECT_NE(jeu.Lire("q/stderr.txt").find("Region__Quitte(): scene 2"), std::string::npos) << jeu.Lire("q/stderr.txt");
}

// A key pressed while a box is open over the battle belongs to the box: F1 (the help, its page
// turned with Return and closed with Escape) with B or S typed over it leaves no bestiary and no
// pause once closed;
// S typed in the bestiary does not pause the battle once it is left. B and S typed over the
// battle itself still act (the checks see both).
TEST(EcranBatailleProgramme, LesTouchesTapeesSurLAideRestentALAide) {
    JeuTemporaire jeu;
    const std::string script = Debut(322) +
                               "12000 move 298 434\n12100 click left\n15000 move 300 300\n"
                               "16000 key F1\n16200 capture 1-aide-page1\n16300 key B\n16600 key RETURN\n"
                               "16700 capture 2-aide-page2\n16900 key ESCAPE\n17500 capture 3-apres-b\n"
                               "18000 key F1\n18300 key S\n18600 key RETURN\n18900 key ESCAPE\n19500 capture 4-apres-s\n"
                               "20000 key B\n21000 capture 5-bestiaire\n21200 key S\n21500 key ESCAPE\n22000 key S\n"
                               "22500 capture 6-pause\n23000 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "k"), 0) << jeu.Lire("k/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const auto image = [&](const char* nom) {
        ImagePng i = LirePng((jeu.Racine() / "k" / (std::string(nom) + ".png")).string());
        EXPECT_EQ(i.largeur, 640) << nom;
        return i;
    };
    const ImagePng apresB = image("3-apres-b"), apresS = image("4-apres-s"), bestiaire = image("5-bestiaire"),
                   pause = image("6-pause");
    const auto attente = [](const ImagePng& i) { return Compter(i, 592, 62, 624, 94, BRONZE); };
    EXPECT_GT(Verdure(apresB, 0, 100, 600, 380), 0.5);
    EXPECT_LT(Verdure(bestiaire, 0, 100, 600, 380), 0.1);
    EXPECT_EQ(attente(apresS), 0);
    EXPECT_GT(attente(pause), 60);
    // The help's two pages differ; after the bestiary nothing of it is left at the right edge.
    EXPECT_NE(jeu.Lire("k/1-aide-page1.png"), jeu.Lire("k/2-aide-page2.png"));
    EXPECT_EQ(BordDroitDessine(pause, 410), "");
}

// The same over the tutorial's boxes: B typed over the region map's opening text, B and S over
// the battle's tip (the opening of scripts/campagne.txt up to its first battle) act on neither
// screen once the box is closed.
TEST(EcranBatailleProgramme, LesTouchesTapeesSurLAstuceEtLeTexteRestentALaBoite) {
    JeuTemporaire jeu;
    std::string script;
    {
        // The campaign script's lines before its first battle's tip is closed, and ours.
        std::istringstream lignes(LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts" / "campagne.txt"));
        std::map<int, std::vector<std::string>> parMoment;
        for (std::string l; std::getline(lignes, l);) {
            if (l.empty() || l[0] == '#' || l.find(" capture ") != std::string::npos) continue;
            const int t = std::stoi(l);
            if (t < 40000) parMoment[t].push_back(l);
        }
        for (const char* l : {"20300 key B", "21500 capture 1-carte", "40000 capture 2-astuce", "40100 key B",
                              "40200 key S", "40500 key RETURN", "41500 capture 3-bataille", "42000 quit"})
            parMoment[std::stoi(l)].push_back(l);
        for (const auto& [t, ls] : parMoment)
            for (const std::string& l : ls) script += l + "\n";
    }
    ASSERT_EQ(jeu.Lancer(script, "t"), 0) << jeu.Lire("t/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng carte = LirePng((jeu.Racine() / "t/1-carte.png").string());
    const ImagePng astuce = LirePng((jeu.Racine() / "t/2-astuce.png").string());
    const ImagePng bataille = LirePng((jeu.Racine() / "t/3-bataille.png").string());
    EXPECT_GT(Verdure(carte, 0, 100, 600, 380), 0.5);
    EXPECT_GT(Verdure(bataille, 0, 100, 600, 380), 0.5);
    EXPECT_NE(jeu.Lire("t/2-astuce.png"), jeu.Lire("t/3-bataille.png"));
    EXPECT_EQ(Compter(bataille, 592, 62, 624, 94, BRONZE), 0);
    EXPECT_EQ(BordDroitDessine(carte, 380), "");
    EXPECT_EQ(astuce.largeur, 640);
}

// A question box opened over a battle (F1 with the help text missing) shows one pointer: the one
// that follows the mouse, none left where the mouse was when the box opened.
TEST(EcranBatailleProgramme, UneBoiteSurLaBatailleNAQuUnPointeur) {
    JeuTemporaire jeu;
    std::filesystem::remove(jeu.Racine() / "Texte/Generiques/Aide.txt");
    const std::string script = Debut(322) +
                               "12000 move 298 434\n12100 click left\n"
                               "15000 move 560 100\n15500 capture 1-bataille\n16000 key F1\n17000 move 250 340\n"
                               "18000 capture 2-boite\n18500 key RETURN\n19000 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "q"), 0) << jeu.Lire("q/stderr.txt");
    EXPECT_NE(jeu.Lire("Erreur.txt").find("Aide.txt n'existe pas"), std::string::npos) << jeu.Lire("Erreur.txt");
    const ImagePng bataille = LirePng((jeu.Racine() / "q/1-bataille.png").string());
    const ImagePng boite = LirePng((jeu.Racine() / "q/2-boite.png").string());
    ASSERT_EQ(boite.largeur, 640);
    EXPECT_GT(Compter(bataille, 560, 100, 574, 124, POINTEUR), 40);
    EXPECT_EQ(Compter(boite, 550, 90, 590, 140, POINTEUR), 0);
    EXPECT_GT(Compter(boite, 250, 340, 264, 364, POINTEUR), 40);
}

// The special mission opens on the player's army, whose red stands apart from the enemy's blue;
// its countdown stands under the engagement sign, not over it.
TEST(EcranBatailleProgramme, LaMissionSpecialeSOuvreSurLArmeeDuJoueur) {
    JeuTemporaire jeu;
    const std::string script = Debut(372) + "16500 key RETURN\n20000 capture mission\n20500 key A\n21000 capture signe\n21500 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "m"), 0) << jeu.Lire("m/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng mission = LirePng((jeu.Racine() / "m/mission.png").string());
    ASSERT_EQ(mission.largeur, 640);
    // The field above the lower panel, left of the water in the top right corner.
    EXPECT_GT(Compter(mission, 0, 0, 560, 400, ROUGE), 300);
    EXPECT_GT(Compter(mission, 0, 60, 624, 400, BLEU), 300);

    const ImagePng signe = LirePng((jeu.Racine() / "m/signe.png").string());
    const Critere BLANC = [](const uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };
    EXPECT_GT(Compter(signe, 592, 24, 624, 58, ROUGE), 150);   // the sign, whole
    EXPECT_EQ(Compter(signe, 560, 50, 592, 58, BLANC), 0);      // no figure beside it
    EXPECT_GT(Compter(signe, 560, 60, 624, 80, BLANC), 20);     // the countdown under it
}

}  // namespace

// The minimap of a battle at 1024 x 768 (Tab shows it), at the view's lower right (888, 648): its
// white view frame is 31 x 24 pixels, the view's 42 x 32 cells at 0.75 pixel a cell, although the
// level was loaded while the loading screen was still at 640 x 480.
TEST(EcranBatailleProgramme, LeCadreDeLaCarteReduiteA1024) {
    JeuTemporaire jeu;
    jeu.Ecrire("ini/Configuration.ini", "0\n1024\n768\n100\n100\n0\n0\n");
    const std::string script = Debut(322) + "12000 move 298 434\n12100 click left\n15000 move 500 300\n"
                                            "15200 key TAB\n16000 capture carte\n16500 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "c"), 0) << jeu.Lire("c/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const ImagePng carte = LirePng((jeu.Racine() / "c/carte.png").string());
    ASSERT_EQ(carte.largeur, 1024);
    int gauche = 1024, droite = -1, haut = 768, bas = -1;
    for (int y = 653; y < 653 + 96; ++y)
        for (int x = 893; x < 893 + 96; ++x)
            if (const uint8_t* p = carte.Pixel(x, y); p[0] == 255 && p[1] == 255 && p[2] == 255)
                gauche = std::min(gauche, x), droite = std::max(droite, x), haut = std::min(haut, y), bas = std::max(bas, y);
    ASSERT_GE(droite, 0) << "no view frame";
    // The frame's columns X and X + 31, its rows Y and Y + 24.
    EXPECT_EQ(droite - gauche, 31);
    EXPECT_EQ(bas - haut, 24);
}
