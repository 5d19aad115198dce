#include <cmath>
#include <limits>
#include <vector>

#include "gui/support/synthetic_events.h"
#include "gui/widgets/scrollbar.h"

namespace {

// A vertical bar 12 × 200 at (100, 50) with the default handle ratio 0.3: the handle is 60 long
// and travels 140.
class ScrollbarTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        bar = gui::makeChild<gui::Scrollbar>(*root);
        bar->setRect({100, 50}, {12, 200});
        bar->setOnChange([this](float v) { reports.push_back(v); });
        frame();
    }

    // Runs ticks until the step disconnects; how many ran (the run that disconnects included).
    int ticksUntilSettled(int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            root->tick();
            if (!bar->isAnimating()) return i;
        }
        return -1;
    }

    bool wheel(Vec2f at, float dy) {
        hover(at);
        gui::Event event = gui::Event::of(gui::EventKind::MouseWheel);
        event.wheel = {0.0f, dy};
        return send(event);
    }

    // A motion in the current tick (hover() would run a tick, which steps the animation).
    void moveNow(Vec2f at) { pointer(gui::EventKind::MouseMove, at); }

    Shared<gui::Scrollbar> bar;
    std::vector<float> reports;
};

TEST_F(ScrollbarTest, PositionIsLimitedAndAnUnchangedValueDoesNothing) {
    struct Case {
        float value;
        float stored;
    };
    const Case cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        bar->setPosition(c.value, true);
        EXPECT_EQ(bar->getPosition(), c.stored) << c.value;
    }
    EXPECT_EQ(reports, (std::vector<float>{1.0f, 0.0f, 0.25f, 0.0f}));

    ticksUntilSettled();
    reports.clear();
    bar->setPosition(0.0f, true);
    bar->setPosition(-3.0f, true);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(bar->isAnimating()) << "no animation for a position already stored";

    bar->setPosition(0.5f, false);
    EXPECT_TRUE(reports.empty()) << "notify false reports nothing";
    EXPECT_TRUE(bar->isAnimating());
}

TEST_F(ScrollbarTest, HandleRatioIsLimited) {
    const std::pair<float, float> cases[] = {{0.01f, 0.05f}, {2.0f, 1.0f}, {0.4f, 0.4f}};
    for (const auto& [given, stored] : cases) {
        bar->setHandleSize(given);
        EXPECT_FLOAT_EQ(bar->getHandleSize(), stored) << given;
        EXPECT_FLOAT_EQ(bar->getWheelStep(), stored / 2) << given;
    }
}

TEST_F(ScrollbarTest, WheelOverTheBarMovesByHalfTheHandleRatio) {
    EXPECT_TRUE(wheel({106, 150}, -1.0f));
    EXPECT_FLOAT_EQ(bar->getPosition(), 0.15f);
    EXPECT_TRUE(wheel({106, 150}, 2.0f));
    EXPECT_FLOAT_EQ(bar->getPosition(), 0.0f) << "limited at the start";
    EXPECT_FALSE(wheel({140, 150}, -1.0f)) << "beside the bar";
    EXPECT_FLOAT_EQ(bar->getPosition(), 0.0f);
}

TEST_F(ScrollbarTest, PressesStartARelativeDrag) {
    EXPECT_FALSE(press({106, 240}, MouseButton::Right));
    EXPECT_FALSE(bar->isDragging());
    release({106, 240}, MouseButton::Right);

    // Far below the handle, which sits at the top: no jump.
    EXPECT_TRUE(press({106, 240}));
    EXPECT_TRUE(bar->isDragging());
    EXPECT_EQ(bar->getPosition(), 0.0f);
    EXPECT_TRUE(reports.empty());

    // 70 of the 140 pixels of travel.
    hover({106, 310});
    EXPECT_NEAR(bar->getPosition(), 0.5f, 1e-5);
    EXPECT_TRUE(bar->isHovered()) << "a drag keeps the bar hovered off the bar";
    hover({300, 450});
    EXPECT_EQ(bar->getPosition(), 1.0f);
    hover({300, 170});
    EXPECT_NEAR(bar->getPosition(), 0.0f, 1e-5);

    EXPECT_FALSE(release({300, 170})) << "the release is not taken";
    EXPECT_FALSE(bar->isDragging());
    hover({300, 300});
    EXPECT_NEAR(bar->getPosition(), 0.0f, 1e-5);
    EXPECT_FALSE(bar->isHovered());
}

