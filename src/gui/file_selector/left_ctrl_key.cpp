#include "gui/file_selector/left_ctrl_key.h"

#include <SDL.h>

namespace gui {

namespace {

Func<bool()>& replacedQuery() {
    static Func<bool()> query;
    return query;
}

}  // namespace

bool isLeftCtrlDown() {
    if (Func<bool()>& query = replacedQuery()) return query();
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return keys && SDL_SCANCODE_LCTRL < count && keys[SDL_SCANCODE_LCTRL] != 0;
}

void setLeftCtrlQuery(Func<bool()> query) { replacedQuery() = std::move(query); }

}  // namespace gui
