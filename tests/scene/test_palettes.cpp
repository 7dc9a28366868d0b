/*
 * Tests the shading tables built from a 256-colour palette: 128 darkening steps of each entry, in
 * 5-5-5 form (Palette__Degrade2, TableCouleurs__Creation2) and in 5-6-5 form (Palette__Degrade,
 * TableCouleurs__Creation), stored step-major as table[step * 256 + index]. Lumiere___preparation
 * and Terrain__Chargement take a common stem, read its .pal and its .spr bank of 2304-byte tiles,
 * and build the 5-5-5 table. Termination throws FinProgramme, so a missing file's fatal exit can
 * be caught and its report read. TearDown frees whatever a test allocated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "../arbre_temporaire.h"
#include "../foundation/ecran_fixture.h"   // FinProgramme
#include "platform/plateforme.h"
#include "scene/palettes.h"

namespace {

// Packs 5-bit channels with red at bit 10, the layout of the 5-5-5 tables.
constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>(r << 10 | g << 5 | b); }

class Palettes : public ::testing::Test {
  protected:
    ArbreTemporaire arbre;
    // These are filled by Lumiere___preparation and owned by the test, so TearDown releases them
    // however far the test got.
    uint8_t* palette = nullptr;
    uint8_t* tuiles = nullptr;
    uint16_t* table = nullptr;

    void SetUp() override {
        Plateforme_Initialiser(OptionsPlateforme{});
        Plateforme_CrochetTerminer([](int code) { throw FinProgramme(code); });
    }
    void TearDown() override {
        delete[] palette;
        delete[] tuiles;
        // The table is an aligned pointer inside a larger block, so it goes through its own
        // release call rather than delete[].
        TableOmbrage__Liberation(table);
        Terrain__Liberation();
    }
    // A palette of `taille` bytes: entry 0 white, entry 1 (51, 102, 204), the others i, i, i.
    static std::string Palette(size_t taille) {
        std::string s;
        for (int i = 0; i < 256; ++i) {
            const int r = i == 0 ? 255 : i == 1 ? 51 : i;
            const int g = i == 0 ? 255 : i == 1 ? 102 : i;
            const int b = i == 0 ? 255 : i == 1 ? 204 : i;
            s += static_cast<char>(r);
            s += static_cast<char>(g);
            s += static_cast<char>(b);
        }
        // Shorter sizes cut the palette mid-table, and longer ones are padded with byte 7, which
        // the readers ignore past 768.
        s.resize(taille, '\x07');
        return s;
    }
    std::string Rapport() const { return arbre.Lire("Erreur.txt"); }
};

TEST_F(Palettes, GradientStepsHoldTheirShareOfTheColour) {
    uint16_t degrade[128];
    // Step i holds i/128 of the colour: 64/128 of 32 levels is 16, and 127/128 of 32 is 31.75,
    // truncated to 31.
    Palette__Degrade2(degrade, 255, 255, 255, 128.0f);
    EXPECT_EQ(degrade[0], 0);
    EXPECT_EQ(degrade[1], 0);   // 1/128 of 32 truncates to 0
    EXPECT_EQ(degrade[64], Rgb(16, 16, 16));
    EXPECT_EQ(degrade[127], Rgb(31, 31, 31));   // no step reaches the full colour
    // For (51, 102, 204), step 100 gives 5, 10, 20 and step 127 gives 6, 12, 25.
    Palette__Degrade2(degrade, 51, 102, 204, 128.0f);
    EXPECT_EQ(degrade[100], Rgb(5, 10, 20));
    EXPECT_EQ(degrade[127], Rgb(6, 12, 25));
    Palette__Degrade2(degrade, 255, 0, 0, 128.0f);
    EXPECT_EQ(degrade[127], Rgb(31, 0, 0));
}

// The 5-6-5 twin: green on 6 bits (64 steps, at most 63), red from bit 11.
TEST_F(Palettes, TheTwinGradientIsFiveSixFive) {
    const auto rgb565 = [](int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); };
    uint16_t degrade[128];
    Palette__Degrade(degrade, 255, 255, 255, 128.0f);
    EXPECT_EQ(degrade[0], 0);
    EXPECT_EQ(degrade[1], 0);
    EXPECT_EQ(degrade[2], rgb565(0, 1, 0));   // 2/128 of 64
    EXPECT_EQ(degrade[64], rgb565(16, 32, 16));
    EXPECT_EQ(degrade[127], rgb565(31, 63, 31));
    Palette__Degrade(degrade, 51, 102, 204, 128.0f);
    EXPECT_EQ(degrade[127], rgb565(6, 25, 25));
    const std::string couleurs = Palette(768);
    uint16_t* t = TableCouleurs__Creation(reinterpret_cast<const uint8_t*>(couleurs.data()));
    // The table is aligned to 512 bytes, one step row of 256 two-byte entries.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(t) % 512, 0u);
    // Entry 0 is white, so column 0 of rows 127 and 64 repeats the white gradient.
    EXPECT_EQ(t[127 * 256 + 0], rgb565(31, 63, 31));
    EXPECT_EQ(t[64 * 256 + 0], rgb565(16, 32, 16));
    TableOmbrage__Liberation(t);
}

TEST_F(Palettes, TableIsStepMajorAlignedAndFreedThroughItsOwnBlock) {
    const std::string couleurs = Palette(768);
    uint16_t* a = TableCouleurs__Creation2(reinterpret_cast<const uint8_t*>(couleurs.data()));
    uint8_t* blocA = TableOmbrageBrute;
    // Each creation takes a fresh raw block, and TableOmbrageBrute follows the newest one.
    uint16_t* b = TableCouleurs__Creation2(reinterpret_cast<const uint8_t*>(couleurs.data()));
    EXPECT_NE(TableOmbrageBrute, blocA);
    for (uint16_t* t : {a, b}) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(t) % 512, 0u);
        // Step 0 is black. Entry 128 is grey at half the range, so step 127 gives 15, while entry
        // 255 reaches 31.
        EXPECT_EQ(t[0], 0);
        EXPECT_EQ(t[127 * 256 + 0], Rgb(31, 31, 31));
        EXPECT_EQ(t[64 * 256 + 0], Rgb(16, 16, 16));
        EXPECT_EQ(t[100 * 256 + 1], Rgb(5, 10, 20));
        EXPECT_EQ(t[127 * 256 + 255], Rgb(31, 31, 31));
        EXPECT_EQ(t[127 * 256 + 128], Rgb(15, 15, 15));
    }
    // The older table frees its own block although a newer one was built since (ASan checks).
    TableOmbrage__Liberation(a);
    // Freeing the older table leaves the newer one's block recorded; only freeing the newer one
    // clears it.
    EXPECT_NE(TableOmbrageBrute, nullptr);
    TableOmbrage__Liberation(b);
    EXPECT_EQ(TableOmbrageBrute, nullptr);
}

TEST_F(Palettes, PreparationReadsThePaletteHeadAndTheRawBank) {
    std::string banque(2 * 2304, '\0');
    banque[0] = 3;
    // The bank holds two tiles, marked at the first byte of tile 0 and the last byte of tile 1, so
    // the whole bank must be read.
    banque[2304 + 2303] = 9;
    arbre.Ecrire("spredit/moteur/matiere1.pal", Palette(800));   // read for its first 768 bytes only
    arbre.Ecrire("spredit/moteur/matiere1.spr", banque);
    // The stem gets .pal and .spr appended, and the count of 2 sets the bank at 2 * 2304 bytes.
    uint16_t* rendu = Lumiere___preparation(&palette, &tuiles, &table, "..\\spredit\\moteur\\matiere1", 2);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(rendu, table);
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
    // Byte 3 is entry 1's red, 51, and byte 767 is entry 255's blue.
    EXPECT_EQ(palette[3], 51);
    EXPECT_EQ(palette[767], 255);
    EXPECT_EQ(tuiles[0], 3);
    EXPECT_EQ(tuiles[2304 + 2303], 9);
    // The returned table is the 5-5-5 kind: step 100 of entry 1 matches Palette__Degrade2.
    EXPECT_EQ(table[100 * 256 + 1], Rgb(5, 10, 20));
}

TEST_F(Palettes, ShortPaletteAsksAndReadsAsBlackShortBankIsZeroed) {
    arbre.Ecrire("jeu/set.pal", Palette(300));
    arbre.Ecrire("jeu/set.spr", std::string(100, '\x05'));
    // A short palette is reported but is not fatal, so no FinProgramme is expected.
    Lumiere___preparation(&palette, &tuiles, &table, "..\\jeu\\set", 3);
    EXPECT_EQ(Rapport(), "Lumiere___preparation: Erreur de lecture : ..\\jeu\\set.pal, 768 octets attendus");
    EXPECT_EQ(palette[299], 99);   // 300 bytes came: entry 99's blue
    EXPECT_EQ(palette[300], 0);
    EXPECT_EQ(table[127 * 256 + 200], 0);   // an entry past the read is black
    EXPECT_EQ(tuiles[99], 5);
    EXPECT_EQ(tuiles[100], 0);
    // The bank is sized for three tiles: the 100 bytes read land first and the rest is zero.
    EXPECT_EQ(tuiles[3 * 2304 - 1], 0);
}

TEST_F(Palettes, MissingFileIsFatal) {
    struct Cas { bool pal, spr; const char* rapport; };
    for (const Cas& c : {Cas{false, true, "Lumiere___preparation: fichier non trouvé : ..\\jeu\\set.pal"},
                         Cas{true, false, "Lumiere___preparation: fichier non trouvé : ..\\jeu\\set.spr"}}) {
        // The folder and the report are cleared each round, so one case's files cannot satisfy the
        // next.
        std::filesystem::remove_all(arbre.Racine() / "jeu");
        std::filesystem::remove(arbre.Racine() / "Erreur.txt");
        if (c.pal) arbre.Ecrire("jeu/set.pal", Palette(768));
        if (c.spr) arbre.Ecrire("jeu/set.spr", std::string(2304, '\x01'));
        int code = -1;
        try {
            Terrain__Chargement("..\\jeu\\set", 1);
        } catch (const FinProgramme& f) {
            code = f.code;
        }
        EXPECT_EQ(code, 1);
        EXPECT_EQ(Rapport(), c.rapport);
        // The fatal exit leaves no table behind.
        EXPECT_EQ(TerrainTableOmbrage, nullptr);
    }
}

TEST_F(Palettes, SceneSetIsLoadedAndFreed) {
    arbre.Ecrire("jeu/set.pal", Palette(768));
    arbre.Ecrire("jeu/set.spr", std::string(4 * 2304, '\x02'));
    Terrain__Chargement("..\\jeu\\set", 4);
    ASSERT_NE(TerrainTableOmbrage, nullptr);
    EXPECT_EQ(TerrainNombreTuiles, 4);
    EXPECT_EQ(TerrainTuiles[4 * 2304 - 1], 2);
    Terrain__Chargement("..\\jeu\\set", 4);   // a second scene start frees the first set
    // Releasing clears both the tiles and the table pointers.
    Terrain__Liberation();
    EXPECT_EQ(TerrainTuiles, nullptr);
    EXPECT_EQ(TerrainTableOmbrage, nullptr);
}

}  // namespace

namespace {

// The sample game's terrain set: whole, and its opaque tiles hold no transparent index.
TEST_F(Palettes, SampleTerrainSetIsWhole) {
    // The sample data lives outside the temporary tree, under a directory the build passes in.
    const std::filesystem::path dossier = std::filesystem::path(MORVANE_JEU_DIR) / "spredit" / "moteur";
    ASSERT_EQ(std::filesystem::file_size(dossier / "matiere1.pal"), 768u);
    ASSERT_EQ(std::filesystem::file_size(dossier / "matiere1.spr"), 676u * 2304u);
    // An absolute stem is accepted as well as the relative backslash form.
    Terrain__Chargement((dossier / "matiere1").string().c_str(), 676);
    EXPECT_FALSE(arbre.Existe("Erreur.txt")) << Rapport();
    for (int n : {1, 5, 24, 75, 81, 128, 283, 336, 387, 390, 677}) {
        // Tile numbers from 390 on sit two places lower in the bank, so 677 reads bank tile 675,
        // the last of 676.
        const int banque = n >= 390 ? n - 2 : n;
        const uint8_t* tuile = TerrainTuiles + banque * 2304;
        // Index 0 must not appear in any of these tiles.
        EXPECT_EQ(std::count(tuile, tuile + 2304, 0), 0) << n;
    }
    // At full step, the first tile's first index does not shade to black.
    EXPECT_NE(TerrainTableOmbrage[127 * 256 + TerrainTuiles[0]], 0);
}

}  // namespace
