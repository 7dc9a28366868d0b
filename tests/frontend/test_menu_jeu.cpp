// The in-game menu's states driven turn by turn: closing, leaving, saving into a named slot and
// loading one, and which buttons show in which scene.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "emplacement_essai.h"
#include "menu_fixture.h"
#include "campaign/region.h"
#include "frontend/menu_jeu.h"
#include "foundation/son.h"
#include "frontend/sauvegardes.h"
#include "foundation/ecran.h"
#include "campaign/campagne.h"
#include "scene/carte_reduite.h"
#include "scene/survol.h"
#include "shell/demarrage.h"
#include "shell/trame.h"

namespace {

enum { SAUVER = 0, CHARGER = 1, OPTIONS = 2, QUITTER = 3 };

class MenuJeuTest : public MenuEcran {
  protected:
    int resultat = 0;
    void SetUp() override {
        MenuEcran::SetUp();
        if (HasFatalFailure()) return;
        ModeSceneCourant = 1;
        ChargementSauvegarde = 0;
        RoutageOn = 0;
        MorvaneCode = 0;
    }
    // One turn of the menu's loop; true once it has ended.
    bool Tour() {
        Temps_Avancer(66);
        return MenuJeu__Tour(&resultat);
    }
    bool JusquaEtat(int32_t etat, int n = 60) {
        for (int i = 0; i < n && MenuJeuEtat != etat; ++i)
            if (Tour()) return false;
        return MenuJeuEtat == etat;
    }
    bool JusquaFinMenu(int n = 60) {
        for (int i = 0; i < n; ++i)
            if (Tour()) return true;
        return false;
    }
    bool ClicW(int i) {
        const BoutonMenu& b = BoutonsMenu[static_cast<size_t>(i)];
        return ClicEn(b.x + b.largeur / 2, b.y + b.hauteur / 2);
    }
    bool ClicEn(int x, int y) {
        SourisX = x;
        SourisY = y;
        ClicGauche = 1;
        return Tour();
    }
    // A click on zone z of the open panel.
    bool ClicPanneau(const ZoneMenu& z) { return ClicEn(PanneauOrigine.x + z.x + 2, PanneauOrigine.y + z.y + 2); }
    bool ToucheJ(int32_t& drapeau) {
        drapeau = 1;
        return Tour();
    }
    void Ouvrir() {
        MenuJeu__Preparation();
        ASSERT_TRUE(JusquaEtat(0));
    }
};

// In battle only the options and leave buttons come in; Escape closes the menu (-1).
TEST_F(MenuJeuTest, EnBatailleOptionsEtQuitterSeulement) {
    ModeSceneCourant = 2;
    MenuJeu__Preparation();
    EXPECT_EQ(NbBoutonsMenu, 8);
    EXPECT_STREQ(BoutonsMenu[SAUVER].texte, TexteInterface(41));
    EXPECT_STREQ(BoutonsMenu[7].texte, TexteInterface(46));
    ASSERT_TRUE(JusquaEtat(0));
    EXPECT_EQ(BoutonsMenu[SAUVER].x, 640);
    EXPECT_EQ(BoutonsMenu[CHARGER].x, 640);
    EXPECT_EQ(BoutonsMenu[OPTIONS].x, 320);
    EXPECT_EQ(BoutonsMenu[QUITTER].y, 480 - 75);
    // A click where the save button would be does nothing.
    SourisX = 639;
    SourisY = 480 - 225 + 10;
    ClicGauche = 1;
    Tour();
    EXPECT_EQ(MenuJeuEtat, 0);
    ToucheJ(ToucheEchap);
    EXPECT_EQ(MenuJeuEtat, 1);
    ASSERT_TRUE(JusquaFinMenu());
    EXPECT_EQ(resultat, -1);
}

// Leaving: Cancel in the quit box brings every button back; OK ends the menu with 2.
TEST_F(MenuJeuTest, QuitterAvecConfirmation) {
    Ouvrir();
    for (int i = SAUVER; i <= QUITTER; ++i) EXPECT_EQ(BoutonsMenu[static_cast<size_t>(i)].x, 320) << i;
    ClicW(QUITTER);
    ASSERT_TRUE(JusquaEtat(603));
    ClicPanneau(ZONE_BOITE_ANNULER);
    ASSERT_TRUE(JusquaEtat(0));
    for (int i = 0; i < PAS_GLISSEMENT; ++i) Tour();   // the buttons slide back in
    for (int i = SAUVER; i <= QUITTER; ++i) {
        EXPECT_EQ(BoutonsMenu[static_cast<size_t>(i)].x, 320) << i;
        EXPECT_EQ(BoutonsMenu[static_cast<size_t>(i)].y, 480 - 225 + 50 * i) << i;
    }
    ClicW(QUITTER);
    ASSERT_TRUE(JusquaEtat(603));
    EXPECT_FALSE(ClicPanneau(ZONE_BOITE_OK));
    ASSERT_TRUE(JusquaFinMenu());
    EXPECT_EQ(resultat, 2);
}

// In battle and in the castle, while the minimap shows at the view's lower right, options and
// leave stand clear of its frame at every battle resolution, 50 pixels apart as usual, and come
// back there when the quit box is cancelled; with the minimap hidden, and on the region map (where
// Tab shows the regiment's panel instead), they keep their rows.
TEST_F(MenuJeuTest, OptionsEtQuitterLaissentVoirLaCarteReduite) {
    struct Cas {
        int largeur, hauteur;
    };
    for (const Cas c : {Cas{640, 480}, Cas{800, 600}, Cas{1024, 768}, Cas{1152, 864}}) {
        ASSERT_EQ(Ecran_ModeVideo(c.largeur, c.hauteur), 1);
        // The minimap's frame at the view's lower right: the view is whole 48-pixel squares.
        CarteReduiteY = c.hauteur / 48 * 48 - 120;
        for (const int mode : {2, 0, 1})
            for (const int visible : {1, 0}) {
                SCOPED_TRACE(std::to_string(c.largeur) + " mode " + std::to_string(mode) + " carte " + std::to_string(visible));
                ModeSceneCourant = mode;
                CarteReduiteVisible = visible;
                Ouvrir();
                const BoutonMenu& options = BoutonsMenu[OPTIONS];
                const BoutonMenu& quitter = BoutonsMenu[QUITTER];
                EXPECT_EQ(quitter.y - options.y, 50);
                if (mode != 1 && visible) {
                    EXPECT_LE(quitter.y + quitter.hauteur, CarteReduiteY);
                    EXPECT_GT(options.y, 43 + options.hauteur);   // below the place a chosen button goes to
                } else {
                    EXPECT_EQ(quitter.y, c.hauteur - 75);
                }
                const int y = quitter.y;
                ClicW(QUITTER);
                ASSERT_TRUE(JusquaEtat(603));
                ClicPanneau(ZONE_BOITE_ANNULER);
                ASSERT_TRUE(JusquaEtat(0));
                for (int i = 0; i < PAS_GLISSEMENT; ++i) Tour();
                EXPECT_EQ(quitter.y, y);
                ToucheJ(ToucheEchap);
                ASSERT_TRUE(JusquaFinMenu());
            }
    }
    ASSERT_EQ(Ecran_ModeVideo(640, 480), 1);
}

// A click made while the quit box slides in waits for the box and answers it there; a click in
// the slide that follows the choice (its own second click) is dropped. The same for the options
// button while the buttons slide back after the options panel closed.
TEST_F(MenuJeuTest, UnClicPendantLeGlissementAttendLaBoite) {
    ModeSceneCourant = 2;
    const int okX = (640 - 448) / 2 + ZONE_BOITE_OK.x + 2, okY = (480 - 166) / 2 + ZONE_BOITE_OK.y + 2;
    Ouvrir();
    ClicW(QUITTER);
    ASSERT_EQ(MenuJeuEtat, 600);
    ClicEn(okX, okY);   // the choice's own second click: dropped
    ASSERT_TRUE(JusquaEtat(603));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Tour());
    ClicPanneau(ZONE_BOITE_ANNULER);
    ASSERT_TRUE(JusquaEtat(0));

