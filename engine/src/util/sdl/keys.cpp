#include "util/sdl/keys.h"

#include <SDL.h>

namespace {

// Letters in the order of the program's key codes: keyboard rows, top to bottom.
constexpr char LetterRows[] = "qwertyuiopasdfghjklzxcvbnm";
constexpr u8 FirstLetterKey = 27;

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

u8 mouseButtonFromSdl(u8 sdlButton) {
    return sdlButton <= 3 ? sdlButton : 0;
}
