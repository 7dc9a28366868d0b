#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "arbre_temporaire.h"
#include "dossier_temporaire.h"
#include "platform/fichiers.h"

namespace {

// A game tree and, beside it, a user folder chosen for the test.
struct Superposition {
    ArbreTemporaire jeu;
    DossierTemporaire utilisateur;
    Superposition() { ::setenv("MORVANE_UTILISATEUR", utilisateur.Racine().c_str(), 1); }
    ~Superposition() { ::setenv("MORVANE_UTILISATEUR", "", 1); }
};

std::string Lire(const char* cheminJeu) {
    std::string s;
    return Fichier_LireTout(cheminJeu, &s) ? s : "<absent>";
}

TEST(DossierUtilisateur, ParDefautSousLesDonneesDuJoueur) {
    ::unsetenv("MORVANE_UTILISATEUR");
    ::setenv("XDG_DATA_HOME", "/d/x", 1);
    EXPECT_EQ(Dossier_Utilisateur(), "/d/x/morvane");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(Dossier_Utilisateur(), "/home/p/.local/share/morvane");
    ::setenv("MORVANE_UTILISATEUR", "/ailleurs", 1);
    EXPECT_EQ(Dossier_Utilisateur(), "/ailleurs");
    ::setenv("MORVANE_UTILISATEUR", "", 1);
    EXPECT_EQ(Dossier_Utilisateur(), "");
}

TEST(DossierUtilisateur, LuDAbordChezLeJoueurEcritSeulementLa) {
    Superposition s;
    s.jeu.Ecrire("ini/variables.txt", "jeu");
    s.jeu.Ecrire("ini/intensite.txt", "seul");
    s.utilisateur.Ecrire("INI/Variables.txt", "joueur");
    EXPECT_EQ(Lire("..\\ini\\variables.txt"), "joueur");
    EXPECT_EQ(Lire("..\\Ini\\Intensite.txt"), "seul");
    // A new file and a changed one land in the user folder, under its spelling.
    FILE* f = Fichier_Ouvrir("..\\Sauvegarde\\NOMS.TXT", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("a\n", f);
    std::fclose(f);
    EXPECT_EQ(s.utilisateur.Lire("Sauvegarde/NOMS.TXT"), "a\n");
    ASSERT_TRUE(Fichier_Copier("..\\ini\\intensite.txt", "..\\ini\\intensite.txt", true));
    f = Fichier_Ouvrir("..\\ini\\intensite.txt", "a");
    ASSERT_NE(f, nullptr);
    std::fputs("+", f);
    std::fclose(f);
    EXPECT_EQ(s.utilisateur.Lire("INI/intensite.txt"), "seul+");
    // A file changed in place starts as the game tree's copy.
    f = Fichier_Ouvrir("..\\ini\\variables.txt", "r+");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // A program-folder file goes to its folder's place.
    f = Fichier_Ouvrir("verrou", "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(s.utilisateur.Existe("run/verrou"));
    EXPECT_TRUE(Repertoire_Creer("..\\tmp\\Joueur0"));
    EXPECT_TRUE(std::filesystem::is_directory(s.utilisateur.Racine() / "tmp" / "Joueur0"));
    // The game tree is as it was.
    EXPECT_EQ(s.jeu.Lire("ini/variables.txt"), "jeu");
    EXPECT_EQ(s.jeu.Lire("ini/intensite.txt"), "seul");
    EXPECT_FALSE(s.jeu.Existe("Sauvegarde"));
    EXPECT_FALSE(s.jeu.Existe("tmp"));
    EXPECT_FALSE(s.jeu.Existe("run/verrou"));
    // Paths outside the root are not moved.
    const std::string absolu = (s.jeu.Racine() / "x.txt").string();
    EXPECT_EQ(Chemin_Ecriture(absolu.c_str()), absolu);
}

TEST(DossierUtilisateur, ListerEtSupprimerVoientLesDeux) {
    Superposition s;
    s.jeu.Ecrire("tmp/Joueur0/entete_armee.txt", "jeu");
    s.jeu.Ecrire("tmp/Joueur0/regiment0.txt", "jeu");
    s.utilisateur.Ecrire("tmp/joueur0/Entete_Armee.txt", "joueur");
    s.utilisateur.Ecrire("tmp/joueur0/uniques.txt", "joueur");
    const auto noms = Repertoire_Lister("..\\tmp\\Joueur0\\*.*");
    ASSERT_EQ(noms.size(), 3u);
    EXPECT_EQ(noms[0], "Entete_Armee.txt");
    EXPECT_EQ(noms[1], "regiment0.txt");
    EXPECT_EQ(noms[2], "uniques.txt");
    for (const std::string& nom : noms) EXPECT_TRUE(Fichier_Supprimer(("..\\tmp\\Joueur0\\" + nom).c_str())) << nom;
    EXPECT_TRUE(Repertoire_Lister("..\\tmp\\Joueur0\\*.*").empty());
    EXPECT_FALSE(Fichier_Existe("..\\tmp\\Joueur0\\regiment0.txt"));
    EXPECT_FALSE(Fichier_Supprimer("..\\tmp\\Joueur0\\regiment0.txt"));
    EXPECT_EQ(s.jeu.Lire("tmp/Joueur0/regiment0.txt"), "jeu");
    // Written again, it is back.
    ASSERT_TRUE(Fichier_Copier("..\\tmp\\Joueur0\\absent.txt", "..\\tmp\\Joueur0\\x.txt", true) == false);
    FILE* f = Fichier_Ouvrir("..\\tmp\\Joueur0\\regiment0.txt", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("neuf", f);
    std::fclose(f);
    EXPECT_EQ(Lire("..\\tmp\\Joueur0\\regiment0.txt"), "neuf");
    EXPECT_EQ(Repertoire_Lister("..\\tmp\\Joueur0\\*.*").size(), 1u);
}

TEST(DossierUtilisateur, ArbreDuJeuEnLectureSeule) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through read-only modes";
    Superposition s;
    s.jeu.Ecrire("ini/variables.txt", "jeu");
    std::filesystem::permissions(s.jeu.Racine() / "ini", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    FILE* f = Fichier_Ouvrir("..\\ini\\variables.txt", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("joueur", f);
    std::fclose(f);
    EXPECT_EQ(Lire("..\\ini\\variables.txt"), "joueur");
    EXPECT_TRUE(Fichier_Supprimer("..\\ini\\variables.txt"));
    EXPECT_FALSE(Fichier_Existe("..\\ini\\variables.txt"));
    std::filesystem::permissions(s.jeu.Racine() / "ini", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(s.jeu.Lire("ini/variables.txt"), "jeu");
}

// Nothing is written, renamed or removed through a link of the player's folder (the game tree's,
// when it is its own): a link in the place of a file is replaced, never followed; a link in the
// place of a folder on the way makes the write fail; the folder outside stays byte for byte.
TEST(DossierUtilisateur, RienNePasseParUnLien) {
    namespace fs = std::filesystem;
    for (const bool superpose : {true, false}) {
        SCOPED_TRACE(superpose ? "user folder" : "game tree as its own user folder");
        Superposition s;
        if (!superpose) ::setenv("MORVANE_UTILISATEUR", "", 1);
        const DossierTemporaire& joueur = superpose ? s.utilisateur : static_cast<const DossierTemporaire&>(s.jeu);
        const fs::path& racine = joueur.Racine();
        DossierTemporaire dehors;
        dehors.Ecrire("f", "dehors");
        dehors.Ecrire("Joueur0/f", "dehors");
        const auto avant = ContenuDossier(dehors.Racine());
        joueur.Ecrire("ini/garde", "");
        fs::create_symlink(dehors.Racine() / "f", racine / "ini/variables.txt.tmp");
        fs::create_symlink(dehors.Racine() / "f", racine / "ini/x.txt");
        fs::create_symlink(dehors.Racine() / "absent", racine / "ini/pendant.txt");
        fs::create_directory_symlink(dehors.Racine(), racine / "tmp");

        // A file in a link's place: made afresh, the link gone.
        FILE* f = Ecriture_Neuf(Chemin_Ecriture("..\\ini\\variables.txt.tmp"), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("neuf", f);
        std::fclose(f);
        EXPECT_EQ(joueur.Lire("ini/variables.txt.tmp"), "neuf");
        EXPECT_FALSE(fs::is_symlink(racine / "ini/variables.txt.tmp"));
        for (const char* chemin : {"..\\ini\\x.txt", "..\\ini\\pendant.txt"}) {
            f = Fichier_Ouvrir(chemin, "wt");
            ASSERT_NE(f, nullptr) << chemin;
            std::fputs("aussi", f);
            std::fclose(f);
        }
        EXPECT_EQ(joueur.Lire("ini/x.txt"), "aussi");
        EXPECT_FALSE(fs::exists(dehors.Racine() / "absent"));
        // A rename over a link replaces the link; a removal removes the link.
        fs::create_symlink(dehors.Racine() / "f", racine / "ini/lien");
        EXPECT_TRUE(Ecriture_Renommer(Chemin_Ecriture("..\\ini\\x.txt"), Chemin_Ecriture("..\\ini\\lien")));
        EXPECT_EQ(joueur.Lire("ini/lien"), "aussi");
        EXPECT_FALSE(fs::is_symlink(racine / "ini/lien"));
        fs::create_symlink(dehors.Racine() / "f", racine / "ini/lien2");
        EXPECT_TRUE(Fichier_Supprimer("..\\ini\\lien2"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(racine / "ini/lien2")));

        // A folder on the way that is a link: nothing written, made, renamed or removed there.
        EXPECT_EQ(Fichier_Ouvrir("..\\tmp\\Joueur0\\a.txt", "wt"), nullptr);
        EXPECT_EQ(Fichier_Ouvrir("..\\tmp\\f", "wt"), nullptr);
        EXPECT_EQ(Fichier_Ouvrir("..\\tmp\\f", "a"), nullptr);
        EXPECT_EQ(Ecriture_Neuf(Chemin_Ecriture("..\\tmp\\neuf\\b.txt")), nullptr);
        EXPECT_FALSE(Fichier_Supprimer("..\\tmp\\f"));
        EXPECT_FALSE(Fichier_Supprimer("..\\tmp\\Joueur0\\f"));
        EXPECT_FALSE(Repertoire_Creer("..\\tmp\\Joueur1"));
        EXPECT_FALSE(Ecriture_Renommer(Chemin_Ecriture("..\\ini\\variables.txt.tmp"), Chemin_Ecriture("..\\tmp\\f")));
        EXPECT_FALSE(Ecriture_Supprimer(Chemin_Ecriture("..\\tmp\\f")));
        EXPECT_EQ(ContenuDossier(dehors.Racine()), avant);

        // The folder made real: the link removed, an empty folder in its place; the outside as it was.
        EXPECT_EQ(Repertoire_Reel("..\\tmp"), 1);
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(racine / "tmp")));
        EXPECT_TRUE(fs::is_empty(racine / "tmp"));
        EXPECT_EQ(Repertoire_Reel("..\\tmp"), 0);
        EXPECT_EQ(Repertoire_Reel("..\\absent"), 0);
        EXPECT_FALSE(fs::exists(racine / "absent"));
        joueur.Ecrire("sections", "un fichier");
        EXPECT_EQ(Repertoire_Reel("..\\sections"), -1);
        EXPECT_EQ(joueur.Lire("sections"), "un fichier");
        EXPECT_TRUE(Repertoire_Creer("..\\tmp\\Joueur0"));
        EXPECT_EQ(ContenuDossier(dehors.Racine()), avant);
    }
}


// What the file layer reads is a regular file of the player's folder (no link followed there) or of
// the game tree, no bigger than its kind allows. Anything else standing at the name is refused at
// once, never opened to be read (a FIFO would block, a link to /dev/zero would never end), and the
// refusal is told, naming the file; nothing outside changes.
std::vector<std::pair<std::string, RefusFichier>> refus;
void NoterRefus(const char* cheminJeu, RefusFichier raison) { refus.emplace_back(cheminJeu, raison); }

TEST(DossierUtilisateur, SeulsLesFichiersOrdinairesSontLus) {
    namespace fs = std::filesystem;
    Superposition s;
    DossierTemporaire dehors;
    dehors.Ecrire("f.txt", "dehors");
    dehors.Ecrire("dossier/f.txt", "dehors");
    const fs::path joueur = s.utilisateur.Racine(), jeu = s.jeu.Racine();
    s.utilisateur.Ecrire("ini/garde", "");
    s.jeu.Ecrire("ini/garde", "");
    s.jeu.Ecrire("ini/vrai.txt", "jeu");
    const auto creuser = [](const fs::path& chemin, uintmax_t taille) {
        std::ofstream(chemin).close();
        fs::resize_file(chemin, taille);   // sparse: nothing written
    };
    ASSERT_EQ(::mkfifo((joueur / "ini/fifo.txt").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", joueur / "ini/zero.txt");
    fs::create_symlink(dehors.Racine() / "f.txt", joueur / "ini/lien.txt");
    fs::create_symlink(jeu / "ini/vrai.txt", joueur / "ini/vers_le_jeu.txt");
    fs::create_symlink(dehors.Racine() / "absent", joueur / "ini/pendant.txt");
    fs::create_directory(joueur / "ini/dossier.txt");
    fs::create_directory_symlink(dehors.Racine() / "dossier", joueur / "lie");
    creuser(joueur / "ini/gros.txt", (32u << 20) + 1);
    creuser(joueur / "ini/gros.tga", (256u << 20) + 1);
    // The game tree's own: its links are followed, to a regular file only.
    ASSERT_EQ(::mkfifo((jeu / "ini/fifo_jeu.txt").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", jeu / "ini/zero_jeu.txt");
    const auto avant = ContenuDossier(dehors.Racine());

    struct Cas {
        const char* chemin;
        RefusFichier raison;
    };
    const Cas cas[] = {
        {"..\\ini\\fifo.txt", RefusFichier::Special},      {"..\\ini\\zero.txt", RefusFichier::Lien},
        {"..\\ini\\lien.txt", RefusFichier::Lien},         {"..\\ini\\vers_le_jeu.txt", RefusFichier::Lien},
        {"..\\ini\\pendant.txt", RefusFichier::Lien},      {"..\\ini\\dossier.txt", RefusFichier::Special},
        {"..\\lie\\f.txt", RefusFichier::Lien},            {"..\\ini\\gros.txt", RefusFichier::TropGrand},
        {"..\\ini\\gros.tga", RefusFichier::TropGrand},    {"..\\ini\\fifo_jeu.txt", RefusFichier::Special},
        {"..\\ini\\zero_jeu.txt", RefusFichier::Special},
    };
    Fichier_RappelRefus(NoterRefus);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin);
        refus.clear();
        std::string contenu = "reste";
        EXPECT_EQ(Fichier_Ouvrir(c.chemin, "rt"), nullptr);
        EXPECT_EQ(Fichier_Ouvrir(c.chemin, "rb"), nullptr);
        EXPECT_FALSE(Fichier_LireTout(c.chemin, &contenu));
        EXPECT_EQ(contenu, "");
        EXPECT_FALSE(Fichier_Existe(c.chemin));
        EXPECT_EQ(Fichier_TailleChemin(c.chemin), -1);
        int64_t taille = 0;
        EXPECT_EQ(Fichier_OuvrirDescripteur(c.chemin, &taille), -1);
        ASSERT_EQ(refus.size(), 6u);
        for (const auto& [chemin, raison] : refus) {
            EXPECT_EQ(chemin, c.chemin);
            EXPECT_EQ(raison, c.raison);
        }
        RefusFichier raison{};
        EXPECT_TRUE(Fichier_Refuse(c.chemin, &raison));
        EXPECT_EQ(raison, c.raison);
        EXPECT_EQ(refus.size(), 6u) << "a question, not a read: not told";
        // Taken by a name that is only tested for being free.
        EXPECT_TRUE(Fichier_Present(c.chemin));
    }
    Fichier_RappelRefus(nullptr);
    EXPECT_FALSE(Fichier_Present("..\\ini\\absent.txt"));
    EXPECT_FALSE(Fichier_Refuse("..\\ini\\absent.txt"));
    // The game tree's link to a regular file is read; a sound as big as a long track is taken.
    fs::create_symlink(jeu / "ini/vrai.txt", jeu / "ini/lien_jeu.txt");
    EXPECT_EQ(Lire("..\\ini\\lien_jeu.txt"), "jeu");
    creuser(joueur / "ini/piste.wav", 300u << 20);
    EXPECT_EQ(Fichier_TailleChemin("..\\ini\\piste.wav"), int64_t{300} << 20);
    EXPECT_EQ(ContenuDossier(dehors.Racine()), avant);
}

// No sample file of the game is refused for its size or its kind.
TEST(DossierUtilisateur, AucunFichierDuJeuExempleNEstRefuse) {
    namespace fs = std::filesystem;
    int vus = 0;
    for (auto it = fs::recursive_directory_iterator(MORVANE_JEU_DIR, fs::directory_options::follow_directory_symlink);
         it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file() || it->path().parent_path().filename() == "bin") continue;
        ++vus;
        EXPECT_TRUE(Fichier_Existe(it->path().c_str())) << it->path();
    }
    EXPECT_GT(vus, 1000);
}

}  // namespace
