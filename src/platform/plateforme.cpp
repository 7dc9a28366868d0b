#include "platform/plateforme.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/affichage.h"
#include "platform/interne.h"
#include "platform/temps.h"

struct FenetreSysteme {
    std::string classe;
    std::string titre;
    ProcedureFenetre procedure = nullptr;
    bool valide = true;
};

namespace plateforme {
Etat& etat() {
    static Etat e;
    return e;
}
}  // namespace plateforme

using plateforme::etat;

namespace {

// ---- windows and the queue ------------------------------------------------------------------

std::map<std::string, ProcedureFenetre> classes;
std::vector<std::unique_ptr<FenetreSysteme>> fenetres;
std::mutex verrouFile;
std::deque<Message> file;
std::thread::id threadPrincipal = std::this_thread::get_id();
bool touches[256] = {};   // held keys as of the messages taken
std::function<void(int)> crochetTerminer;
std::string fenetreEchouee;   // why the main window could not be made, "" when it was

// Double clicks as the game's window class asks for them: a second press of the same button
// within 500 ms and 2 pixels of a single press becomes a double-click message instead.
struct DetecteurDoubleClic {
    bool actif = false;
    bool gauche = false;
    uint32_t temps = 0;
    int x = 0, y = 0;
    bool estDouble(bool g, uint32_t t, int px, int py) {
        bool d = actif && gauche == g && t - temps <= 500 && std::abs(px - x) <= 2 && std::abs(py - y) <= 2;
        if (d) {
            actif = false;
        } else {
            actif = true;
            gauche = g;
            temps = t;
            x = px;
            y = py;
        }
        return d;
    }
} doubleClic;

int sourisX = 0, sourisY = 0;
thread_local std::optional<uint32_t> tempsFait;   // the time given to the messages posted now, when not now
// The time of the message being handed to a window, while one is.
thread_local std::optional<uint32_t> tempsDistribue;
uint32_t modifsTenus = 0;   // the modifiers the headless script and the tests hold

// The time the message being posted was made: now, unless its maker said otherwise.
uint32_t TempsFait() { return tempsFait.value_or(Temps_Ticks()); }

void Poster(uint32_t message, ParamMot w, ParamLong l) {
    const uint32_t t = TempsFait();
    std::lock_guard<std::mutex> g(verrouFile);
    // Only the last place of a run of motions matters: a motion still waiting behind another
    // motion replaces it, so a quick hand never leaves the pointer behind.
    if (message == MSG_SOURIS_DEPLACEMENT && !file.empty() && file.back().message == MSG_SOURIS_DEPLACEMENT &&
        file.back().fenetre == etat().principale) {
        file.back().lParam = l;
        file.back().temps = t;
        return;
    }
    file.push_back(Message{etat().principale, message, w, l, t});
}

// The messages posted for the life of the object are stamped with the time they were made.
class Fait {
  public:
    explicit Fait(uint32_t t) : avant_(tempsFait) { tempsFait = t; }
    ~Fait() { tempsFait = avant_; }
    Fait(const Fait&) = delete;
    Fait& operator=(const Fait&) = delete;

