// A PNG written by the program's captures, read back as RGB for the tests that look at what it drew.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct ImagePng {
    int largeur = 0, hauteur = 0;
    std::vector<uint8_t> rgb;
    // The pixel's three channels; null outside the image.
    const uint8_t* Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= largeur || y >= hauteur) return nullptr;
        return &rgb[(static_cast<size_t>(y) * largeur + x) * 3];
    }
};

// An empty image when the file cannot be read.
inline ImagePng LirePng(const std::string& chemin) {
    ImagePng i;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, chemin.c_str())) return i;
    png.format = PNG_FORMAT_RGB;
    i.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, i.rgb.data(), 0, nullptr)) return ImagePng{};
    i.largeur = static_cast<int>(png.width);
    i.hauteur = static_cast<int>(png.height);
    return i;
}
