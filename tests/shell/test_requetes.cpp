// Requesters: the paragraph layout, pages and answers driven by a timed headless script, the
// events part of a file (groups, limits, malformed files), the runner with its chained
// requester, and the quit that runs nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "arbre_temporaire.h"
#include "campaign/armee.h"
#include "campaign/campagne.h"
#include "foundation/ecran.h"
#include "foundation/ecran_fixture.h"
#include "foundation/entrees.h"
#include "foundation/fenetre.h"
#include "foundation/objetsgfx.h"
#include "foundation/polices.h"
#include "foundation/sprites.h"
#include "platform/blitter.h"
#include "platform/plateforme.h"
#include "platform/temps.h"
#include "scene/affichage.h"
#include "scene/plans.h"
#include "shell/chefs.h"
#include "shell/conditions.h"
#include "shell/requetes.h"
#include "shell/routeur.h"
#include "shell/scenario.h"
#include "shell/victoire.h"
#include "world/grilles.h"

namespace {

class Requete : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    // Each test opens the platform once (the window's class is registered once per process).
    void TearDown() override {
        Evenements__Liberation();
        Plateforme_Fermer();
    }
    // The window, with a headless script of lines "+ms verb ..." after now.
    void Ouvrir(const std::vector<std::string>& script, bool fenetre = true, bool remiseAZero = true) {
        OptionsPlateforme o;
        if (!script.empty()) {
            std::string texte;
            for (const std::string& l : script) {
                const size_t blanc = l.find(' ');
                texte += std::to_string(1000 + std::stoul(l.substr(1, blanc - 1))) + l.substr(blanc) + "\n";
            }
            arbre.Ecrire("script.txt", texte);
            o.script = (arbre.Racine() / "script.txt").string();
        }
        ASSERT_TRUE(Plateforme_Initialiser(o));
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
        Temps_Fixer(1000);
        if (!fenetre) return;
        ASSERT_EQ(Fenetre_Creation(nullptr), 1);
        ASSERT_EQ(Polices_Creation(nullptr), 1);
        Message m;
        while (Message_Attente(&m))
            if (Message_Lire(&m)) {
                Message_Traduire(&m);
                Message_Distribuer(&m);
            }
        if (!remiseAZero) return;
        OrJoueur = 1000;
        Renforts_RemiseAZero();
    }
    int HauteurLigne() {
        int h = 0;
        PoliceSysteme* p = ContexteTexte_ChoisirPolice(EcranDC, Police14);
        Texte_Mesurer(EcranDC, "A", 1, nullptr, &h);
        ContexteTexte_ChoisirPolice(EcranDC, p);
        return h;
    }
    // The box's text area: left and top.
    static int Gauche() { return (640 - 453) / 2 + 229 - 56; }
    static int Haut() { return (480 - 314) / 2 + 157 - 123; }
};

TEST_F(Requete, LeParagrapheCoupeAuxBlancsEtPagine) {
    Ouvrir({});
    ContexteTexte_ChoisirPolice(EcranDC, Police14);
    int h = 0, l = 0;
    Texte_Mesurer(EcranDC, "A", 1, nullptr, &h);
    // One line: "//" ends the text, whatever follows.
    EXPECT_EQ(Texte__Paragraphe("Court.//suite", 0, 0, 250, 100, 0), -1);
    // Lines on line breaks: two lines in a box of two, three in a box of two.
    EXPECT_EQ(Texte__Paragraphe("a\nb//", 0, 0, 250, 2 * h, 0), -1);
    EXPECT_EQ(Texte__Paragraphe("a\nb\nc//", 0, 0, 250, 2 * h, 0), 4);
    // A line too wide is cut after its last blank.
    Texte_Mesurer(EcranDC, "mot mot", 7, &l, nullptr);
    EXPECT_EQ(Texte__Paragraphe("mot mot mot//", 0, 0, l + 1, h, 0), 8);
    // A glyph wider than the box still takes one character per line: the pages move on.
    EXPECT_EQ(Texte__Paragraphe("WW//", 0, 0, 1, h, 0), 1);
    // Pages of a long text follow one another to its end.
    std::string long_;
    for (int i = 0; i < 60; ++i) long_ += "mot ";
    long_ += "fin//";
    int page = 0, pages = 1;
    for (int r; (r = Texte__Paragraphe(long_.c_str() + page, 0, 0, 250, 3 * h, 0)) != -1 && pages < 50; ++pages) page += r;
    EXPECT_GT(pages, 1);
    EXPECT_LT(pages, 50);
}

