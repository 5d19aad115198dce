#include <gtest/gtest.h>

#include <fmt/format.h>

#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_store.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "test_support.h"
#include "util/json/json.h"

namespace {

// One line per container ("# path<TAB>label") followed by one line per action
// ("path<TAB>name<TAB>label<TAB>icon<TAB>strokes").
void dump(const KeybindingContainer& container, const std::string& path, std::string& out) {
    out += fmt::format("# {}\t{}\n", path, container.label);
    for (const KeybindingAction& action : container.actions) {
        out += fmt::format("{}\t{}\t{}\t{}\t{}\n", path, action.name, action.label, action.icon, action.strokesText());
    }
    for (const KeybindingContainer& child : container.children) dump(child, path + "/" + std::string(child.name), out);
}

std::string dumpRegistry(const KeybindingContainer& root) {
    std::string out;
    for (const KeybindingContainer& child : root.children) dump(child, std::string(child.name), out);
    return out;
}

std::string savedText(const KeybindingContainer& root) {
    ojson::Object object;
    root.toJSON(object);
    return object.write();
}

class KeyBindingDefaultsTest : public ::testing::Test {
protected:
    // The saved text names the keys.
    void SetUp() override {
        initKeyNames();
        buildDefaultKeybindings(root_);
    }
    KeybindingContainer root_{"", ""};
};

TEST_F(KeyBindingDefaultsTest, TheTableHoldsEveryContainerAndActionAsSpecified) {
    EXPECT_EQ(root_.name, "root");
    EXPECT_EQ(root_.label, "");
    EXPECT_TRUE(root_.actions.empty());
    EXPECT_EQ(dumpRegistry(root_) + "", test_support::readGolden("default_keybindings.tsv") + "\n");
}

TEST_F(KeyBindingDefaultsTest, CountsOfTheTable) {
    ASSERT_EQ(root_.children.size(), 13u);
    const KeybindingContainer& drawing = root_.findContainer("dynamic_drawing");
    EXPECT_EQ(drawing.actions.size(), 0u);
    EXPECT_EQ(drawing.children.size(), 3u);
    for (const auto& [name, count] : {std::pair{"tagging", 26u}, std::pair{"assembling", 27u}}) {
        const KeybindingContainer& container = root_.findContainer(name);
        ASSERT_EQ(container.actions.size(), count) << name;
        for (u32 n = 1; n <= 9; ++n) {
            EXPECT_EQ(container.actions[count - 10 + n].name, fmt::format("stream_{}", n)) << name;
        }
    }
    for (const KeybindingContainer& container : root_.children) {
        for (const KeybindingAction& action : container.actions) {
            EXPECT_EQ(action.strokes, action.defaultStrokes) << action.name;
        }
    }
}

TEST_F(KeyBindingDefaultsTest, SharedActionsAreIndependentCopies) {
    root_.findContainer("tagging").findAction("undo").strokes.clear();
    for (const char* path : {"clip_cutting/undo", "assembling/undo", "dynamic_drawing/object_manager/undo",
                             "player_layout/undo", "static_drawing/undo", "statistics/undo"}) {
        EXPECT_EQ(root_.findActionByPath(path)->strokesText(), "Ctrl+z") << path;
    }
}

TEST_F(KeyBindingDefaultsTest, AnUnchangedRegistrySavesTheGoldenTextAndLoadsItBackUnchanged) {
    const std::string text = savedText(root_);
    EXPECT_EQ(text, test_support::readGolden("keybindings_unchanged.json"));

    KeybindingContainer loaded{"", ""};
    buildDefaultKeybindings(loaded);
    ojson::Object object;
    object.parse(text);
    EXPECT_TRUE(loaded.fromJSON(object));
    EXPECT_EQ(dumpRegistry(loaded), dumpRegistry(root_));
}

class KeyBindingStoreTest : public test_support::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(store_.open(settings_, dir()));
        initKeyNames();
        buildDefaultKeybindings(root_);
    }
    std::string stored() {
        std::string text;
        store_.get("keybindings", &text);
        return text;
    }
    // A fresh default registry with the stored text applied, as at the next start.
    KeybindingContainer loaded() {
        KeybindingContainer registry{"", ""};
        buildDefaultKeybindings(registry);
        loadKeybindings(registry, store_);
        return registry;
    }

    Settings settings_;
    PreferencesDb store_;
    KeybindingContainer root_{"", ""};
};

