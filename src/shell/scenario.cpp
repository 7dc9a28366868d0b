/*
 * Loads a battle's conditions file (the level's name with ".VBat") into global tables: the AI
 * trigger delay, the relation tables, the leaders' presence, texts, victory and defeat conditions,
 * events, consequences, pre-battle events and the gate and flight settings. Lecture wraps
 * LecteurJetons with a sticky stop: after the first missing number or header, every read returns
 * false or 0, so each Lire* helper checks Arretee before storing. Sections must come in the fixed
 * order ConditionsChargement reads them, and each keeps at most NOMBRE_CONDITIONS entries with its
 * kept count. Event and text strings are heap copies owned by their slots, freed on overwrite or
 * by LibererTextes.
 */
#include "shell/scenario.h"

#include <cstddef>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "campaign/region.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "foundation/texte_rapport.h"
#include "platform/fichiers.h"
#include "shell/chefs.h"
#include "shell/conditions.h"
#include "shell/routeur.h"
#include "shell/victoire.h"
#include "world/gestion_objets.h"
#include "world/jetons.h"
#include "world/objets.h"

int32_t EtatGrille = 0;
int32_t BrecheOuverte = 0;
int32_t FortificationDetruite = 0;
int32_t PorteManoeuvrable = 0;
// Both names read and write one value, set from the number after "[OUVERTURE_PORTE]".
int32_t& GrillePresente = PorteManoeuvrable;
std::array<int32_t, 5> FuiteArmees{};
// Both names read and write one array, replaced as a whole by a complete "[FUITE]" section.
std::array<int32_t, 5>& FuiteArmeeDemandee = FuiteArmees;
int32_t ArmeeBatiments = -1;
// Both names read and write one value: -1 until a "[BATIMENT_DE_JOUEUR]" section gives an army
// from -1 to 5.
int32_t& JoueurBatiments = ArmeeBatiments;
int32_t PorteOuverte = 0;
// Milliseconds: the seconds of "[IA_DECLENCHEMENT]" times 1000, for example 90 gives 90000.
int32_t DelaiDeclenchementIA = 0;

// Each table has NOMBRE_CONDITIONS slots; its Nb count says how many of them the file asked to
// keep.
std::array<ConditionBataille, NOMBRE_CONDITIONS> TableVictoire{}, TableDefaite{}, TableAvantBataille{};
int32_t NbConditionsVictoire = 0, NbConditionsDefaite = 0, NbEvenementsAvantBataille = 0;
std::array<EvenementBataille, NOMBRE_CONDITIONS> TableEvenementsBataille{};
int32_t NbEvenementsBataille = 0;
std::array<Consequence, NOMBRE_CONDITIONS> TableConsequencesVictoire{}, TableConsequencesDefaite{};
int32_t NbConsequencesVictoire = 0, NbConsequencesDefaite = 0;
std::array<TexteBataille, NOMBRE_CONDITIONS> TableTextesBataille{};
int32_t NbTextesBataille = 0;
// Only rows and columns 0 to 4 are read from the file; row and column 5 keep what they held.
std::array<std::array<int32_t, 6>, 6> TableCiblesFavorites{};
// -1 in each entry until Alliances__Sauvegarde copies the pending alliances and defections.
std::array<int32_t, 5> AlliancesSauvees{-1, -1, -1, -1, -1}, DefectionsSauvees{-1, -1, -1, -1, -1};

