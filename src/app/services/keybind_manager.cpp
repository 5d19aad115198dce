#include "app/services/keybind_manager.h"

#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tree.h"
#include "gui/widgets/window.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_store.h"
#include "util/localisation.h"
#include "util/log.h"

namespace app {

namespace {

constexpr Vec4f kChipPadding{4, 4, 2, 2};

void styleChip(gui::Text& chip, Vec4f background) {
    chip.setBackgroundColor(background);
    chip.setBackgroundRadius(2);
    chip.setBackgroundPadding(kChipPadding);
    chip.setFont("thick");
}

std::string translated(gui::Widget& widget, std::string_view label) {
    Localisation* localisation = widget.root ? widget.root->localisation() : nullptr;
    return localisation ? localisation->translate(label) : std::string(label);
}

}  // namespace

KeybindManagerCard::KeybindManagerCard(gui::Widget& content, KeybindingContainer& registry, PreferencesDb& preferences)
    : registry_(registry), preferences_(preferences) {
    Shared<gui::Split> split = gui::makeChild<gui::Split>(content);
    split_ = split;
    split->getFirst()->setBackgroundColorByName("background_light");
    split->getSecond()->setBackgroundColorByName("background_black");
    // The editor pane is 320 wide; the tree takes the rest.
    split->setFromEnd(true);
    split->setSplitPos(-320);
    Shared<gui::ScrollBox> scroll = gui::makeChild<gui::ScrollBox>(*split->getFirst());
    Shared<gui::Tree> tree = gui::makeChild<gui::Tree>(*scroll);
    scroll->setContent(tree);
    tree_ = tree;
    rebuildTree();
}

KeybindManagerCard::~KeybindManagerCard() {
    // A destructor must not throw: a failed save is logged, the keys stay as edited in memory.
    try {
        saveKeybindings(registry_, preferences_);
    } catch (const std::exception& error) {
        log::write(log::Error, "Cannot save key bindings: {}", error.what());
    }
}

void KeybindManagerCard::rebuildTree() {
    Shared<gui::Tree> tree = tree_.lock();
    if (!tree) return;
    gui::TreeNode& root = tree->getRoot();
    root.expand();
    root.clearChildren();
    buildTree(registry_, root);
}

void KeybindManagerCard::buildTree(KeybindingContainer& container, gui::TreeNode& node) {
    Shared<gui::Tree> tree = tree_.lock();
    if (!tree) return;
    node.expand();
    for (KeybindingContainer& child : container.children) {
        gui::TreeNode& childNode = node.addChild(translated(*tree, child.label), Vec3f{1.0f, 0.75f, 0.0f});
        childNode.setExpandable(true);
        KeybindingContainer* childPtr = &child;
        gui::TreeNode* childNodePtr = &childNode;
        if (expanded_.contains(childPtr)) buildTree(child, childNode);
        childNode.setOnCollapse([this, childPtr] { forgetExpanded(*childPtr); });
        childNode.setOnExpand([this, childPtr, childNodePtr] {
            if (!expanded_.insert(childPtr).second) return;
            buildTree(*childPtr, *childNodePtr);
        });
        childNode.setOnClick([childNodePtr] { childNodePtr->toggle(); });
    }
    // After the child containers, the actions in reverse order of the registry.
    for (auto it = container.actions.rbegin(); it != container.actions.rend(); ++it) {
        KeybindingAction& action = *it;
        gui::TreeNode& actionNode = node.addChild(translated(*tree, action.label), Vec3f{1, 1, 1}, action.icon);
        gui::Flow& row = *actionNode.getRow();
        for (const KeyStroke& stroke : action.strokes) {
            Shared<gui::Text> chip = gui::makeChild<gui::Text>(row);
            styleChip(*chip, {0.1f, 0.3f, 0.5f, 1.0f});
            chip->setText(stroke.toBindingText());
        }
        if (action.isModified()) {
            Shared<gui::Text> mark = gui::makeChild<gui::Text>(row);
            styleChip(*mark, {1.0f, 0.5f, 0.0f, 1.0f});
            mark->setColor(Vec4f{0, 0, 0, 1});
            mark->setTranslation("MODIFIED");
        }
        KeybindingAction* actionPtr = &action;
        actionNode.setOnClick([this, actionPtr] { openAction(*actionPtr); });
    }
}

void KeybindManagerCard::forgetExpanded(KeybindingContainer& container) {
    expanded_.erase(&container);
    for (KeybindingContainer& child : container.children) forgetExpanded(child);
}

void KeybindManagerCard::clearEditor() {
    strokeList_.reset();
    if (Shared<gui::Split> split = split_.lock()) split->getSecond()->clearChildrenDeferred();
}

void KeybindManagerCard::openAction(KeybindingAction& action) {
    clearEditor();
    Shared<gui::Split> split = split_.lock();
    if (!split) return;
    gui::XmlLayout layout;
    layout.load(split->getSecond(), "layouts/card/keybind_manager_settings.xml");
    Shared<gui::Text> name = layout.get<gui::Text>("text_name");
    strokeList_ = layout.get<gui::Flow>("flow_list");
    Shared<gui::Flow> captureParent = layout.get<gui::Flow>("keymap_button_parent");
    Shared<gui::Button> add = layout.get<gui::Button>("but_add");
    Shared<gui::Button> reset = layout.get<gui::Button>("but_reset");
    name->setText(translated(*name, action.label));

    // Each editor starts without a pending stroke.
    pending_ = std::make_shared<std::optional<KeyStroke>>();
    Shared<std::optional<KeyStroke>> pending = pending_;
    capture_ = std::make_unique<gui::KeyStrokeCapture>();
    gui::KeyStrokeCapture::build(*capture_, *captureParent, std::nullopt, [pending](std::optional<KeyStroke> stroke) {
        if (stroke) *pending = stroke;
    });
    KeybindingAction* actionPtr = &action;
    add->setOnClick(watchers_, [this, actionPtr] { addPendingStroke(*actionPtr); });
    reset->setOnClick(watchers_, [this, actionPtr] {
        resetAction(*actionPtr);
        clearEditor();
    });
    refreshStrokeList(action);
}

void KeybindManagerCard::addPendingStroke(KeybindingAction& action) {
    if (!*pending_) return;
    if (!action.hasStroke(**pending_)) action.strokes.push_back(**pending_);
    refreshStrokeList(action);
    rebuildTree();
}

void KeybindManagerCard::removeStroke(KeybindingAction& action, std::size_t index) {
    if (index >= action.strokes.size()) return;
    action.strokes.erase(action.strokes.begin() + static_cast<std::ptrdiff_t>(index));
    refreshStrokeList(action);
    rebuildTree();
}

void KeybindManagerCard::resetAction(KeybindingAction& action) {
    action.strokes = action.defaultStrokes;
    rebuildTree();
}

void KeybindManagerCard::refreshStrokeList(KeybindingAction& action) {
    Shared<gui::Flow> list = strokeList_.lock();
    if (!list) return;
    list->clearChildren();
    KeybindingAction* actionPtr = &action;
    for (std::size_t i = 0; i < action.strokes.size(); ++i) {
        Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*list);
        row->setDirection(gui::FlowDirection::Right).setSpacing(4).setInnerAlignVert(gui::AlignVert::Center);
        Shared<gui::Button> remove = gui::makeChild<gui::Button>(*row);
        remove->setIcon("icons/x.webp", 0.7f);
        remove->setDimensions({24, 24});
        remove->setOnClick(watchers_, [this, actionPtr, i] { removeStroke(*actionPtr, i); });
        Shared<gui::Button> item = gui::makeChild<gui::Button>(*row);
        item->setIcon("icons/keyboard.webp", 0.7f).setText(action.strokes[i].toBindingText()).setAlign(0);
        item->setDimensions({0, 24});
        item->setAutoWidth(true);
    }
}

