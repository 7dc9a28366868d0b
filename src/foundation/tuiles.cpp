/*
 * Draws 48 x 48 palette-index tiles into the back buffer, lit by light interpolated from four
 * corner values through a shade table, and holds small routines for 5-bit tiles and 5-5-5 pixels.
 * The tile renderers take all their inputs from the Tuile globals, which must be set before each
 * call. DestinationTuile places and cuts the tile, Coins clamps the lights, Bords gives the light
 * down each edge, and Gouraud steps it across each row. The memo renderer draws the whole tile
 * once into a TuileMemo and copies from it while the same inputs come back.
 */
#include "foundation/tuiles.h"

#include <algorithm>
#include <cstring>

#include "foundation/ecran.h"

const uint8_t* TuileTexels = nullptr;
int32_t TuileX = 0;
int32_t TuileY = 0;
int32_t TuileLargeurEcran = 0;
int32_t TuileIntensiteHautGauche = 0;
int32_t TuileIntensiteHautDroite = 0;
int32_t TuileIntensiteBasGauche = 0;
int32_t TuileIntensiteBasDroite = 0;
const uint16_t* TuileTableOmbrage = nullptr;

namespace {

constexpr int32_t N = TailleTuile;
// Half a light step in 16.16, added once per row so that the integer part taken at each pixel
// rounds to the nearest step instead of down.
constexpr int32_t Demi = 0x8000;

// Where the tile goes in the back buffer, with the part of it inside the buffer's right and bottom
// edges (the last partial square of a view); null when it starts outside or its pitch cannot hold it.
struct Destination {
    uint16_t* ecran = nullptr;
    int32_t largeur = 0, hauteur = 0;
};
Destination DestinationTuile() {
    if (EcranTampon == nullptr || TuileTexels == nullptr || TuileTableOmbrage == nullptr) return {};
    const int64_t pas = TuileLargeurEcran;
    // A pitch narrower than a tile is refused, so the rows of one tile can never overlap in the
    // buffer.
    if (TuileX < 0 || TuileY < 0 || pas < N || TuileX >= pas || TuileY >= HauteurEcran) return {};
    // The width is cut at the pitch, not at LargeurEcran. For example, a pitch of 640 and TuileX
    // 620 leave 20 columns.
    const int32_t largeur = static_cast<int32_t>(std::min<int64_t>(N, pas - TuileX));
    const int32_t hauteur = std::min(N, HauteurEcran - TuileY);
    // One past the last pixel the cut tile writes. It must stay within the LargeurEcran x
    // HauteurEcran pixels of the buffer, which guards against a pitch wider than the screen.
    const int64_t fin = (static_cast<int64_t>(TuileY) + hauteur - 1) * pas + TuileX + largeur;
    if (fin > static_cast<int64_t>(LargeurEcran) * HauteurEcran) return {};
    return {EcranTampon + static_cast<int64_t>(TuileY) * pas + TuileX, largeur, hauteur};
}

// The corner lights as drawn (kept in 0..127): top left, top right, bottom left, bottom right.
void Coins(int32_t (&coins)[4]) {
    coins[0] = std::clamp(TuileIntensiteHautGauche, 0, 127);
    coins[1] = std::clamp(TuileIntensiteHautDroite, 0, 127);
    coins[2] = std::clamp(TuileIntensiteBasGauche, 0, 127);
    coins[3] = std::clamp(TuileIntensiteBasDroite, 0, 127);
}

// The 16.16 light down the left and right edges, from the corner lights.
void Bords(const int32_t (&coins)[4], int32_t (&gauche)[N], int32_t (&droite)[N]) {
    const int32_t hg = coins[0], hd = coins[1], bg = coins[2], bd = coins[3];
    // The light added per row in 16.16. For example, hg 0 and bg 96 give (96 << 16) / 48, two
    // steps a row. Row 47 gets hg plus 47 of these steps, so the bottom corner's value itself is
    // reached only one row below the tile.
    const int32_t pasGauche = ((bg - hg) << 16) / N;
    const int32_t pasDroite = ((bd - hd) << 16) / N;
    for (int32_t ligne = 0; ligne < N; ++ligne) {
        gauche[ligne] = (hg << 16) + ligne * pasGauche;
        droite[ligne] = (hd << 16) + ligne * pasDroite;
    }
}

// Both renderers, into `ecran` of pitch `pas`, the first `largeur` columns of the first `hauteur`
// rows: with `transparent`, texel 0 is skipped and the light does not advance there.
template <bool transparent>
void Gouraud(uint16_t* ecran, int64_t pasEcran, const int32_t (&coins)[4], int32_t largeur = N, int32_t hauteur = N) {
    int32_t gauche[N], droite[N];
    Bords(coins, gauche, droite);
    const uint8_t* texel = TuileTexels;
    const uint16_t* const table = TuileTableOmbrage;
    for (int32_t ligne = 0; ligne < hauteur; ++ligne, ecran += pasEcran, texel += N) {
        const int32_t pas = (droite[ligne] - gauche[ligne]) / N;
        int32_t lumiere = gauche[ligne] + Demi;
        for (int32_t x = 0; x < largeur; ++x) {
            if (transparent && texel[x] == 0) continue;
            // The light advances before each drawn pixel, so pixel x of a row takes left + (x + 1)
            // * step. With left 0 and right 48 << 16, the step is one light unit and pixel 0 is
            // drawn at light 1.
            lumiere += pas;
            // The light is masked to 0..127 and picks one of the table's 128 rows of 256 palette
            // colours.
            ecran[x] = table[((lumiere >> 16) & 0x7F) * 256 + texel[x]];
        }
    }
}

template <bool transparent>
void Gouraud() {
    const Destination d = DestinationTuile();
    if (d.ecran == nullptr) return;
    int32_t coins[4];
    Coins(coins);
    Gouraud<transparent>(d.ecran, TuileLargeurEcran, coins, d.largeur, d.hauteur);
}

}  // namespace

