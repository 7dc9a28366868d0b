#include "foundation/listes.h"

#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RETIENT(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define REND(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define RETIENT(p, n) ((void)(p), (void)(n))
#define REND(p, n) ((void)(p), (void)(n))
#endif

#include "foundation/erreurs.h"

namespace {

// The nodes of every list are carved in turn from blocks of their own, and a freed node is the
// next one handed out. The lists of the fixed tables are made in one go at start and their nodes
// then pass from one list to another: they stay side by side in the order they were made, so that
// a walk along a list (the live objects, every pass) reads a few consecutive lines, where nodes
// from the general heap lay scattered between its other blocks, one line each.
union Place {
    Place* libre;   // the next free node, while this one is free
    alignas(NoeudEntier) unsigned char noeud[sizeof(NoeudEntier)];
};

struct Reserve {
    static constexpr std::size_t NOEUDS_PAR_BLOC = 4096;
    std::vector<std::unique_ptr<Place[]>> blocs;
    Place* libre = nullptr;
    Place* suivante = nullptr;   // the next node never handed out of the last block
    std::size_t restants = 0;    // ... and how many follow it there
};

// Never destroyed: a list freed by a destructor at exit may still give its nodes back.
Reserve& LaReserve() {
    static Reserve* const reserve = new Reserve;
    return *reserve;
}

uint64_t Changements = 0;

}  // namespace

uint64_t Liste__Changements() { return Changements; }

void* NoeudEntier::operator new(std::size_t) {
    Reserve& r = LaReserve();
    if (Place* p = r.libre) {
        REND(p, sizeof(Place));
        r.libre = p->libre;
        return p;
    }
    if (r.restants == 0) {
        r.blocs.emplace_back(new Place[Reserve::NOEUDS_PAR_BLOC]);
        r.suivante = r.blocs.back().get();
        r.restants = Reserve::NOEUDS_PAR_BLOC;
    }
    --r.restants;
    return r.suivante++;
}

void NoeudEntier::operator delete(void* noeud) noexcept {
    if (noeud == nullptr) return;
    Reserve& r = LaReserve();
    Place* p = static_cast<Place*>(noeud);
    p->libre = r.libre;
    r.libre = p;
    RETIENT(p, sizeof(Place));
}

void Liste__Creation1(NoeudEntier** tete, int32_t n) {
    ++Changements;
    NoeudEntier* terminal = new NoeudEntier;
    *tete = terminal;
    for (int32_t v = n - 1; v >= 1; --v) Liste__Empiler(tete, v);
}

NoeudEntier* Liste__Empiler(NoeudEntier** tete, int32_t valeur) {
    ++Changements;
    NoeudEntier* n = new NoeudEntier{valeur, *tete};
    *tete = n;
    return n;
}

int32_t Liste__Valeur(const NoeudEntier* noeud) { return noeud ? noeud->valeur : 0; }

bool Liste__Vide(const NoeudEntier* tete) { return tete == nullptr || tete->suivant == nullptr; }

void Liste__Depiler(NoeudEntier** tete) {
    ++Changements;
    // Popping the terminal node would leave a list whose last real node passes for the end.
    if (tete == nullptr || Liste__Vide(*tete)) return;
    NoeudEntier* n = *tete;
    *tete = n->suivant;
    delete n;
}

void Liste__Retirer(NoeudEntier** tete, NoeudEntier* noeud) {
    ++Changements;
    if (tete == nullptr || *tete == nullptr || noeud == nullptr || noeud->suivant == nullptr) return;
    if (*tete == noeud) {
        Liste__Depiler(tete);
        return;
    }
    NoeudEntier* p = *tete;
    while (p->suivant != nullptr && p->suivant != noeud) p = p->suivant;
    if (p->suivant == nullptr) {
        Erreur_Question("Liste__Retirer()", "Noeud %d absent de la liste", noeud->valeur);
        return;
    }
    p->suivant = noeud->suivant;
    delete noeud;
}

void Liste__Liberer(NoeudEntier** tete) {
    ++Changements;
    if (tete == nullptr) return;
    while (*tete) {
        NoeudEntier* n = *tete;
        *tete = n->suivant;
        delete n;
    }
}
