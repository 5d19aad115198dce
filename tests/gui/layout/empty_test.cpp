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
    EXPECT_EQ(gui::alignHorizFromName("center"), gui::AlignHoriz::Center);
    EXPECT_EQ(gui::alignVertFromName("center"), gui::AlignVert::Center);
    EXPECT_EQ(gui::stretchModeFromName("parent"), gui::StretchMode::Parent);
    // Only the exact lower-case forms parse; each enumeration also refuses its siblings' words.
    for (const char* text : {"Center", "centre", "center ", " center", "", "middle", "top", "none"})
        EXPECT_FALSE(gui::alignHorizFromName(text)) << text;
    for (const char* text : {"Top", "bottom ", "", "left", "middle"})
        EXPECT_FALSE(gui::alignVertFromName(text)) << text;
    for (const char* text : {"None", "child", "parents", "", "center"})
        EXPECT_FALSE(gui::stretchModeFromName(text)) << text;

    for (u32 v = 0; v < 3; ++v) {
        const auto h = static_cast<gui::AlignHoriz>(v);
        const auto vert = static_cast<gui::AlignVert>(v);
        const auto s = static_cast<gui::StretchMode>(v);
        EXPECT_EQ(gui::alignHorizFromName(gui::alignHorizName(h)), h);
        EXPECT_EQ(gui::alignVertFromName(gui::alignVertName(vert)), vert);
        EXPECT_EQ(gui::stretchModeFromName(gui::stretchModeName(s)), s);
    }
    EXPECT_EQ(gui::alignHorizName(static_cast<gui::AlignHoriz>(3)), "");
    EXPECT_EQ(gui::alignVertName(static_cast<gui::AlignVert>(3)), "");
    EXPECT_EQ(gui::stretchModeName(static_cast<gui::StretchMode>(3)), "");
    EXPECT_EQ(gui::alignHorizName(gui::AlignHoriz::Right), "right");
    EXPECT_EQ(gui::alignVertName(gui::AlignVert::Bottom), "bottom");
    EXPECT_EQ(gui::stretchModeName(gui::StretchMode::Children), "children");
    EXPECT_EQ(gui::flowDirectionName(gui::FlowDirection::BoxRight), "box_right");
    EXPECT_EQ(gui::flowDirectionName(static_cast<gui::FlowDirection>(7)), "");
}

}  // namespace
