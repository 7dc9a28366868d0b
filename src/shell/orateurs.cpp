#include "shell/orateurs.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "campaign/campagne.h"
#include "campaign/victoire_region.h"
#include "frontend/bestiaire.h"
#include "platform/fichiers.h"
#include "shell/requetes.h"
#include "world/jetons.h"
#include "world/maitres.h"

namespace {

// A description file's name as the bestiary lists it: one plain name, no folder and no "..".
bool NomSimple(const std::string& nom) {
    if (nom.empty() || nom.size() > 100 || nom.find("..") != std::string::npos) return false;
    for (unsigned char c : nom)
        if (c < 32 || c == '\\' || c == '/' || c == ':') return false;
    return true;
}

// The master of a bestiary keyword, as the bestiary finds it (the region's keywords, then the master
// list's names), -1 for an unknown one.
int MaitreDuMotCle(std::string motCle) {
    const int n = RegionDonneMaitre__Chercher(motCle.c_str());
    if (n >= 0) return n;
    for (char& c : motCle)
        if (c == '_') c = ' ';
    for (int i = 0; i < NombreMaitres && i < NOMBRE_TYPES_MAITRES; ++i)
        if (NomsMaitres[static_cast<size_t>(i)] && motCle == NomsMaitres[static_cast<size_t>(i)]) return i;
    return -1;
}

// The NOM of a description file "..\Maitres\<fichier>.txt", underscores as blanks.
std::string NomDeLaFiche(const std::string& fichier) {
    if (!NomSimple(fichier)) return "";
    const std::string chemin = "..\\maitres\\" + fichier + ".txt";
    FILE* f = Fichier_Ouvrir(chemin.c_str(), "rt");
    if (f == nullptr) return "";
    FermetureFlux fermeture{f};
    EntreeBestiaire e{};
    BestiaireLectureDescription(f, &e);
    Chaine__SoulignesEnBlancs(e.nom);
    return e.nom;
}

// The text of a quoted word of the bestiary's list: after its opening quote, up to the next one.
std::string Guillemets(const std::string& mot) {
    const size_t fin = mot.find('"', 1);
    return mot.substr(1, fin == std::string::npos ? std::string::npos : fin - 1);
}

}  // namespace

std::string Orateur__Nom(int maitre) {
    if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES) return "";
    // The list's entries are pairs of quoted words (description file, master keyword) in the camps'
    // blocks, one level of braces down.
    std::string liste;
    if (Fichier_LireTexte("..\\ini\\Bestiaire.txt", &liste)) {
        std::istringstream mots(liste);
        std::string mot, fichier;
        bool cle = false;   // the entry's file read, its keyword next
        int profondeur = 0;
        while (mots >> mot) {
            if (mot == "{" || mot == "}") {
                profondeur += mot == "{" ? 1 : -1;
                cle = false;
                continue;
            }
            if (profondeur != 2 || mot[0] != '"') continue;
            cle = !cle;
            if (cle) {
                fichier = Guillemets(mot);
            } else if (MaitreDuMotCle(Guillemets(mot)) == maitre) {
                const std::string nom = NomDeLaFiche(fichier);
                if (!nom.empty()) return nom;
            }
        }
    }
    const char* nom = NomsMaitres[static_cast<size_t>(maitre)];
    return nom ? nom : "";
}

namespace {

struct NomAffiche {
    const char* source = nullptr;   // the master list's name it was read for
    std::string nom;
};
std::array<NomAffiche, NOMBRE_TYPES_MAITRES>& NomsAffiches() {
    static auto* noms = new std::array<NomAffiche, NOMBRE_TYPES_MAITRES>;
    return *noms;
}

}  // namespace

const char* Maitre__NomAffiche(int maitre) {
    if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES) return "";
    const char* source = NomsMaitres[static_cast<size_t>(maitre)];
    if (source == nullptr) return "";
    NomAffiche& n = NomsAffiches()[static_cast<size_t>(maitre)];
    if (n.source != source) {
        n.nom = Orateur__Nom(maitre);
        n.source = source;
    }
    return n.nom.c_str();
}

void Maitre__OublierNomsAffiches() {
    for (NomAffiche& n : NomsAffiches()) n = NomAffiche{};
}

int Orateur__Genre(int genre) {
    const auto nomme = [](int g) { return !Orateur__Nom(Requester__MaitreOrateur(g)).empty(); };
    if (nomme(genre)) return genre;
    const int camp = Requester__GenreDuCamp(CampDuJoueur);
    return nomme(camp) ? camp : genre;
}
