#pragma once
// The private part behind dynamic_drawing::Scene: the time of the drawing, the selection, the
// render cache, the live effects and the signals through which the editor and objects hook in.
// Only the scene and its renderer include this header.

#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "dynamic_drawing/objects/render_context.h"
#include "dynamic_drawing/scene/scene_effect.h"
#include "util/signal.h"

class CameraPose;
class Framebuffer;

namespace dynamic_drawing {

class DrawingDocument;
class Object;
class Scene;
class ViewAidsRenderer;
struct SelectionOutlinePass;
struct RenderParams;

class View3D {
public:
    View3D(DrawingDocument& document, Scene& scene);
    ~View3D();
    View3D(const View3D&) = delete;
    View3D& operator=(const View3D&) = delete;

    // Attaches to the document's object-removed signal; a second call moves the attachment.
    void init();

    void select(const Shared<Object>& object);
    void deselect(const Object* object);

    // One frame into params.target (frame_renderer.cpp).
    void render(RenderParams& params);
    // The colour keying mask of the frame into params.keyingMask, with the noise check when the
    // scene asks for one.
    void applyColorKeying(RenderParams& params, RenderContext& context);

    // Lets the drawSelection listeners draw the selection into the outline pass, then adds the
    // outline over the scene framebuffer (selection_outline.cpp).
    void drawSelectionOutline(RenderContext& context);

    // ---- the object passes of a frame (object_passes.cpp), in the order the frame runs them ----
    // Active objects' offscreen work (the zoom renders the scene into its own target here).
    void drawOffscreenViews(RenderContext& context);
    // The depth of the active world objects as the sun sees them, into the shadow map; nothing
    // while the document has no map.
    void drawShadowCasters(RenderContext& context);
    // Right after the video background: screen objects that read the background back.
    void drawVideoLayer(RenderContext& context);
    // Smoke falls onto world objects with a show-up animation in the half second before they
    // appear, once per object until the timeline goes back.
    void spawnAppearanceEffects(RenderContext& context);
    // Active world objects by layer, back to front, each followed by its edit handles when it is
    // the single selected object.
    void drawWorldObjects(RenderContext& context);
    void drawEffects(RenderContext& context);
    // Screen objects by layer, top to bottom, with edit handles like the world pass.
    void drawScreenObjects(RenderContext& context);

    DrawingDocument& document;
    Scene& scene;

    bool animationsEnabled = true;
    float fps = 30.0f;
    float aspectRatio = 1.0f;
    float time = 0.0f;
    i32 timelineFrame = 0;
    i32 videoFrame = 0;

    // The video camera drawn as a model outside the free view; null: none.
    const CameraPose* cameraToShow = nullptr;
    uniqptr<ViewAidsRenderer> aids;

    // The first noise check of this view is over (its warning is shown at most once).
    bool noiseChecked = false;

    SignalConnection<Shared<Object>> objectRemovedConnection;

    Signal<> selectionChanged;
    Signal<> frameChanged;
    Signal<RenderContext> drawWorldOverlay;
    Signal<RenderContext> drawScreenOverlay;
    Signal<RenderContext> drawScreenOverlayLate;
    Signal<> keyingFixRequested;
    Signal<bool> keyingNoiseChecked;
    Signal<SelectionOutlinePass*, RenderContext*> drawSelection;
    // Made on the first frame, sized only when a listener prepares the outline.
    uniqptr<Framebuffer> outlineMask;
    uniqptr<Framebuffer> outlineBorder;

    std::vector<Weak<Object>> selection;
    // Keyed by address; a null record stays null (the object's kind keeps no cache).
    std::map<const Object*, uniqptr<ObjectRenderable>> renderCache;
    // std::list: stable addresses, and erasing the current element keeps iteration going.
    std::list<uniqptr<SceneEffect>> effects;
    // The objects whose appearance effect already played since the timeline last went back.
    std::set<Weak<Object>, std::owner_less<Weak<Object>>> appearanceSpawned;
};

}  // namespace dynamic_drawing
