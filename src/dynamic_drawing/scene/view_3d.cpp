#include "dynamic_drawing/scene/view_3d.h"

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/scene/view_aids_renderer.h"
#include "util/render/framebuffer.h"

namespace dynamic_drawing {

View3D::View3D(DrawingDocument& document, Scene& scene)
    : document(document), scene(scene), aids(std::make_unique<ViewAidsRenderer>()) {}

View3D::~View3D() = default;

void View3D::init() {
    // connect() detaches the connection from whatever it was attached to first.
    document.objectRemoved.connect(objectRemovedConnection, [this](const Shared<Object>& object) {
        renderCache.erase(object.get());
        deselect(object.get());
    });
}

void View3D::select(const Shared<Object>& object) {
    if (!object) return;
    for (const Weak<Object>& entry : selection) {
        if (entry.lock() == object) return;
    }
    selection.push_back(object);
    selectionChanged.emit();
}

void View3D::deselect(const Object* object) {
    for (auto it = selection.begin(); it != selection.end(); ++it) {
        if (it->lock().get() == object) {
            selection.erase(it);
            selectionChanged.emit();
            return;
        }
    }
}

}  // namespace dynamic_drawing
