// A campaign saved from the in-game menu and loaded again from the main menu, by the program
// itself, headless, with the player's own folder beside a game tree that is never written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "dossier_temporaire.h"
#include "image_png.h"
#include "jeu_temporaire.h"

namespace {

namespace fs = std::filesystem;

// Main menu, Play, New campaign, Tutorial; the region's opening text closed; the view scrolled
// down to the start cells (the mouse on the lower edge).
const char* const VERS_LA_CARTE =
    "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
    "10500 move 400 272\n10600 down left\n10700 up left\n13000 move 400 222\n13100 down left\n13200 up left\n"
    "21000 key RETURN\n22000 move 300 470\n";

// The company on (3, 35), at (3, 15) of the view, selected and sent to (3, 31) by a right click;
// an end of turn (the button at the lower right) marches it there. Escape deselects it, a second
// Escape opens the in-game menu: Save,
// the third slot chosen and named "marche", the menu closed, quit.
std::string Sauver() {
    std::string s = std::string(VERS_LA_CARTE) + "24000 capture depart\n"
                    "24500 move 84 372\n24600 down left\n24700 up left\n"
                    "25000 move 84 276\n25100 down right\n25200 up right\n25500 move 300 300\n26000 capture chemin\n"
                    "26500 move 585 440\n26600 down left\n26700 up left\n26800 move 300 300\n"
                    "30000 capture carte\n30500 key ESCAPE\n31000 key ESCAPE\n"
                    "31500 move 400 272\n31600 down left\n31700 up left\n"
                    "33500 move 166 248\n33600 click left\n34300 click left\n34500 capture nom\n";
    int t = 34600;
    for (int i = 0; i < 20; ++i, t += 50) s += std::to_string(t) + " key BACK\n";
    for (const char* c : {"M", "A", "R", "C", "H", "E"}) s += std::to_string(t += 50) + " key " + c + "\n";
    s += std::to_string(t += 100) + " capture nomme\n";
    s += std::to_string(t += 100) + " key RETURN\n";
    s += std::to_string(t += 2000) + " capture sauve\n";
    s += std::to_string(t += 100) + " key ESCAPE\n";
    s += std::to_string(t += 1500) + " capture apres\n";
    s += std::to_string(t += 500) + " quit\n";
    return s;
}

// The main menu's Load, the third slot, then the region map scrolled down to the company; an end
// of turn, which traces where its token stands once the enemies' moves are over.
const char* const CHARGER =
    "4500 key RETURN\n7000 key ESCAPE\n8400 capture menu\n8500 move 400 222\n8600 down left\n8700 up left\n"
    "11000 capture liste\n11100 key DOWN\n11200 key DOWN\n11300 key RETURN\n"
    "16000 move 300 470\n18000 move 300 300\n18500 capture carte\n"
    "19000 move 585 440\n19100 down left\n19200 up left\n19300 move 300 300\n23000 capture tour\n23500 quit\n";

// Every file of the tree that is not a link, with its size and time of change.
std::map<std::string, std::string> Etat(const fs::path& racine, const std::string& sauf1, const std::string& sauf2) {
    std::map<std::string, std::string> etat;
    for (auto it = fs::recursive_directory_iterator(racine); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relatif = fs::relative(it->path(), racine).string();
        if (it->is_symlink() || relatif == sauf1 || relatif == sauf2) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        struct stat st{};
        ::lstat(it->path().c_str(), &st);
        etat[relatif] = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_mode);
    }
    return etat;
}

