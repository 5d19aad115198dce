#pragma once
// A drawing frame to test against: a synthetic video frame rendered from a known camera (green
// pitch, white lines, a red "player" disc on the ground), a document seen through that camera,
// and stand-in objects that draw a ground zone through the keyed ground program, a billboard
// with its shadow caster, and a screen label. Shared by the scene's and the object kinds' tests.

#include <functional>
#include <string>
#include <vector>

#include "../dynamic_drawing/drawing_test_support.h"
#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/scene/billboard.h"
#include "dynamic_drawing/scene/render_params.h"
#include "dynamic_drawing/scene/scene.h"
#include "dynamic_drawing/scene/scene_clip.h"
#include "util/render/texture.h"
#include "visual/camera_pose.h"
#include "visual/drawing_programs.h"
#include "visual_gl_fixture.h"

namespace dd_test {

inline constexpr int kFrameWidth = 960, kFrameHeight = 540;
inline constexpr Vec4f kGrass{0.3f, 0.65f, 0.25f, 1.0f};
// Where the red player stands on the ground, and the disc's diameter in metres.
inline constexpr Vec3f kPlayerAt{-45.0f, 0.0f, 30.0f};
inline constexpr float kPlayerDiameter = 4.0f;

struct FixedClip final : dynamic_drawing::SceneClip {
    double fps() const override { return 30.0; }
    i32 currentFrame() const override { return frame; }
    i32 width() const override { return kFrameWidth; }
    i32 height() const override { return kFrameHeight; }
    i32 sourceCurrentFrame() const override { return frame; }
    i32 frame = 30;
};

// The camera the video was filmed with: behind the near touchline, looking over the pitch.
inline CameraPose fixturePose() {
    CameraPose pose;
    pose.setPosition({-52.5f, 25.0f, -20.0f});
    pose.setLookAt({-52.5f, 0.0f, 30.0f});
    pose.setFov(0.9f);
    pose.setAspectRatio(static_cast<float>(kFrameWidth) / kFrameHeight);
    return pose;
}

// Lays the renderer's 2-D unit square on the ground: (x, y) becomes the world point (x, 0, y).
inline Mat4 groundPlane() {
    Mat4 m = Mat4::identity();
    m.m[5] = 0, m.m[6] = 1;   // y → z
    m.m[9] = 1, m.m[10] = 0;  // z → y
    return m;
}

// Draws the video frame into the bound target through the pose: rows top-down, as the scene's
// projections lay them out.
inline void drawSyntheticFrame(Renderer& renderer, const CameraPose& pose) {
    const Mat4 projectionView = Mat4::multiply(pose.projectionMatrix(1.0f, 3500.0f), pose.viewMatrix());
    renderer.clear({0.15f, 0.2f, 0.3f, 1.0f});
    renderer.pushMatrix(Mat4::multiply(projectionView, groundPlane()));
    renderer.drawRect(kGrass, {-115, -10}, {125, 88});
    const Vec4f line{1, 1, 1, 1};
    for (float z : {0.0f, 68.0f}) renderer.drawRect(line, {-105, z - 0.15f}, {105, 0.3f});
    for (float x : {-105.0f, -52.5f, 0.0f}) renderer.drawRect(line, {x - 0.15f, 0}, {0.3f, 68});
    renderer.drawCircle({kPlayerAt.x, kPlayerAt.z}, kPlayerDiameter, {1, 0, 0, 1}, 0.02f);
    renderer.popMatrix();
}

// A stand-in drawing object. Ground: a coloured zone through the keyed ground program. Billboard:
// a camera-facing sprite with an upright shadow caster. Label: a box on the screen layer.
class FixtureObject final : public dynamic_drawing::Object {
public:
    enum class Look { ground, billboard, label };

    FixtureObject(dynamic_drawing::DrawingDocument& document, Look look, std::vector<std::string>* calls)
        : Object(document), look_(look), calls_(calls) {
        capabilities_.world_position = look != Look::label;
        capabilities_.screen_position = capabilities_.screen_space = look == Look::label;
    }
    dynamic_drawing::ObjectKind kind() const override { return dynamic_drawing::ObjectKind::ring; }
    const dynamic_drawing::ObjectCapabilities& capabilities() const override { return capabilities_; }

    // World: the ground zone's corner or the billboard's foot. Label: its top-left on the screen.
    Vec3f at{-50.0f, 0.0f, 25.0f};
    Vec2f size{10.0f, 10.0f};
    Vec4f color{0.2f, 0.4f, 1.0f, 0.85f};
    // What the background looked like to the video layer pass, at the player disc.
    std::function<void(dynamic_drawing::RenderContext&)> onFrameEffect;