// A page ends between two lines of the text, or two sentences of a line longer than a page; only a
// sentence longer than a page is cut where the layout cuts it. The sample's help texts, laid out
// as the box lays them out, break only there.
TEST_F(Requete, UnePageSArreteEntreDeuxLignesOuDeuxPhrases) {
    struct Cas {
        const char* texte;
        int coupure, fin;
    };
    const Cas cas[] = {
        {"Ligne une.\nLigne deux, coupee ici", 22, 11},     // back to the start of the line cut
        {"Ligne une.\nLigne deux.", 11, 11},                // a cut at a line's start stays
        {"Une phrase. Une autre, coupee ici", 25, 12},       // after the last sentence on the page
        {"Une phrase !  Puis une autre coupee", 30, 14},     // past the blanks after it
        {"Une seule phrase bien trop longue", 20, 20},        // a sentence longer than a page
    };
    for (const Cas& c : cas) EXPECT_EQ(Requester__FinDePage(c.texte, c.coupure), c.fin) << c.texte;

    const std::filesystem::path source = std::filesystem::path(MORVANE_SOURCE_DIR) / "data/Texte/Generiques";
    PoliceSysteme* avant = ContexteTexte_ChoisirPolice(EcranDC, Police14);
    const int h = HauteurLigne();
    for (const char* f : {"Aide.txt", "AideRegion.txt", "AideChateau.txt"}) {
        SCOPED_TRACE(f);
        const std::string fichier = LireFichier(source / f);
        const size_t debut = fichier.find('\n');
        ASSERT_NE(debut, std::string::npos);
        const char* texte = fichier.c_str() + debut + 1;
        int page = 0, pages = 0;
        for (int suite; (suite = Texte__Paragraphe(texte + page, 0, 0, 250, 200 - h + 1, 0)) >= 0 && pages < 20; ++pages) {
            const int fin = page + Requester__FinDePage(texte + page, suite);
            ASSERT_GT(fin, page);
            const char avantFin = texte[fin - 1];
            EXPECT_TRUE(avantFin == '\n' || avantFin == ' ') << std::string(texte + page, texte + fin);
            if (avantFin == ' ') {
                EXPECT_NE(std::string(".!?").find(texte[fin - 2]), std::string::npos);
            }
            page = fin;
        }
        EXPECT_LT(pages, 20);
    }
    ContexteTexte_ChoisirPolice(EcranDC, avant);
}

TEST_F(Requete, UnMessageSePagineEtSeFermeSurLaDernierePage) {
    std::string texte = "0\n";
    for (int i = 0; i < 40; ++i) texte += "ligne\n";
    texte += "//";
    // A Return every 100 ms: the box closes at the last page's.
    std::vector<std::string> script;
    for (int i = 1; i <= 40; ++i) script.push_back("+" + std::to_string(100 * i) + " key RETURN");
    Ouvrir(script);
    const int h = HauteurLigne();
    const uint32_t pages = static_cast<uint32_t>((40 + 200 / h - 1) / (200 / h));
    ASSERT_GE(pages, 2u);
    EXPECT_EQ(Requester__Affichage(857, texte.c_str()), 0);
    EXPECT_GE(Temps_Ticks(), 1000u + 100u * pages);
    EXPECT_LT(Temps_Ticks(), 1000u + 100u * (pages + 1));
}

// Mended: Escape on the help turned its page, as Return does; the help closes at any page on
// Escape. Another text still turns its page on Escape, and closes on its last.
TEST_F(Requete, EchapFermeLAideATouteLaPage) {
    std::string texte = "0\n";
    for (int i = 0; i < 40; ++i) texte += "ligne\n";
    texte += "//";
    arbre.Ecrire("Texte/aide.txt", texte);
    std::vector<std::string> script;
    for (int i = 1; i <= 12; ++i) script.push_back("+" + std::to_string(150 * i) + " key ESCAPE");
    Ouvrir(script);
    const int h = HauteurLigne();
    const uint32_t pages = static_cast<uint32_t>((40 + 200 / h - 1) / (200 / h));
    ASSERT_GE(pages, 2u);
    RequesterAide(857, "..\\Texte\\aide.txt");
    EXPECT_GE(Temps_Ticks(), 1150u);
    EXPECT_LT(Temps_Ticks(), 1300u);   // the first Escape
    RequesterFichier(857, "..\\Texte\\aide.txt");
    EXPECT_GE(Temps_Ticks(), 1150u + 150u * pages);
    EXPECT_LT(Temps_Ticks(), 1150u + 150u * (pages + 1));
}

