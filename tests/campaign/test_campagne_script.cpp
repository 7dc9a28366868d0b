// The README's whole campaign (scripts/campagne.txt), run headless on the sample game as it is
// built: the tutorial's region map, a path given to the company, the hunter's battle opened by
// contact and won with orders, the region map without the hunter, the farm entered by a path and
// its battle won, its messenger's company granted, the tutorial won, the faction choice, the Empire
// campaign's first region, its farm's battle where the company arrives, the in-game menu's quit
// back to the main menu and quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "jeu_temporaire.h"

namespace {

// The first `ligne` of the trace at or after `depuis` (npos stays npos).
size_t Apres(const std::string& trace, const std::string& ligne, size_t depuis) {
    return depuis == std::string::npos ? std::string::npos : trace.find(ligne, depuis);
}

TEST(CampagneScript, UneCampagneEntiere) {
    const std::string script = LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts/campagne.txt");
    ASSERT_FALSE(script.empty());
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(script, "k", "bin", 840), 0) << jeu.Lire("k/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("k/stderr.txt");
    EXPECT_EQ(trace.find("defaite"), std::string::npos) << trace;

    // The tutorial's region map; the company marches east on its path (four cells a turn) while
    // the hunter (100) comes for it, and the hunter's battle opens by contact, away from any site.
    const size_t region = trace.find("Campagne__etapeRegion(): campagne 0, etape 0, resultat 0");
    const size_t marche = Apres(trace, "Region__finMouvements(): regiment 0 en 11,33", region);
    const size_t chasseur = Apres(trace, "RegimentNmi_Deplacement(): regiment 100, comportement 1, ", marche);
    const size_t quitte = Apres(trace, "Region__Quitte()", chasseur);
    const size_t bataille = Apres(trace, "Conditions_Verification(): victoire, ", quitte);
    ASSERT_NE(bataille, std::string::npos) << trace;
    EXPECT_NE(trace.find(", 0 ennemis", bataille), std::string::npos) << trace;
    // Back on the region map: the hunter is gone, the other enemies still move; the company is led
    // into the farm on (8, 30) and its battle is won.
    const size_t retour = Apres(trace, "Campagne__etapeRegion(): campagne 0, etape 0, resultat 0", bataille);
    const size_t ferme = Apres(trace, "Region__finMouvements(): regiment 0 en ", retour);
    const size_t lieu = Apres(trace, "Conditions_Verification(): victoire, ", ferme);
    ASSERT_NE(lieu, std::string::npos) << trace;
    EXPECT_EQ(trace.substr(retour, lieu - retour).find("regiment 100,"), std::string::npos) << trace;
    EXPECT_NE(trace.substr(retour, lieu - retour).find("regiment 101,"), std::string::npos) << trace;
    // Its messenger grants a company of soldiers (section 20 at level 3) for the next battle at a
    // site; none arrives before then.
    const size_t messager = Apres(trace, "Renforts_Demande(): section 20, 1 fois, niveau 3", lieu);
    ASSERT_NE(messager, std::string::npos) << trace;
    EXPECT_EQ(trace.find("ImportationSectionRenfort()"), trace.find("ImportationSectionRenfort()", messager));
    // The tutorial won (the farm visited and the hunter beaten), the faction chosen (the Empire,
    // campaign 3) and its first region begun with its own start army and sites.
    const size_t fin = Apres(trace, "Campagne__etapeRegion(): campagne 0, etape 0, resultat 1", messager);
    const size_t empire = Apres(trace, "Campagne__etapeRegion(): campagne 3, etape 0, resultat 0", fin);
    ASSERT_NE(empire, std::string::npos) << trace;
    EXPECT_EQ(jeu.Lire("Armees/joueur0/regiment0.txt"), jeu.Lire("Campagnes/Empire/armee/regiment0.txt"));
    // Its company led into the region's farm: the messenger's company arrives in that battle, at the
    // company's entry side, the middle of the map; the farm is the site in visit.
    const size_t renforts = Apres(trace, "ImportationSectionRenfort(): section 20, niveau 3, en 64 64", empire);
    ASSERT_NE(renforts, std::string::npos) << trace;
    std::string uniques = jeu.Lire("Texte/Empire/Region5/Uniques.txt");
    const size_t visite = uniques.find("Visite : 0");
    ASSERT_NE(visite, std::string::npos);
    uniques.replace(visite, 10, "Visite : 2");
    EXPECT_EQ(jeu.Lire("tmp/Joueur0/uniques.txt"), uniques);

    // Every step's frame was written, and the screens differ where they should.
    const std::vector<std::string> images = {
        "01-menu",    "02-texte",  "03-carte",  "04-chemin",   "05-tour1",    "06-tour2",   "07-bataille",
        "08-rencontre", "09-melee", "10-bilan",  "11-carte",    "12-chemin",   "13-ferme",   "14-ordre",
        "15-messager", "16-bilan", "17-fin",    "18-camps",    "19-empire",   "20-region",  "21-carte",
        "22-chemin",  "23-ferme",  "24-renforts", "25-menujeu", "26-quitter", "27-menu"};
    for (const std::string& nom : images) EXPECT_GT(jeu.Lire("k/" + nom + ".png").size(), 100u) << nom;
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
             {"06-tour2", "07-bataille"}, {"10-bilan", "11-carte"}, {"12-chemin", "13-ferme"}, {"14-ordre", "15-messager"},
             {"15-messager", "16-bilan"}, {"16-bilan", "17-fin"}, {"17-fin", "18-camps"}, {"22-chemin", "23-ferme"},
             {"23-ferme", "24-renforts"}, {"24-renforts", "25-menujeu"}, {"25-menujeu", "27-menu"}})
        EXPECT_NE(jeu.Lire("k/" + a + ".png"), jeu.Lire("k/" + b + ".png")) << a << " " << b;
}

}  // namespace

