#include "dynamic_drawing/objects/object_kind.h"

#include <array>

namespace dynamic_drawing {

namespace {

struct KindRow {
    std::string_view key;
    std::string_view label;  // empty: the object decides
    std::string_view icon;
    ObjectCapabilities capabilities;  // world, screen, movable, screen space, keyframes, showup
};

constexpr std::array<KindRow, kObjectKindCount> kKinds{{
    {"arrow", "PLAYER_LAYOUT.TYPE.ARROW", "icons/small/arrow.webp", {true, true, true, false, true, false}},
    {"billboard", "OBJECT_TYPE.BILLBOARD", "icons/small/billboard.webp", {true, false, true, false, true, true}},
    {"ghost", "OBJECT_TYPE.GHOST", "icons/small/ghost.webp", {false, true, true, true, true, true}},
    {"glimpse", "OBJECT_TYPE.GLIMPSE", "icons/small/glimpse.webp", {true, false, true, false, true, true}},
    {"highlight", "OBJECT_TYPE.HIGHLIGHT", "icons/small/highlight.webp", {true, false, true, false, true, true}},
    {"lines", "OBJECT_TYPE.LINES", "icons/small/lines.webp", {true, true, false, false, false, true}},
    {"magnifier", "OBJECT_TYPE.MAGNIFIER", "icons/small/magnifier.webp", {false, true, true, true, false, true}},
    {"measure", "", "icons/small/measure.webp", {true, true, true, false, false, true}},
    {"numbering", "OBJECT_TYPE.NUMBERING", "icons/small/numbering.webp", {true, true, true, false, true, true}},
    {"polygon", "", "icons/small/polygon.webp", {true, true, true, false, false, true}},
    {"ring", "OBJECT_TYPE.RING", "icons/small/ring.webp", {true, true, true, false, true, true}},
    {"speedometer", "", "icons/small/speedometer.webp", {false, true, true, true, false, true}},
    {"splash", "OBJECT_TYPE.SPLASH", "icons/small/splash.webp", {true, false, true, false, true, true}},
    {"trail", "OBJECT_TYPE.TRAIL", "icons/small/trail.webp", {true, false, false, false, false, true}},
    {"name", "OBJECT_TYPE.NAME", "icons/small/name.webp", {true, true, true, false, true, true}},
    {"offside_line",
     "OBJECT_TYPE.OFFSIDE_LINE",
     "icons/small/offside_line.webp",
     {true, false, false, false, false, true}},
    {"voronoi_diagram",
     "OBJECT_TYPE.VORONOI_DIAGRAM",
     "icons/small/voronoi_diagram.webp",
     {true, false, false, false, false, true}},
    {"spotlight", "OBJECT_TYPE.SPOTLIGHT", "icons/small/spotlight.webp", {false, true, true, true, true, true}},
    {"text", "TEXT", "icons/small/text.webp", {false, true, true, true, false, true}},
    {"timer", "OBJECT_TYPE.TIMER", "icons/small/timer.webp", {false, true, true, true, true, true}},
    {"sectors", "OBJECT_TYPE.SECTORS", "icons/small/sectors.webp", {true, false, false, false, false, true}},
    {"particle_emitter",
     "OBJECT_TYPE.PARTICLE_EMITTER",
     "icons/small/particle_emitter.webp",
     {true, false, true, false, false, false}},
    {"zoom", "OBJECT_TYPE.ZOOM", "icons/small/zoom.webp", {false, true, true, true, false, true}},
    {"virtual_pitch_mode",
     "OBJECT_TYPE.VIRTUAL_PITCH_MODE",
     "icons/markers/star.webp",
     {false, true, false, true, true, false}},
    {"cap", "OBJECT_TYPE.CAP", "icons/small/cap.webp", {true, false, true, false, true, true}},
    {"model", "PLAYER_LAYOUT.TYPE.MODEL", "icons/small/model.webp", {true, false, true, false, true, true}},
}};

const KindRow* row(ObjectKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kKinds.size() ? &kKinds[index] : nullptr;
}

}  // namespace

std::string_view objectKindName(ObjectKind kind) {
    const KindRow* r = row(kind);
    return r ? r->key : std::string_view();
}

Optional<ObjectKind> parseObjectKind(std::string_view key) {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (!key.empty() && kKinds[i].key == key) return static_cast<ObjectKind>(i);
    }
    return {};
}

Optional<std::string_view> objectKindLabel(ObjectKind kind) {
    const KindRow* r = row(kind);
    if (!r || r->label.empty()) return {};
    return r->label;
}

const ObjectCapabilities& objectKindCapabilities(ObjectKind kind) {
    static constexpr ObjectCapabilities kNone{};
    const KindRow* r = row(kind);
    return r ? r->capabilities : kNone;
}

std::string_view objectKindIcon(ObjectKind kind) {
    const KindRow* r = row(kind);
    return r ? r->icon : std::string_view();
}

std::string_view measureLabel(u8 variant) { return variant == 0 ? "OBJECT_TYPE.MEASURE" : "OBJECT_TYPE.RULER"; }

std::string_view speedometerLabel(u8 variant) {
    return variant == 0 ? "OBJECT_TYPE.SPEEDOMETER" : "OBJECT_TYPE.DISTANCE_METER";
}

std::string_view polygonLabel(u8 shape) {
    switch (shape) {
        case 1: return "CODING_BOARD.SHAPE.CIRCLE";
        case 2: return "CODING_BOARD.SHAPE.RECTANGLE";
        default: return "OBJECT_TYPE.POLYGON";
    }
}

std::string_view polygonIcon(u8 shape) {
    switch (shape) {
        case 1: return "icons/small/circle.webp";
        case 2: return "icons/small/rectangle.webp";
        default: return "icons/small/polygon.webp";
    }
}

}  // namespace dynamic_drawing
