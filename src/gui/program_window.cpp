// The program's OS windows: creation and removal, rendering when needed, presenting and resizing.

#include "gui/program_window.h"

#include <algorithm>

#include "gui/native_window.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/sdl_native_window.h"
#include "util/co/event_queue.h"
#include "util/log.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/sdl/window.h"
#include "util/ticks.h"

namespace gui {

// The physical window's view of a record's OS window. It can be cut loose from the OS window when
// the record goes, while the physical window waits to leave the tree: it then reports an empty,
// unfocused window instead of reaching into a destroyed one.
class ProgramNativeWindow final : public NativeWindow {
public:
    explicit ProgramNativeWindow(::Window* window) : window_(window) {}

    GenericVec::Vec2<i32> pixelSize() const override {
        return window_ ? GenericVec::Vec2<i32>{window_->width(), window_->height()} : GenericVec::Vec2<i32>{};
    }
    float pixelDensity() const override { return window_ ? window_->scale() : 1.0f; }
    bool hasInputFocus() const override { return window_ && window_->hasInputFocus(); }
    bool isFullscreen() const override { return window_ && window_->isFullscreen(); }
    void setFullscreen(bool on) override {
        if (window_) window_->setFullscreen(on);
    }

    ::Window* window() const { return window_; }
    void detach() { window_ = nullptr; }

private:
    ::Window* window_;
};

namespace {

// The OS window a record presents to: its own, or the program's main window behind the main
// physical window.
::Window* osWindowOf(const ProgramWindow& record) {
    if (record.window) return record.window.get();
    if (!record.physicalWindow) return nullptr;
    NativeWindow* native = record.physicalWindow->nativeWindow();
    if (auto* sdl = dynamic_cast<SdlNativeWindow*>(native)) return &sdl->window();
    if (auto* own = dynamic_cast<ProgramNativeWindow*>(native)) return own->window();
    return nullptr;
}

}  // namespace

ProgramWindow::ProgramWindow(Renderer& renderer) : framebuffer(renderer) {}
ProgramWindow::~ProgramWindow() = default;

ProgramWindows::ProgramWindows(Renderer& renderer) : renderer_(renderer) {}

ProgramWindows::~ProgramWindows() {
    while (!records_.empty()) {
        destroy(*records_.back());
        records_.pop_back();
    }
}

void ProgramWindows::create(Root& root, ProgramWindow*& slot, ProgramWindowParams& params) {
    records_.push_back(std::make_unique<ProgramWindow>(renderer_));
    ProgramWindow& record = *records_.back();
    record.isMain = params.isMain;
    slot = &record;
    if (params.isMain) return;

    WindowSettings settings;
    settings.title = params.title;
    if (params.size) {
        settings.width = params.size->first;
        settings.height = params.size->second;
        settings.hasSize = true;
    }
    record.window = ::Window::create(settings);

    // Raises std::bad_weak_ptr for a root without a shared owner.
    const Shared<Root> rootRef = std::static_pointer_cast<Root>(root.shared_from_this());
    record.nativeWindow = std::make_shared<ProgramNativeWindow>(record.window.get());
    auto physical = std::make_shared<PhysicalWindow>(rootRef, record.nativeWindow.get());
    physical->init();
    root.addChild(physical);
    record.physicalWindow = physical.get();

    record.window->setEventCallback([onEvent = std::move(params.onEvent)](const WindowEvent& event) mutable {
        if (onEvent) onEvent(Event(event));
    });
    resizeFramebuffer(record);
    physical->onResized();
}

void ProgramWindows::remove(ProgramWindow*& slot) {
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [slot](const uniqptr<ProgramWindow>& record) { return record.get() == slot; });
    if (it != records_.end()) {
        destroy(**it);
        records_.erase(it);
    }
    slot = nullptr;
}

void ProgramWindows::destroy(ProgramWindow& record) {
    // The main physical window belongs to the root; only the others leave the tree.
    if (PhysicalWindow* physical = record.physicalWindow; physical && !record.isMain) {
        physical->clearChildren();
        // It leaves the root's children after the current event or frame, not in the middle of
        // whatever is destroying the record. The posted job keeps its view of the OS window alive.
        Weak<Widget> weak = physical->weak_from_this();
        Root* r = physical->root.get();
        PhysicalWindow* mainWindow = r ? r->getPhysicalWindow() : nullptr;
        auto leave = [weak, keep = record.nativeWindow] {
            if (Shared<Widget> widget = weak.lock()) widget->removeFromParent();
        };
        if (mainWindow && mainWindow != physical)
            mainWindow->eventQueue()->post(std::move(leave));
        else
            leave();
    }
    record.physicalWindow = nullptr;
    if (record.nativeWindow) record.nativeWindow->detach();
    record.framebuffer.release();
    if (record.window) {
        record.window->destroy();
        record.window.reset();
    }
}

