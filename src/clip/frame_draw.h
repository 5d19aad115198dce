#pragma once
// Drawing frames with the GPU: the YUV-to-RGB conversion shader, the textures a frame is uploaded
// into, the drawing of one frame into a framebuffer, and off-screen gray pictures of frames for
// the analysis code. GL work only, on the thread that owns the context.

#include "clip/clip_size.h"
#include "util/image/image.h"
#include "util/optional.h"
#include "util/render/shader_program.h"
#include "util/render/texture.h"
#include "util/types.h"

class Renderer;
class Framebuffer;

namespace clip {

class Frame;

// The program built from "glsl/video/yuv_convert.vert" and ".frag" and its uniform locations; one
// per program window. Its samplers read texture units 0 (Y), 1 (U) and 2 (V).
class YuvShader {
public:
    // Loads and links the shader; false when it cannot be built.
    bool create(Renderer& renderer);
    bool isReady() const { return program.isLinked(); }

    ShaderProgram program;
    i32 channelY = -1;
    i32 channelU = -1;
    i32 channelV = -1;
    i32 xMultiplier = -1;
    i32 hdrMode = -1;
    i32 fixColorRange = -1;
    i32 deinterlace = -1;
    i32 grayscale = -1;
};

// The textures one drawer uploads frames into: packed (RGB or RGBA), then Y, U, V.
struct FrameTextures {
    Texture packed;
    Texture y;
    Texture u;
    Texture v;
};

// One drawing of one frame, built on the stack.
struct FrameDrawJob {
    Renderer* renderer = nullptr;
    YuvShader* shader = nullptr;
    FrameTextures* textures = nullptr;
    const Frame* frame = nullptr;
    Framebuffer* target = nullptr;
    // Upload the frame's pixels first (false: the textures hold them already).
    bool changed = true;
    // Luma only.
    bool grayscale = false;
    // Bounds of the orthographic projection over the unit quad.
    float left = 0.0f;
    float right = 1.0f;
    float top = 1.0f;
    float bottom = 0.0f;
    // Exchange top and bottom.
    bool flip = false;
};

// Uploads (when changed) and draws the frame into job.target; false for a frame without picture.
bool drawFrame(const FrameDrawJob& job);

// A framebuffer with textures of its own, for drawing frames off-screen.
class FrameRenderTarget {
public:
    explicit FrameRenderTarget(Renderer& renderer);
    ~FrameRenderTarget();
    FrameRenderTarget(const FrameRenderTarget&) = delete;
    FrameRenderTarget& operator=(const FrameRenderTarget&) = delete;

    Renderer& renderer() const { return *renderer_; }
    Framebuffer& framebuffer() const { return *framebuffer_; }
    FrameTextures& textures() { return textures_; }

private:
    Renderer* renderer_;
    uniqptr<Framebuffer> framebuffer_;
    FrameTextures textures_;
};

struct GrayImageRequest {
    YuvShader* shader = nullptr;
    Shared<Frame> frame;
    bool flip = false;
    // The frame's display size when empty.
    Optional<ClipSize> size;
};

// The frame drawn as 8-bit gray pixels, rows top first; an empty image when nothing was drawn.
Image renderFrameToGrayImage(FrameRenderTarget& target, const GrayImageRequest& request);

}  // namespace clip
