// Whether a capture of the program shows a given text at its place: the test draws the same call
// with the game's own fonts (the sprite font from the tree the program ran in, the window's
// fonts) and compares the pixels it draws for sure. Needs a headless window (FenetreJeu) and,
// for the sprite font, the tree's graphic objects (PolicesDuJeu).
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/ecran.h"
#include "foundation/objetsgfx.h"
#include "foundation/sprites.h"
#include "foundation/texte.h"
#include "platform/blitter.h"

// A capture in the game's 5-5-5 pixels (the PNG writer spreads each 5-bit channel over 8 bits).
struct Capture {
    int largeur = 0, hauteur = 0;
    std::vector<uint16_t> pixels;
};

inline Capture LireCapture(const std::filesystem::path& chemin) {
    Capture c;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, chemin.c_str())) return c;
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return c;
    c.largeur = static_cast<int>(png.width);
    c.hauteur = static_cast<int>(png.height);
    c.pixels.resize(static_cast<size_t>(c.largeur) * static_cast<size_t>(c.hauteur));
    for (size_t i = 0; i < c.pixels.size(); ++i)
        c.pixels[i] = static_cast<uint16_t>((rgb[3 * i] >> 3) << 10 | (rgb[3 * i + 1] >> 3) << 5 | rgb[3 * i + 2] >> 3);
    return c;
}

// The tree's graphic objects (the sprite font among them), read from its "bin" folder, which
// stays the working folder while the object lives: the sprites load when first drawn.
class PolicesDuJeu {
  public:
    explicit PolicesDuJeu(const std::filesystem::path& racine) : ancien_(std::filesystem::current_path()) {
        std::filesystem::current_path(racine / "bin");
        pret_ = SprDll_Init(12, BLITTER_FORMAT_555, nullptr) == 0;
        if (pret_) CreationDeLalIsteDesObjetsGfx();
    }
    ~PolicesDuJeu() {
        if (pret_) ObjetsGfx_Liberation();
        std::error_code e;
        std::filesystem::current_path(ancien_, e);
    }
    PolicesDuJeu(const PolicesDuJeu&) = delete;
    PolicesDuJeu& operator=(const PolicesDuJeu&) = delete;
    bool Pret() const { return pret_; }

  private:
    std::filesystem::path ancien_;
    bool pret_ = false;
};

// The share of the text's sure pixels that the capture shows, 0 when the call draws fewer than
// 20 of them. `dessin` is drawn on a black and on a white back buffer, in two text colours (and in
// each of the window's fonts, the best kept, for the calls that use the current one). Pixels
// drawn the same whatever the background and the colour (the sprite font, a text's black shadow)
// must be those of the capture; pixels drawn solid in the text colour must all be one colour in
// the capture, which the text's gaps are not.
inline double PartMontree(const Capture& c, const std::function<void()>& dessin) {
    if (c.largeur != LargeurEcran || c.hauteur != HauteurEcran || EcranTampon == nullptr) return 0;
    const size_t n = c.pixels.size();
    auto rendu = [&](uint16_t fond, uint32_t couleur) {
        std::fill(EcranTampon, EcranTampon + n, fond);
        EcranDestination.clipGauche = EcranDestination.clipHaut = 0;
        EcranDestination.clipDroite = LargeurEcran;
        EcranDestination.clipBas = HauteurEcran;
        Texte__Couleur(couleur);
        dessin();
        return std::vector<uint16_t>(EcranTampon, EcranTampon + n);
    };
    double meilleure = 0;
    std::vector<uint16_t> premier;
    for (int police = 0; police < 6; ++police) {
        Texte__ChoixFonte(police);
        // Red and blue (0x00BBGGRR), each on black and on white.
        const auto r0 = rendu(0x0000, 0x0000FF);
        // A call that does not draw in the current font draws the same in every one.
        if (police == 0) premier = r0;
        else if (r0 == premier) break;
        const auto r1 = rendu(0x7FFF, 0x0000FF);
        const auto b0 = rendu(0x0000, 0xFF0000), b1 = rendu(0x7FFF, 0xFF0000);
        size_t fixes = 0, fixesVus = 0;
        std::vector<size_t> teintes, trous;
        int x0 = LargeurEcran, y0 = HauteurEcran, x1 = -1, y1 = -1;
        for (size_t i = 0; i < n; ++i) {
            const bool trace = r0[i] != 0x0000 || r1[i] != 0x7FFF;
            if (!trace) continue;
            const int x = static_cast<int>(i % static_cast<size_t>(LargeurEcran)), y = static_cast<int>(i / static_cast<size_t>(LargeurEcran));
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            if (r0[i] == r1[i] && r0[i] == b0[i] && r0[i] == b1[i]) {
                ++fixes;
                fixesVus += c.pixels[i] == r0[i];
            } else if (r0[i] == 0x7C00 && r1[i] == 0x7C00 && b0[i] == 0x001F && b1[i] == 0x001F) {
                teintes.push_back(i);
            }
        }
        // The gaps: pixels of the text's box that it leaves as they are.
        for (int y = std::max(y0, 0); y <= y1; ++y)
            for (int x = std::max(x0, 0); x <= x1; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(LargeurEcran) + static_cast<size_t>(x);
                if (r0[i] == 0x0000 && r1[i] == 0x7FFF) trous.push_back(i);
            }
        size_t teintesVues = 0;
        if (!teintes.empty()) {
            std::map<uint16_t, size_t> couleurs;
            for (size_t i : teintes) ++couleurs[c.pixels[i]];
            const auto dominante = std::max_element(couleurs.begin(), couleurs.end(),
                                                    [](const auto& a, const auto& b) { return a.second < b.second; });
            size_t trousPareils = 0;
            for (size_t i : trous) trousPareils += c.pixels[i] == dominante->first;
            if (trousPareils * 2 < trous.size()) teintesVues = dominante->second;
        }
        const size_t total = fixes + teintes.size();
        if (total >= 20) meilleure = std::max(meilleure, static_cast<double>(fixesVus + teintesVues) / static_cast<double>(total));
    }
    return meilleure;
}
