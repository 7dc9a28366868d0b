#include "world/descriptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/armee_fichiers.h"
#include "foundation/bornes.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "platform/fichiers.h"
#include "platform/hasard.h"
#include "world/univers.h"

std::array<DescriptionBatiment, NOMBRE_DESCRIPTIONS> DescriptionsBatimentD;
std::array<DescriptionBatiment, NOMBRE_DESCRIPTIONS> DescriptionsBatimentT;
std::array<DescriptionBatiment, NOMBRE_DESCRIPTIONS> DescriptionsBatimentG;
DescriptionBatiment* DescriptionBatimentCourante = nullptr;

namespace {

const char LETTRES[3] = {'d', 't', 'g'};
constexpr int TAILLE_MAX = 128;   // a footprint never exceeds the map

// The numbers of a description and of its calage file, and their ranges. The grids' values are
// flags and codes, checked where a building is stamped; an element's and an object code's values
// are stored in 16 bits, an attached object's offset stays within a map's reach of the building's
// cell. A calage offset is brought within 4096 pixels of the building (the editor keeps 16 bits).
constexpr Borne B_COTE{"LARGEURHAUTEUR", 0, TAILLE_MAX};
constexpr Borne B_ELEMENTS{"ELEMENTS", 0, 11};
constexpr Borne B_CODES{"CODESOBJETS", 0, 12};
constexpr Borne B_VALEUR{"valeur", INT16_MIN, INT16_MAX};
constexpr Borne B_DECALAGE{"décalage", -TAILLE_MAX + 1, TAILLE_MAX - 1};
constexpr Borne B_COUCHE{"couche", 1, 9};
constexpr int CALAGE_MAX = 4096;

// The seven grids in file order, with their labels.
struct Grille {
    const char* etiquette;
    int32_t* DescriptionBatiment::*champ;
};
const Grille GRILLES[7] = {
    {"OCCUPATIONSOL", &DescriptionBatiment::occupationSol}, {"OCCUPATIONAIR", &DescriptionBatiment::occupationAir},
    {"PRIORITE", &DescriptionBatiment::priorite},           {"AIR", &DescriptionBatiment::air},
    {"ZONE", &DescriptionBatiment::zone},                   {"SELECTION", &DescriptionBatiment::selection},
    {"OPTIMISATION", &DescriptionBatiment::optimisation}};

// Calage pair of a file layer: layers 1..7 are pairs 1..7, layer 8 (the door) pair 9, layer 9 pair 8.
int PaireDeCouche(int couche) { return couche <= 7 ? couche - 1 : couche == 8 ? 8 : 7; }

bool LireEntier(FILE* f, int* v) { return f != nullptr && std::fscanf(f, "%d", v) == 1; }

bool LireMot(FILE* f, char (&mot)[64]) { return f != nullptr && std::fscanf(f, "%63s", mot) == 1; }

// Reads the calage file into `calages` (the pairs it does not name keep their values). Returns 0,
// or the first layer number outside 1..9 (its line in *ligne): `calages` is then as it was. A file
// with no layer, a line cut short or a word that is no number (what follows it is not read), an
// offset beyond CALAGE_MAX (brought within it) are asked about, once for the file as it stands.
int LireCalage(int16_t (&calages)[9][2], const char* chemin, int* ligne) {
    static const char* const OU = "Batiment___operation()";
    if (const std::string refus = FichiersRefuses__Prendre(chemin); !refus.empty()) {
        Avertissement("Erreur", "Fichier de calage %s", refus.c_str());
        return 0;
    }
    FILE* f = Fichier_Ouvrir(chemin, "rt");
    if (f == nullptr) {
        Avertissement("Erreur", "Fichier de calage %s absent !", chemin);
        return 0;
    }
    int16_t lus[9][2];
    std::memcpy(lus, calages, sizeof lus);
    bool couche2 = false;
    int couche, x, y, couches = 0, champs;
    while ((champs = std::fscanf(f, "%d %d %d", &couche, &x, &y)) == 3) {
        ++couches;
        if (!B_COUCHE.Contient(couche)) {
            *ligne = Fichier_Ligne(f);
            std::fclose(f);
            return couche;
        }
        for (const int v : {x, y})
            if (v < -CALAGE_MAX || v > CALAGE_MAX)
                Fichier_QuestionUnique(chemin, OU, "Décalage de la couche %d hors limites : %d (de %d à %d), ramené à la limite%s",
                                       couche, v, -CALAGE_MAX, CALAGE_MAX, Fichier_LieuFlux(f, chemin).texte);
        int paire = PaireDeCouche(couche);
        lus[paire][0] = static_cast<int16_t>(std::clamp(x, -CALAGE_MAX, CALAGE_MAX));
        lus[paire][1] = static_cast<int16_t>(std::clamp(y, -CALAGE_MAX, CALAGE_MAX));
        if (couche == 2) couche2 = true;
    }
    if (champs != EOF || couches == 0) {
        const bool fin = !Fichier_AuMotSuivant(f);
        if (!fin)
            Fichier_QuestionUnique(chemin, OU, "Fichier de calage incorrect : trois nombres attendus (couche, x, y), la suite ignorée%s",
                                   Fichier_LieuFlux(f, chemin).texte);
        else if (couches == 0)
            Fichier_QuestionUnique(chemin, OU, "Fichier de calage sans couche : une ligne \"couche x y\" au moins attendue%s",
                                   Fichier_LieuFlux(f, chemin, true).texte);
        else
            Fichier_QuestionUnique(chemin, OU, "Fichier de calage coupé : trois nombres attendus (couche, x, y)%s",
                                   Fichier_LieuFlux(f, chemin, true).texte);
    }
    std::fclose(f);
    // A description without a second layer draws its first layer as the second.
    if (!couche2) {
        lus[1][0] = lus[0][0];
        lus[1][1] = lus[0][1];
        lus[0][0] = lus[0][1] = 0;
    }
    std::memcpy(calages, lus, sizeof lus);
    return 0;
}

void CheminCalage(char (&calage)[1024], const char* description) {
    std::snprintf(calage, sizeof calage, "%s", description);
    size_t n = std::strlen(calage);
    if (n >= 3) std::memcpy(calage + n - 3, "txt", 3);
}

// What a description file holds, read whole before anything of the record changes.
struct Lecture {
    int largeur = 0, hauteur = 0;
    std::vector<int32_t> grilles[7];
    int nbElements = 0;
    int elements[11][6] = {};   // nature, sprite, x, y, direction, phase
    int nbCodes = 0;
    int codes[12][5] = {};      // code, x, y, param1, param2
};

// Reads the whole file; false with the reason in `raison`, its place in the file (`chemin`) at
// its end, when it ends early or does not hold together (sizes, counts or offsets out of bounds, a
// value too large for its field).
bool LireDescription(FILE* f, const char* chemin, Lecture& l, std::string* raison) {
    char mot[64];
    char quoi[160] = "";
    // A read that stopped: at the file's end, or at a word that is no number; and where.
    auto fin = [&](const char* partie) {
        const bool auMot = Fichier_AuMotSuivant(f);
        *raison = std::string(auMot ? "nombre attendu dans " : "fin de fichier dans ") + partie +
                  Fichier_LieuFlux(f, chemin, !auMot).texte;
        return false;
    };
    // A value out of its bounds, on the line read last.
    auto ligne = [&]() {
        *raison = std::string(quoi) + Fichier_LieuFlux(f, chemin).texte;
        return false;
    };
    if (!LireMot(f, mot) || !LireEntier(f, &l.largeur) || !LireEntier(f, &l.hauteur)) return fin("LARGEURHAUTEUR");
    if (!B_COTE.Contient(l.largeur) || !B_COTE.Contient(l.hauteur)) {
        std::snprintf(quoi, sizeof quoi, "dimensions %d x %d, de %d à %d attendu", l.largeur, l.hauteur, B_COTE.min, B_COTE.max);
        return ligne();
    }
    for (int g = 0; g < 7; ++g) {
        if (!LireMot(f, mot)) return fin(GRILLES[g].etiquette);
        if (g == 0 && std::strcmp(mot, "OCCUPATIONSOL") != 0)
            Avertissement("Batiment___operation()", "Erreur de positionnement sur l'occupation au sol : %s", mot);
        l.grilles[g].resize(static_cast<size_t>(l.largeur) * l.hauteur);
        for (int32_t& v : l.grilles[g]) {
            int lu;
            if (!LireEntier(f, &lu)) return fin(GRILLES[g].etiquette);
            v = lu;
        }
    }
    if (!LireMot(f, mot) || !LireEntier(f, &l.nbElements)) return fin("ELEMENTS");
    if (!B_ELEMENTS.Contient(l.nbElements)) {
        std::snprintf(quoi, sizeof quoi, "%d éléments, de %d à %d attendu", l.nbElements, B_ELEMENTS.min, B_ELEMENTS.max);
        return ligne();
    }
    for (auto& e : l.elements)
        for (int& v : e) {
            if (!LireEntier(f, &v)) return fin("ELEMENTS");
            if (!B_VALEUR.Contient(v)) {
                std::snprintf(quoi, sizeof quoi, "élément %d, de %d à %d attendu", v, B_VALEUR.min, B_VALEUR.max);
                return ligne();
            }
        }
    if (!LireMot(f, mot) || !LireEntier(f, &l.nbCodes)) return fin("CODESOBJETS");
    if (!B_CODES.Contient(l.nbCodes)) {
        std::snprintf(quoi, sizeof quoi, "%d codes objets, de %d à %d attendu", l.nbCodes, B_CODES.min, B_CODES.max);
        return ligne();
    }
    for (int c = 0; c < l.nbCodes; ++c)
        for (int k = 0; k < 5; ++k) {
            int& v = l.codes[c][k];
            if (!LireEntier(f, &v)) return fin("CODESOBJETS");
            const bool decalage = k == 1 || k == 2;
            const Borne& b = decalage ? B_DECALAGE : B_VALEUR;
            if (!b.Contient(v)) {
                std::snprintf(quoi, sizeof quoi, "code objet %d : %d, de %d à %d attendu", c, v, b.min, b.max);
                return ligne();
            }
        }
    return true;
}

void EcrireCalage(FILE* f, const DescriptionBatiment& d) {
    static const int couches[9] = {1, 2, 3, 4, 5, 6, 7, 9, 8};
    for (int p = 0; p < 9; ++p) std::fprintf(f, "%d %d %d\n", couches[p], d.calage[p][0], d.calage[p][1]);
}

// The description file: its footprint, the seven grids row by row, the elements, the object codes.
void EcrireDescription(FILE* f, const DescriptionBatiment& d) {
    std::fprintf(f, "LARGEURHAUTEUR\n");
    std::fprintf(f, "%d %d\n", d.largeur, d.hauteur);
    for (int g = 0; g < 7; ++g) {
        const int32_t* grille = d.*GRILLES[g].champ;
        std::fprintf(f, "%s\n", GRILLES[g].etiquette);
        for (int r = 0; r < d.hauteur; ++r) {
            for (int c = 0; c < d.largeur; ++c) {
                const int v = grille[r * d.largeur + c];
                if (g == 0) std::fprintf(f, "%s", v == 1 ? "1 " : "0 ");
                else std::fprintf(f, "%d ", v);
            }
            std::fprintf(f, "\n");
        }
        std::fprintf(f, "\n");
    }
    std::fprintf(f, "ELEMENTS %d\n", d.nbElements);
    for (int e = 0; e < 11; ++e) {
        // The last field is the frame an animated element was at: the display moves it, the
        // reader does not use it. Written 0, so that a save depends on the building only.
        const bool fixe = d.elementNature[e] >= 8;
        std::fprintf(f, "%d %d %d %d %d %d \n", d.elementNature[e], d.elementSprite[e], d.elementX[e], d.elementY[e],
                     fixe ? 0 : d.elementDirection[e], 0);
    }
    std::fprintf(f, "\n");
    std::fprintf(f, "CODESOBJETS %d\n", d.nbCodesObjets);
    for (int c = 0; c < 12; ++c)
        std::fprintf(f, "%d %d %d %d %d \n", d.codeObjet[c], d.codeX[c], d.codeY[c], d.codeParam1[c], d.codeParam2[c]);
}

}  // namespace

