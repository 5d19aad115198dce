// The bottom bar in a program window without a display: the accent highlight sliding between
// category buttons tick by tick, the confirmation before leaving a category, the dynamic drawing
// mode menu, the network monitor's texts and reveal, the live-stream dot and the bar's pane.

#include <gtest/gtest.h>

#include "app/shell/bottom_bar.h"
#include "app/shell/bottom_bar_indicators.h"
#include "app/shell/bottom_bar_highlight.h"
#include "app/shell/livestream_indicator.h"
#include "app/shell/network_monitor.h"
#include "app_test_support.h"
#include "gui/event.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/popups/dialog_box.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"
#include "program/settings.h"
#include "util/network_stats.h"
#include "util/sdl/window_event.h"

namespace {

using app::BottomBar;
using app::CategoryType;

constexpr workspace::InitSettings kOpen{true, false, true};

class BottomBarTest : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
        ASSERT_TRUE(program);
        const std::string path = makeWorkspaceDir("season");
        ASSERT_TRUE(run(program->openWorkspace(path, kOpen)).isOk());
        program->guiRoot()->processLayout({});
    }

    BottomBar& bar() { return program->bottomBar(); }
    gui::Widget& barWidget() { return *program->mainLayout().getElementById("bottom_bar_parent"); }
    template <class T>
    T& element(std::string_view id) {
        Shared<gui::Widget> found = bar().layout()->getElementById(id);
        EXPECT_TRUE(found) << id;
        return static_cast<T&>(*found);
    }
    gui::Rectangle& highlight() { return element<gui::Rectangle>("rect_highlight"); }
    const BottomBar::CategoryButton& entry(CategoryType type) {
        for (const BottomBar::CategoryButton& e : bar().categoryButtons())
            if (e.type == type) return e;
        throw std::runtime_error("no button");
    }
    Vec2f placeUnder(CategoryType type) {
        return entry(type).button.lock()->getAbsolutePosition() - barWidget().getAbsolutePosition();
    }
    gui::PhysicalWindow& window() { return *program->guiRoot()->getPhysicalWindow(); }
    // Builds the bar anew into its emptied parent, as the program's start-up does.
    void rebuildBar() {
        gui::Widget& parent = barWidget();
        parent.clearChildren();
        bar().init(*program, parent);
    }
    // The program's once-a-second indicator step, on a monitor of the test's own.
    void secondTick() {
        app::updateBottomBarIndicators(bar(), monitor, program->settings(), program->workspace(), program->guiRoot());
    }

    // GUI ticks, each followed by a draw: the window's timers hand their eased step to the draw.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            program->guiRoot()->tick();
            gui::Painter painter;
            painter.tickProgress = 1.0f;
            window().render(painter, nullptr);
        }
        settle();
    }
    void click(CategoryType type) {
        entry(type).button.lock()->click();
        settle();
    }
    // A press and release of that mouse button over the widget, as the window delivers them.
    void clickWith(gui::Widget& widget, i32 mouseButton) {
        ticks(1);
        const Vec2f at = widget.cachedPosition + widget.dimensions * 0.5f;
        const auto x = static_cast<i32>(at.x), y = static_cast<i32>(at.y);
        gui::Event move = gui::Event::pointer(gui::EventKind::MouseMove, x, y, 0);
        program->guiRoot()->onEvent(move);
        gui::Event down = gui::Event::pointer(gui::EventKind::MouseDown, x, y, mouseButton);
        program->guiRoot()->onEvent(down);
        gui::Event up = gui::Event::pointer(gui::EventKind::MouseUp, x, y, mouseButton);
        program->guiRoot()->onEvent(up);
        settle();
    }
    std::vector<gui::DialogBox*> boxes() {
        std::vector<gui::DialogBox*> found;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children)
            if (auto* box = dynamic_cast<gui::DialogBox*>(child.get())) found.push_back(box);
        return found;
    }
    std::vector<gui::ContextMenu*> menus() {
        std::vector<gui::ContextMenu*> found;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children)
            if (auto* menu = dynamic_cast<gui::ContextMenu*>(child.get())) found.push_back(menu);
        return found;
    }
    void answer(gui::DialogBox* box, std::string_view key) {
        for (const gui::DialogBox::Button& button : box->buttons())
            if (button.key == key) button.widget->click();
        settle();
    }
    static void expectNear(Vec2f actual, Vec2f expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    }
    // Where the slide from `start` to `target` stands after `tick` ticks of its 24.
    static app::HighlightFrame frameAfter(Vec2f start, Vec2f target, int tick) {
        const float t = tick > 24 ? 1.0f : gui::ease(gui::Easing::OutQuint, static_cast<float>(tick - 1) / 24.0f);
        return app::highlightFrame(start, target, t);
    }

    app::NetworkMonitor monitor;
};

