// The track area under a timeline view: the rows' surface with the clip extent band, the editor's
// drawing, the cursor line and the top shadow; the row scrollbar and the horizontal scrollbar
// that mirrors the view's scroll.

#include <algorithm>

#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_clip.h"
#include "cards/timeline/timeline_view.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/rectangle_selection.h"
#include "gui/widgets/scrollbar.h"
#include "util/image/load.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"

struct TimelineArea::Pimpl {
    Shared<gui::Widget> parent;
    Weak<clip::Clip> clip;
    TimelineView* view = nullptr;
    SignalConnection<bool(gui::Event)> listenerRegistration;
    Shared<gui::Custom> surface;
    Shared<gui::Flow> scrollbarColumn;
    Shared<gui::Scrollbar> verticalScrollbar;
    Shared<gui::Scrollbar> horizontalScrollbar;
    i32 showCursorLine = 1;
    Shared<Texture> topShadow;
    float verticalOffset = 0.0f;
    uniqptr<gui::RectangleSelection> selection;
    // The editor's drawing and the watcher of the master it was installed with.
    Func<void(gui::Painter&)> editorDraw;
    Shared<Watcher> editorWatcher;
    // Declared last, destroyed first: the view's scroll subscription and the surface's drawing.
    WatcherMaster watchers;
};

Shared<TimelineArea> TimelineArea::create(const Shared<gui::Widget>& parent, TimelineView& view,
                                          Weak<clip::Clip> clip) {
    return std::make_shared<TimelineArea>(parent, view, std::move(clip));
}

TimelineArea::TimelineArea(const Shared<gui::Widget>& parent, TimelineView& view, Weak<clip::Clip> clip)
    : p_(std::make_unique<Pimpl>()) {
    Pimpl& p = *p_;
    p.parent = parent;
    p.clip = std::move(clip);
    p.view = &view;
    p.surface = gui::makeChild<gui::Custom>(*parent);
    p.surface->setWidthFromParent(0.0f);
    p.surface->setHeightFromParent(0.0f);
    p.surface->setOnDraw(p.watchers, [this](gui::Painter& painter) { draw(painter); });

    p.scrollbarColumn = gui::makeChild<gui::Flow>(*parent);
    p.scrollbarColumn->setAlignHoriz(gui::AlignHoriz::Right);
    p.scrollbarColumn->setWidthFromParent(0.0f);
    p.scrollbarColumn->setHeightFromParent(0.0f);
    p.verticalScrollbar = gui::makeChild<gui::Scrollbar>(*p.scrollbarColumn);
    p.verticalScrollbar->setVertical();
    p.verticalScrollbar->setDimensions({16.0f, 0.0f});
    p.verticalScrollbar->setHeightFromParent(0.0f);
    p.verticalScrollbar->setOnChange([this](float value) {
        if (p_->view) setVerticalOffset(true, -value * 1000.0f);
    });

    p.horizontalScrollbar = gui::makeChild<gui::Scrollbar>(*parent);
    p.horizontalScrollbar->setHorizontal();
    p.horizontalScrollbar->setHandleSize(0.075f);
    p.horizontalScrollbar->setOnLayout([this] {
        const Vec2f size = p_->parent->dimensions;
        p_->horizontalScrollbar->setRect({0.0f, size.y - 16.0f}, {size.x, 16.0f});
    });
    p.horizontalScrollbar->setOnChange([this](float value) { onHorizontalScrollbarChanged(value); });

    view.scrollSignal.subscribe(p.watchers, [this] { syncHorizontalScrollbar(); });
    syncHorizontalScrollbar();
    view.attachArea(this);
}

TimelineArea::~TimelineArea() {
    Pimpl& p = *p_;
    p.watchers.cancelAll();
    p.listenerRegistration.disconnect();
    if (p.view) p.view->detachArea(this);
    if (p.selection) p.selection->detach();
}

void TimelineArea::forgetView() { p_->view = nullptr; }

gui::Widget& TimelineArea::widget() const { return *p_->parent; }
TimelineView* TimelineArea::view() const { return p_->view; }
Shared<clip::Clip> TimelineArea::clip() const { return p_->clip.lock(); }

std::optional<float> TimelineArea::clipFps() const {
    if (auto timing = timeline_clip::timing(p_->clip)) return timing->fps;
    return std::nullopt;
}

float TimelineArea::verticalOffset() const { return p_->verticalOffset; }

void TimelineArea::setVerticalOffset(bool notify, float y) {
    p_->verticalOffset = std::min(0.0f, y);
    p_->verticalScrollbar->setPosition(-p_->verticalOffset / 1000.0f, false);
    if (notify) verticalScrollSignal.emit();
}

void TimelineArea::setScrollbarsVisible(bool visible) {
    p_->verticalScrollbar->setVisible(visible);
    p_->horizontalScrollbar->setVisible(visible);
}

