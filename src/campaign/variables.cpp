/*
 * Defines each campaign variable as a pair of globals, a current value and a next one, and lists
 * them in TableVariables with mask 15 as each entry's faction mask. Variables__lire turns a text
 * of "name value next" lines into checked ValeurLue entries, and Appliquer then writes them
 * through the table's pointers. The loaders, the start-file helpers and the start-up recovery all
 * go through that pair. Variables__sauvegarder writes the faction's entries back, and
 * Variables__appliquer moves each next value into the current one. Table positions matter, because
 * Variables__borne derives each bound from an entry's index.
 */
#include "campaign/variables.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers_refuses.h"
#include "foundation/fichier.h"
#include "platform/fichiers.h"
#include "platform/son.h"

// Each name in the three lists becomes two zeroed globals, `nom` and `nomSuivant`, the pair that
// one file line sets.
#define MORVANE_VARIABLE_DEFINIR(nom) int32_t nom = 0, nom##Suivant = 0;
MORVANE_VARIABLES_DEBUT(MORVANE_VARIABLE_DEFINIR)
MORVANE_VARIABLES_MILIEU(MORVANE_VARIABLE_DEFINIR)
MORVANE_VARIABLES_FIN(MORVANE_VARIABLE_DEFINIR)
#undef MORVANE_VARIABLE_DEFINIR

int32_t NiveauMG0 = 0, NiveauNE0 = 0, NiveauPR0 = 0, NiveauMG0Suivant = 0, NiveauNE0Suivant = 0, NiveauPR0Suivant = 0;
// Levels 1 to 8 of each family live in these arrays, with level 1 at index 0; level 0 is the
// separate scalar above.
std::array<int32_t, 8> NiveauMG{}, NiveauNE{}, NiveauPR{}, NiveauMGSuivant{}, NiveauNESuivant{}, NiveauPRSuivant{};

#define MORVANE_VARIABLE_ENTREE(nom) Variable{15, #nom, &nom, &nom##Suivant},
// Nine entries per family: "NiveauNE0" points at the scalar, and "NiveauNE1" to "NiveauNE8" point
// at array elements 0 to 7, each with its next-value twin.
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

// This order is the index order Variables__borne reads (entry 0, entries 1 to 10, then the rest)
// and the order Variables__sauvegarder writes in. Moving a list or a spell block changes the
// bounds of the entries that shift.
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
// Returned for a null or empty name. Its null next value makes Variables__lire refuse it as
// unknown, and because it lies outside the table its bound is 1..1.
const Variable variableToujours{15, "", &valeurToujours, nullptr};

constexpr const char* FICHIER_VARIABLES = "..\\ini\\variables.txt";
constexpr const char* FICHIER_REFUSE = "..\\ini\\variables.refuse.txt";

// Bounds of the levels, as Variables__borne gives them.
constexpr int32_t NIVEAU_CHATEAU_MAXIMUM = 3;
constexpr int32_t NIVEAU_BATIMENT_MAXIMUM = 3;
constexpr int32_t NIVEAU_MAXIMUM = 9;
constexpr size_t PREMIER_BATIMENT = 1, DERNIER_BATIMENT = 10;   // NiveauDonjon .. NiveauRepaireTenebres

// A whole decimal integer (a sign allowed); false for any other word.
bool Entier(const std::string& mot, int64_t* valeur) {
    if (mot.empty()) return false;
    // Reset first, because strtoll sets errno only on error, and a stale value would refuse a good
    // number.
    errno = 0;
    char* fin = nullptr;
    const long long v = std::strtoll(mot.c_str(), &fin, 10);
    // The end pointer must reach the terminator and errno must stay 0. For example, "12x" stops at
    // 'x', and a value beyond long long sets ERANGE; both are refused.
    if (fin == mot.c_str() || *fin != 0 || errno != 0) return false;
    *valeur = v;
    return true;
}

// A text of a file, cut for a report.
std::string Extrait(const std::string& texte) {
    constexpr size_t LONGUEUR = 60;
    // Text past 60 characters is cut and "..." is added; control bytes then become spaces so the
    // report stays on one line.
    std::string t = texte.size() > LONGUEUR ? texte.substr(0, LONGUEUR) + "..." : texte;
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return t;
}

