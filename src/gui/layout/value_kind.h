#pragma once
// The value kinds of layout attributes as data, for attribute tables that only check a value
// (the stand-ins' tables): each kind checks a text with its parser of value_parsers.h.

#include <string_view>

#include "util/types.h"

namespace gui {

class Root;

enum class ValueKind : u8 {
    Number,
    Boolean,
    Unsigned,
    NumberPair,
    UnsignedPair,
    Text,
    Color,
    ColorRgb,
    HorizontalAlign,
    VerticalAlign,
    AlignPair,
    CheckBoxVariant,
    Orientation,
    SplitMode,
    LengthOrPercent,
    AutoOrNumber,
    SizeList,
    BlendingMode,
    ImageFill,
    AutoSizing,
};

// Whether the text is a valid value of the kind (theme colours resolve through the root).
bool isValidValue(const Root* root, ValueKind kind, std::string_view text);

// One row of an element's attribute table.
struct AttributeSpec {
    std::string_view name;
    ValueKind kind;
};

}  // namespace gui
