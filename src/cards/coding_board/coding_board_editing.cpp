#include "cards/coding_board/coding_board_editing.h"

#include <cmath>
#include <limits>

#include "util/json/json.h"

namespace coding_board_edit {

namespace {

// Buttons on the clipboard and in duplicates are written by this program, so they name their
// bindings by uuid (document version 3) and need no id lookup.
constexpr i32 kButtonDocumentVersion = 3;

Optional<exporter3::EntityUuid> noIdLookup(const EntityId&) { return {}; }

std::optional<db::CodingBoardObject> readButton(const ojson::Object& json) {
    db::CodingBoardObject button;
    if (!button.fromJSON(noIdLookup, kButtonDocumentVersion, json, true)) return std::nullopt;
    return button;
}

// Orders are 32-bit; the extremes stay where they are instead of wrapping to the other end.
i32 above(i32 order) { return order == std::numeric_limits<i32>::max() ? order : order + 1; }
i32 below(i32 order) { return order == std::numeric_limits<i32>::min() ? order : order - 1; }

}  // namespace

float snapToGrid(float value) { return std::round(value / kGridStep) * kGridStep; }

SnappedGeometry snapGeometry(float left, float top, float right, float bottom) {
    // std::max(0, NaN) is 0 only with the NaN second; fmax returns the number for a NaN.
    const float clampedLeft = std::fmax(0.0f, left);
    const float clampedTop = std::fmax(0.0f, top);
    return {{snapToGrid(clampedLeft), snapToGrid(clampedTop)}, {snapToGrid(right - left), snapToGrid(bottom - top)}};
}

u32 placeNewButton(db::CodingBoardData& board, Vec2f position, db::CodingBoardObject object) {
    object.position = board.findFreePosition(position, kNewButtonSize);
    object.dimensions = kNewButtonSize;
    object.order = above(board.maxOrder());
    return board.addObject(std::move(object));
}

bool moveToLayerEnd(db::CodingBoardData& board, u32 key, bool toBottom) {
    db::CodingBoardObject* button = board.findObject(key);
    if (!button) return false;
    button->order = toBottom ? below(board.minOrder()) : above(board.maxOrder());
    return true;
}

std::optional<u32> duplicateButton(db::CodingBoardData& board, u32 key) {
    const db::CodingBoardObject* source = board.findObject(key);
    if (!source) return std::nullopt;
    ojson::Object json;
    source->toJSON(json, true);
    std::optional<db::CodingBoardObject> copy = readButton(json);
    if (!copy) return std::nullopt;
    copy->position = board.findFreePosition(source->position, copy->dimensions);
    return board.addObject(std::move(*copy));
}

void removeButtons(db::CodingBoardData& board, std::span<const u32> keys) {
    for (u32 key : keys) board.removeObject(key);
}

void copyButtons(db::CodingBoardData& board, std::span<const u32> keys, ojson::Array& clipboard) {
    clipboard.payload().clear();
    for (u32 key : keys) {
        if (const db::CodingBoardObject* button = board.findObject(key)) button->toJSON(clipboard.addObject(), true);
    }
}

std::optional<u32> pasteButton(db::CodingBoardData& board, const ojson::Value& element) {
    if (!element.is(ojson::Type::Object)) return std::nullopt;
    std::optional<db::CodingBoardObject> button = readButton(static_cast<const ojson::Object&>(element));
    if (!button) return std::nullopt;
    button->position = board.findFreePosition(button->position, button->dimensions);
    return board.addObject(std::move(*button));
}

std::vector<u32> pasteButtons(db::CodingBoardData& board, const ojson::Array& clipboard) {
    std::vector<u32> added;
    for (const ojson::ValuePtr& element : clipboard.payload()) {
        if (!element) continue;
        if (std::optional<u32> key = pasteButton(board, *element)) added.push_back(*key);
    }
    return added;
}

}  // namespace coding_board_edit