namespace {

// The section a report is filed under when no other was set with Lecture::Ou.
const char* const OU_VICTOIRE = "Chargement Victoire";

// Sets each int32_t word of the record, sizeof(ConditionBataille) / 4 of them starting at actif,
// to -1; actif == -1 is what marks a slot as empty.
ConditionBataille ConditionVide() {
    ConditionBataille c;
    int32_t* mots = &c.actif;
    std::fill(mots, mots + sizeof(ConditionBataille) / sizeof(int32_t), -1);
    return c;
}

// A heap copy with its terminator; the caller owns it and frees it with delete[].
char* Copie(const char* texte) {
    const size_t n = std::strlen(texte);
    char* copie = new char[n + 1];
    std::memcpy(copie, texte, n + 1);
    return copie;
}

// Frees every slot of both tables, not only the kept ones, and nulls each pointer so a later
// delete[] of the slot does nothing.
void LibererTextes() {
    for (EvenementBataille& e : TableEvenementsBataille) {
        delete[] e.fichier;
        e.fichier = nullptr;
    }
    for (TexteBataille& t : TableTextesBataille) {
        delete[] t.texte;
        t.texte = nullptr;
    }
}

// Minutes to milliseconds, bounded so that no count of minutes overflows.
int32_t Minutes(int minutes) { return std::clamp(minutes, -35000, 35000) * 60000; }

// The ranges of a condition's numbers: minutes of a timer (their milliseconds held in 32 bits), a
// count of objects, a percentage, the gold of a consequence.
constexpr int MINUTES_MAXIMUM = 35000;
constexpr int OR_MAXIMUM = 1000000;
// At the maximum, 35000 minutes make 35000 * 60000 = 2,100,000,000 ms, just below 2,147,483,647.
bool MinutesValides(int minutes) { return minutes >= 0 && minutes <= MINUTES_MAXIMUM; }
// A count must be a possible number of objects: 0 to NOMBRE_OBJETS - 1.
bool NombreValide(int n) { return n >= 0 && n < NOMBRE_OBJETS; }
bool PourcentageValide(int p) { return p >= 0 && p <= 100; }

// The words of a conditions file. A number missing or malformed is reported once, under the
// section being read, and ends the reading: what follows is left as it was. Of the faults in the
// file's layout (a header missing, the reading ended) only the first is reported: the others
// follow from it. The file is read again at each scene: each report is asked once in a run.
class Lecture {
  public:
    // The stream is kept beside its reader so that Lieu can locate the last word read for reports.
    Lecture(FILE* f, const std::string& nom) : f_(f), lecteur_(f), nom_(nom) {}

    bool Arretee() const { return arretee_; }
    void Ou(const char* ou) { ou_ = ou; }

    // A word missing where one is required is a fault at the file's end.
    bool Mot() {
        if (arretee_) return false;
        if (!lecteur_.Mot()) {
            Arreter(true);
            return false;
        }
        return true;
    }
    // The next word where the file may end: its end is no fault.
    bool MotOuFin() {
        // Stops the reading without a report; every later read then fails silently.
        if (arretee_ || !lecteur_.Mot()) {
            arretee_ = true;
            return false;
        }
        return true;
    }
    const char* Texte() const { return lecteur_.Texte(); }
    // False once stopped, so a chain of keyword tests falls through to its last branch.
    bool Egal(const char* mot) const { return !arretee_ && lecteur_.Egal(mot); }

    // 0 is also a valid number, so callers tell a failure apart only by Arretee.
    int Nombre() {
        if (arretee_) return 0;
        int v = 0;
        if (!lecteur_.Entier(&v)) {
            Arreter(lecteur_.Fin());
            return 0;
        }
        return v;
    }
    // Skips words up to the header; at the end of the file the reading stops.
    bool EnTete(const char* enTete) {
        if (arretee_) return false;
        if (lecteur_.Jusqua(enTete)) return true;
        Arreter(true);
        return false;
    }
    // The next word must be the header; otherwise a report, and the reading goes on. After a
    // section whose count was refused, its entries are skipped up to the header.
    bool Attendre(const char* enTete, const char* ou, const char* faute) {
        // sauter_ is set only by Compte for a negative count and is consumed by the next Attendre
        // alone.
        if (sauter_) {
            sauter_ = false;
            return EnTete(enTete);
        }
        if (!Mot()) return false;
        if (lecteur_.Egal(enTete)) return true;
        // A wrong header does not stop the reading: the word is consumed and false returned, and
        // the caller chooses whether to read the section anyway.
        if (!structureSignalee_)
            Fichier_QuestionUnique(nom_.c_str(), ou, "%s : %s attendu au lieu de %s%s", faute, enTete,
                                   Fichier_Mot(lecteur_.Texte()).texte, Lieu().c_str());
        structureSignalee_ = true;
        return false;
    }
    // A count of entries, of which at most 20 are kept (one report for the rest). A negative count
    // is reported and reads no entry: the section's words are skipped up to the next header.
    int Compte(const char* ou, int* gardes) {
        // Returns the count read, not the kept one, so callers read every entry to stay in step
        // and drop those past the table: 25 entries are all read, and only the first
        // NOMBRE_CONDITIONS are stored.
        int n = Nombre();
        if (n < 0) {
            Fichier_QuestionUnique(nom_.c_str(), ou, "Nombre d'entrées incorrect : %d%s", n, Lieu().c_str());
            sauter_ = true;
            n = 0;
        }
        *gardes = std::min(n, NOMBRE_CONDITIONS);
        if (n > NOMBRE_CONDITIONS)
            Fichier_QuestionUnique(nom_.c_str(), ou, "Plus de %d entrées (%d)%s", NOMBRE_CONDITIONS, n, Lieu().c_str());
        return n;
    }
    // An event word: "-" for none, else an index of the event table.
    int32_t Evenement() {
        // A bad event word is reported but the reading goes on, the condition then having no event
        // (-1).
        if (!Mot()) return -1;
        if (lecteur_.Egal("-")) return -1;
        int v = -1;
        if (!LecteurJetons::EntierDe(lecteur_.Texte(), &v) || v < 0 || v >= NOMBRE_CONDITIONS) {
            Fichier_QuestionUnique(nom_.c_str(), ou_, "Événement incorrect : %s%s", Fichier_Mot(lecteur_.Texte()).texte, Lieu().c_str());
            return -1;
        }
        return v;
    }
    // The place of the word read last, for a report: ", ligne 12 (..\x.VBat)".
    std::string Lieu() const { return Fichier_LieuFlux(f_, nom_.c_str()).texte; }
    const char* Fichier() const { return nom_.c_str(); }

