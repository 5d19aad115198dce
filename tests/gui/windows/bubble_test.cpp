#include "gui/widgets/bubble.h"

#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "gui/menus/menu_test_support.h"
#include "util/render/texture.h"

namespace {

using gui::Bubble;
using gui::BubbleParams;

class BubbleTest : public gui_test::MenuFixture {
protected:
    Shared<Bubble> showBubble(BubbleParams params) {
        auto bubble = gui::makeChild<Bubble>(*root, std::move(params));
        settle();
        return bubble;
    }

    BubbleParams hintFor(const Shared<gui::Widget>& anchor) {
        BubbleParams params;
        params.text = "Track the player";
        params.anchor = anchor;
        params.maxWidth = 200.0f;
        return params;
    }

    Shared<gui_test::TestWidget> anchorAt(Vec2f position) { return add(*root, position, {40.0f, 20.0f}); }
};

TEST_F(BubbleTest, WithoutAnchorRemovesItselfAtItsFirstLayout) {
    BubbleParams params;
    params.text = "orphan";
    auto bubble = showBubble(std::move(params));
    tick();
    EXPECT_FALSE(isAttached(*bubble));
}

TEST_F(BubbleTest, AnchorGoneRemovesBubbleAtNextTick) {
    auto anchor = anchorAt({100.0f, 100.0f});
    auto bubble = showBubble(hintFor(anchor));
    tick();
    ASSERT_TRUE(isAttached(*bubble));
    anchor->removeFromParent();
    anchor.reset();
    tick();
    EXPECT_FALSE(isAttached(*bubble));
}

TEST_F(BubbleTest, PopsInFromWideBorderToFullAlpha) {
    auto bubble = showBubble(hintFor(anchorAt({100.0f, 100.0f})));
    // The first frame shows the start of the animation.
    EXPECT_FLOAT_EQ(bubble->borderWidth(), 10.0f);
    EXPECT_FLOAT_EQ(bubble->alpha(), 0.0f);
    // Between ticks the values reach the bubble when the window is drawn.
    tick(10);
    frame();
    EXPECT_GT(bubble->borderWidth(), 2.0f);
    EXPECT_LT(bubble->borderWidth(), 10.0f);
    EXPECT_GT(bubble->alpha(), 0.0f);
    EXPECT_LT(bubble->alpha(), 1.0f);
    tick(Bubble::PopInTicks + 1);
    EXPECT_FLOAT_EQ(bubble->borderWidth(), 2.0f);
    EXPECT_FLOAT_EQ(bubble->alpha(), 1.0f);
}

TEST_F(BubbleTest, WithAnimationsDisabledShowsAtOnce) {
    root->setAnimationsDisabled(true);
    auto bubble = showBubble(hintFor(anchorAt({100.0f, 100.0f})));
    EXPECT_FLOAT_EQ(bubble->borderWidth(), 2.0f);
    EXPECT_FLOAT_EQ(bubble->alpha(), 1.0f);
}

TEST_F(BubbleTest, TextOnlyHintIsAccentColouredWithSmallMargin) {
    auto bubble = showBubble(hintFor(anchorAt({100.0f, 100.0f})));
    EXPECT_FLOAT_EQ(bubble->margin(), 8.0f);
    const Vec4f accent = root->getColor("accent");
    EXPECT_FLOAT_EQ(bubble->accentColor().x, accent.x);
    EXPECT_EQ(bubble->text()->getText(), "Track the player");
    EXPECT_EQ(bubble->text()->breakWidth(), 200u);
    EXPECT_EQ(bubble->picture(), nullptr);
    const Vec2f content = bubble->content()->dimensions;
    EXPECT_GT(content.x, 0.0f);
    EXPECT_FLOAT_EQ(bubble->dimensions.x, content.x + 16.0f);
    EXPECT_FLOAT_EQ(bubble->dimensions.y, content.y + 16.0f);
}

TEST_F(BubbleTest, HintWithPictureHasWideMargin) {
    BubbleParams params = hintFor(anchorAt({100.0f, 100.0f}));
    // A texture without storage: the margin follows the picture, no picture widget is made.
    params.image = std::make_shared<Texture>();
    auto bubble = showBubble(std::move(params));
    EXPECT_FLOAT_EQ(bubble->margin(), 24.0f);
    EXPECT_EQ(bubble->picture(), nullptr);
    EXPECT_FLOAT_EQ(bubble->dimensions.x, bubble->content()->dimensions.x + 48.0f);
}

TEST_F(BubbleTest, PlacesPanelBesideTheAnchorsBottomCentre) {
    struct Case {
        const char* name;
        Vec2f anchor;
        std::optional<bool> side;
        bool extendsLeft;
    };
    const Case cases[] = {
        {"left half, automatic", {100.0f, 100.0f}, std::nullopt, false},
        {"right half, automatic", {600.0f, 100.0f}, std::nullopt, true},
        {"left half, forced left", {100.0f, 100.0f}, true, true},
        {"near the middle, automatic", {370.0f, 100.0f}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleParams params = hintFor(anchorAt(c.anchor));
        params.side = c.side;
        auto bubble = showBubble(std::move(params));
        const Vec2f point{c.anchor.x + 20.0f, c.anchor.y + 20.0f};
        EXPECT_EQ(bubble->extendsLeft(), c.extendsLeft);
        const float expectedX = c.extendsLeft ? point.x + 5.0f - bubble->dimensions.x : point.x + 5.0f;
        EXPECT_FLOAT_EQ(bubble->position.x, expectedX);
        EXPECT_FLOAT_EQ(bubble->position.y, point.y + 10.0f);
        // Stable: another layout does not move it.
        const Vec2f before = bubble->position;
        bubble->markDirty();
        settle();
        EXPECT_FLOAT_EQ(bubble->position.x, before.x);
        bubble->removeFromParent();
    }
}

TEST_F(BubbleTest, GivenPositionWinsOverAnchor) {
    BubbleParams params = hintFor(anchorAt({100.0f, 100.0f}));
    params.position = Vec2f{50.0f, 60.0f};
    auto bubble = showBubble(std::move(params));
    EXPECT_FLOAT_EQ(bubble->position.x, 55.0f);
    EXPECT_FLOAT_EQ(bubble->position.y, 70.0f);
}

TEST_F(BubbleTest, CentredSitsInTheMiddleOfItsWindow) {
    BubbleParams params = hintFor(anchorAt({700.0f, 500.0f}));
    params.centred = true;
    auto bubble = showBubble(std::move(params));
    EXPECT_FLOAT_EQ(bubble->position.x + bubble->dimensions.x * 0.5f, root->dimensions.x * 0.5f);
    EXPECT_FLOAT_EQ(bubble->position.y + bubble->dimensions.y * 0.5f, root->dimensions.y * 0.5f);
}

TEST_F(BubbleTest, PressOnBubbleClosesItAndReachesWhatLiesBelow) {
    auto below = add(*root, {0.0f, 0.0f}, {800.0f, 600.0f});
    int pressesBelow = 0;
    below->onEventStep = [&](gui_test::TestWidget&, gui::Event& event) {
        if (event.kind == gui::EventKind::MouseDown) ++pressesBelow;
        return false;
    };
    auto bubble = showBubble(hintFor(anchorAt({100.0f, 100.0f})));
    // A press elsewhere leaves it open.
    press({700.0f, 500.0f});
    release({700.0f, 500.0f});
    EXPECT_TRUE(isAttached(*bubble));
    EXPECT_FALSE(press(centreOf(*bubble)));
    EXPECT_FALSE(isAttached(*bubble));
    EXPECT_EQ(pressesBelow, 2);
}

TEST_F(BubbleTest, ClickOnAnchorButtonClosesIt) {
    auto button = gui::makeChild<gui::Button>(*root);
    button->setText("Next");
    button->setRect({100.0f, 100.0f}, {80.0f, 30.0f});
    auto bubble = showBubble(hintFor(button));
    click(*button);
    tick();
    EXPECT_FALSE(isAttached(*bubble));
}

}  // namespace
