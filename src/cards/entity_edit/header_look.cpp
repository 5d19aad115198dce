#include "cards/entity_edit/header_look.h"

namespace entity_edit {

Vec3f headerTextColor(const Vec3f& color) {
    const float sum = color.x + color.y + color.z;
    return sum > 1.5f ? Vec3f{0.0f, 0.0f, 0.0f} : Vec3f{1.0f, 1.0f, 1.0f};
}

std::string_view headerKindPicture(exporter3::EntityKind kind) {
    using exporter3::EntityKind;
    switch (kind) {
        case EntityKind::Kit: return "various/any_edit_kits.webp";
        case EntityKind::Label: return "various/any_edit_labels.webp";
        case EntityKind::Player: return "various/any_edit_players.webp";
        case EntityKind::TagGroup: return "various/any_edit_tag_groups.webp";
        case EntityKind::Tag: return "various/any_edit_tags.webp";
        case EntityKind::Team: return "various/any_edit_teams.webp";
        default: return {};
    }
}

}  // namespace entity_edit

namespace entity_edit {

std::vector<HeaderMenuEntry> headerMenuEntries(exporter3::EntityKind kind, bool hasColor, bool showsAvatar) {
    std::vector<HeaderMenuEntry> entries;
    if (hasColor) entries.push_back({1, "SET_COLOR", "icons/colors.webp", {}});
    if (kind == exporter3::EntityKind::Player || kind == exporter3::EntityKind::Team) {
        if (showsAvatar)
            entries.push_back({3, "PLAYER_EDIT.REMOVE_AVATAR", "icons/image.webp", "red"});
        else
            entries.push_back({2, "PLAYER_EDIT.SET_AVATAR", "icons/image.webp", {}});
    }
    return entries;
}

}  // namespace entity_edit