  private:
    // The reading ended: at the file's end (`fin`), else at a word that is not a number.
    void Arreter(bool fin) {
        // The first stop is the only one reported, and none at all when a layout fault was already
        // reported.
        if (!arretee_ && !structureSignalee_) {
            if (fin)
                Fichier_QuestionUnique(nom_.c_str(), ou_, "Fichier corrompu%s",
                                       Fichier_LieuFlux(f_, nom_.c_str(), true).texte);
            else
                Fichier_QuestionUnique(nom_.c_str(), ou_, "Fichier corrompu : nombre attendu au lieu de %s%s",
                                       Fichier_Mot(lecteur_.Texte()).texte, Lieu().c_str());
        }
        arretee_ = true;
        structureSignalee_ = true;
    }
    FILE* f_;
    LecteurJetons lecteur_;
    std::string nom_;
    // The section label for reports from Arreter and Evenement, changed by Ou before each section.
    const char* ou_ = OU_VICTOIRE;
    bool arretee_ = false;
    bool sauter_ = false;
    bool structureSignalee_ = false;
};

// Reads 25 numbers row by row; once the reading has stopped, the remaining cells receive the 0
// that Nombre returns.
void LireRelations(Lecture& l, std::array<std::array<int32_t, 6>, 6>& table, bool copieArmee5) {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) table[r][c] = l.Nombre();
    if (!copieArmee5) return;
    // Army 5 (creatures raised for the player) is army 0 again.
    for (int r = 0; r < 5; ++r) table[r][5] = table[r][0];
    // Cell [5][5] is set by neither copy and keeps its value.
    for (int c = 0; c < 5; ++c) table[5][c] = table[0][c];
}

// In scene mode 0, master 5 is placed and no presence word is read; otherwise each leader's entry
// is one word, which is skipped, then its presence number.
void LirePresence(Lecture& l) {
    if (!l.EnTete("[PRESENCE]")) return;
    if (ModeSceneCourant == 0) {
        Chef_Placement(5, 0, 0, 0);
        return;
    }
    for (Chef& chef : TableChefs) {
        l.Mot();
        chef.present = l.Nombre();
    }
    if (ModeSceneCourant != 2 || l.Arretee()) return;
    int regiments = 0;
    for (int i = 0; i < NbRegimentsRegion && i < REGIMENTS_REGION; ++i)
        if (RegimentsRegion[static_cast<size_t>(i)].enBataille == 1) ++regiments;
    // k cycles through the count of regiments in battle and picks whose entry point a placed
    // leader uses; slot 0 always uses its own. With 2 regiments: the first present leader uses
    // TableChefs[0], k becomes 1; the next uses TableChefs[1], k wraps to 0. Leaders heading a
    // regiment advance k too.
    int k = 0;
    for (int slot = 0; slot < NOMBRE_CHEFS; ++slot) {
        const Chef& chef = TableChefs[static_cast<size_t>(slot)];
        const int m = chef.maitre;
        const bool chefConnu = m == 5 || (m >= 120 && m <= 125) || m == 374 || m == 376;
        if (chef.present != 1 || !chefConnu) continue;
        // A leader at the head of a regiment comes with it.
        if (!Chef__MeneUnRegiment(m))
            Chef_Placement(m, 0, TableChefs[static_cast<size_t>(slot == 0 ? 0 : k)].PointEntree, 5 * slot);
        if (++k >= regiments) k = 0;
    }
}

