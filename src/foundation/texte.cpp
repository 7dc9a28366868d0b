/*
 * Draws text and tooltips onto the screen's text context EcranDC and with a sprite font, measuring
 * widths to align, place or shrink lines. Calls that switch font or colour for one draw restore
 * the previous ones afterwards; Texte__ChoixFonte and Texte__Couleur are the calls that change
 * them for later text. Formatted variants print into a 256-byte buffer first.
 * Texte__CoupureAutorisee decides where a line may wrap, keeping closing punctuation and short
 * numbers with the word before them.
 */
#include "foundation/texte.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/ecran.h"
#include "foundation/majuscules.h"
#include "foundation/objetsgfx.h"
#include "foundation/polices.h"
#include "foundation/sprites.h"
#include "world/univers.h"

// Index last accepted by Texte__ChoixFonte, from 0 to 6, kept even when slot 6 leaves the font
// unchanged.
int32_t PoliceChoisie = 0;

namespace {

constexpr int OBJET_POLICE_SPRITE = 15;
constexpr int OBJET_BULLE = 1294;

// Texts of at most 255 characters: longer ones are cut.
using TamponTexte = char[256];

void Formater(TamponTexte& tampon, const char* format, va_list args) {
    tampon[0] = 0;
    // A null format yields an empty text.
    if (format) std::vsnprintf(tampon, sizeof tampon, format, args);
}

// Packs red in the low byte, then green, then blue: Rgb(255, 128, 0) is 0x0080FF.
uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 | static_cast<uint32_t>(b & 0xFF) << 16;
}

int Largeur(const char* texte) {
    int l = 0;
    // Length -1 measures up to the terminator, in the context's current font.
    Texte_Mesurer(EcranDC, texte, -1, &l, nullptr);
    return l;
}

// Black one pixel right and two down, then the current colour; in the base font.
void Ombre(int x, int y, const char* texte) {
    if (EcranDC == nullptr) return;
    PoliceSysteme* ancienne = ContexteTexte_ChoisirPolice(EcranDC, PoliceBase);
    // The font is switched back even for an empty text; texte must not be null.
    if (texte[0] != 0) {
        // The shadow is drawn first, so the coloured text lands over it.
        uint32_t couleur = ContexteTexte_Couleur(EcranDC, 0);
        Texte_Dessiner(EcranDC, x + 1, y - 9, texte);
        ContexteTexte_Couleur(EcranDC, couleur);
        Texte_Dessiner(EcranDC, x, y - 11, texte);
    }
    ContexteTexte_ChoisirPolice(EcranDC, ancienne);
}

// Returns the width in police. Mode 0 ends the text at x, 1 centres it on x, and 2 starts it at x.
// For a width of 40 and an x of 100, mode 1 draws from 80. Any other mode draws nothing but still
// measures.
int Aligne(PoliceSysteme* police, int x, int y, int r, int g, int b, int mode, const char* texte) {
    if (EcranDC == nullptr) return 0;
    if (texte == nullptr) texte = "";
    PoliceSysteme* ancienne = ContexteTexte_ChoisirPolice(EcranDC, police);
    uint32_t couleur = ContexteTexte_Couleur(EcranDC, Rgb(r, g, b));
    int largeur = Largeur(texte);
    // Modes 0 and 1 place the text's top 16 pixels above y, and mode 2 places it 11 above.
    switch (mode) {
        case 0: Texte_Dessiner(EcranDC, x - largeur, y - 16, texte); break;
        case 1: Texte_Dessiner(EcranDC, x - largeur / 2, y - 16, texte); break;
        case 2: Texte_Dessiner(EcranDC, x, y - 11, texte); break;
        default: break;
    }
    ContexteTexte_Couleur(EcranDC, couleur);
    ContexteTexte_ChoisirPolice(EcranDC, ancienne);
    return largeur;
}

// Frames of the sprite font, loading it on first use.
int ImagesPoliceSprite() {
    ObjetGfx* o = ObjetGfx_Pret(OBJET_POLICE_SPRITE);
    // 0 frames when the object is not available.
    return o ? Spr_GetNb(o->sprite) : 0;
}

}  // namespace

void Texte__Affiche(int x, int y, const char* format, ...) {
    if (EcranDC == nullptr) return;
    TamponTexte texte;
    va_list args;
    va_start(args, format);
    Formater(texte, format, args);
    va_end(args);
    // Drawn in the context's current font and colour, unlike the shadowed variants.
    if (texte[0] != 0) Texte_Dessiner(EcranDC, x, y - 11, texte);
}

void Texte__AfficheOmbre(int x, int y, const char* format, ...) {
    TamponTexte texte;
    va_list args;
    va_start(args, format);
    Formater(texte, format, args);
    va_end(args);
    // Passes through Ombre, so the text is drawn in the base font.
    Ombre(x, y, texte);
}

