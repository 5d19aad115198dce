// The helpers the object kinds draw with: fade factors, anchors on followed players, and the
// segments that carry length labels.

#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "dynamic_drawing/document/player.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/objects/render_helpers.h"

namespace {

using namespace dynamic_drawing;

class PlayerAnchored final : public Object {
public:
    using Object::Object;
    ObjectKind kind() const override { return ObjectKind::ring; }
    const ObjectCapabilities& capabilities() const override { return objectKindCapabilities(kind()); }
    bool supportsFollowing() const override { return true; }
    Observable<Player*>* followedPlayer() override { return &player; }
    Observable<Player*> player{nullptr, {}};
};

using RenderHelpers = dd_test::DocumentFixture;

TEST_F(RenderHelpers, FadeFactors) {
    PlayerAnchored object(document);
    object.timeRange().setRange(10.0f, 20.0f);
    object.setAnimationInDuration(1.0f);
    object.setAnimationOutDuration(0.5f);
    struct Case {
        float time;
        bool animate;
        float in, out;
    };
    const Case cases[] = {
        {10.5f, true, 0.875f, 1.0f},  {9.0f, true, 0.0f, 1.0f},    {15.0f, true, 1.0f, 1.0f},
        {19.75f, true, 1.0f, 0.125f}, {20.0f, true, 1.0f, 0.0f},   {21.0f, true, 1.0f, 0.0f},
        {10.5f, false, 1.0f, 1.0f},   {19.75f, false, 1.0f, 1.0f},  // while edited
    };
    for (const Case& c : cases) {
        const FadeFactors f = fadeFactors(object, c.animate, c.time);
        EXPECT_FLOAT_EQ(f.in, c.in) << "t " << c.time << " animate " << c.animate;
        EXPECT_FLOAT_EQ(f.out, c.out) << "t " << c.time << " animate " << c.animate;
    }
    object.setAnimationInDuration(0.0f);
    EXPECT_FLOAT_EQ(fadeFactors(object, true, 10.0f).in, 1.0f) << "no duration: in at once";
}

TEST_F(RenderHelpers, AnchorsHangFromTheFollowedPlayer) {
    Shared<Player> tracked = document.addPlayer(true);
    tracked->setPositionAt(40, PlayerPosition{{10, 0, 20}, 1.8f, {0.25f, 0.75f}, {}});
    PlayerAnchored object(document);
    object.player.set(tracked.get());
    const Vec3f fallback{1, 2, 3};

    struct Case {
        const char* what;
        i32 frame;
        float height, blend;
        Optional<Vec3f> expected;
    };
    const Case cases[] = {
        {"head top", 40, 1.0f, 0.0f, Vec3f{10, 1.8f, 20}},
        {"pitch mode half blended", 40, 1.0f, 0.5f, Vec3f{10, 0.9f, 20}},
        {"feet", 40, 0.0f, 0.0f, Vec3f{10, 0, 20}},
        {"untracked frame: the fallback", 400, 1.0f, 0.0f, fallback},
    };
    for (const Case& c : cases) {
        const Optional<Vec3f> at = anchorWorldPoint(object, c.frame, {}, fallback, c.height, c.blend);
        ASSERT_TRUE(at) << c.what;
        EXPECT_NEAR(at->x, c.expected->x, 1e-5f) << c.what;
        EXPECT_NEAR(at->y, c.expected->y, 1e-5f) << c.what;
        EXPECT_NEAR(at->z, c.expected->z, 1e-5f) << c.what;
    }
    EXPECT_FALSE(anchorWorldPoint(object, 400, {}, {}, 1.0f, 0.0f)) << "nothing to hang from";
    object.player.set(nullptr);
    EXPECT_EQ(anchorWorldPoint(object, 40, {}, fallback, 1.0f, 0.0f), fallback);
}

TEST_F(RenderHelpers, MeasuredSegments) {
    using Segments = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(measuredSegments(4, true), (Segments{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
    EXPECT_EQ(measuredSegments(4, false), (Segments{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(measuredSegments(1, false), (Segments{{0, 0}}));
    EXPECT_EQ(measuredSegments(0, true), Segments{});
}

}  // namespace
