// The hero's fall in a battle against an enemy regiment, played by the program headless on the
// Lumiere's campaign: the game saved on the region map, the first company (the hero at its head)
// sent at a strong regiment beside it and killed to the last man. The fall is told (its text, the
// hero's mark on the results) and ends the campaign: the main menu, not the region map; the
// working copy's company fell with him. Then, in a second run, the save loaded from the main menu:
// the region map with the company, the hero in its file and in the save's leaders, and the castle
// showing him as the save left him.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "capture_texte.h"
#include "foundation/ecran_fixture.h"
#include "foundation/polices.h"
#include "foundation/sprites.h"
#include "frontend/localisation.h"
#include "jeu_temporaire.h"
#include "platform/texte.h"
#include "scene/panneau.h"
#include "scene/survol.h"
#include "shell/requetes.h"

namespace {

// New campaign, the Lumiere's (campaigns unlocked); its opening text closed; the in-game menu's
// Save, the third slot named "avant", the menu closed. Two ends of turn: the regiment beside the
// company walks into it and the battle opens. Its tip closed, the minimap shown, the company
// selected and sent towards the enemy's edge by a right click on the minimap, C keeping the view
// on it. The fall's text, then the results, each closed by Return; the main menu; quit.
std::string Chute() {
    std::string s =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
        "10500 move 400 272\n10600 down left\n10700 up left\n12500 move 400 422\n12600 down left\n12700 up left\n"
        "18500 key RETURN\n19500 capture 01-region\n"
        "20000 key ESCAPE\n20500 move 400 272\n20600 down left\n20700 up left\n"
        "22500 move 166 248\n22600 click left\n23300 click left\n"
        "23600 key A\n23700 key V\n23800 key A\n23900 key N\n24000 key T\n24100 key RETURN\n26200 key ESCAPE\n"
        "28000 move 585 440\n28100 down left\n28200 up left\n28300 move 300 300\n"
        "32500 move 585 440\n32600 down left\n32700 up left\n32800 move 300 300\n"
        "40500 key RETURN\n41000 key TAB\n42500 key A\n43000 move 600 413\n43100 down right\n43200 up right\n"
        "43500 move 300 300\n";
    for (int t = 48000; t < 200000; t += 6000) s += std::to_string(t) + " key C\n";
    // The fall's movie is over long before 200 s: Return closes the text, then the results.
    s += "200000 capture 02-chute\n200500 key RETURN\n202000 capture 03-bilan\n"
         "202500 key RETURN\n208000 capture 04-menu\n208500 quit\n";
    return s;
}

// The main menu's Load, the third slot; the region map; its castle button, the mouse on the hero
// (who stands at (46, 60), the view's (10, 10)); R back to the region map; quit.
const char* const CHARGER =
    "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 222\n8600 down left\n8700 up left\n"
    "11100 key DOWN\n11200 key DOWN\n11300 key RETURN\n16000 move 300 470\n18000 move 300 300\n18500 capture 05-carte\n"
    "19000 move 600 380\n19100 down left\n19200 up left\n22000 move 252 238\n24000 capture 06-chateau\n"
    "25000 key R\n28000 capture 07-carte\n28500 quit\n";

// The unit lines' master numbers of a regiment file, in order.
std::vector<int> Unites(const std::string& regiment) {
    std::vector<int> maitres;
    const size_t debut = regiment.find("Section__nbUnites");
    if (debut == std::string::npos) return maitres;
    for (size_t p = regiment.find("\n\t\t", debut); p != std::string::npos; p = regiment.find("\n\t\t", p + 1)) {
        int m = -1;
        if (std::sscanf(regiment.c_str() + p, " %d", &m) == 1) maitres.push_back(m);
    }
    return maitres;
}

class ChuteHerosProgramme : public FenetreJeu {
  protected:
    JeuTemporaire jeu;

