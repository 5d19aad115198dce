#include "util/audio/sound_kind.h"

#include <fmt/format.h>

std::string soundArchivePath(SoundKind kind, u32 startupVariant) {
    switch (kind) {
        case SoundKind::startup: return fmt::format("sounds/startup{}.opus", startupVariant % 4);
        case SoundKind::error: return "sounds/error.opus";
        case SoundKind::warning: return "sounds/warning.opus";
        case SoundKind::notification: return "sounds/notification.opus";
        case SoundKind::success: return "sounds/success.opus";
        case SoundKind::renderFinished: return "sounds/render_finished.opus";
    }
    return {};
}