  private:
    std::optional<uint32_t> avant_;
};

void PosterBouton(bool gauche, bool enfonce) {
    ParamLong pos = Plateforme_PackPosition(sourisX, sourisY);
    if (enfonce) {
        bool dbl = doubleClic.estDouble(gauche, Temps_Ticks(), sourisX, sourisY);
        if (gauche) Poster(dbl ? MSG_GAUCHE_DOUBLE : MSG_GAUCHE_ENFONCE, 1, pos);
        else Poster(dbl ? MSG_DROIT_DOUBLE : MSG_DROIT_ENFONCE, 2, pos);
    } else {
        Poster(gauche ? MSG_GAUCHE_RELACHE : MSG_DROIT_RELACHE, 0, pos);
    }
}

void PosterTouche(uint32_t vk, bool enfonce, uint32_t modifs, bool repetition = false) {
    if (vk == 0 || vk > 255) return;
    // Alt held (or Alt itself) gives the system key messages.
    bool systeme = (modifs & MODIF_ALT) != 0 || vk == TOUCHE_ALT;
    if (enfonce)
        Poster(systeme ? MSG_TOUCHE_SYSTEME : MSG_TOUCHE_ENFONCEE, vk,
               static_cast<ParamLong>(1u | modifs | (repetition ? TOUCHE_REPETEE : 0u)));
    else Poster(systeme ? MSG_TOUCHE_SYSTEME_RELACHEE : MSG_TOUCHE_RELACHEE, vk,
                static_cast<ParamLong>(0xC0000001u | modifs));
}

uint32_t ModifDe(uint32_t vk) {
    switch (vk) {
        case TOUCHE_MAJ: return MODIF_MAJ;
        case TOUCHE_CTRL: return MODIF_CTRL;
        case TOUCHE_ALT: return MODIF_ALT;
        default: return 0;
    }
}

// The character a key of the script or of a test types, as the text input of a plain keyboard
// gives it after the key's press: a letter (a capital with Shift), a digit of the number row or of
// the numeric pad, a blank, the pad's signs; 0 for any other key, or with Control or Alt held.
uint32_t CaractereTouche(uint32_t vk, uint32_t modifs) {
    if (modifs & (MODIF_CTRL | MODIF_ALT)) return 0;
    if (vk >= 'A' && vk <= 'Z') return (modifs & MODIF_MAJ) ? vk : vk - 'A' + 'a';
    if ((vk >= '0' && vk <= '9') || vk == ' ') return vk;
    if (vk >= 96 && vk <= 105) return '0' + (vk - 96);
    switch (vk) {
        case 106: return '*';
        case 107: return '+';
        case 109: return '-';
        case 111: return '/';
        case TOUCHE_TIRET: return '-';
        default: return 0;
    }
}

// A key of the script or of a test: a modifier pressed or released changes what is held; a press
// is followed by its character, as a real keyboard's is.
void PosterToucheTenue(uint32_t vk, bool enfonce, bool repetition = false) {
    if (enfonce) modifsTenus |= ModifDe(vk);
    else modifsTenus &= ~ModifDe(vk);
    PosterTouche(vk, enfonce, modifsTenus, repetition);
    if (const uint32_t c = enfonce ? CaractereTouche(vk, modifsTenus) : 0) Poster(MSG_CARACTERE, c, 0);
}

// Text as the platform's text input gives it (UTF-8): one character message a character, in
// Windows-1252; a character the code page lacks is dropped.
void PosterTexte(const std::string& utf8) {
    for (uint32_t point : Texte_Utf8Points(utf8)) {
        const int c = Texte_PointCp1252(point);
        if (c >= 0x20) Poster(MSG_CARACTERE, static_cast<ParamMot>(c), 0);
    }
}

// ---- the headless script --------------------------------------------------------------------

enum class Action { Deplacer, Bouton, Touche, Texte, Capture, Quitter };
struct Evenement {
    uint32_t temps = 0;
    Action action = Action::Deplacer;
    int x = 0, y = 0;
    bool gauche = true;
    bool enfonce = true;
    bool relache = false;   // "key": press then release
    bool repetition = false;   // "keyrepeat": a held key's repeat
    uint32_t touche = 0;
    std::vector<uint32_t> modificateurs;   // "ctrl+1": held around the key
    std::string nom;
    int ligne = 0;
};
std::deque<Evenement> script;
bool fermetureEnvoyee = false;
bool fermerEnFinDeScript = false;
int quittersEnvoyes = 0;
uint32_t echeance = 0;
bool echeanceActive = false;
int capturesDifferees = 0;
bool vuVide = false;        // the last look at the queue found it empty,
uint32_t vuVideA = 0;       // at this moment

uint32_t CodeTouche(const std::string& nom) {
    static const std::map<std::string, uint32_t> noms = {
        {"BACK", 8}, {"BACKSPACE", 8}, {"TAB", 9}, {"RETURN", 13}, {"ENTER", 13}, {"SHIFT", 16},
        {"CONTROL", 17}, {"CTRL", 17}, {"ALT", 18}, {"MENU", 18}, {"PAUSE", 19}, {"ESCAPE", 27},
        {"ESC", 27}, {"SPACE", 32}, {"PRIOR", 33}, {"PAGEUP", 33}, {"NEXT", 34}, {"PAGEDOWN", 34},
        {"END", 35}, {"HOME", 36}, {"LEFT", 37}, {"UP", 38}, {"RIGHT", 39}, {"DOWN", 40},
        {"INSERT", 45}, {"DELETE", 46}, {"MULTIPLY", 106}, {"ADD", 107}, {"SUBTRACT", 109},
        {"DECIMAL", 110}, {"DIVIDE", 111}, {"MINUS", 189}};
    std::string n;
    for (char c : nom) n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (auto it = noms.find(n); it != noms.end()) return it->second;
    if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'))) return static_cast<uint8_t>(n[0]);
    if (n.size() >= 2 && n[0] == 'F' && std::all_of(n.begin() + 1, n.end(), ::isdigit)) {
        int f = std::atoi(n.c_str() + 1);
        if (f >= 1 && f <= 24) return static_cast<uint32_t>(111 + f);
    }
    if (n.rfind("NUMPAD", 0) == 0 && n.size() == 7 && std::isdigit(static_cast<unsigned char>(n[6])))
        return static_cast<uint32_t>(96 + (n[6] - '0'));
    if (!n.empty() && std::all_of(n.begin(), n.end(), ::isdigit)) {
        long v = std::strtol(n.c_str(), nullptr, 10);
        if (v >= 1 && v <= 255) return static_cast<uint32_t>(v);
    }
    return 0;
}

bool LireScript(const std::string& chemin, std::string* erreur) {
    std::ifstream in(chemin);
    if (!in) {
        if (erreur) *erreur = "MORVANE_SCRIPT: cannot open " + chemin;
        return false;
    }
    std::string ligne;
    int numero = 0;
    std::vector<Evenement> lus;
    while (std::getline(in, ligne)) {
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        size_t debut = ligne.find_first_not_of(" \t");
        if (debut == std::string::npos || ligne[debut] == '#') continue;
        std::istringstream mots(ligne);
        std::string temps, verbe, a, b, reste;
        mots >> temps >> verbe;
        Evenement e;
        e.ligne = numero;
        bool ok = !temps.empty() && std::all_of(temps.begin(), temps.end(), ::isdigit) && temps.size() <= 9;
        if (ok) e.temps = static_cast<uint32_t>(std::strtoul(temps.c_str(), nullptr, 10));
        if (ok && verbe == "move") {
            e.action = Action::Deplacer;
            ok = static_cast<bool>(mots >> e.x >> e.y);
        } else if (ok && (verbe == "down" || verbe == "up" || verbe == "click")) {
            e.action = Action::Bouton;
            ok = static_cast<bool>(mots >> a) && (a == "left" || a == "right");
            e.gauche = a == "left";
            e.enfonce = verbe != "up";
            e.relache = verbe == "click";
        } else if (ok && (verbe == "key" || verbe == "keydown" || verbe == "keyup" || verbe == "keyrepeat")) {
            e.action = Action::Touche;
            ok = static_cast<bool>(mots >> a);
            // MOD+...+KEY: the modifiers are pressed before the key and released after it.
            for (size_t plus; ok && (plus = a.find('+')) != std::string::npos && plus + 1 < a.size();) {
                const uint32_t m = CodeTouche(a.substr(0, plus));
                ok = ModifDe(m) != 0;
                e.modificateurs.push_back(m);
                a = a.substr(plus + 1);
            }
            e.touche = ok ? CodeTouche(a) : 0;
            ok = ok && e.touche != 0;
            e.enfonce = verbe != "keyup";
            e.relache = verbe == "key";
            e.repetition = verbe == "keyrepeat";
        } else if (ok && verbe == "text") {
            // The rest of the line after one blank, as typed (UTF-8).
            e.action = Action::Texte;
            const std::streamoff apres = mots.tellg();
            const size_t p = apres < 0 ? ligne.size() : static_cast<size_t>(apres);
            ok = p + 1 < ligne.size() && (ligne[p] == ' ' || ligne[p] == '\t');
            if (ok) e.nom = ligne.substr(p + 1);
            mots.str("");
            mots.clear();
        } else if (ok && verbe == "capture") {
            e.action = Action::Capture;
            ok = static_cast<bool>(mots >> e.nom) && e.nom.find('/') == std::string::npos;
        } else if (ok && verbe == "quit") {
            e.action = Action::Quitter;
        } else {
            ok = false;
        }
        if (ok && (mots >> reste)) ok = false;
        if (!ok) {
            if (erreur) *erreur = "MORVANE_SCRIPT line " + std::to_string(numero) + ": cannot read \"" + ligne + "\"";
            return false;
        }
        lus.push_back(e);
    }
    std::stable_sort(lus.begin(), lus.end(), [](const Evenement& x, const Evenement& y) { return x.temps < y.temps; });
    script.assign(lus.begin(), lus.end());
    return true;
}

bool FileVide() {
    std::lock_guard<std::mutex> g(verrouFile);
    return file.empty();
}

void Capturer(const std::string& nom) {
    std::string dossier = etat().dossierCapture.empty() ? "." : etat().dossierCapture;
    std::string chemin = dossier + "/" + nom + ".png";
    std::error_code e;
    std::filesystem::create_directories(dossier, e);   // a folder named for the run is made on first use
    if (!Affichage_CapturerPng(chemin)) std::fprintf(stderr, "morvane: capture %s failed\n", chemin.c_str());
}

// Moves the script's events that are due into the queue. A capture waits until the input before
// it has been handled and a frame presented after it.
void NourrirScript() {
    while (!script.empty() && script.front().temps <= Temps_Ticks()) {
        Evenement& e = script.front();
        // Made at the script's moment, even when the clock has gone past it since.
        const Fait fait(e.temps);
        if (e.action == Action::Capture) {
            bool pret = FileVide() && plateforme::PresentationsDepuisMessage() > 0;
            if (!pret && capturesDifferees < 3) {
                ++capturesDifferees;
                return;
            }
            capturesDifferees = 0;
            Capturer(e.nom);
            script.pop_front();
            continue;
        }
        switch (e.action) {
            case Action::Deplacer:
                sourisX = e.x;
                sourisY = e.y;
                Poster(MSG_SOURIS_DEPLACEMENT, 0, Plateforme_PackPosition(e.x, e.y));
                break;
            case Action::Bouton:
                PosterBouton(e.gauche, e.enfonce);
                if (e.relache) PosterBouton(e.gauche, false);
                break;
            case Action::Touche:
                if (e.enfonce)
                    for (uint32_t m : e.modificateurs) PosterToucheTenue(m, true);
                PosterToucheTenue(e.touche, e.enfonce, e.repetition);
                if (e.relache) PosterToucheTenue(e.touche, false);
                if (!e.enfonce || e.relache)
                    for (auto m = e.modificateurs.rbegin(); m != e.modificateurs.rend(); ++m) PosterToucheTenue(*m, false);
                break;
            case Action::Texte:
                PosterTexte(e.nom);
                break;
            case Action::Quitter:
                Poster(MSG_FERMER, 0, 0);
                break;
            case Action::Capture:
                break;
        }
        script.pop_front();
    }
}

// Headless: the queue is empty, so let time pass to the next moment something is due.
// blocage: the caller waits for a message (deadlines do not matter then).
void AvancerHorloge(bool blocage) {
    uint32_t maintenant = Temps_Ticks();
    bool echeanceFuture = echeanceActive && static_cast<int32_t>(echeance - maintenant) > 0;
    if (!echeanceFuture) echeanceActive = false;
    if (!script.empty()) {
        uint32_t cible = script.front().temps;
        if (!blocage && echeanceFuture && static_cast<int32_t>(echeance - cible) < 0) cible = echeance;
        if (static_cast<int32_t>(cible - maintenant) > 0) Temps_Fixer(cible);
        if (echeanceActive && Temps_Ticks() == echeance) echeanceActive = false;
        return;
    }
    // A run whose script is used up ends now: a loop that always has a next deadline (a movie,
    // the game's frames) would otherwise keep it going for ever.
    if (!blocage && echeanceFuture && !fermerEnFinDeScript) {
        Temps_Fixer(echeance);
        echeanceActive = false;
        return;
    }
    if (!fermerEnFinDeScript) {
        // Nothing will ever come: a waiting caller gets the quit message rather than waiting for ever.
        if (blocage) Message_PosterQuitter(0);
        return;
    }
    // The script is used up: the window is closed, then, if the program goes on, told to quit.
    if (!fermetureEnvoyee && etat().principale != nullptr) {
        fermetureEnvoyee = true;
        Poster(MSG_FERMER, 0, 0);
    } else if (quittersEnvoyes < 1000) {
        ++quittersEnvoyes;
        Message_PosterQuitter(0);
    } else {
        std::fprintf(stderr, "morvane: the program does not end after the script; stopping\n");
        std::_Exit(3);
    }
}

// ---- SDL events -----------------------------------------------------------------------------

}  // namespace

