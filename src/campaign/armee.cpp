/*
 * Keeps the player's units, sections, regiments and reserves consistent with one another: each
 * move of a unit between a reserve, a section and a regiment updates the space and the six running
 * sums at every level it touches. Moves into and out of the listed reserves also adjust
 * EspaceLibreReserves. Sections are filled from the reserves of their layout's unit types, and
 * missing units are bought at each reserve's price, so every change of gold goes through one
 * helper that also plays a sound. A regiment's action points, movement costs and portrait are
 * rebuilt from its sections each time a section is added or removed, so those fields and the sums
 * must not be edited directly.
 */
#include "campaign/armee.h"

#include <algorithm>
#include <cstdlib>

#include "campaign/variables.h"
#include "foundation/erreurs.h"
#include "foundation/son.h"
#include "frontend/localisation.h"
#include "world/experience.h"
#include "world/maitres.h"
#include "world/objets.h"

// Made by Armee__creer and freed by Armee__liberer; null before the first creation, and
// Armee__chercherRegiment treats null as an empty army.
Armee* ArmeeJoueur = nullptr;
// Created on demand by ListeReserves__ajouter; lookups return none while it is null.
ListeReserves* ListeReservesJoueur = nullptr;
// Room left in the reserves: lowered by each unit or reserve entering them and raised by each one
// leaving; dissolving a section or regiment is refused when its space exceeds it.
int32_t EspaceLibreReserves = 0;
int32_t OrJoueur = 0;
int32_t ExperienceChoisie = 0;
// At 1, Section__coutCreation refuses shortfalls of types outside category 1 and
// ListeReserves__bloquerTypes acts; any non-zero value also makes ListeReserves__ameliorer skip
// types whose variable is zero.
int32_t RestrictionsCatalogue = 1;

