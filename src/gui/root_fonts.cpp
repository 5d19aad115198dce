// The root's fonts by name.

#include "gui/root.h"
#include "gui/root_state.h"
#include "util/error.h"
#include "util/text/font.h"

namespace gui {

void Root::setFonts(Font* const* fonts) {
    State& s = *state;
    s.fonts.clear();
    if (fonts) {
        for (Font* const* f = fonts; *f; ++f) s.fonts.push_back(*f);
    }
    s.fontsByName.clear();
    s.fontsByName.reserve(s.fonts.size());
    for (Font* font : s.fonts) s.fontsByName.try_emplace(std::string(font->name()), font);
}

Font* Root::findFontOrNull(std::string_view name) const {
    const auto it = state->fontsByName.find(name);
    return it == state->fontsByName.end() ? nullptr : it->second;
}

Font* Root::findFont(std::string_view name) const {
    if (Font* font = findFontOrNull(name)) return font;
    throwErrorText("Requested font \"{}\" not found", name);
}

Font* Root::defaultFont() const { return state->fonts.empty() ? nullptr : state->fonts.front(); }

}  // namespace gui
