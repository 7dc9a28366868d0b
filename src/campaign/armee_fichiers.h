// The army's text files: one file per regiment, the army header "entete_armee.txt" and the
// reserves with the gold in "..\Armees\reserve.txt".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "campaign/armee.h"

void Unite__sauvegarder(const Unite* unite, FILE* f);
Unite* Unite__charger(FILE* f);
void Section__sauvegarder(const Section* section, FILE* f);
Section* Section__charger(FILE* f);
void Regiment__sauvegarder(const Regiment* regiment, FILE* f);
// None for a regiment marked dead.
Regiment* chargerRegiment(FILE* f);

// While it lives, the reports of the readers above name the file `cheminJeu` they read (or the
// file it was copied from, when the fault came with the copy).
class LectureArmee {
  public:
    explicit LectureArmee(const std::string& cheminJeu);
    ~LectureArmee();
    LectureArmee(const LectureArmee&) = delete;
    LectureArmee& operator=(const LectureArmee&) = delete;

  private:
    std::string avant_;
};

// Reads a regiment file (game path) as a battle would, with the loaded catalogue, but a fault ends
// the reading and not the program: false when the file is missing or malformed or names a type
// outside the catalogue. *unites: the regiment's units (0 for a dead one).
bool Regiment__verifierFichier(const char* cheminJeu, int32_t* unites, std::string* raison = nullptr);
// The same over an open stream; the fault's words in *raison.
bool Regiment__verifier(FILE* f, int32_t* unites, std::string* raison);

// The name of a regiment file: its "Regiment__mort" line, then its "Regiment__nom" line.
std::string Regiment__lireNom(FILE* f);

void Armee__sauvegarder();
// The army and the reserves written as one set (the army screen's leaving).
bool Armee__sauvegarderAvecReserves();
void Armee__charger();
// The count of an army header, "nbRegiments <n>", read whole: the key, blanks, the count in digits
// only (no sign, at most nine), then nothing but blanks and line ends. False for any other text;
// the count's range is the caller's.
bool Armee__lireNombreRegiments(const std::string& texte, int32_t* nombre);
// The report on a header file whose count cannot be taken: "fichier de positions non trouvé : <file>",
// or "Nombre de régiments incorrect : <what stands there>, nbRegiments de 0 à 12 attendu, ligne 1
// (<file>)", the file named as the player can fix it.
std::string Armee__fauteEntete(const std::string& chemin);
// Writes ArmeeJoueur into a folder (game path ending with '\'), the reserves too when asked, as
// one set: either every file is replaced or none is (a warning then). False when none was.
bool Armee__sauvegarderDans(const std::string& dossier, bool reserves = false);

// Asks the army's name and writes ArmeeJoueur as a named skirmish army into the folder of the
// skirmish faction CampEscarmoucheArmee. False when nothing was written.
bool Armee__sauvegarderEscarmouche();
// The folder name of a skirmish army typed by the player: characters a folder name cannot hold
// become '_', and a name made only of dots is refused ("").
std::string Armee__nomDossierEscarmouche(const char* nom);

void ListeReserves__sauvegarder();
// Reads the reserves; the gold line is checked but the live OrJoueur is kept.
void ListeReserves__charger();
// Writes the live OrJoueur as the reserve file's gold line, the reserves as they are (a file with
// none when there is no file yet).
void ListeReserves__sauvegarderOr();
// Reads a reserve file as ListeReserves__charger does, with the loaded catalogue, keeping nothing:
// false with the fault's words in *raison.
bool ListeReserves__verifier(FILE* f, std::string* raison);

// A file written beside its target and renamed over it once complete: a failure on the way leaves
// the old file whole.
class EcritureSure {
  public:
    explicit EcritureSure(const std::string& cheminJeu);
    ~EcritureSure();
    EcritureSure(const EcritureSure&) = delete;
    EcritureSure& operator=(const EcritureSure&) = delete;
    FILE* Flux() const { return flux_; }
    // Closes and renames; false (the temporary removed) when any write failed.
    bool Valider();

  private:
    std::string cible_, temporaire_;
    FILE* flux_ = nullptr;
};
// Files written as one set: each is written beside its target; Valider renames them all over their
// targets, the old ones kept aside until every rename succeeded. When any write or rename fails,
// every target is left as it was and no temporary stays.
class EcritureGroupee {
  public:
    EcritureGroupee() = default;
    ~EcritureGroupee();
    EcritureGroupee(const EcritureGroupee&) = delete;
    EcritureGroupee& operator=(const EcritureGroupee&) = delete;
    // The stream of one more file of the set; none when it cannot be created.
    FILE* Ouvrir(const std::string& cheminJeu);
    bool Valider();

  private:
    struct Fichier {
        std::string cible, temporaire, ancien;
        FILE* flux = nullptr;
        bool ancienGarde = false;
    };
    std::vector<Fichier> fichiers_;
    void Abandonner();
};

// Called before each rename of a new file over its target; a hook returning false makes the rename
// fail there (tests).
extern bool (*EcritureSure__avantRenommage)(const char* cible);

// A step of a write that a crash may cut short (a file written, a rename, a flush). MORVANE_TUER_A=n
// stops the program there with SIGKILL at the n-th step, and lists the steps (MORVANE_TRACE) up to
// it; 0 lists them all. For the kill test (scripts/tuer_sauvegardes.sh).
void Ecriture__Etape(const char* quoi, const std::string& chemin);

// k for a file named "regiment<k>.txt" (in any case), -1 for any other name.
int32_t Armee__numeroFichierRegiment(const std::string& nom);
// Removes the files "regiment<k>.txt" with k >= n of an army folder (game path ending with '\').
void Armee__supprimerRegimentsDepuis(const char* dossier, int32_t n);
// Removes every file of a folder (game path ending with '\') whose name does not begin with '.',
// but those named in `garder` (in any case).
void Dossier__Vider(const char* dossier, const std::vector<std::string>& garder = {});