namespace {

constexpr int32_t SON_OR = 2019;

// Null when no catalogue is loaded or the index is negative or past the catalogue's types, so
// callers can pass any stored type number.
const TypeUnite* TypeDUnite(int32_t u) {
    if (!Catalogue || u < 0 || u >= Catalogue->nombreTypesUnites) return nullptr;
    return &Catalogue->typesUnites[u];
}

const TypeSection* TypeDeSection(int32_t s) {
    if (!Catalogue || s < 0 || s >= Catalogue->nombreTypesSections) return nullptr;
    return &Catalogue->typesSections[s];
}

int32_t NumeroMaitreUnite(int32_t u) {
    const TypeUnite* t = TypeDUnite(u);
    return t ? t->numeroMaitre : -1;
}

// A unit's space is the square of its master's size: a master of size 2 takes 4 cells; a type with
// no known master takes none.
int32_t EspaceDuType(int32_t u) {
    const int32_t m = NumeroMaitreUnite(u);
    if (m < 0 || m >= NOMBRE_TYPES_MAITRES) return 0;
    return TableMaitres[m].taille * TableMaitres[m].taille;
}

// signe is +1 to add a unit's values to the sums and -1 to take them out; an add and its matching
// removal must see the same unit values, or the sums no longer match the units.
void Ajouter(SommesUnites& s, const Unite& u, int signe) {
    s.experience += signe * u.experience;
    s.sante += signe * u.sante;
    s.santeMaximum += signe * u.santeMaximum;
    s.mana += signe * u.mana;
    s.manaMaximum += signe * u.manaMaximum;
    s.moral += signe * u.moral;
}

void Ajouter(SommesUnites& s, const SommesUnites& t, int signe) {
    s.experience += signe * t.experience;
    s.sante += signe * t.sante;
    s.santeMaximum += signe * t.santeMaximum;
    s.mana += signe * t.mana;
    s.manaMaximum += signe * t.manaMaximum;
    s.moral += signe * t.moral;
}

// Every gold change in this file passes here and plays the gold sound; the amount is not checked,
// so callers that spend check the balance first.
void ChangerOr(int32_t difference) {
    OrJoueur += difference;
    Son__Joue(SON_OR);
}

// The missing amount is formatted into an interface text and shown as a warning.
void AvertirOrManquant(int32_t manque) {
    char texte[256];
    Localisation__Texte(texte, sizeof texte, TextesInterface[74], "", manque);
    Avertissement(TextesInterface[80], "%s", texte);
}

// The castle-level composition count of unit type u in section type s.
int32_t Composition(int32_t s, int32_t niveau, int32_t u) {
    // Zero when the layout is unknown or u lies outside its composition array, so loops over every
    // type can call it for any index.
    const DispositionSection* d = Catalogue__disposition(niveau, s);
    return d && u >= 0 && u < CATALOGUE_MAX_TYPES ? d->composition[u] : 0;
}

bool EstLeader(int32_t u) {
    const TypeUnite* t = TypeDUnite(u);
    return t && t->categorie == 2;
}

// A leader's cell in a layout of other men is his place when he leads the section (the hero's
// company), not a unit to buy: no reserve sells leaders. The section is formed and completed
// without him. A layout of leaders alone still needs its leader.
bool LeaderFacultatif(int32_t s, int32_t niveau, int32_t u) {
    if (!EstLeader(u)) return false;
    for (int32_t v = 0; v < CATALOGUE_MAX_TYPES; ++v)
        if (Composition(s, niveau, v) > 0 && !EstLeader(v)) return true;
    return false;
}

// Lowers a cost by one but not below 1; values of 1 or less, including the -1 of an impossible
// cost, stay as they are.
void Diminuer(int32_t& valeur) {
    if (valeur > 1) --valeur;
}

// The leader's type gives the portrait when there is one; otherwise the section type most frequent
// among the sections, ties going to the lowest type number. With no sections, or no known section
// type, frame and symbol stay -1.
void CalculerPortrait(Regiment* r) {
    if (const Unite* chef = Regiment__leader(r)) {
        const TypeUnite* t = TypeDUnite(chef->typeUnite);
        r->frame = t ? t->frame : -1;
        r->symbole = t ? t->symbole : -1;
        return;
    }
    r->frame = r->symbole = -1;
    if (r->sections.nombre == 0) return;
    int32_t comptes[CATALOGUE_MAX_TYPES] = {};
    int32_t meilleur = -1;
    for (Section* s : r->sections)
        if (s->typeSection >= 0 && s->typeSection < CATALOGUE_MAX_TYPES) ++comptes[s->typeSection];
    for (int32_t i = 0; i < CATALOGUE_MAX_TYPES; ++i)
        if (comptes[i] > 0 && (meilleur < 0 || comptes[i] > comptes[meilleur])) meilleur = i;
    if (const TypeSection* t = TypeDeSection(meilleur)) {
        r->frame = t->frame;
        r->symbole = t->symbole;
    }
}

// Sends the units of a section to the reserves of their types (a new empty-priced reserve when
// there is none); the caller has checked the room.
void VersLesReserves(Section* section) {
    // Units are taken from the end so no removal shifts the rest; a reserve made here has price 0,
    // joins the list empty, and each unit then takes its room from EspaceLibreReserves.
    while (section->unites.nombre > 0) {
        Unite* u = section->unites.retirer(section->unites.nombre - 1);
        Reserve* r = ListeReserves__chercherReserve(u->typeUnite);
        if (r == nullptr) {
            r = creerReserve(u->typeUnite, 0, nullptr);
            ListeReserves__ajouter(r);
        }
        Reserve__ajouterUnite(r, u);
    }
    // The section's list is empty by now, so freeing it frees no unit; the caller must not use the
    // section afterwards.
    delete section;
}

}  // namespace

