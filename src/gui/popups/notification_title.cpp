#include "gui/popups/notification_title.h"

#include <array>

namespace gui {

namespace {

struct Kind {
    std::string_view key;
    std::string_view icon;
    std::array<float, 3> colour;
};

constexpr std::array<Kind, 5> Kinds{{
    {"NOTIFICATION_TITLE.SUCCESS", "icons/success.webp", {0.3f, 0.7f, 0.2f}},
    {"NOTIFICATION_TITLE.INFO", "icons/info.webp", {0.286f, 0.58f, 0.925f}},
    {"NOTIFICATION_TITLE.WARNING", "icons/warning.webp", {0.925f, 0.676f, 0.286f}},
    {"NOTIFICATION_TITLE.ERROR", "icons/error.webp", {0.925f, 0.319f, 0.286f}},
    {"NOTIFICATION_TITLE.QUESTION", "icons/question.webp", {1.0f, 1.0f, 1.0f}},
}};

const Kind* find(NotificationTitle title) {
    const auto index = static_cast<u32>(title);
    return index < Kinds.size() ? &Kinds[index] : nullptr;
}

}  // namespace

std::string_view notificationIcon(NotificationTitle title) {
    const Kind* kind = find(title);
    return kind ? kind->icon : std::string_view{};
}

std::string_view notificationTitleKey(NotificationTitle title, float* colour) {
    const Kind* kind = find(title);
    if (!kind) return {};
    if (colour) {
        colour[0] = kind->colour[0];
        colour[1] = kind->colour[1];
        colour[2] = kind->colour[2];
    }
    return kind->key;
}

}  // namespace gui
