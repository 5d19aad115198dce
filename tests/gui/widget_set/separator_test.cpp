// The separator: the line it draws across the space its ancestors leave it, its explicit length,
// its colour, and that it never takes an event.

#include <gtest/gtest.h>

#include "gui/layout/recording_backend.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/separator.h"

namespace {

using gui::Separator;

class SeparatorTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        root->setDrawBackend(&backend);
        column = add(*root, {20, 30}, {300, 200});
        separator = gui::makeChild<Separator>(*column);
        separator->setPosition({0, 40});
    }
    void TearDown() override { root->setDrawBackend(nullptr); }

    // The rectangles the separator filled in the last frame.
    std::vector<gui_test::RecordingBackend::Call> lines() {
        backend.calls.clear();
        frame();
        return backend.calls;
    }

    gui_test::RecordingBackend backend;
    Shared<gui_test::TestWidget> column;
    Shared<Separator> separator;
};

TEST_F(SeparatorTest, ALineAcrossTheAvailableSpaceAtItsPosition) {
    auto drawn = lines();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, "fill");
    EXPECT_EQ(drawn[0].position, (Vec2f{20, 70}));
    EXPECT_EQ(drawn[0].size, (Vec2f{300, 2}));
    // The theme's text colour (#f0f0f0) at 15 %.
    EXPECT_NEAR(drawn[0].color.x, 0xf0 / 255.0f, 1e-4f);
    EXPECT_EQ(drawn[0].color.w, Separator::Opacity);
}

TEST_F(SeparatorTest, LengthAndOrientation) {
    struct Row {
        const char* name;
        gui::Orientation orientation;
        std::optional<float> length;
        Vec2f size;
    };
    const Row rows[] = {
        {"horizontal", gui::Orientation::Horizontal, {}, {300, 2}},
        {"horizontal with a length", gui::Orientation::Horizontal, 120.0f, {120, 2}},
        {"vertical", gui::Orientation::Vertical, {}, {2, 200}},
        {"vertical with a length", gui::Orientation::Vertical, 50.0f, {2, 50}},
    };
    for (const Row& row : rows) {
        separator->setOrientation(row.orientation);
        if (row.length) separator->setLength(*row.length);
        frame();
        EXPECT_EQ(separator->lineSize(), row.size) << row.name;
        if (!row.length) continue;
        // Shown at the next draw although no layout ran for it.
        separator->setLength(*row.length + 10);
        EXPECT_EQ(root->dirtyCount(), 0u) << row.name;
        auto drawn = lines();
        ASSERT_EQ(drawn.size(), 1u) << row.name;
        const Vec2f longer = row.orientation == gui::Orientation::Horizontal ? Vec2f{10, 0} : Vec2f{0, 10};
        EXPECT_EQ(drawn[0].size, row.size + longer) << row.name;
        separator->removeFromParent();
        separator = gui::makeChild<Separator>(*column);
        separator->setPosition({0, 40});
    }
}

TEST_F(SeparatorTest, MarginsOfTheWidgetsInBetweenAreTakenOff) {
    auto flow = gui::makeChild<gui_test::TestWidget>(*column);
    flow->sizesItself = true;
    flow->setMargin(10);
    auto inner = gui::makeChild<Separator>(*flow);
    inner->setMargin(5);
    frame();
    EXPECT_EQ(inner->lineSize(), (Vec2f{300 - 20 - 10, 2}));
}

TEST_F(SeparatorTest, PointerEventsPassThroughIt) {
    separator->setDimensions({300, 20});
    auto child = gui::makeChild<gui_test::TestWidget>(*separator);
    child->setRect({}, {300, 20});
    int seen = 0;
    child->onEventStep = [&](gui_test::TestWidget&, gui::Event&) {
        ++seen;
        return true;
    };
    EXPECT_FALSE(press({100, 75}));
    EXPECT_FALSE(release({100, 75}));
    EXPECT_EQ(seen, 0);
    // Nor are its children drawn.
    child->setBackgroundColor({1, 0, 0, 1});
    EXPECT_EQ(lines().size(), 1u);
}

}  // namespace