// The space is always derived from the type, never passed in: the aggregate starts it at 0 and the
// next line sets it.
Unite* creerUnite(int32_t typeUnite, int32_t experience, int32_t sante, int32_t santeMaximum, int32_t mana,
                  int32_t manaMaximum, int32_t moral, int32_t valeur7, int32_t valeur8) {
    Unite* u = new Unite{typeUnite, experience, sante, santeMaximum, mana, manaMaximum, moral, valeur7, valeur8, 0};
    u->espace = EspaceDuType(typeUnite);
    return u;
}

// A bought unit: no experience, 500 of 500 health, 100 of 100 mana and morale 10.
Unite* creerUniteNeuve(int32_t typeUnite) { return creerUnite(typeUnite, 0, 500, 500, 100, 100, 10, 0, 0); }

Unite* Unite__depuisObjet(int32_t objet, int32_t camp) {
    if (objet < 0 || objet >= NOMBRE_OBJETS) return nullptr;
    const Objet& o = TableObjets[objet];
    // A unit at 0 hit points or less, dying or dead, fell in the battle: it is not carried back.
    if (o.armee != camp || !Objet__EnVie(o)) return nullptr;
    // The object's master must map to a catalogue unit type; a negative master is refused as well.
    const int32_t u = Catalogue__typeDepuisMaitre(o.typeMaitre);
    if (u < 0 || o.typeMaitre < 0) return nullptr;
    // Health the hit points left, its ceiling the object's own: a wounded unit comes back wounded,
    // never above its ceiling.
    const int32_t santeMaximum = std::max(1, o.pointsDeVieMaximum);
    // For example 45 hit points under a ceiling of 30 give 30, and a ceiling of 0 is raised to 1.
    const int32_t sante = std::max(1, std::min(o.pointsDeVie, santeMaximum));
    // Mana comes back full: both current and maximum mana take the object's maximum.
    return creerUnite(u, o.experience, sante, santeMaximum, o.manaMaximum, o.manaMaximum, o.moral, 0, 0);
}

// Takes every unit out of `unites`, front first so their order is kept, leaving that list empty;
// the new section belongs to no regiment yet.
Section* creerSection(const std::string& nom, int32_t typeSection, int32_t niveauChateau,
                      ListeExtensible<Unite>* unites) {
    Section* s = new Section;
    s->nom = nom;
    s->typeSection = typeSection;
    s->niveauChateau = niveauChateau;
    if (unites)
        while (unites->nombre > 0) Section__ajouterUnite(s, unites->retirer(0));
    return s;
}

// The section now owns the unit. When the section is in a regiment, that regiment's space, sums
// and unit count grow too, but its characteristics are not recomputed here.
void Section__ajouterUnite(Section* section, Unite* unite) {
    section->unites.ajouter(unite);
    section->espace += unite->espace;
    Ajouter(section->sommes, *unite, 1);
    if (Regiment* r = section->regiment) {
        r->espace += unite->espace;
        Ajouter(r->sommes, *unite, 1);
        ++r->nbUnites;
    }
}

// Too little gold gives a warning and adds nothing; otherwise a new unit of the reserve's type
// joins the section and the price is paid, leaving the reserve's own units and the free room
// untouched.
void Section__acheterUneUnite(Section* section, Reserve* reserve) {
    if (OrJoueur < reserve->prix) {
        AvertirOrManquant(reserve->prix - OrJoueur);
        return;
    }
    Unite* u = creerUniteNeuve(reserve->typeUnite);
    if (u == nullptr)
        Erreur_Fatale("Section__acheterUneUnite()", "creerUniteNeuve n'a pas pû créer une nouvelle unité");
    Section__ajouterUnite(section, u);
    ChangerOr(-reserve->prix);
}