// One condition of "[VICTOIRE]" (victoire set) or "[DEFAITE]"; false for an unknown keyword.
bool LireCondition(Lecture& l, bool victoire, ConditionBataille& c, int* chronometre) {
    const char* ou = victoire ? "Chargement Victoire" : "Chargement Defaite";
    if (!l.Mot()) return false;
    // Copied because the next Mot overwrites the reader's text.
    const std::string motCle = l.Texte();
    static const char* const Victoire[] = {"PLUS_NMI", "MORT_OBJET_MAITRE", "OBJET_MAITRE_DANS_ZONE",
                                           "MORT_OBJET_MAITRE_MINIMUM", "TENIR", "CONTRE_LA_MONTRE",
                                           "POURCENTAGE_PERTE_NMI", "RESTE_MAITRE_MINIMUM"};
    static const char* const Defaite[] = {"PLUS_AMI", "MORT_OBJET_MAITRE", "OBJET_MAITRE_DANS_ZONE",
                                          "MORT_OBJET_MAITRE_MINIMUM", "TENIR", "CONTRE_LA_MONTRE",
                                          "MORT_ALLIE_MINIMUM", "MORT_NEUTRE_MINIMUM", "POURCENTAGE_PERTE_AMI"};
    int type = -1;
    const int nombreTypes = victoire ? 8 : 9;
    for (int t = 0; t < nombreTypes; ++t)
        if (motCle == (victoire ? Victoire[t] : Defaite[t])) type = t;
    // Every condition names its event, a known one or not: the reading stays in step.
    l.Ou(ou);
    // The event is read before the keyword is judged, so an unknown condition still consumes its
    // event word.
    c.evenement = l.Evenement();
    if (type < 0) {
        Fichier_QuestionUnique(l.Fichier(), ou, "Condition inconnue : %s%s", Fichier_Mot(motCle.c_str()).texte, l.Lieu().c_str());
        return false;
    }
    c.type = type;
    bool maitreLu = false;
    int minutes = 0;
    switch (type) {
        case 0: break;
        case 1: c.maitre = l.Nombre(); maitreLu = true; break;
        case 2: {
            // The corner is clamped to 0..128, then the size so the zone ends at 128 at most: x =
            // 100 with w = 50 gives a width of 28.
            int x = l.Nombre(), y = l.Nombre(), w = l.Nombre(), h = l.Nombre();
            if (x < 0 || x > 128 || y < 0 || y > 128) {
                Fichier_QuestionUnique(l.Fichier(), ou, "Zone hors de la carte%s", l.Lieu().c_str());
                x = std::clamp(x, 0, 128);
                y = std::clamp(y, 0, 128);
            }
            c.zoneX = x;
            c.zoneY = y;
            c.zoneLargeur = std::clamp(w, 0, 128 - x);
            c.zoneHauteur = std::clamp(h, 0, 128 - y);
            break;
        }
        case 3: c.maitre = l.Nombre(); c.nombre = l.Nombre(); maitreLu = true; break;
        case 4:
        case 5:
            // The raw minutes are kept for the range check below, since Minutes clamps them.
            minutes = l.Nombre();
            c.duree = Minutes(minutes);
            break;
        case 6:
        case 8: c.nombre = l.Nombre(); break;
        // Type 7 in victory reads a master then a count; in defeat, only a count.
        case 7:
            if (victoire) {
                c.maitre = l.Nombre();
                maitreLu = true;
            }
            c.nombre = l.Nombre();
            break;
        default: break;
    }
    // A parameter missing or malformed: the slot stays empty, as for an unknown keyword.
    if (l.Arretee()) return false;
    // A number out of its range could never be met (or always would be): reported, the slot empty.
    const bool pourcentage = (victoire && type == 6) || (!victoire && type == 8);
    // Which types carry a count checked against NOMBRE_OBJETS: type 3 in both tables, type 7 in
    // victory, types 6 and 7 in defeat.
    const bool compte = type == 3 || (victoire && type == 7) || (!victoire && (type == 6 || type == 7));
    if (type == 4 || type == 5) {
        if (!MinutesValides(minutes)) {
            Fichier_QuestionUnique(l.Fichier(), ou, "Durée incorrecte : %d%s", minutes, l.Lieu().c_str());
            return false;
        }
    } else if (pourcentage && !PourcentageValide(c.nombre)) {
        Fichier_QuestionUnique(l.Fichier(), ou, "Pourcentage incorrect : %d%s", c.nombre, l.Lieu().c_str());
        return false;
    } else if (compte && !NombreValide(c.nombre)) {
        Fichier_QuestionUnique(l.Fichier(), ou, "Nombre incorrect : %d%s", c.nombre, l.Lieu().c_str());
        return false;
    }
    // Defeat timers also hand their duration to TableChronometres, in file order, while slots
    // remain; the counter is shared with the victory call, which never advances it.
    if (!victoire && (type == 4 || type == 5) && *chronometre < NOMBRE_CHRONOMETRES)
        TableChronometres[static_cast<size_t>((*chronometre)++)].duree = c.duree;
    if (maitreLu && (c.maitre < 0 || c.maitre >= NOMBRE_TYPES_MAITRES)) {
        Fichier_QuestionUnique(l.Fichier(), ou, "Objet maître incorrect : %d%s", c.maitre, l.Lieu().c_str());
        return false;
    }
    // The slot becomes active only here, after every check has passed.
    c.actif = 1;
    c.etat = -1;
    return true;
}

