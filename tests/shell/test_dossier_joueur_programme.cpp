// The program on a player's folder as a new user may leave it, headless on the sample game: a FIFO or
// a link to /dev/zero in the place of a settings or variables file is refused with a word and the
// start goes on, in bounded memory; folders at the temporary names of a new campaign's writes are
// taken away at start-up and the tutorial starts.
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

// Folders left at the temporary names of the variables' and the army's writes, with a file and a
// link to a folder outside in each: the start-up takes them away (the outside untouched) and a new
// tutorial starts, its army and variables written.
TEST(DossierJoueurProgramme, DesDossiersAuxNomsTemporairesNEmpechentPasUneCampagne) {
    JeuTemporaire jeu;
    const DossierTemporaire& joueur = jeu.Joueur();
    DossierTemporaire dehors;
    dehors.Ecrire("garde.txt", "dehors");
    joueur.Ecrire("Armees/joueur0/regiment0.txt", jeu.LireArbre("Campagnes/Morvane/armee/regiment0.txt"));
    for (const char* d : {"ini/variables.txt.tmp", "Armees/joueur0/regiment0.txt.tmp"}) {
        joueur.Ecrire(std::string(d) + "/f.txt", "reste");
        fs::create_directory_symlink(dehors.Racine(), joueur.Racine() / d / "lien");
    }
    ASSERT_EQ(jeu.Lancer("4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
                         "10500 move 400 272\n10600 down left\n10700 up left\n13000 move 400 222\n13100 down left\n"
                         "13200 up left\n20000 capture texte\n21000 key RETURN\n24000 capture carte\n25000 quit\n",
                         "c", "bin", 200),
              0)
        << jeu.Lire("c/stderr.txt");
    const std::string trace = jeu.Lire("c/stderr.txt");
    EXPECT_NE(trace.find("Campagne__etapeRegion(): campagne 0, etape 0, resultat 0"), std::string::npos) << trace;
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
    EXPECT_FALSE(fs::exists(fs::symlink_status(joueur.Racine() / "ini/variables.txt.tmp")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(joueur.Racine() / "Armees/joueur0/regiment0.txt.tmp")));
    EXPECT_EQ(dehors.Lire("garde.txt"), "dehors");
    EXPECT_EQ(joueur.Lire("Armees/joueur0/regiment0.txt"), jeu.LireArbre("Campagnes/Tutorial/armee/regiment0.txt"));
    EXPECT_EQ(joueur.Lire("ini/variables.txt"), jeu.LireArbre("ini/variablesDebutMorvane.txt"));
}

}  // namespace