Section* creerSectionNeuve(int32_t typeSection, int32_t niveauChateau, int32_t mode, int32_t experience,
                           bool avecLeader) {
    const TypeSection* t = TypeDeSection(typeSection);
    Section* s = creerSection(t ? t->nom : std::string(), typeSection, niveauChateau, nullptr);
    // For each type the layout needs, units are taken first from its reserve, chosen by mode and
    // experience, then the rest are bought one at a time; a purchase refused for lack of gold
    // leaves the section short.
    for (int32_t u = 0; u < CATALOGUE_MAX_TYPES; ++u) {
        const int32_t c = Composition(typeSection, niveauChateau, u);
        if (c <= 0) continue;
        Reserve* r = ListeReserves__chercherReserve(u);
        if (LeaderFacultatif(typeSection, niveauChateau, u)) {
            // The leader takes his place when the section is made for him, from his reserve.
            for (int32_t pris = 0; avecLeader && r && pris < c && r->unites.nombre > 0; ++pris)
                if (Unite* unite = Reserve__retirerUnite(r, mode, experience)) Section__ajouterUnite(s, unite);
            continue;
        }
        // Every other required type must have a reserve, and none is a fatal error here, whereas
        // Section__completer skips such a type.
        if (r == nullptr)
            Erreur_Fatale("creerSectionNeuve()", "ListeReserves__chercherReserve() n'a pas retourné de réserve");
        int32_t pris = 0;
        for (; pris < c && r->unites.nombre > 0; ++pris) {
            Unite* unite = Reserve__retirerUnite(r, mode, experience);
            if (unite == nullptr)
                Erreur_Fatale("creerSectionNeuve()", "Reserve__retirerUnite n'a pas retourné d'unité");
            Section__ajouterUnite(s, unite);
        }
        for (; pris < c; ++pris) Section__acheterUneUnite(s, r);
    }
    return s;
}

// For each layout type the shortfall is the required count minus the units of that type present,
// filled from the reserve first and then by purchase. For example, a layout asking 6 with 4
// present takes 2; surplus units stay.
void Section__completer(Section* section, int32_t mode, int32_t experience) {
    for (int32_t u = 0; u < CATALOGUE_MAX_TYPES; ++u) {
        int32_t manque = Composition(section->typeSection, section->niveauChateau, u);
        if (manque <= 0 || LeaderFacultatif(section->typeSection, section->niveauChateau, u)) continue;
        for (Unite* unite : section->unites)
            if (unite->typeUnite == u) --manque;
        Reserve* r = ListeReserves__chercherReserve(u);
        if (r == nullptr) continue;
        for (; manque > 0 && r->unites.nombre > 0; --manque) {
            Unite* unite = Reserve__retirerUnite(r, mode, experience);
            if (unite == nullptr)
                Erreur_Fatale("Section__completer()", "Reserve__retirerUnite n'a pas retourné d'unité !");
            Section__ajouterUnite(section, unite);
        }
        for (; manque > 0; --manque) Section__acheterUneUnite(section, r);
    }
}

// Healing costs one gold per hit point and goes unit by unit. With 7 gold and units missing 5 and
// 4, the first gets 5 and the second 2, and the loop stops once gold reaches 0.
void Section__soigner(Section* section) {
    for (Unite* u : section->unites) {
        int32_t soin = u->santeMaximum - u->sante;
        if (soin <= 0) continue;
        if (soin > OrJoueur) soin = OrJoueur > 0 ? OrJoueur : 0;
        if (soin == 0) break;
        u->sante += soin;
        section->sommes.sante += soin;
        if (section->regiment) section->regiment->sommes.sante += soin;
        ChangerOr(-soin);
    }
}

