#include "battle/ordre_commun.h"

#include <climits>
#include <vector>

#include "battle/approche.h"
#include "battle/cibles.h"
#include "battle/deplacement.h"
#include "battle/trajet.h"
#include "world/groupes.h"
#include "world/objets.h"

namespace {

int32_t DernierOrdreCommun = 0;

bool Valide(int n) { return n >= 1 && n < NOMBRE_OBJETS; }

// The length of a path from (x, y) through its points from `debut` to its end.
double Longueur(int x, int y, const PointTrajet* points, int debut, int fin) {
    double l = 0;
    for (int i = debut; points && i < fin; ++i) {
        l += Case__Distance(x, y, points[i].x, points[i].y);
        x = points[i].x;
        y = points[i].y;
    }
    return l;
}

// Whether the group is still on its way under its joint order: none of its men fighting or
// aiming, not routing, and its way not walked (a block's path, or in free movement a man not on
// his slot yet).
bool EnRoute(int gi) {
    const Groupe& g = TableGroupes[gi];
    if (g.ordreCommun == 0 || g.enDeroute != 0 || !g.membres || g.nbMembres <= 0) return false;
    bool vivant = false, enChemin = false;
    for (int i = 0; i < g.nbMembres; ++i) {
        const int m = g.membres[i];
        if (!Valide(m)) continue;
        const Objet& o = TableObjets[m];
        if (o.actif != 1 || Objet__MourantOuMort(o)) continue;
        if (o.cible != -1 || o.ordreSecondaire == 1) return false;
        vivant = true;
        enChemin = enChemin || Formation__UniteDansRectangle(m, o.x, o.y, gi) != 0;
    }
    if (!vivant) return false;
    return g.modeFormation == 4 ? g.pointCourant < g.nbPointsTrajet : enChemin;
}

// The cells of the group's way left: a block's from its anchor along its path; in free movement
// the longest of its men's, along each one's own path or straight to his slot.
int Reste(int gi) {
    const Groupe& g = TableGroupes[gi];
    if (g.modeFormation == 4) return static_cast<int>(Longueur(g.ancreX, g.ancreY, g.tampon, g.pointCourant, g.nbPointsTrajet));
    double reste = 0;
    for (int i = 0; i < g.nbMembres; ++i) {
        const int m = g.membres[i];
        if (!Valide(m)) continue;
        const Objet& o = TableObjets[m];
        if (o.actif != 1 || Objet__MourantOuMort(o)) continue;
        const double l = o.modeDeplacement == 2 && o.pointCourantUnite < o.nbPointsTrajetUnite
                             ? Longueur(o.x, o.y, o.trajet, o.pointCourantUnite, o.nbPointsTrajetUnite)
                             : Case__Distance(o.x, o.y, o.butUniteX, o.butUniteY);
        if (l > reste) reste = l;
    }
    return static_cast<int>(reste);
}

}  // namespace

void Groupes__OrdreCommun(const int32_t* groupes, int nombre) {
    if (!groupes || nombre <= 0) return;
    const int32_t ordre = nombre >= 2 ? ++DernierOrdreCommun : 0;
    if (DernierOrdreCommun == INT32_MAX) DernierOrdreCommun = 0;
    for (int i = 0; i < nombre; ++i) {
        if (!Groupe__Actif(groupes[i])) continue;
        Groupe& g = TableGroupes[groupes[i]];
        g.ordreCommun = ordre;
        g.resteChemin = -1;
        g.resteMeilleur = INT32_MAX;
        g.toursSansAvance = 0;
        g.attenteCommune = 0;
    }
}

void Groupes__OrdresCommunsTour() {
    struct EnMarche {
        int32_t groupe, ordre, reste;
        bool attendu;   // others wait for it: its way shortens
    };
    static std::vector<EnMarche> enMarche;
    enMarche.clear();
    for (const NoeudEntier* n = ListeGroupesActifs; n && n->suivant; n = n->suivant) {
        const int gi = n->valeur;
        if (!Groupe__Actif(gi)) continue;
        Groupe& g = TableGroupes[gi];
        if (g.ordreCommun == 0) continue;
        if (!EnRoute(gi)) {
            g.resteChemin = -1;
            g.attenteCommune = 0;
            continue;
        }
        g.resteChemin = Reste(gi);
        if (g.resteChemin < g.resteMeilleur) {
            g.resteMeilleur = g.resteChemin;
            g.toursSansAvance = 0;
        } else if (g.attenteCommune == 0) {
            ++g.toursSansAvance;   // a group that waits is not held up
        }
        enMarche.push_back({gi, g.ordreCommun, g.resteChemin, g.toursSansAvance < TOURS_SANS_AVANCE});
    }
    for (const EnMarche& e : enMarche) {
        int loin = -1;   // the most cells left among the others of its order still advancing
        for (const EnMarche& a : enMarche)
            if (a.groupe != e.groupe && a.ordre == e.ordre && a.attendu && a.reste > loin) loin = a.reste;
        TableGroupes[e.groupe].attenteCommune = loin > e.reste + ECART_COMMUN ? 1 : 0;
    }
}
