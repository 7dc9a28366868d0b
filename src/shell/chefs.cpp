/*
 * Places the army's leaders and its reinforcement sections on the battle map, and settles the
 * leaders' deaths at a battle's end. Candidate cells come from Cercle__Point on circles of growing
 * radius round an entry-point anchor. Cercle__PointAdmis and the free-cell tests filter them, and
 * a group is created at the first cell that passes. Renforts_Demande queues requests in
 * TableRenforts and Renforts_Importation drains them through ImportationSectionRenfort. That
 * function searches a place, which lands in RenfortX, RenfortY and RenfortDirection, then builds
 * the group there. MortChef reads TableChefs and the player's gold to set EtatFinPartie.
 */
#include "shell/chefs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "battle/formations.h"
#include "campaign/armee.h"
#include "campaign/campagne.h"
#include "campaign/region.h"
#include "foundation/cinematique.h"
#include "foundation/ecran.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "platform/son.h"
#include "scene/carte_reduite.h"
#include "shell/requetes.h"
#include "shell/routeur.h"
#include "shell/trame.h"
#include "world/experience.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/maitres.h"
#include "world/niveau.h"
#include "world/objets.h"

// Index 0 is the hero: MortChef judges TableChefs[0] first, and the reinforcement search starts
// from its PointEntree. Every leader starts with present 0, so none is judged until something sets
// it to 1.
std::array<Chef, NOMBRE_CHEFS> TableChefs{{{5, 0, 0, 0}, {120, 0, 0, 0}, {121, 0, 0, 0}, {376, 0, 0, 0},
                                           {122, 0, 0, 0}, {123, 0, 0, 0}, {124, 0, 0, 0}, {125, 0, 0, 0},
                                           {374, 0, 0, 0}}};
int32_t EtatFinPartie = -1;
// A lambda is needed because aggregate initialisation would zero the slots, while an empty request
// is all -1.
std::array<DemandeRenfort, NOMBRE_RENFORTS> TableRenforts = [] {
    std::array<DemandeRenfort, NOMBRE_RENFORTS> t{};
    t.fill(DemandeRenfort{-1, -1, -1});
    return t;
}();
int32_t NbRenforts = 0;
int32_t RenfortX = -1, RenfortY = -1, RenfortDirection = 0;

namespace {

constexpr int MODE_CHATEAU = 0;
constexpr int RAYON_MAXI = 128;
constexpr int MAITRE_HEROS = 5;
const char* const OU_SECTION = "ImportationSectionEditeur()";

struct Point {
    int x, y;
};
// One anchor per entry point 0..8, with 8 at the map's centre. Any other entry point falls back to
// (0, 0) in Chef_Placement.
constexpr Point AncresChefs[9] = {{64, 123}, {0, 123}, {0, 64}, {0, 0}, {64, 0}, {123, 0}, {123, 64}, {123, 123}, {64, 64}};
constexpr Point AncresRenforts[9] = {{64, 125}, {0, 125}, {0, 64}, {0, 0}, {64, 0}, {127, 0}, {125, 64}, {125, 125}, {64, 64}};

// A master is usable only if its index is inside both the loaded count and the table size, and its
// name was loaded.
bool MaitreCharge(int t) { return t >= 0 && t < NombreMaitres && t < NOMBRE_TYPES_MAITRES && NomsMaitres[static_cast<size_t>(t)]; }

// Nor under the minimap's frame, where a player could neither see nor click the unit.
bool CaseLibre(int x, int y) {
    // The 6..122 bounds keep a unit off the map's border. A cell must also hold no unit on the
    // unit grid.
    return x >= 6 && x <= 122 && y >= 6 && y <= 122 && !CarteReduite_CouvreCase(x, y) && Univers__CaseUnites(x, y) == 0;
}

struct Mort {
    int maitre;
    int genre;              // the ransom requester's kind
    const char* rancon;     // the ransom text
    const char* perte;      // the final loss: a requester text, or a movie
    bool film;
};
// Looked up by maitre. When film is set, perte is a movie played with Cinematique_Jouer; otherwise
// it is a requester text.
constexpr Mort Morts[] = {
    {120, 855, "..\\Texte\\Generiques\\MortLeaders\\MortDral.txt", "..\\Texte\\Generiques\\MortTotale\\Dralmog.txt", false},
    {121, 827, "..\\Texte\\Generiques\\MortLeaders\\MortBelvor.txt", "..\\Texte\\Generiques\\MortTotale\\Belvor.txt", false},
    {122, 860, "..\\Texte\\Generiques\\MortLeaders\\MortGalv.txt", "..\\Texte\\Generiques\\MortTotale\\Galvarre.txt", false},
    {123, 862, "..\\Texte\\Generiques\\MortLeaders\\MortSorlane.txt", "rvf\\Sor0001.rvs", true},
    {124, 869, "..\\Texte\\Generiques\\MortLeaders\\MortEbr.txt", "rvf\\Qui0001.rvs", true},
    {125, 858, "..\\Texte\\Generiques\\MortLeaders\\MortTovr.txt", "..\\Texte\\Generiques\\MortTotale\\Tovrek.txt", false},
    {374, 853, "..\\Texte\\Generiques\\MortLeaders\\MortEmp.txt", "..\\Texte\\Generiques\\MortTotale\\Welmsgard.txt", false},
    {376, 852, "..\\Texte\\Generiques\\MortLeaders\\MortSuc.txt", "..\\Texte\\Generiques\\MortTotale\\Succube.txt", false},
};

}  // namespace

