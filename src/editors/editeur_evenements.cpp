/*
 * Runs the event editor. The modder picks a master from a family picker, then one of its
 * animations, then places events on each frame and position of that animation. Concrete events go
 * on grid cells relative to the object's footprint, and visual particle effects go at pixel
 * offsets from its centre. EdEvenementBoucle runs the pages in turn (EdEvenementChoixObjet,
 * EdEvenementPreparer, EdEvenementEdition), and they pass their choices through the globals below.
 * Each page loops over input, drawing and Tour() under an EcranEntier clip. Unsaved work is found
 * by comparing a text Signature of a master's events with the one noted when it was first shown or
 * last saved.
 */
#include "editors/editeur_evenements.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "campaign/gestion_armee.h"
#include "editors/editeurs.h"
#include "editors/evenements.h"
#include "editors/saisie_modale.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/objetsgfx.h"
#include "foundation/sprites.h"
#include "foundation/texte.h"
#include "platform/fichiers.h"
#include "platform/plateforme.h"
#include "platform/temps.h"
#include "scene/particules.h"
#include "scene/particules_effets.h"
#include "world/maitres.h"

// The picker's first row on view, moved along the list as the page scrolls; nullptr outside the
// picker page.
NoeudChoixObjet* ListeChoixObjet = nullptr;
// The master being edited; -1 from the picker ends EdEvenementBoucle.
int16_t MaitreEdite = -1;
// The gfx id of the edited animation; -1 sends EdEvenementBoucle back to the picker.
int16_t GfxAnimationEditee = -1;
// Set by EdEvenementPreparer from the clicked animation, together with its frame and position
// counts below.
int16_t AnimationEditee = 0;
int16_t NbImagesEditees = 0;
int16_t NbPositionsEditees = 0;
// 1 while EdEvenementBoucle runs, 0 after.
int32_t ModeEditionEvenements = 0;
// The concrete event type in hand; -1 (or any value out of range) makes a grid click place the
// visual effect EffetChoisi instead.
int32_t IconeChoisie = -1;
// Filled with snprintf, so a longer effect name is cut to 51 characters.
char EffetChoisi[52] = "";
// Given to the next visual event placed; PlanCourant is kept in 0..2 wherever it changes.
int32_t DirectionXCourante = 0, DirectionYCourante = 0, PlanCourant = 0;
// The effect list row of the effect in hand, stored in each visual event placed; -1 once an icon
// is chosen.
int32_t MarqueurCourant = 0;
// The grid cell of the footprint's top-left corner, set by Placer when a master is picked.
int32_t ObjetEditeCaseX = 4, ObjetEditeCaseY = 4;

// Indexed by animation number; EdEvenementEdition falls back to entry 0 for an index outside
// 0..20.
const char* const NomsAnimationsEditeur[21] = {
    "Deplacement", "Attaque ratee", "Attaque reussie", "Defense ratee", "Defense reussie", "Surplace",
    "Animation speciale", "Vol", "Decoller", "Atterrir", "S'ecraser", "Sort special (en l'air)",
    "Sort par invocation(au sol)", "Sort par projection(au sol)", "Augmenter la puissance", "Charge cavalerie",
    "Commencer la charge", "Vorpale", "Mort", "Mort violente", "Apparition"};

namespace {

// Written to every byte of the two-byte pixels by Remplir.
constexpr uint8_t FOND = 74;
// CURSEUR and TUILE_GRILLE are sprite ids; CASE is a grid cell's side in pixels.
constexpr int CURSEUR = 19;
constexpr int TUILE_GRILLE = 28;
constexpr int CASE = 24;

// The family of each row of the picker; -1: the row has none.
constexpr int FamillesChoix[] = {0, 1, 2, 3, 4, 5, 6, -1, -1, -1, 10, 11, 12, 13, 18, 19, 20, 21};
// Row k of this table and of FamillesChoix is drawn at y 24 + 16k in the picker's right column.
const char* const NomsFamillesChoix[] = {"Humains", "Bâtiment", "Decors", "Arbres", "Projectiles",
                                         "Machines de guerre", "Dragon", "Cochon", "Cochon M", "Bonus",
                                         "Porte", "Generateur", "Teleporteur", "Cadavre", "Leviathan",
                                         "Geant", "Creneau", "Ange"};
// Must match the length of both tables above.
constexpr int LIGNES_FAMILLES = 18;

// The editor's own icons.
struct Icones {
    // One sprite's bytes per event type; an empty vector means not loaded, and the icon is then
    // drawn as a square.
    std::vector<uint8_t> sprites[NOMBRE_TYPES_EVENEMENTS];
    // Set on a type's first failed load, so each type is warned about once per run.
    bool signale[NOMBRE_TYPES_EVENEMENTS] = {};
};
Icones& IconesEditeur() {
    static Icones icones;
    return icones;
}

// The buffer holds two bytes per pixel, hence the factor 2; nothing is done before a buffer
// exists.
void Remplir() {
    if (EcranTampon) std::memset(EcranTampon, FOND, static_cast<size_t>(LargeurEcran) * HauteurEcran * 2);
}

// A lit row, button or quarter: a dark ground its words are drawn over, so that they stand out.
void Surligner(int x, int y, int hauteur, int largeur) { Texte__FondSelection(x, y, largeur, hauteur); }

// The clip of the whole screen for the life of a page.
class EcranEntier {
  public:
    // Keeps the current destination and opens its clip to the whole screen; the destructor puts
    // back only the four clip edges. Copying is deleted so that each object restores the clip
    // once.
    EcranEntier() : ancien_(EcranDestination) {
        EcranDestination.clipHaut = 0;
        EcranDestination.clipGauche = 0;
        EcranDestination.clipBas = HauteurEcran;
        EcranDestination.clipDroite = LargeurEcran;
    }
    ~EcranEntier() {
        EcranDestination.clipHaut = ancien_.clipHaut;
        EcranDestination.clipGauche = ancien_.clipGauche;
        EcranDestination.clipBas = ancien_.clipBas;
        EcranDestination.clipDroite = ancien_.clipDroite;
    }
    EcranEntier(const EcranEntier&) = delete;
    EcranEntier& operator=(const EcranEntier&) = delete;