// The number row by its place, as the digits' virtual keys are on every layout (on a French one
// its keys give "&", "é", ... unshifted); the letters and the rest by what the layout gives.
uint32_t plateforme::ToucheVirtuelle(const SDL_Keysym& k) {
    if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9) return static_cast<uint32_t>('1' + (k.scancode - SDL_SCANCODE_1));
    if (k.scancode == SDL_SCANCODE_0) return '0';
    SDL_Keycode c = k.sym;
    if (c >= SDLK_a && c <= SDLK_z) return static_cast<uint32_t>('A' + (c - SDLK_a));
    if (c >= SDLK_0 && c <= SDLK_9) return static_cast<uint32_t>('0' + (c - SDLK_0));
    if (c >= SDLK_F1 && c <= SDLK_F12) return static_cast<uint32_t>(112 + (c - SDLK_F1));
    if (c == SDLK_MINUS) return TOUCHE_TIRET;   // on a French layout the "6" key, a digit above
    switch (k.scancode) {
        case SDL_SCANCODE_KP_0: return 96;
        case SDL_SCANCODE_KP_1: return 97;
        case SDL_SCANCODE_KP_2: return 98;
        case SDL_SCANCODE_KP_3: return 99;
        case SDL_SCANCODE_KP_4: return 100;
        case SDL_SCANCODE_KP_5: return 101;
        case SDL_SCANCODE_KP_6: return 102;
        case SDL_SCANCODE_KP_7: return 103;
        case SDL_SCANCODE_KP_8: return 104;
        case SDL_SCANCODE_KP_9: return 105;
        case SDL_SCANCODE_KP_MULTIPLY: return 106;
        case SDL_SCANCODE_KP_PLUS: return 107;
        case SDL_SCANCODE_KP_MINUS: return 109;
        case SDL_SCANCODE_KP_PERIOD: return 110;
        case SDL_SCANCODE_KP_DIVIDE: return 111;
        case SDL_SCANCODE_KP_ENTER: return 13;
        default: break;
    }
    switch (c) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_RETURN: return 13;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL: case SDLK_RCTRL: return 17;
        case SDLK_LALT: case SDLK_RALT: return 18;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        default: return 0;
    }
}

