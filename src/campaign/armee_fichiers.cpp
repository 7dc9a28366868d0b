/*
 * Reads and writes the army's regiment files, its header and the reserve file as keyed text lines,
 * and replaces files on disk only through temporary copies. EcritureSure writes one file to a .tmp
 * and renames it over its target on Valider. EcritureGroupee does the same for several files,
 * first moving old ones to .old and putting them back if a later rename fails, so either all are
 * replaced or none. Readers end the program on a missing or malformed key, except inside
 * EnVerification, where the same fault throws and comes back as text; LectureArmee names the file
 * being read in those reports.
 */
#include "campaign/armee_fichiers.h"

#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "campaign/campagne.h"
#include "campaign/gestion_armee.h"
#include "campaign/origines.h"
#include "foundation/ecran.h"
#include "foundation/entrees.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "frontend/escarmouche.h"
#include "frontend/localisation.h"
#include "platform/fichiers.h"
#include "platform/son.h"
#include "shell/routeur.h"

// Called with the target path just before each rename; returning false fails the write and removes
// the temporary.
bool (*EcritureSure__avantRenommage)(const char* cible) = nullptr;

// Write checkpoints: when the environment variable read once below holds a number n, the n-th
// checkpoint of the process is traced and the process killed, so each step of an interrupted write
// can be reproduced. Unset or empty, every call returns at once; a value reading as 0 only traces.
void Ecriture__Etape(const char* quoi, const std::string& chemin) {
    static const long arret = [] {
        const char* v = std::getenv("MORVANE_TUER_A");
        return v && *v ? std::strtol(v, nullptr, 10) : -1L;
    }();
    if (arret < 0) return;
    static long etape = 0;
    ++etape;
    const size_t barre = chemin.find_last_of('/');
    char ligne[512];
    std::snprintf(ligne, sizeof ligne, "Ecriture__Etape(): %ld %s %s", etape, quoi,
                  chemin.c_str() + (barre == std::string::npos ? 0 : barre + 1));
    Trace_Debogueur(ligne);
    if (etape == arret) ::kill(::getpid(), SIGKILL);
}

// The temporary sits next to the target's write path; Flux() stays null when it cannot be opened.
EcritureSure::EcritureSure(const std::string& cheminJeu)
    : cible_(Chemin_Ecriture(cheminJeu.c_str())), temporaire_(cible_ + ".tmp") {
    flux_ = Ecriture_Neuf(temporaire_, "w");
}

// Destroyed without a successful Valider, the temporary is closed and removed and the target left
// as it was.
EcritureSure::~EcritureSure() {
    if (flux_) {
        std::fclose(flux_);
        Ecriture_Supprimer(temporaire_);
    }
}

// A stream error, a failed close, a refusing hook or a failed rename removes the temporary and
// returns false; since the stream is cleared, a second call returns false.
bool EcritureSure::Valider() {
    if (flux_ == nullptr) return false;
    bool ok = !std::ferror(flux_);
    ok = std::fclose(flux_) == 0 && ok;
    flux_ = nullptr;
    if (ok) Ecriture__Etape("renommage", cible_);
    if (ok && EcritureSure__avantRenommage) ok = EcritureSure__avantRenommage(cible_.c_str());
    if (ok) ok = Ecriture_Renommer(temporaire_, cible_);
    if (!ok) Ecriture_Supprimer(temporaire_);
    if (ok) Ecriture__Etape("renomme", cible_);
    return ok;
}

EcritureGroupee::~EcritureGroupee() { Abandonner(); }

// Closes every stream still open and removes every temporary; targets and .old files are not
// touched here.
void EcritureGroupee::Abandonner() {
    for (Fichier& f : fichiers_) {
        if (f.flux) std::fclose(f.flux);
        f.flux = nullptr;
        Ecriture_Supprimer(f.temporaire);
    }
    fichiers_.clear();
}

// A file that cannot be opened is not recorded and gives null; the stream returned stays the
// group's to close.
FILE* EcritureGroupee::Ouvrir(const std::string& cheminJeu) {
    Fichier f;
    f.cible = Chemin_Ecriture(cheminJeu.c_str());
    f.temporaire = f.cible + ".tmp";
    f.ancien = f.cible + ".old";
    f.flux = Ecriture_Neuf(f.temporaire, "w");
    if (f.flux == nullptr) return nullptr;
    fichiers_.push_back(f);
    return fichiers_.back().flux;
}

