#include "app/shell/splash_logo.h"

#include <cstdlib>
#include <memory>

#include "app/shell/splash_logo_shader.h"
#include "gui/layout/layout_textures.h"
#include "gui/native_window.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "util/audio/audio.h"
#include "util/image/load.h"
#include "util/log.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"

namespace app {

namespace {

constexpr const char* kIcon = "icon.webp";
constexpr const char* kSnowflake = "icons/snowflake.webp";
constexpr const char* kShine = "icons/shine.webp";

Shared<Texture> archiveTexture(gui::Root* root, const char* path, bool mipmaps) {
    TextureCache* cache = root ? root->textureCache() : nullptr;
    if (!cache) return nullptr;
    return cache->get(ImageSource{path, false}, TextureFilter::Linear, mipmaps, 0);
}

}  // namespace

SplashLogo::SplashLogo(const Weak<gui::Widget>& parent, SplashLogoEnvironment environment)
    : environment_(std::move(environment)), parent_(parent), timer_(environment_.clock) {
    Shared<gui::Widget> container = parent.lock();
    if (!container) throw std::bad_weak_ptr();
    image_ = gui::makeChild<gui::Image>(*container);

    if (gui::RendererBackend* backend = gui::rendererBackendOf(*image_)) {
        renderer_ = &backend->renderer();
        framebuffer_ = std::make_unique<Framebuffer>(*renderer_);
        try {
            shader_ = std::make_unique<SplashShader>(*renderer_);
        } catch (...) {
            // No destructor runs for a logo that failed: the container must not keep its image.
            image_->removeFromParent();
            throw;
        }
    }
    timer_.setRate(TicksPerSecond);
    icon_ = archiveTexture(root(), kIcon, true);

    gui::Root* r = root();
    if (!r || r->animationsDisabled()) {
        splashRunState().zoom.zoom = 0.0f;
    } else {
        r->onFrame->connect(tickConnection_, [this] { tick(); });
        playStartupSound();
    }

    image_->setOnLayout([this] {
        if (Shared<gui::Widget> container = parent_.lock()) image_->setDimensions(container->dimensions);
        render();
    });
    render();
}

SplashLogo::~SplashLogo() {
    tickConnection_.disconnect();
    if (startupVoice_ && environment_.audio) environment_.audio->stopVoice(*startupVoice_);
    image_->onLayout = nullptr;
    image_->setFramebuffer(nullptr);
    image_->removeFromParent();
    image_.reset();
}

gui::Root* SplashLogo::root() const { return image_ ? image_->root.get() : nullptr; }

bool SplashLogo::windowFocused() {
    if (environment_.windowFocused) return environment_.windowFocused();
    gui::Root* r = root();
    gui::NativeWindow* window = r ? r->nativeWindow() : nullptr;
    return !window || window->hasInputFocus();
}

int SplashLogo::roll() { return environment_.random ? environment_.random() : std::rand(); }

void SplashLogo::playStartupSound() {
    SplashRunState& run = splashRunState();
    if (run.startupSoundPlayed || !environment_.audio) return;
    run.startupSoundPlayed = true;
    startupVoice_ = environment_.audio->playSound(SoundKind::startup);
}

void SplashLogo::tick() {
    if (!windowFocused()) return;
    if (!timer_.update(MaxCatchUpTicks)) return;
    SplashRunState& run = splashRunState();
    run.zoom.decay(timer_.getTickCount());

    // The snow waits for the picture's first size: flakes spread over a width of 0 / 0 would
    // never leave it and pile up for good.
    const Vec2f size = image_->dimensions;
    if (size.x > 0.0f && size.y > 0.0f) {
        const float aspect = size.x / size.y;
        auto dice = [this] { return roll(); };
        if (!snow_.decided) {
            const Date today = environment_.today ? environment_.today() : Date::today();
            // Starts with flakes already spread over the picture rather than an empty sky.
            if (snow_.decide(today.month, today.day)) {
                for (int i = 0; i < SplashSnow::WarmUpSteps; ++i) stepSnow(flakes_, aspect, dice);
            }
        }
        if (snow_.enabled) stepSnow(flakes_, aspect, dice);
    }

    render();
    run.clock.advance();
}

void SplashLogo::render() {
    if (!renderer_ || !image_ || !gui::hasPicture(icon_)) return;
    const float scale = image_->getScale();
    const float w = image_->dimensions.x * scale;
    const float h = image_->dimensions.y * scale;
    if (!isSplashRenderable(w, h)) return;

    gui::Root* r = root();
    gui::NativeWindow* window = r ? r->nativeWindow() : nullptr;
    const u32 divisor = splashResolutionDivisor(window ? window->pixelSize().y : 0, r && r->powersave());
    if (r) {
        const gui::Widget* top = image_->getTopWidget();
        mouseShift_ = easeMouseShift(mouseShift_, r->getMousePos(), top ? top->dimensions : Vec2f{});
    }

    Renderer& renderer = *renderer_;
    const auto width = static_cast<u32>(w / static_cast<float>(divisor));
    const auto height = static_cast<u32>(h / static_cast<float>(divisor));
    framebuffer_->resize({width, height}, FramebufferFormat::Rgba, TextureFilter::Linear, false, false);
    if (!framebuffer_->isCreated()) return;
    const float aspect = w / h;
    {
        // The picture may be rendered from inside a window's draw: its clip must not cut it.
        StateGuard scissor = renderer.pushScissorTest(false);
        StateGuard viewport = renderer.pushViewport(0, 0, static_cast<i32>(width), static_cast<i32>(height));
        StateGuard target = renderer.pushFramebufferAndClear(*framebuffer_, true, false, {0.0f, 0.0f, 0.0f, 0.0f});
        gui::MatrixScope projection(renderer, Mat4::ortho(0.0f, aspect, 0.0f, 1.0f));
        {
            // The shader writes the whole picture, alpha included.
            StateGuard replace = renderer.pushBlendReplace();
            const bool still = r && r->animationsDisabled();
            const SplashRunState& run = splashRunState();
            shader_->use({aspect, run.zoom.zoom, run.clock.shaderTime(still), mouseShift_});
            icon_->bind(0);
            renderer.drawQuadWithProgram(shader_->program(), {0.0f, 0.0f}, {aspect, 1.0f});
        }
        if (snow_.enabled) drawFlakes(renderer);
    }
    image_->setFramebuffer(framebuffer_.get(), TextureFilter::Linear);
}

void SplashLogo::drawFlakes(Renderer& renderer) {
    if (!snowflake_) snowflake_ = archiveTexture(root(), kSnowflake, true);
    if (!shine_) shine_ = archiveTexture(root(), kShine, false);
    StateGuard blend = renderer.pushBlendAlpha();
    const Vec2f centre{0.5f, 0.5f};
    for (const SplashFlake& f : flakes_) {
        const Vec2f at{f.x, f.y};
        if (gui::hasPicture(shine_)) {
            renderer.drawTextureTintedRotated(*shine_, {1, 1, 1, 0.15f}, at, {12 * f.size, 12 * f.size}, centre, 0.0f);
            renderer.drawTextureTintedRotated(*shine_, {1, 1, 1, 0.5f}, at, {2 * f.size, 2 * f.size}, centre, 0.0f);
        }
        if (gui::hasPicture(snowflake_)) renderer.drawTextureRotated(*snowflake_, at, {f.size, f.size}, centre, f.angle);
    }
}

}  // namespace app
