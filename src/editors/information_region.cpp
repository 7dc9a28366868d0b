// The region terrain editor page of the debug pages: terrain classes and start cells painted with
// the mouse on the region map, the campaign's regions stepped with the numeric pad's + and -, F9
// saves.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "campaign/armee_fichiers.h"
#include "campaign/carte_region.h"
#include "campaign/region.h"
#include "editors/editeurs.h"
#include "editors/information.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "foundation/texte.h"
#include "platform/fichiers.h"
#include "scene/palettes.h"
#include "shell/routeur.h"
#include "shell/trame.h"
#include "world/univers.h"

int32_t ModeEditionRegion = 0;

namespace {

constexpr int MODE_REGION = 1;
constexpr int MODE_DEPARTS = 5;
constexpr int TUILES_CARTE_REGION = 520;   // the region picture's tiles, 26 x 20
const char* const OU = "InformationEditeurSurfaceCarteRegion()";

bool Lire(int32_t& drapeau) {
    if (!drapeau) return false;
    drapeau = 0;
    return true;
}

size_t Indice(int x, int y) { return static_cast<size_t>(x * REGION_HAUTEUR + y); }

// What the page knows of the region shown: its terrain as its file gives it (or as last saved)
// and the terrain the player painted over it, its start cells as first shown (or last saved). The
// game marks cells of its own in the record's terrain (a closed site as impassable): those are no
// part of what the page saves; it marks none among the start cells.
struct EtatRegion {
    const CarteRegion* carte = nullptr;
    uint32_t chargement = 0;
    GrilleRegion terrain{}, departs{};
    GrilleRegion peint{};   // the class painted on each cell, -1 none
};
EtatRegion& Etat() {
    static auto* etat = new EtatRegion;
    return *etat;
}

// The state of the record shown, taken anew for a record the page has not seen: its terrain read
// again from its region file (the record's own when the file does not read).
EtatRegion& EtatDe(const CarteRegion& carte) {
    EtatRegion& e = Etat();
    if (e.carte == &carte && e.chargement == RegionChargements) return e;
    e.carte = &carte;
    e.chargement = RegionChargements;
    e.terrain = carte.terrain;
    e.departs = carte.departs;
    e.peint.fill(-1);
    const std::string fichier = Region__FichierNumero(carte.numero);
    if (FILE* f = fichier.empty() ? nullptr : Fichier_Ouvrir(fichier.c_str(), "rt")) {
        const auto lue = std::make_unique<CarteRegion>();
        std::string erreur;
        if (Region__LireFichier(f, lue.get(), &erreur)) e.terrain = lue->terrain;
        std::fclose(f);
    }
    return e;
}

// The terrain the page saves: the file's, and what the player painted over it.
GrilleRegion TerrainPeint(const EtatRegion& e) {
    GrilleRegion t = e.terrain;
    for (size_t i = 0; i < t.size(); ++i)
        if (e.peint[i] >= 0) t[i] = e.peint[i];
    return t;
}

bool NonSauvegardee(const CarteRegion& carte) {
    const EtatRegion& e = EtatDe(carte);
    return TerrainPeint(e) != e.terrain || carte.departs != e.departs;
}

void Peindre(CarteRegion& carte) {
    const int x = RepereX + SourisX / 24, y = RepereY + SourisY / 24;
    if (x < 0 || x >= REGION_LARGEUR || y < 0 || y >= REGION_HAUTEUR) return;
    if (ModeEditionRegion == MODE_DEPARTS) {
        int32_t& d = carte.departs[Indice(x, y)];
        d = d == 0 ? 1 : 0;
    } else {
        carte.terrain[Indice(x, y)] = ModeEditionRegion;
        EtatDe(carte).peint[Indice(x, y)] = ModeEditionRegion;
    }
}

std::string CheminRegion(int32_t numero) {
    char chemin[64];
    std::snprintf(chemin, sizeof chemin, "..\\region\\region%d.txt", numero);
    return chemin;
}

// The campaign's region after (sens 1) or before (-1) the one shown, among the numbers 1 to 9
// whose region file the campaign has, in place of the one shown, with its picture, so that the
// labels stand on their own region. A region that does not load whole (its conditions file or its
// texts missing, a file with a fault) is said in a notice and passed over; past the first or the
// last region nothing happens. Paint not saved is left only when the player says so.
void Etape(int sens) {
    for (int32_t n = InformationRegion__Numero() + sens; n >= 1 && n <= 9; n += sens) {
        const std::string fichier = Region__FichierNumero(n);
        if (fichier.empty() || !Fichier_Existe(fichier.c_str())) continue;
        std::string raison;
        if (!Region__Chargeable(n, &raison)) {
            Avertissement(OU, "Région %d non chargée : %s", n, raison.c_str());
            continue;
        }
        // The region shown is left over paint not saved only when the player says so.
        if (CarteRegionCourante && NonSauvegardee(*CarteRegionCourante) &&
            !Editeurs__AbandonnerModifications(OU, CheminRegion(InformationRegion__Numero()).c_str()))
            return;
        if (!RegionInitialisationNumero(n, &raison)) {
            Avertissement(OU, "Région %d non chargée : %s", n, raison.c_str());
            continue;
        }
        char carte[64];
        std::snprintf(carte, sizeof carte, "..\\sprite\\region\\Carte%d", n);
        if (Fichier_Existe((std::string(carte) + ".pal").c_str()) && Fichier_Existe((std::string(carte) + ".spr").c_str()))
            Terrain__Chargement(carte, TUILES_CARTE_REGION);
        return;
    }
}

const char* Etiquette(int32_t terrain, bool depart) {
    switch (terrain) {
        case 0: return depart ? "D" : nullptr;
        case 1: return depart ? "FD" : "F";
        case 2: return depart ? "MD" : "M";
        case 3: return depart ? "RD" : "R";
        case 4: return depart ? "ID" : "I";
        default: return nullptr;
    }
}

// The region file's text: both grids (the terrain given, the start cells), then the sites.
void Ecrire(FILE* f, const CarteRegion& carte, const GrilleRegion& terrain) {
    for (const GrilleRegion* g : {&terrain, &carte.departs}) {
        for (int y = 0; y < REGION_HAUTEUR; ++y) {
            for (int x = 0; x < REGION_LARGEUR; ++x) std::fprintf(f, "%d ", (*g)[Indice(x, y)]);
            std::fprintf(f, "\n");
        }
        std::fprintf(f, "\n");
    }
    const int n = carte.lieuxUniques ? carte.nbLieuxUniques : 0;
    std::fprintf(f, "Nombre de lieux uniques : %d\n", n);
    for (int i = 0; i < n; ++i) {
        const LieuUnique& l = carte.lieuxUniques[i];
        std::fprintf(f, "\t\tNom : %s\n", l.nom);
        std::fprintf(f, "\t\tx : %d\n", l.x);
        std::fprintf(f, "\t\ty : %d\n", l.y);
        std::fprintf(f, "\t\tObjet Graphique : %d\n", l.objetGraphique);
        std::fprintf(f, "\t\tNbr Frame : %d\n", l.nbrFrame);
    }
}

}  // namespace

