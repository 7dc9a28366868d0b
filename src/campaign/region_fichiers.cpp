// The region record, the campaign's table of regions, the per-region file names and the region
// file.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "campaign/lieux_uniques.h"
#include "campaign/region.h"
#include "foundation/bornes.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers_refuses.h"
#include "platform/fichiers.h"
#include "shell/scenario.h"

// The region number of each campaign step, one row per campaign and one column per step; 0 marks a
// step that does not exist, and the first 0 of a row ends that campaign. Example: campaign 1's
// steps are regions 5, 6, 8, 2 and 3, so step 4 is its last.
const int32_t TableRegionsCampagne[NB_CAMPAGNES][NB_ETAPES] = {
    {9, 0, 0, 0, 0, 0, 0, 0},
    {5, 6, 8, 2, 3, 0, 0, 0},
    {4, 5, 8, 1, 3, 0, 0, 0},
    {5, 4, 8, 3, 2, 0, 0, 0},
    {7, 6, 2, 3, 0, 0, 0, 0},
};
int32_t NumeroRegion = 1;
// ChaineTravail2 holds the last path built; ChaineTravail3 is the copy handed out.
char ChaineTravail2[1024] = {};
char ChaineTravail3[1024] = {};

namespace {

// The folder of each campaign, indexed by CampagneCourante.
const char* const DOSSIERS[NB_CAMPAGNES] = {"Tutorial", "Morvane", "Justice", "Empire", "Lumiere"};

// A region read in place of the current step's while RegionInitialisationNumero runs (0: none).
int32_t RegionChoisie = 0;

// The region the path functions name: the one chosen by number while it is set, else the current
// step's.
int32_t RegionDesChemins() { return RegionChoisie != 0 ? RegionChoisie : Region__Courante(); }

const char* Construire(const char* racine, const char* suffixe) {
    if (CampagneCourante >= 0 && CampagneCourante < NB_CAMPAGNES)
        std::snprintf(ChaineTravail2, sizeof ChaineTravail2, "%s%s\\Region%d%s", racine, DOSSIERS[CampagneCourante],
                      RegionDesChemins(), suffixe);
    std::memcpy(ChaineTravail3, ChaineTravail2, sizeof ChaineTravail3);
    return ChaineTravail3;
}

const char* const CAMPAGNES = "..\\Campagnes\\";

// The numbers of a region file and their ranges: a terrain code indexes a regiment's five costs (4
// a closed cell), a start flag is 0 or 1.
constexpr Borne B_TERRAIN{"terrain", 0, 4};
constexpr Borne B_DEPART{"departs", 0, 1};

// A line of the region file without its line end (a CR dropped); false at the end of the file. A
// line longer than any row of numbers is cut, which its count of values then reports.
constexpr size_t LIGNE_MAXIMUM = 4096;
bool LireLigneRegion(FILE* f, std::string* ligne) {
    ligne->clear();
    int c = std::fgetc(f);
    if (c == EOF) return false;
    // Characters past LIGNE_MAXIMUM are still read, so the next call starts on the next line.
    for (; c != EOF && c != '\n'; c = std::fgetc(f))
        if (ligne->size() < LIGNE_MAXIMUM) ligne->push_back(static_cast<char>(c));
    if (!ligne->empty() && ligne->back() == '\r') ligne->pop_back();
    return true;
}

// The report of a fault of the region file into *erreur; false.
__attribute__((format(printf, 2, 3))) bool Faute(std::string* erreur, const char* format, ...) {
    // Messages longer than 255 characters are cut; returning false lets each check end with return
    // Faute(...).
    char t[256];
    va_list a;
    va_start(a, format);
    std::vsnprintf(t, sizeof t, format, a);
    va_end(a);
    *erreur = t;
    return false;
}

// No newline is among the blanks, since lines come already split.
bool Blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The words of a line, split at blanks.
std::vector<std::string> Mots(const std::string& ligne) {
    std::vector<std::string> mots;
    for (size_t i = 0; i < ligne.size();) {
        while (i < ligne.size() && Blanc(ligne[i])) ++i;
        const size_t debut = i;
        while (i < ligne.size() && !Blanc(ligne[i])) ++i;
        if (i > debut) mots.push_back(ligne.substr(debut, i - debut));
    }
    return mots;
}

// A whole word as a number: an optional sign, then digits, within 32 bits.
bool Nombre(const std::string& mot, int32_t* v) {
    // A sign counts only before at least one digit, so a lone sign or an empty word is refused.
    size_t i = mot.size() > 1 && (mot[0] == '-' || mot[0] == '+') ? 1 : 0;
    if (i == mot.size()) return false;
    int64_t n = 0;
    for (; i < mot.size(); ++i) {
        if (mot[i] < '0' || mot[i] > '9') return false;
        n = n * 10 + (mot[i] - '0');
        // The value may reach one past INT32_MAX so that -2147483648 fits, and stopping there
        // keeps long digit strings from overflowing n; 2147483648 without a sign is refused below.
        if (n > static_cast<int64_t>(INT32_MAX) + 1) return false;
    }
    if (mot[0] == '-') n = -n;
    if (n < INT32_MIN || n > INT32_MAX) return false;
    *v = static_cast<int32_t>(n);
    return true;
}

}  // namespace

