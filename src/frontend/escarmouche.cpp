/*
 * Runs the skirmish set-up screen and turns its choices into the battle's armies. Three columns
 * (the player's armies, the maps, the opponent's armies), two faction rows, the starting gold and
 * a 3 x 3 grid of start cells are all held in file-level globals that Escarmouche__Gestion changes
 * and DessinerEcran and DessinerColonnes read each frame. The army lists come from folders under
 * ..\Armees\Escarmouche\<faction>, and each folder is checked against its faction's catalogue,
 * which ListerArmees loads for the listing and then puts back. After a confirmed screen,
 * Escarmouche__ArmeesVersSections loads each side's regiment files at the entry point of its start
 * cell. Escarmouche__SectionDuCote swaps in a side's catalogue the same way to pick a map unit's
 * replacement.
 */
#include "frontend/escarmouche.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "campaign/armee.h"
#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "campaign/catalogue.h"
#include "campaign/chargement_armees.h"
#include "campaign/gestion_armee.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/journal.h"
#include "foundation/objetsgfx.h"
#include "foundation/texte.h"
#include "foundation/tuiles.h"
#include "frontend/localisation.h"
#include "platform/fichiers.h"
#include "scene/carte_reduite.h"
#include "scene/panneau.h"
#include "scene/rectangle.h"
#include "shell/curseur.h"
#include "shell/routeur.h"
#include "world/maitres.h"
#include "world/niveau.h"
#include "world/objets.h"
#include "world/univers.h"

// Folder names under ..\Armees\Escarmouche, indexed by skirmish faction 0..4; index 4 has no game
// camp, and Escarmouche__CampJeu gives it 9.
const char* const ESCARMOUCHE_CAMPS[NOMBRE_CAMPS_ESCARMOUCHE] = {"Lumiere", "Morvane", "Justice", "Empire", "All"};
// Maps a start cell 0..8 (3 * row + column) to the entry point given to Armee__chargerFichier; for
// example the default player cell 3 gives entry 2, and the default opponent cell 5 gives entry 6.
const int32_t PointEntreeEscarmouche[9] = {3, 4, 5, 2, 8, 6, 1, 0, 7};

// Allocated by FixerCarte on its first call and reused afterwards; it holds "..\Skirmish\"
// followed by the chosen map's file name.
char* CarteEscarmouche = nullptr;
int32_t EscarmoucheConfirmee = 0;
int32_t CampEscarmoucheJoueur = 0;
int32_t CampEscarmoucheAdversaire = 2;
int32_t PositionEscarmoucheJoueur = 3;
int32_t PositionEscarmoucheAdversaire = 5;
// Changed in steps of OR_PAS between 0 and OR_MAXIMUM; Escarmouche sets it back to 5000 at each
// opening.
int32_t OrEscarmouche = 5000;
// The skirmish faction of the column whose army is being made, set by CreerArmee before the army
// screen opens.
int32_t CampEscarmoucheArmee = 0;

std::vector<std::string> ListeCartesEscarmouche, ListeArmeesJoueur, ListeArmeesAdversaire;
// Indexed by column (COLONNE_*): the first row shown and the chosen row, both kept inside the list
// by Borner.
int32_t PremiereLigneEscarmouche[3] = {};
int32_t ChoixLigneEscarmouche[3] = {};

