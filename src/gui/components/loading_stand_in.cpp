#include "gui/components/loading_stand_in.h"

#include <cmath>
#include <numbers>

#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/signal.h"

namespace gui {

namespace {

constexpr int kDots = 8;
constexpr u32 kTicksPerTurn = 60;

}  // namespace

LoadingStandIn::LoadingStandIn(const Shared<Widget>& parent) : Widget(parent) {}

LoadingStandIn::~LoadingStandIn() = default;

void LoadingStandIn::startAnimation() {
    Root* r = root.get();
    if (!r || !r->onFrame || tick_) return;
    tick_ = std::make_unique<SignalConnection<>>();
    r->onFrame->connect(*tick_, [this] { invalidate(); });
}

bool LoadingStandIn::isAnimating() const { return tick_ && tick_->isConnected(); }

void LoadingStandIn::draw(Painter& painter) {
    drawBackground(painter);
    const Root* r = root.get();
    if (DrawBackend* backend = r ? r->drawBackend() : nullptr) {
        const Vec2f centre = painter.currentTransform() + dimensions * 0.5f;
        const float radius = std::min(dimensions.x, dimensions.y) * 0.5f;
        const float dot = radius * 0.28f;
        const u32 phase = (r->frameCounter() % kTicksPerTurn) * kDots / kTicksPerTurn;
        for (int i = 0; i < kDots; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDots;
            const Vec2f at = centre + Vec2f{std::sin(angle), -std::cos(angle)} * (radius - dot * 0.5f);
            // The leading dot is brightest, the ones behind it fade.
            const int behind = (static_cast<int>(phase) - i + kDots) % kDots;
            Vec4f c = color;
            c.w *= 1.0f - static_cast<float>(behind) / kDots * 0.85f;
            backend->fillRoundedRect(c, at - Vec2f{dot, dot} * 0.5f, {dot, dot}, dot * 0.5f);
        }
    }
    drawChildren(painter);
}

}  // namespace gui
