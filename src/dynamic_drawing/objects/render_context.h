#pragma once
// What the object draw operations receive. The drawing scene fills both records when it renders a
// frame; objects keep their GPU resources in a record derived from ObjectRenderable.

#include "dynamic_drawing/objects/overlay_render_state.h"
#include "util/types.h"

class CameraPose;
class Framebuffer;
class Renderer;

namespace gui {
class Root;
}

namespace visual {
class AssetManager;
}

namespace dynamic_drawing {

class Scene;
class Shaders;
struct RenderParams;

// One object's entry in the scene's render cache.
struct ObjectRenderable {
    virtual ~ObjectRenderable() = default;
    // The label's text tag cache.
    OverlayRenderState overlay;
    // The object revision this record was built for; 0xFFFF marks a record never built.
    u16 revision = 0xFFFF;
    bool dirty = true;
};

// Built by the scene for one frame and handed to every pass, hook and effect.
struct RenderContext {
    Renderer& renderer;
    RenderParams& params;
    Shaders& shaders;
    visual::AssetManager& assets;
    CameraPose& camera;
    Scene& scene;
    gui::Root* root = nullptr;
    Framebuffer* target = nullptr;
    // Null until the frame binds its working framebuffer.
    Framebuffer* sceneFramebuffer = nullptr;
    // Per object: it plays its in and out animations.
    bool animate = false;
    bool freeView = false;
    float fps = 30.0f;
    float time = 0.0f;
    i32 timelineFrame = 0;
    i32 videoFrame = 0;
    bool shadowPass = false;
    bool pitchView = false;
    float viewAngle = 0.0f;
    float objectScale = 1.0f;
    // How far the virtual pitch mode has blended the view into the top-down pitch, 0 to 1;
    // anchors on players sink to the ground as it rises.
    float pitchModeBlend = 0.0f;
    // One frame in seconds.
    float frameStep = 1.0f / 30.0f;
    // Per object: its render cache record.
    ObjectRenderable* renderable = nullptr;
};

}  // namespace dynamic_drawing
