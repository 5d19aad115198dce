#include <cmath>

#include <gtest/gtest.h>

#include "util/json/json.h"
#include "visual/pitch/football_pitch.h"
#include "visual/pitch/pitch.h"

namespace {

using visual::MatchSegmentJSON;

TEST(FootballPitch, CountsFlagsAndOrderOnA105By68Pitch) {
    const Shared<visual::Pitch> pitch = visual::makeFootballPitch(false, {105.0f, 68.0f});
    EXPECT_EQ(pitch->width(), 105.0f);
    EXPECT_EQ(pitch->name, "PITCH_NAME.FOOTBALL");
    EXPECT_EQ(pitch->formation, "football");
    EXPECT_EQ(pitch->groundType(), visual::GroundType::grass);
    EXPECT_TRUE(pitch->supportsAutoMapping);
    EXPECT_TRUE(pitch->isSymmetrical);
    EXPECT_EQ(pitch->outlineTexture, "");
    EXPECT_EQ(pitch->matchSegments.size(), 79u);
    ASSERT_EQ(pitch->points().size(), 43u);
    EXPECT_EQ(pitch->hlines.size(), 6u);
    EXPECT_EQ(pitch->vlines.size(), 9u);
    EXPECT_EQ(pitch->hgrid.size(), 11u);
    EXPECT_EQ(pitch->vgrid.size(), 11u);
    EXPECT_FALSE(pitch->hasLines());

    // Points are numbered from 1 here, as in the table of snap points.
    const auto point = [&](int number) { return pitch->points()[static_cast<std::size_t>(number - 1)]; };
    for (int number = 1; number <= 43; ++number) {
        SCOPED_TRACE(number);
        const bool none = number >= 32 && number <= 37;
        const bool linesOnly = number == 6 || (number >= 24 && number <= 31) || number >= 38;
        EXPECT_EQ(point(number)->snapToLines, !none);
        EXPECT_EQ(point(number)->snapToIntersections, !none && !linesOnly);
    }
    EXPECT_EQ(point(6)->position, (GenericVec::Vec2<float>{0.5f, 0.5f}));
    EXPECT_NEAR(point(36)->position.x, 0.1047619f, 1e-6f);

    EXPECT_EQ(pitch->matchSegments[0], (MatchSegmentJSON{0.0f, 0.0f, 0.125f, 0.0f}));
    EXPECT_EQ(pitch->matchSegments[8], (MatchSegmentJSON{0.0f, 1.0f, 0.125f, 1.0f}));
    EXPECT_NEAR(pitch->hlines[2], 0.2035294f, 1e-6f);
    EXPECT_NEAR(pitch->vlines[5], 0.05238095f, 1e-6f);
    const float addedVgrid[] = {0.1571429f, 0.3285714f, 0.6714286f, 0.8428571f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(pitch->vgrid[7 + static_cast<std::size_t>(i)], addedVgrid[i], 1e-6f);

    // The two penalty arcs are point-symmetric through the centre (segments 56 + 2k, 57 + 2k).
    for (std::size_t k = 0; k < 12; ++k) {
        const MatchSegmentJSON& left = pitch->matchSegments[55 + 2 * k];
        const MatchSegmentJSON& right = pitch->matchSegments[56 + 2 * k];
        EXPECT_NEAR(left.x0 + right.x0, 1.0f, 1e-6f);
        EXPECT_NEAR(left.y0 + right.y0, 1.0f, 1e-6f);
        EXPECT_NEAR(left.x1 + right.x1, 1.0f, 1e-6f);
        EXPECT_NEAR(left.y1 + right.y1, 1.0f, 1e-6f);
    }
    // The arcs end on the penalty-area front line.
    EXPECT_NEAR(pitch->matchSegments[55].x0, 16.5f / 105.0f, 1e-5f);
    EXPECT_NEAR(pitch->matchSegments[77].x1, 16.5f / 105.0f, 1e-5f);
}

TEST(FootballPitch, TextureNameTruncatesAndTwoCallsAreIndependent) {
    EXPECT_EQ(visual::makeFootballPitch(true, {105.9f, 68.2f})->outlineTexture, "football_105_68.webp");
    const Shared<visual::Pitch> a = visual::makeFootballPitch(false, {100.0f, 64.0f});
    const Shared<visual::Pitch> b = visual::makeFootballPitch(false, {100.0f, 64.0f});
    ojson::Object ja, jb;
    visual::Pitch::toJson(*a, ja, false);
    visual::Pitch::toJson(*b, jb, false);
    EXPECT_EQ(ja.write(), jb.write());
    a->points()[0]->position.x = 0.3f;
    EXPECT_EQ(b->points()[0]->position.x, 0.0f);
}

}  // namespace
