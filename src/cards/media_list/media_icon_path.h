#pragma once
// The icons a user puts on media, in the order the media icon picker offers them: the picker
// stores the chosen names as the media's "icon" metadata rows and the media cells show the
// pictures as marks.

#include <array>
#include <string_view>

struct MediaIconEntry {
    std::string_view name;
    std::string_view image;
};

inline constexpr std::array<MediaIconEntry, 15> mediaIconTable{{
    {"smile", "icons/score_smile_fill.webp"},
    {"frown", "icons/score_frown_fill.webp"},
    {"heart", "icons/score_heart_fill.webp"},
    {"x", "icons/x.webp"},
    {"warning", "icons/markers/warning.webp"},
    {"star", "icons/markers/star.webp"},
    {"player", "icons/markers/player.webp"},
    {"exclamation_mark", "icons/markers/exclamation_mark.webp"},
    {"volleyball", "icons/markers/volleyball.webp"},
    {"football", "icons/markers/football.webp"},
    {"basketball", "icons/markers/basketball.webp"},
    {"handball", "icons/markers/handball.webp"},
    {"hockey_puck", "icons/markers/hockey_puck.webp"},
    {"rugby", "icons/markers/rugby.webp"},
    {"logo", "icon.webp"},
}};

// The archive path of a media icon name, compared exactly (letter case counts); empty for a name
// the picker does not offer.
std::string_view mediaIconPath(std::string_view name);