    ClicW(QUITTER);
    ASSERT_TRUE(JusquaEtat(601));
    EXPECT_FALSE(ClicEn(okX, okY));   // the box is still on its way
    EXPECT_EQ(MenuJeuEtat, 601);
    ASSERT_TRUE(JusquaFinMenu());     // kept, it answers the box as soon as it is in place
    EXPECT_EQ(resultat, 2);

    Ouvrir();
    ClicW(OPTIONS);
    ASSERT_TRUE(JusquaEtat(303));
    ToucheJ(ToucheEchap);
    ASSERT_TRUE(JusquaEtat(305));
    const BoutonMenu& options = BoutonsMenu[OPTIONS];
    ClicEn(options.cibleX + 40, options.cibleY + 10);
    ASSERT_TRUE(JusquaEtat(300));   // the options open again without a second click
}

// Each 40 ms of the clock is a step of the menu: a frame that took longer runs the steps due
// (drawing the last), so that a slide takes as long however slow the frames; a long stall makes
// up one slide at most.
TEST(MenuJeuPas, LesPasSuiventLHorloge) {
    struct Cas {
        uint32_t retard;
        int pas;
        uint32_t prochain;   // after the call, from the time the step was due
    };
    for (const Cas c : {Cas{0, 1, 40}, Cas{39, 1, 40}, Cas{40, 2, 80}, Cas{130, 4, 160}, Cas{239, 6, 240},
                        Cas{240, PAS_GLISSEMENT, 240 + 40}, Cas{100000, PAS_GLISSEMENT, 100000 + 40},
                        Cas{0xFFFFFFF0u, 1, 40}}) {
        SCOPED_TRACE(c.retard);
        uint32_t prochain = 5000;
        EXPECT_EQ(MenuJeu__PasDus(&prochain, 5000 + c.retard), c.pas);
        EXPECT_EQ(prochain, 5000 + c.prochain);
    }
}

