/*
 * Keeps a cache of named sound samples and drives the sound library, the CD audio device and the
 * auxiliary volume controls. Son__LectureListe reads a sound list and registers each entry through
 * Son__Enregistre and Ressource__Ajoute into the doubly linked ListeRessources. A play call finds
 * the entry by id, Ressource__Prend loads its wave file on first use, and Jouer places and plays
 * it. Son__Initialisation must run first: registering and loading do nothing while GestionnaireSon
 * is null. Son__Fin writes back the auxiliary volumes read at start, closes the CD, and frees the
 * sound entries before closing the library.
 */
#include "foundation/son.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/ecran.h"
#include "foundation/fichier.h"
#include "platform/cd.h"
#include "platform/fichiers.h"
#include "platform/profil.h"
#include "platform/son.h"
#include "platform/temps.h"
#include "shell/trame.h"

// Head of the cache list: new entries are pushed here, and each keeps links both ways so that it
// can be unlinked without a walk.
Ressource* ListeRessources = nullptr;
// The id given to the next entry registered with id -1.
int32_t ProchainIdRessource = 0;

SndManager* GestionnaireSon = nullptr;
SndDevice* PeripheriqueSon = nullptr;
Snd3DParams Parametres3DSon = {};
// Where the next sound plays; each play function sets it before calling Jouer.
float PositionSon[3] = {0, 0, 0};

uint32_t PeripheriqueCD = 0;
// The track playing, -1 when none; PisteCDDemandee keeps the last track asked for even when no CD
// device is open.
int32_t PisteCD = -1;
int32_t PisteCDDemandee = -1;
// Indexes of the auxiliary devices whose volume the CD and sound settings drive, -1 when none was
// found.
int32_t AuxCD = -1;
int32_t AuxSons = -1;
uint32_t VolumeAuxCDInitial = 0;
uint32_t VolumeAuxSonsInitial = 0;
int32_t VolumeMusique = 100;
int32_t VolumeSons = 100;
void* ObjetDirectSound = nullptr;