void Texte__AfficheOmbreBase(int x, int y, const char* format, ...) {
    TamponTexte texte;
    va_list args;
    va_start(args, format);
    Formater(texte, format, args);
    va_end(args);
    // Same path as Texte__AfficheOmbre, so also in the base font.
    Ombre(x, y, texte);
}

// A null text becomes empty, since Ombre reads its first character.
void Texte__AfficheOmbreSimple(int x, int y, const char* texte) { Ombre(x, y, texte ? texte : ""); }

void Texte__FondSelection(int x, int y, int largeur, int hauteur) {
    if (EcranTampon == nullptr) return;
    constexpr uint16_t FOND = 3 << 10 | 6 << 5 | 18;   // 5-5-5
    // Clipped to the screen: an x of -10 with a width of 30 fills columns 0 to 19, and a width of
    // 0 or less fills nothing.
    const int x0 = std::max(x, 0), x1 = std::min(x + largeur, static_cast<int>(LargeurEcran));
    const int y0 = std::max(y, 0), y1 = std::min(y + hauteur, static_cast<int>(HauteurEcran));
    // Rows are LargeurEcran pixels apart in EcranTampon.
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) EcranTampon[static_cast<size_t>(j) * LargeurEcran + i] = FOND;
}

// Measured in the base font, the font Ombre draws in.
int Texte__LargeurOmbre(const char* texte) {
    if (EcranDC == nullptr || texte == nullptr) return 0;
    PoliceSysteme* ancienne = ContexteTexte_ChoisirPolice(EcranDC, PoliceBase);
    const int l = Largeur(texte);
    ContexteTexte_ChoisirPolice(EcranDC, ancienne);
    return l;
}

void Texte__ChoixFonte(int i) {
    if (EcranDC == nullptr || i < 0 || i >= 7) return;
    PoliceChoisie = i;
    // Slot 6 holds no font: the choice is noted, the font stays.
    if (TablePolices[i] != nullptr) ContexteTexte_ChoisirPolice(EcranDC, TablePolices[i]);
}

int Texte__LitFonte() { return PoliceChoisie; }

void Texte__Couleur(uint32_t couleur) {
    if (EcranDC) ContexteTexte_Couleur(EcranDC, couleur);
}

// White 0xFFFFFF when there is no context.
uint32_t Texte__LitCouleur() { return EcranDC ? EcranDC->couleur : 0xFFFFFFu; }

void Texte__Taille(const char* texte, TailleTexte* taille) {
    if (EcranDC == nullptr || taille == nullptr) return;
    // A null text measures as zero; without a context or taille, nothing is written.
    if (texte == nullptr) {
        *taille = TailleTexte{};
        return;
    }
    int l = 0, h = 0;
    Texte_Mesurer(EcranDC, texte, -1, &l, &h);
    taille->largeur = l;
    taille->hauteur = h;
}

// Only texte is used, and the width is measured in Police20.
int Texte__Largeur20(int, int, int, int, int, int, const char* texte) {
    if (EcranDC == nullptr) return 0;
    PoliceSysteme* ancienne = ContexteTexte_ChoisirPolice(EcranDC, Police20);
    int largeur = Largeur(texte ? texte : "");
    ContexteTexte_ChoisirPolice(EcranDC, ancienne);
    return largeur;
}

int Texte__AfficheAligne(int x, int y, int r, int g, int b, int mode, const char* texte) {
    return Aligne(PoliceBase, x, y, r, g, b, mode, texte);
}

// The sixth argument is ignored, as in Texte__AfficheAligne16.
int Texte__AfficheAligne20(int x, int y, int r, int g, int b, int, int mode, const char* texte) {
    return Aligne(Police20, x, y, r, g, b, mode, texte);
}

int Texte__AfficheAligne16(int x, int y, int r, int g, int b, int, int mode, const char* texte) {
    return Aligne(Police16Gras, x, y, r, g, b, mode, texte);
}

// Always returns 0. It starts in 35 bold and, while the text is wider than the screen, tries ordre
// from its last entry down. It stops at the first font that fits, or at PoliceBase even if the
// text is still too wide.
int Texte__AfficheAjuste(int x, int y, int r, int g, int b, int mode, const char* texte) {
    if (EcranDC == nullptr) return 0;
    if (texte == nullptr) texte = "";
    PoliceSysteme* ancienne = ContexteTexte_ChoisirPolice(EcranDC, Police35Gras);
    // Not by size: after 27 and 22 bold comes 12 bold, then 35.
    PoliceSysteme* const ordre[7] = {PoliceBase, Police14, Police12, Police35, Police12Gras, Police22Gras, Police27Gras};
    TailleTexte taille;
    Texte__Taille(texte, &taille);
    int indice = 7;
    while (taille.largeur > LargeurEcran && indice >= 1) {
        --indice;
        ContexteTexte_ChoisirPolice(EcranDC, ordre[indice]);
        Texte__Taille(texte, &taille);
    }
    uint32_t couleur = ContexteTexte_Couleur(EcranDC, Rgb(r, g, b));
    // The text's top sits its measured height above y, in whichever font was kept.
    const int haut = y - taille.hauteur;
    switch (mode) {
        case 0: Texte_Dessiner(EcranDC, x - taille.largeur, haut, texte); break;
        case 1: Texte_Dessiner(EcranDC, x - taille.largeur / 2, haut, texte); break;
        case 2: Texte_Dessiner(EcranDC, x, haut, texte); break;
        default: break;
    }
    ContexteTexte_Couleur(EcranDC, couleur);
    ContexteTexte_ChoisirPolice(EcranDC, ancienne);
    return 0;
}

