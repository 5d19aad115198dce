#include "gui/widgets/window.h"

#include <algorithm>
#include <cmath>

#include "gui/event.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "gui/program_window.h"
#include "gui/root.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window_state.h"
#include "util/co/event_queue.h"
#include "util/error.h"
#include "util/localisation.h"
#include "util/sdl/window.h"

namespace gui {

Window::Window(const Shared<Widget>& parent) : Window(parent, WindowParams{}) {}

Window::Window(const Shared<Widget>& parent, WindowParams params)
    : Widget(parent), state_(std::make_unique<State>()) {
    state_->params = std::make_unique<WindowParams>(std::move(params));
}

Window::~Window() {
    if (state_->programWindow) {
        ProgramWindow*& record = state_->programWindow;
        if (record->physicalWindow) record->physicalWindow->clearChildren();
        Root* r = root.get();
        if (ProgramWindows* windows = r ? r->getProgramWindows() : nullptr) windows->remove(record);
        record = nullptr;
    }
    if (Root* r = root.get(); r && r->getActiveWindow() == this) r->setActiveWindow(nullptr);
    // The state's own scope goes first: pending close jobs and the close button's click stop.
    state_.reset();
}

void Window::init() {
    State& s = *state_;
    WindowParams params = s.params ? std::move(*s.params) : WindowParams{};
    s.params.reset();
    s.titleBar = params.titleBar;
    s.modal = params.modal;
    s.consumeOutsideClick = params.consumeOutsideClick;
    s.closeOnEscape = params.closeOnEscape;
    s.keepCentred = params.keepCentred;
    Root* r = root.get();
    if (r) s.frameColour = r->getColorVec4("black");
    s.minWidth = params.minWidth;
    s.maxWidth = params.maxWidth;
    s.minHeight = params.minHeight;
    s.maxHeight = params.maxHeight;

    if (params.native && openNative(params)) {
        finishInit(params);
        return;
    }

    if (s.titleBar) buildTitleBar();

    auto content = std::make_shared<Buffered>(shared_from_this());
    content->init();
    addChildDirect(content);
    s.content = content.get();

    const Vec2f rootSize = r ? r->dimensions : Vec2f{};
    setRect({100.0f, 100.0f}, {std::max(0.0f, rootSize.x - 200.0f), std::max(0.0f, rootSize.y - 200.0f)});

    PhysicalWindow* window = getPhysicalWindow();
    if (window) {
        window->addTimer(this, Easing::OutQuad, AppearTicks, [this](float t) { onAppear(t); }, AppearTimerKey,
                         false);
    } else {
        onAppear(1.0f);
    }
    if (params.activate && r) r->setActiveWindow(this);
    if (window) {
        // The whole subtree is laid out once before the first draw that shows it.
        window->eventQueue()->post([weak = weak_from_this()] {
            if (Shared<Widget> self = weak.lock()) updateLayoutRecursive(*self);
        });
    }
    content->setDimensions(dimensions);
    finishInit(params);
}

void Window::finishInit(WindowParams& params) {
    PhysicalWindow* window = getPhysicalWindow();
    if (params.blurBackground) setBlurBackground(true);
    if (!params.title.empty()) setTitle(params.title, true);
    if (params.size) setDimensions(*params.size);
    if (state_->native) syncNativeSize(false);
    if (params.fitToContent && window) {
        window->eventQueue()->post(watchers_, [this, atMouse = params.placeAtMouse] {
            setContentSize(true, true);
            if (atMouse) placeAtMouse();
        });
    }
    if (params.placeAtMouse) placeAtMouse();
    setResizable(params.resizable);
}

bool Window::openNative(const WindowParams& params) {
    State& s = *state_;
    Root* r = root.get();
    ProgramWindows* windows = r ? r->getProgramWindows() : nullptr;
    if (!windows) return false;
    s.native = true;
    const float scale = getScale();
    PhysicalWindow* main = getPhysicalWindow();
    NativeWindow* mainNative = main ? main->nativeWindow() : nullptr;
    const float density = mainNative && mainNative->pixelDensity() > 0.0f ? mainNative->pixelDensity() : 1.0f;

    ProgramWindowParams native;
    if (params.size) {
        native.size = std::pair{static_cast<i32>(scale * params.size->x / density),
                                static_cast<i32>(scale * params.size->y / density)};
    }
    native.onEvent = [this, alive = watchers_.makeWatcher()](const Event& event) {
        if (alive->isValid()) onNativeEvent(event);
    };
    try {
        windows->create(*r, s.programWindow, native);
        if (!s.programWindow || !s.programWindow->physicalWindow) throw std::bad_weak_ptr();
    } catch (...) {
        if (s.programWindow) windows->remove(s.programWindow);
        s.native = false;
        throw;
    }
    PhysicalWindow& physical = *s.programWindow->physicalWindow;
    auto content = std::make_shared<Buffered>(physical.shared_from_this());
    content->init();
    physical.addChild(content);
    s.content = content.get();
    // Neither drawn nor laid out over the main window: only its content is seen, elsewhere.
    onAppear(1.0f);
    // Without a size of its own the window takes the size the desktop window opened with.
    if (!params.size) setDimensions(physical.logicalSize());
    content->setDimensions(dimensions);
    return true;
}

void Window::onNativeEvent(const Event& event) {
    State& s = *state_;
    ProgramWindow* record = s.programWindow;
    if (!record) return;
    if (Root* r = root.get(); r && r->getProgramWindows()) r->getProgramWindows()->onWindowEvent(*record, event);
    switch (event.kind) {
        case EventKind::Resized:
            if (::Window* os = osWindow()) {
                const float scale = getScale() > 0.0f ? getScale() : 1.0f;
                setDimensions({static_cast<float>(os->width()) / scale, static_cast<float>(os->height()) / scale});
                syncNativeSize(false);
            }
            break;
        case EventKind::FocusLost: requestClose(false); break;
        case EventKind::Close: requestClose(true); break;
        default: break;
    }
    PhysicalWindow* physical = record->physicalWindow;
    if (!physical) return;
    // A fault in the content's handling is shown on the window, not thrown into the window layer.
    Func<void()> handle = [physical, &event] {
        Event copy = event;
        physical->handleEvent(copy);
    };
    notifyAlt(*physical, handle);
}

void Window::syncNativeSize(bool resizeOsWindow) {
    State& s = *state_;
    if (s.content) s.content->setDimensions(dimensions);
    ::Window* os = resizeOsWindow ? osWindow() : nullptr;
    if (!os) return;
    const float scale = getScale();
    const float density = os->scale() > 0.0f ? os->scale() : 1.0f;
    const auto width = static_cast<u32>(std::max(0.0f, scale * dimensions.x));
    const auto height = static_cast<u32>(std::max(0.0f, scale * dimensions.y));
    os->setSize(static_cast<i32>(static_cast<float>(width) / density), static_cast<i32>(static_cast<float>(height) / density));
}

::Window* Window::osWindow() const {
    const ProgramWindow* record = state_->programWindow;
    return record ? record->window.get() : nullptr;
}

void Window::buildTitleBar() {
    State& s = *state_;
    Root* r = root.get();
    const Vec4f text = r ? r->getColor("text") : Vec4f{1.0f, 1.0f, 1.0f, 1.0f};
    const Shared<Widget> self = shared_from_this();

    auto titleRow = std::make_shared<Flow>(self);
    titleRow->init();
    addChildDirect(titleRow);
    titleRow->setPosition({0.0f, -TitleHeight});
    titleRow->setDirection(FlowDirection::Right);
    titleRow->setAlignHoriz(AlignHoriz::Center);
    s.titleRow = titleRow.get();

    auto buttonRow = std::make_shared<Flow>(self);
    buttonRow->init();
    addChildDirect(buttonRow);
    buttonRow->setPosition({0.0f, -TitleHeight});
    buttonRow->setAlignHoriz(AlignHoriz::Right);
    buttonRow->setDirection(FlowDirection::Right);
    s.buttonRow = buttonRow.get();

    auto title = makeChild<Text>(*titleRow);
    title->setFont("thick");
    title->setMarginTop(0.0f);
    s.titleText = title.get();

    auto close = makeChild<Button>(*buttonRow);
    close->setBorderEnabled(false);
    close->setBackgroundColor({text.x, text.y, text.z, 0.0f});
    close->setDimensions({18.0f, 18.0f});
    close->setIcon("icons/window_close.webp", 1.0f);
    close->setIconColor({text.x, text.y, text.z, 0.6f});
    close->setOnClick(s.jobs, [this] { requestClose(true); });
    s.closeButton = close.get();
}

Widget* Window::getContent() {
    if (!state_->content) unreachable();
    return state_->content;
}

// ---- settings ----

Window& Window::setTitle(std::string_view text, bool translate) {
    if (state_->native) {
        if (::Window* os = osWindow()) os->setTitle(translate ? translatedText(*this, text) : std::string(text));
        return *this;
    }
    Text* title = state_->titleText;
    if (!title) return *this;
    if (translate) title->setTranslation(text);
    else title->setText(text);
    return *this;
}

Window& Window::setBlurBackground(bool value) {
    State& s = *state_;
    if (value && !s.blurBackground && !s.native) {
        s.blurBackground = true;
        s.frameColour.w = 0.6f;
    }
    return *this;
}

Window& Window::setResizable(bool value) {
    state_->resizable = value;
    if (::Window* os = osWindow()) os->setResizable(value);
    return *this;
}

Window& Window::setClosable(bool value) {
    if (state_->native) {
        if (::Window* os = osWindow()) os->setCloseEnabled(value);
        return *this;
    }
    if (Button* close = state_->closeButton) close->setVisible(value);
    return *this;
}

Window& Window::setMinSize(std::optional<float> width, std::optional<float> height) {
    state_->minWidth = width;
    state_->minHeight = height;
    if (::Window* os = osWindow()) {
        const float scale = getScale();
        os->setMinimumSize(static_cast<i32>(width.value_or(0.0f) * scale), static_cast<i32>(height.value_or(0.0f) * scale));
    }
    return *this;
}

Window& Window::setMaxSize(std::optional<float> width, std::optional<float> height) {
    state_->maxWidth = width;
    state_->maxHeight = height;
    if (::Window* os = osWindow()) {
        const float scale = getScale();
        os->setMaximumSize(static_cast<i32>(width.value_or(0.0f) * scale), static_cast<i32>(height.value_or(0.0f) * scale));
    }
    return *this;
}

Window& Window::setRaiseOnClick(bool value) {
    state_->raiseOnClick = value;
    return *this;
}

Window& Window::setKeepCentred(bool value) {
    state_->keepCentred = value;
    return *this;
}

void Window::setParams(WindowParams params) { state_->params = std::make_unique<WindowParams>(std::move(params)); }

void Window::setOnClose(Func<void(bool)> callable) {
    state_->onClose = std::make_shared<Func<void(bool)>>(std::move(callable));
}

void Window::requestClose(bool explicitClose) {
    State& s = *state_;
    if (!s.onClose) return;
    PhysicalWindow* window = s.programWindow && s.programWindow->physicalWindow ? s.programWindow->physicalWindow
                                                                                 : getPhysicalWindow();
    if (!window) return;
    window->eventQueue()->post(s.jobs, [holder = s.onClose, explicitClose] {
        if (*holder) (*holder)(explicitClose);
    });
}

// ---- placement ----

void Window::placeAtMouse() {
    Root* r = root.get();
    if (!r) return;
    const Vec2f mouse = r->getMousePos();
    Widget* top = getTopWidget();
    const Vec2f topSize = top ? top->dimensions : Vec2f{};
    const float x = mouse.x < topSize.x * 0.5f ? mouse.x : mouse.x - dimensions.x;
    const float y = mouse.y < topSize.y * 0.5f ? mouse.y : mouse.y - dimensions.y;
    setPosition({x, y});
    state_->centrePending = false;
}

void Window::center() {
    PhysicalWindow* window = getPhysicalWindow();
    if (!window) return;
    setPosition(window->logicalSize() * 0.5f - dimensions * 0.5f);
}

void Window::setContentSize(bool fitWidth, bool fitHeight) {
    Widget* content = getContent();
    if (Root* r = root.get()) r->processLayout(LayoutRequest{50, nullptr});
    if (content->children.empty()) return;
    const Vec2f childSize = content->children.front()->dimensions;
    Vec2f size = dimensions;
    if (fitWidth) size.x = childSize.x;
    if (fitHeight) size.y = childSize.y;
    setDimensions(size);
    if (state_->native) syncNativeSize(true);
}

void Window::updateLayout() {
    Widget::updateLayout();
    State& s = *state_;
    if (s.native) {
        syncNativeSize(false);
        return;
    }
    if (Root* r = root.get()) {
        Vec2f at = getAbsolutePosition();
        at.x = std::min(at.x, r->dimensions.x - KeepInside);
        at.y = std::min(at.y, r->dimensions.y - KeepInside);
        at.x = std::max(at.x, KeepInside - dimensions.x);
        at.y = std::max(at.y, TopLimit);
        // Back to coordinates of the parent.
        setPosition(position + (at - getAbsolutePosition()));
    }
    if (s.content) s.content->setDimensions(dimensions);
    if (s.keepCentred || (s.centrePending && dimensions.x > 0.0f && dimensions.y > 0.0f)) {
        if (PhysicalWindow* window = getPhysicalWindow()) {
            setPosition(window->logicalSize() * 0.5f - dimensions * 0.5f);
            s.centrePending = false;
        }
    }
}

void Window::onAppear(float t) {
    State& s = *state_;
    if (t != 1.0f) {
        s.appearPrevious = s.appear;
        s.appear = std::sqrt(t);
    } else {
        s.appear = 1.0f;
        s.appearPrevious = 1.0f;
        markDirty();
    }
    invalidate();
}

// ---- state ----

bool Window::hasTitleBar() const { return state_->titleBar; }
bool Window::isNative() const { return state_->native; }
ProgramWindow* Window::programWindow() const { return state_->programWindow; }
bool Window::isModal() const { return state_->modal; }
bool Window::isResizable() const { return state_->resizable; }
bool Window::blursBackground() const { return state_->blurBackground; }
bool Window::closeOnEscape() const { return state_->closeOnEscape; }
bool Window::consumesOutsideClick() const { return state_->consumeOutsideClick; }
float Window::appearProgress() const { return state_->appear; }
Text* Window::titleText() const { return state_->titleText; }
Button* Window::closeButton() const { return state_->closeButton; }
Vec4f Window::frameColour() const { return state_->frameColour; }

Vec4f Window::frameRect() const {
    return {cachedPosition.x - Border, cachedPosition.y - Border - TitleHeight, dimensions.x + 2.0f * Border,
            dimensions.y + 2.0f * Border + TitleHeight};
}

}  // namespace gui