// A slow frame's steps land the widgets where as many frames would: the quit box in place 18
// steps (720 ms) after the choice, whatever the number of frames drawn.
TEST_F(MenuJeuTest, DesPasGroupesDonnentLesMemesPositions) {
    ModeSceneCourant = 2;
    Ouvrir();
    ClicW(QUITTER);
    ASSERT_EQ(MenuJeuEtat, 600);
    EXPECT_FALSE(MenuJeu__Tour(&resultat, 18));
    EXPECT_EQ(MenuJeuEtat, 603);
    EXPECT_EQ(BoutonsMenu[7].x, (640 - 448) / 2);
    EXPECT_EQ(BoutonsMenu[7].y, (480 - 166) / 2);
    EXPECT_EQ(BoutonsMenu[QUITTER].y, 43);
}

// In a battle, the options confirmed with OK are written at once; the menu goes on.
TEST_F(MenuJeuTest, LesOptionsConfirmeesSontEcritesAussitot) {
    ModeSceneCourant = 2;
    VolumeSons = 60;
    Ouvrir();
    ClicW(OPTIONS);
    ASSERT_TRUE(JusquaEtat(303));
    OptionLigne = 2;
    ToucheJ(ToucheGauche);
    ToucheJ(ToucheGauche);
    EXPECT_EQ(VolumeSons, 58);
    EXPECT_FALSE(arbre.Existe("ini/Configuration.ini"));
    ClicPanneau(ZONE_OK);
    EXPECT_EQ(MenuJeuEtat, 304);
    const std::string configuration = arbre.Lire("ini/Configuration.ini");
    EXPECT_EQ(configuration.substr(0, configuration.find("\n58\n") + 4),
              std::to_string(CampagneCommencee) + "\n" + std::to_string(ResolutionLargeur) + "\n" +
                  std::to_string(ResolutionHauteur) + "\n58\n")
        << configuration;
    EXPECT_TRUE(arbre.Existe("ini/DOZOZADO.DAT"));
    ASSERT_TRUE(JusquaEtat(0));
}

