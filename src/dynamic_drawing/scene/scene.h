#pragma once
// dynamic_drawing::Scene: the live scene of one open drawing. It keeps the drawing's current time
// (seconds, the drawing's own frame and the source video's frame), the selected objects, one
// render cache record per object and the short-lived effects, and offers the signals through
// which the editor and the objects hook into selection and frame changes.
//
// Main thread only. The drawing document owns its scene; the scene holds the document's render
// resources while it lives.

#include <string_view>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "util/types.h"

namespace dynamic_drawing {

class DrawingDocument;
class Object;
class SceneClip;
class SceneEffect;
class View3D;
struct RenderParams;
struct SelectionOutlinePass;
struct ObjectRenderable;
struct RenderContext;

class Scene {
public:
    Scene(DrawingDocument& document, SceneClip& clip);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    DrawingDocument& document() const { return document_; }
    SceneClip& clip() const { return clip_; }

    // ---- time ----
    float fps() const;
    float aspectRatio() const;
    float time() const;
    i32 timelineFrame() const;
    i32 videoFrame() const;
    float frameToSeconds(i32 frame) const;
    // Brings the scene to the clip's current position; going back drops every effect.
    void update(SceneClip& clip);

    // Draws the frame at the position of the last update into params.target. GL thread only;
    // the renderer's state stacks come back as they were.
    void render(RenderParams& params);

    // ---- render cache ----
    // The object's record, created when missing and marked dirty when the object changed since
    // the last call. Null only when the object keeps no record.
    ObjectRenderable* renderableFor(const Object& object);
    std::size_t renderCacheSize() const;

    // ---- selection ----
    void select(const Shared<Object>& object);
    void deselect(const Object* object);
    // Deselects, then removes the object from the document.
    void removeObject(const Object* object);
    // Selects every object whose group name equals `name` byte for byte.
    void selectGroup(std::string_view name);
    // Entries, expired ones included.
    std::size_t selectionCount() const;
    // Empty when entry `index` expired; the caller keeps index below selectionCount().
    Shared<Object> selectedAt(std::size_t index) const;
    bool isSelected(const Object* object) const;
    std::vector<Shared<Object>> selectedObjects() const;
    std::vector<Weak<Object>> selection() const;
    // The object of the only entry when there is exactly one and it is alive.
    Shared<Object> singleSelected() const;

    // ---- settings ----
    void setAnimationsEnabled(bool enabled);
    bool animationsEnabled() const;
    void setTrackingFocus(void* focus) { trackingFocus_ = focus; }
    void* trackingFocus() const { return trackingFocus_; }

    // ---- effects ----
    SceneEffect& addEffect(uniqptr<SceneEffect> effect);
    void spawnSmokePuff(Vec3f position);
    void spawnElectricity(Vec3f position);
    // The cylinder follows `object` (may be null) while it lives; duration: seconds of the fall.
    void spawnSmokeCylinder(const Shared<Object>& object, Vec3f position, float duration);
    std::size_t effectCount() const;
    // Draws every live effect once and deletes those that finished.
    void drawEffects(RenderContext& context);
    // Appearance effects play once per object until the timeline goes back.
    bool hasSpawnedAppearance(const Shared<Object>& object) const;
    void markAppearanceSpawned(const Shared<Object>& object);

    bool notifyKeyingNoise = false;
    bool keyingNoiseRecheck = false;
    bool keyingNoiseCheck = false;

    Signal<>* selectionChanged;
    Signal<RenderContext>* drawWorldOverlay;
    Signal<>* frameChanged;
    Signal<RenderContext>* drawScreenOverlay;
    Signal<RenderContext>* drawScreenOverlayLate;
    Signal<>* keyingFixRequested;
    Signal<bool>* keyingNoiseChecked;
    // The editor draws the selected objects into the outline's mask (after calling prepare).
    Signal<SelectionOutlinePass*, RenderContext*>* drawSelection;

    // The private part, for the frame renderer and the tests of its passes.
    View3D& view() const { return *view_; }

private:
    DrawingDocument& document_;
    SceneClip& clip_;
    void* trackingFocus_ = nullptr;
    uniqptr<View3D> view_;
};

}  // namespace dynamic_drawing
