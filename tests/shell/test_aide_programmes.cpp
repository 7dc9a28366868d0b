// Each program of the project answers --help with its usage on standard output and exit code 0,
// and makes nothing: the game, the asset maker (which takes any other word for the folder it
// fills) and the battle runner, each run in an empty folder with the player's folder empty too.
// A word that is no option of theirs is refused with the usage on standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dossier_temporaire.h"

namespace {

struct Sortie {
    int code;
    std::string sortie, erreurs;
};

// Runs the program from the folder `depuis`, its two outputs kept beside it.
Sortie Lancer(const DossierTemporaire& d, const std::string& depuis, const std::string& commande) {
    const std::string sortie = (d.Racine() / "sortie.txt").string(), erreurs = (d.Racine() / "erreurs.txt").string();
    const std::string ligne = "cd '" + depuis + "' && MORVANE_UTILISATEUR='" + (d.Racine() / "joueur").string() +
                              "' timeout 60 " + commande + " >'" + sortie + "' 2>'" + erreurs + "'";
    const int etat = std::system(ligne.c_str());
    return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, LireFichier(sortie), LireFichier(erreurs)};
}

}  // namespace

TEST(AideProgrammes, ChaqueProgrammeDonneSonUsageEtNeFaitRien) {
    const struct {
        const char* nom;
        std::string programme;
    } cas[] = {
        {"morvane", std::string(MORVANE_JEU_DIR) + "/bin/morvane"},
        {"morvane_fabrique", MORVANE_FABRIQUE},
        {"morvane_bataille", MORVANE_BATAILLE},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierTemporaire d;
        const std::filesystem::path vide = d.Racine() / "vide";
        std::filesystem::create_directories(vide);
        std::filesystem::create_directories(d.Racine() / "joueur");
        for (const char* aide : {"--help", "-h"}) {
            const Sortie s = Lancer(d, vide.string(), "'" + c.programme + "' " + aide);
            EXPECT_EQ(s.code, 0) << s.erreurs;
            EXPECT_EQ(s.sortie.rfind(std::string("usage: ") + c.nom, 0), 0u) << s.sortie;
            EXPECT_EQ(s.erreurs, "");
            // Nothing made: no folder named after the option, nothing in the player's folder.
            EXPECT_TRUE(std::filesystem::is_empty(vide)) << aide;
            EXPECT_TRUE(std::filesystem::is_empty(d.Racine() / "joueur")) << aide;
        }
        const Sortie faux = Lancer(d, vide.string(), "'" + c.programme + "' --aide");
        EXPECT_EQ(faux.code, 2);
        EXPECT_EQ(faux.sortie, "");
        EXPECT_NE(faux.erreurs.find("usage: "), std::string::npos) << faux.erreurs;
        EXPECT_TRUE(std::filesystem::is_empty(vide));
    }
}