// Newline is not listed because lines are already split on it.
bool Blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// Lines are split on '\n' and numbered from 1, blank lines included in the count. Each line must
// hold exactly a known name and two integers within its bound. Without `complet`, a repeated name
// is accepted, and since Appliquer applies in order, its last line wins. On refusal, `faute` holds
// the text and the line, and `valeurs` keeps the entries read up to that point.
bool Variables__lire(const std::string& texte, int32_t camp, bool complet, std::vector<ValeurLue>* valeurs,
                     FauteVariables* faute) {
    valeurs->clear();
    const auto refus = [&](std::string mots, int ligne) {
        faute->texte = std::move(mots);
        faute->ligne = ligne;
        return false;
    };
    const auto illisible = [&](const std::string& ligne, int n) {
        return refus("chargement de variable impossible : \"" + Extrait(ligne) + "\"", n);
    };
    std::vector<int> vues(NOMBRE_VARIABLES, 0);   // the line of each variable of the table
    int numero = 0;
    size_t debut = 0;
    while (debut < texte.size()) {
        size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        ++numero;
        // Its words; a line of blanks is passed over.
        std::vector<std::string> mots;
        for (size_t i = 0; i < ligne.size();) {
            while (i < ligne.size() && Blanc(ligne[i])) ++i;
            size_t j = i;
            while (j < ligne.size() && !Blanc(ligne[j])) ++j;
            if (j > i) mots.push_back(ligne.substr(i, j - i));
            i = j;
        }
        if (mots.empty()) continue;
        // A NUL is not a blank, so any line holding one has a word and reaches this check. Without
        // it, a word made of "1", a NUL and more text would read as 1, since strtoll sees only up
        // to the NUL.
        if (ligne.find('\0') != std::string::npos) return illisible(ligne, numero);
        int64_t lues[2] = {};
        if (mots.size() != 3 || !Entier(mots[1], &lues[0]) || !Entier(mots[2], &lues[1])) return illisible(ligne, numero);
        const Variable* v = Variables__chercher(mots[0].c_str(), camp);
        // The null next value singles out variableToujours, which an empty name would return.
        if (v == nullptr || v->valeurSuivante == nullptr)
            return refus("La variable " + Extrait(mots[0]) + " est inconnue", numero);
        const Borne b = Variables__borne(*v);
        // Both values are checked while still 64-bit, so only values inside the bound reach the
        // narrowing cast below. For example, 12 fails a 0..9 bound and sets horsLimites.
        for (int64_t valeur : lues)
            if (!b.Contient(valeur)) {
                faute->horsLimites = true;
                return refus(Borne__Texte(b, valeur).texte, numero);
            }
        // The entry's table index, used to find the line where it was first given.
        const size_t i = static_cast<size_t>(v - TableVariables.data());
        if (complet && vues[i] != 0)
            return refus("La variable " + mots[0] + " est déjà donnée à la ligne " + std::to_string(vues[i]), numero);
        vues[i] = numero;
        valeurs->push_back({v, static_cast<int32_t>(lues[0]), static_cast<int32_t>(lues[1])});
    }
    if (valeurs->empty()) return refus("chargement de variable impossible : fichier vide", 0);
    if (complet) {
        // The modulo keeps the shift in range. A camp of -1 becomes bit 31 through the unsigned
        // cast, and no mask of 15 holds that bit.
        const uint32_t bit = 1u << (static_cast<uint32_t>(camp) % 32);
        std::string absente;
        int autres = 0;
        // Only the first missing name is given and the rest are counted. For example, three
        // missing entries give "La variable X manque, et 2 autres".
        for (size_t i = 0; i < TableVariables.size(); ++i)
            if ((static_cast<uint32_t>(TableVariables[i].masqueCamps) & bit) && vues[i] == 0) {
                if (absente.empty()) absente = TableVariables[i].nom;
                else ++autres;
            }
        if (!absente.empty())
            return refus("La variable " + absente + " manque" +
                             (autres > 0 ? ", et " + std::to_string(autres) + (autres > 1 ? " autres" : " autre") : ""),
                         0);
    }
    return true;
}

std::string FauteVariables::Rapport(const std::string& fichier) const {
    const std::string ligneTexte = ligne > 0 ? "ligne " + std::to_string(ligne) : "";
    if (fichier.empty()) return ligneTexte.empty() ? texte : texte + ", " + ligneTexte;
    return texte + Fichier_Lieu(fichier.c_str(), ligne).texte;
}

