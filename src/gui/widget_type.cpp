#include "gui/widget_type.h"

#include <array>

namespace gui {

namespace {

constexpr std::array<const char*, 39> kNames = {
    "root",         "offscreen",   "buffered",      "rectangle",        "tree",           "scrollbox",
    "scrollbar",    "slider",      "drag",          "range_slider",     "image",          "text",
    "separator",    "progress_bar", "check_box",    "button",           "radio_buttons",  "controller_xy",
    "knob",         "loading",     "edit_box",      "split",            "flow",           "tabs",
    "grid",         "group_box",   "dropdown_list", "multiselect_list", "color_selector", "window",
    "empty",        "custom",      "context_menu",  "notification",     "bubble",         "dialog_box",
    "tooltip",      "graph",       "physical_window",
};

}  // namespace

const char* widgetTypeName(WidgetType type) {
    const auto index = static_cast<u32>(type);
    return index < kNames.size() ? kNames[index] : "undefined";
}

}  // namespace gui
