#include "gui/widgets/loading_handler.h"

#include <fmt/format.h>

#include "gui/draw_backend.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/loading.h"

namespace gui {

namespace {

constexpr float FadeOutSeconds = 0.4f;

// The overlay's backdrop going from its darkness and blur at the close down to nothing.
class LoadingFadeOut final : public Widget {
public:
    LoadingFadeOut(const Shared<Widget>& parent, float startFade) : Widget(parent), startFade_(startFade) {}
    WidgetType getType() const override { return WidgetType::Custom; }

    void draw(Painter& painter) override {
        Root* r = root.get();
        DrawBackend* backend = r ? r->drawBackend() : nullptr;
        if (!backend) return;
        const float c = (1.0f - remaining) * (1.0f - startFade_) + startFade_;
        const Vec2f p = painter.currentTransform();
        const int radius = static_cast<int>(32.0f * (1.0f - c));
        if (radius > 0 && !r->powersave()) backend->blurBackground(p, dimensions, static_cast<float>(radius), *this);
        backend->fillRect({0.0f, 0.0f, 0.0f, 0.8f - 0.8f * c}, p, dimensions);
    }

    float remaining = 1.0f;

private:
    float startFade_;
};

// The click of "CANCEL": the task's own callable while its watcher lives.
struct CancelCapture {
    Shared<Watcher> watcher;
    Func<void()> onCancel;
    Weak<LoadingHandler> handler;
};

}  // namespace

LoadingHandler::LoadingHandler(const Shared<Loading>& overlay) : loading_(overlay) {
    Root* r = overlay->root.get();
    guiThread_ = r ? r->guiThread() : currentThreadId();
    if (PhysicalWindow* window = r ? r->getPhysicalWindow() : nullptr) queue_ = window->eventQueue();
}

LoadingHandler::~LoadingHandler() { close(); }

Shared<LoadingHandler> LoadingHandler::create(Widget& fallback, LoadingOptions& options) {
    if (!options.widget) options.widget = &fallback;
    Shared<Widget> target = options.widget->shared_from_this();
    auto overlay = std::make_shared<Loading>(target, true);
    overlay->init();
    target->addChild(overlay);
    auto handler = std::make_shared<LoadingHandler>(overlay);
    if (options.showProgress) handler->setProgress(0.0f);

    if (options.onCancel && options.cancelWatcher && options.cancelWatcher->isValid()) {
        auto row = makeChild<Flow>(*overlay);
        row->setAlignHoriz(AlignHoriz::Center);
        row->setAlignVert(AlignVert::Center);
        row->setMarginTop(64.0f);
        auto button = makeChild<Button>(*row);
        button->setTranslation("CANCEL");
        auto capture = std::make_shared<CancelCapture>(
            CancelCapture{std::move(options.cancelWatcher), std::move(options.onCancel), handler});
        WatcherMaster* master = capture->watcher->master();
        button->setOnClick(*master, [capture] {
            Shared<LoadingHandler> live = capture->handler.lock();
            if (!live) return;
            live->close();
            if (capture->watcher->isValid() && capture->onCancel) capture->onCancel();
        });
    }
    return handler;
}

Loading* LoadingHandler::overlay() const { return loading_.lock().get(); }

void LoadingHandler::setProgress(float value) {
    if (Shared<Loading> loading = loading_.lock()) loading->setProgress("", value);
}

void LoadingHandler::close() {
    Shared<Loading> loading = loading_.lock();
    loading_.reset();
    if (!loading) return;
    if (currentThreadId() != guiThread_) {
        // The overlay belongs to the GUI thread: hand it the removal.
        if (Shared<EventQueueImpl<Func<void()>>> queue = queue_.lock()) {
            queue->post([weak = Weak<Loading>(loading)] {
                Shared<Loading> overlay = weak.lock();
                if (overlay && !overlay->parent.expired()) overlay->removeFromParent();
            });
        }
        return;
    }
    Shared<Widget> owner = loading->parent.lock();
    Shared<EventQueueImpl<Func<void()>>> queue = queue_.lock();
    if (owner && queue) {
        auto fadeOut = makeChild<LoadingFadeOut>(*owner, loading->fade());
        fadeOut->setRect({}, owner->dimensions);
        LoadingFadeOut* raw = fadeOut.get();
        fadeOut->scheduleTimer(Easing::OutQuad, FadeOutSeconds, [raw, weakQueue = queue_, weak = Weak<Widget>(fadeOut)](float progress) {
            raw->remaining = 1.0f - progress;
            raw->invalidate();
            if (progress != 1.0f) return;
            if (Shared<EventQueueImpl<Func<void()>>> q = weakQueue.lock()) {
                q->post([weak] {
                    Shared<Widget> widget = weak.lock();
                    if (widget && !widget->parent.expired()) widget->removeFromParent();
                });
            }
        });
    }
    // At the next tick: the release may come from inside an event the overlay is dispatching.
    if (owner) loading->scheduleRemoval();
}

// ---- task errors ----

std::string taskErrorText(const Widget& anchor, const std::string& error, std::string_view title) {
    const std::string translated = translatedText(anchor, title.empty() ? std::string_view("ERROR") : title);
    if (!error.empty()) return fmt::format("{}: {}", translated, error);
    return fmt::format("Failed to execute task ({})", translated);
}

void notifyOnError(Widget& anchor, const std::string& error, std::string_view title) {
    notify(anchor, NotificationTitle::ERROR, taskErrorText(anchor, error, title));
}

void notifyOnErrorAlt(Widget& anchor, const std::string& error, std::string_view title) {
    // The box lives until it is answered, whatever happens to the task that failed.
    static WatcherMaster errorBoxes;
    createMessageBox(anchor, errorBoxes, NotificationTitle::ERROR, taskErrorText(anchor, error, title));
}

}  // namespace gui