void ProgramWindows::renderAll(RenderContext& context) {
    const u64 start = context.stats ? getTicksUs() : 0;
    for (std::size_t i = 0; i < records_.size(); ++i) render(records_[i].get(), context);
    if (context.stats) context.stats->renderMicros += static_cast<u32>(getTicksUs() - start);
}

void ProgramWindows::render(ProgramWindow* record, RenderContext& context) {
    if (!record || !record->physicalWindow) return;
    PhysicalWindow& physical = *record->physicalWindow;
    Framebuffer& framebuffer = record->framebuffer;
    // A window without storage (nothing to draw on yet) keeps its request for later.
    if (framebuffer.isCreated() && physical.needsRedraw()) {
        record->drawn = true;
        const auto width = static_cast<i32>(framebuffer.width());
        const auto height = static_cast<i32>(framebuffer.height());
        StateGuard viewport = renderer_.pushViewportTopLeft(0, 0, width, height, height);
        StateGuard target = record->isMain
                                ? renderer_.pushFramebuffer(&framebuffer)
                                : renderer_.pushFramebufferAndClear(framebuffer, true, false, {0.0f, 0.0f, 0.0f, 1.0f});
        // A painter of each window's own: every draw starts from an empty transform stack.
        Painter painter;
        if (context.painter) painter.tickProgress = context.painter->tickProgress;
        painter.viewportSize = physical.logicalSize();
        LayoutStats* layoutStats = context.stats ? &context.stats->layout : nullptr;
        try {
            Root* root = physical.root.get();
            RendererBackend* backend = rendererBackendOf(physical);
            if (backend && root) {
                WindowDrawScope scope(*backend, framebuffer, *root, painter.viewportSize);
                physical.render(painter, layoutStats);
            } else {
                physical.render(painter, layoutStats);
            }
        } catch (const std::exception& error) {
            // The framebuffer keeps what was drawn and the window is presented all the same.
            log::write(log::Error, "Drawing a window failed: {}", error.what());
            if (context.onError) context.onError(error);
        }
    }
    present(*record);
}

void ProgramWindows::present(ProgramWindow& record) {
    ::Window* window = osWindowOf(record);
    if (!window || window->isMinimized()) return;
    // A resize shows the old picture once at the new size, even without a redraw. A present of a
    // new picture answers a resize as well, so the flag is taken either way: a window that opens
    // (a resize from nothing) is not presented a second time for it.
    const bool resized = window->takeResized();
    if (!record.drawn && !resized) return;
    record.drawn = false;
    renderer_.makeCurrent(*window);
    Framebuffer& framebuffer = record.framebuffer;
    if (framebuffer.isCreated()) {
        StateGuard noScissor = renderer_.pushScissorTest(false);
        if (framebuffer.isMultisampled()) {
            renderer_.blitFramebuffer(framebuffer, nullptr, {window->width(), window->height()}, false);
        } else {
            renderer_.blitRegion(&framebuffer, nullptr, {0, 0}, framebuffer.size(), {0, 0}, framebuffer.size(), false);
        }
    }
    renderer_.swap();
    ++record.presentCount;
}

void ProgramWindows::onWindowEvent(ProgramWindow& record, const Event& event) {
    if (event.kind == EventKind::Resized) {
        if (record.physicalWindow) {
            resizeFramebuffer(record);
            record.physicalWindow->onResized();
        }
    } else if (event.kind == EventKind::Exposed) {
        record.drawn = true;
    }
}

void ProgramWindows::resizeFramebuffer(ProgramWindow& record) {
    if (!record.physicalWindow) return;
    NativeWindow* native = record.physicalWindow->nativeWindow();
    if (!native) return;
    const GenericVec::Vec2<i32> pixels = native->pixelSize();
    // A minimised window may report no pixels at all: the previous storage stays, unlogged, rather
    // than a refusal being logged at every frame.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    record.framebuffer.resize({static_cast<u32>(pixels.x), static_cast<u32>(pixels.y)}, FramebufferFormat::RgbCopyable,
                              TextureFilter::Nearest, false, false);
}

void ProgramWindows::resizeAll() {
    for (const uniqptr<ProgramWindow>& record : records_) resizeFramebuffer(*record);
}

void ProgramWindows::resizeAllAndRelayout() {
    for (const uniqptr<ProgramWindow>& record : records_) resizeOne(*record);
}

void ProgramWindows::resizeOne(ProgramWindow& record) {
    if (!record.physicalWindow) return;
    resizeFramebuffer(record);
    record.physicalWindow->onResized();
}

bool ProgramWindows::anyVisible() const {
    return std::any_of(records_.begin(), records_.end(), [](const uniqptr<ProgramWindow>& record) {
        return record->window && !record->window->isMinimized();
    });
}

}  // namespace gui
