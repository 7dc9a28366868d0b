/*
 * Implements the game's software sound layer: sound objects own secondary buffers whose voices are
 * mixed into 16-bit stereo, either by the SDL audio callback or, headless, by catching up on
 * elapsed ticks at each API call. All shared state sits in one EtatSon reached through S() and
 * guarded by its mutex. Buffer operations first call Rattraper, then take the lock. Notification
 * and end callbacks are gathered under the lock and run after it. The in-flight count in
 * rappelsEnCours lets the release of a buffer, or a change of its callback, wait for batches
 * already collected. Gains come from volume, pan or 3D placement times one of two auxiliary
 * levels, and the mixed output can be captured to a WAV file.
 */
#include "platform/son.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/interne.h"
#include "platform/sonmixeur.h"
#include "platform/temps.h"

// Buffers point to their object through TamponSon::objet, and SonObjet_Liberer finds the buffers
// to detach by comparing against that pointer.
struct SonObjet {
    bool vivant = true;
};

// Only one exists, inside EtatSon; TamponSon_Ecouteur hands out its address.
struct EcouteurSon {
    ParametresEcouteurSon parametres;
};

// Serves both primary buffers (primaire set, no data, never added to EtatSon::tampons, so never
// mixed) and secondary ones. A null objet marks a dead buffer that every guarded operation
// refuses.
struct TamponSon {
    SonObjet* objet = nullptr;
    // TAMPON_CTRL_* bits here decide which setters are allowed; they are set once at creation.
    uint32_t drapeaux = 0;
    bool primaire = false;
    FormatOnde format;
    // voix.donnees points into this vector, which is never resized after creation, so the pointer
    // stays valid.
    std::vector<uint8_t> donnees;
    VoixMixeur voix;
    // Kept within VOLUME_MIN..VOLUME_MAX by TamponSon_Volume and turned into a gain by
    // Mixeur_GainDb in Recalculer.
    int32_t volume = 0;
    int32_t pan = 0;
    // Zero means the buffer plays at its format's own rate.
    uint32_t frequence = 0;
    PlacementSon3D p3d;
    // Category 1 takes its level from aux[1]; any other value takes it from aux[0].
    int categorie = 0;
    // Byte offsets or NOTIFICATION_ARRET; a notification reports the index into this list, not the
    // offset.
    std::vector<uint32_t> positions;
    RappelNotificationSon rappelNotification = nullptr;
    void* contexteNotification = nullptr;
    RappelFinSon rappelFin = nullptr;
    void* contexteFin = nullptr;
};

namespace {

// Frames per mixing block; it bounds Capturer's stack buffer at 4 bytes per stereo frame and sets
// the lead of the write cursor.
constexpr uint32_t TRAMES_BLOC = 1024;

// The single instance is created by S() and shared by the API threads and the SDL audio thread.
struct EtatSon {
    std::mutex verrou;
    // Living sound objects: the first one opens the device, the last closes it, and at zero
    // headless mixing stops.
    int objets = 0;
    std::vector<TamponSon*> tampons;   // secondary buffers of living objects
    EcouteurSon ecouteur;
    // Requested rate until the device opens, then the rate SDL actually granted.
    uint32_t frequenceSortie = 22050;
    SDL_AudioDeviceID peripherique = 0;
    bool sdlAudio = false;
    // Headless clock of the mixer.
    uint32_t dernierTick = 0;
    // Accumulates 32-bit tick differences, so it keeps counting across a wrap of Temps_Ticks.
    uint64_t msEcoules = 0;
    // Frames mixed headless so far, compared against the target derived from msEcoules.
    uint64_t tramesMixees = 0;
    uint64_t frequenceDepuis = 0;   // ms at which frequenceSortie took effect
    uint64_t tramesAvant = 0;       // frames mixed before that
    // Levels per auxiliary device: the low 16 bits scale the left channel, the high 16 the right,
    // and both start at full scale.
    uint32_t aux[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    bool absent = false;   // no device: none simulated, or the one try of the run failed
    // Capture.
    bool captureLue = false;
    // Stays open for the rest of the run once opened, even after the device closes.
    FILE* capture = nullptr;
    uint32_t captureOctets = 0;
    // Headless scratch block, two samples per frame.
    std::vector<int16_t> bloc;
    std::vector<VoixMixeur*> voix;   // the playing voices of the block being mixed
    // Callbacks collected under the lock and run after it: the batches not yet run through.
    int rappelsEnCours = 0;
    // Held while the device is opened or closed (never by the audio thread).
    std::mutex verrouPeripherique;
    // Notified each time a batch finishes, to wake AttendreRappels.
    std::condition_variable rappelsFinis;
};

// The batches of callbacks the calling thread is running (a callback may release a buffer).
thread_local int rappelsDuThread = 0;

EtatSon& S() {
    static EtatSon* e = new EtatSon;   // never destroyed: the audio thread may outlive static teardown
    return *e;
}

using Rappels = std::vector<std::function<void()>>;

// Stores v little-endian whatever the host order, as the WAV header needs.
void Ecrire32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// Rewrites the whole 44-byte PCM header for 16-bit stereo from the bytes written so far, then
// seeks back to the end so the next samples append. Example: at 22050 Hz the byte rate is 88200
// and the block align is 4.
void EnTeteCapture(EtatSon& e) {
    // The RIFF and WAVE tags, a 16-byte fmt chunk, PCM format 1 and 2 channels; the size fields
    // are filled below.
    uint8_t t[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0};
    Ecrire32(t + 4, 36 + e.captureOctets);
    Ecrire32(t + 24, e.frequenceSortie);
    Ecrire32(t + 28, e.frequenceSortie * 4);
    t[32] = 4;
    t[34] = 16;
    std::memcpy(t + 36, "data", 4);
    Ecrire32(t + 40, e.captureOctets);
    std::fseek(e.capture, 0, SEEK_SET);
    std::fwrite(t, 1, sizeof t, e.capture);
    std::fseek(e.capture, 0, SEEK_END);
}

// ALSA writes its own lines on standard error for each failed open of a missing card; the
// game says it once, in its own words. SDL loads the same library, so its handler is ours.
void AlsaMuet(const char*, int, const char*, int, const char*, ...) {}

// Runs once per process and only when a real device is opened. The library handle is never closed,
// so AlsaMuet stays installed.
void SilencerAlsa() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (alsa == nullptr) return;
    using Gestionnaire = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto fixer = reinterpret_cast<int (*)(Gestionnaire)>(dlsym(alsa, "snd_lib_error_set_handler"))) fixer(AlsaMuet);
}