  private:
    EcranSprite ancien_;
};

// Presents the frame and takes one message; false when the program is to end.
bool Tour() {
    // The turn's deadline is 33 ticks from now.
    Plateforme_Echeance(Temps_Ticks() + 33);   // headless: the clock stops at each turn's frame
    // The cursor is drawn after the page so it lies over everything.
    Sprite__Affiche(CURSEUR, SourisX, SourisY, 0);
    Ecran_Affichage();
    int code = 0;
    // A negative result ends the page; 0 (no message read) adds a wait before the next turn.
    const int lu = EcranModal__Message(&code);
    if (lu < 0 || QuitterJeu) return false;
    if (lu == 0) Message_AttendreJusqua(20);
    return true;
}

// Echap, Clic and ClicDroit clear the flag they read, so a press is seen by the first caller in a
// turn only and every later call returns false.
bool Echap() {
    if (!ToucheEchap) return false;
    ToucheEchap = 0;
    return true;
}

bool Clic() {
    if (!ClicGauche) return false;
    ClicGauche = 0;
    return true;
}

bool ClicDroit() {
    if (!ClicDroitEtat) return false;
    ClicDroitEtat = 0;
    return true;
}

// Both bounds are inclusive on both axes.
bool Dans(int x0, int y0, int x1, int y1) { return SourisX >= x0 && SourisX <= x1 && SourisY >= y0 && SourisY <= y1; }

// The footprint's side in cells; 0 for an index out of range, so no cell is reserved and no centre
// offset is added.
int Taille(int maitre) { return maitre >= 0 && maitre < NOMBRE_TYPES_MAITRES ? TableMaitres[maitre].taille : 0; }

// The screen point of the edited object's footprint centre (and of its picture).
void CentreObjet(int maitre, int* x, int* y) {
    *x = GRILLE_EDITEUR_X + CASE * ObjetEditeCaseX + 12 * Taille(maitre);
    *y = GRILLE_EDITEUR_Y + CASE * ObjetEditeCaseY + 12 * Taille(maitre);
}

// -1 for an index out of range; otherwise the gfx id held in the animation's table at the master's
// index.
int GfxAnimation(int maitre, int animation) {
    if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES || animation < 0 || animation >= NOMBRE_ANIMATIONS) return -1;
    return (*TablesObjetGfxAnimations[static_cast<size_t>(animation)])[static_cast<size_t>(maitre)];
}

// Gives plane 0, 1 or 2's particle array and its counter through nombre; any other plane gives
// nullptr for both, and the callers then emit nothing.
Particule* Plan(int plan, int16_t** nombre) {
    switch (plan) {
        case 0: *nombre = &NombreParticules0; return PlanParticules0.data();
        case 1: *nombre = &NombreParticules1; return PlanParticules1.data();
        case 2: *nombre = &NombreParticules2; return PlanParticules2.data();
        default: *nombre = nullptr; return nullptr;
    }
}

// Only the counters are reset; the arrays keep their data but are read up to the counters.
void ViderPlans() {
    NombreParticules0 = NombreParticules1 = NombreParticules2 = 0;
    NombreParticulesTotal = 0;
}

// Bytes compared as signed; of two names equal over the shorter length the longer goes after.
bool Apres(const char* a, const char* b) {
    // "ab" against "abc" returns false and "abc" against "ab" returns true; a byte above 127 (such
    // as an accented letter) is negative as signed, so it sorts before every ASCII letter.
    for (;; ++a, ++b) {
        if (*a == 0 || *b == 0) return *a != 0 && *b == 0;
        const auto ca = static_cast<signed char>(*a), cb = static_cast<signed char>(*b);
        if (ca != cb) return ca > cb;
    }
}

// The node rang steps after n; nullptr when the list is shorter or rang is negative, because rang
// is then never 0.
NoeudChoixObjet* Noeud(NoeudChoixObjet* n, int rang) {
    for (; n && rang > 0; --rang) n = n->suivant;
    return rang == 0 ? n : nullptr;
}

// Masters with a footprint of up to 2 cells are put at cell (4,5), larger ones at (3,5).
void Placer(int maitre) {
    ObjetEditeCaseX = Taille(maitre) <= 2 ? 4 : 3;
    ObjetEditeCaseY = 5;
}

template <typename E>
int Longueur(const E* e) {
    // Counts from e forward; 0 for nullptr.
    int n = 0;
    for (; e; e = e->suivant) ++n;
    return n;
}

template <typename E>
E* Rang(E* e, int rang) {
    // Same walk as Noeud: nullptr past the end or for a negative rang.
    for (; e && rang > 0; --rang) e = e->suivant;
    return rang == 0 ? e : nullptr;
}

template <typename E>
void Retirer(E*& liste, E* e) {
    if (e->precedent) e->precedent->suivant = e->suivant;
    else liste = e->suivant;
    if (e->suivant) e->suivant->precedent = e->precedent;
    delete e;
}

// The four sound ids of a sound event, each asked by its number, into sons; false when an entry is
// cancelled (Escape or the right button) or the program ends.
bool DemanderSons(int32_t (&sons)[4]) {
    // Each id is limited to 0..32767. On a cancel, the ids entered so far are already in sons,
    // which is why the caller works on a copy.
    for (int k = 0; k < 4; ++k) {
        char invite[64];
        std::snprintf(invite, sizeof invite, "Entre le Numero du son %d ???", k + 1);
        if (!Saisie__Entier(invite, &sons[k], 0, 32767)) return false;
    }
    return true;
}

// The effect list's head.
NoeudEffet* TeteEffets() {
    // ListeEffets may point to any node; the walk goes back to the first one, and nullptr stays
    // nullptr.
    NoeudEffet* n = ListeEffets;
    if (n)
        while (n->precedent) n = n->precedent;
    return n;
}

// The row of an effect in the list (0 for none).
int RangEffet(const NoeudEffet* effet) {
    // Counts the nodes before effect: the head and nullptr both give 0.
    int rang = 0;
    for (const NoeudEffet* n = effet; n && n->precedent; n = n->precedent) ++rang;
    return rang;
}

// A master's events as a text, frame by frame, the frames without events left out: two tables
// that hold the same events give the same text, however many empty frames each has made.
std::string Signature(int maitre) {
    // An index out of range or a master with no table gives an empty text, so two such signatures
    // compare equal.
    if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES) return {};
    const TableEvenements* t = TableMaitres[static_cast<size_t>(maitre)].evenements;
    if (t == nullptr) return {};
    std::string texte;
    char ligne[160];
    for (int a = 0; a < NOMBRE_ANIMATIONS; ++a) {
        if (t->animations[a] == nullptr) continue;
        // Positions run up to directions[a] and frames up to images[a]. A frame with one sound
        // event at cell (1,0) in animation 0, position 1, frame 2 gives "0 1 2: C <type> 1 0 <four
        // ids>" and a newline. Events are written in list order, so the same events in another
        // order give a different text.
        for (int p = 0; p < t->directions[a]; ++p) {
            const EvenementsImage* images = t->animations[a][p];
            if (images == nullptr) continue;
            for (int i = 0; i < t->images[a]; ++i) {
                if (images[i].visuels == nullptr && images[i].concrets == nullptr) continue;
                std::snprintf(ligne, sizeof ligne, "%d %d %d:", a, p, i);
                texte += ligne;
                for (const EvenementVisuel* e = images[i].visuels; e; e = e->suivant) {
                    // A visual event is written as its name, marker, two offsets, two directions
                    // and plane.
                    std::snprintf(ligne, sizeof ligne, " V %s %d %d %d %d %d %d", e->nom, e->marqueur, e->ecartX,
                                  e->ecartY, e->directionX, e->directionY, e->plan);
                    texte += ligne;
                }
                for (const EvenementConcret* e = images[i].concrets; e; e = e->suivant) {
                    std::snprintf(ligne, sizeof ligne, " C %d %d %d %d %d %d %d", e->type, e->caseX, e->caseY,
                                  e->sons[0], e->sons[1], e->sons[2], e->sons[3]);
                    texte += ligne;
                }
                texte += '\n';
            }
        }
    }
    return texte;
}

