#include "gui/layout/value_kind.h"

#include "gui/value_parsers.h"

namespace gui {

namespace {

template <class T>
bool check(bool (*parser)(const Root*, std::string_view, T*), const Root* root, std::string_view text) {
    T value{};
    return parser(root, text, &value);
}

}  // namespace

bool isValidValue(const Root* root, ValueKind kind, std::string_view text) {
    switch (kind) {
        case ValueKind::Number: return check(parseNumber, root, text);
        case ValueKind::Boolean: return check(parseBool, root, text);
        case ValueKind::Unsigned: return check(parseUnsigned, root, text);
        case ValueKind::NumberPair: return check(parseNumberPair, root, text);
        case ValueKind::UnsignedPair: return check(parseUnsignedPair, root, text);
        case ValueKind::Text: return true;
        case ValueKind::Color: return check(parseColor, root, text);
        case ValueKind::ColorRgb: return check(parseColorRgb, root, text);
        case ValueKind::HorizontalAlign: return check(parseHorizontalAlign, root, text);
        case ValueKind::VerticalAlign: return check(parseVerticalAlign, root, text);
        case ValueKind::AlignPair: return check(parseAlignPair, root, text);
        case ValueKind::CheckBoxVariant: return check(parseCheckBoxVariant, root, text);
        case ValueKind::Orientation: return check(parseOrientation, root, text);
        case ValueKind::SplitMode: return check(parseSplitMode, root, text);
        case ValueKind::LengthOrPercent: return check(parseLengthOrPercent, root, text);
        case ValueKind::AutoOrNumber: return check(parseAutoOrNumber, root, text);
        case ValueKind::SizeList: return check(parseSizeList, root, text);
        case ValueKind::BlendingMode: return check(parseBlendingMode, root, text);
        case ValueKind::ImageFill: return check(parseImageFill, root, text);
        case ValueKind::AutoSizing: return check(parseAutoSizing, root, text);
    }
    return false;
}

}  // namespace gui
