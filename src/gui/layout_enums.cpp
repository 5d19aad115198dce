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

}  // namespace

std::optional<HorizontalAlign> horizontalAlignFromName(std::string_view name) {
    return lookup<HorizontalAlign>(name, kHorizontal);
}

std::optional<VerticalAlign> verticalAlignFromName(std::string_view name) {
    return lookup<VerticalAlign>(name, kVertical);
}

std::optional<FlowStretchMode> flowStretchModeFromName(std::string_view name) {
    return lookup<FlowStretchMode>(name, kStretch);
}

}  // namespace gui

namespace visual {

std::optional<BlendingMode> blendingModeFromName(std::string_view name) {
    if (name == "normal") return BlendingMode::Normal;
    if (name == "addition") return BlendingMode::Addition;
    return std::nullopt;
}

}  // namespace visual
