// The rectangle's and the progress bar's setters: what they store and which of them ask for a
// redraw.

#include <gtest/gtest.h>

#include "gui/gui_test_support.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/rectangle.h"

namespace {

class ProgressBarSetters : public gui_test::RootFixture {};

TEST_F(ProgressBarSetters, ValueIsClampedAndOnlyAChangeAsksForARedraw) {
    auto bar = gui::makeChild<gui::ProgressBar>(*root);
    frame();
    bar->setValue(-0.5f);
    EXPECT_EQ(bar->getValue(), 0.0f);
    EXPECT_FALSE(mainWindow().needsRedraw()) << "0 was stored already";
    bar->setValue(7.0f);
    EXPECT_EQ(bar->getValue(), 1.0f);
    EXPECT_TRUE(mainWindow().needsRedraw());
    frame();
    bar->setValue(1.0f);
    bar->setValue(0.0f / 0.0f);
    EXPECT_EQ(bar->getValue(), 0.0f) << "not a number counts as empty";
    frame();
    // Colour, border and orientation show at the next redraw, which they do not request.
    bar->setColor({0, 1, 0});
    bar->setBorderEnabled(false);
    bar->setVertical(true);
    EXPECT_FALSE(mainWindow().needsRedraw());
    EXPECT_FALSE(bar->isBorderEnabled());
    EXPECT_TRUE(bar->isVertical());
}

class RectangleSetters : public gui_test::RootFixture {};

TEST_F(RectangleSetters, ColourChangeRedrawsAndTheRadiusDecidesRoundness) {
    auto rectangle = gui::makeChild<gui::Rectangle>(*root);
    EXPECT_EQ(rectangle->getColor(), gui::Rectangle::DefaultColor);
    EXPECT_TRUE(rectangle->isRounded());
    EXPECT_EQ(rectangle->borderRadius(), 5);
    frame();
    rectangle->setColor(gui::Rectangle::DefaultColor);
    EXPECT_FALSE(mainWindow().needsRedraw());
    rectangle->setColor({1, 0, 0, 1});
    EXPECT_TRUE(mainWindow().needsRedraw());
    rectangle->setBorderRadius(0);
    EXPECT_FALSE(rectangle->isRounded());
    rectangle->setRounded(true);
    rectangle->setBorderRadius(12);
    EXPECT_TRUE(rectangle->isRounded());
}

}  // namespace