// Angle = k·6.283184/180, about k·2π/180, so k runs two turns over 0..359. Example: r=10, k=45
// gives about π/2, cos≈0 and sin≈1, so the point is (ax, ay+10). Truncation toward zero makes
// nearby angles share cells.
void Cercle__Point(int ax, int ay, int r, int k, int* x, int* y) {
    // The searches walk k over 0..359 for every radius: those angles' cosines and sines are
    // computed once (the same values), others as they come.
    static const auto [cosinus, sinus] = [] {
        std::array<double, 360> c{}, s{};
        for (int i = 0; i < 360; ++i) {
            const double a = i * 6.283184 / 180;
            c[static_cast<size_t>(i)] = std::cos(a);
            s[static_cast<size_t>(i)] = std::sin(a);
        }
        return std::pair{c, s};
    }();
    double c, s;
    // Outside 0..359 the values are computed on each call, so negative or large k still work.
    if (k >= 0 && k < 360) {
        c = cosinus[static_cast<size_t>(k)];
        s = sinus[static_cast<size_t>(k)];
    } else {
        const double a = k * 6.283184 / 180;
        c = std::cos(a);
        s = std::sin(a);
    }
    *x = ax + static_cast<int>(c * r);
    *y = ay + static_cast<int>(s * r);
}

bool Cercle__PointAdmis(int x, int y) {
    // Only outside castle mode, and only when a buildings zone exists, is a point inside that
    // rectangle refused.
    if (ModeSceneCourant == MODE_CHATEAU || !ZoneBatimentsPresente) return true;
    return !(x >= ZoneBatimentsX && x < ZoneBatimentsX + ZoneBatimentsLargeur && y >= ZoneBatimentsY &&
             y < ZoneBatimentsY + ZoneBatimentsHauteur);
}

int Renforts_CaseLibre(int x, int y, int taille) { return Renforts_ZoneLibre(x, y, taille, taille); }

int Renforts_ZoneLibre(int x, int y, int largeur, int hauteur) {
    for (int j = 0; j < hauteur; ++j)
        for (int i = 0; i < largeur; ++i)
            if (!CaseLibre(x + i, y + j)) return 0;
    return 1;
}

