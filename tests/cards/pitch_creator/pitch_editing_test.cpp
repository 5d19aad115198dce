// The pitch creator's point and line editing without widgets: adding and snapping, the edges,
// lines toggled in line mode and carried by a moved point, removal, and the distance labels
// drawn around a held point.

#include <gtest/gtest.h>

#include "cards/pitch_creator/pitch_editing.h"
#include "gui/charts/recording_canvas.h"
#include "program/settings.h"
#include "visual/pitch/pitch.h"

namespace {

using pitch_creator::PitchEditing;

Shared<visual::Pitch> cornersPitch(float width = 100.0f, float height = 60.0f) {
    auto pitch = std::make_shared<visual::Pitch>();
    pitch->setSizeUnclamped(width, height);
    for (Vec2f p : {Vec2f{0, 0}, Vec2f{1, 0}, Vec2f{0, 1}, Vec2f{1, 1}}) pitch->addPoint(p.x, p.y);
    return pitch;
}

std::size_t lineCount(const visual::Pitch& pitch) {
    std::size_t ends = 0;
    for (const auto& point : pitch.points()) ends += point->lines.size();
    return ends / 2;
}

TEST(PitchEditing, AnAddedPointFollowsTheMouseAndStaysWhereItIsDropped) {
    auto pitch = cornersPitch();
    PitchEditing editing(pitch);
    const Shared<visual::PitchPoint> added = editing.addPoint({0.1f, 0.9f});
    ASSERT_TRUE(editing.isHolding());
    EXPECT_EQ(pitch->points().size(), 5u);
    EXPECT_TRUE(editing.followMouse({0.5f, 0.5f}));
    EXPECT_FALSE(editing.followMouse({0.5f, 0.5f})) << "no move, no change";
    EXPECT_TRUE(editing.dropHeldPoint());
    EXPECT_FALSE(editing.dropHeldPoint());
    EXPECT_EQ(added->position.x, 0.5f);
    EXPECT_EQ(added->position.y, 0.5f);
    EXPECT_EQ(lineCount(*pitch), 0u);
}

TEST(PitchEditing, SnapsToANeighbourCloserThanTwoHundredthsAndClampsToTheEdges) {
    auto pitch = std::make_shared<visual::Pitch>();
    pitch->setSizeUnclamped(100, 60);
    pitch->addPoint(0.30f, 0.2f);
    pitch->addPoint(0.70f, 0.8f);
    PitchEditing editing(pitch);
    editing.addPoint({0.5f, 0.5f});
    struct Case {
        Vec2f mouse;
        Vec2f at;
        std::optional<float> snapX;
        std::optional<float> snapY;
    };
    const Case cases[] = {
        {{0.315f, 0.5f}, {0.30f, 0.5f}, 0.30f, {}}, {{0.33f, 0.5f}, {0.33f, 0.5f}, {}, {}},
        {{0.5f, 0.79f}, {0.5f, 0.8f}, {}, 0.8f},    {{-0.4f, 1.7f}, {0.0f, 1.0f}, {}, {}},
        {{2.0f, -3.0f}, {1.0f, 0.0f}, {}, {}},
    };
    for (const Case& c : cases) {
        editing.followMouse(c.mouse);
        EXPECT_FLOAT_EQ(editing.heldPoint()->position.x, c.at.x) << c.mouse.x;
        EXPECT_FLOAT_EQ(editing.heldPoint()->position.y, c.at.y) << c.mouse.y;
        EXPECT_EQ(editing.snapX(), c.snapX) << c.mouse.x;
        EXPECT_EQ(editing.snapY(), c.snapY) << c.mouse.y;
    }
}

TEST(PitchEditing, LineModeTogglesALineBetweenTwoClickedPoints) {
    auto pitch = cornersPitch();
    const auto a = pitch->points()[0];
    const auto b = pitch->points()[1];
    PitchEditing editing(pitch);
    editing.addPoint({0.5f, 0.5f});
    editing.enterLineMode();
    EXPECT_FALSE(editing.isHolding()) << "line mode drops the held point";
    struct Step {
        Shared<visual::PitchPoint> first;
        Shared<visual::PitchPoint> second;
        bool joined;
    };
    for (const Step& step : {Step{a, b, true}, Step{a, b, false}, Step{a, a, false}, Step{b, a, true}}) {
        editing.clickPoint(step.first, {});
        EXPECT_EQ(editing.firstLineEnd(), step.first);
        editing.clickPoint(step.second, {});
        EXPECT_EQ(pitch->findLine(*a, *b) != nullptr, step.joined);
        EXPECT_EQ(lineCount(*pitch), step.joined ? 1u : 0u);
        EXPECT_TRUE(editing.isLineMode()) << "line mode stays on after each pair";
        EXPECT_EQ(editing.firstLineEnd(), nullptr);
    }
    editing.addPoint({0.2f, 0.2f});
    EXPECT_FALSE(editing.isLineMode()) << "adding a point leaves line mode";
}

TEST(PitchEditing, APickedUpPointCarriesItsLinesAndARemovedOneTakesThem) {
    auto pitch = cornersPitch();
    const auto corner = pitch->points()[0];
    const auto right = pitch->points()[1];
    const auto below = pitch->points()[2];
    pitch->addLine(corner, right);
    pitch->addLine(corner, below);
    pitch->addLine(right, below);
    PitchEditing editing(pitch);

    editing.clickPoint(corner, {0.2f, 0.3f});
    ASSERT_TRUE(editing.isHolding());
    EXPECT_EQ(lineCount(*pitch), 1u) << "the picked point's lines wait for the drop";
    editing.followMouse({0.4f, 0.4f});
    // A click on any marker while holding only drops.
    editing.clickPoint(right, {});
    EXPECT_FALSE(editing.isHolding());
    const Shared<visual::PitchPoint> moved = pitch->points().back();
    EXPECT_EQ(moved->position.x, 0.4f);
    EXPECT_NE(pitch->findLine(*moved, *right), nullptr);
    EXPECT_NE(pitch->findLine(*moved, *below), nullptr);
    EXPECT_EQ(lineCount(*pitch), 3u);

    editing.clickPoint(moved, {0.6f, 0.6f});
    editing.removeHeldPoint();
    EXPECT_FALSE(editing.isHolding());
    EXPECT_EQ(pitch->points().size(), 3u);
    EXPECT_EQ(lineCount(*pitch), 1u) << "only right-below is left";
    editing.removeHeldPoint();
    EXPECT_EQ(pitch->points().size(), 3u) << "nothing held, nothing removed";

    editing.addPoint({0.5f, 0.5f});
    editing.rightClickPoint();
    EXPECT_FALSE(editing.isHolding()) << "a right click drops";
    EXPECT_FALSE(editing.isLineMode());
}

TEST(PitchEditing, DistanceLabelsAreRoundedByThePitchSizeInTheUsersUnit) {
    struct Case {
        float width;
        float height;
        bool imperial;
        Vec2f held;
        std::string label;
    };
    // The held point's distance to the corner (0, 0) is the first label.
    const Case cases[] = {
        {20, 10, false, {0.3333f, 0.0f}, "6.67m"}, {105, 68, false, {0.3333f, 0.0f}, "35m"},
        {105, 68, false, {0.5f, 0.5f}, "62.5m"},   {200, 100, false, {0.3333f, 0.0f}, "66.6m"},
        {100, 60, true, {1.0f, 0.0f}, "328.1ft"},
    };
    for (const Case& c : cases) {
        auto pitch = cornersPitch(c.width, c.height);
        PitchEditing editing(pitch);
        editing.addPoint({0.9f, 0.9f});
        editing.heldPoint()->position = {c.held.x, c.held.y};
        Settings settings;
        if (c.imperial) settings.measurement_mode = MeasurementMode::Imperial;
        charts_test::RecordingCanvas canvas;
        editing.drawOverlay(canvas, {{10, 20}, {200, 100}}, {}, settings, 12.0f);
        const std::vector<std::string> labels = canvas.texts();
        ASSERT_EQ(labels.size(), 4u) << "one per other point";
        EXPECT_EQ(labels[0], c.label) << c.width << "x" << c.height;
    }
    EXPECT_EQ(pitch_creator::labelPrecision(29.9f, 10), 100.0f);
    EXPECT_EQ(pitch_creator::labelPrecision(105, 68), 10.0f);
    EXPECT_EQ(pitch_creator::labelPrecision(120, 68), 5.0f);
}

TEST(PitchEditing, TheOverlayDrawsEachLineOnceTheRubberBandAndTheGuides) {
    auto pitch = cornersPitch();
    pitch->addLine(pitch->points()[0], pitch->points()[3]);
    PitchEditing editing(pitch);
    Settings settings;
    const pitch_creator::PitchScreenRect rect{{10, 20}, {200, 100}};

    charts_test::RecordingCanvas plain;
    editing.drawOverlay(plain, rect, {}, settings, 12.0f);
    ASSERT_EQ(plain.of("line").size(), 1u);
    EXPECT_EQ(plain.of("line")[0].points[1], (Vec2f{210, 120}));

    editing.enterLineMode();
    editing.clickPoint(pitch->points()[1], {});
    charts_test::RecordingCanvas band;
    editing.drawOverlay(band, rect, {50, 60}, settings, 12.0f);
    ASSERT_EQ(band.of("line").size(), 2u);
    EXPECT_EQ(band.of("line")[1].points[0], (Vec2f{210, 20}));
    EXPECT_EQ(band.of("line")[1].points[1], (Vec2f{50, 60}));

    editing.leaveLineMode();
    editing.addPoint({0.005f, 0.5f});
    charts_test::RecordingCanvas guides;
    editing.drawOverlay(guides, rect, {}, settings, 12.0f);
    // The pitch's line, the vertical guide at x = 0, then one distance line per other point.
    const auto lines = guides.of("line");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].points[0], (Vec2f{10, 20}));
    EXPECT_EQ(lines[1].points[1], (Vec2f{10, 120}));
    EXPECT_FALSE(guides.nonFinite);
}

}  // namespace
