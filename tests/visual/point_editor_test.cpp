// The point editor's picking and dragging, and the path recorder's thinning.

#include <gtest/gtest.h>

#include <vector>

#include "visual/path_recorder.h"
#include "visual/point_editor.h"

namespace {

using P2 = GenericVec::Vec2<float>;
using P3 = GenericVec::Vec3<float>;

TEST(PointEditor, PressPicksWithinThePickRadiusAndMovesThePointOntoTheCursor) {
    struct Case {
        float distance;
        bool picked;
    };
    for (const Case c : {Case{1.09f, true}, Case{1.1f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.distance);
        std::vector<P2> points{{0, 0}, {10, 10}};
        visual::PointEditor editor;
        editor.setPoints(points.data(), points.size());
        u64 index = 99;
        EXPECT_EQ(editor.onPress({c.distance, 0}, &index), c.picked);
        EXPECT_EQ(editor.isDragging(), c.picked);
        if (c.picked) {
            EXPECT_EQ(index, 0u);
            EXPECT_EQ(points[0], (P2{c.distance, 0}));
        } else {
            EXPECT_EQ(index, 99u);
            EXPECT_EQ(points[0], (P2{0, 0}));
        }
    }

    // Two points at the same distance: the lower index.
    std::vector<P2> tie{{1, 0}, {-1, 0}};
    visual::PointEditor editor;
    editor.setPoints(tie.data(), tie.size());
    editor.setSize(2);
    u64 index = 99;
    EXPECT_TRUE(editor.onPress({0, 0}, &index));
    EXPECT_EQ(index, 0u);

    visual::PointEditor unbound;
    EXPECT_FALSE(unbound.onPress({0, 0}, nullptr));
    EXPECT_FALSE(unbound.onMove({0, 0}, nullptr));
}

TEST(PointEditor, TheOriginShiftsPositionsAndReleaseEndsTheDrag) {
    std::vector<P2> points{{1, 1}};
    visual::PointEditor editor;
    editor.setPoints(points.data(), points.size());
    editor.setOrigin({10, 5});

    // A release before any press changes nothing.
    EXPECT_FALSE(editor.onRelease({12, 6}, nullptr));
    EXPECT_EQ(points[0], (P2{1, 1}));

    EXPECT_TRUE(editor.onPress({11.5f, 6}, nullptr));
    EXPECT_EQ(points[0], (P2{1.5f, 1}));
    u64 index = 99;
    EXPECT_TRUE(editor.onRelease({12, 6}, &index));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(points[0], (P2{2, 1}));
    EXPECT_FALSE(editor.isDragging());
    EXPECT_FALSE(editor.onRelease({13, 6}, nullptr));
    EXPECT_EQ(points[0], (P2{2, 1}));
}

TEST(PointEditor, MoveHoversNearPointsAndDragsFarFromThem) {
    std::vector<P2> points{{0, 0}, {5, 0}};
    visual::PointEditor editor;
    editor.setPoints(points.data(), points.size());
    EXPECT_FALSE(editor.onMove({5.5f, 0}, nullptr));
    ASSERT_TRUE(editor.hoveredIndex().has_value());
    EXPECT_EQ(*editor.hoveredIndex(), 1u);

    ASSERT_TRUE(editor.onPress({0.2f, 0}, nullptr));
    u64 index = 99;
    EXPECT_TRUE(editor.onMove({40, 30}, &index));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(points[0], (P2{40, 30}));
    // The dragged point is under the cursor again only after the move: hovering is decided first.
    EXPECT_FALSE(editor.hoveredIndex().has_value());

    editor.cancelDrag();
    EXPECT_FALSE(editor.onMove({1, 1}, nullptr));
    EXPECT_EQ(points[0], (P2{40, 30}));
}

TEST(PathRecorder, KeepsTheFirstPointAndOneAfterEveryThreeAndAHalfUnits) {
    visual::PathRecorder recorder;
    recorder.begin({0, 0, 0}, {0, 0, 0});
    std::vector<bool> kept;
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) kept.push_back(recorder.add({x, 0, 0}));
    EXPECT_EQ(kept, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(recorder.finish({6, 0, 0}), (std::vector<P2>{{1, 0}, {5, 0}, {6, 0}}));

    // The origin's x and z are subtracted; its y is not used.
    recorder.begin({0, 0, 0}, {2, 7, 3});
    recorder.add({1, 9, 1});
    EXPECT_EQ(recorder.finish({4, 0, 4}), (std::vector<P2>{{-1, -2}, {2, 1}}));
}

}  // namespace
