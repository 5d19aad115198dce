// Time per 960 × 540 drawing frame on the offscreen GL driver: an empty scene, with the shadow
// pass drawing casters, with the keying mask's noise check read back every frame, and with ten
// ground objects, each against a plain blit of the same video frame in the same run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/objects/render_context.h"
#include "dynamic_drawing/registration.h"
#include "dynamic_drawing/scene/render_params.h"
#include "dynamic_drawing/scene/scene.h"
#include "dynamic_drawing/scene/scene_clip.h"
#include "support/test_paths.h"
#include "timing_reporter.h"
#include "util/programdata/program_data.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/sdl/video.h"
#include "util/sdl/window.h"
#include "visual/asset_manager.h"
#include "visual/camera_pose.h"
#include "visual/drawing_programs.h"
#include "visual/drawing_shaders.h"

namespace {

constexpr int Width = 960, Height = 540;

struct Clip final : dynamic_drawing::SceneClip {
    double fps() const override { return 30.0; }
    i32 currentFrame() const override { return 30; }
    i32 width() const override { return Width; }
    i32 height() const override { return Height; }
    i32 sourceCurrentFrame() const override { return 30; }
};

// A ground square that casts its shadow: the cost of a typical world object.
class GroundSquare final : public dynamic_drawing::Object {
public:
    GroundSquare(dynamic_drawing::DrawingDocument& document, Vec3f at) : Object(document), at_(at) {
        capabilities_.world_position = true;
    }
    dynamic_drawing::ObjectKind kind() const override { return dynamic_drawing::ObjectKind::ring; }
    const dynamic_drawing::ObjectCapabilities& capabilities() const override { return capabilities_; }
    void drawShadow(dynamic_drawing::RenderContext& context) override {
        context.shaders.shadow().program.use();
        context.shaders.shadow().program.setUniformMat4(model(2.0f));
        context.shaders.groundQuad.draw();
    }
    void drawWorld(dynamic_drawing::RenderContext& context) override {
        context.assets.whiteTexture()->bind(0);
        dynamic_drawing::ColorProgram& program = context.shaders.coloredMask3d();
        program.program.use();
        program.program.setUniformVec4(program.color, {0.2f, 0.4f, 1.0f, 0.8f});
        program.program.setUniformMat4(model(0.02f));
        context.shaders.groundQuad.draw();
    }

private:
    Mat4 model(float height) const {
        Mat4 m = Mat4::identity();
        Mat4::translate(m, Vec3f{at_.x, height, at_.z});
        Mat4::scale(m, Vec3f{4.0f, 1.0f, 4.0f});
        return m;
    }
    dynamic_drawing::ObjectCapabilities capabilities_;
    Vec3f at_;
};

struct Frame {
    Frame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!sdl::isVideoInitialized()) sdl::initVideo();
        if (!ProgramData::isOpen()) ProgramData::initFromFile(test_paths::builtProgramdata());
        WindowSettings settings;
        settings.title = "bench";
        settings.width = 64;
        settings.height = 64;
        settings.hasSize = true;
        settings.hidden = true;
        window = Window::create(settings);
        renderer = std::make_unique<Renderer>(*window);
        assets = std::make_unique<visual::AssetManager>(*renderer);
        shaders = std::make_unique<dynamic_drawing::Shaders>(*assets, *renderer);
        dynamic_drawing::registerLibrary();
        document = std::make_unique<dynamic_drawing::DrawingDocument>(nullptr, MediaID{1});
        document->shadowManager().sunElevation().value = 0.7f;
        scene = std::make_unique<dynamic_drawing::Scene>(*document, clip);
        scene->update(clip);

