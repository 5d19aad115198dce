#include "gui/value_parsers.h"

#include "gui/color_text.h"
#include "gui/number_text.h"
#include "util/str/string_util.h"

namespace gui {

namespace {

template <class T, std::size_t N>
bool parseFloats(std::string_view text, T* out) {
    const std::vector<std::string_view> words = splitWords(text);
    if (words.size() != N) return false;
    float values[N];
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<float> value = readFloat(words[i]);
        if (!value) return false;
        values[i] = *value;
    }
    if constexpr (N == 2)
        *out = {values[0], values[1]};
    else
        *out = {values[0], values[1], values[2], values[3]};
    return true;
}

template <class E, std::size_t N>
bool parseName(std::string_view text, const std::string_view (&names)[N], E* out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            *out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

template <class E>
bool store(const std::optional<E>& value, E* out) {
    if (!value) return false;
    *out = *value;
    return true;
}

constexpr std::string_view kCheckBoxVariants[] = {"slider", "rectangle", "radio"};
constexpr std::string_view kFlowDirections[] = {"down", "right", "box_right"};
constexpr std::string_view kImageFills[] = {"cover", "contain", "stretch"};
constexpr std::string_view kOrientations[] = {"horizontal", "vertical"};
constexpr std::string_view kSplitModes[] = {"stretch", "manual"};

}  // namespace

bool parseNumber(const Root*, std::string_view text, float* out) { return store(readFloat(text), out); }

bool parseBool(const Root*, std::string_view text, bool* out) {
    if (text == "1" || text == "true") {
        *out = true;
        return true;
    }
    if (text == "0" || text == "false") {
        *out = false;
        return true;
    }
    return false;
}

bool parseUnsigned(const Root*, std::string_view text, u32* out) { return store(readUnsigned(text), out); }

bool parseNumberPair(const Root*, std::string_view text, Vec2f* out) { return parseFloats<Vec2f, 2>(text, out); }

bool parseNumberQuad(const Root*, std::string_view text, Vec4f* out) { return parseFloats<Vec4f, 4>(text, out); }

bool parseUnsignedPair(const Root*, std::string_view text, GenericVec::Vec2<u32>* out) {
    const std::vector<std::string_view> words = splitWords(text);
    if (words.size() != 2) return false;
    const std::optional<u32> first = readUnsigned(words[0]);
    const std::optional<u32> second = readUnsigned(words[1]);
    if (!first || !second) return false;
    *out = {*first, *second};
    return true;
}

bool parseText(const Root*, std::string_view text, std::string_view* out) {
    *out = text;
    return true;
}

bool parseColor(const Root* root, std::string_view text, Vec4f* out) {
    const Optional<Vec4f> color = colorFromText(root, text);
    if (!color) return false;
    *out = *color;
    return true;
}

bool parseColorRgb(const Root* root, std::string_view text, Vec3f* out) {
    const Optional<Vec4f> color = colorFromText(root, text);
    if (!color) return false;
    *out = {color->x, color->y, color->z};
    return true;
}

bool parseParentLength(const Root*, std::string_view text, ParentLength* out) {
    constexpr std::string_view kParent = "parent";
    if (text.starts_with(kParent)) {
        const std::string_view rest = trimBlanks(text.substr(kParent.size()));
        float offset = 0.0f;
        if (!rest.empty()) {
            // "parent-20", "parent + 5": a sign may stand apart from its digits.
            std::string_view number = rest;
            bool negative = false;
            if (number.front() == '+' || number.front() == '-') {
                negative = number.front() == '-';
                number = trimBlanks(number.substr(1));
                if (number.empty() || number.front() == '+' || number.front() == '-') return false;
            }
            const std::optional<float> value = readFloat(number);
            if (!value) return false;
            offset = negative ? -*value : *value;
        }
        *out = {offset, false};
        return true;
    }
    const std::optional<float> value = readFloat(text);
    if (!value) return false;
    *out = {*value, true};
    return true;
}

bool parseHorizontalAlign(const Root*, std::string_view text, AlignHoriz* out) {
    return store(alignHorizFromName(text), out);
}

bool parseVerticalAlign(const Root*, std::string_view text, AlignVert* out) {
    return store(alignVertFromName(text), out);
}

bool parseAlignPair(const Root*, std::string_view text, AlignPair* out) {
    const std::vector<std::string_view> words = splitWords(text);
    if (words.empty() || words.size() > 2) return false;
    const std::optional<AlignHoriz> horizontal = alignHorizFromName(words[0]);
    if (!horizontal) return false;
    out->horizontal = *horizontal;
    if (words.size() == 1) {
        out->vertical = AlignVert::Top;
        return true;
    }
    return store(alignVertFromName(words[1]), &out->vertical);
}

bool parseCheckBoxVariant(const Root*, std::string_view text, CheckBoxVariant* out) {
    return parseName(text, kCheckBoxVariants, out);
}

bool parseFlowDirection(const Root*, std::string_view text, FlowDirection* out) {
    return parseName(text, kFlowDirections, out);
}

bool parseFlowStretchMode(const Root*, std::string_view text, StretchMode* out) {
    return store(stretchModeFromName(text), out);
}

bool parseBlendingMode(const Root*, std::string_view text, visual::BlendingMode* out) {
    return store(visual::blendingModeFromName(text), out);
}

bool parseImageFill(const Root*, std::string_view text, ImageFill* out) { return parseName(text, kImageFills, out); }

bool parseAutoSizing(const Root*, std::string_view text, ImageAutoSizing* out) {
    if (text == "none") {
        *out = ImageAutoSizing::None;
    } else if (text == "width" || text == "true") {
        *out = ImageAutoSizing::Width;
    } else if (text == "height") {
        *out = ImageAutoSizing::Height;
    } else {
        return false;
    }
    return true;
}

bool parseOrientation(const Root*, std::string_view text, Orientation* out) {
    return parseName(text, kOrientations, out);
}

bool parseSplitMode(const Root*, std::string_view text, SplitMode* out) { return parseName(text, kSplitModes, out); }

bool parseLengthOrPercent(const Root*, std::string_view text, LengthOrPercent* out) {
    std::string_view number = trimBlanks(text);
    bool percent = false;
    if (!number.empty() && number.back() == '%') {
        percent = true;
        number.remove_suffix(1);
    }
    const std::optional<float> value = readFloat(number);
    if (!value) return false;
    *out = {percent, *value};
    return true;
}

bool parseAutoOrNumber(const Root*, std::string_view text, AutoOrNumber* out) {
    if (text == "auto") {
        *out = {true, 0.0f};
        return true;
    }
    const std::optional<float> value = readFloat(text);
    if (!value) return false;
    *out = {false, *value};
    return true;
}

bool parseSizeList(const Root*, std::string_view text, std::vector<SizeEntry>* out) {
    std::vector<SizeEntry> entries;
    for (const std::string& entry : str::split(text, ' ')) {
        if (entry == "auto") {
            entries.push_back({true, 1.0f});
            continue;
        }
        const std::optional<float> value = readFloat(entry);
        if (!value || entry.empty()) return false;
        entries.push_back({false, *value});
    }
    *out = std::move(entries);
    return true;
}

}  // namespace gui
