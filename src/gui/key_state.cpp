#include "gui/key_state.h"

#include <SDL.h>

namespace gui {

namespace {

// One replaceable query per key, falling back to SDL's keyboard state.
struct HeldKeyQuery {
    SDL_Scancode scancode;
    Func<bool()> replaced;

    bool held() {
        if (replaced) return replaced();
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        return keys && scancode < count && keys[scancode] != 0;
    }
};

HeldKeyQuery& leftShift() {
    static HeldKeyQuery query{SDL_SCANCODE_LSHIFT, {}};
    return query;
}

HeldKeyQuery& leftCtrl() {
    static HeldKeyQuery query{SDL_SCANCODE_LCTRL, {}};
    return query;
}

}  // namespace

bool isLeftShiftDown() { return leftShift().held(); }
bool isLeftCtrlDown() { return leftCtrl().held(); }
void setLeftShiftQuery(Func<bool()> query) { leftShift().replaced = std::move(query); }
void setLeftCtrlQuery(Func<bool()> query) { leftCtrl().replaced = std::move(query); }

}  // namespace gui
