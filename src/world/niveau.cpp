/*
 * Loads a level file into the world's global tables and creates its objects, and reads and places
 * sections of units from their own ".sct" files. NiveauChargement copies the name and opens the
 * file once as a shared stream. It then reads, in order, the tile stream, materials, altitude,
 * buildings, objects, trees and units, and ends by loading the victory conditions and counting
 * units. Each entry reader checks the master, cell and army before creating anything: bad entries
 * are reported and skipped, while a missing number is fatal. Section__LireDisposition turns a
 * section code into a grid of masters through mv.ini. Both ImportationSection and
 * Section__DispositionValide build on it.
 */
#include "world/niveau.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/formations.h"
#include "battle/impacts.h"
#include "campaign/chateau.h"
#include "campaign/region.h"
#include "foundation/bornes.h"
#include "foundation/ecran.h"
#include "foundation/erreurs.h"
#include "foundation/fichier.h"
#include "foundation/fichiers_refuses.h"
#include "foundation/objetsgfx.h"
#include "foundation/texte.h"
#include "foundation/texte_rapport.h"
#include "frontend/escarmouche.h"
#include "platform/fichiers.h"
#include "platform/temps.h"
#include "shell/routeur.h"
#include "shell/scenario.h"
#include "shell/trame.h"
#include "shell/victoire.h"
#include "world/grilles.h"
#include "world/groupes.h"
#include "world/jetons.h"
#include "world/maitres.h"
#include "world/objets.h"

// LireTuiles refills these on each load. Niveau__LiberationTuiles frees the previous heap table
// first.
int32_t* TableDebutLigne = nullptr;
int32_t NombreEntreesTuiles = 0;
std::array<int32_t, LIGNES_TUILES> DebutLigne{};
// Indexed x + TAILLE_UNIVERS * y. LireMatieres clears it before reading, so rows it never reaches
// stay 0.
std::array<uint8_t, 128 * 128> GrilleMatieres{};
int32_t EauPresente = 0;
int32_t LavePresente = 0;
// Not allocated here. LireAltitude stores into it only when it is non-null.
int32_t* GrilleAltitude = nullptr;
int32_t ObjetFortification = 0;
// Read by LireBatiments after the fortification is born, so a positive value replaces whatever hit
// points the birth gave it.
int32_t PointsDeVieFortification = 0;
char TitreBataille[256] = {};

