// The battle levels a campaign's region battles are fought on: nine variants of each terrain
// ("niveau/plaine/plaine001.mv" ... "niveau/riviere/riviere009.mv"), the fort variants
// ("niveau/fort/plaine/plaine001..003.mv", and 001 of the forest, the mountain and the river), the
// default level "niveau/niveau1.mv", each with its conditions, and the generic conditions of the
// enemy regiments' battles "niveau/Generique.Vbat". Also the unique sites' own levels (written by
// the regions' step through Niveaux__Lieu). Each level is drawn from its own seed out of a few
// layouts: open field, forest, hills, a river with fords, a fort with walls and a gate. The fort's
// walls, towers and gatehouse are buildings (tools/fabrique/fort.cpp); the skirmish map "Siege" is
// written here too.
#include "niveaux_bataille.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fabrique.h"
#include "fort.h"

namespace {

namespace fs = std::filesystem;

constexpr int CASES = 128;     // cells per side
constexpr int CARRES = 64;     // 48-pixel squares per side, 2 x 2 cells each
constexpr int ALTITUDES = 32;  // one altitude per 4 x 4 cells

// Materials of the cells (the letters of [MATIERES]) and the bank tiles drawn for them.
enum Sol : char { Herbe = 'H', Terre = 'T', Pierre = 'P', Sable = 'S', Eau = 'E', Mur = 'I' };

constexpr int MAITRE_ARBRE = 131, MAITRE_ROCHER = 150, CODE_SOLDAT = 20, CODE_ARCHER = 13;

// Where the armies enter (the nine sides' anchors): kept clear of trees, rocks, water and walls.
constexpr int ANCRES[9][2] = {{64, 127}, {0, 127}, {0, 64}, {0, 0}, {64, 0}, {127, 0}, {127, 64}, {127, 127}, {64, 64}};

struct Niveau {
    std::array<char, CARRES * CARRES> sol;   // the material of each square
    std::array<int, ALTITUDES * ALTITUDES> altitude{};
    std::vector<std::array<int, 4>> objets, arbres;
    std::vector<std::array<int, 5>> batiments;   // master, x, y, direction, army
    std::vector<std::array<int, 7>> unites;
    std::vector<bool> pris = std::vector<bool>(CASES * CASES, false);   // cells a tree or a rock stands on
    uint32_t graine;

    explicit Niveau(uint32_t g) : graine(g) { sol.fill(Herbe); }

    char& Carre(int cx, int cy) { return sol[static_cast<size_t>(cy * CARRES + cx)]; }
    char SolCase(int x, int y) const { return sol[static_cast<size_t>((y / 2) * CARRES + x / 2)]; }