// The region of a campaign step; 0 for any campaign or step out of range, as for a step that does
// not exist.
int32_t Campagne__Region(int32_t campagne, int32_t etape) {
    if (campagne < 0 || campagne >= NB_CAMPAGNES || etape < 0 || etape >= NB_ETAPES) return 0;
    return TableRegionsCampagne[campagne][etape];
}

int32_t Region__Courante() { return Campagne__Region(CampagneCourante, EtapeCampagne); }

// True when the next step has no region, including past the last column.
bool Campagne__DerniereEtape() { return Campagne__Region(CampagneCourante, EtapeCampagne + 1) == 0; }

// All five return the shared buffer of Construire, valid until the next call; the caller adds the
// extension, as .txt, .mv or .VBat after Chemin__Region.
const char* Chemin__Region() { return Construire(CAMPAGNES, "\\Region"); }
const char* Chemin__Ennemis() { return Construire(CAMPAGNES, "\\Ennemis"); }
const char* Chemin__NiveauLieuUnique() { return Construire(CAMPAGNES, "\\"); }
const char* Chemin__Uniques() { return Construire("..\\Texte\\", "\\Uniques"); }
const char* Chemin__VictoireRegion() { return Construire(CAMPAGNES, "\\region"); }

int32_t Region__CoutTerrain(const RegimentRegion& r, int32_t terrain) {
    // -1 for a code outside 0..4, else the regiment's cost for that code.
    if (terrain < 0 || terrain > 4) return -1;
    return r.cout[terrain];
}

int32_t Region__Terrain(int32_t x, int32_t y) {
    // Outside the grid, or with no map loaded, code 4 (the closed code) comes back; the grid is
    // stored column by column, x * REGION_HAUTEUR + y.
    if (CarteRegionCourante == nullptr || x < 0 || x >= REGION_LARGEUR || y < 0 || y >= REGION_HAUTEUR) return 4;
    return CarteRegionCourante->terrain[static_cast<size_t>(x * REGION_HAUTEUR + y)];
}

// Reads the terrain grid, then the start-flag grid, each REGION_HAUTEUR rows of exactly
// REGION_LARGEUR numbers within their bounds. It returns false with a message giving the grid, the
// line and the 1-based column of the first fault. Cells are written as they are read, so a failed
// read can leave a grid partly filled.
bool Region__LireFichier(FILE* f, CarteRegion* carte, std::string* erreur) {
    int ligne = 0;   // of the file, from 1: the line last read (at the end, one past the last)
    std::string texte;
    bool fin = false;
    const auto suivante = [&]() {
        ++ligne;
        fin = !LireLigneRegion(f, &texte);
    };
    // The end of the file is checked before the words, so the text of the last line is not read
    // again once the file has ended.
    const auto vide = [&]() { return fin || Mots(texte).empty(); };
    for (GrilleRegion* g : {&carte->terrain, &carte->departs}) {
        const Borne& borne = g == &carte->terrain ? B_TERRAIN : B_DEPART;
        const char* grille = borne.champ;
        // Blank lines before a grid are skipped; then one line a row.
        do suivante();
        while (!fin && vide());
        for (int y = 0; y < REGION_HAUTEUR; ++y) {
            if (y > 0) suivante();
            // Example: a file that ends after 3 terrain rows fails here with y at 3, reporting 3
            // rows out of REGION_HAUTEUR.
            if (vide())
                return Faute(erreur, "Fichier region incomplet : %s, %d lignes au lieu de %d, ligne %d", grille, y,
                             REGION_HAUTEUR, ligne);
            const std::vector<std::string> mots = Mots(texte);
            const int n = static_cast<int>(mots.size());
            // Each value is checked and stored before the row's length is judged, so a bad number
            // in a short row is reported as such.
            for (int x = 0; x < n && x < REGION_LARGEUR; ++x) {
                int32_t v = 0;
                if (!Nombre(mots[static_cast<size_t>(x)], &v))
                    return Faute(erreur, "Nombre attendu : %s, ligne %d, colonne %d", grille, ligne, x + 1);
                if (!borne.Contient(v))
                    return Faute(erreur, "%s, ligne %d, colonne %d", Borne__Texte(borne, v).texte, ligne, x + 1);
                (*g)[static_cast<size_t>(x * REGION_HAUTEUR + y)] = v;
            }
            if (n < REGION_LARGEUR)
                return Faute(erreur, "Ligne trop courte : %s, %d valeurs au lieu de %d, ligne %d, colonne %d", grille, n,
                             REGION_LARGEUR, ligne, n + 1);
            if (n > REGION_LARGEUR)
                return Faute(erreur, "Ligne trop longue : %s, %d valeurs au lieu de %d, ligne %d, colonne %d", grille, n,
                             REGION_LARGEUR, ligne, REGION_LARGEUR + 1);
        }
        // The terrain ends with a blank line; the start flags with blank lines or the end of the
        // file, and text after them that is no row (the region editor's sites) is left unread.
        suivante();
        if (g == &carte->departs)
            while (!fin && vide()) suivante();
        if (vide()) continue;
        int32_t v = 0;
        // After the terrain, any non-blank line is an extra row; after the start flags, only a
        // line that begins with a number is, and other text ends the read with success.
        if (g == &carte->terrain || Nombre(Mots(texte)[0], &v))
            return Faute(erreur, "Ligne en trop : %s, %d lignes attendues, ligne %d", grille, REGION_HAUTEUR, ligne);
    }
    return true;
}

