// Renderer life cycle: the context, the GL entry points, the built-in programs and the base state.

#include "util/render/renderer.h"

#include <cstdlib>

#include "util/error.h"
#include "util/log.h"
#include "util/render/gl_api.h"
#include "util/render/renderer_state.h"
#include "util/sdl/window.h"
#include "util/sdl/video.h"
#include "util/sdl/window_registry.h"
#include "util/thread_info.h"

namespace {

Renderer* liveRenderer = nullptr;

// The unit quad (0,0) to (1,1) as two triangles.
constexpr float UnitQuad[12] = {0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};

const char* glText(GLenum name) {
    return reinterpret_cast<const char*>(glGetString(name));
}

}  // namespace

Renderer* Renderer::instance() {
    return liveRenderer;
}

Renderer::Renderer(Window& window) {
    // One context serves the whole program.
    if (liveRenderer) verifyFailed("Renderer: a renderer exists already");
    liveRenderer = this;
    state_ = std::make_unique<State>();
    state_->window = &window;
    state_->renderer = this;
    try {
        init();
    } catch (const std::exception& error) {
        liveRenderer = nullptr;
        throw std::runtime_error(error.what());
    }
    sdl::setUnregisterListener([this](Window& leaving) {
        if (state_->window != &leaving) return;
        for (Window* other : sdl::windows()) {
            if (other != &leaving) {
                makeCurrent(*other);
                return;
            }
        }
    });
}

Renderer::~Renderer() {
    sdl::setUnregisterListener({});
    liveRenderer = nullptr;
    // Programs, quads and buffers go while the context is current; the context goes last.
    multicolorProgram.reset();
    maskProgram.reset();
    circleProgram.reset();
    textProgram.reset();
    coloredSupersampledProgram.reset();
    coloredProgram.reset();
    colorProgram.reset();
    solidProgram.reset();
    if (state_) {
        for (StateGuard& guard : state_->baseGuards) guard.dismiss();
        state_->blitBlendProgram.reset();
        state_->blitProgram.reset();
    }
    uniformBuffer2d.reset();
    // The quads are members: they go next, then the private state with the context.
}

void Renderer::init() {
    State& s = *state_;
    s.context = sdl::GlContext::create(*s.window);
    if (!s.context) {
        log::write(log::Error, "SDL_GL_CreateContext: {}", sdl::lastError());
        throwRuntimeError(
            "Cannot create OpenGL context. Required OpenGL version: 3.0 ES or 3.3 desktop. Update your graphics "
            "drivers.");
    }
    // libepoxy resolves entry points through the current context on first use; a version of 0
    // means it found no usable GL at all.
    if (epoxy_gl_version() == 0) throwRuntimeError("Cannot load OpenGL functions");

    const char* version = glText(GL_VERSION);
    const char* vendor = glText(GL_VENDOR);
    const char* rendererName = glText(GL_RENDERER);
    const char* glslVersion = glText(GL_SHADING_LANGUAGE_VERSION);
    if (!version || !vendor || !rendererName || !glslVersion) {
        throwRuntimeError("Your OpenGL implementation is ancient/faulty. Install your graphics drivers first.");
    }
    log::write(log::Info, "OpenGL Renderer info\n\tVersion: {}\n\tVendor: {}\n\tRenderer: {}\n\tGLSL Version: {}",
               version, vendor, rendererName, glslVersion);

    const bool quadArrayNew = quadArray_.id() == 0;
    quadArray_.bind();
    if (quadArrayNew) quadArray_.enableAttributes(0, 1);
    quadPositions_.bind();
    quadPositions_.setData(sizeof UnitQuad, UnitQuad);
    quadPositions_.setAttribute(0, 2);
    quadTexCoords_.bind();
    quadTexCoords_.setData(sizeof UnitQuad, UnitQuad);
    quadTexCoords_.setAttribute(1, 2);

    const bool blitArrayNew = blitArray_.id() == 0;
    blitArray_.bind();
    if (blitArrayNew) blitArray_.enableAttributes(0, 1);
    blitPositions_.bind();
    blitPositions_.setData(sizeof UnitQuad, UnitQuad);
    blitPositions_.setAttribute(0, 2);
    blitTexCoords_.bind();
    blitTexCoords_.setData(sizeof UnitQuad, UnitQuad);
    blitTexCoords_.setAttribute(1, 2);

    uniformBuffer2d = std::make_shared<UniformBuffer>(*this, "ubo_block_2d", sizeof(Mat4), 1);

    log::write(log::Debug, "Compiling shaders");
    setGlslCore();
    if (!initShaders()) {
        log::write(log::Warn, "Core failed, trying ES...");
        setGlslEs();
        if (!initShaders()) {
            throwRuntimeError(
                "Cannot load basic shaders.\nYour GPU driver is extremely old/faulty. Required OpenGL version: 3.3 "
                "core (2010+ GPU) or ES 3.0 (2012+ GPU (smartphones/tablets))");
        }
    }

    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBlendEquation(GL_FUNC_ADD);
    s.baseGuards[0] = pushScissorTest(false);
    s.baseGuards[1] = pushViewport(0, 0, 1, 1);
    s.baseGuards[2] = pushDepthTest(false);
    s.baseGuards[3] = pushBlendAlpha();
    s.baseGuards[4] = pushWindowTarget();
    pushMatrix(Mat4::identity());
}

