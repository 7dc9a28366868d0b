/*
 * Loads the particle effects named by the header of the effects' folder and keeps them as a doubly
 * linked list of nodes, each owning one 26-value effect read from its own file. It also reads the
 * sprite list of graphic codes and frame counts, saves an effect or the header back, and fills the
 * named global handles by looking effects up by name. Effects_Chargement must run before
 * Effets_AdressesDemarrage or Effets_AdressesScene, which read ListeEffets. A reload leaves the
 * previous list in memory, so handles taken from it stay usable. Missing names are reported once
 * per load, and not at all after a damaged header.
 */
#include "scene/particules_effets.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

#include "campaign/armee_fichiers.h"
#include "editors/evenements.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "platform/fichiers.h"

// Left on the last node after a load; every walk first goes back to the head through Tete, so any
// node of the list serves as a handle to it.
NoeudEffet* ListeEffets = nullptr;
// The number of entries actually read, which may be fewer than the header announces;
// Effets_SauvegardeEntete writes it as the header's first value.
int16_t NombreEffets = 0;
NoeudSprite* ListeSprites = nullptr;

EffetParticule* EffetNeige = nullptr;
EffetParticule* EffetNeige2 = nullptr;
EffetParticule* EffetFleches = nullptr;
EffetParticule* EffetFlechesOmbre = nullptr;
EffetParticule* EffetSang1 = nullptr;
EffetParticule* EffetSang2 = nullptr;
EffetParticule* EffetSang3 = nullptr;
EffetParticule* EffetSang4 = nullptr;
EffetParticule* EffetSang5 = nullptr;
EffetParticule* EffetBenediction = nullptr;
EffetParticule* EffetBenedictionFin = nullptr;
EffetParticule* EffetBenediction2 = nullptr;
EffetParticule* EffetFumeeMaison = nullptr;
EffetParticule* EffetFlammeVasque = nullptr;
EffetParticule* EffetOrdreDpl = nullptr;
EffetParticule* EffetOrdreAtt = nullptr;
EffetParticule* EffetEclair = nullptr;
EffetParticule* EffetPluieDeFeu = nullptr;
EffetParticule* EffetAnimeMort2 = nullptr;
EffetParticule* EffetApparition = nullptr;
EffetParticule* EffetTeleportation = nullptr;
EffetParticule* EffetAccumul = nullptr;
EffetParticule* EffetFury = nullptr;
EffetParticule* EffetWave = nullptr;
EffetParticule* EffetCochon = nullptr;
EffetParticule* EffetTraceSoins = nullptr;
EffetParticule* EffetElectricite = nullptr;
EffetParticule* EffetBouleFeu2 = nullptr;
EffetParticule* EffetBouletMort = nullptr;
EffetParticule* EffetBouletImpact = nullptr;
EffetParticule* EffetPoussiereImpact = nullptr;
EffetParticule* EffetProBalistePlante = nullptr;
EffetParticule* EffetSoins = nullptr;
EffetParticule* EffetBouleFeuExplo = nullptr;
EffetParticule* EffetBoom = nullptr;
EffetParticule* EffetElectricFin = nullptr;
EffetParticule* EffetPolymorphe = nullptr;
EffetParticule* EffetSoins2 = nullptr;

