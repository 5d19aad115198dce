// The renderer on a real OpenGL ES context: the desktop sources fail to compile there, the ES
// ones are taken, and multisampled storage goes through the ES call.

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include "gl_test_support.h"

namespace {

using namespace gltest;

class RendererOnGlEs : public ::testing::Test {
protected:
    void SetUp() override {
        startVideo();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        WindowSettings settings;
        settings.title = "es";
        settings.width = 64;
        settings.height = 64;
        settings.hasSize = true;
        settings.hidden = true;
        window = Window::create(settings);
        {
            LogCapture capture;
            renderer = std::make_unique<Renderer>(*window);
            log = capture.take();
        }
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        // Back to the program's desktop attributes for the tests that follow in this process.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }

    uniqptr<Window> window;
    uniqptr<Renderer> renderer;
    std::string log;
};

TEST_F(RendererOnGlEs, DesktopSourcesFailAndTheEsOnesDraw) {
    ASSERT_FALSE(epoxy_is_desktop_gl());
    EXPECT_EQ(countOccurrences(log, "Core failed, trying ES..."), 1);
    EXPECT_FALSE(isGlslCore());
    Canvas canvas(*renderer, 32, 32);
    renderer->drawRect(Red, {4, 4}, {8, 8});
    renderer->drawCircle({22, 22}, 12, Green, 0.001f);
    canvas.read();
    EXPECT_EQ(canvas.countNot(RedPixel, 4, 4, 8, 8), 0);
    EXPECT_EQ(canvas.at(22, 22), GreenPixel);
    EXPECT_EQ(canvas.at(2, 2), BlackPixel);
}

TEST_F(RendererOnGlEs, MultisampledStorageIsImmutableAndResolves) {
    ASSERT_TRUE(multisampleSupport());
    Canvas canvas(*renderer, 16, 16, true);
    ASSERT_TRUE(canvas.framebuffer().isMultisampled());
    GLint immutable = GL_FALSE;
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, canvas.framebuffer().colorTexture());
    glGetTexParameteriv(GL_TEXTURE_2D_MULTISAMPLE, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
    EXPECT_EQ(immutable, GL_TRUE);  // made by glTexStorage2DMultisample, the ES call
    renderer->drawRect(Blue, {0, 0}, {8, 16});
    canvas.read();
    EXPECT_EQ(canvas.countNot(BluePixel, 0, 0, 8, 16), 0);
    EXPECT_EQ(canvas.countNot(BlackPixel, 8, 0, 8, 16), 0);
    uniqdata<u8> red;
    canvas.framebuffer().readPixelsRed(red, false);
    EXPECT_EQ(red[0], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
