#include "campaign/sauvegarde_region.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "campaign/armee.h"
#include "campaign/armee_fichiers.h"
#include "campaign/campagne.h"
#include "campaign/catalogue.h"
#include "campaign/chargement_armees.h"
#include "campaign/ennemis.h"
#include "campaign/lieux_uniques.h"
#include "campaign/origines.h"
#include "campaign/region.h"
#include "campaign/variables.h"
#include "campaign/zone_region.h"
#include "foundation/bornes.h"
#include "foundation/erreurs.h"
#include "foundation/listes.h"
#include "platform/fichiers.h"
#include "platform/son.h"
#include "shell/chefs.h"
#include "shell/demarrage.h"
#include "shell/victoire.h"
#include "world/objets.h"

namespace fs = std::filesystem;

namespace {

const char* const TMP = "..\\tmp\\Joueur0\\";
const char* const ARMEE = "..\\Armees\\Joueur0\\";
const char* const OU_REGION = "ChargeRegion()";
const char* const OU_SAUVEGARDE = "SauvegardeRegion()";
const char* const OU_CHARGEMENT = "ChargementPartie()";
constexpr int32_t MAITRE_HEROS = 5;

std::string Minuscules(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Integers of a text, each followed by one of the separators (blanks and line ends always allowed
// before it); false on anything else.
bool LireEntier(const char*& p, int32_t* valeur) {
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    errno = 0;
    char* fin = nullptr;
    const long v = std::strtol(p, &fin, 10);
    if (fin == p || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
    *valeur = static_cast<int32_t>(v);
    p = fin;
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    return true;
}

// ---- The three files of the working folder.

std::string ZekinfoTexte() {
    std::string t;
    auto ajouter = [&t](int32_t v) { t += std::to_string(v) + "\n"; };
    for (int32_t v : AlliancesEnAttente) ajouter(v);
    for (int32_t v : DefectionsEnAttente) ajouter(v);
    ajouter(OrJoueur);
    for (const Chef& c : TableChefs) {
        ajouter(c.maitre);
        ajouter(c.reserve);
        ajouter(c.present);
        ajouter(c.PointEntree);
    }
    ajouter(NbRenforts);
    for (const DemandeRenfort& r : TableRenforts) {
        ajouter(r.section);
        ajouter(r.copies);
        ajouter(r.niveau);
    }
    ajouter(ExperienceHeros);
    return t;
}

void ZekinfoAppliquer(const std::array<int32_t, VALEURS_ZEKINFO>& v) {
    size_t k = 0;
    for (int32_t& a : AlliancesEnAttente) a = v[k++];
    for (int32_t& d : DefectionsEnAttente) d = v[k++];
    OrJoueur = v[k++];
    for (Chef& c : TableChefs) {
        c.maitre = v[k++];
        c.reserve = v[k++];
        c.present = v[k++];
        c.PointEntree = v[k++];
    }
    NbRenforts = v[k++];
    for (DemandeRenfort& r : TableRenforts) {
        r.section = v[k++];
        r.copies = v[k++];
        r.niveau = v[k++];
    }
    ExperienceHeros = v[k++];
}

std::string NomCarteTexte() {
    return std::string(Chemin__Region()) + ".txt\n" + std::to_string(CampagneCourante) + " " +
           std::to_string(EtapeCampagne) + " " + std::to_string(NumeroRegion) + " " + std::to_string(CampDuJoueur) + "\n";
}

std::array<int32_t, CHAMPS_POSREG> PosregChamps(const RegimentRegion& r) {
    return {r.x, r.y, r.vue, r.reserve, r.engagement, r.toursNecessaires, r.pointsCourants, r.pointsAction,
            r.compteurTour, r.casesRestantes, r.embuscadePrete, r.campe, r.compteurEmbuscade, r.attente,
            r.etat, r.esquive, r.nbPoints, r.indicePas};
}

void PosregAppliquer(RegimentRegion& r, const std::array<int32_t, CHAMPS_POSREG>& c) {
    r.x = c[0];
    r.y = c[1];
    r.vue = c[2];
    r.reserve = c[3];
    r.engagement = c[4];
    r.toursNecessaires = c[5];
    r.pointsCourants = c[6];
    r.pointsAction = c[7];
    r.compteurTour = c[8];
    r.casesRestantes = c[9];
    r.embuscadePrete = c[10];
    r.campe = c[11];
    r.compteurEmbuscade = c[12];
    r.attente = c[13];
    r.etat = c[14];
    r.esquive = c[15];
    r.nbPoints = c[16];
    r.indicePas = c[17];
    r.surCarte = 1;
    // The path itself is not kept with the regiment: none is left to follow.
    r.nbPoints = -1;
    r.indicePas = 0;
    r.casesRestantes = 0;
    r.coutChemin = 0;
}

std::string PosregTexte() {
    std::string t;
    for (int i = 0; i < NbRegimentsRegion && i < REGIMENTS_REGION; ++i) {
        const auto c = PosregChamps(RegimentsRegion[static_cast<size_t>(i)]);
        for (int k = 0; k < CHAMPS_POSREG; ++k) t += std::to_string(c[static_cast<size_t>(k)]) + (k + 1 < CHAMPS_POSREG ? "," : "\n");
    }
    return t;
}

// "nbRegiments %d" of an army header; -1 when the text is not that alone or it is outside 0..12.
int LireEntete(const std::string& texte) {
    int32_t n = -1;
    if (!Armee__lireNombreRegiments(texte, &n) || n < 0 || n > REGIMENTS_REGION) return -1;
    return n;
}

bool EcrireTravail(const char* nom, const std::string& contenu) {
    EcritureSure e(std::string(TMP) + nom);
    if (e.Flux() == nullptr) return false;
    std::fwrite(contenu.data(), 1, contenu.size(), e.Flux());
    return e.Valider();
}

// The regiments' cells from their tokens on the map.
void CasesDesJetons() {
    for (NoeudEntier* n = ListeObjetsVivants; n && n->suivant; n = n->suivant) {
        if (n->valeur < 1 || n->valeur >= NOMBRE_OBJETS) continue;
        const Objet& o = TableObjets[static_cast<size_t>(n->valeur)];
        if (o.famille != 23 || o.sorts[0] < 0 || o.sorts[0] >= REGIMENTS_REGION) continue;
        RegimentRegion& r = RegimentsRegion[static_cast<size_t>(o.sorts[0])];
        r.x = o.x;
        r.y = o.y;
    }
}

// ---- What a slot holds.

const char* const NOM_EMPLACEMENT = "nom.txt";   // the slot's name, kept with its game
constexpr size_t TAILLE_MAXIMUM = 8u << 20;      // no file of a game comes near it

// Bounds of the values a region regiment's line and "zekinfo.txt" may give: counts of turns and
// copies stay far below COMPTE_MAXIMUM; the gold is never below 0 (a loss stops at 0) and stays far
// below OR_MAXIMUM. A regiment's points of a turn are a catalogue's (at most POINTS_MAXIMUM, 0 for a
// dead one); its points left go from a step's cost below 0 to its points plus a forced march; the
// game never waits for more points than a turn gives.
constexpr int32_t COMPTE_MAXIMUM = 10000;
constexpr int32_t OR_MAXIMUM = 100000000;
constexpr int32_t POINTS_MAXIMUM = COUT_CATALOGUE_MAXIMUM;
constexpr int32_t COUT_MAXIMUM = COUT_CATALOGUE_MAXIMUM + 1;   // a leader adds one to a catalogue's cost
constexpr int CHAMP_POINTS_COURANTS = 6, CHAMP_POINTS_ACTION = 7, CHAMP_ATTENTE = 13;
// The hero's experience: the level table stops at 20000, but spells and shots add to it past that.
constexpr int32_t EXPERIENCE_MAXIMUM = std::numeric_limits<int32_t>::max();

// In the order of the line's fields.
constexpr Borne BORNES_POSREG[CHAMPS_POSREG] = {
    {"x", 0, REGION_LARGEUR - 1},
    {"y", 0, REGION_HAUTEUR - 1},
    {"vue", 0, VUE_MAXIMUM},
    {"reserve", 0, 1},
    {"engagement", 0, 3},
    {"toursNecessaires", 0, COMPTE_MAXIMUM},
    {"pointsCourants", -COUT_MAXIMUM, POINTS_MAXIMUM + COUT_MAXIMUM},   // and below, by its points of a turn
    {"pointsAction", 0, POINTS_MAXIMUM},
    {"compteurTour", -1, COMPTE_MAXIMUM},
    {"casesRestantes", 0, POINTS_CHEMIN_REGION},
    {"embuscadePrete", 0, 1},
    {"campe", 0, 1},
    {"compteurEmbuscade", 0, COMPTE_MAXIMUM},
    {"attente", 0, POINTS_MAXIMUM},   // and below, by its points of a turn
    {"etat", -5, 1},
    {"esquive", -COMPTE_MAXIMUM, COMPTE_MAXIMUM},
    {"nbPoints", -1, POINTS_CHEMIN_REGION},
    {"indicePas", 0, POINTS_CHEMIN_REGION - 1},
};

// A file name the slot and the working folder may hold: one plain name, no folder, no "..", no ':'
// and no control character.
bool NomSur(const std::string& nom) {
    if (nom.empty() || nom.size() >= sizeof RegimentNmi{}.fichier || nom.find("..") != std::string::npos) return false;
    for (unsigned char c : nom)
        if (c < 32 || c == 127 || c == '\\' || c == '/' || c == ':') return false;
    return true;
}

// The names of the files a game is made of, besides the army's regiments and the enemies' files.
const char* const FICHIERS_PARTIE[] = {"nomcarte.txt", "entete_armee.txt", "posreg.txt", "zekinfo.txt",
                                       "ennemis.txt",  "uniques.txt",      "reserve.txt", "variables.txt",
                                       NOM_EMPLACEMENT};
bool NomReserve(const std::string& nom) {
    const std::string bas = Minuscules(nom);
    for (const char* f : FICHIERS_PARTIE)
        if (bas == f) return true;
    return Armee__numeroFichierRegiment(nom) >= 0;
}

// The factions of a campaign: the files of each camp, the player's faction (and the catalogue's),
// whether the hero leads.
struct FactionsCampagne {
    int32_t camps[4];
    int32_t camp;
    bool heros;
};
constexpr FactionsCampagne FACTIONS[NB_CAMPAGNES] = {
    {{1, 2, 3, 0}, 1, false}, {{3, 2, 1, 0}, 3, true}, {{1, 2, 3, 0}, 1, true},
    {{0, 2, 3, 1}, 0, true},  {{2, 1, 3, 0}, 2, true},
};

// While a game is checked: the catalogues of its campaign's factions, read from the campaign's own
// "sections" folder (the one a load copies into place). The game's catalogue and faction tables
// are given back afterwards.
class CataloguesCampagne {
  public:
    explicit CataloguesCampagne(int32_t campagne)
        : dossier_(std::string("..\\Campagnes\\") + Campagne__Dossier(campagne) + "\\sections\\"),
          garde_(std::move(Catalogue)), numero_(NumeroJoueur), campCatalogue_(CampCatalogue) {
        std::copy(std::begin(CampParJoueur), std::end(CampParJoueur), camps_);
        for (int i = 0; i < 4; ++i) CampParJoueur[i] = FACTIONS[campagne].camps[i];
        maitres_.reset(ObjetsMaitres__charger());
    }
    ~CataloguesCampagne() {
        Catalogue = std::move(garde_);
        NumeroJoueur = numero_;
        CampCatalogue = campCatalogue_;
        std::copy(std::begin(camps_), std::end(camps_), CampParJoueur);
    }
    CataloguesCampagne(const CataloguesCampagne&) = delete;
    CataloguesCampagne& operator=(const CataloguesCampagne&) = delete;

    // The catalogue of player number `joueur` as the loaded one.
    void Charger(int32_t joueur) {
        if (Catalogue && charge_ == joueur) return;
        Catalogue__chargerAvecMaitres(joueur, *maitres_, dossier_.c_str());
        charge_ = joueur;
    }
    // A master of the master list, with a file of its own (a section's).
    bool MaitreAvecFichier(int32_t numero) const {
        return numero >= 0 && numero < NOMBRE_MAITRES_LISTE && maitres_->entrees[static_cast<size_t>(numero)].defini &&
               !maitres_->entrees[static_cast<size_t>(numero)].commentaire.empty();
    }

  private:
    std::string dossier_;
    std::unique_ptr<CatalogueDonnees> garde_;
    int32_t numero_, campCatalogue_;
    int32_t camps_[5];
    std::unique_ptr<ListeObjetsMaitres, void (*)(ListeObjetsMaitres*)> maitres_{nullptr, ObjetsMaitres__liberer};
    int32_t charge_ = -1;
};

// A text as a read-only stream, line ends as a text-mode read gives them.
class Flux {
  public:
    explicit Flux(const std::string& texte) {
        texte_.reserve(texte.size());
        for (size_t i = 0; i < texte.size(); ++i)
            if (texte[i] != '\r' || i + 1 == texte.size() || texte[i + 1] != '\n') texte_ += texte[i];
        f_ = fmemopen(texte_.data(), texte_.size(), "r");
        if (f_ == nullptr) f_ = std::tmpfile();   // an empty text: a stream at its end
    }
    ~Flux() {
        if (f_) std::fclose(f_);
    }
    Flux(const Flux&) = delete;
    Flux& operator=(const Flux&) = delete;
    FILE* operator()() const { return f_; }

  private:
    std::string texte_;
    FILE* f_ = nullptr;
};

// The region file that nomcarte names must be the one of the campaign's step: present and whole.
// False with the reason in `raison`; `fichierRegion` set when the fault is in the region's own file
// (missing or damaged), which the reason then names, rather than in the slot's nomcarte.txt.
bool RegionDeLEtape(const NomCarte& n, std::string* raison, bool* fichierRegion) {
    *fichierRegion = false;
    const int32_t campagne = CampagneCourante, etape = EtapeCampagne;
    char t2[sizeof ChaineTravail2], t3[sizeof ChaineTravail3];
    std::memcpy(t2, ChaineTravail2, sizeof t2);
    std::memcpy(t3, ChaineTravail3, sizeof t3);
    CampagneCourante = n.campagne;
    EtapeCampagne = n.etape;
    const std::string attendu = std::string(Chemin__Region()) + ".txt";
    CampagneCourante = campagne;
    EtapeCampagne = etape;
    std::memcpy(ChaineTravail2, t2, sizeof t2);
    std::memcpy(ChaineTravail3, t3, sizeof t3);
    if (Minuscules(n.fichier) != Minuscules(attendu)) {
        *raison = "région " + n.fichier + " au lieu de " + attendu;
        return false;
    }
    *fichierRegion = true;
    FILE* f = Fichier_Ouvrir(attendu.c_str(), "rt");
    if (f == nullptr) {
        *raison = attendu + " non trouvé";
        return false;
    }
    auto carte = std::make_unique<CarteRegion>();
    const bool lu = Region__LireFichier(f, carte.get(), raison);
    std::fclose(f);
    if (!lu) *raison += " (" + attendu + ")";
    return lu;
}

// A regiment file as the battles and the region map read it, with the catalogue of player `joueur`.
bool RegimentLisible(const std::string& texte, CataloguesCampagne& catalogues, int32_t joueur, std::string* raison) {
    catalogues.Charger(joueur);
    {
        Flux f(texte);
        if (!Regiment__verifier(f(), nullptr, raison)) return false;
    }
    // As the region map reads it, a dead regiment's death included.
    Flux f(texte);
    auto r = std::make_unique<RegimentRegion>();
    return Region__LireRegiment(f(), r.get(), raison);
}

// Reads file `nom` of a game: read, missing, or refused (a link or anything but a regular file).
enum class Lecture { Lue, Manquante, Refusee };
using LecteurPartie = std::function<Lecture(const std::string& nom, std::string* contenu)>;

// The files of a game, checked by the game's own readers before anything is changed: its files by
// the name they are written under (the army's header and regiments, the enemies' files, the other
// working files, the reserve and the variables), and what a restore takes from them.
struct Contenu {
    std::vector<std::pair<std::string, std::string>> fichiers;
    NomCarte nomCarte;
    int nbRegiments = 0;
    std::array<std::array<int32_t, CHAMPS_POSREG>, 12> posreg{};
    std::array<int32_t, VALEURS_ZEKINFO> zekinfo{};
    // The enemy regiments of "ennemis.txt", taken up in place of those of the game left.
    std::unique_ptr<std::array<RegimentNmi, REGIMENTS_NMI>> ennemis = std::make_unique<std::array<RegimentNmi, REGIMENTS_NMI>>();
    int32_t nbEnnemis = 0;
};

bool PosregDansBornes(const Contenu& c, std::string* raison) {
    for (int i = 0; i < c.nbRegiments; ++i)
        for (int k = 0; k < CHAMPS_POSREG; ++k) {
            const int32_t v = c.posreg[static_cast<size_t>(i)][static_cast<size_t>(k)];
            const Borne& b = BORNES_POSREG[k];
            // The points left and the wait, against the line's own points of a turn.
            const int32_t points = c.posreg[static_cast<size_t>(i)][CHAMP_POINTS_ACTION];
            const int32_t max = k == CHAMP_ATTENTE            ? std::min(b.max, points)
                                : k == CHAMP_POINTS_COURANTS ? std::min(b.max, points + COUT_MAXIMUM)
                                                             : b.max;
            if (v < b.min || v > max) {
                // One line a regiment.
                *raison = "régiment " + std::to_string(i) + ", " + b.champ + " " + std::to_string(v) + ", ligne " +
                          std::to_string(i + 1);
                return false;
            }
        }
    return true;
}

bool ZekinfoDansBornes(const std::array<int32_t, VALEURS_ZEKINFO>& v, const CataloguesCampagne& catalogues,
                       std::string* raison) {
    size_t k = 0;
    const auto refus = [&](const char* champ) {
        *raison = "ligne " + std::to_string(k + 1) + ", " + champ + " " + std::to_string(v[k]);
        return false;
    };
    const auto borne = [&](const char* champ, int32_t min, int32_t max) {
        if (v[k] < min || v[k] > max) return refus(champ);
        ++k;
        return true;
    };
    for (int i = 0; i < 10; ++i)
        if (!borne(i < 5 ? "alliance" : "défection", -1, 1)) return false;
    if (!borne("or", 0, OR_MAXIMUM)) return false;
    for (int i = 0; i < NOMBRE_CHEFS; ++i) {
        if (!borne("chef", 0, NOMBRE_TYPES_MAITRES - 1)) return false;
        k += 2;   // in reserve, present: flags, only their being 1 counts
        if (!borne("point d'entrée", 0, 8)) return false;
    }
    const int32_t renforts = v[k];
    if (!borne("renforts", 0, NOMBRE_RENFORTS)) return false;
    for (int i = 0; i < NOMBRE_RENFORTS; ++i) {
        if (i >= renforts) {
            k += 3;   // not in use
            continue;
        }
        if (!catalogues.MaitreAvecFichier(v[k])) return refus("section de renfort");
        ++k;
        if (!borne("copies", 0, COMPTE_MAXIMUM) || !borne("niveau", 1, 3)) return false;
    }
    return borne("expérience", 0, EXPERIENCE_MAXIMUM);
}

bool Verifier(const LecteurPartie& lire, Contenu* c, std::string* erreur) {
    std::string t, raison;
    const auto prendre = [&](const std::string& nom) {
        const Lecture l = lire(nom, &t);
        if (l != Lecture::Lue) {
            *erreur = nom + (l == Lecture::Manquante ? " manquant" : " incorrect (lien ou fichier sp\xE9" "cial)");
            return false;
        }
        if (t.size() > TAILLE_MAXIMUM) {
            *erreur = nom + " incorrect (fichier trop grand : plus de " + std::to_string(TAILLE_MAXIMUM >> 20) + " Mo)";
            return false;
        }
        if (const size_t nul = t.find('\0'); nul != std::string::npos) {
            const long ligne = 1 + std::count(t.begin(), t.begin() + static_cast<long>(nul), '\n');
            *erreur = nom + " incorrect (octet nul, ligne " + std::to_string(ligne) + ")";
            return false;
        }
        c->fichiers.emplace_back(nom, t);
        return true;
    };
    const auto refus = [&](const std::string& nom) {
        *erreur = nom + " incorrect" + (raison.empty() ? "" : " (" + raison + ")");
        return false;
    };

    if (!prendre("nomcarte.txt")) return false;
    if (!NomCarte__Lire(t, &c->nomCarte)) return refus("nomcarte.txt");
    if (bool fichierRegion = false; !RegionDeLEtape(c->nomCarte, &raison, &fichierRegion)) {
        if (!fichierRegion) return refus("nomcarte.txt");
        *erreur = raison;
        return false;
    }
    CataloguesCampagne catalogues(c->nomCarte.campagne);

    if (!prendre("entete_armee.txt")) return false;
    c->nbRegiments = LireEntete(t);
    if (c->nbRegiments < 0) return refus("entete_armee.txt");
    for (int i = 0; i < c->nbRegiments; ++i) {
        const std::string nom = "regiment" + std::to_string(i) + ".txt";
        if (!prendre(nom)) return false;
        if (!RegimentLisible(t, catalogues, 0, &raison)) return refus(nom);
    }
    if (!prendre("posreg.txt")) return false;
    if (!Posreg__Lire(t, c->nbRegiments, &c->posreg)) {
        raison = "régiments : " + std::to_string(c->nbRegiments) + " lignes de " + std::to_string(CHAMPS_POSREG) +
                 " nombres attendues";
        return refus("posreg.txt");
    }
    if (!PosregDansBornes(*c, &raison)) return refus("posreg.txt");
    if (!prendre("zekinfo.txt")) return false;
    if (!Zekinfo__Lire(t, &c->zekinfo) || !ZekinfoDansBornes(c->zekinfo, catalogues, &raison)) return refus("zekinfo.txt");

    if (!prendre("ennemis.txt")) return false;
    {
        Flux f(t);
        if (!RegimentsNmi__Lire(f(), c->ennemis->data(), &c->nbEnnemis, &raison)) return refus("ennemis.txt");
    }
    for (int i = 0; i < c->nbEnnemis; ++i) {
        const RegimentNmi& e = (*c->ennemis)[static_cast<size_t>(i)];
        const std::string nom = e.fichier;
        if (!NomSur(nom) || NomReserve(nom)) {
            raison = "fichier " + nom;
            return refus("ennemis.txt");
        }
        bool dejaPris = false;
        for (int j = 0; j < i; ++j) dejaPris = dejaPris || nom == (*c->ennemis)[static_cast<size_t>(j)].fichier;
        if (dejaPris) continue;
        if (!prendre(nom)) return false;
        if (!RegimentLisible(t, catalogues, e.joueur, &raison)) return refus(nom);
    }

    if (!prendre("uniques.txt")) return false;
    {
        Flux f(t);
        FichierLieux lieux;
        if (!LieuxUniques__Lire(f(), &lieux, &raison)) return refus("uniques.txt");
        for (const LieuUnique& l : lieux.lieux)
            if (!NomSur(l.nom) || (l.nbUnlock > 0 && l.message[0] && !RegimentNmi__VbatSur(l.message))) {
                raison = std::string("lieu ") + l.nom;
                return refus("uniques.txt");
            }
    }
    // The tutorial never reads its reserve (it keeps whatever file was there, and the campaign
    // begun after it brings its own).
    if (!prendre("reserve.txt")) return false;
    if (c->nomCarte.campagne != 0) {
        catalogues.Charger(0);
        Flux f(t);
        if (!ListeReserves__verifier(f(), &raison)) return refus("reserve.txt");
    }
    // Every variable once: nothing of an earlier game fills a hole.
    if (!prendre("variables.txt")) return false;
    std::vector<ValeurLue> valeurs;
    FauteVariables faute;
    if (!Variables__lire(t, FACTIONS[c->nomCarte.campagne].camps[0], true, &valeurs, &faute)) {
        raison = faute.Rapport("");
        return refus("variables.txt");
    }
    return true;
}

// ---- Slot folders on disk.

// An entry of a slot folder: its name as written, and whether it is a regular file (not a link).
struct EntreeDossier {
    std::string nom;
    bool ordinaire;
};

// The entries of a folder on this system, by lower-case name; a regular file is preferred to any
// other entry of the same name. Links are listed, never followed.
std::map<std::string, EntreeDossier> Fichiers(const std::string& dossier) {
    std::map<std::string, EntreeDossier> noms;
    if (DIR* d = ::opendir(dossier.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.') continue;
            const std::string chemin = dossier + "/" + e->d_name;
            struct stat st{};
            const bool ordinaire = ::lstat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode);
            auto [it, nouveau] = noms.emplace(Minuscules(e->d_name), EntreeDossier{e->d_name, ordinaire});
            if (!nouveau && ordinaire && !it->second.ordinaire) it->second = EntreeDossier{e->d_name, true};
        }
        ::closedir(d);
    }
    return noms;
}

// A file of a slot folder, found by its name in any case, read only when it is a regular file of
// the folder itself (a link is refused, never followed); missing when unreadable or too big.
Lecture LireDansDossier(const std::string& dossier, const std::map<std::string, EntreeDossier>& noms,
                        const std::string& nom, std::string* contenu) {
    const auto it = noms.find(Minuscules(nom));
    if (it == noms.end()) return Lecture::Manquante;
    if (!it->second.ordinaire) return Lecture::Refusee;
    const int d = ::open((dossier + "/" + it->second.nom).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (d < 0) return errno == ELOOP ? Lecture::Refusee : Lecture::Manquante;
    struct stat st{};
    if (::fstat(d, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(d);
        return Lecture::Refusee;
    }
    contenu->clear();
    char bloc[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(d, bloc, sizeof bloc);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        contenu->append(bloc, static_cast<size_t>(n));
        if (contenu->size() > TAILLE_MAXIMUM) break;
    }
    ::close(d);
    if (contenu->compare(0, 3, "\xEF\xBB\xBF") == 0) contenu->erase(0, 3);   // a UTF-8 byte-order mark
    return ok ? Lecture::Lue : Lecture::Manquante;
}

// Written and flushed to the disk before it is closed.
bool EcrireSysteme(const std::string& chemin, const std::string& contenu) {
    const int d = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (d < 0) return false;
    size_t fait = 0;
    bool ok = true;
    while (ok && fait < contenu.size()) {
        const ssize_t n = ::write(d, contenu.data() + fait, contenu.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) fait += static_cast<size_t>(n);
    }
    ok = ::fsync(d) == 0 && ok;
    return ::close(d) == 0 && ok;
}

bool SynchroniserDossier(const std::string& dossier) {
    const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return false;
    const bool ok = ::fsync(d) == 0;
    ::close(d);
    return ok;
}

// A folder itself, not a link to one.
bool EstDossier(const std::string& chemin) {
    std::error_code e;
    return fs::is_directory(fs::symlink_status(chemin, e));
}

// Anything stands there, a link included.
bool Present(const std::string& chemin) {
    std::error_code e;
    return fs::exists(fs::symlink_status(chemin, e));
}

// The slot folder's files checked as a load checks them.
bool DossierComplet(const std::string& dossier, Contenu* c, std::string* raison) {
    if (!EstDossier(dossier) || !EstDossier(fs::path(dossier).parent_path().string())) return false;
    const auto noms = Fichiers(dossier);
    return Verifier([&](const std::string& nom, std::string* t) { return LireDansDossier(dossier, noms, nom, t); }, c,
                    raison);
}

// A save is built in "<slot>.tmp" and only then takes the slot's place: the old slot is moved to
// "<slot>.old", the new one renamed in, the old one removed. After a stop at any instant, the
// slot is put back whole: a ".old" left without the slot is replaced by the ".tmp" beside it only
// when that one passes the slot's check (a real save wrote it whole before moving the old one
// aside); otherwise the ".old" is the slot again. Any other ".tmp" is a save that never took the
// slot's place, and goes. Nothing here follows a link.
void Reparer(const std::string& dossier) {
    const std::string neuf = dossier + ".tmp", ancien = dossier + ".old";
    std::error_code e;
    // Only in a saves folder that is one; a leftover that is no folder (a link) is removed itself.
    if (!EstDossier(fs::path(dossier).parent_path().string())) return;
    for (const std::string& reste : {neuf, ancien})
        if (Present(reste) && !EstDossier(reste)) Ecriture_Supprimer(reste);
    if (!Present(dossier) && Present(ancien)) {
        Contenu c;
        std::string raison;
        if (EstDossier(neuf) && DossierComplet(neuf, &c, &raison) && std::rename(neuf.c_str(), dossier.c_str()) == 0) {
            SynchroniserDossier(fs::path(dossier).parent_path().string());
        } else {
            if (Present(neuf))
                Trace_Debogueur(("Reparer(): " + fs::path(neuf).filename().string() + " refusé : " + raison).c_str());
            std::rename(ancien.c_str(), dossier.c_str());
        }
    }
    if (Present(dossier) && Present(ancien)) fs::remove_all(ancien, e);
    if (Present(neuf) && !Present(ancien)) fs::remove_all(neuf, e);
}

// The slot's folder on this system, to write (in the user folder).
std::string DossierEcriture(int32_t slot) { return Chemin_Ecriture(Emplacement__Dossier(slot).c_str()); }

// The saves' folder of the player's folder, refused for saving and loading alike when anything but a
// real folder stands there (a link to a folder elsewhere included): nothing in it or through it is
// then read, written or removed.
const char* const SAUVEGARDES_REFUSEES = "Sauvegarde : lien ou fichier spécial";
bool SauvegardesRefusees() {
    const std::string dossier = fs::path(DossierEcriture(0)).parent_path().string();
    return Present(dossier) && !EstDossier(dossier);
}

// The folders the game works in, each to be a real folder of the player's folder; the campaigns'
// folder too, which the game reads its regions from and the region editor writes into.
const char* const DOSSIERS_TRAVAIL[] = {"..\\tmp",  "..\\tmp\\Joueur0", "..\\Armees",    "..\\Armees\\Joueur0",
                                        "..\\ini",  "..\\sections",     "..\\Campagnes"};
// The folders where files are written beside their target and renamed over it (EcritureSure,
// EcritureGroupee), and the saves' folder.
const char* const DOSSIERS_ECRITURES[] = {"..\\tmp\\Joueur0", "..\\Armees\\Joueur0", "..\\Armees", "..\\ini",
                                          "..\\sections", "..\\Sauvegarde"};

// A name ending as a write's leftover does (".tmp", ".old").
bool NomDeReste(const std::string& nom) {
    const auto finit = [&nom](const char* fin) { return nom.size() > 4 && nom.compare(nom.size() - 4, 4, fin) == 0; };
    return finit(".tmp") || finit(".old");
}

// A slot's own folder or its leftover ("sauvegarde01.tmp"), which the slots' repair puts right.
bool NomDEmplacement(const std::string& nom) {
    const std::string bas = Minuscules(nom);
    return bas.size() >= 12 && bas.compare(0, 10, "sauvegarde") == 0 && std::isdigit(static_cast<unsigned char>(bas[10])) &&
           std::isdigit(static_cast<unsigned char>(bas[11])) && (bas.size() == 12 || (bas.size() == 16 && NomDeReste(bas)));
}

// A folder at a write's temporary name would stop every write of that file: it goes, with what it
// holds (a link in it removed itself, never followed). Each folder of the writes is a real folder
// by then; a linked saves folder is left alone.
void DossiersAuxNomsTemporaires() {
    for (const char* d : DOSSIERS_ECRITURES) {
        if (!Repertoire_Existe(d)) continue;
        const fs::path dossier = fs::path(Chemin_Ecriture((std::string(d) + "\\x").c_str())).parent_path();
        if (!EstDossier(dossier.string())) continue;
        std::error_code e;
        std::vector<fs::path> restes;
        for (const auto& entree : fs::directory_iterator(dossier, e)) {
            const std::string nom = entree.path().filename().string();
            if (fs::is_directory(entree.symlink_status(e)) && NomDeReste(nom) && !NomDEmplacement(nom)) restes.push_back(entree.path());
        }
        for (const fs::path& p : restes) {
            const bool ok = Ecriture_SupprimerTout(p.string());
            Trace_Debogueur(("Ecritures__Reparer(): dossier " + p.filename().string() + (ok ? " enlevé" : " impossible à enlever")).c_str());
        }
    }
}
// A link in the place of a working folder is removed (what it leads to is left alone) and a real
// folder made there; the names of those replaced in *remplaces. Anything else standing there ends
// the run.
void DossiersDeTravail(std::string* remplaces) {
    for (const char* d : DOSSIERS_TRAVAIL) {
        const int r = Repertoire_Reel(d);
        if (r < 0) Erreur_Fatale("Ecritures__Reparer()", "%s n'est pas un dossier", d);
        if (r > 0) *remplaces += (remplaces->empty() ? "" : ", ") + std::string(d);
    }
}
void SignalerLiens(const std::string& remplaces) {
    if (!remplaces.empty()) Avertissement("Ecritures__Reparer()", "Liens remplacés par des dossiers : %s", remplaces.c_str());
}
std::string LiensRemplacesAuDemarrage;   // reported once a box can show them

// The slot's folder to read: the user folder's once a save was made there, else the game tree's.
std::string DossierLecture(int32_t slot) {
    const std::string ecrit = DossierEcriture(slot);
    Reparer(ecrit);
    if (Present(ecrit)) return ecrit;
    return Chemin_Resoudre(Emplacement__Dossier(slot).c_str());
}

// The slot read and checked whole; its reason, naming the file at fault, in *erreur. The slot and
// the saves' folder must be folders themselves, not links.
bool Lire(int32_t slot, Contenu* c, std::string* erreur) {
    if (slot < 0 || slot >= NB_EMPLACEMENTS) {
        *erreur = "emplacement " + std::to_string(slot + 1) + " inconnu";
        return false;
    }
    const std::string dossier = DossierLecture(slot);
    const std::string nomDossier = fs::path(dossier).filename().string();
    bool ok = false;
    if (SauvegardesRefusees() || (Present(dossier) && !EstDossier(fs::path(dossier).parent_path().string()))) {
        *erreur = SAUVEGARDES_REFUSEES;
    } else if (!Present(dossier)) {
        *erreur = nomDossier + " : sauvegarde absente";
    } else if (!EstDossier(dossier)) {
        *erreur = nomDossier + " : lien ou fichier sp\xE9" "cial";
    } else {
        // The listing only finds the files asked for by name; nothing else of the folder is read.
        std::string raison;
        ok = DossierComplet(dossier, c, &raison);
        if (!ok) *erreur = nomDossier + " : " + raison;
    }
    if (!ok) Trace_Debogueur(("Emplacement__Verifier(): " + *erreur).c_str());
    return ok;
}

bool EcrireVers(const std::string& contenu, const std::string& cheminJeu) {
    EcritureSure e(cheminJeu);
    if (e.Flux() == nullptr) return false;
    std::fwrite(contenu.data(), 1, contenu.size(), e.Flux());
    return e.Valider();
}

// A name as the lists show it: its first line, at most 32 characters.
std::string NomAffichable(const std::string& texte) {
    std::string nom = texte.substr(0, texte.find('\n'));
    if (!nom.empty() && nom.back() == '\r') nom.pop_back();
    for (char& ch : nom)
        if (static_cast<unsigned char>(ch) < 32) ch = ' ';
    return nom.substr(0, 32);
}

}  // namespace

void Ecritures__Reparer() {
    DossiersDeTravail(&LiensRemplacesAuDemarrage);
    DossiersAuxNomsTemporaires();
    // Files written beside their target, then renamed over it (EcritureSure, EcritureGroupee).
    for (const char* d : DOSSIERS_ECRITURES) {
        if (!Repertoire_Existe(d)) continue;
        const fs::path dossier = fs::path(Chemin_Ecriture((std::string(d) + "\\x").c_str())).parent_path();
        if (!EstDossier(dossier.string())) continue;   // a linked saves folder is left alone
        std::error_code e;
        std::vector<std::pair<fs::path, bool>> restes;   // and whether it is anything but a file
        // Everything but the folders (done above): a link or a special file (a FIFO, a socket) is
        // removed, never followed, opened nor moved into a file's place.
        for (const auto& entree : fs::directory_iterator(dossier, e)) {
            const fs::file_status st = entree.symlink_status(e);
            if (!fs::is_directory(st)) restes.emplace_back(entree.path(), !fs::is_regular_file(st));
        }
        for (const auto& [p, autre] : restes) {
            const std::string nom = p.filename().string();
            if (!NomDeReste(nom)) continue;
            const fs::path cible = p.parent_path() / nom.substr(0, nom.size() - 4);
            if (autre || nom.compare(nom.size() - 4, 4, ".tmp") == 0 || Present(cible.string())) Ecriture_Supprimer(p.string());
            else Ecriture_Renommer(p.string(), cible.string());
        }
    }
    // The slots, each whole again.
    if (Repertoire_Existe("..\\Sauvegarde"))
        for (int32_t slot = 0; slot < NB_EMPLACEMENTS; ++slot) Reparer(DossierEcriture(slot));
}

void Ecritures__Rapport() {
    SignalerLiens(LiensRemplacesAuDemarrage);
    LiensRemplacesAuDemarrage.clear();
}

bool Sauvegardes__Refusees() { return SauvegardesRefusees(); }

std::string Emplacement__Dossier(int32_t slot) {
    char nom[64];
    std::snprintf(nom, sizeof nom, "..\\sauvegarde\\sauvegarde%02d", static_cast<int>(slot) + 1);
    return nom;
}

bool Zekinfo__Lire(const std::string& texte, std::array<int32_t, VALEURS_ZEKINFO>* valeurs) {
    const char* p = texte.c_str();
    for (int k = 0; k < VALEURS_ZEKINFO; ++k) {
        int32_t v = 0;
        if (!LireEntier(p, &v) || *p != '\n') return false;   // a value cut short has no line end
        ++p;
        (*valeurs)[static_cast<size_t>(k)] = v;
    }
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (*p != 0 || p != texte.c_str() + texte.size()) return false;
    const int32_t renforts = (*valeurs)[5 + 5 + 1 + 4 * NOMBRE_CHEFS];
    return renforts >= 0 && renforts <= NOMBRE_RENFORTS;
}

bool Posreg__Lire(const std::string& texte, int nombre, std::array<std::array<int32_t, CHAMPS_POSREG>, 12>* lignes) {
    if (nombre < 0 || nombre > REGIMENTS_REGION || texte.find('\0') != std::string::npos) return false;
    const char* p = texte.c_str();
    for (int i = 0; i < nombre; ++i) {
        for (int k = 0; k < CHAMPS_POSREG; ++k) {
            int32_t v = 0;
            if (!LireEntier(p, &v)) return false;
            if (*p != (k + 1 < CHAMPS_POSREG ? ',' : '\n')) return false;
            ++p;
            (*lignes)[static_cast<size_t>(i)][static_cast<size_t>(k)] = v;
        }
    }
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    return *p == 0;
}

bool NomCarte__Lire(const std::string& texte, NomCarte* n) {
    if (texte.find('\0') != std::string::npos) return false;
    FILE* f = fmemopen(const_cast<char*>(texte.data()), texte.size(), "r");
    if (f == nullptr) return false;
    n->camp = -1;
    const bool ok = Region__LireNomCarte(f, &n->fichier, &n->campagne, &n->etape, &n->numero, &n->camp);
    std::fclose(f);
    return ok;
}

void RegionViderTmp() { Dossier__Vider(TMP); }

void RegionMemoriserEtat() {
    CasesDesJetons();
    if (EtatPassageBataille != 1) {
        RegionSauverLieuxUniques("..\\tmp\\Joueur0\\uniques.txt");
    } else {
        // The first time in this region: the army's working copy.
        EtatPassageBataille = 2;
        std::fflush(nullptr);
        std::string entete;
        const int n = Fichier_LireTexte("..\\armees\\Joueur0\\entete_armee.txt", &entete) ? LireEntete(entete) : -1;
        if (n < 0) Erreur_Fatale(OU_REGION, "%s", Armee__fauteEntete("..\\armees\\Joueur0\\entete_armee.txt").c_str());
        std::vector<std::pair<std::string, std::string>> copies;
        for (int i = 0; i < n; ++i) {
            const std::string nom = "regiment" + std::to_string(i) + ".txt";
            std::string contenu;
            if (!Fichier_LireTexte(("..\\armees\\Joueur0\\" + nom).c_str(), &contenu)) {
                Avertissement(OU_REGION, "Copie impossible : %s", nom.c_str());
                continue;
            }
            copies.emplace_back(nom, std::move(contenu));
        }
        // The regiment files first, the header last: a header never lists a file not yet there.
        for (const auto& [nom, contenu] : copies)
            if (!EcrireVers(contenu, std::string(TMP) + nom)) Avertissement(OU_REGION, "Copie impossible : %s", nom.c_str());
        if (!EcrireVers(entete, std::string(TMP) + "entete_armee.txt")) Erreur_Fatale(OU_REGION, "fichier de positions non trouvé");
        NbRegimentsRegion = n;
    }
    Armee__viderRegimentsCharges();
}

bool SauvegardeRegion(int32_t slot, const char* nom) {
    if (slot < 0 || slot >= NB_EMPLACEMENTS) {
        Avertissement(OU_SAUVEGARDE, "Emplacement de sauvegarde inconnu : %d", slot + 1);
        return false;
    }
    if (SauvegardesRefusees()) {
        Avertissement(OU_SAUVEGARDE, "%s, la sauvegarde n'est pas faite", SAUVEGARDES_REFUSEES);
        return false;
    }
    std::string remplaces;
    DossiersDeTravail(&remplaces);
    SignalerLiens(remplaces);
    DossiersAuxNomsTemporaires();
    const std::string dossier = DossierEcriture(slot);
    const std::string nomDossier = fs::path(dossier).filename().string();
    Repertoire_Creer("..\\tmp");
    Repertoire_Creer("..\\tmp\\Joueur0");
    if (!EcrireTravail("zekinfo.txt", ZekinfoTexte()) || !EcrireTravail("nomcarte.txt", NomCarteTexte())) {
        Avertissement(OU_SAUVEGARDE, "fichier de positions non trouvé");
        return false;
    }
    RegimentNmi_Sauvegarde("..\\tmp\\joueur0\\ennemis.txt");
    RegionSauverLieuxUniques("..\\tmp\\joueur0\\uniques.txt");
    // A regiment without a token is kept at (0, 0).
    for (int i = 0; i < NbRegimentsRegion && i < REGIMENTS_REGION; ++i) {
        RegimentsRegion[static_cast<size_t>(i)].x = 0;
        RegimentsRegion[static_cast<size_t>(i)].y = 0;
    }
    CasesDesJetons();
    if (!EcrireTravail("posreg.txt", PosregTexte())) {
        Avertissement(OU_SAUVEGARDE, "fichier de positions non trouvé");
        return false;
    }

    // The reserve file's gold line is the live gold's copy, as zekinfo's is.
    ListeReserves__sauvegarderOr();

    // What goes into the slot: the game's own files by name, checked as a restore will check them,
    // so that a save never puts a game that cannot be taken up in place of one that can.
    Contenu c;
    std::string erreur;
    const bool complet = Verifier(
        [](const std::string& fichier, std::string* t) {
            const std::string source = fichier == "reserve.txt"     ? std::string("..\\Armees\\reserve.txt")
                                       : fichier == "variables.txt" ? std::string("..\\ini\\variables.txt")
                                                                    : std::string(TMP) + fichier;
            return Fichier_LireTexte(source.c_str(), t) ? Lecture::Lue : Lecture::Manquante;
        },
        &c, &erreur);
    if (!complet) {
        Trace_Debogueur(("SauvegardeRegion(): " + nomDossier + " : " + erreur).c_str());
        Avertissement(OU_SAUVEGARDE, "%s : %s, la sauvegarde n'est pas faite", nomDossier.c_str(), erreur.c_str());
        return false;
    }
    // The slot's name goes with it: the one given, or the one it had.
    std::string ancienNom;
    if (nom) c.fichiers.emplace_back(NOM_EMPLACEMENT, NomAffichable(nom) + "\n");
    else if (Emplacement__Nom(slot, &ancienNom)) c.fichiers.emplace_back(NOM_EMPLACEMENT, ancienNom + "\n");

    // Built whole beside the slot, flushed to the disk, then put in its place.
    const std::string neuf = dossier + ".tmp", ancien = dossier + ".old";
    const std::string parent = fs::path(dossier).parent_path().string();
    std::error_code e;
    Reparer(dossier);
    fs::remove_all(neuf, e);
    fs::create_directories(neuf, e);
    bool ok = !e;
    std::string manque;
    for (const auto& [fichier, contenu] : c.fichiers) {
        if (!ok) break;
        ok = EcrireSysteme(neuf + "/" + fichier, contenu);
        if (!ok) manque = fichier;
        Ecriture__Etape("emplacement", neuf + "/" + fichier);
    }
    ok = ok && SynchroniserDossier(neuf) && SynchroniserDossier(parent);
    if (ok && Present(dossier)) {
        Ecriture__Etape("mise de cote", dossier);
        fs::remove_all(ancien, e);
        ok = std::rename(dossier.c_str(), ancien.c_str()) == 0;
    }
    if (ok) {
        Ecriture__Etape("renommage", dossier);
        ok = std::rename(neuf.c_str(), dossier.c_str()) == 0;
        if (!ok) std::rename(ancien.c_str(), dossier.c_str());
    }
    if (!ok) {
        fs::remove_all(neuf, e);
        Avertissement(OU_SAUVEGARDE, "Ecriture impossible dans %s%s%s : la sauvegarde précédente est gardée", nomDossier.c_str(),
                      manque.empty() ? "" : ", ", manque.c_str());
        return false;
    }
    SynchroniserDossier(parent);
    Ecriture__Etape("effacement", ancien);
    fs::remove_all(ancien, e);
    return true;
}

bool Emplacement__Verifier(int32_t slot, std::string* erreur) {
    Contenu c;
    std::string raison;
    const bool ok = Lire(slot, &c, &raison);
    if (erreur) *erreur = raison;
    return ok;
}

bool Emplacement__Nom(int32_t slot, std::string* nom) {
    if (slot < 0 || slot >= NB_EMPLACEMENTS || SauvegardesRefusees()) return false;
    const std::string dossier = DossierLecture(slot);
    std::string texte;
    if (!EstDossier(dossier) || !EstDossier(fs::path(dossier).parent_path().string()) ||
        LireDansDossier(dossier, Fichiers(dossier), NOM_EMPLACEMENT, &texte) != Lecture::Lue || texte.size() > TAILLE_MAXIMUM)
        return false;
    *nom = NomAffichable(texte);
    return true;
}

bool Emplacement__Present(int32_t slot, std::string* nomDossier) {
    if (slot < 0 || slot >= NB_EMPLACEMENTS || SauvegardesRefusees()) return false;
    const std::string dossier = DossierLecture(slot);
    if (!EstDossier(dossier) || !EstDossier(fs::path(dossier).parent_path().string())) return false;
    *nomDossier = fs::path(dossier).filename().string();
    return true;
}

bool ChargementPartie(int32_t slot) {
    Contenu c;
    std::string erreur;
    if (!Lire(slot, &c, &erreur)) {
        Avertissement(OU_CHARGEMENT, "Sauvegarde impossible à reprendre : %s", erreur.c_str());
        return false;
    }
    // The variables start again from the campaign's start values, which must be whole too.
    std::string debut;
    std::vector<ValeurLue> valeursDebut;
    if (!Variables__lireDebut(Campagne__FichierVariablesDebut(c.nomCarte.campagne), &debut, &valeursDebut, &erreur)) {
        Avertissement(OU_CHARGEMENT, "Sauvegarde impossible à reprendre : %s", erreur.c_str());
        return false;
    }
    std::string remplaces;
    DossiersDeTravail(&remplaces);
    SignalerLiens(remplaces);
    DossiersAuxNomsTemporaires();

    // The campaign, its factions and its templates.
    CampagneCourante = c.nomCarte.campagne;
    EtapeCampagne = c.nomCarte.etape;
    NumeroRegion = c.nomCarte.numero;
    const FactionsCampagne& f = FACTIONS[CampagneCourante];
    for (int i = 0; i < 4; ++i) CampParJoueur[i] = f.camps[i];
    CampDuJoueur = f.camp;
    CampCatalogue = f.camp;
    if (f.heros) TableChefs[0].maitre = MAITRE_HEROS;
    if (CampagneCourante >= 3) Campagne__CopieFichiers(CampagneCourante);
    else Campagne__CopieSections(CampagneCourante);

    // Both working folders rebuilt whole from the slot: the working files, the army's header and
    // regiments in both folders; the reserve and the variables in their places. Each file is written
    // over its old one first; then whatever else an earlier game left in both folders goes (a file
    // whose write failed with it).
    for (const char* d : {"..\\tmp", "..\\tmp\\Joueur0", "..\\Armees", "..\\Armees\\Joueur0", "..\\ini"}) Repertoire_Creer(d);
    bool ok = true;
    std::vector<std::string> ecritsTmp, ecritsArmee;
    const auto ecrire = [&](const std::string& contenu, const char* dossier, const std::string& nom, std::vector<std::string>* ecrits) {
        const std::string cheminJeu = std::string(dossier) + nom;
        if (!EcrireVers(contenu, cheminJeu)) {
            ok = false;
            return;
        }
        ecrits->push_back(nom);
        // Written over an old file spelled otherwise: the name the slot gives it.
        const fs::path ecrit = Chemin_Ecriture(cheminJeu.c_str());
        if (ecrit.filename() != nom) Ecriture_Renommer(ecrit.string(), (ecrit.parent_path() / nom).string());
    };
    for (const auto& [nom, contenu] : c.fichiers) {
        if (nom == "reserve.txt") {
            ok = EcrireVers(contenu, "..\\Armees\\reserve.txt") && ok;
            continue;
        }
        if (nom == "variables.txt") {
            ok = EcrireVers(contenu, "..\\ini\\variables.txt") && ok;
            continue;
        }
        ecrire(contenu, TMP, nom, &ecritsTmp);
        if (nom == "entete_armee.txt" || Armee__numeroFichierRegiment(nom) >= 0) ecrire(contenu, ARMEE, nom, &ecritsArmee);
    }
    Dossier__Vider(TMP, ecritsTmp);
    Dossier__Vider(ARMEE, ecritsArmee);
    if (!ok) Avertissement(OU_CHARGEMENT, "Copie impossible d'un fichier de %s", fs::path(Emplacement__Dossier(slot)).filename().c_str());

    NbRegimentsRegion = c.nbRegiments;
    for (int i = 0; i < c.nbRegiments; ++i)
        PosregAppliquer(RegimentsRegion[static_cast<size_t>(i)], c.posreg[static_cast<size_t>(i)]);
    ZekinfoAppliquer(c.zekinfo);
    RegimentsNmi = *c.ennemis;
    NbRegimentsNmi = c.nbEnnemis;
    Variables__appliquerLues(valeursDebut);
    Variables__charger();
    EtapeCampagne = 0;   // taken again from "nomcarte.txt" by the region's reader
    TexteRegionAffiche = 1;
    return true;
}
