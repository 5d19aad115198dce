// The object passes of a drawing frame: who is called in which pass and order, hidden groups and
// the free view, edit handles right after the single selected object, the per-object animate
// flag and render record, and effects removed in the pass in which they finish.

#include <gtest/gtest.h>

#include "../dynamic_drawing/drawing_test_support.h"
#include "../dynamic_drawing/stand_in_object.h"
#include "dynamic_drawing/document/player.h"
#include "dynamic_drawing/scene/render_params.h"
#include "dynamic_drawing/scene/scene.h"
#include "dynamic_drawing/scene/scene_clip.h"
#include "dynamic_drawing/scene/scene_effect.h"
#include "dynamic_drawing/scene/view_3d.h"
#include "visual/camera_pose.h"
#include "visual_gl_fixture.h"

namespace {

using dd_test::addStandIn;
using dynamic_drawing::RenderContext;

struct StillClip final : dynamic_drawing::SceneClip {
    double fps() const override { return 30.0; }
    i32 currentFrame() const override { return 30; }
    i32 width() const override { return 960; }
    i32 height() const override { return 540; }
    i32 sourceCurrentFrame() const override { return 30; }
};

struct DrawingPasses : gltest::VisualGl {
    void SetUp() override {
        VisualGl::SetUp();
        dd_test::registerOnce();
        document = std::make_unique<dynamic_drawing::DrawingDocument>(nullptr, MediaID{3});
        scene = std::make_unique<dynamic_drawing::Scene>(*document, clip);
        scene->update(clip);  // one second in
        params = std::make_unique<dynamic_drawing::RenderParams>(*renderer, camera, camera);
        params->showEditHandles = true;
        context = std::make_unique<RenderContext>(RenderContext{*renderer, *params, *shaders, *assets, camera, *scene});
        context->time = scene->time();
    }
    void TearDown() override {
        context.reset();
        scene.reset();
        document.reset();
        VisualGl::TearDown();
    }
    // A stand-in active at one second.
    Shared<dd_test::StandInObject> add(bool world, i32 layer, const char* name) {
        auto object = addStandIn(*document, world, layer, name, &calls);
        object->timeRange().setRange(0.0f, 5.0f);
        return object;
    }
    void runPasses() {
        dynamic_drawing::View3D& view = scene->view();
        view.drawVideoLayer(*context);
        view.drawWorldObjects(*context);
        view.drawScreenObjects(*context);
    }

