#pragma once
// visual::buildTextSettingsPanel: the controls that edit one TextAppearance (text, colour, font,
// alignment, background, shadow, outline and, when asked, the size multiplier), loaded into the
// owner's container. Every edit is written into the record, then reported through on_change.

#include <string_view>

#include "util/types.h"

namespace gui {
struct LayoutContract;
class Widget;
}  // namespace gui

namespace visual {

class TextAppearance;

inline constexpr std::string_view TextSettingsLayout = "layouts/settings_text.xml";

struct TextSettingsPanelOptions {
    Weak<gui::Widget> parent;
    bool show_size = false;
    Func<void()> on_change;
};

// The record must outlive the widgets: the four sliders hold it without a scope, the other
// controls through the record's `watchers`. Raises when the parent is gone and "Cannot fetch
// element {}" when the layout lacks a widget (what was built stays in the parent).
void buildTextSettingsPanel(TextAppearance& appearance, TextSettingsPanelOptions options);

gui::LayoutContract textSettingsLayoutContract();

}  // namespace visual
