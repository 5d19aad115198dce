// The menu bar of the program window: the drop-down's open, close and slide state machine, the
// press outside that closes it, the entries' shared width and place under the cell, and the
// entries' actions (run after the list has closed).

#include <gtest/gtest.h>

#include "app/shell/menu_bar.h"
#include "app_test_support.h"
#include "gui/event.h"
#include "gui/layout/recording_backend.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"

namespace {

class MenuBarTest : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
        layout();
    }
    void layout() { program->guiRoot()->processLayout({}); }
    app::MenuBar& bar() { return program->menuBar(); }
    gui::Button& cell(int i) { return *bar().cells().at(static_cast<std::size_t>(i)); }
    // Runs the ticks of the window timers (the slide) and the posted calls (clicks).
    void ticks(int n) {
        for (int i = 0; i < n; ++i) program->guiRoot()->tick();
        settle();
    }
};

TEST_F(MenuBarTest, ClickOpensAndClosesAndAnotherCellSlidesFromThePreviousOne) {
    ASSERT_EQ(bar().cells().size(), 5u);
    EXPECT_FALSE(bar().isOpen());

    bar().toggleCell(cell(0));
    EXPECT_TRUE(bar().isOpen());
    EXPECT_EQ(bar().openCell(), &cell(0));
    ASSERT_EQ(bar().entries().size(), 3u);
    // Opened from closed: shown in place, no slide.
    EXPECT_EQ(bar().overlay()->drawOffset.x, 0.0f);

    // Another cell: its list starts under the FILE cell and slides to its own place; the
    // window's timer hands the eased steps to the draws and 1 after 9 ticks.
    bar().toggleCell(cell(2));
    EXPECT_EQ(bar().openCell(), &cell(2));
    EXPECT_EQ(bar().entries().size(), 12u);
    const float offset = cell(0).getAbsolutePosition().x - cell(2).getAbsolutePosition().x;
    ASSERT_LT(offset, 0.0f);
    EXPECT_FLOAT_EQ(bar().overlay()->drawOffset.x, offset);
    ticks(10);
    EXPECT_FLOAT_EQ(bar().overlay()->drawOffset.x, 0.0f);

    // The open cell again: closed; once more: open without a slide.
    bar().toggleCell(cell(2));
    EXPECT_FALSE(bar().isOpen());
    EXPECT_EQ(bar().overlay(), nullptr);
    bar().toggleCell(cell(2));
    EXPECT_EQ(bar().overlay()->drawOffset.x, 0.0f);
}

TEST_F(MenuBarTest, EntriesShareTheWidestWidthAndHangUnderTheCell) {
    layout();
    bar().toggleCell(cell(2));
    layout();
    const std::vector<gui::Button*> entries = bar().entries();
    ASSERT_EQ(entries.size(), 12u);
    float widest = 0;
    for (gui::Button* entry : entries) {
        EXPECT_FLOAT_EQ(entry->dimensions.y, app::MenuBar::kRowHeight);
        widest = std::max(widest, entry->dimensions.x);
    }
    EXPECT_GT(widest, 0.0f);
    for (gui::Button* entry : entries) EXPECT_FLOAT_EQ(entry->dimensions.x, widest);
    // The percentages are plain texts without an icon; the scale entries have icons.
    EXPECT_FALSE(entries[3]->hasIcon());
    EXPECT_TRUE(entries[1]->hasIcon());
    const Vec2f under = cell(2).getAbsolutePosition();
    EXPECT_FLOAT_EQ(bar().overlay()->position.x, under.x);
    EXPECT_FLOAT_EQ(bar().overlay()->position.y, under.y + cell(2).dimensions.y);
}

TEST_F(MenuBarTest, APressNoWidgetTakesClosesTheDropDownOtherEventsDoNot) {
    bar().toggleCell(cell(1));
    gui::Root& root = *program->guiRoot();
    gui::Event motion = gui::Event::pointer(gui::EventKind::MouseMove, 5000, 5000);
    root.onEvent(motion);
    EXPECT_TRUE(bar().isOpen());
    gui::Event press = gui::Event::pointer(gui::EventKind::MouseDown, 5000, 5000, 1);
    EXPECT_TRUE(root.onEvent(press));
    EXPECT_FALSE(bar().isOpen());
    // Closed, the listener is gone: the next press is not taken.
    gui::Event again = gui::Event::pointer(gui::EventKind::MouseDown, 5000, 5000, 1);
    EXPECT_FALSE(root.onEvent(again));
}

TEST_F(MenuBarTest, AnEntryClosesTheListThenRunsItsAction) {
    // VIEW: "50%" sets the scale; DECREASE at 0.5 stays at 0.5.
    bar().toggleCell(cell(2));
    bar().entries()[3]->click();
    ticks(1);
    EXPECT_FALSE(bar().isOpen());
    EXPECT_FLOAT_EQ(program->guiScale(), 0.5f);
    bar().toggleCell(cell(2));
    bar().entries()[2]->click();
    ticks(1);
    EXPECT_FLOAT_EQ(program->guiScale(), 0.5f);
    bar().toggleCell(cell(2));
    bar().entries()[1]->click();
    ticks(1);
    EXPECT_FLOAT_EQ(program->guiScale(), 0.58f);

    // A hook the program lacks does nothing (no workspace: TOOLS entries are empty hooks).
    bar().toggleCell(cell(1));
    bar().entries()[0]->click();
    ticks(1);
    EXPECT_FALSE(bar().isOpen());
}

// The panes' rounded backgrounds leave one-pixel seams, and the main window is drawn over its last
// picture without a clear: unless every frame first paints the whole window opaque, the accent
// colour the list drew over the seam under the cells stays there after the list has closed.
TEST_F(MenuBarTest, TheFrameAfterClosingPaintsOpaqueUnderWhereTheListWas) {
    gui_test::RecordingBackend backend;
    gui::Root& root = *program->guiRoot();
    root.setDrawBackend(&backend);
    bar().toggleCell(cell(1));
    layout();
    const Shared<gui::Widget> overlay = bar().overlay();
    ASSERT_TRUE(overlay);
    const Vec2f from = overlay->getAbsolutePosition();
    const Vec2f to = from + overlay->dimensions;
    ASSERT_GT(overlay->dimensions.y, 0.0f);
    bar().closeDropDown();

    backend.calls.clear();
    gui::Painter painter;
    root.getPhysicalWindow()->render(painter, nullptr);
    root.setDrawBackend(nullptr);
    ASSERT_FALSE(backend.calls.empty());
    const gui_test::RecordingBackend::Call& first = backend.calls.front();
    EXPECT_EQ(first.kind, "fill");
    EXPECT_FLOAT_EQ(first.color.w, 1.0f);
    EXPECT_LE(first.position.x, from.x);
    EXPECT_LE(first.position.y, from.y);
    EXPECT_GE(first.position.x + first.size.x, to.x);
    EXPECT_GE(first.position.y + first.size.y, to.y);
}

}  // namespace
