#include "cards/coding_board/coding_board_selection.h"

#include <algorithm>
#include <cmath>

namespace coding_board_edit {

namespace {

// Reach of a press and of a right click around a button, in board units.
constexpr float kNearDistance = 16;

BoardRect normalised(BoardRect rect) {
    if (rect.size.x < 0) {
        rect.position.x += rect.size.x;
        rect.size.x = -rect.size.x;
    }
    if (rect.size.y < 0) {
        rect.position.y += rect.size.y;
        rect.size.y = -rect.size.y;
    }
    return rect;
}

}  // namespace

bool bandCatches(BoardRect band, BoardRect button) {
    band = normalised(band);
    button = normalised(button);
    const float left = std::max(band.position.x, button.position.x);
    const float right = std::min(band.position.x + band.size.x, button.position.x + button.size.x);
    const float top = std::max(band.position.y, button.position.y);
    const float bottom = std::min(band.position.y + band.size.y, button.position.y + button.size.y);
    if (right < left || bottom < top) return false;
    return !(left == 0 && top == 0 && right - left == 0 && bottom - top == 0);
}

std::vector<u32> keysNear(std::span<const std::pair<u32, BoardRect>> buttons, Vec2f point) {
    std::vector<u32> keys;
    for (const auto& [key, rect] : buttons) {
        const bool insideX = point.x >= rect.position.x - kNearDistance &&
                             point.x <= rect.position.x + rect.size.x + kNearDistance;
        const bool insideY = point.y >= rect.position.y - kNearDistance &&
                             point.y <= rect.position.y + rect.size.y + kNearDistance;
        if (insideX && insideY) keys.push_back(key);
    }
    return keys;
}

bool BoardSelection::contains(u32 key) const { return std::ranges::find(keys_, key) != keys_.end(); }

void BoardSelection::select(u32 key) {
    if (!contains(key)) keys_.push_back(key);
}

void BoardSelection::deselect(u32 key) { std::erase(keys_, key); }

void BoardSelection::pressButton(u32 key, bool collecting) {
    if (collecting) {
        keepSelection_ = true;
    } else if (!keepSelection_) {
        keys_.clear();
    }
    select(key);
}

void BoardSelection::pressBackground() {
    keys_.clear();
    keepSelection_ = false;
}

void BoardSelection::updateBand(BoardRect band, std::span<const std::pair<u32, BoardRect>> buttons, bool collecting) {
    for (const auto& [key, rect] : buttons) {
        if (bandCatches(band, rect)) {
            keepSelection_ = true;
            select(key);
        } else if (!collecting) {
            deselect(key);
        }
    }
}

}  // namespace coding_board_edit