TEST_F(KeyBindingStoreTest, AnOverrideIsAppliedAndSavedBackByteForByte) {
    root_.findActionByPath("clip_cutting/undo")->strokes = {KeyStroke::of(getKeyCode("y"), true)};
    saveKeybindings(root_, store_);
    const std::string text = stored();

    ojson::Object object;
    object.parse(text);
    EXPECT_EQ(object.getArray("children").payload().at(3)->write(),
              R"({"children":[],"keybindings":[{"name":"undo","strokes":[{"ctrl":true,"key":"y"}]}],"name":"clip_cutting"})");
    EXPECT_TRUE(text.ends_with(R"(],"keybindings":[],"name":"root"})"));

    KeybindingContainer restored = loaded();
    EXPECT_EQ(restored.findActionByPath("clip_cutting/undo")->strokesText(), "Ctrl+y");
    EXPECT_EQ(restored.findActionByPath("assembling/undo")->strokesText(), "Ctrl+z");
    saveKeybindings(restored, store_);
    EXPECT_EQ(stored(), text);

    // Bound back to its default, the action leaves the saved delta.
    restored.findActionByPath("clip_cutting/undo")->strokes = {KeyStroke::of(getKeyCode("z"), true)};
    saveKeybindings(restored, store_);
    EXPECT_EQ(stored(), test_support::readGolden("keybindings_unchanged.json"));
}

TEST_F(KeyBindingStoreTest, StoredEntriesAreAppliedWhereTheyFit) {
    store_.set("keybindings", R"({"name":"root","children":[
        5,
        {"name":"no_such_container","keybindings":[{"name":"undo","strokes":[]}]},
        {"name":"video_player","keybindings":[
            {"name":"toggle_mute"},
            {"name":"toggle_fullscreen","strokes":[{"key":"no_such_key"},{"ctrl":true},"f",{"key":"f","alt":true}]},
            {"name":"seek_left","strokes":[{"key":"a"}]},
            {"name":"seek_left","strokes":[{"key":"b"}]},
            {"name":"no_such_action","strokes":[]},
            {"strokes":[]}]},
        {"name":"dynamic_drawing","children":[{"name":"pitch_mapper","keybindings":[
            {"name":"run_auto_mapper","strokes":[{"key":"m","shift":true}]}]}]}]})");
    KeybindingContainer registry = loaded();
    EXPECT_EQ(registry.findActionByPath("video_player/toggle_mute")->strokesText(), "");
    EXPECT_EQ(registry.findActionByPath("video_player/toggle_fullscreen")->strokesText(), "unknown, Alt+f");
    EXPECT_EQ(registry.findActionByPath("video_player/seek_left")->strokesText(), "b");
    EXPECT_EQ(registry.findActionByPath("dynamic_drawing/pitch_mapper/run_auto_mapper")->strokesText(), "Shift+m");
    EXPECT_EQ(registry.findActionByPath("video_player/seek_right")->strokesText(), "l");
}

TEST_F(KeyBindingStoreTest, UnusableStoredTextsChangeNothing) {
    const std::string defaults = savedText(root_);
    for (const char* text : {"", "[]", R"([{"name":"root"}])", R"({"name":"root","children":[{"name":"program",)",
                             R"({"name":"not_root","children":[{"name":"program","keybindings":[{"name":"zoom_in"}]}]})",
                             "garbage"}) {
        store_.set("keybindings", text);
        EXPECT_EQ(savedText(loaded()), defaults) << text;
    }
    store_.remove("keybindings");
    EXPECT_EQ(savedText(loaded()), defaults);
}

}  // namespace
