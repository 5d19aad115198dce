// The object base: the shared keys written and read, presets, the frame offset, the revision
// counter and the active range.

#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "dynamic_drawing/objects/object.h"
#include "util/co/watcher.h"
#include "workspace/workspace_test_support.h"

namespace {

using dd_test::parse;
using ObjectBase = dd_test::DocumentFixture;

ojson::ValuePtr written(const dynamic_drawing::Object& object, bool presetOnly) {
    auto out = std::make_unique<ojson::Object>();
    object.save(*out, dynamic_drawing::ObjectIOOptions{presetOnly, false, MediaID{}});
    return out;
}

TEST_F(ObjectBase, PresetsHoldSettingsOnly) {
    Shared<dynamic_drawing::Object> ring = document.addRing(true);
    ring->setName("Nine");
    ring->setGroupName("Back");
    ring->setPositionShift(Vec2f(0.0f, 0.25f));
    ring->setShowupAnim(true);
    EXPECT_EQ(written(*ring, true)->write(),
              R"({"animate":true,"animation_in_dur":0.75,"animation_out_dur":0.75,"showup_anim":true,"type":"ring"})");
    const std::string full = written(*ring, false)->write();
    for (const char* part : {R"("position_shift":"0 0.25")", R"("name":"TmluZQ==")", R"("group_name":"QmFjaw==")",
                             R"("entity":{"boundary_begin":0,"boundary_end":1,"row_index":0})"})
        EXPECT_NE(full.find(part), std::string::npos) << part << " in " << full;
}

TEST_F(ObjectBase, SharedKeysAreReadOnlyWhenComplete) {
    Shared<dynamic_drawing::Object> ring = document.addRing(true);
    int announced = 0;
    WatcherMaster watchers;
    ring->animationInChanged().subscribe(watchers, [&announced](const float&) { ++announced; });
    ring->load(*parse(R"({"entity":{"boundary_begin":2,"row_index":300},"animation_in_dur":2,)"
                      R"("position_shift":"1","name":"!!"})")
                    ->asObject(),
               {});
    EXPECT_FLOAT_EQ(ring->timeRange().start, 0.0f);
    EXPECT_EQ(ring->timeRange().row, 255);
    EXPECT_FLOAT_EQ(ring->animationInDuration(), 0.75f);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(ring->positionShift(), Vec2f(0.0f, 0.0f));
    // An undecodable name is empty, so the object is named by default again.
    EXPECT_EQ(ring->name(), "OBJECT_TYPE.RING");
    EXPECT_TRUE(ring->isAutoNamed());

    // A preset saved without the show-up flag leaves the flag as it was.
    ring->setShowupAnim(true);
    ring->load(*written(*document.addRing(true), true)->asObject(), {true, false, MediaID{}});
    EXPECT_TRUE(ring->showupAnim());
}

TEST_F(ObjectBase, FrameOffsetTruncatesTowardZero) {
    struct Case {
        float start;
        double fps;
        i32 offset;
    };
    for (const Case& c : {Case{2.5f, 25.0, -62}, Case{0.51f, 30.0, -15}, Case{0.0f, 25.0, 0}}) {
        Shared<dynamic_drawing::Object> object = document.addArrow(false);
        object->timeRange().setRange(c.start, c.start + 1.0f);
        object->updateFrameOffset(c.fps);
        EXPECT_EQ(object->frameOffset(), c.offset) << c.start << " s at " << c.fps;
    }
}

TEST_F(ObjectBase, RevisionWrapsAndTheRangeIsHalfOpen) {
    Shared<dynamic_drawing::Object> object = document.addZoom(false);
    const u16 start = object->revision();
    for (int i = 0; i < 65536; ++i) object->markDirty();
    EXPECT_EQ(object->revision(), start);

    object->timeRange().setRange(1.0f, 2.0f);
    EXPECT_TRUE(object->isActiveAt(1.0, 0.0));
    EXPECT_FALSE(object->isActiveAt(2.0, 0.0));
    EXPECT_TRUE(object->isActiveAt(2.0, 0.5));
    EXPECT_FALSE(object->isActiveAt(0.4, 0.5));
}

TEST_F(ObjectBase, PositionsFollowTheCapabilities) {
    Shared<dynamic_drawing::Object> zoom = document.addZoom(false);  // screen only
    zoom->setPosition(Vec3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(zoom->position(), Vec3f(0.0f, 0.0f, 0.0f));
    zoom->setScreenPosition(Vec2f(0.5f, 0.25f));
    EXPECT_EQ(zoom->position(), Vec3f(0.5f, 0.25f, 0.0f));
    Shared<dynamic_drawing::Object> trail = document.addTrail(false);  // world only
    trail->setScreenPosition(Vec2f(0.5f, 0.25f));
    EXPECT_EQ(trail->position(), Vec3f(0.0f, 0.0f, 0.0f));
}

class ObjectPresets : public ws_test::WorkspaceFixture {};

TEST_F(ObjectPresets, SavedLoadedAndRemovedInTheWorkspace) {
    dd_test::registerOnce();
    Shared<Workspace> ws = openWorkspace();
    dynamic_drawing::DrawingDocument document(ws.get(), MediaID{3});
    Shared<dynamic_drawing::Object> ring = document.addRing(true);
    ring->setAnimationInDuration(2.0f);
    ring->saveState("default");

    Shared<dynamic_drawing::Object> other = document.addRing(true);
    EXPECT_TRUE(other->loadState("default", false));
    EXPECT_FLOAT_EQ(other->animationInDuration(), 2.0f);
    ring->removeState("default");
    EXPECT_FALSE(other->loadState("default", true));
}

}  // namespace
