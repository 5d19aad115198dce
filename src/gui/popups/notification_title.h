#pragma once
// The kinds of notifications, message boxes and dialog boxes, with their title keys, icons and
// colours.

#include <string_view>

#include "util/types.h"

namespace gui {

enum class NotificationTitle : u32 {
    SUCCESS = 0,
    INFO = 1,
    WARNING = 2,
    ERROR = 3,
    QUESTION = 4,
};

// "icons/success.webp" ... "icons/question.webp"; empty for a value outside the five.
std::string_view notificationIcon(NotificationTitle title);
// "NOTIFICATION_TITLE.SUCCESS" ...; with a colour pointer also the kind's (R, G, B). Empty (and
// the colour untouched) for a value outside the five.
std::string_view notificationTitleKey(NotificationTitle title, float* colour);

}  // namespace gui