DescriptionBatiment* Batiment__Description(int numero, int orientation) {
    if (numero < 0 || numero >= NOMBRE_DESCRIPTIONS) return nullptr;
    switch (orientation) {
        case 0: return &DescriptionsBatimentD[numero];
        case 1: return &DescriptionsBatimentT[numero];
        case 2: return &DescriptionsBatimentG[numero];
        default: return nullptr;
    }
}

bool Batiment__Chargee(const DescriptionBatiment* description) {
    return description != nullptr && description->occupationSol != nullptr;
}

// The grids hold largeur x hauteur cells; a larger description than the one they were made for
// gets new grids, never a write past the old ones.
void Batiment__AlloueGrilles(DescriptionBatiment* d) {
    if (d == nullptr) return;
    const int32_t cellules = std::max(static_cast<int32_t>(d->largeur) * d->hauteur, int32_t{1});
    bool complet = d->capaciteGrilles >= cellules;
    for (const Grille& g : GRILLES) complet = complet && d->*g.champ != nullptr;
    if (complet) return;
    for (const Grille& g : GRILLES) {
        int32_t*& grille = d->*g.champ;
        delete[] grille;
        grille = new int32_t[static_cast<size_t>(cellules)]();
    }
    d->capaciteGrilles = cellules;
}