// Each master's events as the editor first showed them or last saved them, with the table they
// were in (a table read again is shown anew): what differs is not saved.
struct EvenementsSauves {
    // Which table the signature was taken from: when the master's table pointer changes, the note
    // no longer applies to it.
    const TableEvenements* table = nullptr;
    std::string signature;
};
std::map<int, EvenementsSauves>& TousSauves() {
    // Allocated once and never destroyed, so the map stays usable until the program ends.
    static auto* sauves = new std::map<int, EvenementsSauves>;
    return *sauves;
}
// operator[] creates an entry with a null table and an empty signature for a master not seen yet.
EvenementsSauves& Sauves(int maitre) { return TousSauves()[maitre]; }

void NoterSauves(int maitre) {
    // A master out of range is noted with a null table, which EdEvenement__NonSauvegarde passes
    // over.
    const TableEvenements* table =
        maitre >= 0 && maitre < NOMBRE_TYPES_MAITRES ? TableMaitres[static_cast<size_t>(maitre)].evenements : nullptr;
    Sauves(maitre) = {table, Signature(maitre)};
}

// How long the page says that a save was made.
constexpr uint32_t DUREE_SAUVEGARDE_VUE = 2000;

// The effect list's rows shown at once, from y 72 down to the screen's foot.
constexpr int LIGNES_EFFETS = (480 - 72 + 15) / 16;

}  // namespace

// Adds delta to each byte of each pixel in the rectangle, clipped to the screen; the arguments
// give height before width. Every byte wraps modulo 256 on its own, so a delta of 128 flips the
// top bit of both bytes.
void TeinteRectangle(int x, int y, int hauteur, int largeur, int delta) {
    if (EcranTampon == nullptr) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + largeur, static_cast<int>(LargeurEcran)), y1 = std::min(y + hauteur, static_cast<int>(HauteurEcran));
    if (x0 >= x1 || y0 >= y1) return;
    auto* octets = reinterpret_cast<uint8_t*>(EcranTampon);
    const size_t pas = static_cast<size_t>(LargeurEcran) * 2;
    for (int j = y0; j < y1; ++j) {
        uint8_t* ligne = octets + static_cast<size_t>(j) * pas;
        for (int i = x0 * 2; i < x1 * 2; ++i) ligne[i] = static_cast<uint8_t>(ligne[i] + delta);
    }
}

// Picker lists.

void ChoixObjet__Liberation(NoeudChoixObjet* liste) {
    // Takes any node of a list, walks back to its head and deletes every node; nullptr does
    // nothing.
    if (liste)
        while (liste->precedent) liste = liste->precedent;
    while (liste) {
        NoeudChoixObjet* suivant = liste->suivant;
        delete liste;
        liste = suivant;
    }
}

// Frees liste first, so the caller's old pointers into it are dead after the call. Masters of the
// family are taken in index order, those without a name or with an empty one left out; each name
// is cut to the node's buffer.
NoeudChoixObjet* ChoixObjet__CreationListe(int famille, NoeudChoixObjet* liste) {
    ChoixObjet__Liberation(liste);
    NoeudChoixObjet* tete = nullptr;
    NoeudChoixObjet* queue = nullptr;
    for (int m = 0; m < NOMBRE_TYPES_MAITRES; ++m) {
        const char* nom = NomsMaitres[static_cast<size_t>(m)];
        if (TableMaitres[static_cast<size_t>(m)].famille != famille || nom == nullptr || nom[0] == 0) continue;
        auto* n = new NoeudChoixObjet{};
        n->maitre = m;
        std::snprintf(n->nom, sizeof n->nom, "%s", nom);
        n->precedent = queue;
        if (queue) queue->suivant = n;
        else tete = n;
        queue = n;
    }
    return tete;
}

// A bubble sort that swaps the nodes' contents (master and name) rather than their links, so the
// head pointer and every node stay where they are. Passes repeat until one makes no swap.
void ChoixObjet__Tri(NoeudChoixObjet* liste) {
    for (bool echange = true; echange;) {
        echange = false;
        for (NoeudChoixObjet* n = liste; n && n->suivant; n = n->suivant) {
            NoeudChoixObjet* s = n->suivant;
            if (!Apres(n->nom, s->nom)) continue;
            std::swap(n->maitre, s->maitre);
            // The whole name buffer is swapped, bytes past the terminator included.
            char nom[sizeof n->nom];
            std::memcpy(nom, n->nom, sizeof nom);
            std::memcpy(n->nom, s->nom, sizeof nom);
            std::memcpy(s->nom, nom, sizeof nom);
            echange = true;
        }
    }
}

// Icons.

void EdEvenementChargerIcones() {
    // Types already loaded are skipped, so a second call only retries those that failed. A file is
    // read only when its size is from 1 byte to just under 64 MiB, and a Spr_Chargement result of
    // 0 counts as loaded.
    Icones& icones = IconesEditeur();
    for (int k = 0; k < NOMBRE_TYPES_EVENEMENTS; ++k) {
        std::vector<uint8_t>& sprite = icones.sprites[k];
        if (!sprite.empty()) continue;
        char chemin[128];
        std::snprintf(chemin, sizeof chemin, "..\\sprite\\icones\\ed_evenement\\%s.spr", IconesEvenements[k]);
        const int64_t taille = Fichier_TailleChemin(chemin);
        if (taille > 0 && taille < (int64_t{1} << 26)) {
            sprite.resize(static_cast<size_t>(taille));
            if (Spr_Chargement(chemin, sprite.data(), static_cast<uint32_t>(taille)) == 0) continue;
        }
        sprite.clear();
        // Drawn as a plain square: the editor still works without its pictures.
        if (!icones.signale[k]) {
            icones.signale[k] = true;
            Avertissement("Spr_Load()", "Chargement du fichier sprite %s", chemin);
        }
    }
}

void EdEvenementLibererIcones() {
    // Swapping with an empty vector releases the memory rather than only emptying it; the next
    // EdEvenementChargerIcones then reads every file again.
    for (std::vector<uint8_t>& s : IconesEditeur().sprites) std::vector<uint8_t>().swap(s);
}