namespace {

// Backslash-separated paths; Effets_FichierReserve finds the bare file name after the last
// backslash.
constexpr const char* REPERTOIRE_PARTICULES = "..\\particules\\";
constexpr const char* FICHIER_ENTETE = "EnteteInit.txt";
constexpr const char* FICHIER_SPRITES = "..\\particules\\ListeSprite.txt";

// Lists replaced by a later load: their effects stay valid for the handles taken from them, to
// the end of the program (the holder is never destroyed, so they stay reachable).
std::vector<NoeudEffet*>& ListesAnciennes() {
    static auto* listes = new std::vector<NoeudEffet*>;
    return *listes;
}

// The names sought and not found since the list was loaded, each asked about once; all are
// silent when the header was reported damaged (its effects after the damage are missing).
std::set<std::string>& EffetsSignales() {
    static auto* noms = new std::set<std::string>;
    return *noms;
}
// Set when the header is missing, refused or damaged, and cleared at the start of each load; while
// set, AdresseEffet reports no missing name.
bool EnteteDefectueux = false;

// Closes the stream when the scope ends, including on each early return of the loaders; copying is
// deleted so one stream is never closed twice.
struct Fichier {
    FILE* f;
    explicit Fichier(FILE* fichier) : f(fichier) {}
    ~Fichier() {
        if (f) std::fclose(f);
    }
    Fichier(const Fichier&) = delete;
    Fichier& operator=(const Fichier&) = delete;
};

// One whitespace-separated token of at most 511 characters; false at the end of the file, which
// FinLue then tells apart from a word that was read but refused.
bool FinLue = false;
// %511s stops at whitespace and leaves room for the terminator; mot is emptied first so a failed
// read leaves an empty word. FinLue keeps the result of the last read for the error reports.
bool LireMot(FILE* f, char (&mot)[512]) {
    mot[0] = 0;
    FinLue = std::fscanf(f, "%511s", mot) != 1;
    return !FinLue;
}

// Refuses an empty parse, trailing characters ("12a"), overflow (errno) and values outside the
// range; for example "40000" read as a 16-bit value fails the range test. A refused word still
// leaves FinLue false.
bool LireEntier(FILE* f, long minimum, long maximum, long* valeur) {
    char mot[512];
    if (!LireMot(f, mot)) return false;
    char* fin = nullptr;
    errno = 0;
    const long v = std::strtol(mot, &fin, 10);
    if (fin == mot || *fin != 0 || errno != 0 || v < minimum || v > maximum) return false;
    *valeur = v;
    return true;
}

// The range check keeps the narrowing cast exact.
bool LireI16(FILE* f, int16_t* valeur) {
    long v = 0;
    if (!LireEntier(f, INT16_MIN, INT16_MAX, &v)) return false;
    *valeur = static_cast<int16_t>(v);
    return true;
}

bool LireI32(FILE* f, int32_t* valeur) {
    long v = 0;
    if (!LireEntier(f, INT32_MIN, INT32_MAX, &v)) return false;
    *valeur = static_cast<int32_t>(v);
    return true;
}

// v != v is true only for NaN, so a NaN word is refused like a non-number.
bool LireReel(FILE* f, float* valeur) {
    char mot[512];
    if (!LireMot(f, mot)) return false;
    char* fin = nullptr;
    const float v = std::strtof(mot, &fin);
    if (fin == mot || *fin != 0 || v != v) return false;
    *valeur = v;
    return true;
}

// A name of the header: a single word of at most 49 characters.
bool LireNom(FILE* f, char (&nom)[LONGUEUR_NOM_EFFET]) {
    char mot[512];
    // A name of 50 characters or more is refused, so the copy with its terminator always fits the
    // 50-byte field.
    if (!LireMot(f, mot) || std::strlen(mot) >= LONGUEUR_NOM_EFFET) return false;
    std::memcpy(nom, mot, std::strlen(mot) + 1);
    return true;
}

// The && chain reads in file order and stops at the first refused value, possibly leaving e partly
// filled; vitesse, the 21st value, is the only real one.
bool LireEffet(FILE* f, EffetParticule* e) {
    return LireI32(f, &e->positionRelativeX) && LireI32(f, &e->positionRelativeY) && LireI16(f, &e->directionX) &&
           LireI16(f, &e->directionY) && LireI16(f, &e->vent) && LireI16(f, &e->rouge) && LireI16(f, &e->vert) &&
           LireI16(f, &e->bleu) && LireI16(f, &e->plan) && LireI16(f, &e->dureeDeVie) && LireI16(f, &e->emission) &&
           LireI16(f, &e->typePosition) && LireI16(f, &e->trajet) && LireI16(f, &e->typeVie) &&
           LireI16(f, &e->nombre) && LireI16(f, &e->champReserve) && LireI16(f, &e->sprite) &&
           LireI16(f, &e->modeCopie) && LireI16(f, &e->premiereFrame) && LireI16(f, &e->nombreFrames) &&
           LireReel(f, &e->vitesse) && LireI16(f, &e->typeVitesse) && LireI16(f, &e->repere) &&
           LireI16(f, &e->naissanceDifferee) && LireI16(f, &e->animation) && LireI16(f, &e->pasAngle);
}

// The folder and "EnteteInit.txt" joined; snprintf cuts anything past 259 characters.
void CheminEntete(char (&chemin)[260]) { std::snprintf(chemin, sizeof chemin, "%s%s", REPERTOIRE_PARTICULES, FICHIER_ENTETE); }

// Folder, name and ".txt" joined, a null part counting as empty: folder "..\particules\" and name
// "neige" give "..\particules\neige.txt".
void CheminEffet(char (&chemin)[260], const char* nomFichier, const char* repertoire) {
    std::snprintf(chemin, sizeof chemin, "%s%s.txt", repertoire ? repertoire : "", nomFichier ? nomFichier : "");
}

// Walks the precedent links back to the first node; a null node stays null.
template <typename Noeud>
Noeud* Tete(Noeud* n) {
    if (n)
        while (n->precedent) n = n->precedent;
    return n;
}

// Frees from the head whatever node is given, each effect before its node.
void LibererListeEffets(NoeudEffet* n) {
    for (n = Tete(n); n;) {
        NoeudEffet* suivant = n->suivant;
        delete n->effet;
        delete n;
        n = suivant;
    }
}

}  // namespace