// The device could not be opened: the game goes on without sound, and does not try again.
int32_t SansPeripherique(const std::string& raison) {
    {
        // Once absent is set, SonObjet_Creer fails at once and the device count reports 0 for the
        // rest of the run.
        std::lock_guard<std::mutex> g(S().verrou);
        S().absent = true;
    }
    std::fprintf(stderr, "morvane: no sound device (%s); the game plays without sound\n", raison.c_str());
    return SON_ERREUR_PERIPHERIQUE;
}

// The capture file is chosen when the device first opens.
void OuvrirCapture(EtatSon& e) {
    // Only the first opening reads the environment; later openings keep whatever file, or none,
    // was chosen then.
    if (e.captureLue) return;
    e.captureLue = true;
    const char* chemin = std::getenv("MORVANE_AUDIO_CAPTURE");
    if (chemin == nullptr || *chemin == 0) return;
    e.capture = std::fopen(chemin, "wb");
    if (e.capture == nullptr) std::fprintf(stderr, "morvane: cannot write the audio capture %s\n", chemin);
    else EnTeteCapture(e);
}

// Callers pass at most TRAMES_BLOC frames, since o holds exactly 4 bytes per stereo frame for that
// many. Samples go out little-endian through unsigned casts.
void Capturer(EtatSon& e, const int16_t* echantillons, size_t trames) {
    if (e.capture == nullptr) return;
    uint8_t o[4 * TRAMES_BLOC];
    size_t n = 0;
    for (size_t k = 0; k < trames * 2; ++k) {
        uint16_t v = static_cast<uint16_t>(echantillons[k]);
        o[n++] = static_cast<uint8_t>(v);
        o[n++] = static_cast<uint8_t>(v >> 8);
    }
    std::fwrite(o, 1, n, e.capture);
    e.captureOctets += static_cast<uint32_t>(n);
    // The header is rewritten and flushed after every block, so the file stays a valid WAV even if
    // the run ends abruptly.
    EnTeteCapture(e);
    std::fflush(e.capture);
}

bool CaptureVoulue(const EtatSon& e) { return e.capture != nullptr; }

// Mixes one block under the lock; the callbacks it triggers are collected for after the lock.
void MixerBloc(EtatSon& e, int16_t* sortie, size_t trames, Rappels* rappels) {
    e.voix.clear();
    for (TamponSon* t : e.tampons)
        if (t->voix.joue) e.voix.push_back(&t->voix);
    Mixeur_Remplir(e.voix.data(), e.voix.size(), e.frequenceSortie, sortie, trames);
    for (TamponSon* t : e.tampons) {
        if (t->rappelNotification != nullptr)
            for (uint32_t k : t->voix.atteintes) {
                auto r = t->rappelNotification;
                void* c = t->contexteNotification;
                rappels->push_back([r, c, k] { r(c, k); });
            }
        t->voix.atteintes.clear();
        if (t->voix.finie && t->rappelFin != nullptr) {
            auto r = t->rappelFin;
            void* c = t->contexteFin;
            rappels->push_back([r, c] { r(c); });
        }
        t->voix.finie = false;
    }
    Capturer(e, sortie, trames);
}

bool VoixActives(const EtatSon& e) {
    for (const TamponSon* t : e.tampons)
        if (t->voix.joue) return true;
    return false;
}

