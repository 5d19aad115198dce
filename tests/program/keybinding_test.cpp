#include <gtest/gtest.h>

#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"
#include "test_support.h"
#include "util/json/json.h"

namespace {

using test_support::errorOf;

Key keyNamed(std::string_view name) { return getKeyCode(name); }

WindowEvent press(std::string_view key, u8 modifiers = 0, WindowEventKind kind = WindowEventKind::KeyDown) {
    WindowEvent event = WindowEvent::make(kind);
    event.key = {0, keyNamed(key), modifiers};
    return event;
}

WindowEvent chord(std::string_view key, u8 flags = 0) {
    WindowEvent event = WindowEvent::make(WindowEventKind::ControlKey);
    event.control = {keyNamed(key), flags};
    return event;
}

KeyStroke stroke(std::string_view key, bool ctrl = false, bool shift = false, bool alt = false) {
    return KeyStroke::of(keyNamed(key), ctrl, shift, alt);
}

// Strokes are written and read by key name, and the names exist once registered.
class NamedKeysTest : public ::testing::Test {
protected:
    void SetUp() override { initKeyNames(); }
};

class KeyBindingStroke : public NamedKeysTest {};
class KeyBindingMatch : public NamedKeysTest {};

TEST_F(KeyBindingStroke, TextsPutTheModifiersInTheirOwnOrders) {
    EXPECT_EQ(stroke("z", true, true).toText(), "Ctrl+Shift+z");
    EXPECT_EQ(stroke("z", true, true, true).toText(), "Ctrl+Shift+Alt+z");
    EXPECT_EQ(stroke("z", true, true, true).toBindingText(), "Ctrl+Alt+Shift+z");
    EXPECT_EQ(stroke("escape").toBindingText(), "escape");
    EXPECT_EQ(KeyStroke{}.toText(), "unknown");
}

TEST_F(KeyBindingStroke, ComparisonAndSetIgnoreTheSpareBits) {
    KeyStroke spare;
    spare.modifiers = 0xF8;
    spare.set(keyNamed("a"), true, false, true);
    EXPECT_EQ(spare.modifiers, 0xF8 | KeyStroke::kCtrl | KeyStroke::kAlt);
    EXPECT_EQ(spare, stroke("a", true, false, true));
    EXPECT_NE(spare, stroke("a", true));
    EXPECT_NE(spare, stroke("b", true, false, true));
}

TEST_F(KeyBindingStroke, JsonWritesOnlySetModifiers) {
    ojson::Object object;
    stroke("z", true).toJSON(object);
    EXPECT_EQ(object.write(), R"({"ctrl":true,"key":"z"})");
    ojson::Object all;
    stroke("f1", true, true, true).toJSON(all);
    EXPECT_EQ(all.write(), R"({"alt":true,"ctrl":true,"key":"f1","shift":true})");
}

TEST_F(KeyBindingStroke, JsonReadingCases) {
    struct Case {
        const char* json;
        bool accepted;
        KeyStroke result;
    };
    const Case cases[] = {
        {R"({"key":"z","ctrl":true})", true, stroke("z", true)},
        {R"({"key":"no_such_key","shift":true})", true, KeyStroke::of(0, false, true)},
        {R"({"key":"a","ctrl":1,"alt":"yes"})", true, stroke("a")},
        {R"({"key":"a","ctrl":false})", true, stroke("a")},
        {R"({"ctrl":true})", false, {}},
        {R"({"key":5})", false, {}},
    };
    for (const Case& c : cases) {
        ojson::ValuePtr root = ojson::parse(c.json);
        bool ok = !c.accepted;
        const KeyStroke read = KeyStroke::fromJSON(root->castObject(), ok);
        EXPECT_EQ(ok, c.accepted) << c.json;
        if (c.accepted) {
            EXPECT_EQ(read, c.result) << c.json;
        }
    }
}

TEST_F(KeyBindingMatch, ModifiersMustBeEqualNotContained) {
    using namespace KeyModifier;
    struct Case {
        const char* what;
        WindowEvent event;
        KeyStroke stroke;
        bool matches;
    };
    const Case cases[] = {
        {"ctrl+shift+z chord vs ctrl+shift+z", chord("z", ControlKeyFlag::Shift), stroke("z", true, true), true},
        {"ctrl+shift+z chord vs ctrl+z", chord("z", ControlKeyFlag::Shift), stroke("z", true), false},
        {"shift+z press vs ctrl+shift+z", press("z", Shift), stroke("z", true, true), false},
        {"shift+z press vs ctrl+z", press("z", Shift), stroke("z", true), false},
        {"shift+up vs shift+up", press("up", Shift), stroke("up", false, true), true},
        {"shift+up vs up", press("up", Shift), stroke("up"), false},
        {"up vs up", press("up"), stroke("up"), true},
        {"alt+a chord vs ctrl+alt+a", chord("a", ControlKeyFlag::Alt), stroke("a", true, false, true), true},
        {"alt+a press vs alt+a", press("a", Alt), stroke("a", false, false, true), true},
        {"press with ctrl flag vs plain a", press("a", Ctrl), stroke("a"), false},
        {"system key held does not matter", press("a", Gui), stroke("a"), true},
        {"chord vs stroke without ctrl", chord("a"), stroke("a"), false},
        {"other key", press("b"), stroke("a"), false},
        {"release is not a press", press("a", 0, WindowEventKind::KeyUp), stroke("a"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesStroke(c.event, c.stroke, false), c.matches) << c.what;
    }
    WindowEvent repeated = press("space");
    repeated.key.repeat = 1;
    EXPECT_TRUE(matchesStroke(repeated, stroke("space"), false));
    EXPECT_TRUE(matchesStroke(press("a", 0, WindowEventKind::KeyUp), stroke("a"), true));
    EXPECT_FALSE(matchesStroke(WindowEvent::make(WindowEventKind::TextInput), KeyStroke{}, true));
}

TEST_F(KeyBindingMatch, ShortcutEventsAreKeyPressesAndChordsOutsideEditBoxes) {
    EXPECT_TRUE(isShortcutEvent(press("a"), false));
    EXPECT_TRUE(isShortcutEvent(chord("a"), false));
    EXPECT_FALSE(isShortcutEvent(press("a"), true));
    EXPECT_FALSE(isShortcutEvent(chord("a"), true));
    EXPECT_FALSE(isShortcutEvent(press("a", 0, WindowEventKind::KeyUp), false));
    EXPECT_FALSE(isShortcutEvent(WindowEvent::make(WindowEventKind::TextInput), false));
}

class KeyBindingRegistryTest : public NamedKeysTest {
protected:
    void SetUp() override {
        NamedKeysTest::SetUp();
        buildDefaultKeybindings(root_);
    }
    KeybindingContainer root_{"", ""};
};

TEST_F(KeyBindingRegistryTest, LookupsRaiseOrReturnNothingOnAMiss) {
    EXPECT_EQ(errorOf([&] { root_.findContainer("nowhere"); }), "Container nowhere not found");
    EXPECT_EQ(errorOf([&] { root_.findContainer("timeline").findAction("fly"); }), "Keybind fly not found");
    EXPECT_EQ(root_.tryFindContainer("nowhere"), nullptr);
    EXPECT_EQ(root_.findContainerOrThrow("program").tryFindAction("fly"), nullptr);
    // Actions of children are not actions of the parent.
    EXPECT_EQ(root_.findContainer("dynamic_drawing").tryFindAction("undo"), nullptr);
}

TEST_F(KeyBindingRegistryTest, PathsNameChildrenThenAnAction) {
    KeybindingAction* speed = root_.findActionByPath("video_player/increase_speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->strokesText(), "up");
    ASSERT_NE(root_.findActionByPath("dynamic_drawing/pitch_mapper/run_auto_mapper"), nullptr);
    EXPECT_EQ(root_.findActionByPath("dynamic_drawing/pitch_mapper/cancel_matching")->strokesText(), "escape");
    for (const char* miss : {"", "video_player/", "video_player", "/video_player/increase_speed",
                             "video_player//increase_speed", "video_player/no_action", "nowhere/undo",
                             "dynamic_drawing/pitch_mapper/run_auto_mapper/more"}) {
        EXPECT_EQ(root_.findActionByPath(miss), nullptr) << miss;
    }
}

TEST_F(KeyBindingRegistryTest, ActionsMatchAnyOfTheirStrokes) {
    const KeybindingContainer& player = root_.findContainer("video_player");
    const KeybindingAction& pause = player.findAction("toggle_pause");
    for (const char* key : {"p", "k", "space"}) EXPECT_TRUE(matchesAction(press(key), pause)) << key;
    EXPECT_FALSE(matchesAction(press("space", KeyModifier::Shift), pause));
    EXPECT_TRUE(matchesAction(press("left"), player.findAction("prev_frame")));
    EXPECT_TRUE(matchesAction(press("comma"), player.findAction("prev_frame")));
    EXPECT_TRUE(matchesAction(press("up", KeyModifier::Shift), player.findAction("increase_volume")));
    EXPECT_FALSE(matchesAction(press("up", KeyModifier::Shift), player.findAction("increase_speed")));
    EXPECT_FALSE(matchesAction(press("p", 0, WindowEventKind::KeyUp), pause));
    EXPECT_TRUE(matchesAction(chord("z"), root_.findContainer("statistics").findAction("undo")));
}

TEST_F(KeyBindingRegistryTest, StreamShortcutsSelectOneOfNineStreams) {
    const KeybindingContainer& tagging = root_.findContainer("tagging");
    u32 index = 77;
    EXPECT_TRUE(matchStreamShortcut(press("num3"), tagging, index));
    EXPECT_EQ(index, 2u);
    EXPECT_TRUE(matchStreamShortcut(press("num9"), root_.findContainer("assembling"), index));
    EXPECT_EQ(index, 8u);
    index = 77;
    EXPECT_FALSE(matchStreamShortcut(press("num3", KeyModifier::Shift), tagging, index));
    EXPECT_FALSE(matchStreamShortcut(press("num0"), tagging, index));
    EXPECT_EQ(index, 77u);
    EXPECT_EQ(errorOf([&] { matchStreamShortcut(press("num1"), root_.findContainer("program"), index); }),
              "Keybind stream_1 not found");
}

TEST_F(KeyBindingRegistryTest, StrokesTextJoinsTheCurrentStrokes) {
    KeybindingAction& pause = root_.findContainer("video_player").findAction("toggle_pause");
    EXPECT_EQ(pause.strokesText(), "p, k, space");
    pause.strokes = {stroke("x", true, true, true)};
    EXPECT_EQ(pause.strokesText(), "Ctrl+Alt+Shift+x");
    EXPECT_TRUE(pause.hasStroke(stroke("x", true, true, true)));
    EXPECT_FALSE(pause.hasStroke(stroke("p")));
    pause.strokes.clear();
    EXPECT_EQ(pause.strokesText(), "");
}

}  // namespace