        camera.setPosition({-52.5f, 25.0f, -20.0f});
        camera.setLookAt({-52.5f, 0.0f, 30.0f});
        camera.setAspectRatio(static_cast<float>(Width) / Height);
        video = std::make_unique<Framebuffer>(*renderer);
        target = std::make_unique<Framebuffer>(*renderer);
        for (Framebuffer* fb : {video.get(), target.get()}) fb->resize({Width, Height}, 4, 2, false, false);
        // Grass with a red disc: keyed and unkeyed pixels.
        {
            StateGuard bound = renderer->pushFramebuffer(video.get());
            StateGuard viewport = renderer->pushViewport(0, 0, Width, Height);
            renderer->pushMatrix(Mat4::ortho(0, Width, Height, 0));
            renderer->drawRect({0.3f, 0.65f, 0.25f, 1}, {0, 0}, {Width, Height});
            renderer->drawCircle({Width / 2.0f, Height / 2.0f}, 80, {1, 0, 0, 1}, 0.02f);
            renderer->popMatrix();
        }
        params = std::make_unique<dynamic_drawing::RenderParams>(*renderer, camera, camera);
        params->shaders = shaders.get();
        params->assets = assets.get();
        params->target = target.get();
    }
    ~Frame() {
        params.reset();
        objects.clear();
        scene.reset();
        document.reset();
        video.reset();
        target.reset();
        shaders.reset();
        assets.reset();
        renderer.reset();
        window.reset();
    }
    void addObjects(int count) {
        for (int i = 0; i < count; ++i) {
            document->addRing(false);
            auto object = std::make_shared<GroundSquare>(*document, Vec3f{-90.0f + 8.0f * i, 0, 20.0f + 2.0f * i});
            object->timeRange().setRange(0.0f, 10.0f);
            document->objectRef(document->objectCount() - 1) = object;
            objects.push_back(object);
        }
    }
    // Waits for the GPU so that each iteration pays for its own frame.
    void finish() {
        u8 r, g, b;
        renderer->readPixel(0, 0, r, g, b);
        benchmark::DoNotOptimize(r);
    }

    Clip clip;
    CameraPose camera;
    uniqptr<Window> window;
    uniqptr<Renderer> renderer;
    uniqptr<visual::AssetManager> assets;
    uniqptr<dynamic_drawing::Shaders> shaders;
    uniqptr<dynamic_drawing::DrawingDocument> document;
    uniqptr<dynamic_drawing::Scene> scene;
    uniqptr<Framebuffer> video, target;
    uniqptr<dynamic_drawing::RenderParams> params;
    std::vector<Shared<GroundSquare>> objects;
};

Frame* frame = nullptr;

// The reference: the video frame copied onto the target, nothing else.
void PlainBlit(benchmark::State& state) {
    Frame& f = *frame;
    for (auto _ : state) {
        f.renderer->blitFramebuffer(*f.video, f.target.get(), {Width, Height}, false);
        f.finish();
    }
}

void renderFrames(benchmark::State& state) {
    Frame& f = *frame;
    f.params->videoFrame = f.video.get();
    for (auto _ : state) {
        f.scene->render(*f.params);
        f.finish();
    }
}

void EmptyScene(benchmark::State& state) {
    frame->params->drawObjects = false;
    renderFrames(state);
}

void WithShadows(benchmark::State& state) {
    frame->params->drawObjects = true;
    renderFrames(state);
}

void WithKeyingCheck(benchmark::State& state) {
    frame->params->drawObjects = false;
    frame->scene->keyingNoiseCheck = true;
    Frame& f = *frame;
    f.params->videoFrame = f.video.get();
    for (auto _ : state) {
        f.scene->keyingNoiseRecheck = true;  // a verdict, read back, every frame
        f.scene->render(*f.params);
        f.finish();
    }
    frame->scene->keyingNoiseCheck = false;
}

void TenObjects(benchmark::State& state) {
    frame->params->drawObjects = true;
    renderFrames(state);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Frame made;
    frame = &made;
    auto run = [](const char* name, void (*body)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
    };
    // Shadows: one caster; ten objects are added after it has run.
    made.addObjects(1);
    run("Frame/plain_blit", PlainBlit);
    run("Frame/empty_scene", EmptyScene);
    run("Frame/keying_check", WithKeyingCheck);
    run("Frame/with_shadows", WithShadows);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    made.addObjects(9);
    benchmark::ClearRegisteredBenchmarks();
    run("Frame/ten_objects", TenObjects);
    run("Frame/plain_blit_again", PlainBlit);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"empty scene / plain blit", "Frame/empty_scene/iterations:40/real_time",
         "Frame/plain_blit/iterations:40/real_time"},
        {"keying noise check / plain blit", "Frame/keying_check/iterations:40/real_time",
         "Frame/plain_blit/iterations:40/real_time"},
        {"one shadow caster / plain blit", "Frame/with_shadows/iterations:40/real_time",
         "Frame/plain_blit/iterations:40/real_time"},
        {"ten objects / plain blit", "Frame/ten_objects/iterations:40/real_time",
         "Frame/plain_blit_again/iterations:40/real_time"},
    };
    printRatios(reporter, "Ratio (time per 960 x 540 frame; below 1 is faster)", lines);
    benchmark::Shutdown();
    return 0;
}
