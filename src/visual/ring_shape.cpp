#include "visual/ring_shape.h"

#include <array>

namespace visual {

namespace {

struct RingShapeRow {
    std::string_view name;
    std::string_view inner;
    std::string_view icon;
    std::string_view label;
};

constexpr std::array<RingShapeRow, RingShapeCount> RingShapeTable{{
    {"circle", "dynamic_drawing/ring/circle_inner.webp", "dynamic_drawing/ring/circle_symbolic.webp",
     "OBJECT_SETTINGS.RING.CIRCLE"},
    {"small_circle", "", "", ""},
    {"square", "dynamic_drawing/ring/square_inner.webp", "dynamic_drawing/ring/square_symbolic.webp",
     "OBJECT_SETTINGS.RING.SQUARE"},
    {"triangle", "dynamic_drawing/ring/triangle_inner.webp", "dynamic_drawing/ring/triangle_symbolic.webp",
     "OBJECT_SETTINGS.RING.TRIANGLE"},
    {"cross", "", "dynamic_drawing/ring/cross_symbolic.webp", "OBJECT_SETTINGS.RING.CROSS"},
    {"check_mark", "", "dynamic_drawing/ring/check_mark_symbolic.webp", "OBJECT_SETTINGS.RING.CHECK_MARK"},
    {"question_mark", "", "dynamic_drawing/ring/question_mark_symbolic.webp", "OBJECT_SETTINGS.RING.QUESTION_MARK"},
}};

const RingShapeRow* ringShapeRow(RingShape shape) {
    const auto index = static_cast<std::size_t>(static_cast<i32>(shape));
    return index < RingShapeTable.size() ? &RingShapeTable[index] : nullptr;
}

}  // namespace

std::string_view ringShapeName(RingShape shape) {
    const RingShapeRow* row = ringShapeRow(shape);
    return row ? row->name : std::string_view{};
}

std::optional<RingShape> ringShapeFromName(std::string_view name) {
    for (std::size_t i = 0; i < RingShapeTable.size(); ++i)
        if (RingShapeTable[i].name == name) return static_cast<RingShape>(i);
    return std::nullopt;
}

bool isRingSymbol(RingShape shape) {
    return shape == RingShape::cross || shape == RingShape::checkMark || shape == RingShape::questionMark;
}

std::string_view ringInnerTexturePath(RingShape shape) {
    const RingShapeRow* row = ringShapeRow(shape);
    return row ? row->inner : std::string_view{};
}

std::string_view ringDropdownIconPath(RingShape shape) {
    const RingShapeRow* row = ringShapeRow(shape);
    return row ? row->icon : std::string_view{};
}

std::string_view ringDropdownLabelKey(RingShape shape) {
    const RingShapeRow* row = ringShapeRow(shape);
    return row ? row->label : std::string_view{};
}

}  // namespace visual
