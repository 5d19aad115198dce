// The renderer's base state, its state stacks and guards, and its binding record.

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include <epoxy/gl.h>

#include "gl_test_support.h"
#include "util/render/framebuffer.h"
#include "util/render/uniform_buffer.h"
#include "util/sdl/gl_context.h"

namespace {

using gltest::RendererTest;

std::array<GLint, 4> glViewportNow() {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

using RendererStart = RendererTest;

TEST_F(RendererStart, BaseStateIsAppliedToGl) {
    EXPECT_EQ(Renderer::instance(), renderer.get());
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glViewportNow(), (std::array<GLint, 4>{0, 0, 1, 1}));
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_TRUE(Mat4::equals(renderer->currentMatrix(), Mat4::identityMatrix));

    // The identity went into the 2-D uniform block.
    Mat4 stored;
    glBindBuffer(GL_UNIFORM_BUFFER, renderer->uniformBuffer2d->id());
    glGetBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof stored, stored.data());
    EXPECT_TRUE(Mat4::equals(stored, Mat4::identityMatrix));
    EXPECT_EQ(renderer->uniformBuffer2d->binding(), 0u);
    EXPECT_TRUE(isGlslCore());
}

TEST_F(RendererStart, EveryBuiltInProgramLinked) {
    for (const ShaderProgram* program :
         {&renderer->solidProgram, &renderer->colorProgram, &renderer->coloredProgram,
          &renderer->coloredSupersampledProgram, &renderer->textProgram, &renderer->circleProgram,
          &renderer->maskProgram, &renderer->multicolorProgram}) {
        EXPECT_TRUE(program->isLinked());
        EXPECT_GE(program->modelMatrixLocation(), 0);
    }
    EXPECT_GE(renderer->colorProgramColor, 0);
    EXPECT_GE(renderer->coloredSupersampledProgramFactor, 0);
    EXPECT_GE(renderer->textProgramTextureSize, 0);
    EXPECT_GE(renderer->circleProgramSizeInner, 0);
    EXPECT_GE(renderer->circleProgramSizePx, 0);
}

TEST_F(RendererStart, SecondRendererIsRefusedAndANewOneFollowsTheFirst) {
    EXPECT_THROW(Renderer second(*window), std::runtime_error);
    renderer.reset();
    EXPECT_EQ(Renderer::instance(), nullptr);
    renderer = std::make_unique<Renderer>(*window);
    EXPECT_EQ(Renderer::instance(), renderer.get());
}

TEST_F(RendererStart, SwapIntervalFallsBackFromAdaptive) {
    // Drivers differ in what they accept; whatever SDL accepted is what the context has.
    if (renderer->setSwapInterval(true) == 0) {
        EXPECT_NE(renderer->glContext().swapInterval(), 0);
    }
    if (renderer->setSwapInterval(false) == 0) {
        EXPECT_EQ(renderer->glContext().swapInterval(), 0);
    }
}

using RendererGuards = RendererTest;

TEST_F(RendererGuards, NestedViewportsRestoreInReverseOrder) {
    {
        StateGuard a = renderer->pushViewport(1, 2, 30, 40);
        {
            StateGuard b = renderer->pushViewport(5, 6, 7, 8);
            EXPECT_EQ(glViewportNow(), (std::array<GLint, 4>{5, 6, 7, 8}));
        }
        EXPECT_EQ(glViewportNow(), (std::array<GLint, 4>{1, 2, 30, 40}));
        EXPECT_EQ(renderer->currentViewport(), (Viewport{1, 2, 30, 40}));
    }
    EXPECT_EQ(glViewportNow(), (std::array<GLint, 4>{0, 0, 1, 1}));
}

TEST_F(RendererGuards, TopLeftViewportIsFlippedAgainstTheTargetHeight) {
    StateGuard guard = renderer->pushViewportTopLeft(0, 0, 100, 50, 600);
    EXPECT_EQ(glViewportNow(), (std::array<GLint, 4>{0, 550, 100, 50}));
}

TEST_F(RendererGuards, EachStackRestoresItsOwnState) {
    {
        StateGuard scissor = renderer->pushScissorTest(true);
        StateGuard depth = renderer->pushDepthTest(true);
        StateGuard blend = renderer->pushBlendAdditive();
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(glInteger(GL_DEPTH_FUNC), GL_LEQUAL);
        EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_ONE);
        {
            StateGuard multiply = renderer->pushBlendMultiply();
            EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_ZERO);
            EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_SRC_COLOR);
        }
        EXPECT_EQ(renderer->currentBlend(), BlendMode::Additive);
        EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    }
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(RendererGuards, FramebufferOverTheKeepMarkerLeavesTheBindingAlone) {
    Framebuffer target(*renderer);
    ASSERT_TRUE(target.resize({8, 8}, FramebufferFormat::Rgba, 1, false, false));
    GLuint foreign = 0;
    glGenFramebuffers(1, &foreign);
    glBindFramebuffer(GL_FRAMEBUFFER, foreign);
    {
        StateGuard keep = renderer->pushFramebufferKeep();
        {
            StateGuard pushed = renderer->pushFramebuffer(&target);
            EXPECT_EQ(static_cast<GLuint>(glInteger(GL_FRAMEBUFFER_BINDING)), target.fbo());
            EXPECT_EQ(renderer->targetSize(), (GenericVec::Vec2<i32>{8, 8}));
        }
        // The entry below is the marker: nothing is bound, the framebuffer stays.
        EXPECT_EQ(static_cast<GLuint>(glInteger(GL_FRAMEBUFFER_BINDING)), target.fbo());
        EXPECT_EQ(renderer->targetSize(), (GenericVec::Vec2<i32>{window->width(), window->height()}));
    }
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    glDeleteFramebuffers(1, &foreign);
}