// Reads a save's map name file: the region file name on the first line, trimmed, non-empty and
// under 1000 characters, then 3 or 4 whole numbers. The outputs are written once the ranges hold,
// even when false then comes back for a step with no region. Example: "1 2 8" gives campaign 1,
// step 2, region 8 and faction -1 when camp is given, and returns true since that step has region
// 8.
bool Region__LireNomCarte(FILE* f, std::string* fichier, int32_t* campagne, int32_t* etape, int32_t* numero,
                          int32_t* camp) {
    fichier->clear();
    int c = std::fgetc(f);
    while (c != EOF && c != '\n') {
        if (c != '\r') fichier->push_back(static_cast<char>(c));
        c = std::fgetc(f);
    }
    while (!fichier->empty() && std::isspace(static_cast<unsigned char>(fichier->back()))) fichier->pop_back();
    if (fichier->empty() || fichier->size() >= 1000) return false;
    // The numbers read wide, each a whole word: the campaign, its step, the region (1..9), and the
    // player's faction when it follows.
    std::string ligne;
    for (c = std::fgetc(f); c != EOF && c != '\n'; c = std::fgetc(f)) ligne.push_back(static_cast<char>(c));
    long long v[4] = {0, 0, 0, -1};
    int n = 0;
    const char* p = ligne.c_str();
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
        if (*p == 0) break;
        if (n == 4) return false;
        errno = 0;
        char* fin = nullptr;
        v[n] = std::strtoll(p, &fin, 10);
        // A number must end at a blank or at the end of the line, so 12x is refused; a value out
        // of long long range sets errno.
        if (fin == p || errno != 0 || (*fin != 0 && *fin != ' ' && *fin != '\t' && *fin != '\r')) return false;
        p = fin;
        ++n;
    }
    if (n < 3) return false;
    if (v[0] < 0 || v[0] >= NB_CAMPAGNES || v[1] < 0 || v[1] >= NB_ETAPES || v[2] < 1 || v[2] > 9) return false;
    if (n == 4 && (v[3] < 0 || v[3] > 3)) return false;
    *campagne = static_cast<int32_t>(v[0]);
    *etape = static_cast<int32_t>(v[1]);
    *numero = static_cast<int32_t>(v[2]);
    if (camp) *camp = static_cast<int32_t>(v[3]);
    return Campagne__Region(*campagne, *etape) != 0;
}

// The count of region loads, bumped by each RegionInitialisation.
uint32_t RegionChargements = 0;