namespace {

constexpr int OBJET_POINTEUR = 19;
constexpr int OBJET_FOND = 976;
constexpr int OBJET_BOUTONS = 977;
constexpr int OBJET_CAMPS = 978;
// The size of the CarteEscarmouche buffer, including its terminator; snprintf cuts a longer path.
constexpr size_t TAILLE_CARTE = 256;
constexpr int32_t OR_PAS = 500, OR_MAXIMUM = 10000;
// At most eight cards per side, drawn in two rows of four.
constexpr int32_t REGIMENTS_APERCU = 8;

// The columns' x ranges (last excluded) and the x of their scroll arrows.
struct Colonne {
    // Half-open x ranges, like every test made with Dans.
    int32_t x0, x1, flecheX0, flecheX1;
};
constexpr Colonne COLONNES[3] = {{39, 197, 201, 217}, {231, 389, 394, 409}, {421, 579, 583, 599}};

// Set when the map changes; the next turn of the loop rebuilds the reduced map before it draws.
bool carteChangee = false;
// True only after ChargeRegion has built a world; it gates the reduced map, the world rebuild in
// ChoisirCarte and Region__Quitte on cancel.
bool apercuConstruit = false;
// OrJoueur as it was on entry, given back by Quitter on either exit.
int32_t orAvant = 0;
// The clip rectangle as the screen found it; Quitter restores it before anything else.
struct {
    int32_t haut, bas, gauche, droite;
} decoupeAvant{};
// The damaged armies already reported, so that a rebuild of the lists does not report them again.
std::set<std::string> armeesSignalees;

// The catalogues kept between listings, by player number, with the faction each was read for.
struct CatalogueGarde {
    int32_t camp = -1;
    std::unique_ptr<CatalogueDonnees> donnees;
};
// While false, the map is emptied and each ListerArmees loads its catalogue afresh.
bool garderCatalogues = false;
std::map<int32_t, CatalogueGarde> cataloguesGardes;

// Tests the pointer against a half-open rectangle: x1 and y1 are excluded.
bool Dans(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    return SourisX >= x0 && SourisX < x1 && SourisY >= y0 && SourisY < y1;
}

// Any column other than the player's or the maps' yields the opponent's list.
std::vector<std::string>& Liste(int32_t colonne) {
    return colonne == COLONNE_JOUEUR ? ListeArmeesJoueur
           : colonne == COLONNE_CARTES ? ListeCartesEscarmouche
                                       : ListeArmeesAdversaire;
}

// Only meaningful for the two army columns; the maps column gets the opponent's faction.
int32_t CampColonne(int32_t colonne) {
    return colonne == COLONNE_JOUEUR ? CampEscarmoucheJoueur : CampEscarmoucheAdversaire;
}

// Lengths must match exactly, then the bytes are compared one by one after tolower.
bool EgalSansCasse(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool FinitPar(const std::string& nom, const char* fin) {
    const size_t n = std::strlen(fin);
    // The suffix test is case-blind, so ".MV" matches ".mv".
    return nom.size() >= n && EgalSansCasse(nom.substr(nom.size() - n), fin);
}

// The regiment count of an army's header ("%s%d"), -1 when the header cannot be read.
int32_t RegimentsArmee(const std::string& dossier) {
    FILE* f = Fichier_Ouvrir((dossier + "entete_armee.txt").c_str(), "rt");
    if (f == nullptr) return -1;
    char mot[128];
    int n = -1;
    // Reads a word and then an integer; if either is missing, n becomes -1, which ArmeeValide
    // rejects.
    if (std::fscanf(f, "%127s%d", mot, &n) != 2) n = -1;
    std::fclose(f);
    return n;
}

std::string CheminRegiment(const std::string& dossier, int32_t i) {
    char nom[32];
    // Regiments are numbered from 0, so i = 3 gives dossier + "regiment3.txt".
    std::snprintf(nom, sizeof nom, "regiment%d.txt", i);
    return dossier + nom;
}

std::string DossierArmee(int32_t camp, const std::string& nom);

// An army the battle can take: a header of 1 to 12 regiments, its first regiment file there, every
// regiment file there read without fault with the faction's catalogue (loaded), and a unit at least.
// Otherwise false, with what is wrong and in which file in *raison.
bool ArmeeValide(const std::string& dossier, std::string* raison) {
    const int32_t n = RegimentsArmee(dossier);
    // A count of 0 gets its own message; -1 (an unreadable header) and counts above MAX_REGIMENTS
    // get the header fault message.
    if (n < 1 || n > MAX_REGIMENTS) {
        *raison = n == 0 ? "aucun régiment (" + dossier + "entete_armee.txt)" : Armee__fauteEntete(dossier + "entete_armee.txt");
        return false;
    }
    // Only the first regiment file must exist; later gaps are tolerated.
    if (!Fichier_Existe(CheminRegiment(dossier, 0).c_str())) {
        *raison = CheminRegiment(dossier, 0) + " non trouvé";
        return false;
    }
    int32_t total = 0;
    for (int32_t i = 0; i < n; ++i) {
        const std::string chemin = CheminRegiment(dossier, i);
        if (!Fichier_Existe(chemin.c_str())) continue;   // skipped by the battle, which says so
        int32_t unites = 0;
        // The first faulty regiment stops the check, and Regiment__verifierFichier has filled
        // *raison.
        if (!Regiment__verifierFichier(chemin.c_str(), &unites, raison)) return false;
        total += unites;
    }
    // Every file present read cleanly but held no unit.
    if (total == 0) *raison = "aucune unité (" + dossier + ")";
    return total > 0;
}

std::string DossierArmee(int32_t camp, const std::string& nom) {
    // Ends with a backslash, so callers append file names directly; Escarmouche__SupprimeArmee
    // strips it to name the folder.
    return std::string("..\\Armees\\Escarmouche\\") + ESCARMOUCHE_CAMPS[camp] + "\\" + nom + "\\";
}

void ListerArmees(int32_t camp, std::vector<std::string>* liste) {
    liste->clear();
    // The faction's catalogue as the battle loads it, for the time of the listing.
    const int32_t jeu = Escarmouche__CampJeu(camp);
    // "All" maps to game camp 9, which falls outside 0..3 and uses player number 4, the
    // all-factions catalogue.
    const int32_t numeroJoueur = jeu >= 0 && jeu < 4 ? jeu : 4;
    // These three values are saved here and put back by Retour's destructor when the function
    // returns.
    const int32_t campAvant = CampParJoueur[numeroJoueur], numeroAvant = NumeroJoueur, catalogueAvant = CampCatalogue;
    if (numeroJoueur < 4) CampParJoueur[numeroJoueur] = jeu;
    auto garde = cataloguesGardes.find(numeroJoueur);
    // A kept catalogue is reused only if it was read for the same faction that the player number
    // now has; otherwise a fresh one is loaded.
    if (garde != cataloguesGardes.end() && garde->second.camp == CampParJoueur[numeroJoueur < 4 ? numeroJoueur : 4]) {
        NumeroJoueur = numeroJoueur;
        CampCatalogue = garde->second.camp;
        Catalogue = std::move(garde->second.donnees);
    } else {
        Catalogue__charger(numeroJoueur);
    }
    // Its destructor runs on every way out of ListerArmees. When keeping is on, the catalogue is
    // moved into the map before Catalogue__liberer runs, so it is no longer in Catalogue at that
    // point.
    struct Retour {
        int32_t numeroJoueur, camp, numero, catalogue;
        ~Retour() {
            if (garderCatalogues && Catalogue)
                cataloguesGardes[numeroJoueur] = CatalogueGarde{CampCatalogue, std::move(Catalogue)};
            Catalogue__liberer();
            CampParJoueur[numeroJoueur] = camp;
            NumeroJoueur = numero;
            CampCatalogue = catalogue;
        }
    } retour{numeroJoueur, campAvant, numeroAvant, catalogueAvant};
    // "*" and not "*.*": army folders have no dot in their names.
    const std::string motif = std::string("..\\Armees\\escarmouche\\") + ESCARMOUCHE_CAMPS[camp] + "\\*";
    for (const std::string& nom : Repertoire_Lister(motif.c_str())) {
        // Skips the directory's own and parent entries.
        if (nom == "." || nom == "..") continue;
        const std::string dossier = DossierArmee(camp, nom);
        // Plain files matched by "*" are skipped; only folders are armies.
        if (!Repertoire_Existe(dossier.c_str())) continue;
        std::string raison;
        if (!ArmeeValide(dossier, &raison)) {
            // insert reports whether the folder was new, so a rebuild of the list does not warn
            // twice.
            if (armeesSignalees.insert(dossier).second)
                Avertissement("Escarmouche", "L'armée %s est illisible : elle n'est pas proposée. %s", nom.c_str(),
                              raison.c_str());
            continue;
        }
        liste->push_back(nom);
    }
}

// Clamps the chosen and first rows into 0..n-1. An empty list (n = 0) first gives -1 and then 0,
// so callers still check the list's size before indexing.
void Borner(int32_t colonne) {
    const int32_t n = static_cast<int32_t>(Liste(colonne).size());
    int32_t& choix = ChoixLigneEscarmouche[colonne];
    int32_t& premiere = PremiereLigneEscarmouche[colonne];
    if (choix > n - 1) choix = n - 1;
    if (choix < 0) choix = 0;
    if (premiere > n - 1) premiere = n - 1;
    if (premiere < 0) premiere = 0;
}

// Rebuilds the map path from the chosen row; an out-of-range row leaves only the folder part.
void FixerCarte() {
    if (CarteEscarmouche == nullptr) CarteEscarmouche = new char[TAILLE_CARTE];
    const int32_t i = ChoixLigneEscarmouche[COLONNE_CARTES];
    const std::string nom = i >= 0 && i < static_cast<int32_t>(ListeCartesEscarmouche.size())
                                ? ListeCartesEscarmouche[static_cast<size_t>(i)]
                                : std::string();
    std::snprintf(CarteEscarmouche, TAILLE_CARTE, "..\\Skirmish\\%s", nom.c_str());
}

// ---- drawing ---------------------------------------------------------------------------------

// The first regiment's master of each chosen army, drawn as unit cards.
void ChargeArmees() {
    // Side 0 is the player (cards from x 77), side 1 the opponent (from x 459). For example,
    // regiment 5 of the opponent is drawn at x 459 + 34 = 493, y 419.
    for (int32_t cote = 0; cote < 2; ++cote) {
        const std::string dossier = Escarmouche__DossierArmee(cote == 0 ? COLONNE_JOUEUR : COLONNE_ADVERSAIRE);
        if (dossier.empty()) continue;
        int32_t n = RegimentsArmee(dossier);
        if (n > REGIMENTS_APERCU) n = REGIMENTS_APERCU;
        for (int32_t i = 0; i < n; ++i) {
            FILE* f = Fichier_Ouvrir(CheminRegiment(dossier, i).c_str(), "rt");
            if (f == nullptr) continue;
            char mot[256];
            int maitre = -1;
            // Reads words until the key is found and then takes the integer after it; a key with
            // no integer after it stops the scan with -1, and that regiment draws no card.
            while (maitre == -1 && std::fscanf(f, "%255s", mot) == 1)
                if (std::strcmp(mot, "Section__numeroObjetMaitre") == 0 && std::fscanf(f, "%d", &maitre) != 1) break;
            std::fclose(f);
            if (maitre == -1) continue;
            // FicheUnite__Affichage draws from this global, so it is set before each card.
            FicheUniteType = maitre;
            const int32_t x = (cote == 0 ? 77 : 459) + 34 * (i % 4);
            FicheUnite__Affichage(x, i < 4 ? 385 : 419);
        }
    }
}

void DessinerColonnes() {
    static const int TITRES[3] = {125, 126, 127};
    for (int c = 0; c < 3; ++c) {
        const int centre = (COLONNES[c].x0 + COLONNES[c].x1) / 2;
        Texte__AfficheAligne(centre, 57, 255, 255, 255, 1, TexteInterface(TITRES[c]));
        const std::vector<std::string>& l = Liste(c);
        for (int r = 0; r < LIGNES_ESCARMOUCHE; ++r) {
            const size_t i = static_cast<size_t>(PremiereLigneEscarmouche[c] + r);
            if (i >= l.size()) break;
            std::string nom = l[i];
            // Map names are shown up to their first dot, without the extension.
            if (c == COLONNE_CARTES) nom = nom.substr(0, nom.find('.'));
            Texte__AfficheAligne16(COLONNES[c].x0 + 6, 150 + 22 * r, 255, 255, 255, 0, 2, nom.c_str());
        }
    }
    Texte__AfficheAligne(128, 338, 255, 255, 255, 1, TexteInterface(128));
    Texte__AfficheAligne(508, 338, 255, 255, 255, 1, TexteInterface(128));
}

void DessinerEcran() {
    Sprite__Affiche(OBJET_FOND, 0, 0, 0);
    // Each faction icon sits 35 pixels to the right of the one before it; the frame number is the
    // faction.
    Sprite__Affiche(OBJET_CAMPS, 60 + 35 * CampEscarmoucheJoueur, 88, CampEscarmoucheJoueur);
    Sprite__Affiche(OBJET_CAMPS, 441 + 35 * CampEscarmoucheAdversaire, 88, CampEscarmoucheAdversaire);
    // Each button has two frames, and the odd one is shown while the pointer is inside the button.
    Sprite__Affiche(OBJET_BOUTONS, 195, 293, Dans(196, 223, 294, 321) ? 1 : 0);
    Sprite__Affiche(OBJET_BOUTONS, 577, 293, Dans(578, 605, 294, 321) ? 3 : 2);
    Sprite__Affiche(OBJET_BOUTONS, 280, 416, Dans(281, 316, 417, 452) ? 5 : 4);
    Sprite__Affiche(OBJET_BOUTONS, 324, 416, Dans(325, 360, 417, 452) ? 7 : 6);
    if (apercuConstruit) CarteReduite_Affichage();
    // The starting gold between its two buttons, and the two start positions on their grid.
    char or_[16];
    std::snprintf(or_, sizeof or_, "%d", OrEscarmouche);
    Texte__AfficheAligne(318, 110, 255, 255, 255, 1, or_);
    auto cellule = [](int32_t p, int32_t r, int32_t g, int32_t b) {
        // The grid's cells are 31 pixels square from (273, 311). For example, cell 5 gives x 335,
        // y 342, and the tint goes inside it with a two-pixel margin.
        const int32_t x = 273 + 31 * (p % 3), y = 311 + 31 * (p / 3);
        Escarmouche__Cadre(x + 2, y + 2, x + 29, y + 29, r, g, b);
    };
    // Blue-weighted values for the player and red-weighted values for the opponent, passed to
    // Pixel_AjoutRGB.
    cellule(PositionEscarmoucheJoueur, 4, 4, 14);
    cellule(PositionEscarmoucheAdversaire, 14, 4, 4);
}

void Pointeur() {
    Sprite__Affiche(OBJET_POINTEUR, SourisX, SourisY, 0);
    Curseur__Ombre(OBJET_POINTEUR, 0);
}

// ---- actions ---------------------------------------------------------------------------------

// The screen is drawn whole, 640 x 480: the previewed world, once made, clips to its view's whole
// cells (624 pixels wide), which would leave a black strip at the right.
void DecoupePleinEcran() {
    EcranDestination.clipHaut = 0;
    EcranDestination.clipGauche = 0;
    EcranDestination.clipDroite = 640;
    EcranDestination.clipBas = 480;
}

void ChoisirCarte(int32_t index) {
    // The row is set before FixerCarte, which reads it to build the path.
    ChoixLigneEscarmouche[COLONNE_CARTES] = index;
    FixerCarte();
    if (apercuConstruit) {
        // The previewed world is only rebuilt if one exists. The clip is then reset, because a new
        // world narrows it.
        UniversDestruction();
        UniversCreation();
        DecoupePleinEcran();
    }
    carteChangee = true;
}

void CreerArmee(int32_t colonne) {
    const int32_t camp = CampColonne(colonne);
    const int32_t jeu = Escarmouche__CampJeu(camp);
    // The army screen runs with 90000 gold; afterwards OrJoueur goes back to the skirmish amount.
    OrJoueur = 90000;
    CampDuJoueur = jeu;
    CampCatalogue = jeu;
    if (jeu >= 0 && jeu < 4) CampParJoueur[jeu] = jeu;
    CampEscarmoucheArmee = camp;
    InterfaceArmee(jeu);
    OrJoueur = OrEscarmouche;
    Escarmouche__Liberation();
    // The lists are rebuilt, because the army screen may have written a new folder.
    Escarmouche__ListeFichiers();
}

void Quitter(bool confirme) {
    EcranDestination.clipHaut = decoupeAvant.haut;
    EcranDestination.clipBas = decoupeAvant.bas;
    EcranDestination.clipGauche = decoupeAvant.gauche;
    EcranDestination.clipDroite = decoupeAvant.droite;
    if (confirme) {
        ModeSceneCourant = 2;
        ModeJeuCourant = 3;
        MorvaneCode = 10;
        // Places the reduced map 120 pixels in from the right edge and from the bottom of the
        // restored clip.
        CarteReduiteX = CarteReduite__Droite() - 120;
        CarteReduiteY = EcranDestination.clipBas - 120;
        VerificationArmee = 0;
    } else {
        ModeSceneCourant = 0;
        ModeJeuCourant = -1;
        VerificationArmee = 1;
        // Only a screen that built a preview has a region to leave.
        if (apercuConstruit) Region__Quitte();
        ModeSceneCourant = 0;
    }
    apercuConstruit = false;
    OrJoueur = orAvant;
}

}  // namespace

// Skirmish faction to game camp: 0 to 2, 1 to 3, 2 to 1, 3 to 0; any other value, such as 4
// ("All"), gives 9.
int32_t Escarmouche__CampJeu(int32_t campEscarmouche) {
    static const int32_t JEU[4] = {2, 3, 1, 0};
    return campEscarmouche >= 0 && campEscarmouche < 4 ? JEU[campEscarmouche] : 9;
}

int32_t Escarmouche__Suivant(int32_t index, int32_t nombre) {
    // Stops at the last index; for example index 7 of 8 stays at 7, and an empty list (nombre 0)
    // gives 0.
    return index + 1 > nombre - 1 ? (nombre - 1 < 0 ? 0 : nombre - 1) : index + 1;
}

int32_t Escarmouche__Precedent(int32_t index) { return index - 1 < 0 ? 0 : index - 1; }

std::string Escarmouche__DossierArmee(int32_t colonne) {
    const std::vector<std::string>& l = Liste(colonne);
    const int32_t i = ChoixLigneEscarmouche[colonne];
    // An empty path means no army is chosen, and every caller tests for it.
    if (i < 0 || i >= static_cast<int32_t>(l.size())) return std::string();
    return DossierArmee(CampColonne(colonne), l[static_cast<size_t>(i)]);
}

void Escarmouche__Liberation() {
    ListeCartesEscarmouche.clear();
    ListeArmeesJoueur.clear();
    ListeArmeesAdversaire.clear();
}

void Escarmouche__GarderCatalogues(bool garder) {
    garderCatalogues = garder;
    // Turning keeping off also drops the catalogues kept so far.
    if (!garder) cataloguesGardes.clear();
}

void Escarmouche__ListeFichiers() {
    Escarmouche__Liberation();
    for (const std::string& nom : Repertoire_Lister("..\\Skirmish\\*.*"))
        if (nom != "." && nom != ".." && !EgalSansCasse(nom, "ESCARMOUCHE.VBAT") && FinitPar(nom, ".mv"))
            ListeCartesEscarmouche.push_back(nom);
    ListerArmees(CampEscarmoucheJoueur, &ListeArmeesJoueur);
    ListerArmees(CampEscarmoucheAdversaire, &ListeArmeesAdversaire);
    // The rows are clamped last, once all three lists are known.
    for (int c = 0; c < 3; ++c) Borner(c);
}

void Escarmouche__Cadre(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g, int32_t b) {
    // Tints the half-open rectangle in the back buffer; this loop does not clip its coordinates.
    if (EcranTampon == nullptr) return;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) Pixel_AjoutRGB(EcranTampon, x, y, r, g, b);
}