// The menu's own loop takes every waiting message before each frame: a click (the motion, the
// press and the release) acts on the first frame after it. A quit that comes on the frame after
// finds the leaving begun one frame before, its wait not yet counted down.
TEST_F(MenuJeuTest, UnClicAgitDesLaTrameSuivante) {
    ModeSceneCourant = 2;
    arbre.Ecrire("script.txt", "500 move 480 422\n500 click left\n560 quit\n");
    OptionsPlateforme options;
    options.script = (arbre.Racine() / "script.txt").string();
    ASSERT_TRUE(Plateforme_Initialiser(options));
    EXPECT_EQ(MenuJeu(), -1);
    EXPECT_EQ(QuitterJeu, 1);
    EXPECT_EQ(MenuJeuEtat, 600);
    EXPECT_EQ(MenuJeuDecompte, PAS_GLISSEMENT);
}

// Mended: a right click given to the menu over a battle was left for the battle, which ordered a
// move at the pointer once the menu closed. The menu forgets it.
TEST_F(MenuJeuTest, UnClicDroitDonneAuMenuNeResortPas) {
    ModeSceneCourant = 2;
    arbre.Ecrire("script.txt", "300 move 100 100\n300 click right\n1500 key ESCAPE\n5000 quit\n");
    OptionsPlateforme options;
    options.script = (arbre.Racine() / "script.txt").string();
    ASSERT_TRUE(Plateforme_Initialiser(options));
    EXPECT_EQ(MenuJeu(), -1);
    EXPECT_EQ(QuitterJeu, 0);
    EXPECT_EQ(ClicDroitEtat, 0);
    EXPECT_EQ(BoutonDroit, 0);
}

class MenuJeuSauvegarde : public MenuJeuTest {
  protected:
    void SetUp() override {
        MenuJeuTest::SetUp();
        if (HasFatalFailure()) return;
        arbre.Ecrire("tmp/Joueur0/entete_armee.txt", "nbRegiments 0\n");
        arbre.Ecrire("tmp/Joueur0/uniques.txt", "Nombre de lieux uniques : 0\n");
        // A game's variables, every one of them, as a save takes them.
        arbre.Ecrire("ini/variables.txt", arbre.Lire("ini/variablesDebutMorvane.txt"));
        CopierRegionEssai(arbre);
        CarteRegionCourante = nullptr;
        NbRegimentsRegion = 0;
        NbRegimentsNmi = 0;
        CampagneCourante = 0;
        EtapeCampagne = 0;
    }
    std::string Noms() const { return arbre.Lire("Sauvegarde/NOMS.TXT"); }
};

// A first click selects a row, a second starts typing its name from the text shown; at most 29
// characters; Return saves the slot, then its name.
TEST_F(MenuJeuSauvegarde, NommerEtSauverUnEmplacement) {
    Ouvrir();
    ClicW(SAUVER);
    ASSERT_TRUE(JusquaEtat(103));
    EXPECT_EQ(PanneauOrigine.x, 91);
    ClicPanneau(LignesListe[1]);
    EXPECT_EQ(MenuJeuEtat, 103);
    EXPECT_EQ(SauvegardeSelection, 1);
    ClicPanneau(LignesListe[1]);
    ASSERT_EQ(MenuJeuEtat, 104);
    // Escape while typing: nothing is written.
    const std::string avant = Noms();
    TaperTouche('x');
    Tour();
    ToucheJ(ToucheEchap);
    EXPECT_EQ(Noms(), avant);
    EXPECT_FALSE(arbre.Existe("Sauvegarde/sauvegarde02"));
    ASSERT_TRUE(JusquaEtat(0));

    ClicW(SAUVER);
    ASSERT_TRUE(JusquaEtat(103));
    ToucheJ(ToucheBas);
    ToucheJ(ToucheEntree);
    ASSERT_EQ(MenuJeuEtat, 104);
    EXPECT_EQ(SaisieEnCours, 1);
    for (size_t i = 0; i < std::strlen(TexteInterface(20)); ++i) {
        TaperTouche(8);
        Tour();
    }
    for (int i = 0; i < 40; ++i) {
        TaperTouche(static_cast<char>('a' + i % 26));
        Tour();
    }
    ToucheJ(ToucheEntree);
    EXPECT_EQ(SaisieEnCours, 0);
    EXPECT_EQ(MenuJeuEtat, 105);
    EXPECT_STREQ(NomsSauvegardes[1], "abcdefghijklmnopqrstuvwxyzabc");
    EXPECT_TRUE(arbre.Existe("Sauvegarde/sauvegarde02/zekinfo.txt"));
    EXPECT_EQ(Noms().substr(0, 45), "_101_\r\nabcdefghijklmnopqrstuvwxyzabc\r\n_101_\r\n");
    ASSERT_TRUE(JusquaEtat(0));
}