bool Renderer::initShaders() {
    State& s = *state_;
    UniformBuffer* const uniform2d[] = {uniformBuffer2d.get()};

    if (!solidProgram.load(*this, "glsl/2d.vert", "glsl/solid.frag", uniform2d)) return false;

    if (!coloredProgram.load(*this, "glsl/2d.vert", "glsl/colored.frag", uniform2d)) return false;
    coloredProgramColor = coloredProgram.uniformLocation("COLOR");

    if (!coloredSupersampledProgram.load(*this, "glsl/2d.vert", "glsl/colored_supersampled.frag", uniform2d)) {
        return false;
    }
    coloredSupersampledProgramColor = coloredSupersampledProgram.uniformLocation("COLOR");
    coloredSupersampledProgramFactor = coloredSupersampledProgram.uniformLocation("FACTOR");

    if (!textProgram.load(*this, "glsl/text.vert", "glsl/text.frag", uniform2d)) return false;
    textProgramColor = textProgram.uniformLocation("COLOR");
    textProgramTextureSize = textProgram.uniformLocation("TEXTURE_SIZE");

    if (!colorProgram.load(*this, "glsl/2d.vert", "glsl/color.frag", uniform2d)) return false;
    colorProgramColor = colorProgram.uniformLocation("COLOR");

    if (!multicolorProgram.load(*this, "glsl/multicolor.vert", "glsl/multicolor.frag", uniform2d)) return false;

    if (!s.blitBlendProgram.load(*this, "glsl/simple.vert", "glsl/fb_blit_blend.frag")) return false;
    if (!s.blitProgram.load(*this, "glsl/simple.vert", "glsl/fb_blit.frag")) return false;

    if (!circleProgram.load(*this, "glsl/circle.vert", "glsl/circle.frag", uniform2d)) return false;
    circleProgramColor = circleProgram.uniformLocation("COLOR");
    circleProgramSizeInner = circleProgram.uniformLocation("SIZE_INNER");
    circleProgramSizePx = circleProgram.uniformLocation("SIZE_PX");

    if (!maskProgram.load(*this, "glsl/2d.vert", "glsl/mask.frag", uniform2d)) return false;
    maskProgramColor = maskProgram.uniformLocation("COLOR");
    return true;
}

void Renderer::makeCurrent(Window& window) {
    state_->window = &window;
    state_->context->makeCurrent(window);
}

Window& Renderer::window() const {
    return *state_->window;
}

int Renderer::setSwapInterval(bool on) {
    if (!on) return state_->context->setSwapInterval(0);
    const int adaptive = state_->context->setSwapInterval(-1);
    if (adaptive == 0) return adaptive;
    return state_->context->setSwapInterval(1);
}

void Renderer::swap() {
    state_->window->swap();
    currentProgram_ = -1;
}

sdl::GlContext& Renderer::glContext() const {
    return *state_->context;
}