void Escarmouche__SupprimeArmee(int32_t colonne) {
    const std::string dossier = Escarmouche__DossierArmee(colonne);
    if (dossier.empty()) return;
    // Deletes every file in the folder first, so that the folder itself can then be removed.
    for (const std::string& nom : Repertoire_Lister((dossier + "*").c_str()))
        if (nom != "." && nom != "..") Fichier_Supprimer((dossier + nom).c_str());
    std::error_code e;
    // The error_code overload reports a failure in e instead of throwing; the lists are rebuilt
    // whether or not the removal worked.
    std::filesystem::remove(Chemin_Resoudre(dossier.substr(0, dossier.size() - 1).c_str()), e);
    Escarmouche__ListeFichiers();
}

// One turn of input: 1 when confirmed, -1 when cancelled, 0 otherwise. The highlights are drawn
// first so that DessinerColonnes can write the names over them.
int Escarmouche__Gestion() {
    // The highlight of the chosen rows and of the row under the pointer.
    for (int c = 0; c < 3; ++c) {
        // The chosen row's place among the visible rows; it is only drawn when that row is on
        // screen.
        const int32_t r = ChoixLigneEscarmouche[c] - PremiereLigneEscarmouche[c];
        if (!Liste(c).empty() && r >= 0 && r < LIGNES_ESCARMOUCHE)
            Escarmouche__Cadre(COLONNES[c].x0, 134 + 22 * r, COLONNES[c].x1, 156 + 22 * r, 5, 5, 15);
        if (Dans(COLONNES[c].x0, COLONNES[c].x1, 134, 134 + 22 * LIGNES_ESCARMOUCHE)) {
            const int32_t s = (SourisY - 134) / 22;
            Escarmouche__Cadre(COLONNES[c].x0, 134 + 22 * s, COLONNES[c].x1, 156 + 22 * s, 5, 5, 5);
        }
    }

    // The clicks are read once and cleared here, so each handler below sees the same click and the
    // next frame does not repeat it.
    const bool clic = ClicGauche != 0;
    const bool clicDroit = ClicDroitEtat != 0;
    ClicGauche = 0;
    ClicDroitEtat = 0;
    int resultat = 0;

    for (int c = 0; c < 3; ++c) {
        const int32_t n = static_cast<int32_t>(Liste(c).size());
        int32_t& premiere = PremiereLigneEscarmouche[c];
        // Scroll arrows.
        if (clic && Dans(COLONNES[c].flecheX0, COLONNES[c].flecheX1, 128, 145)) premiere = Escarmouche__Precedent(premiere);
        if (clic && Dans(COLONNES[c].flecheX0, COLONNES[c].flecheX1, 277, 293)) premiere = Escarmouche__Suivant(premiere, n);
        // Rows; an empty column has none to choose.
        if (Dans(COLONNES[c].x0, COLONNES[c].x1, 129, 292)) {
            if (clic && n > 0) {
                // Row under the pointer; for example y 200 gives row 3, so with the first visible
                // row at 2 the chosen entry is 5, clamped to the last entry.
                int32_t ligne = (SourisY - 128) / 22;
                if (ligne > LIGNES_ESCARMOUCHE - 1) ligne = LIGNES_ESCARMOUCHE - 1;
                int32_t i = premiere + ligne;
                if (i > n - 1) i = n - 1;
                if (c == COLONNE_CARTES) {
                    // Clicking the map that is already chosen does not rebuild the world.
                    if (i != ChoixLigneEscarmouche[c]) ChoisirCarte(i);
                } else {
                    ChoixLigneEscarmouche[c] = i;
                }
            }
            // The arrow keys scroll only the column under the pointer.
            if (ToucheHaut) {
                ToucheHaut = 0;
                premiere = Escarmouche__Precedent(premiere);
            }
            if (ToucheBas) {
                ToucheBas = 0;
                premiere = Escarmouche__Suivant(premiere, n);
            }
        }
    }

    // Factions: the two sides never share one.
    if (clic && SourisY >= 89 && SourisY < 118) {
        int32_t camp = -1, *cote = nullptr, autre = 0;
        if (SourisX >= 60 && SourisX < 196) {
            // Icons are 33 pixels wide from x 60; for example x 130 gives faction 2, and x 195
            // gives 4, which the camp < 4 test below rejects.
            camp = (SourisX - 59) / 33;
            cote = &CampEscarmoucheJoueur;
            autre = CampEscarmoucheAdversaire;
        } else if (SourisX >= 441 && SourisX < 579) {
            camp = (SourisX - 440) / 33;
            cote = &CampEscarmoucheAdversaire;
            autre = CampEscarmoucheJoueur;
        }
        if (cote && camp < 4 && camp != autre && camp != *cote) {
            *cote = camp;
            const int32_t colonne = cote == &CampEscarmoucheJoueur ? COLONNE_JOUEUR : COLONNE_ADVERSAIRE;
            // A new faction changes which armies are listed, so its column goes back to the top
            // before the lists are rebuilt.
            ChoixLigneEscarmouche[colonne] = PremiereLigneEscarmouche[colonne] = 0;
            Escarmouche__ListeFichiers();
        }
    }

    // Delete an army, once the player said yes.
    if (clic && SourisY >= 294 && SourisY < 321) {
        int32_t colonne = -1;
        if (SourisX >= 196 && SourisX < 223) colonne = COLONNE_JOUEUR;
        else if (SourisX >= 578 && SourisX < 605) colonne = COLONNE_ADVERSAIRE;
        const int32_t i = colonne < 0 ? -1 : ChoixLigneEscarmouche[colonne];
        // Nothing is deleted unless a valid row is chosen and the player answers yes (1).
        if (i >= 0 && i < static_cast<int32_t>(Liste(colonne).size()) &&
            Question_Formatee("Escarmouche", "Supprimer l'armée %s ?", Liste(colonne)[static_cast<size_t>(i)].c_str()) == 1)
            Escarmouche__SupprimeArmee(colonne);
    }

    // Confirm, only with a map and an army on each side; cancel.
    if (clic && SourisY >= 417 && SourisY < 452) {
        // A confirm click with an empty list does nothing.
        if (SourisX >= 281 && SourisX < 316 && !ListeCartesEscarmouche.empty() && !ListeArmeesJoueur.empty() &&
            !ListeArmeesAdversaire.empty()) {
            EscarmoucheConfirmee = 1;
            EscarmoucheEnCours = 3;
            resultat = 1;
        } else if (SourisX >= 325 && SourisX < 360) {
            resultat = -1;
        }
    }

    // Gold.
    const bool bandeOr = SourisY >= 88 && SourisY < 120;
    bool moins = clic && bandeOr && SourisX >= 230 && SourisX < 260;
    bool plus = clic && bandeOr && SourisX >= 377 && SourisX < 413;
    // The arrow keys change the gold when the pointer is anywhere over the gold band, not only
    // over its buttons.
    if (bandeOr && SourisX >= 230 && SourisX < 413) {
        if (ToucheGauche) moins = true;
        if (ToucheDroite) plus = true;
        ToucheGauche = ToucheDroite = 0;
    }
    // Dropping below one step goes to 0; for example 800 goes to 0, while 1000 goes to 500.
    if (moins) OrEscarmouche = OrEscarmouche - OR_PAS < OR_PAS ? 0 : OrEscarmouche - OR_PAS;
    if (plus) OrEscarmouche = OrEscarmouche + OR_PAS > OR_MAXIMUM ? OR_MAXIMUM : OrEscarmouche + OR_PAS;

    // Start positions: the left button the player's, the right button the opponent's.
    if ((clic || clicDroit) && Dans(273, 367, 311, 405)) {
        // For example, a pointer at (330, 350) gives column 1 and row 1, so cell 4; pressing both
        // buttons at once sets both sides to the same cell.
        int32_t colonne = (SourisX - 272) / 31, ligne = (SourisY - 310) / 31;
        if (colonne > 2) colonne = 2;
        if (ligne > 2) ligne = 2;
        const int32_t cellule = 3 * ligne + colonne;
        if (clic) PositionEscarmoucheJoueur = cellule;
        if (clicDroit) PositionEscarmoucheAdversaire = cellule;
    }

    // Create an army through the army screen.
    if (clic && resultat == 0 && SourisY >= 322 && SourisY < 356) {
        if (SourisX >= 48 && SourisX < 209) CreerArmee(COLONNE_JOUEUR);
        else if (SourisX >= 427 && SourisX < 591) CreerArmee(COLONNE_ADVERSAIRE);
    }
    return resultat;
}