bool EdEvenementIconeChargee(int type) {
    // True only for a type in range whose sprite is loaded.
    return type >= 0 && type < NOMBRE_TYPES_EVENEMENTS && !IconesEditeur().sprites[type].empty();
}

void EdEvenementAfficheIcone(int type, int x, int y) {
    if (type < 0 || type >= NOMBRE_TYPES_EVENEMENTS || EcranTampon == nullptr) return;
    std::vector<uint8_t>& sprite = IconesEditeur().sprites[type];
    if (!sprite.empty()) {
        Spr_Aff(sprite.data(), &EcranDestination, x, y, 0);
        return;
    }
    // The fallback square fills the inside of a 24-pixel cell, tinted by 96, with the type's
    // number over it.
    TeinteRectangle(x + 1, y + 1, 22, 22, 96);
    Texte__Affiche(x + 6, y + 4, "%d", type);
}

EvenementsImage* EdEvenementImage(int maitre, int animation, int position, int image) {
    // Any index out of range, a master without a table, an animation without positions, or a
    // position or frame past its count gives nullptr.
    if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES || animation < 0 || animation >= NOMBRE_ANIMATIONS) return nullptr;
    TableEvenements* t = TableMaitres[static_cast<size_t>(maitre)].evenements;
    if (t == nullptr || t->animations[animation] == nullptr) return nullptr;
    if (position < 0 || position >= t->directions[animation] || image < 0 || image >= t->images[animation]) return nullptr;
    EvenementsImage*& images = t->animations[animation][position];
    // The first access to a position allocates all its frames, value-initialised and owned by the
    // table, so viewing a frame already creates it; Signature skips such empty frames.
    if (images == nullptr) images = new EvenementsImage[static_cast<size_t>(t->images[animation])]();
    return &images[image];
}

void EdEvenementClicGrille(EvenementsImage* image, int sourisX, int sourisY) {
    if (image == nullptr) return;
    const int caseX = (sourisX - GRILLE_EDITEUR_X) / CASE, caseY = (sourisY - GRILLE_EDITEUR_Y) / CASE;
    // The explicit lower checks are needed because division truncates toward zero: a point 10
    // pixels left of the grid would otherwise give column 0.
    if (sourisX < GRILLE_EDITEUR_X || sourisY < GRILLE_EDITEUR_Y || caseX >= GRILLE_EDITEUR_COLONNES ||
        caseY >= GRILLE_EDITEUR_LIGNES)
        return;
    // Concrete cells are kept relative to the footprint's corner, so dx and dy may be negative for
    // cells left of or above the object.
    if (IconeChoisie >= 0 && IconeChoisie < NOMBRE_TYPES_EVENEMENTS) {
        const int dx = caseX - ObjetEditeCaseX, dy = caseY - ObjetEditeCaseY, taille = Taille(MaitreEdite);
        if (dx >= 0 && dy >= 0 && dx < taille && dy < taille) return;   // the object's own cells
        // An event already on that cell is reused, so a cell holds at most one event placed this
        // way and a new type replaces the old.
        EvenementConcret* e = image->concrets;
        while (e && (e->caseX != dx || e->caseY != dy)) e = e->suivant;
        // A sound event's ids are asked first: an entry cancelled leaves the cell as it was.
        int32_t sons[4] = {};
        // A cell that already holds an event starts from that event's ids. When its type changes
        // to anything but sound, its ids are kept untouched.
        if (e) std::memcpy(sons, e->sons, sizeof sons);
        if (IconeChoisie == EVENEMENT_SONS && !DemanderSons(sons)) return;
        if (e == nullptr) {
            // The new event is taken to be the list's last node, and its cell is set there.
            image->concrets = EvenementConcret_Ajouter(image->concrets, IconeChoisie);
            for (e = image->concrets; e->suivant;) e = e->suivant;
            e->caseX = dx;
            e->caseY = dy;
        }
        e->type = IconeChoisie;
        if (e->type == EVENEMENT_SONS) std::memcpy(e->sons, sons, sizeof sons);
        return;
    }
    // Visual path: no icon in hand, or IconeChoisie out of range.
    const int avant = Longueur(image->visuels);
    image->visuels = EvenementVisuel_Ajouter(image->visuels, EffetChoisi);
    if (Longueur(image->visuels) == avant) return;   // no effect of that name
    EvenementVisuel* e = image->visuels;
    while (e->suivant) e = e->suivant;
    int cx = 0, cy = 0;
    CentreObjet(MaitreEdite, &cx, &cy);
    // The offset is from the object's centre, where the preview and the page draw it back as cx +
    // ecartX.
    e->ecartX = sourisX - cx;
    e->ecartY = sourisY - cy;
    e->marqueur = MarqueurCourant;
    e->directionX = DirectionXCourante;
    e->directionY = DirectionYCourante;
    e->plan = std::clamp(PlanCourant, 0, 2);
}

void EdEvenementRetirerConcret(EvenementsImage* image, int sourisX, int sourisY) {
    // Removes the first concrete event on the clicked cell, with the same grid edge check as
    // EdEvenementClicGrille; a cell with none changes nothing.
    if (image == nullptr || sourisX < GRILLE_EDITEUR_X || sourisY < GRILLE_EDITEUR_Y) return;
    const int dx = (sourisX - GRILLE_EDITEUR_X) / CASE - ObjetEditeCaseX;
    const int dy = (sourisY - GRILLE_EDITEUR_Y) / CASE - ObjetEditeCaseY;
    for (EvenementConcret* e = image->concrets; e; e = e->suivant)
        if (e->caseX == dx && e->caseY == dy) {
            Retirer(image->concrets, e);
            return;
        }
}

// Pages.

