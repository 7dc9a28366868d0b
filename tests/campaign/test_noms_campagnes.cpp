// The sample campaigns' names as a player reads them, in the game tree the build assembles: each
// faction's campaign listed under its faction, its texts signed by a speaker of its faction, its
// farm and sites under names of its own, its farm's messenger naming that farm; the hero named as
// the bestiary names him; the castle buildings under readable names with their level; the faction
// choice's figures named.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/requetes.h"

namespace fs = std::filesystem;

namespace {

const fs::path JEU = MORVANE_JEU_DIR;
const char* const DOSSIERS[5] = {"Tutorial", "Morvane", "Justice", "Empire", "Lumiere"};
// Each campaign's faction (0 Empire, 1 Justice, 2 Lumiere, 3 Morvane): the tutorial is the Justice's.
constexpr int CAMPS[5] = {1, 3, 1, 0, 2};
const char* const MOTS_CAMPS[4] = {"EMPIRE", "JUSTICE", "LUMIERE", "MORVANE"};

std::string Lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Minuscules(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// Every value after `cle` in the text (the rest of its line, without its CR).
std::vector<std::string> Valeurs(const std::string& texte, const std::string& cle) {
    std::vector<std::string> v;
    for (size_t p = texte.find(cle); p != std::string::npos; p = texte.find(cle, p + 1)) {
        const size_t debut = p + cle.size(), fin = texte.find('\n', debut);
        std::string valeur = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        if (!valeur.empty() && valeur.back() == '\r') valeur.pop_back();
        v.push_back(valeur);
    }
    return v;
}

// The master list of mv.ini: name by number.
std::map<int, std::string> Maitres() {
    std::map<int, std::string> noms;
    const std::string texte = Lire(JEU / "ini" / "mv.ini");
    std::istringstream f(texte.substr(texte.find("//liste_des_objets_ma")));
    std::string ligne;
    while (std::getline(f, ligne)) {
        char nom[256];
        int numero = 0;
        if (std::sscanf(ligne.c_str(), "#define %255s %d", nom, &numero) == 2) noms[numero] = nom;
    }
    return noms;
}

}  // namespace

// Each campaign's texts (its regions' endings and its locked sites' messages) are signed by the
// speaker the game gives its region openings, the tips and the help: one of its own faction, whose
// master's name is the faction's.
TEST(NomsCampagnes, ChaqueCampagneParleParUnOrateurDeSonCamp) {
    const std::map<int, std::string> maitres = Maitres();
    for (int camp = 0; camp < 4; ++camp) {
        const int maitre = Requester__MaitreOrateur(Requester__GenreDuCamp(camp));
        ASSERT_TRUE(maitres.count(maitre)) << camp;
        EXPECT_EQ(maitres.at(maitre).rfind(MOTS_CAMPS[camp], 0), 0u) << maitres.at(maitre);
    }
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(DOSSIERS[c]);
        const int genre = Requester__GenreDuCamp(CAMPS[c]);
        int vus = 0;
        for (const auto& e : fs::recursive_directory_iterator(JEU / "Campagnes" / DOSSIERS[c]))
            if (e.path().filename() == "region.Vreg")
                for (const std::string& v : Valeurs(Lire(e.path()), "Messager :")) {
                    EXPECT_EQ(std::stoi(v), genre) << e.path();
                    ++vus;
                }
        for (const auto& e : fs::recursive_directory_iterator(JEU / "Texte" / DOSSIERS[c]))
            if (e.path().filename() == "Uniques.txt")
                for (const std::string& v : Valeurs(Lire(e.path()), "Messager : ")) {
                    EXPECT_EQ(std::stoi(v), genre) << e.path();
                    ++vus;
                }
        EXPECT_GT(vus, 0);
    }
}

// Each region's farm, village, cemetery and castle have texts of their own, which no other region
// shares; each farm's battle sends the campaign's own messenger (the tutorial's, the generic one),
// and the messenger names that region's farm.
TEST(NomsCampagnes, ChaqueRegionASesLieuxEtSonMessager) {
    std::map<std::string, std::string> vusDans;
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(DOSSIERS[c]);
        int fermes = 0;
        for (const auto& e : fs::directory_iterator(JEU / "Texte" / DOSSIERS[c])) {
            if (!e.is_directory()) continue;
            const std::string region = e.path().filename().string();
            SCOPED_TRACE(region);
            std::istringstream f(Lire(e.path() / "Uniques.txt"));
            std::string ligne, texte, ferme;
            while (std::getline(f, ligne))
                if (ligne.rfind("Nom : ", 0) == 0 && std::getline(f, texte) && ligne != "Nom : Gue") {
                    EXPECT_EQ(vusDans.emplace(texte, std::string(DOSSIERS[c]) + "/" + region).second, true) << texte;
                    if (ligne == "Nom : Ferme") ferme = texte;
                }
            if (ferme.empty()) continue;
            ++fermes;
            // "La ferme des Ronces-Noires, où ..." gives "ferme des ronces-noires".
            const std::string nom = Minuscules(ferme.substr(3, ferme.find(',') - 3));
            ASSERT_EQ(nom.rfind("ferme ", 0), 0u) << ferme;
            const std::string messager = c == 0 ? "..\\Texte\\Generiques\\MessagerFerme.txt"
                                                : "..\\Texte\\" + std::string(DOSSIERS[c]) + "\\" + region + "\\MessagerFerme.txt";
            EXPECT_NE(Lire(JEU / "Campagnes" / DOSSIERS[c] / region / "Ferme.VBat").find("REQUESTER " + messager + " "),
                      std::string::npos);
            const std::string texteMessager =
                Minuscules(Lire(c == 0 ? JEU / "Texte" / "Generiques" / "MessagerFerme.txt" : e.path() / "MessagerFerme.txt"));
            EXPECT_NE(texteMessager.find(nom), std::string::npos) << nom;
            EXPECT_NE(texteMessager.find("gains_unites 20 1 3"), std::string::npos);
        }
        EXPECT_EQ(fermes, c == 0 ? 1 : c == 4 ? 3 : 4);
    }
}

