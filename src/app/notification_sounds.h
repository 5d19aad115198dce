#pragma once
// The sound of a notification: success, info and question, warning, error each have their own;
// a silent notification plays none.

#include <optional>

#include "gui/popups/notification_title.h"
#include "util/audio/sound_kind.h"

namespace app {

std::optional<SoundKind> notificationSound(gui::NotificationTitle kind, bool silent);

}  // namespace app
