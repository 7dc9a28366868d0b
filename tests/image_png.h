// A PNG capture of the program read back as 8-bit RGB, for the tests that look at what was drawn.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct ImagePng {
    int largeur = 0, hauteur = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* Pixel(int x, int y) const { return &rgb[(static_cast<size_t>(y) * largeur + x) * 3]; }
};

// Empty (0 x 0) when the file cannot be read.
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
