// The root: construction with its injected services, init, destruction, event entry, scale,
// focus, windows and flags.

#include "gui/root.h"

#include <algorithm>
#include <cmath>

#include "gui/event.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root_state.h"
#include "util/localisation.h"
#include "util/log.h"
#include "util/programdata/program_data.h"
#include "util/ticks.h"

namespace gui {

namespace {

std::optional<std::string> readFromArchive(std::string_view path) {
    if (!ProgramData::isOpen()) return std::nullopt;
    // The whole-entry read closes its handle: the entry's size comes from the index.
    const Optional<ProgramDataEntry> entry = ProgramData::lookup(path);
    if (!entry) return std::nullopt;
    if (entry->size == 0) return std::string();
    ProgramDataFile file;
    uniqdata<unsigned char> content = programDataReadFile(file, path);
    return std::string(reinterpret_cast<const char*>(content.data()), entry->size);
}

}  // namespace

RootConfig::RootConfig() = default;
RootConfig::~RootConfig() = default;
RootConfig::RootConfig(RootConfig&&) noexcept = default;
RootConfig& RootConfig::operator=(RootConfig&&) noexcept = default;

Root::Root(RootConfig config) : Widget(nullptr), state(std::make_unique<State>()) {
    root.link_ = std::make_shared<Root*>(this);
    scaleSource = std::make_shared<float>(1.0f);

    State& s = *state;
    s.window = config.window;
    s.clockUs = config.clockUs ? std::move(config.clockUs) : Func<u64()>([] { return getTicksUs(); });
    s.clipboard = config.clipboard ? std::move(config.clipboard) : makeSystemClipboard();
    s.readResource = config.readResource ? std::move(config.readResource) : ResourceReader(readFromArchive);
    s.localisation = config.localisation;
    s.keyBindings = config.keyBindings;
    s.programWindows = config.programWindows;
    s.textures = std::move(config.textures);
    s.guiThread = currentThreadId();
    s.waiter = config.waiter ? std::move(config.waiter) : std::make_shared<Waiter>();
    s.frameQueue = std::make_shared<CallbackQueue>(s.waiter);
    s.postLayoutQueue = std::make_shared<CallbackQueue>(s.waiter);
    s.preLayoutQueue = std::make_shared<CallbackQueue>(s.waiter);

    onFrame = &s.frameSignal;
    onBeforeDraw = &s.beforeDrawSignal;
    onAfterDraw = &s.afterDrawSignal;
    onScaleChanged = &s.scaleChangedSignal;
    onFocusChanged = &s.focusChangedSignal;
    onNotification = &s.notificationSignal;
}

Root::~Root() {
    for (Widget* widget : state->dirty) {
        if (widget) widget->dirty = false;
    }
    state->dirty.clear();
    state->dirtyLive = 0;
    // Last first, while the state they report to on destruction is whole.
    while (!children.empty()) {
        Shared<Widget> child = std::move(children.back());
        children.pop_back();
        child.reset();
    }
    state->mainWindow = nullptr;
    state->languageConnection.disconnect();
    // Widgets that outlive the root find no root from now on.
    *root.link_ = nullptr;
    state->textures.reset();
    state.reset();
}

void Root::init() {
    // Raises std::bad_weak_ptr before anything changed.
    Shared<Root> self = std::static_pointer_cast<Root>(shared_from_this());
    State& s = *state;

    if (s.localisation) {
        s.localisation->languageChanged.connect(s.languageConnection, [this] {
            onLanguageChanged();
            markDirty();
            const std::vector<Shared<Widget>> snapshot = children;
            for (const Shared<Widget>& child : snapshot) {
                invalidateDescendants(*child);
                child->invalidate();
            }
        });
    }

    loadTheme();

    auto mainWindow = std::make_shared<PhysicalWindow>(self, s.window);
    mainWindow->init();
    addChild(mainWindow);
    s.mainWindow = mainWindow.get();
    invalidateTarget = mainWindow;
}

bool Root::onEvent(Event& event) {
    State& s = *state;
    if (event.kind == EventKind::MouseMove) {
        if (s.motionCount >= MotionEventsPerTick) {
            s.deferredMotion = {event.mouse.x, event.mouse.y};
            s.hasDeferredMotion = true;
            return false;
        }
        ++s.motionCount;
    }
    updateMousePosition(event, getScale(), s.pointerFactor);
    const bool handled = Widget::onEvent(event);
    if (s.mainWindow) s.mainWindow->processRemovals();
    return handled;
}

void Root::draw(Painter&) {}

void Root::updateLayout() {
    Widget::updateLayout();
    if (state->window) {
        const GenericVec::Vec2<i32> pixels = state->window->pixelSize();
        const float scale = getScale();
        dimensions = {static_cast<float>(pixels.x) / scale, static_cast<float>(pixels.y) / scale};
    }
    markChildrenDirty();
}

PhysicalWindow* Root::getPhysicalWindow() { return state->mainWindow; }

void Root::invalidate() {
    if (state->mainWindow) state->mainWindow->invalidate();
}

void Root::setScale(float scale) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        // Every length is divided by the scale somewhere.
        log::write(log::Warn, "Ignoring invalid UI scale {}", scale);
        return;
    }
    if (scale == *scaleSource) return;
    *scaleSource = scale;
    updateLayout();
    const std::vector<Shared<Widget>> snapshot = children;
    for (const Shared<Widget>& child : snapshot) {
        updateLayoutRecursive(*child);
        invalidateDescendants(*child);
        child->invalidate();
    }
    state->scaleChangedSignal.emit();
}