namespace {

void BornerSouris(int* x, int* y) {
    int l = std::max(etat().largeur, 1), h = std::max(etat().hauteur, 1);
    *x = std::clamp(*x, 0, l - 1);
    *y = std::clamp(*y, 0, h - 1);
}

// When the window's events were last drawn from the system (Temps_Ticks), and whether they have been.
uint32_t releve = 0;
bool releveFait = false;

// The moment a key or character event found now was made. SDL stamps an event when it draws it
// from the system, which is when this layer looks, however long before the key went down: the key
// went down after the look before this one (and after the event found before it), and when that
// was long ago (a load that did not look) nothing tells when. So it is taken as the earliest it
// can have been: just after the look before, each event found together just after the one before
// it, so that no two keys of a quick hand seem made at one moment.
uint32_t MomentFait(Uint32 tampon, uint32_t* suivant, bool precedentConnu) {
    const uint32_t age = SDL_GetTicks() - tampon;
    uint32_t fait = Temps_Ticks() - (age < 60000 ? age : 0);
    if (precedentConnu && static_cast<int32_t>(fait - *suivant) > 0) fait = *suivant;
    *suivant = fait + 1;
    return fait;
}

// Draws the window's events from the system into the queue, each with the moment it was made.
// Main thread only, in a real window.
void ReleverSdl() {
    if (etat().sansTete || !etat().initialise || !Plateforme_ThreadPrincipal()) return;
    uint32_t suivant = releve + 1;
    const bool precedentConnu = releveFait;
    releve = Temps_Ticks();
    releveFait = true;
    SDL_PumpEvents();
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (ev.type) {
            case SDL_QUIT:
                Poster(MSG_FERMER, 0, 0);
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_CLOSE) Poster(MSG_FERMER, 0, 0);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Poster(MSG_ACTIVATION_APP, 1, 0);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Poster(MSG_ACTIVATION_APP, 0, 0);
                else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) Poster(MSG_PEINTURE, 0, 0);
                break;
            case SDL_MOUSEMOTION: {
                int x = ev.motion.x, y = ev.motion.y;
                BornerSouris(&x, &y);
                sourisX = x;
                sourisY = y;
                Poster(MSG_SOURIS_DEPLACEMENT, 0, Plateforme_PackPosition(x, y));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.button != SDL_BUTTON_LEFT && ev.button.button != SDL_BUTTON_RIGHT) break;
                int x = ev.button.x, y = ev.button.y;
                BornerSouris(&x, &y);
                sourisX = x;
                sourisY = y;
                PosterBouton(ev.button.button == SDL_BUTTON_LEFT, ev.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const Fait fait(MomentFait(ev.key.timestamp, &suivant, precedentConnu));
                uint32_t vk = plateforme::ToucheVirtuelle(ev.key.keysym);
                const Uint16 mod = ev.key.keysym.mod;
                uint32_t modifs = 0;
                if (mod & KMOD_SHIFT) modifs |= MODIF_MAJ;
                if (mod & KMOD_CTRL) modifs |= MODIF_CTRL;
                if (mod & KMOD_ALT) modifs |= MODIF_ALT;
                PosterTouche(vk, ev.type == SDL_KEYDOWN, modifs, ev.type == SDL_KEYDOWN && ev.key.repeat != 0);
                break;
            }
            case SDL_TEXTINPUT: {
                const Fait fait(MomentFait(ev.text.timestamp, &suivant, precedentConnu));
                PosterTexte(ev.text.text);
                break;
            }
            default:
                break;
        }
    }
}

