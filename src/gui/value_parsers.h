#pragma once
// The value kinds of layout attributes. Each parser takes the tree's root (only the colour
// parsers use it, for theme names; it may be null), the attribute text and the result, and
// returns whether the text is valid. The result is written only when it is (parseAlignPair may
// have written the horizontal part before it refuses the vertical word). The parsers neither
// throw nor log, except the theme lookup of a "~" colour; the attribute handlers warn about a
// refused value.
//
// Numbers are read strictly and without regard to the locale: the whole text must be the
// number (blanks around it allowed), it must be finite, and an unsigned number has no minus
// sign. "30px", "nan", "7.9" as an unsigned and "-1" as an unsigned are refused.

#include <string_view>
#include <vector>

#include "gui/blending_mode.h"
#include "gui/layout_enums.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

class Root;

// `fixed`: value is a length. Otherwise the size follows the parent and value is the offset.
struct ParentLength {
    float value = 0.0f;
    bool fixed = false;
};

// value as written: fifty per cent is 50.
struct LengthOrPercent {
    bool percent = false;
    float value = 0.0f;
};

struct AutoOrNumber {
    bool isAuto = false;
    float value = 0.0f;  // 0 for "auto"
};

struct SizeEntry {
    bool isAuto = false;
    float value = 0.0f;  // 1 for "auto"

    friend bool operator==(const SizeEntry&, const SizeEntry&) = default;
};

struct AlignPair {
    AlignHoriz horizontal = AlignHoriz::Left;
    AlignVert vertical = AlignVert::Top;
};

// One number.
bool parseNumber(const Root* root, std::string_view text, float* out);
// Exactly "1" or "true", "0" or "false".
bool parseBool(const Root* root, std::string_view text, bool* out);
// One unsigned 32-bit number.
bool parseUnsigned(const Root* root, std::string_view text, u32* out);
// Two numbers separated by blanks.
bool parseNumberPair(const Root* root, std::string_view text, Vec2f* out);
// Four numbers separated by blanks, in the order written.
bool parseNumberQuad(const Root* root, std::string_view text, Vec4f* out);
// Two unsigned numbers separated by blanks.
bool parseUnsignedPair(const Root* root, std::string_view text, GenericVec::Vec2<u32>* out);
// Any text; the result views the attribute text itself.
bool parseText(const Root* root, std::string_view text, std::string_view* out);
// The colour syntax of color_text.h.
bool parseColor(const Root* root, std::string_view text, Vec4f* out);
// The same, alpha dropped.
bool parseColorRgb(const Root* root, std::string_view text, Vec3f* out);
// A number (fixed), or "parent" followed by an optional signed number (blanks allowed between).
bool parseParentLength(const Root* root, std::string_view text, ParentLength* out);
bool parseHorizontalAlign(const Root* root, std::string_view text, AlignHoriz* out);
bool parseVerticalAlign(const Root* root, std::string_view text, AlignVert* out);
// A horizontal word, optionally followed by a vertical word (top when absent).
bool parseAlignPair(const Root* root, std::string_view text, AlignPair* out);
// "slider", "rectangle", "radio".
bool parseCheckBoxVariant(const Root* root, std::string_view text, CheckBoxVariant* out);
// "down", "right", "box_right".
bool parseFlowDirection(const Root* root, std::string_view text, FlowDirection* out);
bool parseFlowStretchMode(const Root* root, std::string_view text, StretchMode* out);
bool parseBlendingMode(const Root* root, std::string_view text, visual::BlendingMode* out);
// "cover", "contain", "stretch".
bool parseImageFill(const Root* root, std::string_view text, ImageFill* out);
// "none", "width" or "true", "height".
bool parseAutoSizing(const Root* root, std::string_view text, ImageAutoSizing* out);
// "horizontal", "vertical".
bool parseOrientation(const Root* root, std::string_view text, Orientation* out);
// "stretch", "manual".
bool parseSplitMode(const Root* root, std::string_view text, SplitMode* out);
// A number, optionally followed by "%" (blanks allowed between).
bool parseLengthOrPercent(const Root* root, std::string_view text, LengthOrPercent* out);
// "auto" or a number.
bool parseAutoOrNumber(const Root* root, std::string_view text, AutoOrNumber* out);
// Entries separated by single spaces, each "auto" or a number; a trailing space is ignored, an
// empty text gives an empty list. The list is replaced only when every entry is valid.
bool parseSizeList(const Root* root, std::string_view text, std::vector<SizeEntry>* out);

}  // namespace gui