// Links the new, zeroed node after noeud; without noeud it returns a lone node with null links.
NoeudSprite* ListeSprite_NouveauNoeud(NoeudSprite* noeud) {
    auto* nouveau = new NoeudSprite{};
    if (noeud) {
        noeud->suivant = nouveau;
        nouveau->precedent = noeud;
        nouveau->suivant = nullptr;
    }
    return nouveau;
}

// Pairs of graphic code and frame count up to the pair that starts with "//" (or the end of the
// file, where an unfinished pair is dropped). A second call appends the pairs again.
void ChargementSprite() {
    FichiersRefuses__Fatal("ChargementSprite() (zek part)", FICHIER_SPRITES);
    Fichier fichier(Fichier_Ouvrir(FICHIER_SPRITES, "rt"));
    // A missing sprite list stops the program.
    if (!fichier.f) Erreur_Fatale("ChargementSprite() (zek part)", "fichier <particules\\ListeSprite.txt> non trouvé");
    char code[512], frames[512];
    // Words are read two by two: "12 4 // x" yields one pair (12, 4), then the "//" ends the list.
    // atoi turns a non-numeric word into 0.
    while (LireMot(fichier.f, code)) {
        const bool paire = LireMot(fichier.f, frames);
        if (std::strcmp(code, "//") == 0 || !paire) break;
        NoeudSprite* n = ListeSprite_NouveauNoeud(ListeSprites);
        n->codeGraphique = std::atoi(code);
        n->nombreFrames = std::atoi(frames);
        // ListeSprites follows each appended node and ends on the last one.
        ListeSprites = n;
    }
}

// Frees from the head and resets ListeSprites so a later ChargementSprite starts a new list
// instead of appending to freed nodes.
void ListeSprite_Liberation() {
    if (!ListeSprites) return;
    for (NoeudSprite* n = Tete(ListeSprites); n;) {
        NoeudSprite* suivant = n->suivant;
        delete n;
        n = suivant;
    }
    ListeSprites = nullptr;
}

NoeudEffet* Effet_NouveauNoeud(NoeudEffet* noeud) {
    auto* nouveau = new NoeudEffet{};
    if (noeud) {
        noeud->suivant = nouveau;
        nouveau->precedent = noeud;
        nouveau->suivant = nullptr;
    }
    return nouveau;
}