    // A cell that must stay open: near an anchor or on a wall, water or a taken cell.
    bool Libre(int x, int y, int marge) const {
        if (x < 3 || y < 3 || x > CASES - 4 || y > CASES - 4) return false;
        for (const auto& a : ANCRES)
            if (std::abs(a[0] - x) < 14 && std::abs(a[1] - y) < 14) return false;
        for (int j = y - marge; j <= y + marge; ++j)
            for (int i = x - marge; i <= x + marge; ++i) {
                if (i < 0 || j < 0 || i >= CASES || j >= CASES) return false;
                if (pris[static_cast<size_t>(j * CASES + i)]) return false;
                const char s = SolCase(i, j);
                if (s == Eau || s == Mur) return false;
            }
        return true;
    }
    void Poser(std::vector<std::array<int, 4>>& liste, int maitre, int x, int y, int d) {
        liste.push_back({maitre, x, y, d});
        for (int j = y - 1; j <= y + 1; ++j)
            for (int i = x - 1; i <= x + 1; ++i)
                if (i >= 0 && j >= 0 && i < CASES && j < CASES) pris[static_cast<size_t>(j * CASES + i)] = true;
    }
    void Arbre(int x, int y) {
        if (Libre(x, y, 1)) Poser(arbres, MAITRE_ARBRE, x, y, 0);
    }
    void Rocher(int x, int y) {
        if (Libre(x, y, 1)) Poser(objets, MAITRE_ROCHER, x, y, static_cast<int>(BruitCase(x, y, graine) % 2));
    }
};

// Scattered rocks and lone trees on any field.
void Parsemer(Niveau& n, int rochers, int arbres) {
    for (int i = 0; i < rochers; ++i)
        n.Rocher(static_cast<int>(BruitCase(i, 1, n.graine) % CASES), static_cast<int>(BruitCase(i, 2, n.graine) % CASES));
    for (int i = 0; i < arbres; ++i)
        n.Arbre(static_cast<int>(BruitCase(i, 3, n.graine) % CASES), static_cast<int>(BruitCase(i, 4, n.graine) % CASES));
}

// Open field: grass with patches of bare earth and a track across.
void Plaine(Niveau& n) {
    for (int cy = 0; cy < CARRES; ++cy)
        for (int cx = 0; cx < CARRES; ++cx)
            if (BruitLisse(cx, cy, 7, n.graine + 11) > 0.8) n.Carre(cx, cy) = Terre;
    const int y0 = 10 + static_cast<int>(n.graine % 44);
    double y = y0;
    for (int cx = 0; cx < CARRES; ++cx) {
        y += (BruitLisse(cx, 0, 6, n.graine + 5) - 0.5) * 1.4;
        y = std::clamp(y, 4.0, CARRES - 5.0);
        n.Carre(cx, static_cast<int>(y)) = Terre;
    }
    Parsemer(n, 10, 12);
}

// Forest: dense woods in clusters, clearings round the entries, earth under the trees.
void Foret(Niveau& n) {
    for (int cy = 0; cy < CARRES; ++cy)
        for (int cx = 0; cx < CARRES; ++cx)
            if (BruitLisse(cx, cy, 6, n.graine + 21) > 0.55) n.Carre(cx, cy) = Terre;
    for (int y = 4; y < CASES - 4; y += 3)
        for (int x = 4; x < CASES - 4; x += 3) {
            const int jx = x + static_cast<int>(BruitCase(x, y, n.graine) % 3) - 1;
            const int jy = y + static_cast<int>(BruitCase(y, x, n.graine) % 3) - 1;
            if (BruitLisse(x / 2.0, y / 2.0, 6, n.graine + 21) > 0.5) n.Arbre(jx, jy);
        }
    Parsemer(n, 4, 0);
}

// Hills: raised ground in three levels, rock on the tops and boulders on the slopes.
void Collines(Niveau& n) {
    for (int ay = 0; ay < ALTITUDES; ++ay)
        for (int ax = 0; ax < ALTITUDES; ++ax) {
            const double h = BruitLisse(ax, ay, 5, n.graine + 31);
            n.altitude[static_cast<size_t>(ay * ALTITUDES + ax)] = h > 0.75 ? 3 : h > 0.6 ? 2 : h > 0.45 ? 1 : 0;
        }
    for (int cy = 0; cy < CARRES; ++cy)
        for (int cx = 0; cx < CARRES; ++cx) {
            const int h = n.altitude[static_cast<size_t>((cy / 2) * ALTITUDES + cx / 2)];
            if (h == 3) n.Carre(cx, cy) = Pierre;
            else if (h == 2 && BruitCase(cx, cy, n.graine) % 3 == 0) n.Carre(cx, cy) = Terre;
        }
    for (int i = 0; i < 40; ++i) {
        const int x = static_cast<int>(BruitCase(i, 7, n.graine) % CASES), y = static_cast<int>(BruitCase(i, 8, n.graine) % CASES);
        if (n.altitude[static_cast<size_t>((y / 4) * ALTITUDES + x / 4)] >= 2) n.Rocher(x, y);
    }
    Parsemer(n, 0, 6);
}

// A river from north to south between the centre and the east edge, sandy banks, three fords.
void Riviere(Niveau& n) {
    double x = 44 + n.graine % 6;   // in squares: cells 88..110
    const int gues[3] = {8 + static_cast<int>(n.graine % 5), 30 + static_cast<int>(n.graine % 4), 50 + static_cast<int>(n.graine % 6)};
    for (int cy = 0; cy < CARRES; ++cy) {
        x += (BruitLisse(0, cy, 5, n.graine + 41) - 0.5) * 1.2;
        x = std::clamp(x, 44.0, 53.0);
        const int c = static_cast<int>(x);
        const bool gue = std::any_of(std::begin(gues), std::end(gues), [&](int g) { return std::abs(g - cy) <= 1; });
        for (int dx = -2; dx <= 3; ++dx) n.Carre(c + dx, cy) = dx == -2 || dx == 3 || gue ? Sable : Eau;
    }
    Parsemer(n, 6, 10);
}

// The fort's ground round the centre: a paved yard under the walls, the road from the gate south;
// nothing grows there.
void SolFort(Niveau& n) {
    const ZoneFort z = Fort__Zone();
    for (int cy = z.y0 / 2; cy <= z.y1 / 2; ++cy)
        for (int cx = z.x0 / 2; cx <= z.x1 / 2; ++cx) n.Carre(cx, cy) = Pierre;
    for (int cy = z.y1 / 2 + 1; cy < CARRES; ++cy)
        for (int cx = z.passageX0 / 2; cx <= z.passageX1 / 2; ++cx) n.Carre(cx, cy) = Terre;
    for (int y = z.y0; y <= z.y1; ++y)
        for (int x = z.x0; x <= z.x1; ++x) n.pris[static_cast<size_t>(y * CASES + x)] = true;
}

// The fort's pieces, of the army that holds it.
void Fort(Niveau& n, int armee) {
    for (const PieceFort& p : Fort__Pieces()) n.batiments.push_back({p.maitre, p.x, p.y, 1, armee});
}

// The besiegers' engines `engins` before the fort's west wall, of the file's army `armee` (1 the
// player, 2 the enemy), clear of trees and rocks.
void TrainDeSiege(Niveau& n, int armee, const std::vector<PieceFort>& engins = Fort__Engins()) {
    for (const PieceFort& e : engins) {
        n.unites.push_back({e.maitre, e.x, e.y, 4, armee, 0, 0});
        for (auto* liste : {&n.objets, &n.arbres})
            liste->erase(std::remove_if(liste->begin(), liste->end(),
                                        [&](const std::array<int, 4>& o) {
                                            return std::abs(o[1] - e.x) < 5 && std::abs(o[2] - e.y) < 5;
                                        }),
                         liste->end());
    }
}

// The tiles: a base tile per square by its material (a few variants each), a tuft over some grass.
std::string Tuiles(const Niveau& n) {
    std::vector<std::vector<int>> lignes(CARRES);
    int total = 0;
    for (int cy = 0; cy < CARRES; ++cy)
        for (int cx = 0; cx < CARRES; ++cx) {
            const uint32_t b = BruitCase(cx, cy, n.graine + 97);
            std::vector<int>& l = lignes[static_cast<size_t>(cy)];
            switch (n.sol[static_cast<size_t>(cy * CARRES + cx)]) {
                case Terre: l.push_back(24 + static_cast<int>(b % 13)); break;
                case Pierre: l.push_back(37 + static_cast<int>(b % 13)); break;
                case Mur: l.push_back(37 + static_cast<int>(b % 4)); break;
                case Sable: l.push_back(50 + static_cast<int>(b % 13)); break;
                case Eau: l.push_back(94 + static_cast<int>(b % 4)); break;
                default:
                    l.push_back(1 + static_cast<int>(b % 5));
                    // Now and then a tuft of the grass's own partial tiles.
                    if (b % 7 == 0) l.push_back(-(99 + 3 * static_cast<int>((b >> 8) % 10)));
                    break;
            }
        }
    for (const auto& l : lignes) total += static_cast<int>(l.size());
    std::ostringstream s;
    s << "0 0 TERRAIN " << total << '\n';
    int debut = 0;
    for (const auto& l : lignes) {
        s << debut << '\n';
        for (size_t i = 0; i < l.size(); ++i) s << l[i] << (i + 1 == l.size() || (i + 1) % 32 == 0 ? '\n' : ' ');
        debut += static_cast<int>(l.size());
    }
    return s.str();
}

std::string Texte(const Niveau& n) {
    std::ostringstream s;
    s << Tuiles(n) << "\n[MATIERES]\n";
    for (int y = 0; y < CASES; ++y) {
        for (int x = 0; x < CASES; ++x) s << n.SolCase(x, y);
        s << '\n';
    }
    s << "\n[ALTITUDE]\n";
    for (int y = 0; y < ALTITUDES; ++y) {
        for (int x = 0; x < ALTITUDES; ++x) s << n.altitude[static_cast<size_t>(y * ALTITUDES + x)] << (x + 1 < ALTITUDES ? " " : "\n");
    }
    s << "\n[BATIMENTS]\n" << n.batiments.size() << '\n';
    for (const auto& b : n.batiments) s << b[0] << ' ' << b[1] << ' ' << b[2] << ' ' << b[3] << ' ' << b[4] << '\n';
    s << "\n[OBJETS]\n" << n.objets.size() << '\n';
    for (const auto& o : n.objets) s << o[0] << ' ' << o[1] << ' ' << o[2] << ' ' << o[3] << '\n';
    s << "\n[ARBRES]\n" << n.arbres.size() << '\n';
    for (const auto& o : n.arbres) s << o[0] << ' ' << o[1] << ' ' << o[2] << ' ' << o[3] << '\n';
    s << "\n[UNITES]\n" << n.unites.size() << '\n';
    for (const auto& u : n.unites) s << u[0] << ' ' << u[1] << ' ' << u[2] << ' ' << u[3] << ' ' << u[4] << ' ' << u[5] << ' ' << u[6] << '\n';
    return s.str();
}

enum class Genre { Plaine, Foret, Collines, Riviere };

// A level of the terrain; with a fort of the army `armeeFort` (-1 none).
Niveau Fabriquer(Genre genre, int armeeFort, uint32_t graine) {
    Niveau n(graine);
    const bool fort = armeeFort >= 0;
    // The fort's ground first: nothing grows on it.
    if (fort) SolFort(n);
    switch (genre) {
        case Genre::Plaine: Plaine(n); break;
        case Genre::Foret: Foret(n); break;
        case Genre::Collines: Collines(n); break;
        case Genre::Riviere: Riviere(n); break;
    }
    if (fort) {
        SolFort(n);   // and again over what the terrain laid on it
        Fort(n, armeeFort);
    }
    return n;
}

// The conditions of a battle: won when no enemy is left, lost when no friend is; the hero is
// present, so that his fall is told wherever he fights (he comes with his regiment). With `porte` the
// player may open and close the fort's gate with its key; `batiments` (not -1) is the army the
// level's buildings and portcullis are given; `victoire` the event a campaign battle's victory runs
// (its event 0), "-" for none.
std::string Conditions(const char* titre, int gains, int porte = 0, int batiments = -1,
                       const std::string& victoire = "-") {
    std::ostringstream s;
    s << "// " << titre << "\n[IA_DECLENCHEMENT]\n5\n";
    const char* table = "0 1 1 1 0\n1 0 1 1 0\n1 1 0 1 0\n1 1 1 0 0\n0 0 0 0 0\n";
    s << "[ATTAQUE_NEUTRE]\n" << table << "[CIBLAGE_NEUTRE]\n" << table << "[CIBLES_FAVORITES]\n" << table;
    s << "[PRESENCE]\nHEROS 1\nSORNET 0\nVOSKAL 0\nLEADER3 0\nLEADER4 0\nLEADER5 0\nLEADER6 0\nLEADER7 0\nLEADER8 0\n";
    s << "[TEXTE]\n0\n[VICTOIRE]\n1\nPLUS_NMI -\n[DEFAITE]\n1\nPLUS_AMI -\n[EVENEMENTS]\n1\n" << victoire << '\n';
    s << "[CONSEQUENCESVICTOIRE]\n1\nGAINS_OR " << gains << "\n[CONSEQUENCESDEFAITE]\n1\nPERTES_OR 100\n";
    s << "[EVENEMENTS_AVANT_BATAILLE]\n0\n[OUVERTURE_PORTE]\n" << porte << '\n';
    if (batiments != -1) s << "[BATIMENT_DE_JOUEUR]\n" << batiments << '\n';
    return s.str();
}

bool Ecrire(const fs::path& chemin, const std::string& texte) {
    std::error_code e;
    fs::create_directories(chemin.parent_path(), e);
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
    return static_cast<bool>(f);
}

uint32_t GraineNom(const std::string& nom) {
    uint32_t h = 2166136261u;
    for (unsigned char c : nom) h = (h ^ c) * 16777619u;
    return h;
}

bool FabriquerNiveaux(const std::string& racine) {
    const fs::path niveau = fs::path(racine) / "niveau";
    static const char* const NOMS[4] = {"plaine", "foret", "montagne", "riviere"};
    static const Genre GENRES[4] = {Genre::Plaine, Genre::Foret, Genre::Collines, Genre::Riviere};
    bool ok = true;
    for (int t = 0; t < 4; ++t) {
        for (int v = 1; v <= 9; ++v) {
            const std::string nom = std::string(NOMS[t]) + "00" + std::to_string(v);
            ok &= Ecrire(niveau / NOMS[t] / (nom + ".mv"), Texte(Fabriquer(GENRES[t], -1, 1000u * (t + 1) + v)));
            ok &= Ecrire(niveau / NOMS[t] / (nom + ".VBat"), Conditions(nom.c_str(), 200));
        }
        // The forts where a resting regiment is attacked: the player's, its gate at the player's key, the
        // attackers' engines before its west wall.
        for (int v = 1; v <= (t == 0 ? 3 : 1); ++v) {
            const std::string nom = std::string(NOMS[t]) + "00" + std::to_string(v);
            Niveau n = Fabriquer(GENRES[t], 0, 5000u * (t + 1) + v);
            TrainDeSiege(n, 2, Fort__EnginsAssaillants());   // the attackers' engines
            ok &= Ecrire(niveau / "fort" / NOMS[t] / (nom + ".mv"), Texte(n));
            ok &= Ecrire(niveau / "fort" / NOMS[t] / (nom + ".VBat"), Conditions(("fort " + nom).c_str(), 300, 1));
        }
    }
    ok &= Ecrire(niveau / "niveau1.mv", Texte(Fabriquer(Genre::Plaine, -1, 1)));
    ok &= Ecrire(niveau / "niveau1.VBat", Conditions("niveau par defaut", 200));
    // The regiments' battles, fort battles among them: the gate is the player's to open.
    ok &= Ecrire(niveau / "Generique.Vbat", Conditions("bataille contre un regiment ennemi", 200, 1));
    // The skirmish map "Siege": the opponent's fort, its garrison of archers on the walkway (army 2
    // of the file; the skirmish's own conditions give the buildings to the opponent), and the
    // player's siege train before the west wall, clear of trees and rocks.
    Niveau fort = Fabriquer(Genre::Plaine, 1, 77);
    for (const PieceFort& a : Fort__Garnison()) fort.unites.push_back({CODE_ARCHER, a.x, a.y, 4, 2, 0, 1});
    TrainDeSiege(fort, 1);
    ok &= Ecrire(fs::path(racine) / "Skirmish" / "Siege.mv", Texte(fort));
    return ok;
}

}  // namespace

