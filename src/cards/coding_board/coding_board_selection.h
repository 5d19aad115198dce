#pragma once
// Which buttons of the board editor's canvas are selected, and the rules by which presses and the
// rubber band change that. A plain press replaces the selection until a Ctrl/Super press or a
// rubber band starts collecting ("keep selection"); from then on plain presses add, until a press
// on the empty board clears everything. Pressing a selected button never deselects it.

#include <span>
#include <unordered_map>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace coding_board_edit {

// A rectangle as the canvas measures it; width and height may be negative for a rubber band
// dragged up or to the left.
struct BoardRect {
    Vec2f position;
    Vec2f size;
};

// The band catches a button when their normalised rectangles overlap or touch, unless the overlap
// is the empty rectangle at the origin.
bool bandCatches(BoardRect band, BoardRect button);

// The keys, in the order given, whose rectangle grown by 16 on every side holds the point (bounds
// included).
std::vector<u32> keysNear(std::span<const std::pair<u32, BoardRect>> buttons, Vec2f point);

class BoardSelection {
public:
    // Selection order: the order in which keys were added.
    const std::vector<u32>& keys() const { return keys_; }
    bool contains(u32 key) const;
    bool empty() const { return keys_.empty(); }
    bool keepSelection() const { return keepSelection_; }

    // Adds the key when it is not selected yet.
    void select(u32 key);
    void deselect(u32 key);
    // Drops every key; keepSelection stays as it is (a button removed from the board).
    void clearKeys() { keys_.clear(); }

    // A left press on a button; collecting is Ctrl or Super held.
    void pressButton(u32 key, bool collecting);
    // A press with no button within reach.
    void pressBackground();
    // One rubber band pass over the board's buttons in map order. Buttons outside the band are
    // deselected unless Ctrl or Super is held.
    void updateBand(BoardRect band, std::span<const std::pair<u32, BoardRect>> buttons, bool collecting);

private:
    std::vector<u32> keys_;
    bool keepSelection_ = false;
};

}  // namespace coding_board_edit
