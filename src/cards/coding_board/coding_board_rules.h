#pragma once
// The plain rules of coding board buttons and boards, kept apart from the widgets: text colour,
// sizes that reach the font, the counter's count, the stacking order, the board's extent and the
// zoom that fits it into a panel.

#include <span>
#include <utility>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

namespace db {
struct CodingBoardObject;
struct CodingBoardData;
}  // namespace db
namespace tagging_data {
struct EntitySlot;
}

// The record's text colour, else black on a light button (r + g + b above 1.5), else white.
Vec3f codingBoardTextColor(const db::CodingBoardObject& object);
// Boards also come from imported files: a length that is not finite counts as 0.
float codingBoardFinite(float value);
Vec2f codingBoardFinite(Vec2f value);
// trunc(points x factor x zoom), kept within what a font can be asked for.
u32 codingBoardPointSize(float points, float factor, float zoom);

// How many filled slots match every binding that is set; empty when no slot is filled.
Optional<u32> codingBoardCount(const db::CodingBoardObject& object, std::span<const tagging_data::EntitySlot> entries);

// The object keys in stacking order: order, then shape, then y ascending; ties keep map order.
std::vector<u32> codingBoardDrawOrder(const db::CodingBoardData& board);
// The component-wise largest outer corner (with the counter's room); (0, 0) for no buttons.
Vec2f codingBoardExtent(const db::CodingBoardData& board);

struct CodingBoardFit {
    float zoom = 1.0f;
    Vec2f boardPosition{};
};
// The zoom and board position that fit a board of that extent into a parent of that size with
// an 8-unit margin (zoom 1 with auto-zoom off, and for an empty board).
CodingBoardFit codingBoardFitZoom(Vec2f parentSize, Vec2f extent, bool autoZoom);
