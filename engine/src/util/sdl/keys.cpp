#include "util/sdl/keys.h"

#include <SDL.h>

#include <array>

namespace {

// Letters in the order of the program's key codes: keyboard rows, top to bottom.
constexpr char LetterRows[] = "qwertyuiopasdfghjklzxcvbnm";
constexpr u8 FirstLetterKey = 27;

// Scancodes by key, in the order of the program's key codes.
constexpr std::array<SDL_Scancode, 75> ScancodeOfKey = {
    SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_ESCAPE,
    SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5, SDL_SCANCODE_F6,
    SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9, SDL_SCANCODE_F10, SDL_SCANCODE_F11, SDL_SCANCODE_F12,
    SDL_SCANCODE_0, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
    SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9,
    SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_BACKSPACE,
    SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T,
    SDL_SCANCODE_Y, SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O, SDL_SCANCODE_P,
    SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_G,
    SDL_SCANCODE_H, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L,
    SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B, SDL_SCANCODE_N, SDL_SCANCODE_M,
    SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH, SDL_SCANCODE_BACKSLASH,
    SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN,
    SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_INSERT, SDL_SCANCODE_DELETE, SDL_SCANCODE_HOME, SDL_SCANCODE_END,
    SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_TAB,
    SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE,
    SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_LGUI,
};

}  // namespace

u8 keyFromKeycode(i32 sdlKeycode) {
    const SDL_Keycode key = sdlKeycode;
    if (key >= SDLK_a && key <= SDLK_z) {
        for (u8 i = 0; LetterRows[i]; ++i) {
            if (LetterRows[i] == key) return static_cast<u8>(FirstLetterKey + i);
        }
    }
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<u8>(14 + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<u8>(2 + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE: return 1;
        case SDLK_MINUS: return 24;
        case SDLK_EQUALS: return 25;
        case SDLK_BACKSPACE: return 26;
        case SDLK_COMMA: return 53;
        case SDLK_PERIOD: return 54;
        case SDLK_SLASH: return 55;
        case SDLK_BACKSLASH: return 56;
        case SDLK_SPACE: return 57;
        case SDLK_RETURN: return 58;
        case SDLK_UP: return 59;
        case SDLK_DOWN: return 60;
        case SDLK_LEFT: return 61;
        case SDLK_RIGHT: return 62;
        case SDLK_INSERT: return 63;
        case SDLK_DELETE: return 64;
        case SDLK_HOME: return 65;
        case SDLK_END: return 66;
        case SDLK_PAGEUP: return 67;
        case SDLK_PAGEDOWN: return 68;
        case SDLK_TAB: return 69;
        case SDLK_SEMICOLON: return 70;
        case SDLK_QUOTE: return 71;
        default: return 0;
    }
}

i32 keyToScancode(u8 key) {
    return key < ScancodeOfKey.size() ? ScancodeOfKey[key] : SDL_SCANCODE_UNKNOWN;
}

u8 keyAtPosition(u8 key) {
    return keyFromKeycode(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(keyToScancode(key))));
}

u8 mouseButtonFromSdl(u8 sdlButton) {
    return sdlButton <= 3 ? sdlButton : 0;
}
