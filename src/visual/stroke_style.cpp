#include "visual/stroke_style.h"

#include <algorithm>
#include <array>
#include <memory>

namespace visual {

namespace {

constexpr std::array<std::string_view, 6> TrailStyleNames{"solid",     "dotted",           "dotted_circle",
                                                          "two_track", "two_track_dotted", "curly"};
constexpr std::array<std::string_view, 2> ArrowheadTypeNames{"arrow", "t_head"};

// Plain == on the floats: a NaN makes the parameters differ every time.
bool sameStroke(const StrokeParams& a, const StrokeParams& b) {
    return a.style == b.style && a.curved == b.curved && a.width == b.width && a.height == b.height &&
           a.offset == b.offset;
}

bool sameArrowhead(const ArrowheadParams& a, const ArrowheadParams& b) {
    return a.visible == b.visible && a.inset == b.inset && a.width == b.width && a.type == b.type;
}

template <class Enum, std::size_t N>
Optional<Enum> enumFromName(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return {};
    return static_cast<Enum>(found - names.begin());
}

template <class Enum, std::size_t N>
std::string_view nameOfEnum(const std::array<std::string_view, N>& names, Enum value) {
    const auto index = static_cast<u32>(value);
    return index < N ? names[index] : std::string_view();
}

}  // namespace

void StrokeStyle::setStroke(const StrokeParams& params) {
    if (sameStroke(stroke_, params)) return;
    stroke_ = params;
    ++changeCount_;
}

void StrokeStyle::setArrowhead(const ArrowheadParams& params) {
    if (sameArrowhead(arrowhead_, params)) return;
    arrowhead_ = params;
    ++changeCount_;
}

std::span<const Vec2f> StrokeStyle::points() const {
    if (!points_) return {};
    return *points_;
}

void StrokeStyle::copyFrom(const StrokeStyle& other) {
    points_ = other.points_;
    stroke_ = other.stroke_;
    arrowhead_ = other.arrowhead_;
}

void PathGeometry::setPoints(StrokeStyle& style, const Vec2f* points, std::size_t count) {
    auto& list = style.points_;
    if (list && list->size() == count &&
        std::equal(list->begin(), list->end(), points, [](Vec2f a, Vec2f b) { return a.x == b.x && a.y == b.y; }))
        return;
    if (!list) list = std::make_shared<std::vector<Vec2f>>();
    list->assign(points, points + count);
    ++style.changeCount_;
}

std::string_view trailStyleName(TrailStyle style) { return nameOfEnum(TrailStyleNames, style); }

Optional<TrailStyle> trailStyleFromName(std::string_view name) {
    return enumFromName<TrailStyle>(TrailStyleNames, name);
}

std::string_view arrowheadTypeName(ArrowheadType type) { return nameOfEnum(ArrowheadTypeNames, type); }

Optional<ArrowheadType> arrowheadTypeFromName(std::string_view name) {
    return enumFromName<ArrowheadType>(ArrowheadTypeNames, name);
}

}  // namespace visual