    StillClip clip;
    CameraPose camera;
    std::vector<std::string> calls;
    uniqptr<dynamic_drawing::DrawingDocument> document;
    uniqptr<dynamic_drawing::Scene> scene;
    uniqptr<dynamic_drawing::RenderParams> params;
    uniqptr<RenderContext> context;
};

TEST_F(DrawingPasses, EachPassCallsItsObjectsInDrawOrder) {
    add(true, 0, "near")->setPosition({-5, 0, 0});
    add(true, 0, "far")->setPosition({-40, 0, 0});
    add(false, 0, "bottom")->setScreenPosition({0.5f, 0.8f});
    add(false, 0, "top")->setScreenPosition({0.5f, 0.1f});
    auto hidden = add(true, 0, "hidden");
    hidden->setGroupName("G");
    document->hideGroup("G");
    add(true, 0, "later")->timeRange().setRange(3.0f, 4.0f);

    runPasses();
    EXPECT_EQ(calls, (std::vector<std::string>{"top:video", "bottom:video", "far:world", "near:world", "top:screen",
                                               "bottom:screen"}));

    calls.clear();
    context->freeView = true;
    runPasses();
    EXPECT_EQ(calls, (std::vector<std::string>{"far:world", "near:world"})) << "a free view has no screen layer";
}

TEST_F(DrawingPasses, ShadowsComeFromActiveShownWorldObjectsOnlyButOffscreenWorkFromAllActive) {
    add(true, 0, "caster");
    add(false, 0, "label");
    add(true, 0, "hidden")->setGroupName("G");
    document->hideGroup("G");
    add(true, 0, "later")->timeRange().setRange(3.0f, 4.0f);
    dynamic_drawing::View3D& view = scene->view();

    view.drawShadowCasters(*context);
    EXPECT_EQ(calls, std::vector<std::string>{}) << "objects are drawn only when asked";
    params->drawObjects = true;
    view.drawShadowCasters(*context);
    EXPECT_EQ(calls, std::vector<std::string>{"caster:shadow"});
    EXPECT_FALSE(context->shadowPass);

    calls.clear();
    view.drawOffscreenViews(*context);
    EXPECT_EQ(calls, (std::vector<std::string>{"caster:offscreen", "label:offscreen", "hidden:offscreen"}));
}

TEST_F(DrawingPasses, EditHandlesFollowTheSingleSelectedObjectOnly) {
    auto world = add(true, 0, "world");
    auto screen = add(false, 0, "screen");
    scene->select(world);
    runPasses();
    EXPECT_EQ(calls, (std::vector<std::string>{"screen:video", "world:world", "world:handles", "screen:screen"}));

    calls.clear();
    scene->select(screen);
    runPasses();
    EXPECT_EQ(calls, (std::vector<std::string>{"screen:video", "world:world", "screen:screen"}))
        << "two selected: no single selected object";

    calls.clear();
    scene->deselect(world.get());
    params->showEditHandles = false;
    runPasses();
    EXPECT_EQ(calls, (std::vector<std::string>{"screen:video", "world:world", "screen:screen"}));
}

TEST_F(DrawingPasses, ALoneSelectedObjectIsDrawnUnanimatedWithItsRecord) {
    auto selected = add(true, 0, "selected");
    auto other = add(true, 0, "other");
    scene->select(selected);
    dynamic_drawing::View3D& view = scene->view();

    // The last object called leaves its values in the context.
    other->setPosition({-1, 0, 0});
    selected->setPosition({-50, 0, 0});
    view.drawWorldObjects(*context);
    EXPECT_TRUE(context->animate) << "other is drawn last and animates";
    EXPECT_EQ(context->renderable, scene->renderableFor(*other));

    selected->setPosition({-1, 0, 0});
    other->setPosition({-50, 0, 0});
    view.drawWorldObjects(*context);
    EXPECT_FALSE(context->animate);
    EXPECT_EQ(context->renderable, scene->renderableFor(*selected));

    scene->setAnimationsEnabled(false);
    selected->setPosition({-50, 0, 0});
    other->setPosition({-1, 0, 0});
    view.drawWorldObjects(*context);
    EXPECT_FALSE(context->animate) << "animations off for every object";
}

TEST_F(DrawingPasses, SmokeFallsOnceInTheHalfSecondBeforeAnObjectAppears) {
    auto object = add(true, 0, "appearing");
    object->setShowupAnim(true);
    object->timeRange().setRange(5.0f, 8.0f);
    add(true, 0, "plain")->timeRange().setRange(5.0f, 8.0f);
    dynamic_drawing::View3D& view = scene->view();
    const std::pair<float, std::size_t> timeToEffects[] = {{4.4f, 0}, {4.5f, 1}, {4.8f, 1}, {5.0f, 1}, {5.2f, 1}};
    for (auto [time, effects] : timeToEffects) {
        context->time = time;
        view.spawnAppearanceEffects(*context);
        EXPECT_EQ(scene->effectCount(), effects) << "at " << time << " s";
    }
}

TEST_F(DrawingPasses, AnObjectFollowingThreePlayersSpawnsThreeCylinders) {
    auto object = add(true, 0, "three");
    object->setShowupAnim(true);
    object->timeRange().setRange(5.0f, 8.0f);
    for (float x : {-10.0f, -20.0f, -30.0f}) {
        Shared<dynamic_drawing::Player> player = document->addPlayer(true);
        player->setPositionAt(30, dynamic_drawing::PlayerPosition{{x, 0, 5}, 1.8f, {0.1f, 0.3f}, {}});
        object->followed.push_back(player.get());
    }
    context->time = 4.9f;
    context->videoFrame = 30;
    scene->view().spawnAppearanceEffects(*context);
    EXPECT_EQ(scene->effectCount(), 3u);
}

struct CountingEffect final : dynamic_drawing::SceneEffect {
    CountingEffect(int lifetime, int& draws) : lifetime(lifetime), draws(draws) {}
    void draw(RenderContext&) override { alive = ++draws < lifetime; }
    int lifetime;
    int& draws;
};

TEST_F(DrawingPasses, AnEffectThatFinishesIsRemovedInThatPass) {
    int oneDraw = 0, threeDraws = 0;
    scene->addEffect(std::make_unique<CountingEffect>(1, oneDraw));
    scene->addEffect(std::make_unique<CountingEffect>(3, threeDraws));
    scene->drawEffects(*context);
    EXPECT_EQ(scene->effectCount(), 1u);
    for (int frame = 0; frame < 4; ++frame) scene->drawEffects(*context);
    EXPECT_EQ(oneDraw, 1);
    EXPECT_EQ(threeDraws, 3);
    EXPECT_EQ(scene->effectCount(), 0u);
}

}  // namespace
