#include "frontend/sauvegardes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "campaign/armee_fichiers.h"
#include "campaign/sauvegarde_region.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "frontend/localisation.h"
#include "frontend/widgets.h"
#include "platform/fichiers.h"
#include "platform/son.h"

char NomsSauvegardes[NB_SAUVEGARDES][TAILLE_NOM_SAUVEGARDE];
int32_t SauvegardeVide[NB_SAUVEGARDES];

namespace {

const char* const DOSSIER = "..\\Sauvegarde";
const char* const CHEMIN = "..\\Sauvegarde\\NOMS.TXT";
const char* const CHEMIN_TEMPORAIRE = "..\\Sauvegarde\\NOMS.TXT.tmp";
const char* const MARQUE_VIDE = "_101_";
constexpr int LIGNE_EMPLACEMENT_VIDE = 20;

// A names file that cannot be read or written, and a saves folder refused, are said once a run:
// the lists go on without the names, the slots keep their own.
bool NomsSignales = false, RefusSignale = false;

void OuvertureImpossible() {
    if (NomsSignales) return;
    NomsSignales = true;
    Avertissement("LireSauvegardes()", "Impossible d'ouvrir le fichier Sauvegarde\\NOMS.TXT");
}

void Vider(int emplacement) {
    SauvegardeVide[emplacement] = 1;
    std::snprintf(NomsSauvegardes[emplacement], TAILLE_NOM_SAUVEGARDE, "%s", TexteInterface(LIGNE_EMPLACEMENT_VIDE));
}

// A name as a typed one could be: the characters a name entry takes (the others left out), no wider
// than its row.
void Nettoyer(char* nom) {
    char* fin = nom;
    for (const char* c = nom; *c; ++c)
        if (Saisie_CaractereTexte(static_cast<unsigned char>(*c))) *fin++ = *c;
    *fin = 0;
    for (size_t n = std::strlen(nom); n > 0 && !ListeSauvegardes__NomTient(nom);) nom[--n] = 0;
}

// False when the names file is there but cannot be read (a folder, a link, a special file).
bool LireFichierNoms() {
    for (int i = 0; i < NB_SAUVEGARDES; ++i) Vider(i);
    struct stat st{};
    if (::lstat(Chemin_Resoudre(CHEMIN).c_str(), &st) != 0) return true;   // no names file yet
    if (!S_ISREG(st.st_mode)) return false;
    FILE* f = Fichier_Ouvrir(CHEMIN, "rt");
    if (f == nullptr) return false;
    bool court = false;
    std::string coupes;
    for (int i = 0; i < NB_SAUVEGARDES; ++i) {
        char nom[TAILLE_NOM_SAUVEGARDE];
        bool coupe = false;
        if (Localisation__LireLigne(nom, sizeof nom, f, &coupe) != 0) {
            court = true;
            break;
        }
        if (coupe) coupes += (coupes.empty() ? "" : ", ") + std::to_string(i + 1);   // slots counted from 1
        const size_t n = std::strlen(nom);
        if (n > 0 && nom[n - 1] == '\r') nom[n - 1] = 0;   // a stray carriage return
        if (std::strcmp(nom, MARQUE_VIDE) == 0) continue;
        SauvegardeVide[i] = 0;
        std::memcpy(NomsSauvegardes[i], nom, sizeof nom);
        Nettoyer(NomsSauvegardes[i]);
    }
    std::fclose(f);
    if (!coupes.empty())
        Avertissement("LireSauvegardes()", "Sauvegarde\\NOMS.TXT : nom trop long, coupé (emplacements %s)", coupes.c_str());
    if (court) Avertissement("MenuPrincipal()", "Impossible de lire le fichier Sauvegarde\\NOMS.TXT");
    return true;
}

// A slot's own name, kept with its game, stands over the names file's line: a save cut short
// between the slot and the names file still shows the name of the game the slot holds. Without the
// names file's lines (`sansNoms`), a slot that holds a game but no name of its own is listed under
// its folder's name.
void NomsDesEmplacements(bool sansNoms) {
    for (int i = 0; i < NB_SAUVEGARDES; ++i) {
        std::string nom;
        if (Emplacement__Nom(i, &nom) || (sansNoms && Emplacement__Present(i, &nom))) {
            SauvegardeVide[i] = 0;
            std::snprintf(NomsSauvegardes[i], TAILLE_NOM_SAUVEGARDE, "%s", nom.c_str());
            Nettoyer(NomsSauvegardes[i]);
        }
        if (SauvegardeVide[i]) continue;
        const std::string ligne = "LireSauvegardes(): emplacement " + std::to_string(i + 1) + " : " + NomsSauvegardes[i];
        Trace_Debogueur(ligne.c_str());
    }
}

}  // namespace

void LireSauvegardes() {
    if (Sauvegardes__Refusees()) {
        for (int i = 0; i < NB_SAUVEGARDES; ++i) Vider(i);
        if (!RefusSignale)
            Avertissement("LireSauvegardes()", "Sauvegarde : lien ou fichier spécial, aucune partie n'y est lue ni enregistrée");
        RefusSignale = true;
        return;
    }
    const bool lu = LireFichierNoms();
    if (!lu) OuvertureImpossible();
    NomsDesEmplacements(!lu);
}

void EcrireSauvegardes() {
    if (Sauvegardes__Refusees()) return;   // nothing is written through it (a save says so)
    Repertoire_Creer(DOSSIER);
    FILE* f = Fichier_Ouvrir(CHEMIN_TEMPORAIRE, "wb");
    if (f == nullptr) {
        OuvertureImpossible();
        return;
    }
    bool ok = true;
    for (int i = 0; i < NB_SAUVEGARDES; ++i) {
        char nom[TAILLE_NOM_SAUVEGARDE];
        std::snprintf(nom, sizeof nom, "%.*s", TAILLE_NOM_SAUVEGARDE - 1,
                      SauvegardeVide[i] ? MARQUE_VIDE : NomsSauvegardes[i]);
        // a line end inside a name would move every later slot
        for (char* c = nom; *c; ++c)
            if (*c == '\r' || *c == '\n') *c = ' ';
        ok = std::fprintf(f, "%s\r\n", nom) >= 0 && ok;
    }
    // On the disk before it takes the old file's place.
    ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    const std::string temporaire = Chemin_Ecriture(CHEMIN_TEMPORAIRE);
    const std::string cible = Chemin_Ecriture(CHEMIN);
    if (ok) Ecriture__Etape("renommage", cible);
    if (!ok || !Ecriture_Renommer(temporaire, cible)) {
        Ecriture_Supprimer(temporaire);
        OuvertureImpossible();
        return;
    }
    const int d = ::open(std::filesystem::path(cible).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    Ecriture__Etape("renomme", cible);
}
