/*
 * Maps victory condition labels to codes and reads the tutorial's list of condition codes from a
 * fixed file into ConditionsVictoireTutoriel. It also judges the site-visit codes against
 * CarteRegionCourante. The battle reader shares both the label mapping and
 * RegionConditionVictoireAtteinte, which answers only the site codes and reports any other code as
 * undefined.
 */
#include "campaign/victoire_tutoriel.h"

#include <cctype>
#include <cstring>

#include "campaign/region.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "platform/fichiers.h"

ConditionsVictoireRegion ConditionsVictoireTutoriel{};

namespace {

constexpr const char* OU = "RegionInitialisationConditionVictoire()";
constexpr const char* FICHIER = "..\\Scenarios\\Tutoriel\\tutoriel.txt";
constexpr size_t TAILLE_LABEL = 64;

// One blank-delimited word of at most TAILLE_LABEL - 1 characters; false when there is none or it
// is longer.
bool LireLabel(FILE* f, char (&label)[TAILLE_LABEL]) {
    int ch;
    do ch = std::fgetc(f);
    while (ch != EOF && std::isspace(ch));
    size_t n = 0;
    while (ch != EOF && !std::isspace(ch)) {
        if (n + 1 >= TAILLE_LABEL) return false;
        label[n++] = static_cast<char>(ch);
        ch = std::fgetc(f);
    }
    label[n] = 0;
    return n > 0;
}

// Gives false, not a fault, for a missing region, a region without sites or an index outside 0 ..
// nbLieuxUniques - 1.
bool Visite(const CarteRegion* c, int i) {
    return c != nullptr && c->lieuxUniques != nullptr && i >= 0 && i < c->nbLieuxUniques &&
           c->lieuxUniques[i].visite != 0;
}

}  // namespace

int RegionDonneLabelAssocieConditionVictoire(const char* label) {
    if (label == nullptr) return -1;
    if (std::strcmp(label, "REGION_AUCUNE_CONDITION_VICTOIRE") == 0) return REGION_AUCUNE_CONDITION_VICTOIRE;
    if (std::strcmp(label, "REGION_VICTOIRE_ENNEMIS_TUES") == 0) return REGION_VICTOIRE_ENNEMIS_TUES;
    // The twelve numbered labels map onto consecutive codes:
    // "REGION_VICTOIRE_LIEU_UNIQUE_5_VISITE" gives REGION_VICTOIRE_LIEU_UNIQUE_1_VISITE + 4.
    for (int i = 1; i <= 12; ++i) {
        char nom[48];
        std::snprintf(nom, sizeof nom, "REGION_VICTOIRE_LIEU_UNIQUE_%d_VISITE", i);
        if (std::strcmp(label, nom) == 0) return REGION_VICTOIRE_LIEU_UNIQUE_1_VISITE + i - 1;
    }
    if (std::strcmp(label, "REGION_VICTOIRE_TOUT_LIEU_UNIQUE_VISITE") == 0) return REGION_VICTOIRE_TOUT_LIEU_UNIQUE_VISITE;
    // This battle label is an alias of the no-condition code, which in a battle still requires
    // every enemy killed.
    if (std::strcmp(label, "BATAILLE_TOUT_ENNEMI_TUE") == 0) return REGION_AUCUNE_CONDITION_VICTOIRE;
    return -1;
}

bool ConditionsVictoire__Lire(FILE* f, ConditionsVictoireRegion* liste, std::string* erreur) {
    // The count is zeroed now and set only at the end, so a failed read leaves an empty list.
    liste->nb = 0;
    int32_t nb = 0;
    // A fault names the line of the field's first word (the file's end when none is left).
    long debut = std::ftell(f);
    const auto faute = [&](const std::string& quoi) {
        std::string place;
        if (debut >= 0 && std::fseek(f, debut, SEEK_SET) == 0) {
            const bool fin = !Fichier_AuMotSuivant(f);
            place = std::string(", ") + Fichier_Place(Fichier_Ligne(f), fin).texte;
        }
        *erreur = quoi + place;
        return false;
    };
    if (std::fscanf(f, "Nombre de conditions de victoire : %d\n", &nb) != 1 || nb < 0 || nb > MAX_CONDITIONS_VICTOIRE)
        return faute("Format non respecté : Nombre de conditions de victoire : ...");
    for (int i = 0; i < nb; ++i) {
        char label[TAILLE_LABEL];
        // Each label's start is recorded so that a fault names that label's line.
        debut = std::ftell(f);
        if (!LireLabel(f, label)) return faute("Label_de_condition_de_victoire");
        const int code = RegionDonneLabelAssocieConditionVictoire(label);
        if (code < 0)
            return faute(std::string("Il faut ajouter ce label : ") + label +
                         " dans la fonction RegionDonneLabelAssocieConditionVictoire()");
        liste->codes[i] = code;
    }
    liste->nb = nb;
    return true;
}

void RegionInitialisationConditionVictoire() {
    ConditionsVictoireTutoriel.nb = 0;
    FichiersRefuses__Fatal(OU, FICHIER);
    FILE* f = Fichier_Ouvrir(FICHIER, "rt");
    if (f == nullptr) Erreur_Fatale(OU, "Fichier region non trouvé (%s)", FICHIER);
    std::string erreur;
    ConditionsVictoireRegion lu{};
    const bool ok = ConditionsVictoire__Lire(f, &lu, &erreur);
    std::fclose(f);
    if (!ok) Erreur_Fatale(OU, "%s (%s)", erreur.c_str(), FICHIER);
    // The global list is replaced only after a whole successful read.
    ConditionsVictoireTutoriel = lu;
}

int RegionConditionVictoireAtteinte(int code, std::string* erreur) {
    const CarteRegion* c = CarteRegionCourante;
    // Site codes run from the first site code up to, but not including, the all-sites code. The
    // site index is the offset, so the third site's code checks index 2.
    if (code >= REGION_VICTOIRE_LIEU_UNIQUE_1_VISITE && code < REGION_VICTOIRE_TOUT_LIEU_UNIQUE_VISITE)
        return Visite(c, code - REGION_VICTOIRE_LIEU_UNIQUE_1_VISITE) ? 1 : 0;
    if (code == REGION_VICTOIRE_TOUT_LIEU_UNIQUE_VISITE) {
        // With no region or no sites, nothing is left unvisited, so the code counts as met.
        const int n = c != nullptr && c->lieuxUniques != nullptr ? c->nbLieuxUniques : 0;
        for (int i = 0; i < n; ++i)
            if (!Visite(c, i)) return 0;
        return 1;
    }
    // Any other code, the two enemy-count codes included, counts as not met and is reported as
    // undefined through *erreur when one is given.
    if (erreur) *erreur = "Cette condition de victoire n'est pas définie";
    return 0;
}
