#include <vector>

#include "gui/support/synthetic_events.h"
#include "gui/widgets/controller_xy.h"
#include "gui/widgets/range_slider.h"

namespace {

class RangeSliderTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        slider = gui::makeChild<gui::RangeSlider>(*root);
        slider->setPosition({100, 100});
        slider->setValueFirst(0.2f);
        slider->setValueSecond(0.5f);
        slider->setOnChangeFirst([this](float v) { firsts.push_back(v); });
        slider->setOnChangeSecond([this](float v) { seconds.push_back(v); });
        frame();
    }
    // The window x of a value (the drag step adds half the handle width).
    float xOf(float value) const { return 100 + value * 200 - 2; }

    Shared<gui::RangeSlider> slider;
    std::vector<float> firsts;
    std::vector<float> seconds;
};

TEST_F(RangeSliderTest, SettersClampAndPushTheOtherValue) {
    slider->setValueFirst(0.8f);
    EXPECT_FLOAT_EQ(slider->getValueSecond(), 0.8f);
    slider->setValueSecond(-1.0f);
    EXPECT_FLOAT_EQ(slider->getValueSecond(), 0.0f);
    EXPECT_FLOAT_EQ(slider->getValueFirst(), 0.0f);
    EXPECT_TRUE(firsts.empty() && seconds.empty()) << "setters run no callback";
}

TEST_F(RangeSliderTest, HandleDragsReportClampedValuesOnlyWhenChanged) {
    drag({xOf(0.5f), 110}, {xOf(0.5f) + 400, 110}, 4);
    EXPECT_FLOAT_EQ(slider->getValueSecond(), 1.0f);
    ASSERT_FALSE(seconds.empty());
    for (float v : seconds) EXPECT_LE(v, 1.0f) << "never the number beyond the end";
    EXPECT_FLOAT_EQ(seconds.back(), 1.0f);
    const std::size_t count = seconds.size();
    EXPECT_LT(count, 6u) << "steps past the end change nothing and report nothing";

    drag({xOf(0.2f), 110}, {xOf(0.9f) + 40, 110}, 2);
    EXPECT_FLOAT_EQ(slider->getValueFirst(), 1.0f);
    EXPECT_FLOAT_EQ(slider->getValueSecond(), 1.0f);
}

TEST_F(RangeSliderTest, DraggingTheBarKeepsItsWidthAndConsumesThePress) {
    EXPECT_TRUE(press({xOf(0.35f), 110}));
    hover({xOf(0.35f) + 20, 110});
    EXPECT_NEAR(slider->getValueFirst(), 0.3f, 1e-5);
    EXPECT_NEAR(slider->getValueSecond(), 0.6f, 1e-5);
    hover({xOf(0.35f) + 200, 110});
    EXPECT_FLOAT_EQ(slider->getValueSecond(), 1.0f);
    EXPECT_NEAR(slider->getValueFirst(), 0.7f, 1e-5) << "clamped at the end, the width stays";
    release({xOf(0.35f) + 200, 110});
    EXPECT_FALSE(slider->isDragging());
    EXPECT_FALSE(press({20, 20})) << "a press elsewhere passes through";
}

class ControllerXYTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        pad = gui::makeChild<gui::ControllerXY>(*root);
        pad->setRect({100, 100}, {200, 200});
        pad->setOnChange([this] { log.push_back('c'); });
        pad->setOnPress([this] { log.push_back('p'); });
        pad->setOnRelease([this] {
            log.push_back('r');
            atRelease = pad->getValue();
        });
        frame();
    }
    Shared<gui::ControllerXY> pad;
    std::string log;
    Vec2f atRelease{};
};

TEST_F(ControllerXYTest, DragsClampUnlessOutOfBoundsIsAllowed) {
    drag({200, 200}, {400, 150}, 2);
    EXPECT_FLOAT_EQ(pad->getValue().x, 1.0f);
    EXPECT_FLOAT_EQ(pad->getValue().y, 0.25f);
    EXPECT_EQ(log.front(), 'p');
    EXPECT_EQ(atRelease.x, 1.0f) << "release sees the value of the last move";

    pad->setOobAllowed(true);
    drag({300, 150}, {350, 150}, 1);
    EXPECT_FLOAT_EQ(pad->getValue().x, 1.25f);
    EXPECT_FLOAT_EQ(pad->getValueClamped().x, 1.0f);
    EXPECT_FLOAT_EQ(pad->outOfBounds(), 0.25f);
    EXPECT_FLOAT_EQ(pad->handleCentre().x, 300.0f) << "the handle stays on the edge";

    pad->setValue(true, {-0.3f, 1.1f});
    EXPECT_FLOAT_EQ(pad->outOfBounds(), 0.3f);
}

TEST_F(ControllerXYTest, APressOnTheHandleOutsideThePadStartsADrag) {
    pad->setValue(false, {1.0f, 0.5f});
    frame();
    EXPECT_TRUE(press({310, 200}));
    EXPECT_TRUE(pad->isDragging());
    release({310, 200});

    log.clear();
    pad->setValue(true, pad->getValue());
    EXPECT_TRUE(log.empty()) << "an equal value runs nothing";
    EXPECT_FALSE(press({20, 20}));
}

}  // namespace

namespace {

TEST_F(ControllerXYTest, TheDrawCallableRunsOnlyWhileItsOwnerLives) {
    int draws = 0;
    gui::ControllerXY* drawn = nullptr;
    {
        WatcherMaster owner;
        pad->setOnDraw(owner, [&](gui::Painter&, gui::ControllerXY& controller) {
            ++draws;
            drawn = &controller;
        });
        pad->invalidate();
        frame();
        EXPECT_GE(draws, 1);
        EXPECT_EQ(drawn, pad.get());
    }
    const int before = draws;
    pad->invalidate();
    frame();
    EXPECT_EQ(draws, before) << "the owner is gone: the default handle is drawn again";
}

}  // namespace
