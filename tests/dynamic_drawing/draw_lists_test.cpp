// The world and screen draw orders: by layer, then back to front or top to bottom, stable, hidden
// groups and inactive objects left out.

#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "dynamic_drawing/scene/draw_lists.h"
#include "stand_in_object.h"

namespace {

using dd_test::addStandIn;
using dd_test::StandInObject;
using DrawLists = dd_test::DocumentFixture;

template <class Entry>
std::string names(const std::vector<Entry>& list) {
    std::string out;
    for (const Entry& entry : list) out += static_cast<StandInObject*>(entry.object)->name() + " ";
    return out;
}

// Camera at the origin; world objects on the x axis at the distance given.
struct WorldCase {
    const char* what;
    std::vector<std::tuple<const char*, i32, float>> objects;  // name, layer, distance
    const char* order;
};

TEST_F(DrawLists, WorldByLayerThenFarthestFirstStable) {
    const WorldCase cases[] = {
        {"same layer: far first", {{"near", 0, 10}, {"far", 0, 20}}, "far near "},
        {"lower layer first whatever the distance", {{"high", 8, 50}, {"low", 3, 1}}, "low high "},
        {"equal keys keep document order", {{"a", 1, 7}, {"b", 1, 7}, {"c", 1, 7}}, "a b c "},
        {"mixed", {{"a", 2, 5}, {"b", 1, 5}, {"c", 2, 30}, {"d", 1, 40}}, "d b c a "},
    };
    for (const WorldCase& c : cases) {
        dynamic_drawing::DrawingDocument doc{nullptr, MediaID{8}};
        for (auto [name, layer, distance] : c.objects)
            addStandIn(doc, true, layer, name)->setPosition({-distance, 0, 0});
        const auto list = dynamic_drawing::worldDrawList(doc, {0, 12, 0}, {});
        EXPECT_EQ(names(list), c.order) << c.what;
    }
}

TEST_F(DrawLists, DistanceIsPlanarFromTheCameraGroundPoint) {
    addStandIn(document, true, 0, "a")->setPosition({3, 0, 4});
    const auto list = dynamic_drawing::worldDrawList(document, {0, 50, 0}, {});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].distance, 5.0f);
}

TEST_F(DrawLists, ScreenByLayerThenY) {
    addStandIn(document, false, 1, "low")->setScreenPosition({0.1f, 0.7f});
    addStandIn(document, false, 1, "high")->setScreenPosition({0.9f, 0.2f});
    addStandIn(document, false, 0, "under")->setScreenPosition({0.5f, 0.9f});
    addStandIn(document, true, 0, "world");
    EXPECT_EQ(names(dynamic_drawing::screenDrawList(document)), "under high low ");
}

TEST_F(DrawLists, HiddenGroupsAndInactiveObjectsAreLeftOut) {
    auto shown = addStandIn(document, true, 0, "shown");
    auto hidden = addStandIn(document, true, 0, "hidden");
    auto hiddenScreen = addStandIn(document, false, 0, "hiddenScreen");
    auto later = addStandIn(document, true, 0, "later");
    hidden->setGroupName("G");
    hiddenScreen->setGroupName("G");
    document.hideGroup("G");
    shown->timeRange().setRange(0.0f, 5.0f);
    hidden->timeRange().setRange(0.0f, 5.0f);
    later->timeRange().setRange(10.0f, 20.0f);

    EXPECT_EQ(names(dynamic_drawing::worldDrawList(document, {}, {})), "shown later ");
    EXPECT_EQ(names(dynamic_drawing::worldDrawList(document, {}, 2.0)), "shown ");
    EXPECT_EQ(names(dynamic_drawing::screenDrawList(document)), "");
    document.showGroup("G");
    EXPECT_EQ(names(dynamic_drawing::worldDrawList(document, {}, 2.0)), "shown hidden ");
}

}  // namespace