// The main menu lists the four faction campaigns under their factions, in the campaigns' order
// (lines 48 to 51 of the interface texts).
TEST(NomsCampagnes, LesCampagnesPortentLeNomDeLeurCamp) {
    std::istringstream f(Lire(JEU / "localisation" / "menus.txt"));
    std::vector<std::string> lignes;
    for (std::string l; std::getline(f, l);) lignes.push_back(l.empty() || l.back() != '\r' ? l : l.substr(0, l.size() - 1));
    ASSERT_GE(lignes.size(), 51u);
    for (int c = 1; c <= 4; ++c) {
        std::string attendu = Minuscules(DOSSIERS[c]);
        if (c == 4) attendu = "lumi\xE8re";
        EXPECT_NE(Minuscules(lignes[static_cast<size_t>(46 + c)]).find(attendu), std::string::npos) << lignes[46 + c];
    }
}

// The hero's master bears the name his bestiary page gives him; the castle buildings' masters bear
// readable names, each with its level, none shared by two buildings.
TEST(NomsCampagnes, LeHerosEtLesBatimentsPortentDesNomsLisibles) {
    const std::map<int, std::string> maitres = Maitres();
    ASSERT_TRUE(maitres.count(5));
    const std::vector<std::string> nom = Valeurs(Lire(JEU / "maitres" / "fiche_heros.txt"), "NOM ");
    ASSERT_EQ(nom.size(), 1u);
    EXPECT_EQ(Minuscules(maitres.at(5)), Minuscules(nom[0]));
    std::set<std::string> batiments;
    for (const char* camp : {"Empire", "Justice", "Lumiere", "Morvane"}) {
        const std::string catalogue = Lire(JEU / "localisation" / (std::string(camp) + ".txt"));
        const std::vector<std::string> noms = Valeurs(catalogue, "Batiment__nomObjetMaitre \"");
        const std::vector<std::string> niveaux = Valeurs(catalogue, "Batiment__niveau ");
        ASSERT_EQ(noms.size(), niveaux.size()) << camp;
        for (size_t i = 0; i < noms.size(); ++i) {
            const std::string n = noms[i].substr(0, noms[i].find('"'));
            EXPECT_EQ(n.find("___"), std::string::npos) << n;
            EXPECT_EQ(n.substr(n.size() - 2), "_" + niveaux[i].substr(0, 1)) << n;
            EXPECT_TRUE(batiments.insert(n).second) << n;
        }
    }
    EXPECT_EQ(batiments.size(), 48u);
}

// The faction choice's pictures: under each figure's area its faction's name, in every picture.
TEST(NomsCampagnes, LesFiguresDuChoixDuCampSontNommees) {
    struct Zone {
        int x0, x1, y1;
    };
    const Zone figures[4] = {{95, 230, 203}, {417, 531, 217}, {119, 200, 408}, {425, 520, 393}};
    for (const char* image : {"Fond", "Lumiere", "Empire", "Justice", "Morvane"}) {
        SCOPED_TRACE(image);
        const std::string tga = Lire(JEU / "images" / (std::string(image) + ".tga"));
        ASSERT_EQ(tga.size(), 18u + 640 * 480 * 3);
        // Rows are stored bottom up, 3 bytes a pixel; the ground depends on the row alone.
        const auto pixel = [&](int x, int y) { return tga.substr(18 + (static_cast<size_t>(479 - y) * 640 + x) * 3, 3); };
        for (const Zone& z : figures) {
            int lettres = 0;
            for (int y = z.y1 + 6; y < z.y1 + 26; ++y)
                for (int x = z.x0; x < z.x1; ++x) lettres += pixel(x, y) != pixel(2, y);
            EXPECT_GT(lettres, 60) << z.x0;
        }
    }
}
