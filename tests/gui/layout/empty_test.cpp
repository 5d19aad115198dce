// The plain container and the text forms of the layout enumerations.

#include <gtest/gtest.h>

#include "gui/layout_enums.h"
#include "gui/widgets/empty.h"
#include "gui/gui_test_support.h"
#include "recording_backend.h"

namespace {

using gui_test::RootFixture;

class EmptyContainer : public RootFixture {};

TEST_F(EmptyContainer, PlainWidgetThatDrawsOnlyItsBackground) {
    auto empty = gui::makeChild<gui::Empty>(*root);
    EXPECT_EQ(empty->getType(), gui::WidgetType::Empty);
    EXPECT_FALSE(empty->isSizeComputed());
    empty->setRect({10, 20}, {30, 40});
    ASSERT_NE(root->processLayout({100, nullptr}), gui::LayoutResult::PassLimitReached);
    EXPECT_EQ(empty->dimensions, (Vec2f{30, 40}));

    gui_test::RecordingBackend backend;
    root->setDrawBackend(&backend);
    frame();
    EXPECT_TRUE(backend.calls.empty());  // no background colour, nothing to paint
    empty->setBackgroundColor({1, 0, 0, 1});
    frame();
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_EQ(backend.calls[0].position, (Vec2f{10, 20}));
    EXPECT_EQ(backend.calls[0].size, (Vec2f{30, 40}));
    root->setDrawBackend(nullptr);
}

TEST(EmptyEnumerations, NamesAndParsersMatchExactly) {
    EXPECT_EQ(gui::horizontalAlignFromName("center"), gui::HorizontalAlign::Center);
    EXPECT_EQ(gui::verticalAlignFromName("center"), gui::VerticalAlign::Center);
    EXPECT_EQ(gui::flowStretchModeFromName("parent"), gui::FlowStretchMode::Parent);
    for (const char* text : {"Center", "centre", "center ", "", "middle"})
        EXPECT_FALSE(gui::horizontalAlignFromName(text)) << text;

    for (u32 v = 0; v < 3; ++v) {
        const auto h = static_cast<gui::HorizontalAlign>(v);
        const auto vert = static_cast<gui::VerticalAlign>(v);
        const auto s = static_cast<gui::FlowStretchMode>(v);
        EXPECT_EQ(gui::horizontalAlignFromName(gui::horizontalAlignName(h)), h);
        EXPECT_EQ(gui::verticalAlignFromName(gui::verticalAlignName(vert)), vert);
        EXPECT_EQ(gui::flowStretchModeFromName(gui::flowStretchModeName(s)), s);
    }
    EXPECT_EQ(gui::horizontalAlignName(static_cast<gui::HorizontalAlign>(3)), "");
    EXPECT_EQ(gui::flowDirectionName(gui::FlowDirection::BoxRight), "box_right");
    EXPECT_EQ(gui::flowDirectionName(static_cast<gui::FlowDirection>(7)), "");
}

}  // namespace
