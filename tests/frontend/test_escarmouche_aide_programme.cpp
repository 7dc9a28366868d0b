// The battle's help (F1) in a skirmish, played by the program headless: whatever the opponent,
// the box is signed by the speaker of the player's side, for each faction.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "capture_texte.h"
#include "foundation/ecran_fixture.h"
#include "foundation/objetsgfx.h"
#include "jeu_temporaire.h"
#include "shell/requetes.h"

namespace {

// The set-up's banners 0..3 and the game's factions they stand for.
constexpr int CAMP_JEU[4] = {2, 3, 1, 0};

// The intro skipped, Play, Skirmish; the ford (the first map); the factions set (the opponent's
// first to one neither the player's side holds nor it wants, as a banner the other side holds is
// refused); each side's first army; confirm; F1 in the battle, its box captured, Escape; quit.
std::string Script(int joueur, int adversaire) {
    int libre = 1;
    while (libre == joueur) ++libre;
    std::ostringstream s;
    s << "4500 key RETURN\n7000 key ESCAPE\n"
      << "8500 move 400 172\n8600 down left\n8700 up left\n"
      << "10500 move 400 322\n10600 down left\n10700 up left\n"
      << "11500 move 300 145\n11600 click left\n"
      << "11800 move " << 456 + 33 * libre << " 100\n11900 click left\n"
      << "12100 move " << 75 + 33 * joueur << " 100\n12200 click left\n"
      << "12400 move " << 456 + 33 * adversaire << " 100\n12500 click left\n"
      << "12700 move 120 145\n12800 click left\n"
      << "12900 move 500 147\n13000 click left\n"
      << "13400 move 298 434\n13500 click left\n"
      << "16000 move 300 200\n16500 key F1\n17500 capture aide\n18000 key ESCAPE\n19000 quit\n";
    return s.str();
}

class EscarmoucheAideProgramme : public FenetreJeu {};

TEST_F(EscarmoucheAideProgramme, LAideEstSigneeParLeCampDuJoueur) {
    // Each faction played against the next one: the speaker's portrait drawn in the box (it stands
    // 130 pixels left of and 18 below the box's middle, the box centred in the 640 x 480 battle) is
    // the player's side's, not the opponent's.
    for (int joueur = 0; joueur < 4; ++joueur) {
        const int adversaire = (joueur + 1) % 4;
        SCOPED_TRACE("joueur " + std::to_string(joueur) + ", adversaire " + std::to_string(adversaire));
        JeuTemporaire jeu;
        ASSERT_EQ(jeu.Lancer(Script(joueur, adversaire), "a"), 0) << jeu.Lire("a/stderr.txt");
        EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
        PolicesDuJeu polices(jeu.Racine());
        ASSERT_TRUE(polices.Pret());
        const Capture aide = LireCapture(jeu.Racine() / "a/aide.png");
        const auto portrait = [&](int camp) {
            return PartMontree(aide, [camp] { Sprite__Affiche(Requester__GenreDuCamp(camp), 322 - 130, 240 - 18, 0); });
        };
        EXPECT_GE(portrait(CAMP_JEU[joueur]), 0.95);
        EXPECT_LT(portrait(CAMP_JEU[adversaire]), 0.5);
    }
}

}  // namespace