    void drawFrameEffect(dynamic_drawing::RenderContext& context) override {
        record("video");
        if (onFrameEffect) onFrameEffect(context);
    }
    void drawShadow(dynamic_drawing::RenderContext& context) override {
        record("shadow");
        if (look_ != Look::billboard) return;
        dynamic_drawing::PlainProgram& program = context.shaders.shadow();
        program.program.use();
        program.program.setUniformMat4(uprightQuad());
        context.shaders.groundQuad.draw();
    }
    void drawWorld(dynamic_drawing::RenderContext& context) override {
        record("world");
        Shared<Texture> white = context.assets.whiteTexture();
        if (look_ == Look::ground) {
            white->bind(0);
            dynamic_drawing::ColorProgram& program = context.shaders.coloredMask3d();
            program.program.use();
            program.program.setUniformVec4(program.color, color);
            Mat4 model = Mat4::identity();
            Mat4::translate(model, Vec3f{at.x, 0.02f, at.z});
            Mat4::scale(model, Vec3f{size.x, 1.0f, size.y});
            program.program.setUniformMat4(model);
            context.shaders.groundQuad.draw();
        } else if (look_ == Look::billboard) {
            dynamic_drawing::drawBillboard(context, *white, color, {at.x, at.y + size.y / 2, at.z}, size);
        }
    }
    void drawScreen(dynamic_drawing::RenderContext& context) override {
        record("screen");
        context.renderer.drawRect({0, 0, 0, 0.8f}, {at.x, at.y}, size);
        context.renderer.drawRect(color, {at.x + 0.01f, at.y + 0.01f}, {size.x - 0.02f, size.y - 0.02f});
    }

private:
    // The billboard's sprite stood up across x at its foot: what the sun sees of it.
    Mat4 uprightQuad() const {
        Mat4 m = Mat4::identity();
        m.m[0] = size.x;
        m.m[5] = 0, m.m[6] = 0;
        m.m[8] = 0, m.m[9] = size.y, m.m[10] = 0;
        m.m[12] = at.x - size.x / 2, m.m[13] = at.y, m.m[14] = at.z;
        return m;
    }
    void record(const char* pass) {
        if (calls_)
            calls_->push_back(std::string(look_ == Look::ground      ? "ground"
                                          : look_ == Look::billboard ? "billboard"
                                                                     : "label") +
                              ":" + pass);
    }
    dynamic_drawing::ObjectCapabilities capabilities_;
    Look look_;
    std::vector<std::string>* calls_;
};

// Appends a fixture object in the place of a ring the document made; active from 0 to 10 s.
inline Shared<FixtureObject> addFixtureObject(dynamic_drawing::DrawingDocument& document, FixtureObject::Look look,
                                              std::vector<std::string>* calls = nullptr) {
    document.addRing(false);
    auto object = std::make_shared<FixtureObject>(document, look, calls);
    object->timeRange().setRange(0.0f, 10.0f);
    document.objectRef(document.objectCount() - 1) = object;
    return object;
}

// The video frame, the document with a ground zone over the player, a billboard and a label, its
// scene at one second, and a request that draws objects into a 960 × 540 target.
struct DrawingSceneFixture : gltest::VisualGl {
    void SetUp() override {
        VisualGl::SetUp();
        registerOnce();
        document = std::make_unique<dynamic_drawing::DrawingDocument>(nullptr, MediaID{11});
        document->shadowManager().sunElevation().value = 0.6f;
        document->shadowManager().sunAngle().value = 2.4f;
        document->shadowManager().shadowIntensity().value = 0.6f;
        scene = std::make_unique<dynamic_drawing::Scene>(*document, clip);
        scene->update(clip);
        frame = std::make_unique<gltest::Canvas>(*renderer, kFrameWidth, kFrameHeight);
        drawSyntheticFrame(*renderer, camera);
        target = std::make_unique<gltest::Canvas>(*renderer, kFrameWidth, kFrameHeight);
        params = std::make_unique<dynamic_drawing::RenderParams>(*renderer, camera, camera);
        params->shaders = shaders.get();
        params->assets = assets.get();
        params->target = &target->framebuffer();
        params->videoFrame = &frame->framebuffer();
        params->drawObjects = true;
    }
    void TearDown() override {
        params.reset();
        target.reset();
        frame.reset();
        // Objects unregister from the document's animation context as they go.
        ground.reset(), billboard.reset(), label.reset();
        scene.reset();
        document.reset();
        VisualGl::TearDown();
    }
    void addFixtureObjects() {
        ground = addFixtureObject(*document, FixtureObject::Look::ground, &calls);
        billboard = addFixtureObject(*document, FixtureObject::Look::billboard, &calls);
        billboard->at = {-60.0f, 0.0f, 20.0f};
        billboard->size = {3.0f, 6.0f};
        billboard->color = {1.0f, 0.85f, 0.1f, 1.0f};
        label = addFixtureObject(*document, FixtureObject::Look::label, &calls);
        label->at = {0.1f, 0.1f, 0.0f};
        label->size = {0.4f, 0.1f};
        label->color = {1, 1, 1, 1};
    }

    FixedClip clip;
    CameraPose camera = fixturePose();
    std::vector<std::string> calls;
    uniqptr<dynamic_drawing::DrawingDocument> document;
    uniqptr<dynamic_drawing::Scene> scene;
    uniqptr<gltest::Canvas> frame;
    uniqptr<gltest::Canvas> target;
    uniqptr<dynamic_drawing::RenderParams> params;
    Shared<FixtureObject> ground, billboard, label;
};

}  // namespace dd_test