void PomperSdl() {
    if (etat().sansTete || !etat().initialise) return;
    plateforme::AfficherImageEnAttente();
    ReleverSdl();
}

void Prendre(Message* m) {
    std::lock_guard<std::mutex> g(verrouFile);
    *m = file.front();
    file.pop_front();
    if (m->message == MSG_TOUCHE_ENFONCEE || m->message == MSG_TOUCHE_SYSTEME) touches[m->wParam & 0xFF] = true;
    if (m->message == MSG_TOUCHE_RELACHEE || m->message == MSG_TOUCHE_SYSTEME_RELACHEE) touches[m->wParam & 0xFF] = false;
    plateforme::MessagePris();
}

}  // namespace

// ---- start and end --------------------------------------------------------------------------

OptionsPlateforme Plateforme_OptionsEnvironnement() {
    OptionsPlateforme o;
    auto vrai = [](const char* v) { return v != nullptr && *v != 0 && std::strcmp(v, "0") != 0; };
    o.sansTete = vrai(std::getenv("MORVANE_HEADLESS"));
    o.fenetre = vrai(std::getenv("MORVANE_FENETRE"));
    if (const char* s = std::getenv("MORVANE_SCRIPT")) o.script = s;
    if (const char* c = std::getenv("MORVANE_CAPTURE")) o.dossierCapture = c;
    o.fermerEnFinDeScript = true;
    return o;
}