int32_t Section__coutCreation(int32_t typeSection, int32_t niveauChateau, int32_t* prix, int32_t* typeManquant,
                              int32_t* nombreManquant) {
    const auto impossible = [&](int32_t u, int32_t manque) {
        if (typeManquant) *typeManquant = u;
        if (nombreManquant) *nombreManquant = manque;
        return -1;
    };
    // 64 bits so a large shortfall times a price cannot overflow; reste is the gold left after
    // buying every missing unit.
    int64_t reste = OrJoueur;
    for (int32_t u = 0; u < CATALOGUE_MAX_TYPES; ++u) {
        const int32_t c = Composition(typeSection, niveauChateau, u);
        if (c <= 0 || LeaderFacultatif(typeSection, niveauChateau, u)) continue;
        const Reserve* r = ListeReserves__chercherReserve(u);
        const TypeUnite* t = TypeDUnite(u);
        if (r == nullptr) return impossible(u, c);
        // Units already in the reserve cover the layout first and only the shortfall is priced;
        // under RestrictionsCatalogue 1, a shortfall of an unknown type or one outside category 1
        // makes the section impossible.
        if (r->unites.nombre < c) {
            if (RestrictionsCatalogue == 1 && (t == nullptr || t->categorie != 1))
                return impossible(u, c - r->unites.nombre);
            reste -= static_cast<int64_t>(c - r->unites.nombre) * r->prix;
        }
    }
    // *prix is the gold spent, clamped to 32 bits. With 100 gold and 3 missing at 40, reste is
    // -20, so *prix is 120 and the result 0. It is set only when the section is possible.
    if (prix) *prix = static_cast<int32_t>(std::clamp<int64_t>(OrJoueur - reste, INT32_MIN, INT32_MAX));
    return reste >= 0 ? 1 : 0;
}

int32_t Section__dissoudre(Section* section) {
    // The whole section must fit, or nothing moves.
    if (section->espace > EspaceLibreReserves) {
        Avertissement("Dissolution d'une section", "L'espace libre est insuffisant dans la réserve");
        return 0;
    }
    // Taken out of its regiment only once it is sure to go: a refused section stays where it was.
    if (Regiment* r = section->regiment)
        for (int32_t i = 0; i < r->sections.nombre; ++i)
            if (r->sections[i] == section) {
                Regiment__retirerSection(r, i);
                break;
            }
    VersLesReserves(section);
    return 1;
}

// Moves each section out of `sections` in order, adding its space, sums and unit count, then
// derives the characteristics and portrait once at the end.
Regiment* creerRegiment(const std::string& nom, int32_t id, ListeExtensible<Section>* sections) {
    Regiment* r = new Regiment;
    r->nom = nom;
    r->id = id;
    if (sections)
        while (sections->nombre > 0) {
            Section* s = sections->retirer(0);
            s->regiment = r;
            r->sections.ajouter(s);
            r->espace += s->espace;
            Ajouter(r->sommes, s->sommes, 1);
            r->nbUnites += s->unites.nombre;
        }
    Regiment__calculerCaracteristiques(r);
    CalculerPortrait(r);
    return r;
}

// The section's regiment pointer is set first, so later unit additions to the section reach this
// regiment's sums.
void Regiment__ajouterSection(Regiment* regiment, Section* section) {
    section->regiment = regiment;
    regiment->sections.ajouter(section);
    regiment->espace += section->espace;
    Ajouter(regiment->sommes, section->sommes, 1);
    regiment->nbUnites += section->unites.nombre;
    Regiment__calculerCaracteristiques(regiment);
    CalculerPortrait(regiment);
}

// An index outside the list returns null and changes nothing; otherwise the section's space, sums
// and units are subtracted and the caller owns it.
Section* Regiment__retirerSection(Regiment* regiment, int32_t index) {
    Section* s = regiment->sections.retirer(index);
    if (s == nullptr) return nullptr;
    s->regiment = nullptr;
    regiment->espace -= s->espace;
    Ajouter(regiment->sommes, s->sommes, -1);
    regiment->nbUnites -= s->unites.nombre;
    Regiment__calculerCaracteristiques(regiment);
    CalculerPortrait(regiment);
    return s;
}

// The first category-2 unit in section order, then unit order; when there are several, the
// earliest leads.
Unite* Regiment__leader(const Regiment* regiment) {
    for (Section* s : regiment->sections)
        for (Unite* u : s->unites) {
            const TypeUnite* t = TypeDUnite(u->typeUnite);
            if (t && t->categorie == 2) return u;
        }
    return nullptr;
}