// All streams are closed first, and any error abandons every temporary before a target is touched.
bool EcritureGroupee::Valider() {
    bool ok = true;
    for (Fichier& f : fichiers_) {
        if (std::ferror(f.flux)) ok = false;
        if (std::fclose(f.flux) != 0) ok = false;
        f.flux = nullptr;
    }
    if (!ok) {
        Abandonner();
        return false;
    }
    // Each old file is moved aside before the new one takes its name; a failure puts them back.
    size_t fait = 0;
    for (; fait < fichiers_.size(); ++fait) {
        Fichier& f = fichiers_[fait];
        std::error_code e;
        Ecriture__Etape("mise de cote", f.cible);
        // symlink_status makes a dangling link count as a name to move aside; ancienGarde then
        // records that an .old exists to restore.
        if (std::filesystem::exists(std::filesystem::symlink_status(f.cible, e))) {
            if (!Ecriture_Renommer(f.cible, f.ancien)) break;
            f.ancienGarde = true;
        }
        Ecriture__Etape("renommage", f.cible);
        if (EcritureSure__avantRenommage && !EcritureSure__avantRenommage(f.cible.c_str())) break;
        if (!Ecriture_Renommer(f.temporaire, f.cible)) break;
    }
    // On failure at file `fait`, targets already renamed before it are removed and every saved
    // .old up to and including it is moved back; fait's own target is not removed, since its
    // temporary may not have replaced it.
    if (fait < fichiers_.size()) {
        for (size_t i = 0; i <= fait && i < fichiers_.size(); ++i) {
            Fichier& f = fichiers_[i];
            if (i < fait) Ecriture_Supprimer(f.cible);
            if (f.ancienGarde) Ecriture_Renommer(f.ancien, f.cible);
        }
        Abandonner();
        return false;
    }
    // The .old copies are deleted only after every rename has succeeded.
    for (Fichier& f : fichiers_) {
        Ecriture__Etape("effacement", f.ancien);
        if (f.ancienGarde) Ecriture_Supprimer(f.ancien);
    }
    fichiers_.clear();
    return true;
}

// The number in a name of the form regiment<digits>.txt, case ignored, with up to 9 digits;
// otherwise -1. "Regiment07.TXT" gives 7; "regiment.txt" has fewer than 13 characters and gives
// -1.
int32_t Armee__numeroFichierRegiment(const std::string& nom) {
    if (nom.size() < 13 || strncasecmp(nom.c_str(), "regiment", 8) != 0 ||
        strcasecmp(nom.c_str() + nom.size() - 4, ".txt") != 0)
        return -1;
    const std::string chiffres = nom.substr(8, nom.size() - 12);
    if (chiffres.size() > 9 || chiffres.find_first_not_of("0123456789") != std::string::npos) return -1;
    return static_cast<int32_t>(std::strtol(chiffres.c_str(), nullptr, 10));
}

// Only names of the regiment form numbered n or above are removed; other files stay.
void Armee__supprimerRegimentsDepuis(const char* dossier, int32_t n) {
    for (const std::string& nom : Repertoire_Lister((std::string(dossier) + "regiment*.txt").c_str()))
        if (Armee__numeroFichierRegiment(nom) >= n) Fichier_Supprimer((std::string(dossier) + nom).c_str());
}

// Entries starting with a dot and those named in `garder`, compared without case, are kept.
void Dossier__Vider(const char* dossier, const std::vector<std::string>& garder) {
    for (const std::string& nom : Repertoire_Lister((std::string(dossier) + "*").c_str())) {
        if (nom.empty() || nom[0] == '.') continue;
        if (std::any_of(garder.begin(), garder.end(), [&](const std::string& g) { return strcasecmp(g.c_str(), nom.c_str()) == 0; }))
            continue;
        // Names without a backslash go through the game's path removal; for the others, the
        // folder's real path is found by resolving a dummy name in it and taking its parent.
        if (nom.find('\\') == std::string::npos) {
            Fichier_Supprimer((std::string(dossier) + nom).c_str());
            continue;
        }
        // A name the game's paths cannot spell: removed where it lies.
        Ecriture_Supprimer((std::filesystem::path(Chemin_Ecriture((std::string(dossier) + "x").c_str())).parent_path() / nom).string());
    }
}

