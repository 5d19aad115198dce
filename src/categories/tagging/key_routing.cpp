#include "categories/tagging/key_routing.h"

#include <array>

#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"

namespace categories::tagging {

namespace {

struct ActionRow {
    TaggingKeyAction action;
    std::string_view name;
    // Skipped for events that came through the video player.
    bool timelineOnly;
};

constexpr std::array<ActionRow, 17> kActionOrder{{
    {TaggingKeyAction::manualModeCreateTag, "manual_mode_create_tag", false},
    {TaggingKeyAction::selectAll, "select_all", true},
    {TaggingKeyAction::deselectAll, "deselect_all", true},
    {TaggingKeyAction::removeSelected, "remove_selected", true},
    {TaggingKeyAction::undo, "undo", true},
    {TaggingKeyAction::copy, "copy", true},
    {TaggingKeyAction::paste, "paste", true},
    {TaggingKeyAction::autoDetectCuts, "auto_detect_cuts", false},
    {TaggingKeyAction::prevCut, "prev_cut", false},
    {TaggingKeyAction::nextCut, "next_cut", false},
    {TaggingKeyAction::prevTag, "prev_tag", false},
    {TaggingKeyAction::nextTag, "next_tag", false},
    {TaggingKeyAction::prevTagSameType, "prev_tag_same_type", false},
    {TaggingKeyAction::nextTagSameType, "next_tag_same_type", false},
    {TaggingKeyAction::cancelAllRunningContTags, "cancel_all_running_cont_tags", false},
    {TaggingKeyAction::openDescribeRecentlyCreated, "open_t_d_recently_created", false},
    {TaggingKeyAction::openEditTagRecentlyCreated, "open_edit_tag_recently_created", false},
}};

bool eventMatches(const WindowEvent& event, const KeybindingContainer& tagging, std::string_view name) {
    const KeybindingAction* action = tagging.tryFindAction(name);
    return action && matchesAction(event, *action);
}

}  // namespace

std::string_view taggingKeyActionName(TaggingKeyAction action) {
    if (action == TaggingKeyAction::selectStream) return "stream_1";
    for (const ActionRow& row : kActionOrder)
        if (row.action == action) return row.name;
    return {};
}

bool routeTaggingKeyAction(const WindowEvent& event, const KeybindingContainer& tagging, TaggingKeyTarget& target,
                           const KeyRouteContext& context) {
    for (const ActionRow& row : kActionOrder) {
        // Outside manual mode the create key is not looked at, so a stroke it shares with a
        // later action reaches that action.
        if (row.action == TaggingKeyAction::manualModeCreateTag && !context.manualMode) continue;
        if (row.timelineOnly && context.fromPlayer) continue;
        if (!eventMatches(event, tagging, row.name)) continue;
        const bool used = target.runKeyAction(row.action, 0);
        // Deselecting nothing leaves the key to the next actions and the player (Escape).
        if (row.action == TaggingKeyAction::deselectAll && !used) continue;
        return true;
    }
    u32 stream = 0;
    if (context.streamsViewOpen && matchStreamShortcut(event, tagging, stream)) {
        target.runKeyAction(TaggingKeyAction::selectStream, static_cast<i32>(stream));
        return true;
    }
    return false;
}

bool tagShortcutAllowed(const WindowEvent& event, const KeyRouteContext& context) {
    return event.kind == WindowEventKind::KeyDown && event.key.repeat == 0 && !context.editBoxFocused &&
           !context.textInputFocused;
}

bool routeTaggingKeyEvent(const WindowEvent& event, const KeybindingContainer& tagging, TaggingKeyTarget& target,
                          const KeyRouteContext& context) {
    if (isShortcutEvent(event, context.textInputFocused) && routeTaggingKeyAction(event, tagging, target, context))
        return true;
    if (event.kind == WindowEventKind::KeyDown) {
        if (tagShortcutAllowed(event, context) && target.runTagShortcut(event)) return true;
    } else if (event.kind == WindowEventKind::KeyUp && event.key.repeat == 0) {
        target.endHoldRecordsOfKey(event.key.key);
    }
    return target.passToPlayer(event);
}

bool ActionThrottle::pass(u64 nowMs) {
    if (passedOnce_ && nowMs < lastMs_ + intervalMs_) return false;
    passedOnce_ = true;
    lastMs_ = nowMs;
    return true;
}

}  // namespace categories::tagging
