#include "gui/popups/translated_text.h"

#include "gui/root.h"
#include "util/localisation.h"

namespace gui {

std::string translatedText(const Widget& widget, std::string_view key) {
    const Root* root = widget.root.get();
    if (const Localisation* localisation = root ? root->localisation() : nullptr) return localisation->translate(key);
    return std::string(key);
}

}  // namespace gui
