// Keyframed values: curve evaluation with easings, limits, the editing operations and their
// announcements, the two JSON forms and the context that moves values between frames.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gui/animation/animated_value.h"
#include "gui/animation/animation_context.h"
#include "util/json/json.h"
#include "util/signal.h"

namespace {

using gui::AnimatedValue;
using gui::AnimationContext;
using gui::Easing;

std::unique_ptr<ojson::Object> parse(std::string_view text) {
    auto object = std::make_unique<ojson::Object>();
    object->parse(text);
    return object;
}

// Counts both announcements of a value and keeps the numbers it announced.
struct Listener {
    explicit Listener(AnimatedValue& value) {
        value.onValueChanged().subscribe(scope, [this](float v) { values.push_back(v); });
        value.onKeyframesChanged().subscribe(scope, [this] { ++keyframeChanges; });
    }
    WatcherMaster scope;
    std::vector<float> values;
    int keyframeChanges = 0;
};

class AnimatedValueTest : public ::testing::Test {
protected:
    // Keyframes at 10 and 20 holding 0 and 10, the first with the given easing.
    void twoKeyframes(Easing first) {
        value.setFrame(10);
        value.setValue(0);
        value.addKeyframeAtCurrentFrame()->easing = first;
        value.setFrame(20);
        value.setValue(10);
        value.addKeyframeAtCurrentFrame();
    }