int32_t InformationRegion__Numero() {
    const CarteRegion* carte = CarteRegionCourante;
    return carte != nullptr && carte->numero >= 1 && carte->numero <= 9 ? carte->numero : NumeroRegion;
}

std::string InformationRegion__NonSauvegarde() {
    const CarteRegion* carte = CarteRegionCourante;
    if (carte == nullptr || Etat().carte != carte || Etat().chargement != RegionChargements || !NonSauvegardee(*carte))
        return {};
    return CheminRegion(InformationRegion__Numero());
}

bool InformationRegion__Sauver() {
    if (CarteRegionCourante == nullptr) return false;
    const std::string chemin = CheminRegion(InformationRegion__Numero());
    // "No" leaves the file as it is.
    if (Question_Formatee(OU, "Sauvegarde de la carte : %s", chemin.c_str()) != 1) return false;
    // The file's terrain and the paint, not the marks of the game.
    EtatRegion& etat = EtatDe(*CarteRegionCourante);
    const GrilleRegion terrain = TerrainPeint(etat);
    Repertoire_Creer("..\\region");
    EcritureSure ecriture(chemin);
    if (ecriture.Flux() == nullptr) {
        Avertissement(OU, "Ecriture impossible : %s", chemin.c_str());
        return false;
    }
    Ecrire(ecriture.Flux(), *CarteRegionCourante, terrain);
    if (!ecriture.Valider()) {
        Avertissement(OU, "Ecriture impossible : %s", chemin.c_str());
        return false;
    }
    etat.terrain = terrain;
    etat.departs = CarteRegionCourante->departs;
    etat.peint.fill(-1);
    return true;
}