namespace {

// Writes both the current and the next value through each entry's pointers, in file order.
void Appliquer(const std::vector<ValeurLue>& valeurs) {
    for (const ValeurLue& v : valeurs) {
        *v.variable->valeur = v.valeur;
        *v.variable->valeurSuivante = v.suivante;
    }
}

// A variables file read and its values taken, or the fault reported naming the file and its line.
// `complet`: the file must list every variable of the faction once.
void Charger(const char* chemin, const char* messageAbsent, bool complet) {
    std::string texte;
    FichiersRefuses__Fatal("Erreur", chemin);
    // A missing file ends the run with the caller's message; a parse fault also ends it, naming
    // the file and the line.
    if (!Fichier_LireTexte(chemin, &texte)) Erreur_Fatale("Erreur", "%s", messageAbsent);
    std::vector<ValeurLue> valeurs;
    FauteVariables faute;
    // Values are applied only after the whole file has passed, so a fault leaves no variable
    // half-loaded.
    if (!Variables__lire(texte, CampFichiers, complet, &valeurs, &faute))
        Erreur_Fatale("Chargement", "%s", faute.Rapport(chemin).c_str());
    Appliquer(valeurs);
}

// The player's variables file made of a start file's text, written beside and renamed over it.
void EcrireVariables(const std::string& texte) {
    // The start file's text is written unchanged; a failure at any step, Valider included, ends
    // the run.
    EcritureSure ecriture(FICHIER_VARIABLES);
    FILE* f = ecriture.Flux();
    if (f == nullptr || std::fwrite(texte.data(), 1, texte.size(), f) != texte.size() || !ecriture.Valider())
        Erreur_Fatale("Erreur", "Impossible d'écrire dans le fichier variables.txt");
}

// Told once a box can show it: the player's variables file refused at start-up.
std::string RapportDemarrage;

}  // namespace

Borne Variables__borne(const Variable& v) {
    const std::less<const Variable*> avant;
    // std::less gives a total order over pointers, so testing whether &v lies inside the table is
    // well defined even for variableToujours, which plain < does not guarantee.
    const bool dansTable = !avant(&v, TableVariables.data()) && avant(&v, TableVariables.data() + NOMBRE_VARIABLES);
    if (!dansTable) return {v.nom, 1, 1};   // the always-available variable
    const size_t i = static_cast<size_t>(&v - TableVariables.data());
    // Entry 0 runs from 1 to 3, entries 1 to 10 from 0 to 3, and every other entry from 0 to 9.
    if (i == 0) return {v.nom, 1, NIVEAU_CHATEAU_MAXIMUM};
    if (i >= PREMIER_BATIMENT && i <= DERNIER_BATIMENT) return {v.nom, 0, NIVEAU_BATIMENT_MAXIMUM};
    return {v.nom, 0, NIVEAU_MAXIMUM};
}

const Variable* Variables__chercher(const char* nom, int32_t camp) {
    if (nom == nullptr || nom[0] == 0) return &variableToujours;
    // The faction picks one bit of each mask; the first entry that has that bit and the name is
    // returned.
    const uint32_t bit = 1u << (static_cast<uint32_t>(camp) % 32);
    for (const Variable& v : TableVariables)
        if ((static_cast<uint32_t>(v.masqueCamps) & bit) && std::strcmp(v.nom, nom) == 0) return &v;
    return nullptr;
}

// Partial mode: a file that lacks some variables still loads, and the missing ones keep their
// current values.
void Variables__charger() { Charger(FICHIER_VARIABLES, "Fichier variables.txt non trouvé", false); }

void Variables__chargerEscarmouche() {
    // Full mode: the skirmish file must list each of the faction's variables exactly once.
    Charger("..\\ini\\VariablesEscarmouche.txt", "Fichier variables escarmouche.txt non trouvé", true);
}

std::string Variables__fichierDebut(int32_t camp) {
    static const char* const MOTS[4] = {"Empire", "Justice", "Lumiere", "Morvane"};
    // The double modulo maps any camp to 0..3. For example, -1 gives (-1 + 4) % 4 = 3, the last
    // name, and 5 gives 1.
    return std::string("..\\ini\\variablesDebut") + MOTS[(camp % 4 + 4) % 4] + ".txt";
}