// Replaces the current map: from the save's nomcarte.txt when ChargementSauvegarde is set, which
// also sets the campaign, the step and NumeroRegion, else from the current region's Region.txt.
// Any missing or malformed file ends the program through Erreur_Fatale. The region's conditions
// (.mv) and unique sites are loaded after the grids, and the turn is reset to 0.
void RegionInitialisation() {
    if (CarteRegionCourante) Region__liberer();
    CarteRegionCourante = new CarteRegion{};
    ++RegionChargements;
    std::memset(NomNiveauBataille, 0, sizeof NomNiveauBataille);
    std::string fichier;
    if (ChargementSauvegarde) {
        FILE* f = Fichier_Ouvrir("..\\tmp\\Joueur0\\nomcarte.txt", "rt");
        if (f == nullptr) Erreur_Fatale("SauvegardeRegion()", "fichier de positions non trouvé : %s", "..\\tmp\\Joueur0\\nomcarte.txt");
        int32_t campagne = 0, etape = 0, numero = 0;
        const bool ok = Region__LireNomCarte(f, &fichier, &campagne, &etape, &numero);
        std::fclose(f);
        if (!ok) Erreur_Fatale("RegionInitialisation()", "Format non respecté : %s", "..\\tmp\\Joueur0\\nomcarte.txt");
        CampagneCourante = campagne;
        EtapeCampagne = etape;
        NumeroRegion = numero;
    } else {
        fichier = std::string(Chemin__Region()) + ".txt";
    }
    FichiersRefuses__Fatal("RegionInitialisation()", fichier.c_str());
    FILE* f = Fichier_Ouvrir(fichier.c_str(), "rt");
    if (f == nullptr) Erreur_Fatale("RegionInitialisation()", "%s non trouvé", fichier.c_str());
    std::string erreur;
    const bool ok = Region__LireFichier(f, CarteRegionCourante, &erreur);
    std::fclose(f);
    if (!ok) Erreur_Fatale("RegionInitialisation()", "%s (%s)", erreur.c_str(), fichier.c_str());
    // Named after the region whose files were read (NumeroRegion, which a new region sets to 1,
    // is not its number).
    CarteRegionCourante->numero = RegionDesChemins();
    // Freed with delete[] by Region__liberer.
    CarteRegionCourante->nom = new char[128];
    std::snprintf(CarteRegionCourante->nom, 128, "Region numéro %d", CarteRegionCourante->numero);
    const std::string niveau = std::string(Chemin__Region()) + ".mv";
    Conditions_Initialisation();
    ConditionsChargement(niveau.c_str());
    InitLieuxUniques((std::string(Chemin__Uniques()) + ".txt").c_str());
    CarteRegionCourante->tourEnCours = 0;
}

// The region file path of region numero in the current campaign, built with RegionChoisie set for
// this call only; empty for a campaign out of range or a number under 1. Whether the file exists
// is not checked.
std::string Region__FichierNumero(int32_t numero) {
    if (CampagneCourante < 0 || CampagneCourante >= NB_CAMPAGNES || numero <= 0) return {};
    RegionChoisie = numero;
    std::string fichier = std::string(Chemin__Region()) + ".txt";
    RegionChoisie = 0;
    return fichier;
}

// Checks, in order, that the region file reads into a throwaway map, that its .VBat file exists
// and that its unique sites file reads. Only the first failure is kept in *raison, and true comes
// back when there is none. The current map is not touched.
bool Region__Chargeable(int32_t numero, std::string* raison) {
    raison->clear();
    if (Region__FichierNumero(numero).empty()) return false;
    // The three paths are built under the chosen number, which is cleared again before any file is
    // read.
    RegionChoisie = numero;
    const std::string region = std::string(Chemin__Region()) + ".txt";
    const std::string conditions = std::string(Chemin__Region()) + ".VBat";
    const std::string uniques = std::string(Chemin__Uniques()) + ".txt";
    RegionChoisie = 0;
    std::string erreur;
    if (FILE* f = Fichier_Ouvrir(region.c_str(), "rt")) {
        const auto carte = std::make_unique<CarteRegion>();
        const bool ok = Region__LireFichier(f, carte.get(), &erreur);
        std::fclose(f);
        if (!ok) *raison = erreur + " (" + region + ")";
    } else {
        *raison = region + " non trouvé";
    }
    if (raison->empty() && !Fichier_Existe(conditions.c_str())) *raison = conditions + " non trouvé";
    if (raison->empty()) {
        if (FILE* f = Fichier_Ouvrir(uniques.c_str(), "rt")) {
            FichierLieux lieux;
            const bool ok = LieuxUniques__Lire(f, &lieux, &erreur);
            std::fclose(f);
            if (!ok) *raison = erreur + " (" + uniques + ")";
        } else {
            *raison = uniques + " non trouvé";
        }
    }
    return raison->empty();
}

bool RegionInitialisationNumero(int32_t numero, std::string* raison) {
    // Checking first keeps RegionInitialisation's fatal errors from being hit for the faults
    // checked; the number stays chosen only during the load, so the paths and the map's number
    // both use it.
    if (!Region__Chargeable(numero, raison)) return false;
    RegionChoisie = numero;
    RegionInitialisation();
    RegionChoisie = 0;
    return true;
}

// Frees the map along with its name and site arrays and clears the pointer, so a second call
// returns at once.
void Region__liberer() {
    CarteRegion* c = CarteRegionCourante;
    if (c == nullptr) return;
    delete[] c->lieuxUniques;
    delete[] c->nom;
    delete c;
    CarteRegionCourante = nullptr;
}

// Also clears the battle level name, as a fresh load does.
void Region__Liberation() {
    Region__liberer();
    std::memset(NomNiveauBataille, 0, sizeof NomNiveauBataille);
}
