#include <gtest/gtest.h>

#include "app/notification_sounds.h"

namespace {

using gui::NotificationTitle;

TEST(NotificationSounds, EachKindHasItsSoundAndSilentOnesHaveNone) {
    struct Case {
        NotificationTitle kind;
        std::optional<SoundKind> sound;
    } const cases[] = {
        {NotificationTitle::SUCCESS, SoundKind::success},  {NotificationTitle::INFO, SoundKind::notification},
        {NotificationTitle::QUESTION, SoundKind::notification}, {NotificationTitle::WARNING, SoundKind::warning},
        {NotificationTitle::ERROR, SoundKind::error},      {static_cast<NotificationTitle>(9), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::notificationSound(c.kind, false), c.sound) << static_cast<int>(c.kind);
        EXPECT_EQ(app::notificationSound(c.kind, true), std::nullopt) << static_cast<int>(c.kind);
    }
}

}  // namespace