void InformationEditeurSurfaceCarteRegion() {
    if (ModeSceneCourant != MODE_REGION || CarteRegionCourante == nullptr) {
        Texte__AfficheSprite(16, 16, "Non applicable, on est pas en vue Région");
        return;
    }
    int32_t* const chiffres[6] = {&Touche1, &Touche2, &Touche3, &Touche4, &Touche5, &Touche6};
    for (int i = 0; i < 6; ++i)
        if (Lire(*chiffres[i])) ModeEditionRegion = i;
    CarteRegion& carte = *CarteRegionCourante;
    EtatDe(carte);
    if (BoutonGauche) Peindre(carte);

    for (int rangee = 0; rangee < CasesVisiblesY; ++rangee)
        for (int colonne = 0; colonne < CasesVisiblesX; ++colonne) {
            Sprite__Affiche(28, 8 + 24 * colonne, 24 * rangee, 0);
            const int x = RepereX + colonne, y = RepereY + rangee;
            if (x < 0 || x >= REGION_LARGEUR || y < 0 || y >= REGION_HAUTEUR) continue;
            if (const char* e = Etiquette(carte.terrain[Indice(x, y)], carte.departs[Indice(x, y)] != 0))
                Texte__AfficheSprite(16 + 24 * colonne, 24 * rangee + 12, "%s", e);
        }
    // The sites stand over the labels of their cells, as the map's objects stand over its ground.
    CarteRegion__LieuxParDessus();
    static const char* const MODES[6] = {"Mode Plaine",          "Mode Forêt",
                                         "Mode Montagne",        "Mode Rivière",
                                         "Mode Infranchissable", "Mode Placement de position de départ"};
    char lignes[4][160];
    std::snprintf(lignes[0], sizeof lignes[0], "%s", "Editeur d'information de surface");
    std::snprintf(lignes[1], sizeof lignes[1], "%s", ModeEditionRegion >= 0 && ModeEditionRegion < 6 ? MODES[ModeEditionRegion] : "");
    std::snprintf(lignes[2], sizeof lignes[2], "Carte : %s", carte.nom ? carte.nom : "");
    std::snprintf(lignes[3], sizeof lignes[3], "%s", "Press F9 to save");
    // The title lines on a ground of their own, clear of the labels under them (the sprite font
    // is 8 pixels a character).
    size_t longueur = 0;
    for (const char* l : lignes) longueur = std::max(longueur, std::strlen(l));
    Texte__FondSelection(12, 14, 8 * static_cast<int>(longueur) + 8, 64);
    for (int i = 0; i < 4; ++i) Texte__AfficheSprite(16, 16 + 16 * i, "%s", lignes[i]);

    // The keys that open a box, once the page stands under it; a region stepped to shows on the
    // next frame.
    if (Lire(ToucheF9)) InformationRegion__Sauver();
    if (Lire(TouchePlus)) Etape(1);
    if (Lire(ToucheMoins)) Etape(-1);
}
