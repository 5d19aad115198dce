#pragma once
// The request of one render of a drawing scene. The host fills it, may keep the shared working
// framebuffers in it from frame to frame, and passes it by reference; the render writes some
// fields back.

#include "util/math/generic_vec.h"
#include "util/types.h"

class CameraPose;
class Framebuffer;
class Renderer;

namespace visual {
class AssetManager;
}

namespace dynamic_drawing {

class Shaders;

struct RenderParams {
    RenderParams(Renderer& renderer, CameraPose& camera, CameraPose& videoCamera)
        : renderer(renderer), camera(camera), videoCamera(videoCamera) {}

    Renderer& renderer;
    // The drawing programs and assets of the GL context the frame is drawn in; a render without
    // them draws nothing.
    Shaders* shaders = nullptr;
    visual::AssetManager* assets = nullptr;
    // The camera the frame is seen through.
    CameraPose& camera;
    // The calibrated camera of the video; the same object as camera when seen through the video.
    CameraPose& videoCamera;
    // The decoded background; null: the target's content is the background.
    Framebuffer* videoFrame = nullptr;
    Framebuffer* target = nullptr;
    // Working targets created by the render when empty, then kept by the host.
    Shared<Framebuffer> sceneFramebuffer;
    Shared<Framebuffer> gizmoFramebuffer;
    Shared<Framebuffer> snapshotFramebuffer;
    Shared<Framebuffer> keyingMask;
    bool virtualStadiumActive = false;
    // A free 3D camera view (the camera controls' preview): no screen objects.
    bool freeView = false;
    // Read by the editor's late screen overlay: draw the players' names even when hidden.
    bool showPlayerNames = false;
    bool drawObjects = false;
    // False inside the offscreen pass itself.
    bool drawOffscreen = false;
    bool showEditHandles = false;
    bool notifyNoise = false;
    float zoom = 1.0f;
    // In view widths and heights.
    float panX = 0.0f;
    float panY = 0.0f;
    // The top-down pitch view: the pitch image as background, no video.
    bool pitchView = false;
    Vec4f pitchColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Applied by the host to the finished frame; handed to the objects unchanged.
    float viewAngle = 0.0f;
    float objectScale = 1.0f;
};

}  // namespace dynamic_drawing
