#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "gui/easing.h"

namespace {

using gui::Easing;

constexpr Easing kAll[] = {Easing::Linear,    Easing::InOutQuad,  Easing::InOutQuart, Easing::OutQuad,
                           Easing::OutCubic,  Easing::OutQuint,   Easing::InQuad,     Easing::InElastic,
                           Easing::OutElastic, Easing::OutBack,   Easing::InBack};

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (Easing kind : kAll) {
        SCOPED_TRACE(gui::easingName(kind));
        EXPECT_NEAR(gui::ease(kind, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(gui::ease(kind, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(Easing, ValuesOfTheTable) {
    struct Case {
        Easing kind;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Easing::Linear, 0.3f, 0.3f},
        {Easing::InOutQuad, 0.25f, 0.125f},
        {Easing::InOutQuad, 0.5f, 0.5f},  // second branch at exactly 0.5
        {Easing::InOutQuad, 0.75f, 0.875f},
        {Easing::InOutQuart, 0.25f, 0.03125f},
        {Easing::InOutQuart, 0.5f, 0.5f},
        {Easing::OutQuad, 0.5f, 0.75f},
        {Easing::OutCubic, 0.5f, 0.875f},
        {Easing::OutQuint, 0.5f, 0.96875f},
        {Easing::InQuad, 0.5f, 0.25f},
        {Easing::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Easing::OutElastic, 0.5f, std::pow(2.0f, -5.0f) * std::sin((5.0f - 0.75f) * 2.0943952f) + 1.0f},
        {Easing::InElastic, 0.5f, -std::pow(2.0f, -5.0f) * std::sin((5.0f - 10.75f) * 2.0943952f)},
        // Not clamped: values outside 0..1 go through the formula.
        {Easing::InQuad, 2.0f, 4.0f},
        {Easing::Linear, -1.5f, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(gui::easingName(c.kind)) + " t=" + std::to_string(c.t));
        EXPECT_NEAR(gui::ease(c.kind, c.t), c.expected, 1e-6f);
    }
}

TEST(Easing, OvershootAndUndershoot) {
    EXPECT_GT(gui::ease(Easing::OutBack, 0.6f), 1.05f);
    EXPECT_LT(gui::ease(Easing::InBack, 0.2f), 0.0f);
    bool aboveOne = false;
    for (float t = 0.05f; t < 1.0f; t += 0.05f) aboveOne |= gui::ease(Easing::OutElastic, t) > 1.0f;
    EXPECT_TRUE(aboveOne);
}

TEST(Easing, NaNTakesTheSecondBranchOfTheInOutCurves) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(gui::ease(Easing::InOutQuad, nan)));
    EXPECT_TRUE(std::isnan(gui::ease(Easing::InOutQuart, nan)));
}

TEST(Easing, UnknownKindGivesZero) {
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(gui::ease(static_cast<Easing>(11), t), 0.0f);
    EXPECT_STREQ(gui::easingName(static_cast<Easing>(11)), "");
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreLinear) {
    for (Easing kind : kAll) EXPECT_EQ(gui::parseEasing(gui::easingName(kind)), kind);
    EXPECT_STREQ(gui::easingName(Easing::OutQuint), "out_quint");
    EXPECT_STREQ(gui::easingName(Easing::InBack), "in_back");
    for (const char* text : {"OUT_QUAD", "", "bounce", " out_quad"}) EXPECT_EQ(gui::parseEasing(text), Easing::Linear);
    EXPECT_EQ(gui::parseEasing(nullptr), Easing::Linear);
}

}  // namespace
