#pragma once
// The two orders in which a frame draws the document's objects. World objects go by draw layer,
// then back to front from the camera, so nearer objects cover farther ones; screen objects go by
// layer, then from the top of the screen down. Objects in hidden groups take part in neither.

#include <vector>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

namespace dynamic_drawing {

class DrawingDocument;
class Object;

struct WorldDrawEntry {
    Object* object;
    // Planar (x, z) distance from the camera, metres.
    float distance;
    i32 layer;
};

struct ScreenDrawEntry {
    Object* object;
    i32 layer;
};

// With `activeAt` only the objects active at that time (seconds) are listed.
std::vector<WorldDrawEntry> worldDrawList(const DrawingDocument& document, Vec3f cameraPosition,
                                          Optional<double> activeAt);
// The time is not tested here; the passes test it.
std::vector<ScreenDrawEntry> screenDrawList(const DrawingDocument& document);

}  // namespace dynamic_drawing