// Whether a line may break at the space at index i, which must lie within the string.
bool Texte__CoupureAutorisee(const char* texte, int i) {
    if (texte == nullptr || i < 0 || texte[i] != ' ') return false;
    if (i > 0 && static_cast<unsigned char>(texte[i - 1]) == 0xAB) return false;   // after «
    const char* mot = texte + i;
    while (*mot == ' ') ++mot;
    const unsigned char premier = static_cast<unsigned char>(*mot);
    // Checked before strchr, which would match the terminator for a 0 character.
    if (premier == 0) return true;
    if (std::strchr(":;!?)]%", premier) != nullptr || premier == 0xBB || premier == 0x85) return false;   // », …
    // A short value: a sign or a digit first, five characters at most up to a blank, a line end or
    // the end mark "//".
    const char* chiffre = *mot == '+' || *mot == '-' ? mot + 1 : mot;
    // Example: "+12" is 3 characters, so no break is allowed before it; "123456" is 6, so a break
    // is allowed.
    if (!std::isdigit(static_cast<unsigned char>(*chiffre))) return true;
    int longueur = 0;
    while (mot[longueur] != 0 && std::strchr(" \t\r\n", mot[longueur]) == nullptr &&
           !(mot[longueur] == '/' && mot[longueur + 1] == '/'))
        ++longueur;
    return longueur > 5;
}

// Returns the text's width in Police20.
int InfoBulle(int x, int y, const char* texte) {
    if (EcranDC == nullptr) return 0;
    if (texte == nullptr) texte = "";
    // Pieces enough for the text and a margin of 12 pixels at each end, clear of the rounded ends.
    const int n = (Texte__Largeur20(0, 0, 0, 0, 0, 0, texte) + 23) / 32;
    // Right edge of a centred area CasesVisiblesX * 24 pixels wide.
    const int droite = LargeurEcran - (LargeurEcran - CasesVisiblesX * 24) / 2;
    // With n of 3, demi is 120. x is first pulled left to fit before the right edge, then pushed
    // right to at least demi, which wins when both apply.
    const int demi = n * 16 + 72;
    if (x + demi > droite) x = droite - demi;
    if (x < demi) x = demi;
    if (y < 16) y += 16;
    if (y > HauteurEcran - 24) y -= 24;
    // These offset black and white copies are drawn before the bubble pieces; the last call draws
    // the text again above them.
    Texte__AfficheAligne20(x - 1, y - 1, 0, 0, 0, 0, 1, texte);
    Texte__AfficheAligne20(x + 1, y + 1, 255, 255, 255, 0, 1, texte);
    const int haut = y - 16;
    if (n > 0) {
        // For n of 3, the left end sits at x-64 and the right end at x+32, with middle pieces at
        // x-32 and x. An n of 0 or 1 gives the same two ends and no middle piece.
        Sprite__Affiche(OBJET_BULLE, x - 32 - (n - 1) * 16, haut, 0);
        Sprite__Affiche(OBJET_BULLE, x + (n - 1) * 16, haut, 2);
    } else {
        Sprite__Affiche(OBJET_BULLE, x - 32, haut, 0);
        Sprite__Affiche(OBJET_BULLE, x, haut, 2);
    }
    for (int i = 1; i <= n - 1; ++i) Sprite__Affiche(OBJET_BULLE, x - (n - 1) * 16 + (i - 1) * 32, haut, 1);
    return Texte__AfficheAligne20(x, y, 0, 0, 0, 0, 1, texte);
}

void Texte__AfficheSprite(int x, int y, const char* format, ...) {
    TamponTexte texte;
    va_list args;
    va_start(args, format);
    Formater(texte, format, args);
    va_end(args);
    // Character codes are frames; codes past the font's last frame are left blank.
    const int images = ImagesPoliceSprite();
    // x advances 8 for every character, drawn or not, so blank characters keep the columns
    // aligned.
    for (const char* p = texte; *p; ++p, x += 8) {
        unsigned c = Texte__CaractereSprite(static_cast<unsigned char>(*p));
        if (c != 0 && static_cast<int>(c) < images) Sprite__Affiche(OBJET_POLICE_SPRITE, x, y, static_cast<int>(c));
    }
}
