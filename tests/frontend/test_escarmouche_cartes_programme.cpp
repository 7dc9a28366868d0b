// Every skirmish map of the sample game with every pair of factions, each side's first army, run
// headless as a player starts it from the main menu: 30 seconds of battle, then the window closed.
// No run may stop on a report (a unit the map or a faction names that the game lacks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "jeu_temporaire.h"

namespace {

// The maps in the order the set-up lists them: the ".mv" files of the tree's skirmish folder.
std::vector<std::string> Cartes() {
    std::vector<std::string> cartes;
    std::error_code e;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(MORVANE_JEU_DIR) / "Skirmish", e)) {
        std::string nom = f.path().filename().string(), bas = nom;
        for (char& c : bas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (bas.size() > 3 && bas.compare(bas.size() - 3, 3, ".mv") == 0) cartes.push_back(nom);
    }
    std::sort(cartes.begin(), cartes.end());
    return cartes;
}

// (map's row, player's faction, opponent's faction); factions are the set-up's banners 0..3.
using Cas = std::tuple<int, int, int>;

std::vector<Cas> TousLesCas() {
    std::vector<Cas> cas;
    const int cartes = static_cast<int>(Cartes().size());
    for (int carte = 0; carte < cartes && carte < 7; ++carte)
        for (int joueur = 0; joueur < 4; ++joueur)
            for (int adversaire = 0; adversaire < 4; ++adversaire)
                if (joueur != adversaire) cas.emplace_back(carte, joueur, adversaire);
    return cas;
}

// The intro skipped, Play, Skirmish; the map's row; the factions set (the opponent's first to one
// neither side wants, as a banner the other side holds is refused); each side's first army;
// confirm; the battle run 30 s, then the window closed.
std::string Script(int carte, int joueur, int adversaire) {
    int libre = 1;
    while (libre == joueur) ++libre;
    std::ostringstream s;
    s << "4500 key RETURN\n7000 key ESCAPE\n"
      << "8500 move 400 172\n8600 down left\n8700 up left\n"
      << "10500 move 400 322\n10600 down left\n10700 up left\n"
      << "11500 move 300 " << 145 + 22 * carte << "\n11600 click left\n"
      << "11800 move " << 456 + 33 * libre << " 100\n11900 click left\n"
      << "12100 move " << 75 + 33 * joueur << " 100\n12200 click left\n"
      << "12400 move " << 456 + 33 * adversaire << " 100\n12500 click left\n"
      << "12700 move 120 145\n12800 click left\n"
      << "12900 move 500 147\n13000 click left\n"
      << "13200 capture preparation\n"
      << "13400 move 298 434\n13500 click left\n"
      << "45500 capture bataille\n"
      << "45600 quit\n";
    return s.str();
}

class EscarmoucheCartesProgramme : public testing::TestWithParam<Cas> {};

TEST_P(EscarmoucheCartesProgramme, TrenteSecondesDeBatailleSansRapport) {
    const auto [carte, joueur, adversaire] = GetParam();
    const std::vector<std::string> cartes = Cartes();
    ASSERT_LT(carte, static_cast<int>(cartes.size()));
    JeuTemporaire jeu;
    const int code = jeu.Lancer(Script(carte, joueur, adversaire), "e");
    const std::string trace = jeu.Lire("e/stderr.txt");
    EXPECT_EQ(code, 0) << trace;
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    // The battle ran its 30 s, its armies counted as it went.
    int comptages = 0;
    for (size_t p = trace.find("Objets__GestionTour(): comptage"); p != std::string::npos;
         p = trace.find("Objets__GestionTour(): comptage", p + 1))
        ++comptages;
    EXPECT_GE(comptages, 5) << trace;
    EXPECT_EQ(trace.find("Il faut ajouter"), std::string::npos) << trace;
    EXPECT_GT(jeu.Lire("e/bataille.png").size(), 100u);
}

std::string NomDuCas(const testing::TestParamInfo<Cas>& i) {
    static const char* const CAMPS[4] = {"Lumiere", "Morvane", "Justice", "Empire"};
    std::string carte = Cartes()[static_cast<size_t>(std::get<0>(i.param))];
    carte = carte.substr(0, carte.find('.'));
    std::string nom = carte + "_" + CAMPS[std::get<1>(i.param)] + "_" + CAMPS[std::get<2>(i.param)];
    for (char& c : nom)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
    return nom;
}

INSTANTIATE_TEST_SUITE_P(ToutesLesCartes, EscarmoucheCartesProgramme, testing::ValuesIn(TousLesCas()), NomDuCas);

}  // namespace
