// Stroke styles: the change counter moves only on real changes; the names written to documents.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "visual/stroke_style.h"

namespace {

using namespace visual;

TEST(StrokeStyleChanges, CountOnlyRealChanges) {
    StrokeStyle style;
    EXPECT_EQ(style.changeCount(), 0u);
    EXPECT_TRUE(style.points().empty());
    EXPECT_FALSE(style.pointList());

    StrokeParams stroke = style.stroke();
    style.setStroke(stroke);
    EXPECT_EQ(style.changeCount(), 0u) << "the defaults again";
    stroke.style = TrailStyle::dotted;
    stroke.width = 2;
    style.setStroke(stroke);
    style.setStroke(stroke);
    EXPECT_EQ(style.changeCount(), 1u);

    stroke.width = std::numeric_limits<float>::quiet_NaN();
    style.setStroke(stroke);
    style.setStroke(stroke);
    EXPECT_EQ(style.changeCount(), 3u) << "a NaN never compares equal";

    ArrowheadParams head = style.arrowhead();
    style.setArrowhead(head);
    EXPECT_EQ(style.changeCount(), 3u);
    head.type = ArrowheadType::tHead;
    style.setArrowhead(head);
    style.setArrowhead(head);
    EXPECT_EQ(style.changeCount(), 4u);

    // Points: a first empty list counts; equal coordinates from another buffer do not.
    PathGeometry::setPoints(style, nullptr, 0);
    EXPECT_EQ(style.changeCount(), 5u);
    EXPECT_TRUE(style.pointList());
    const std::vector<Vec2f> line{{0, 0}, {1, 2}, {3, 4}};
    PathGeometry::setPoints(style, line);
    EXPECT_EQ(style.changeCount(), 6u);
    const std::vector<Vec2f> sameAgain = line;
    PathGeometry::setPoints(style, sameAgain);
    EXPECT_EQ(style.changeCount(), 6u);
    std::vector<Vec2f> moved = line;
    moved[2].y = 4.5f;
    PathGeometry::setPoints(style, moved);
    EXPECT_EQ(style.changeCount(), 7u);
    moved.push_back({5, 5});
    PathGeometry::setPoints(style, moved);
    EXPECT_EQ(style.changeCount(), 8u);
    moved.resize(2);
    PathGeometry::setPoints(style, moved);
    EXPECT_EQ(style.changeCount(), 9u);
    ASSERT_EQ(style.points().size(), 2u);
    EXPECT_EQ(style.points()[1], (Vec2f{1, 2}));

    style.setChangeCount(100);
    EXPECT_EQ(style.changeCount(), 100u);
}

TEST(StrokeStyleChanges, CopyFromSharesThePointsAndKeepsTheCounter) {
    StrokeStyle source;
    const Vec2f points[] = {{1, 1}, {2, 2}};
    PathGeometry::setPoints(source, points);
    StrokeParams stroke;
    stroke.curved = true;
    source.setStroke(stroke);

    StrokeStyle copy;
    copy.setChangeCount(42);
    copy.copyFrom(source);
    EXPECT_EQ(copy.pointList(), source.pointList()) << "the same shared list, not a copy";
    EXPECT_TRUE(copy.stroke().curved);
    EXPECT_EQ(copy.changeCount(), 42u);
}

TEST(StrokeStyleNames, TablesReadBackExactly) {
    const std::pair<TrailStyle, const char*> trails[] = {
        {TrailStyle::solid, "solid"},
        {TrailStyle::dotted, "dotted"},
        {TrailStyle::dottedCircle, "dotted_circle"},
        {TrailStyle::twoTrack, "two_track"},
        {TrailStyle::twoTrackDotted, "two_track_dotted"},
        {TrailStyle::curly, "curly"},
    };
    for (const auto& [style, name] : trails) {
        EXPECT_EQ(trailStyleName(style), name);
        EXPECT_EQ(trailStyleFromName(name), Optional<TrailStyle>(style));
    }
    EXPECT_EQ(trailStyleName(static_cast<TrailStyle>(6)), "");
    for (const char* wrong : {"Solid", "dotted ", "", "two-track"}) EXPECT_FALSE(trailStyleFromName(wrong)) << wrong;

    EXPECT_EQ(arrowheadTypeName(ArrowheadType::arrow), "arrow");
    EXPECT_EQ(arrowheadTypeName(ArrowheadType::tHead), "t_head");
    EXPECT_EQ(arrowheadTypeName(static_cast<ArrowheadType>(2)), "");
    EXPECT_EQ(arrowheadTypeFromName("t_head"), Optional<ArrowheadType>(ArrowheadType::tHead));
    EXPECT_FALSE(arrowheadTypeFromName("T_HEAD"));
}

}  // namespace