// Headless: mixes the frames due between the last call and the current tick.
void RattraperVerrouille(EtatSon& e, Rappels* rappels) {
    // With a real device the SDL callback does the mixing, so the catch-up only runs headless and
    // while an object lives.
    if (e.objets == 0 || e.sdlAudio) return;
    uint32_t maintenant = Temps_Ticks();
    // The unsigned 32-bit difference stays correct across a wrap of the tick counter.
    e.msEcoules += static_cast<uint32_t>(maintenant - e.dernierTick);
    e.dernierTick = maintenant;
    // Frames before the last rate change are counted at the old rate. Example: tramesAvant 0, 100
    // ms past frequenceDepuis at 22050 Hz gives a target of 2205 frames, mixed as 1024, 1024 and
    // 157.
    uint64_t cible = e.tramesAvant + (e.msEcoules - e.frequenceDepuis) * e.frequenceSortie / 1000;
    e.bloc.resize(TRAMES_BLOC * 2);
    while (e.tramesMixees < cible) {
        // With nothing playing and no capture, the counter jumps to the target instead of mixing
        // silence.
        if (!VoixActives(e) && !CaptureVoulue(e)) {
            e.tramesMixees = cible;
            break;
        }
        size_t n = static_cast<size_t>(std::min<uint64_t>(TRAMES_BLOC, cible - e.tramesMixees));
        MixerBloc(e, e.bloc.data(), n, rappels);
        e.tramesMixees += n;
    }
}

// Under the lock: the batch collected counts as in flight until Lancer has run it.
void Annoncer(EtatSon& e, const Rappels& rappels) {
    // Each announced batch must later go through Lancer, or AttendreRappels would wait forever.
    if (!rappels.empty()) ++e.rappelsEnCours;
}

// Runs the batch outside the lock. rappelsDuThread lets a callback that releases a buffer skip
// waiting for its own batch, which would otherwise deadlock.
void Lancer(Rappels& rappels) {
    if (rappels.empty()) return;
    ++rappelsDuThread;
    for (auto& r : rappels) r();
    --rappelsDuThread;
    EtatSon& e = S();
    std::lock_guard<std::mutex> g(e.verrou);
    --e.rappelsEnCours;
    e.rappelsFinis.notify_all();
}

// Under the lock: waits until no other thread runs callbacks collected before, so that their
// buffer, callback and context may go.
void AttendreRappels(std::unique_lock<std::mutex>& g) {
    EtatSon& e = S();
    // Waits while more batches are in flight than this thread is running. Example: the audio
    // thread runs one batch while this thread is inside a callback, so 2 > 1 and it waits until
    // the audio thread is done.
    e.rappelsFinis.wait(g, [&e] { return e.rappelsEnCours <= rappelsDuThread; });
}

void Rattraper() {
    Rappels rappels;
    {
        std::lock_guard<std::mutex> g(S().verrou);
        RattraperVerrouille(S(), &rappels);
        Annoncer(S(), rappels);
    }
    Lancer(rappels);
}

// Runs on SDL's audio thread. longueur is in bytes, 4 per 16-bit stereo frame, and is mixed in
// blocks of at most TRAMES_BLOC so Capturer's buffer fits. Example: 4096 bytes are 1024 frames in
// one block.
void RappelSdl(void*, Uint8* flux, int longueur) {
    EtatSon& e = S();
    Rappels rappels;
    {
        std::lock_guard<std::mutex> g(e.verrou);
        auto* sortie = reinterpret_cast<int16_t*>(flux);
        size_t trames = static_cast<size_t>(longueur) / 4;
        while (trames > 0) {
            size_t n = std::min<size_t>(trames, TRAMES_BLOC);
            MixerBloc(e, sortie, n, &rappels);
            sortie += n * 2;
            trames -= n;
        }
        Annoncer(e, rappels);
    }
    Lancer(rappels);
}

// A zero vector is left as it is.
void Normaliser(float v[3]) {
    float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0) {
        v[0] /= n;
        v[1] /= n;
        v[2] /= n;
    }
}