void Escarmouche() {
    EscarmoucheConfirmee = 0;
    OrEscarmouche = 5000;
    EscarmoucheEnCours = -1;
    ModeSceneCourant = 3;
    // The player's gold is saved before the screen shows the skirmish amount in its place.
    orAvant = OrJoueur;

    // The map and the lists.
    decoupeAvant = {EcranDestination.clipHaut, EcranDestination.clipBas, EcranDestination.clipGauche,
                    EcranDestination.clipDroite};
    // The selection box reads the saved top-left edge.
    ClipSauveX = decoupeAvant.gauche;
    ClipSauveY = decoupeAvant.haut;
    DecoupePleinEcran();
    // Every choice starts afresh at each opening: factions, rows, gold and start cells.
    CampEscarmoucheJoueur = 0;
    CampEscarmoucheAdversaire = 2;
    PositionEscarmoucheJoueur = 3;
    PositionEscarmoucheAdversaire = 5;
    for (int c = 0; c < 3; ++c) ChoixLigneEscarmouche[c] = PremiereLigneEscarmouche[c] = 0;
    Escarmouche__ListeFichiers();
    FixerCarte();

    // The preview of the map, when there is one.
    apercuConstruit = false;
    if (!ListeCartesEscarmouche.empty()) {
        // Builds the previewed world from the chosen map; its clip is then widened again to the
        // full screen.
        ChargeRegion();
        apercuConstruit = true;
        DecoupePleinEcran();
    }
    Scene__RemiseAZero();
    OrJoueur = OrEscarmouche;
    carteChangee = true;

    // Each turn draws a frame, then takes one waiting message: a press and its release queued
    // together still make a click, read by the next frame.
    int resultat = 0;
    while (resultat == 0) {
        // The reduced map is rebuilt only after a map change, and only when a world exists.
        if (carteChangee && apercuConstruit) {
            CarteReduite_Liberation();
            CarteReduite_Creation();
        }
        carteChangee = false;
        DessinerEcran();
        ChargeArmees();
        resultat = Escarmouche__Gestion();
        DessinerColonnes();
        Pointeur();
        // Escape cancels unless this turn has already confirmed.
        if (ToucheEchap) {
            ToucheEchap = 0;
            if (resultat == 0) resultat = -1;
        }
        Ecran_Affichage();
        int code = 0;
        // Messages are only read while the screen stays open; a quit message ends it as a cancel.
        if (resultat == 0 && EcranModal__Message(&code) < 0) resultat = -1;   // the quit: a cancel, and it goes on
    }
    // Quitter gets the outcome of the turn; a cancel also clears the confirmed flag.
    if (resultat < 0) EscarmoucheConfirmee = 0;
    Quitter(resultat > 0);
}

