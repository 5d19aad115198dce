// The object list and the factory: records that give objects or leave no trace, removal signals,
// strip labels, and the kind table read both ways.

#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "dynamic_drawing/objects/kept_record_object.h"
#include "dynamic_drawing/objects/object.h"
#include "util/co/watcher.h"

namespace {

using dd_test::load;
using dd_test::saved;
using dynamic_drawing::ObjectKind;
using ObjectList = dd_test::DocumentFixture;

struct RemovalLog {
    explicit RemovalLog(dynamic_drawing::DrawingDocument& document) {
        document.objectRemoved.subscribe(
            watchers, [this](const Shared<dynamic_drawing::Object>& object) { kinds.push_back(object->kind()); });
    }
    WatcherMaster watchers;
    std::vector<ObjectKind> kinds;
};

TEST_F(ObjectList, OnlyRecordsNamingAKindGiveObjects) {
    RemovalLog removed(document);
    load(document, R"({"objects":[{"type":"arrow","animate":false},{"type":"wave"},{"type":7},5]})");
    ASSERT_EQ(document.objectCount(), 1u);
    EXPECT_EQ(document.objectAt(0)->kind(), ObjectKind::arrow);
    EXPECT_FALSE(document.objectAt(0)->animate());
    EXPECT_TRUE(removed.kinds.empty());
    EXPECT_FALSE(document.objectAt(1));

    // Loading replaces the list: each earlier object is announced before the first new one.
    document.addRing(true);
    document.addText(true);
    load(document, R"({"objects":[{"type":"zoom"}]})");
    EXPECT_EQ(removed.kinds, (std::vector<ObjectKind>{ObjectKind::arrow, ObjectKind::ring, ObjectKind::text}));
    ASSERT_EQ(document.objectCount(), 1u);
    EXPECT_EQ(document.objectAt(0)->kind(), ObjectKind::zoom);

    document.removeObjectAt(1);
    EXPECT_EQ(document.objectCount(), 1u);
    document.removeObject(document.objectAt(0).get());
    EXPECT_EQ(document.objectCount(), 0u);
    EXPECT_EQ(removed.kinds.size(), 4u);
}

TEST_F(ObjectList, KindRecordsComeBackWhole) {
    const std::string scene =
        R"({"objects":[{"animate":true,"animation_in_dur":0.5,"animation_out_dur":0.75,)"
        R"("entity":{"boundary_begin":1,"boundary_end":3,"row_index":2},"group_name":"QXR0YWNr",)"
        R"("head":{"size":2,"style":"round"},"name":"UnVuIDE=","points":[[1,2],[3,4]],"type":"arrow",)"
        R"("VposX":{"val":1},"VposY":{"val":0},"VposZ":{"val":-2}}]})";
    load(document, scene);
    ojson::ValuePtr out = dd_test::parse(saved(document));
    ojson::ValuePtr in = dd_test::parse(scene);
    EXPECT_EQ(out->asObject()->getArray("objects").write(), in->asObject()->getArray("objects").write());
    EXPECT_EQ(document.objectAt(0)->timeRange().label, "Run 1 [Attack]");
}

TEST_F(ObjectList, LabelsAreTheNameWithItsGroup) {
    Shared<dynamic_drawing::Object> arrow = document.addArrow(true);
    // Without a workspace the label key stands for its translation.
    EXPECT_EQ(arrow->timeRange().label, "PLAYER_LAYOUT.TYPE.ARROW");
    arrow->setName("Arrow");
    document.updateTimelineEntity(*arrow);
    EXPECT_EQ(arrow->timeRange().label, "Arrow");
    arrow->setGroupName("Attack");
    document.updateTimelineEntity(*arrow);
    EXPECT_EQ(arrow->timeRange().label, "Arrow [Attack]");

    // Default names are unique among the strips and are not saved.
    Shared<dynamic_drawing::Object> first = document.addRing(true);
    Shared<dynamic_drawing::Object> second = document.addRing(true);
    EXPECT_EQ(first->name(), "OBJECT_TYPE.RING");
    EXPECT_EQ(second->name(), "OBJECT_TYPE.RING (2)");
    ojson::Object record;
    second->save(record, {});
    EXPECT_FALSE(record.find("name"));
}

TEST(ObjectKinds, KeysAndIdsConvertBothWays) {
    for (std::size_t id = 0; id < dynamic_drawing::kObjectKindCount; ++id) {
        const auto kind = static_cast<ObjectKind>(id);
        EXPECT_EQ(dynamic_drawing::parseObjectKind(dynamic_drawing::objectKindName(kind)), kind) << id;
    }
    EXPECT_EQ(dynamic_drawing::parseObjectKind("offside_line"), ObjectKind::offside_line);
    EXPECT_EQ(static_cast<int>(*dynamic_drawing::parseObjectKind("virtual_pitch_mode")), 23);
    EXPECT_EQ(static_cast<int>(*dynamic_drawing::parseObjectKind("model")), 25);
    for (const char* key : {"Arrow", "arrow ", ""}) EXPECT_FALSE(dynamic_drawing::parseObjectKind(key)) << key;
    EXPECT_TRUE(dynamic_drawing::objectKindName(static_cast<ObjectKind>(26)).empty());
    EXPECT_FALSE(dynamic_drawing::objectKindLabel(ObjectKind::polygon));
}

TEST_F(ObjectList, VariantsAndShapesPickLabelsAndIcons) {
    Shared<dynamic_drawing::Object> ruler = document.addMeasure(true, 1);
    EXPECT_EQ(ruler->label(), "OBJECT_TYPE.RULER");
    EXPECT_NE(saved(document).find(R"("type":"measure")"), std::string::npos);
    EXPECT_EQ(document.addSpeedometer(true, 1)->label(), "OBJECT_TYPE.DISTANCE_METER");
    EXPECT_EQ(document.addPolygon(true, 0)->label(), "OBJECT_TYPE.POLYGON");

    Shared<dynamic_drawing::Object> circle = document.createObjectFromJson(
        *dd_test::parse(R"({"type":"polygon","shape":1})")->asObject());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->label(), "CODING_BOARD.SHAPE.CIRCLE");
    EXPECT_EQ(circle->icon(), "icons/small/circle.webp");
    EXPECT_EQ(circle->timeRange().icon, "icons/small/circle.webp");
    EXPECT_EQ(document.addVirtualPitchMode(true)->icon(), "icons/markers/star.webp");
}

}  // namespace
