// The drawing's shadow map on the GPU: one 4096² float depth framebuffer per document, replaced
// and not leaked by a second init, unshadowed outside its area, and the shadow pass's blocks.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "../dynamic_drawing/drawing_test_support.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/scene/depth_framebuffer.h"
#include "dynamic_drawing/scene/sun_light.h"
#include "visual/drawing_blocks.h"
#include "visual_gl_fixture.h"

namespace {

using dynamic_drawing::ShadowManager;

struct ShadowMap : gltest::VisualGl {
    void SetUp() override {
        VisualGl::SetUp();
        dd_test::registerOnce();
        document = std::make_unique<dynamic_drawing::DrawingDocument>(nullptr, MediaID{4});
    }
    void TearDown() override {
        document.reset();
        VisualGl::TearDown();
    }
    uniqptr<dynamic_drawing::DrawingDocument> document;
};

TEST_F(ShadowMap, OneFramebufferAfterTwoInitsAndNoneAfterRelease) {
    ShadowManager& shadows = document->shadowManager();
    shadows.initGL();
    const u32 firstFramebuffer = shadows.depthFramebuffer()->framebufferName();
    const u32 firstTexture = shadows.depthFramebuffer()->textureName();
    shadows.initGL();
    dynamic_drawing::DepthFramebuffer* map = shadows.depthFramebuffer();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(glIsFramebuffer(map->framebufferName()));
    EXPECT_TRUE(glIsTexture(map->textureName()));
    // The names may be reused; a name not reused must be gone.
    if (map->framebufferName() != firstFramebuffer) {
        EXPECT_FALSE(glIsFramebuffer(firstFramebuffer));
    }
    if (map->textureName() != firstTexture) {
        EXPECT_FALSE(glIsTexture(firstTexture));
    }
    const u32 texture = map->textureName();
    shadows.releaseGL();
    EXPECT_EQ(shadows.depthFramebuffer(), nullptr);
    EXPECT_FALSE(glIsTexture(texture));
}

TEST_F(ShadowMap, AFloatDepthMapThatReadsUnshadowedOutside) {
    document->acquireRenderResources();
    dynamic_drawing::DepthFramebuffer& map = *document->shadowManager().depthFramebuffer();
    EXPECT_EQ(map.size(), 4096u);
    renderer->bindTexture2D(0, map.textureName());
    GLint format = 0, width = 0, compare = 0, wrapS = 0, wrapT = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    float border[4] = {};
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    EXPECT_EQ(format, GL_DEPTH_COMPONENT32F);
    EXPECT_EQ(width, 4096);
    // The lit programs read depths through a plain sampler and compare themselves: a comparing
    // texture would make every lookup undefined.
    EXPECT_EQ(compare, GL_NONE);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_BORDER);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_BORDER);
    // Border depth 1 is the farthest: a lookup outside the map is never in shadow.
    EXPECT_EQ(border[0], 1.0f);

    glBindFramebuffer(GL_FRAMEBUFFER, map.framebufferName());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    document->releaseRenderResources();
}

TEST_F(ShadowMap, ThePassClearsTheMapAndWritesTheSunIntoTheBlocks) {
    document->acquireRenderResources();
    ShadowManager& shadows = document->shadowManager();
    shadows.shadowIntensity().set(0.3f);
    {
        StateGuard viewport = shadows.beginShadowPass(*shaders, {0, 0}, {150, 150});
        GLint box[4] = {};
        glGetIntegerv(GL_VIEWPORT, box);
        EXPECT_EQ(box[2], 4096);
        float depth = 0;
        glReadPixels(2048, 2048, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_EQ(depth, 1.0f) << "cleared";
        shadows.endShadowPass(viewport);
    }
    const Mat4 expected = dynamic_drawing::sunLightMatrix({0, 0}, {150, 150}, 1.5707964f, 0.5f);
    EXPECT_TRUE(Mat4::equals(shaders->vsBlock.lightViewProjection, expected));
    EXPECT_EQ(shaders->vsBlock.sunDirection, dynamic_drawing::sunDirection(1.5707964f, 0.5f));
    EXPECT_EQ(shaders->fsBlock.shadowIntensity, 0.3f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    document->releaseRenderResources();
}

}  // namespace