namespace {

// The campaign's script up to the line that begins with `ligne` (left out).
std::string JusquA(const std::string& ligne) {
    const std::string script = LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts/campagne.txt");
    const size_t fin = script.find("\n" + ligne);
    return fin == std::string::npos ? std::string() : script.substr(0, fin + 1);
}

// A quick hand's second key on a box goes with the box: Escape twice 70 ms apart on the farm's
// messenger closes the messenger, and the battle's results (gold and experience won) are shown as
// after one Escape; Return twice 80 ms apart, the same. Escape twice 50 ms apart on the tutorial's
// ending text closes the text, and the faction choice is shown as after one Escape, where it would
// take the second Escape as its first campaign. Another key after the box closed is the results'
// own: Return then Escape 80 ms later closes them too.
TEST(CampagneScript, UneSecondeToucheRapideNAgitPasSurLEcranSuivant) {
    const std::string debut = JusquA("264000 key RETURN");
    ASSERT_FALSE(debut.empty());
    // The results closed by their corner button, the ending text shown.
    const std::string milieu = "274500 move 615 455\n274600 down left\n274700 up left\n279000 capture fin\n";
    const auto partie = [&](const std::string& messager, const std::string& texte) {
        return debut + messager + "264500 capture bilan\n" + milieu + texte + "283000 capture camps\n";
    };
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(partie("264000 key ESCAPE\n", "280000 key ESCAPE\n"), "une", "bin", 840), 0)
        << jeu.Lire("une/stderr.txt");
    ASSERT_EQ(jeu.Lancer(partie("264000 key ESCAPE\n264070 key ESCAPE\n", "280000 key ESCAPE\n280050 key ESCAPE\n"), "deux", "bin", 840), 0)
        << jeu.Lire("deux/stderr.txt");
    ASSERT_EQ(jeu.Lancer(debut + "264000 key RETURN\n264080 key RETURN\n264500 capture bilan\n", "retour", "bin", 840), 0)
        << jeu.Lire("retour/stderr.txt");
    ASSERT_EQ(jeu.Lancer(debut + "264000 key RETURN\n264080 key ESCAPE\n264500 capture bilan\n", "autre", "bin", 840), 0)
        << jeu.Lire("autre/stderr.txt");
    const std::string bilan = jeu.Lire("une/bilan.png"), camps = jeu.Lire("une/camps.png");
    ASSERT_GT(bilan.size(), 100u);
    ASSERT_GT(camps.size(), 100u);
    EXPECT_NE(bilan, jeu.Lire("une/fin.png"));
    EXPECT_NE(jeu.Lire("une/fin.png"), camps);
    EXPECT_TRUE(jeu.Lire("deux/bilan.png") == bilan);
    EXPECT_TRUE(jeu.Lire("retour/bilan.png") == bilan);
    EXPECT_GT(jeu.Lire("autre/bilan.png").size(), 100u);
    EXPECT_FALSE(jeu.Lire("autre/bilan.png") == bilan);
    EXPECT_TRUE(jeu.Lire("deux/camps.png") == camps);
}

}  // namespace