// A page holds the lines that fit whole in the text area, so that its last line ends above the
// words under it (continue, previous, next): a text of twice as many lines as the area's height
// reaches into a third page when a line's height does not divide it.
TEST_F(Requete, UnePageNeTientQueDesLignesEntieres) {
    std::vector<std::string> script;
    for (int i = 1; i <= 60; ++i) script.push_back("+" + std::to_string(100 * i) + " key RETURN");
    Ouvrir(script);
    const int h = HauteurLigne();
    const int entieres = 200 / h, entamees = (200 + h - 1) / h;
    ASSERT_LT(entieres, entamees);
    const int lignes = 2 * entamees;
    const uint32_t pages = static_cast<uint32_t>((lignes + entieres - 1) / entieres);
    std::string texte = "0\n";
    for (int i = 0; i < lignes; ++i) texte += "ligne\n";
    texte += "//";
    EXPECT_EQ(Requester__Affichage(857, texte.c_str()), 0);
    EXPECT_GE(Temps_Ticks(), 1000u + 100u * pages);
    EXPECT_LT(Temps_Ticks(), 1000u + 100u * (pages + 1));
}

// The sample's help and leaders' texts are plain messages in the game's 8-bit code page: each
// reads, pages and closes on Return, and runs no event.
TEST_F(Requete, LesTextesDAideEtDesChefsDeLExempleSeLisentEtSeFerment) {
    std::vector<std::string> script;
    for (int i = 1; i <= 18 * 6; ++i) script.push_back("+" + std::to_string(100 * i) + " key RETURN");
    Ouvrir(script);
    const std::filesystem::path source = std::filesystem::path(MORVANE_SOURCE_DIR) / "data/Texte/Generiques";
    std::filesystem::create_directories(arbre.Racine() / "Texte");
    std::filesystem::copy(source, arbre.Racine() / "Texte/Generiques", std::filesystem::copy_options::recursive);
    const char* const fichiers[] = {
        "Aide.txt", "AideRegion.txt", "AideChateau.txt", "Mort_O_Region.txt", "MortTotale\\Dralmog.txt",
        "MortTotale\\Belvor.txt", "MortTotale\\Galvarre.txt", "MortTotale\\Tovrek.txt", "MortTotale\\Welmsgard.txt",
        "MortTotale\\Succube.txt", "MortLeaders\\MortDral.txt", "MortLeaders\\MortBelvor.txt",
        "MortLeaders\\MortGalv.txt", "MortLeaders\\MortSorlane.txt", "MortLeaders\\MortEbr.txt",
        "MortLeaders\\MortTovr.txt", "MortLeaders\\MortEmp.txt", "MortLeaders\\MortSuc.txt"};
    for (const char* f : fichiers) {
        SCOPED_TRACE(f);
        const std::string chemin = std::string("..\\Texte\\Generiques\\") + f;
        std::string texte;
        ASSERT_TRUE(RequesterFichier__Lecture(chemin.c_str(), &texte));
        ASSERT_GT(texte.size(), 4u);
        EXPECT_EQ(texte[0], '0');
        EXPECT_NE(texte.find("//"), std::string::npos);
        EXPECT_EQ(texte.find("\xC3"), std::string::npos);   // not UTF-8
        EXPECT_NE(texte.find_first_of("\xE0\xE2\xE7\xE8\xE9\xEA\xC9"), std::string::npos);   // accents, as bytes
        InitEvennements(chemin.c_str());
        EXPECT_EQ(TableEvennements[0][0].genre, -1);
        const uint32_t debut = Temps_Ticks();
        EXPECT_EQ(Requester__Affichage(857, texte.c_str()), 0);
        EXPECT_LT(Temps_Ticks() - debut, 600u);   // a few pages at most
    }
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << arbre.Lire("Erreur.txt");
}

