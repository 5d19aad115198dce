// The board editor canvas's selection rules: presses, Ctrl presses, the rubber band in both
// directions, and which buttons a press reaches.

#include <gtest/gtest.h>

#include <array>

#include "cards/coding_board/coding_board_selection.h"

namespace {

using namespace coding_board_edit;

// Three buttons in a row, 64 wide, 32 apart.
const std::array<std::pair<u32, BoardRect>, 3> kRow{{
    {1, {{0, 0}, {64, 32}}},
    {2, {{96, 0}, {64, 32}}},
    {3, {{192, 0}, {64, 32}}},
}};

TEST(BoardSelection, BandSelectsTheSameInBothDirections) {
    const BoardRect downRight{{50, -10}, {60, 20}};
    const BoardRect upLeft{{110, 10}, {-60, -20}};
    for (const BoardRect& band : {downRight, upLeft}) {
        BoardSelection selection;
        selection.updateBand(band, kRow, false);
        EXPECT_EQ(selection.keys(), (std::vector<u32>{1, 2}));
        EXPECT_TRUE(selection.keepSelection());
    }
    EXPECT_TRUE(bandCatches({{64, 0}, {10, 10}}, kRow[0].second)) << "touching edges count";
    EXPECT_FALSE(bandCatches({{0, 0}, {0, 0}}, kRow[0].second)) << "an empty band at the origin catches nothing";
}

TEST(BoardSelection, BandDeselectsOutsideUnlessCtrlIsHeld) {
    const BoardRect onlyThird{{200, 0}, {10, 10}};
    for (bool ctrl : {false, true}) {
        BoardSelection selection;
        selection.select(1);
        selection.updateBand(onlyThird, kRow, ctrl);
        EXPECT_EQ(selection.keys(), ctrl ? (std::vector<u32>{1, 3}) : (std::vector<u32>{3})) << "ctrl " << ctrl;
    }
}

TEST(BoardSelection, PressesReplaceUntilCollectingStarts) {
    BoardSelection selection;
    selection.pressButton(1, false);
    selection.pressButton(2, false);
    EXPECT_EQ(selection.keys(), (std::vector<u32>{2})) << "a plain press replaces";
    selection.pressButton(3, true);
    selection.pressButton(1, false);
    EXPECT_EQ(selection.keys(), (std::vector<u32>{2, 3, 1})) << "after a Ctrl press plain presses add";
    selection.pressButton(3, false);
    EXPECT_EQ(selection.keys().size(), 3u) << "pressing a selected button keeps it";
    selection.pressBackground();
    EXPECT_TRUE(selection.empty());
    EXPECT_FALSE(selection.keepSelection());
    selection.pressButton(1, false);
    selection.pressButton(2, false);
    EXPECT_EQ(selection.keys(), (std::vector<u32>{2}));
}

TEST(BoardSelection, PressReachesSixteenUnitsAroundButtons) {
    struct Case {
        Vec2f point;
        std::vector<u32> keys;
    };
    const std::array<std::pair<u32, BoardRect>, 3> overlapping{{
        {4, {{0, 0}, {64, 32}}},
        {5, {{32, 16}, {64, 32}}},
        {6, {{400, 400}, {10, 10}}},
    }};
    for (const Case& c : {Case{{-16, -16}, {4}}, Case{{-16.5f, 0}, {}}, Case{{40, 20}, {4, 5}}, Case{{112, 64}, {5}},
                          Case{{300, 300}, {}}})
        EXPECT_EQ(keysNear(overlapping, c.point), c.keys) << c.point.x << "," << c.point.y;
}

}  // namespace
