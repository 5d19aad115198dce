#pragma once
// Edits of a coding board record that the board editor and its canvas make on behalf of the
// user: snapping to the 16-unit grid, placing a new button, layer order, duplicating, removing,
// and copy and paste through JSON. They change the record only; the caller refreshes the board view afterwards.

#include <optional>
#include <span>

#include "util/json/array.h"
#include "workspace/coding_boards.h"

namespace coding_board_edit {

inline constexpr float kGridStep = 16;
// Size of a button made in the builder, in board units.
inline constexpr Vec2f kNewButtonSize{144, 48};

// round(v / 16) * 16, halves away from zero: 8 gives 16, 7 gives 0, -8 gives -16.
float snapToGrid(float value);

struct SnappedGeometry {
    Vec2f position;
    Vec2f size;
};
// The geometry a released drag stores: the edges given by the transform handles, the top-left
// corner clamped to the board (a NaN counts as 0), then position and size snapped.
SnappedGeometry snapGeometry(float left, float top, float right, float bottom);

// Places a button the builder returned below `position` where it overlaps nothing, at the new
// button size and above every other button, and adds it. Returns its key.
u32 placeNewButton(db::CodingBoardData& board, Vec2f position, db::CodingBoardObject object);

// Bring to top (highest order + 1) or send to bottom (lowest order - 1). False, with nothing
// changed, when the board lacks the key.
bool moveToLayerEnd(db::CodingBoardData& board, u32 key, bool toBottom);

// A copy of the button read back from its JSON (bindings, shortcut and order kept), placed
// straight below the source where it overlaps nothing. None when the key is unknown or the copy
// does not read.
std::optional<u32> duplicateButton(db::CodingBoardData& board, u32 key);

// Removes the buttons in the given order; unknown keys are skipped.
void removeButtons(db::CodingBoardData& board, std::span<const u32> keys);

// Replaces the clipboard by the JSON of the given buttons (icons included); unknown keys are
// skipped.
void copyButtons(db::CodingBoardData& board, std::span<const u32> keys, ojson::Array& clipboard);

// Adds one clipboard element below its old place where it overlaps nothing. None, with nothing
// added, when the element is no object or the button reader refuses it.
std::optional<u32> pasteButton(db::CodingBoardData& board, const ojson::Value& element);

// Every element of the clipboard in order; the clipboard keeps its content. Returns the keys added.
std::vector<u32> pasteButtons(db::CodingBoardData& board, const ojson::Array& clipboard);

}  // namespace coding_board_edit