TEST(BottomBarHighlightFrame, SquareAtBothEndsStretchedOnTheWayAndTheIconDarkens) {
    const Vec2f start{10, 4}, target{210, 4};
    const app::HighlightFrame first = app::highlightFrame(start, target, 0.0f);
    EXPECT_EQ(first.position, start);
    EXPECT_EQ(first.dimensions, (Vec2f{40, 40}));
    EXPECT_FLOAT_EQ(first.iconShade, 1.0f);
    const app::HighlightFrame middle = app::highlightFrame(start, target, 0.5f);
    EXPECT_EQ(middle.position, (Vec2f{110, 4}));
    // 40 + 0.5^0.75 × the 100 still to go.
    EXPECT_NEAR(middle.dimensions.x, 40.0f + 59.46f, 0.01f);
    EXPECT_FLOAT_EQ(middle.dimensions.y, 40.0f);
    EXPECT_FLOAT_EQ(middle.iconShade, 0.5f);
    const app::HighlightFrame last = app::highlightFrame(start, target, 1.0f);
    EXPECT_EQ(last.position, target);
    EXPECT_EQ(last.dimensions, (Vec2f{40, 40}));
    EXPECT_FLOAT_EQ(last.iconShade, 0.0f);
}

TEST_F(BottomBarTest, HighlightSlidesToTheNewButtonAndASecondSwitchStartsWhereItIs) {
    EXPECT_FALSE(highlight().isVisible()) << "the welcome screen has no button";
    const Vec2f rest = highlight().position;
    const Vec2f media = placeUnder(CategoryType::mediaList);
    const Vec3f mediaIcon = entry(CategoryType::mediaList).iconColor;

    click(CategoryType::mediaList);
    ASSERT_EQ(program->currentCategoryType(), CategoryType::mediaList);
    EXPECT_TRUE(highlight().isVisible());
    ticks(1);
    expectNear(highlight().position, rest, "start");
    ticks(12);
    const app::HighlightFrame middle = frameAfter(rest, media, 13);
    expectNear(highlight().position, middle.position, "middle");
    EXPECT_NEAR(highlight().dimensions.x, middle.dimensions.x, 0.01f);
    EXPECT_NEAR(entry(CategoryType::mediaList).button.lock()->iconColor().x, mediaIcon.x * middle.iconShade, 0.001f);
    ticks(12);
    expectNear(highlight().position, media, "end");
    EXPECT_EQ(highlight().dimensions, (Vec2f{40, 40}));
    EXPECT_EQ(entry(CategoryType::mediaList).button.lock()->iconColor(), (Vec4f{0, 0, 0, 1})) << "black over the accent";

    // Another switch halfway through a slide: the first slide is dropped and the second starts
    // from where the rectangle stands.
    const Vec2f tagging = placeUnder(CategoryType::tagging);
    click(CategoryType::tagging);
    ticks(10);
    const Vec2f halfway = highlight().position;
    expectNear(halfway, frameAfter(media, tagging, 10).position, "first slide");
    const Vec2f catalog = placeUnder(CategoryType::catalog);
    click(CategoryType::catalog);
    // The button left behind has its own icon colour again.
    EXPECT_EQ(entry(CategoryType::tagging).button.lock()->iconColor(),
              (Vec4f{entry(CategoryType::tagging).iconColor.x, entry(CategoryType::tagging).iconColor.y,
                     entry(CategoryType::tagging).iconColor.z, 1.0f}));
    ticks(1);
    expectNear(highlight().position, halfway, "second slide's start");
    ticks(6);
    expectNear(highlight().position, frameAfter(halfway, catalog, 7).position, "second slide");
    ticks(30);
    expectNear(highlight().position, catalog, "second slide's end");

    // The welcome screen hides it; back on a category it slides from where it was left.
    bar().homeButton()->click();
    settle();
    EXPECT_FALSE(highlight().isVisible());
    click(CategoryType::players);
    EXPECT_TRUE(highlight().isVisible());
    ticks(1);
    expectNear(highlight().position, catalog, "from where it was left");
    ticks(30);
    expectNear(highlight().position, placeUnder(CategoryType::players), "players");

    // Back on the same button through the welcome screen: nothing slides, the icon goes dark.
    bar().homeButton()->click();
    settle();
    EXPECT_NE(entry(CategoryType::players).button.lock()->iconColor(), (Vec4f{0, 0, 0, 1}));
    click(CategoryType::players);
    EXPECT_TRUE(highlight().isVisible());
    EXPECT_EQ(entry(CategoryType::players).button.lock()->iconColor(), (Vec4f{0, 0, 0, 1}));
}

