// The virtual key of each SDL key: the number row by its place, so that a French keyboard (whose
// number row gives "&", "é", ... unshifted) types digits and Ctrl+digit groups as any other;
// letters as the layout names them.
#include <gtest/gtest.h>

#include "platform/interne.h"

namespace {

TEST(ToucheVirtuelle, LaRangeeDesChiffresParSaPlaceLesLettresParLaDisposition) {
    struct Cas {
        SDL_Scancode place;
        SDL_Keycode symbole;
        uint32_t attendu;
    };
    const Cas cas[] = {
        // AZERTY's number row, unshifted: & é " ' ( - è _ ç à
        {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'}, {SDL_SCANCODE_2, 0xE9, '2'},       {SDL_SCANCODE_3, SDLK_QUOTEDBL, '3'},
        {SDL_SCANCODE_4, SDLK_QUOTE, '4'},     {SDL_SCANCODE_5, SDLK_LEFTPAREN, '5'}, {SDL_SCANCODE_6, SDLK_MINUS, '6'},
        {SDL_SCANCODE_7, 0xE8, '7'},           {SDL_SCANCODE_8, SDLK_UNDERSCORE, '8'}, {SDL_SCANCODE_9, 0xE7, '9'},
        {SDL_SCANCODE_0, 0xE0, '0'},
        // QWERTY's, and the keypad's own codes.
        {SDL_SCANCODE_1, SDLK_1, '1'},         {SDL_SCANCODE_0, SDLK_0, '0'},         {SDL_SCANCODE_KP_5, SDLK_KP_5, 101},
        // AZERTY's letters where QWERTY has Q, W and the semicolon.
        {SDL_SCANCODE_Q, SDLK_a, 'A'},         {SDL_SCANCODE_W, SDLK_z, 'Z'},         {SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
        {SDL_SCANCODE_A, SDLK_q, 'Q'},         {SDL_SCANCODE_RETURN, SDLK_RETURN, 13}, {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
    };
    for (const Cas& c : cas) {
        SDL_Keysym k{};
        k.scancode = c.place;
        k.sym = c.symbole;
        EXPECT_EQ(plateforme::ToucheVirtuelle(k), c.attendu) << SDL_GetScancodeName(c.place) << " " << c.symbole;
    }
}

}  // namespace
