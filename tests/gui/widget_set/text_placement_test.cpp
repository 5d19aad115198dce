// Where the text widget draws its text, and which of its dimensions it sizes itself.

#include <gtest/gtest.h>

#include "gui/layout/recording_backend.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/text.h"

namespace {

using gui::AlignHoriz;
using gui::AlignVert;
using gui::Text;

struct PlacementRow {
    const char* name;
    bool labelMode;
    AlignHoriz horizontal;
    AlignVert vertical;
    Vec2f origin;
    Vec2f box;
    Vec2f textPixels;
    float scale;
    Vec2f expected;
};

TEST(TextPlacement, AlignedInsideTheBoxOrAroundThePosition) {
    using H = AlignHoriz;
    using V = AlignVert;
    const PlacementRow rows[] = {
        {"text, centred", false, H::Center, V::Center, {100, 50}, {200, 30}, {40, 10}, 1, {80, 45}},
        {"label, centred", true, H::Center, V::Center, {100, 50}, {200, 30}, {40, 10}, 1, {180, 60}},
        {"text, left top", false, H::Left, V::Top, {100, 50}, {200, 30}, {40, 10}, 1, {100, 50}},
        {"text, right bottom", false, H::Right, V::Bottom, {100, 50}, {200, 30}, {40, 10}, 1, {60, 40}},
        {"label, right bottom", true, H::Right, V::Bottom, {100, 50}, {200, 30}, {40, 10}, 1, {260, 70}},
        {"label, left top", true, H::Left, V::Top, {100, 50}, {200, 30}, {40, 10}, 1, {100, 50}},
        // At two pixels per unit 80 × 20 pixels are 40 × 10 units.
        {"text, centred, scale 2", false, H::Center, V::Center, {100, 50}, {200, 30}, {80, 20}, 2, {80, 45}},
        {"label, centred, scale 2", true, H::Center, V::Center, {100, 50}, {200, 30}, {80, 20}, 2, {180, 60}},
        // Snapped to the pixel grid: half units at scale 2, whole ones at scale 1.
        {"half-unit size, scale 2", false, H::Center, V::Center, {100, 50}, {}, {82, 22}, 2, {79.5f, 44.5f}},
        {"odd size, scale 2", false, H::Center, V::Center, {100, 50}, {}, {81, 21}, 2, {80, 45}},
        {"fractional origin, scale 2", false, H::Left, V::Top, {100.3f, 50.2f}, {}, {80, 20}, 2, {100.5f, 50.0f}},
        {"fractional origin, scale 1", false, H::Left, V::Top, {100.5f, 50.4f}, {}, {80, 20}, 1, {101, 50}},
    };
    for (const PlacementRow& row : rows) {
        EXPECT_EQ(Text::placeText(row.labelMode, row.horizontal, row.vertical, row.origin, row.box, row.textPixels,
                                  row.scale),
                  row.expected)
            << row.name;
    }
}

class TextSizing : public gui_test::SyntheticEvents {};

TEST_F(TextSizing, SizesItsHeightAlwaysAndItsWidthUnlessItWrapsAtIt) {
    auto text = gui::makeChild<Text>(*root);
    EXPECT_TRUE(text->autoWidth());
    EXPECT_TRUE(text->autoHeight());
    text->setBreakWidth(120);
    EXPECT_TRUE(text->autoWidth());
    text->setBreakWidthAuto();
    EXPECT_FALSE(text->autoWidth());
    EXPECT_TRUE(text->autoHeight());

    // So a parent-relative width applies only to the wrapping one.
    auto holder = add(*root, {}, {300, 100});
    auto wrapping = gui::makeChild<Text>(*holder);
    wrapping->setBreakWidthAuto();
    wrapping->setWidthFromParent(-20);
    auto plain = gui::makeChild<Text>(*holder);
    plain->setWidthFromParent(-20);
    frame();
    EXPECT_EQ(wrapping->dimensions.x, 280);
    EXPECT_NE(plain->dimensions.x, 280);
}

TEST_F(TextSizing, WithoutATextObjectOnlyTheBackgroundAndChildrenAreDrawn) {
    gui_test::RecordingBackend backend;
    root->setDrawBackend(&backend);
    auto text = gui::makeChild<Text>(*root);
    text->setRect({10, 10}, {100, 20});
    text->setBackgroundColor({0, 0, 1, 1});
    auto child = add(*text, {0, 0}, {10, 10});
    child->setBackgroundColor({1, 0, 0, 1});
    frame();
    ASSERT_EQ(backend.calls.size(), 2u);
    EXPECT_EQ(backend.calls[0].color, (Vec4f{0, 0, 1, 1}));
    EXPECT_EQ(backend.calls[1].color, (Vec4f{1, 0, 0, 1}));
    root->setDrawBackend(nullptr);
}

}  // namespace
