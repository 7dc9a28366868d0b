// What is drawn never changes a battle: the battle runner plays the same battle not drawn, drawn
// with the view where the scene start puts it, and drawn with the view over the most units, and
// prints the same lines each time (the survivors, the losses, the shots, the siege's issue and
// the hash of the battle's state), but the timing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "jeu_temporaire.h"

namespace {

// The runner's lines for these arguments, on a copy of the game tree; "" when it did not end well.
std::string Bataille(const JeuTemporaire& jeu, const std::string& arguments) {
    const std::string commande = "cd '" + (jeu.Racine() / "bin").string() + "' && MORVANE_HEADLESS=1 MORVANE_UTILISATEUR='" +
                                 jeu.Joueur().Racine().string() + "' '" + MORVANE_BATAILLE + "' --jeu '" +
                                 jeu.Racine().string() + "' " + arguments + " 2>&1";
    FILE* sortie = ::popen(commande.c_str(), "r");
    if (sortie == nullptr) return "";
    std::string lu;
    std::array<char, 512> tampon{};
    while (std::fgets(tampon.data(), static_cast<int>(tampon.size()), sortie)) lu += tampon.data();
    if (::pclose(sortie) != 0) return "";
    std::istringstream lignes(lu);
    std::string ligne, gardees;
    while (std::getline(lignes, ligne))
        if (ligne.rfind("ms_par_passe", 0) != 0) gardees += ligne + "\n";
    return gardees;
}

void MemeBatailleQuelleQueSoitLaVue(const std::string& arguments) {
    JeuTemporaire jeu;
    const std::string sans = Bataille(jeu, arguments);
    ASSERT_NE(sans.find("etat "), std::string::npos) << sans;
    EXPECT_EQ(Bataille(jeu, arguments + " --dessin"), sans) << arguments;
    EXPECT_EQ(Bataille(jeu, arguments + " --dessin --vue-chargee"), sans) << arguments;
}

TEST(BatailleVue, LeSiegeFiniParLesMemesSurvivantsDessineOuNon) {
    // The whole siege, to its end: the wall battered and fallen, the yard stormed, the garrison
    // beaten (at pass 3960 as the battle stands).
    MemeBatailleQuelleQueSoitLaVue("--scenario siege --passes 4500");
}

TEST(BatailleVue, LaDispersionSurLeFortFiniDeMemeDessineeOuNon) {
    MemeBatailleQuelleQueSoitLaVue("--niveau '..\\niveau\\fort\\plaine\\plaine001.mv' --scenario dispersion --passes 1000");
}

// The runner's --armees on the sample tree: the level's armies and, as a region battle, the working
// army's regiment 0 (the Empire's start army: the hero and five soldiers) against the sample enemy
// regiment of its campaign (the Lumiere's: six soldiers and three archers). A player's working army
// of another faction (the tutorial's Justice company) plays too, its campaign's factions taken.
int Vivants(const std::string& lignes, int armee) {
    const std::string cle = "armee " + std::to_string(armee) + " vivants ";
    const size_t p = lignes.find(cle);
    return p == std::string::npos ? -1 : std::atoi(lignes.c_str() + p + cle.size());
}

TEST(BatailleOptionArmees, LArmeeDeTravailEtSonEnnemiSurLeNiveau) {
    JeuTemporaire jeu;
    const std::string niveau = "--niveau '..\\niveau\\combat.mv' --passes 1";
    const std::string seul = Bataille(jeu, niveau);
    ASSERT_NE(seul.find("etat "), std::string::npos) << seul;
    for (bool tutoriel : {false, true}) {
        SCOPED_TRACE(tutoriel);
        if (tutoriel) {
            const std::filesystem::path travail = jeu.Joueur().Racine() / "tmp" / "Joueur0";
            std::filesystem::create_directories(travail);
            std::filesystem::copy_file(jeu.Racine() / "Campagnes/Tutorial/armee/regiment0.txt", travail / "regiment0.txt");
        }
        const std::string armees = Bataille(jeu, niveau + " --armees");
        ASSERT_NE(armees.find("etat "), std::string::npos) << armees;
        EXPECT_EQ(Vivants(armees, 0), Vivants(seul, 0) + 6) << armees;
        EXPECT_EQ(Vivants(armees, 1), Vivants(seul, 1) + 9) << armees;
    }
}

}  // namespace
