#pragma once
// The closed set of drawing object kinds: ids, the type keys stored as "type" in object records
// and presets, label keys, icons and capabilities. Ids are never stored, type keys are.

#include <string_view>

#include "util/optional.h"
#include "util/types.h"

namespace dynamic_drawing {

enum class ObjectKind : u8 {
    arrow = 0,
    billboard = 1,
    ghost = 2,
    glimpse = 3,
    highlight = 4,
    lines = 5,
    magnifier = 6,
    measure = 7,
    numbering = 8,
    polygon = 9,
    ring = 10,
    speedometer = 11,
    splash = 12,
    trail = 13,
    name = 14,
    offside_line = 15,
    voronoi_diagram = 16,
    spotlight = 17,
    text = 18,
    timer = 19,
    sectors = 20,
    particle_emitter = 21,
    zoom = 22,
    virtual_pitch_mode = 23,
    cap = 24,
    model = 25,
};

inline constexpr std::size_t kObjectKindCount = 26;

// What a kind can do; a constant per kind (the billboard computes its own per object).
struct ObjectCapabilities {
    bool world_position = false;
    bool screen_position = false;
    bool movable = false;
    bool screen_space = false;
    bool keyframes = false;
    bool showup = false;
};

// The type key; empty for a value outside the table.
std::string_view objectKindName(ObjectKind kind);
// The kind whose type key is exactly the text (case-sensitive, whole text).
Optional<ObjectKind> parseObjectKind(std::string_view key);
// The fixed label key; empty for measure, polygon and speedometer, whose label depends on the
// object, and for values outside the table.
Optional<std::string_view> objectKindLabel(ObjectKind kind);
// The kind's capabilities from the table (the billboard's row holds the defaults of a new one).
const ObjectCapabilities& objectKindCapabilities(ObjectKind kind);
// The icon of a kind whose icon does not depend on the object (all but the polygon's shapes).
std::string_view objectKindIcon(ObjectKind kind);

// Label keys and icons of the kinds whose label follows a variant or shape.
std::string_view measureLabel(u8 variant);
std::string_view speedometerLabel(u8 variant);
std::string_view polygonLabel(u8 shape);
std::string_view polygonIcon(u8 shape);

}  // namespace dynamic_drawing