bool Variables__lireDebut(const std::string& chemin, std::string* texte, std::vector<ValeurLue>* valeurs,
                          std::string* erreur, int32_t camp) {
    // A non-empty text from FichiersRefuses__Prendre refuses the path before any read, and that
    // text becomes the error.
    if (std::string refus = FichiersRefuses__Prendre(chemin.c_str()); !refus.empty()) {
        *erreur = std::move(refus);
        return false;
    }
    if (!Fichier_LireTexte(chemin.c_str(), texte)) {
        *erreur = "Fichier non trouvé : " + chemin;
        return false;
    }
    FauteVariables faute;
    // Start files are read in full mode, and a negative camp stands for CampFichiers.
    if (Variables__lire(*texte, camp < 0 ? CampFichiers : camp, true, valeurs, &faute)) return true;
    *erreur = faute.Rapport(chemin);
    return false;
}

bool Variables__verifierDebuts(std::string* erreur) {
    // Reads the start files of all four factions and stops at the first fault, leaving its text in
    // *erreur.
    for (int32_t camp = 0; camp < 4; ++camp) {
        std::string texte;
        std::vector<ValeurLue> valeurs;
        if (!Variables__lireDebut(Variables__fichierDebut(camp), &texte, &valeurs, erreur, camp)) return false;
    }
    return true;
}

void Variables__appliquerLues(const std::vector<ValeurLue>& valeurs) { Appliquer(valeurs); }

void Variables__copierDebut(const std::string& chemin) {
    std::string texte, erreur;
    std::vector<ValeurLue> valeurs;
    if (!Variables__lireDebut(chemin, &texte, &valeurs, &erreur)) Erreur_Fatale("Chargement", "%s", erreur.c_str());
    // The player's file is replaced before the values reach the globals.
    EcrireVariables(texte);
    Appliquer(valeurs);
}

// A player file that is readable and valid is applied, and nothing else happens. A file that fails
// to parse or is refused is replaced by the faction's start values, and the fault waits in
// RapportDemarrage. A file that is neither read nor refused ends the run.
void Variables__chargerDemarrage() {
    std::string texte;
    std::vector<ValeurLue> valeurs;
    FauteVariables faute;
    std::string fauteTexte;
    RefusFichier raison{};
    if (Fichier_LireTexte(FICHIER_VARIABLES, &texte)) {
        // Partial mode, so a file lacking some variables still loads.
        if (Variables__lire(texte, CampFichiers, false, &valeurs, &faute)) {
            Appliquer(valeurs);
            return;
        }
        fauteTexte = faute.Rapport(FICHIER_VARIABLES);
    } else if (Fichier_Refuse(FICHIER_VARIABLES, &raison)) {
        // A link, a special file or one too big is taken as a file at fault, told once here.
        fauteTexte = FichiersRefuses__Texte(FICHIER_VARIABLES, raison);
        FichiersRefuses__Pris(FICHIER_VARIABLES);
    } else {
        Erreur_Fatale("Erreur", "Fichier variables.txt non trouvé");
    }
    // The faction's start values take its place; the refused file is kept beside them.
    const std::string debut = Variables__fichierDebut(CampFichiers);
    std::string erreur;
    if (!Variables__lireDebut(debut, &texte, &valeurs, &erreur))
        Erreur_Fatale("Chargement", "%s ; %s", fauteTexte.c_str(), erreur.c_str());
    const std::string joueur = Chemin_Ecriture(FICHIER_VARIABLES);
    const std::string refuse = Chemin_Ecriture(FICHIER_REFUSE);
    struct stat st{};
    bool garde = false;
    // A file or a folder is kept; a link or a special file is only replaced.
    if (::lstat(joueur.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        garde = Ecriture_Renommer(joueur, refuse);
    EcrireVariables(texte);
    Appliquer(valeurs);
    RapportDemarrage = fauteTexte + " : les valeurs de départ (" + debut + ") la remplacent" +
                       (garde ? std::string(", le fichier refusé gardé sous ") + FICHIER_REFUSE : std::string());
    Trace_Debogueur(("Variables__chargerDemarrage(): " + RapportDemarrage).c_str());
}

void Variables__Rapport() {
    if (RapportDemarrage.empty()) return;
    // Moved out and then cleared, because a moved-from string is not guaranteed empty; a second
    // call then shows nothing.
    const std::string texte = std::move(RapportDemarrage);
    RapportDemarrage.clear();
    Avertissement("Chargement", "%s", texte.c_str());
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
    // The next value is capped at 3 before it becomes the current one.
    if (NiveauChateauSuivant > 3) NiveauChateauSuivant = 3;
    // Every table entry is copied, whatever its faction mask.
    for (const Variable& v : TableVariables) *v.valeur = *v.valeurSuivante;
}
