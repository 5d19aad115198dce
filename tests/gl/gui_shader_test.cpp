// The GUI shader programs: they load in the renderer's dialect with every uniform the draws set,
// the powersave variant of the rounded rectangle, and clips applied as the GL scissor.

#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui_render_fixture.h"
#include "util/render/gl_api.h"
#include "util/render/renderer.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

class GuiShader : public guitest::GuiRenderTest {};

TEST_F(GuiShader, ProgramsLinkWithEveryUniformTheirDrawsSet) {
    const gui::GuiShaders& s = backend().shaders();
    EXPECT_TRUE(s.roundedRect.isLinked());
    EXPECT_TRUE(s.roundedTexture.isLinked());
    EXPECT_TRUE(s.progressBar.isLinked());
    EXPECT_TRUE(s.blur.isLinked());
    const auto& r = s.roundedRectUniforms;
    for (i32 location : {r.color, r.dimensions, r.radius, r.borderColor, r.pixelSize, r.borderWidth})
        EXPECT_GE(location, 0);
    const auto& t = s.roundedTextureUniforms;
    for (i32 location : {t.color, t.dimensions, t.radius, t.pixelSize}) EXPECT_GE(location, 0);
    const auto& p = s.progressBarUniforms;
    for (i32 location : {p.dimensions, p.vertical, p.color, p.borderColor, p.pixelSize, p.radius, p.value})
        EXPECT_GE(location, 0);
    const auto& b = s.blurUniforms;
    for (i32 location : {b.radius, b.step, b.horizontal}) EXPECT_GE(location, 0);
}

TEST_F(GuiShader, PowersaveReloadsTheRoundedRectangleWithHardEdges) {
    Framebuffer target(*renderer);
    target.resize({40, 40}, FramebufferFormat::Rgba, 1, false, false);
    auto drawCircle = [&] {
        target.clear(true, false, {0, 0, 0, 1});
        backend().beginWindow();
        gui::RenderTargetScope scope(backend(), target);
        backend().drawRoundedRectAt({1, 1, 1, 1}, {0, 0}, {40, 40}, false, 20, 3);
        return guitest::readFramebuffer(target, false);
    };
    // Edges smoothed over 3 pixels leave grey pixels on the rim; powersave leaves none.
    auto greys = [](const Pixels& pixels) {
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) count += pixels.at(x, y).r > 10 && pixels.at(x, y).r < 245;
        return count;
    };
    EXPECT_GT(greys(drawCircle()), 40);
    root->setPowersave(true);
    EXPECT_EQ(greys(drawCircle()), 0);
}

TEST_F(GuiShader, EmptyClipLeavesTheScissorAndNestedClipsStopAtTheirEdges) {
    Framebuffer target(*renderer);
    target.resize({100, 100}, FramebufferFormat::Rgba, 1, false, false);
    target.clear(true, false, {0, 0, 0, 1});
    auto probe = gui::makeChild<guitest::DrawnWidget>(*root);
    {
        gui::WindowDrawScope scope(backend(), target, *root, {100, 100});
        gui::ScissorScope outer(&backend(), gui::ScissorRequest{probe.get(), 10, 10, 50, 50});
        GLint before[4];
        glGetIntegerv(GL_SCISSOR_BOX, before);
        {
            gui::ScissorScope away(&backend(), gui::ScissorRequest{probe.get(), 70, 70, 10, 10});
            EXPECT_FALSE(away.visible());
            GLint during[4];
            glGetIntegerv(GL_SCISSOR_BOX, during);
            EXPECT_EQ(std::vector<GLint>(during, during + 4), std::vector<GLint>(before, before + 4));
        }
        gui::ScissorScope inner(&backend(), gui::ScissorRequest{probe.get(), 30, 30, 100, 100});
        EXPECT_TRUE(inner.visible());
        renderer->drawRect({1, 1, 1, 1}, {0, 0}, {100, 100});
    }
    const Pixels pixels = guitest::readFramebuffer(target, false);
    EXPECT_EQ(pixels.at(30, 30), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixels.at(59, 59), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixels.at(60, 45), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixels.at(45, 60), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixels.at(29, 45), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(backend().clips().depth(), 0u);
    EXPECT_EQ(backend().renderTargetDepth(), 0u);
}

// Draws a clip, a render target and a matrix deep, then throws.
class ThrowingWidget : public guitest::DrawnWidget {
public:
    using DrawnWidget::DrawnWidget;
    void draw(gui::Painter& painter) override {
        gui::RendererBackend& backend = *gui::rendererBackendOf(*this);
        gui::ScissorScope clip(&backend, *this, painter.currentTransform());
        gui::RenderTargetScope target(backend, *buffer);
        gui::MatrixScope matrix(backend.renderer(), Mat4::identity());
        throw std::runtime_error("draw failed");
    }
    Framebuffer* buffer = nullptr;
};

TEST_F(GuiShader, DrawThatThrowsLeavesEveryStackAsItFoundIt) {
    Framebuffer target(*renderer), inner(*renderer);
    target.resize({100, 100}, FramebufferFormat::Rgba, 1, false, false);
    inner.resize({10, 10}, FramebufferFormat::Rgba, 1, false, false);
    auto thrower = gui::makeChild<ThrowingWidget>(*root);
    thrower->buffer = &inner;
    thrower->setRect({10, 10}, {20, 20});
    const Mat4 matrixBefore = renderer->currentMatrix();
    const Viewport viewportBefore = renderer->currentViewport();
    const bool scissorBefore = renderer->scissorTestOn();
    gui::Painter painter;
    EXPECT_THROW(
        {
            gui::WindowDrawScope scope(backend(), target, *root, {100, 100});
            root->getPhysicalWindow()->render(painter, nullptr);
        },
        std::runtime_error);
    EXPECT_EQ(painter.depth(), 0u);
    EXPECT_EQ(backend().clips().depth(), 0u);
    EXPECT_EQ(backend().renderTargetDepth(), 0u);
    EXPECT_TRUE(Mat4::equals(renderer->currentMatrix(), matrixBefore));
    EXPECT_EQ(renderer->currentViewport(), viewportBefore);
    EXPECT_EQ(renderer->scissorTestOn(), scissorBefore);
    EXPECT_EQ(renderer->currentFramebuffer(), nullptr);
}

}  // namespace
