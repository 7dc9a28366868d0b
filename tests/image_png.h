// A PNG capture of the program read back as 8-bit RGB, for the tests that look at what was drawn.
#pragma once

#include <png.h>

#include <cstdint>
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

// Empty (0 x 0) when the file cannot be read.
inline ImagePng LirePng(const std::string& chemin) {
    ImagePng i;
    i.Lire(chemin);
    return i;
}
