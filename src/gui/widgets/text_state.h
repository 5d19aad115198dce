#pragma once
// The text widget's private state. Included only by the widget's own sources.

#include <string>

#include "gui/widgets/text.h"
#include "util/text/text.h"

namespace gui {

struct Text::State {
    // The font asked for; null means the root's default.
    Font* font = nullptr;
    AlignHoriz horizontalAlign = AlignHoriz::Left;
    AlignVert verticalAlign = AlignVert::Top;
    uniqptr<::Text> textObject;
    u32 ptSize = 12;
    bool labelMode = true;
    Vec4f color{1.0f, 1.0f, 1.0f, 1.0f};
    bool shadowEnabled = false;
    float shadowOffset = 1.0f;
    Vec4f shadowColor{};
    bool vertical = false;
    bool ellipsis = false;
    u32 breakWidth = NoBreak;
    bool breakWidthAuto = false;
    float lineSpacing = 1.25f;
    std::string translationKey;
    // Kept with the widget so that they survive the text object's binding to another font.
    std::string shownText;
    bool uppercase = false;
    bool linearFilter = false;
};

}  // namespace gui
