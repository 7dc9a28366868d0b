// The building editor's element and object-code lists.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editors/editeur_batiment.h"
#include "editors/editeur_batiment_interne.h"
#include "editors/editeur_evenements.h"
#include "editors/saisie_modale.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "world/descriptions.h"
#include "world/codes.h"
#include "world/maitres.h"

namespace {

const char* const LIBRE = "--- Elèment libre ---";

const char* const NATURES_SLOT[10] = {LIBRE,
                                      "Drapeau, 3 directions",
                                      "Drapeau, 8 directions",
                                      "Sprite fixe, 1 direction",
                                      "Sprite fixe, 8 directions",
                                      "Sprite animé, 1 direction",
                                      "Sprite animé, 8 directions",
                                      "Drapeau, 1 directions",
                                      "Fumee",
                                      "Flamme"};

const char* const NATURES_LISTE[10] = {
    LIBRE,
    "Drapeau, 3 directions (animé 12 frames)",
    "Drapeau, 8 directions (animé 12 frames)",
    "Sprite fixe, 1 direction (non animé)",
    "Sprite fixe, 8 directions (non animé)",
    "Sprite animé, 1 direction (animé 12 frames, idem drapeau 1 direction)",
    "Sprite animé, 8 directions (animé 12 frames)",
    "Drapeau, 1 direction (animé 12 frames)",
    "Fumee",
    "Flamme"};

const char* const CODES_LISTE[5] = {LIBRE, "Téléporteur", "Générateur de monstres", "Porte", "Préplaceur"};

}  // namespace

int Element__SelectionNature(const char* titre) {
    return EditeurBatiment__Liste(titre, std::vector<std::string>(std::begin(NATURES_LISTE), std::end(NATURES_LISTE)),
                                  207, nullptr);
}

int Element__Selection(const char* titre) {
    for (;;) {
        DescriptionBatiment* d = DescriptionBatimentCourante;
        if (d == nullptr) return -1;
        std::vector<std::string> lignes;
        for (int e = 0; e < 11; ++e) {
            const int n = d->elementNature[e];
            lignes.emplace_back(n >= 0 && n <= 9 ? NATURES_SLOT[n] : "");
        }
        const int s = EditeurBatiment__Liste(titre, lignes, 223, nullptr);
        if (s < 0 || QuitterJeu) return -1;
        const int nature = Element__SelectionNature("Sélection de la nature de l'élèment");
        if (nature < 0 || QuitterJeu) continue;   // cancelled: the slot stays
        d->elementNature[s] = static_cast<int16_t>(nature);
        if (nature == 0) {
            Batiment__SupprimeElement(s);
            continue;
        }
        const int maitre = EdEvenementChoixObjet("SELECTION DU SPRITE ASSOCIE");
        if (maitre >= 0) d->elementSprite[s] = static_cast<int16_t>(maitre);
    }
}

int CodeObjet__Liste(const char* titre) {
    return EditeurBatiment__Liste(titre, std::vector<std::string>(std::begin(CODES_LISTE), std::end(CODES_LISTE)), 127,
                                  nullptr);
}

void CodeObjet__Description(int s, char* texte, size_t taille) {
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr || s < 0 || s >= 12 || texte == nullptr) return;
    const int x = d->codeX[s], y = d->codeY[s], p = d->codeParam1[s], q = d->codeParam2[s];
    switch (d->codeObjet[s]) {
        case 1: std::snprintf(texte, taille, "Téléporteur sur la case (%d,%d)\nà destination de la case (%d,%d)", x, y, p, q); break;
        case 2: std::snprintf(texte, taille, "Générateur de monstres de type %d\nsur la case (%d,%d)", p, x, y); break;
        case 3: std::snprintf(texte, taille, "Porte sur la case (%d,%d)", x, y); break;
        case 4:
            std::snprintf(texte, taille, "Préplaceur de persos de type %d ( direction %d ) sur la case (%d,%d)", p, q, x, y);
            break;
        default: break;
    }
}

void CodeObjet__Trace() {
    const DescriptionBatiment* d = DescriptionBatimentCourante;
    if (d == nullptr) return;
    for (int s = 0; s < 12; ++s) {
        if (d->codeObjet[s] == 0) continue;
        char texte[160] = "";   // an unknown code is reported with no description
        CodeObjet__Description(s, texte, sizeof texte);
        char ou[64];
        std::snprintf(ou, sizeof ou, "Description du code objet n°%d", s);
        Erreur_Question(ou, "%s", texte);
    }
}