namespace {

const char* const OU_NIVEAU = "NiveauChargement()";
const char* const OU_SECTION = "ImportationSectionEditeur()";
// The master created beside each gate building listed in LireBatiments.
constexpr int MAITRE_FORTIFICATION = 433;
// In scene mode 2, a building of this master also gets an impact effect at its cell.
constexpr int MAITRE_ZONE_SOINS = 157;
// The army given to every [OBJETS] and [ARBRES] entry, which is also what EntreeValide checks for
// them.
constexpr int ARMEE_NEUTRE = 4;

// The numbers of a level and their ranges. The tile table's size is checked against what the table
// holds and its entries where they are drawn (a number past the bank draws nothing); cells against
// the map, masters against those loaded, armies 1..6 in [UNITES] (0..5 elsewhere), a section code
// against the master list, a building's direction against its three descriptions at its birth.
// A section's count is at most the object table's slots; an altitude adds to a unit's reach; other
// directions are a sprite's, war machines' 16 included (a negative one is 0); a section level is
// one of a section file's blocks.
constexpr Borne B_NOMBRE{"nombre", 0, NOMBRE_OBJETS - 1};
constexpr Borne B_ALTITUDE{"[ALTITUDE]", 0, 15};
constexpr Borne B_DIRECTION{"direction", 0, 15};
constexpr Borne B_NIVEAU_SECTION{"niveau", 0, 98};

// Both coordinates must lie in [0, TAILLE_UNIVERS).
bool SurLaCarte(int x, int y) { return x >= 0 && x < TAILLE_UNIVERS && y >= 0 && y < TAILLE_UNIVERS; }

// True only for an index below both the loaded count and the table size whose name is set. Callers
// use it before a master indexes any table.
bool MaitreCharge(int t) {
    return t >= 0 && t < NombreMaitres && t < NOMBRE_TYPES_MAITRES && NomsMaitres[t] != nullptr;
}

// The fields of one entry of a level section, refused with a report (ending with the entry's
// place, lieu(), looked up only for a report) before anything is created.
bool EntreeValide(const char* section, int maitre, int x, int y, int armee, const auto& lieu) {
    // Checks run master, then cell, then army, and only the first failure is reported. lieu() is
    // called only when building a report.
    if (!MaitreCharge(maitre)) {
        Erreur_Question(OU_NIVEAU, "%s : objet maître inconnu : %d%s", section, maitre, lieu().texte);
        return false;
    }
    if (!SurLaCarte(x, y)) {
        Erreur_Question(OU_NIVEAU, "%s : case hors de la carte : %d %d (objet m %d), de 0 à %d attendu%s", section, x, y,
                        maitre, TAILLE_UNIVERS - 1, lieu().texte);
        return false;
    }
    if (armee < 0 || armee > 5) {
        Erreur_Question(OU_NIVEAU, "%s : armée incorrecte : %d (objet m %d), de 0 à 5 attendu%s", section, armee, maitre,
                        lieu().texte);
        return false;
    }
    return true;
}

// The level file NiveauChargement reads, opened once for all its sections: each rewinds it.
FILE* FluxNiveau = nullptr;
// FluxPartage compares this by pointer, not by text, so only the exact pointer that
// NiveauChargement stored selects the shared stream.
const char* FichierFluxNiveau = nullptr;

bool FluxPartage(const char* fichier) { return FluxNiveau != nullptr && fichier == FichierFluxNiveau; }

// The shared stream is repositioned at the label and must not be closed by the caller. Otherwise
// Configuration_Position opens a private stream that the caller owns.
FILE* OuvrirSection(const char* fichier, const char* etiquette) {
    if (FluxPartage(fichier)) {
        Configuration_PositionFlux(FluxNiveau, fichier, etiquette);
        return FluxNiveau;
    }
    // f starts null, so the catch closes only a stream that Configuration_Position actually
    // opened.
    FILE* f = nullptr;
    try {
        Configuration_Position(fichier, etiquette, &f);
    } catch (...) {
        // The end of the program may unwind (tests): the stream is closed on the way.
        if (f) std::fclose(f);
        throw;
    }
    return f;
}

// A section of the level, opened after its label; every number that is missing ends the load.
class Section {
  public:
    // propre_ is null for the shared stream. fermeture_, initialized from it, therefore closes
    // only a stream this Section opened.
    Section(const char* fichier, const char* etiquette)
        : f_(OuvrirSection(fichier, etiquette)),
          propre_(f_ == FluxNiveau ? nullptr : f_),
          lecteur_(f_),
          fichier_(fichier),
          etiquette_(etiquette) {}
    // End of file is reported with the place at the file's end. Any other word that is not a
    // number is quoted in the report with its own place.
    int Entier() {
        int v = 0;
        if (!lecteur_.Entier(&v)) {
            if (lecteur_.Fin()) Erreur_Fatale(OU_NIVEAU, "Fin de fichier dans %s%s", etiquette_, Lieu(true).texte);
            Erreur_Fatale(OU_NIVEAU, "Nombre attendu dans %s : %s%s", etiquette_, Fichier_Mot(lecteur_.Texte()).texte, Lieu().texte);
        }
        return v;
    }
    // A number within its range; out of it, fatal as a format fault.
    int EntierBorne(const Borne& b) {
        const int v = Entier();
        if (!b.Contient(v)) Erreur_Fatale(OU_NIVEAU, "%s dans %s%s", Borne__Texte(b, v).texte, etiquette_, Lieu().texte);
        return v;
    }
    // A count of entries.
    int Nombre() { return EntierBorne(B_NOMBRE); }
    LecteurJetons& Lecteur() { return lecteur_; }
    // The place of the word read last, for a report.
    LieuFichier Lieu(bool fin = false) const { return Fichier_LieuFlux(f_, fichier_, fin); }