// The kept count is stored before the entries, so failed entries still count, as empty slots
// (actif -1); once the reading stops, later slots are not rewritten.
void LireConditions(Lecture& l, bool victoire, int* chronometre) {
    auto& table = victoire ? TableVictoire : TableDefaite;
    int gardes = 0;
    const int n = l.Compte(victoire ? "Chargement Victoire" : "Chargement Defaite", &gardes);
    (victoire ? NbConditionsVictoire : NbConditionsDefaite) = gardes;
    for (int i = 0; i < n && !l.Arretee(); ++i) {
        ConditionBataille c = ConditionVide();
        const bool lue = LireCondition(l, victoire, c, chronometre);
        if (i < NOMBRE_CONDITIONS) table[static_cast<size_t>(i)] = lue ? c : ConditionVide();
    }
}

// Accepts armies 1 to 4 only, with one report otherwise.
bool ArmeeValide(int a, const char* ou, const Lecture& l) {
    if (a >= 1 && a <= 4) return true;
    Fichier_QuestionUnique(l.Fichier(), ou, "Armée incorrecte : %d%s", a, l.Lieu().c_str());
    return false;
}

// Each entry begins with a keyword; the loop also ends when no word is left. Kinds: 0 a requester
// file with a value, 1 a cinematic file, 2 an image, 3 a defection with an army; "-" leaves the
// slot empty.
void LireEvenements(Lecture& l) {
    const char* ou = "Chargement Evennement";
    int gardes = 0;
    const int n = l.Compte(ou, &gardes);
    NbEvenementsBataille = gardes;
    for (int i = 0; i < n && l.Mot(); ++i) {
        EvenementBataille e{-1, nullptr, -1, {-1, -1, -1}};
        if (l.Egal("REQUESTER")) {
            // The requester's file is kept only when its value was read too.
            if (l.Mot()) {
                const std::string fichier = l.Texte();
                const int valeur = l.Nombre();
                if (!l.Arretee()) {
                    e.fichier = Copie(fichier.c_str());
                    e.genre = 0;
                    e.valeur = valeur;
                }
            }
        } else if (l.Egal("JOUER_CINEMATIQUE") || l.Egal("IMAGE")) {
            const int genre = l.Egal("IMAGE") ? 2 : 1;
            if (l.Mot()) {
                e.fichier = Copie(l.Texte());
                e.genre = genre;
            }
        } else if (l.Egal("DEFECTION")) {
            const int a = l.Nombre();
            if (!l.Arretee() && ArmeeValide(a, ou, l)) {
                e.genre = 3;
                e.valeur = a;
            }
        } else if (!l.Egal("-")) {
            Fichier_QuestionUnique(l.Fichier(), ou, "Événement inconnu : %s%s", Fichier_Mot(l.Texte()).texte, l.Lieu().c_str());
        }
        // The slot's old string is freed before the new entry takes its place; entries past the
        // table free their own copy.
        if (i < NOMBRE_CONDITIONS) {
            EvenementBataille& place = TableEvenementsBataille[static_cast<size_t>(i)];
            delete[] place.fichier;
            place = e;
        } else {
            delete[] e.fichier;
        }
    }
}