// The name box keeps every key typed, however many come between two of the menu's frames (keys
// 20 ms apart, frames 66 ms apart), and none pressed before it opened.
TEST_F(MenuJeuSauvegarde, LeNomGardeChaqueTouche) {
    Ouvrir();
    ClicW(SAUVER);
    ASSERT_TRUE(JusquaEtat(103));
    ToucheFenetre('9');
    ToucheJ(ToucheEntree);
    ASSERT_EQ(MenuJeuEtat, 104);
    std::vector<uint32_t> touches(std::strlen(NomsSauvegardes[0]), TOUCHE_RETOUR_ARRIERE);
    for (uint32_t vk : {uint32_t{'1'}, uint32_t{'2'}, uint32_t{'3'}, uint32_t{'4'}, uint32_t{TOUCHE_ENTREE}}) touches.push_back(vk);
    TaperAuRythme(touches, [this] { MenuJeu__Tour(&resultat); });
    Tour();
    EXPECT_EQ(MenuJeuEtat, 105);
    EXPECT_STREQ(NomsSauvegardes[0], "1234");
}

// Mended: an empty slot's name started as the empty-slot text, and the keys were appended to it
// ("Emplacement videPartie"). It starts empty; a used slot's name is proposed, selected: the first
// key replaces it, Return alone keeps it. A key past the 29 characters shows the refusal sign.
TEST_F(MenuJeuSauvegarde, UnNomCommenceVideOuProposeSelectionne) {
    const auto nommer = [&](int rangee, const std::string& touches) {
        ClicW(SAUVER);
        ASSERT_TRUE(JusquaEtat(103));
        ClicPanneau(LignesListe[static_cast<size_t>(rangee)]);
        ClicPanneau(LignesListe[static_cast<size_t>(rangee)]);
        ASSERT_EQ(MenuJeuEtat, 104);
        for (char c : touches) {
            TaperTouche(c);
            Tour();
        }
        ToucheJ(ToucheEntree);
        ASSERT_TRUE(JusquaEtat(0));
    };
    Ouvrir();
    nommer(0, "Partie");
    EXPECT_STREQ(NomsSauvegardes[0], "Partie");
    nommer(0, "");
    EXPECT_STREQ(NomsSauvegardes[0], "Partie");
    nommer(0, "Bis");
    EXPECT_STREQ(NomsSauvegardes[0], "Bis");
    // Thirty keys into an empty slot: the thirtieth finds no room and shows the refusal sign.
    ClicW(SAUVER);
    ASSERT_TRUE(JusquaEtat(103));
    ClicPanneau(LignesListe[1]);
    ClicPanneau(LignesListe[1]);
    for (int i = 0; i < 29; ++i) {
        TaperTouche('x');
        Tour();
    }
    EXPECT_FALSE(Saisie_Refus());
    TaperTouche('y');
    Tour();
    EXPECT_TRUE(Saisie_Refus());
    ToucheJ(ToucheEntree);
    EXPECT_STREQ(NomsSauvegardes[1], std::string(29, 'x').c_str());
    EXPECT_EQ(Noms().substr(0, 14), "Bis\r\nxxxxxxxxx");
}