TEST_F(Requete, LaReponseChoisieEstRetourneeEtLeTempsSortDesChronometres) {
    // The second answer's band starts 200 pixels below the text's top with two answers; the
    // first's 3 lines above it.
    const int y1 = Haut() + 200 + 5;
    Ouvrir({"+200 move " + std::to_string(Gauche() + 20) + " " + std::to_string(y1), "+300 click left",
            "+500 move " + std::to_string(Gauche() + 20) + " " + std::to_string(Haut() + 200 - 5), "+600 click left"});
    TableChronometres[0] = Chronometre{1000, 60000};
    EXPECT_EQ(Requester__Affichage(857, "2\nQuestion ?//\nOui//\nNon//"), 1);
    EXPECT_GE(TableChronometres[0].debut, 1300);   // the time in the box was taken out
    EXPECT_EQ(Requester__Affichage(857, "2//Oui//Non//"), 0);
}

TEST_F(Requete, LesEvenementsSeChargentParGroupeDansLeursLimites) {
    Ouvrir({}, false);   // reports go to the file only
    std::string onze = "2\nTexte//\nOk//\nNon//\n[EVENEMENTS] 12\n";
    for (int i = 0; i < 11; ++i) onze += "GAINS_OR 1\n";
    onze += "//\nPERTES_OR 7 //\n";
    arbre.Ecrire("onze.txt", onze);
    InitEvennements("..\\onze.txt");
    int n = 0;
    for (const Evennement& e : TableEvennements[0]) n += e.genre == EV_GAINS_OR;
    EXPECT_EQ(n, 10);   // the eleventh is reported and skipped
    EXPECT_EQ(TableEvennements[1][0].genre, EV_PERTES_OR);
    EXPECT_EQ(TableEvennements[1][0].valeur, 7);
    EXPECT_EQ(arbre.Lire("Erreur.txt"),
              "InitEvennements(): Trop d'événements dans un groupe : 10 au plus, la suite du groupe ignorée, ligne 16 (..\\onze.txt)");

    std::string groupes = "[EVENEMENTS] 21\n";
    for (int i = 0; i < 21; ++i) groupes += "GAINS_OR 1 //\n";
    arbre.Ecrire("groupes.txt", groupes);
    InitEvennements("..\\groupes.txt");
    EXPECT_EQ(TableEvennements[19][0].genre, EV_GAINS_OR);
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "InitEvennements(): Trop de groupes d'événements : 20 au plus, ligne 21 (..\\groupes.txt)");

    // An unknown word is said and passed over; a file without events, or cut short, loads what it
    // holds, the cut said.
    arbre.Ecrire("divers.txt", "0\nTexte sans fin\n[EVENEMENTS] 3 BIDULE GAIN_BARON GAINS_UNITES 20 2 1 IMAGE");
    InitEvennements("..\\divers.txt");
    EXPECT_EQ(arbre.Lire("Erreur.txt"),
              "InitEvennements(): Valeur manquante ou incorrecte pour IMAGE, fin du fichier après la ligne 3 (..\\divers.txt)");
    EXPECT_EQ(TableEvennements[0][0].genre, 11);
    EXPECT_EQ(TableEvennements[0][1].genre, EV_GAINS_UNITES);
    EXPECT_EQ(TableEvennements[0][1].nombres[0], 2);
    EXPECT_EQ(TableEvennements[0][1].nombres[1], 20);
    EXPECT_EQ(TableEvennements[0][2].genre, -1);
    arbre.Ecrire("vide.txt", "");
    InitEvennements("..\\vide.txt");
    EXPECT_EQ(TableEvennements[0][0].genre, -1);
}