  private:
    FILE* f_;
    FILE* propre_;   // closed here unless it is the level's shared stream
    // Initialized from propre_ because it is declared after it. Moving this member above propre_
    // would hand it an uninitialized pointer.
    FermetureFlux fermeture_{propre_};
    LecteurJetons lecteur_;
    const char* fichier_;
    const char* etiquette_;
};

// The tile stream has no label: the shared stream is rewound to the file's start, or the file is
// opened privately and closed by fermeture.
void LireTuiles(const char* fichier) {
    const bool partage = FluxPartage(fichier);
    if (partage) std::rewind(FluxNiveau);
    FILE* f = partage ? FluxNiveau : Fichier_Ouvrir(fichier, "rt");
    if (f == nullptr) Erreur_Fatale(OU_NIVEAU, "Impossible de trouver le fichier : %s", fichier);
    FILE* propre = partage ? nullptr : f;
    FermetureFlux fermeture{propre};
    LecteurJetons lecteur(f);
    const auto lieu = [&](bool fin = false) { return Fichier_LieuFlux(f, fichier, fin); };
    auto entier = [&](const char* partie) {
        int v = 0;
        if (!lecteur.Entier(&v)) {
            if (lecteur.Fin()) Erreur_Fatale(OU_NIVEAU, "Fin de fichier dans %s%s", partie, lieu(true).texte);
            Erreur_Fatale(OU_NIVEAU, "Nombre attendu dans %s : %s%s", partie, Fichier_Mot(lecteur.Texte()).texte, lieu().texte);
        }
        return v;
    };

    // The first two header numbers and the following word are only checked for presence. The
    // fourth value is the declared entry count n.
    entier("l'en-tête");
    entier("l'en-tête");
    if (!lecteur.Mot()) Erreur_Fatale(OU_NIVEAU, "Fin de fichier dans %s%s", "l'en-tête", lieu(true).texte);
    const int n = entier("l'en-tête");
    if (n < 0 || n > ENTREES_TUILES_MAX)
        Erreur_Fatale(OU_NIVEAU, "Taille de la table de début de ligne incorrecte : %d, de 0 à %d attendu%s", n,
                      ENTREES_TUILES_MAX, lieu().texte);

    // The old table is freed before allocating, so a reload does not leak.
    Niveau__LiberationTuiles();
    // At least one slot is allocated, so n == 0 still gives a valid pointer. With n == 0 the first
    // store is fatal.
    TableDebutLigne = new int32_t[n > 0 ? n : 1]();
    NombreEntreesTuiles = n;
    DebutLigne.fill(0);
    int stockees = 0;
    auto stocker = [&](int v) {
        // Guards the allocation. The file may not hold more entries than its header declared.
        if (stockees >= n)
            Erreur_Fatale(OU_NIVEAU, "Débordement de la table de début de ligne : plus de %d entrées%s", n,
                          lieu().texte);
        TableDebutLigne[stockees++] = v;
    };

    // Each row's start index must equal the number of entries stored so far. For example, if row 0
    // has 63 tiles of one positive entry and one tile written "-1 4", 65 entries are stored, so
    // row 1 must start at 65.
    int debut = entier("la table de début de ligne");
    int precedent = 0;
    for (int ligne = 0; ligne < LIGNES_TUILES; ++ligne) {
        // The place named is that of the row's start index, the word read last.
        if (ligne > 0 && debut < precedent)
            Erreur_Fatale(OU_NIVEAU, "Table de début de ligne incorrecte : la rangée %d commence à %d, au moins %d attendu%s", ligne,
                          debut, precedent, lieu().texte);
        if (debut != stockees)
            Erreur_Fatale(OU_NIVEAU, "Table de début de ligne incorrecte : la rangée %d commence à %d, %d attendu%s", ligne, debut,
                          stockees, lieu().texte);
        DebutLigne[ligne] = debut;
        precedent = debut;
        // A tile is zero or more entries of 0 or below, closed by one positive entry, and all of
        // them are stored.
        for (int tuile = 0; tuile < LIGNES_TUILES; ++tuile) {
            int v;
            do {
                v = entier("la table de début de ligne");
                stocker(v);
            } while (v <= 0);
        }
        // Entries of 0 or below after the row's last tile, then the next row's start.
        if (ligne + 1 < LIGNES_TUILES) {
            int v = entier("la table de début de ligne");
            while (v <= 0) {
                stocker(v);
                v = entier("la table de début de ligne");
            }
            debut = v;
        } else {
            // After the last row, trailing entries of 0 or below are stored. The first positive or
            // non-number word ends the table without being stored.
            int v;
            while (lecteur.Entier(&v) && v <= 0) stocker(v);
        }
    }
}

// Each row is one word of at least TAILLE_UNIVERS letters. Extra letters are ignored, and a short
// row fills only its letters. 'E', 'L' and 'I' cells are also marked in the unit grid.
void LireMatieres(const char* fichier) {
    GrilleMatieres.fill(0);
    EauPresente = LavePresente = 0;
    Section s(fichier, "[MATIERES]");
    LecteurJetons& l = s.Lecteur();
    for (int y = 0; y < TAILLE_UNIVERS; ++y) {
        if (!l.Mot()) {
            Erreur_Question(OU_NIVEAU, "Fin de fichier dans [MATIERES] : rangée %d, %d rangées attendues%s", y + 1,
                            TAILLE_UNIVERS, s.Lieu(true).texte);
            // A missing row ends the section with a report, leaving the later rows 0.
            return;
        }
        if (l.Long()) Erreur_Question(OU_NIVEAU, "Débordement de ChaineMatiere (>1024)!%s", s.Lieu().texte);
        const char* mot = l.Texte();
        const size_t longueur = std::strlen(mot);
        if (longueur < TAILLE_UNIVERS)
            Erreur_Question(OU_NIVEAU, "Rangée %d de [MATIERES] trop courte : %d lettres au lieu de %d%s", y + 1,
                            static_cast<int>(longueur), TAILLE_UNIVERS, s.Lieu().texte);
        for (int x = 0; x < TAILLE_UNIVERS && static_cast<size_t>(x) < longueur; ++x) {
            const uint8_t c = static_cast<uint8_t>(mot[x]);
            GrilleMatieres[x + TAILLE_UNIVERS * y] = c;
            if (c == 'E') EauPresente = 1;
            if (c == 'L') LavePresente = 1;
            if (c == 'E' || c == 'L' || c == 'I') Univers__PoseCaseUnites(x, y, 1);
        }
    }
}

// All COTE_ALTITUDE² values are read and range-checked even when the grid is null, in row-major
// order (r × 32 + c).
void LireAltitude(const char* fichier) {
    Section s(fichier, "[ALTITUDE]");
    for (int i = 0; i < COTE_ALTITUDE * COTE_ALTITUDE; ++i) {
        const int v = s.EntierBorne(B_ALTITUDE);
        if (GrilleAltitude) GrilleAltitude[i] = v;
    }
}

// Entries have five numbers: master, x, y, direction, army. All five are read before validation,
// so a skipped entry leaves the next one aligned.
void LireBatiments(const char* fichier) {
    Section s(fichier, "[BATIMENTS]");
    const int n = s.Nombre();
    for (int i = 0; i < n; ++i) {
        const int t = s.Entier(), x = s.Entier(), y = s.Entier(), d = s.Entier(), a = s.Entier();
        if (!EntreeValide("[BATIMENTS]", t, x, y, a, [&] { return s.Lieu(); })) continue;
        switch (ModeSceneCourant) {
            case 0:
                // In scene mode 0, army 1 buildings become groups only when Batiment__poserParId
                // returns nonzero. Other armies are always created.
                if (a != 1 || Batiment__poserParId(t, NiveauChateau) != 0) Groupe___Creation(t, a, x, y, 1, 1, d);
                break;
            case 2:
                if (t == MAITRE_ZONE_SOINS) EffetImpactAjouter(nullptr, 23, x, y, -1, 45);
                Groupe___Creation(t, a, x, y, 1, 1, d);
                break;
            default: break;   // the region map and the skirmish preview show no buildings
        }
        // This runs after the switch, in every scene mode, including those that create no
        // building. ObjetFortification keeps the last fortification made.
        if (t == 305 || t == 411 || t == 451 || t == 490 || t == 529 || t == 568) {
            if (!MaitreCharge(MAITRE_FORTIFICATION)) {
                Erreur_Question(OU_NIVEAU, "[BATIMENTS] : objet maître inconnu : %d", MAITRE_FORTIFICATION);
                continue;
            }
            // Created in army 0 with direction 1, at the building's cell offset by (+4, +11).
            const int g = Groupe___Creation(MAITRE_FORTIFICATION, 0, x + 4, y + 11, 1, 1, 1);
            // The new group's first member is the fortification object.
            ObjetFortification = TableGroupes[g].membres[0];
            if (PointsDeVieFortification > 0) TableObjets[ObjetFortification].pointsDeVie = PointsDeVieFortification;
        }
    }
}

// [OBJETS] and [ARBRES]: neutral single objects.
void LireObjets(const char* fichier, const char* etiquette, bool decor) {
    Section s(fichier, etiquette);
    const int n = s.Nombre();
    for (int i = 0; i < n; ++i) {
        const int t = s.Entier(), x = s.Entier(), y = s.Entier();
        int d = s.Entier();
        if (!EntreeValide(etiquette, t, x, y, ARMEE_NEUTRE, [&] { return s.Lieu(); })) continue;
        // For [OBJETS] only, masters 323 to 337 keep the remainder of the direction by 2. For
        // example, 7 becomes 1, and -3 becomes -1 and is then raised to 0 on the next line.
        if (decor && t >= 323 && t <= 337) d %= 2;
        if (d < 0) d = 0;
        if (!B_DIRECTION.Contient(d)) {
            Erreur_Question(OU_NIVEAU, "%s : %s (objet m %d)%s", etiquette, Borne__Texte(B_DIRECTION, d).texte, t,
                            s.Lieu().texte);
            continue;
        }
        Groupe___Creation(t, ARMEE_NEUTRE, x, y, 1, 1, d);
    }
}

// Defined after Section__LireDisposition, in the same unnamed namespace. The default for demande
// is given only here.
int ImportationSection(int code, int niveau, int x, int y, int direction, int armee, const char* couleur,
                       const std::function<LieuFichier()>& demande = nullptr);

// Entries have seven numbers: section code, x, y, direction, army counted from 1, one discarded
// number, and section level.
void LireUnites(const char* fichier) {
    Section s(fichier, "[UNITES]");
    const int n = s.Nombre();
    // Each side's section for a code, looked up once (each look loads a catalogue).
    std::map<std::tuple<int, int, int>, SectionEscarmouche> sectionsCamps;
    for (int i = 0; i < n; ++i) {
        const int code = s.Entier(), x = s.Entier(), y = s.Entier();
        int d = s.Entier();
        // Computed in 64 bits, so subtracting 1 from the smallest int cannot overflow before the
        // range check.
        const int64_t armee = int64_t{s.Entier()} - 1;   // the file counts armies from 1
        s.Entier();
        const int niveau = s.Entier();
        if (!SurLaCarte(x, y) || armee < 0 || armee > 5) {
            Erreur_Question(OU_NIVEAU,
                            "[UNITES] : section %d incorrecte : case %d %d, armée %lld (case de 0 à %d, armée de 1 à 6 "
                            "attendues)%s",
                            code, x, y, static_cast<long long>(armee + 1), TAILLE_UNIVERS - 1, s.Lieu().texte);
            continue;
        }
        if (d < 0) d = 0;
        const auto refusee = [&](const Borne& b, int v) {
            if (b.Contient(v)) return false;
            Erreur_Question(OU_NIVEAU, "[UNITES] : section %d incorrecte : %s%s", code, Borne__Texte(b, v).texte,
                            s.Lieu().texte);
            return true;
        };
        // An out-of-range direction or section level is reported, and only that entry is skipped.
        if (refusee(B_DIRECTION, d) || refusee(B_NIVEAU_SECTION, niveau)) continue;
        // On a skirmish map each side's own men (the opponent's garrison) are of the faction it plays.
        if (ModeJeuCourant == 3 && (armee == 0 || armee == 1)) {
            // The key includes the army and the level, because the side's replacement section may
            // differ for each.
            const auto cle = std::make_tuple(code, static_cast<int>(armee), niveau);
            auto it = sectionsCamps.find(cle);
            if (it == sectionsCamps.end())
                it = sectionsCamps.emplace(cle, Escarmouche__SectionDuCote(code, static_cast<int32_t>(armee), niveau)).first;
            const SectionEscarmouche& e = it->second;
            // The tint is passed only when the side's section asks for one; otherwise the men keep
            // their own colours.
            ImportationSection(e.code, niveau, x, y, d, static_cast<int>(armee), e.teinte ? e.couleur : nullptr,
                               [&] { return s.Lieu(); });
            continue;
        }
        ImportationSection(code, niveau, x, y, d, static_cast<int>(armee), nullptr, [&] { return s.Lieu(); });
    }
}

// Does nothing without a screen buffer. Otherwise it draws TitreBataille centred at half the width
// and a third of the height, then presents the screen.
void AfficherTitre() {
    if (EcranTampon == nullptr) return;
    Texte__AfficheAjuste(LargeurEcran / 2, HauteurEcran / 3, 170, 165, 145, 1, TitreBataille);
    Ecran_Affichage();
}

// The section's file name: the master file that "..\ini\mv.ini" gives the code.
bool NomSection(int code, char (&nom)[LecteurJetons::TAILLE_MOT]) {
    // The path literal is never the shared stream's pointer, so a private stream is opened and
    // closed by fermeture.
    FILE* f = OuvrirSection("..\\ini\\mv.ini", "//liste_des_objets_maîtres.");
    FermetureFlux fermeture{f};
    LecteurJetons l(f);
    if (!LecteurJetons_ChercheMaitre(l, code)) return false;
    // Copies the word that LecteurJetons_ChercheMaitre leaves current, truncated to the buffer's
    // size.
    std::snprintf(nom, sizeof nom, "%s", l.Texte());
    return true;
}

}  // namespace

