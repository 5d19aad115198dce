#pragma once
// The key-binding manager: a window with the key-binding registry as a tree on the left (actions
// with their strokes as chips, and a MODIFIED mark where they differ from the defaults) and, on
// the right, the editor of the clicked action: its strokes with a remove button each, a key
// capture, an add and a reset button. Edits change the registry in place, so new keys work at
// once; the registry is saved to the preferences when the card goes. Main thread only.

#include <optional>
#include <unordered_set>

#include "gui/components/key_stroke_capture.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"

class PreferencesDb;
struct KeybindingAction;
struct KeybindingContainer;

namespace gui {
class Flow;
class ScrollBox;
class Split;
class Tree;
class TreeNode;
class Widget;
}  // namespace gui

namespace gui {
struct LayoutContract;
}  // namespace gui

namespace app {

class KeybindManagerCard {
public:
    KeybindManagerCard(gui::Widget& content, KeybindingContainer& registry, PreferencesDb& preferences);
    // Saves the registry.
    ~KeybindManagerCard();
    KeybindManagerCard(const KeybindManagerCard&) = delete;
    KeybindManagerCard& operator=(const KeybindManagerCard&) = delete;

    void openAction(KeybindingAction& action);
    void rebuildTree();
    void resetAction(KeybindingAction& action);
    void clearEditor();

    // The editor's pending stroke and the strokes list, for the editor's buttons.
    void setPendingStroke(std::optional<KeyStroke> stroke) { *pending_ = stroke; }
    void addPendingStroke(KeybindingAction& action);
    void removeStroke(KeybindingAction& action, std::size_t index);

    // Null once the window's content is gone.
    Shared<gui::Tree> tree() const { return tree_.lock(); }
    Shared<gui::Split> split() const { return split_.lock(); }
    gui::Flow* strokeList() const { return strokeList_.lock().get(); }

private:
    void buildTree(KeybindingContainer& container, gui::TreeNode& node);
    void forgetExpanded(KeybindingContainer& container);
    void refreshStrokeList(KeybindingAction& action);

    std::unordered_set<const KeybindingContainer*> expanded_;
    uniqptr<gui::KeyStrokeCapture> capture_;
    KeybindingContainer& registry_;
    PreferencesDb& preferences_;
    // What the card made in the window's content, held weakly: the window may be taken away
    // from outside while its holder keeps the card.
    Weak<gui::Split> split_;
    Weak<gui::Tree> tree_;
    Weak<gui::Flow> strokeList_;
    Shared<std::optional<KeyStroke>> pending_ = std::make_shared<std::optional<KeyStroke>>();
    // Declared last: the window's callbacks stop before the rest goes.
    WatcherMaster watchers_;
};

// The holder of the one open manager window: closing it closes the window, then the card saves.
class KeybindManagerWindow {
public:
    ~KeybindManagerWindow();
    // Opens a new window on the top widget, replacing (and so saving) an open one held in `slot`.
    static void open(uniqptr<KeybindManagerWindow>& slot, gui::Widget& top, KeybindingContainer& registry,
                     PreferencesDb& preferences);
    KeybindManagerCard& card() { return *card_; }
    Shared<gui::Widget> window() const { return window_.lock(); }

private:
    gui::WidgetHandle window_;
    uniqptr<KeybindManagerCard> card_;
};

// The widgets the key-binding manager's settings card fetches from its layout (gui/layout/layout_contract.h).
gui::LayoutContract keybindManagerLayoutContract();

}  // namespace app
