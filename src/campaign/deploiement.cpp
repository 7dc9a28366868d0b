/*
 * Sets regiments down on the battle map and rebuilds them from it afterwards. A regiment is placed
 * by searching ever wider circles around its entry anchor until each section fits. Cases gives
 * every unit of a section a cell in its catalogue layout, or in rows added below it;
 * Section__essayerPoser checks those cells against the map, and Section__poserSurCarte creates one
 * group per section in that formation. After the battle, the live groups that target a regiment's
 * id are turned back into its sections.
 */
#include "campaign/deploiement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "campaign/campagne.h"
#include "campaign/origines.h"
#include "campaign/variables.h"
#include "foundation/erreurs.h"
#include "scene/carte_reduite.h"
#include "world/experience.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/maitres.h"
#include "world/objets.h"

namespace {

// Units of these two families, and of this one master, need free air at their place; all others
// need free ground with no unit on it.
constexpr int32_t FAMILLE_DRAGON = 6;
constexpr int32_t FAMILLE_ANGE = 21;
constexpr int32_t MAITRE_VOLANT = 36;
// The widest circle the entry search tries around the anchor before it gives up with -1.
constexpr int32_t RAYON_MAXIMUM = 128;
// The battle screen's lower board covers the last three rows of the view at its lowest: a section
// is set down with its squares above them, so that an army entering from the bottom edge shows.
constexpr int32_t DERNIERE_LIGNE = 123;

struct Case {
    int32_t ligne = -1, colonne = -1;   // -1: the unit is not set down
};

// Gives -1 when there is no catalogue or when the unit type or its master number is out of range,
// so callers can leave the unit out.
int32_t MaitreUnite(const Unite* u) {
    if (!Catalogue || u->typeUnite < 0 || u->typeUnite >= Catalogue->nombreTypesUnites) return -1;
    const int32_t m = Catalogue->typesUnites[u->typeUnite].numeroMaitre;
    return m >= 0 && m < NombreMaitres ? m : -1;
}

// Where each unit of a section stands, and the size of the formation they make.
struct Cellules {
    std::vector<Case> cases;
    int32_t largeur = 0, hauteur = 0;
};

// Each unit, in list order, takes the first cell of its type in the layout not yet taken. A unit
// the layout has no cell of its type left for (one more than the file's layout holds, or a cell
// left empty) takes the first cell no unit took, then a place in the rows below the layout: every
// unit of the section is set down. Only a unit whose type has no master stays out.
Cellules Cases(const Section* section) {
    Cellules r;
    const int32_t n = section->unites.nombre;
    r.cases.resize(static_cast<size_t>(n));
    const DispositionSection* d = Catalogue__disposition(section->niveauChateau, section->typeSection);
    int32_t largeur = d ? d->largeur : 0;
    const int32_t hauteur = d ? d->hauteur : 0;
    // A missing layout, or one with no width, gives a square-ish width: 10 units give
    // ceil(sqrt(10)) = 4. Its height is then 0, so every unit goes to the rows below.
    if (largeur < 1) largeur = std::max(1, static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n)))));
    std::vector<std::vector<bool>> prise(static_cast<size_t>(hauteur), std::vector<bool>(static_cast<size_t>(largeur), false));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t type = section->unites[i]->typeUnite;
        // The outer loop stops as soon as the unit has a cell, because the break only leaves the
        // column loop.
        for (int32_t l = 0; l < hauteur && r.cases[i].ligne < 0; ++l)
            for (int32_t c = 0; c < largeur; ++c)
                if (!prise[l][c] && d->disposition[l][c] == type) {
                    prise[l][c] = true;
                    r.cases[i] = {l, c};
                    break;
                }
    }
    std::vector<int32_t> restants;
    int32_t pas = 1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t maitre = MaitreUnite(section->unites[i]);
        if (r.cases[i].ligne >= 0 || maitre < 0) continue;
        for (int32_t l = 0; l < hauteur && r.cases[i].ligne < 0; ++l)
            for (int32_t c = 0; c < largeur; ++c)
                if (!prise[l][c]) {
                    prise[l][c] = true;
                    r.cases[i] = {l, c};
                    break;
                }
        if (r.cases[i].ligne < 0) {
            restants.push_back(i);
            // Overflow units are spaced by the largest master size among them, capped at 8, so no
            // two of them overlap.
            pas = std::max(pas, std::min(TableMaitres[maitre].taille, 8));
        }
    }
    // Beyond the layout, a unit's square apart from the next.
    const int32_t parLigne = std::max(1, largeur / pas);
    // With a width of 5 and a step of 2 there are 2 places per row, so three overflow units go to
    // (h, 0), (h, 2) and (h + 2, 0), and the height grows by 4.
    for (size_t k = 0; k < restants.size(); ++k)
        r.cases[restants[k]] = {hauteur + static_cast<int32_t>(k) / parLigne * pas, static_cast<int32_t>(k) % parLigne * pas};
    r.largeur = largeur;
    r.hauteur = hauteur + (restants.empty() ? 0 : (static_cast<int32_t>(restants.size()) + parLigne - 1) / parLigne * pas);
    return r;
}