TEST_F(RendererGuards, EndingAGuardEarlyRestoresOnceAndDismissSkipsTheRestore) {
    StateGuard a = renderer->pushViewport(1, 1, 2, 2);
    StateGuard b = renderer->pushViewport(3, 3, 4, 4);
    b.end();
    b.end();
    EXPECT_EQ(renderer->currentViewport(), (Viewport{1, 1, 2, 2}));
    StateGuard c = renderer->pushViewport(5, 5, 6, 6);
    c.dismiss();
    EXPECT_EQ(renderer->currentViewport(), (Viewport{5, 5, 6, 6}));
    renderer->popViewport();  // the dismissed push, popped by hand
    a.end();
    EXPECT_EQ(renderer->currentViewport(), (Viewport{0, 0, 1, 1}));
}

using RendererStacks = RendererTest;

TEST_F(RendererStacks, SixtyThreeEntriesFitAndTheNextPushIsRefused) {
    // The base is entry 1; 62 nested pushes fill entries 2 to 63.
    std::vector<StateGuard> guards;
    for (int i = 0; i < 62; ++i) guards.push_back(renderer->pushViewport(i, 0, 1, 1));
    EXPECT_EQ(renderer->currentViewport().x, 61);
    EXPECT_THROW((void)renderer->pushViewport(99, 0, 1, 1), std::runtime_error);
    // The refused push changed nothing.
    EXPECT_EQ(renderer->currentViewport().x, 61);
    EXPECT_EQ(glViewportNow()[0], 61);
    while (!guards.empty()) guards.pop_back();
    EXPECT_EQ(renderer->currentViewport(), (Viewport{0, 0, 1, 1}));
}

TEST_F(RendererStacks, PoppingTheBaseIsRefused) {
    EXPECT_THROW(renderer->popViewport(), std::runtime_error);
    EXPECT_THROW(renderer->popBlend(), std::runtime_error);
    EXPECT_THROW(renderer->popMatrix(), std::runtime_error);
    EXPECT_EQ(renderer->currentViewport(), (Viewport{0, 0, 1, 1}));
    EXPECT_TRUE(Mat4::equals(renderer->currentMatrix(), Mat4::identityMatrix));
}

TEST_F(RendererStacks, MatrixPushesReachTheUniformBlock) {
    const Mat4 projection = Mat4::ortho(0, 100, 50, 0);
    renderer->pushMatrix(projection);
    Mat4 stored;
    glBindBuffer(GL_UNIFORM_BUFFER, renderer->uniformBuffer2d->id());
    glGetBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof stored, stored.data());
    EXPECT_TRUE(Mat4::equals(stored, projection));

    const Mat4 replaced = Mat4::translateScale({1, 2}, {3, 4});
    renderer->setMatrix(replaced);
    EXPECT_TRUE(Mat4::equals(renderer->currentMatrix(), replaced));
    renderer->popMatrix();
    glGetBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof stored, stored.data());
    EXPECT_TRUE(Mat4::equals(stored, Mat4::identityMatrix));
}

using RendererBindings = RendererTest;

TEST_F(RendererBindings, UseProgramSkipsTheCurrentOneUntilTheSwap) {
    const u32 program = renderer->colorProgram.id();
    renderer->useProgram(program);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(program));
    // A program changed behind the record's back stays: the record says it is current.
    glUseProgram(renderer->solidProgram.id());
    renderer->useProgram(program);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(renderer->solidProgram.id()));
    renderer->swap();
    EXPECT_EQ(renderer->currentProgram(), -1);
    renderer->useProgram(program);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(program));
}

TEST_F(RendererBindings, UniformBindingPointsAreReusedLowestFirst) {
    // Point 0 belongs to "ubo_block_2d".
    UniformBuffer a(*renderer, "a", 16, 1);
    auto b = std::make_unique<UniformBuffer>(*renderer, "b", 16, 1);
    UniformBuffer c(*renderer, "c", 16, 0);
    EXPECT_EQ(a.binding(), 1u);
    EXPECT_EQ(b->binding(), 2u);
    EXPECT_EQ(c.binding(), 3u);
    b.reset();
    UniformBuffer d(*renderer, "d", 16, 0);
    EXPECT_EQ(d.binding(), 2u);
}

TEST_F(RendererBindings, AFullBindingTableIsRefused) {
    std::vector<uniqptr<UniformBuffer>> buffers;
    for (int i = 1; i < 64; ++i) buffers.push_back(std::make_unique<UniformBuffer>(*renderer, "x", 16, 1));
    EXPECT_THROW(UniformBuffer(*renderer, "one too many", 16, 1), std::runtime_error);
}

TEST_F(RendererBindings, ResetBindingsClearsProgramTexturesAndBuffers) {
    renderer->useProgram(renderer->colorProgram.id());
    renderer->resetBindings();
    EXPECT_EQ(renderer->currentProgram(), 0);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(glInteger(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_DRAW_FRAMEBUFFER_BINDING), 0);
}

}  // namespace
