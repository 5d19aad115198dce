#include <gtest/gtest.h>

#include "app/notification_sounds.h"

namespace {

using Title = gui::NotificationTitle;

TEST(NotificationSounds, EachKindHasItsSoundAndSilentOnesHaveNone) {
    struct Case {
        Title kind;
        std::optional<SoundKind> sound;
    } const cases[] = {
        {Title::SUCCESS, SoundKind::success},  {Title::INFO, SoundKind::notification},
        {Title::QUESTION, SoundKind::notification}, {Title::WARNING, SoundKind::warning},
        {Title::ERROR, SoundKind::error},      {static_cast<Title>(9), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::notificationSound(c.kind, false), c.sound) << static_cast<int>(c.kind);
        EXPECT_EQ(app::notificationSound(c.kind, true), std::nullopt) << static_cast<int>(c.kind);
    }
}

}  // namespace
