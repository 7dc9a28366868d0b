/*
 * Keeps numbered selection slots, each holding a size and up to MEMBRES_GROUPE_SELECTION group
 * indices. Memoriser copies the current selection into a slot and tags each stored group's
 * numeroSelection with the slot number. Rappeler replaces the current selection with a slot's
 * groups that are still active. Retirer removes one group from every slot. AffichageMiniCarte
 * draws each non-empty slot's number on the minimap. RAZ only zeroes the sizes and leaves the tags
 * as they are.
 */
#include "shell/selection.h"

#include <cstddef>

#include "campaign/armee.h"
#include "scene/carte_reduite.h"
#include "world/groupes.h"
#include "world/objets.h"

std::array<int32_t, NOMBRE_GROUPES_SELECTION> TailleGroupesSelection{};
std::array<std::array<int32_t, MEMBRES_GROUPE_SELECTION>, NOMBRE_GROUPES_SELECTION> MembresGroupesSelection{};

namespace {
// True for a valid slot index; the other functions that take a slot number return at once when it
// is false.
bool Numero(int n) { return n >= 0 && n < NOMBRE_GROUPES_SELECTION; }
}  // namespace

void GroupesSelection__RAZ() { TailleGroupesSelection.fill(0); }

void GroupesSelection__Memoriser(int n) {
    if (!Numero(n)) return;
    auto& membres = MembresGroupesSelection[static_cast<size_t>(n)];
    int32_t& taille = TailleGroupesSelection[static_cast<size_t>(n)];
    // Clears the tag on the slot's old members before the new list overwrites them.
    for (int i = 0; i < taille && i < MEMBRES_GROUPE_SELECTION; ++i)
        if (Groupe__Actif(membres[static_cast<size_t>(i)])) TableGroupes[static_cast<size_t>(membres[static_cast<size_t>(i)])].numeroSelection = 0;
    // A negative selection count stores an empty slot; a larger one is cut to the slot's capacity.
    taille = NombreGroupesSelectionnes < 0 ? 0 : NombreGroupesSelectionnes;
    if (taille > MEMBRES_GROUPE_SELECTION) taille = MEMBRES_GROUPE_SELECTION;
    for (int i = 0; i < taille; ++i) {
        const int g = GroupesSelectionnes[static_cast<size_t>(i)];
        membres[static_cast<size_t>(i)] = g;
        if (Groupe__Actif(g)) TableGroupes[static_cast<size_t>(g)].numeroSelection = n;
    }
}

int GroupesSelection__Rappeler(int n) {
    if (!Numero(n)) return 0;
    auto& membres = MembresGroupesSelection[static_cast<size_t>(n)];
    int32_t& taille = TailleGroupesSelection[static_cast<size_t>(n)];
    Groupe__DeselectionTout();
    // A group freed since it was stored is dropped rather than selected.
    int k = 0;
    // Compacts the slot in place and keeps its order: {4,7,9} with 7 freed becomes {4,9} and the
    // size becomes 2.
    for (int i = 0; i < taille && i < MEMBRES_GROUPE_SELECTION; ++i)
        if (Groupe__Actif(membres[static_cast<size_t>(i)])) membres[static_cast<size_t>(k++)] = membres[static_cast<size_t>(i)];
    taille = k;
    NombreGroupesSelectionnes = taille;
    for (int i = 0; i < taille; ++i) {
        const int g = membres[static_cast<size_t>(i)];
        GroupesSelectionnes[static_cast<size_t>(i)] = g;
        Groupe__Selection(g);
    }
    for (int i = 0; i < taille; ++i) {
        const int g = GroupesSelectionnes[static_cast<size_t>(i)];
        membres[static_cast<size_t>(i)] = g;
        TableGroupes[static_cast<size_t>(g)].numeroSelection = n;
    }
    // The last recalled group becomes GroupeEnSelection; the function returns 1 only when at least
    // one group came back.
    if (taille != 0) GroupeEnSelection = membres[static_cast<size_t>(taille - 1)];
    return taille != 0 ? 1 : 0;
}

void GroupesSelection__AffichageMiniCarte() {
    // The numbers stand on the minimap's picture, 5 pixels inside its frame.
    const int x0 = CarteReduiteX + 5, y0 = CarteReduiteY + 5;
    for (int n = 0; n < NOMBRE_GROUPES_SELECTION; ++n) {
        if (TailleGroupesSelection[static_cast<size_t>(n)] <= 0) continue;
        const int g = MembresGroupesSelection[static_cast<size_t>(n)][0];
        if (!Groupe__Actif(g)) continue;
        const Groupe& gr = TableGroupes[static_cast<size_t>(g)];
        if (gr.nbMembres <= 0 || gr.membres == nullptr) continue;
        const int o = gr.membres[0];
        if (o <= 0 || o >= NOMBRE_OBJETS) continue;
        const Objet& premier = TableObjets[static_cast<size_t>(o)];
        // Scales map cells onto minimap pixels at 96/128; an object at x 64 is drawn 48 pixels
        // right of x0.
        AfficherNombre(x0 + premier.x * 96 / 128, y0 + premier.y * 96 / 128, n);
    }
}

void GroupesSelection__Retirer(int groupe) {
    for (int n = 0; n < NOMBRE_GROUPES_SELECTION; ++n) {
        auto& membres = MembresGroupesSelection[static_cast<size_t>(n)];
        int32_t& taille = TailleGroupesSelection[static_cast<size_t>(n)];
        for (int i = 0; i < taille;) {
            if (membres[static_cast<size_t>(i)] != groupe) {
                ++i;
                continue;
            }
            // Moves the last member into the hole, so order is not kept. The index stays put so
            // that the moved member is checked too.
            if (taille >= 2) membres[static_cast<size_t>(i)] = membres[static_cast<size_t>(taille - 1)];
            --taille;
        }
    }
}