// Final gains of a buffer's voice from its volume, pan or 3D placement, and its level.
void Recalculer(EtatSon& e, TamponSon& t) {
    float g = Mixeur_GainDb(t.volume);
    float gauche = g, droite = g;
    // Mode 2 falls through to the plain pan even on a 3D buffer.
    bool en3D = (t.drapeaux & TAMPON_CTRL_3D) != 0 && t.p3d.mode != 2;
    if (en3D) {
        const ParametresEcouteurSon& l = e.ecouteur.parametres;
        float avant[3] = {l.avant[0], l.avant[1], l.avant[2]};
        float haut[3] = {l.haut[0], l.haut[1], l.haut[2]};
        Normaliser(avant);
        Normaliser(haut);
        // Left-handed frame: right = top x front.
        float droiteAxe[3] = {haut[1] * avant[2] - haut[2] * avant[1], haut[2] * avant[0] - haut[0] * avant[2],
                              haut[0] * avant[1] - haut[1] * avant[0]};
        float v[3];
        float x;
        // Mode 1 takes the position as already relative to the listener, with x directly as the
        // sideways component.
        if (t.p3d.mode == 1) {
            for (int k = 0; k < 3; ++k) v[k] = t.p3d.position[k];
            x = v[0];
        } else {
            // Otherwise the world position is made relative to the listener and projected onto its
            // right axis.
            for (int k = 0; k < 3; ++k) v[k] = t.p3d.position[k] - l.position[k];
            x = v[0] * droiteAxe[0] + v[1] * droiteAxe[1] + v[2] * droiteAxe[2];
        }
        float d = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // A non-positive minimum distance falls back to 1, and the maximum is raised to at least
        // the minimum.
        float dmin = t.p3d.distanceMin > 0 ? t.p3d.distanceMin : 1.0f;
        float dmax = std::max(t.p3d.distanceMax, dmin);
        float attenuation = 1.0f;
        if (d > dmax && (t.drapeaux & TAMPON_MUET_DISTANCE_MAX)) {
            attenuation = 0.0f;
        } else {
            float dd = std::min(d, dmax);
            // Example: dmin 1, attenuation factor 1 and d 5 give 1 / (1 + 4) = 0.2; beyond dmax
            // the gain stays at its dmax value unless TAMPON_MUET_DISTANCE_MAX mutes it.
            if (dd > dmin) attenuation = dmin / (dmin + l.facteurAttenuation * (dd - dmin));
        }
        // cote runs from -1 (fully left) to +1 (fully right). Example: cote 0.5 leaves the right
        // at full gain and halves the left.
        float cote = d > 0 ? std::clamp(x / d, -1.0f, 1.0f) : 0.0f;
        gauche *= attenuation * std::min(1.0f, 1.0f - cote);
        droite *= attenuation * std::min(1.0f, 1.0f + cote);
    } else if (t.pan < 0) {
        // A negative pan only lowers the right channel, and a positive pan only lowers the left.
        droite *= Mixeur_GainDb(t.pan);
    } else if (t.pan > 0) {
        gauche *= Mixeur_GainDb(-t.pan);
    }
    // Scales the two channels by the auxiliary level of the buffer's category.
    uint32_t niveau = e.aux[t.categorie == 1 ? 1 : 0];
    gauche *= static_cast<float>(niveau & 0xFFFFu) / 65535.0f;
    droite *= static_cast<float>(niveau >> 16) / 65535.0f;
    t.voix.gainGauche = gauche;
    t.voix.gainDroite = droite;
    t.voix.mono = en3D;
}

// Accepts PCM (format 1), mono or stereo, 8 or 16 bits, within the FREQUENCE_MIN..FREQUENCE_MAX
// range.
bool FormatJouable(const FormatOnde* f) {
    return f != nullptr && f->format == 1 && (f->canaux == 1 || f->canaux == 2) && (f->bits == 8 || f->bits == 16) &&
           f->frequence >= FREQUENCE_MIN && f->frequence <= FREQUENCE_MAX;
}

// Guard of every buffer operation: a living secondary buffer.
#define TAMPON_VIVANT(t)                                                 \
    Rattraper();                                                         \
    std::lock_guard<std::mutex> garde(S().verrou);                       \
    if ((t) == nullptr || (t)->objet == nullptr) return SON_ERREUR_PARAMETRE; \
    if ((t)->primaire) return SON_ERREUR_INTERDIT

}  // namespace

// ---- devices --------------------------------------------------------------------------------

int SonPeripheriques_Nombre() { return S().absent ? 0 : 1; }

// Only index 0 exists, and only while a device is not marked absent.
bool SonPeripherique_Description(int index, DescriptionPeripheriqueSon* description) {
    if (index != 0 || S().absent || description == nullptr) return false;
    *description = DescriptionPeripheriqueSon{};
    std::snprintf(description->description, sizeof description->description, "Sortie audio principale");
    std::snprintf(description->module, sizeof description->module, "mixeur");
    return true;
}

