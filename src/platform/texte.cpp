/*
 * Text is drawn with SDL_ttf into a 16-bit buffer whose red, green and blue take five bits each,
 * red highest at bit 10. A face is looked up first among the font files the game registered,
 * newest first, then among fixed system files; a font made from a game file keeps a share of that
 * file's bytes, since it reads them from memory. A ContexteTexte holds the target buffer, the
 * current font and the colours: callers set the target and font before Texte_Mesurer or
 * Texte_Dessiner. Both of those size a text as the sum of its glyph advances, so a drawn
 * background box matches the measure.
 */
#include "platform/texte.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "platform/fichiers.h"
#include "platform/plateforme.h"

// A font opened at one size; hauteur is TTF_FontHeight after any shrinking in Police_Creer, and
// octets stays null for a system file opened by path.
struct PoliceSysteme {
    TTF_Font* ttf = nullptr;
    int hauteur = 0;   // cell height in pixels
    std::shared_ptr<const std::string> octets;   // a game font's bytes, read while the font lives
};

namespace {

// One registered game font; chemin is the resolved path that Police_RetirerFichier matches on.
struct FichierPolice {
    std::string face;     // lower case
    std::string chemin;   // on this system
    std::shared_ptr<const std::string> octets;   // read through the file layer, never opened again
};
// Searched from the back, so the latest registration of a face hides earlier ones.
std::vector<FichierPolice> fichiersAjoutes;

const char* const DOSSIER_DEJAVU = "/usr/share/fonts/truetype/dejavu/";
const char* const DOSSIER_LIBERATION = "/usr/share/fonts/truetype/liberation/";

bool TtfPret() {
    // Initialisation is tried only on the first call, and its outcome is kept for every later
    // call.
    static bool pret = TTF_WasInit() > 0 || TTF_Init() == 0;
    return pret;
}

std::string Minuscules(const char* s) {
    std::string r = s ? s : "";
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool Existe(const std::string& chemin) {
    struct stat st {};
    // Only a regular file counts, so a directory of the same name is passed over.
    return ::stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file for a face, and whether its bold must be made by the renderer.
bool ChoisirFichier(const char* face, bool gras, std::string* chemin, std::shared_ptr<const std::string>* octets,
                    bool* grasSynthetique) {
    // Example: "Courier New" in bold, with no game font of that face, becomes "courier new"; if
    // the Liberation regular and bold files both exist, the bold file is taken and no synthetic
    // bold is asked.
    std::string f = Minuscules(face);
    for (auto it = fichiersAjoutes.rbegin(); it != fichiersAjoutes.rend(); ++it) {
        // A game font has a single file, so bold for it is always made by the renderer.
        if (it->face == f) {
            *chemin = it->chemin;
            *octets = it->octets;
            *grasSynthetique = gras;
            return true;
        }
    }
    struct Choix {
        std::string normal, grasse;
    };
    std::vector<Choix> choix;
    const std::string dv = DOSSIER_DEJAVU, lib = DOSSIER_LIBERATION;
    if (f == "lydian mt") {
        choix.push_back({dv + "DejaVuSerif.ttf", dv + "DejaVuSerif-Bold.ttf"});
    } else if (f == "courier new") {
        choix.push_back({lib + "LiberationMono-Regular.ttf", lib + "LiberationMono-Bold.ttf"});
        choix.push_back({dv + "DejaVuSansMono.ttf", dv + "DejaVuSansMono-Bold.ttf"});
    }
    // These two close every list, so any face falls back to them; the first candidate whose
    // regular file exists wins, and its bold file is used only when present.
    choix.push_back({dv + "DejaVuSans.ttf", dv + "DejaVuSans-Bold.ttf"});
    choix.push_back({dv + "DejaVuSerif.ttf", dv + "DejaVuSerif-Bold.ttf"});
    // octets is not set for a system file, so the caller's null makes OuvrirPolice open it by
    // path.
    for (const Choix& c : choix) {
        if (!Existe(c.normal)) continue;
        if (gras && Existe(c.grasse)) {
            *chemin = c.grasse;
            *grasSynthetique = false;
        } else {
            *chemin = c.normal;
            *grasSynthetique = gras;
        }
        return true;
    }
    return false;
}

// The bytes of a text: up to its end, and no more than longueur when longueur >= 0.
std::string_view Octets(const char* texte, int longueur) {
    if (texte == nullptr) return {};
    // strnlen stops at an earlier NUL: ("abc", 10) gives 3 bytes and ("abc", 2) gives 2.
    return {texte, longueur < 0 ? std::strlen(texte) : ::strnlen(texte, static_cast<size_t>(longueur))};
}

// The advance width of a text, as the text extent is: the sum of its characters' advances.
int Avance(TTF_Font* ttf, std::string_view octets) {
    int total = 0;
    for (unsigned char c : octets) {
        int avance = 0;
        // Each byte goes through the same code-page mapping as drawing does; a glyph whose metrics
        // fail adds nothing. Police_Creer turns kerning off, so no pair adjustment is left out of
        // this sum.
        if (TTF_GlyphMetrics32(ttf, Texte_Cp1252Point(c), nullptr, nullptr, nullptr, nullptr, &avance) == 0) total += avance;
    }
    return total;
}

// Widens a 5-bit channel to 8 bits by repeating its top bits: 31 gives 255, 16 gives 132, 0 gives
// 0.
uint8_t Canal8(uint16_t v5) { return static_cast<uint8_t>((v5 << 3) | (v5 >> 2)); }

}  // namespace

ContexteTexte* ContexteTexte_Creer() { return new ContexteTexte; }

void ContexteTexte_Liberer(ContexteTexte* contexte) { delete contexte; }

void ContexteTexte_Cible(ContexteTexte* contexte, uint16_t* pixels, int largeur, int hauteur, int pas) {
    if (contexte == nullptr) return;
    contexte->pixels = pixels;
    contexte->largeur = largeur;
    contexte->hauteur = hauteur;
    contexte->pas = pas;
}

// The context does not own the font; the previous one is returned so the caller can put it back.
PoliceSysteme* ContexteTexte_ChoisirPolice(ContexteTexte* contexte, PoliceSysteme* police) {
    if (contexte == nullptr) return nullptr;
    PoliceSysteme* ancienne = contexte->police;
    contexte->police = police;
    return ancienne;
}

uint32_t ContexteTexte_Couleur(ContexteTexte* contexte, uint32_t couleur) {
    if (contexte == nullptr) return 0;
    uint32_t ancienne = contexte->couleur;
    // Only the low 24 bits are kept: red in the low byte, then green, then blue.
    contexte->couleur = couleur & 0xFFFFFF;
    return ancienne;
}

// A font from its bytes in memory; they must outlive it.
TTF_Font* OuvrirPolice(const std::string& chemin, const std::shared_ptr<const std::string>& octets, int taille) {
    if (octets == nullptr) return TTF_OpenFont(chemin.c_str(), taille);
    // The stream reads the shared bytes in place and is handed to the font (freesrc 1), so closing
    // the font closes it.
    SDL_RWops* flux = SDL_RWFromConstMem(octets->data(), static_cast<int>(octets->size()));
    return flux != nullptr ? TTF_OpenFontRW(flux, 1, taille) : nullptr;
}

bool Police_AjouterFichier(const char* cheminJeu, const char* face) {
    if (cheminJeu == nullptr || face == nullptr || !TtfPret()) return false;
    // The game's font is read whole by the file layer (a regular file, never a FIFO or a device).
    auto octets = std::make_shared<std::string>();
    if (!Fichier_LireTout(cheminJeu, octets.get()) || octets->empty()) return false;
    // A trial open at size 12 refuses bytes SDL_ttf cannot parse before anything is registered.
    TTF_Font* essai = OuvrirPolice(std::string(), octets, 12);
    if (essai == nullptr) return false;
    TTF_CloseFont(essai);
    fichiersAjoutes.push_back({Minuscules(face), Chemin_Resoudre(cheminJeu), std::move(octets)});
    return true;
}

void Police_RetirerFichier(const char* cheminJeu) {
    if (cheminJeu == nullptr) return;
    std::string chemin = Chemin_Resoudre(cheminJeu);
    // Every entry with that path goes; fonts already created keep their own share of the bytes.
    std::erase_if(fichiersAjoutes, [&](const FichierPolice& f) { return f.chemin == chemin; });
}

PoliceSysteme* Police_Creer(const char* face, int hauteur, int graisse) {
    if (!TtfPret()) return nullptr;
    std::string chemin;
    std::shared_ptr<const std::string> octets;
    bool grasSynthetique = false;
    if (!ChoisirFichier(face, graisse >= 700, &chemin, &octets, &grasSynthetique)) return nullptr;
    // A negative height is the em size; a positive one the whole cell: the largest size whose
    // cell is no taller than asked. 0 asks for a default size.
    int voulu = hauteur == 0 ? 16 : std::abs(hauteur);
    TTF_Font* ttf = OuvrirPolice(chemin, octets, voulu);
    if (ttf == nullptr) return nullptr;
    if (grasSynthetique) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    TTF_SetFontKerning(ttf, 0);
    if (hauteur > 0) {
        int taille = voulu;
        // Example: hauteur 20 opens at size 20; if that cell is 23 high, the size drops to 19, 18
        // and so on until the cell is at most 20 or the size reaches 1.
        while (taille > 1 && TTF_FontHeight(ttf) > voulu) {
            --taille;
            TTF_SetFontSize(ttf, taille);
        }
    }
    auto* p = new PoliceSysteme;
    p->ttf = ttf;
    p->octets = std::move(octets);
    p->hauteur = TTF_FontHeight(ttf);
    return p;
}

void Police_Liberer(PoliceSysteme* police) {
    if (police == nullptr) return;
    // Closing the font also closes its memory stream; the bytes go when the last share of them is
    // released.
    if (police->ttf) TTF_CloseFont(police->ttf);
    delete police;
}

int Police_Hauteur(const PoliceSysteme* police) { return police ? police->hauteur : 0; }

bool Texte_Mesurer(const ContexteTexte* contexte, const char* texte, int longueur, int* largeur, int* hauteur) {
    int l = 0, h = 0;
    // Only a null context gives false; with no font both sizes are 0 and the call still succeeds.
    bool ok = contexte != nullptr;
    if (ok && contexte->police != nullptr) {
        h = contexte->police->hauteur;
        l = Avance(contexte->police->ttf, Octets(texte, longueur));
    }
    if (largeur) *largeur = l;
    if (hauteur) *hauteur = h;
    return ok;
}

void Texte_Dessiner(ContexteTexte* contexte, int x, int y, const char* texte, int longueur) {
    if (contexte == nullptr || contexte->police == nullptr || contexte->pixels == nullptr || texte == nullptr) return;
    const std::string octets(Octets(texte, longueur));
    if (octets.empty()) return;
    std::string utf8 = Texte_Cp1252VersUtf8(octets.c_str());
    const int L = contexte->largeur, H = contexte->hauteur, pas = contexte->pas;
    if (!contexte->fondTransparent) {
        // The background box is the measured width by the font's cell height, clipped to the
        // target.
        const int w = Avance(contexte->police->ttf, octets);
        uint32_t f = contexte->couleurFond;
        // Packed like the target's pixels: 0xFFFFFF becomes 0x7FFF.
        uint16_t fond = static_cast<uint16_t>(((f & 0xFF) >> 3) << 10 | (((f >> 8) & 0xFF) >> 3) << 5 | ((f >> 16) & 0xFF) >> 3);
        for (int j = std::max(y, 0); j < std::min(y + contexte->police->hauteur, H); ++j)
            for (int i = std::max(x, 0); i < std::min(x + w, L); ++i) contexte->pixels[static_cast<size_t>(j) * pas + i] = fond;
    }
    // Rendered in white so that only its alpha matters, as each pixel's coverage.
    SDL_Surface* s = TTF_RenderUTF8_Blended(contexte->police->ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return;
    SDL_Surface* argb = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (argb == nullptr) return;
    }
    const uint32_t c = contexte->couleur;
    const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    SDL_LockSurface(argb);
    for (int j = 0; j < argb->h; ++j) {
        int ty = y + j;
        if (ty < 0 || ty >= H) continue;
        const auto* ligne = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(j) * argb->pitch);
        uint16_t* dest = contexte->pixels + static_cast<size_t>(ty) * pas;
        for (int i = 0; i < argb->w; ++i) {
            int tx = x + i;
            if (tx < 0 || tx >= L) continue;
            unsigned a = ligne[i] >> 24;
            // Fully clear pixels leave the target, its top bit included, untouched.
            if (a == 0) continue;
            uint16_t d = dest[tx];
            auto melange = [a](unsigned source, unsigned d5) {
                unsigned d8 = Canal8(static_cast<uint16_t>(d5));
                // Mixed in 8 bits with rounding, then cut back to 5: alpha 255 with source 200
                // gives (200*255+127)/255 = 200, then 25.
                return ((source * a + d8 * (255 - a) + 127) / 255) >> 3;
            };
            unsigned nr = melange(r, (d >> 10) & 31), ng = melange(g, (d >> 5) & 31), nb = melange(b, d & 31);
            dest[tx] = static_cast<uint16_t>(nr << 10 | ng << 5 | nb);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}
