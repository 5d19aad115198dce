#include "visual/fill_types.h"

#include <array>

namespace visual {

namespace {

// Indexed by value; the empty entries have no name.
constexpr std::array<std::string_view, 8> FillNames{
    "", "none", "solid", "striped", "striped_horiz", "striped_vert", "dotted", "honeycomb"};
constexpr std::array<std::string_view, 4> BottomNames{"standard", "sharp", "outline", "outline_sharp"};

template <class Enum, std::size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, Enum type) {
    const auto index = static_cast<std::size_t>(static_cast<i32>(type));
    return index < N ? names[index] : std::string_view{};
}

template <class Enum, std::size_t N>
std::optional<Enum> fromName(const std::array<std::string_view, N>& names, std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Enum>(static_cast<i32>(i));
    return std::nullopt;
}

}  // namespace

std::string_view polygonFillTypeName(PolygonFillType type) { return nameOf(FillNames, type); }
std::optional<PolygonFillType> polygonFillTypeFromName(std::string_view name) {
    return fromName<PolygonFillType>(FillNames, name);
}
std::string_view highlightBottomTypeName(HighlightBottomType type) { return nameOf(BottomNames, type); }
std::optional<HighlightBottomType> highlightBottomTypeFromName(std::string_view name) {
    return fromName<HighlightBottomType>(BottomNames, name);
}

}  // namespace visual
