// The stand-alone load screen run whole on timed input: a click on a used slot's row chooses
// it, a click on an empty one does not, a damaged slot is reported, Escape closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emplacement_essai.h"
#include "menu_fixture.h"
#include "foundation/entrees.h"
#include "frontend/menu_charger.h"
#include "frontend/sauvegardes.h"
#include "platform/plateforme.h"

namespace {

class MenuChargerTest : public MenuEcran {
  protected:
    void SetUp() override {
        MenuEcran::SetUp();
        if (HasFatalFailure()) return;
        QuitterJeu = 0;
        arbre.Ecrire("Sauvegarde/NOMS.TXT", "_101_\n_101_\nTrois\n_101_\n_101_\nSix\n_101_\n_101_\n_101_\n_101_\n");
        for (int slot : {2, 5}) EcrireEmplacementEssai(arbre, slot, arbre.Lire("ini/variablesDebutMorvane.txt"));
    }
    // A click on row i of the list (the panel is centred on the 640 x 480 screen).
    static std::string Ligne(int i) {
        const ZoneMenu& r = LignesListe[static_cast<size_t>(i)];
        return "move " + std::to_string((640 - 458) / 2 + r.x + 10) + " " + std::to_string((480 - 314) / 2 + r.y + 10) +
               ";click left";
    }
    // Runs the screen on the player's input, a step every 200 ms (events of a step, split by ";",
    // at the same moment); a quit last ends it should the input miss.
    int Lancer(const std::vector<std::string>& pas) {
        std::string script;
        int t = 200;
        for (const std::string& p : pas) {
            for (size_t debut = 0, fin; debut <= p.size(); debut = fin + 1) {
                fin = std::min(p.find(';', debut), p.size());
                script += std::to_string(t) + " " + p.substr(debut, fin - debut) + "\n";
            }
            t += 200;
        }
        script += std::to_string(t) + " quit\n";
        arbre.Ecrire("script.txt", script);
        OptionsPlateforme options;
        options.script = (arbre.Racine() / "script.txt").string();
        if (!Plateforme_Initialiser(options)) return -2;
        return MenuCharger();
    }
};

TEST_F(MenuChargerTest, UnClicSurUneCaseOccupeeLaChoisit) {
    NbBoutonsMenu = 7;
    EXPECT_EQ(Lancer({Ligne(0), Ligne(2)}), 2);   // the empty first row does nothing
    EXPECT_EQ(QuitterJeu, 0);
    EXPECT_EQ(NbBoutonsMenu, 7);   // the widgets of a menu underneath are given back
    EXPECT_STREQ(NomsSauvegardes[2], "Trois");
    EXPECT_STREQ(NomsSauvegardes[0], TexteInterface(20));
}

TEST_F(MenuChargerTest, EchapFerme) {
    EXPECT_EQ(Lancer({Ligne(1), "key ESCAPE", Ligne(2)}), -1);   // the last click is never reached
    EXPECT_EQ(QuitterJeu, 0);
}

// Return chooses the selected slot when it is used; the arrows move the selection.
TEST_F(MenuChargerTest, EntreeSurLaSelection) {
    EXPECT_EQ(Lancer({"key RETURN", "key DOWN", "key DOWN", "key DOWN", "key DOWN", "key DOWN", "key RETURN"}), 5);
}

// A slot whose game cannot be taken up is reported (its box answered with Return) and the screen
// stays: a whole one is chosen next.
TEST_F(MenuChargerTest, UnEmplacementAbimeEstSignaleEtLEcranReste) {
    arbre.Ecrire("Sauvegarde/sauvegarde03/posreg.txt", "1,2\n");
    EXPECT_EQ(Lancer({Ligne(2), "key RETURN", "key DOWN", "key DOWN", "key DOWN", "key RETURN"}), 5);
    EXPECT_EQ(QuitterJeu, 0);
}

// A quit message closes it with -1 and goes on to the loops outside.
TEST_F(MenuChargerTest, UnMessageDeFinLeFerme) {
    EXPECT_EQ(Lancer({}), -1);
    EXPECT_EQ(QuitterJeu, 1);
}

}  // namespace
