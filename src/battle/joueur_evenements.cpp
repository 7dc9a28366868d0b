/*
 * Plays, one frame at a time, the events that master tables attach to an object's animation:
 * visual events emit particles, and concrete events strike, shoot, sound or cast. PlayerEvenement
 * moves the object's event counter on by one frame, finds that frame's two event lists by
 * animation and direction, and walks them side by side through Visuel and Concret. Concret may
 * consume the following concrete event as a modifier, such as poison or fire. Ranged attacks go
 * through Tir, which cycles over the object's enemy list with Suivant, and EvenementAnimationMort
 * turns corpses on that list into raised units.
 */
#include "battle/joueur_evenements.h"

#include <set>
#include <utility>

#include "battle/coups.h"
#include "battle/formations.h"
#include "battle/humains.h"
#include "battle/machines.h"
#include "battle/projectiles.h"
#include "battle/sorts_actions.h"
#include "campaign/variables.h"
#include "editors/evenements.h"
#include "foundation/erreurs.h"
#include "foundation/son.h"
#include "platform/hasard.h"
#include "scene/eclairs.h"
#include "scene/particules.h"
#include "shell/demarrage.h"
#include "shell/trame.h"
#include "world/batiments.h"
#include "world/grilles.h"
#include "world/maitres.h"
#include "world/mort.h"
#include "world/niveau.h"
#include "world/objets.h"

// Player statistics: AttaquesJoueur and AttaquesAvantageJoueur grow in Tir on the player's plain
// archer shots, the second one when the shot had height, a fortification or an air target.
int32_t SortsLancesJoueur = 0;
int32_t AttaquesJoueur = 0;
int32_t AttaquesAvantageJoueur = 0;