// Rebuilt from scratch each time: the first known section's gain is taken as is, then only gains
// of 1 or more that are smaller replace it; siegeSeul is 1 when any section's type has it.
void Regiment__calculerCaracteristiques(Regiment* r) {
    r->pointsAction = -1;
    r->siegeSeul = 0;
    r->couts = TableCouts{};
    for (Section* s : r->sections) {
        const TypeSection* t = TypeDeSection(s->typeSection);
        if (t == nullptr) continue;
        const int32_t g = t->gainPointsAction;
        if (r->pointsAction < 0 || (g >= 1 && g < r->pointsAction)) r->pointsAction = g;
        if (t->siegeSeul != 0) r->siegeSeul = 1;
    }
    // For each cost row, any section whose row holds a negative value makes the whole row -1, -1.
    // Otherwise, for each of the three pairs, a section with a larger T replaces the pair with
    // that T and PA 0; failing that, one with a larger PA replaces it with T 0 and that PA.
    for (int rang = 0; rang < NOMBRE_RANGS_COUT; ++rang) {
        auto& rangee = r->couts[rang];
        for (Section* s : r->sections) {
            const TypeSection* t = TypeDeSection(s->typeSection);
            if (t == nullptr) continue;
            const auto& paires = t->couts[rang];
            bool impossible = false;
            for (const PaireCout& p : paires) impossible = impossible || p.T < 0 || p.PA < 0;
            if (impossible) {
                rangee.fill(PaireCout{-1, -1});
                break;
            }
            for (int p = 0; p < 3; ++p) {
                if (paires[p].T > rangee[p].T)
                    rangee[p] = {paires[p].T, 0};
                else if (paires[p].PA > rangee[p].PA)
                    rangee[p] = {0, paires[p].PA};
            }
        }
        // A pair needing more action points than the regiment has becomes impossible; with no
        // known section, pointsAction stays -1, so every pair becomes -1, -1.
        for (PaireCout& p : rangee)
            if (p.PA > r->pointsAction) p = {-1, -1};
    }
    // The leader's master then changes some costs; these changes come after the action-point
    // check, so their results are not compared with pointsAction.
    const Unite* chef = Regiment__leader(r);
    if (chef == nullptr) return;
    switch (NumeroMaitreUnite(chef->typeUnite)) {
    // Each terrain row's first pair loses one action point, but not below 1.
    case 5:
        for (int rang = COUT_PLAINE; rang <= COUT_RIVIERE; ++rang)
            if (r->couts[rang][0].PA > 1) --r->couts[rang][0].PA;
        break;
    case 120:
        for (PaireCout& p : r->couts[COUT_ATTAQUER]) Diminuer(p.PA);
        break;
    // An impossible first terrain pair becomes T 2, PA 0.
    case 121:
        for (int rang = COUT_PLAINE; rang <= COUT_RIVIERE; ++rang)
            if (r->couts[rang][0].T < 0 || r->couts[rang][0].PA < 0) r->couts[rang][0] = {2, 0};
        break;
    case 122:
        // Forced march's first action points rise by one, only when they are already above 1.
        if (r->couts[COUT_MARCHE_FORCEE][0].PA > 1) ++r->couts[COUT_MARCHE_FORCEE][0].PA;
        break;
    case 123:
        Diminuer(r->couts[COUT_EMBUSCADE][0].T);
        break;
    case 125:
        Diminuer(r->couts[COUT_DEFENSE][0].PA);
        break;
    default:
        break;
    }
}

// All or nothing: the whole regiment must fit; then each section, last first, is detached and sent
// to the reserves, and the regiment, now empty, is freed. It is not taken out of ArmeeJoueur here.
int32_t Regiment__dissoudre(Regiment* regiment) {
    if (regiment->espace > EspaceLibreReserves) {
        Avertissement("Dissolution d'un régiments", "L'espace libre est insuffisant dans la réserve");
        return 0;
    }
    while (regiment->sections.nombre > 0) {
        Section* s = regiment->sections.retirer(regiment->sections.nombre - 1);
        s->regiment = nullptr;
        VersLesReserves(s);
    }
    delete regiment;
    return 1;
}

