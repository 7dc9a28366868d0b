// The game variables of the campaign: the castle's building levels and the upgrades bought in it,
// as plain levels (0 when not bought). Each has a current value and the value it takes when the
// castle is next entered; both are kept in "..\ini\variables.txt".
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/bornes.h"

// The variables held as single integers, in the order of the variables file (the spell research
// levels 1..8 are the arrays below and sit at their place in the table).
#define MORVANE_VARIABLES_DEBUT(X)                                                                                     \
    X(NiveauChateau) X(NiveauDonjon) X(NiveauBaraquement) X(NiveauForge) X(NiveauScierie) X(NiveauEcurie)              \
    X(NiveauSalleArmes) X(NiveauAmbassade) X(NiveauTourMagiciens) X(NiveauLieuCulte) X(NiveauRepaireTenebres)          \
    X(NiveauArcher) X(NiveauBaliste) X(NiveauBelier) X(NiveauCatapulte) X(NiveauCavalierLeger) X(NiveauCavalierLourd)  \
    X(NiveauChevalier) X(NiveauDragonImperial) X(NiveauDragonSimple) X(NiveauGeant) X(NiveauLeviathan)                \
    X(NiveauMagicien) X(NiveauNecromant) X(NiveauOrc) X(NiveauPhalange) X(NiveauPorteDrapeau) X(NiveauPretre)         \
    X(NiveauSoldat) X(NiveauTour) X(NiveauTroll) X(NiveauArcDistance) X(NiveauArcPuissance) X(NiveauArcPrecision)     \
    X(NiveauBois) X(NiveauCommerce) X(NiveauCharisme) X(NiveauCavalerieVitesse) X(NiveauArmes) X(NiveauArmures)       \
    X(NiveauVorpale) X(NiveauFoiChevalier) X(NiveauImmunitePeur) X(NiveauAttaqueTraitre) X(NiveauPoisonArmes)
#define MORVANE_VARIABLES_MILIEU(X) X(NiveauRegenerationTroll) X(NiveauSoin)
#define MORVANE_VARIABLES_FIN(X)                                                                                       \
    X(NiveauRecuperationFoi) X(NiveauRecuperationMana) X(NiveauRecuperationManaMalefique)                              \
    X(NiveauPuissanceManaMalefique) X(NiveauQuantiteManaMalefique) X(NiveauChargeCavalerie)                            \
    X(NiveauProjectilesEnflammes) X(NiveauCohesion) X(NiveauFurieChevalier) X(NiveauPuissanceFoi)                      \
    X(NiveauQuantiteFoi) X(NiveauPuissanceMana) X(NiveauQuantiteMana) X(NiveauImmunitePoison) X(NiveauPeur)

#define MORVANE_VARIABLE_DECLARER(nom) extern int32_t nom, nom##Suivant;
MORVANE_VARIABLES_DEBUT(MORVANE_VARIABLE_DECLARER)
MORVANE_VARIABLES_MILIEU(MORVANE_VARIABLE_DECLARER)
MORVANE_VARIABLES_FIN(MORVANE_VARIABLE_DECLARER)
#undef MORVANE_VARIABLE_DECLARER

// The spell research levels: NiveauMG0 alone, then index 0 of NiveauMG is NiveauMG1 ... index 7 NiveauMG8
// (the same for NE and PR).
extern int32_t NiveauMG0, NiveauNE0, NiveauPR0, NiveauMG0Suivant, NiveauNE0Suivant, NiveauPR0Suivant;
extern std::array<int32_t, 8> NiveauMG, NiveauNE, NiveauPR, NiveauMGSuivant, NiveauNESuivant, NiveauPRSuivant;

struct Variable {
    int32_t masqueCamps;        // bit f: the variable exists for faction f
    const char* nom;
    int32_t* valeur;
    int32_t* valeurSuivante;    // none for the always-available variable
};

constexpr int NOMBRE_VARIABLES = 89;
extern const std::array<Variable, NOMBRE_VARIABLES> TableVariables;

// The range of a variable's values, current and next alike, in every variables file (the player's,
// a slot's, the skirmish's and the campaigns' start files) and in the castle catalogue: the castle
// level 1..3, the castle's buildings 0 (not built) to 3, every other level (unit kinds, upgrades,
// spell research) 0..9.
Borne Variables__borne(const Variable& v);

// An empty name gives the always-available variable (value 1); an unknown name gives none.
const Variable* Variables__chercher(const char* nom, int32_t camp);

// A variables file's text, one line "name value next value" per variable (blank lines passed over),
// read for faction `camp`: the values in *valeurs, or false with the first fault and its line in
// *faute (a line that is not a name and two numbers, an unknown name, a value out of its range, an
// empty file). `complet`: every variable of the faction must be there exactly once.
struct ValeurLue {
    const Variable* variable;
    int32_t valeur, suivante;
};
struct FauteVariables {
    std::string texte;
    int ligne = 0;             // 0: the file as a whole
    bool horsLimites = false;
    // "<texte> (<fichier>, ligne <n>)"; without a file, "<texte>, ligne <n>".
    std::string Rapport(const std::string& fichier) const;
};
bool Variables__lire(const std::string& texte, int32_t camp, bool complet, std::vector<ValeurLue>* valeurs,
                     FauteVariables* faute);
void Variables__appliquerLues(const std::vector<ValeurLue>& valeurs);

// "..\ini\variables.txt", read at each campaign scene; it may list only some variables.
void Variables__charger();
// "..\ini\VariablesEscarmouche.txt", which lists them all.
void Variables__chargerEscarmouche();
// A faction's start values file, "..\ini\variablesDebut<Faction>.txt".
std::string Variables__fichierDebut(int32_t camp);
// A start values file read whole (every variable once) for faction `camp` (CampFichiers by
// default): its text and values, or false with the fault's report naming it.
bool Variables__lireDebut(const std::string& chemin, std::string* texte, std::vector<ValeurLue>* valeurs,
                          std::string* erreur, int32_t camp = -1);
// Each faction's start values file read as its campaign reads it: false with the first fault's report.
bool Variables__verifierDebuts(std::string* erreur);
// A start values file checked, then copied into "..\ini\variables.txt" and taken; a fault is fatal,
// naming the start file, before anything is written.
void Variables__copierDebut(const std::string& chemin);
// At start-up: a player's variables file that cannot be read is set aside as
// "..\ini\variables.refuse.txt" and the faction's start values take its place; the report waits for
// Variables__Rapport, once a box can show it.
void Variables__chargerDemarrage();
void Variables__Rapport();
void Variables__sauvegarder();
void Variables__appliquer();