bool CodeObjet__Appliquer(int s, int code, int x, int y, int premier, int second) {
    if (DescriptionBatimentCourante == nullptr || s < 0 || s >= 12) return false;
    if (code == 0) {
        Batiment__SupprimeCodeObjet(s);
        return true;
    }
    if (code == 1) {
        // Its return link goes in the next slot: none after the last one.
        if (s + 1 >= 12) {
            Avertissement("Sélection du code objet", "Pas de place pour le retour du téléporteur après le code %d", s);
            return false;
        }
        // The later codes move up one slot: a code in the last one would be lost, only when the
        // modder says so.
        const DescriptionBatiment* d = DescriptionBatimentCourante;
        if (d->codeObjet[11] != 0) {
            char perdu[160] = "";
            CodeObjet__Description(11, perdu, sizeof perdu);
            for (char* t = perdu; *t; ++t)
                if (*t == '\n') *t = ' ';
            if (!Question_Formatee("Sélection du code objet",
                                   "Liste pleine : le retour du téléporteur efface le dernier code (%s)\nL'effacer ?",
                                   perdu[0] ? perdu : "code inconnu"))
                return false;
        }
        Batiment__InsereCodeObjet(s + 1, 1, premier, second, x, y);
    }
    Batiment__EcritCodeObjet(s, code, x, y, premier, second);
    return true;
}

namespace {

constexpr int ANIMATION_SPL = 5;   // the animation whose frames show a pre-placed person

// The values of a pre-placer's persons the data can hold: a master of the tables, and a direction
// of its pictures (a crenel shows only its direction 1; any other master a direction of its
// pictures, from 0).
int32_t DirectionMaximale(int32_t maitre) {
    if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES) return 0;
    const Objet& m = TableMaitres[static_cast<size_t>(maitre)];
    if (m.famille == FAMILLE_CRENAU) return 1;
    const int directions = m.animations ? m.animations[ANIMATION_SPL].directions : 0;
    return std::max(directions - 1, 0);
}
int32_t DirectionMinimale(int32_t maitre) {
    return maitre >= 0 && maitre < NOMBRE_TYPES_MAITRES && TableMaitres[static_cast<size_t>(maitre)].famille == FAMILLE_CRENAU
               ? 1
               : 0;
}

// The fields of a code asked one after the other, into the values given; false when one entry is
// cancelled (Escape or the right button) or the program ends: the values are then as they were.
bool DemanderChamps(int code, int32_t* x, int32_t* y, int32_t* premier, int32_t* second) {
    int32_t cx = *x, cy = *y, p = *premier, q = *second;
    bool ok = true;
    switch (code) {
        case 1: ok = Saisie__ColonneLigne("Case Origine", &cx, &cy) && Saisie__ColonneLigne("Case Dest.", &p, &q); break;
        case 2:
            ok = Saisie__ColonneLigne("Case Gen.", &cx, &cy) &&
                 Saisie__Entier("Id. des monstres : ", &p, 0, NOMBRE_TYPES_MAITRES - 1);
            break;
        case 3: ok = Saisie__ColonneLigne("Case Porte", &cx, &cy); break;
        case 4:
            ok = Saisie__ColonneLigne("Case", &cx, &cy) && Saisie__Entier("Id. des persos : ", &p, 0, NOMBRE_TYPES_MAITRES - 1);
            if (ok) {
                q = std::clamp(q, DirectionMinimale(p), DirectionMaximale(p));
                ok = Saisie__Entier("direction des persos : ", &q, DirectionMinimale(p), DirectionMaximale(p));
            }
            break;
        default: break;
    }
    if (!ok || QuitterJeu) return false;
    *x = cx;
    *y = cy;
    *premier = p;
    *second = q;
    return true;
}

}  // namespace

int CodeObjet__Selection(const char* titre) {
    int32_t x = 0, y = 0, premier = 0, second = 0;   // the values last entered while the list is open
    for (;;) {
        DescriptionBatiment* d = DescriptionBatimentCourante;
        if (d == nullptr) return -1;
        std::vector<std::string> lignes;
        for (int c = 0; c < 12; ++c) {
            char texte[160] = "";
            if (d->codeObjet[c] == 0) std::snprintf(texte, sizeof texte, "%s", LIBRE);
            else CodeObjet__Description(c, texte, sizeof texte);
            // One line each: the description's line break as a blank.
            for (char* t = texte; *t; ++t)
                if (*t == '\n') *t = ' ';
            lignes.emplace_back(texte);
        }
        const int s = EditeurBatiment__Liste(titre, lignes, 239, nullptr);
        if (s < 0 || QuitterJeu) return -1;
        const int code = CodeObjet__Liste("Sélection de la nature de l'objet");
        if (code < 0 || QuitterJeu) continue;
        // An entry cancelled leaves the slot as it was.
        if (!DemanderChamps(code, &x, &y, &premier, &second)) {
            if (QuitterJeu) return -1;
            continue;
        }
        CodeObjet__Appliquer(s, code, x, y, premier, second);
    }
}