void Escarmouche__ArmeesVersSections() {
    // Each side's faction is set for the loading of its army; the battle is then the player's: its
    // help, texts and speakers are those of the player's side.
    int32_t campJoueur = -1;
    // Side 0 is the player, side 1 the opponent; each side sets its own faction before its
    // regiments are loaded.
    for (int32_t cote = 0; cote < 2; ++cote) {
        const int32_t colonne = cote == 0 ? COLONNE_JOUEUR : COLONNE_ADVERSAIRE;
        const std::string dossier = Escarmouche__DossierArmee(colonne);
        const int32_t jeu = Escarmouche__CampJeu(CampColonne(colonne));
        int32_t numeroJoueur = jeu;
        if (jeu >= 0 && jeu < 4) {
            CampDuJoueur = jeu;
            CampParJoueur[jeu] = jeu;
        } else {
            // "All": the all-factions catalogue, its variables those of the faction set last.
            numeroJoueur = 4;
            // "All" keeps the faction set before it, or uses 0 if that value is out of range.
            if (CampDuJoueur < 0 || CampDuJoueur > 3) CampDuJoueur = 0;
        }
        // Noted before the empty-folder skip, so the player's faction is restored even when the
        // player has no army.
        if (cote == 0) campJoueur = CampDuJoueur;
        if (dossier.empty()) continue;
        int32_t n = RegimentsArmee(dossier);
        if (n > MAX_REGIMENTS) n = MAX_REGIMENTS;
        const int32_t position = cote == 0 ? PositionEscarmoucheJoueur : PositionEscarmoucheAdversaire;
        // An out-of-range cell uses index 4, the centre, whose entry point is 8.
        const int32_t entree = PointEntreeEscarmouche[position >= 0 && position < 9 ? position : 4];
        for (int32_t i = 0; i < n; ++i) {
            const std::string fichier = CheminRegiment(dossier, i);
            if (!Fichier_Existe(fichier.c_str())) {
                // Reported in the battle's message log; the other regiments still enter.
                char texte[512];
                std::snprintf(texte, sizeof texte, "fichier %s non trouvé", fichier.c_str());
                Messages_Ajout(texte, 4);
                continue;
            }
            // cote tells the loader which side the regiment joins.
            Armee__chargerFichier(numeroJoueur, fichier.c_str(), entree, cote);
        }
    }
    if (campJoueur >= 0 && campJoueur <= 3) CampDuJoueur = campJoueur;
}

