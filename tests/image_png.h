// A PNG capture of the program read back as 8-bit RGB, for the tests that look at what was drawn.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct ImagePng {
    int largeur = 0, hauteur = 0;
    std::vector<uint8_t> rgb;   // 3 bytes a pixel, row by row

    bool Lire(const std::string& chemin) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, chemin.c_str())) return false;
        image.format = PNG_FORMAT_RGB;
        rgb.assign(PNG_IMAGE_SIZE(image), 0);
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
            png_image_free(&image);
            *this = ImagePng{};
            return false;
        }
        largeur = static_cast<int>(image.width);
        hauteur = static_cast<int>(image.height);
        return true;
    }
    // The pixel's three channels; null outside the image.
    const uint8_t* Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= largeur || y >= hauteur) return nullptr;
        return &rgb[(static_cast<size_t>(y) * largeur + x) * 3];
    }
    // The pixels of the rectangle [x0, x1) x [y0, y1) for which test(r, g, b) holds.
    template <class F>
    int Compter(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0 < 0 ? 0 : y0; y < y1 && y < hauteur; ++y)
            for (int x = x0 < 0 ? 0 : x0; x < x1 && x < largeur; ++x) {
                const uint8_t* p = Pixel(x, y);
                n += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
};

// Whether the last 16 columns of the capture, from its top down to row `bas` (above the lower
// panel), are drawn as the view beside them: no black pixel, and each channel's mean within
// `ecart` of the 16 columns left of them. "" when so, else what differs.
inline std::string BordDroitDessine(const ImagePng& i, int bas, double ecart = 40) {
    const int x = i.largeur - 16;
    if (x < 16 || bas > i.hauteur) return "capture too small";
    const int noirs = i.Compter(x, 0, i.largeur, bas, [](int r, int g, int b) { return r < 8 && g < 8 && b < 8; });
    if (noirs > 0) return std::to_string(noirs) + " black pixels in the last 16 columns";
    for (int c = 0; c < 3; ++c) {
        double bord = 0, vue = 0;
        for (int y = 0; y < bas; ++y)
            for (int k = 0; k < 16; ++k) {
                bord += i.Pixel(x + k, y)[c];
                vue += i.Pixel(x - 16 + k, y)[c];
            }
        bord /= 16.0 * bas;
        vue /= 16.0 * bas;
        if (bord - vue > ecart || vue - bord > ecart)
            return "channel " + std::to_string(c) + ": " + std::to_string(bord) + " in the last columns, " +
                   std::to_string(vue) + " beside them";
    }
    return "";
}

// Empty (0 x 0) when the file cannot be read.
inline ImagePng LirePng(const std::string& chemin) {
    ImagePng i;
    i.Lire(chemin);
    return i;
}

// Whether two 640 x 480 captures show the same box: the box's rectangle alike in nine pixels of ten
// (a question over another page, or the page alone, differ far more).
inline bool MemeBoite(const ImagePng& a, const ImagePng& b) {
    if (a.largeur != 640 || b.largeur != 640) return false;
    int memes = 0, tous = 0;
    for (int y = 157; y < 157 + 166; ++y)
        for (int x = 96; x < 96 + 448; ++x, ++tous) memes += std::memcmp(a.Pixel(x, y), b.Pixel(x, y), 3) == 0;
    return memes * 10 > tous * 9;
}