int Chef_Placement(int maitre, int armee, int pointEntree, int rayon) {
    if (!MaitreCharge(maitre) || GrilleUnites == nullptr) return -1;
    // In castle mode the anchor is fixed at (46, 60), whatever the entry point.
    Point ancre = pointEntree >= 0 && pointEntree <= 8 ? AncresChefs[pointEntree] : Point{0, 0};
    if (ModeSceneCourant == MODE_CHATEAU) ancre = {46, 60};
    const int taille = std::max(1, TableMaitres[static_cast<size_t>(maitre)].taille);
    // Radii start at rayon, with negatives taken as 0, and grow to 128. The first accepted cell is
    // final: if group creation fails there, no other cell is tried.
    for (int r = std::max(rayon, 0); r <= RAYON_MAXI; ++r)
        for (int k = 0; k < 360; ++k) {
            int x = 0, y = 0;
            Cercle__Point(ancre.x, ancre.y, r, k, &x, &y);
            if (!Cercle__PointAdmis(x, y) || !Renforts_CaseLibre(x, y, taille)) continue;
            // ((p % 8) + 8) % 8 keeps the direction in 0..7 even for a negative entry point.
            // Example: -1 → 7, and 8 → 0.
            const int g = Groupe___Creation(maitre, armee, x, y, 1, 1, ((pointEntree % 8) + 8) % 8);
            if (g <= 0 || TableGroupes[static_cast<size_t>(g)].nbMembres <= 0) return -1;
            TableGroupes[static_cast<size_t>(g)].engagementLibre = 0;
            Groupe__VitesseCommune(g, 1);
            if (maitre == MAITRE_HEROS) {
                const int o = TableGroupes[static_cast<size_t>(g)].membres[0];
                Objet& heros = TableObjets[static_cast<size_t>(o)];
                // The level is derived from experience. Example: 4500 → 5, while 25000 → 26, which
                // is capped at 20 with experience reset to 20000 before the level is applied.
                heros.niveau = heros.experience / 1000 + 1;
                if (heros.niveau > 20) {
                    heros.niveau = 20;
                    heros.experience = 20000;
                }
                Experience__AppliqueNiveau(o);
            }
            return 0;
        }
    return -1;
}

void Renforts_RemiseAZero() {
    NbRenforts = 0;
    TableRenforts.fill(DemandeRenfort{-1, -1, -1});
}

void Renforts_Demande(int section, int copies, int niveau) {
    // A negative count is reset to 0 first, so the index below stays in range.
    if (NbRenforts < 0) NbRenforts = 0;
    if (NbRenforts >= NOMBRE_RENFORTS) {
        Erreur_Question("Renforts", "Trop de renforts en attente : section %d non ajoutée", section);
        return;
    }
    // Post-increment stores the request at the old count, then counts it.
    TableRenforts[static_cast<size_t>(NbRenforts++)] = DemandeRenfort{section, copies, niveau};
    char ligne[96];
    std::snprintf(ligne, sizeof ligne, "Renforts_Demande(): section %d, %d fois, niveau %d", section, copies, niveau);
    Trace_Debogueur(ligne);
}

void Renforts_Importation() {
    const int n = std::clamp(NbRenforts, 0, NOMBRE_RENFORTS);
    // At most four requests are imported per call, each at most 100 copies. Example: 6 pending → 4
    // imported, and the last 2 move to slots 0 and 1.
    const int importes = std::min(n, 4);
    for (int i = 0; i < importes; ++i) {
        const DemandeRenfort d = TableRenforts[static_cast<size_t>(i)];
        for (int c = 0; c < std::min(d.copies, 100); ++c) ImportationSectionRenfort(d.section, d.niveau, d.section);
    }
    // The requests past the fourth wait for the next battle instead of vanishing.
    std::array<DemandeRenfort, NOMBRE_RENFORTS> reste{};
    reste.fill(DemandeRenfort{-1, -1, -1});
    for (int i = importes; i < n; ++i) reste[static_cast<size_t>(i - importes)] = TableRenforts[static_cast<size_t>(i)];
    TableRenforts = reste;
    NbRenforts = n - importes;
}