std::string Niveaux__Lieu(const std::string& nom, const DefenseursLieu& defenseurs) {
    const uint32_t graine = GraineNom(nom);
    Niveau n = nom == "Chateau"     ? Fabriquer(Genre::Collines, 1, graine)
               : nom == "Cimetiere" ? Fabriquer(Genre::Foret, -1, graine)
               : nom == "Village"   ? Fabriquer(Genre::Riviere, -1, graine)
                                    : Fabriquer(Genre::Plaine, -1, graine);
    // The defenders a few cells east of the centre, where the regiments arrive: a few archers
    // (army 2 of the file), with soldiers at the castle, where the player has a siege train.
    n.unites.push_back({defenseurs.archers, 72, 62, 6, 2, 0, 1});
    if (nom == "Chateau") {
        n.unites.push_back({defenseurs.soldats, 70, 50, 4, 2, 0, 2});
        TrainDeSiege(n, 1);
    }
    return Texte(n);
}

std::string Niveaux__ConditionsLieu(const std::string& nom, const std::string& messager, int genreMessager) {
    // The castle is the enemy's, buildings and portcullis. Freeing the farm brings a messenger who
    // grants a company of soldiers for the next battle at a site.
    if (nom == "Chateau") return Conditions(nom.c_str(), 300, 0, 1);
    if (nom == "Ferme") return Conditions(nom.c_str(), 300, 0, -1, "REQUESTER " + messager + " " + std::to_string(genreMessager));
    return Conditions(nom.c_str(), 300);
}