// A name's limit is its drawn width as well as its length: wide letters stop short of the row's
// end (the refusal sign shows) while typing and in the list; a name read from the names file is
// cleaned of what no name entry takes and cut at the row's width.
TEST_F(MenuJeuSauvegarde, UnNomLargeResteDansSaRangee) {
    const std::string larges(32, 'W');
    arbre.Ecrire("Sauvegarde/NOMS.TXT", "\x01Un\tdeux\x7F\x81\r\n" + larges + "\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\n_101_\r\n"
                                        "_101_\r\n_101_\r\n_101_\r\n");
    Ouvrir();
    ClicW(SAUVER);
    ASSERT_TRUE(JusquaEtat(103));
    EXPECT_STREQ(NomsSauvegardes[0], "Undeux");
    const std::string lu = NomsSauvegardes[1];
    EXPECT_LT(lu.size(), larges.size());
    EXPECT_GT(lu.size(), 10u);
    EXPECT_EQ(lu.find_first_not_of('W'), std::string::npos);
    EXPECT_TRUE(ListeSauvegardes__NomTient(lu.c_str()));
    // The band of row 2 between the widest name's end and the list's arrows, as drawn empty.
    const ZoneMenu& r = LignesListe[2];
    const auto bande = [&] {
        std::vector<uint16_t> pixels;
        const int x0 = PanneauOrigine.x + r.x + 32 + LARGEUR_NOM_SAUVEGARDE, x1 = PanneauOrigine.x + ZONE_FLECHE_HAUT.x;
        for (int y = PanneauOrigine.y + r.y + 4; y < PanneauOrigine.y + r.y + r.hauteur - 4; ++y)
            pixels.insert(pixels.end(), EcranTampon + y * 640 + x0, EcranTampon + y * 640 + x1);
        return pixels;
    };
    ClicPanneau(LignesListe[2]);
    ClicPanneau(LignesListe[2]);
    ASSERT_EQ(MenuJeuEtat, 104);
    Tour();
    const std::vector<uint16_t> vide = bande();
    bool refus = false;
    for (int i = 0; i < 29; ++i) {
        TaperTouche('W');
        Tour();
        refus = refus || Saisie_Refus();
        const auto b = bande();
        for (size_t k = 0; k < b.size(); ++k)
            if (b[k] != vide[k]) ADD_FAILURE() << i << " x+" << k % 5 << " y+" << k / 5;
    }
    EXPECT_TRUE(refus);
    ToucheJ(ToucheEntree);
    const std::string nom = NomsSauvegardes[2];
    EXPECT_GT(nom.size(), 10u);
    EXPECT_LT(nom.size(), 29u);
    EXPECT_TRUE(ListeSauvegardes__NomTient(nom.c_str()));
    EXPECT_EQ(Noms().substr(0, 8), "Undeux\r\n");
    ASSERT_TRUE(JusquaEtat(0));
}

// The list's arrows move the slots shown; the selection stays on its row, so Return never saves
// into a slot the player cannot see.
TEST_F(MenuJeuSauvegarde, LesFlechesGardentLaSelectionVisible) {
    Ouvrir();
    ClicW(SAUVER);
    ASSERT_TRUE(JusquaEtat(103));
    ClicPanneau(LignesListe[2]);
    for (int i = 0; i < 9; ++i) ClicPanneau(ZONE_FLECHE_BAS);
    EXPECT_EQ(SauvegardePremiere, 6);
    EXPECT_EQ(SauvegardeSelection, 8);
    ClicPanneau(ZONE_FLECHE_HAUT);
    EXPECT_EQ(SauvegardePremiere, 5);
    EXPECT_EQ(SauvegardeSelection, 7);
    ToucheJ(ToucheEntree);
    ToucheJ(ToucheEntree);
    EXPECT_TRUE(arbre.Existe("Sauvegarde/sauvegarde08"));
}