TEST_F(BottomBarTest, WithAnimationsOffTheHighlightJumpsAndALayoutPassKeepsItUnderItsButton) {
    program->guiRoot()->setAnimationsDisabled(true);
    click(CategoryType::statistics);
    expectNear(highlight().position, placeUnder(CategoryType::statistics), "at once");
    // Moved away by hand, the next layout pass of the bar puts it back.
    highlight().setPosition({0, 0});
    barWidget().markDirty();
    program->guiRoot()->processLayout({});
    expectNear(highlight().position, placeUnder(CategoryType::statistics), "snapped");
}

TEST_F(BottomBarTest, LeavingACategoryWithUnsavedWorkAsksFirst) {
    click(CategoryType::matches);
    program->setAskBeforeLeavingCategory(true);

    // "No" keeps the category and the flag.
    click(CategoryType::players);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->titleKind(), gui::NotificationTitle::QUESTION);
    answer(boxes()[0], "NO");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(program->currentCategoryType(), CategoryType::matches);
    EXPECT_TRUE(program->askBeforeLeavingCategory());

    // The home button asks the same; "Yes" clears the flag and switches.
    bar().homeButton()->click();
    settle();
    ASSERT_EQ(boxes().size(), 1u);
    answer(boxes()[0], "YES");
    EXPECT_EQ(program->currentCategoryType(), CategoryType::welcome);
    EXPECT_FALSE(program->askBeforeLeavingCategory());

    // With the question switched off in the settings, the click switches at once.
    click(CategoryType::matches);
    program->setAskBeforeLeavingCategory(true);
    program->settings().change_category_exit_question = false;
    click(CategoryType::catalog);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(program->currentCategoryType(), CategoryType::catalog);
}

TEST_F(BottomBarTest, RightClickOpensTheModeMenuOnlyOnTheSingleFrameDynamicDrawingButton) {
    // Right and middle clicks on other buttons do nothing.
    clickWith(*entry(CategoryType::matches).button.lock(), MouseButton::Right);
    clickWith(*entry(CategoryType::matches).button.lock(), MouseButton::Middle);
    EXPECT_TRUE(menus().empty());
    EXPECT_EQ(program->currentCategoryType(), CategoryType::welcome);

    gui::Button& dynamic = *entry(CategoryType::dynamicDrawingSingleFrame).button.lock();
    clickWith(dynamic, MouseButton::Right);
    clickWith(dynamic, MouseButton::Right);
    ASSERT_EQ(menus().size(), 1u) << "a second menu replaces the first";
    const std::vector<gui::ContextMenu::Entry>& rows = menus()[0]->entries();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1u);
    EXPECT_EQ(rows[0].button->label().getText(), "Montage mode");
    EXPECT_EQ(rows[1].button->label().getText(), "Single mode");
    EXPECT_EQ(program->currentCategoryType(), CategoryType::welcome);

    rows[1].button->click();
    ticks(1);
    EXPECT_EQ(program->currentCategoryType(), CategoryType::dynamicDrawingSingleFrame);

    // Building the bar again closes a menu the old bar left open.
    clickWith(*entry(CategoryType::dynamicDrawingSingleFrame).button.lock(), MouseButton::Right);
    ASSERT_EQ(menus().size(), 1u);
    rebuildBar();
    EXPECT_TRUE(menus().empty());
    EXPECT_EQ(bar().categoryButtons().size(), 16u);
}

