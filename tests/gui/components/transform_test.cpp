// Transform attributes (defaults, limits, JSON, keyframe shifts) and the rectangle editor's
// snapping, corner drags, moves and disabled state.

#include <gtest/gtest.h>

#include <memory>

#include "gui/animation/animation_context.h"
#include "gui/components/transform_attributes.h"
#include "gui/components/transform_rect_editor.h"
#include "util/json/json.h"

namespace {

class TransformTest : public ::testing::Test {
protected:
    // A rectangle from (l, t) to (r, b).
    void place(float l, float t, float r, float b) {
        attributes.left.setValue(l);
        attributes.top.setValue(t);
        attributes.right.setValue(r);
        attributes.bottom.setValue(b);
    }

    gui::AnimationContext context;
    TransformAttributes attributes{context, nullptr};
};

TEST_F(TransformTest, FreshRecordWritesConstantsAndKeepAspect) {
    ojson::Object object;
    attributes.toJson(object);
    EXPECT_EQ(object.write(),
              R"({"Vangle":{"val":0},"Vbottom":{"val":0},"Vcrop_bottom":{"val":0},"Vcrop_left":{"val":0},)"
              R"("Vcrop_right":{"val":0},"Vcrop_top":{"val":0},"Vleft":{"val":0},"Vright":{"val":0},)"
              R"("Vscale":{"val":1},"Vtop":{"val":0},"keep_aspect":true})");
}

TEST_F(TransformTest, HardLimitsOfScaleAndCrops) {
    attributes.scale.setValue(12);
    attributes.cropLeft.setValue(-0.5f);
    attributes.cropBottom.setValue(3);
    attributes.left.setValue(-40);  // edges are free
    EXPECT_FLOAT_EQ(attributes.scale.value(), 10.0f);
    EXPECT_FLOAT_EQ(attributes.cropLeft.value(), 0.0f);
    EXPECT_FLOAT_EQ(attributes.cropBottom.value(), 1.0f);
    EXPECT_FLOAT_EQ(attributes.left.value(), -40.0f);
    EXPECT_EQ(attributes.scale.uiMaximum(), 1.0f);
}

TEST_F(TransformTest, ReadingChangesOnlyWhatIsPresentAndWellTyped) {
    place(0.1f, 0.2f, 0.3f, 0.4f);
    ojson::Object object;
    object.parse(R"({"Vscale": {"val": 0.5}, "Vleft": 7, "Vtop": {"val": "x"}, "keep_aspect": 0})");
    attributes.fromJson(object);
    EXPECT_FLOAT_EQ(attributes.scale.value(), 0.5f);
    EXPECT_FLOAT_EQ(attributes.left.value(), 0.1f);
    EXPECT_FLOAT_EQ(attributes.top.value(), 0.2f);
    EXPECT_TRUE(attributes.keepAspect);

    ojson::Object flag;
    flag.parse(R"({"keep_aspect": false})");
    attributes.fromJson(flag);
    EXPECT_FALSE(attributes.keepAspect);
}

TEST_F(TransformTest, JsonRoundTripKeepsKeyframes) {
    place(0.2f, 0.1f, 0.7f, 0.6f);
    attributes.angle.addKeyframe(10);
    attributes.keepAspect = false;
    ojson::Object object;
    attributes.toJson(object);

    gui::AnimationContext other;
    TransformAttributes copy(other, nullptr);
    copy.fromJson(object);
    EXPECT_FLOAT_EQ(copy.right.value(), 0.7f);
    EXPECT_TRUE(copy.angle.hasKeyframes());
    EXPECT_FALSE(copy.keepAspect);
}

TEST_F(TransformTest, ShiftMovesEveryValuesKeyframes) {
    gui::AnimatedValue* all[] = {&attributes.left,  &attributes.right,    &attributes.top,
                                 &attributes.bottom, &attributes.angle,   &attributes.scale,
                                 &attributes.cropLeft, &attributes.cropRight, &attributes.cropTop,
                                 &attributes.cropBottom};
    for (auto* value : all) value->addKeyframe(10);
    attributes.shiftKeyframes(0);
    for (auto* value : all) EXPECT_NE(value->keyframeAt(10), nullptr);
    attributes.shiftKeyframes(5);
    for (auto* value : all) {
        EXPECT_EQ(value->keyframeAt(10), nullptr);
        EXPECT_NE(value->keyframeAt(15), nullptr);
    }
}

TEST_F(TransformTest, RectIsTheCurrentEdges) {
    place(0.2f, 0.1f, 0.7f, 0.6f);
    const TransformRect r = attributes.rect();
    EXPECT_FLOAT_EQ(r.x, 0.2f);
    EXPECT_FLOAT_EQ(r.y, 0.1f);
    EXPECT_FLOAT_EQ(r.width, 0.5f);
    EXPECT_FLOAT_EQ(r.height, 0.5f);
    EXPECT_FLOAT_EQ(r.scale, 1.0f);
}

class RectEditorTest : public TransformTest {
protected:
    void SetUp() override {
        attributes.aspect = 1.7778f;
        place(0.5f, 0.25f, 1.0f, 0.75f);
    }
    TransformRectEditor editor{&attributes, true, 0.03f};
    bool redraw = false;
};

TEST_F(RectEditorTest, SnappingToAnchorsAndGrid) {
    EXPECT_NEAR(editor.snapValue(true, true, 0.895f), 0.8889f, 1e-4f);   // half the aspect
    EXPECT_NEAR(editor.snapValue(true, true, 1.77f), 1.7778f, 1e-4f);    // the aspect
    EXPECT_FLOAT_EQ(editor.snapValue(true, true, 0.5f), 0.5f);            // grid
    EXPECT_FLOAT_EQ(editor.snapValue(true, false, 0.51f), 0.5f);
    EXPECT_NEAR(editor.snapValue(true, false, 0.895f), 0.875f, 1e-6f);  // no anchors: grid only
    EXPECT_NEAR(editor.snapValue(true, false, -0.0625f), -1.0f / 12.0f, 1e-6f);  // halves away from zero
    EXPECT_FLOAT_EQ(editor.snapValue(false, true, 0.123f), 0.123f);
}

TEST_F(RectEditorTest, CornerDragSnapsAndNeverInverts) {
    ASSERT_TRUE(editor.mousePress(1, redraw, false, {0.5f, 0.25f}));
    EXPECT_TRUE(editor.draggingCorner);
    EXPECT_TRUE(redraw);
    editor.mouseMove(redraw, {0.61f, 0.3f});
    EXPECT_NEAR(attributes.left.value(), 0.625f, 1e-6f);
    EXPECT_NEAR(attributes.top.value(), 0.2917f, 1e-4f);

    // Past the opposite corner: right and bottom are pushed along.
    editor.mouseMove(redraw, {1.4f, 0.95f});
    EXPECT_FALSE(editor.mouseRelease(1, redraw, {1.4f, 0.95f}));
    EXPECT_FALSE(editor.draggingCorner);
    EXPECT_NEAR(attributes.right.value() - attributes.left.value(), 0.06f, 1e-5f);
    EXPECT_NEAR(attributes.bottom.value() - attributes.top.value(), 0.06f, 1e-5f);
}

TEST_F(RectEditorTest, MoveFollowsThePointerAndSnapsOnRelease) {
    ASSERT_TRUE(editor.mousePress(1, redraw, false, {0.7f, 0.5f}));
    EXPECT_TRUE(editor.moving);
    editor.mouseMove(redraw, {0.71f, 0.51f});
    editor.mouseMove(redraw, {0.72f, 0.52f});
    EXPECT_NEAR(attributes.left.value(), 0.52f, 1e-5f);  // unsnapped while moving
    EXPECT_NEAR(attributes.top.value(), 0.27f, 1e-5f);
    editor.mouseRelease(1, redraw, {0.72f, 0.52f});
    EXPECT_NEAR(attributes.left.value(), 0.5f, 1e-5f);
    EXPECT_NEAR(attributes.right.value(), 1.0f, 1e-5f);
    EXPECT_NEAR(attributes.top.value(), 0.25f, 1e-5f);
    EXPECT_FALSE(editor.moving);
}

TEST_F(RectEditorTest, PressRules) {
    // Another button only updates the hover flags.
    EXPECT_FALSE(editor.mousePress(3, redraw, false, {0.7f, 0.5f}));
    EXPECT_TRUE(editor.inside);
    EXPECT_FALSE(editor.moving);
    // Outside the rectangle and its handles nothing is taken.
    EXPECT_FALSE(editor.mousePress(1, redraw, false, {0.1f, 0.1f}));
    // Force-move starts a move over a handle or outside.
    EXPECT_TRUE(editor.mousePress(1, redraw, true, {0.5f, 0.25f}));
    EXPECT_TRUE(editor.moving);
    EXPECT_FALSE(editor.draggingCorner);
    editor.mouseRelease(1, redraw, {0.5f, 0.25f});

    // Not resizable: a press on a corner inside the rectangle moves it.
    attributes.resizable = false;
    EXPECT_TRUE(editor.mousePress(1, redraw, false, {0.501f, 0.251f}));
    EXPECT_FALSE(editor.draggingCorner);
    EXPECT_TRUE(editor.moving);
}

TEST_F(RectEditorTest, DisabledEditorIsInertButStillAnswersContainment) {
    editor.enabled = false;
    EXPECT_FALSE(editor.mousePress(1, redraw, false, {0.7f, 0.5f}));
    editor.mouseMove(redraw, {0.9f, 0.9f});
    EXPECT_FALSE(editor.mouseRelease(1, redraw, {0.9f, 0.9f}));
    EXPECT_FALSE(redraw);
    EXPECT_FLOAT_EQ(attributes.left.value(), 0.5f);
    EXPECT_TRUE(editor.containsPoint({0.7f, 0.5f}));
    EXPECT_FALSE(editor.containsPoint({1.0f, 0.5f}));  // the right edge is outside
}

TEST_F(RectEditorTest, HoverChangesAskForARedraw) {
    editor.mouseMove(redraw, {0.1f, 0.1f});
    EXPECT_FALSE(redraw);
    editor.mouseMove(redraw, {1.01f, 0.76f});
    EXPECT_TRUE(redraw);
    EXPECT_TRUE(editor.hoverBottomRight);
    EXPECT_FALSE(editor.inside);
}

}  // namespace
