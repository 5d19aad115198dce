// Objects following tracked players: the time range bounded by the player's tracked span through
// the stopframes, the link saved by id, placing on the player with the position shift.

#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "dynamic_drawing/document/player.h"
#include "dynamic_drawing/objects/object.h"

namespace {

using dynamic_drawing::Player;
using dynamic_drawing::PlayerPosition;

// A world object that follows one player, as the kinds that follow do.
class Follower final : public dynamic_drawing::Object {
public:
    using Object::Object;
    dynamic_drawing::ObjectKind kind() const override { return dynamic_drawing::ObjectKind::ring; }
    const dynamic_drawing::ObjectCapabilities& capabilities() const override {
        return dynamic_drawing::objectKindCapabilities(kind());
    }
    bool supportsFollowing() const override { return true; }
    Observable<Player*>* followedPlayer() override { return &player; }
    void setFollowedPlayer(Player* followed, double framesPerSecond) override {
        Object::setFollowedPlayer(followed, framesPerSecond);
        player.set(followed);
    }
    Observable<Player*> player{nullptr, {}};
};

struct Following : dd_test::DocumentFixture {
    Following() {
        tracked = document.addPlayer(true);
        for (i32 frame = 50; frame <= 150; frame += 50)
            tracked->setPositionAt(frame, PlayerPosition{{10, 0, 20}, 1.8f, {0.25f, 0.75f}, {}});
        follower = std::make_shared<Follower>(document);
    }
    Shared<Player> tracked;
    Shared<Follower> follower;
};

TEST_F(Following, TheTrackedSpanBoundsTheRangeThroughTheStopframes) {
    document.addStopframe(10, 25, 0.0);
    follower->setFollowedPlayer(tracked.get(), 25.0);
    ASSERT_TRUE(follower->timeRange().limitBegin && follower->timeRange().limitEnd);
    EXPECT_FLOAT_EQ(*follower->timeRange().limitBegin, 3.0f);
    EXPECT_FLOAT_EQ(*follower->timeRange().limitEnd, 7.0f);
    follower->setRangeToTrackedSpan(tracked.get(), 25.0);
    EXPECT_FLOAT_EQ(follower->timeRange().start, 3.0f);
    EXPECT_FLOAT_EQ(follower->timeRange().end, 7.0f);

    // No player clears the limits and keeps the range; single-frame drawings set none.
    follower->setFollowedPlayer(nullptr, 25.0);
    EXPECT_FALSE(follower->timeRange().limitBegin);
    EXPECT_FLOAT_EQ(follower->timeRange().end, 7.0f);
    document.setSingleFrameModeIndex(0);
    follower->setFollowedPlayer(tracked.get(), 25.0);
    EXPECT_FALSE(follower->timeRange().limitBegin);
    // Updating with the range still sets it there.
    follower->timeRange().setRange(0.0f, 1.0f);
    follower->updateFollowing(25.0, true);
    EXPECT_FLOAT_EQ(follower->timeRange().start, 3.0f);
    EXPECT_FLOAT_EQ(follower->timeRange().end, 7.0f);
}

TEST_F(Following, TheLinkIsSavedByIdAndDroppedForUnknownIds) {
    follower->setFollowedPlayer(tracked.get(), 0.0);
    ojson::Object out;
    follower->saveFollowedPlayer(out);
    EXPECT_EQ(out.write(), fmt::format(R"({{"following_player":{}}})", tracked->id()));

    auto other = std::make_shared<Follower>(document);
    other->loadFollowedPlayer(out);
    EXPECT_EQ(other->currentFollowedPlayer(), tracked.get());
    auto lost = std::make_shared<Follower>(document);
    lost->loadFollowedPlayer(*dd_test::parse(R"({"following_player":77})")->asObject());
    EXPECT_FALSE(lost->currentFollowedPlayer());

    EXPECT_EQ(document.addArrow(false)->followedPlayers(), std::vector<Player*>{nullptr});
}

TEST_F(Following, PlacingAddsTheShiftInUnitsOfFourMetres) {
    follower->setFollowedPlayer(tracked.get(), 0.0);
    follower->setPosition(Vec3f(0, 2, 0));
    follower->setPositionShift(Vec2f(0.25f, -0.5f));
    Vec3f world;
    ASSERT_TRUE(follower->placeOnFollowedPlayer(100, 16.0f / 9.0f, true, &world, nullptr));
    EXPECT_EQ(world, Vec3f(11, 0, 18));
    ASSERT_TRUE(follower->placeOnFollowedPlayer(100, 16.0f / 9.0f, false, nullptr, nullptr));
    EXPECT_EQ(follower->position(), Vec3f(11, 2, 18));
    EXPECT_FALSE(std::make_shared<Follower>(document)->placeOnFollowedPlayer(100, 1.0f, true, nullptr, nullptr));
}

}  // namespace