TEST(SauvegardeProgramme, SauverPuisChargerDepuisLeMenuPrincipal) {
    JeuTemporaire jeu;
    DossierTemporaire joueur("/tmp/morvane-joueur-");
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    fs::create_directories(jeu.Racine() / "s");
    fs::create_directories(jeu.Racine() / "c");
    // The game tree is only read: nothing in it changes.
    const auto avant = Etat(jeu.Racine(), "s", "c");
    for (auto it = fs::recursive_directory_iterator(jeu.Racine()); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relatif = fs::relative(it->path(), jeu.Racine()).string();
        if (it->is_symlink() || relatif == "s" || relatif == "c") {
            if (it->is_directory() && !it->is_symlink()) it.disable_recursion_pending();
            continue;
        }
        fs::permissions(it->path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    const int sauve = jeu.Lancer(Sauver(), "s");
    const int charge = sauve == 0 ? jeu.Lancer(CHARGER, "c") : -1;
    ::setenv("MORVANE_UTILISATEUR", "", 1);
    for (auto it = fs::recursive_directory_iterator(jeu.Racine()); it != fs::recursive_directory_iterator(); ++it)
        if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(sauve, 0) << jeu.Lire("s/stderr.txt");
    ASSERT_EQ(charge, 0) << jeu.Lire("c/stderr.txt");
    EXPECT_EQ(Etat(jeu.Racine(), "s", "c"), avant);
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");

    // The slot and its name, in the player's folder.
    EXPECT_EQ(joueur.Lire("Sauvegarde/NOMS.TXT").substr(0, 22), "_101_\r\n_101_\r\nmarche\r\n");
    EXPECT_TRUE(joueur.Existe("Sauvegarde/sauvegarde03/nomcarte.txt"));
    EXPECT_TRUE(joueur.Existe("Sauvegarde/sauvegarde03/posreg.txt"));
    EXPECT_NE(joueur.Lire("Sauvegarde/sauvegarde03/uniques.txt").find("Nom : Ferme"), std::string::npos);
    EXPECT_FALSE(joueur.Existe("Sauvegarde/sauvegarde03.tmp"));
    // The company marched from (3, 35) to (3, 31) before the save; the slot holds it there.
    EXPECT_NE(jeu.Lire("s/stderr.txt").find("Region__finMouvements(): regiment 0 en 3,31"), std::string::npos)
        << jeu.Lire("s/stderr.txt");
    EXPECT_EQ(joueur.Lire("Sauvegarde/sauvegarde03/posreg.txt").substr(0, 5), "3,31,") << joueur.Lire("Sauvegarde/sauvegarde03/posreg.txt");
    // The second run took the tutorial's region up again from the slot, the company on its cell.
    const std::string trace = jeu.Lire("c/stderr.txt");
    EXPECT_NE(trace.find("Campagne__etapeRegion(): campagne 0, etape 0, resultat 0"), std::string::npos) << trace;
    EXPECT_EQ(joueur.Lire("tmp/Joueur0/posreg.txt").substr(0, 5), "3,31,") << joueur.Lire("tmp/Joueur0/posreg.txt");
    EXPECT_NE(trace.find("Region__finMouvements(): regiment 0 en 3,31"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Region__finMouvements(): regiment 0 en 3,35"), std::string::npos) << trace;
    // The enemies came back with it: the hunter plans its turn from where the save left it.
    EXPECT_NE(jeu.Lire("s/stderr.txt").find("RegimentNmi_Deplacement(): regiment 100, comportement 1, en 17 31"), std::string::npos);
    EXPECT_NE(trace.find("RegimentNmi_Deplacement(): regiment 100, comportement 1, en 15 33"), std::string::npos) << trace;
    EXPECT_NE(joueur.Lire("tmp/Joueur0/ennemis.txt").find("Nombre de regiments ennemi : 5"), std::string::npos)
        << joueur.Lire("tmp/Joueur0/ennemis.txt");
    for (const char* nom : {"s/depart", "s/chemin", "s/carte", "s/nom", "s/nomme", "s/sauve", "s/apres", "c/liste", "c/carte", "c/tour"})
        EXPECT_GT(jeu.Lire(std::string(nom) + ".png").size(), 100u) << nom;
    EXPECT_NE(jeu.Lire("s/nom.png"), jeu.Lire("s/nomme.png"));
    EXPECT_NE(jeu.Lire("s/depart.png"), jeu.Lire("s/chemin.png"));
}

}  // namespace

namespace {

// A fatal report raised while the main menu's movie plays (a load that reads a campaign catalogue
// with letters in one of its numbers), its box closed with Return: the program ends with code 1
// within seconds, every time, whatever the movie's threads were doing.
TEST(SauvegardeProgramme, UnRapportFatalPendantLeFilmDuMenuFinitLeProgramme) {
    JeuTemporaire jeu;
    DossierTemporaire joueur("/tmp/morvane-joueur-");
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    const int sauve = jeu.Lancer(Sauver(), "s");
    ASSERT_EQ(sauve, 0) << jeu.Lire("s/stderr.txt");
    for (const char* camp : {"Empire", "Justice", "Lumiere", "Morvane"}) {
        const std::string nom = std::string("Campagnes/Tutorial/sections/") + camp + ".txt";
        std::string catalogue = jeu.Lire(nom);
        size_t ligne = 0;
        for (int i = 1; i < 6 && ligne != std::string::npos; ++i) ligne = catalogue.find('\n', ligne + 1);
        const size_t chiffre = catalogue.find_first_of("0123456789", ligne);
        ASSERT_NE(chiffre, std::string::npos) << nom;
        catalogue.replace(chiffre, 1, "x");
        joueur.Ecrire(nom, catalogue);
    }
    const std::string charger = "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 222\n8600 down left\n8700 up left\n"
                                "11100 key DOWN\n11200 key DOWN\n11300 key RETURN\n14000 key RETURN\n";
    for (int essai = 0; essai < 10; ++essai) {
        const std::string sortie = "f" + std::to_string(essai);
        EXPECT_EQ(jeu.Lancer(charger, sortie, "bin", 60), 1) << essai << jeu.Lire(sortie + "/stderr.txt");
        EXPECT_NE(joueur.Lire("Erreur.txt").find("Campagnes\\Tutorial\\sections\\"), std::string::npos) << joueur.Lire("Erreur.txt");
    }
    ::setenv("MORVANE_UTILISATEUR", "", 1);
}

// The text with its first `ancien` replaced.
std::string Remplacer(std::string texte, const std::string& ancien, const std::string& nouveau) {
    const size_t i = texte.find(ancien);
    if (i != std::string::npos) texte.replace(i, ancien.size(), nouveau);
    return texte;
}

// A slot the game saved, copied into the others and damaged one way in each, as an unlucky player
// or an attacker could; then the main menu's Load screen tries them one after the other: each is
// refused with its report (its box closed with Return) and the menu goes on; the last, whole but
// for a file whose name climbs into the slot the game was saved in, loads and plays a turn. No
// slot, no name and no setting changes, and nothing is written outside the player's folder.
TEST(SauvegardeProgramme, LesEmplacementsAbimesSontRefusesEtLaPartieContinue) {
    JeuTemporaire jeu;
    DossierTemporaire joueur("/tmp/morvane-joueur-");
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    const int sauve = jeu.Lancer(Sauver(), "s");
    ASSERT_EQ(sauve, 0) << jeu.Lire("s/stderr.txt");
    const fs::path dossier = joueur.Racine() / "Sauvegarde";
    const auto bon = ContenuDossier(dossier / "sauvegarde03");
    ASSERT_TRUE(bon.count("tuto100.txt")) << "the hunter's file";
    const std::string posreg = bon.at("posreg.txt");
    struct Cas {
        int slot;
        const char* fichier;
        std::string contenu;   // "-": removed
        const char* raison;
    };
    const Cas cas[] = {
        {0, "regiment0.txt", bon.at("regiment0.txt").substr(0, 300), "regiment0.txt incorrect"},
        {1, "uniques.txt", bon.at("uniques.txt").substr(0, 60), "uniques.txt incorrect"},
        {3, "variables.txt", bon.at("variables.txt").substr(0, bon.at("variables.txt").size() - 3), "variables.txt incorrect"},
        {4, "nomcarte.txt", Remplacer(bon.at("nomcarte.txt"), "Region9", "Region7"), "nomcarte.txt incorrect"},
        {5, "posreg.txt", Remplacer(posreg, "3,31,5,", "3,31,100000,"), "posreg.txt incorrect (r\xE9giment 0, vue 100000, ligne 1)"},
        {6, "posreg.txt", Remplacer(posreg, "3,31,", "2147483647,31,"), "posreg.txt incorrect (r\xE9giment 0, x 2147483647, ligne 1)"},
        {7, "tuto100.txt", "-", "tuto100.txt manquant"},
        {8, "ennemis.txt", Remplacer(bon.at("ennemis.txt"), "tuto100.txt", "..\\..\\ini\\mv.ini"), "ennemis.txt incorrect"},
    };
    for (const Cas& c : cas) {
        const fs::path d = dossier / ("sauvegarde0" + std::to_string(c.slot + 1));
        for (const auto& [nom, contenu] : bon) joueur.Ecrire(fs::relative(d / nom, joueur.Racine()).string(), contenu);
        if (c.contenu == "-") fs::remove(d / c.fichier);
        else joueur.Ecrire(fs::relative(d / c.fichier, joueur.Racine()).string(), c.contenu);
    }
    for (const auto& [nom, contenu] : bon) joueur.Ecrire("Sauvegarde/sauvegarde10/" + nom, contenu);
    joueur.Ecrire("Sauvegarde/sauvegarde10/x\\..\\..\\..\\Sauvegarde\\sauvegarde03\\zekinfo.txt", "1\n2\n");
    joueur.Ecrire("Sauvegarde/sauvegarde10/..\\..\\..\\..\\evade.txt", "dehors");
    const auto avant = ContenuDossier(dossier);
    const std::string reglages = joueur.Lire("ini/Configuration.ini");

    // Main menu, Load, the slot chosen with the arrows, Return; the report's box closed; the next.
    std::string script = "4500 key RETURN\n7000 key ESCAPE\n";
    int t = 8500;
    const auto charger = [&](int slot) {
        script += std::to_string(t) + " move 400 222\n" + std::to_string(t + 100) + " down left\n" +
                  std::to_string(t + 200) + " up left\n";
        for (int i = 0; i < slot; ++i) script += std::to_string(t + 2600 + 250 * i) + " key DOWN\n";
        script += std::to_string(t + 5200) + " key RETURN\n";
    };
    for (const Cas& c : cas) {
        charger(c.slot);
        script += std::to_string(t + 7000) + " capture refus" + std::to_string(c.slot + 1) + "\n" +
                  std::to_string(t + 7500) + " key RETURN\n";
        t += 9500;
    }
    charger(9);
    t += 2000;
    script += std::to_string(t + 9000) + " move 300 470\n" + std::to_string(t + 11000) + " move 300 300\n" +
              std::to_string(t + 11500) + " capture carte\n" + std::to_string(t + 12000) + " move 585 440\n" +
              std::to_string(t + 12100) + " down left\n" + std::to_string(t + 12200) + " up left\n" +
              std::to_string(t + 12300) + " move 300 300\n" + std::to_string(t + 16000) + " capture tour\n" +
              std::to_string(t + 16500) + " quit\n";
    const int code = jeu.Lancer(script, "c");
    ::setenv("MORVANE_UTILISATEUR", "", 1);
    ASSERT_EQ(code, 0) << jeu.Lire("c/stderr.txt");
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("c/stderr.txt");
    size_t apres = 0;
    for (const Cas& c : cas) {
        const std::string rapport = "Emplacement__Verifier(): sauvegarde0" + std::to_string(c.slot + 1) + " : " + c.raison;
        const size_t i = trace.find(rapport, apres);
        EXPECT_NE(i, std::string::npos) << rapport << "\n" << trace;
        if (i != std::string::npos) apres = i;
    }
    // The last one taken up: its region, the company on its cell, a turn played.
    const size_t region = trace.find("Campagne__etapeRegion(): campagne 0, etape 0, resultat 0", apres);
    EXPECT_NE(region, std::string::npos) << trace;
    EXPECT_NE(trace.find("Region__finMouvements(): regiment 0 en 3,31", region), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Emplacement__Verifier(): sauvegarde10"), std::string::npos) << trace;
    // Every slot, the names and the settings as they were; nothing beside the player's folder.
    EXPECT_EQ(ContenuDossier(dossier), avant);
    EXPECT_EQ(joueur.Lire("ini/Configuration.ini"), reglages);
    EXPECT_FALSE(fs::exists(joueur.Racine().parent_path() / "evade.txt"));
    for (const auto& [nom, contenu] : ContenuDossier(joueur.Racine()))
        if (nom.rfind("Sauvegarde/", 0) != 0) {
            EXPECT_NE(contenu, "1\n2\n") << nom;
        }
    EXPECT_GT(jeu.Lire("c/refus1.png").size(), 100u);
    EXPECT_GT(jeu.Lire("c/tour.png").size(), 100u);
}

}  // namespace

namespace {

// A game of a faction's own campaign (not the tutorial's) passes the check it is saved and loaded
// under: the README's campaign played through the tutorial to the faction choice, Morvane chosen
// (the lower right figure), its first region saved into slot 1 from the in-game menu; then, the
// working folders, the reserve, the variables and the catalogues removed from the player's folder,
// the slot loaded from the main menu puts them back from the slot, and a turn is played.
TEST(SauvegardeProgramme, UnePartieDUnCampSeSauveEtSeCharge) {
    std::string script = LireFichier(fs::path(MORVANE_SOURCE_DIR) / "scripts/campagne.txt");
    const size_t camp = script.find(" move 470 130\n");
    ASSERT_NE(camp, std::string::npos) << "the Empire chosen in the campaign script";
    script.replace(camp, 13, " move 470 350");
    // The faction's region map, the first capture of a map after the choice.
    const size_t carte = script.find("-carte\n", camp);
    ASSERT_NE(carte, std::string::npos);
    const size_t ligne = script.rfind('\n', carte) + 1;
    int t = std::stoi(script.substr(ligne, carte - ligne)) + 1000;
    script.resize(script.find('\n', carte) + 1);
    // Escape, Save, slot 1, its name typed, Return; the menu closed; quit.
    script += std::to_string(t) + " key ESCAPE\n" + std::to_string(t + 500) + " move 400 272\n" +
              std::to_string(t + 600) + " down left\n" + std::to_string(t + 700) + " up left\n" +
              std::to_string(t + 2500) + " move 166 148\n" + std::to_string(t + 2600) + " click left\n" +
              std::to_string(t + 3300) + " click left\n";
    t += 3600;
    for (int i = 0; i < 20; ++i) script += std::to_string(t += 50) + " key BACK\n";
    for (const char* c : {"M", "O", "R", "V", "A", "N", "E"}) script += std::to_string(t += 50) + " key " + c + "\n";
    script += std::to_string(t + 100) + " key RETURN\n" + std::to_string(t + 2100) + " key ESCAPE\n" +
              std::to_string(t + 3600) + " quit\n";

    JeuTemporaire jeu;
    DossierTemporaire joueur("/tmp/morvane-joueur-");
    ::setenv("MORVANE_UTILISATEUR", joueur.Racine().c_str(), 1);
    const int sauve = jeu.Lancer(script, "s", "bin", 800);
    const std::string region = "..\\Campagnes\\Morvane\\Region5\\Region.txt\n";
    const fs::path slot = joueur.Racine() / "Sauvegarde/sauvegarde01";
    const bool sauvee = sauve == 0 && joueur.Lire("Sauvegarde/sauvegarde01/nomcarte.txt").rfind(region, 0) == 0;
    for (const char* d : {"tmp", "Armees", "sections", "ini/variables.txt"}) fs::remove_all(joueur.Racine() / d);
    const int charge = sauvee ? jeu.Lancer("4500 key RETURN\n7000 key ESCAPE\n8500 move 400 222\n8600 down left\n"
                                           "8700 up left\n11300 key RETURN\n16000 move 300 300\n19000 move 585 440\n"
                                           "19100 down left\n19200 up left\n19300 move 300 300\n23500 quit\n",
                                           "c")
                              : -1;
    ::setenv("MORVANE_UTILISATEUR", "", 1);
    ASSERT_EQ(sauve, 0) << jeu.Lire("s/stderr.txt");
    ASSERT_NE(jeu.Lire("s/stderr.txt").find("Campagne__etapeRegion(): campagne 1, etape 0, resultat 0"), std::string::npos)
        << jeu.Lire("s/stderr.txt");
    ASSERT_TRUE(sauvee) << jeu.Lire("s/stderr.txt");
    EXPECT_EQ(joueur.Lire("Sauvegarde/sauvegarde01/nom.txt"), "morvane\n");
    EXPECT_EQ(joueur.Lire("Sauvegarde/NOMS.TXT").substr(0, 9), "morvane\r\n");
    ASSERT_EQ(charge, 0) << jeu.Lire("c/stderr.txt");
    EXPECT_FALSE(joueur.Existe("Erreur.txt")) << joueur.Lire("Erreur.txt");
    const std::string trace = jeu.Lire("c/stderr.txt");
    EXPECT_EQ(trace.find("Emplacement__Verifier()"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Region__finMouvements(): regiment 0 en "), std::string::npos) << trace;
    const auto pris = ContenuDossier(slot);
    for (const char* nom : {"nomcarte.txt", "posreg.txt", "zekinfo.txt", "ennemis.txt", "entete_armee.txt", "regiment0.txt"})
        EXPECT_EQ(joueur.Lire(std::string("tmp/Joueur0/") + nom), pris.at(nom)) << nom;
    EXPECT_EQ(joueur.Lire("Armees/joueur0/regiment0.txt"), pris.at("regiment0.txt"));
    EXPECT_EQ(joueur.Lire("Armees/reserve.txt"), pris.at("reserve.txt"));
    EXPECT_EQ(joueur.Lire("ini/variables.txt"), pris.at("variables.txt"));
    EXPECT_EQ(joueur.Lire("sections/Morvane.txt"), jeu.Lire("Campagnes/Morvane/sections/Morvane.txt"));
}

}  // namespace

namespace {

// A game saved while the view looked elsewhere opens on the player's regiment: the tutorial's map
// (the company on its start cell (3, 35), in view), the view scrolled to the top of the map (the
// company out of it) and the game saved into the third slot; loaded from the main menu, its first
// frame shows the company where the map's first view showed it, the mouse at the same place.
TEST(SauvegardeProgramme, UnePartieChargeeSOuvreSurLeRegimentDuJoueur) {
    std::string sauver =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n10500 move 400 272\n"
        "10600 down left\n10700 up left\n13000 move 400 222\n13100 down left\n13200 up left\n21000 key RETURN\n"
        "22000 move 300 300\n23000 capture depart\n23500 move 300 1\n26000 move 300 300\n26500 capture haut\n"
        "27000 key ESCAPE\n27500 move 400 272\n27600 down left\n27700 up left\n29500 move 166 248\n29600 click left\n"
        "30300 click left\n";
    int t = 30400;
    for (int i = 0; i < 20; ++i, t += 50) sauver += std::to_string(t) + " key BACK\n";
    for (const char* c : {"H", "A", "U", "T"}) sauver += std::to_string(t += 50) + " key " + c + "\n";
    sauver += std::to_string(t + 100) + " key RETURN\n" + std::to_string(t + 2100) + " key ESCAPE\n" +
              std::to_string(t + 3600) + " quit\n";
    const char* const charger =
        "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 222\n8600 down left\n8700 up left\n11000 key DOWN\n"
        "11100 key DOWN\n11300 key RETURN\n15500 move 300 300\n16000 capture vue\n16500 quit\n";

    JeuTemporaire jeu;
    const int sauve = jeu.Lancer(sauver, "s");
    ASSERT_EQ(sauve, 0) << jeu.Lire("s/stderr.txt");
    ASSERT_EQ(jeu.Lancer(charger, "c"), 0) << jeu.Lire("c/stderr.txt");
    EXPECT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");
    // Saved with the view at the map's top left.
    EXPECT_NE(jeu.Lire("Sauvegarde/sauvegarde03/uniques.txt").find("Rep :0 0"), std::string::npos)
        << jeu.Lire("Sauvegarde/sauvegarde03/uniques.txt");
    ImagePng depart, haut, vue;
    ASSERT_TRUE(depart.Lire((jeu.Racine() / "s/depart.png").string()));
    ASSERT_TRUE(haut.Lire((jeu.Racine() / "s/haut.png").string()));
    ASSERT_TRUE(vue.Lire((jeu.Racine() / "c/vue.png").string()));
    // The company's cell (3, 35) in the first view (rows 20 to 39): (72, 360) on the screen, its
    // red flag (which waves) drawn above and beside it; nothing red there in the view at the top.
    const auto drapeau = [](const ImagePng& i) {
        return i.Compter(48, 312, 144, 408, [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; });
    };
    EXPECT_GT(drapeau(depart), 60);
    EXPECT_EQ(drapeau(haut), 0) << "the view did not leave the company before the save";
    EXPECT_GT(drapeau(vue), 60) << "the loaded game does not open on the company";
}

}  // namespace
