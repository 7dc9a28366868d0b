/*
 * Reads a battle's victory file, named by swapping the last three characters of the level name for
 * "txt", and holds its goals in VictoireBatailleCourante: zones the player must visit, master unit
 * types that must all be gone, and further coded conditions. VictoireBatailleInitialisation clears
 * the goals, reads the file into a local copy and makes it current only on success.
 * VictoireBatailleAtteinte then checks the goals each time it is called, latching each zone once a
 * player unit has stood in it. Codes other than the two enemy-count ones are judged by
 * RegionConditionVictoireAtteinte.
 */
#include "campaign/victoire_bataille.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "campaign/victoire_region.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "platform/fichiers.h"
#include "world/grilles.h"
#include "world/objets.h"

// The goals in force; the zones' visited flags live here and persist between checks until the next
// initialisation or VictoireBatailleLiberation.
VictoireBataille VictoireBatailleCourante{};

namespace {

constexpr const char* OU = "VictoireBatailleInitialisation()";
// Zones are clamped to a map of this many cells per side, so no zone runs past cell 128 on either
// axis.
constexpr int TAILLE_CARTE = 128;
constexpr size_t TAILLE_MOT = 64;

// One blank-delimited word of at most TAILLE_MOT - 1 characters; false when there is none or it
// is longer.
bool LireMot(FILE* f, char (&mot)[TAILLE_MOT]) {
    int ch;
    do ch = std::fgetc(f);
    while (ch != EOF && std::isspace(ch));
    size_t n = 0;
    while (ch != EOF && !std::isspace(ch)) {
        // Room is kept for the terminator: a word of 64 characters or more fails rather than being
        // cut.
        if (n + 1 >= TAILLE_MOT) return false;
        mot[n++] = static_cast<char>(ch);
        ch = std::fgetc(f);
    }
    mot[n] = 0;
    return n > 0;
}

bool Compte(FILE* f, const char* format, int32_t* n, int max) {
    return std::fscanf(f, format, n) == 1 && *n >= 0 && *n <= max;
}

// A player unit standing in the zone now.
bool JoueurDansZone(const ZoneVictoire& z) {
    if (GrilleUnites == nullptr) return false;
    for (int y = z.y; y < z.y + z.hauteur; ++y)
        for (int x = z.x; x < z.x + z.largeur; ++x) {
            const int o = Univers__CaseUnites(x, y);
            if (o <= 1 || o >= NOMBRE_OBJETS) continue;   // 1 marks water and impassable cells
            const Objet& objet = TableObjets[static_cast<size_t>(o)];
            // A cell counts only when its object is active and in army 0.
            if (objet.actif == 1 && objet.armee == 0) return true;
        }
    return false;
}

// Both the no-condition code and the enemies-killed code are met only once NbUnitesEnnemies has
// fallen to zero. Any other code is judged by the region's checker, which may set *erreur.
int ConditionAtteinte(int code, std::string* erreur) {
    if (code == REGION_AUCUNE_CONDITION_VICTOIRE || code == REGION_VICTOIRE_ENNEMIS_TUES)
        return NbUnitesEnnemies <= 0 ? 1 : 0;
    return RegionConditionVictoireAtteinte(code, erreur);
}

}  // namespace

// For example "plaine.abc" gives "plaine.txt". A null name, or one shorter than three characters,
// gives an empty name, which the caller reports as a file not found.
std::string VictoireBataille__NomFichier(const char* niveau) {
    if (niveau == nullptr) return "";
    const size_t n = std::strlen(niveau);
    if (n < 3) return "";
    return std::string(niveau, n - 3) + "txt";
}