void Niveau__LiberationTuiles() {
    // The pointer and count are reset, so a second call or a later load does not free the table
    // twice.
    delete[] TableDebutLigne;
    TableDebutLigne = nullptr;
    NombreEntreesTuiles = 0;
}

void NiveauChargement(const char* nomFichier) {
    // The name often lies in the shared scratch string, which the loaders below write over.
    const std::string copie = nomFichier ? nomFichier : "";
    const char* fichier = copie.c_str();
    const uint32_t debut = Temps_Ticks();
    FichiersRefuses__Fatal(OU_NIVEAU, fichier);
    EffetImpactViderTable();
    // The title is shown only in scene mode 2 outside skirmish state 3. It is shown at the start,
    // then again at the end until 2000 ticks have passed since debut.
    const bool titre = ModeSceneCourant == 2 && EscarmoucheEnCours != 3;
    if (titre) AfficherTitre();
    // Scene mode 1 skips both the building placement and, below, the altitude grid.
    if (ModeSceneCourant != 1) Batiments__chargerPlacement(fichier);

    // Opened once for the sections read below (none when missing: each then reports it).
    struct Partage {
        // Runs on every exit, unwinding included. It closes the shared stream and clears both
        // globals, so later OuvrirSection calls open their own streams.
        ~Partage() {
            if (FluxNiveau) std::fclose(FluxNiveau);
            FluxNiveau = nullptr;
            FichierFluxNiveau = nullptr;
        }
    } partage;
    // When the open fails, the stream stays null and FluxPartage is false, so each reader opens
    // the file itself and reports its absence.
    FluxNiveau = Fichier_Ouvrir(fichier, "rt");
    FichierFluxNiveau = fichier;
    LireTuiles(fichier);
    LireMatieres(fichier);
    if (ModeSceneCourant != 1) LireAltitude(fichier);
    // Creation order is buildings, then objects, trees and units, and this order sets which table
    // slots each object takes.
    LireBatiments(fichier);
    LireObjets(fichier, "[OBJETS]", true);
    LireObjets(fichier, "[ARBRES]", false);
    LireUnites(fichier);

    char conditions[1024];
    // The flag is cleared, so a pending vbat file serves only this load. snprintf truncates every
    // path to 1024 bytes.
    if (ConditionsDepuisFichierVbat) {
        ConditionsDepuisFichierVbat = 0;
        std::snprintf(conditions, sizeof conditions, "%s", FichierVbat);
    } else if (MissionSpecialeEnCours) {
        std::snprintf(conditions, sizeof conditions, "..\\Campagnes\\Specials\\%s.vbat", NomMissionSpeciale());
    } else {
        std::snprintf(conditions, sizeof conditions, "%s", fichier);
    }
    ConditionsChargement(conditions);

    if (ModeSceneCourant == 0) {
        // In scene mode 0 the view origin is cell (36, 50). At 24 pixels per cell this gives pixel
        // (864, 1200).
        RepereX = 36;
        RepereY = 50;
        ReperePixelX = RepereX * 24;
        ReperePixelY = RepereY * 24;
    }
    Unites_Comptage();
    if (titre) {
        // Redraws the title, sleeping 66 between draws, until 2000 ticks have passed since the
        // load began.
        while (Temps_Ticks() - debut < 2000) {
            AfficherTitre();
            Temps_Dormir(66);
        }
    }
}

