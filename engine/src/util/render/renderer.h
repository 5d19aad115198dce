#pragma once
// The program's single OpenGL context and the GL state all drawing shares: the built-in programs,
// the unit quad, the 2-D uniform block "ubo_block_2d" and six state stacks whose pushes return
// guards that restore the state below them. Main thread only.
//
// Coordinates of the drawing operations are 2-D floats in the space of the current transform
// (pixels with y growing downwards in the GUI); colours are (r, g, b, a) floats.

#include <span>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/render/blend_mode.h"
#include "util/render/shader_program.h"
#include "util/render/state_guard.h"
#include "util/render/vertex_array.h"
#include "util/types.h"

class Framebuffer;
class Texture;
class UniformBuffer;
class Window;

namespace sdl {
class GlContext;
}

struct Viewport {
    i32 x = 0;
    i32 y = 0;
    i32 width = 0;
    i32 height = 0;

    friend constexpr bool operator==(const Viewport&, const Viewport&) = default;
};

// The framebuffer stack's entry for a binding that the stack did not make and does not restore.
Framebuffer* framebufferKeepMarker();

class Renderer {
public:
    // Creates the context on the window, compiles the built-in programs (desktop GLSL first, ES
    // as the fallback) and sets the base state. Raises std::runtime_error with the reason.
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The one live renderer, or null.
    static Renderer* instance();

    void makeCurrent(Window& window);
    Window& window() const;
    // On: adaptive vsync, else vsync; off: none. SDL's answer (0 on success).
    int setSwapInterval(bool on);
    // Shows the frame; the next use of any program reaches GL again.
    void swap();
    sdl::GlContext& glContext() const;

    // ---- bindings ----
    // glUseProgram only when the program is not already current.
    void useProgram(u32 program);
    i32 currentProgram() const { return currentProgram_; }
    void bindTexture2D(u32 unit, u32 texture);
    void bindTextureMultisample(u32 unit, u32 texture);
    void activeTexture(u32 unit);
    // Unbinds program, textures on unit 0, framebuffers, vertex array and buffers.
    void resetBindings();
    // The first free of 64 uniform binding points; a full table is a verification failure.
    u32 allocUniformBinding(UniformBuffer* buffer);
    void releaseUniformBinding(UniformBuffer* buffer);
    // Called by the GL wrappers before they create or change GL objects; does nothing.
    void debugHook() {}

    // ---- state pushes: each applies at once; its guard restores the entry below ----
    [[nodiscard]] StateGuard pushDepthTest(bool on);
    [[nodiscard]] StateGuard pushScissorTest(bool on);
    [[nodiscard]] StateGuard pushViewport(i32 x, i32 y, i32 width, i32 height);
    // y from the top of a target of the given height.
    [[nodiscard]] StateGuard pushViewportTopLeft(i32 x, i32 y, i32 width, i32 height, i32 targetHeight);
    // A framebuffer (bound when its storage exists), null for the window, or the keep marker.
    [[nodiscard]] StateGuard pushFramebuffer(Framebuffer* target);
    // Records the current binding as one to leave alone.
    [[nodiscard]] StateGuard pushFramebufferKeep();
    [[nodiscard]] StateGuard pushWindowTarget();
    [[nodiscard]] StateGuard pushFramebufferAndClear(Framebuffer& framebuffer, bool clearColor, bool clearDepth,
                                                     Vec4f color);
    [[nodiscard]] StateGuard pushBlendAlpha();
    [[nodiscard]] StateGuard pushBlendAdditive();
    [[nodiscard]] StateGuard pushBlendPremultiplied();
    [[nodiscard]] StateGuard pushBlendMultiply();
    [[nodiscard]] StateGuard pushBlendReplace();
    void popDepthTest();
    void popScissorTest();
    void popViewport();
    void popFramebuffer();
    void popBlend();

    // The 2-D transform: explicit pairs, no guards.
    void pushMatrix(const Mat4& matrix);
    void popMatrix();
    void setMatrix(const Mat4& matrix);
    const Mat4& currentMatrix() const;

    void setBlending(bool on);
    // y from the top of the window.
    void setScissorTopLeft(i32 x, i32 y, i32 width, i32 height);

    // The entries on top of the stacks.
    Viewport currentViewport() const;
    BlendMode currentBlend() const;
    bool scissorTestOn() const;
    bool depthTestOn() const;
    Framebuffer* currentFramebuffer() const;

    // ---- drawing (the shared unit quad with one of the built-in programs) ----
    void drawQuadMatrix(Vec4f color, const Mat4& model);
    void drawRect(Vec4f color, Vec2f position, Vec2f size);
    void drawRectRotated(Vec4f color, Vec2f position, Vec2f size, Vec2f pivot, float angle);
    // A band of the given width centred on the segment.
    void drawLine(Vec4f color, Vec2f from, Vec2f to, float width);
    // Four bars; the left and right ones only between the top and bottom ones.
    void drawRectOutline(Vec4f color, Vec2f position, Vec2f size, float thickness);

