// The least animated slider row and the drag value binding, headless: the row's field follows
// the keyframed value both ways, the keyframe button keys and unkeys the current frame and shows
// the keyframe state, the reset and curve buttons appear only when asked for, and nothing runs
// once the owner is gone; the binding keeps a drag field and an observable float in step.

#include <memory>
#include <vector>

#include "gui/animation/animated_value.h"
#include "gui/animation/animation_context.h"
#include "gui/components/animated_slider.h"
#include "gui/layout/element_records.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/drag_binding.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "util/co/watcher.h"
#include "util/signal.h"

namespace {

using gui::AnimatedSliderOptions;
using gui::Button;
using gui::Drag;

class AnimatedSliderTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        resources["gui/color_themes/default.json"] =
            R"({"text": "#f0f0f0", "background_black": "#000000", "green": "#00ff00", "yellow": "#ffff00",
                "red": "#ff0000"})";
        makeRoot();
        context.setFrame(0);
        panel = gui::makeChild<gui::Flow>(*root);
        value.setLimits(0.0f, 10.0f);
        value.setUiRange(1.0f, 3.0f);
        value.setValue(2.0f);
        options.parent = panel.get();
        options.onChange = [this] { ++changes; };
    }

    Shared<gui::Widget> row() const { return panel->children.back(); }
    Drag& field() const { return static_cast<Drag&>(*row()->children.at(1)); }
    Vec4f colour(std::string_view name) const { return root->getColorVec4(name); }

    gui::AnimationContext context;
    gui::AnimatedValue value{context, nullptr};
    WatcherMaster owner;
    Shared<gui::Flow> panel;
    AnimatedSliderOptions options;
    int changes = 0;
};

TEST_F(AnimatedSliderTest, TheFieldFollowsTheValueBothWaysWithinTheValuesLimits) {
    options.step = 0.5f;
    gui::addAnimatedSlider(owner, value, options);
    Drag& drag = field();
    EXPECT_FLOAT_EQ(drag.getValue(), 2.0f);
    EXPECT_FLOAT_EQ(drag.step(), 0.5f);
    EXPECT_EQ(drag.hardMaximum(), std::optional<float>(10.0f));
    EXPECT_EQ(changes, 0) << "building reports nothing";

    drag.setValue(2.5f, true);  // a user change: the value takes it, the owner hears of it
    EXPECT_FLOAT_EQ(value.value(), 2.5f);
    EXPECT_EQ(changes, 1);

    value.setValue(7.0f);  // a change from elsewhere moves the field and is no user change
    EXPECT_FLOAT_EQ(drag.getValue(), 7.0f);
    EXPECT_EQ(changes, 1);

    value.setLimits(0.0f, 100.0f);  // the field keeps the limits it was built with
    drag.setValue(50.0f, true);
    EXPECT_FLOAT_EQ(value.value(), 10.0f);
}

TEST_F(AnimatedSliderTest, TheKeyframeButtonKeysAndUnkeysTheFrameAndShowsTheState) {
    Button* key = gui::addAnimatedSlider(owner, value, options);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->backgroundColor(), colour("background_black"));

    key->click();
    runPosted();
    EXPECT_TRUE(value.keyframes().contains(0));
    EXPECT_EQ(key->backgroundColor(), colour("yellow")) << "the keyframe holds the keyed number";

    field().setValue(4.0f, true);  // editing the keyed frame: the keyframe follows, the reference not
    EXPECT_EQ(key->backgroundColor(), colour("red"));

    context.setFrame(20);  // between keyframes (a single one: the curve stands still)
    value.setValue(4.5f);
    EXPECT_EQ(key->backgroundColor(), colour("green"));

    context.setFrame(0);
    key->click();
    runPosted();
    EXPECT_FALSE(value.hasKeyframes()) << "a click on a keyed frame removes its keyframe";
    EXPECT_EQ(key->backgroundColor(), colour("background_black"));
}

TEST_F(AnimatedSliderTest, ResetCurveButtonAndCaptionAppearOnlyWhenAsked) {
    struct Case {
        bool withDefault;
        bool withCurve;
        const char* text;
        const char* label;
        std::size_t children;
    };
    for (const Case& c : {Case{false, false, "", "", 2}, Case{true, false, "Size", "", 4}, Case{true, true, "", "", 4},
                          Case{false, true, "Size", "SOME.KEY", 4}}) {
        AnimatedSliderOptions o = options;
        if (c.withDefault) o.defaultValue = 1.0f;
        if (c.withCurve) o.openCurveEditor = [](gui::Widget&, gui::CurveEditorSlot&) {};
        o.text = c.text;
        o.label = c.label;
        gui::addAnimatedSlider(owner, value, o);
        EXPECT_EQ(row()->children.size(), c.children) << c.withDefault << c.withCurve << c.text;
        if (*c.text) {
            auto* caption = dynamic_cast<gui::Text*>(row()->children.back().get());
            ASSERT_NE(caption, nullptr);
        }
    }
}

