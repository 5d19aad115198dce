#pragma once
// The root's private state. Included only by the root's own sources.

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/clipboard.h"
#include "gui/drag_drop_registry.h"
#include "gui/root.h"
#include "util/co/event_queue.h"
#include "util/co/watcher.h"
#include "util/render/texture_cache.h"
#include "util/signal.h"

namespace gui {

// Hashes std::string and std::string_view alike, so lookups by view need no copy.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Root::State {
    NativeWindow* window = nullptr;
    Func<u64()> clockUs;
    uniqptr<Clipboard> clipboard;
    ResourceReader readResource;
    Localisation* localisation = nullptr;
    KeybindingContainer* keyBindings = nullptr;
    ProgramWindows* programWindows = nullptr;
    uniqptr<TextureCache> textures;
    ThreadId guiThread = 0;

    Shared<Waiter> waiter;
    Shared<CallbackQueue> frameQueue;
    Shared<CallbackQueue> postLayoutQueue;
    Shared<CallbackQueue> preLayoutQueue;

    PhysicalWindow* mainWindow = nullptr;
    WatcherMaster watcherMaster;
    u32 frameCounter = 0;

    std::vector<Font*> fonts;
    std::unordered_map<std::string, Font*, NameHash, std::equal_to<>> fontsByName;

    Vec2f mousePos{};
    u8 motionCount = 0;
    GenericVec::Vec2<i32> deferredMotion{};
    bool hasDeferredMotion = false;

    Widget* focused = nullptr;
    Widget* activeWindow = nullptr;

    std::map<std::string, Vec4f, std::less<>> colors;

    // The dirty set: a widget is in it exactly while its `dirty` flag is set. A list with the
    // widget's slot kept in the widget, so marking and forgetting cost no allocation and no hash;
    // a forgotten widget leaves a null entry behind.
    std::vector<Widget*> dirty;
    std::size_t dirtyLive = 0;
    // The list of the pass being laid out: a widget destroyed during the pass is nulled here.
    std::vector<Widget*>* passList = nullptr;
    bool layoutInProgress = false;

    std::vector<PhysicalWindow*> physicalWindows;
    std::vector<std::string> foldedGroups;
    float pointerFactor = 1.0f;
    bool animationsDisabled = false;
    bool powersave = false;
    bool layoutDebug = false;
    DrawBackend* drawBackend = nullptr;
    Shared<DropTargetRegistry> dropTargets;
    std::vector<Func<void()>> cachePurgers;

    Signal<> frameSignal;
    Signal<float> beforeDrawSignal;
    Signal<float> afterDrawSignal;
    Signal<> scaleChangedSignal;
    Signal<Widget*> focusChangedSignal;
    Signal<NotificationTitle, bool> notificationSignal;

    SignalConnection<> languageConnection;
};

}  // namespace gui
