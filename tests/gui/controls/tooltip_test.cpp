// Tooltips: the hover delay and fade on the test root's ticks, the popup's life, the shortcut
// line, replacement, guarded callbacks, and the placement of the box.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "gui/widgets/button.h"
#include "gui/widgets/tooltip.h"
#include "gui/support/synthetic_events.h"

namespace {

using gui::Tooltip;
using gui::TooltipDesc;

TooltipDesc describe(std::string_view text, std::string_view keybinding = {}, std::string_view shortcut = {},
                     bool hover = true) {
    TooltipDesc desc;
    desc.text = text;
    desc.keybinding = keybinding;
    desc.shortcut = shortcut;
    desc.hover = hover;
    return desc;
}

gui::TooltipMeasures measures(Vec2f title, std::optional<Vec2f> shortcut = {}, Vec2f content = {}) {
    gui::TooltipMeasures m;
    m.title = title;
    m.hasShortcut = shortcut.has_value();
    m.shortcut = shortcut.value_or(Vec2f{});
    m.content = content;
    return m;
}

class Tooltips : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        button = gui::makeChild<gui::Button>(*root);
        button->setRect({100, 100}, {80, 30});
        // Hit tests and centres need the positions of a drawn frame.
        frame();
    }
    void TearDown() override { gui::setTooltipShortcutLookup({}); }

    // A motion to the point; the listeners see it as the window delivers it.
    void mouseAt(Vec2f at) { hover(at); }
    // Ticks, each followed by a drawn frame, as the program's loop runs them.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            root->tick();
            frame();
        }
    }
    Tooltip& tip() { return *button->tooltip(); }

    Shared<gui::Button> button;
};

TEST_F(Tooltips, HoverWaitsThenFadesInAndLeavingRemovesTheBox) {
    button->setTooltipText("Play", false);
    mouseAt(centreOf(*button));
    ASSERT_TRUE(tip().isShown());
    Shared<gui::Widget> popup = tip().popup();
    ASSERT_NE(popup, nullptr);
    // The box lives under the top widget, not under the button.
    EXPECT_EQ(popup->parent.lock(), root);
    EXPECT_EQ(tip().alpha(), 0.0f);

    // The 0.1 s delay is six ticks: nothing fades before it runs out.
    ticks(4);
    EXPECT_EQ(tip().alpha(), 0.0f);
    float last = 0.0f;
    bool rising = false;
    for (int i = 0; i < 30; ++i) {
        root->tick();
        frame();
        EXPECT_GE(tip().alpha(), last);
        if (tip().alpha() > 0.0f && tip().alpha() < 1.0f) rising = true;
        last = tip().alpha();
    }
    EXPECT_TRUE(rising);
    EXPECT_EQ(tip().alpha(), 1.0f);

    mouseAt({20, 20});
    EXPECT_FALSE(tip().isShown());
    EXPECT_EQ(tip().alpha(), 0.0f);
    root->tick();
    EXPECT_EQ(std::find(root->children.begin(), root->children.end(), popup), root->children.end());
    EXPECT_EQ(tip().popup(), nullptr);
}

TEST_F(Tooltips, AHideEndsTheDelayAndFadeOfItsShow) {
    button->setTooltipText("Play", false);
    mouseAt(centreOf(*button));
    ticks(10);
    ASSERT_GT(tip().alpha(), 0.0f);
    mouseAt({20, 20});
    ticks(2);
    EXPECT_EQ(tip().alpha(), 0.0f) << "a hidden box does not go on fading in";
    // Shown again, the box waits for its own delay, whatever the earlier timers do.
    mouseAt(centreOf(*button));
    ticks(3);
    EXPECT_EQ(tip().alpha(), 0.0f);
    ticks(30);
    EXPECT_EQ(tip().alpha(), 1.0f);
}

TEST_F(Tooltips, TheOwnersRightAndBottomEdgesCountAsInside) {
    button->setTooltipText("Play", false);
    frame();
    mouseAt({180, 130});
    EXPECT_TRUE(tip().isShown());
    mouseAt({181, 130});
    EXPECT_FALSE(tip().isShown());
}