Vec2f Root::getMousePos() const { return state->mousePos; }

void Root::updateMousePosition(const Event& event, float scale, float pixelRatio) {
    if (!event.isPointerEvent()) return;
    state->mousePos = {static_cast<float>(event.mouse.x) / scale * pixelRatio,
                       static_cast<float>(event.mouse.y) / scale * pixelRatio};
}

Widget* Root::getFocused() const { return state->focused; }

void Root::setFocused(Widget* widget) {
    if (widget == state->focused) return;
    state->focused = widget;
    state->focusChangedSignal.emit(widget);
}

bool Root::isEditBoxFocused() const { return state->focused && state->focused->getType() == WidgetType::EditBox; }

Widget* Root::getActiveWindow() const { return state->activeWindow; }

void Root::setActiveWindow(Widget* widget) {
    if (widget == state->activeWindow) return;
    state->activeWindow = widget;
    if (!widget) return;
    if (Shared<Widget> p = widget->parent.lock()) p->bringChildToFront(widget);
}

Widget* Root::getFocusedWindow() const {
    for (PhysicalWindow* window : state->physicalWindows) {
        if (window->nativeWindow() && window->nativeWindow()->hasInputFocus()) return window;
    }
    return state->mainWindow;
}

ProgramWindows* Root::getProgramWindows() const { return state->programWindows; }

KeybindingContainer* Root::keyBindings() const { return state->keyBindings; }

void Root::registerPhysicalWindow(PhysicalWindow* window) { state->physicalWindows.push_back(window); }

void Root::unregisterPhysicalWindow(PhysicalWindow* window) {
    // The main window can leave the tree before the root dies (clearChildren).
    if (state->mainWindow == window) state->mainWindow = nullptr;
    auto& list = state->physicalWindows;
    if (auto it = std::find(list.begin(), list.end(), window); it != list.end()) list.erase(it);
}

std::size_t Root::physicalWindowCount() const { return state->physicalWindows.size(); }

void Root::notifyWidgetDestroyed(Widget* widget) {
    for (PhysicalWindow* window : state->physicalWindows) window->dropTimersOf(widget);
}

NativeWindow* Root::nativeWindow() const { return state->window; }

void Root::addFoldedGroup(std::string_view name) {
    if (!isGroupFolded(name)) state->foldedGroups.emplace_back(name);
}

void Root::removeFoldedGroup(std::string_view name) {
    auto& list = state->foldedGroups;
    if (auto it = std::find(list.begin(), list.end(), name); it != list.end()) list.erase(it);
}

bool Root::isGroupFolded(std::string_view name) const {
    const auto& list = state->foldedGroups;
    return std::find(list.begin(), list.end(), name) != list.end();
}

void Root::clearFoldedGroups() { state->foldedGroups.clear(); }

void Root::setAnimationsDisabled(bool value) { state->animationsDisabled = value; }
bool Root::animationsDisabled() const { return state->animationsDisabled; }
void Root::setPowersave(bool value) { state->powersave = value; }
bool Root::powersave() const { return state->powersave; }
void Root::setPointerFactor(float value) { state->pointerFactor = value; }
float Root::pointerFactor() const { return state->pointerFactor; }

void Root::setDebugMode(bool value) {
    state->layoutDebug = value;
    const std::vector<Shared<Widget>> snapshot = children;
    for (const Shared<Widget>& child : snapshot) {
        invalidateDescendants(*child);
        child->invalidate();
    }
}

bool Root::layoutDebug() const { return state->layoutDebug; }

void Root::setDrawBackend(DrawBackend* backend) { state->drawBackend = backend; }
DrawBackend* Root::drawBackend() const { return state->drawBackend; }
TextureCache* Root::textureCache() const { return state->textures.get(); }

const Shared<DropTargetRegistry>& Root::dropTargets() {
    if (!state->dropTargets) state->dropTargets = std::make_shared<DropTargetRegistry>();
    return state->dropTargets;
}
std::optional<std::string> Root::readResource(std::string_view path) const { return state->readResource(path); }
Localisation* Root::localisation() const { return state->localisation; }
Clipboard& Root::clipboard() const { return *state->clipboard; }
u64 Root::nowUs() const { return state->clockUs(); }
ThreadId Root::guiThread() const { return state->guiThread; }

}  // namespace gui