// Consequences: keywords with their kinds; an army for the kind `genreArmee`.
void LireConsequences(Lecture& l, bool victoire) {
    const char* ou = victoire ? "Chargement Evennement victoires" : "Chargement Evennement defaite";
    static const char* const Victoire[] = {"GAINS_OR", "GAINS_OBJET", "ALLIANCE", "SOIN"};
    static const char* const Defaite[] = {"PERTES_OR", "DEFECTION", "SOIN"};
    const int nombreGenres = victoire ? 4 : 3;
    // The kind taking an army: ALLIANCE (kind 2) in victory, DEFECTION (kind 1) in defeat, checked
    // by ArmeeValide.
    const int genreArmee = victoire ? 2 : 1;
    auto& table = victoire ? TableConsequencesVictoire : TableConsequencesDefaite;
    int gardes = 0;
    const int n = l.Compte(ou, &gardes);
    (victoire ? NbConsequencesVictoire : NbConsequencesDefaite) = gardes;
    for (int i = 0; i < n && l.Mot(); ++i) {
        Consequence c{-1, -1, -1, {-1, -1, -1}};
        int genre = -1;
        for (int g = 0; g < nombreGenres; ++g)
            if (l.Egal(victoire ? Victoire[g] : Defaite[g])) genre = g;
        if (genre < 0) {
            Fichier_QuestionUnique(l.Fichier(), ou, "Événement inconnu : %s%s", Fichier_Mot(l.Texte()).texte, l.Lieu().c_str());
        } else {
            const int v = l.Nombre();
            // Gold won or lost (kind 0 of both tables): a sum the player's gold can take.
            const bool orValide = genre != 0 || (v >= 0 && v <= OR_MAXIMUM);
            if (!l.Arretee() && !orValide) Fichier_QuestionUnique(l.Fichier(), ou, "Montant incorrect : %d%s", v, l.Lieu().c_str());
            if (!l.Arretee() && orValide && (genre != genreArmee || ArmeeValide(v, ou, l))) {
                c.genre = genre;
                c.valeur = v;
            }
        }
        // Every read entry overwrites its slot, an empty one (kind -1) when the keyword or value
        // was refused.
        if (i < NOMBRE_CONDITIONS) table[static_cast<size_t>(i)] = c;
    }
}

// DEFECTION becomes type 0 with an event, an army in maitre and a duration; NEUTRALISATION becomes
// type 1 with an army only.
void LireAvantBataille(Lecture& l) {
    const char* ou = "Chargement Evennement av bataille";
    int gardes = 0;
    const int n = l.Compte(ou, &gardes);
    NbEvenementsAvantBataille = gardes;
    for (int i = 0; i < n && l.Mot(); ++i) {
        ConditionBataille c = ConditionVide();
        if (l.Egal("DEFECTION")) {
            l.Ou(ou);
            const int evenement = l.Evenement();
            const int a = l.Nombre();
            const int minutes = l.Nombre();
            // After a stop the minutes are the 0 of a failed read, so no range report is made for
            // them.
            const bool dureeValide = l.Arretee() || MinutesValides(minutes);
            if (!dureeValide) Fichier_QuestionUnique(l.Fichier(), ou, "Durée incorrecte : %d%s", minutes, l.Lieu().c_str());
            const int duree = Minutes(minutes);
            if (!l.Arretee() && dureeValide && ArmeeValide(a, ou, l)) {
                c.actif = 1;
                c.etat = -1;
                c.type = 0;
                c.evenement = evenement;
                c.maitre = a;
                c.duree = duree;
            }
        } else if (l.Egal("NEUTRALISATION")) {
            const int a = l.Nombre();
            if (!l.Arretee() && ArmeeValide(a, ou, l)) {
                c.actif = 1;
                c.etat = -1;
                c.type = 1;
                c.maitre = a;
            }
        } else {
            Fichier_QuestionUnique(l.Fichier(), ou, "Événement inconnu : %s%s", Fichier_Mot(l.Texte()).texte, l.Lieu().c_str());
        }
        if (i < NOMBRE_CONDITIONS) TableAvantBataille[static_cast<size_t>(i)] = c;
    }
}