namespace {

// Side of the square battle map in cells; cell (x, y) is x + N * y in every grid.
constexpr int N = TAILLE_UNIVERS;
constexpr int FAMILLE_PROJECTILE = 4, FAMILLE_CADAVRE = 13;
constexpr int CLASSE_MAGICIEN = 0, CLASSE_GUERRIER = 3, CLASSE_ARCHER = 4, CLASSE_DEMON = 7, CLASSE_CATAPULTE = 9,
              CLASSE_ANGE = 21, CLASSE_FORTIFICATION = 25;

bool SurCarte(int x, int y) { return x >= 0 && y >= 0 && x < N && y < N; }

Objet* ObjetVivant(int i) {
    if (i < 1 || i >= NOMBRE_OBJETS || TableObjets[i].noeudListe == nullptr) return nullptr;
    return &TableObjets[i];
}

// A question box per cause and value, once: a frame that repeats the fault every tick would
// otherwise flood the player.
bool PremiereFois(int cause, int valeur) {
    // The set lives for the whole run; the insert reports whether the pair was new.
    static std::set<std::pair<int, int>> vus;
    return vus.insert({cause, valeur}).second;
}

// Unlike the impact emitters, x and y are passed on unchanged, so callers give screen positions; a
// null effect is skipped.
void Emettre(EffetParticule* effet, int plan, int x, int y, int dx, int dy) {
    if (effet == nullptr) return;
    switch (plan) {
        case 0: Particules_Emission(effet, PlanParticules0.data(), CAPACITE_PLAN_PARTICULES, &NombreParticules0, x, y, 0, dx, dy, -1); break;
        case 1: Particules_Emission(effet, PlanParticules1.data(), CAPACITE_PLAN_PARTICULES, &NombreParticules1, x, y, 1, dx, dy, -1); break;
        case 2: Particules_Emission(effet, PlanParticules2.data(), CAPACITE_PLAN_PARTICULES, &NombreParticules2, x, y, 2, dx, dy, -1); break;
        default: break;
    }
}

bool Sang(const EffetParticule* e) {
    return e != nullptr && (e == EffetSang1 || e == EffetSang2 || e == EffetSang3 || e == EffetSang4);
}

void Visuel(Objet& o, EvenementVisuel& v, int origineX, int origineY) {
    // The event's offset from the frame origin, in screen pixels.
    const int px = origineX + v.ecartX, py = origineY + v.ecartY;
    switch (v.plan) {
        case 0:
            if (ControleParental) return;
            if (o.typeMaitre == 368) {
                // Master 368 places its events from its own pixel position rather than from the
                // frame origin.
                Emettre(v.effet, 0, o.pixelX + v.ecartX - ReperePixelX, o.pixelY + v.ecartY - ReperePixelY, v.directionX,
                        v.directionY);
                return;
            }
            // Any of the four blood effects is swapped for a random one of them on every play, so
            // the stored pick keeps changing.
            if (Sang(v.effet)) {
                EffetParticule* const sangs[4] = {EffetSang1, EffetSang2, EffetSang3, EffetSang4};
                v.effet = sangs[Hasard_Visuel() & 3];   // the record keeps the choice
            }
            // Master 18 shows no plan-0 effects, though the blood pick above still happens.
            if (o.typeMaitre != 18) Emettre(v.effet, 0, px, py, v.directionX, v.directionY);
            return;
        case 1:
            // Master 371 shows only its two blessing effects; anything else on plan 1 is dropped.
            if (o.typeMaitre == 371) {
                if (v.effet != nullptr && v.effet == EffetBenediction) {
                    Emettre(v.effet, 1, px, py, v.directionX, v.directionY);
                    // Column segments go every 64 pixels above the point: at o.y = 10, 240 / 64 +
                    // 1 gives 4.
                    const int n = o.y * 24 / 64 + 1;
                    for (int k = 1; k <= n; ++k) Emettre(EffetBenedictionFin, 1, px, py - 64 * k, v.directionX, v.directionY);
                } else if (v.effet != nullptr && v.effet == EffetBenediction2) {
                    // The screen point is turned back into a map cell, and the second blessing
                    // effect shows, one layer up and offset, only over a cell held on the ground
                    // or air grid.
                    const int cx = px / 24 + RepereX, cy = py / 24 + RepereY;
                    if (!SurCarte(cx, cy)) return;
                    const int i = cx + N * cy;
                    if ((GrilleUnites && GrilleUnites[i] != 0) || (GrilleAir && GrilleAir[i] != 0))
                        Emettre(v.effet, 2, px + 5, py - 12, v.directionX, v.directionY);
                }
                return;
            }
            if (o.typeMaitre == 368) {
                // Its own pixel position, placed on the screen like its plan-0 events.
                Emettre(v.effet, 1, o.pixelX + v.ecartX - ReperePixelX, o.pixelY + v.ecartY - ReperePixelY, v.directionX,
                        v.directionY);
                return;
            }
            Emettre(v.effet, 1, px, py, v.directionX, v.directionY);
            return;
        case 2: Emettre(v.effet, 2, px, py, v.directionX, v.directionY); return;
        default: return;
    }
}

// The next entry of the enemy list, going back to entry 0 after dernierEnnemi; null when the entry
// names no object.
Objet* Suivant(const Objet& o, int& entree) {
    // An object with no list, or with a negative last index, gives no target.
    if (o.listeEnnemis == nullptr || o.dernierEnnemi < 0) return nullptr;
    // At most 40 entries are read, even when dernierEnnemi is larger.
    const int fin = o.dernierEnnemi < 40 ? o.dernierEnnemi : 39;
    if (entree > fin) entree = 0;
    // The entry is used up even when it names no live object, so a dead entry costs the caller a
    // shot; with only entries 0 and 1, nine calls name them 0, 1, 0, 1 and so on.
    return ObjetVivant(o.listeEnnemis[entree++]);
}

void Tireur(const Objet& o) {
    // Stamps the projectile at ProjectileQueue with the shooter's index, level and damage per
    // level.
    if (Projectile* p = ProjectileQueue) {
        p->tireur = o.indice;
        p->niveau = o.niveau;
        p->degatsParNiveau = o.degatsParNiveau;
    }
}

int Altitude(int x, int y) {
    if (GrilleAltitude == nullptr || !SurCarte(x, y)) return 0;
    // Altitude is kept per 4 by 4 block of cells in a grid 32 blocks wide: cell (9, 5) reads entry
    // 1 * 32 + 2 = 34.
    return GrilleAltitude[(y / 4) * 32 + x / 4];
}

// The shot of kind 3; true when it consumed the following event.
bool Tir(Objet& o, const EvenementConcret& e, const EvenementConcret* suivant, int h) {
    Objet* pc = ObjetVivant(o.cible);
    if (pc == nullptr) return false;
    Objet& c = *pc;
    // An engine's shot does not land at its own feet: a target come inside its minimum reach is
    // not fired on.
    if (Objet__TropPres(o, c)) return false;
    // Aim point: the target's cell plus half its size in pixels.
    const int ht = 12 * c.taille;
    switch (o.classe) {
        case CLASSE_ARCHER: {
            int f = 0, a = 0;
            // An archer standing on a fortification cell of GrilleSelection adds twice its damage
            // and shows icon 4.
            if (GrilleSelection != nullptr && SurCarte(o.x, o.y)) {
                const Objet* fort = ObjetVivant(GrilleSelection[o.x + N * o.y]);
                if (fort != nullptr && fort->classe == CLASSE_FORTIFICATION) {
                    f = 2 * o.degats;
                    o.icone = 4;
                    o.ageIcone = 0;
                }
            }
            // Height over the target adds half the damage per level of difference, and the icon
            // then shows that difference in place of 4: damage 10, standing 2 levels higher on a
            // fortification, gives 10 + 10 + 20 = 40.
            const int d = Altitude(o.x, o.y) - Altitude(c.x, c.y);
            if (d > 0) {
                a = d * o.degats / 2;
                o.icone = d;
                o.ageIcone = 0;
            }
            const int degats = o.degats + a + f;
            // Masters 16, 27 and 264 fire a volley of 9 shots from 48 pixels ahead in their
            // facing, cycling over the enemy list instead of aiming at the current target.
            if (o.typeMaitre == 16 || o.typeMaitre == 27 || o.typeMaitre == 264) {
                static const int decalage[8][2] = {{0, -48}, {48, -48}, {48, 0}, {48, 48},
                                                   {0, 48},  {-48, 48}, {-48, 0}, {-48, -48}};
                const int dir = o.direction & 7;
                const int lx = o.x * 24 + h + decalage[dir][0], ly = o.y * 24 + h + decalage[dir][1];
                int entree = 0;
                for (int n = 0; n < 9; ++n) {
                    Objet* t = Suivant(o, entree);
                    if (t == nullptr) continue;
                    ProjectileLancer(lx, ly, t->x * 24 + 12 * t->taille, t->y * 24 + 12 * t->taille, 0, t->couche, 0,
                                     degats, 0);
                    Tireur(o);
                }
                return false;
            }
            if (o.armee == 0) {
                ++AttaquesJoueur;
                if (a != 0 || f != 0 || c.couche == 2) ++AttaquesAvantageJoueur;
            }
            int variante = 0;
            // The following event picks the variant: type 1 poisons while NiveauPoisonArmes is
            // set, and type 5 sets fire while NiveauProjectilesEnflammes is set.
            if (suivant != nullptr && suivant->type == 1 && NiveauPoisonArmes != 0) variante = 1;
            else if (suivant != nullptr && suivant->type == 5 && NiveauProjectilesEnflammes != 0) variante = 5;
            ProjectileLancer(o.x * 24 + h, o.y * 24 + h, c.x * 24 + ht, c.y * 24 + ht, 0, c.couche, 0, degats, variante);
            Tireur(o);
            // Whatever event follows is consumed, even when it gave no variant.
            return suivant != nullptr;
        }
        case CLASSE_DEMON: {
            // Only master 36 shoots: three shots of 100 damage from the event cell at enemy-list
            // entries.
            if (o.typeMaitre != 36) return false;
            const int s = o.taille / 2;
            int entree = 0;
            for (int n = 0; n < 3; ++n) {
                Objet* t = Suivant(o, entree);
                if (t == nullptr) continue;
                ProjectileLancer((o.x + e.caseX + s) * 24, (o.y + e.caseY + s) * 24, (t->x + s) * 24, (t->y + s) * 24, 0,
                                 t->couche, 2, 100, 1);
                Tireur(o);
            }
            return false;
        }
        case CLASSE_CATAPULTE: {
            static const int depart[16][2] = {{16, 24}, {16, 24}, {0, 24},   {16, 32},  {16, 24},  {0, 16},
                                              {0, -16}, {-8, -24}, {16, -24}, {48, -24}, {32, -16}, {24, 24},
                                              {16, 24}, {16, 32},  {24, 24},  {16, 24}};
            const int dir = o.direction & 15;
            int vx = 0, vy = 0;
            // Catapulte__PointVise gives the landing point, and the launch point is offset by one
            // of 16 facings.
            Catapulte__PointVise(c, &vx, &vy);
            ProjectileLancer((o.x + e.caseX) * 24 + depart[dir][0], (o.y + e.caseY) * 24 + depart[dir][1], vx, vy, 0,
                             c.couche, 18, 100, 0);
            // Only the shooter is stamped here, not its level or damage per level.
            if (ProjectileQueue) ProjectileQueue->tireur = o.indice;
            return false;
        }
        case CLASSE_ANGE: {
            int entree = 0;
            for (int n = 0; n < 3; ++n) {
                Objet* t = Suivant(o, entree);
                if (t == nullptr) continue;
                // Two bolts for each enemy-list entry, starting from above the angel.
                for (int b = 0; b < 2; ++b) Eclair__Creation(o.x * 24 + h + 8, o.y * 24 + h - 36, 4, t->indice, o.indice);
            }
            return false;
        }
        default: return false;
    }
}

// Plays one concrete event; true when it consumed the following one.
bool Concret(Objet& o, const EvenementConcret& e, const EvenementConcret* suivant, int h) {
    // The event acts on a cell offset from the object's own; the target's layer decides which grid
    // is read there, and t is the object holding that cell, or 0.
    const int cx = o.x + e.caseX, cy = o.y + e.caseY;
    if (!SurCarte(cx, cy)) return false;
    // Only type 8, a sound, plays without a target.
    if (o.cible < 1 && e.type != 8) return false;
    int t = 0;
    if (o.cible >= 1) {
        const Objet* c = ObjetVivant(o.cible);
        if (c == nullptr && e.type != 8) return false;   // a target that is gone is struck no more
        const int32_t* grille = c != nullptr && c->couche == 2 ? GrilleAir : GrilleUnites;
        t = c != nullptr && grille ? grille[cx + N * cy] : 0;
    }
    switch (e.type) {
        case 0:
            // Special attack on the object holding the cell, given half the object's size.
            if (t != 0) EvenementAttaqueSpeciale(t, &o, &e, o.taille / 2.0);
            return false;
        case 2: EvenementAnimationMort(&o); return false;
        case 3: return Tir(o, e, suivant, h);
        // Melee is passed t even when it is 0.
        case 5: EvenementCoupMelee(t, &o, &e); return false;
        case 6: {
            if (t == 0) return false;
            int mode = 0;
            bool consomme = false;
            // A following type 1 or type 5 event becomes the blow's mode and is consumed; type 1
            // poisons only while NiveauPoisonArmes is set, and type 5 always applies.
            if (suivant != nullptr && suivant->type == 1) {
                mode = NiveauPoisonArmes != 0 ? 1 : 0;
                consomme = true;
            } else if (suivant != nullptr && suivant->type == 5) {
                mode = 5;
                consomme = true;
            }
            EvenementDegats(t, &o, mode);
            return consomme;
        }
        // One of four sounds, picked at random.
        case 8: Son__JoueEnPosition(e.sons[Hasard_Visuel() & 3], o.x, o.y); return false;
        case 9:
            // A dying caster, or one whose secondary order is 3, casts nothing.
            if (o.mourant == 0 && o.ordreSecondaire != 3) Sort__ActionEvenement(&o, &e);
            return false;
        default: return false;
    }
}

}  // namespace