// The keyword table is tried first. The fallback compares the name with each underscore turned
// into a blank, so "a_b" matches a master named "a b".
int Section__MaitreDuNom(const char* nom) {
    if (nom == nullptr) return -1;
    int m = ObjetGraphique__Chercher(nom);
    if (m < 0) {
        std::string blancs = nom;   // the master list keeps its names with blanks for "_"
        for (char& c : blancs)
            if (c == '_') c = ' ';
        for (int i = 0; i < NombreMaitres && i < NOMBRE_TYPES_MAITRES; ++i)
            if (NomsMaitres[static_cast<size_t>(i)] && blancs == NomsMaitres[static_cast<size_t>(i)]) {
                m = i;
                break;
            }
    }
    // Either result is re-checked by MaitreCharge, so an index whose master is not loaded also
    // gives -1.
    return MaitreCharge(m) ? m : -1;
}

bool Section__LireDisposition(int code, int niveau, SectionDisposition& d, std::string& faute, bool fatal,
                              const std::function<LieuFichier()>& demande) {
    char texte[1400];
    faute.clear();
    char nom[LecteurJetons::TAILLE_MOT];
    // An unknown code is fatal when fatal is set. Otherwise it returns false with the report in
    // faute.
    if (!NomSection(code, nom)) {
        if (fatal)
            Erreur_Fatale(OU_SECTION, "Le code section %d n'est pas trouvé dans ..\\ini\\mv.ini%s", code,
                          demande ? demande().texte : "");
        std::snprintf(texte, sizeof texte, "Le code section %d n'est pas trouvé dans ..\\ini\\mv.ini", code);
        faute = texte;
        return false;
    }
    std::snprintf(d.chemin, sizeof d.chemin, "..\\sections\\%s.sct", nom);
    // A path that FichiersRefuses__Prendre refuses returns false, with its text as the report.
    if (std::string refus = FichiersRefuses__Prendre(d.chemin); !refus.empty()) {
        faute = std::move(refus);
        return false;
    }
    FILE* f = Fichier_Ouvrir(d.chemin, "rt");
    if (f == nullptr) {
        std::snprintf(texte, sizeof texte, "Impossible de trouver le fichier : %s", d.chemin);
        faute = texte;
        return false;
    }
    FermetureFlux fermeture{f};
    LecteurJetons l(f);
    const auto lieu = [&](bool fin = false) { return Fichier_LieuFlux(f, d.chemin, fin); };

    // The block "NIVEAU" level + 1; a block's number that is none is said where it stands.
    for (;;) {
        // Scans the "NIVEAU" blocks in file order, skipping those with other numbers. For niveau 2
        // it stops at "NIVEAU 3". A missing or non-positive block number ends the search.
        if (!l.Jusqua("NIVEAU")) {
            std::snprintf(texte, sizeof texte, "Niveau %d absent%s", niveau + 1, lieu(true).texte);
            faute = texte;
            return false;
        }
        int n = 0;
        if (!l.Entier(&n) || n < 1) {
            std::snprintf(texte, sizeof texte, "Numéro de niveau incorrect%s%s, un nombre de 1 ou plus attendu%s",
                          l.Fin() ? "" : " : ", l.Fin() ? "" : Fichier_Mot(l.Texte()).texte, lieu(l.Fin()).texte);
            faute = texte;
            return false;
        }
        if (n == niveau + 1) break;
    }
    // After the block number come a word, the width, the height and a word. Only their presence
    // and the two numbers are checked.
    if (!l.Mot() || !l.Entier(&d.colonnes) || !l.Entier(&d.lignes) || !l.Mot()) {
        std::snprintf(texte, sizeof texte,
                      "Niveau %d incomplet dans le fichier : un mot, la largeur et la hauteur attendus%s", niveau + 1,
                      lieu(l.Fin()).texte);
        faute = texte;
        return false;
    }
    if (d.colonnes < 1 || d.lignes < 1 || d.colonnes > TAILLE_UNIVERS || d.lignes > TAILLE_UNIVERS) {
        std::snprintf(texte, sizeof texte, "Dimensions incorrectes : %d x %d, de 1 à %d attendu%s", d.colonnes, d.lignes,
                      TAILLE_UNIVERS, lieu().texte);
        faute = texte;
        return false;
    }
    // Every cell starts at -1, so cells that are left unread or unknown stay empty.
    d.maitres.assign(static_cast<size_t>(d.colonnes * d.lignes), -1);
    bool unite = false;
    int inconnues = 0;
    for (size_t i = 0; i < d.maitres.size(); ++i) {
        if (!l.Mot()) {
            std::snprintf(texte, sizeof texte, "Fin de fichier dans le niveau %d : %d cases sur %d%s", niveau + 1,
                          static_cast<int>(i), static_cast<int>(d.maitres.size()), lieu(true).texte);
            faute = texte;
            // break, not return: the cells read so far stand. The result is still true if one of
            // them holds a unit, with faute set.
            break;
        }
        if (l.Egal("-")) continue;
        // A unit the game does not know leaves its cell empty (the first one reported); the rest
        // of the section stands (a section left with no unit is not placed).
        const int m = Section__MaitreDuNom(l.Texte());
        if (m < 0) {
            // Only the first unknown name is reported. The count keeps later ones from overwriting
            // it.
            if (inconnues++ == 0) {
                std::snprintf(texte, sizeof texte, "Il faut ajouter %s, niveau %d%s", Fichier_Mot(l.Texte()).texte, niveau + 1,
                              lieu().texte);
                faute = texte;
            }
            continue;
        }
        d.maitres[i] = m;
        unite = true;
    }
    if (!unite) {
        // An earlier report (end of file or unknown unit) is kept instead of the no-unit message.
        if (faute.empty()) {
            std::snprintf(texte, sizeof texte, "Section sans unité : niveau %d, une unité au moins attendue%s", niveau + 1,
                          Fichier_Lieu(d.chemin, 0).texte);
            faute = texte;
        }
        return false;
    }
    return true;
}