int EdEvenementChoixObjet(const char* titre) {
    // Returns the picked master, or -1 on Escape or when the program ends. The list starts on
    // family 0 and sorted; keeping the mouse at the top or bottom edge scrolls one row per turn.
    const EcranEntier ecran;
    int famille = 0;
    NoeudChoixObjet* tete = ChoixObjet__CreationListe(famille, nullptr);
    ChoixObjet__Tri(tete);
    ListeChoixObjet = tete;
    // A click left over from the page before is dropped.
    ClicGauche = 0;
    int resultat = -1;
    for (;;) {
        if (Echap()) break;
        if (SourisY > 478 && ListeChoixObjet && ListeChoixObjet->suivant) ListeChoixObjet = ListeChoixObjet->suivant;
        if (SourisY < 18 && ListeChoixObjet && ListeChoixObjet->precedent) ListeChoixObjet = ListeChoixObjet->precedent;
        // Row under the mouse: SourisY 40 gives rang 1, the second row on view, drawn at y 40. In
        // the right column SourisY below 304 keeps rang at 17 or less, one per family row.
        const int rang = SourisY / 16 - 1;
        NoeudChoixObjet* survole = SourisX < 320 && rang >= 0 && rang < 29 ? Noeud(ListeChoixObjet, rang) : nullptr;
        const bool familleSurvolee = SourisX >= 320 && SourisY < 304 && rang >= 0 && rang < LIGNES_FAMILLES;
        Remplir();
        // The title and the row under the mouse on a ground of their own, their words over it (a
        // text's cell starts 11 pixels above its line).
        Surligner(0, 0, 13, 640);
        if (survole) Surligner(8, 13 + 16 * rang, 16, 8 * static_cast<int>(std::strlen(survole->nom)) + 8);
        if (familleSurvolee) Surligner(392, 13 + 16 * rang, 16, 160);
        for (int k = 0; k < LIGNES_FAMILLES; ++k) Texte__Affiche(400, 24 + 16 * k, "%s", NomsFamillesChoix[k]);
        Texte__Affiche(200, 8, "%s", titre ? titre : "");
        int k = 0;
        for (NoeudChoixObjet* n = ListeChoixObjet; n && k < 29; n = n->suivant, ++k)
            Texte__Affiche(16, 24 + 16 * k, "%s", n->nom);
        if (survole && Clic()) {
            resultat = survole->maitre;
            // Puts the footprint on its starting cell for the editing page.
            Placer(resultat);
            break;
        }
        // The rows mapped to -1 ("Cochon", "Cochon M", "Bonus") do nothing when clicked.
        if (familleSurvolee && Clic() && FamillesChoix[rang] >= 0) {
            famille = FamillesChoix[rang];
            // The old list is freed by the rebuild, and the view goes back to the new head.
            tete = ChoixObjet__CreationListe(famille, tete);
            ChoixObjet__Tri(tete);
            ListeChoixObjet = tete;
        }
        // A click that hit nothing is dropped so it does not act on a later turn.
        ClicGauche = 0;
        if (!Tour()) break;
    }
    // Freed from the head; ListeChoixObjet is cleared so nothing points into the freed list.
    ChoixObjet__Liberation(tete);
    ListeChoixObjet = nullptr;
    return resultat;
}

// Shows the master's animations four at a time, one per screen quarter, and returns the gfx id of
// the clicked one, or -1. A master without an animations table gives -1 at once.
int EdEvenementPreparer(int maitre) {
    if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES || TableMaitres[static_cast<size_t>(maitre)].animations == nullptr)
        return -1;
    const EcranEntier ecran;
    const Objet& m = TableMaitres[static_cast<size_t>(maitre)];
    // ObjetGfx_Pret is called with every animation's gfx id before any is drawn.
    for (int a = 0; a < NOMBRE_ANIMATIONS; ++a) ObjetGfx_Pret(GfxAnimation(maitre, a));
    const uint32_t debut = Temps_Ticks();
    int premier = 0;
    double defilement = 0;
    ClicGauche = 0;
    for (;;) {
        if (Echap()) return -1;
        Remplir();
        const uint32_t ecoule = Temps_Ticks() - debut;
        // The quarter under the mouse on a ground of its own, its animation and words over it.
        const int quadrant = SourisX / 320 + 2 * (SourisY / 240);
        if (SourisX >= 0 && SourisY >= 0 && SourisX < 640 && SourisY < 480)
            Surligner(320 * (quadrant % 2), 240 * (quadrant / 2), 240, 320);
        for (int k = 0; k < 4; ++k) {
            const int a = premier + k;
            if (a >= NOMBRE_ANIMATIONS) break;
            const int qx = 320 * (k % 2), qy = 240 * (k / 2);
            const AnimationInfo& info = m.animations[a];
            Texte__Affiche(qx + 16, qy + 16, "%s", NomsAnimationsEditeur[a]);
            // Frames advance at 12 per 1000 ticks, wrapping at the animation's frame count.
            if (info.images > 0) Sprite__Affiche(GfxAnimation(maitre, a), qx + 50, qy + 150, static_cast<int>((uint64_t{ecoule} * 12 / 1000) % static_cast<uint32_t>(info.images)));
            const int tx = k % 2 ? 486 : 150;
            Texte__Affiche(tx, qy + 32, "Nbre Position %d", info.directions);
            Texte__Affiche(tx, qy + 48, k < 2 ? "Nbre Frame    %d" : "Nbre Frame %d", info.images);
        }
        // Holding the top or bottom edge adds 0.1 per turn, so the view moves by two animations
        // (one row of quarters) every sixth turn. premier stays even in 0..20, and the last page
        // shows only animation 20.
        if (SourisY > 478 || SourisY < 2) {
            defilement += 0.1;
            if (defilement > 0.5) {
                defilement = 0;
                premier = SourisY > 478 ? std::min(premier + 2, 20) : std::max(premier - 2, 0);
            }
        }
        if (Clic() && SourisX >= 0 && SourisY >= 0 && SourisX < 640 && SourisY < 480) {
            const int a = premier + quadrant;
            if (a < NOMBRE_ANIMATIONS) {
                NbImagesEditees = static_cast<int16_t>(m.animations[a].images);
                NbPositionsEditees = static_cast<int16_t>(m.animations[a].directions);
                AnimationEditee = static_cast<int16_t>(a);
                // A master that uses the default animation gets a warning and no edit; the -1
                // sends EdEvenementBoucle back to the picker.
                if (m.animationParDefaut == 1) {
                    Avertissement("", "Vous devez renseigner le script sur le nb de frame et position");
                    return -1;
                }
                const int gfx = GfxAnimation(maitre, a);
                // An animation with no picture or no frames has nothing to place events on.
                if (gfx >= 0 && EdEvenementImage(maitre, a, 0, 0) != nullptr) return gfx;
            }
        }
        if (!Tour()) return -1;
    }
}

// Edits the direction and plane of the indice-th visual event of liste. Up and Down move
// cyclically over the three lines (Up adds 2 modulo 3, one line back), and Left and Right change
// the chosen value by 1. An index past the list only shows a notice until Escape.
void EdEvenementPlacerEmetteur(EvenementVisuel* liste, int indice) {
    const EcranEntier ecran;
    EvenementVisuel* e = Rang(liste, indice);
    int ligne = 0;
    for (;;) {
        if (Echap()) return;
        Remplir();
        if (e == nullptr) {
            Texte__Affiche(25, 240, "%s", "Vous devez placer un emetteur avant");
        } else {
            if (ToucheHaut) {
                ToucheHaut = 0;
                ligne = (ligne + 2) % 3;
            }
            if (ToucheBas) {
                ToucheBas = 0;
                ligne = (ligne + 1) % 3;
            }
            for (int sens : {1, -1}) {
                int32_t& touche = sens > 0 ? ToucheDroite : ToucheGauche;
                if (!touche) continue;
                touche = 0;
                if (ligne == 0) e->directionX += sens;
                if (ligne == 1) e->directionY += sens;
                if (ligne == 2) e->plan = std::clamp(e->plan + sens, 0, 2);
            }
            // The line chosen on a ground of its own, its words over it (a text's cell starts 11
            // pixels above its line).
            Surligner(272, 229 + 16 * ligne, 16, 160);
            Texte__Affiche(280, 240, "DirectionX %d", e->directionX);
            Texte__Affiche(280, 256, "DirectionY %d", e->directionY);
            Texte__Affiche(280, 272, "Plan       %d", e->plan);
        }
        if (!Tour()) return;
    }
}