void Effets_Chargement() {
    // The list in place stays in memory: handles taken from it keep pointing at its effects.
    if (ListeEffets) ListesAnciennes().push_back(Tete(ListeEffets));
    // Reset so the first new node starts a fresh list rather than being linked after the old one.
    ListeEffets = nullptr;

    // A name missing from the new list is asked about again.
    EffetsSignales().clear();
    EnteteDefectueux = false;
    char chemin[260];
    CheminEntete(chemin);
    // A file a read refuses is said as refused, once, not as missing.
    const std::string refusEntete = FichiersRefuses__Prendre(chemin);
    // A refused header is never opened; the refusal text is reported in place of "not found".
    Fichier entete(refusEntete.empty() ? Fichier_Ouvrir(chemin, "rt") : nullptr);
    if (!entete.f) {
        NombreEffets = 0;
        if (!refusEntete.empty()) Erreur_Question("editeur de particules 1", "%s", refusEntete.c_str());
        else Erreur_Question("editeur de particules 1", "impossible de trouver le fichier : %s", chemin);
        EnteteDefectueux = true;
        return;
    }
    // A damaged header: the word the read stopped at, what was expected there, its line.
    const auto defectueux = [&](const char* attendu) {
        Erreur_Question("editeur de particules 1", "Format non respecté : %s%s", attendu,
                        Fichier_Lieu(chemin, Fichier_Ligne(entete.f), FinLue).texte);
        EnteteDefectueux = true;
    };
    int16_t annonces = 0;
    // A negative or unreadable count loads nothing.
    if (!LireI16(entete.f, &annonces) || annonces < 0) {
        NombreEffets = 0;
        defectueux("nombre d'effets attendu");
        return;
    }
    // A line cut short ends the list there: the count is what was read.
    int16_t lus = 0;
    // One entry per node, in the same order, so the second pass can find each node's line by
    // position.
    std::vector<int> lignes;   // of each effect's entry
    while (lus < annonces) {
        // Read into a temporary node so an entry cut short never enters the list.
        NoeudEffet lu{};
        if (!LireI16(entete.f, &lu.numero) || !LireNom(entete.f, lu.nomEffet) || !LireNom(entete.f, lu.nomFichier) ||
            !LireNom(entete.f, lu.repertoire)) {
            char attendu[96];
            std::snprintf(attendu, sizeof attendu, "effet %d sur %d : un numéro et trois noms attendus", lus + 1, annonces);
            defectueux(attendu);
            break;
        }
        // The header's line after the entry's last name, quoted if its effect file is missing or
        // bad.
        lignes.push_back(Fichier_Ligne(entete.f));
        NoeudEffet* n = Effet_NouveauNoeud(ListeEffets);
        n->numero = lu.numero;
        std::memcpy(n->nomEffet, lu.nomEffet, sizeof n->nomEffet);
        std::memcpy(n->nomFichier, lu.nomFichier, sizeof n->nomFichier);
        std::memcpy(n->repertoire, lu.repertoire, sizeof n->repertoire);
        ListeEffets = n;
        ++lus;
    }
    // With 5 announced and the third entry damaged, the list and NombreEffets hold 2.
    NombreEffets = lus;

    size_t k = 0;
    // The effect files are read only after the whole header, walking from the head so k matches
    // lignes. Each effect starts zeroed, so an effect whose file is missing or bad stays in the
    // list with zero values.
    for (NoeudEffet* n = Tete(ListeEffets); n; n = n->suivant, ++k) {
        n->effet = new EffetParticule{};
        const LieuFichier lieu = Fichier_Lieu(chemin, k < lignes.size() ? lignes[k] : 0);
        Effet_Chargement(n->effet, n->nomFichier, n->repertoire, lieu.texte);
        ListeEffets = n;
    }
}

// All 26 values or none: a file cut short or holding a stray word leaves the record as it was.
void Effet_Chargement(EffetParticule* effet, const char* nomFichier, const char* repertoire, const char* demande) {
    // Ignores a null record.
    if (!effet) return;
    char chemin[260];
    CheminEffet(chemin, nomFichier, repertoire);
    const std::string refus = FichiersRefuses__Prendre(chemin);
    Fichier fichier(refus.empty() ? Fichier_Ouvrir(chemin, "rt") : nullptr);
    if (!fichier.f) {
        // The header's place, when given, follows ", demandé".
        if (!refus.empty())
            Erreur_Question("editeur de particules", "%s%s%s", refus.c_str(), demande ? ", demandé" : "", demande ? demande : "");
        else
            Erreur_Question("editeur de particules", "impossible de trouver fichier d'effet : %s%s%s", chemin,
                            demande ? ", demandé" : "", demande ? demande : "");
        return;
    }
    EffetParticule lu{};
    if (!LireEffet(fichier.f, &lu)) {
        Erreur_Question("editeur de particules", "Format non respecté : 26 valeurs attendues%s",
                        Fichier_Lieu(chemin, Fichier_Ligne(fichier.f), FinLue).texte);
        return;
    }
    *effet = lu;
}