int PlayerEvenement(Objet* po) {
    if (po == nullptr) return -1;
    Objet& o = *po;
    // Projectiles play animation 0 unless their secondary order is 3.
    if (o.famille == FAMILLE_PROJECTILE && o.ordreSecondaire != 3) o.animation = 0;
    // compteurEvenement is the last frame whose events were played, so reaching image leaves
    // nothing new to play.
    if (o.compteurEvenement >= o.image) return -1;
    if (o.animation < 0 || o.animation >= NOMBRE_ANIMATIONS) {
        // Nothing can be read for it: reported once for the master, and nothing is played.
        if (o.animation == -1 && PremiereFois(0, o.typeMaitre))
            Erreur_Question("PlayerEvenement", "Animation à -1 pour objet de type %d", o.typeMaitre);
        return -1;
    }
    if (o.animations == nullptr || o.image >= o.animations[o.animation].images) return -1;

    // While casting, the target becomes the spell's, with animation 12 for action 15 and 13
    // otherwise; a spell target of -1 means the caster itself.
    if (o.enIncantation == 1) {
        o.cible = o.cibleSort;
        o.animation = o.action == 15 ? 12 : 13;
        if (o.cibleSort == -1) {
            o.cible = o.indice;
        } else if (const Objet* c = ObjetVivant(o.cibleSort)) {
            // Objet__OrientationCible works on ObjetCourant and its next cell, so both point at
            // the spell target for the call and are restored afterwards.
            const int px = o.prochaineCaseX, py = o.prochaineCaseY;
            o.prochaineCaseX = c->x;
            o.prochaineCaseY = c->y;
            Objet* courant = ObjetCourant;
            ObjetCourant = &o;
            Objet__OrientationCible();
            ObjetCourant = courant;
            o.prochaineCaseX = px;
            o.prochaineCaseY = py;
        }
    }

    // One frame per call: with image 3 and the counter at 1, frame 2 is played.
    ++o.compteurEvenement;
    const int images = o.animations[o.animation].images;
    // Casting ends once the counter reaches the last frame but one.
    if (o.enIncantation == 1 && o.compteurEvenement >= images - 1) {
        o.enIncantation = 0;
        o.action = 0;
    }

    if (o.typeMaitre < 0 || o.typeMaitre >= NOMBRE_TYPES_MAITRES) return -1;
    const TableEvenements* table = TableMaitres[o.typeMaitre].evenements;
    const int a = o.animation, f = o.compteurEvenement;
    if (o.direction < 0 || o.direction >= o.animations[a].directions) return -1;
    // The table keeps the sizes it was read with; nothing past them is read.
    if (table == nullptr || table->animations[a] == nullptr || o.direction >= table->directions[a] || f < 0 ||
        f >= table->images[a])
        return -1;
    const EvenementsImage* images_ = table->animations[a][o.direction];
    if (images_ == nullptr) return -1;
    // Where the frame's events play: the turn towards a spell's target above moves nothing.
    static const int origines[5][2] = {{8, 0}, {20, 12}, {32, 24}, {44, 36}, {56, 48}};
    // Sizes 0 to 4 shift the origin and set h to 12 pixels per size step; larger sizes get
    // neither.
    const bool petit = o.taille >= 0 && o.taille <= 4;
    const int ox = petit ? origines[o.taille][0] : 0, oy = petit ? origines[o.taille][1] : 0;
    // The origin in screen pixels: the cell relative to the camera cell, plus the object's own
    // pixel offset.
    const int origineX = (o.x - RepereX) * 24 + o.decalageX + ox;
    const int origineY = (o.y - RepereY) * 24 + o.decalageY + oy;
    const int h = petit ? 12 * o.taille : 0;
    EvenementVisuel* v = images_[f].visuels;
    const EvenementConcret* c = images_[f].concrets;
    // Both lists are walked together, one visual and one concrete event per round, until both end.
    while (v != nullptr || c != nullptr) {
        if (v != nullptr) {
            Visuel(o, *v, origineX, origineY);
            v = v->suivant;
        }
        if (c != nullptr) {
            const EvenementConcret* suivant = c->suivant;
            // When a concrete event consumed its follower, the walk skips that follower.
            if (Concret(o, *c, suivant, h) && suivant != nullptr) suivant = suivant->suivant;
            c = suivant;
        }
    }
    // Always returns -1.
    return -1;
}

