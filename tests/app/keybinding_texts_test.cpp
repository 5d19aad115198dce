// Every name the key-binding manager shows for the default table (containers and actions) has an
// English text: a label that is a translation key, and every key embedded as "${KEY}", must be
// in the English table; plain English labels are shown as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "util/localisation.h"
#include "util/programdata/program_data.h"
#include "support/test_paths.h"

namespace {

bool isKey(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const bool keyChar = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!keyChar) return false;
    }
    return true;
}

// The translation keys a label refers to: the label itself, or the keys embedded in it.
std::vector<std::string> keysOf(std::string_view label) {
    if (isKey(label)) return {std::string(label)};
    std::vector<std::string> keys;
    for (std::size_t open = label.find("${"); open != std::string_view::npos; open = label.find("${", open + 2)) {
        const std::size_t close = label.find('}', open + 2);
        if (close == std::string_view::npos) break;
        keys.emplace_back(label.substr(open + 2, close - open - 2));
    }
    return keys;
}

void collectMissing(const KeybindingContainer& container, const Localisation& english, const std::string& path,
                    std::vector<std::string>& missing) {
    auto check = [&](std::string_view label, const std::string& where) {
        for (const std::string& key : keysOf(label))
            if (!english.find(key)) missing.push_back(where + ": " + key);
    };
    for (const KeybindingContainer& child : container.children) {
        const std::string childPath = path + std::string(child.name) + "/";
        check(child.label, childPath);
        for (const KeybindingAction& action : child.actions) check(action.label, childPath + std::string(action.name));
        collectMissing(child, english, childPath, missing);
    }
}

TEST(KeybindingTexts, EveryContainerAndActionOfTheDefaultTableHasAnEnglishText) {
    if (!ProgramData::isOpen()) {
        ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    }
    Localisation english;
    ASSERT_TRUE(english.loadLanguage("en", true));
    KeybindingContainer root("root", "");
    buildDefaultKeybindings(root);
    ASSERT_EQ(root.children.size(), 13u);

    std::vector<std::string> missing;
    collectMissing(root, english, "", missing);
    std::string list;
    for (const std::string& entry : missing) list += "\n  " + entry;
    EXPECT_TRUE(missing.empty()) << "without an English text:" << list;
}

}  // namespace