void Batiment__LibereGrilles(DescriptionBatiment* d) {
    if (d == nullptr) return;
    for (const Grille& g : GRILLES) {
        delete[] (d->*g.champ);
        d->*g.champ = nullptr;
    }
    d->capaciteGrilles = 0;
}

int Batiment__NombreCodes(const DescriptionBatiment* d) {
    if (d == nullptr || d->nbCodesObjets < 0) return 0;
    return d->nbCodesObjets > 12 ? 12 : d->nbCodesObjets;
}

namespace {

// True when a load (mode 0) read the file whole.
bool Operation(int mode, int numero, int orientation, bool question) {
    DescriptionBatiment* d = Batiment__Description(numero, orientation);
    if (d == nullptr) {
        Erreur_Fatale("Batiment___operation()", "Bâtiment %d d'orientation %d hors des tables", numero, orientation);
    }
    std::snprintf(CheminTampon, sizeof CheminTampon, "..\\Batiment\\%04d%c.ocp", numero, LETTRES[orientation]);
    char calage[1024];
    CheminCalage(calage, CheminTampon);

    Lecture lecture;
    if (mode == 0) {
        const std::string refus = FichiersRefuses__Prendre(CheminTampon);
        FILE* f = refus.empty() ? Fichier_Ouvrir(CheminTampon, "rt") : nullptr;
        if (f == nullptr) {
            if (!refus.empty()) Erreur_Question("Batiment___operation()", "%s", refus.c_str());
            else Erreur_Question("Batiment___operation()", "Absence du fichier : %s", CheminTampon);
            mode = 2;
        } else {
            // A file that ends early or does not hold together is refused as a whole: the record
            // is cleared as for a missing file, never left half read.
            std::string raison;
            const bool complet = LireDescription(f, CheminTampon, lecture, &raison);
            std::fclose(f);
            if (!complet) {
                Erreur_Question("Batiment___operation()", "Fichier de bâtiment incorrect : %s", raison.c_str());
                mode = 2;
            }
        }
    } else if (mode == 1) {
        // The description and its calage file are written as one set, beside their targets.
        DescriptionBatimentCourante = d;
        if (!Batiment__Sauvegarder(numero, orientation))
            Avertissement("Batiment___operation()", "Erreur de sauvegarde à la création du fichier %s", CheminTampon);
        return false;
    } else if (question) {
        Erreur_Question("Batiment___operation()", "Initialisation  du bâtiment numéro : %d", numero);
    }
    // The calage file is read whole before the record changes too: one that does not hold
    // together refuses the building as a damaged description does (asked about, the record
    // cleared, its calages as they were).
    int16_t calages[9][2];
    std::memcpy(calages, d->calage, sizeof calages);
    if (int ligne = 0, couche = LireCalage(calages, calage, &ligne); couche != 0) {
        Erreur_Question("Batiment___operation()", "La couche est inconnue : %d, de %d à %d attendu%s", couche, B_COUCHE.min,
                        B_COUCHE.max, Fichier_Lieu(calage, ligne).texte);
        mode = 2;
    } else {
        std::memcpy(d->calage, calages, sizeof calages);
    }
    DescriptionBatimentCourante = d;

    if (mode == 0) {
        d->largeur = static_cast<int16_t>(lecture.largeur);
        d->hauteur = static_cast<int16_t>(lecture.hauteur);
    }

    Batiment__AlloueGrilles(d);
    const int cellules = d->largeur * d->hauteur;
    for (int g = 0; g < 7; ++g) {
        int32_t* grille = d->*GRILLES[g].champ;
        if (mode == 0) {
            for (int i = 0; i < cellules; ++i) grille[i] = lecture.grilles[g][i];
        } else {
            for (int i = 0; i < cellules; ++i) grille[i] = 0;
        }
    }

    if (mode == 0) {
        d->nbElements = lecture.nbElements;
        for (int e = 0; e < 11; ++e) {
            const int* v = lecture.elements[e];
            d->elementNature[e] = static_cast<int16_t>(v[0]);
            d->elementSprite[e] = static_cast<int16_t>(v[1]);
            d->elementX[e] = static_cast<int16_t>(v[2]);
            d->elementY[e] = static_cast<int16_t>(v[3]);
            d->elementDirection[e] = static_cast<int16_t>(v[4]);
            // Animated elements start at staggered frames; the phase in the file is not used.
            d->elementPhase[e] = (v[0] == 2 || v[0] == 7) ? static_cast<int16_t>((e * 6 + Hasard_Visuel() % 6) % 12) : 0;
        }
        d->nbCodesObjets = lecture.nbCodes;
        for (int c = 0; c < d->nbCodesObjets; ++c) {
            const int* v = lecture.codes[c];
            d->codeObjet[c] = static_cast<int16_t>(v[0]);
            d->codeX[c] = static_cast<int16_t>(v[1]);
            d->codeY[c] = static_cast<int16_t>(v[2]);
            d->codeParam1[c] = static_cast<int16_t>(v[3]);
            d->codeParam2[c] = static_cast<int16_t>(v[4]);
        }
        for (int c = d->nbCodesObjets; c < 12; ++c) d->codeObjet[c] = 0;
    } else {
        d->nbElements = 0;
        for (int e = 0; e < 11; ++e)
            d->elementNature[e] = d->elementSprite[e] = d->elementX[e] = d->elementY[e] = d->elementPhase[e] =
                d->elementDirection[e] = 0;
        d->nbCodesObjets = 0;
        for (int c = 0; c < 12; ++c)
            d->codeObjet[c] = d->codeX[c] = d->codeY[c] = d->codeParam1[c] = d->codeParam2[c] = 0;
    }
    return mode == 0;
}

}  // namespace