// Writes the 26 values on one line in the order LireEffet reads them; %f writes the speed with six
// decimals (1.5 as "1.500000"), which strtof reads back.
void Effet_Sauvegarde(const EffetParticule* effet, const char* nomFichier, const char* repertoire) {
    if (!effet) return;
    char chemin[260];
    CheminEffet(chemin, nomFichier, repertoire);
    EcritureSure fichier(chemin);
    FILE* f = fichier.Flux();
    // A null stream means the file could not be opened; nothing is written.
    if (!f) {
        Erreur_Question("editeur de particules 2", "impossible d'ouvrir le fichier effet");
        return;
    }
    const EffetParticule& e = *effet;
    std::fprintf(f, " %d %d", e.positionRelativeX, e.positionRelativeY);
    for (int16_t v : {e.directionX, e.directionY, e.vent, e.rouge, e.vert, e.bleu, e.plan, e.dureeDeVie, e.emission,
                      e.typePosition, e.trajet, e.typeVie, e.nombre, e.champReserve, e.sprite, e.modeCopie,
                      e.premiereFrame, e.nombreFrames})
        std::fprintf(f, " %hd", v);
    std::fprintf(f, " %f", static_cast<double>(e.vitesse));
    for (int16_t v : {e.typeVitesse, e.repere, e.naissanceDifferee, e.animation, e.pasAngle})
        std::fprintf(f, " %hd", v);
    // Valider is checked so a write that failed at the end is reported too.
    if (!fichier.Valider()) Erreur_Question("editeur de particules 2", "impossible d'ouvrir le fichier effet");
}

// Compares against "EnteteInit" and "ListeSprite" without case: "enteteinit" is reserved. The
// header name has no backslash, so rfind gives npos and npos + 1 keeps the whole name before
// ".txt" is cut.
bool Effets_FichierReserve(const char* nom) {
    for (const char* chemin : {FICHIER_ENTETE, FICHIER_SPRITES}) {
        std::string fichier = chemin;
        fichier = fichier.substr(fichier.rfind('\\') + 1);   // npos + 1: the whole name
        fichier.resize(fichier.size() - 4);                   // ".txt"
        if (strcasecmp(fichier.c_str(), nom) == 0) return true;
    }
    return false;
}

// Writes NombreEffets, then each node from the head, one line each. A reload reads only that many
// entries, so NombreEffets must equal the node count; names must be single words, as LireNom reads
// them.
void Effets_SauvegardeEntete(NoeudEffet* noeud) {
    char chemin[260];
    CheminEntete(chemin);
    EcritureSure fichier(chemin);
    FILE* f = fichier.Flux();
    if (!f) {
        Erreur_Question("editeur de particules", "impossible d'ouvrir le fichier entete");
        return;
    }
    std::fprintf(f, " %hd\n", NombreEffets);
    for (NoeudEffet* n = Tete(noeud); n; n = n->suivant)
        std::fprintf(f, " %hd %s %s %s \n", n->numero, n->nomEffet, n->nomFichier, n->repertoire);
    if (!fichier.Valider()) Erreur_Question("editeur de particules", "impossible d'ouvrir le fichier entete");
}

// Frees only the current list; lists kept by earlier reloads stay in memory.
void Effets_Liberation() {
    if (!ListeEffets) return;
    LibererListeEffets(ListeEffets);
    ListeEffets = nullptr;
}

// Searches the whole list from its head, whatever node it is given. An empty list answers none
// without a report: the missing header was reported when it was loaded.
EffetParticule* Effet__Trouver(NoeudEffet* liste, const char* nom) {
    if (!liste || !nom) return nullptr;
    for (NoeudEffet* n = Tete(liste); n; n = n->suivant)
        if (std::strcmp(n->nomEffet, nom) == 0) return n->effet;
    return nullptr;
}

// The walk stops on the match or on the last node, so when the name is absent n is the last node,
// and its file and folder are the ones the report shows.
EffetParticule* AdresseEffet(NoeudEffet* liste, const char* nom, const char* lieu) {
    if (!liste || !nom) return nullptr;
    NoeudEffet* n = Tete(liste);
    while (std::strcmp(n->nomEffet, nom) != 0 && n->suivant) n = n->suivant;
    if (std::strcmp(n->nomEffet, nom) == 0) return n->effet;
    // insert(...).second is false for a name already reported since this load, which is then
    // silent.
    if (EnteteDefectueux || !EffetsSignales().insert(nom).second) return nullptr;
    char entete[260];
    CheminEntete(entete);
    Erreur_Question("Zek_Particules AdresseEffet()", "L'effet n'existe plus :  <%s> <%s> <%s> <%d>%s", nom, n->nomFichier,
                    n->repertoire, MaitreEvenementsCourant, lieu ? lieu : Fichier_Lieu(entete, 0).texte);
    return nullptr;
}