bool Plateforme_Initialiser(const OptionsPlateforme& options, std::string* erreur) {
    auto& e = etat();
    threadPrincipal = std::this_thread::get_id();
    e.sansTete = options.sansTete;
    e.fenetre = options.fenetre;
    e.dossierCapture = options.dossierCapture;
    Temps_ModeManuel(options.sansTete);
    Temps_Fixer(0);
    script.clear();
    Caracteres_Vider();
    fenetreEchouee.clear();
    modifsTenus = 0;
    fermetureEnvoyee = false;
    fermerEnFinDeScript = options.fermerEnFinDeScript;
    quittersEnvoyes = 0;
    echeanceActive = false;
    vuVide = false;
    capturesDifferees = 0;
    if (!options.script.empty()) {
        if (!options.sansTete) {
            if (erreur) *erreur = "MORVANE_SCRIPT needs MORVANE_HEADLESS=1";
            return false;
        }
        if (!LireScript(options.script, erreur)) return false;
    }
    if (!options.sansTete) {
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            if (erreur) *erreur = std::string("no window can be opened: ") + SDL_GetError();
            return false;
        }
        // With no display SDL falls back on a driver that shows nothing: the game would run on
        // unseen. Only a driver asked for by name may show nothing.
        const char* pilote = SDL_GetCurrentVideoDriver();
        const char* demande = SDL_getenv("SDL_VIDEODRIVER");
        const bool invisible = pilote != nullptr && (std::strcmp(pilote, "offscreen") == 0 || std::strcmp(pilote, "dummy") == 0);
        if (invisible && (demande == nullptr || *demande == 0)) {
            SDL_Quit();
            if (erreur)
                *erreur = "no window can be opened: no display (DISPLAY is not set or not reachable); "
                          "MORVANE_HEADLESS=1 runs without one";
            return false;
        }
    }
    e.initialise = true;
    return true;
}

void Plateforme_Fermer() {
    auto& e = etat();
    if (!e.initialise) return;
    plateforme::LibererAffichage();
    if (!e.sansTete) SDL_Quit();
    e.initialise = false;
}

const std::string& Plateforme_EchecFenetre() { return fenetreEchouee; }

bool Plateforme_SansTete() { return etat().sansTete; }
bool Plateforme_ThreadPrincipal() { return std::this_thread::get_id() == threadPrincipal; }

// ---- windows --------------------------------------------------------------------------------

bool Fenetre_EnregistrerClasse(const char* classe, ProcedureFenetre procedure) {
    if (classe == nullptr || procedure == nullptr || classes.count(classe) != 0) return false;
    classes[classe] = procedure;
    return true;
}

HandleFenetre Fenetre_Creer(const char* classe, const char* titre, int, int, int largeur, int hauteur) {
    auto it = classes.find(classe ? classe : "");
    if (it == classes.end()) return nullptr;
    auto f = std::make_unique<FenetreSysteme>();
    f->classe = classe;
    f->titre = titre ? titre : "";
    f->procedure = it->second;
    HandleFenetre h = f.get();
    auto& e = etat();
    if (e.principale == nullptr) {
        if (!e.sansTete) {
            int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, l = largeur, h = hauteur;
            Uint32 drapeaux = SDL_WINDOW_RESIZABLE;
            SDL_Rect ecran;
            if (!e.fenetre && SDL_GetDisplayBounds(0, &ecran) == 0) {
                // Full screen: a borderless window over the whole display, asked to be full
                // screen. A window manager makes it so; with none the request goes unheard, and
                // the window as made covers the display all the same.
                x = ecran.x;
                y = ecran.y;
                l = ecran.w;
                h = ecran.h;
                drapeaux = SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP;
            } else if (!e.fenetre) {
                drapeaux = SDL_WINDOW_FULLSCREEN_DESKTOP;
            }
            std::string t = Texte_Cp1252VersUtf8(f->titre.c_str());
            e.fenetreSdl = SDL_CreateWindow(t.c_str(), x, y, l, h, drapeaux);
            if (e.fenetreSdl == nullptr) {
                fenetreEchouee = std::string("no window can be opened: ") + SDL_GetError();
                return nullptr;
            }
            if (e.fenetre) {
                // A window the frame's size needs no scaling: the plain copy costs less than a
                // 3D driver, which may well be a software one (SDL_RENDER_DRIVER still chooses).
                SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
                SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            }
            e.rendu = SDL_CreateRenderer(e.fenetreSdl, -1, 0);
            if (e.rendu == nullptr) {
                fenetreEchouee = std::string("no window can be opened: ") + SDL_GetError();
                SDL_DestroyWindow(e.fenetreSdl);
                e.fenetreSdl = nullptr;
                return nullptr;
            }
            SDL_ShowCursor(SDL_DISABLE);
        }
        e.principale = h;
        fenetres.push_back(std::move(f));
        // A new window is the active one.
        Poster(MSG_ACTIVATION_APP, 1, 0);
        return h;
    }
    fenetres.push_back(std::move(f));
    return h;
}

void Fenetre_Detruire(HandleFenetre fenetre) {
    if (!Fenetre_Valide(fenetre)) return;
    Message_Envoyer(fenetre, MSG_DETRUIRE, 0, 0);
    fenetre->valide = false;
}

