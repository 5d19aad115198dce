#include <gtest/gtest.h>

#include "cards/video_player/player_zoom.h"

namespace {

// The tool bar's steps stop at the limits instead of overshooting them, and the navigator keeps
// the centre inside the frame however far the pointer leaves it.
TEST(PlayerZoomSteps, ButtonsCapAndNavigatorClamps) {
    struct Step {
        float from;
        bool in;
        float to;
    };
    for (const Step& s :
         {Step{4.5f, true, 5.0f}, Step{1.5f, false, 1.0f}, Step{1.0f, true, 1.2f}, Step{5.0f, false, 2.5f}}) {
        PlayerZoom zoom;
        zoom.zoomTarget = s.from;
        s.in ? zoom.zoomIn() : zoom.zoomOut();
        EXPECT_FLOAT_EQ(zoom.zoomTarget, s.to) << s.from << (s.in ? " in" : " out");
    }

    const OverviewRect map{0.6f, 0.6f, 0.3f, 0.3f};
    struct Drag {
        Vec2f pointer;
        Vec2f centre;
    };
    for (const Drag& d : {Drag{{0.1f, 0.75f}, {0.0f, 0.5f}},    // left of the navigator
                          Drag{{0.675f, 0.75f}, {0.0f, 0.5f}},  // a quarter in at zoom 2: the edge
                          Drag{{0.75f, 0.75f}, {0.5f, 0.5f}},   // the middle keeps the centre
                          Drag{{2.0f, 2.0f}, {1.0f, 1.0f}}}) {  // far beyond: the far edge
        PlayerZoom zoom;
        zoom.zoomTarget = zoom.zoomCurrent = 2.0f;
        zoom.moveZoomCentre(d.pointer, map);
        EXPECT_NEAR(zoom.zoomCentre.x, d.centre.x, 1e-5f) << d.pointer.x;
        EXPECT_NEAR(zoom.zoomCentre.y, d.centre.y, 1e-5f) << d.pointer.y;
    }
}

}  // namespace
