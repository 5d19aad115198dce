#include "gui/blending_mode.h"
#include "gui/layout_enums.h"

namespace gui {

namespace {

// The index of the name in the table, as the enumeration's value.
template <class E, std::size_t N>
std::optional<E> lookup(std::string_view name, const std::string_view (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

constexpr std::string_view kHorizontal[] = {"left", "center", "right"};
constexpr std::string_view kVertical[] = {"top", "center", "bottom"};
constexpr std::string_view kStretch[] = {"none", "children", "parent"};
constexpr std::string_view kDirection[] = {"down", "right", "box_right"};

template <class E, std::size_t N>
std::string_view nameOf(E value, const std::string_view (&names)[N]) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view{};
}

}  // namespace

std::string_view alignHorizName(AlignHoriz value) { return nameOf(value, kHorizontal); }
std::string_view alignVertName(AlignVert value) { return nameOf(value, kVertical); }
std::string_view stretchModeName(StretchMode value) { return nameOf(value, kStretch); }
std::string_view flowDirectionName(FlowDirection value) { return nameOf(value, kDirection); }

std::optional<AlignHoriz> alignHorizFromName(std::string_view name) { return lookup<AlignHoriz>(name, kHorizontal); }

std::optional<AlignVert> alignVertFromName(std::string_view name) { return lookup<AlignVert>(name, kVertical); }

std::optional<StretchMode> stretchModeFromName(std::string_view name) { return lookup<StretchMode>(name, kStretch); }

}  // namespace gui

namespace visual {

std::string_view blendingModeName(BlendingMode mode) {
    switch (mode) {
        case BlendingMode::Normal: return "normal";
        case BlendingMode::Addition: return "addition";
    }
    return {};
}

std::optional<BlendingMode> blendingModeFromName(std::string_view name) {
    if (name == "normal") return BlendingMode::Normal;
    if (name == "addition") return BlendingMode::Addition;
    return std::nullopt;
}

}  // namespace visual