int Renforts_RecherchePlaceCercle(int, int largeur, int hauteur, int taille) {
    if (GrilleUnites == nullptr || largeur <= 0 || hauteur <= 0) return 0;
    taille = std::max(taille, 1);
    // Every cell of a place lies in 6..122: a layout longer than 117 cells fits nowhere.
    if (largeur > 117 / taille || hauteur > 117 / taille) return 0;
    // Nothing changes on the map during the search: a cell refused once (many angles, radii and
    // entry points land on the same one) is refused again without being tested.
    std::vector<bool> refusees(128 * 128);
    // The hero's entry point is clamped to 0..8 and tried first. The other eight follow in cyclic
    // order, so 7 leads to 8, 0, 1, and so on.
    const int premier = std::clamp(TableChefs[0].PointEntree, 0, 8);
    for (int essai = 0; essai < 9; ++essai) {
        const int entree = (premier + essai) % 9;
        const Point ancre = AncresRenforts[entree];
        for (int r = 0; r <= RAYON_MAXI; ++r)
            for (int k = 0; k < 360; ++k) {
                int x = 0, y = 0;
                Cercle__Point(ancre.x, ancre.y, r, k, &x, &y);
                const bool surCarte = x >= 0 && x < 128 && y >= 0 && y < 128;
                // The refusal cache is valid only within one call, since largeur, hauteur and
                // taille stay the same for it. Off-map points are never cached; the free-cell test
                // rejects them anyway.
                if (surCarte && refusees[static_cast<size_t>(x * 128 + y)]) continue;
                bool libre = Cercle__PointAdmis(x, y);
                for (int j = 0; j < hauteur && libre; ++j)
                    for (int i = 0; i < largeur && libre; ++i)
                        libre = Renforts_ZoneLibre(x + i * taille, y + j * taille, taille, taille) == 1;
                if (!libre) {
                    if (surCarte) refusees[static_cast<size_t>(x * 128 + y)] = true;
                    continue;
                }
                RenfortX = x;
                RenfortY = y;
                // Entry point 8, the centre, gives direction 0.
                RenfortDirection = entree % 8;
                return 1;
            }
    }
    return 0;
}

void ImportationSectionRenfort(int code, int niveau, int) {
    // The layout first (its block "NIVEAU" niveau): the place is searched for the whole of it.
    SectionDisposition d;
    std::string faute;
    // Block niveau − 1 is read. A fault message is reported even when the layout was still read.
    const bool lue = Section__LireDisposition(code, niveau - 1, d, faute, true);
    if (!faute.empty()) Erreur_Question(OU_SECTION, "%s", faute.c_str());
    if (!lue) return;
    const int largeur = d.colonnes, hauteur = d.lignes;
    const std::vector<int>& maitres = d.maitres;
    int taille = 1;
    for (const int m : maitres)
        if (MaitreCharge(m)) taille = std::max(1, TableMaitres[static_cast<size_t>(m)].taille);
    if (!Renforts_RecherchePlaceCercle(code, largeur, hauteur, taille)) return;
    int groupe = -1;
    int32_t vitesse = 0;
    for (int j = 0; j < hauteur; ++j)
        for (int i = 0; i < largeur; ++i) {
            const int m = maitres[static_cast<size_t>(j * largeur + i)];
            if (!MaitreCharge(m)) continue;
            // The first loaded master creates the group. Every later one is born into it and given
            // the first member's speed, so the section moves together.
            if (groupe <= 0) {
                groupe = Groupe___Creation(m, 0, RenfortX + i, RenfortY + j, 1, 1, RenfortDirection);
                if (groupe <= 0 || TableGroupes[static_cast<size_t>(groupe)].nbMembres <= 0) return;
                Groupe& g = TableGroupes[static_cast<size_t>(groupe)];
                g.codeSection = code;
                g.niveauSection = niveau;
                g.groupeCible = -1;
                vitesse = TableObjets[static_cast<size_t>(g.membres[0])].vitesse;
            } else {
                const int o = ObjetNaissance(m, 0, RenfortX + i, RenfortY + j, groupe, RenfortDirection);
                if (o > 0) TableObjets[static_cast<size_t>(o)].vitesse = vitesse;
            }
        }
    if (groupe <= 0) return;
    Groupe& g = TableGroupes[static_cast<size_t>(groupe)];
    // The grid is stored in taille units, at least 1×1, before Groupe__Initialise uses it.
    g.colonnes = std::max(1, largeur / taille);
    g.lignes = std::max(1, hauteur / taille);
    Groupe__Initialise(groupe);
    // For whoever watches the debugger output: where the section arrived.
    char ligne[96];
    std::snprintf(ligne, sizeof ligne, "ImportationSectionRenfort(): section %d, niveau %d, en %d %d", code, niveau,
                  RenfortX, RenfortY);
    Trace_Debogueur(ligne);
}

