#include "gui/widgets/scroll_box_keys.h"

#include <SDL.h>

namespace gui {

namespace {

Func<bool()>& replacedQuery() {
    static Func<bool()> query;
    return query;
}

}  // namespace

bool isLeftShiftDown() {
    if (Func<bool()>& query = replacedQuery()) return query();
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return keys && SDL_SCANCODE_LSHIFT < count && keys[SDL_SCANCODE_LSHIFT] != 0;
}

void setLeftShiftQuery(Func<bool()> query) { replacedQuery() = std::move(query); }

}  // namespace gui