TEST_F(BottomBarTest, TheIconGrowsUnderThePointerAndShrinksAfter) {
    gui::Button& button = *entry(CategoryType::players).button.lock();
    ASSERT_TRUE(button.hasIcon());
    EXPECT_FLOAT_EQ(button.iconScale(), BottomBar::kIconScale);
    const auto moveTo = [&](Vec2f at) {
        gui::Event move = gui::Event::pointer(gui::EventKind::MouseMove, static_cast<i32>(at.x), static_cast<i32>(at.y), 0);
        program->guiRoot()->onEvent(move);
        settle();
    };
    ticks(1);
    moveTo(button.cachedPosition + button.dimensions * 0.5f);
    ticks(1);
    EXPECT_TRUE(window().hasTimer(&button, 0));
    ticks(50);
    EXPECT_FLOAT_EQ(button.iconScale(), BottomBar::kIconScaleHovered);
    EXPECT_FALSE(window().hasTimer(&button, 0));

    // Leaving: back to rest over 100 ticks, a spring on the way.
    moveTo({5, 5});
    ticks(20);
    EXPECT_TRUE(window().hasTimer(&button, 0));
    ticks(90);
    EXPECT_FLOAT_EQ(button.iconScale(), BottomBar::kIconScale);
}

TEST_F(BottomBarTest, MonitorShowsTheSpeedsAndRevealsAndHidesOnce) {
    auto& flow = element<gui::Flow>("flow_connection");
    auto& upload = element<gui::Text>("upload_speed");
    auto& download = element<gui::Text>("download_speed");
    const auto revealing = [&] { return window().hasTimer(&flow, 0); };
    EXPECT_FALSE(flow.isVisible());

    // A hide request while hidden does nothing.
    bar().setNetworkMonitor({0, 0, false});
    EXPECT_FALSE(revealing());

    bar().setNetworkMonitor({4095, 1048575, true});
    EXPECT_TRUE(flow.isVisible());
    EXPECT_TRUE(revealing());
    EXPECT_EQ(upload.getText(), "4095 B/s");
    EXPECT_EQ(download.getText(), "1023 KiB/s");
    ticks(31);
    EXPECT_FALSE(revealing());
    EXPECT_FLOAT_EQ(element<gui::Rectangle>("rect_anim").dimensions.x, 80.0f);
    EXPECT_FLOAT_EQ(upload.getColor().w, 1.0f);

    // Shown already: only the texts change.
    bar().setNetworkMonitor({4096, 10, true});
    EXPECT_FALSE(revealing());
    EXPECT_EQ(upload.getText(), "4 KiB/s");
    EXPECT_EQ(download.getText(), "10 B/s");

    // Hidden at the end of the fade, with the texts kept.
    bar().setNetworkMonitor({0, 0, false});
    EXPECT_TRUE(revealing());
    ticks(10);
    EXPECT_TRUE(flow.isVisible());
    EXPECT_LT(upload.getColor().w, 1.0f);
    ticks(25);
    EXPECT_FALSE(flow.isVisible());
    EXPECT_EQ(upload.getText(), "4 KiB/s");

    // Busy again in the middle of a fade: it comes back instead of vanishing.
    bar().setNetworkMonitor({9000, 0, true});
    ticks(31);
    bar().setNetworkMonitor({0, 0, false});
    ticks(10);
    bar().setNetworkMonitor({9000, 0, true});
    ticks(40);
    EXPECT_TRUE(flow.isVisible());
    EXPECT_FLOAT_EQ(upload.getColor().w, 1.0f);
}

