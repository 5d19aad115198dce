// The key-binding manager: the tree with stroke chips and MODIFIED marks, the editor's add,
// remove and reset, and the save to the preferences when the window goes.

#include <gtest/gtest.h>

#include "app/services/keybind_manager.h"
#include "app_test_support.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tree.h"
#include "program/keybindings/keybinding_container.h"
#include "program/preferences_db.h"

namespace {

class KeybindManagerTest : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
    }

    // The first action of the registry that has a default stroke, and its container.
    std::pair<KeybindingContainer*, KeybindingAction*> firstBoundAction() {
        for (KeybindingContainer& container : program->keybindings().children)
            for (KeybindingAction& action : container.actions)
                if (!action.defaultStrokes.empty()) return {&container, &action};
        return {nullptr, nullptr};
    }

    // The texts of the chips in the action's tree row (container node opened first).
    std::vector<std::string> chipsOf(app::KeybindManagerCard& card, std::size_t containerIndex, const KeybindingContainer& container,
                                     const KeybindingAction& action) {
        gui::TreeNode& root = card.tree()->getRoot();
        gui::TreeNode& node = root.child(static_cast<u32>(containerIndex));
        if (node.isCollapsed() || node.childCount() == 0) node.expand();
        // Actions follow the child containers, in reverse order.
        const std::size_t actionIndex = static_cast<std::size_t>(&action - container.actions.data());
        const u32 at = static_cast<u32>(container.children.size() + (container.actions.size() - 1 - actionIndex));
        gui::Flow& row = *node.child(at).getRow();
        std::vector<std::string> texts;
        for (const auto& child : row.children) {
            auto* text = dynamic_cast<gui::Text*>(child.get());
            if (text && text != node.child(at).label()) texts.push_back(text->getText());
        }
        return texts;
    }
};

TEST_F(KeybindManagerTest, AddRemoveResetMarkTheActionAndTheCloseSaves) {
    auto [container, action] = firstBoundAction();
    ASSERT_NE(action, nullptr);
    const std::size_t containerIndex = static_cast<std::size_t>(container - program->keybindings().children.data());
    const std::string defaultText = action->defaultStrokes.front().toBindingText();

    uniqptr<app::KeybindManagerWindow> slot;
    app::KeybindManagerWindow::open(slot, *program->guiRoot(), program->keybindings(), program->preferences());
    app::KeybindManagerCard& card = slot->card();
    EXPECT_EQ(chipsOf(card, containerIndex, *container, *action), std::vector<std::string>{defaultText});

    // Add: a new stroke once, the same one again adds nothing; the action is marked.
    card.openAction(*action);
    const KeyStroke extra = KeyStroke::of(static_cast<Key>('q'), true, false, true);
    card.addPendingStroke(*action);
    EXPECT_EQ(action->strokes.size(), action->defaultStrokes.size()) << "no pending stroke, nothing added";
    card.setPendingStroke(extra);
    card.addPendingStroke(*action);
    card.addPendingStroke(*action);
    ASSERT_EQ(action->strokes.size(), action->defaultStrokes.size() + 1);
    EXPECT_EQ(action->strokes.back(), extra);
    std::vector<std::string> chips = chipsOf(card, containerIndex, *container, *action);
    ASSERT_EQ(chips.size(), action->strokes.size() + 1);
    EXPECT_EQ(chips.back(), "MODIFIED");
    EXPECT_EQ(card.strokeList()->children.size(), action->strokes.size());

    // Remove the default stroke: still modified; an index past the end does nothing.
    card.removeStroke(*action, 0);
    card.removeStroke(*action, 9);
    ASSERT_EQ(action->strokes.size(), action->defaultStrokes.size());
    EXPECT_FALSE(action->strokes == action->defaultStrokes);
    EXPECT_EQ(chipsOf(card, containerIndex, *container, *action).back(), "MODIFIED");

    // Closing the window saves the edited registry.
    slot.reset();
    ASSERT_TRUE(program->preferences().has("keybindings"));
    std::string saved;
    ASSERT_TRUE(program->preferences().get("keybindings", &saved));
    EXPECT_NE(saved.find(action->name), std::string::npos) << saved;

    // Reset: the defaults return and the mark goes; the next close saves no change for it.
    app::KeybindManagerWindow::open(slot, *program->guiRoot(), program->keybindings(), program->preferences());
    slot->card().resetAction(*action);
    EXPECT_TRUE(action->strokes == action->defaultStrokes);
    EXPECT_EQ(chipsOf(slot->card(), containerIndex, *container, *action), std::vector<std::string>{defaultText});
    slot.reset();
    ASSERT_TRUE(program->preferences().get("keybindings", &saved));
    EXPECT_EQ(saved.find("\"" + action->name + "\""), std::string::npos) << saved;
}

}  // namespace