// Trailing sections, in any order and repeatable, until the file ends or a word is not one of
// these three; neither case is reported.
void LireFin(Lecture& l) {
    while (l.MotOuFin()) {
        if (l.Egal("[FUITE]")) {
            std::array<int32_t, 5> fuite{};
            for (int32_t& f : fuite) f = l.Nombre();
            // The five numbers are applied only when all of them were read.
            if (!l.Arretee()) FuiteArmees = fuite;
        } else if (l.Egal("[BATIMENT_DE_JOUEUR]")) {
            const int a = l.Nombre();
            if (l.Arretee()) return;
            if (a < -1 || a > 5) Fichier_QuestionUnique(l.Fichier(), OU_VICTOIRE, "Armée incorrecte : %d%s", a, l.Lieu().c_str());
            else ArmeeBatiments = a;
        } else if (l.Egal("[PORTE_OUVERTE_AU_DEBUT]")) {
            const int v = l.Nombre();
            if (!l.Arretee()) PorteOuverte = v;
        } else {
            return;
        }
    }
}

// The file's name: the level's name with ".VBat" in place of its extension.
std::string NomConditions(const char* fichier) {
    // A skirmish always uses the one shared file, whatever the level.
    if (EscarmoucheEnCours == 3 || ModeSceneCourant == 3) return "..\\Skirmish\\Escarmouche.VBat";
    std::string nom = fichier ? fichier : "";
    const size_t point = nom.find_last_of('.');
    const size_t separateur = nom.find_last_of("\\/");
    // A point in a folder's name (the "..\" of every path) is no extension.
    if (point != std::string::npos && (separateur == std::string::npos || point > separateur)) nom.resize(point);
    return nom + ".VBat";
}

}  // namespace

int ConditionsChargement(const char* fichier) {
    const std::string nom = NomConditions(fichier);
    // A name this long is reported twice and the loading goes on.
    if (nom.size() >= 512) {
        Erreur_Question("ConditionsChargement()", "Nom fichier condition trop long!");
        Erreur_Question("ConditionsChargement()", "%s", nom.c_str());
    }
    FichiersRefuses__Fatal("ConditionsChargement()", nom.c_str());
    FILE* f = Fichier_Ouvrir(nom.c_str(), "rt");
    if (f == nullptr) Erreur_Fatale("ConditionsChargement()", "%s non trouvé", nom.c_str());
    FermetureFlux fermeture{f};
    // Reset before reading, so no end-of-game state from an earlier scene carries over.
    EtatFinPartie = -1;
    Lecture l(f, nom);

    if (l.EnTete("[IA_DECLENCHEMENT]")) {
        const int secondes = l.Nombre();
        if (secondes < 0 || secondes > 2000000)
            Fichier_QuestionUnique(l.Fichier(), OU_VICTOIRE, "Durée incorrecte : %d%s", secondes, l.Lieu().c_str());
        // Out-of-range seconds are reported, then clamped to 0..2,000,000, which makes at most
        // 2,000,000,000 ms.
        DelaiDeclenchementIA = std::clamp(secondes, 0, 2000000) * 1000;
    }
    if (l.EnTete("[ATTAQUE_NEUTRE]")) LireRelations(l, TableAttaque, true);
    if (l.EnTete("[CIBLAGE_NEUTRE]")) LireRelations(l, TableCiblage, true);
    if (l.EnTete("[CIBLES_FAVORITES]")) LireRelations(l, TableCiblesFavorites, false);
    // Reinforcements are imported before the presence section places the leaders.
    if (OrigineBataille == 2 && ModeSceneCourant == 2) Renforts_Importation();
    LirePresence(l);
    if (l.EnTete("[TEXTE]")) {
        int gardes = 0;
        const int n = l.Compte(OU_VICTOIRE, &gardes);
        NbTextesBataille = gardes;
        // Each text entry is a word and a value; the copy is made before the value is read and is
        // freed when unused.
        for (int i = 0; i < n && l.Mot(); ++i) {
            char* texte = Copie(l.Texte());
            const int valeur = l.Nombre();
            if (i < NOMBRE_CONDITIONS && !l.Arretee()) {
                TexteBataille& t = TableTextesBataille[static_cast<size_t>(i)];
                delete[] t.texte;
                t.texte = texte;
                t.valeur = valeur;
            } else {
                delete[] texte;
            }
        }
    }

    // A wrong header is reported, but the victory conditions are read anyway.
    l.Attendre("[VICTOIRE]", OU_VICTOIRE, "Fichier corrompu");
    int chronometre = 0;
    LireConditions(l, true, &chronometre);
    // A battle without a condition it can be won by would be played for ever (a reading stopped
    // here has its report already).
    if (ModeSceneCourant == 2 && !l.Arretee() &&
        std::none_of(TableVictoire.begin(), TableVictoire.begin() + std::clamp(NbConditionsVictoire, 0, NOMBRE_CONDITIONS),
                     [](const ConditionBataille& c) { return c.actif == 1; }))
        Fichier_QuestionUnique(nom.c_str(), OU_VICTOIRE, "Aucune condition de victoire%s", Fichier_Lieu(nom.c_str(), 0).texte);
    l.Ou("Chargement DEFAITE");
    // Without this header, defeat conditions, events, consequences and pre-battle events are not
    // read and keep their previous contents.
    if (l.Attendre("[DEFAITE]", "Chargement DEFAITE", "Fichier corrompu")) {
        LireConditions(l, false, &chronometre);
        l.Ou("Chargement Evennements");
        l.Attendre("[EVENEMENTS]", "Chargement Evennements", "Fichier corrompu");
        LireEvenements(l);
        l.Ou("Chargement Consequences victoires");
        l.Attendre("[CONSEQUENCESVICTOIRE]", "Chargement Consequences victoires", "Fichier corrompu");
        LireConsequences(l, true);
        l.Ou("Chargement Consequences defaite");
        l.Attendre("[CONSEQUENCESDEFAITE]", "Chargement Consequences defaite", "Fichier corrompu");
        LireConsequences(l, false);
        l.Ou("Chargement Evennements av bataille");
        l.Attendre("[EVENEMENTS_AVANT_BATAILLE]", "Chargement Evennements av bataille", "Fichier corrompu");
        LireAvantBataille(l);
    }
    l.Ou("Chargement Victoire: Ouverture porte");
    // The gate number, then any trailing sections.
    if (l.Attendre("[OUVERTURE_PORTE]", "Chargement Victoire: Ouverture porte", "Fichier corrompu")) {
        const int v = l.Nombre();
        if (!l.Arretee()) PorteManoeuvrable = v;
        LireFin(l);
    }

    // The pending alliances are saved before being applied, so that Alliances__Restauration can
    // bring them back.
    if (ModeSceneCourant == 2 && (OrigineBataille == 0 || OrigineBataille == 1)) Alliances__Sauvegarde();
    // These steps run even when the reading stopped early, on whatever the tables hold.
    EvenementsAvantBataille_Verification(0);
    Alliances_Application();
    Defections_Application();
    Objets__RelanceComptage();
    return 0;
}