// Only these sixteen handles are set; the others keep whatever they last held. Each name not found
// gives null.
void Effets_AdressesDemarrage() {
    EffetNeige = AdresseEffet(ListeEffets, "neige");
    EffetNeige2 = AdresseEffet(ListeEffets, "neige2");
    EffetFleches = AdresseEffet(ListeEffets, "fleches");
    EffetFlechesOmbre = AdresseEffet(ListeEffets, "flechesombre");
    EffetSang1 = AdresseEffet(ListeEffets, "blood1");
    EffetSang2 = AdresseEffet(ListeEffets, "blood2");
    EffetSang3 = AdresseEffet(ListeEffets, "blood3");
    EffetSang4 = AdresseEffet(ListeEffets, "blood4");
    EffetSang5 = AdresseEffet(ListeEffets, "blood5");
    EffetBenediction = AdresseEffet(ListeEffets, "benediction");
    EffetBenedictionFin = AdresseEffet(ListeEffets, "benedictionfin");
    EffetBenediction2 = AdresseEffet(ListeEffets, "benediction2");
    EffetFumeeMaison = AdresseEffet(ListeEffets, "fumeemaison");
    EffetFlammeVasque = AdresseEffet(ListeEffets, "flammevasque");
    EffetOrdreDpl = AdresseEffet(ListeEffets, "ordredpl");
    EffetOrdreAtt = AdresseEffet(ListeEffets, "ordreatt");
}

// Reassigns every handle from the current list, so after a reload they point into the new list
// while the old one stays allocated.
void Effets_AdressesScene() {
    EffetNeige = AdresseEffet(ListeEffets, "neige");
    EffetNeige2 = AdresseEffet(ListeEffets, "neige2");
    EffetFleches = AdresseEffet(ListeEffets, "fleches");
    EffetFlechesOmbre = AdresseEffet(ListeEffets, "flechesombre");
    EffetSang1 = AdresseEffet(ListeEffets, "blood1");
    EffetSang2 = AdresseEffet(ListeEffets, "blood2");
    EffetSang3 = AdresseEffet(ListeEffets, "blood3");
    EffetSang4 = AdresseEffet(ListeEffets, "blood4");
    EffetSang5 = AdresseEffet(ListeEffets, "blood5");
    EffetBenediction = AdresseEffet(ListeEffets, "benediction");
    EffetBenedictionFin = AdresseEffet(ListeEffets, "benedictionfin");
    EffetBenediction2 = AdresseEffet(ListeEffets, "benediction2");
    EffetFlammeVasque = AdresseEffet(ListeEffets, "flammevasque");
    EffetEclair = AdresseEffet(ListeEffets, "eclair");
    EffetPluieDeFeu = AdresseEffet(ListeEffets, "pluiedefeu");
    EffetAnimeMort2 = AdresseEffet(ListeEffets, "animemort2");
    EffetApparition = AdresseEffet(ListeEffets, "apparition");
    EffetTeleportation = AdresseEffet(ListeEffets, "teleportation");
    EffetAccumul = AdresseEffet(ListeEffets, "accumul");
    EffetFury = AdresseEffet(ListeEffets, "fury");
    EffetWave = AdresseEffet(ListeEffets, "wave");
    EffetCochon = AdresseEffet(ListeEffets, "cochon");
    EffetTraceSoins = AdresseEffet(ListeEffets, "tracesoins");
    EffetElectricite = AdresseEffet(ListeEffets, "electricite");
    EffetOrdreDpl = AdresseEffet(ListeEffets, "ordredpl");
    EffetOrdreAtt = AdresseEffet(ListeEffets, "ordreatt");
    EffetBouleFeu2 = AdresseEffet(ListeEffets, "boulefeu2");
    EffetBouletMort = AdresseEffet(ListeEffets, "bouletmort");
    EffetBouletImpact = AdresseEffet(ListeEffets, "bouletimpact");
    EffetPoussiereImpact = AdresseEffet(ListeEffets, "poussiereimpact");
    EffetProBalistePlante = AdresseEffet(ListeEffets, "probalisteplante");
    EffetSoins = AdresseEffet(ListeEffets, "soins");
    EffetBouleFeuExplo = AdresseEffet(ListeEffets, "boulefeuexplo");
    EffetBoom = AdresseEffet(ListeEffets, "boom");
    EffetElectricFin = AdresseEffet(ListeEffets, "electricfin");
    EffetPolymorphe = AdresseEffet(ListeEffets, "polymorphe");
    EffetSoins2 = AdresseEffet(ListeEffets, "soins2");
}
