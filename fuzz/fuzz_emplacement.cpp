// A save slot "..\sauvegarde\sauvegarde01" checked whole, as before a restore, with its name: the
// input holds the slot's files, each after a line "@@ <name>" (the slot is emptied before each
// input). The tree gets a region file for every step of every campaign, so that a slot's
// "nomcarte.txt" can name one and the check goes on to the army, the enemies and the rest.
#include <string>

#include "campaign/chargement_armees.h"
#include "campaign/region.h"
#include "campaign/sauvegarde_region.h"
#include "cible.h"

namespace {
const char* const Dossier = "Sauvegarde/sauvegarde01/";
}

void Cible_Preparer() {
    std::string region;
    for (int grille = 0; grille < 2; ++grille) {
        for (int y = 0; y < REGION_HAUTEUR; ++y) {
            for (int x = 0; x < REGION_LARGEUR; ++x) region += grille == 1 && y == 35 && x < 4 ? "1 " : "0 ";
            region += "\n";
        }
        region += "\n";
    }
    for (int campagne = 0; campagne < NB_CAMPAGNES; ++campagne)
        for (int etape = 0; etape < NB_ETAPES; ++etape)
            if (const int32_t r = Campagne__Region(campagne, etape))
                Cible_Ecrire(std::string("Campagnes/") + Campagne__Dossier(campagne) + "/Region" + std::to_string(r) +
                                 "/Region.txt",
                             reinterpret_cast<const uint8_t*>(region.data()), region.size());
}

void Cible_Lire(const uint8_t* donnees, size_t taille) {
    Cible_ViderDossier(Dossier);
    for (const auto& [nom, contenu] : Cible_Fichiers(donnees, taille))
        Cible_Ecrire(Dossier + nom, reinterpret_cast<const uint8_t*>(contenu.data()), contenu.size());
    std::string erreur;
    Emplacement__Verifier(0, &erreur);
    Emplacement__Nom(0, &erreur);
}
