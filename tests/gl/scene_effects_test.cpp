// The scene's particle effects stepped by clip frames: the smoke cylinder's fall, burst and
// fade, the electricity's half second, the puffs' decay, and a followed object deleted mid-fall.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "../dynamic_drawing/drawing_test_support.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/objects/render_context.h"
#include "dynamic_drawing/scene/render_params.h"
#include "dynamic_drawing/scene/scene.h"
#include "dynamic_drawing/scene/scene_clip.h"
#include "dynamic_drawing/scene/scene_effects.h"
#include "visual/camera_pose.h"
#include "visual_gl_fixture.h"

namespace {

using namespace dynamic_drawing;

struct ThirtyFpsClip final : SceneClip {
    double fps() const override { return 30.0; }
    i32 currentFrame() const override { return 0; }
    i32 width() const override { return 960; }
    i32 height() const override { return 540; }
    i32 sourceCurrentFrame() const override { return 0; }
};

struct SceneEffects : gltest::VisualGl {
    void SetUp() override {
        VisualGl::SetUp();
        dd_test::registerOnce();
        document = std::make_unique<DrawingDocument>(nullptr, MediaID{6});
        scene = std::make_unique<Scene>(*document, clip);
        params = std::make_unique<RenderParams>(*renderer, camera, camera);
        context = std::make_unique<RenderContext>(RenderContext{*renderer, *params, *shaders, *assets, camera, *scene});
        context->fps = 30.0f;
        context->frameStep = 1.0f / 30.0f;
    }
    void TearDown() override {
        context.reset();
        scene.reset();
        document.reset();
        VisualGl::TearDown();
    }
    ThirtyFpsClip clip;
    CameraPose camera;
    uniqptr<DrawingDocument> document;
    uniqptr<Scene> scene;
    uniqptr<RenderParams> params;
    uniqptr<RenderContext> context;
};

TEST_F(SceneEffects, ASmokeCylinderLandsOnThe21stDrawWith60PuffsAndDiesOnThe54th) {
    auto cylinder = std::make_unique<SmokeCylinderEffect>(nullptr, Vec3f{1, 0, 2}, 0.7f);
    SmokeCylinderEffect& effect = *cylinder;
    for (int draw = 1; draw <= 20; ++draw) effect.draw(*context);
    EXPECT_LT(effect.progress, 1.0f);
    EXPECT_EQ(scene->effectCount(), 0u);
    effect.draw(*context);
    EXPECT_EQ(effect.progress, 1.0f) << "landed on the 21st draw";
    EXPECT_EQ(scene->effectCount(), 60u);
    int draws = 21;
    while (effect.alive && draws < 200) {
        effect.draw(*context);
        ++draws;
    }
    EXPECT_EQ(draws, 54);
    EXPECT_EQ(scene->effectCount(), 60u) << "one burst only";
    scene->drawEffects(*context);  // the puffs' billboards
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneEffects, ACylinderFollowsItsObjectUntilTheObjectIsGone) {
    Shared<Object> ring = document->addRing(false);
    ring->setPosition({-30, 0, 10});
    SmokeCylinderEffect effect(ring, {0, 0, 0}, 0.7f);
    effect.draw(*context);
    EXPECT_EQ(effect.position.x, -30.0f);
    EXPECT_EQ(effect.position.z, 10.0f);
    document->removeObject(ring.get());
    ring.reset();
    for (int draw = 0; draw < 100 && effect.alive; ++draw) effect.draw(*context);
    EXPECT_FALSE(effect.alive);
    EXPECT_TRUE(effect.burst);
    EXPECT_EQ(effect.position.x, -30.0f) << "keeps its last place";
}

TEST_F(SceneEffects, ElectricityIsDrawnSixteenTimes) {
    ElectricityEffect effect({0, 0, 0});
    EXPECT_EQ(effect.points.size(), ElectricityEffect::kPointCount);
    for (const Vec3f& point : effect.points) EXPECT_GE(point.y, 0.0f);
    int draws = 0;
    while (effect.alive && draws < 100) {
        effect.draw(*context);
        ++draws;
        if (draws == 15) {
            EXPECT_GT(effect.life, 0.0f);
        }
    }
    EXPECT_EQ(draws, 16);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneEffects, APuffDecaysByItsVariance) {
    for (float variance : {0.0f, 1.0f}) {
        SmokePuffEffect puff({0, 0, 0});
        puff.decayVariance = variance;
        puff.draw(*context);
        EXPECT_FLOAT_EQ(puff.life, 1.0f - (3.5f - 2.0f * variance) / 30.0f) << variance;
    }
}

TEST_F(SceneEffects, TheSceneRemovesFinishedEffectsAsItDrawsThem) {
    scene->spawnElectricity({0, 0, 0});
    scene->spawnSmokeCylinder(nullptr, {0, 0, 0}, 0.7f);
    for (int frame = 0; frame < 16; ++frame) scene->drawEffects(*context);
    EXPECT_EQ(scene->effectCount(), 1u) << "the electricity is gone, the cylinder still falls";
}

}  // namespace
