#include "app/notification_sounds.h"

namespace app {

std::optional<SoundKind> notificationSound(gui::NotificationTitle kind, bool silent) {
    if (silent) return std::nullopt;
    switch (kind) {
        case gui::NotificationTitle::SUCCESS:
            return SoundKind::success;
        case gui::NotificationTitle::INFO:
        case gui::NotificationTitle::QUESTION:
            return SoundKind::notification;
        case gui::NotificationTitle::WARNING:
            return SoundKind::warning;
        case gui::NotificationTitle::ERROR:
            return SoundKind::error;
    }
    return std::nullopt;
}

}  // namespace app