KeybindManagerWindow::~KeybindManagerWindow() {
    window_.close();
    card_.reset();
}

void KeybindManagerWindow::open(uniqptr<KeybindManagerWindow>& slot, gui::Widget& top, KeybindingContainer& registry,
                                PreferencesDb& preferences) {
    slot.reset();
    slot = std::make_unique<KeybindManagerWindow>();
    gui::WindowParams params;
    params.size = Vec2f{1000, 600};
    params.resizable = true;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(top, params);
    window->setTitle("${MENU_BAR.OPTION.KEYBIND_MANAGER} (${PREFERENCES.AUTOSAVE})", true);
    slot->window_ = window;
    slot->card_ = std::make_unique<KeybindManagerCard>(*window->getContent(), registry, preferences);
    KeybindManagerWindow* holder = slot.get();
    window->setOnClose([&slot, holder](bool explicitClose) {
        if (explicitClose && slot.get() == holder) slot.reset();
    });
}

gui::LayoutContract keybindManagerLayoutContract() {
    return {"layouts/card/keybind_manager_settings.xml",
            {
                {"text_name", gui::WidgetType::Text},
                {"flow_list", gui::WidgetType::Flow},
                {"keymap_button_parent", gui::WidgetType::Flow},
                {"but_add", gui::WidgetType::Button},
                {"but_reset", gui::WidgetType::Button},
            }};
}

}  // namespace app
