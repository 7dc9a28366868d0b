/*
 * Draws the portraits of sections, regiments and reserves in the army screen. Each one goes
 * through Portrait, which draws the picture, the frame and the class symbol. It also draws the
 * average experience, the unit count and three 24-pixel bars scaled by Barre. The bars come from
 * the totals in a SommesUnites. The number helpers draw digit sprites right-aligned or
 * left-aligned, and the bars are written straight into the back buffer.
 */
#include "campaign/armee.h"
#include "foundation/ecran.h"
#include "foundation/objetsgfx.h"
#include "foundation/texte.h"

namespace {

constexpr int OBJET_CHIFFRES = 645;
constexpr int OBJET_PORTRAITS = 646;
constexpr int OBJET_CADRE = 692;
constexpr int OBJET_SYMBOLES = 693;

int32_t Barre(int64_t valeur, int64_t diviseur) {
    if (diviseur < 1) return 0;
    // Scaled to at most 24 pixels in 64 bits: 30 of 120 gives 6. A divisor below 1 gives an empty
    // bar.
    int64_t b = valeur * 24 / diviseur;
    return static_cast<int32_t>(b < 0 ? 0 : b > 24 ? 24 : b);
}

void Portrait(int32_t x, int32_t y, int32_t frame, int32_t symbole, const SommesUnites& s, int32_t nombre) {
    Sprite__Affiche(OBJET_PORTRAITS, x, y, frame);
    Sprite__Affiche(OBJET_CADRE, x + 32, y, 0);
    Sprite__Affiche(OBJET_SYMBOLES, x + 32, y + 14, symbole);
    // The experience beside the class sign while one digit holds it; a longer number would run over
    // the sign and its frame, so it stands under them, on the count's row, to the same right edge.
    const int64_t experience = nombre > 0 ? s.experience / nombre : 0;
    AfficherNombre(x + 63, experience > -10 && experience < 10 ? y + 14 : y + 24, static_cast<int32_t>(experience));
    AfficherNombreGauche(x + 1, y + 24, nombre);
    TracerLigneHorizontale(x + 36, y + 4, Barre(s.sante, s.santeMaximum), 0x7C00);
    TracerLigneHorizontale(x + 36, y + 7, Barre(s.mana, s.manaMaximum), 0x03E0);
    // Morale is measured against 10 per unit, so an average morale of 10 fills the bar; with no
    // units the bar stays empty.
    TracerLigneHorizontale(x + 36, y + 10, Barre(s.moral, int64_t{nombre} * 10), 0x001F);
}

}  // namespace

void Section__afficherPortrait(const Section* section, int32_t x, int32_t y) {
    if (section == nullptr) return;
    // When there is no catalogue, or the type index is out of range, the portrait falls back to
    // frame 0 and symbol 0.
    const TypeSection* t = Catalogue && section->typeSection >= 0 && section->typeSection < Catalogue->nombreTypesSections
                               ? &Catalogue->typesSections[section->typeSection]
                               : nullptr;
    Portrait(x, y, t ? t->frame : 0, t ? t->symbole : 0, section->sommes, section->unites.nombre);
}

void Section__afficher(const Section* section, int32_t x, int32_t y) {
    if (section == nullptr) return;
    Section__afficherPortrait(section, x, y);
    Texte__AfficheAligne16(x + 74, y + 17, 255, 255, 255, 0, 2, section->nom.c_str());
}

void Regiment__afficher(const Regiment* regiment, int32_t x, int32_t y) {
    // A regiment without sections draws nothing.
    if (regiment == nullptr || regiment->sections.nombre == 0) return;
    Portrait(x, y, regiment->frame, regiment->symbole, regiment->sommes, regiment->nbUnites);
}

void Reserve__afficher(const Reserve* reserve, int32_t x, int32_t y) {
    if (reserve == nullptr) return;
    const TypeUnite* t = Catalogue && reserve->typeUnite >= 0 && reserve->typeUnite < Catalogue->nombreTypesUnites
                             ? &Catalogue->typesUnites[reserve->typeUnite]
                             : nullptr;
    Portrait(x, y, t ? t->frame : 0, t ? t->symbole : 0, reserve->sommes, reserve->unites.nombre);
}

void AfficherNombre(int32_t x, int32_t y, int32_t n) {
    // Only the magnitude is drawn, widened first so that negating INT32_MIN cannot overflow.
    int64_t reste = n < 0 ? -int64_t{n} : n;
    do {
        // Digits go right to left, 4 pixels apart, ending 5 pixels left of x: for 305, the 5 is
        // drawn at x-5, the 0 at x-9 and the 3 at x-13. The do-while loop draws a single 0 for
        // zero.
        Sprite__Affiche(OBJET_CHIFFRES, x - 5, y, static_cast<int>(reste % 10));
        x -= 4;
        reste /= 10;
    } while (reste != 0);
}

void AfficherNombreGauche(int32_t x, int32_t y, int32_t n) {
    int64_t reste = n < 0 ? -int64_t{n} : n;
    do {
        // Moves x 4 pixels right for each digit, so the right-aligned draw starts near the given
        // x: for 305, the digits land at x-1, x+3 and x+7.
        x += 4;
        reste /= 10;
    } while (reste != 0);
    AfficherNombre(x, y, n);
}

void TracerLigneHorizontale(int32_t x, int32_t y, int32_t longueur, uint16_t couleur) {
    // Clipped to the back buffer.
    if (EcranTampon == nullptr || longueur <= 0 || y < 0 || y >= HauteurEcran) return;
    // Negative x starts at column 0 and the end stops at the screen width; a line fully off screen
    // writes nothing.
    int32_t debut = x < 0 ? 0 : x;
    int32_t fin = x + longueur > LargeurEcran ? LargeurEcran : x + longueur;
    for (int32_t i = debut; i < fin; ++i) EcranTampon[static_cast<int64_t>(y) * LargeurEcran + i] = couleur;
}