// Only the first living object opens the device. Headless, the clock starts at the current tick so
// earlier time is not mixed.
int32_t SonObjet_Creer(int index, SonObjet** objet) {
    if (objet == nullptr) return SON_ERREUR_PARAMETRE;
    *objet = nullptr;
    Rattraper();
    EtatSon& e = S();
    // The device is opened and started without the mixer's lock: its audio thread takes the
    // device's lock, then ours.
    std::lock_guard<std::mutex> p(e.verrouPeripherique);
    bool ouvrir = false;
    {
        std::lock_guard<std::mutex> g(e.verrou);
        if (e.absent || index != 0) return SON_ERREUR_PERIPHERIQUE;
        if (e.objets == 0) {
            OuvrirCapture(e);
            if (!Plateforme_SansTete()) ouvrir = true;
            else e.dernierTick = Temps_Ticks();
        }
    }
    SDL_AudioDeviceID peripherique = 0;
    SDL_AudioSpec obtenu{};
    if (ouvrir) {
        SilencerAlsa();
        // Any failure here marks the device absent for the rest of the run.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SansPeripherique(SDL_GetError());
        SDL_AudioSpec voulu{};
        {
            std::lock_guard<std::mutex> g(e.verrou);
            voulu.freq = static_cast<int>(e.frequenceSortie);
        }
        voulu.format = AUDIO_S16SYS;
        voulu.channels = 2;
        voulu.samples = 1024;
        voulu.callback = RappelSdl;
        // SDL may grant another rate; it replaces frequenceSortie below.
        peripherique = SDL_OpenAudioDevice(nullptr, 0, &voulu, &obtenu, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (peripherique == 0) {
            const std::string raison = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return SansPeripherique(raison);
        }
    }
    auto* o = new (std::nothrow) SonObjet;
    {
        std::lock_guard<std::mutex> g(e.verrou);
        if (ouvrir) {
            e.peripherique = peripherique;
            e.frequenceSortie = static_cast<uint32_t>(obtenu.freq);
            e.sdlAudio = true;
        }
        // The object counts only if its allocation succeeded; a failed allocation undoes the
        // device opening.
        if (o != nullptr) ++e.objets;
    }
    if (o == nullptr) {
        if (ouvrir) {
            {
                std::lock_guard<std::mutex> g(e.verrou);
                e.peripherique = 0;
                e.sdlAudio = false;
            }
            SDL_CloseAudioDevice(peripherique);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return SON_ERREUR_MEMOIRE;
    }
    // The device stays paused until peripherique, rate and sdlAudio are published, so the first
    // callback sees them.
    if (ouvrir) SDL_PauseAudioDevice(peripherique, 0);
    *objet = o;
    return SON_OK;
}

// Detaches the object's buffers without deleting them, since the caller still frees each one with
// TamponSon_Liberer. The device is closed outside the mixer lock because closing waits for
// RappelSdl, which takes that lock.
void SonObjet_Liberer(SonObjet* objet) {
    if (objet == nullptr) return;
    Rattraper();
    EtatSon& e = S();
    std::lock_guard<std::mutex> p(e.verrouPeripherique);
    SDL_AudioDeviceID fermer = 0;
    {
        std::unique_lock<std::mutex> g(e.verrou);
        // Buffers still held by the caller become dead: silent, every operation refused.
        for (auto it = e.tampons.begin(); it != e.tampons.end();) {
            if ((*it)->objet == objet) {
                (*it)->objet = nullptr;
                (*it)->voix.joue = false;
                it = e.tampons.erase(it);
            } else {
                ++it;
            }
        }
        // Ensures no collected callback of the detached buffers still runs before their object
        // goes.
        AttendreRappels(g);
        if (--e.objets == 0 && e.sdlAudio) {
            fermer = e.peripherique;
            e.peripherique = 0;
            e.sdlAudio = false;
        }
    }
    if (fermer != 0) {
        SDL_CloseAudioDevice(fermer);   // waits for the callback to finish
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    delete objet;
}

// Reports a zeroed capability set.
int32_t SonObjet_Capacites(SonObjet* objet, CapacitesSon* capacites) {
    if (objet == nullptr || capacites == nullptr) return SON_ERREUR_PARAMETRE;
    *capacites = CapacitesSon{};
    return SON_OK;
}

int32_t SonObjet_HautParleurs(SonObjet* objet, uint32_t* configuration) {
    if (objet == nullptr || configuration == nullptr) return SON_ERREUR_PARAMETRE;
    *configuration = HAUT_PARLEURS_STEREO;
    return SON_OK;
}

// The window is ignored; only levels 1 to 4 are accepted.
int32_t SonObjet_NiveauCooperation(SonObjet* objet, HandleFenetre, uint32_t niveau) {
    if (objet == nullptr || niveau < 1 || niveau > 4) return SON_ERREUR_PARAMETRE;
    return SON_OK;
}

// Primary buffers take no size or format and are never mixed. For secondary buffers the alignment
// is channels times bytes per sample. Example: 16-bit stereo gives 4, and 1001 bytes let the voice
// use 1000. The size is capped at 0x10000000 bytes.
int32_t SonObjet_CreerTampon(SonObjet* objet, uint32_t drapeaux, uint32_t octets, const FormatOnde* format,
                             TamponSon** tampon) {
    if (tampon == nullptr) return SON_ERREUR_PARAMETRE;
    *tampon = nullptr;
    if (objet == nullptr) return SON_ERREUR_PARAMETRE;
    Rattraper();
    auto* t = new (std::nothrow) TamponSon;
    if (t == nullptr) return SON_ERREUR_MEMOIRE;
    t->objet = objet;
    t->drapeaux = drapeaux;
    if (drapeaux & TAMPON_PRIMAIRE) {
        if (octets != 0 || format != nullptr) {
            delete t;
            return SON_ERREUR_PARAMETRE;
        }
        t->primaire = true;
        *tampon = t;
        return SON_OK;
    }
    if (!FormatJouable(format)) {
        delete t;
        return SON_ERREUR_FORMAT;
    }
    uint32_t alignement = static_cast<uint32_t>(format->canaux) * (format->bits / 8u);
    if (octets < alignement || octets > 0x10000000u) {
        delete t;
        return SON_ERREUR_PARAMETRE;
    }
    t->format = *format;
    t->format.alignement = static_cast<uint16_t>(alignement);
    t->format.octetsParSeconde = alignement * format->frequence;
    try {
        // Fills with silence: 128 for unsigned 8-bit samples, 0 for 16-bit.
        t->donnees.assign(octets, format->bits == 8 ? uint8_t{128} : uint8_t{0});
    } catch (const std::bad_alloc&) {
        delete t;
        return SON_ERREUR_MEMOIRE;
    }
    t->voix.donnees = t->donnees.data();
    t->voix.octets = octets - octets % alignement;
    t->voix.canaux = format->canaux;
    t->voix.bits = format->bits;
    t->voix.frequence = format->frequence;
    std::lock_guard<std::mutex> g(S().verrou);
    // Gains are computed before the buffer joins the mix list, so its first block already uses
    // them.
    Recalculer(S(), *t);
    S().tampons.push_back(t);
    *tampon = t;
    return SON_OK;
}

// Also accepts dead and primary buffers; removing them from the list then does nothing.
void TamponSon_Liberer(TamponSon* tampon) {
    if (tampon == nullptr) return;
    Rattraper();
    {
        std::unique_lock<std::mutex> g(S().verrou);
        auto& v = S().tampons;
        v.erase(std::remove(v.begin(), v.end(), tampon), v.end());
        // A notification of this buffer may still be running on the audio thread.
        AttendreRappels(g);
    }
    delete tampon;
}

int32_t TamponSon_FormatPrimaire(TamponSon* primaire, const FormatOnde* format) {
    Rattraper();
    EtatSon& e = S();
    std::lock_guard<std::mutex> g(e.verrou);
    if (primaire == nullptr || primaire->objet == nullptr || !primaire->primaire) return SON_ERREUR_PARAMETRE;
    if (!FormatJouable(format)) return SON_ERREUR_FORMAT;
    primaire->format = *format;
    // The device keeps the rate it was opened with; headless, the mixer takes the new one.
    if (!e.sdlAudio && format->frequence != e.frequenceSortie && e.captureOctets == 0) {
        e.tramesAvant = e.tramesMixees;
        e.frequenceDepuis = e.msEcoules;
        e.frequenceSortie = format->frequence;
    }
    return SON_OK;
}

// Returns pointers straight into the buffer, wrapping to its start. Example: size 1000, debut 900,
// octets 300 give 100 bytes at offset 900 and 200 bytes at offset 0.
int32_t TamponSon_Verrouiller(TamponSon* tampon, uint32_t debut, uint32_t octets, uint32_t drapeaux, void** partie1,
                              uint32_t* octets1, void** partie2, uint32_t* octets2) {
    TAMPON_VIVANT(tampon);
    if (partie1 == nullptr || octets1 == nullptr) return SON_ERREUR_PARAMETRE;
    uint32_t taille = static_cast<uint32_t>(tampon->donnees.size());
    if (drapeaux & VERROU_TOUT) {
        debut = 0;
        octets = taille;
    }
    if (debut >= taille || octets == 0 || octets > taille) return SON_ERREUR_PARAMETRE;
    uint32_t premier = std::min(octets, taille - debut);
    *partie1 = tampon->donnees.data() + debut;
    *octets1 = premier;
    if (partie2 != nullptr) *partie2 = premier < octets ? tampon->donnees.data() : nullptr;
    if (octets2 != nullptr) *octets2 = octets - premier;
    return SON_OK;
}

// Only validates the buffer; locked writes already went straight to the data.
int32_t TamponSon_Deverrouiller(TamponSon* tampon, void*, uint32_t, void*, uint32_t) {
    TAMPON_VIVANT(tampon);
    return SON_OK;
}

int32_t TamponSon_Restaurer(TamponSon* tampon) {
    TAMPON_VIVANT(tampon);
    return SON_OK;
}

// A living primary buffer answers success at once; secondary play keeps the current position, so a
// stopped buffer resumes where it stopped.
int32_t TamponSon_Jouer(TamponSon* tampon, uint32_t drapeaux) {
    if (tampon != nullptr && tampon->primaire && tampon->objet != nullptr) return SON_OK;   // always mixing
    TAMPON_VIVANT(tampon);
    tampon->voix.boucle = (drapeaux & JOUER_BOUCLE) != 0;
    tampon->voix.joue = true;
    return SON_OK;
}

// Reports each NOTIFICATION_ARRET entry, by its index in positions, only if the buffer was
// playing.
int32_t TamponSon_Arreter(TamponSon* tampon) {
    Rappels rappels;
    {
        TAMPON_VIVANT(tampon);
        if (tampon->voix.joue && tampon->rappelNotification != nullptr)
            for (uint32_t k = 0; k < tampon->positions.size(); ++k)
                if (tampon->positions[k] == NOTIFICATION_ARRET) {
                    auto r = tampon->rappelNotification;
                    void* c = tampon->contexteNotification;
                    rappels.push_back([r, c, k] { r(c, k); });
                }
        tampon->voix.joue = false;
        Annoncer(S(), rappels);
    }
    Lancer(rappels);
    return SON_OK;
}

int32_t TamponSon_Etat(TamponSon* tampon, uint32_t* etat) {
    TAMPON_VIVANT(tampon);
    if (etat == nullptr) return SON_ERREUR_PARAMETRE;
    *etat = tampon->voix.joue ? (ETAT_JOUE | (tampon->voix.boucle ? ETAT_BOUCLE : 0u)) : 0u;
    return SON_OK;
}

// The new volume is heard from the next mixed block.
int32_t TamponSon_Volume(TamponSon* tampon, int32_t centiemesDb) {
    TAMPON_VIVANT(tampon);
    if (!(tampon->drapeaux & TAMPON_CTRL_VOLUME)) return SON_ERREUR_INTERDIT;
    if (centiemesDb < VOLUME_MIN || centiemesDb > VOLUME_MAX) return SON_ERREUR_PARAMETRE;
    tampon->volume = centiemesDb;
    Recalculer(S(), *tampon);
    return SON_OK;
}

int32_t TamponSon_Pan(TamponSon* tampon, int32_t pan) {
    TAMPON_VIVANT(tampon);
    if (!(tampon->drapeaux & TAMPON_CTRL_PAN)) return SON_ERREUR_INTERDIT;
    if (pan < PAN_GAUCHE || pan > PAN_DROITE) return SON_ERREUR_PARAMETRE;
    tampon->pan = pan;
    Recalculer(S(), *tampon);
    return SON_OK;
}

int32_t TamponSon_Frequence(TamponSon* tampon, uint32_t hertz) {
    TAMPON_VIVANT(tampon);
    if (!(tampon->drapeaux & TAMPON_CTRL_FREQUENCE)) return SON_ERREUR_INTERDIT;
    if (hertz != 0 && (hertz < FREQUENCE_MIN || hertz > FREQUENCE_MAX)) return SON_ERREUR_PARAMETRE;
    tampon->frequence = hertz;
    // Zero restores the rate of the buffer's format.
    tampon->voix.frequence = hertz ? hertz : tampon->format.frequence;
    return SON_OK;
}

int32_t TamponSon_PlacerLecture(TamponSon* tampon, uint32_t octet) {
    TAMPON_VIVANT(tampon);
    if (octet >= tampon->donnees.size()) return SON_ERREUR_PARAMETRE;
    // The voice position is a 32.32 fixed-point frame index, and the byte offset is rounded down
    // to a frame. Example: alignment 4 and byte 10 give frame 2, so 2 << 32.
    tampon->voix.position = static_cast<uint64_t>(octet / tampon->format.alignement) << 32;
    return SON_OK;
}

int32_t TamponSon_PositionLecture(TamponSon* tampon, uint32_t* lecture, uint32_t* ecriture) {
    TAMPON_VIVANT(tampon);
    uint32_t p = tampon->voix.PositionOctets();
    if (lecture != nullptr) *lecture = p;
    if (ecriture != nullptr) {
        // The write cursor runs a little ahead of the play cursor (one mixing block).
        uint32_t avance = std::min<uint32_t>(TRAMES_BLOC * tampon->format.alignement,
                                             static_cast<uint32_t>(tampon->donnees.size()) - 1);
        *ecriture = static_cast<uint32_t>((p + avance) % tampon->donnees.size());
    }
    return SON_OK;
}

bool TamponSon_Est3D(const TamponSon* tampon) {
    // Reads only the creation flags, which never change, so it takes no lock.
    return tampon != nullptr && (tampon->drapeaux & TAMPON_CTRL_3D) != 0;
}

int32_t TamponSon_Parametres3D(TamponSon* tampon, const PlacementSon3D* parametres) {
    TAMPON_VIVANT(tampon);
    if (!(tampon->drapeaux & TAMPON_CTRL_3D)) return SON_ERREUR_INTERDIT;
    if (parametres == nullptr || parametres->mode > 2) return SON_ERREUR_PARAMETRE;
    tampon->p3d = *parametres;
    Recalculer(S(), *tampon);
    return SON_OK;
}

// Always reports no support for any property set.
int32_t TamponSon_ProprieteSupport(TamponSon* tampon, const uint8_t ensemble[16], uint32_t, uint32_t* support) {
    if (tampon == nullptr || ensemble == nullptr || support == nullptr) return SON_ERREUR_PARAMETRE;
    *support = 0;
    return SON_OK;
}

// Checks by hand rather than through TAMPON_VIVANT because AttendreRappels needs a unique_lock. A
// count of 0 clears the list; changes are refused while playing.
int32_t TamponSon_Notifications(TamponSon* tampon, uint32_t nombre, const uint32_t* positions,
                                RappelNotificationSon rappel, void* contexte) {
    Rattraper();
    std::unique_lock<std::mutex> g(S().verrou);
    if (tampon == nullptr || tampon->objet == nullptr) return SON_ERREUR_PARAMETRE;
    if (tampon->primaire) return SON_ERREUR_INTERDIT;
    // The callback and context given before may be running still: they stay valid until it returns.
    AttendreRappels(g);
    if (!(tampon->drapeaux & TAMPON_CTRL_NOTIFICATION) || tampon->voix.joue) return SON_ERREUR_INTERDIT;
    if (nombre > 0 && (positions == nullptr || rappel == nullptr)) return SON_ERREUR_PARAMETRE;
    for (uint32_t k = 0; k < nombre; ++k)
        if (positions[k] != NOTIFICATION_ARRET && positions[k] >= tampon->donnees.size()) return SON_ERREUR_PARAMETRE;
    tampon->positions.assign(positions, positions + nombre);
    tampon->voix.notifications = tampon->positions;
    tampon->rappelNotification = rappel;
    tampon->contexteNotification = contexte;
    return SON_OK;
}

// A null callback stops end reports.
int32_t TamponSon_RappelFin(TamponSon* tampon, RappelFinSon rappel, void* contexte) {
    TAMPON_VIVANT(tampon);
    tampon->rappelFin = rappel;
    tampon->contexteFin = contexte;
    return SON_OK;
}

int32_t TamponSon_Categorie(TamponSon* tampon, int categorie) {
    TAMPON_VIVANT(tampon);
    if (categorie != 0 && categorie != 1) return SON_ERREUR_PARAMETRE;
    tampon->categorie = categorie;
    Recalculer(S(), *tampon);
    return SON_OK;
}

// The listener is shared by every primary buffer and lives in the never-destroyed global state, so
// the pointer stays valid.
EcouteurSon* TamponSon_Ecouteur(TamponSon* primaire) {
    if (primaire == nullptr || !primaire->primaire || primaire->objet == nullptr ||
        !(primaire->drapeaux & TAMPON_CTRL_3D))
        return nullptr;
    return &S().ecouteur;
}

// Every buffer's gains are recomputed, since 3D placement depends on the listener.
int32_t EcouteurSon_Parametres(EcouteurSon* ecouteur, const ParametresEcouteurSon* parametres) {
    if (ecouteur == nullptr || parametres == nullptr) return SON_ERREUR_PARAMETRE;
    Rattraper();
    std::lock_guard<std::mutex> g(S().verrou);
    ecouteur->parametres = *parametres;
    for (TamponSon* t : S().tampons) Recalculer(S(), *t);
    return SON_OK;
}

// ---- auxiliary devices ----------------------------------------------------------------------

int Aux_Nombre() { return 2; }

// Index 1 is the music, reported as a CD device; index 0 is the sounds.
bool Aux_Capacites(int index, CapacitesAux* capacites) {
    if (capacites == nullptr || index < 0 || index > 1) return false;
    *capacites = CapacitesAux{};
    capacites->technologie = index == 1 ? AUX_TECHNOLOGIE_CD : AUX_TECHNOLOGIE_SONS;
    std::snprintf(capacites->nom, sizeof capacites->nom, "%s", index == 1 ? "Musique" : "Sons");
    return true;
}

bool Aux_LireVolume(int index, uint32_t* volume) {
    if (volume == nullptr || index < 0 || index > 1) return false;
    std::lock_guard<std::mutex> g(S().verrou);
    *volume = S().aux[index];
    return true;
}

// All buffers are recomputed, since each takes its level from aux.
bool Aux_EcrireVolume(int index, uint32_t volume) {
    if (index < 0 || index > 1) return false;
    Rattraper();
    std::lock_guard<std::mutex> g(S().verrou);
    S().aux[index] = volume;
    for (TamponSon* t : S().tampons) Recalculer(S(), *t);
    return true;
}

void Son_Rattraper() { Rattraper(); }

bool TamponSon_Gains(TamponSon* tampon, float* gauche, float* droite) {
    std::lock_guard<std::mutex> g(S().verrou);
    if (tampon == nullptr || tampon->objet == nullptr || tampon->primaire) return false;
    if (gauche) *gauche = tampon->voix.gainGauche;
    if (droite) *droite = tampon->voix.gainDroite;
    return true;
}

// Only affects later object creation and the device count; an already open device keeps playing.
void Son_SimulerAbsence(bool absent) {
    std::lock_guard<std::mutex> g(S().verrou);
    S().absent = absent;
}

namespace plateforme {
void SonRattraper() { Rattraper(); }
}  // namespace plateforme

namespace {
std::mutex verrouTrace;
std::string derniereTrace;
}  // namespace

// Keeps the last line even when nothing is printed; it is printed when MORVANE_TRACE is set,
// non-empty and not "0".
void Trace_Debogueur(const char* texte) {
    if (texte == nullptr) return;
    std::lock_guard<std::mutex> g(verrouTrace);
    derniereTrace = texte;
    const char* t = std::getenv("MORVANE_TRACE");
    if (t != nullptr && *t != 0 && std::strcmp(t, "0") != 0) std::fprintf(stderr, "%s\n", texte);
}

// The pointer stays valid only until the next Trace_Debogueur call replaces the string.
const char* Trace_DerniereLigne() {
    std::lock_guard<std::mutex> g(verrouTrace);
    return derniereTrace.c_str();
}
