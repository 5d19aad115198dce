// The drawing scene's state: frame stepping and effect resets, the render cache by revision,
// removal and selection with their signals.

#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/scene/scene.h"
#include "dynamic_drawing/scene/scene_clip.h"
#include "dynamic_drawing/scene/scene_effect.h"
#include "gui/animation/animation_context.h"

namespace {

using dynamic_drawing::Object;
using dynamic_drawing::ObjectRenderable;
using dynamic_drawing::Scene;

// The drawing clip as the scene sees it: its source frame follows the document's stopframes.
struct FakeDrawingClip final : dynamic_drawing::SceneClip {
    explicit FakeDrawingClip(const dynamic_drawing::DrawingDocument& document) : document(document) {}
    double fps() const override { return 25.0; }
    i32 currentFrame() const override { return frame; }
    i32 width() const override { return 960; }
    i32 height() const override { return 540; }
    i32 sourceCurrentFrame() const override { return static_cast<i32>(document.drawingFrameToSourceFrame(frame)); }
    const dynamic_drawing::DrawingDocument& document;
    i32 frame = 0;
};

// Counts its draws and finishes after `lifetime` of them.
struct CountingEffect final : dynamic_drawing::SceneEffect {
    CountingEffect(int lifetime, int& draws) : lifetime(lifetime), draws(draws) {}
    void draw(dynamic_drawing::RenderContext&) override { alive = ++draws < lifetime; }
    int lifetime;
    int& draws;
};

struct SceneState : dd_test::DocumentFixture {
    SceneState() {
        scene.selectionChanged->connect(selectionConnection, [this] { ++selectionSignals; });
        scene.frameChanged->connect(frameConnection, [this] { ++frameSignals; });
    }
    void stepTo(i32 frame) {
        clip.frame = frame;
        scene.update(clip);
    }

    FakeDrawingClip clip{document};
    Scene scene{document, clip};
    int selectionSignals = 0;
    int frameSignals = 0;
    SignalConnection<> selectionConnection;
    SignalConnection<> frameConnection;
};

TEST_F(SceneState, StartsAtFrameZeroAndHoldsTheDocumentsRenderResources) {
    EXPECT_EQ(scene.fps(), 30.0f);
    EXPECT_EQ(scene.aspectRatio(), 1.0f);
    EXPECT_EQ(scene.timelineFrame(), 0);
    EXPECT_EQ(document.renderUsers(), 1u);
    {
        Scene second{document, clip};
        EXPECT_EQ(document.renderUsers(), 2u);
    }
    EXPECT_EQ(document.renderUsers(), 1u);
}

TEST_F(SceneState, SteppingForwardKeepsEffectsAndSteppingBackDropsThem) {
    Shared<Object> ring = document.addRing(false);
    int draws = 0;
    stepTo(10);
    ASSERT_EQ(frameSignals, 1);
    scene.addEffect(std::make_unique<CountingEffect>(100, draws));
    scene.markAppearanceSpawned(ring);

    stepTo(11);
    EXPECT_EQ(frameSignals, 2);
    EXPECT_EQ(scene.effectCount(), 1u);
    EXPECT_TRUE(scene.hasSpawnedAppearance(ring));

    stepTo(11);
    EXPECT_EQ(frameSignals, 2) << "the same frame again emits nothing";

    stepTo(10);
    EXPECT_EQ(frameSignals, 3);
    EXPECT_EQ(scene.effectCount(), 0u);
    EXPECT_FALSE(scene.hasSpawnedAppearance(ring));
    EXPECT_EQ(scene.timelineFrame(), 10);
    EXPECT_FLOAT_EQ(scene.time(), 0.4f);
    EXPECT_FLOAT_EQ(scene.aspectRatio(), 960.0f / 540.0f);
    EXPECT_EQ(scene.fps(), 25.0f);
}

TEST_F(SceneState, TheVideoFrameStandsStillDuringAStopframe) {
    document.addStopframe(10, 5, 0.0);
    const std::pair<i32, i32> timelineToVideo[] = {{9, 9}, {10, 10}, {12, 10}, {15, 10}, {16, 11}};
    for (auto [timeline, video] : timelineToVideo) {
        stepTo(timeline);
        EXPECT_EQ(scene.timelineFrame(), timeline);
        EXPECT_FLOAT_EQ(scene.time(), timeline / 25.0f);
        EXPECT_EQ(scene.videoFrame(), video) << "timeline frame " << timeline;
    }
}

TEST_F(SceneState, UpdateMovesObjectsToTheNewTime) {
    Shared<Object> ring = document.addRing(false);
    ring->timeRange().start = 2.0f;
    stepTo(7);
    EXPECT_EQ(document.animationContext().frame(), 7);
    EXPECT_EQ(ring->frameOffset(), -50) << "two seconds at the clip's 25 fps";
}

TEST_F(SceneState, RenderCacheRecordsAreRebuiltOnlyOnANewRevision) {
    Shared<Object> ring = document.addRing(false);
    ObjectRenderable* record = scene.renderableFor(*ring);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->dirty);
    EXPECT_EQ(record->revision, 0xFFFF) << "a new record is not compared until the next call";