namespace {

// The skirmish map "Gue": a river from the north edge to the south one, running down from west of
// the centre to east of it between sandy banks, that ground troops cross only at its three fords
// (the middle one at the centre entry); the neutral barracks on the west bank sends out its
// militia.
constexpr int GUE_FORDS[3] = {11, 31, 51};   // rows of squares; each ford is two squares wide
constexpr int GUE_CASERNE[2] = {30, 30};     // the barracks' cell, 5 x 4 cells

Niveau Gue() {
    Niveau n(GraineNom("Gue"));
    for (int cy = 0; cy < CARRES; ++cy) {
        const double pente = 22 + cy * 20.0 / (CARRES - 1);
        const int c = static_cast<int>(pente + (BruitLisse(0, cy, 6, n.graine) - 0.5) * 2);
        const bool gue = std::any_of(std::begin(GUE_FORDS), std::end(GUE_FORDS), [&](int g) { return cy == g || cy == g + 1; });
        for (int dx = -2; dx <= 2; ++dx) n.Carre(c + dx, cy) = std::abs(dx) == 2 || gue ? Sable : Eau;
    }
    for (int y = GUE_CASERNE[1] - 1; y < GUE_CASERNE[1] + 5; ++y)
        for (int x = GUE_CASERNE[0] - 1; x < GUE_CASERNE[0] + 6; ++x) n.pris[static_cast<size_t>(y * CASES + x)] = true;
    Parsemer(n, 8, 24);
    return n;
}

bool FabriquerGue(const std::string& racine) {
    std::string texte = Texte(Gue());
    const std::string vide = "[BATIMENTS]\n0\n";
    texte.replace(texte.find(vide), vide.size(),
                  "[BATIMENTS]\n1\n200 " + std::to_string(GUE_CASERNE[0]) + " " + std::to_string(GUE_CASERNE[1]) + " 1 4\n");
    return Ecrire(fs::path(racine) / "Skirmish" / "Gue.mv", texte);
}

}  // namespace

FABRIQUE_ETAPE("gue", FabriquerGue);

FABRIQUE_ETAPE("niveaux_bataille", FabriquerNiveaux);
