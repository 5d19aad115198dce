#pragma once
// The order in which the tagging editor spends a key event. Events come from the video player
// (its key-event signal) or from the editor's timeline (what its own editing left). The named
// actions of the "tagging" key bindings go first, then the shortcuts the user bound to tags,
// groups, labels, players and teams, then key releases that end held tags, and last the player's
// own key actions. Selection and clipboard actions only take events passed on by the timeline:
// the player's copy of an event must not select or paste a second time.
//
//   KeyRouteContext context{.manualMode = false, .fromPlayer = true};
//   bool used = routeTaggingKeyEvent(event, bindings.findContainer("tagging"), editor, context);

#include <string_view>

#include "util/sdl/window_event.h"
#include "util/types.h"

struct KeybindingContainer;

namespace categories::tagging {

enum class TaggingKeyAction : u8 {
    manualModeCreateTag,
    selectAll,
    deselectAll,
    removeSelected,
    undo,
    copy,
    paste,
    autoDetectCuts,
    prevCut,
    nextCut,
    prevTag,
    nextTag,
    prevTagSameType,
    nextTagSameType,
    cancelAllRunningContTags,
    openDescribeRecentlyCreated,
    openEditTagRecentlyCreated,
    selectStream,
};

// The binding name of an action ("select_all" ...); selectStream is "stream_1".."stream_9".
std::string_view taggingKeyActionName(TaggingKeyAction action);

struct KeyRouteContext {
    bool manualMode = false;
    bool fromPlayer = false;
    bool streamsViewOpen = false;
    // The keyboard focus is in a text input: no shortcuts, named or bound to tags.
    bool textInputFocused = false;
    // The keyboard focus is in an edit box: no shortcuts bound to tags.
    bool editBoxFocused = false;
};

// What the editor does for the routed event.
class TaggingKeyTarget {
public:
    virtual ~TaggingKeyTarget() = default;
    // `stream` is 0..8 for selectStream, else 0. deselectAll returns whether anything was
    // selected; the other actions return true.
    virtual bool runKeyAction(TaggingKeyAction action, i32 stream) = 0;
    // A workspace shortcut of a tag, group, label, player or team; true when an owner acted.
    virtual bool runTagShortcut(const WindowEvent& event) = 0;
    // Ends the hold records of the tags this key started.
    virtual void endHoldRecordsOfKey(u8 key) = 0;
    // The video player's own key actions.
    virtual bool passToPlayer(const WindowEvent& event) = 0;
};

// The first named action that matches, in the editor's order; true when it used the event.
bool routeTaggingKeyAction(const WindowEvent& event, const KeybindingContainer& tagging, TaggingKeyTarget& target,
                           const KeyRouteContext& context);
// True when a workspace shortcut may act on the event: a press, not auto-repeated, focus not
// in an edit box. Auto-repeat would otherwise create one instance per repeat.
bool tagShortcutAllowed(const WindowEvent& event, const KeyRouteContext& context);
// The whole chain; true when some step used the event.
bool routeTaggingKeyEvent(const WindowEvent& event, const KeybindingContainer& tagging, TaggingKeyTarget& target,
                          const KeyRouteContext& context);

// Lets an action through at most once per interval (key bounce and auto-repeat of the manual
// create key).
class ActionThrottle {
public:
    explicit ActionThrottle(u64 intervalMs) : intervalMs_(intervalMs) {}
    bool pass(u64 nowMs);

private:
    u64 intervalMs_;
    u64 lastMs_ = 0;
    bool passedOnce_ = false;
};

inline constexpr u64 kManualCreateIntervalMs = 500;

}  // namespace categories::tagging