    EXPECT_EQ(scene.renderableFor(*ring), record);
    EXPECT_TRUE(record->dirty);
    EXPECT_EQ(record->revision, ring->revision());
    record->dirty = false;  // the object rebuilt its data

    EXPECT_FALSE(scene.renderableFor(*ring)->dirty);
    ring->markDirty();
    EXPECT_TRUE(scene.renderableFor(*ring)->dirty);
    EXPECT_EQ(record->revision, ring->revision());
    EXPECT_EQ(scene.renderCacheSize(), 1u);
}

TEST_F(SceneState, RemovalClearsTheCacheRecordAndTheSelection) {
    Shared<Object> selected = document.addRing(false);
    Shared<Object> other = document.addArrow(false);
    scene.renderableFor(*selected);
    scene.renderableFor(*other);
    scene.select(selected);
    ASSERT_EQ(selectionSignals, 1);

    scene.removeObject(selected.get());
    EXPECT_EQ(selectionSignals, 2);
    EXPECT_EQ(scene.selectionCount(), 0u);
    EXPECT_EQ(scene.renderCacheSize(), 1u);
    EXPECT_EQ(document.objectCount(), 1u);

    // Removed through the document, an unselected object emits nothing.
    document.removeObject(other.get());
    EXPECT_EQ(selectionSignals, 2);
    EXPECT_EQ(scene.renderCacheSize(), 0u);
}

TEST_F(SceneState, SelectionSignalsOnlyOnChange) {
    Shared<Object> a = document.addRing(false);
    Shared<Object> b = document.addArrow(false);
    scene.select(a);
    scene.select(a);
    EXPECT_EQ(selectionSignals, 1);
    scene.deselect(b.get());
    EXPECT_EQ(selectionSignals, 1);
    EXPECT_EQ(scene.singleSelected(), a);

    scene.select(b);
    EXPECT_EQ(selectionSignals, 2);
    EXPECT_TRUE(scene.isSelected(b.get()));
    EXPECT_EQ(scene.selectedObjects(), (std::vector<Shared<Object>>{a, b}));
    EXPECT_EQ(scene.singleSelected(), nullptr);

    scene.deselect(a.get());
    EXPECT_EQ(selectionSignals, 3);
    EXPECT_EQ(scene.singleSelected(), b);
}

TEST_F(SceneState, AnExpiredEntryStillCountsButIsSkipped) {
    Shared<Object> kept = document.addRing(false);
    auto loose = std::make_shared<Shared<Object>>(document.addArrow(false));
    scene.select(kept);
    scene.select(*loose);
    // Gone from everywhere without passing through the document's removal.
    document.objectRef(1).reset();
    loose.reset();

    EXPECT_EQ(scene.selectionCount(), 2u);
    EXPECT_EQ(scene.selectedAt(1), nullptr);
    EXPECT_EQ(scene.selectedObjects(), std::vector<Shared<Object>>{kept});
    EXPECT_EQ(scene.singleSelected(), nullptr) << "two entries, one expired: no single selection";
}

TEST_F(SceneState, SelectGroupMatchesTheNameExactly) {
    Shared<Object> plain = document.addRing(false);
    Shared<Object> inA = document.addRing(false);
    Shared<Object> inAB = document.addArrow(false);
    Shared<Object> plainToo = document.addArrow(false);
    inA->setGroupName("A");
    inAB->setGroupName("AB");

    scene.selectGroup("");
    EXPECT_EQ(scene.selectedObjects(), (std::vector<Shared<Object>>{plain, plainToo}));
    EXPECT_EQ(selectionSignals, 2);
    scene.selectGroup("A");
    EXPECT_TRUE(scene.isSelected(inA.get()));
    EXPECT_FALSE(scene.isSelected(inAB.get()));
}

}  // namespace
