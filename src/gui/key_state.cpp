#include "gui/key_state.h"

#include <SDL.h>

#include "util/sdl/keys.h"

namespace gui {

namespace {

// The left modifier keys of the scancode table.
constexpr Key LeftShiftKey = 72;
constexpr Key LeftCtrlKey = 73;

// One replaceable query per modifier, falling back to the keyboard state.
struct HeldKeyQuery {
    Key key;
    Func<bool()> replaced;

    bool held() { return replaced ? replaced() : isKeyDown(key); }
};

HeldKeyQuery& leftShift() {
    static HeldKeyQuery query{LeftShiftKey, {}};
    return query;
}

HeldKeyQuery& leftCtrl() {
    static HeldKeyQuery query{LeftCtrlKey, {}};
    return query;
}

}  // namespace

bool isKeyDown(Key key) {
    const i32 scancode = keyToScancode(key);
    if (scancode == SDL_SCANCODE_UNKNOWN) return false;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return keys && scancode < count && keys[scancode] != 0;
}

bool isLeftShiftDown() { return leftShift().held(); }
bool isLeftCtrlDown() { return leftCtrl().held(); }
void setLeftShiftQuery(Func<bool()> query) { leftShift().replaced = std::move(query); }
void setLeftCtrlQuery(Func<bool()> query) { leftCtrl().replaced = std::move(query); }

}  // namespace gui