void TimelineArea::setShowCursorLine(i32 show) { p_->showCursorLine = show; }

void TimelineArea::addListener(Func<bool(const gui::Event&)> listener) {
    p_->surface->addListener(p_->listenerRegistration, std::move(listener));
}

void TimelineArea::setOnLayout(Func<void()> callable) { p_->surface->setOnLayout(std::move(callable)); }

void TimelineArea::setOnDraw(WatcherMaster& owner, Func<void(gui::Painter&)> draw) {
    p_->editorDraw = std::move(draw);
    p_->editorWatcher = owner.makeWatcher();
}

gui::RectangleSelection& TimelineArea::selection() {
    if (!p_->selection) {
        p_->selection = std::make_unique<gui::RectangleSelection>();
        gui::createRectangleSelection(*p_->selection, *p_->parent);
    }
    return *p_->selection;
}

TimelineEdgeProximity TimelineArea::edgeProximity() const {
    const gui::Root* root = p_->parent->root.get();
    if (!root) return {};
    const Vec2f at = root->getMousePos();
    const Vec2f origin = p_->parent->getAbsolutePosition();
    const Vec2f size = p_->parent->dimensions;
    if (at.x < origin.x || at.x > origin.x + size.x || at.y < origin.y || at.y > origin.y + size.y) return {};
    return {at.x<origin.x + 0.05f * size.x, at.x> origin.x + 0.95f * size.x,
            at.y<origin.y + 0.05f * size.y, at.y> origin.y + 0.95f * size.y};
}

u32 TimelineArea::edgeZones() const {
    const TimelineEdgeProximity near = edgeProximity();
    return (near.left ? EdgeLeft : 0u) | (near.right ? EdgeRight : 0u) | (near.top ? EdgeTop : 0u) |
           (near.bottom ? EdgeBottom : 0u);
}

gui::Scrollbar& TimelineArea::horizontalScrollbar() const { return *p_->horizontalScrollbar; }
gui::Scrollbar& TimelineArea::verticalScrollbar() const { return *p_->verticalScrollbar; }
gui::Custom& TimelineArea::surface() const { return *p_->surface; }

void TimelineArea::syncHorizontalScrollbar() {
    TimelineView* view = p_->view;
    if (!view) return;
    const float rest = static_cast<float>(view->frameCount()) - view->visibleFrames();
    float value = 0.0f;
    if (rest >= 0.0f) {
        value = rest > 0.0f ? view->scrollPosition() / rest : 0.0f;
    } else {
        value = view->scrollPosition() < 0.0f ? 0.0f : 1.0f;
    }
    p_->horizontalScrollbar->setPosition(value, false);
}

void TimelineArea::onHorizontalScrollbarChanged(float value) {
    TimelineView* view = p_->view;
    if (!view) return;
    const float rest = static_cast<float>(view->frameCount()) - view->visibleFrames();
    if (rest >= 0.0f) {
        view->setScroll(value * rest);
    } else {
        view->setScroll(value > 0.5f ? 0.0f : rest);
    }
}

void TimelineArea::draw(gui::Painter& painter) {
    Pimpl& p = *p_;
    TimelineView* view = p.view;
    if (!p.editorWatcher || !p.editorWatcher->isValid() || !view) return;
    gui::RendererBackend* backend = gui::rendererBackendOf(*p.surface);
    const Vec2f origin = painter.currentTransform();
    const float w = p.parent->dimensions.x;
    const float h = p.parent->dimensions.y;
    if (backend) {
        const float x0 = view->timeToPixel(0.0f);
        const float x1 = view->timeToPixel(view->durationSeconds().first);
        backend->fillRect({1, 1, 1, 0.06f}, {origin.x + x0, origin.y}, {x1 - x0, h});
        backend->fillRect({0, 0, 0, 1}, {origin.x + x0, origin.y}, {2.0f, h});
        backend->fillRect({0, 0, 0, 1}, {origin.x + x1, origin.y}, {2.0f, h});
    }
    if (p.editorDraw) p.editorDraw(painter);
    if (!backend) return;
    if (p.showCursorLine != 0) {
        backend->fillRect({1, 1, 0, 1}, {origin.x + view->cursorPixel() - 1.0f, origin.y}, {2.0f, h});
    }
    if (p.verticalOffset < 0.0f) {
        if (!p.topShadow) {
            if (TextureCache* cache = p.parent->root ? p.parent->root->textureCache() : nullptr) {
                p.topShadow = cache->get(ImageSource{"gui/gradient_top.webp", false}, TextureFilter::Linear, false, 0);
            }
        }
        if (p.topShadow) backend->renderer().drawTexture(*p.topShadow, {origin.x, origin.y - 1.0f}, {w, 24.0f});
    }
}