bool Chef__Vivant(int maitre) {
    // The population count rules the master out before the list is walked.
    if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES || PopulationParType[static_cast<size_t>(maitre)] < 1) return false;
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        // Only army 0 counts, so an enemy of the same master type never keeps a leader alive.
        if (o.typeMaitre == maitre && o.armee == 0 && Objet__EnVie(o)) return true;
    }
    return false;
}

bool Chef__MeneUnRegiment(int maitre) {
    const bool bataille = ModeSceneCourant == 2 && !MissionSpecialeEnCours && ModeJeuCourant != 3 && EscarmoucheEnCours != 3;
    if (!bataille || maitre <= 0) return false;
    for (int i = 0; i < std::min<int>(NbRegimentsRegion, REGIMENTS_REGION); ++i) {
        const RegimentRegion& r = RegimentsRegion[static_cast<size_t>(i)];
        if (r.mort == 0 && r.leader == maitre) return true;
    }
    return false;
}

void Chefs__PresenceDesMeneurs() {
    for (Chef& chef : TableChefs)
        if (chef.present == 1 && Chef__MeneUnRegiment(chef.maitre)) chef.present = Chef__Vivant(chef.maitre) ? 1 : 0;
}

void MortChef() {
    const Chef& heros = TableChefs[0];
    // The hero's death ends the campaign with state 2 and returns, so no companion is then judged.
    if (heros.present == 1 && heros.maitre != 0 && !Chef__Vivant(heros.maitre)) {
        EtatFinPartie = 2;
        Cinematique_Jouer("rvf\\Orv0001.rvs", 1, Ecran_AffichageRappel);
        // The buffer is cleared before the requester so that the movie's last frame does not show
        // behind it.
        if (EcranTampon) std::fill(EcranTampon, EcranTampon + static_cast<size_t>(LargeurEcran) * static_cast<size_t>(HauteurEcran), uint16_t{0});
        // Told by a speaker of the player's faction.
        RequesterFichierSimple(Requester__GenreDuCamp(CampDuJoueur), "..\\Texte\\Generiques\\Mort_O_Region.txt");
        return;
    }
    for (const Chef& chef : TableChefs) {
        // After one final loss (state 3), later dead companions are skipped.
        if (EtatFinPartie == 3) break;
        if (chef.present != 1 || chef.maitre == 0 || Chef__Vivant(chef.maitre)) continue;
        const Mort* mort = nullptr;
        for (const Mort& m : Morts)
            if (m.maitre == chef.maitre) mort = &m;
        if (mort == nullptr) continue;
        // Ransoms are paid in table order. Example: 1500 gold and two dead companions → the first
        // is ransomed, leaving 500, and the second ends the campaign.
        if (OrJoueur < 1000) {
            EtatFinPartie = 3;
            if (mort->film) Cinematique_Jouer(mort->perte, 1, Ecran_AffichageRappel);
            else RequesterFichierSimple(861, mort->perte);
        } else {
            OrJoueur -= 1000;
            RequesterFichier(mort->genre, mort->rancon);
        }
    }
}