void Batiment___operation(int mode, int numero, int orientation) { Operation(mode, numero, orientation, true); }

bool Batiment__Charger(int numero, int orientation) { return Operation(0, numero, orientation, true); }

void Batiment__Vider(int numero, int orientation) { Operation(2, numero, orientation, false); }

void Batiment__SauvegardeCalage() {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr) return;
    char chemin[1024];
    CheminCalage(chemin, CheminTampon);
    EcritureSure ecriture(chemin);
    if (ecriture.Flux() != nullptr) EcrireCalage(ecriture.Flux(), *d);
    if (!ecriture.Valider())
        Avertissement("Batiment__SauvegardeCalage()", "Erreur de sauvegarde à la création du fichier %s", chemin);
}

bool Batiment__Sauvegarder(int numero, int orientation) {
    DescriptionBatiment* d = Batiment__Description(numero, orientation);
    if (d == nullptr || !Batiment__Chargee(d)) return false;
    char ocp[1024], calage[1024];
    std::snprintf(ocp, sizeof ocp, "..\\Batiment\\%04d%c.ocp", numero, LETTRES[orientation]);
    CheminCalage(calage, ocp);
    EcritureGroupee ecriture;
    FILE* f = ecriture.Ouvrir(ocp);
    FILE* c = f != nullptr ? ecriture.Ouvrir(calage) : nullptr;
    if (c == nullptr) return false;
    EcrireDescription(f, *d);
    EcrireCalage(c, *d);
    return ecriture.Valider();
}

