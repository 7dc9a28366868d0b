// The program on a player's folder as a new user may leave it, headless on the sample game: a FIFO or
// a link to /dev/zero in the place of a settings or variables file is refused with a word and the
// start goes on, in bounded memory; folders at the temporary names of a new campaign's writes are
// taken away at start-up and the tutorial starts; the start-up's repair runs whatever stands at the
// lock's place; a stop during a new campaign's copies leaves each copy whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// Anything at the lock's place, a FIFO at the save names' temporary name: the start-up's repair
// runs and takes the FIFO away. A folder at the lock's place (with a file in it) gives way to the
// lock; with no folder possible for the lock (a file in the place of the player's "bin"), the
// lock's fault is said, naming it, and the start goes on.
TEST(DossierJoueurProgramme, LaReparationSeFaitQuoiQueFasseLeVerrou) {
    std::string sansMot;   // the frame at 1 s with no word
    for (const bool binFichier : {false, true}) {
        SCOPED_TRACE(binFichier ? "a file at bin" : "a folder at the lock");
        JeuTemporaire jeu;
        const DossierTemporaire& joueur = jeu.Joueur();
        if (binFichier) joueur.Ecrire("bin", "pas un dossier");
        else joueur.Ecrire("bin/Morvane.verrou/dedans.txt", "x");
        fs::create_directories(joueur.Racine() / "Sauvegarde");
        const fs::path fifo = joueur.Racine() / "Sauvegarde/NOMS.TXT.tmp";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        ASSERT_EQ(jeu.Lancer("1000 capture mot\n1500 key RETURN\n3000 quit\n", "v", "bin", 120), 0) << jeu.Lire("v/stderr.txt");
        const std::string trace = jeu.Lire("v/stderr.txt");
        EXPECT_FALSE(fs::exists(fs::symlink_status(fifo)));
        EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
        const std::string mot = "InstanceUnique(): Verrou impossible : " + (joueur.Racine() / "bin/Morvane.verrou").string() +
                                " : dossier impossible";
        if (binFichier) {
            EXPECT_NE(trace.find(mot), std::string::npos) << trace;
            EXPECT_NE(jeu.Lire("v/mot.png"), sansMot);   // the box that says it, closed with Return
        } else {
            EXPECT_EQ(trace.find("Verrou impossible"), std::string::npos) << trace;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(joueur.Racine() / "bin/Morvane.verrou")));
            sansMot = jeu.Lire("v/mot.png");
        }
    }
}

// Killed at each step of a new campaign's copies of the tutorial's enemies into the working folder
// (the copy written beside its place, then renamed in): each copy is the template's whole, or none
// yet. The next start takes away the temporary a kill left, and each copy stays as it was.
TEST(DossierJoueurProgramme, UnArretPendantLesCopiesDesEnnemisLaisseChaqueCopieEntiere) {
    JeuTemporaire jeu;
    const std::string script =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
        "10500 move 400 272\n10600 down left\n10700 up left\n13000 move 400 222\n13100 down left\n13200 up left\n20000 quit\n";
    // The steps of every write of the run, listed without a kill: those of the enemies' copies.
    ::setenv("MORVANE_TUER_A", "0", 1);
    ASSERT_EQ(jeu.Lancer(script, "liste"), 0) << jeu.Lire("liste/stderr.txt");
    const std::string liste = jeu.Lire("liste/stderr.txt");
    struct Etape {
        std::string numero, quoi, copie;
    };
    std::vector<Etape> etapes;
    std::set<std::string> copies;
    std::istringstream lignes(liste);
    for (std::string ligne; std::getline(lignes, ligne);) {
        std::istringstream mots(ligne);
        std::string debut, etape, quoi, copie;
        if (!(mots >> debut >> etape >> quoi >> copie) || debut != "Ecriture__Etape():") continue;
        // The enemies' files: "tuto100.txt", "nmi100.txt", "Lumiere_nmi101.txt"...
        if (copie.find("nmi") == std::string::npos && copie.rfind("tuto", 0) != 0) continue;
        etapes.push_back({etape, quoi, copie});
        copies.insert(copie);
    }
    ASSERT_GE(copies.size(), 5u) << liste;
    ASSERT_EQ(etapes.size(), 2 * copies.size()) << liste;
    const auto entieres = [&](const fs::path& joueur, const std::string& quand) {
        for (const std::string& c : copies) {
            const fs::path copie = joueur / "tmp/Joueur0" / c;
            if (fs::exists(copie)) {
                EXPECT_EQ(LireFichier(copie), jeu.LireArbre("Armees/Regimentsnmi/" + c)) << quand << " " << c;
            }
        }
    };
    for (const auto& [etape, quoi, copie] : etapes) {
        SCOPED_TRACE("killed at step " + etape + " (" + quoi + " " + copie + ")");
        DossierTemporaire joueur("/tmp/morvane-joueur-");
        ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
        ::setenv("MORVANE_TUER_A", etape.c_str(), 1);
        EXPECT_NE(jeu.Lancer(script, "k" + etape), 0);
        EXPECT_TRUE(jeu.Lire("k" + etape + "/stderr.txt").find("Ecriture__Etape(): " + etape + " ") != std::string::npos);
        entieres(joueur.Racine(), "killed");
        // Before its rename the copy stands whole under its temporary name.
        if (quoi == "renommage") {
            EXPECT_EQ(joueur.Lire("tmp/Joueur0/" + copie + ".tmp"), jeu.LireArbre("Armees/Regimentsnmi/" + copie));
        }
        ::unsetenv("MORVANE_TUER_A");
        ASSERT_EQ(jeu.Lancer("1000 quit\n", "r" + etape), 0) << jeu.Lire("r" + etape + "/stderr.txt");
        entieres(joueur.Racine(), "started again");
        for (const auto& e : fs::recursive_directory_iterator(joueur.Racine()))
            EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    }
    ::unsetenv("MORVANE_UTILISATEUR");
}

}  // namespace
