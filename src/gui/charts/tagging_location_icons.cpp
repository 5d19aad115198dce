#include "gui/charts/tagging_location_icons.h"

#include <array>

#include <fmt/format.h>

namespace gui {

std::string taggingLocationIconPath(int kind) {
    static constexpr std::array<const char*, 7> names{"circle_filled", "circle_outline", "arrow_thin", "arrow",
                                                      "hexagon",       "pentagon",       "square"};
    if (kind < 0 || kind >= static_cast<int>(names.size())) return {};
    return fmt::format("icons/tagging_location/{}.webp", names[static_cast<std::size_t>(kind)]);
}

}  // namespace gui
