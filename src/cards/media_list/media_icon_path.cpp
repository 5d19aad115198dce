#include "cards/media_list/media_icon_path.h"

#include <array>
#include <utility>

std::string_view mediaIconPath(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> Icons{{
        {"x", "icons/markers/x.webp"},
        {"star", "icons/markers/star.webp"},
        {"logo", "icon.webp"},
        {"smile", "icons/markers/smile.webp"},
        {"frown", "icons/markers/frown.webp"},
        {"heart", "icons/markers/heart.webp"},
        {"rugby", "icons/markers/rugby.webp"},
        {"player", "icons/markers/player.webp"},
        {"warning", "icons/markers/warning.webp"},
        {"football", "icons/markers/football.webp"},
        {"handball", "icons/markers/handball.webp"},
        {"volleyball", "icons/markers/volleyball.webp"},
        {"basketball", "icons/markers/basketball.webp"},
        {"hockey_puck", "icons/markers/hockey_puck.webp"},
        {"exclamation_mark", "icons/markers/exclamation_mark.webp"},
    }};
    for (const auto& [key, path] : Icons)
        if (key == name) return path;
    return {};
}