void Batiment__CompteElements() {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr) return;
    d->nbElements = 0;
    for (int e = 0; e < 11; ++e) d->nbElements += d->elementNature[e] != 0;
}

void Batiment__CompteCodesObjets() {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr) return;
    d->nbCodesObjets = 0;
    for (int c = 0; c < 12; ++c) d->nbCodesObjets += d->codeObjet[c] != 0;
}

void Batiment__EcritElement(int n, int nature, int sprite, int x, int y, int phase, int direction) {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || n < 0 || n >= 11) return;
    d->elementNature[n] = static_cast<int16_t>(nature);
    d->elementSprite[n] = static_cast<int16_t>(sprite);
    d->elementX[n] = static_cast<int16_t>(x);
    d->elementY[n] = static_cast<int16_t>(y);
    d->elementPhase[n] = static_cast<int16_t>(phase);
    d->elementDirection[n] = static_cast<int16_t>(direction);
}

void Batiment__SupprimeElement(int n) {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || n < 0 || n >= 11) return;
    for (int e = n; e < 10; ++e)
        Batiment__EcritElement(e, d->elementNature[e + 1], d->elementSprite[e + 1], d->elementX[e + 1],
                               d->elementY[e + 1], d->elementPhase[e + 1], d->elementDirection[e + 1]);
    Batiment__EcritElement(10, 0, 0, 0, 0, 0, 0);
}