    void SetUp() override {
        FenetreJeu::SetUp();
        // Campaigns unlocked.
        jeu.Ecrire("ini/Configuration.ini", "1\n640\n480\n100\n100\n0\n0\n");
        // The region's second enemy regiment (it hunts) two cells east of the company's start
        // cell (3, 35), and six sections of soldiers strong.
        const std::string ennemis = jeu.Lire("Campagnes/Lumiere/Region7/Ennemis.txt");
        const size_t p = ennemis.find("Coordonnees : 36 26");
        ASSERT_NE(p, std::string::npos) << ennemis;
        jeu.Ecrire("Campagnes/Lumiere/Region7/Ennemis.txt", ennemis.substr(0, p) + "Coordonnees : 7 35" + ennemis.substr(p + 19));
        const std::string regiment = jeu.Lire("Armees/Regimentsnmi/Justice_nmi101.txt");
        const size_t sections = regiment.find("Regiment__nbSections"), soldats = regiment.find("\tSection__nom =Soldats");
        const size_t archers = regiment.find("\tSection__nom =", soldats + 1);
        ASSERT_TRUE(sections != std::string::npos && soldats != std::string::npos && archers != std::string::npos) << regiment;
        std::string fort = regiment.substr(0, sections) + "Regiment__nbSections 6\n";
        for (int i = 0; i < 6; ++i) fort += regiment.substr(soldats, archers - soldats);
        jeu.Ecrire("Armees/Regimentsnmi/Justice_nmi101.txt", fort);
    }
    double Part(const std::string& capture, const std::function<void()>& dessin) const {
        return PartMontree(LireCapture(jeu.Racine() / (capture + ".png")), dessin);
    }
};

TEST_F(ChuteHerosProgramme, LaChuteDuHerosEstDiteEtFinitLaCampagne) {
    ASSERT_EQ(jeu.Lancer(Chute(), "c"), 0) << jeu.Lire("c/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("c/stderr.txt");
    // A battle against the regiment, lost to the last man.
    ASSERT_NE(trace.find("RegionChoisirNiveauBataille(): "), std::string::npos) << trace;
    const size_t defaite = trace.find("Conditions_Verification(): defaite, 0 amis");
    ASSERT_NE(defaite, std::string::npos) << trace;
    EXPECT_EQ(trace.find("victoire"), std::string::npos);
    // The campaign is over: after the battle no region map, the main menu.
    EXPECT_EQ(trace.find("Campagne__etapeRegion()", defaite), std::string::npos) << trace;
    // The working copy: the company fell with him; the slot saved before keeps him.
    EXPECT_EQ(jeu.Lire("tmp/Joueur0/regiment0.txt").substr(0, 16), "Regiment__mort 1") << jeu.Lire("tmp/Joueur0/regiment0.txt");
    EXPECT_EQ(Unites(jeu.Lire("Sauvegarde/sauvegarde03/regiment0.txt")), (std::vector<int>{34, 5, 34, 34, 34, 34}));
    {
        PolicesDuJeu polices(jeu.Racine());
        ASSERT_TRUE(polices.Pret());
        // The fall's text in its box, over the battle; then the results, the hero's icon crossed.
        EXPECT_GE(Part("c/02-chute", [] {
                      ContexteTexte_ChoisirPolice(EcranDC, Police14);   // the box's font
                      Texte__Paragraphe("Votre héros est tombé.//", 266, 117, 516, 300, 1);
                  }),
                  0.9);
        EXPECT_GE(Part("c/03-bilan", [] {
                      Icone__Affichage(5, 610, 98);
                      Sprite__Affiche(1364, 620, 105, 0);
                  }),
                  0.9);
    }
    EXPECT_NE(jeu.Lire("c/03-bilan.png"), jeu.Lire("c/04-menu.png"));

    // The save loaded after the fall.
    ASSERT_EQ(jeu.Lancer(CHARGER, "l"), 0) << jeu.Lire("l/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string charge = jeu.Lire("l/stderr.txt");
    EXPECT_NE(charge.find("Campagne__etapeRegion(): campagne 4, etape 0, resultat 0"), std::string::npos) << charge;
    EXPECT_NE(charge.find("Region__Quitte(): scene 0"), std::string::npos) << charge;   // the castle was shown
    // The army: the company again, the hero in it; the leaders: the hero with the army, his
    // experience the save's.
    EXPECT_EQ(jeu.Lire("tmp/Joueur0/regiment0.txt").substr(0, 16), "Regiment__mort 0");
    EXPECT_EQ(Unites(jeu.Lire("tmp/Joueur0/regiment0.txt")), (std::vector<int>{34, 5, 34, 34, 34, 34}));
    std::vector<int> zekinfo;
    {
        const std::string texte = jeu.Lire("Sauvegarde/sauvegarde03/zekinfo.txt");
        for (size_t p = 0; p < texte.size();) {
            zekinfo.push_back(std::atoi(texte.c_str() + p));
            const size_t fin = texte.find('\n', p);
            p = fin == std::string::npos ? texte.size() : fin + 1;
        }
    }
    ASSERT_EQ(zekinfo.size(), 79u);
    EXPECT_EQ(zekinfo[11], 5);    // slot 0's master
    EXPECT_EQ(zekinfo[13], 1);    // present
    EXPECT_EQ(zekinfo[78], 0);    // his experience
    {
        PolicesDuJeu polices(jeu.Racine());
        ASSERT_TRUE(polices.Pret());
        LocalisationInitialisation();
        // The castle: the hero under the mouse, at full health, with the save's experience.
        char legende[128];
        std::snprintf(legende, sizeof legende, TexteInterface(130), "Orv", 400, 400, 0);
        EXPECT_GE(Part("l/06-chateau", [&] { Texte__SortieGrise(242, 466, legende); }), 0.9) << legende;
    }
}

}  // namespace