TEST_F(Requete, LeGroupeDeLaReponseSExecuteEtUnRequesterEnChaineArreteLeGroupe) {
    arbre.Ecrire("premier.txt",
                 "1\nTexte//\nOk//\n[EVENEMENTS] 4\nGAINS_OR 500\nREQUESTER ..\\second.txt 857\nPERTES_OR 300\n"
                 "GAIN_BARON //\n");
    arbre.Ecrire("second.txt", "0\nSuite//\n[EVENEMENTS] 2 ALLIANCE 2 GAINS_UNITES 20 1 2 //\n");
    TableAttaque[0][2] = TableAttaque[2][0] = 1;
    // The chained box closes on Return.
    Ouvrir({"+100 key RETURN"});
    InitEvennements("..\\premier.txt");
    RequesterFichier__Evenements(0);
    EXPECT_EQ(OrJoueur, 1500);               // paid before the chained box
    EXPECT_EQ(TableChefs[7].present, 0);     // the rest of the outer group did not run
    EXPECT_EQ(TableAttaque[0][2], 0);        // the chained group ran
    EXPECT_EQ(AlliancesEnAttente[2], 1);
    ASSERT_EQ(NbRenforts, 1);
    EXPECT_EQ(TableRenforts[0].section, 20);
    EXPECT_EQ(TableRenforts[0].niveau, 2);
    EXPECT_EQ(TableEvennements[0][0].genre, -1);   // emptied after the run

    // GAIN_BARON alone: slot 7 with master 125.
    TableChefs[7] = Chef{0, 0, 0, 0};
    arbre.Ecrire("baron.txt", "[EVENEMENTS] 1 GAIN_BARON //");
    InitEvennements("..\\baron.txt");
    RequesterFichier__Evenements(0);
    EXPECT_EQ(TableChefs[7].present, 1);
    EXPECT_EQ(TableChefs[7].maitre, 125);
}

// A battle of the tutorial whose scenario has a text: its first frame shows the tip, which draws
// the battlefield behind its box without running the text; the text comes on the next frame. Each
// box is closed by a Return and pays its own gold, so the gold tells which box was closed when.
TEST_F(Requete, LAstuceDeLaBatailleVientAvantSesTextes) {
    arbre.Ecrire("Texte/Generiques/Astuce001.txt", "0\nUne astuce.//\n[EVENEMENTS] 1 GAINS_OR 1 //\n");
    arbre.Ecrire("Texte/recit.txt", "0\nLe recit.//\n[EVENEMENTS] 1 GAINS_OR 10 //\n");
    Ouvrir({"+200 key RETURN", "+400 key RETURN"});
    Univers__AlloueGrilles();
    ModeSceneCourant = 2;
    CampagneCourante = EtapeCampagne = 0;
    AstuceEtat = 0;
    char recit[] = "..\\Texte\\recit.txt";
    TableTextesBataille[0] = TexteBataille{865, recit};
    NbTextesBataille = 1;
    const auto image = [] {
        PlanObjet__RazAffiche();
        Scene__Affichage();
    };
    image();
    EXPECT_EQ(OrJoueur, 1001) << "the tip alone";
    EXPECT_EQ(AstuceEtat, 1);
    EXPECT_EQ(RequesterOuvert, 0);
    image();
    EXPECT_EQ(OrJoueur, 1011) << "then the text";
    EXPECT_EQ(AstuceEtat, 2);
    TableTextesBataille[0] = TexteBataille{-1, nullptr};
    NbTextesBataille = 0;
    Univers__LibereGrilles();
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << arbre.Lire("Erreur.txt");
}

// A plain box opened over a scene's last frame (a leader lost, found by the victory test) keeps
// that picture without the scene's pointer: once the mouse has moved, the only pointer is the box's.
TEST_F(Requete, UneBoiteSurLaSceneNeGardePasSonPointeur) {
    Ouvrir({"+100 move 300 450", "+300 key RETURN"});
    ASSERT_EQ(SprDll_Init(12, BLITTER_FORMAT_555, nullptr), 0);
    constexpr uint16_t POINTEUR = 0x7FE0;
    ImageBlitter fleche;
    fleche.largeur = fleche.hauteur = 4;
    fleche.pixels.assign(16, POINTEUR);
    const auto fichier = Blitter_EncoderFichier({fleche}, nullptr);
    std::vector<uint8_t> sprite(fichier.begin() + 8, fichier.end());
    NbObjetsGfx = 1400;
    for (ObjetGfx& g : TableObjetsGfx) g.chargementEchoue = 1;
    TableObjetsGfx[19].sprite = sprite.data();
    TableObjetsGfx[19].niveauOmbre = 31;
    Univers__AlloueGrilles();
    ModeSceneCourant = 2;
    AstuceEtat = 2;
    SourisX = SourisY = 20;
    PlanObjet__RazAffiche();
    Scene__Affichage();
    ASSERT_EQ(EcranTampon[21 * LargeurEcran + 21], POINTEUR);
    EXPECT_EQ(Requester__Affichage(857, "0\nUn chef est perdu.//"), 0);
    EXPECT_NE(EcranTampon[21 * LargeurEcran + 21], POINTEUR);
    EXPECT_EQ(EcranTampon[451 * LargeurEcran + 301], POINTEUR);   // the box's own, where the mouse went
    TableObjetsGfx[19].sprite = nullptr;
    for (ObjetGfx& g : TableObjetsGfx) g.chargementEchoue = 0;
    NbObjetsGfx = 0;
    Univers__LibereGrilles();
    SprDll_Free();
}

