// The processing manager's overall progress and row texts, and the task card's percentage.

#include <gtest/gtest.h>

#include "app/services/processing_texts.h"

namespace {

TEST(ProcessingTexts, OverallProgressCountsTasksThatLeftAsComplete) {
    struct Case {
        u32 maxCards, cards;
        float sum, expected;
    };
    for (const Case c : {Case{1, 1, 0.4f, 0.4f}, Case{3, 1, 0.5f, 2.5f / 3.0f}, Case{2, 2, 0.0f, 0.0f},
                         // No card seen yet: no division by zero.
                         Case{0, 0, 0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(app::overallProgress(c.maxCards, c.cards, c.sum), c.expected) << c.maxCards << " " << c.cards;
    }
}

TEST(ProcessingTexts, RowShowsTheRoundedPercentInYellowThenTheName) {
    EXPECT_EQ(app::runningRowText(0.4f, "Render"), "\u00a7#FFE000;40% \u00a7#FFFFFF;Render");
    EXPECT_EQ(app::runningRowText(0.004f, "A"), "\u00a7#FFE000;0% \u00a7#FFFFFF;A");
    EXPECT_EQ(app::runningRowText(0.125f, "A"), "\u00a7#FFE000;13% \u00a7#FFFFFF;A");
}

TEST(ProcessingTexts, CardPercentHasOneDecimal) {
    struct Case {
        float progress;
        const char* text;
    };
    for (const Case c : {Case{0.4567f, "45.7%"}, Case{1.0f, "100.0%"}, Case{0.0f, "0.0%"}, Case{0.99949f, "99.9%"},
                         Case{0.99951f, "100.0%"}}) {
        EXPECT_EQ(app::cardPercentText(c.progress), c.text) << c.progress;
    }
}

}  // namespace