TEST_F(BottomBarTest, TheOnceASecondTickFeedsTheMonitorFromTheByteCounters) {
    auto& flow = element<gui::Flow>("flow_connection");
    auto& download = element<gui::Text>("download_speed");
    secondTick();
    networkBytesReceived += 20000;
    secondTick();
    EXPECT_TRUE(flow.isVisible());
    networkBytesReceived += 5000;
    secondTick();
    EXPECT_EQ(download.getText(), "4 KiB/s") << "a quiet second after a busy one still shows";

    // Switched off in the settings: the monitor fades out.
    program->settings().show_network_monitor = false;
    secondTick();
    ticks(31);
    EXPECT_FALSE(flow.isVisible());
}

// The bar's widgets belong to its container: once it is emptied (the first half of a rebuild),
// the bar's operations find them gone instead of using freed widgets, and a rebuild brings it back.
TEST_F(BottomBarTest, AnEmptiedContainerLeavesTheBarNothingToUseUntilItIsBuiltAgain) {
    click(CategoryType::players);
    ticks(30);
    barWidget().clearChildren();
    EXPECT_EQ(bar().homeButton(), nullptr);
    EXPECT_EQ(bar().accountButton(), nullptr);
    for (const BottomBar::CategoryButton& e : bar().categoryButtons()) EXPECT_TRUE(e.button.expired()) << e.id;

    bar().setNetworkMonitor({9000, 9000, true});
    bar().setLivestreamStatus({{0.0f, 1.0f, 0.0f}, true});
    bar().setUserName("Ada", "Byron");
    bar().setButtonsEnabled(true);
    program->switchCategory(CategoryType::matches);
    program->guiRoot()->processLayout({});
    ticks(30);
    std::string name, surname;
    app::UserName::get(bar(), name, surname);
    EXPECT_EQ(name, "Ada");

    rebuildBar();
    program->guiRoot()->processLayout({});
    ASSERT_NE(bar().homeButton(), nullptr);
    bar().setButtonsEnabled(true);
    bar().updateHighlight();
    ticks(30);
    EXPECT_TRUE(highlight().isVisible());
    expectNear(highlight().position, placeUnder(CategoryType::matches), "under the current category's button");
}

TEST_F(BottomBarTest, LiveStreamDotAndTheBarsPane) {
    auto& dot = element<gui::Rectangle>("rect_livestream_dot");
    EXPECT_FALSE(dot.isVisible());
    bar().setLivestreamStatus({{0.0f, 1.0f, 0.0f}, true});
    EXPECT_TRUE(dot.isVisible());
    EXPECT_EQ(dot.getColor(), (Vec4f{0, 1, 0, 1}));
    bar().setLivestreamStatus({{0.0f, 0.0f, 0.0f}, false});
    EXPECT_FALSE(dot.isVisible());

    // The workspace runs no stream yet: the tick keeps the dot hidden.
    bar().setLivestreamStatus({{1.0f, 1.0f, 1.0f}, true});
    const std::vector<app::LiveStreamLoad> none = app::liveStreamLoads(*program->workspace());
    bar().setLivestreamStatus(app::livestreamStatus(none, *program->guiRoot()));
    EXPECT_FALSE(dot.isVisible());

    auto& split = *program->mainLayout().get<gui::Split>("split_bottom_bar");
    bar().setVisible(true);
    EXPECT_TRUE(split.isSecondVisible());
    EXPECT_FLOAT_EQ(split.getRequestedSplitPos(), -48.0f);
    bar().setVisible(false);
    EXPECT_FALSE(split.isSecondVisible());
    EXPECT_FLOAT_EQ(split.getRequestedSplitPos(), 0.0f);
    bar().setVisible(true);
    EXPECT_TRUE(split.isSecondVisible());
    EXPECT_FLOAT_EQ(split.getRequestedSplitPos(), -48.0f);
}