// Picks what a map unit becomes on one side: the same master if the faction has it, a section of
// the same family and class, or the faction's first placeable section of that family, with teinte
// saying whether to tint it.
SectionEscarmouche Escarmouche__SectionDuCote(int32_t code, int32_t cote, int32_t niveau) {
    SectionEscarmouche r;
    r.code = code;
    // An unknown master is returned unchanged.
    if (code < 0 || code >= NombreMaitres || code >= NOMBRE_TYPES_MAITRES || NomsMaitres[static_cast<size_t>(code)] == nullptr)
        return r;
    // The side's catalogue, loaded for the look and put back as it was.
    const int32_t jeu = Escarmouche__CampJeu(cote == 0 ? CampEscarmoucheJoueur : CampEscarmoucheAdversaire);
    const int32_t numeroJoueur = jeu >= 0 && jeu < 4 ? jeu : 4;
    const int32_t campAvant = CampParJoueur[numeroJoueur], numeroAvant = NumeroJoueur, catalogueAvant = CampCatalogue;
    // The current catalogue is moved aside and moved back at the end, so the caller's catalogue is
    // untouched.
    std::unique_ptr<CatalogueDonnees> avant = std::move(Catalogue);
    if (numeroJoueur < 4) CampParJoueur[numeroJoueur] = jeu;
    Catalogue__charger(numeroJoueur);
    const bool propre = Section__DispositionValide(code, niveau);
    // The substitution search runs only when the map's master is not a section of this faction.
    if (Catalogue && Catalogue__sectionDepuisMaitre(code) < 0) {
        const Objet& m = TableMaitres[static_cast<size_t>(code)];
        bool famille = false, trouvee = false;
        int32_t premiere = -1;   // the faction's first section that can be placed
        for (int32_t i = 0; i < Catalogue->nombreTypesSections; ++i) {
            const int32_t s = Catalogue->typesSections[static_cast<size_t>(i)].numeroMaitre;
            if (s < 0 || s >= NOMBRE_TYPES_MAITRES || NomsMaitres[static_cast<size_t>(s)] == nullptr) continue;
            const Objet& t = TableMaitres[static_cast<size_t>(s)];
            // The first catalogued master with a non-blank colour gives the faction's tint.
            if (t.couleur[0] != ' ' && !r.teinte) {
                std::memcpy(r.couleur, t.couleur, 3);
                r.teinte = true;
            }
            if (t.famille != m.famille) continue;
            famille = true;
            if (!Section__DispositionValide(s, niveau)) continue;
            if (premiere < 0) premiere = s;
            // Among the placeable sections of the same family, the first one of the same class
            // wins.
            if (t.classe == m.classe && !trouvee) {
                r.code = s;
                trouvee = true;
            }
        }
        if (trouvee || !famille) {
            // Its own unit of that role; or a kind the faction fields none of (an engine): as the map gives it.
            r.teinte = false;
        } else if (!propre && premiere >= 0) {
            // The map's own cannot be placed: the faction's first section of that kind.
            r.code = premiere;
            r.teinte = false;
        }
        // Else the map's own unit, in the faction's tint.
    }
    // A master that cannot be placed and is kept as it is gets no tint.
    if (r.code == code && !propre) r.teinte = false;   // reported when placed
    Catalogue = std::move(avant);
    CampParJoueur[numeroJoueur] = campAvant;
    NumeroJoueur = numeroAvant;
    CampCatalogue = catalogueAvant;
    return r;
}
