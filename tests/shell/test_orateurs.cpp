// The requesters' speakers over the sample game: each named as the bestiary names the unit, each
// text of the sample signed by a named speaker of its campaign's faction with a face of his own,
// a kind that names no one replaced by the player's faction's speaker, and the box showing the
// speaker's face and his name on the plate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "../scene/interface_fixture.h"
#include "campaign/campagne.h"
#include "shell/orateurs.h"
#include "shell/requetes.h"

namespace fs = std::filesystem;

namespace {

const char* const DOSSIERS[5] = {"Tutorial", "Morvane", "Justice", "Empire", "Lumiere"};
// Each campaign's faction (0 Empire, 1 Justice, 2 Lumiere, 3 Morvane): the tutorial is the Justice's.
constexpr int CAMPS[5] = {1, 3, 1, 0, 2};
const char* const MOTS_CAMPS[4] = {"EMPIRE", "JUSTICE", "LUMIERE", "MORVANE"};
constexpr int MAITRE_HEROS = 5;   // Orv, the hero of every faction

// The sample game as the build assembles it: the texts, campaigns and levels the asset maker
// wrote, over the copied data.
class Orateurs : public Interface {
  protected:
    void AvantChargement() override {
        Interface::AvantChargement();
        for (const char* d : {"Campagnes", "Texte", "niveau"})
            fs::copy(fs::path(MORVANE_JEU_DIR) / d, arbre.Racine() / d,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        CampDuJoueur = campAvant_;
        Interface::TearDown();
    }
    static std::string Lire(const fs::path& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Whether the speaker of the kind speaks for faction `camp` (the hero speaks for all).
    static bool DuCamp(int genre, int camp) {
        const int maitre = Requester__MaitreOrateur(genre);
        if (maitre == MAITRE_HEROS) return true;
        const char* nom = maitre >= 0 ? NomsMaitres[static_cast<size_t>(maitre)] : nullptr;
        return nom != nullptr && std::string(nom).rfind(MOTS_CAMPS[camp], 0) == 0;
    }
    // The box's centre on a 640 x 480 screen.
    static constexpr int CX = (640 - 453) / 2 + 229, CY = (480 - 314) / 2 + 157;
    // A box of that kind, closed by Return, over a black screen; the screen as it was left.
    std::vector<uint16_t> Boite(int genre) {
        Remplir(0);
        SourisX = 600;
        SourisY = 10;
        // Pressed a while after the Return that closed the box before (not the quick hand's
        // second press, which the next box would not take).
        Temps_Avancer(ENTREES_DOUBLE_PRESSION);
        Plateforme_InjecterTouche(13, true);
        Plateforme_InjecterTouche(13, false);
        EXPECT_EQ(Requester__Affichage(genre, "0\nUn mot.//"), 0);
        return Copie();
    }

  private:
    const int32_t campAvant_ = CampDuJoueur;
};

// The sample's speakers with the names their units bear in the bestiary.
TEST_F(Orateurs, LesOrateursPortentLeNomDuBestiaire) {
    const std::map<int, std::string> attendus = {
        {924, "Mage de bataille"}, {863, "Soldat imp\xE9rial"}, {857, "Inquisiteur"},        {873, "Paladin"},
        {850, "Ange"},             {874, "Garde de la Lumi\xE8re"}, {925, "Pr\xEAtre noir"}, {872, "Orc"},
        {865, "Orv"}};
    for (const auto& [genre, nom] : attendus) EXPECT_EQ(Orateur__Nom(Requester__MaitreOrateur(genre)), nom) << genre;
    // A kind of the table whose master the sample lacks, and a kind outside the table.
    EXPECT_EQ(Orateur__Nom(Requester__MaitreOrateur(864)), "");
    EXPECT_EQ(Orateur__Nom(Requester__MaitreOrateur(828)), "");
    EXPECT_EQ(Rapport(), "");
}

// Every requester of the sample (the battles' and sites' events and texts, the chained requesters,
// the regions' endings, the locked sites' messages) and the game's own texts (openings, tips, help,
// the army lost, the hero's death) are signed by a speaker of the table who has a name and a face of
// his own; in a campaign's files, a speaker of that campaign's faction. Each faction speaks.
TEST_F(Orateurs, ChaqueTexteDeLExempleNommeUnOrateurDeSonCamp) {
    std::map<int, std::set<std::string>> genres;   // kind -> where it is used
    const auto noter = [&](int genre, int camp, const std::string& ou) {
        genres[genre].insert(ou);
        if (camp >= 0) {
            EXPECT_TRUE(DuCamp(genre, camp)) << ou << " : " << genre;
        }
    };
    const std::regex requester(R"(REQUESTER\s+(\S+)\s+(\d+))"), messager(R"(Messager\s*:\s*(-?\d+))");
    const std::regex texte(R"(\[TEXTE\]\s+(\d+)\s+)");
    const fs::path racine = arbre.Racine();
    std::vector<fs::path> fichiers;
    for (const char* d : {"Campagnes", "Texte", "niveau", "Skirmish"})
        for (const auto& e : fs::recursive_directory_iterator(racine / d))
            if (e.is_regular_file()) fichiers.push_back(e.path());
    for (const fs::path& chemin : fichiers) {
        const fs::directory_entry e(chemin);
        const std::string relatif = fs::relative(e.path(), racine).string();
        // A campaign's own file speaks for its faction; the shared ones only need a named speaker.
        int camp = -1;
        for (int c = 0; c < 5; ++c)
            if (relatif.rfind(std::string("Campagnes/") + DOSSIERS[c] + "/", 0) == 0 ||
                relatif.rfind(std::string("Texte/") + DOSSIERS[c] + "/", 0) == 0)
                camp = CAMPS[c];
        const std::string ext = e.path().extension().string();
        if (ext != ".VBat" && ext != ".Vbat" && ext != ".vbat" && ext != ".txt" && ext != ".Vreg") continue;
        const std::string contenu = Lire(e.path());
        for (std::sregex_iterator m(contenu.begin(), contenu.end(), requester), fin; m != fin; ++m)
            noter(std::stoi((*m)[2]), camp, relatif);
        if (ext == ".Vreg" || e.path().filename() == "Uniques.txt")
            for (std::sregex_iterator m(contenu.begin(), contenu.end(), messager), fin; m != fin; ++m)
                if (std::stoi((*m)[1]) != -1) noter(std::stoi((*m)[1]), camp, relatif);
        // A conditions file's battle texts: "file kind" lines after their count.
        std::smatch t;
        if (std::regex_search(contenu, t, texte)) {
            std::istringstream lignes(contenu.substr(static_cast<size_t>(t.position(0) + t.length(0))));
            std::string fichier;
            int genre = 0;
            for (int i = 0; i < std::stoi(t[1]) && lignes >> fichier >> genre; ++i) noter(genre, camp, relatif);
        }
    }
    ASSERT_GT(genres.size(), 3u);
    // The game's own texts: the speaker of the player's faction.
    for (int camp = 0; camp < 4; ++camp) noter(Requester__GenreDuCamp(camp), camp, MOTS_CAMPS[camp]);

    std::set<int> camps;
    for (const auto& [genre, ou] : genres) {
        SCOPED_TRACE(genre);
        SCOPED_TRACE(*ou.begin());
        const int maitre = Requester__MaitreOrateur(genre);
        ASSERT_GE(maitre, 0);
        EXPECT_NE(Orateur__Nom(maitre), "");
        ASSERT_NE(TableObjetsGfx[static_cast<size_t>(genre)].fichierSprite, nullptr);
        EXPECT_STRNE(TableObjetsGfx[static_cast<size_t>(genre)].fichierSprite, "portrait");
        EXPECT_NE(ObjetGfx_Pret(genre), nullptr);
        for (int camp = 0; camp < 4; ++camp)
            if (maitre != MAITRE_HEROS && DuCamp(genre, camp)) camps.insert(camp);
    }
    EXPECT_EQ(camps.size(), 4u);
    // Each named speaker of the sample has a face that is his alone.
    std::set<std::string> visages;
    int nommes = 0;
    for (int genre = 827; genre <= 928; ++genre) {
        if (Orateur__Nom(Requester__MaitreOrateur(genre)).empty()) continue;
        ++nommes;
        visages.insert(TableObjetsGfx[static_cast<size_t>(genre)].fichierSprite);
    }
    EXPECT_EQ(visages.size(), static_cast<size_t>(nommes));
    EXPECT_EQ(Rapport(), "");
}

// A kind that names no one in the sample (not in the table, or whose master the sample lacks: the
// leaders' deaths, the special missions' page) shows the speaker of the player's faction; a named
// kind stays itself.
TEST_F(Orateurs, UnGenreSansNomCedeLaPlaceALOrateurDuCamp) {
    for (int camp = 0; camp < 4; ++camp) {
        CampDuJoueur = camp;
        for (int genre : {828, 864, 855, 861, 827, 852, 853, 858, 860, 862, 869})
            EXPECT_EQ(Orateur__Genre(genre), Requester__GenreDuCamp(camp)) << camp << " " << genre;
        for (int genre : {924, 863, 857, 873, 874, 925, 872}) EXPECT_EQ(Orateur__Genre(genre), genre);
    }
}

// The box shows the speaker's face in its niche and his name on the plate under it, the name
// inside the plate; a kind without a name shows the player's faction's speaker.
TEST_F(Orateurs, LaBoiteMontreLeVisageEtLeNomDeLOrateur) {
    // The box alone, without speaker.
    Remplir(0);
    Sprite__Affiche(826, CX, CY, 0);
    const std::vector<uint16_t> vide = Copie();
    // The portrait's niche and the plate's band, from the box's centre.
    const int nicheX = CX - 195, nicheY = CY - 103, plaqueY0 = CY + 79, plaqueY1 = CY + 103;
    const int plaqueX0 = CX - 202, plaqueX1 = CX - 52;
    const auto visage = [&](const std::vector<uint16_t>& ecran) {
        std::vector<uint16_t> v;
        for (int y = nicheY; y < nicheY + 170; ++y)
            for (int x = nicheX; x < nicheX + 130; ++x)
                v.push_back(ecran[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]);
        return v;
    };
    std::set<std::vector<uint16_t>> visages;
    // The sample's speakers, then a name too wide for the plate in the box's font.
    for (int genre : {924, 863, 857, 873, 850, 874, 925, 872, 865, 0}) {
        SCOPED_TRACE(genre);
        if (genre == 0) {
            const std::string fiche = arbre.Lire("maitres/fiche_magicien.txt");
            arbre.Ecrire("maitres/fiche_magicien.txt",
                         Remplacer(fiche, "NOM Mage_de_bataille", "NOM Mage_de_bataille_imp\xE9rial"));
            genre = 924;
        }
        const std::vector<uint16_t> ecran = Boite(genre);
        visages.insert(visage(ecran));
        int dedans = 0, dehors = 0;
        for (int y = plaqueY0; y < plaqueY1; ++y)
            for (int x = CX - 226; x < CX + 100; ++x) {
                const size_t i = static_cast<size_t>(y) * 640 + static_cast<size_t>(x);
                if (ecran[i] == vide[i]) continue;
                ++(x >= plaqueX0 && x < plaqueX1 ? dedans : dehors);
            }
        EXPECT_GT(dedans, 40);
        EXPECT_EQ(dehors, 0);
    }
    EXPECT_EQ(visages.size(), 9u);
    for (int camp = 0; camp < 4; ++camp) {
        CampDuJoueur = camp;
        EXPECT_EQ(visage(Boite(828)), visage(Boite(Requester__GenreDuCamp(camp)))) << camp;
    }
    Capturer("orateur");
}

// Without a bestiary, or with one that does not parse, a speaker keeps the master list's name and
// nothing is reported.
TEST_F(Orateurs, UnBestiaireAbsentOuMalFormeNArretePasLaBoite) {
    for (const char* contenu : {"", "Unités { \"Empire\" { \"../../etc/passwd\" \"EMPIRE___MAGICIEN\" } }",
                                "\"Unités\" { \"Empire\" { \"fiche_magicien\" \"INCONNU\" \"fiche_absente\" "
                                "\"EMPIRE___MAGICIEN\" } } } }"}) {
        SCOPED_TRACE(contenu);
        arbre.Ecrire("ini/Bestiaire.txt", contenu);
        EXPECT_EQ(Orateur__Nom(17), NomsMaitres[17]);
        EXPECT_EQ(Orateur__Genre(924), 924);
    }
    std::filesystem::remove(arbre.Racine() / "ini" / "Bestiaire.txt");
    ASSERT_NE(NomsMaitres[17], nullptr);
    EXPECT_EQ(Orateur__Nom(17), NomsMaitres[17]);
    EXPECT_EQ(Orateur__Nom(-1), "");
    EXPECT_EQ(Orateur__Nom(100000), "");
    EXPECT_EQ(Rapport(), "");
}

}  // namespace