// Copies this frame's concrete events to the same frame of every other position. All checks come
// first: if any of those frames already has a concrete event, nothing is copied and the first one
// found is named. With one position the loops do nothing and the question counts 0 positions.
void EdEvenementCopierEffet(int position, int image, int maitre, int animation, EvenementConcret* liste, int positions) {
    if (liste == nullptr) {
        Avertissement("Copier tte Position", "vous devez placer au moins un effet");
        return;
    }
    for (int k = 1; k < positions; ++k) {
        // The other positions are visited from the next one, wrapping: with 8 positions from
        // position 6, the order is 7, 0, 1 … 5.
        const int p = (position + k) % positions;
        const EvenementsImage* autre = EdEvenementImage(maitre, animation, p, image);
        if (autre && autre->concrets) {
            Avertissement("Copier Effet", "Attention Position %d Phase %d il ya un effet", p, image);
            return;
        }
    }
    // "No" copies nothing.
    if (!Question_Formatee("Copier Effet",
                           "Verification OK : copier les effets concrets de la phase %d sur les %d autres positions ?", image,
                           positions - 1))
        return;
    for (int k = 1; k < positions; ++k) {
        EvenementsImage* autre = EdEvenementImage(maitre, animation, (position + k) % positions, image);
        if (autre == nullptr) continue;
        for (const EvenementConcret* e = liste; e; e = e->suivant) {
            // Each copy is appended in the source's order and is taken to be the last node; all
            // four ids are copied whatever the type.
            autre->concrets = EvenementConcret_Ajouter(autre->concrets, e->type);
            EvenementConcret* copie = autre->concrets;
            while (copie->suivant) copie = copie->suivant;
            copie->caseX = e->caseX;
            copie->caseY = e->caseY;
            std::memcpy(copie->sons, e->sons, sizeof copie->sons);
        }
    }
}

// Plays the edited animation at one position until Escape, launching each frame's visual effects
// into the particle planes at the object's centre.
void EdEvenementApercu(int position, int maitre) {
    const EcranEntier ecran;
    const int images = std::max<int>(NbImagesEditees, 1);
    const uint32_t debut = Temps_Ticks();
    // Starting 66 ticks back makes the first turn step at once.
    uint32_t derniere = debut - 66;
    // Starting on the last frame makes the first step land on frame 0 and launch its effects.
    int montree = images - 1;
    ViderPlans();
    int cx = 0, cy = 0;
    CentreObjet(maitre, &cx, &cy);
    for (;;) {
        if (Echap()) break;
        Remplir();
        const uint32_t maintenant = Temps_Ticks();
        const int image = static_cast<int>((uint64_t{maintenant - debut} * 12 / 1000) % static_cast<uint32_t>(images));
        // At the game's pace: each frame's effects start as the frame comes up (also those of a
        // frame a slow turn went past), then the particles move on.
        if (maintenant - derniere >= 66) {
            // Particles move by the number of 66-tick steps gone by since the last move, at most
            // 4.
            const int32_t trames = static_cast<int32_t>(std::min<uint32_t>((maintenant - derniere) / 66, 4));
            derniere = maintenant;
            while (montree != image) {
                montree = (montree + 1) % images;
                if (const EvenementsImage* evenements = EdEvenementImage(maitre, AnimationEditee, position, montree))
                    for (EvenementVisuel* e = evenements->visuels; e; e = e->suivant) {
                        int16_t* nombre = nullptr;
                        Particule* plan = Plan(e->plan, &nombre);
                        if (plan) Particules_Emission(e->effet, plan, CAPACITE_PLAN_PARTICULES, nombre, cx + e->ecartX,
                                                      cy + e->ecartY, 0, e->directionX, e->directionY, -1);
                    }
                if (montree == images - 1) ViderPlans();   // the effects start again with each loop
            }
            Particules_Gestion(trames);
        }
        Plateforme_Echeance(maintenant + 33);
        // Plane 0 is drawn behind the object, planes 1 and 2 over it.
        Particules_Affichage(PlanParticules0.data(), NombreParticules0);
        // The sprite's frames run position by position: with 8 frames, position 2 and frame 3 give
        // frame 19.
        Sprite__Affiche(GfxAnimationEditee, cx, cy, position * images + image);
        Texte__Affiche(540, 200, "%d", image);
        Particules_Affichage(PlanParticules1.data(), NombreParticules1);
        Particules_Affichage(PlanParticules2.data(), NombreParticules2);
        if (!Tour()) break;
    }
    // The planes are emptied again so the editing page starts with no particles left.
    ViderPlans();
}

// Shows each sound event's cell and four ids as a block, blocks stacked upward from y 300 by
// PAS_BLOCS_SONS; those past BLOCS_SONS are only counted and shown as "+ n".
void EdEvenementAfficheSons(const EvenementConcret* concrets) {
    int bloc = 0, autres = 0;
    for (const EvenementConcret* e = concrets; e; e = e->suivant) {
        if (e->type != EVENEMENT_SONS) continue;
        if (bloc >= BLOCS_SONS) {
            ++autres;
            continue;
        }
        const int y = 300 - PAS_BLOCS_SONS * bloc++;
        Texte__Affiche(100, y - 17, "Case %d,%d", e->caseX, e->caseY);
        for (int s = 0; s < 4; ++s) Texte__Affiche(100, y + 17 * s, "Son %d: %d", s + 1, e->sons[s]);
    }
    if (autres > 0) Texte__Affiche(100, 300 - PAS_BLOCS_SONS * BLOCS_SONS + 50, "+ %d", autres);
}

