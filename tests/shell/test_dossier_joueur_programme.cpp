// The program on a player's folder as a new user may leave it, headless on the sample game: a FIFO or
// a link to /dev/zero in the place of a settings or variables file is refused with a word and the
// start goes on, in bounded memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "jeu_temporaire.h"

namespace {

namespace fs = std::filesystem;

// The largest resident size of the runs so far (and of everything else this test ran), in MiB.
long MemoireMaximumEnfants() {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_maxrss / 1024;
}

TEST(DossierJoueurProgramme, UnFichierSpecialNArretePasLeDemarrage) {
    struct Cas {
        const char* fichier;
        bool fifo;
        const char* mot;   // in the trace
    };
    const Cas cas[] = {
        {"ini/Configuration.ini", true, "Fichier_Ouvrir(): ..\\INI\\Configuration.ini : lien ou fichier sp\xE9" "cial"},
        {"ini/Configuration.ini", false, "Fichier_Ouvrir(): ..\\INI\\Configuration.ini : lien ou fichier sp\xE9" "cial"},
        {"ini/variables.txt", true,
         "Variables__chargerDemarrage(): ..\\ini\\variables.txt : lien ou fichier sp\xE9" "cial : les valeurs de d\xE9" "part "
         "(..\\ini\\variablesDebutJustice.txt) la remplacent"},
        {"ini/variables.txt", false,
         "Variables__chargerDemarrage(): ..\\ini\\variables.txt : lien ou fichier sp\xE9" "cial : les valeurs de d\xE9" "part "
         "(..\\ini\\variablesDebutJustice.txt) la remplacent"},
        {"ini/DOZOZADO.DAT", true, "Fichier_Ouvrir(): ..\\INI\\DOZOZADO.DAT : lien ou fichier sp\xE9" "cial"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.fichier) + (c.fifo ? " FIFO" : " link to /dev/zero"));
        JeuTemporaire jeu;
        const fs::path chemin = jeu.Joueur().Racine() / c.fichier;
        fs::create_directories(chemin.parent_path());
        if (c.fifo) ASSERT_EQ(::mkfifo(chemin.c_str(), 0644), 0);
        else fs::create_symlink("/dev/zero", chemin);
        // The word's box closed with Return; the intro text passed with the second.
        ASSERT_EQ(jeu.Lancer("1000 capture rapport\n1500 key RETURN\n5000 key RETURN\n9000 quit\n", "r", "bin", 120), 0)
            << jeu.Lire("r/stderr.txt");
        const std::string trace = jeu.Lire("r/stderr.txt");
        EXPECT_NE(trace.find(c.mot), std::string::npos) << trace;
        EXPECT_FALSE(jeu.Joueur().Existe("Erreur.txt")) << jeu.Joueur().Lire("Erreur.txt");
        // Replaced by the game's own file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(chemin)));
        if (std::string(c.fichier) == "ini/Configuration.ini") EXPECT_EQ(jeu.Lire(c.fichier), "0\n640\n480\n100\n100\n0\n0\n");
        if (std::string(c.fichier) == "ini/variables.txt") EXPECT_EQ(jeu.Lire(c.fichier), jeu.LireArbre("ini/variablesDebutJustice.txt"));
    }
    // Nothing read without end: every run stayed far below what reading /dev/zero would take.
    EXPECT_LT(MemoireMaximumEnfants(), 1024);
}

}  // namespace
