// The object passes of a drawing frame: which objects each pass calls, in which order, and the
// per-object values of the render context.

#include <epoxy/gl.h>

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/player.h"
#include "dynamic_drawing/document/player_position.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/scene/draw_lists.h"
#include "dynamic_drawing/scene/render_params.h"
#include "dynamic_drawing/scene/scene.h"
#include "dynamic_drawing/scene/view_3d.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "visual/camera_pose.h"
#include "visual/pitch/pitch.h"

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

// Lit passes read the shadow map on unit 1.
void bindShadowMap(View3D& view) { view.document.shadowManager().bindShadowMap(1); }

}  // namespace

void View3D::drawOffscreenViews(RenderContext& context) {
    const Shared<Object> single = scene.singleSelected();
    for (std::size_t i = 0; i < document.objectCount(); ++i) {
        Shared<Object> object = document.objectAt(i);
        if (!object || !isActive(*object, context)) continue;
        prepareObject(*this, context, *object, single.get());
        bindShadowMap(*this);
        object->drawPrePass(context);
    }
}

void View3D::drawShadowCasters(RenderContext& context) {
    ShadowManager& shadows = document.shadowManager();
    if (!shadows.depthFramebuffer()) return;
    context.shadowPass = true;
    StateGuard depthTest = context.renderer.pushDepthTest(true);
    // The map covers the pitch, or 150 m around the origin without one.
    Vec2f centre{0.0f, 0.0f}, extent{150.0f, 150.0f};
    if (const visual::Pitch* pitch = document.pitch()) {
        centre = {-pitch->width() / 2.0f, pitch->height() / 2.0f};
        extent = {pitch->width(), pitch->height()};
    }
    {
        StateGuard viewport = shadows.beginShadowPass(context.shaders, centre, extent);
        if (context.params.drawObjects) {
            const Shared<Object> single = scene.singleSelected();
            for (std::size_t i = 0; i < document.objectCount(); ++i) {
                Shared<Object> object = document.objectAt(i);
                if (!object || !isActive(*object, context) || !object->capabilities().world_position ||
                    document.isObjectHidden(*object))
                    continue;
                prepareObject(*this, context, *object, single.get());
                object->drawShadow(context);
            }
        }
        shadows.endShadowPass(viewport);
    }
    // Back to the target the frame was drawing into.
    if (Framebuffer* target = context.renderer.currentFramebuffer())
        target->bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    context.shadowPass = false;
}

void View3D::drawVideoLayer(RenderContext& context) {
    if (context.freeView) return;
    const Shared<Object> single = scene.singleSelected();
    for (const ScreenDrawEntry& entry : screenDrawList(document)) {
        if (!isActive(*entry.object, context)) continue;
        prepareObject(*this, context, *entry.object, single.get());
        bindShadowMap(*this);
        entry.object->drawFrameEffect(context);
    }
}

void View3D::spawnAppearanceEffects(RenderContext& context) {
    constexpr float kLeadSeconds = 0.5f;
    constexpr float kFallSeconds = 0.5f;
    for (const WorldDrawEntry& entry : worldDrawList(document, context.camera.position(), {})) {
        Object& object = *entry.object;
        if (!object.capabilities().showup || !object.showupAnim()) continue;
        const float lead = object.timeRange().start - context.time;
        if (lead < 0.0f || lead > kLeadSeconds) continue;
        Shared<Object> shared = object.shared_from_this();
        if (scene.hasSpawnedAppearance(shared)) continue;
        scene.markAppearanceSpawned(shared);

        // One cylinder per followed player that is tracked at the frame, else one on the object.
        std::vector<Vec3f> grounds;
        for (Player* player : object.followedPlayers()) {
            PlayerPosition at;
            if (player && player->positionAt(context.videoFrame, at, false))
                grounds.push_back({at.world.x, 0, at.world.z});
        }
        if (grounds.empty()) grounds.push_back({object.position().x, 0, object.position().z});
        for (const Vec3f& ground : grounds) scene.spawnSmokeCylinder(shared, ground, kFallSeconds);
    }
}

void View3D::drawWorldObjects(RenderContext& context) {
    const Shared<Object> single = scene.singleSelected();
    const double time = static_cast<double>(context.time);
    for (const WorldDrawEntry& entry : worldDrawList(document, context.camera.position(), time)) {
        bindShadowMap(*this);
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
        bindShadowMap(*this);
        prepareObject(*this, context, *entry.object, single.get());
        entry.object->drawScreen(context);
        if (context.params.showEditHandles && entry.object == single.get()) entry.object->drawEditHandles(context);
    }
}

}  // namespace dynamic_drawing