// The editing page for the chosen master, animation and gfx; it always returns -1 and frees the
// icons when it ends.
int EdEvenementEdition(int gfx) {
    const EcranEntier ecran;
    EdEvenementChargerIcones();
    IconeChoisie = -1;
    std::snprintf(EffetChoisi, sizeof EffetChoisi, "%s", ListeEffets ? ListeEffets->nomEffet : "");
    DirectionXCourante = DirectionYCourante = 0;
    int position = 0, image = 0, premierEffet = 0, premierVisuel = 0;
    // The effect in hand is the effect list's current one: its row is marked, in view.
    MarqueurCourant = RangEffet(ListeEffets);
    // Scrolls so the marked row is on view: marker 30 gives premierEffet 5, putting it on row 25,
    // the last of the 26.
    if (MarqueurCourant >= LIGNES_EFFETS) premierEffet = MarqueurCourant - LIGNES_EFFETS + 1;
    // Kept at 1 or more because both are used as moduli below.
    const int images = std::max<int>(NbImagesEditees, 1), positions = std::max<int>(NbPositionsEditees, 1);
    ClicGauche = 0;
    ClicDroitEtat = 0;
    const int maitre = MaitreEdite;
    const char* nomMaitre = maitre >= 0 && maitre < NOMBRE_TYPES_MAITRES && NomsMaitres[static_cast<size_t>(maitre)]
                                ? NomsMaitres[static_cast<size_t>(maitre)]
                                : "";
    // The signature is noted on the first visit, and again when the master's table has been read
    // anew since.
    if (maitre >= 0 && maitre < NOMBRE_TYPES_MAITRES && Sauves(maitre).table != TableMaitres[static_cast<size_t>(maitre)].evenements)
        NoterSauves(maitre);
    bool sauvegardeVue = false;
    uint32_t sauvegarde = 0;   // when the last save was made
    for (;;) {
        // Leaving with events not saved: only when the modder says so.
        if (Echap() && (QuitterJeu || Signature(maitre) == Sauves(maitre).signature ||
                        Editeurs__QuitterSansSauvegarder("EdEvenementEdition",
                                                         (std::string("événements de ") + nomMaitre).c_str())))
            break;
        // Fetched for the current position and frame before input, and again below after the keys
        // may have changed them.
        EvenementsImage* evenements = EdEvenementImage(maitre, AnimationEditee, position, image);
        int cx = 0, cy = 0;
        CentreObjet(maitre, &cx, &cy);

        // Input.
        // A button or a grid click that opens a box or an entry takes the click: the box's own
        // click is not given to what lies under it when the turn goes on.
        bool clic = Clic();
        const bool clicDroit = ClicDroit();
        // Over the settings box Left and Right change the settings instead of the position; rows
        // are 16 pixels tall from y 409, so y 424 is already row 1.
        const bool surReglages = Dans(101, 409, 199, 455);
        if (surReglages) {
            const int ligne = (SourisY - 408) / 16;
            for (int sens : {1, -1}) {
                int32_t& touche = sens > 0 ? ToucheDroite : ToucheGauche;
                if (!touche) continue;
                touche = 0;
                if (ligne == 0) DirectionXCourante += sens;
                if (ligne == 1) DirectionYCourante += sens;
                if (ligne == 2) PlanCourant = std::clamp(PlanCourant + sens, 0, 2);
            }
        }
        // Only a save returning 0 updates the saved signature and starts the "saved" notice.
        if (clic && Dans(183, 25, 239, 39)) {
            clic = false;
            if (AnimationSauverEvenements(maitre) == 0) {
                NoterSauves(maitre);
                sauvegardeVue = true;
                sauvegarde = Temps_Ticks();
            }
        }
        if (clic && Dans(183, 43, 257, 57)) {
            clic = false;
            if (evenements) EdEvenementCopierEffet(position, image, maitre, AnimationEditee, evenements->concrets, positions);
        }
        int rangEffet = -1;
        // At the right edge the effect list scrolls one row per turn.
        if (SourisX > 450) {
            if (SourisY > 478) ++premierEffet;
            if (SourisY < 40 && premierEffet > 0) --premierEffet;
        }
        if (Dans(421, 64, 639, 477)) {
            rangEffet = (SourisY - 64) / 16;
            NoeudEffet* n = Rang(TeteEffets(), premierEffet + rangEffet);
            // A click on an effect row puts that effect in hand and drops any icon.
            if (clic && n) {
                std::snprintf(EffetChoisi, sizeof EffetChoisi, "%s", n->nomEffet);
                MarqueurCourant = premierEffet + rangEffet;
                IconeChoisie = -1;
            }
        }
        if (Dans(49, 73, 71, 335) && clic) {
            // The icon column is 24 pixels per type from y 72; a row past the last type leaves
            // IconeChoisie out of range, which EdEvenementClicGrille treats as the visual path.
            IconeChoisie = (SourisY - 72) / 24;
            MarqueurCourant = -1;
        }
        const bool dansGrille = Dans(GRILLE_EDITEUR_X, GRILLE_EDITEUR_Y, GRILLE_EDITEUR_X + CASE * GRILLE_EDITEUR_COLONNES - 1,
                                     GRILLE_EDITEUR_Y + CASE * GRILLE_EDITEUR_LIGNES - 1);
        // The right button removes a concrete event; the left button places one or an effect.
        if (dansGrille && clicDroit) EdEvenementRetirerConcret(evenements, SourisX, SourisY);
        if (dansGrille && clic) {
            clic = false;
            EdEvenementClicGrille(evenements, SourisX, SourisY);
        }
        int rangVisuel = -1;
        // The visual events' list: rows are 16 pixels tall from y 382. A click opens
        // EdEvenementPlacerEmetteur for the row, and the right button deletes it.
        if (Dans(293, 367, 429, 479) && evenements) {
            const int nombre = Longueur(evenements->visuels);
            if (SourisY > 478 && premierVisuel + 1 < nombre) ++premierVisuel;
            if (SourisY < 382 && premierVisuel > 0) --premierVisuel;
            if (SourisY >= 382) {
                rangVisuel = premierVisuel + (SourisY - 382) / 16;
                if (EvenementVisuel* e = Rang(evenements->visuels, rangVisuel)) {
                    if (clic) EdEvenementPlacerEmetteur(evenements->visuels, rangVisuel);
                    else if (clicDroit) Retirer(evenements->visuels, e);
                } else {
                    rangVisuel = -1;
                }
            }
        }
        if (!surReglages) {
            if (ToucheDroite) position = (position + 1) % positions;
            if (ToucheGauche) position = (position + positions - 1) % positions;
        }
        // All arrow flags are cleared every turn, so a press over the settings box does not change
        // the position on the next turn either.
        ToucheDroite = ToucheGauche = 0;
        // Up and Down change the frame, wrapping at both ends.
        if (ToucheHaut) image = (image + 1) % images;
        if (ToucheBas) image = (image + images - 1) % images;
        ToucheHaut = ToucheBas = 0;
        if (ToucheEspace) {
            ToucheEspace = 0;
            EdEvenementApercu(position, maitre);
        }
        evenements = EdEvenementImage(maitre, AnimationEditee, position, image);

        // Drawing.
        Remplir();
        for (int k = 0; k < NOMBRE_TYPES_EVENEMENTS; ++k) EdEvenementAfficheIcone(k, 48, 72 + 24 * k);
        // The icon under the mouse is tinted by 1 on each byte.
        if (Dans(49, 73, 71, 335)) TeinteRectangle(48, 72 + 24 * ((SourisY - 72) / 24), 24, 24, 1);
        for (int j = 0; j < GRILLE_EDITEUR_LIGNES; ++j)
            for (int i = 0; i < GRILLE_EDITEUR_COLONNES; ++i)
                Sprite__Affiche(TUILE_GRILLE, GRILLE_EDITEUR_X + CASE * i, GRILLE_EDITEUR_Y + CASE * j, 0);
        Sprite__Affiche(gfx, cx, cy, position * images + image);
        const int taille = Taille(maitre);
        // The footprint's cells are tinted by 128 over the object.
        for (int j = 0; j < taille; ++j)
            for (int i = 0; i < taille; ++i)
                TeinteRectangle(GRILLE_EDITEUR_X + CASE * (ObjetEditeCaseX + i), GRILLE_EDITEUR_Y + CASE * (ObjetEditeCaseY + j),
                                CASE, CASE, 128);
        if (evenements) {
            for (const EvenementConcret* e = evenements->concrets; e; e = e->suivant)
                EdEvenementAfficheIcone(e->type, GRILLE_EDITEUR_X + CASE * (ObjetEditeCaseX + e->caseX),
                                        GRILLE_EDITEUR_Y + CASE * (ObjetEditeCaseY + e->caseY));
            // The row under the mouse on a ground of its own, its words over it (a text's cell
            // starts 11 pixels above its line).
            if (rangVisuel >= 0) Surligner(293, 379 + 16 * (rangVisuel - premierVisuel), 16, 136);
            int k = 0;
            for (const EvenementVisuel* e = evenements->visuels; e; e = e->suivant, ++k) {
                // Each visual event's point gets a 3×3 mark, brighter for the row under the mouse.
                TeinteRectangle(cx + e->ecartX - 1, cy + e->ecartY - 1, 3, 3, k == rangVisuel ? 60 : 30);
                // The list shows rows from premierVisuel on, while their line stays above y 480.
                if (k >= premierVisuel && 390 + 16 * (k - premierVisuel) < 480)
                    Texte__Affiche(300, 390 + 16 * (k - premierVisuel), "%s %d %d", e->nom, e->ecartX, e->ecartY);
            }
            EdEvenementAfficheSons(evenements->concrets);
        }
        // The icon in hand follows the mouse from cell to cell over the grid.
        if (IconeChoisie >= 0 && dansGrille)
            EdEvenementAfficheIcone(IconeChoisie, GRILLE_EDITEUR_X + CASE * ((SourisX - GRILLE_EDITEUR_X) / CASE),
                                    GRILLE_EDITEUR_Y + CASE * ((SourisY - GRILLE_EDITEUR_Y) / CASE));
        // The effect in hand and the row under the mouse on a ground of their own.
        if (MarqueurCourant >= premierEffet && MarqueurCourant - premierEffet < LIGNES_EFFETS)
            Surligner(430, 61 + 16 * (MarqueurCourant - premierEffet), 16, 200);
        if (rangEffet >= 0 && SourisX > 450) Surligner(430, 61 + 16 * rangEffet, 16, 200);
        int k = 0;
        for (NoeudEffet* n = Rang(TeteEffets(), premierEffet); n && k < LIGNES_EFFETS; n = n->suivant, ++k)
            Texte__Affiche(450, 72 + 16 * k, "%s", n->nomEffet);
        Texte__Affiche(280, 32, "%s", nomMaitre);
        Texte__Affiche(280, 48, "%s", NomsAnimationsEditeur[AnimationEditee >= 0 && AnimationEditee < 21 ? AnimationEditee : 0]);
        Texte__Affiche(280, 64, "Phase    %d", image);
        Texte__Affiche(280, 80, "Position %d", position);
        Texte__Affiche(100, 408, "DirectionX    %d", DirectionXCourante);
        Texte__Affiche(100, 424, "DirectionY    %d", DirectionYCourante);
        Texte__Affiche(100, 440, "Plan          %d", PlanCourant);
        // The buttons' bands first, their words over them: a tinted word is unreadable. The one
        // under the mouse is lit as the rows are.
        if (Dans(183, 25, 239, 39)) Surligner(183, 25, 15, 57);
        else TeinteRectangle(183, 25, 15, 57, 15);
        if (Dans(183, 43, 257, 57)) Surligner(183, 43, 15, 75);
        else TeinteRectangle(183, 43, 15, 75, 15);
        Texte__Affiche(190, 32, "%s", "sauver");
        Texte__Affiche(190, 50, "%s", "Copier");
        Texte__Affiche(50, 32, "%s", "Effets Concrets");
        Texte__Affiche(450, 32, "%s", "Effets Visuels");
        // Said on a ground of its own, over the grid and the object.
        if (sauvegardeVue && Temps_Ticks() - sauvegarde < DUREE_SAUVEGARDE_VUE) {
            TailleTexte taille;
            Texte__Taille("Sauvegarde effectuée", &taille);
            Surligner(192, 229, 16, taille.largeur + 16);
            Texte__Affiche(200, 240, "%s", "Sauvegarde effectuée");
        }
        if (!Tour()) break;
    }
    EdEvenementLibererIcones();
    return -1;
}