TEST_F(Requete, UnFichierMalFormeEstMontreSansDanger) {
    // A count of answers the box cannot hold, or none: reported, then shown as a plain message
    // that a Return closes.
    Ouvrir({"+100 key RETURN", "+200 key RETURN", "+300 key RETURN"});
    EXPECT_EQ(Requester__Affichage(857, "7\nSept reponses ?//"), 0);
    EXPECT_EQ(Requester__Affichage(857, ""), 0);
    EXPECT_EQ(Requester__Affichage(857, "0"), 0);   // no "//": the text ends with the file
    EXPECT_GE(Temps_Ticks(), 1300u);
    const std::string rapport = arbre.Lire("Erreur.txt");
    EXPECT_NE(rapport.find("Nombre de réponses incorrect"), std::string::npos) << rapport;
}

// The count of answers is the whole leading number and must be the answers the text holds: -1, 0,
// 4, 5 and the largest int against texts of 0, 1 and 4 answers. A good count is kept (a box of
// answers that a click on the first closes); any other is reported with the count and the
// answers found, and shows a plain message that Return closes.
TEST_F(Requete, LeNombreDeReponsesEstCeluiDuTexte) {
    const auto texte = [](const std::string& compte, int reponses) {
        std::string t = compte + "\nQuestion ?//\n";
        for (int i = 0; i < reponses; ++i) t += "Reponse " + std::to_string(i) + "//\n";
        return t + "[EVENEMENTS] 1 GAINS_OR 5 //\n";
    };
    struct Cas {
        const char* compte;
        int reponses;
        const char* rapport;   // nullptr: kept
    };
    const Cas cas[] = {
        {"0", 0, nullptr},
        {"4", 4, nullptr},
        {"1", 1, nullptr},
        {"-1", 1, "Nombre de réponses incorrect : \"-1\", un nombre de 0 à 4 attendu"},
        {"0", 1, "Nombre de réponses incorrect : 0 (1 réponse(s) dans le texte)"},
        {"4", 1, "Nombre de réponses incorrect : 4 (1 réponse(s) dans le texte)"},
        {"5", 4, "Nombre de réponses incorrect : 5 (4 réponse(s) dans le texte)"},
        {"1", 0, "Nombre de réponses incorrect : 1 (0 réponse(s) dans le texte)"},
        {"2147483647", 0, "Nombre de réponses incorrect : 2147483647 (0 réponse(s) dans le texte)"},
        {"99999999999999999999", 5, "Nombre de réponses incorrect : 99999999999999999999 (5 réponse(s) dans le texte)"},
    };
    // Each box is closed by a Return, or by a click on its first answer's band when it kept its
    // answers (answer i of d starts 3 (d - 1 - i) lines of 14 pixels above 200 pixels below the text's top).
    std::vector<std::string> script;
    for (size_t i = 0; i < std::size(cas); ++i) {
        const int t = 200 * static_cast<int>(i) + 100;
        const int d = cas[i].rapport ? 0 : std::atoi(cas[i].compte);
        if (d == 0) {
            script.push_back("+" + std::to_string(t) + " key RETURN");
            continue;
        }
        script.push_back("+" + std::to_string(t) + " move " + std::to_string(Gauche() + 20) + " " +
                         std::to_string(Haut() + 200 - 3 * 14 * (d - 1) + 5));
        script.push_back("+" + std::to_string(t + 50) + " click left");
    }
    Ouvrir(script);
    const int h = HauteurLigne();
    ASSERT_EQ(h, 14);
    for (size_t i = 0; i < std::size(cas); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(std::string(c.compte) + " " + std::to_string(c.reponses));
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        EXPECT_EQ(Requester__Affichage(857, texte(c.compte, c.reponses).c_str()), 0);
        // Closed by its own Return or click, before the next box's.
        EXPECT_LT(Temps_Ticks(), 1000u + 200u * i + 200u);
        if (c.rapport == nullptr) EXPECT_FALSE(arbre.Existe("Erreur.txt")) << arbre.Lire("Erreur.txt");
        else EXPECT_EQ(arbre.Lire("Erreur.txt"), std::string("RequesterFichier(): ") + c.rapport);
    }
}