// Empties every table and count; strings are freed before their pointers are overwritten with
// nullptr.
void Conditions_Initialisation() {
    TableVictoire.fill(ConditionVide());
    TableDefaite.fill(ConditionVide());
    TableAvantBataille.fill(ConditionVide());
    NbConditionsVictoire = NbConditionsDefaite = NbEvenementsAvantBataille = 0;
    LibererTextes();
    for (EvenementBataille& e : TableEvenementsBataille) e = EvenementBataille{-1, nullptr, -1, {-1, -1, -1}};
    for (TexteBataille& t : TableTextesBataille) t = TexteBataille{-1, nullptr};
    TableConsequencesVictoire.fill(Consequence{-1, -1, -1, {-1, -1, -1}});
    TableConsequencesDefaite.fill(Consequence{-1, -1, -1, {-1, -1, -1}});
    NbEvenementsBataille = NbTextesBataille = NbConsequencesVictoire = NbConsequencesDefaite = 0;
    NbUnitesEnnemies = NbUnitesAmies = 0;
    PopulationParType.fill(0);
}

// Counts of kept conditions are left as they are here; unlike Initialisation, the neutral and
// allied unit counts are zeroed too.
void Conditions_Liberation() {
    // Every record goes back, the events before the battle included.
    TableVictoire.fill(ConditionVide());
    TableDefaite.fill(ConditionVide());
    TableAvantBataille.fill(ConditionVide());
    LibererTextes();
    NbUnitesAmies = NbUnitesEnnemies = NbUnitesNeutres = NbUnitesAlliees = 0;
    PopulationParType.fill(0);
}

void Alliances__Sauvegarde() {
    AlliancesSauvees = AlliancesEnAttente;
    DefectionsSauvees = DefectionsEnAttente;
}

void Alliances__Restauration() {
    AlliancesEnAttente = AlliancesSauvees;
    DefectionsEnAttente = DefectionsSauvees;
}

int32_t PorteTrouvee = 0, PorteX = 0, PorteY = 0;
int32_t ObjetPorte = 0;