void Tuile_AffichageGouraud() { Gouraud<false>(); }

void Tuile_AffichageGouraud2() { Gouraud<true>(); }

void Tuile_AffichageGouraudMemo(TuileMemo& m, bool transparent) {
    const Destination d = DestinationTuile();
    if (d.ecran == nullptr) return;
    uint16_t* ecran = d.ecran;
    int32_t coins[4];
    Coins(coins);
    // The memo is redrawn when any key differs. Texels and table are compared by pointer only, so
    // rewritten contents behind the same pointers go unseen until `valide` is cleared.
    if (!m.valide || m.transparent != transparent || m.texels != TuileTexels || m.table != TuileTableOmbrage ||
        !std::equal(coins, coins + 4, m.coins)) {
        // Texels the transparent renderer skips must stay 0 in `pixels`, because the copy ORs them
        // in under a zero mask.
        m.pixels.fill(0);
        // Pitch N, not the screen's: the memo holds the whole tile, so the same memo serves a tile
        // cut differently at another call.
        if (transparent) Gouraud<true>(m.pixels.data(), N, coins);
        else Gouraud<false>(m.pixels.data(), N, coins);
        m.plein = true;
        for (int32_t i = 0; i < N * N; ++i) {
            const bool dessine = !transparent || TuileTexels[i] != 0;
            m.masque[static_cast<size_t>(i)] = dessine ? 0xFFFF : 0;
            m.plein = m.plein && dessine;
        }
        m.valide = true;
        m.transparent = transparent;
        m.texels = TuileTexels;
        m.table = TuileTableOmbrage;
        std::copy(coins, coins + 4, m.coins);
    }
    const uint16_t* pixels = m.pixels.data();
    const uint16_t* masque = m.masque.data();
    for (int32_t ligne = 0; ligne < d.hauteur; ++ligne, ecran += TuileLargeurEcran, pixels += N, masque += N) {
        // A tile with every texel drawn is copied row by row over the visible width, with no mask.
        if (m.plein) {
            std::memcpy(ecran, pixels, static_cast<size_t>(d.largeur) * sizeof *ecran);
            continue;
        }
        // The mask keeps the screen where it is 0, where `pixels` is also 0, and replaces the
        // pixel where it is 0xFFFF.
        for (int32_t x = 0; x < d.largeur; ++x) ecran[x] = static_cast<uint16_t>((ecran[x] & ~masque[x]) | pixels[x]);
    }
}

