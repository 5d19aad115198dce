// The slider: value clamping, the order of its callbacks under the pointer, the lengthened hit
// area, vertical values, disabling, step marks and the hover animation.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/support/synthetic_events.h"
#include "gui/widgets/slider.h"

namespace {

using gui::Slider;

class SliderTest : public gui_test::SyntheticEvents {
protected:
    // A 128 × 24 slider at (100, 50) whose callbacks write to the log.
    Shared<Slider> makeSlider() {
        auto slider = gui::makeChild<Slider>(*root);
        slider->setPosition({100, 50});
        slider->setOnPress([this] { log.push_back("press"); });
        slider->setOnChange([this] { log.push_back("change"); });
        slider->setOnDrag([this] { log.push_back("drag"); });
        slider->setOnRelease([this] { log.push_back("release"); });
        frame();
        return slider;
    }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(SliderTest, SetValueClampsAndRedrawsOnlyOnAChange) {
    auto slider = makeSlider();
    EXPECT_EQ(slider->dimensions, Slider::DefaultSize);
    struct Row {
        float given;
        float stored;
    };
    for (const Row row : {Row{1.7f, 1.0f}, Row{-3.0f, 0.0f}, Row{0.4f, 0.4f}, Row{std::nanf(""), 0.0f}}) {
        slider->setValue(row.given);
        EXPECT_EQ(slider->getValue(), row.stored) << row.given;
    }
    slider->setValue(0.5f);
    frame();
    EXPECT_FALSE(mainWindow().needsRedraw());
    slider->setValue(0.5f);
    EXPECT_FALSE(mainWindow().needsRedraw());
    slider->setValue(0.6f);
    EXPECT_TRUE(mainWindow().needsRedraw());
    EXPECT_TRUE(log.empty());
}

TEST_F(SliderTest, APressJumpsThereAndRunsTheCallbacksInOrder) {
    auto slider = makeSlider();
    EXPECT_TRUE(press({100 + 32, 62}));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    EXPECT_TRUE(slider->isDragging());
    EXPECT_EQ(log, (Log{"press", "change", "drag", "change"}));

    log.clear();
    // Beyond either end the value stays clamped, also outside the slider.
    EXPECT_TRUE(hover({500, 300}));
    EXPECT_EQ(slider->getValue(), 1.0f);
    EXPECT_TRUE(hover({0, 0}));
    EXPECT_EQ(slider->getValue(), 0.0f);
    EXPECT_EQ(log, (Log{"drag", "change", "drag", "change"}));

    log.clear();
    EXPECT_TRUE(release({0, 0}));
    EXPECT_FALSE(slider->isDragging());
    EXPECT_EQ(log, (Log{"release", "change"}));
    // A release without a drag is not the slider's.
    EXPECT_FALSE(release({110, 62}));
}

TEST_F(SliderTest, TheHitAreaReachesHalfTheBreadthPastEachEnd) {
    struct Probe {
        Vec2f at;
        bool hits;
        float value;
    };
    const Probe probes[] = {
        {{100 - 12, 62}, true, 0.0f},     // edge of the lengthened area
        {{100 - 13, 62}, false, 0.0f},
        {{228 + 12, 62}, true, 1.0f},
        {{228 + 13, 62}, false, 0.0f},
        {{164, 50}, true, 0.5f},          // top edge included
        {{164, 49}, false, 0.0f},
        {{164, 74}, true, 0.5f},          // bottom edge included
        {{164, 75}, false, 0.0f},
    };
    for (const Probe& probe : probes) {
        auto slider = makeSlider();
        EXPECT_EQ(press(probe.at), probe.hits) << probe.at.x << "," << probe.at.y;
        if (probe.hits) {
            EXPECT_FLOAT_EQ(slider->getValue(), probe.value) << probe.at.x << "," << probe.at.y;
        }
        release(probe.at);
        slider->removeFromParent();
    }
}

TEST_F(SliderTest, AVerticalSliderCountsFromTheBottom) {
    auto slider = makeSlider();
    slider->setVertical();
    slider->setDimensions({24, 128});
    frame();
    press({112, 50});
    EXPECT_EQ(slider->getValue(), 1.0f);
    hover({112, 50 + 96});
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    hover({112, 178});
    EXPECT_EQ(slider->getValue(), 0.0f);
    release({112, 178});
}

TEST_F(SliderTest, DisabledOrWheeledItKeepsItsValue) {
    auto slider = makeSlider();
    slider->setValue(0.5f);
    slider->setEnabled(false);
    EXPECT_FALSE(press({164, 62}));
    EXPECT_FALSE(hover({200, 62}));
    EXPECT_FALSE(release({200, 62}));
    EXPECT_FALSE(slider->isHovering());
    EXPECT_EQ(slider->getValue(), 0.5f);

    slider->setEnabled(true);
    hover({164, 62});
    gui::Event wheel = gui::Event::pointer(gui::EventKind::MouseWheel, 164, 62);
    EXPECT_FALSE(send(wheel));
    EXPECT_EQ(slider->getValue(), 0.5f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SliderTest, StepMarksDivideTheWidth) {
    auto slider = makeSlider();
    EXPECT_TRUE(slider->markPositions().empty());
    slider->setSteps(4);
    EXPECT_EQ(slider->markPositions(), (std::vector<float>{0, 32, 64, 96, 128}));
    // They follow the width at the next layout.
    slider->setDimensions({200, 24});
    frame();
    EXPECT_EQ(slider->markPositions(), (std::vector<float>{0, 50, 100, 150, 200}));
    slider->setSteps(0);
    EXPECT_TRUE(slider->markPositions().empty());
}

TEST_F(SliderTest, TheHoverAnimationRunsOnlyUntilItSettles) {
    auto slider = makeSlider();
    EXPECT_EQ(slider->handleFactor(), Slider::InitialHandle);
    EXPECT_FALSE(slider->hoverAnimating());
    hover({164, 62});
    EXPECT_TRUE(slider->hoverAnimating());
    tick(60);
    EXPECT_NEAR(slider->trackThickness(), Slider::HoveredTrack, 0.01f);
    EXPECT_NEAR(slider->handleFactor(), Slider::HoveredHandle, 0.01f);
    // Still hovered: it keeps running.
    EXPECT_TRUE(slider->hoverAnimating());

    hover({400, 300});
    tick(120);
    EXPECT_FALSE(slider->hoverAnimating());
    EXPECT_NEAR(slider->trackThickness(), Slider::RestingTrack, 0.5f);
    EXPECT_NEAR(slider->handleFactor(), Slider::RestingHandle, 0.005f);
}

TEST_F(SliderTest, ColoursAndACallbackThatReplacesItself) {
    auto slider = makeSlider();
    slider->setColor({0.8f, 0.4f, 0.2f});
    EXPECT_EQ(slider->fillColor(), (Vec3f{0.8f, 0.4f, 0.2f}));
    EXPECT_EQ(slider->trackColor(), (Vec3f{0.4f, 0.2f, 0.1f}));
    slider->setFillColor({1, 1, 1});
    EXPECT_EQ(slider->trackColor(), (Vec3f{0.4f, 0.2f, 0.1f}));

    int replaced = 0;
    slider->setOnPress([&] { slider->setOnPress([&] { ++replaced; }); });
    press({164, 62});
    release({164, 62});
    press({164, 62});
    EXPECT_EQ(replaced, 1);
    release({164, 62});
}

}  // namespace