// Mended: the button that slides to the top as the save or load list's title covered the lower
// half of the region map's gold digits, and the name being typed was red, the colour of a refused
// key elsewhere. The gold plaque stays whole over the title in both lists; the name is typed in
// the white of the list's names.
TEST_F(MenuJeuSauvegarde, LesListesLaissentLOrEntierEtLeNomTapeEnBlanc) {
    OrAffiche = 2500;
    const size_t n = static_cast<size_t>(LargeurEcran) * static_cast<size_t>(HauteurEcran);
    std::fill(EcranTampon, EcranTampon + n, uint16_t{0});
    PanneauInfo__Or();
    const std::vector<uint16_t> plaque(EcranTampon, EcranTampon + n);
    const auto orEntier = [&] {
        int compares = 0;
        for (size_t i = 0; i < n; ++i) {
            if (plaque[i] == 0) continue;
            ++compares;
            if (EcranTampon[i] != plaque[i]) return false;
        }
        return compares > 500;
    };
    Ouvrir();
    ClicW(SAUVER);
    ASSERT_TRUE(JusquaEtat(103));
    // The title stands where the gold is.
    EXPECT_LT(BoutonsMenu[SAUVER].y, 31 + 28);
    EXPECT_TRUE(orEntier());
    ToucheJ(ToucheEntree);
    ASSERT_EQ(MenuJeuEtat, 104);
    for (char c : std::string("Partie")) {
        TaperTouche(c);
        Tour();
    }
    EXPECT_TRUE(orEntier());
    // The typed name's row: white letters, none red.
    const ZoneMenu& r = LignesListe[static_cast<size_t>(SauvegardeLigne)];
    int blancs = 0, rouges = 0;
    for (int y = PanneauOrigine.y + r.y; y < PanneauOrigine.y + r.y + r.hauteur; ++y)
        for (int x = PanneauOrigine.x + r.x; x < PanneauOrigine.x + r.x + r.largeur; ++x) {
            const uint16_t p = EcranTampon[y * LargeurEcran + x] & 0x7FFF;
            blancs += p == 0x7FFF;
            rouges += p == 0x7C00;
        }
    EXPECT_GT(blancs, 20);
    EXPECT_EQ(rouges, 0);
    ToucheJ(ToucheEchap);
    ASSERT_TRUE(JusquaEtat(0));
    ClicW(CHARGER);
    ASSERT_TRUE(JusquaEtat(203));
    EXPECT_LT(BoutonsMenu[CHARGER].y, 31 + 28);
    EXPECT_TRUE(orEntier());
}

// Loading: the list is titled as a load; an empty slot is said so in a box (which takes the Return
// queued for it) and the list closes; a whole slot ends the menu with 1 and routes to the region
// map; a damaged one is reported and the menu goes on.
TEST_F(MenuJeuSauvegarde, ChargerUnEmplacement) {
    arbre.Ecrire("Sauvegarde/NOMS.TXT", "_101_\n_101_\nTrois\n_101_\n_101_\n_101_\n_101_\n_101_\n_101_\n_101_\n");
    EcrireEmplacementEssai(arbre, 2, LireFichier(arbre.Racine() / "ini" / "variablesDebutMorvane.txt"));
    arbre.Ecrire("Sauvegarde/sauvegarde03/zekinfo.txt", "1\n2\n");
    Ouvrir();
    EXPECT_STREQ(BoutonsMenu[5].texte, TexteInterface(14));
    EXPECT_STREQ(BoutonsMenu[4].texte, TexteInterface(45));
    ClicW(CHARGER);
    ASSERT_TRUE(JusquaEtat(203));
    Plateforme_InjecterTouche(TOUCHE_ENTREE, true);
    ToucheJ(ToucheEntree);
    Message m;
    EXPECT_FALSE(Message_Attente(&m));
    EXPECT_EQ(MenuJeuEtat, 205);
    ASSERT_TRUE(JusquaEtat(0));
    ClicW(CHARGER);
    ASSERT_TRUE(JusquaEtat(203));
    ToucheJ(ToucheBas);
    ToucheJ(ToucheBas);
    ToucheJ(ToucheEntree);
    EXPECT_EQ(MenuJeuEtat, 204);
    // The report's box, answered.
    Plateforme_InjecterTouche(TOUCHE_ENTREE, true);
    ASSERT_TRUE(JusquaEtat(0));
    EXPECT_EQ(ChargementSauvegarde, 0);
    EXPECT_EQ(RoutageOn, 0);

    arbre.Ecrire("Sauvegarde/sauvegarde03/zekinfo.txt", ZekinfoEssai());
    ClicW(CHARGER);
    ASSERT_TRUE(JusquaEtat(203));
    ToucheJ(ToucheBas);
    ToucheJ(ToucheBas);
    ToucheJ(ToucheEntree);
    ASSERT_TRUE(JusquaFinMenu());
    EXPECT_EQ(resultat, 1);
    EXPECT_EQ(ChargementSauvegarde, 1);
    EXPECT_EQ(SauvegardeACharger, 2);
    EXPECT_EQ(ModeSceneCourant, 1);
    EXPECT_EQ(MorvaneCode, 2);
    EXPECT_EQ(RoutageOn, 1);
}

}  // namespace