TEST_F(ScrollbarTest, PositionGlidesByHalvingTheDistance) {
    bar->setPosition(1.0f, true);
    const float expected[] = {0.5f, 0.75f, 0.875f, 0.9375f, 0.96875f, 0.984375f, 0.9921875f};
    for (float shown : expected) {
        root->tick();
        EXPECT_FLOAT_EQ(bar->currentPosition(), shown);
        EXPECT_TRUE(bar->isAnimating());
    }
    root->tick();
    EXPECT_EQ(bar->currentPosition(), 1.0f);
    EXPECT_EQ(bar->previousPosition(), 1.0f);
    EXPECT_FALSE(bar->isAnimating()) << "settled in the 8th run";
    EXPECT_FLOAT_EQ(bar->thicknessFactor(), 0.2f) << "the pointer was elsewhere: no thickening";
}

TEST_F(ScrollbarTest, ANewTargetRedirectsTheRunningGlide) {
    bar->setPosition(1.0f, true);
    root->tick();
    bar->setPosition(0.0f, true);
    root->tick();
    EXPECT_FLOAT_EQ(bar->currentPosition(), 0.25f);
    EXPECT_EQ(ticksUntilSettled(), 6);
    EXPECT_EQ(bar->currentPosition(), 0.0f);
}

TEST_F(ScrollbarTest, HoverThickensAndLeavingThinsUntilSettled) {
    moveNow({106, 100});
    EXPECT_TRUE(bar->isHovered());
    root->tick();
    EXPECT_NEAR(bar->thicknessFactor(), 0.44f, 1e-6);
    EXPECT_EQ(ticksUntilSettled() + 1, 17);
    EXPECT_NEAR(bar->thicknessFactor(), 0.998f, 1e-3);

    moveNow({300, 100});
    EXPECT_FALSE(bar->isHovered());
    root->tick();
    EXPECT_LT(bar->thicknessFactor(), 0.85f);
    EXPECT_EQ(ticksUntilSettled() + 1, 24);
    EXPECT_NEAR(bar->thicknessFactor(), 0.204f, 1e-3);
}

TEST_F(ScrollbarTest, FromFullThicknessLeavingStartsAt084) {
    moveNow({106, 100});
    for (int i = 0; i < 200; ++i) root->tick();
    // Settled near 1; the next leave moves a fifth of the way back to 0.2.
    const float before = bar->thicknessFactor();
    moveNow({300, 100});
    root->tick();
    EXPECT_NEAR(bar->thicknessFactor(), before + (0.2f - before) * 0.2f, 1e-6);
}

TEST_F(ScrollbarTest, HandleSitsAlongTheBarAtItsDrawnPosition) {
    bar->setPosition(0.5f, false);
    ticksUntilSettled();
    frame();
    EXPECT_NEAR(bar->handleSize().y, 60.0f, 1e-4);
    EXPECT_EQ(bar->handleSize().x, 12.0f);
    EXPECT_NEAR(bar->handlePosition().y, 50.0f + 70.0f, 1e-4);
    EXPECT_EQ(bar->handlePosition().x, 100.0f);

    bar->setHorizontal();
    bar->setRect({100, 50}, {200, 12});
    bar->setHandleSize(0.5f);
    frame();
    EXPECT_EQ(bar->handleSize(), (Vec2f{100, 12}));
    EXPECT_EQ(bar->handlePosition(), (Vec2f{150, 50}));
}

TEST_F(ScrollbarTest, DestroyedWhileAnimating) {
    bar->setPosition(1.0f, true);
    root->tick();
    ASSERT_TRUE(bar->isAnimating());
    bar->removeFromParent();
    bar.reset();
    root->tick();
    root->tick();
}

}  // namespace