// Each number of an events part at -1, 0, the ends of its range, one past them and the largest
// int: in range it is loaded; out of it, reported with the field and the file, and the part is
// not loaded any further.
TEST_F(Requete, LesNombresDesEvenementsSontBornes) {
    Ouvrir({}, false);
    struct Champ {
        const char* format;   // the events part with %s for the value
        const char* nom;
        int64_t min, max;
    };
    for (const Champ& c : {Champ{"[EVENEMENTS] %s GAINS_OR 1 //", "[EVENEMENTS]", 0, 200},
                           Champ{"[EVENEMENTS] 1 REQUESTER ..\\b.txt %s //", "REQUESTER", 827, 928},
                           Champ{"[EVENEMENTS] 1 GAINS_OR %s //", "GAINS_OR", 0, 100000},
                           Champ{"[EVENEMENTS] 1 PERTES_OR %s //", "PERTES_OR", 0, 100000},
                           Champ{"[EVENEMENTS] 1 ALLIANCE %s //", "ALLIANCE", 1, 4},
                           Champ{"[EVENEMENTS] 1 DEFECTION %s //", "DEFECTION", 1, 4},
                           Champ{"[EVENEMENTS] 1 GAINS_UNITES %s 1 1 //", "GAINS_UNITES (section)", 0, 599},
                           Champ{"[EVENEMENTS] 1 GAINS_UNITES 20 %s 1 //", "GAINS_UNITES (copies)", 1, 100},
                           Champ{"[EVENEMENTS] 1 GAINS_UNITES 20 1 %s //", "GAINS_UNITES (niveau)", 0, 99}}) {
        for (int64_t v : {int64_t{-1}, int64_t{0}, c.min - 1, c.min, c.max, c.max + 1, int64_t{INT32_MAX}}) {
            SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(v));
            char part[128];
            std::snprintf(part, sizeof part, c.format, std::to_string(v).c_str());
            arbre.Ecrire("ev.txt", std::string("0\nTexte//\n") + part + "\n");
            arbre.Ecrire("b.txt", "0\nb//\n");
            std::filesystem::remove(arbre.Racine() / "Erreur.txt");
            InitEvennements("..\\ev.txt");
            const bool total = std::string(c.nom) == "[EVENEMENTS]";
            if (v >= c.min && v <= c.max) {
                // A total of 0 loads nothing; above 1 the part ends before it is reached (reported).
                if (!total) {
                    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << arbre.Lire("Erreur.txt");
                    EXPECT_NE(TableEvennements[0][0].genre, -1);
                }
            } else {
                EXPECT_EQ(TableEvennements[0][0].genre, -1);
                EXPECT_EQ(arbre.Lire("Erreur.txt"), "InitEvennements(): Valeur hors limites : " + std::string(c.nom) + " " +
                                                        std::to_string(v) + " (de " + std::to_string(c.min) + " à " +
                                                        std::to_string(c.max) + "), ligne 3 (..\\ev.txt)");
            }
            Evenements__Liberation();
        }
    }
}

TEST_F(Requete, UnFichierAbsentEstSignaleEtRienNeSAffiche) {
    Ouvrir({}, false);
    RequesterFichier(857, "..\\absent.txt");
    EXPECT_NE(arbre.Lire("Erreur.txt").find("Le fichier ..\\absent.txt n'existe pas"), std::string::npos);
    // Events cut short: what was expected and where the file ended.
    arbre.Ecrire("court.txt", "0\nTexte//\n[EVENEMENTS] 2\nGAINS_OR 5\nPERTES_OR\n");
    InitEvennements("..\\court.txt");
    EXPECT_EQ(arbre.Lire("Erreur.txt"),
              "InitEvennements(): Valeur manquante ou incorrecte pour PERTES_OR, fin du fichier après la ligne 5 (..\\court.txt)");
    arbre.Ecrire("court.txt", "0\nTexte//\n[EVENEMENTS] 3\nGAINS_OR 5\nPERTES_OR 2\n");
    InitEvennements("..\\court.txt");
    EXPECT_EQ(arbre.Lire("Erreur.txt"),
              "InitEvennements(): Fin du fichier dans les événements : 3 attendu(s), 2 lu(s), fin du fichier après la ligne 5 "
              "(..\\court.txt)");
}