bool Fenetre_Valide(HandleFenetre fenetre) {
    if (fenetre == nullptr) return false;
    for (auto& f : fenetres)
        if (f.get() == fenetre) return f->valide;
    return false;
}

intptr_t Fenetre_ProcedureDefaut(HandleFenetre fenetre, uint32_t message, ParamMot w, ParamLong) {
    if (message == MSG_TOUCHE_SYSTEME && w == TOUCHE_F4) {
        Message_Envoyer(fenetre, MSG_FERMER, 0, 0);
    } else if (message == MSG_FERMER) {
        Fenetre_Detruire(fenetre);
    }
    return 0;
}

// ---- messages -------------------------------------------------------------------------------

bool Message_Attente(Message* message) {
    if (!Plateforme_ThreadPrincipal()) return false;
    if (etat().sansTete) {
        plateforme::SonRattraper();
        NourrirScript();
        if (FileVide() && capturesDifferees == 0) {
            // The first empty look at a moment lets the loop do its idle work then; the next one
            // means there is nothing more to do at this moment, so time moves on. Once the script
            // is used up, two empty looks in a row end the run even if the loop slept between
            // them: a loop that waits with a sleep would otherwise run on for ever.
            const bool finScript = script.empty() && fermerEnFinDeScript;
            if (vuVide && (vuVideA == Temps_Ticks() || finScript)) {
                AvancerHorloge(false);
                NourrirScript();
                vuVide = false;
            } else {
                vuVide = true;
                vuVideA = Temps_Ticks();
            }
        }
    } else {
        PomperSdl();
    }
    std::lock_guard<std::mutex> g(verrouFile);
    if (file.empty()) return false;
    vuVide = false;
    if (message) *message = file.front();
    return true;
}

int Message_Lire(Message* message) {
    Message m;
    for (;;) {
        if (etat().sansTete) {
            plateforme::SonRattraper();
            NourrirScript();
            if (FileVide()) {
                if (capturesDifferees > 0) capturesDifferees = 3;   // nothing will be presented while we wait
                AvancerHorloge(true);
                NourrirScript();
            }
        } else {
            PomperSdl();
        }
        if (!FileVide()) break;
        if (!etat().sansTete) SDL_WaitEventTimeout(nullptr, 10);
    }
    Prendre(&m);
    if (message) *message = m;
    return m.message == MSG_QUITTER ? 0 : 1;
}

void Message_BoucleTerminee() { vuVide = false; }

void Plateforme_ReleverEntrees() { ReleverSdl(); }

void Message_Patienter(uint32_t millisecondes) {
    if (etat().sansTete || !etat().initialise || !Plateforme_ThreadPrincipal()) Temps_Dormir(millisecondes);
    else Message_AttendreJusqua(millisecondes);
}

void Message_AttendreJusqua(uint32_t millisecondes) {
    if (etat().sansTete || !etat().initialise || !Plateforme_ThreadPrincipal()) return;
    const uint32_t debut = SDL_GetTicks();
    for (;;) {
        PomperSdl();
        if (!FileVide()) return;
        const uint32_t ecoule = SDL_GetTicks() - debut;
        if (ecoule >= millisecondes) return;
        // Input wakes the wait at once; the short slices see the messages other threads post.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(millisecondes - ecoule, 5)));
    }
}

void Message_Traduire(const Message*) {
    // The game reads key-down messages only; no character messages are made.
}

intptr_t Message_Distribuer(const Message* message) {
    if (message == nullptr || message->message == MSG_QUITTER) return 0;
    // A window may hand on other messages while it handles this one: each has its own time.
    const std::optional<uint32_t> avant = tempsDistribue;
    tempsDistribue = message->temps;
    const intptr_t r = Message_Envoyer(message->fenetre, message->message, message->wParam, message->lParam);
    tempsDistribue = avant;
    return r;
}

uint32_t Message_Temps() { return tempsDistribue.value_or(Temps_Ticks()); }

void Message_PosterQuitter(int code) {
    std::lock_guard<std::mutex> g(verrouFile);
    file.push_back(Message{nullptr, MSG_QUITTER, static_cast<ParamMot>(code), 0, Temps_Ticks()});
}

void Message_Poster(HandleFenetre fenetre, uint32_t message, ParamMot w, ParamLong l) {
    std::lock_guard<std::mutex> g(verrouFile);
    file.push_back(Message{fenetre, message, w, l, Temps_Ticks()});
}

intptr_t Message_Envoyer(HandleFenetre fenetre, uint32_t message, ParamMot w, ParamLong l) {
    if (fenetre == nullptr) return 0;
    ProcedureFenetre p = nullptr;
    for (auto& f : fenetres)
        if (f.get() == fenetre && f->valide) p = f->procedure;
    return p ? p(fenetre, message, w, l) : 0;
}

