#pragma once
// gui::Root: the top of a program's widget tree and its GUI context. It owns the UI scale, the
// keyboard focus, the mouse position, the fonts by name, the theme colours, the dirty set with the
// layout pass, three callback queues, the per-tick step, the list of physical windows and a few
// program-wide flags and signals.
//
// Everything it needs from the platform comes in through RootConfig: the main OS window, the
// clock, the clipboard, the resource reader and the drawing backend are injected, so a root runs
// headless (no window, no GL) in tests and tools. The root's first child is the main
// PhysicalWindow, made by init; the main window's content widgets are further children of the
// root, secondary OS windows are further PhysicalWindow children with their own subtrees.

#include <optional>
#include <string>
#include <string_view>

#include "gui/widget.h"
#include "util/math/generic_vec.h"
#include "util/thread_info.h"
#include "util/types.h"

template <class Fn>
class EventQueueImpl;
class Font;
class KeybindingContainer;
class Localisation;
class TextureCache;
class Waiter;

namespace ojson {
class Value;
}

namespace gui {

class Clipboard;
class DrawBackend;
class NativeWindow;
class PhysicalWindow;
class ProgramWindows;
class DropTargetRegistry;
enum class NotificationTitle : u32;

using CallbackQueue = EventQueueImpl<Func<void()>>;

// Where the layout time and work of processLayout is added up.
struct LayoutStats {
    u32 microseconds = 0;
    u32 widgets = 0;
    u32 reserved = 0;
    u32 passes = 0;
};

struct LayoutRequest {
    // The window draw passes 50; other callers 100 or 250.
    u32 maxPasses = 50;
    LayoutStats* stats = nullptr;
};

enum class LayoutResult : u8 {
    NothingDirty = 0,
    Finished = 1,
    PassLimitReached = 2,
};

// Reads one resource (an archive entry path such as "gui/color_themes/default.json"); empty when
// it does not exist.
using ResourceReader = Func<std::optional<std::string>(std::string_view path)>;

struct RootConfig {
    // Out of line: the owned services are incomplete types here.
    RootConfig();
    ~RootConfig();
    RootConfig(RootConfig&&) noexcept;
    RootConfig& operator=(RootConfig&&) noexcept;

    // The main OS window; without one the root keeps the size it is given.
    NativeWindow* window = nullptr;
    // Microseconds on a monotonic clock; the program's tick clock when empty.
    Func<u64()> clockUs;
    // The system clipboard when empty.
    uniqptr<Clipboard> clipboard;
    // The program's resource archive when empty.
    ResourceReader readResource;
    // The waiter the program's loop sleeps on; every post to a GUI queue wakes it.
    Shared<Waiter> waiter;
    // Language changes re-translate the tree; none in headless runs.
    Localisation* localisation = nullptr;
    KeybindingContainer* keyBindings = nullptr;
    ProgramWindows* programWindows = nullptr;
    // GUI pictures by archive path; needs the renderer, so none in headless runs.
    uniqptr<TextureCache> textures;
};

class Root final : public Widget {
public:
    // At most this many motion events are dispatched per tick; the last surplus position is
    // replayed at the start of the next tick.
    static constexpr u8 MotionEventsPerTick = 6;
    // Every this many ticks the caches drop what nobody else holds.
    static constexpr u32 CachePurgeInterval = 7200;

    explicit Root(RootConfig config);
    ~Root() override;

    // ---- widget overrides ----

    WidgetType getType() const override { return WidgetType::Root; }
    // Motion coalescing and the mouse position, then the base dispatch, then the main window's
    // queues.
    bool onEvent(Event& event) override;
    // Draws nothing itself: windows are drawn through drawWindow.
    void draw(Painter& painter) override;
    // Base layout, then the size of the main OS window in layout units; marks the children.
    void updateLayout() override;
    float getScale() override { return *scaleSource; }
    PhysicalWindow* getPhysicalWindow() override;
    // Forwarded to the main window.
    void invalidate() override;
    // Language subscription, theme colours, the main physical window. Raises std::bad_weak_ptr
    // when the root is not owned by a shared pointer.
    void init() override;

    // ---- scale, focus, mouse, windows ----

    // Stores the scale, lays the whole tree out again, redraws it and emits onScaleChanged.
    void setScale(float scale);
    // Stores the scale without layout or notification (rendering offscreen at another scale).
    void setScaleValue(float scale) { *scaleSource = scale; }
    Vec2f getMousePos() const;
    // For pointer events: the window position × pixelRatio ÷ scale becomes the mouse position.
    void updateMousePosition(const Event& event, float scale, float pixelRatio);