TEST_F(Tooltips, NothingToShowMakesNoBoxAndTheNextHideResetsTheFlag) {
    const std::size_t before = root->children.size();
    button->setTooltip(TooltipDesc{});
    mouseAt(centreOf(*button));
    EXPECT_TRUE(tip().isShown());
    EXPECT_EQ(tip().popup(), nullptr);
    EXPECT_EQ(root->children.size(), before);
    tip().hide();
    EXPECT_FALSE(tip().isShown());
}

TEST_F(Tooltips, ShortcutLineComesFromTheKeyBindingOrTheGivenText) {
    gui::setTooltipShortcutLookup([](std::string_view path) -> std::optional<std::string> {
        if (path == "player/play") return "Ctrl+P, Space";
        if (path == "player/unbound") return "";
        return std::nullopt;
    });
    const struct {
        const char* keybinding;
        const char* shortcut;
        const char* expected;
    } cases[] = {
        {"player/play", "", "Ctrl+P, Space"},
        // An action without key strokes says so (the key translates to itself without tables).
        {"player/unbound", "", "EMPTY"},
        {"player/missing", "F1", ""},
        {"", "F1", "F1"},
    };
    for (const auto& c : cases) {
        button->setTooltip(describe("Play", c.keybinding, c.shortcut));
        EXPECT_EQ(tip().shortcut(), c.expected) << c.keybinding;
    }
}

TEST_F(Tooltips, ReplacingAShownTooltipShowsTheNewOneWithItsOwnDelay) {
    const std::size_t before = root->children.size();
    button->setTooltipText("Old", false);
    mouseAt(centreOf(*button));
    ticks(40);
    ASSERT_EQ(tip().alpha(), 1.0f);
    button->setTooltipText("New", false);
    EXPECT_TRUE(tip().isShown());
    EXPECT_EQ(tip().title(), "New");
    EXPECT_NE(tip().popup(), nullptr);
    EXPECT_EQ(tip().alpha(), 0.0f);
    ticks(40);
    EXPECT_EQ(tip().alpha(), 1.0f);
    // The old box went with the old tooltip.
    root->tick();
    EXPECT_EQ(root->children.size(), before + 1);
}

TEST_F(Tooltips, CallbacksOfAnEndedOwnerScopeDoNothing) {
    auto scope = std::make_unique<WatcherMaster>();
    auto owner = add(*root, {10, 10}, {40, 40});
    const std::size_t before = root->children.size();
    Tooltip tooltip(*owner, *scope, describe("Hint", {}, {}, false));
    tooltip.show(*owner, *scope);
    scope.reset();
    ticks(40);
    EXPECT_EQ(tooltip.alpha(), 0.0f);

    // Nor does a tooltip destroyed while its timers run leave anything behind.
    WatcherMaster alive;
    {
        Tooltip shortLived(*owner, alive, describe("Hint", {}, {}, false));
        shortLived.show(*owner, alive);
    }
    ticks(40);
    EXPECT_EQ(root->children.size(), before + 1);
}

TEST_F(Tooltips, WithAnimationsDisabledTheBoxIsFullyShownAtOnce) {
    root->setAnimationsDisabled(true);
    button->setTooltipText("Play", false);
    mouseAt(centreOf(*button));
    EXPECT_EQ(tip().alpha(), 1.0f);
}

TEST_F(Tooltips, DisablingTheButtonDimsItsTooltipAndTheKeyIsTranslatedAgain) {
    button->setTooltipText("PLAY_KEY");
    EXPECT_EQ(tip().title(), "PLAY_KEY");
    EXPECT_TRUE(tip().isEnabled());
    button->setEnabled(false);
    EXPECT_FALSE(tip().isEnabled());
    EXPECT_FALSE(tip().paintArgs(*button).enabled);
    tip().setText("Literal");
    tip().retranslate();
    EXPECT_EQ(tip().title(), "PLAY_KEY");
}

