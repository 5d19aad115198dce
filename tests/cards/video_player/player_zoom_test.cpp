// The player's magnification model: steps, animation, the two render forms, the pointer mapping
// and the overview map's pointer handling.

#include <cmath>

#include <gtest/gtest.h>

#include "cards/video_player/player_zoom.h"

namespace {

TEST(PlayerZoomLevels, ToolbarAndWheelStepsStayWithinOneToFive) {
    PlayerZoom zoom;
    zoom.zoomIn();
    EXPECT_FLOAT_EQ(zoom.zoomTarget, 1.2f);
    for (int i = 0; i < 20; ++i) zoom.zoomIn();
    EXPECT_FLOAT_EQ(zoom.zoomTarget, 5.0f);
    zoom.zoomOut();
    EXPECT_FLOAT_EQ(zoom.zoomTarget, 2.5f);
    zoom.zoomOut();
    zoom.zoomOut();
    EXPECT_FLOAT_EQ(zoom.zoomTarget, 1.0f);
    zoom.zoomByWheel(2.0f);
    EXPECT_FLOAT_EQ(zoom.zoomTarget, 1.25f);
    zoom.zoomByWheel(-3.0f);
    EXPECT_FLOAT_EQ(zoom.zoomTarget, 1.0f);
}

TEST(PlayerZoomLevels, TheShownLevelMovesAFifthOfTheWayPerFrameAndSnaps) {
    PlayerZoom zoom;
    zoom.setTarget(2.0f);
    const float expected[] = {1.2f, 1.36f, 1.488f};
    for (float level : expected) {
        EXPECT_TRUE(zoom.step());
        EXPECT_NEAR(zoom.zoomCurrent, level, 1e-5f);
    }
    int frames = 0;
    while (zoom.step()) ++frames;
    EXPECT_EQ(zoom.zoomCurrent, 2.0f);
    EXPECT_LT(frames, 40);
    EXPECT_FALSE(zoom.step());
}

TEST(PlayerZoomMapping, BothRenderFormsShowTheSameWindowAndThePointerMapsThroughIt) {
    PlayerZoom zoom;
    zoom.zoomTarget = zoom.zoomCurrent = 2.0f;
    struct Case {
        Vec2f pointer;
        float left;  // the visible window's left edge in the frame
    };
    for (const Case& c :
         {Case{{0.0f, 0.5f}, 0.0f}, Case{{1.0f, 0.5f}, 0.5f}, Case{{-3.0f, 0.5f}, 0.0f}, Case{{4.0f, 0.5f}, 0.5f}}) {
        const Vec2f centre = zoom.centre(false, c.pointer);
        const ZoomedViewport vp = zoom.viewport(320, 180, centre);
        EXPECT_EQ(vp.width, 640);
        EXPECT_EQ(vp.height, 360);
        EXPECT_NEAR(-static_cast<float>(vp.x) / static_cast<float>(vp.width), c.left, 1e-5f);
        const ZoomParameters p = zoom.parameters(centre);
        EXPECT_NEAR(0.5f + p.offsetX - 0.5f / p.zoom, c.left, 1e-5f);
    }
    zoom.zoomCentre = {1.0f, 0.0f};
    const Vec2f topLeft = zoom.pointerInFrame({0.0f, 0.0f});
    const Vec2f bottomRight = zoom.pointerInFrame({1.0f, 1.0f});
    EXPECT_FLOAT_EQ(topLeft.x, 0.5f);
    EXPECT_FLOAT_EQ(topLeft.y, 0.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 0.5f);
}

TEST(PlayerZoomOverview, TheMapSitsInTheLowerRightCornerWithEqualGaps) {
    const OverviewRect r = PlayerZoom::overviewRect(16.0f / 9.0f, 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(r.w, 0.15f);
    EXPECT_FLOAT_EQ(r.h, 0.15f);
    EXPECT_FLOAT_EQ(r.y, 0.81f);
    // 4 % of the height on both sides, expressed in each axis' own fraction.
    EXPECT_NEAR((1.0f - r.x - r.w) * 16.0f / 9.0f, 0.04f, 1e-6f);
    EXPECT_NEAR(1.0f - r.y - r.h, 0.04f, 1e-6f);
}

class PlayerZoomMap : public testing::Test {
protected:
    PlayerZoom zoom;
    OverviewRect map = PlayerZoom::overviewRect(1.0f, 1.0f);
    bool moved = false;
    bool send(OverviewPointer kind, u32 button, Vec2f inMap) {
        const Vec2f m{map.x + inMap.x * map.w, map.y + inMap.y * map.h};
        return zoom.handleOverviewPointer(kind, button, true, {0.5f, 0.5f}, m, 1.0f, 1.0f, moved);
    }
    void SetUp() override { zoom.zoomTarget = zoom.zoomCurrent = 2.0f; }
};

TEST_F(PlayerZoomMap, ClicksCentreTheWindowOrPutItIntoACornerButNeverBeyond) {
    struct Case {
        Vec2f inMap;
        Vec2f centre;
    };
    for (const Case& c : {Case{{0.5f, 0.5f}, {0.5f, 0.5f}}, Case{{0.02f, 0.98f}, {0.0f, 1.0f}},
                          Case{{0.375f, 0.625f}, {0.25f, 0.75f}}}) {
        EXPECT_TRUE(send(OverviewPointer::press, 1, c.inMap));
        EXPECT_TRUE(moved);
        EXPECT_NEAR(zoom.zoomCentre.x, c.centre.x, 1e-5f);
        EXPECT_NEAR(zoom.zoomCentre.y, c.centre.y, 1e-5f);
        EXPECT_TRUE(send(OverviewPointer::release, 1, c.inMap));
    }
}

TEST_F(PlayerZoomMap, AClickBeforeTheFirstZoomedFrameCentresOnThePointer) {
    zoom.zoomCurrent = 1.0f;
    // Below the map: not consumed, nothing moved.
    EXPECT_FALSE(send(OverviewPointer::press, 1, {0.25f, 1.5f}));
    EXPECT_FALSE(moved);
    EXPECT_TRUE(send(OverviewPointer::press, 1, {0.25f, 0.75f}));
    EXPECT_NEAR(zoom.zoomCentre.x, 0.25f, 1e-5f);
    EXPECT_NEAR(zoom.zoomCentre.y, 0.75f, 1e-5f);
    EXPECT_TRUE(send(OverviewPointer::move, 0, {1.0f, 0.0f}));
    EXPECT_NEAR(zoom.zoomCentre.x, 1.0f, 1e-5f);
    EXPECT_NEAR(zoom.zoomCentre.y, 0.0f, 1e-5f);
}

TEST_F(PlayerZoomMap, ADragOutsideStopsAtTheEdgeAndAnyLeftReleaseEndsIt) {
    EXPECT_FALSE(send(OverviewPointer::press, 3, {0.5f, 0.5f}));
    EXPECT_FALSE(zoom.overviewDragging);
    // A move outside the map without a drag is not the navigator's.
    EXPECT_FALSE(send(OverviewPointer::move, 0, {-2.0f, 0.5f}));
    EXPECT_TRUE(send(OverviewPointer::press, 1, {0.5f, 0.5f}));
    // Left of the map while dragging: the window at the frame's left edge.
    EXPECT_TRUE(send(OverviewPointer::move, 0, {-2.0f, 0.5f}));
    EXPECT_EQ(zoom.zoomCentre.x, 0.0f);
    EXPECT_TRUE(send(OverviewPointer::move, 0, {0.75f, 0.5f}));
    EXPECT_NEAR(zoom.zoomCentre.x, 1.0f, 1e-5f);
    EXPECT_TRUE(send(OverviewPointer::release, 1, {-5.0f, -5.0f}));
    EXPECT_FALSE(zoom.overviewDragging);
    EXPECT_FALSE(send(OverviewPointer::move, 0, {0.5f, 0.5f}));
}

TEST(PlayerZoomFollow, WithoutTheMapTheWindowFollowsThePointerClamped) {
    PlayerZoom zoom;
    zoom.zoomTarget = 2.0f;
    bool moved = false;
    EXPECT_FALSE(zoom.handleOverviewPointer(OverviewPointer::move, 0, false, {1.7f, -0.2f}, {}, 1.0f, 1.0f, moved));
    EXPECT_TRUE(moved);
    EXPECT_FLOAT_EQ(zoom.zoomCentre.x, 1.0f);
    EXPECT_FLOAT_EQ(zoom.zoomCentre.y, 0.0f);
    zoom.reset();
    EXPECT_FLOAT_EQ(zoom.zoomCentre.x, 0.5f);
    EXPECT_FALSE(zoom.overviewShown(true));
}

}  // namespace