    Widget* getFocused() const;
    void setFocused(Widget* widget);
    bool isEditBoxFocused() const;
    Widget* getActiveWindow() const;
    // Stores it and brings it to the front of its parent.
    void setActiveWindow(Widget* widget);
    // The physical window whose OS window has input focus, else the main window.
    Widget* getFocusedWindow() const;
    ProgramWindows* getProgramWindows() const;
    KeybindingContainer* keyBindings() const;

    void registerPhysicalWindow(PhysicalWindow* window);
    void unregisterPhysicalWindow(PhysicalWindow* window);
    std::size_t physicalWindowCount() const;
    // Every physical window drops the widget's timers.
    void notifyWidgetDestroyed(Widget* widget);
    NativeWindow* nativeWindow() const;

    // ---- fonts ----

    // A null-terminated array; the first font is the default, the first of equal names wins.
    void setFonts(Font* const* fonts);
    // Raises "Requested font \"{}\" not found".
    Font* findFont(std::string_view name) const;
    Font* findFontOrNull(std::string_view name) const;
    // Null before setFonts.
    Font* defaultFont() const;

    // ---- theme colours ----

    // Fills the colours from "gui/color_themes/default.json"; "~" references resolve in any
    // order of the keys.
    void loadTheme();
    // One theme member: a colour text stored under the name; false (nothing stored) when the
    // value is not a string or not a colour.
    bool addThemeColor(std::string_view name, const ojson::Value& value);
    // False, the output untouched and "Requested invalid color name: {}" logged when undefined.
    bool findColor(std::string_view name, Vec4f& out) const;
    // Transparent black (after the warning) when undefined.
    Vec4f getColor(std::string_view name) const;
    Vec4f getColorVec4(std::string_view name) const { return getColor(name); }
    bool hasLightText() const;

    // ---- folded groups and flags ----

    void addFoldedGroup(std::string_view name);
    void removeFoldedGroup(std::string_view name);
    bool isGroupFolded(std::string_view name) const;
    void clearFoldedGroups();

    void setAnimationsDisabled(bool value);
    bool animationsDisabled() const;
    void setPowersave(bool value);
    bool powersave() const;
    void setPointerFactor(float value);
    float pointerFactor() const;
    // The layout debug view; switching it redraws every widget.
    void setDebugMode(bool value);
    bool layoutDebug() const;

    // ---- layout pass, tick and deferred work ----

    // Takes the widget out of the dirty set and of a pass in progress (it is being destroyed).
    void forgetDirty(Widget* widget);
    // Lays out the dirty widgets, deepest first, in at most maxPasses passes.
    LayoutResult processLayout(LayoutRequest request);
    bool isLayoutInProgress() const;
    std::size_t dirtyCount() const;
    // The per-tick step (60 per second): frame queue, deferred motion, cache purge, window
    // timers, removal queues, onFrame.
    void tick();
    u32 frameCounter() const;
    const Shared<CallbackQueue>& frameQueue() const;
    const Shared<CallbackQueue>& preLayoutQueue() const;
    const Shared<CallbackQueue>& postLayoutQueue() const;
    const Shared<Waiter>& wakeWaiter() const;
    // Run with the texture cache's purge every CachePurgeInterval ticks.
    void addCachePurger(Func<void()> purge);

    // ---- drawing and services ----

    // One window's draw: onBeforeDraw, a layout pass (50), the top widget's background and
    // children, onAfterDraw.
    void drawWindow(Widget& top, Painter& painter, LayoutStats* stats);
    void setDrawBackend(DrawBackend* backend);
    DrawBackend* drawBackend() const;
    TextureCache* textureCache() const;
    // The drop targets of drag and drop, made on first use; shared so that a target outliving the
    // root finds it gone instead of freed.
    const Shared<DropTargetRegistry>& dropTargets();
    // One resource through the root's reader (the program's archive unless the config named
    // another); empty when it does not exist.
    std::optional<std::string> readResource(std::string_view path) const;
    // The language tables; null in headless runs.
    Localisation* localisation() const;
    Clipboard& clipboard() const;
    u64 nowUs() const;
    ThreadId guiThread() const;

    // ---- signals (they live in the root's state) ----

    Signal<>* onFrame = nullptr;
    Signal<float>* onBeforeDraw = nullptr;
    Signal<float>* onAfterDraw = nullptr;
    Signal<>* onScaleChanged = nullptr;
    Signal<Widget*>* onFocusChanged = nullptr;
    // Every notification shown, with its kind and its silent flag (the program window plays the
    // kind's sound unless it is silent).
    Signal<NotificationTitle, bool>* onNotification = nullptr;

    struct State;

private:
    friend class Widget;
    // Inserts into the dirty set and sets the flag; false when already there.
    bool insertDirty(Widget* widget);

    uniqptr<State> state;
};

// Runs the callables queued when it starts, at most `limit` of them; ones posted meanwhile wait
// for the next run. Returns how many were taken out.
u32 runQueue(CallbackQueue& queue, u32 limit = ~0u);

}  // namespace gui
