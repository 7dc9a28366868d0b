// The castle of level 3 of each faction, played by the program headless on the sample game: the
// pointer on points of each building (its top, its edges, its towers) shows the label naming it,
// just above the pointer, and a click there opens that building's screen, titled with the same
// name (the barracks: the army screen); on the ground beside them, on the hero and on a soldier,
// no label, and a click opens nothing. The lower panel's caption names the hero and the soldier
// under the pointer, and nothing over a building or the ground (it named a unit up to four cells
// away). The Lumiere's castle is the one scripts/chateau_niveaux.txt raises to level 3;
// the other factions begin a campaign whose start values stand the castle and its four buildings
// at level 3.
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "capture_texte.h"
#include "chateau_niveau3.h"
#include "foundation/ecran.h"
#include "foundation/ecran_fixture.h"
#include "jeu_sans_tutoriel.h"
#include "scene/survol.h"
#include "world/univers.h"

namespace {

// A point of the view and the building drawn there: 0 the barracks, 1 the keep, 2 and 3 the
// faction's own; -1 none. unite: a unit stands there (the caption names it).
struct Point {
    int x, y, batiment;
    bool unite = false;
};

struct Chateau {
    const char* camp;              // the campaign's file word
    int ligneCampagne;             // its line in the campaign list of the main menu
    const char* noms[4];           // the buildings' names at level 3
    std::vector<Point> propres;    // the points where its buildings differ from the others'
};

// Where every faction's castle of level 3 has the same thing.
const std::vector<Point> COMMUNS = {
    {66, 48, 0},   {24, 126, 0},  {192, 126, 0},  {108, 114, 0},    // the barracks' roof top, edges, middle
    {324, 150, 1}, {240, 138, 1}, {408, 144, 1},  {252, 210, 1},    // the keep's middle, towers, foot
    {540, 138, 2}, {522, 78, 2},  {600, 132, 2},                    // the third building's middle, top, edge
    {120, 300, 3}, {192, 330, 3},                                   // the fourth's middle and corner
    {18, 126, -1}, {198, 126, -1}, {234, 138, -1}, {414, 144, -1},  // beside the barracks and the keep
    {324, 42, -1}, {522, 72, -1},  {450, 120, -1}, {300, 360, -1},  // above them, between, below
    {252, 240, -1, true}, {300, 294, -1, true},                     // the hero, a soldier
};

const Chateau CHATEAUX[4] = {
    {"Lumiere", 422, {"Grande caserne", "Palais de lumière", "Académie d'armes", "Grande tour des mages"},
     {{324, 66, 1}, {480, 150, 2}, {120, 192, 3}, {54, 276, 3}, {480, 156, -1}}},
    {"Morvane", 272, {"Grande caserne", "Citadelle des ombres", "Forge infernale", "Gouffre des ténèbres"},
     {{252, 78, 1}, {480, 156, 2}, {108, 276, 3}, {54, 306, 3}, {324, 66, -1}, {90, 216, -1}}},
    {"Justice", 322, {"Grande caserne", "Palais de justice", "Forge sacrée", "Cathédrale"},
     {{324, 66, 1}, {480, 156, 2}, {90, 216, 3}, {48, 294, 3}, {252, 78, -1}}},
    {"Empire", 372, {"Grande caserne", "Citadelle impériale", "Forge impériale", "Haras impérial"},
     {{324, 66, 1}, {480, 156, 2}, {90, 222, 3}, {48, 300, 3}, {90, 216, -1}}},
};

class ChateauSurvolProgramme : public FenetreJeu, public ::testing::WithParamInterface<int> {
  protected:
    JeuTemporaire jeu;
    static constexpr int PAS = 2400;   // milliseconds of a point: hover, click, the screen closed