namespace {

// Places section `code`; the group made, -1 when none (reported). With `couleur`, its men are
// drawn in that tint.
int ImportationSection(int code, int niveau, int x, int y, int direction, int armee, const char* couleur,
                       const std::function<LieuFichier()>& demande) {
    SectionDisposition d;
    std::string faute;
    // fatal is true, so an unknown code ends the load rather than returning.
    const bool lue = Section__LireDisposition(code, niveau, d, faute, true, demande);
    // Asked once: a map's preview and its battle place the same sections.
    if (!faute.empty()) Fichier_QuestionUnique(d.chemin, OU_SECTION, "%s", faute.c_str());
    // A true result guarantees at least one unit, so groupe is set before it is used below.
    if (!lue) return -1;

    int groupe = -1, vitesse = 0, taille = 1;
    for (int i = 0; i < d.lignes; ++i)
        for (int j = 0; j < d.colonnes; ++j) {
            // Cells are walked row-major. The first non-empty cell creates the group, and each
            // later cell is born into it with the first member's speed.
            const int m = d.maitres[static_cast<size_t>(i * d.colonnes + j)];
            if (m < 0) continue;
            int o = -1;
            if (groupe == -1) {
                groupe = Groupe___Creation(m, armee, x + j, y + i, 1, 1, direction);
                Groupe& g = TableGroupes[groupe];
                g.codeSection = code;
                g.niveauSection = niveau;
                g.groupeCible = -1;
                o = g.membres[0];
                vitesse = TableObjets[o].vitesse;
            } else {
                o = ObjetNaissance(m, armee, x + j, y + i, groupe, direction);
                TableObjets[o].vitesse = vitesse;
            }
            // The 3-byte tint is copied only into objects whose colour field does not begin with a
            // blank.
            if (couleur && o >= 0 && o < NOMBRE_OBJETS && TableObjets[o].couleur[0] != ' ')
                std::memcpy(TableObjets[o].couleur, couleur, 3);
            // The last placed cell's master gives the size used to turn cells into group rows and
            // columns.
            taille = TableMaitres[m].taille;
        }
    if (taille <= 0) taille = 1;
    Groupe& g = TableGroupes[groupe];
    // Dimensions are in cells divided by that size, at least 1. For example, 6 × 4 cells of size 2
    // give 3 columns and 2 rows.
    g.colonnes = d.colonnes / taille > 0 ? d.colonnes / taille : 1;
    g.lignes = d.lignes / taille > 0 ? d.lignes / taille : 1;
    Groupe__Initialise(groupe);
    return groupe;
}

}  // namespace

bool Section__DispositionValide(int code, int niveau) {
    SectionDisposition d;
    std::string faute;
    // True only when the read succeeds with no report at all, so any unknown unit or truncated
    // block counts as invalid.
    return Section__LireDisposition(code, niveau, d, faute, false) && faute.empty();
}

void ImportationSectionEditeur(int code, int niveau, int x, int y, int direction, int armee) {
    // No tint and no entry place; the created group's index is discarded.
    ImportationSection(code, niveau, x, y, direction, armee, nullptr);
}