namespace {

using Flux = std::unique_ptr<FILE, int (*)(FILE*)>;

// Longest name kept from a file; the rest of its line is dropped.
constexpr int32_t MAX_NOM = 127;
// Upper bounds on counts read from a file, so a damaged count is refused instead of driving a long
// read.
constexpr int32_t MAX_SECTIONS = 64;
constexpr int32_t MAX_UNITES_SECTION = 1024;   // a layout has at most 32 x 32 cells
constexpr int32_t MAX_UNITES = 4096;           // a reserve
// The bound of a unit's experience (the highest level's), hit points, mana and morale: a regiment's
// sums stay within 32 bits and no unit enters a battle with a negative level.
constexpr int32_t MAX_VALEUR_UNITE = 20000;

// The next line that is not blank, without its line end; false at the end of the file.
bool LireLigne(FILE* f, std::string* ligne) {
    for (;;) {
        ligne->clear();
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n') ligne->push_back(static_cast<char>(c));
        // A line ending in CRLF reads the same as one ending in LF.
        if (!ligne->empty() && ligne->back() == '\r') ligne->pop_back();
        if (ligne->find_first_not_of(" \t\r\f\v") != std::string::npos) return true;
        // Reaching the end of the file on a blank line ends the reading.
        if (c == EOF) return false;
    }
}

// While a file is only checked, a fault ends the check instead of the program.
int verificationEnCours = 0;
struct FichierRefuse {
    std::string raison;
};
// Throws only while a check runs; outside one it returns and the caller's fatal error follows.
void SiVerification(const std::string& raison) {
    if (verificationEnCours) throw FichierRefuse{raison};
}
// Runs a reading as a check: false with the fault's words in *raison.
template <class Lecture>
bool EnVerification(Lecture lire, std::string* raison) {
    // A counter rather than a flag, so nested checks stay in check mode until the outermost ends;
    // the destructor lowers it even when another exception leaves lire().
    struct Verification {
        Verification() { ++verificationEnCours; }
        ~Verification() { --verificationEnCours; }
    } verification;
    try {
        lire();
        return true;
    } catch (const FichierRefuse& e) {
        if (raison) *raison = e.raison;
        return false;
    }
}

// The file being read, for the reports (LectureArmee).
std::string FichierLu;

// " (<file>)" naming the file being read; "" outside a LectureArmee.
std::string DansFichier() { return FichierLu.empty() ? std::string() : " (" + Origine__Fichier(FichierLu) + ")"; }

// A type missing from the catalogue: the file naming it and the catalogue it was looked for in,
// either of which may be the one at fault.
std::string HorsCatalogue() {
    std::string fichiers = FichierLu.empty() ? std::string() : Origine__Fichier(FichierLu);
    if (Catalogue && !Catalogue->fichier.empty())
        fichiers += (fichiers.empty() ? "" : ", ") + std::string("catalogue ") + Origine__Fichier(Catalogue->fichier);
    return fichiers.empty() ? std::string() : " (" + fichiers + ")";
}

// Where the reading stopped in f: ", ligne 12", or the file's end (f null: nothing).
std::string Place(FILE* f, bool fin) {
    return f ? std::string(", ") + Fichier_Place(Fichier_Ligne(f), fin).texte : std::string();
}

// A key missing: what stands in its place (the line read, `trouve`; none at the file's end) and
// where.
[[noreturn]] void NonDefini(const char* cle, FILE* f = nullptr, const std::string* trouve = nullptr,
                           const std::string& place = "") {
    // Up to 40 characters of the line found, blanks trimmed; with f and no line, the place
    // reported is the file's end.
    std::string detail;
    if (trouve) {
        const size_t debut = trouve->find_first_not_of(" \t"), fin = trouve->find_last_not_of(" \t");
        if (debut != std::string::npos) detail = " : " + trouve->substr(debut, std::min<size_t>(fin + 1 - debut, 40)) + " trouvé";
    }
    detail += f ? Place(f, trouve == nullptr) : place;
    // In a check this throws; otherwise the fatal error ends the program, so the function never
    // returns.
    SiVerification(std::string(cle) + " non défini" + detail);
    Erreur_Fatale("Chargement", "%s non défini%s%s", cle, detail.c_str(), DansFichier().c_str());
}

// The text after the key (blanks before the key skipped), or false when the line is not the key's.
bool ApresCle(const std::string& ligne, const char* cle, std::string* reste) {
    // The key must begin the line after leading blanks; the unparsed remainder goes to *reste.
    const size_t debut = ligne.find_first_not_of(" \t");
    if (debut == std::string::npos || ligne.compare(debut, std::strlen(cle), cle) != 0) return false;
    *reste = ligne.substr(debut + std::strlen(cle));
    return true;
}

// Reads n integers from the start of texte, each after optional blanks; false if one is missing or
// outside 32 bits, and any text after the n-th is ignored.
bool Entiers(const std::string& texte, int32_t* valeurs, int n) {
    const char* p = texte.c_str();
    for (int i = 0; i < n; ++i) {
        char* fin = nullptr;
        errno = 0;
        const long v = std::strtol(p, &fin, 10);
        if (fin == p || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
        valeurs[i] = static_cast<int32_t>(v);
        p = fin;
    }
    return true;
}

// The key's line: false at the end of the file, its words in *ligne.
bool LireLigneCle(FILE* f, const char* cle, std::string* ligne) {
    // Never returns false: at the end of the file NonDefini ends the reading.
    if (!LireLigne(f, ligne)) NonDefini(cle, f);
    return true;
}

void LireCle(FILE* f, const char* cle, int32_t* valeurs, int n) {
    std::string ligne, reste;
    LireLigneCle(f, cle, &ligne);
    if (!ApresCle(ligne, cle, &reste) || !Entiers(reste, valeurs, n)) NonDefini(cle, f, &ligne);
}

// A value outside [min, max] is reported as the key undefined, with the line read.
int32_t LireCle(FILE* f, const char* cle, int32_t min = INT32_MIN, int32_t max = INT32_MAX) {
    int32_t v = 0;
    std::string ligne, reste;
    LireLigneCle(f, cle, &ligne);
    if (!ApresCle(ligne, cle, &reste) || !Entiers(reste, &v, 1) || v < min || v > max) NonDefini(cle, f, &ligne);
    return v;
}

// "<key> =" and the rest of the line, cut to the field's size.
std::string LireNom(FILE* f, const char* cle) {
    std::string ligne, reste;
    LireLigneCle(f, cle, &ligne);
    if (!ApresCle(ligne, cle, &reste)) NonDefini(cle, f, &ligne);
    const size_t egal = reste.find_first_not_of(" \t");
    if (egal == std::string::npos || reste[egal] != '=') NonDefini(cle, f, &ligne);
    // The name starts right after '=', blanks kept: "Section__nom =Lanciers" gives "Lanciers",
    // matching how Section__sauvegarder writes it.
    return reste.substr(egal + 1, MAX_NOM);
}

std::string CheminRegiment(const char* dossier, int32_t id) {
    char chemin[512];
    std::snprintf(chemin, sizeof chemin, "%sregiment%d.txt", dossier, id);
    return chemin;
}

std::string DossierJoueur(int32_t numero) {
    char dossier[64];
    std::snprintf(dossier, sizeof dossier, "..\\Armees\\joueur%d\\", numero);
    return dossier;
}

// Files store a unit's master number, not its catalogue index; -1 for an unknown type.
int32_t MaitreUnite(int32_t u) {
    return Catalogue && u >= 0 && u < Catalogue->nombreTypesUnites ? Catalogue->typesUnites[u].numeroMaitre : -1;
}

}  // namespace

// One tab-indented line of nine numbers: master, experience, health, health ceiling, mana, mana
// ceiling, morale and the two extra values.
void Unite__sauvegarder(const Unite* u, FILE* f) {
    std::fprintf(f, "\t\t%d %d %d %d %d %d %d %d %d\n", MaitreUnite(u->typeUnite), u->experience, u->sante,
                 u->santeMaximum, u->mana, u->manaMaximum, u->moral, u->valeur7, u->valeur8);
}

// This line has no key: its nine integers are read as they stand, and the key name serves only the
// reports.
Unite* Unite__charger(FILE* f) {
    std::string ligne;
    int32_t v[9] = {};
    LireLigneCle(f, "Unite__sante", &ligne);
    if (!Entiers(ligne, v, 9)) NonDefini("Unite__sante", f, &ligne);
    const int32_t type = v[0] < 0 ? -1 : Catalogue__typeDepuisMaitre(v[0]);
    // In a check this throws; otherwise the fatal error follows, so type is valid below.
    if (type < 0) SiVerification("unité d'objet maître n°" + std::to_string(v[0]) + " hors du camp" + Place(f, false));
    if (type < 0)
        Erreur_Fatale("Chargement", "L'unité d'objet maître n°%d n'est pas dans le camp du joueur%s%s", v[0],
                      Place(f, false).c_str(), HorsCatalogue().c_str());
    // Values 1 to 6 are clamped to 0..MAX_VALEUR_UNITE, so experience -5 becomes 0 and morale
    // 30000 becomes 20000; the last two are kept as read.
    for (int i = 1; i <= 6; ++i) v[i] = v[i] < 0 ? 0 : v[i] > MAX_VALEUR_UNITE ? MAX_VALEUR_UNITE : v[i];
    return creerUnite(type, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

void Section__sauvegarder(const Section* s, FILE* f) {
    const int32_t maitre = Catalogue && s->typeSection >= 0 && s->typeSection < Catalogue->nombreTypesSections
                               ? Catalogue->typesSections[s->typeSection].numeroMaitre
                               : -1;
    std::fprintf(f, "\tSection__nom =%s\n", s->nom.c_str());
    std::fprintf(f, "\tSection__numeroObjetMaitre %d\n", maitre);
    std::fprintf(f, "\tSection__niveauChateau %d\n", s->niveauChateau);
    std::fprintf(f, "\tSection__nbUnites %d\n", s->unites.nombre);
    for (const Unite* u : s->unites) Unite__sauvegarder(u, f);
}

// Keys are read in the order Section__sauvegarder writes them; the castle level must be 1 to 3 and
// the unit count at most MAX_UNITES_SECTION.
Section* Section__charger(FILE* f) {
    const std::string nom = LireNom(f, "Section__nom");
    const int32_t maitre = LireCle(f, "Section__numeroObjetMaitre");
    const int32_t type = maitre < 0 ? -1 : Catalogue__sectionDepuisMaitre(maitre);
    if (type < 0) SiVerification("section d'objet maître n°" + std::to_string(maitre) + " hors du camp" + Place(f, false));
    if (type < 0)
        Erreur_Fatale("Chargement", "La section d'objet maître n°%d n'est pas dans le camp du joueur%s%s", maitre,
                      Place(f, false).c_str(), HorsCatalogue().c_str());
    const int32_t niveau = LireCle(f, "Section__niveauChateau", 1, 3);
    const int32_t n = LireCle(f, "Section__nbUnites", 0, MAX_UNITES_SECTION);
    // Held in a unique_ptr so that a check throwing while a unit is read frees the section and the
    // units read so far.
    std::unique_ptr<Section> s(creerSection(nom, type, niveau, nullptr));
    for (int32_t i = 0; i < n; ++i) Section__ajouterUnite(s.get(), Unite__charger(f));
    return s.release();
}

// A null regiment, or one with no sections, is written as a single dead line, which
// chargerRegiment reads back as none.
void Regiment__sauvegarder(const Regiment* r, FILE* f) {
    if (r == nullptr || r->sections.nombre == 0) {
        std::fprintf(f, "Regiment__mort 1\n");
        return;
    }
    std::fprintf(f, "Regiment__mort %d\n", 0);
    std::fprintf(f, "Regiment__nom =%s\n", r->nom.c_str());
    // chargerRegiment checks the form of these derived values but recomputes them from the
    // sections through creerRegiment.
    std::fprintf(f, "Regiment__pointsAction %d\n", r->pointsAction);
    std::fprintf(f, "Regiment__siegeSeul %d\n", r->siegeSeul);
    // The four terrain rows are written with their first pair only, PA before T; the five mode
    // rows from COUT_ATTAQUER follow with all three pairs.
    static const char* const TERRAINS[4] = {"plaine", "foret", "montagne", "riviere"};
    for (int t = 0; t < 4; ++t)
        std::fprintf(f, "Regiment__%s %d %d\n", TERRAINS[t], r->couts[t][0].PA, r->couts[t][0].T);
    static const char* const MODES[5] = {"attaquer", "rompre", "embuscade", "marcheForcee", "defense"};
    for (int m = 0; m < 5; ++m) {
        const auto& c = r->couts[COUT_ATTAQUER + m];
        std::fprintf(f, "Regiment__%s %d %d %d %d %d %d\n", MODES[m], c[0].PA, c[0].T, c[1].PA, c[1].T, c[2].PA,
                     c[2].T);
    }
    const Unite* chef = Regiment__leader(r);
    std::fprintf(f, "Regiment__leader %d\n", chef ? MaitreUnite(chef->typeUnite) : -1);
    std::fprintf(f, "Regiment__id %d\n", r->id);
    std::fprintf(f, "Regiment__nbSections %d\n", r->sections.nombre);
    for (const Section* s : r->sections) Section__sauvegarder(s, f);
}

// Null for a dead regiment; the id read here is replaced by the file's number in Armee__charger.
Regiment* chargerRegiment(FILE* f) {
    if (LireCle(f, "Regiment__mort") != 0) return nullptr;
    const std::string nom = LireNom(f, "Regiment__nom");
    // Scratch space: the stored characteristics and leader are checked for form and then dropped.
    int32_t v[6];
    for (const char* cle : {"Regiment__pointsAction", "Regiment__siegeSeul"}) LireCle(f, cle, v, 1);
    for (const char* cle : {"Regiment__plaine", "Regiment__foret", "Regiment__montagne", "Regiment__riviere"})
        LireCle(f, cle, v, 2);
    for (const char* cle : {"Regiment__attaquer", "Regiment__rompre", "Regiment__embuscade", "Regiment__marcheForcee",
                            "Regiment__defense"})
        LireCle(f, cle, v, 6);
    LireCle(f, "Regiment__leader", v, 1);
    const int32_t id = LireCle(f, "Regiment__id");
    const int32_t n = LireCle(f, "Regiment__nbSections", 0, MAX_SECTIONS);
    // If a check throws midway, this list frees the sections already read.
    ListeExtensible<Section> sections;
    for (int32_t i = 0; i < n; ++i) {
        Section* s = Section__charger(f);
        if (s == nullptr) SiVerification("section illisible");
        if (s == nullptr)
            Erreur_Fatale("chargerRegiment()", "chargerSection n'a pas pû charger une section%s", DansFichier().c_str());
        sections.ajouter(s);
    }
    return creerRegiment(nom, id, &sections);
}

// The previous file name is saved and put back on destruction, so nested readings report the
// innermost file.
LectureArmee::LectureArmee(const std::string& cheminJeu) : avant_(FichierLu) { FichierLu = cheminJeu; }

LectureArmee::~LectureArmee() { FichierLu = avant_; }

// Reads one regiment as a check and frees it; *unites gets its unit count, and stays 0 for a dead
// regiment or a refused file.
bool Regiment__verifier(FILE* f, int32_t* unites, std::string* raison) {
    if (unites) *unites = 0;
    return EnVerification(
        [&] {
            std::unique_ptr<Regiment> r(chargerRegiment(f));
            if (unites && r) *unites = r->nbUnites;
        },
        raison);
}

// A missing file and a refused one both return false; a refused one's reason also names the file's
// origin.
bool Regiment__verifierFichier(const char* cheminJeu, int32_t* unites, std::string* raison) {
    if (unites) *unites = 0;
    Flux f(Fichier_Ouvrir(cheminJeu, "rt"), std::fclose);
    if (f == nullptr) {
        if (raison) *raison = std::string(cheminJeu) + " non trouvé";
        return false;
    }
    if (Regiment__verifier(f.get(), unites, raison)) return true;
    if (raison) *raison += " (" + Origine__Fichier(cheminJeu) + ")";
    return false;
}

// Reads only the first two keys and leaves the stream after the name line.
std::string Regiment__lireNom(FILE* f) {
    LireCle(f, "Regiment__mort");
    return LireNom(f, "Regiment__nom");
}

namespace {

// The gold line, then each reserve with its type index (not a master number), its price and its
// units.
void EcrireReserves(FILE* f) {
    const int32_t n = ListeReservesJoueur ? ListeReservesJoueur->nombre : 0;
    std::fprintf(f, "or %d\n", OrJoueur);
    std::fprintf(f, "nbReserves %d\n", n);
    for (int32_t i = 0; i < n; ++i) {
        const Reserve* r = (*ListeReservesJoueur)[i];
        std::fprintf(f, "Reserve__typeUnite %d\n", r->typeUnite);
        std::fprintf(f, "Reserve__prix %d\n", r->prix);
        std::fprintf(f, "Reserve__nbUnites %d\n", r->unites.nombre);
        for (const Unite* u : r->unites) Unite__sauvegarder(u, f);
    }
}

}  // namespace

// Writes one file per id from 0 to the highest in use, with dead records for unused ids, so file
// numbers match ids; then the header and, when asked, the reserve file, all through one
// EcritureGroupee. Ids 0 and 2 give regiment0, a dead regiment1, regiment2 and nbRegiments 3.
bool Armee__sauvegarderDans(const std::string& dossier, bool reserves) {
    int32_t h = -1;
    if (ArmeeJoueur)
        for (const Regiment* r : *ArmeeJoueur)
            if (r->id > h) h = r->id;
    EcritureGroupee ecriture;
    bool ok = true;
    for (int32_t id = 0; ok && id <= h; ++id) {
        FILE* f = ecriture.Ouvrir(CheminRegiment(dossier.c_str(), id));
        if (f == nullptr) ok = false;
        else Regiment__sauvegarder(Armee__chercherRegiment(id), f);
    }
    FILE* entete = ok ? ecriture.Ouvrir(dossier + "entete_armee.txt") : nullptr;
    if (entete == nullptr) ok = false;
    else std::fprintf(entete, "nbRegiments %d\n", h + 1);
    if (ok && reserves) {
        FILE* f = ecriture.Ouvrir("..\\Armees\\reserve.txt");
        if (f == nullptr) ok = false;
        else EcrireReserves(f);
    }
    if (!ok || !ecriture.Valider()) {
        Avertissement("Sauvegarde", "sauvegarde des régiments impossible");
        return false;
    }
    return true;
}

// Characters not allowed in file names and control characters become '_'; an empty name, or one
// made only of dots and spaces, gives "", which the caller takes as refused.
std::string Armee__nomDossierEscarmouche(const char* nom) {
    std::string dossier = nom ? nom : "";
    bool points = true;
    for (char& c : dossier) {
        if (std::strchr("\\/:*?\"<>|", c) != nullptr || static_cast<unsigned char>(c) < 32) c = '_';
        if (c != '.' && c != ' ') points = false;
    }
    return points ? std::string() : dossier;
}

bool Armee__sauvegarderEscarmouche() {
    // The proposed name: the faction's word (menus.txt lines 145, 146, 144, 147).
    static const int LIGNES_CAMPS[4] = {145, 146, 144, 147};
    char nom[16] = "";
    const char* propose = CampDuJoueur >= 0 && CampDuJoueur < 4 ? TexteInterface(LIGNES_CAMPS[CampDuJoueur]) : "All";
    std::snprintf(nom, sizeof nom, "%s", propose);
    std::string dossier;
    // Asks until the name gives a folder; the first prompt allows 12 characters, later ones 11.
    for (int32_t maximum = 12; dossier.empty(); maximum = 11) {
        if (SaisieNom(170, 150, 0, 194, 174, TexteInterface(136), 194, 214, nom, maximum) != 1 || QuitterJeu)
            return false;
        dossier = Armee__nomDossierEscarmouche(nom);
    }
    // A camp outside 0 to 4 is saved under the entry at index 4.
    const int32_t camp = CampEscarmoucheArmee >= 0 && CampEscarmoucheArmee <= 4 ? CampEscarmoucheArmee : 4;
    std::string chemin = std::string("..\\Armees\\Escarmouche\\") + ESCARMOUCHE_CAMPS[camp];
    // Each level is created in turn, parents first.
    Repertoire_Creer("..\\Armees");
    Repertoire_Creer("..\\Armees\\Escarmouche");
    Repertoire_Creer(chemin.c_str());
    chemin += "\\" + dossier;
    Repertoire_Creer(chemin.c_str());
    return Armee__sauvegarderDans(chemin + "\\");
}

void Armee__sauvegarder() { Armee__sauvegarderDans(DossierJoueur(NumeroJoueur)); }

bool Armee__sauvegarderAvecReserves() { return Armee__sauvegarderDans(DossierJoueur(NumeroJoueur), true); }

// Accepts exactly "nbRegiments", blanks, 1 to 9 digits and trailing blanks: "nbRegiments 3\r\n"
// gives 3, while "nbRegiments3" and "nbRegiments 3 x" are refused.
bool Armee__lireNombreRegiments(const std::string& texte, int32_t* nombre) {
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t i = 0;
    while (i < texte.size() && blanc(texte[i])) ++i;
    static const std::string CLE = "nbRegiments";
    if (texte.compare(i, CLE.size(), CLE) != 0) return false;
    i += CLE.size();
    const size_t avantBlancs = i;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
    if (i == avantBlancs) return false;
    const size_t debut = i;
    int64_t n = 0;
    while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9' && i - debut < 9) n = n * 10 + (texte[i++] - '0');
    if (i == debut || (i < texte.size() && !blanc(texte[i]))) return false;
    while (i < texte.size() && blanc(texte[i])) ++i;
    if (i != texte.size()) return false;
    *nombre = static_cast<int32_t>(n);
    return true;
}

// Why a header file is refused, for reports: not found, empty, or its first non-blank line (up to
// 40 characters) with its line number.
std::string Armee__fauteEntete(const std::string& chemin) {
    std::string texte;
    if (!Fichier_LireTout(chemin.c_str(), &texte)) return "fichier de positions non trouvé : " + chemin;
    const std::string fichier = " (" + Origine__Fichier(chemin) + ")";
    const std::string attendu = ", nbRegiments de 0 à " + std::to_string(MAX_REGIMENTS) + " attendu";
    const size_t debut = texte.find_first_not_of(" \t\r\n");
    if (debut == std::string::npos) return "Nombre de régiments incorrect" + attendu + ", fichier vide" + fichier;
    const size_t fin = texte.find_first_of("\r\n", debut);
    const std::string ligne = texte.substr(debut, std::min<size_t>(fin == std::string::npos ? texte.size() - debut : fin - debut, 40));
    return "Nombre de régiments incorrect : " + ligne + attendu + ", ligne " + std::to_string(Texte_Ligne(texte, debut + 1)) +
           fichier;
}

// Player 0 reads its header from a temporary folder but its regiment files from the player folder
// like any other player; a missing header only warns and leaves the army as it is.
void Armee__charger() {
    if (ArmeeJoueur == nullptr) Armee__creer();
    const std::string entete =
        NumeroJoueur != 0 ? DossierJoueur(NumeroJoueur) + "entete_armee.txt" : "..\\tmp\\Joueur0\\entete_armee.txt";
    FILE* f = Fichier_Ouvrir(entete.c_str(), "rt");
    if (f == nullptr) {
        Avertissement("Chargement", "chargement des régiments impossible : %s non trouvé", entete.c_str());
        return;
    }
    int32_t n = 0;
    std::string texte;
    // At most 4096 characters are read, more than the one line expected.
    int c;
    while ((c = std::fgetc(f)) != EOF && texte.size() < 4096) texte.push_back(static_cast<char>(c));
    std::fclose(f);
    // A malformed count, or one outside 0 to MAX_REGIMENTS, ends the program, naming the header
    // through LectureArmee.
    if (!Armee__lireNombreRegiments(texte, &n) || n < 0 || n > MAX_REGIMENTS) {
        const LectureArmee lecture(entete);
        // The file's first words in its place, and their line.
        const size_t debut = texte.find_first_not_of(" \t\r\n");
        if (debut == std::string::npos) NonDefini("nbRegiments", nullptr, nullptr, ", fichier vide");
        const std::string ligne = texte.substr(debut, texte.find_first_of("\r\n", debut) - debut);
        NonDefini("nbRegiments", nullptr, &ligne, ", ligne " + std::to_string(Texte_Ligne(texte, debut + 1)));
    }
    const std::string dossier = DossierJoueur(NumeroJoueur);
    for (int32_t id = 0; id < n; ++id) {
        const std::string chemin = CheminRegiment(dossier.c_str(), id);
        FichiersRefuses__Fatal("chargement", chemin.c_str());
        Flux r(Fichier_Ouvrir(chemin.c_str(), "rt"), std::fclose);
        if (r == nullptr) Erreur_Fatale("chargement", "fichier %s non trouvé", chemin.c_str());
        const LectureArmee lecture(chemin);
        // Regiments are appended to the army already loaded; a dead file leaves a gap, so with
        // file 0 dead and file 1 live, one regiment of id 1 is added.
        Regiment* regiment = chargerRegiment(r.get());
        r.reset();
        if (regiment == nullptr) continue;
        regiment->id = id;
        ArmeeJoueur->ajouter(regiment);
    }
}

// The reserve file is replaced whole, or left as it was when writing fails.
void ListeReserves__sauvegarder() {
    EcritureSure ecriture("..\\Armees\\reserve.txt");
    if (ecriture.Flux() == nullptr) {
        Avertissement("Sauvegarde", "sauvegarde de la réserve impossible");
        return;
    }
    EcrireReserves(ecriture.Flux());
    if (!ecriture.Valider()) Avertissement("Sauvegarde", "sauvegarde de la réserve impossible");
}

// Only the gold line is rewritten and the rest kept as stored; a missing file starts from an empty
// reserve list, and a file not starting with "or " is left untouched with a warning.
void ListeReserves__sauvegarderOr() {
    const char* chemin = "..\\Armees\\reserve.txt";
    std::string contenu;
    if (!Fichier_LireTexte(chemin, &contenu)) contenu = "or 0\nnbReserves 0\n";
    const size_t fin = contenu.find('\n');
    const std::string reste = fin == std::string::npos ? "" : contenu.substr(fin + 1);
    if (contenu.compare(0, 3, "or ") != 0) {
        Avertissement("Sauvegarde", "sauvegarde de la réserve impossible");
        return;
    }
    EcritureSure ecriture(chemin);
    bool ok = ecriture.Flux() != nullptr;
    if (ok) ok = std::fprintf(ecriture.Flux(), "or %d\n%s", OrJoueur, reste.c_str()) > 0;
    if (!ecriture.Valider() || !ok) Avertissement("Sauvegarde", "sauvegarde de la réserve impossible");
}

namespace {

// The reserve file: the gold line (checked, not kept), then each reserve handed to `ajouter` (types
// from the loaded catalogue).
template <class Ajouter>
void LireReserves(FILE* f, Ajouter ajouter) {
    LireCle(f, "or");
    const int32_t n = LireCle(f, "nbReserves", 0, CATALOGUE_MAX_TYPES);
    const int32_t types = Catalogue ? Catalogue->nombreTypesUnites : 0;
    for (int32_t i = 0; i < n; ++i) {
        // The type must be an index of the loaded catalogue; with no catalogue, the range is empty
        // and every type is refused.
        const int32_t type = LireCle(f, "Reserve__typeUnite", 0, types - 1);
        const int32_t prix = LireCle(f, "Reserve__prix");
        const int32_t nb = LireCle(f, "Reserve__nbUnites", 0, MAX_UNITES);
        ListeExtensible<Unite> unites;
        // If a check throws while reading, this list frees the units read so far; creerReserve
        // empties it otherwise.
        for (int32_t j = 0; j < nb; ++j) unites.ajouter(Unite__charger(f));
        ajouter(creerReserve(type, prix, &unites));
    }
}

}  // namespace

void ListeReserves__charger() {
    if (ModeSceneCourant == 3) return;   // the skirmish set-up keeps its own gold
    Flux flux(Fichier_Ouvrir("..\\Armees\\reserve.txt", "rt"), std::fclose);
    FILE* f = flux.get();
    if (f == nullptr) return;
    // Reserves read are appended to the current list, each taking its room from
    // EspaceLibreReserves; the list is not emptied first.
    if (ListeReservesJoueur == nullptr) ListeReserves__creer();
    const LectureArmee lecture("..\\Armees\\reserve.txt");
    // The gold is the live one: turns, battles, requesters and ransoms change it without this file,
    // whose line is only its copy as last written.
    LireReserves(f, ListeReserves__ajouter);
}

bool ListeReserves__verifier(FILE* f, std::string* raison) {
    return EnVerification(
        [f] {
            // A throwaway list, so nothing reaches the player's reserves or the free room, freed
            // when the check ends.
            ListeReserves lues;
            LireReserves(f, [&lues](Reserve* r) { lues.ajouter(r); });
        },
        raison);
}