    void drawBoundTextureMatrix(const Mat4& model);
    void drawTextureMatrix(const Texture& texture, const Mat4& model);
    void drawTexture(const Texture& texture, Vec2f position, Vec2f size);
    void drawTextureRotated(const Texture& texture, Vec2f position, Vec2f size, Vec2f pivot, float angle);

    // The texture multiplied by the colour.
    void drawBoundTextureTintedMatrix(Vec4f color, const Mat4& model);
    void drawTextureTintedMatrix(const Texture& texture, Vec4f color, const Mat4& model);
    void drawTextureTinted(const Texture& texture, Vec4f color, Vec2f position, Vec2f size);
    void drawTextureTintedRotated(const Texture& texture, Vec4f color, Vec2f position, Vec2f size, Vec2f pivot,
                                  float angle);

    // The colour with the texture's red channel as coverage.
    void drawMaskMatrix(const Texture& texture, Vec4f color, const Mat4& model);
    void drawMask(const Texture& texture, Vec4f color, Vec2f position, Vec2f size);
    void drawMaskRotated(const Texture& texture, Vec4f color, Vec2f position, Vec2f size, Vec2f pivot, float angle);

    // The caller has made the program current and set its other uniforms.
    void drawQuadWithProgram(const ShaderProgram& program, Vec2f position, Vec2f size);
    void drawQuadWithProgramRotated(const ShaderProgram& program, Vec2f position, Vec2f size, Vec2f pivot,
                                    float angle);

    // A disc, or a ring when innerDiameter > 0; sizePx is the width of the soft edge as a fraction
    // of the diameter (1 / diameter in pixels gives one pixel).
    void drawCircle(Vec2f centre, float diameter, Vec4f color, float sizePx, float innerDiameter = 0);

    void clear(Vec4f color, bool clearColor = true, bool clearDepth = false);

    // ---- blits and read-backs ----
    // The source's colour texture over the whole target (null: the window; the keep marker: the
    // current binding).
    void blitFramebuffer(Framebuffer& source, Framebuffer* target, GenericVec::Vec2<i32> size, bool blend,
                         const ShaderProgram* program = nullptr);
    // A rectangle of pixels; corners are top-left (A) and bottom-right (B), rows from the top.
    void blitRegion(Framebuffer* source, Framebuffer* destination, GenericVec::Vec2<u32> sourceA,
                    GenericVec::Vec2<u32> sourceB, GenericVec::Vec2<u32> destinationA,
                    GenericVec::Vec2<u32> destinationB, bool linear);
    // One window pixel from the top-left; outside the window nothing is written.
    void readPixel(i32 x, i32 y, u8& red, u8& green, u8& blue);
    // Rows bottom-up, packed (no row padding), any size; buffer holds width x height x 3 bytes.
    void readPixelsRgb(u8* buffer, i32 width, i32 height);
    // The size of the target on top of the framebuffer stack (the window's for the window and
    // the keep marker).
    GenericVec::Vec2<i32> targetSize() const;

    struct State;

private:
    void init();
    bool initShaders();
    void drawUnitQuad();
    void drawColoredQuad(const ShaderProgram& program, i32 colorLocation, Vec4f color, const Mat4& model);
    void drawTexturedQuad(const Texture* texture, const ShaderProgram& program, i32 colorLocation,
                          const Vec4f* color, const Mat4& model);
    void blitThroughProgram(Framebuffer& source, Framebuffer* destination, GenericVec::Vec2<u32> sourceA,
                            GenericVec::Vec2<u32> sourceB, GenericVec::Vec2<u32> destinationA,
                            GenericVec::Vec2<u32> destinationB);

    // Declared first: it holds the context and goes last.
    uniqptr<State> state_;

    VertexArray quadArray_;
    VertexBuffer quadPositions_;
    VertexBuffer quadTexCoords_;
    VertexArray blitArray_;
    VertexBuffer blitPositions_;
    VertexBuffer blitTexCoords_;

    i32 currentProgram_ = -1;

public:
    // The built-in programs and the uniform locations other parts of the program use directly.
    Shared<UniformBuffer> uniformBuffer2d;
    ShaderProgram solidProgram;
    ShaderProgram colorProgram;
    i32 colorProgramColor = -1;
    ShaderProgram coloredProgram;
    i32 coloredProgramColor = -1;
    ShaderProgram coloredSupersampledProgram;
    i32 coloredSupersampledProgramColor = -1;
    i32 coloredSupersampledProgramFactor = -1;
    ShaderProgram textProgram;
    i32 textProgramColor = -1;
    i32 textProgramTextureSize = -1;
    ShaderProgram circleProgram;
    i32 circleProgramColor = -1;
    i32 circleProgramSizeInner = -1;
    i32 circleProgramSizePx = -1;
    ShaderProgram maskProgram;
    i32 maskProgramColor = -1;
    ShaderProgram multicolorProgram;
};