void EvenementAnimationMort(Objet* po) {
    if (po == nullptr) return;
    Objet& o = *po;
    // Only magicians and archers doing action 4 raise the dead.
    if ((o.classe != CLASSE_MAGICIEN && o.classe != CLASSE_ARCHER) || o.action != 4) return;
    if (o.listeEnnemis == nullptr) return;
    // Units raised for the player join army 5.
    const int armee = o.armee == 0 ? 5 : o.armee;
    // Only the entries the list holds now: older ones may name corpses long gone.
    const int fin = o.dernierEnnemi < 40 ? o.dernierEnnemi : 39;
    for (int i = 0; i <= fin; ++i) {
        Objet* corps = ObjetVivant(o.listeEnnemis[i]);
        if (corps == nullptr || corps->famille != FAMILLE_CADAVRE || corps->ordreSecondaire == 4) continue;
        const int cx = corps->x, cy = corps->y;
        // Only bodies on an empty unit cell are raised: a warrior-class body gives master 267 and
        // an archer-class body gives 265, while any other class is reported once.
        if (SurCarte(cx, cy) && GrilleUnites != nullptr && GrilleUnites[cx + N * cy] == 0) {
            const int mort = corps->maitreCadavre();
            const int classe = mort >= 0 && mort < NOMBRE_TYPES_MAITRES ? TableMaitres[mort].classe : -1;
            int maitre = -1;
            if (classe == CLASSE_GUERRIER) maitre = 267;
            else if (classe == CLASSE_ARCHER) maitre = 265;
            else if (PremiereFois(1, classe))
                Erreur_Question("Animation Mort", "Attention classe non prise en compte : %d", classe);
            if (maitre != -1) {
                if (const int n = Unite__CreationSeule(maitre, armee, cx, cy, o.direction))
                    Groupe__Initialise(TableObjets[n].groupe);
            }
        }
        // Every corpse read here is removed, whether it was raised or not.
        Objet__Mort(corps->indice, 3);
    }
}