TEST_F(AnimatedSliderTest, ResetWritesTheClampedDefaultAndCurveButtonOpensTheEditorHook) {
    options.defaultValue = 12.0f;
    int opened = 0;
    options.openCurveEditor = [&](gui::Widget& host, gui::CurveEditorSlot&) {
        EXPECT_EQ(&host, panel.get());
        ++opened;
    };
    gui::addAnimatedSlider(owner, value, options);
    auto& reset = static_cast<Button&>(*row()->children.at(2));
    auto& curve = static_cast<Button&>(*row()->children.at(3));
    reset.click();
    curve.click();
    runPosted();
    EXPECT_FLOAT_EQ(value.value(), 10.0f);
    EXPECT_FLOAT_EQ(field().getValue(), 10.0f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(opened, 1);
}

TEST_F(AnimatedSliderTest, NothingRunsOnceTheOwnerIsGone) {
    auto shortLived = std::make_unique<WatcherMaster>();
    options.defaultValue = 1.0f;
    Button* key = gui::addAnimatedSlider(*shortLived, value, options);
    shortLived.reset();
    field().setValue(5.0f, true);
    key->click();
    static_cast<Button&>(*row()->children.at(2)).click();
    runPosted();
    EXPECT_FLOAT_EQ(value.value(), 2.0f);
    EXPECT_FALSE(value.hasKeyframes());
    EXPECT_EQ(changes, 0);

    panel->clearChildren();  // the row's listeners end with its field
    value.setValue(3.0f);
}

TEST(AnimatedRowOptionsTest, RecordsDestroyedDefaultConstructedReleaseNothing) {
    { gui::AnimatedRowOptions row; }
    { gui::AnimatedSliderOptions slider; }
    std::unique_ptr<gui::AnimatedRowOptions> base = std::make_unique<gui::AnimatedSliderOptions>();
    base.reset();  // the virtual destructor runs the derived part
    { gui::ItemIcon icon; }
    SUCCEED();
}

// ---- drag value binding ----

class DragBindingTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        drag = gui::makeChild<Drag>(*root);
        drag->setLimits(0.0f, 2.0f);
        value.value = 0.25f;
    }

    // What the user does: the field notifies as a drag or typed entry would.
    static void userSets(Drag& d, float x) { d.setValue(x, true); }

    WatcherMaster owner;
    Shared<Drag> drag;
    Observable<float> value;
    std::vector<float> seen;
};

TEST_F(DragBindingTest, BindingShowsTheValueAndCallsNothing) {
    gui::bindDragFloat(*drag, owner, value, [&](float v) { seen.push_back(v); });
    EXPECT_FLOAT_EQ(drag->getValue(), 0.25f);
    EXPECT_TRUE(seen.empty());
}

TEST_F(DragBindingTest, UserChangesReachTheValueOnceAndEqualOnesEmitNothing) {
    int emitted = 0;
    value.changed.subscribe(owner, [&](const float&) { ++emitted; });
    gui::bindDragFloat(*drag, owner, value, [&](float v) { seen.push_back(v); });

    userSets(*drag, 1.5f);
    EXPECT_FLOAT_EQ(value.value, 1.5f);
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(seen, std::vector<float>{1.5f}) << "onChange reports the value's change once";

    drag->setValue(0.25f, false);  // the field shows something else, then the user picks the held value
    userSets(*drag, 1.5f);
    EXPECT_EQ(emitted, 1) << "no echo: an equal value emits nothing";
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(DragBindingTest, ChangesFromCodeMoveTheFieldClampedForDisplayOnly) {
    gui::bindDragFloat(*drag, owner, value, [&](float v) { seen.push_back(v); });
    value.set(3.0f);
    EXPECT_FLOAT_EQ(drag->getValue(), 2.0f) << "the field clamps what it shows";
    EXPECT_FLOAT_EQ(value.value, 3.0f) << "the value keeps what was set";
    EXPECT_EQ(seen, std::vector<float>{3.0f});
}

TEST_F(DragBindingTest, WithoutOnChangeBothDirectionsStillWork) {
    gui::bindDragFloat(*drag, owner, value, {});
    userSets(*drag, 1.0f);
    EXPECT_FLOAT_EQ(value.value, 1.0f);
    value.set(0.5f);
    EXPECT_FLOAT_EQ(drag->getValue(), 0.5f);
}

TEST_F(DragBindingTest, TwoFieldsOnOneValueFollowEachOtherEachReportingOnce) {
    Shared<Drag> other = gui::makeChild<Drag>(*root);
    std::vector<float> otherSeen;
    gui::bindDragFloat(*drag, owner, value, [&](float v) { seen.push_back(v); });
    gui::bindDragFloat(*other, owner, value, [&](float v) { otherSeen.push_back(v); });

    userSets(*drag, 1.25f);
    EXPECT_FLOAT_EQ(other->getValue(), 1.25f);
    userSets(*other, 0.75f);
    EXPECT_FLOAT_EQ(drag->getValue(), 0.75f);
    EXPECT_EQ(seen, (std::vector<float>{1.25f, 0.75f}));
    EXPECT_EQ(otherSeen, (std::vector<float>{1.25f, 0.75f}));
}

TEST_F(DragBindingTest, AfterThePanelIsClosedNothingOfItRuns) {
    {
        WatcherMaster panelOwner;
        gui::bindDragFloat(*drag, panelOwner, value, [&](float v) { seen.push_back(v); });
        drag.reset();
        root->clearChildren();  // the panel's field is gone
    }
    value.set(1.0f);
    EXPECT_TRUE(seen.empty());

    // An owner that ends while its field stays: the field moves but no longer writes back.
    drag = gui::makeChild<Drag>(*root);
    auto shortLived = std::make_unique<WatcherMaster>();
    gui::bindDragFloat(*drag, *shortLived, value, {});
    shortLived.reset();
    userSets(*drag, 0.5f);
    EXPECT_FLOAT_EQ(value.value, 1.0f);
}

}  // namespace
