#include "dynamic_drawing/scene/draw_lists.h"

#include <algorithm>
#include <cmath>

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/objects/object.h"

namespace dynamic_drawing {

std::vector<WorldDrawEntry> worldDrawList(const DrawingDocument& document, Vec3f cameraPosition,
                                          Optional<double> activeAt) {
    std::vector<WorldDrawEntry> list;
    for (std::size_t i = 0; i < document.objectCount(); ++i) {
        Object* object = document.objectAt(i).get();
        if (!object) continue;
        if (activeAt && !object->isActiveAt(*activeAt, 0.0)) continue;
        if (!object->capabilities().world_position || document.isObjectHidden(*object)) continue;
        const Vec3f at = object->position();
        const float distance = std::hypot(at.x - cameraPosition.x, at.z - cameraPosition.z);
        list.push_back({object, distance, object->renderLayer()});
    }
    std::stable_sort(list.begin(), list.end(), [](const WorldDrawEntry& a, const WorldDrawEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.distance > b.distance;
    });
    return list;
}

std::vector<ScreenDrawEntry> screenDrawList(const DrawingDocument& document) {
    std::vector<ScreenDrawEntry> list;
    for (std::size_t i = 0; i < document.objectCount(); ++i) {
        Object* object = document.objectAt(i).get();
        if (!object || !object->capabilities().screen_position || document.isObjectHidden(*object)) continue;
        list.push_back({object, object->renderLayer()});
    }
    std::stable_sort(list.begin(), list.end(), [](const ScreenDrawEntry& a, const ScreenDrawEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.object->position().y < b.object->position().y;
    });
    return list;
}

}  // namespace dynamic_drawing
