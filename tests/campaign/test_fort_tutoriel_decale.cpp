// The tutorial's battle in a fort played as a player slower or quicker than scripts/fort_tutoriel.txt:
// every input from the closing of the battle's tip on made 0.2 to 3 s later (the battle runs on
// meanwhile), and each block of its orders alone moved by a second either way. Each variant is run
// headless, one per core; at least nine runs in ten must end with the battle won, no enemy
// standing. The other road, scripts/fort_tutoriel_sortie.txt (a sortie of the whole company at the
// engines first), wins the battle with at least three of the company's six standing, as written,
// in every variant moved the same way and with its orders given from 17 and 25 s later (the
// catapult attacked 30 and 38 s after the tip); and a company that only stands in the catapult's
// reach loses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "jeu_temporaire.h"

namespace {

struct Ligne {
    long temps;
    std::string reste;   // the event after its time
};

// The script's events, comments and blank lines left out.
std::vector<Ligne> Evenements(const std::string& script) {
    std::vector<Ligne> lignes;
    std::istringstream in(script);
    std::string l;
    while (std::getline(in, l)) {
        if (l.empty() || l[0] == '#') continue;
        const size_t blanc = l.find(' ');
        if (blanc == std::string::npos) continue;
        lignes.push_back({std::stol(l.substr(0, blanc)), l.substr(blanc + 1)});
    }
    return lignes;
}

std::string Texte(std::vector<Ligne> lignes) {
    std::stable_sort(lignes.begin(), lignes.end(), [](const Ligne& a, const Ligne& b) { return a.temps < b.temps; });
    std::string s;
    for (const Ligne& l : lignes) s += std::to_string(l.temps) + ' ' + l.reste + '\n';
    return s;
}

bool Capture(const Ligne& l) { return l.reste.rfind("capture ", 0) == 0; }

// The variants: every event from the tip's closing (the first input after the tip's capture) on
// made later, and each block of orders (events less than 2 s apart, not captures alone) moved by
// a second earlier and later.
std::vector<std::pair<std::string, std::string>> Variantes(const std::vector<Ligne>& lignes) {
    size_t astuce = 0;
    while (astuce < lignes.size() && lignes[astuce].reste != "capture 04-astuce") ++astuce;
    size_t debut = astuce + 1;
    while (debut < lignes.size() && Capture(lignes[debut])) ++debut;
    std::vector<std::pair<std::string, std::string>> variantes;
    for (long retard : {200, 500, 1000, 1500, 2000, 3000}) {
        std::vector<Ligne> v = lignes;
        for (size_t i = debut; i < v.size(); ++i) v[i].temps += retard;
        variantes.emplace_back("tout +" + std::to_string(retard) + " ms", Texte(v));
    }
    for (size_t i = debut; i < lignes.size();) {
        size_t fin = i + 1;
        while (fin < lignes.size() && lignes[fin].temps - lignes[fin - 1].temps < 2000) ++fin;
        if (!std::all_of(lignes.begin() + static_cast<long>(i), lignes.begin() + static_cast<long>(fin), Capture))
            for (long d : {-1000L, 1000L}) {
                std::vector<Ligne> v = lignes;
                for (size_t k = i; k < fin; ++k) v[k].temps += d;
                variantes.emplace_back("bloc " + std::to_string(lignes[i].temps) + (d < 0 ? " -1 s" : " +1 s"), Texte(v));
            }
        i = fin;
    }
    return variantes;
}

// The company's men on their feet when the battle was won with no enemy on his feet and never lost;
// -1 when it was not.
int Debout(const std::string& trace) {
    const size_t victoire = trace.find("Conditions_Verification(): victoire, ");
    if (victoire == std::string::npos || trace.find("defaite") != std::string::npos) return -1;
    const size_t debout = trace.find("Conditions_Verification(): debout, ", victoire);
    int amis = 0, ennemis = -1;
    if (debout == std::string::npos ||
        std::sscanf(trace.c_str() + debout, "Conditions_Verification(): debout, %d amis, %d ennemis", &amis, &ennemis) != 2 ||
        ennemis != 0 || amis < 1)
        return -1;
    return amis;
}

// Plays every variant, one per core (the tests that call it run alone,
// tests/campaign/delai_campagne.cmake), and gives each one's men standing at the victory (-1 when
// not won) and a line saying how it ended.
std::vector<std::pair<int, std::string>> Jouer(const std::vector<std::pair<std::string, std::string>>& variantes) {
    std::vector<std::pair<int, std::string>> issues(variantes.size());
    // Every copy of the game is made before any run starts: a run started while another thread
    // writes its copy of the program inherits that file open for writing, and the other run's
    // program then cannot be started ("Text file busy", exit 126).
    std::vector<std::unique_ptr<JeuTemporaire>> jeux;
    for (size_t i = 0; i < variantes.size(); ++i) jeux.push_back(std::make_unique<JeuTemporaire>());
    std::atomic<size_t> suivante{0};
    const unsigned n = std::max(std::thread::hardware_concurrency(), 1u);
    std::vector<std::thread> fils;
    for (unsigned f = 0; f < n; ++f)
        fils.emplace_back([&] {
            for (size_t i; (i = suivante++) < variantes.size();) {
                const JeuTemporaire& jeu = *jeux[i];
                const int code = jeu.Lancer(variantes[i].second, "f", "bin", 850);
                const std::string trace = jeu.Lire("f/stderr.txt");
                const int debout = code == 0 && !jeu.Existe("Erreur.txt") ? Debout(trace) : -1;
                issues[i] = {debout, variantes[i].first + ": " +
                                         (debout > 0                                     ? "won, " + std::to_string(debout) + " standing"
                                          : trace.find("defaite") != std::string::npos ? std::string("lost")
                                                                                        : "unfinished, exit " + std::to_string(code))};
            }
        });
    for (std::thread& f : fils) f.join();
    return issues;
}

std::string Script(const char* nom) {
    return LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts" / nom);
}

TEST(FortTutorielDecale, LaBatailleSeGagneSansLesTempsExactsDuScript) {
    const std::string script = Script("fort_tutoriel.txt");
    ASSERT_FALSE(script.empty());
    const auto variantes = Variantes(Evenements(script));
    ASSERT_GE(variantes.size(), 12u);
    int total = 0;
    std::string bilan;
    for (const auto& [debout, issue] : Jouer(variantes)) total += debout > 0, bilan += issue + '\n';
    EXPECT_GE(total * 10, static_cast<int>(variantes.size()) * 9) << total << " of " << variantes.size() << " won\n" << bilan;
}

// The sortie of the whole company of six: won with at least half of it standing, as written and in
// every variant.
TEST(FortTutorielDecale, LaSortieContreLesEnginsDAbordGagneAvecLaMoitieDeLaCompagnie) {
    const std::string script = Script("fort_tutoriel_sortie.txt");
    ASSERT_FALSE(script.empty());
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(script, "f", "bin", 850), 0) << jeu.Lire("f/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("f/stderr.txt");
    EXPECT_NE(trace.find("RegionChoisirNiveauBataille(): ..\\niveau\\fort\\plaine\\plaine00"), std::string::npos) << trace;
    // The whole company in the battle, the gate opened before the victory.
    EXPECT_NE(trace.find("comptage, 6 amis, 7 ennemis"), std::string::npos) << trace;
    EXPECT_LT(trace.find("Porte__Manoeuvre(): porte ouverte"), trace.find("Conditions_Verification(): victoire, "));
    EXPECT_GE(Debout(trace), 3) << trace;
    EXPECT_GT(jeu.Lire("f/12-carte.png").size(), 100u);

    const auto variantes = Variantes(Evenements(script));
    ASSERT_GE(variantes.size(), 12u);
    std::string bilan;
    int moins = 0;
    for (const auto& [debout, issue] : Jouer(variantes)) moins += debout < 3, bilan += issue + '\n';
    EXPECT_EQ(moins, 0) << bilan;
}

// A player who reads the tip and looks round first: the sortie with its gate, sortie and catapult
// orders (and all that follow) given later, the catapult attacked 30 and 38 s after the tip's
// capture instead of 13 s. By then the catapult has opened a breach in the west wall and the
// company goes out by it to the catapult's east side; the battle is still won with at least half
// of the company standing.
TEST(FortTutorielDecale, LaSortieTardiveContreLesEnginsGagneAvecLaMoitieDeLaCompagnie) {
    const std::vector<Ligne> lignes = Evenements(Script("fort_tutoriel_sortie.txt"));
    const auto catapulte = std::find_if(lignes.begin(), lignes.end(), [](const Ligne& l) { return l.temps == 73500; });
    ASSERT_NE(catapulte, lignes.end());
    ASSERT_EQ(catapulte->reste, "key A");
    std::vector<std::pair<std::string, std::string>> variantes;
    for (long d : {30L, 38L}) {
        std::vector<Ligne> v = lignes;
        for (Ligne& l : v)
            if (l.temps > 61000) l.temps += (d - 13) * 1000;
        variantes.emplace_back("catapulte a " + std::to_string(d) + " s", Texte(v));
    }
    std::string bilan;
    int moins = 0;
    for (const auto& [debout, issue] : Jouer(variantes)) moins += debout < 3, bilan += issue + '\n';
    EXPECT_EQ(moins, 0) << bilan;
}

// The company sent out of the gate and then before the catapult, some 6 cells south-west of it (a
// right click on the minimap at (24, 52)), where it stands under its boulders: the battle is lost.
TEST(FortTutorielDecale, LaCompagnieQuiAttendDevantLesEnginsPerd) {
    std::vector<Ligne> lignes = Evenements(Script("fort_tutoriel.txt"));
    lignes.erase(std::remove_if(lignes.begin(), lignes.end(), [](const Ligne& l) { return l.temps > 72000; }), lignes.end());
    ASSERT_FALSE(lignes.empty());
    const std::string script = Texte(lignes) + "73000 move 528 405\n73100 down right\n73200 up right\n73300 move 300 300\n400000 quit\n";
    JeuTemporaire jeu;
    ASSERT_EQ(jeu.Lancer(script, "f", "bin", 850), 0) << jeu.Lire("f/stderr.txt");
    const std::string trace = jeu.Lire("f/stderr.txt");
    EXPECT_NE(trace.find("Conditions_Verification(): defaite, 0 amis"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("victoire"), std::string::npos);
}

}  // namespace
