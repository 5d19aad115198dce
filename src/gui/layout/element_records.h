#pragma once
// What layout files describe besides widgets and attributes: the items of dropdown lists, the
// options of radio buttons, the tabs of a tab bar and the headers, cells and styles of a table.
// The loader reads them from child elements and hands them to the element's widget.

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "gui/widgets/radio_option.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

class Texture;

namespace gui {

// The icon of a list item, and how the item shows in its list.
struct ItemIcon {
    Shared<Texture> texture{};
    std::optional<Vec3f> tint{};
    bool colored = false;
    // A group heading of the list, not a choice.
    bool header = false;
    // Run while the pointer is over the item's row in the open list.
    std::function<void()> onHover{};
};

// One "cell" of a "dropdown_list".
struct DropdownItem {
    std::string name;
    std::string text;
    // The text is a localisation key that the list translates when it shows the item.
    bool textIsKey = false;
    // The resource path the icon's texture was asked for (empty for none).
    std::string iconPath;
    ItemIcon icon;
};

// One "tab" of "tabs".
struct TabRecord {
    std::string name;
    // Localisation key of the tab button's label.
    std::string labelKey;
    std::string icon;
    float iconScale = 0.7f;
    // Localisation key of the button's hover hint.
    std::string tooltip;
};

// The four colours of a table "style"; a colour a style does not name is transparent black.
struct TableStyle {
    Vec4f background{};
    Vec4f verticalBorder{};
    Vec4f horizontalBorder{};
    Vec4f text{};
    friend bool operator==(const TableStyle&, const TableStyle&) = default;
};

// One "row" or "col" of a table.
struct TableHeader {
    std::string text;
    std::string tooltip;
    std::optional<TableStyle> style;
};

// One "cell" of a table: an integer, a float or a text (layout files give text only).
using TableValue = std::variant<i32, float, std::string>;

struct TableCell {
    u32 column = 0;
    u32 row = 0;
    TableValue value = 0;
    std::optional<TableStyle> style;
};

}  // namespace gui
