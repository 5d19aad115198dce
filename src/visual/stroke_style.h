#pragma once
// The data of one stroked path (arrows, lines, trails, borders, layout and canvas strokes): its
// points, how the stroke looks and how its end is capped. Owners copy their settings in every
// frame; the change counter moves only on a real change, so geometry caches rebuild only then.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

namespace visual {

// Stored by name in the owners' documents.
enum class TrailStyle : u32 {
    solid = 0,           // continuous band
    dotted = 1,          // dashes: every other piece of the band
    dottedCircle = 2,    // a row of filled discs
    twoTrack = 3,        // two thin parallel bands
    twoTrackDotted = 4,  // two thin parallel dashed bands
    curly = 5,           // a band waving sideways along a sine
};

enum class ArrowheadType : u32 {
    arrow = 0,  // a triangle
    tHead = 1,  // a bar across the end
};

struct StrokeParams {
    TrailStyle style = TrailStyle::solid;
    // A smooth B-spline through the points instead of straight segments.
    bool curved = false;
    // Half the drawn thickness, in the units of the points.
    float width = 0.5f;
    // Arc height in 3D; exactly 0 also turns on round joins and keeps the last smoothed sample.
    float height = 0;
    // Offset of the pattern along the path, in path units.
    float offset = 0;
};

struct ArrowheadParams {
    bool visible = true;
    // A straight path's end is pulled back by this distance when the head is visible.
    float inset = 0;
    // The head is 9 × stroke width × this long.
    float width = 0.5f;
    ArrowheadType type = ArrowheadType::arrow;
};

class StrokeStyle {
public:
    const StrokeParams& stroke() const { return stroke_; }
    const ArrowheadParams& arrowhead() const { return arrowhead_; }
    // Replace the parameters and count a change, unless every field compares equal (a NaN never
    // does).
    void setStroke(const StrokeParams& params);
    void setArrowhead(const ArrowheadParams& params);

    // Empty until points were set.
    std::span<const Vec2f> points() const;
    const Shared<std::vector<Vec2f>>& pointList() const { return points_; }

    u64 changeCount() const { return changeCount_; }
    void setChangeCount(u64 value) { changeCount_ = value; }

    // Shares the other style's point list (not a copy) and copies its parameters; this style's
    // change counter stays.
    void copyFrom(const StrokeStyle& other);

private:
    friend struct PathGeometry;

    Shared<std::vector<Vec2f>> points_;
    StrokeParams stroke_;
    ArrowheadParams arrowhead_;
    u64 changeCount_ = 0;
};

struct PathGeometry {
    // Replaces the style's points with a copy and counts a change, unless the style already holds
    // the same coordinates. The first call always counts, even with no points.
    static void setPoints(StrokeStyle& style, const Vec2f* points, std::size_t count);
    static void setPoints(StrokeStyle& style, std::span<const Vec2f> points) {
        setPoints(style, points.data(), points.size());
    }
};

// The names written to documents; an unlisted value has an empty name, an unlisted name no value.
std::string_view trailStyleName(TrailStyle style);
Optional<TrailStyle> trailStyleFromName(std::string_view name);
std::string_view arrowheadTypeName(ArrowheadType type);
Optional<ArrowheadType> arrowheadTypeFromName(std::string_view name);

}  // namespace visual