void Batiment__EcritCodeObjet(int n, int code, int x, int y, int param1, int param2) {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || n < 0 || n >= 12) return;
    d->codeObjet[n] = static_cast<int16_t>(code);
    d->codeX[n] = static_cast<int16_t>(x);
    d->codeY[n] = static_cast<int16_t>(y);
    d->codeParam1[n] = static_cast<int16_t>(param1);
    d->codeParam2[n] = static_cast<int16_t>(param2);
}

void Batiment__InsereCodeObjet(int n, int code, int x, int y, int param1, int param2) {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || n < 0 || n >= 12) return;
    for (int c = 11; c > n; --c)
        Batiment__EcritCodeObjet(c, d->codeObjet[c - 1], d->codeX[c - 1], d->codeY[c - 1], d->codeParam1[c - 1],
                                 d->codeParam2[c - 1]);
    Batiment__EcritCodeObjet(n, code, x, y, param1, param2);
}

void Batiment__SupprimeCodeObjet(int n) {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || n < 0 || n >= 12) return;
    for (int c = n; c < 11; ++c)
        Batiment__EcritCodeObjet(c, d->codeObjet[c + 1], d->codeX[c + 1], d->codeY[c + 1], d->codeParam1[c + 1],
                                 d->codeParam2[c + 1]);
    Batiment__EcritCodeObjet(11, 0, 0, 0, 0, 0);
}

void Batiment__ChercheCodeObjet(int code, int x, int y, int* param1, int* param2) {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    const int n = Batiment__NombreCodes(d);
    for (int c = 0; c < n; ++c) {
        if (d->codeObjet[c] == code && d->codeX[c] == x && d->codeY[c] == y) {
            if (param1) *param1 = d->codeParam1[c];
            if (param2) *param2 = d->codeParam2[c];
            return;
        }
    }
    Erreur_Fatale("Erreur", "Code Objet (code:%d,x:%d,y:%d) non trouvé dans la liste", code, x, y);
}

void Batiment__DecalageCalage(int dx, int dy) {
    DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr) return;
    for (auto& paire : d->calage) {
        paire[0] = static_cast<int16_t>(paire[0] + dx);
        paire[1] = static_cast<int16_t>(paire[1] + dy);
    }
    for (int e = 0; e < 9; ++e) {
        d->elementX[e] = static_cast<int16_t>(d->elementX[e] + dx);
        d->elementY[e] = static_cast<int16_t>(d->elementY[e] + dy);
    }
}
