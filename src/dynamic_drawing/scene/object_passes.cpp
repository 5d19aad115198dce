// The object passes of a drawing frame: which objects each pass calls, in which order, and the
// per-object values of the render context.

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/scene/draw_lists.h"
#include "dynamic_drawing/scene/render_params.h"
#include "dynamic_drawing/scene/scene.h"
#include "dynamic_drawing/scene/view_3d.h"
#include "visual/camera_pose.h"

namespace dynamic_drawing {

namespace {

// A lone selected object is shown unanimated so the editor sees it as it is set.
void prepareObject(View3D& view, RenderContext& context, const Object& object, const Object* singleSelected) {
    context.animate = view.animationsEnabled && &object != singleSelected;
    context.renderable = view.scene.renderableFor(object);
}

bool isActive(const Object& object, const RenderContext& context) {
    return object.isActiveAt(static_cast<double>(context.time), 0.0);
}

}  // namespace

void View3D::drawOffscreenViews(RenderContext& context) {
    const Shared<Object> single = scene.singleSelected();
    for (std::size_t i = 0; i < document.objectCount(); ++i) {
        Shared<Object> object = document.objectAt(i);
        if (!object || !isActive(*object, context)) continue;
        prepareObject(*this, context, *object, single.get());
        object->drawPrePass(context);
    }
}

void View3D::drawVideoLayer(RenderContext& context) {
    if (context.freeView) return;
    const Shared<Object> single = scene.singleSelected();
    for (const ScreenDrawEntry& entry : screenDrawList(document)) {
        if (!isActive(*entry.object, context)) continue;
        prepareObject(*this, context, *entry.object, single.get());
        entry.object->drawFrameEffect(context);
    }
}

void View3D::drawWorldObjects(RenderContext& context) {
    const Shared<Object> single = scene.singleSelected();
    const double time = static_cast<double>(context.time);
    for (const WorldDrawEntry& entry : worldDrawList(document, context.camera.position(), time)) {
        prepareObject(*this, context, *entry.object, single.get());
        entry.object->drawWorld(context);
        if (context.params.showEditHandles && entry.object == single.get()) entry.object->drawEditHandles(context);
    }
}

void View3D::drawEffects(RenderContext& context) {
    for (auto it = effects.begin(); it != effects.end();) {
        (*it)->draw(context);
        it = (*it)->alive ? std::next(it) : effects.erase(it);
    }
}

void View3D::drawScreenObjects(RenderContext& context) {
    if (context.freeView) return;
    const Shared<Object> single = scene.singleSelected();
    for (const ScreenDrawEntry& entry : screenDrawList(document)) {
        if (!isActive(*entry.object, context)) continue;
        prepareObject(*this, context, *entry.object, single.get());
        entry.object->drawScreen(context);
        if (context.params.showEditHandles && entry.object == single.get()) entry.object->drawEditHandles(context);
    }
}

}  // namespace dynamic_drawing
