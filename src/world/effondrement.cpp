/*
 * Brings down the building held in ObjetCourant, as long as its master has a death picture. The
 * archers posted on it and the occupants that belong to the building itself die with it, and its
 * cells in the unit grid are emptied. A ruin group, of the master whose standing picture is that
 * death picture, is then created, and for a building that does not move, the other occupants are
 * put back. Finally the destruction flash, a message, an impact and a sound follow, all scaled by
 * the building's level.
 */
#include "world/effondrement.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "battle/humains.h"
#include "battle/impacts.h"
#include "foundation/erreurs.h"
#include "foundation/journal.h"
#include "foundation/son.h"
#include "frontend/localisation.h"
#include "platform/son.h"
#include "shell/orateurs.h"
#include "shell/scenario.h"
#include "world/descriptions.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/maitres.h"
#include "world/mort.h"
#include "world/objets.h"
#include "world/codes.h"

// Set to 28 by every BatimentDestruction that gets past its early returns.
int32_t FlashDestruction = 0;

namespace {

// Largest footprint side handled: restants holds COTE_MAX x COTE_MAX cells, and a side of 40 or
// more ends in a fatal error.
constexpr int COTE_MAX = 40;

// Families that form the building itself: an occupant of one of these always dies with it and is
// never put back.
bool Partie(int famille) {
    return famille == FAMILLE_BATIMENT || famille == FAMILLE_DECORS || famille == FAMILLE_CRENAU;
}

// The first loaded master whose standing picture is the building's death picture.
int MaitreRuine(int gfxMort) {
    // Bounded by both the loaded count and the table size; a master with no name is skipped.
    for (int m = 0; m < NombreMaitres && m < NOMBRE_TYPES_MAITRES; ++m)
        if (NomsMaitres[static_cast<size_t>(m)] != nullptr && ObjetGfx_ANIM__ARA[static_cast<size_t>(m)] == gfxMort)
            return m;
    return -1;
}

}  // namespace

void BatimentDestruction() {
    Objet* courant = ObjetCourant;
    if (courant == nullptr) return;
    const int b = courant->indice, t = courant->typeMaitre, niveau = courant->niveau, armee = courant->armee;
    const int x = courant->x, y = courant->y, vitesse = courant->vitesse;
    // A type outside the tables, or one whose death picture is -1, leaves everything untouched,
    // the building included.
    if (t < 0 || t >= NOMBRE_TYPES_MAITRES) return;
    const int gfxMort = ObjetGfx_ANIM__MOR[static_cast<size_t>(t)];
    if (gfxMort == -1) return;

    // The archers at their posts on its crenels fall with it: looked at while it stands.
    const DescriptionBatiment* d = Batiment__Description(t, 1);
    // Orientation 1 is the "t" table. With no description the footprint is 0 x 0 and no cell is
    // looked at.
    const int w = d ? d->largeur : 0, h = d ? d->hauteur : 0;
    std::vector<int32_t> postes;
    for (int j = 0; j < std::min(h, COTE_MAX); ++j)
        for (int i = 0; i < std::min(w, COTE_MAX); ++i) {
            const int k = Univers__CaseUnites(x + i, y + j);
            if (k > 1 && k < NOMBRE_OBJETS && k != b && Unite__EnPoste(TableObjets[static_cast<size_t>(k)]))
                postes.push_back(k);
        }

    Objet__Mort(b, 2);
    if (w >= COTE_MAX) Erreur_Fatale("BatimentDestruction()", "Largeur>40!");
    if (h >= COTE_MAX) Erreur_Fatale("BatimentDestruction()", "hauteur>40!");

    // The units standing on the footprint; cells off the map and the placeholder's are left out.
    for (const int32_t k : postes) Objet__Mort(k, 2);
    // One slot per cell at i + COTE_MAX * j, so cell (3, 2) is slot 83. A 0 means nothing to
    // restore.
    std::vector<int32_t> restants(static_cast<size_t>(COTE_MAX * COTE_MAX), 0);
    auto occupant = [&](int i, int j) {
        const int k = Univers__CaseUnites(x + i, y + j);
        return (k > 1 && k < NOMBRE_OBJETS && k != b) ? k : 0;
    };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (int k = occupant(i, j); k && !Partie(TableObjets[static_cast<size_t>(k)].famille))
                restants[static_cast<size_t>(i + COTE_MAX * j)] = k;
    // A moving building (vitesse != 0) takes every occupant with it; a still one kills only its
    // own pieces.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (int k = occupant(i, j); k && (vitesse != 0 || Partie(TableObjets[static_cast<size_t>(k)].famille)))
                Objet__Mort(k, 2);
    // Cells holding 1 are kept; every other footprint cell is erased.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (Univers__CaseUnites(x + i, y + j) != 1) Univers__EffaceCaseUnites(x + i, y + j);

    const int ruine = MaitreRuine(gfxMort);
    if (ruine < 0) Erreur_Question("BatimentDestruction()", "Ruine absente pour l'objet m %d", t);
    else Groupe___Creation(ruine, armee, x, y, 1, 1, 1);
    {
        // For whoever watches the debugger output: what fell, where, and its ruin.
        char trace[96];
        std::snprintf(trace, sizeof trace, "BatimentDestruction(): objet m %d en %d %d, ruine m %d", t, x, y, ruine);
        Trace_Debogueur(trace);
    }

    // Only recorded occupants still in a list (noeudListe set) go back on the cells they held.
    if (vitesse == 0)
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (int k = restants[static_cast<size_t>(i + COTE_MAX * j)];
                    k && TableObjets[static_cast<size_t>(k)].noeudListe != nullptr)
                    Univers__PoseCaseUnites(x + i, y + j, k);

    FlashDestruction = 28;
    // Footprint centre: a 5 x 3 building at (10, 20) gives (12, 21).
    const int cx = x + w / 2, cy = y + h / 2;
    // Levels 1 to 3 pick TextesDestruction[niveau - 1] and sound 2000 to 2002; any other level
    // only raises a question.
    if (niveau >= 1 && niveau <= 3) {
        char ligne[512];
        Localisation__Texte(ligne, sizeof ligne, TextesDestruction[niveau - 1], Maitre__NomAffiche(t));
        Messages_Ajout(ligne, 0);
        EffetImpactAjouter(nullptr, 15, cx, cy, -1, niveau == 3 ? 60 : 75);
        Son__JoueEnPosition(1999 + niveau, cx, cy);
        if (niveau == 3) BrecheOuverte = 1;
    } else {
        Erreur_Question("DestructionBatiment()", "BatinementNiveau incorrect %d", niveau);
    }
    // Puts back the object read at entry, whatever the calls above left in ObjetCourant.
    ObjetCourant = courant;
}
