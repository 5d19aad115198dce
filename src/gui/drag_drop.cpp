#include "gui/drag_drop.h"

#include <cmath>
#include <vector>

#include "gui/drag_state.h"
#include "gui/event.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "util/co/watcher.h"
#include "util/lerp.h"
#include "util/signal.h"

namespace gui {

namespace {

// The system's move cursor in the window layer's numbering.
constexpr u8 MoveCursor = 7;

Shared<void> holdMoveCursor(Widget& widget) {
    PhysicalWindow* window = widget.getPhysicalWindow();
    NativeWindow* native = window ? window->nativeWindow() : nullptr;
    return native ? native->holdCursor(MoveCursor) : Shared<void>{};
}

// Ends a registration when its last holder (the overlay's layout callable) goes.
struct RegistrationGuard {
    Weak<DropTargetRegistry> registry;
    DropTargetRegistry::Registration registration;

    RegistrationGuard(Weak<DropTargetRegistry> r, DropTargetRegistry::Registration reg)
        : registry(std::move(r)), registration(reg) {}
    ~RegistrationGuard() {
        if (Shared<DropTargetRegistry> r = registry.lock()) r->remove(registration);
    }
    RegistrationGuard(const RegistrationGuard&) = delete;
    RegistrationGuard& operator=(const RegistrationGuard&) = delete;
};

// The pointer listener of the floating copy: follows the pointer, and delivers on release.
bool onPreviewEvent(const Shared<DragState>& state, const Event& event) {
    Custom* preview = state->preview;
    Root* root = preview ? preview->root.get() : nullptr;
    if (!root) return false;
    if (event.kind == EventKind::MouseMove) {
        state->target = root->getMousePos() - state->startMouse + state->sourcePosition;
        preview->invalidate();
        return false;
    }
    if (event.kind != EventKind::MouseUp) return false;
    // Copies first: a callback may register or end targets.
    std::vector<DropCallback> hits;
    forEachDropTargetAt(
        *state, [&hits](const DropTargetRecord& record) { hits.push_back(record.onDrop); }, root->getMousePos());
    for (const DropCallback& onDrop : hits) {
        if (onDrop) onDrop(state->payload);
    }
    preview->scheduleRemoval();
    return true;
}

}  // namespace

// ---- the drag's record ----

DragState::~DragState() {
    if (Shared<Widget> overlay = outline.lock()) overlay->scheduleRemoval();
}

void DragState::step() {
    velocity = (velocity + (target - current) * Pull) * Damping;
    current = current + velocity;
    fade = interpolate(FadeIn, fade, 1.0f);
}

Mat4 DragState::previewModel() const {
    const Vec2f grab{grabFraction.x * size.x, grabFraction.y * size.y};
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    Mat4 model = Mat4::identity();
    Mat4::translate(model, current);
    Mat4::translate(model, grab);
    const float grow = 1.0f + 0.0025f * speed;
    Mat4::scale(model, Vec2f{grow, grow});
    Mat4::rotateZ(model, 0.005f * velocity.x);
    Mat4::translate(model, Vec2f{-grab.x, -grab.y});
    return model;
}

// ---- targets ----

void forEachDropTargetAt(const DragState& state, const std::function<void(const DropTargetRecord&)>& fn,
                         Vec2f point) {
    Root* root = state.preview ? state.preview->root.get() : nullptr;
    if (!root) return;
    forEachDropTarget(*root->dropTargets(), state.type, [&](const DropTargetRecord& record) {
        if (dropTargetHit(record, point)) fn(record);
    });
}

void addDropTarget(DropTargetRequest request) {
    Widget& target = *request.target;
    Shared<Widget> targetRef = target.shared_from_this();
    Root* root = target.root.get();
    if (!root) return;
    const Shared<DropTargetRegistry>& registry = root->dropTargets();

    auto overlay = std::make_shared<Custom>(targetRef);
    overlay->init();
    target.addChild(overlay);

    // The record's callable is copied on every release; the caller's callable stays one.
    auto onDrop = std::make_shared<Func<void(const ojson::Object&)>>(std::move(request.onDrop));
    DropCallback copyable = [onDrop](const ojson::Object& payload) {
        if (*onDrop) (*onDrop)(payload);
    };
    const DropTargetRegistry::Registration registration =
        registry->add(request.type, &target, overlay.get(), request.margins, std::move(copyable));
    auto guard = std::make_shared<RegistrationGuard>(registry, registration);
    overlay->setOnLayout([guard] {});
}

void setDragCursorOnHover(WatcherMaster& owner, Button& handle) {
    auto held = std::make_shared<Shared<void>>();
    handle.setOnHoverEnter(owner, [held, &handle] {
        if (!*held) *held = holdMoveCursor(handle);
    });
    handle.setOnHoverLeave(owner, [held] { held->reset(); });
}

// ---- the drag ----

void startDrag(DragRequest&& request) {
    Widget& source = *request.source;
    Shared<Widget> sourceRef = source.shared_from_this();
    Widget* top = source.getTopWidget();
    if (!top) return;
    Shared<Widget> topRef = top->shared_from_this();
    Root* root = source.root.get();
    if (!root) return;

    const Vec2f sourcePosition = source.getAbsolutePosition();
    const Vec2f size = source.dimensions;
    const Vec2f mouse = root->getMousePos();

    Shared<Custom> preview = makeChild<Custom>(*top);
    preview->setDimensions(size);
    Shared<Buffered> content = makeChild<Buffered>(*preview);
    content->setDimensions(size);
    content->setBuffered(true, true);

    auto state = std::make_shared<DragState>();
    state->preview = preview.get();
    state->cursorGuard = holdMoveCursor(*top);
    state->startMouse = mouse;
    state->sourcePosition = sourcePosition;
    state->grabFraction = {size.x > 0.0f ? (mouse.x - sourcePosition.x) / size.x : 0.0f,
                           size.y > 0.0f ? (mouse.y - sourcePosition.y) / size.y : 0.0f};
    state->size = size;
    state->payload.assign(std::move(request.payload));
    state->source = sourceRef;
    state->type = request.type;
    state->target = sourcePosition;
    state->current = sourcePosition;
    if (request.owner) state->owner = request.owner->makeWatcher();
    if (request.buildPreview) request.buildPreview(*content);

    // The motion, once per tick. A drag whose owner has gone ends instead of floating forever.
    Weak<DragState> weak = state;
    root->onFrame->subscribe(state->watchers, [weak] {
        Shared<DragState> s = weak.lock();
        if (!s || !s->preview) return;
        if (s->owner && !s->owner->isValid()) {
            s->preview->scheduleRemoval();
            return;
        }
        s->step();
        s->preview->invalidate();
    });
    // The listener is the drag's only owner.
    preview->addWatchedListener(state->watchers,
                                [state](const Event& event) { return onPreviewEvent(state, event); });
    installDrawings(state, source);
}

}  // namespace gui