// Like creerSection, this empties `unites` into the reserve and sums their space and values; the
// free room changes only when the reserve joins the list through ListeReserves__ajouter.
Reserve* creerReserve(int32_t typeUnite, int32_t prix, ListeExtensible<Unite>* unites) {
    Reserve* r = new Reserve;
    r->typeUnite = typeUnite;
    r->prix = prix;
    if (unites)
        while (unites->nombre > 0) {
            Unite* u = unites->retirer(0);
            r->unites.ajouter(u);
            r->espace += u->espace;
            Ajouter(r->sommes, *u, 1);
        }
    return r;
}

// The unit's room comes out of EspaceLibreReserves, so this is for reserves already in the list.
void Reserve__ajouterUnite(Reserve* reserve, Unite* unite) {
    reserve->unites.ajouter(unite);
    reserve->espace += unite->espace;
    Ajouter(reserve->sommes, *unite, 1);
    EspaceLibreReserves -= unite->espace;
}

// Mode 0 takes the last unit. Mode 1 takes the one whose experience is nearest `experience`, with
// the last as the first candidate. Other modes or an empty reserve return none. With experiences
// 10, 30 and 20 sought at 25, the last (gap 5) is kept, since 30 is not strictly nearer.
Unite* Reserve__retirerUnite(Reserve* reserve, int32_t mode, int32_t experience) {
    const int32_t n = reserve->unites.nombre;
    if (n == 0 || (mode != 0 && mode != 1)) return nullptr;
    int32_t choisi = n - 1;
    if (mode == 1) {
        // Gaps are taken in 64 bits so the difference of two 32-bit values cannot overflow.
        int64_t meilleur = std::llabs(int64_t{reserve->unites[choisi]->experience} - experience);
        for (int32_t i = 0; i < n; ++i) {
            const int64_t ecart = std::llabs(int64_t{reserve->unites[i]->experience} - experience);
            if (ecart < meilleur) {
                meilleur = ecart;
                choisi = i;
            }
        }
    }
    Unite* u = reserve->unites.retirer(choisi);
    reserve->espace -= u->espace;
    Ajouter(reserve->sommes, *u, -1);
    EspaceLibreReserves += u->espace;
    return u;
}

// The sold unit leaves as in Reserve__retirerUnite, giving its room back, and is freed; the
// reserve's price is paid; nothing happens when no unit is picked.
void Reserve__vendreUnite(Reserve* reserve, int32_t mode, int32_t experience) {
    Unite* u = Reserve__retirerUnite(reserve, mode, experience);
    if (u == nullptr) return;
    delete u;
    ChangerOr(reserve->prix);
}

// Gold is checked first, then room for the new unit; either refusal warns and changes nothing.
void Reserve__acheterUnite(Reserve* reserve) {
    if (OrJoueur < reserve->prix) {
        AvertirOrManquant(reserve->prix - OrJoueur);
        return;
    }
    Unite* u = creerUniteNeuve(reserve->typeUnite);
    if (u->espace > EspaceLibreReserves) {
        char texte[256];
        Localisation__Texte(texte, sizeof texte, TextesInterface[115], "");
        Avertissement(TextesInterface[80], "%s", texte);
        delete u;
        return;
    }
    Reserve__ajouterUnite(reserve, u);
    ChangerOr(-reserve->prix);
}

// Any previous army is freed with all its regiments, sections and units.
void Armee__creer() {
    delete ArmeeJoueur;
    ArmeeJoueur = new Armee;
}

void Armee__liberer() {
    delete ArmeeJoueur;
    ArmeeJoueur = nullptr;
}

Regiment* Armee__chercherRegiment(int32_t id) {
    if (ArmeeJoueur == nullptr) return nullptr;
    for (Regiment* r : *ArmeeJoueur)
        if (r->id == id) return r;
    return nullptr;
}

