#include "dynamic_drawing/scene/scene.h"

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/scene/scene_clip.h"
#include "dynamic_drawing/scene/scene_effects.h"
#include "dynamic_drawing/scene/view_3d.h"
#include "gui/animation/animation_context.h"

namespace dynamic_drawing {

Scene::Scene(DrawingDocument& document, SceneClip& clip)
    : document_(document), clip_(clip), view_(std::make_unique<View3D>(document, *this)) {
    selectionChanged = &view_->selectionChanged;
    drawWorldOverlay = &view_->drawWorldOverlay;
    frameChanged = &view_->frameChanged;
    drawScreenOverlay = &view_->drawScreenOverlay;
    drawScreenOverlayLate = &view_->drawScreenOverlayLate;
    keyingFixRequested = &view_->keyingFixRequested;
    keyingNoiseChecked = &view_->keyingNoiseChecked;
    drawSelection = &view_->drawSelection;
    view_->init();
    document_.acquireRenderResources();
}

Scene::~Scene() {
    document_.releaseRenderResources();
    view_.reset();
}

float Scene::fps() const { return view_->fps; }
float Scene::aspectRatio() const { return view_->aspectRatio; }
float Scene::time() const { return view_->time; }
i32 Scene::timelineFrame() const { return view_->timelineFrame; }
i32 Scene::videoFrame() const { return view_->videoFrame; }
float Scene::frameToSeconds(i32 frame) const { return static_cast<float>(frame) / view_->fps; }

void Scene::update(SceneClip& clip) {
    View3D& v = *view_;
    v.fps = static_cast<float>(clip.fps());
    v.videoFrame = clip.sourceCurrentFrame();
    const i32 previousFrame = v.timelineFrame;
    v.timelineFrame = clip.currentFrame();
    v.time = static_cast<float>(v.timelineFrame) / v.fps;
    if (clip.height() > 0) v.aspectRatio = static_cast<float>(clip.width()) / static_cast<float>(clip.height());
    document_.animationContext().setFrame(v.timelineFrame);

    if (v.timelineFrame != previousFrame) {
        v.frameChanged.emit();
        if (v.timelineFrame < previousFrame) {
            // Going back replays the appearance effects from a clean slate.
            v.appearanceSpawned.clear();
            v.effects.clear();
        }
    }
    for (std::size_t i = 0; i < document_.objectCount(); ++i) {
        if (Shared<Object> object = document_.objectAt(i)) object->updateFrameOffset(clip.fps());
    }
}

void Scene::render(RenderParams& params) { view_->render(params); }

ObjectRenderable* Scene::renderableFor(const Object& object) {
    auto found = view_->renderCache.find(&object);
    if (found == view_->renderCache.end()) {
        // A new record is compared with the revision only from the next call on.
        return view_->renderCache.emplace(&object, object.createRenderable()).first->second.get();
    }
    ObjectRenderable* record = found->second.get();
    if (record && record->revision != object.revision()) {
        record->dirty = true;
        record->revision = object.revision();
    }
    return record;
}

std::size_t Scene::renderCacheSize() const { return view_->renderCache.size(); }

void Scene::select(const Shared<Object>& object) { view_->select(object); }
void Scene::deselect(const Object* object) { view_->deselect(object); }

void Scene::removeObject(const Object* object) {
    view_->deselect(object);
    document_.removeObject(object);
}

void Scene::selectGroup(std::string_view name) {
    for (std::size_t i = 0; i < document_.objectCount(); ++i) {
        Shared<Object> object = document_.objectAt(i);
        if (object && object->groupName() == name) view_->select(object);
    }
}

std::size_t Scene::selectionCount() const { return view_->selection.size(); }
Shared<Object> Scene::selectedAt(std::size_t index) const { return view_->selection[index].lock(); }

bool Scene::isSelected(const Object* object) const {
    if (!object) return false;
    for (const Weak<Object>& entry : view_->selection) {
        if (entry.lock().get() == object) return true;
    }
    return false;
}

std::vector<Shared<Object>> Scene::selectedObjects() const {
    std::vector<Shared<Object>> live;
    for (const Weak<Object>& entry : view_->selection) {
        if (Shared<Object> object = entry.lock()) live.push_back(std::move(object));
    }
    return live;
}

std::vector<Weak<Object>> Scene::selection() const { return view_->selection; }

Shared<Object> Scene::singleSelected() const {
    return view_->selection.size() == 1 ? view_->selection.front().lock() : nullptr;
}

void Scene::setAnimationsEnabled(bool enabled) { view_->animationsEnabled = enabled; }
bool Scene::animationsEnabled() const { return view_->animationsEnabled; }

SceneEffect& Scene::addEffect(uniqptr<SceneEffect> effect) {
    view_->effects.push_back(std::move(effect));
    return *view_->effects.back();
}

void Scene::spawnSmokePuff(Vec3f position) { addEffect(std::make_unique<SmokePuffEffect>(position)); }

void Scene::spawnElectricity(Vec3f position) { addEffect(std::make_unique<ElectricityEffect>(position)); }

void Scene::spawnSmokeCylinder(const Shared<Object>& object, Vec3f position, float duration) {
    addEffect(std::make_unique<SmokeCylinderEffect>(object, position, duration));
}

std::size_t Scene::effectCount() const { return view_->effects.size(); }

void Scene::drawEffects(RenderContext& context) { view_->drawEffects(context); }

bool Scene::hasSpawnedAppearance(const Shared<Object>& object) const {
    return view_->appearanceSpawned.count(object) != 0;
}

void Scene::markAppearanceSpawned(const Shared<Object>& object) { view_->appearanceSpawned.insert(object); }

}  // namespace dynamic_drawing