void NiveauDeLObjet(int32_t objet, const Unite* u, int32_t camp) {
    Objet& o = TableObjets[objet];
    // Camp 0 keeps its unit's own level but is raised to at least the castle's level 2 or 3. The
    // other camps get a fixed level: 1 in an army check or special mission, otherwise the campaign
    // step plus one.
    int32_t niveau = u->experience / 1000 + 1;
    int32_t experience = u->experience - u->experience / 1000;
    if (camp == 0) {
        if (NiveauChateau == 2 && niveau < 2) niveau = 2, experience = 2000;
        if (NiveauChateau == 3 && niveau < 3) niveau = 3, experience = 3000;
    } else if (VerificationArmee || MissionSpecialeEnCours) {
        niveau = 1, experience = 1000;
    } else {
        niveau = EtapeCampagne + 1;
        experience = 1000 * niveau;
    }
    o.niveau = niveau;
    o.experience = experience;
    Experience__AppliqueNiveau(objet);
    // Set after the level is applied so the unit starts with the raised maximum.
    o.pointsDeVie = o.pointsDeVieMaximum;
}

}  // namespace

AncreEntree Deploiement__ancre(int32_t direction) {
    // Directions 0 to 7 go round the corners and edge middles of the 0..127 grid; 8 is its centre.
    static const AncreEntree ANCRES[9] = {{64, 127}, {0, 127}, {0, 64},   {0, 0},  {64, 0},
                                          {127, 0},  {127, 64}, {127, 127}, {64, 64}};
    if (direction < 0 || direction > 8) return {0, 0};
    return ANCRES[direction];
}

std::vector<int32_t> Section__horsDisposition(const Section* section) {
    const std::vector<Case> cases = Cases(section).cases;
    std::vector<int32_t> hors;
    for (int32_t i = 0; i < section->unites.nombre; ++i)
        if (cases[i].ligne < 0 || MaitreUnite(section->unites[i]) < 0) hors.push_back(i);
    return hors;
}

int32_t Section__essayerPoser(const Section* section, int32_t y, int32_t x) {
    const std::vector<Case> cases = Cases(section).cases;
    for (int32_t i = 0; i < section->unites.nombre; ++i) {
        if (cases[i].ligne < 0) continue;   // left out when set down
        const int32_t maitre = MaitreUnite(section->unites[i]);
        if (maitre < 0) continue;
        const Objet& m = TableMaitres[maitre];
        // Each unit is tested with a one-cell margin all round, one cell up and to the left of its
        // place: size 1 in column 0 with x = 3 tests cells 2..4.
        const int32_t cote = m.taille + 2;
        const int32_t cx = x + cases[i].colonne - 1, cy = y + cases[i].ligne - 1;
        if (cx < 2 || cy < 2 || cx + cote - 1 > 125 || cy + cote - 1 > DERNIERE_LIGNE) return 0;
        // Nor under the minimap's frame, where a player could neither see nor click its men.
        if (CarteReduite_CouvreCase(cx + cote - 1, cy + cote - 1)) return 0;
        if (ZoneBatimentsPresente && cx > ZoneBatimentsX && cx < ZoneBatimentsX + ZoneBatimentsLargeur &&
            cy > ZoneBatimentsY && cy < ZoneBatimentsY + ZoneBatimentsHauteur)
            return 0;
        if (m.famille == FAMILLE_DRAGON || m.famille == FAMILLE_ANGE || maitre == MAITRE_VOLANT) {
            if (!Univers__ZoneLibreAir(cx, cy, cote, cote)) return 0;
        } else if (!Univers__ZoneLibreSol(cx, cy, cote, cote) || !Univers__ZoneLibreUnites(cx, cy, cote, cote)) {
            return 0;
        }
    }
    return 1;
}

