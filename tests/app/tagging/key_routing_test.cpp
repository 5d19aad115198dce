#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "categories/tagging/key_routing.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/key_names.h"

namespace {

using namespace categories::tagging;

WindowEvent keyEvent(std::string_view key, u8 modifiers = 0, WindowEventKind kind = WindowEventKind::KeyDown,
                     u8 repeat = 0) {
    WindowEvent event = WindowEvent::make(kind);
    event.key = {repeat, getKeyCode(key), modifiers};
    return event;
}

WindowEvent ctrlChord(std::string_view key) {
    WindowEvent event = WindowEvent::make(WindowEventKind::ControlKey);
    event.control = {getKeyCode(key), 0};
    return event;
}

// Records what the editor was asked to do.
struct RecordingTarget : TaggingKeyTarget {
    std::vector<std::string> calls;
    bool somethingSelected = false;
    bool shortcutOwners = true;

    bool runKeyAction(TaggingKeyAction action, i32 stream) override {
        calls.push_back(std::string(taggingKeyActionName(action)) + (stream ? std::to_string(stream) : ""));
        return action != TaggingKeyAction::deselectAll || somethingSelected;
    }
    bool runTagShortcut(const WindowEvent&) override {
        calls.push_back("shortcut");
        return shortcutOwners;
    }
    void endHoldRecordsOfKey(u8) override { calls.push_back("release"); }
    bool passToPlayer(const WindowEvent&) override {
        calls.push_back("player");
        return true;
    }
};

struct KeyRoutingFixture : ::testing::Test {
    KeybindingContainer root{"root", "root"};
    RecordingTarget target;

    void SetUp() override {
        initKeyNames();
        buildDefaultKeybindings(root);
    }
    const KeybindingContainer& tagging() { return root.findContainer("tagging"); }
    std::vector<std::string> route(const WindowEvent& event, KeyRouteContext context) {
        target.calls.clear();
        routeTaggingKeyEvent(event, tagging(), target, context);
        return target.calls;
    }
};

TEST_F(KeyRoutingFixture, PlayerEventsSkipSelectionAndClipboardActions) {
    using Calls = std::vector<std::string>;
    const WindowEvent selectAll = ctrlChord("a");
    const WindowEvent undo = ctrlChord("z");
    const WindowEvent copy = ctrlChord("c");
    const WindowEvent paste = ctrlChord("v");
    for (const WindowEvent* event : {&selectAll, &undo, &copy, &paste}) {
        const Calls fromPlayer = route(*event, {.fromPlayer = true});
        EXPECT_EQ(fromPlayer.back(), "player");
        const Calls fromTimeline = route(*event, {.fromPlayer = false});
        ASSERT_EQ(fromTimeline.size(), 1u);
        EXPECT_NE(fromTimeline[0], "player");
    }
    EXPECT_EQ(route(selectAll, {}), Calls{"select_all"});
    EXPECT_EQ(route(undo, {}), Calls{"undo"});
}

TEST_F(KeyRoutingFixture, DeselectAllWithNothingSelectedPassesOn) {
    // Escape is both deselect_all and cancel_all_running_cont_tags.
    const WindowEvent escape = keyEvent("escape");
    target.somethingSelected = false;
    EXPECT_EQ(route(escape, {}), (std::vector<std::string>{"deselect_all", "cancel_all_running_cont_tags"}));
    target.somethingSelected = true;
    EXPECT_EQ(route(escape, {}), std::vector<std::string>{"deselect_all"});
}

TEST_F(KeyRoutingFixture, ManualCreateOnlyInManualMode) {
    const WindowEvent space = keyEvent("space");
    EXPECT_EQ(route(space, {.manualMode = true, .fromPlayer = true}),
              std::vector<std::string>{"manual_mode_create_tag"});
    // Standard mode never looks at the action: the key goes on to the shortcuts.
    EXPECT_EQ(route(space, {.manualMode = false, .fromPlayer = true}), std::vector<std::string>{"shortcut"});
}

TEST_F(KeyRoutingFixture, TagShortcutsAndReleases) {
    using Calls = std::vector<std::string>;
    struct Case {
        const char* name;
        WindowEvent event;
        KeyRouteContext context;
        bool owners;
        Calls expected;
    };
    const Case cases[] = {
        {"press makes an instance", keyEvent("s"), {.fromPlayer = true}, true, {"shortcut"}},
        {"press without owners reaches the player", keyEvent("s"), {.fromPlayer = true}, false, {"shortcut", "player"}},
        {"auto-repeat never makes one", keyEvent("s", 0, WindowEventKind::KeyDown, 1), {.fromPlayer = true}, true,
         {"player"}},
        {"edit box blocks shortcuts", keyEvent("s"), {.fromPlayer = true, .editBoxFocused = true}, true, {"player"}},
        {"release ends held tags", keyEvent("s", 0, WindowEventKind::KeyUp), {.fromPlayer = true}, true,
         {"release", "player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.shortcutOwners = c.owners;
        EXPECT_EQ(route(c.event, c.context), c.expected);
    }
}

TEST_F(KeyRoutingFixture, StreamKeysOnlyWithTheStreamsView) {
    EXPECT_EQ(route(keyEvent("num3"), {.streamsViewOpen = true}), std::vector<std::string>{"stream_12"});
    EXPECT_EQ(route(keyEvent("num3"), {.streamsViewOpen = false}), (std::vector<std::string>{"shortcut"}));
}

TEST_F(KeyRoutingFixture, TextInputFocusBlocksNamedActions) {
    EXPECT_EQ(route(keyEvent("escape"), {.textInputFocused = true}), std::vector<std::string>{"player"});
}

TEST(ActionThrottle, ManualCreateActsAtMostOncePerInterval) {
    ActionThrottle throttle(kManualCreateIntervalMs);
    struct Step {
        u64 now;
        bool passes;
    };
    const Step steps[] = {{100, true}, {300, false}, {599, false}, {600, true}, {1099, false}, {1100, true}};
    for (const Step& step : steps) EXPECT_EQ(throttle.pass(step.now), step.passes) << step.now;
}

}  // namespace