bool Clavier_Enfoncee(uint32_t toucheVirtuelle) { return toucheVirtuelle < 256 && touches[toucheVirtuelle]; }

namespace {
std::mutex verrouCaracteres;
std::deque<uint32_t> caracteres;
constexpr size_t CARACTERES_MAX = 256;
}  // namespace

void Caracteres_Ajouter(uint32_t caractere) {
    std::lock_guard<std::mutex> g(verrouCaracteres);
    if (caracteres.size() >= CARACTERES_MAX) caracteres.pop_front();
    caracteres.push_back(caractere);
}

bool Caracteres_Prendre(uint32_t* caractere) {
    std::lock_guard<std::mutex> g(verrouCaracteres);
    if (caracteres.empty()) return false;
    if (caractere) *caractere = caracteres.front();
    caracteres.pop_front();
    return true;
}

void Caracteres_Vider() {
    std::lock_guard<std::mutex> g(verrouCaracteres);
    caracteres.clear();
}

void Plateforme_Echeance(uint32_t tick) {
    // A deadline already passed holds nothing back: the new one replaces it.
    const bool passee = echeanceActive && static_cast<int32_t>(echeance - Temps_Ticks()) <= 0;
    if (!echeanceActive || passee || static_cast<int32_t>(tick - echeance) < 0) {
        echeance = tick;
        echeanceActive = true;
    }
}

// ---- boxes, end, text -----------------------------------------------------------------------

void Plateforme_BoiteSysteme(const char* titre, const char* texte) {
    std::string t = Texte_Cp1252VersUtf8(titre ? titre : "");
    std::string x = Texte_Cp1252VersUtf8(texte ? texte : "");
    if (etat().sansTete || !etat().initialise ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), x.c_str(), etat().fenetreSdl) != 0) {
        std::fprintf(stderr, "%s: %s\n", t.c_str(), x.c_str());
    }
}

void Plateforme_CrochetTerminer(std::function<void(int)> crochet) { crochetTerminer = std::move(crochet); }

void Plateforme_Terminer(int code) {
    if (crochetTerminer) crochetTerminer(code);
    // The program ends here, whatever its threads are doing (a movie's, waiting for a frame this
    // thread will never take): what it wrote is flushed, and no destructor of a static object
    // runs, since one of them would wait for those threads for ever.
    std::fflush(nullptr);
    std::_Exit(code);
}

uint32_t Texte_Cp1252Point(unsigned char c) {
    // Code points of 0x80..0x9F in Windows-1252; 0 where the code page has no character.
    static const uint16_t haut[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                      0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    if (c < 0x80 || c >= 0xA0) return c;
    return haut[c - 0x80] ? haut[c - 0x80] : '?';
}

int Texte_PointCp1252(uint32_t point) {
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<int>(point);
    for (int c = 0x80; c < 0xA0; ++c)
        if (Texte_Cp1252Point(static_cast<unsigned char>(c)) == point && point != '?') return c;
    return -1;
}

std::vector<uint32_t> Texte_Utf8Points(const std::string& utf8) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < utf8.size();) {
        const auto o = static_cast<unsigned char>(utf8[i]);
        const int suite = o < 0x80 ? 0 : (o & 0xE0) == 0xC0 ? 1 : (o & 0xF0) == 0xE0 ? 2 : (o & 0xF8) == 0xF0 ? 3 : -1;
        if (suite < 0 || i + static_cast<size_t>(suite) >= utf8.size() + (suite == 0)) {
            ++i;   // a byte that begins nothing, or a sequence cut short
            continue;
        }
        uint32_t point = suite == 0 ? o : o & (0x3F >> suite);
        bool ok = true;
        for (int k = 1; k <= suite; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = ok && (c & 0xC0) == 0x80;
            point = point << 6 | (c & 0x3F);
        }
        if (!ok) {
            ++i;
            continue;
        }
        points.push_back(point);
        i += static_cast<size_t>(suite) + 1;
    }
    return points;
}

std::string Texte_Cp1252VersUtf8(const char* texte) {
    std::string r;
    if (texte == nullptr) return r;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(texte); *p; ++p) {
        const uint32_t c = Texte_Cp1252Point(*p);
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

// ---- test injection -------------------------------------------------------------------------

void Plateforme_InjecterSouris(int x, int y) {
    sourisX = x;
    sourisY = y;
    Poster(MSG_SOURIS_DEPLACEMENT, 0, Plateforme_PackPosition(x, y));
}
void Plateforme_InjecterBouton(bool gauche, bool enfonce) { PosterBouton(gauche, enfonce); }
void Plateforme_InjecterTouche(uint32_t toucheVirtuelle, bool enfonce) { PosterToucheTenue(toucheVirtuelle, enfonce); }
void Plateforme_InjecterRepetition(uint32_t toucheVirtuelle) { PosterToucheTenue(toucheVirtuelle, true, true); }
void Plateforme_InjecterFermeture() { Poster(MSG_FERMER, 0, 0); }