int32_t Section__poserSurCarte(Section* section, int32_t y, int32_t x, int32_t camp, int32_t id, int32_t direction) {
    const Cellules cellules = Cases(section);
    const std::vector<Case>& cases = cellules.cases;
    // Brings any direction into 0..7: 8 gives 0 and -1 gives 7.
    const int32_t sens = ((direction % 8) + 8) % 8;
    int32_t groupe = -1, horsDisposition = 0;
    for (int32_t i = 0; i < section->unites.nombre; ++i) {
        const Unite* u = section->unites[i];
        const int32_t maitre = MaitreUnite(u);
        if (cases[i].ligne < 0 || maitre < 0) {
            ++horsDisposition;
            continue;
        }
        const int32_t ux = x + cases[i].colonne, uy = y + cases[i].ligne;
        int32_t objet = -1;
        if (groupe < 0) {
            // The first unit that can be set down creates the group, and its object is the group's
            // first member. Later units are born into that group.
            groupe = Groupe___Creation(maitre, camp, ux, uy, 1, 1, sens);
            Groupe& g = TableGroupes[groupe];
            g.codeSection = Catalogue->typesSections[section->typeSection].numeroMaitre;
            g.niveauSection = section->niveauChateau;
            Groupe__Nom(groupe, section->nom.c_str());
            // The regiment's id, which Regiment__depuisCarte matches to find this group again
            // after the battle.
            Groupe__Cible(groupe, id);
            objet = g.nbMembres > 0 ? g.membres[0] : -1;
        } else {
            objet = ObjetNaissance(maitre, camp, ux, uy, groupe, sens);
        }
        if (objet > 0) NiveauDeLObjet(objet, u, camp);
    }
    // The formation takes the whole cell grid, overflow rows included.
    if (groupe > 0) Groupe__Formation(groupe, cellules.largeur, cellules.hauteur);
    if (horsDisposition > 0)
        Avertissement("Section__poserSurCarte()", "%d unité(s) de la section %s sans objet maître, hors de la bataille (%s)",
                      horsDisposition, section->nom.c_str(), Catalogue ? Origine__Fichier(Catalogue->fichier).c_str() : "");
    return groupe;
}

int32_t Regiment__poserSurCarte(Regiment* regiment, int32_t direction, int32_t camp) {
    return Regiment__poserSurCarte(regiment, direction, camp, nullptr);
}

int32_t Regiment__poserSurCarte(Regiment* regiment, int32_t direction, int32_t camp, int32_t* posees) {
    const AncreEntree ancre = Deploiement__ancre(direction);
    int32_t rayon = 0, pas = 0;
    if (posees) *posees = 0;
    for (Section* section : regiment->sections) {
        for (;;) {
            // Each radius tries 360 angle steps; after the last step the radius grows by one.
            const double angle = pas * 6.283184 / 180;
            const int32_t x = ancre.x + static_cast<int32_t>(std::cos(angle) * rayon);
            const int32_t y = ancre.y + static_cast<int32_t>(std::sin(angle) * rayon);
            // rayon and pas are not reset between sections, so each section's search starts where
            // the previous one found its place.
            if (Section__essayerPoser(section, y, x)) {
                Section__poserSurCarte(section, y, x, camp, regiment->id, direction);
                if (posees) ++*posees;
                break;
            }
            if (++pas > 359) {
                pas = 0;
                if (++rayon > RAYON_MAXIMUM) return -1;
            }
        }
    }
    return 0;
}

int32_t Armee__poserSurCarte(int32_t direction) {
    if (ArmeeJoueur == nullptr) return 0;
    for (Regiment* r : *ArmeeJoueur)
        if (Regiment__poserSurCarte(r, direction, 0) != 0) return -1;
    return 0;
}

Section* Section__depuisGroupe(int32_t groupe, int32_t camp) {
    const Groupe& g = TableGroupes[groupe];
    const int32_t type = Catalogue__sectionDepuisMaitre(g.codeSection);
    // Gives nullptr when the group's code maps to no section type, or when the group has no living
    // member.
    if (type < 0 || !Groupe__MembreEnVie(groupe)) return nullptr;   // a group whose last men are dying fell
    Section* s = creerSection(g.nom ? g.nom : "", type, g.niveauSection, nullptr);
    for (int32_t i = 0; i < g.nbMembres; ++i)
        if (Unite* u = Unite__depuisObjet(g.membres[i], camp)) Section__ajouterUnite(s, u);
    return s;
}

Regiment* Regiment__depuisCarte(const std::string& nom, int32_t camp, int32_t id) {
    ListeExtensible<Section> sections;
    for (const NoeudEntier* n = ListeGroupesActifs; n && n->suivant; n = n->suivant) {
        const int32_t g = Liste__Valeur(n);
        // Only groups that target this regiment's id become its sections.
        if (TableGroupes[g].groupeCible != id) continue;
        if (Section* s = Section__depuisGroupe(g, camp)) sections.ajouter(s);
    }
    return creerRegiment(nom, id, &sections);
}
