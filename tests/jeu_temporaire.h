// The sample game tree (MORVANE_JEU_DIR) for one run of the program in a temporary folder: the
// program and every folder the game may write are copied, the big read-only ones (movies,
// sprites, music) linked. The program changes to its own folder, so its copy is what runs.
// The program runs as a player's: with a player's folder of its own, apart from the tree (on
// another file system where the machine has one), and each run must leave the tree as it found it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "dossier_temporaire.h"

class JeuTemporaire : public DossierTemporaire {
  public:
    JeuTemporaire() : DossierTemporaire("/tmp/morvane-jeu-"), joueur_(PrefixeJoueur()) {
        namespace fs = std::filesystem;
        const fs::path& racine = Racine();
        const fs::path source = MORVANE_JEU_DIR;
        // The big read-only folders are linked; the screenshots' folder is the tree's own, so that a
        // run beside it writing into the built tree's is not taken for this run's.
        const std::set<std::string> lies = {"rvf", "sprite", "spredit", "Musique"};
        for (const auto& e : fs::directory_iterator(source)) {
            const std::string nom = e.path().filename().string();
            if (nom == "bin") {
                fs::create_directories(racine / "bin");
                CopierProgramme(e.path() / "morvane", racine / "bin" / "morvane");
            } else if (lies.count(nom)) {
                fs::create_directory_symlink(e.path(), racine / nom);
            } else if (e.is_directory()) {
                fs::copy(e.path(), racine / nom, fs::copy_options::recursive);
            } else {
                fs::copy_file(e.path(), racine / nom);
            }
        }
    }

    // The player's folder the runs write in (unless the test chose one in MORVANE_UTILISATEUR).
    const DossierTemporaire& Joueur() const { return joueur_; }

    // A file as the game reads it: the player's copy first, else the tree's ("" when the player
    // deleted it, or neither has it). Output folders of the runs are read from the tree.
    std::string Lire(const std::string& relatif) const { return LireFichier(Vu(relatif)); }
    bool Existe(const std::string& relatif) const {
        const std::filesystem::path vu = Vu(relatif);
        return !vu.empty() && std::filesystem::exists(vu);
    }
    // The tree's own copy.
    std::string LireArbre(const std::string& relatif) const { return DossierTemporaire::Lire(relatif); }

    // Runs the program headless on the script, started from the folder `depuis` under the root;
    // captures, the sound (son.wav) and standard error (stderr.txt) go to the folder `sortie`
    // under the root; the run is stopped after `secondes` seconds. Returns the exit code. A run
    // that changes anything in the tree (beside its `sortie`) fails the test.
    int Lancer(const std::string& script, const std::string& sortie, const std::string& depuis = "bin",
               int secondes = 280) const {
        const auto dossier = Racine() / sortie;
        std::filesystem::create_directories(dossier);
        std::filesystem::create_directories(Racine() / depuis);
        DossierTemporaire::Ecrire(sortie + "/script.txt", script);
        const std::string joueur = DossierJoueur();
        const auto avant = Etat(sortie);
        const std::string commande = "cd '" + (Racine() / depuis).string() + "' && MORVANE_HEADLESS=1 MORVANE_UTILISATEUR='" +
                                     joueur + "' MORVANE_SCRIPT='" + (dossier / "script.txt").string() +
                                     "' MORVANE_CAPTURE='" + dossier.string() + "' MORVANE_AUDIO_CAPTURE='" +
                                     (dossier / "son.wav").string() + "' MORVANE_TRACE=1 timeout " +
                                     std::to_string(secondes) + " '" + (Racine() / "bin" / "morvane").string() +
                                     "' 2>'" + (dossier / "stderr.txt").string() + "'";
        const int etat = std::system(commande.c_str());
        if (joueur != Racine().string()) {
            const auto apres = Etat(sortie);
            for (const auto& [chemin, e] : apres)
                if (!avant.count(chemin) || avant.at(chemin) != e) ADD_FAILURE() << "the run wrote into the game tree: " << chemin;
            for (const auto& [chemin, e] : avant)
                if (!apres.count(chemin)) ADD_FAILURE() << "the run removed from the game tree: " << chemin;
        }
        return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    }

  private:
    DossierTemporaire joueur_;

    // The program is copied through descriptors closed on exec: a run started meanwhile by another
    // thread would otherwise keep this copy open for writing as long as it runs, and this copy
    // could not be started ("Text file busy").
    static void CopierProgramme(const std::filesystem::path& source, const std::filesystem::path& cible) {
        const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(in, 0) << source;
        const int out = ::open(cible.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
        if (out < 0) {
            ::close(in);
            FAIL() << cible;
        }
        char tampon[1 << 16];
        ssize_t n;
        bool ok = true;
        while ((n = ::read(in, tampon, sizeof tampon)) > 0)
            if (::write(out, tampon, static_cast<size_t>(n)) != n) ok = false;
        ok = ok && n == 0;
        ::close(in);
        ok = ::close(out) == 0 && ok;
        ASSERT_TRUE(ok) << "copy of the program failed: " << cible;
    }

    std::string DossierJoueur() const {
        const char* choisi = std::getenv("MORVANE_UTILISATEUR");
        return choisi != nullptr && *choisi ? std::string(choisi) : joueur_.Racine().string();
    }

    std::filesystem::path Vu(const std::string& relatif) const {
        namespace fs = std::filesystem;
        const fs::path joueur = fs::path(DossierJoueur()) / relatif;
        if (DossierJoueur() != Racine().string()) {
            if (fs::exists(joueur)) return joueur;
            // A file the player deleted while the tree holds it is hidden by a marker beside it.
            std::string nom = joueur.filename().string();
            for (char& c : nom) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (fs::exists(joueur.parent_path() / (".morvane-efface-" + nom))) return {};
        }
        return Racine() / relatif;
    }

    // Every file of the tree (through its linked folders, which are shared with the build) but
    // the run's output folder: size, time of change, inode.
    using Empreinte = std::tuple<off_t, long long, ino_t>;
    std::map<std::string, Empreinte> Etat(const std::string& sortie) const {
        namespace fs = std::filesystem;
        std::map<std::string, Empreinte> etat;
        const auto options = fs::directory_options::follow_directory_symlink;
        for (auto it = fs::recursive_directory_iterator(Racine(), options); it != fs::recursive_directory_iterator(); ++it) {
            const std::string relatif = fs::relative(it->path(), Racine()).string();
            if (relatif == sortie) {
                it.disable_recursion_pending();
                continue;
            }
            struct stat st{};
            if (it->is_directory() || ::stat(it->path().c_str(), &st) != 0) continue;
            etat[relatif] = {st.st_size, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                             st.st_ino};
        }
        return etat;
    }
};
