#include "campaign/variables.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "foundation/erreurs.h"
#include "platform/fichiers.h"

#define MORVANE_VARIABLE_DEFINIR(nom) int32_t nom = 0, nom##Suivant = 0;
MORVANE_VARIABLES_DEBUT(MORVANE_VARIABLE_DEFINIR)
MORVANE_VARIABLES_MILIEU(MORVANE_VARIABLE_DEFINIR)
MORVANE_VARIABLES_FIN(MORVANE_VARIABLE_DEFINIR)
#undef MORVANE_VARIABLE_DEFINIR

int32_t NiveauMG0 = 0, NiveauNE0 = 0, NiveauPR0 = 0, NiveauMG0Suivant = 0, NiveauNE0Suivant = 0, NiveauPR0Suivant = 0;
std::array<int32_t, 8> NiveauMG{}, NiveauNE{}, NiveauPR{}, NiveauMGSuivant{}, NiveauNESuivant{}, NiveauPRSuivant{};

#define MORVANE_VARIABLE_ENTREE(nom) Variable{15, #nom, &nom, &nom##Suivant},
#define MORVANE_SORTS(famille)                                                                                         \
    Variable{15, "Niveau" #famille "0", &Niveau##famille##0, &Niveau##famille##0Suivant},                              \
        Variable{15, "Niveau" #famille "1", &Niveau##famille[0], &Niveau##famille##Suivant[0]},                        \
        Variable{15, "Niveau" #famille "2", &Niveau##famille[1], &Niveau##famille##Suivant[1]},                        \
        Variable{15, "Niveau" #famille "3", &Niveau##famille[2], &Niveau##famille##Suivant[2]},                        \
        Variable{15, "Niveau" #famille "4", &Niveau##famille[3], &Niveau##famille##Suivant[3]},                        \
        Variable{15, "Niveau" #famille "5", &Niveau##famille[4], &Niveau##famille##Suivant[4]},                        \
        Variable{15, "Niveau" #famille "6", &Niveau##famille[5], &Niveau##famille##Suivant[5]},                        \
        Variable{15, "Niveau" #famille "7", &Niveau##famille[6], &Niveau##famille##Suivant[6]},                        \
        Variable{15, "Niveau" #famille "8", &Niveau##famille[7], &Niveau##famille##Suivant[7]},

const std::array<Variable, NOMBRE_VARIABLES> TableVariables{{
    MORVANE_VARIABLES_DEBUT(MORVANE_VARIABLE_ENTREE)
    MORVANE_SORTS(NE)
    MORVANE_SORTS(PR)
    MORVANE_VARIABLES_MILIEU(MORVANE_VARIABLE_ENTREE)
    MORVANE_SORTS(MG)
    MORVANE_VARIABLES_FIN(MORVANE_VARIABLE_ENTREE)
}};
#undef MORVANE_VARIABLE_ENTREE
#undef MORVANE_SORTS

namespace {

int32_t valeurToujours = 1;
const Variable variableToujours{15, "", &valeurToujours, nullptr};

constexpr const char* FICHIER_VARIABLES = "..\\ini\\variables.txt";

// Bounds of the levels, as Variables__borne gives them.
constexpr int32_t NIVEAU_CHATEAU_MAXIMUM = 3;
constexpr int32_t NIVEAU_BATIMENT_MAXIMUM = 3;
constexpr int32_t NIVEAU_MAXIMUM = 9;
constexpr size_t PREMIER_BATIMENT = 1, DERNIER_BATIMENT = 10;   // NiveauDonjon .. NiveauRepaireTenebres

// A whole decimal integer (a sign allowed); false for any other word.
bool Entier(const char* mot, int64_t* valeur) {
    errno = 0;
    char* fin = nullptr;
    const long long v = std::strtoll(mot, &fin, 10);
    if (fin == mot || *fin != 0 || errno != 0) return false;
    *valeur = v;
    return true;
}

// Name, value and next value, one triple after another to the end of the file; false with the
// fault's words at the first that is not one, names no variable of the faction `camp` or gives a
// value out of the variable's range (*horsLimites then set). The values are taken when
// `appliquer` is set.
bool LireVariables(FILE* f, int32_t camp, bool appliquer, std::string* erreur, bool* horsLimites = nullptr) {
    // An empty file is an error like any text that is not a name and two numbers.
    bool premiere = true;
    for (;;) {
        int c = std::fgetc(f);
        if (c == EOF && !premiere) return true;
        if (c != EOF) std::ungetc(c, f);
        premiere = false;
        char nom[256], mots[2][32];
        int64_t valeurs[2] = {};
        if (std::fscanf(f, "%255s %31s %31s ", nom, mots[0], mots[1]) != 3 || !Entier(mots[0], &valeurs[0]) ||
            !Entier(mots[1], &valeurs[1])) {
            *erreur = "chargement de variable impossible";
            return false;
        }
        const Variable* v = Variables__chercher(nom, camp);
        if (v == nullptr || v->valeurSuivante == nullptr) {
            *erreur = std::string("La variable ") + nom + " est inconnue";
            return false;
        }
        const Borne b = Variables__borne(*v);
        for (int64_t valeur : valeurs)
            if (!b.Contient(valeur)) {
                *erreur = Borne__Texte(b, valeur).texte;
                if (horsLimites) *horsLimites = true;
                return false;
            }
        if (appliquer) {
            *v->valeur = static_cast<int32_t>(valeurs[0]);
            *v->valeurSuivante = static_cast<int32_t>(valeurs[1]);
        }
    }
}

// A value out of its range is reported naming the file, as the other readers report theirs.
void Charger(const char* chemin, const char* messageAbsent) {
    FILE* f = Fichier_Ouvrir(chemin, "rt");
    if (f == nullptr) Erreur_Fatale("Erreur", "%s", messageAbsent);
    std::string erreur;
    bool horsLimites = false;
    const bool lu = LireVariables(f, CampFichiers, true, &erreur, &horsLimites);
    std::fclose(f);
    if (lu) return;
    if (horsLimites) Erreur_Fatale("Chargement", "%s (%s)", erreur.c_str(), chemin);
    Erreur_Fatale("Chargement", "%s", erreur.c_str());
}

}  // namespace

Borne Variables__borne(const Variable& v) {
    const std::less<const Variable*> avant;
    const bool dansTable = !avant(&v, TableVariables.data()) && avant(&v, TableVariables.data() + NOMBRE_VARIABLES);
    if (!dansTable) return {v.nom, 1, 1};   // the always-available variable
    const size_t i = static_cast<size_t>(&v - TableVariables.data());
    if (i == 0) return {v.nom, 1, NIVEAU_CHATEAU_MAXIMUM};
    if (i >= PREMIER_BATIMENT && i <= DERNIER_BATIMENT) return {v.nom, 0, NIVEAU_BATIMENT_MAXIMUM};
    return {v.nom, 0, NIVEAU_MAXIMUM};
}

const Variable* Variables__chercher(const char* nom, int32_t camp) {
    if (nom == nullptr || nom[0] == 0) return &variableToujours;
    const uint32_t bit = 1u << (static_cast<uint32_t>(camp) % 32);
    for (const Variable& v : TableVariables)
        if ((static_cast<uint32_t>(v.masqueCamps) & bit) && std::strcmp(v.nom, nom) == 0) return &v;
    return nullptr;
}

void Variables__charger() { Charger(FICHIER_VARIABLES, "Fichier variables.txt non trouvé"); }

bool Variables__verifier(FILE* f, int32_t camp, std::string* erreur) { return LireVariables(f, camp, false, erreur); }

void Variables__chargerEscarmouche() {
    Charger("..\\ini\\VariablesEscarmouche.txt", "Fichier variables escarmouche.txt non trouvé");
}

void Variables__sauvegarder() {
    // Written beside and renamed over the old file: a failure half-way leaves the old values whole.
    EcritureSure ecriture(FICHIER_VARIABLES);
    FILE* f = ecriture.Flux();
    if (f == nullptr) Erreur_Fatale("Erreur", "Impossible d'écrire dans le fichier variables.txt");
    const uint32_t bit = 1u << (static_cast<uint32_t>(CampFichiers) % 32);
    bool ok = true;
    for (const Variable& v : TableVariables)
        if (static_cast<uint32_t>(v.masqueCamps) & bit)
            ok = std::fprintf(f, "%s %d %d\n", v.nom, *v.valeur, *v.valeurSuivante) > 0 && ok;
    if (!ok || !ecriture.Valider()) Erreur_Fatale("Erreur", "Impossible d'écrire dans le fichier variables.txt");
}

void Variables__appliquer() {
    if (NiveauChateauSuivant > 3) NiveauChateauSuivant = 3;
    for (const Variable& v : TableVariables) *v.valeur = *v.valeurSuivante;
}