void Tuile_DecalageLignes(uint8_t* tuile, const uint8_t* decalages) {
    if (tuile == nullptr || decalages == nullptr) return;
    for (int32_t ligne = 0; ligne < N; ++ligne) {
        uint8_t* rangee = tuile + ligne * N * 3;
        // Rows are 144 bytes, and a left rotation by shift * 3 bytes moves whole pixels. A shift
        // byte of 50 rotates by 2 pixels.
        std::rotate(rangee, rangee + (decalages[ligne] % N) * 3, rangee + N * 3);
    }
}

void Tuile_AdditionSaturee(uint8_t* destination, const uint8_t* source, const uint8_t* courbe) {
    if (destination == nullptr || source == nullptr || courbe == nullptr) return;
    // An index of 32 or more never reads the curve. The value is looked up twice, first from
    // source, then from its own result.
    const auto lire = [courbe](uint32_t i) -> uint32_t { return i < 32 ? courbe[i] : 32; };
    for (int32_t i = 0; i < N * N * 3; ++i)
        destination[i] = static_cast<uint8_t>(std::min<uint32_t>(31, destination[i] + lire(lire(source[i]))));
}

void Pixels_Conversion24Vers555(const uint8_t* source, uint16_t* destination) {
    if (source == nullptr || destination == nullptr) return;
    // Red goes to bits 10..14, green to 5..9 and blue to 0..4. Bit 15 stays 0.
    for (int32_t i = 0; i < N * N; ++i, source += 3)
        destination[i] = static_cast<uint16_t>(source[0] << 10 | source[1] << 5 | source[2]);
}

void Tuile_Copie48(const uint16_t* source, uint16_t* destination, int32_t x, int32_t y) {
    if (source == nullptr || destination == nullptr) return;
    if (x < 0 || y < 0 || x >= LargeurEcran || y >= HauteurEcran) return;
    // A block past the right or bottom edge is cut there.
    const int32_t largeur = std::min(N, LargeurEcran - x), hauteur = std::min(N, HauteurEcran - y);
    for (int32_t ligne = 0; ligne < hauteur; ++ligne)
        std::memcpy(destination + static_cast<int64_t>(y + ligne) * LargeurEcran + x, source + ligne * N,
                    static_cast<size_t>(largeur) * 2);
}

void Pixel_AjoutRGB(uint16_t* image, int32_t x, int32_t y, int32_t r, int32_t g, int32_t b) {
    if (image == nullptr || x < 0 || y < 0 || x >= LargeurEcran || y >= HauteurEcran) return;
    uint16_t& p = image[static_cast<int64_t>(y) * LargeurEcran + x];
    // The added value is first kept in -31..31, then the sum in 0..31. A field of 28 with +10
    // gives 31, and with -40 gives 0.
    const auto champ = [](int32_t valeur, int32_t ajout) { return std::clamp(valeur + std::clamp(ajout, -31, 31), 0, 31); };
    const int32_t rouge = champ((p >> 10) & 31, r);
    const int32_t vert = champ((p >> 5) & 31, g);
    const int32_t bleu = champ(p & 31, b);
    // Bit 15 of the pixel is kept as it was.
    p = static_cast<uint16_t>((p & 0x8000) | rouge << 10 | vert << 5 | bleu);
}