    // From the main menu of a player whose campaigns are unlocked: the campaign, its opening
    // text, its region map, its castle.
    static std::string EntreeCampagne(int ligne) {
        return "4500 key RETURN\n7000 key ESCAPE\n8500 move 400 172\n8600 down left\n8700 up left\n"
               "10500 move 400 272\n10600 down left\n10700 up left\n12500 move 400 " +
               std::to_string(ligne) +
               "\n12600 down left\n12700 up left\n18500 key RETURN\n20500 move 600 380\n20600 down left\n"
               "20700 up left\n23000 move 330 330\n";
    }
    // Each point from `debut`: the pointer there (capture sNN), a click (capture cNN) and, when a
    // screen is expected, Escape to close it.
    static std::string Points(const std::vector<Point>& points, int debut) {
        std::string s;
        for (size_t i = 0; i < points.size(); ++i) {
            const int t = debut + static_cast<int>(i) * PAS;
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            s += std::to_string(t) + " move " + std::to_string(points[i].x) + " " + std::to_string(points[i].y) + "\n";
            s += std::to_string(t + 400) + " capture s" + n + "\n";
            s += std::to_string(t + 500) + " down left\n" + std::to_string(t + 600) + " up left\n";
            s += std::to_string(t + 1400) + " capture c" + n + "\n";
            if (points[i].batiment >= 0) s += std::to_string(t + 1700) + " key ESCAPE\n";
        }
        return s;
    }
};

TEST_P(ChateauSurvolProgramme, LEtiquetteNommeLeBatimentQueLeClicOuvre) {
    const Chateau& chateau = CHATEAUX[GetParam()];
    std::vector<Point> points = COMMUNS;
    points.insert(points.end(), chateau.propres.begin(), chateau.propres.end());
    // Last the ground just below the company, where a click takes the soldier nearest, then the
    // units: the panel keeps a selection's caption, which would stand in the next points' hover.
    const auto rang = [](const Point& p) { return p.unite ? 2 : p.x == 300 && p.y == 360 ? 1 : 0; };
    std::stable_sort(points.begin(), points.end(), [&](const Point& a, const Point& b) { return rang(a) < rang(b); });
    if (std::string(chateau.camp) == "Lumiere") {
        // The script to its last visit of the level-3 castle, before its clicks there.
        std::string script = LireFichier(std::filesystem::path(MORVANE_SOURCE_DIR) / "scripts" / "chateau_niveaux.txt");
        const std::string derniere = "82700 capture 13-chateau3-construit\n";
        const size_t fin = script.find(derniere);
        ASSERT_NE(fin, std::string::npos);
        script.resize(fin + derniere.size());
        jeu.Ecrire("Campagnes/Tutorial/Region9/region.Vreg", "Nb lieux uniques a visiter : 0\nNb Nmi a tuer : 0\nVisu :0\n");
        ASSERT_EQ(jeu.Lancer(script + Points(points, 83500), "sortie"), 0) << jeu.Lire("sortie/stderr.txt");
    } else {
        jeu.Ecrire("ini/Configuration.ini", "1\n640\n480\n100\n100\n0\n0\n");
        const std::string debut = std::string("ini/variablesDebut") + chateau.camp + ".txt";
        jeu.Ecrire(debut, VariablesChateauNiveau3(jeu.LireArbre(debut)));
        ASSERT_EQ(jeu.Lancer(EntreeCampagne(chateau.ligneCampagne) + Points(points, 24000), "sortie"), 0)
            << jeu.Lire("sortie/stderr.txt");
    }
    ASSERT_FALSE(jeu.Existe("Erreur.txt")) << jeu.Lire("Erreur.txt");

    PolicesDuJeu polices(jeu.Racine());
    ASSERT_TRUE(polices.Pret());
    Ecran__Geometrie(640, 480);
    const auto part = [&](const std::string& capture, const std::function<void()>& dessin) {
        return PartMontree(LireCapture(jeu.Racine() / "sortie" / (capture + ".png")), dessin);
    };
    // The label at the point's pointer.
    const auto etiquette = [](const Point& p, const char* nom) {
        return [p, nom] {
            int x = 0, y = 0;
            InfoBulle__PlaceChateau(p.x, p.y, &x, &y);
            InfoBulle(x, y, nom);
        };
    };
    // The caption's light grey letters (Texte__SortieGrise) in the lower panel's text row.
    const auto legende = [&](const std::string& capture) {
        const Capture c = LireCapture(jeu.Racine() / "sortie" / (capture + ".png"));
        int gris = 0;
        for (int y = HauteurEcran - 16; y < HauteurEcran && c.largeur == LargeurEcran; ++y)
            for (int x = 242; x < LargeurEcran; ++x) gris += c.pixels[static_cast<size_t>(y * c.largeur + x)] == (25 << 10 | 25 << 5 | 25);
        return gris > 30;
    };
    const auto titre = [](const char* nom) {
        const std::string texte = std::string("- ") + nom + " -";
        return [texte] { Texte__AfficheAligne(LargeurEcran / 2, HauteurEcran / 2 - 150, 255, 230, 160, 1, texte.c_str()); };
    };
    // The screens a click opens: the army screen (its column titles) for the barracks, the upgrade
    // screen titled with the building's name for the others.
    std::vector<std::function<void()>> ecrans = {[] { Texte__AfficheAligne(320, 51, 255, 255, 255, 1, "Sections"); }};
    for (int b = 1; b < 4; ++b) ecrans.push_back(titre(chateau.noms[b]));
    // The one a capture shows: most of its sure pixels there (the pointer may hide a few of the
    // label's), the others' fewer (labels share their bubble); -1 when none shows, -2 when unclear.
    const auto montre = [&](const std::string& capture, const std::vector<std::function<void()>>& dessins) {
        int meilleur = -1;
        double part1 = 0;
        for (size_t k = 0; k < dessins.size(); ++k) {
            const double p = part(capture, dessins[k]);
            if (p > part1) part1 = p, meilleur = static_cast<int>(k);
        }
        return part1 > 0.8 ? meilleur : part1 < 0.4 ? -1 : -2;
    };
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y));
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        std::vector<std::function<void()>> etiquettes;
        for (int b = 0; b < 4; ++b) etiquettes.push_back(etiquette(p, chateau.noms[b]));
        EXPECT_EQ(montre("s" + n, etiquettes), p.batiment);
        EXPECT_EQ(montre("c" + n, ecrans), p.batiment);
        EXPECT_EQ(legende("s" + n), p.unite);
    }
}

INSTANTIATE_TEST_SUITE_P(QuatreCamps, ChateauSurvolProgramme, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(CHATEAUX[i.param].camp); });

}  // namespace