    AnimationContext context;
    AnimatedValue value{context, nullptr};
};

TEST_F(AnimatedValueTest, CurveFollowsTheEasingOfTheSegmentsLeftKeyframe) {
    twoKeyframes(Easing::Linear);
    EXPECT_FLOAT_EQ(value.evaluate(15), 5.0f);
    EXPECT_FLOAT_EQ(value.evaluate(5), 0.0f);
    EXPECT_FLOAT_EQ(value.evaluate(25), 10.0f);
    EXPECT_FLOAT_EQ(value.evaluate(20), 10.0f);

    value.keyframeAt(10)->easing = Easing::InOutQuad;
    // The right keyframe's easing plays no part.
    value.keyframeAt(20)->easing = Easing::OutBack;
    EXPECT_FLOAT_EQ(value.evaluate(15), 5.0f);
    EXPECT_NEAR(value.evaluate(12), 0.8f, 1e-5f);

    value.keyframeAt(10)->easing = Easing::OutBack;
    float highest = 0.0f;
    for (int f = 11; f < 20; ++f) highest = std::max(highest, value.evaluate(f));
    EXPECT_GT(highest, 10.0f) << "out_back overshoots the right keyframe";
}

TEST_F(AnimatedValueTest, SingleKeyframeHoldsEverywhere) {
    value.setValue(3);
    value.addKeyframe(40);
    for (int f : {-1000, 0, 40, 99999}) EXPECT_FLOAT_EQ(value.evaluate(f), 3.0f) << f;
}

TEST_F(AnimatedValueTest, SetFrameMovesOntoTheCurveAndAnnouncesOnlyChanges) {
    twoKeyframes(Easing::Linear);
    Listener listener(value);
    value.setFrame(15);
    value.setFrame(15);
    value.setFrame(30);
    value.setFrame(40);
    EXPECT_EQ(listener.values, (std::vector<float>{5.0f, 10.0f}));

    // Without keyframes the frame never changes the number.
    AnimatedValue constant(context, nullptr);
    constant.setValue(2);
    constant.setFrame(100);
    EXPECT_FLOAT_EQ(constant.value(), 2.0f);
    EXPECT_EQ(constant.frame(), 100);
}

TEST_F(AnimatedValueTest, SetValueClampsToTheHardLimitsOnly) {
    struct Case {
        Optional<float> minimum, maximum;
        float input, stored;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 5.0f, 1.0f},
        {0.0f, 1.0f, -2.0f, 0.0f},
        {2.0f, 1.0f, 0.0f, 1.0f},  // crossed limits: the maximum wins
        {{}, 1.0f, -50.0f, -50.0f},
        {{}, {}, 1e9f, 1e9f},
    };
    for (const Case& c : cases) {
        AnimatedValue v(context, nullptr);
        v.setLimits(c.minimum, c.maximum);
        v.setValue(c.input);
        EXPECT_FLOAT_EQ(v.value(), c.stored) << c.input;
    }
    // The UI range is advice only, and setting limits does not clamp the current number.
    value.setValue(7);
    value.setUiRange(0.0f, 1.0f);
    value.setLimits(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(value.value(), 7.0f);
    EXPECT_EQ(value.uiMaximum(), 1.0f);
}

TEST_F(AnimatedValueTest, SetValueAnnouncements) {
    Listener listener(value);
    value.setValue(0);  // same number, constant: still announced
    EXPECT_EQ(listener.values.size(), 1u);

    value.addKeyframeAtCurrentFrame();
    listener.values.clear();
    listener.keyframeChanges = 0;
    value.setValue(0);  // the keyframe holds it already: nothing
    EXPECT_TRUE(listener.values.empty());
    EXPECT_EQ(listener.keyframeChanges, 0);

    value.setValue(4);
    EXPECT_EQ(listener.values, (std::vector<float>{4.0f}));
    EXPECT_EQ(listener.keyframeChanges, 1);
    EXPECT_FLOAT_EQ(value.keyframeAt(value.frame())->value, 4.0f);
}

TEST_F(AnimatedValueTest, EditedNumberBetweenKeyframesIsTemporaryUntilKeyed) {
    value.setFrame(0);
    value.setValue(0);
    value.addKeyframeAtCurrentFrame();
    value.setFrame(10);
    value.setValue(10);
    value.addKeyframeAtCurrentFrame();
    value.setFrame(5);
    value.setValue(7);
    EXPECT_FLOAT_EQ(value.value(), 7.0f);
    ASSERT_NE(value.addKeyframeAtCurrentFrame(), nullptr);
    EXPECT_FLOAT_EQ(value.keyframeAt(5)->value, 7.0f);
    EXPECT_EQ(value.keyframeAt(5)->easing, Easing::InOutQuad);

    // Without keying, the next re-evaluation replaces the edited number.
    value.removeKeyframe(5);
    value.setValue(9);
    value.reevaluate();
    EXPECT_NE(value.value(), 9.0f);
}

TEST_F(AnimatedValueTest, KeyframeEditsOnMissingOrTakenFramesOnlyAnnounce) {
    value.addKeyframe(3);
    Listener listener(value);
    EXPECT_EQ(value.addKeyframe(3), nullptr);
    value.removeKeyframe(77);
    EXPECT_EQ(listener.keyframeChanges, 2);
    EXPECT_TRUE(listener.values.empty());

    AnimatedValue constant(context, nullptr);
    Listener quiet(constant);
    constant.clearKeyframes();
    EXPECT_EQ(quiet.keyframeChanges, 0);
}

TEST_F(AnimatedValueTest, RemovingTheLastKeyframeKeepsTheShownNumber) {
    twoKeyframes(Easing::Linear);
    value.setFrame(15);
    value.removeKeyframe(10);
    EXPECT_FLOAT_EQ(value.value(), 10.0f);  // re-evaluated on the one left
    value.removeKeyframe(20);
    EXPECT_FALSE(value.hasKeyframes());
    EXPECT_FLOAT_EQ(value.value(), 10.0f);

    twoKeyframes(Easing::Linear);
    value.setFrame(15);
    value.clearKeyframes();
    EXPECT_FLOAT_EQ(value.value(), 5.0f);
}

TEST_F(AnimatedValueTest, MoveAndNeighbourLookups) {
    value.addKeyframe(3);
    value.addKeyframe(8);
    EXPECT_FALSE(value.moveKeyframe(3, 3));
    EXPECT_FALSE(value.moveKeyframe(3, 8));
    EXPECT_FALSE(value.moveKeyframe(4, 6));
    EXPECT_TRUE(value.moveKeyframe(3, 4));
    value.addKeyframe(5);
    EXPECT_EQ(value.nextKeyframe(4)->second, 5);
    EXPECT_EQ(value.previousKeyframe(5)->second, 4);
    EXPECT_FALSE(value.previousKeyframe(4).has_value());
    EXPECT_FALSE(value.previousKeyframe(6).has_value());  // no keyframe at 6
    EXPECT_FALSE(value.nextKeyframe(8).has_value());
}

TEST_F(AnimatedValueTest, ShiftKeyframesKeepsValuesAndEasings) {
    twoKeyframes(Easing::OutQuint);
    Listener listener(value);
    value.shiftKeyframes(0);
    EXPECT_EQ(listener.keyframeChanges, 0);
    value.shiftKeyframes(-15);
    EXPECT_EQ(listener.keyframeChanges, 1);
    ASSERT_NE(value.keyframeAt(-5), nullptr);
    EXPECT_EQ(value.keyframeAt(-5)->easing, Easing::OutQuint);
    EXPECT_FLOAT_EQ(value.keyframeAt(5)->value, 10.0f);
    EXPECT_TRUE(listener.values.empty()) << "no re-evaluation";
}

TEST_F(AnimatedValueTest, JsonWritesOneFormOrTheOther) {
    value.setValue(0.5f);
    ojson::Object constant;
    value.toJson(constant);
    EXPECT_EQ(constant.write(), R"({"val":0.5})");

    twoKeyframes(Easing::Linear);
    ojson::Object keyed;
    value.toJson(keyed);
    EXPECT_EQ(keyed.write(), R"({"ke":["linear","in_out_quad"],"ki":[10,20],"kv":[0,10]})");
}

TEST_F(AnimatedValueTest, JsonReadsKeyframesTolerantly) {
    struct Case {
        const char* json;
        std::vector<std::pair<int, AnimatedValue::Keyframe>> expected;
    };
    const Case cases[] = {
        {R"({"ki": [0, 10], "kv": [1], "ke": []})", {{0, {1, Easing::Linear}}, {10, {0, Easing::Linear}}}},
        {R"({"ki": [5], "kv": ["x", 2], "ke": ["wobble"]})", {{5, {2, Easing::Linear}}}},
        {R"({"ki": [1.9, "a", 4], "kv": [1, 2, 3], "ke": ["out_back", "in_quad"]})",
         {{1, {1, Easing::OutBack}}, {4, {2, Easing::InQuad}}}},
        {R"({"ki": [2, 2], "kv": [1, 6], "ke": ["linear", "out_quad"]})", {{2, {6, Easing::OutQuad}}}},
        {R"({"ki": [1e300, -1e300], "kv": [1, 2], "ke": []})",
         {{-1, {1, Easing::Linear}}, {0, {2, Easing::Linear}}}},
    };
    for (const Case& c : cases) {
        AnimatedValue v(context, nullptr);
        const auto object = parse(c.json);
        EXPECT_TRUE(v.fromJson(object.get())) << c.json;
        ASSERT_EQ(v.keyframes().size(), c.expected.size()) << c.json;
        for (const auto& [frame, keyframe] : c.expected) {
            const auto* got = v.keyframeAt(frame);
            ASSERT_NE(got, nullptr) << c.json << " frame " << frame;
            EXPECT_FLOAT_EQ(got->value, keyframe.value) << c.json;
            EXPECT_EQ(got->easing, keyframe.easing) << c.json;
        }
    }
}

TEST_F(AnimatedValueTest, JsonReadingMergesAndDoesNotEvaluate) {
    value.addKeyframe(100);
    Listener listener(value);
    const auto object = parse(R"({"ki": [0], "kv": [4], "ke": ["linear"]})");
    ASSERT_TRUE(value.fromJson(object.get()));
    EXPECT_EQ(value.keyframes().size(), 2u);
    EXPECT_TRUE(listener.values.empty());
    EXPECT_EQ(listener.keyframeChanges, 0);
}

TEST_F(AnimatedValueTest, JsonConstantFormAndRefusals) {
    value.setLimits(0.0f, 1.0f);
    Listener listener(value);
    const auto val = parse(R"({"val": 2})");
    EXPECT_TRUE(value.fromJson(val.get()));
    EXPECT_FLOAT_EQ(value.value(), 1.0f);
    EXPECT_EQ(listener.values.size(), 1u);

    // Empty arrays are the keyframe form: true, nothing changes, "val" is not read.
    const auto empty = parse(R"({"ki": [], "kv": [], "ke": [], "val": 0.25})");
    EXPECT_TRUE(value.fromJson(empty.get()));
    EXPECT_FLOAT_EQ(value.value(), 1.0f);

    // A partial keyframe form falls back to "val".
    const auto partial = parse(R"({"ki": [3], "kv": [1], "val": 0.5})");
    EXPECT_TRUE(value.fromJson(partial.get()));
    EXPECT_FALSE(value.hasKeyframes());
    EXPECT_FLOAT_EQ(value.value(), 0.5f);

    const auto neither = parse(R"({"val": "0.3", "ki": 4})");
    EXPECT_FALSE(value.fromJson(neither.get()));
    EXPECT_FALSE(value.fromJson(nullptr));
    EXPECT_FLOAT_EQ(value.value(), 0.5f);
}

TEST_F(AnimatedValueTest, JsonRoundTrip) {
    twoKeyframes(Easing::InElastic);
    value.keyframeAt(20)->value = 0.125f;
    ojson::Object object;
    value.toJson(object);
    AnimatedValue copy(context, nullptr);
    ASSERT_TRUE(copy.fromJson(&object));
    EXPECT_EQ(copy.keyframes().size(), 2u);
    EXPECT_EQ(copy.keyframeAt(10)->easing, Easing::InElastic);
    EXPECT_FLOAT_EQ(copy.keyframeAt(20)->value, 0.125f);
}

TEST_F(AnimatedValueTest, AssignmentCopiesStateButKeepsListenersAndOffset) {
    const i32 offset = 100;
    AnimatedValue target(context, &offset);
    Listener listener(target);
    value.setLimits(0.0f, 50.0f);
    twoKeyframes(Easing::Linear);
    target = value;
    EXPECT_EQ(target.keyframes().size(), 2u);
    EXPECT_EQ(target.maximum(), 50.0f);
    EXPECT_TRUE(listener.values.empty());
    context.setFrame(-95);  // the target still adds its own offset: frame 5
    EXPECT_EQ(target.frame(), 5);
    EXPECT_FLOAT_EQ(target.value(), 0.0f);
}

TEST(AnimationContextTest, MovesRegisteredValuesWithTheirOffsets) {
    AnimationContext context;
    const i32 offset = 100;
    AnimatedValue plain(context, nullptr);
    AnimatedValue offsetted(context, &offset);
    EXPECT_EQ(plain.frame(), -1);
    EXPECT_EQ(offsetted.frame(), 99);
    context.setFrame(0);
    EXPECT_EQ(offsetted.frame(), 100);
    context.setFrame(5);
    EXPECT_EQ(offsetted.frame(), 105);
    EXPECT_EQ(context.valueCount(), 2u);
}

TEST(AnimationContextTest, ListenersRunBeforeTheValuesMove) {
    AnimationContext context;
    AnimatedValue value(context, nullptr);
    value.setFrame(0);
    value.setValue(0);
    value.addKeyframe(0);
    value.setValue(10);  // edits the keyframe at 0
    value.addKeyframe(10);
    value.keyframeAt(0)->value = 0;
    value.keyframeAt(0)->easing = Easing::Linear;
    context.setFrame(0);

    std::vector<std::pair<i32, float>> seen;
    SignalConnection<> connection;
    context.frameChanged.connect(connection, [&] { seen.emplace_back(value.frame(), value.value()); });
    context.setFrame(5);
    context.setFrame(5);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 0);
    EXPECT_FLOAT_EQ(seen[0].second, 0.0f);
    EXPECT_FLOAT_EQ(value.value(), 5.0f);
}

TEST(AnimationContextTest, DestroyedValuesLeaveAndSlotsAreReused) {
    AnimationContext context;
    AnimatedValue kept(context, nullptr);
    {
        AnimatedValue gone(context, nullptr);
        context.registerValue(&gone);  // twice: still one entry
        EXPECT_EQ(context.valueCount(), 2u);
    }
    EXPECT_EQ(context.valueCount(), 1u);
    context.unregisterValue(nullptr);
    context.setFrame(3);  // must not reach the destroyed value
    EXPECT_EQ(kept.frame(), 3);
    AnimatedValue later(context, nullptr);
    EXPECT_EQ(later.frame(), 3);
    EXPECT_EQ(context.valueCount(), 2u);
}

}  // namespace