// The smallest id not in use: 1 when regiments 0 and 2 exist, 0 with no army.
int32_t Armee__nouvelId() {
    for (int32_t id = 0;; ++id)
        if (Armee__chercherRegiment(id) == nullptr) return id;
}

void ListeReserves__creer() {
    delete ListeReservesJoueur;
    ListeReservesJoueur = new ListeReserves;
}

void ListeReserves__liberer() {
    delete ListeReservesJoueur;
    ListeReservesJoueur = nullptr;
}

// The list is created when needed, and the reserve's whole space is taken from the free room at
// once.
void ListeReserves__ajouter(Reserve* reserve) {
    if (ListeReservesJoueur == nullptr) ListeReserves__creer();
    ListeReservesJoueur->ajouter(reserve);
    EspaceLibreReserves -= reserve->espace;
}

// The reserve returned belongs to the caller, and its room goes back to the free room.
Reserve* ListeReserves__retirer(int32_t index) {
    if (ListeReservesJoueur == nullptr) return nullptr;
    Reserve* r = ListeReservesJoueur->retirer(index);
    if (r) EspaceLibreReserves += r->espace;
    return r;
}

// The first reserve of that type in list order, or none.
Reserve* ListeReserves__chercherReserve(int32_t typeUnite) {
    if (ListeReservesJoueur == nullptr) return nullptr;
    for (Reserve* r : *ListeReservesJoueur)
        if (r->typeUnite == typeUnite) return r;
    return nullptr;
}

// Adds a reserve for each unit type that has a variable, is not of category 2 and has no reserve
// yet; when RestrictionsCatalogue is non-zero, the variable must also be non-zero.
void ListeReserves__ameliorer() {
    if (!Catalogue) return;
    for (int32_t u = 0; u < Catalogue->nombreTypesUnites; ++u) {
        const TypeUnite& t = Catalogue->typesUnites[u];
        if (t.categorie == 2 || t.variable == nullptr) continue;
        if (RestrictionsCatalogue != 0 && *t.variable->valeur == 0) continue;
        if (ListeReserves__chercherReserve(u) != nullptr) continue;
        // Priced by the unit type's own master.
        const int32_t p = t.numeroMaitre >= 0 && t.numeroMaitre < static_cast<int32_t>(PrixParType.size())
                              ? PrixParType[t.numeroMaitre]
                              : 0;
        // 10% off per NiveauCommerce level, in integer arithmetic: a base of 250 at level 2 gives
        // 250 - 5000/100 = 200.
        Reserve* r = creerReserve(u, p - (p * NiveauCommerce * 10) / 100, nullptr);
        if (r == nullptr) Erreur_Fatale("ListeReserves__ameliorer()", "creerReserve() n'a pas créé de réserve");
        ListeReserves__ajouter(r);
    }
}

// Only under RestrictionsCatalogue 1: each reserve whose type's variable is zero sets that type's
// category to 0 in the catalogue itself, and Section__coutCreation then treats a shortfall of it
// as impossible.
void ListeReserves__bloquerTypes() {
    if (!Catalogue || RestrictionsCatalogue != 1 || ListeReservesJoueur == nullptr) return;
    for (Reserve* r : *ListeReservesJoueur)
        if (r->typeUnite >= 0 && r->typeUnite < Catalogue->nombreTypesUnites) {
            TypeUnite& t = Catalogue->typesUnites[r->typeUnite];
            if (t.variable && *t.variable->valeur == 0) t.categorie = 0;
        }
}

// The highest experience of any unit in the reserves; 0 when there are none or none is above 0.
int32_t ListeReserves__experienceMaximum() {
    int32_t m = 0;
    if (ListeReservesJoueur)
        for (Reserve* r : *ListeReservesJoueur)
            for (Unite* u : r->unites)
                if (u->experience > m) m = u->experience;
    return m;
}