bool VictoireBataille__Lire(FILE* f, VictoireBataille* v, std::string* erreur) {
    *v = VictoireBataille{};
    // The output is cleared and the file read into a local copy, so a failed read leaves *v empty
    // rather than half filled.
    VictoireBataille lu{};
    // Each field's start, so that a fault names the line of its first word (the file's end when
    // none is left).
    long debut = std::ftell(f);
    // Records the position before the next field and returns true, so that it can open a condition
    // chain.
    const auto marquer = [&]() {
        debut = std::ftell(f);
        return true;
    };
    const auto faute = [&](std::string quoi) {
        std::string place;
        // The report rewinds to the field's start before naming a line, so the line given is that
        // of the field's first word rather than wherever fscanf stopped.
        if (debut >= 0 && std::fseek(f, debut, SEEK_SET) == 0) {
            const bool fin = !Fichier_AuMotSuivant(f);
            place = std::string(", ") + Fichier_Place(Fichier_Ligne(f), fin).texte;
        }
        *erreur = std::move(quoi) + place;
        return false;
    };
    if (!Compte(f, "Nombre de zones a visiter : %d\n", &lu.nbZones, MAX_ZONES_VICTOIRE))
        return faute("Format non respecté : Nombre de zones a visiter : ...");
    for (int i = 0; i < lu.nbZones; ++i) {
        int32_t x = 0, y = 0, l = 0, h = 0;
        if (marquer() && std::fscanf(f, "\n\t\tx : %d\n\t\ty : %d\n\t\tl : %d\n\t\th : %d\n", &x, &y, &l, &h) != 4)
            return faute("Format non respecté : zone " + std::to_string(i) + " : x, y, l, h ...");
        ZoneVictoire& z = lu.zones[i];
        z.x = std::clamp(x, 0, TAILLE_CARTE);
        z.y = std::clamp(y, 0, TAILLE_CARTE);
        // The origin is clamped first, then the size to the room left: x 120 with l 20 gives
        // largeur 8.
        z.largeur = std::clamp(l, 0, TAILLE_CARTE - z.x);
        z.hauteur = std::clamp(h, 0, TAILLE_CARTE - z.y);
    }
    if (!marquer() || !Compte(f, "\nObjets Maitres Tues : %d\n", &lu.nbMaitres, MAX_MAITRES_VICTOIRE))
        return faute("Format non respecté : Objets Maitres Tues : ...");
    for (int i = 0; i < lu.nbMaitres; ++i) {
        char mot[TAILLE_MOT];
        marquer();
        if (!LireMot(f, mot)) return faute("Format non respecté : Objets Maitres Tues : " + std::to_string(i) + " ...");
        const int maitre = RegionDonneMaitre__Chercher(mot);
        // The index must also be below NOMBRE_TYPES_MAITRES, because VictoireBatailleAtteinte uses
        // it to index PopulationParType.
        if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES)
            return faute(std::string("Il faut ajouter ce label : ") + mot + " dans la fonction RegionDonneMaitre()");
        lu.maitres[i] = maitre;
    }
    if (!marquer() || !Compte(f, "\nAutres conditions : %d\n", &lu.nbConditions, MAX_CONDITIONS_VICTOIRE))
        return faute("Format non respecté : Autres conditions : ...");
    for (int i = 0; i < lu.nbConditions; ++i) {
        char mot[TAILLE_MOT];
        marquer();
        if (!LireMot(f, mot)) return faute("Label_de_condition_de_victoire");
        const int code = RegionDonneLabelAssocieConditionVictoire(mot);
        if (code < 0)
            return faute(std::string("Il faut ajouter ce label : ") + mot +
                         " dans la fonction RegionDonneLabelAssocieConditionVictoire()");
        lu.conditions[i] = code;
    }
    *v = lu;
    return true;
}

void VictoireBatailleInitialisation(const char* niveau) {
    VictoireBatailleLiberation();
    const std::string fichier = VictoireBataille__NomFichier(niveau);
    if (!fichier.empty()) FichiersRefuses__Fatal(OU, fichier.c_str());
    FILE* f = fichier.empty() ? nullptr : Fichier_Ouvrir(fichier.c_str(), "rt");
    if (f == nullptr) Erreur_Fatale(OU, "Fichier non trouvé : %s", fichier.empty() && niveau ? niveau : fichier.c_str());
    std::string erreur;
    VictoireBataille lu{};
    const bool ok = VictoireBataille__Lire(f, &lu, &erreur);
    std::fclose(f);
    if (!ok) Erreur_Fatale(OU, "%s (%s)", erreur.c_str(), fichier.c_str());
    // The goals, cleared at the start, are replaced only after the whole file has been read.
    VictoireBatailleCourante = lu;
}

void VictoireBatailleLiberation() { VictoireBatailleCourante = VictoireBataille{}; }

int VictoireBatailleAtteinte(std::string* erreur) {
    VictoireBataille& v = VictoireBatailleCourante;
    int atteinte = 1;
    // Every zone is looked at, so that one reached now stays visited whatever the rest.
    for (int i = 0; i < v.nbZones; ++i) {
        ZoneVictoire& z = v.zones[i];
        if (z.visitee == 0 && JoueurDansZone(z)) z.visitee = 1;
        if (z.visitee == 0) atteinte = 0;
    }
    for (int i = 0; i < v.nbMaitres; ++i)
        if (PopulationParType[static_cast<size_t>(v.maitres[i])] > 0) atteinte = 0;
    for (int i = 0; i < v.nbConditions; ++i)
        if (ConditionAtteinte(v.conditions[i], erreur) == 0) atteinte = 0;
    return atteinte;
}
