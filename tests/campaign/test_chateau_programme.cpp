// The castle played by the program, headless, on the sample game (scripts/chateau.txt): from the
// region map to the castle, a regiment formed in the barracks' army screen and found on the region
// map afterwards, a development bought in the keep's upgrade screen, applied and saved.
#include <gtest/gtest.h>

#include <string>

#include "image_png.h"
#include "jeu_sans_tutoriel.h"

TEST(ChateauProgramme, ArmeeEtAmeliorationDepuisLaCarteDeRegion) {
    JeuTemporaire jeu;
    ASSERT_TRUE(JouerSansTutoriel(jeu, "chateau.txt", "c"));
    const std::string trace = jeu.Lire("c/stderr.txt");
    // The region map, the castle, the region map again.
    const size_t region = trace.find("Region__Quitte(): scene 1");
    const size_t chateau = trace.find("Region__Quitte(): scene 0");
    ASSERT_NE(region, std::string::npos) << trace;
    ASSERT_NE(chateau, std::string::npos) << trace;
    EXPECT_LT(region, chateau);
    EXPECT_NE(trace.find("Campagne__etapeRegion(): campagne 4, etape 0, resultat 0", chateau), std::string::npos) << trace;

    // The regiment formed in the barracks is in both army folders, which agree.
    for (const char* dossier : {"Armees/joueur0/", "tmp/Joueur0/"}) {
        EXPECT_EQ(jeu.Lire(std::string(dossier) + "entete_armee.txt"), "nbRegiments 2\n") << dossier;
        EXPECT_NE(jeu.Lire(std::string(dossier) + "regiment1.txt").find("Regiment__nom =Orvandel\n"), std::string::npos)
            << dossier;
    }
    // The golden armour bought in the keep: applied, saved, paid (a mage of 30, the armour of 120).
    const std::string variables = jeu.Lire("ini/variables.txt");
    EXPECT_NE(variables.find("NiveauArmures 1 1\n"), std::string::npos) << variables;
    EXPECT_EQ(jeu.Lire("Armees/reserve.txt").rfind("or 2350\n", 0), 0u) << jeu.Lire("Armees/reserve.txt");

    for (const char* nom : {"01-region", "02-chateau", "03-armee", "06-amelioration", "07-achete", "09-region"})
        EXPECT_GT(jeu.Lire(std::string("c/") + nom + ".png").size(), 100u) << nom;
    EXPECT_NE(jeu.Lire("c/06-amelioration.png"), jeu.Lire("c/07-achete.png"));
    EXPECT_NE(jeu.Lire("c/01-region.png"), jeu.Lire("c/09-region.png"));

    // The region map and the castle drawn to the screen's right edge, past their views' 26 cells
    // (down to the region map's lower ornament, the castle's lower panel).
    EXPECT_EQ(BordDroitDessine(LirePng((jeu.Racine() / "c/01-region.png").string()), 350), "");
    EXPECT_EQ(BordDroitDessine(LirePng((jeu.Racine() / "c/02-chateau.png").string()), 410), "");
}

// The army screen left by its door, and Escape pressed 50 ms after the click, while the screen still sleeps
// and writes the army as it closes: the castle comes back as after the door alone (Escape was
// pressed on the army screen). Escape pressed on the castle afterwards is the castle's.
TEST(ChateauProgramme, UneToucheRapideApresLaPorteDeLArmeeResteALArmee) {
    const std::string script = LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts" / "chateau.txt");
    const size_t fin = script.find("35700 up left\n");
    ASSERT_NE(fin, std::string::npos);
    const std::string jusqua = script.substr(0, fin + std::string("35700 up left\n").size());
    const char* const cas[][2] = {{"porte", ""}, {"rapide", "35650 key ESCAPE\n"}, {"tard", "36500 key ESCAPE\n"}};
    JeuTemporaire jeu;
    jeu.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n");
    for (const auto& [nom, touche] : cas)
        ASSERT_EQ(jeu.Lancer(jusqua + touche + "37000 capture chateau\n37100 quit\n", nom), 0) << jeu.Lire(std::string(nom) + "/stderr.txt");
    const std::string chateau = jeu.Lire("porte/chateau.png");
    ASSERT_GT(chateau.size(), 100u);
    EXPECT_TRUE(jeu.Lire("rapide/chateau.png") == chateau);
    EXPECT_GT(jeu.Lire("tard/chateau.png").size(), 100u);
    EXPECT_FALSE(jeu.Lire("tard/chateau.png") == chateau);
}