namespace {

void LibererDonnees(Ressource* r) {
    // The sample's sound record is freed by the unload; what is left is the record itself.
    std::free(r->donnees);
    r->donnees = nullptr;
}

// Decimal conversion that stops at the first character not part of a number, clamped to 32 bits.
int32_t Entier(const char* texte) {
    errno = 0;
    // strtoll stops at the first character that is not part of a number, so "5, 80" gives 5, and a
    // text with no digits gives 0.
    long long v = std::strtoll(texte, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Plays entry (1, id) at PositionSon when it is older than `seuil` ms.
void Jouer(int32_t id, uint32_t seuil) {
    if (GestionnaireSon == nullptr) return;
    Ressource* r = Ressource__Cherche(RESSOURCE_SON, id);
    if (r == nullptr) return;
    // An entry never taken is old enough, whatever the tick count (even in the first 100 ms).
    if (r->charge && Ressource__Age(r) <= seuil) return;
    // Loads the wave file on the first take and stamps the time of use, so a call within seuil ms
    // of this one is skipped.
    auto* e = static_cast<EchantillonSon*>(Ressource__Prend(r));
    if (e == nullptr) return;
    SND_C_Set3DPosition(GestionnaireSon, &Parametres3DSon, PositionSon);
    SND_C_Play3D(GestionnaireSon, &e->son, &Parametres3DSon, 0);
    SND_C_SetVolume(GestionnaireSon, &e->son, e->volume);
    SND_C_Set3DParams(GestionnaireSon, &e->son, &Parametres3DSon);
}

void AuxVolume(int32_t aux, int32_t pourcent) {
    if (aux == -1) return;
    if (pourcent < 0) pourcent = 0;
    if (pourcent > 100) pourcent = 100;
    // Percent to the 16-bit range, the same value in both halves of the word: 50 gives 50 * 65535
    // / 100 = 32767, written as 0x7FFF7FFF.
    uint32_t w = static_cast<uint32_t>(pourcent) * 65535u / 100u;
    Aux_EcrireVolume(aux, w | (w << 16));
}

}  // namespace

// ---- the sound cache ------------------------------------------------------------------------

void Ressource__Initialisation() { ListeRessources = nullptr; }

int32_t Ressource__Ajoute(int32_t type, int32_t delai, const char* nom, int32_t id) {
    // A null name or any other type is refused with -1 before anything is allocated.
    if (nom == nullptr || (type != RESSOURCE_SON && type != RESSOURCE_VIDE)) return -1;
    auto* r = static_cast<Ressource*>(std::calloc(1, sizeof(Ressource)));
    if (r == nullptr) return -1;
    if (type == RESSOURCE_SON) {
        r->donnees = Son__NouvelEchantillon();
        // The entry is freed when its sample record cannot be made, so no half-made entry enters
        // the list.
        if (r->donnees == nullptr) {
            std::free(r);
            return -1;
        }
    }
    // An explicit id at or above the counter moves the counter past it: with the counter at 3, id
    // 7 leaves it at 8. An id below the counter is taken as given, even when an entry already has
    // it.
    if (id == -1) {
        id = ProchainIdRessource++;
    } else if (id >= ProchainIdRessource) {
        // At INT32_MAX the counter stays put rather than overflowing.
        ProchainIdRessource = id == INT32_MAX ? id : id + 1;
    }
    r->id = id;
    r->charge = 0;
    r->type = type;
    r->delaiInactivite = delai;
    r->dernierUsage = 0;
    r->nom = ::strdup(nom);
    r->precedent = nullptr;
    r->suivant = ListeRessources;
    if (ListeRessources != nullptr) ListeRessources->precedent = r;
    ListeRessources = r;
    return id;
}

Ressource* Ressource__Cherche(int32_t type, int32_t id) {
    if (id == -1) return nullptr;
    // A walk from the head, so of two entries with the same type and id the one added last is
    // found.
    for (Ressource* r = ListeRessources; r != nullptr; r = r->suivant)
        if (r->type == type && r->id == id) return r;
    return nullptr;
}

void* Ressource__Prend(Ressource* entree) {
    if (entree == nullptr) return nullptr;
    // Stamped even when the load then fails or the type is refused: Ressource__Age counts from
    // this call.
    entree->dernierUsage = Temps_Ticks();
    if (!entree->charge) {
        if (entree->type == RESSOURCE_SON) {
            Son__ChargeEchantillon(entree->nom, static_cast<EchantillonSon*>(entree->donnees));
        } else if (entree->type != RESSOURCE_VIDE) {
            return nullptr;
        }
        entree->charge = 1;   // a failed load is not tried again
    }
    return entree->donnees;
}

void* Ressource__PrendId(int32_t type, int32_t id) { return Ressource__Prend(Ressource__Cherche(type, id)); }

uint32_t Ressource__Age(Ressource* entree) {
    // A missing entry reads as the oldest possible.
    if (entree == nullptr) return 0xFFFFFFFFu;
    // Unsigned subtraction stays right across a wrap of the tick count: used at 0xFFFFFFF0 and
    // read at 0x10 gives 0x20.
    return Temps_Ticks() - entree->dernierUsage;
}

uint32_t Ressource__AgeId(int32_t type, int32_t id) { return Ressource__Age(Ressource__Cherche(type, id)); }

void* Ressource__Donnees(Ressource* entree) { return entree ? entree->donnees : nullptr; }
void* Ressource__DonneesId(int32_t type, int32_t id) { return Ressource__Donnees(Ressource__Cherche(type, id)); }

void Ressource__Decharge(Ressource* entree) {
    // An entry never loaded, or already unloaded, has nothing to give back to the library.
    if (entree == nullptr || !entree->charge) return;
    if (entree->type == RESSOURCE_SON) Son__LibereEchantillon(static_cast<EchantillonSon*>(entree->donnees));
    entree->charge = 0;
}

void Ressource__Retire(Ressource* entree) {
    if (entree == nullptr) return;
    // The sample is unloaded before LibererDonnees frees its record.
    Ressource__Decharge(entree);
    std::free(entree->nom);
    LibererDonnees(entree);
    if (entree->precedent != nullptr) entree->precedent->suivant = entree->suivant;
    else ListeRessources = entree->suivant;
    if (entree->suivant != nullptr) entree->suivant->precedent = entree->precedent;
    std::free(entree);
}

void Ressource__RetireType(int32_t type) {
    if (type != RESSOURCE_SON && type != RESSOURCE_VIDE) return;
    Ressource* r = ListeRessources;
    while (r != nullptr) {
        // Taken first, since Ressource__Retire frees r.
        Ressource* suivant = r->suivant;
        if (r->type == type) Ressource__Retire(r);
        r = suivant;
    }
}

void Ressource__Fin() {
    while (ListeRessources != nullptr) Ressource__Retire(ListeRessources);
}

// ---- samples --------------------------------------------------------------------------------

EchantillonSon* Son__NouvelEchantillon() {
    // Cleared: the sound's size word becomes 44 only after a successful load.
    return static_cast<EchantillonSon*>(std::calloc(1, sizeof(EchantillonSon)));
}

void Son__ChargeEchantillon(const char* nom, EchantillonSon* echantillon) {
    if (GestionnaireSon != nullptr && nom != nullptr && echantillon != nullptr)
        SND_C_LoadWave(GestionnaireSon, nom, &echantillon->son);
}

void Son__LibereEchantillon(EchantillonSon* echantillon) {
    // Only a sound whose size word shows a successful load goes back to the library; the cleared
    // record of a failed load is skipped.
    if (GestionnaireSon != nullptr && echantillon != nullptr && echantillon->son.taille == TAILLE_SND_SOUND)
        SND_C_FreeSound(GestionnaireSon, &echantillon->son);
}

int32_t Son__Enregistre(const char* chemin, int32_t id, int32_t delai, int32_t volume) {
    if (GestionnaireSon == nullptr) return -1;
    if (volume < 0) volume = 0;
    if (volume > 100) volume = 100;
    int32_t r = Ressource__Ajoute(RESSOURCE_SON, delai, chemin, id);
    if (r == -1) return -1;
    // The new entry is at the head of the list.
    Ressource* entree = ListeRessources;
    // Relies on Ressource__Ajoute pushing the new entry at the head.
    if (entree == nullptr || entree->donnees == nullptr) return -1;
    static_cast<EchantillonSon*>(entree->donnees)->volume = volume;
    return r;
}

// ---- plays ----------------------------------------------------------------------------------

void Son__Joue(int32_t id) {
    if (GestionnaireSon == nullptr) return;
    // The same point Son__EcouteurRAZ gives the listener.
    PositionSon[0] = 0.0f;
    PositionSon[1] = 0.0f;
    PositionSon[2] = 1.0f;
    Jouer(id, 100);
}

void Son__JoueIntervalle(int32_t id, int32_t millisecondes) {
    if (GestionnaireSon == nullptr) return;
    PositionSon[0] = 0.0f;
    PositionSon[1] = 0.0f;
    PositionSon[2] = 1.0f;
    // A negative interval becomes 0, so only a repeat within the same tick is held back.
    Jouer(id, millisecondes < 0 ? 0u : static_cast<uint32_t>(millisecondes));
}

void Son__JoueEnPosition(int32_t id, int32_t x, int32_t y) {
    // The offset from RepereX, RepereY shifted by a 48th of the screen size: with LargeurEcran
    // 640, x - RepereX = 60 gives dx = 60 - 13 = 47.
    int32_t dx = x - RepereX - LargeurEcran / 48;
    int32_t dy = y - RepereY - HauteurEcran / 48;
    if (GestionnaireSon == nullptr) return;
    PositionSon[0] = static_cast<float>(dx) * 0.1f;
    PositionSon[1] = static_cast<float>(dy) * 0.1f;
    PositionSon[2] = 0.9f;
    // The position is stored before this test, but a sound more than a 12th of the screen size
    // away on either axis is not played: with LargeurEcran 640 the limit is 53, so dx = 47 plays,
    // at 4.7 across.
    if (std::abs(dx) > LargeurEcran / 12 || std::abs(dy) > HauteurEcran / 12) return;
    Jouer(id, 100);
}

void Son__EcouteurRAZ() {
    if (GestionnaireSon == nullptr) return;
    PositionSon[0] = 0.0f;
    PositionSon[1] = 0.0f;
    PositionSon[2] = 1.0f;
    SND_C_SetListenerPosition(GestionnaireSon, PositionSon);
}

// ---- start and end --------------------------------------------------------------------------

void Son__Initialisation(HandleFenetre fenetre) {
    // 1. The auxiliary devices: the CD's, then below it the sounds'.
    for (int i = Aux_Nombre() - 1; i >= 0; --i) {
        CapacitesAux capacites;
        if (!Aux_Capacites(i, &capacites)) continue;
        uint32_t volume = 0;
        // The first CD device met becomes AuxCD; a sound device is taken only after that, so one
        // at a higher index than the CD's is passed over.
        if (AuxCD == -1) {
            if (capacites.technologie == AUX_TECHNOLOGIE_CD) {
                AuxCD = i;
                Aux_LireVolume(i, &volume);
                // Kept whole, both halves, for Son__Fin to write back.
                VolumeAuxCDInitial = volume;
                // Only the low 16 bits give the level: 0x8000 gives 32768 * 100 / 65535 = 50
                // percent.
                VolumeMusique = static_cast<int32_t>((volume & 0xFFFFu) * 100u / 65535u);
            }
        } else if (AuxSons == -1 && capacites.technologie == AUX_TECHNOLOGIE_SONS) {
            AuxSons = i;
            Aux_LireVolume(i, &volume);
            VolumeAuxSonsInitial = volume;
            VolumeSons = static_cast<int32_t>((volume & 0xFFFFu) * 100u / 65535u);
        }
    }
    // 2. The sound library, in 3D mode on the first device.
    GestionnaireSon = SND_Create();
    if (GestionnaireSon != nullptr) {
        SND_C_CheckVersion(GestionnaireSon, 1);
        if (SND_C_GetDeviceCount(GestionnaireSon) > 0) {
            PeripheriqueSon = SND_C_GetDevice(GestionnaireSon, 0);
            // When no device opens in 3D mode, the 3D parameters stay cleared and the listener is
            // not placed, while GestionnaireSon stays set.
            if (PeripheriqueSon != nullptr && SND_C_Open(GestionnaireSon, fenetre, PeripheriqueSon, SND_MODE_3D)) {
                SND_C_Default3DParams(GestionnaireSon, &Parametres3DSon);
                Son__EcouteurRAZ();
            }
        }
    }
    ObjetDirectSound = Son__DirectSound();
    // 3. The CD.
    if (PeripheriqueCD == 0) {
        uint32_t id = 0;
        int32_t r = CD_Ouvrir("cdaudio", &id);
        if (r != CD_OK) {
            char texte[260];
            // When the device gives no text for the code, the code itself is traced.
            if (!CD_TexteErreur(r, texte, sizeof texte)) std::snprintf(texte, sizeof texte, "CD error %d", r);
            Trace_Debogueur(texte);
            PeripheriqueCD = 0;
        } else {
            PeripheriqueCD = id;
        }
    }
}

void Son__Fin() {
    if (AuxSons != -1) Aux_EcrireVolume(AuxSons, VolumeAuxSonsInitial);
    if (AuxCD != -1) Aux_EcrireVolume(AuxCD, VolumeAuxCDInitial);
    if (PeripheriqueCD != 0) {
        // A track still playing is stopped before the device is closed.
        if (PisteCD != -1) CD__Arrete();
        CD_Fermer(PeripheriqueCD);
        PeripheriqueCD = 0;
    }
    if (GestionnaireSon != nullptr) {
        // Removed while GestionnaireSon is still set: Son__LibereEchantillon does nothing once it
        // is null, so the samples would not go back to the library.
        Ressource__RetireType(RESSOURCE_SON);
        SND_C_Close(GestionnaireSon);
        SND_Delete(GestionnaireSon);
        GestionnaireSon = nullptr;
        PeripheriqueSon = nullptr;
    }
    ObjetDirectSound = nullptr;
}

// ---- the sound list -------------------------------------------------------------------------

char* Son__LectureMot(char* texte) {
    if (texte == nullptr) return nullptr;
    // A space is skipped only before a token; inside one, only ',' and ';' end it, so a name may
    // hold spaces.
    auto separateur = [](char c) { return c == ' ' || c == ',' || c == ';'; };
    char* p = texte;
    while (*p != 0 && separateur(*p)) ++p;
    if (*p == 0) return nullptr;
    char* debut = p;
    while (*p != 0 && *p != ',' && *p != ';') ++p;
    if (*p == 0) return nullptr;   // the last token stays as it is
    char* fin = p;
    while (fin > debut && fin[-1] == ' ') --fin;
    *fin = 0;
    // The start of the next token is returned, past every separator; null when only separators
    // follow. "epee , 5, 80" leaves "epee" in texte and returns "5, 80".
    ++p;
    while (*p != 0 && separateur(*p)) ++p;
    return *p != 0 ? p : nullptr;
}

// The numbers of the sound list and their ranges: MAXNUMBER bounds the keys read (none when
// negative), a key is a sound id 0..MAXNUMBER written as a plain number (others are not looked up),
// a time-out in seconds is made milliseconds wide and saturated, a volume is brought into 0..100 by
// Son__Enregistre.
void Son__LectureListe(const char* fichier) {
    if (fichier == nullptr) return;
    // Read through the file layer as any game file: the player's copy first. A list that cannot be
    // read, or gives no count, leaves the game without its sounds: said.
    const char* chemin = fichier;
    if (!Fichier_Existe(chemin)) {
        if (!Fichier_Refuse(chemin))
            Fichier_QuestionUnique(chemin, "Son__LectureListe()", "Fichier non trouvé : %s, aucun son", chemin);
        return;
    }
    int32_t maximum = Profil_LireEntier("LIST", "MAXNUMBER", -1, chemin);
    if (maximum < 0) {
        Fichier_QuestionUnique(chemin, "Son__LectureListe()", "[LIST] MAXNUMBER non défini ou négatif, aucun son%s",
                               Fichier_Lieu(chemin, 0).texte);
        return;
    }
    // Keys from MAXNUMBER down to 0; only those present can give a value, so only those are
    // looked up (a huge MAXNUMBER costs nothing).
    // The list read whole once, each key's value its first one.
    const std::vector<std::pair<std::string, std::string>> entrees = Profil_LireSection("LIST", chemin);
    std::unordered_map<std::string, const std::string*> valeurs;
    std::vector<int32_t> numeros;
    for (const auto& [k, texte] : entrees) {
        // emplace leaves a key already present untouched, so a repeated key keeps its first value.
        valeurs.emplace(k, &texte);
        char* fin = nullptr;
        errno = 0;
        long long v = std::strtoll(k.c_str(), &fin, 10);
        // Not a number, not whole, negative or above MAXNUMBER: the key is not a sound id.
        if (errno != 0 || fin == k.c_str() || *fin != 0 || v < 0 || v > maximum) continue;
        char forme[24];
        std::snprintf(forme, sizeof forme, "%lld", v);
        // Only a key written as "%lld" writes it is kept: "7" is, "07" and "+7" are not.
        if (k == forme) numeros.push_back(static_cast<int32_t>(v));
    }
    // From the highest id down: each entry is pushed at the head, so the list runs in increasing
    // id order from its head.
    std::sort(numeros.begin(), numeros.end(), std::greater<int32_t>());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    for (int32_t n : numeros) {
        char cle[16];
        std::snprintf(cle, sizeof cle, "%d", n);
        char valeur[260];
        const auto trouvee = valeurs.find(cle);
        // A value longer than 259 characters is cut to that length.
        const size_t longueur = trouvee == valeurs.end() ? 0 : std::min(trouvee->second->size(), sizeof valeur - 1);
        if (longueur > 0) std::memcpy(valeur, trouvee->second->data(), longueur);
        valeur[longueur] = 0;
        if (valeur[0] == 0) continue;
        int64_t secondes = -1;
        int32_t volume = 100;
        // "epee, 5, 80" leaves "epee" in valeur, 5 seconds and volume 80; "epee" alone gives no
        // time-out and volume 100.
        char* suite = Son__LectureMot(valeur);
        if (suite != nullptr) {
            secondes = Entier(suite);
            char* apres = Son__LectureMot(suite);
            if (apres != nullptr) volume = Entier(apres);
        }
        std::string son = std::string("..\\Son\\") + valeur + ".wav";
        // A time-out of -1, written or absent, registers delay -1 and volume 100, whatever volume
        // follows it.
        if (secondes != -1) {
            // 64-bit product, saturated: 3000000 seconds gives 3000000000, kept at INT32_MAX.
            int64_t ms = secondes * 1000;
            if (ms > INT32_MAX) ms = INT32_MAX;
            if (ms < INT32_MIN) ms = INT32_MIN;
            Son__Enregistre(son.c_str(), n, static_cast<int32_t>(ms), volume);
        } else {
            Son__Enregistre(son.c_str(), n, -1, 100);
        }
    }
}

// ---- CD audio and volumes -------------------------------------------------------------------

void CD__Joue(int32_t piste) {
    // Kept even when no device is open or the track is -1.
    PisteCDDemandee = piste;
    if (PeripheriqueCD == 0 || piste == -1) return;
    if (CD_FormatTemps(PeripheriqueCD, CD_FORMAT_TMSF) != CD_OK) {
        Trace_Debogueur("Unable to play the track");
        return;
    }
    // Set before the play, and back to -1 when it fails.
    PisteCD = piste;
    // Plays from the start of the track to the start of the next, each number kept to 8 bits for
    // the TMSF form.
    uint32_t de = CD_Tmsf(static_cast<uint32_t>(piste) & 255u);
    uint32_t a = CD_Tmsf(static_cast<uint32_t>(piste + 1) & 255u);
    if (CD_Jouer(PeripheriqueCD, FenetrePrincipale, de, a) != CD_OK) PisteCD = -1;
}

void CD__Arrete() {
    if (PeripheriqueCD == 0 || PisteCD == -1) return;
    // Cleared before the device is stopped.
    PisteCD = -1;
    CD_Arreter(PeripheriqueCD);
}

void CD__Pause() {
    if (PeripheriqueCD == 0 || PisteCD == -1) return;
    // PisteCD is kept, so CD__Reprise and CD__Redemarre still know the track.
    CD_Pause(PeripheriqueCD);
}

void CD__Reprise() {
    if (PeripheriqueCD == 0 || PisteCD == -1) return;
    // When resuming fails, the track is played again from its start.
    if (CD_Reprendre(PeripheriqueCD) != CD_OK) CD__Joue(PisteCD);
}

void CD__Redemarre() {
    if (PisteCD == -1) return;
    // Copied first: CD__Arrete sets PisteCD to -1.
    int32_t piste = PisteCD;
    CD__Arrete();
    CD__Joue(piste);
}

void CD__Volume(int32_t pourcent) { AuxVolume(AuxCD, pourcent); }
void Son__VolumeAux(int32_t pourcent) { AuxVolume(AuxSons, pourcent); }

SonObjet* Son__DirectSound() { return GestionnaireSon ? SND_C_GetDirectSound(GestionnaireSon) : nullptr; }
