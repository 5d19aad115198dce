// Edits the board editor makes on the board record: grid snapping, placing a new button, layer
// order, duplicate, remove, and copy and paste through JSON.

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "cards/coding_board/coding_board_editing.h"
#include "program/key_names.h"
#include "util/json/json.h"

namespace {

using namespace coding_board_edit;

// Shortcuts travel through JSON by key name.
KeyStroke ctrlStroke(std::string_view keyName) {
    initKeyNames();
    return KeyStroke::of(getKeyCode(keyName), true);
}

db::CodingBoardObject buttonAt(Vec2f position, Vec2f size, i32 order = 0) {
    db::CodingBoardObject button;
    button.position = position;
    button.dimensions = size;
    button.order = order;
    return button;
}

TEST(BoardEditing, SnapsToTheSixteenUnitGrid) {
    struct Case {
        float value;
        float snapped;
    };
    for (const Case& c : {Case{37, 32}, Case{21, 16}, Case{8, 16}, Case{7, 0}, Case{-8, -16}, Case{24, 32}, Case{0, 0}})
        EXPECT_EQ(snapToGrid(c.value), c.snapped) << c.value;
}

TEST(BoardEditing, ReleasedGeometryIsClampedThenSnapped) {
    // A resize to 37 by 21 at (16, 16) stores 32 by 16.
    SnappedGeometry resized = snapGeometry(16, 16, 16 + 37, 16 + 21);
    EXPECT_EQ(resized.position, (Vec2f{16, 16}));
    EXPECT_EQ(resized.size, (Vec2f{32, 16}));
    // Dragged off the left edge: x -30 stores 0; the size is taken from the unclamped edges.
    SnappedGeometry moved = snapGeometry(-30, 8, -30 + 48, 8 + 32);
    EXPECT_EQ(moved.position, (Vec2f{0, 16}));
    EXPECT_EQ(moved.size, (Vec2f{48, 32}));
    SnappedGeometry notANumber = snapGeometry(std::numeric_limits<float>::quiet_NaN(), 7, 32, 39);
    EXPECT_EQ(notANumber.position, (Vec2f{0, 0}));
}

TEST(BoardEditing, NewButtonGoesBelowOverlapsAndOnTop) {
    db::CodingBoardData board;
    const u32 first = placeNewButton(board, {0, 0}, buttonAt({5, 5}, {1, 1}));
    EXPECT_EQ(board.objects.at(first).position, (Vec2f{0, 0}));
    EXPECT_EQ(board.objects.at(first).dimensions, kNewButtonSize) << "the builder's size is replaced";
    EXPECT_EQ(board.objects.at(first).order, std::numeric_limits<i32>::min() + 1);

    board.objects.at(first).order = 7;
    db::CodingBoardObject second;
    second.name = "Shot";
    const u32 key = placeNewButton(board, {0, 0}, second);
    const db::CodingBoardObject& placed = board.objects.at(key);
    EXPECT_EQ(placed.position, (Vec2f{0, 48})) << "steps of 8 until only the edges touch";
    EXPECT_EQ(placed.order, 8);
    EXPECT_EQ(placed.name, "Shot");
}

TEST(BoardEditing, LayerOrderGoesPastTheEnds) {
    db::CodingBoardData board;
    const u32 a = board.addObject(buttonAt({0, 0}, {16, 16}, 0));
    const u32 b = board.addObject(buttonAt({0, 32}, {16, 16}, 0));
    EXPECT_TRUE(moveToLayerEnd(board, b, true));
    EXPECT_EQ(board.objects.at(b).order, -1);
    EXPECT_TRUE(moveToLayerEnd(board, a, false));
    EXPECT_EQ(board.objects.at(a).order, 1) << "the highest button itself moves one further up";
    EXPECT_TRUE(moveToLayerEnd(board, a, false));
    EXPECT_EQ(board.objects.at(a).order, 2);
    EXPECT_FALSE(moveToLayerEnd(board, 99, false));

    board.objects.at(a).order = std::numeric_limits<i32>::max();
    EXPECT_TRUE(moveToLayerEnd(board, a, false));
    EXPECT_EQ(board.objects.at(a).order, std::numeric_limits<i32>::max()) << "no wrap to the bottom";
}

TEST(BoardEditing, DuplicateKeepsShortcutAndOrderBelowTheSource) {
    db::CodingBoardData board;
    db::CodingBoardObject source = buttonAt({32, 16}, {144, 48}, 5);
    source.name = "Pass";
    source.stroke = ctrlStroke("p");
    source.tagUuid = Uuid::random();
    const u32 key = board.addObject(source);
    const std::optional<u32> copy = duplicateButton(board, key);
    ASSERT_TRUE(copy);
    EXPECT_NE(*copy, key);
    const db::CodingBoardObject& duplicate = board.objects.at(*copy);
    EXPECT_EQ(duplicate.position, (Vec2f{32, 64}));
    EXPECT_EQ(duplicate.order, 5);
    EXPECT_EQ(duplicate.stroke, source.stroke);
    EXPECT_EQ(duplicate.tagUuid, source.tagUuid);
    EXPECT_EQ(duplicate.name, "Pass");
    EXPECT_FALSE(duplicateButton(board, 42));
}

TEST(BoardEditing, RemovesTheGivenKeysAndSkipsUnknownOnes) {
    db::CodingBoardData board;
    for (int i = 0; i < 4; ++i) board.addObject(buttonAt({0, 64.0f * i}, {16, 16}));
    const std::array<u32, 4> keys{1, 3, 4, 77};
    removeButtons(board, keys);
    ASSERT_EQ(board.objects.size(), 1u);
    EXPECT_TRUE(board.objects.contains(2));
}

TEST(BoardEditing, PasteTwiceAddsTwoCopiesFurtherDown) {
    db::CodingBoardData board;
    db::CodingBoardObject source = buttonAt({0, 0}, {144, 48}, 3);
    source.stroke = ctrlStroke("k");
    const u32 key = board.addObject(source);
    ojson::Array clipboard;
    const std::array<u32, 1> selection{key};
    copyButtons(board, selection, clipboard);
    ASSERT_EQ(clipboard.payload().size(), 1u);

    const std::vector<u32> first = pasteButtons(board, clipboard);
    const std::vector<u32> second = pasteButtons(board, clipboard);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(board.objects.at(first[0]).position, (Vec2f{0, 48}));
    EXPECT_EQ(board.objects.at(second[0]).position, (Vec2f{0, 96}));
    EXPECT_EQ(board.objects.at(second[0]).stroke, source.stroke) << "a paste may repeat a shortcut";
    EXPECT_EQ(board.objects.at(second[0]).order, 3);
    EXPECT_EQ(clipboard.payload().size(), 1u) << "the clipboard keeps its content";

    copyButtons(board, {}, clipboard);
    EXPECT_TRUE(clipboard.payload().empty());
    EXPECT_TRUE(pasteButtons(board, clipboard).empty());
}

TEST(BoardEditing, RefusedClipboardElementsAreSkipped) {
    db::CodingBoardData board;
    board.addObject(buttonAt({0, 0}, {16, 16}));
    ojson::Array clipboard;
    const std::array<u32, 1> selection{1};
    copyButtons(board, selection, clipboard);
    ojson::Object& broken = *clipboard.payload()[0]->asObject();
    broken.set("position", ojson::ValuePtr{});
    clipboard.addString();
    board.objects.at(1).toJSON(clipboard.addObject(), true);

    const std::vector<u32> added = pasteButtons(board, clipboard);
    EXPECT_EQ(added.size(), 1u) << "only the readable button";
    EXPECT_EQ(board.objects.size(), 2u);
}

}  // namespace