TEST_F(BottomBarTest, UserNamesAreShownAndReadBack) {
    std::string name = "unchanged", surname = "unchanged";
    app::BottomBar empty;
    // Every operation of a bar never built does nothing.
    empty.setUserName("Ada", "Lovelace");
    empty.updateHighlight();
    empty.setNetworkMonitor({9000, 9000, true});
    empty.setLivestreamStatus({{1, 0, 0}, true});
    empty.setVisible(false);
    empty.setButtonsEnabled(true);
    empty.resetCategoryBackgrounds();
    EXPECT_TRUE(empty.categoryButtons().empty());
    app::UserName::get(empty, name, surname);
    EXPECT_EQ(name, "unchanged") << "a bar never built keeps the outputs";

    bar().setUserName("Ada", "Lovelace");
    app::UserName::get(bar(), name, surname);
    EXPECT_EQ(name, "Ada");
    EXPECT_EQ(surname, "Lovelace");
    EXPECT_EQ(element<gui::Text>("text_account_name").getText(), "Ada");
    EXPECT_EQ(element<gui::Text>("text_account_surname").getText(), "Lovelace");
}

TEST(BottomBarNetworkMonitor, BusySecondsShowEightQuietOnesKeepItAndTheNinthHides) {
    app::NetworkMonitor monitor;
    u64 sent = 0, received = 0;
    // Adds one second's traffic to the counters and samples them.
    auto second = [&](u64 up, u64 down, bool enabled = true) {
        sent += up;
        received += down;
        return monitor.sample(enabled, sent, received);
    };
    // Quiet from the start: hidden until the first busy second.
    EXPECT_FALSE(second(100, 8191).show);
    const BottomBar::NetworkSpeed busy = second(10, 8192);
    EXPECT_TRUE(busy.show);
    EXPECT_EQ(busy.sent, 10u);
    EXPECT_EQ(busy.received, 8192u);
    for (int quiet = 1; quiet <= 8; ++quiet) {
        const BottomBar::NetworkSpeed s = second(5, 6);
        EXPECT_TRUE(s.show) << quiet;
        EXPECT_EQ(s.sent, 5u);
    }
    EXPECT_FALSE(second(5, 6).show) << "the ninth quiet second";
    EXPECT_TRUE(second(8192, 0).show);

    // Switched off: hidden, and the bytes of that time count with the next sample.
    const BottomBar::NetworkSpeed off = second(20000, 0, false);
    EXPECT_FALSE(off.show);
    EXPECT_EQ(off.sent, 0u);
    const BottomBar::NetworkSpeed on = second(1, 0);
    EXPECT_TRUE(on.show);
    EXPECT_EQ(on.sent, 20001u);
}

TEST_F(BottomBarTest, LiveStreamColourFromTheWorstStreamOrOrangeWhenOneFallsBehind) {
    struct Case {
        std::vector<app::LiveStreamLoad> streams;
        bool visible;
        const char* themeColor;  // null: orange
    };
    const Case cases[] = {
        {{}, false, nullptr},
        {{{2, 0, 0}}, true, "green"},
        {{{2, 0, 0}, {1, 0, 0}}, true, "yellow"},
        {{{0, 0, 0}, {1, 0, 0}}, true, "red"},
        {{{7, 0, 0}}, true, "green"},  // a kind above 2 counts from 2
        {{{2, 1001, 0}}, true, nullptr},
        {{{2, 1000, 22'020'095}}, true, "green"},
        {{{1, 0, 22'020'096}}, true, nullptr},
    };
    for (const Case& c : cases) {
        const BottomBar::LivestreamStatus status = app::livestreamStatus(c.streams, *program->guiRoot());
        EXPECT_EQ(status.visible, c.visible) << c.streams.size();
        if (!c.visible) continue;
        Vec3f expected{1.0f, 0.5f, 0.0f};
        if (c.themeColor) {
            const Vec4f theme = program->guiRoot()->getColorVec4(c.themeColor);
            expected = {theme.x, theme.y, theme.z};
        }
        EXPECT_EQ(status.color, expected) << (c.themeColor ? c.themeColor : "orange");
    }
}

}  // namespace