// A requester file is named in the reports on its text, with the line: its count of answers (the
// first line), and a text or picture its events name that is missing (left out, not shown).
TEST_F(Requete, LesFautesDUnFichierNommentSaLigne) {
    arbre.Ecrire("bienvenue.txt", "Bienvenue, commandant.//\n");
    arbre.Ecrire("suite.txt", "0\nEt ensuite.//\n[EVENEMENTS] 2\nREQUESTER ..\\absent.txt 857\nGAINS_OR 500\n//\n");
    // Each box closed by a Return: the question, the first text, the second text, the question.
    Ouvrir({"+100 key RETURN", "+300 key RETURN", "+500 key RETURN", "+700 key RETURN"});
    RequesterFichierSimple(857, "..\\bienvenue.txt");
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "RequesterFichier(): Nombre de réponses incorrect : \"Bienvenue,\", un nombre de 0 à 4 "
                                        "attendu, ligne 1 (..\\bienvenue.txt)");
    const int32_t or_ = OrJoueur;
    RequesterFichierSimple(857, "..\\suite.txt");
    EXPECT_EQ(arbre.Lire("Erreur.txt"), "InitEvennements(): Le fichier ..\\absent.txt n'existe pas, ligne 4 (..\\suite.txt)");
    EXPECT_EQ(OrJoueur, or_ + 500);   // the group's other events are run
}

// The events part is not the box's text: a long path its events name is neither said nor cut,
// while a long word of the message before it still is.
TEST_F(Requete, LesCheminsDesEvenementsNeSontPasDesMotsDeLaBoite) {
    const std::string chemin = "..\\Texte\\Campagnes\\Morvane\\Region12\\SuiteDeLaMissionDuNord.txt";
    arbre.Ecrire("Texte/Campagnes/Morvane/Region12/SuiteDeLaMissionDuNord.txt", "0\nSuite.//\n");
    const std::string evenements = "[EVENEMENTS] 1\nREQUESTER " + chemin + " 857\n//\n";
    arbre.Ecrire("suite.txt", "0\nEt ensuite.//\n" + evenements);
    arbre.Ecrire("long.txt", "0\n" + std::string(50, 'A') + "//\n" + evenements);
    Ouvrir({}, false);
    std::string texte;
    ASSERT_TRUE(RequesterFichier__Lecture("..\\suite.txt", &texte));
    EXPECT_NE(texte.find(chemin), std::string::npos);
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << arbre.Lire("Erreur.txt");
    InitEvennements("..\\suite.txt");
    ASSERT_EQ(TableEvennements[0][0].genre, EV_REQUESTER);
    EXPECT_EQ(std::string(TableEvennements[0][0].fichier), chemin);
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << arbre.Lire("Erreur.txt");

    ASSERT_TRUE(RequesterFichier__Lecture("..\\long.txt", &texte));
    EXPECT_EQ(texte.substr(0, 42), "0\n" + std::string(39, 'A') + "\x85");   // "…" in the game's code page
    EXPECT_NE(texte.find(chemin), std::string::npos);
    EXPECT_NE(arbre.Lire("Erreur.txt").find("Mot trop long pour la bo\xEEte : AAAA"), std::string::npos);
}

TEST_F(Requete, QuitterDansLaBoiteNExecuteAucunEvenement) {
    arbre.Ecrire("or.txt", "0\nDe l'or.//\n[EVENEMENTS] 1 GAINS_OR 500 //\n");
    Ouvrir({"+100 quit"});
    RequesterFichier(857, "..\\or.txt");
    EXPECT_EQ(OrJoueur, 1000);
    EXPECT_EQ(QuitterJeu, 1);
}

}  // namespace
