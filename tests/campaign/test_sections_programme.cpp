// The barracks' army screen at castle level 1 in each faction's new campaign, played by the program
// headless on the sample game (campaigns unlocked): a new regiment, the soldiers' reserve filled up
// with three bought and dragged onto it: a soldiers' section of five (the soldiers' layout keeps the
// hero's place, which no reserve sells, empty). Then the mages' reserve dragged onto it: where the
// faction's mages are not yet unlocked (the Justice, the Morvane) the section is refused with the
// unit missing and how many; elsewhere it is bought. And a section layout with a cell naming a unit
// the faction lacks: the tutorial's company still goes into battle whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "capture_texte.h"
#include "foundation/ecran_fixture.h"
#include "foundation/polices.h"
#include "jeu_temporaire.h"
#include "platform/texte.h"
#include "shell/requetes.h"

namespace {

struct Faction {
    const char* nom;
    int bouton;        // y of its campaign's button in the new campaign menu
    int soldat;        // the master of its soldiers
    bool mages;        // its mages available at castle level 1
};

// New campaign of the faction; its opening text closed; the castle, the barracks; a new regiment
// under the proposed name; the soldiers' reserve (first row) chosen, three bought, dragged onto the
// new regiment (second row); the mages' reserve (third row) dragged onto it, Return to the box;
// the door; quit.
std::string Script(const Faction& f) {
    const auto glisser = [](int t, int y) {
        return std::to_string(t) + " move 500 " + std::to_string(y) + "\n" + std::to_string(t + 100) + " down left\n" +
               std::to_string(t + 300) + " move 300 140\n" + std::to_string(t + 500) + " move 110 120\n" +
               std::to_string(t + 700) + " up left\n";
    };
    return "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
           "10500 move 400 272\n10600 down left\n10700 up left\n12500 move 400 " +
           std::to_string(f.bouton) +
           "\n12600 down left\n12700 up left\n18500 key RETURN\n20000 capture 01-region\n"
           "20500 move 600 380\n20600 down left\n20700 up left\n23000 capture 02-chateau\n"
           "23500 move 80 110\n23600 down left\n23700 up left\n25500 capture 03-armee\n"
           "26000 move 70 420\n26100 down left\n26200 up left\n27000 key RETURN\n"
           "27500 move 500 80\n27600 down left\n27700 up left\n"
           "28000 move 470 430\n28100 down left\n28200 up left\n28500 down left\n28600 up left\n"
           "29000 down left\n29100 up left\n" +
           glisser(29500, 80) + "31000 capture 04-soldats\n" + glisser(31500, 160) +
           "33000 capture 05-mages\n33500 key RETURN\n34500 move 553 430\n34600 down left\n34700 up left\n"
           "36000 capture 06-chateau\n36500 quit\n";
}

class SectionsProgramme : public FenetreJeu, public ::testing::WithParamInterface<Faction> {};

TEST_P(SectionsProgramme, UneSectionDeSoldatsSeFormeAuNiveau1) {
    const Faction& f = GetParam();
    JeuTemporaire jeu;
    jeu.Ecrire("ini/Configuration.ini", "1\n640\n480\n100\n100\n0\n0\n");   // campaigns unlocked
    ASSERT_EQ(jeu.Lancer(Script(f), "s"), 0) << jeu.Lire("s/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string regiment = jeu.Lire("Armees/joueur0/regiment1.txt");
    EXPECT_NE(regiment.find("Regiment__nom =Orvandel\n"), std::string::npos) << regiment;
    EXPECT_NE(regiment.find("\tSection__numeroObjetMaitre " + std::to_string(f.soldat) +
                            "\n\tSection__niveauChateau 1\n\tSection__nbUnites 5\n"),
              std::string::npos)
        << regiment;
    const std::string reserve = jeu.Lire("Armees/reserve.txt");
    if (f.mages) {
        // The mages' section bought too: three soldiers and a mage at 30 paid.
        EXPECT_NE(regiment.find("Regiment__nbSections 2\n"), std::string::npos) << regiment;
        EXPECT_EQ(reserve.rfind("or 2440\n", 0), 0u) << reserve;
        return;
    }
    EXPECT_NE(regiment.find("Regiment__nbSections 1\n"), std::string::npos) << regiment;
    EXPECT_EQ(reserve.rfind("or 2470\n", 0), 0u) << reserve;
    // The refusal's box names the mage missing: its text where the box draws it.
    PolicesDuJeu polices(jeu.Racine());
    const Capture c = LireCapture(jeu.Racine() / "s/05-mages.png");
    const char* texte = "Cette section ne peut pas être formée : il manque 1 Magicien, que la réserve ne vend pas.//";
    ContexteTexte_ChoisirPolice(EcranDC, PoliceBase);
    int ligne = 0;
    Texte_Mesurer(EcranDC, "A", 1, nullptr, &ligne);
    int extra = 0;
    while (Texte__Paragraphe(texte, 0, 0, 280, 45 + extra, 0) >= 0) extra += ligne;
    const int x0 = (640 - 448) / 2, y0 = (480 - 166 - extra) / 2;
    EXPECT_GE(PartMontree(c,
                          [&] {
                              ContexteTexte_ChoisirPolice(EcranDC, PoliceBase);   // the box's font
                              Texte__Paragraphe(texte, x0 + 110, y0 + 30, x0 + 390, y0 + 75 + extra, 1);
                          }),
              0.9);
    EXPECT_NE(jeu.Lire("s/04-soldats.png"), jeu.Lire("s/05-mages.png"));
}

// The tutorial's company (the hero and five soldiers in the soldiers' layout of castle level 1)
// with the layout's first soldier misspelt as a unit the faction lacks: asked once with its file
// and line, and the company fields whole in the hunter's fort battle, the fifth soldier in the
// emptied cell (the road of scripts/fort_tutoriel.txt to the battle, the question and the tip
// closed with Return).
TEST(DispositionProgramme, LaCompagnieDuTutorielVaAuCombatAvecUneCaseInconnue) {
    JeuTemporaire jeu;
    std::string sct = jeu.LireArbre("sections/justice_soldat.sct");
    const size_t bloc = sct.find("NIVEAU 2");
    ASSERT_NE(bloc, std::string::npos);
    const size_t cas = sct.find("JUSTICE___PALADIN", bloc);
    sct.replace(cas, 17, "EMPIRE___ARBALETRIER");
    jeu.Ecrire("sections/justice_soldat.sct", sct);
    std::istringstream lignes(LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts/fort_tutoriel.txt"));
    std::string script, ligne;
    while (std::getline(lignes, ligne))
        if (!ligne.empty() && ligne[0] != '#' && std::stol(ligne) <= 54300) script += ligne + "\n";
    script += "57000 key RETURN\n61000 key RETURN\n62000 capture bataille\n62500 quit\n";
    ASSERT_EQ(jeu.Lancer(script, "t"), 0) << jeu.Lire("t/stderr.txt");
    const std::string trace = jeu.Lire("t/stderr.txt");
    const size_t question = trace.find("Question ImportationSectionEditeur(): Il faut ajouter EMPIRE___ARBALETRIER, niveau 2, ligne 10");
    ASSERT_NE(question, std::string::npos) << trace;
    EXPECT_EQ(trace.find("Question", question + 1), std::string::npos) << trace;   // asked once
    EXPECT_NE(trace.find("comptage, 6 amis, 7 ennemis", question), std::string::npos) << trace;
    EXPECT_EQ(trace.find("hors de"), std::string::npos) << trace;
}

INSTANTIATE_TEST_SUITE_P(Factions, SectionsProgramme,
                         ::testing::Values(Faction{"Morvane", 272, 10, false}, Faction{"Justice", 322, 23, false},
                                           Faction{"Empire", 372, 20, true}, Faction{"Lumiere", 422, 34, true}),
                         [](const ::testing::TestParamInfo<Faction>& i) { return std::string(i.param.nom); });

}  // namespace