TEST_F(Tooltips, AnAnchorReplacesTheOwnersRectangle) {
    button->setTooltipText("Play", false);
    frame();
    EXPECT_EQ(tip().paintArgs(*button).anchorPosition, (Vec2f{100, 100}));
    tip().setAnchor({5, 6}, {7, 8});
    const gui::TooltipPaintArgs args = tip().paintArgs(*button);
    EXPECT_EQ(args.anchorPosition, (Vec2f{5, 6}));
    EXPECT_EQ(args.anchorSize, (Vec2f{7, 8}));
}

// ---- placement ----

struct Placement : ::testing::Test {
    gui::TooltipBox place(const gui::TooltipMeasures& m, Vec2f anchor = {300, 100}, float alpha = 1.0f,
                          bool enabled = true) {
        gui::TooltipPaintArgs args;
        args.anchorPosition = anchor;
        args.anchorSize = {40, 20};
        args.windowSize = {800, 600};
        args.alpha = alpha;
        args.enabled = enabled;
        return gui::tooltipBoxLayout(args, m, background, text);
    }
    Vec4f background{0.1f, 0.1f, 0.1f, 1.0f};
    Vec4f text{1.0f, 1.0f, 1.0f, 1.0f};
};

TEST_F(Placement, BelowTheAnchorCentredAndAtLeastTheShortcutIndentWide) {
    const gui::TooltipBox box = place(measures({12, 14}));
    EXPECT_EQ(box.size, (Vec2f{20, 14}));
    EXPECT_EQ(box.boxSize, (Vec2f{52, 30}));
    EXPECT_EQ(box.position, (Vec2f{310, 136}));
    EXPECT_EQ(box.boxPosition, (Vec2f{294, 128}));
}

TEST_F(Placement, NearTheBottomItOpensAboveAndItStaysInsideTheWindow) {
    // Anchor bottom 550 + height 14 >= 600 - 48.
    EXPECT_EQ(place(measures({100, 14}), {300, 530}).position.y, 530 - 14 - 16);
    EXPECT_EQ(place(measures({100, 14}), {-50, 100}).position.x, 16);
    EXPECT_EQ(place(measures({100, 14}), {780, 100}).position.x, 800 - 100 - 16);
}

TEST_F(Placement, ShortcutLineContentAndFade) {
    gui::TooltipBox box = place(measures({30, 14}, Vec2f{50, 12}));
    EXPECT_EQ(box.shortcutY, 18);
    EXPECT_EQ(box.size, (Vec2f{70, 30}));
    box = place(measures({30, 14}, std::nullopt, {200, 90}));
    EXPECT_EQ(box.size, (Vec2f{200, 90}));
    // At alpha 0 the box sits 4 lower and is transparent.
    const gui::TooltipBox faded = place(measures({30, 14}), {300, 100}, 0.0f);
    EXPECT_EQ(faded.position.y - place(measures({30, 14})).position.y, 4);
    EXPECT_EQ(faded.fill.w, 0.0f);
}

TEST_F(Placement, ADisabledOwnerDimsTheBox) {
    const gui::TooltipBox on = place(measures({30, 14}, Vec2f{10, 10}));
    const gui::TooltipBox off = place(measures({30, 14}, Vec2f{10, 10}), {300, 100},
                                      1.0f, false);
    EXPECT_FLOAT_EQ(on.titleColor.w, 1.0f);
    EXPECT_FLOAT_EQ(off.titleColor.w, 0.5f);
    EXPECT_FLOAT_EQ(on.shortcutColor.w, 0.7f);
    EXPECT_FLOAT_EQ(off.shortcutColor.w, 0.49f);
    EXPECT_FLOAT_EQ(off.fill.w, 0.92f);
    EXPECT_FLOAT_EQ(on.border.w, 0.3f);
    EXPECT_FLOAT_EQ(off.border.w, 0.1f);
}

}  // namespace
