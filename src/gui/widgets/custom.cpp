#include "gui/widgets/custom.h"

#include <cmath>
#include <optional>

#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "util/co/watcher.h"

namespace gui {

Custom::Custom(const Shared<Widget>& parent) : Widget(parent) {}

Custom::~Custom() = default;

void Custom::setOnDraw(WatcherMaster& owner, DrawCallable callable) {
    draw_ = {owner.makeWatcher(), std::make_shared<DrawCallable>(std::move(callable))};
}

void Custom::setOnDrawBackground(WatcherMaster& owner, DrawCallable callable) {
    background_ = {owner.makeWatcher(), std::make_shared<DrawCallable>(std::move(callable))};
}

void Custom::setOnTransform(WatcherMaster& owner, TransformCallable callable) {
    transform_ = {owner.makeWatcher(), std::make_shared<TransformCallable>(std::move(callable))};
}

void Custom::trackChildSize() {
    watchChildSize_ = true;
    watchedChildSize_ = {};
}

void Custom::draw(Painter& painter) {
    // Held: a callable may replace its own slot while it runs.
    std::optional<MatrixScope> transform;
    RendererBackend* backend = rendererBackendOf(*this);
    if (transform_.live() && backend) {
        if (const RenderTarget* target = backend->getRenderTarget()) {
            Shared<TransformCallable> callable = transform_.callable;
            transform.emplace(backend->renderer(), (*callable)(painter, *target));
        }
    }
    if (background_.live()) {
        Shared<DrawCallable> callable = background_.callable;
        (*callable)(painter);
    }
    Widget::draw(painter);
    if (draw_.live()) {
        Shared<DrawCallable> callable = draw_.callable;
        (*callable)(painter);
    }
}

void Custom::updateLayout() {
    Widget::updateLayout();
    if (!watchChildSize_ || children.empty()) return;
    const Vec2f size = children.front()->dimensions;
    // NaN never equals itself, so an automatic size always counts as a change.
    if (size.x == watchedChildSize_.x && size.y == watchedChildSize_.y) return;
    watchedChildSize_ = size;
    markDirtyWeak(parent);
}

}  // namespace gui
