// A temporary folder removed with everything in it at the end, with files written and read by
// paths relative to it ('/' separated).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

// A whole file from anywhere (the source data, the assembled game), "" when absent.
inline std::string LireFichier(const std::filesystem::path& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file under a folder (through linked folders) and its bytes, by path relative to it; the
// top-level entries named in `sauf` left out.
inline std::map<std::string, std::string> ContenuDossier(const std::filesystem::path& racine,
                                                         const std::set<std::string>& sauf = {}) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> contenu;
    for (auto it = fs::recursive_directory_iterator(racine, fs::directory_options::follow_directory_symlink);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string relatif = fs::relative(it->path(), racine).string();
        if (it.depth() == 0 && sauf.count(relatif)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) contenu[relatif] = LireFichier(it->path());
    }
    return contenu;
}

// Where a player's folder is made: on another file system than the trees under /tmp where the
// machine has one (/dev/shm), so that a rename from one to the other fails as it would for a
// player whose folder is on another disk.
inline const char* PrefixeJoueur() {
    return ::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm/morvane-joueur-" : "/tmp/morvane-joueur-";
}

class DossierTemporaire {
  public:
    explicit DossierTemporaire(const char* prefixe = "/tmp/morvane-") {
        std::string modele = std::string(prefixe) + "XXXXXX";
        racine_ = ::mkdtemp(modele.data());
    }
    ~DossierTemporaire() {
        std::error_code e;
        std::filesystem::remove_all(racine_, e);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& Racine() const { return racine_; }

    // Writes a file under the root, creating its folders.
    void Ecrire(const std::string& relatif, const std::string& contenu) const {
        const auto chemin = racine_ / relatif;
        std::filesystem::create_directories(chemin.parent_path());
        std::ofstream(chemin, std::ios::binary) << contenu;
    }
    std::string Lire(const std::string& relatif) const { return LireFichier(racine_ / relatif); }
    bool Existe(const std::string& relatif) const { return std::filesystem::exists(racine_ / relatif); }

  private:
    std::filesystem::path racine_;
};