// Names the masters whose events differ from their saved note, as "événements de A, B"; empty when
// nothing is unsaved.
std::string EdEvenement__NonSauvegarde() {
    std::string noms;
    for (const auto& [maitre, sauves] : TousSauves()) {
        if (maitre < 0 || maitre >= NOMBRE_TYPES_MAITRES) continue;
        // A table read again since is another one: its events are those of its file.
        if (sauves.table == nullptr || sauves.table != TableMaitres[static_cast<size_t>(maitre)].evenements) continue;
        if (Signature(maitre) == sauves.signature) continue;
        const char* nom = NomsMaitres[static_cast<size_t>(maitre)];
        noms += (noms.empty() ? "événements de " : ", ") + std::string(nom ? nom : "?");
    }
    return noms;
}

// Picks a master, then an animation, then edits it; when editing ends the same master's animation
// page comes back, and only a -1 from that page returns to the picker. The loop ends when no
// master is picked or the program is to end, then clears the input state.
int EdEvenementBoucle() {
    ToucheF5 = 0;
    ModeEditionEvenements = 1;
    GfxAnimationEditee = -1;
    while (!QuitterJeu) {
        if (GfxAnimationEditee == -1) {
            MaitreEdite = static_cast<int16_t>(EdEvenementChoixObjet("Sélection d'un objet pour effet"));
            if (MaitreEdite == -1) break;
        }
        GfxAnimationEditee = static_cast<int16_t>(EdEvenementPreparer(MaitreEdite));
        if (GfxAnimationEditee != -1) EdEvenementEdition(GfxAnimationEditee);
    }
    ModeEditionEvenements = 0;
    Entrees_RAZ();
    return -1;
}
