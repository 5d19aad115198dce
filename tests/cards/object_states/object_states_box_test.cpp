// The presets box on a headless root: its two buttons, what each menu offers, what each entry
// does, the name popup, the header of its group box, and a remove job outliving its owner.

#include <functional>

#include "cards/encoding/render_window_test_support.h"
#include "cards/object_states/object_states_box.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/text.h"
#include "util/json/json.h"

namespace {

using gui::ObjectStatesBox;

class StatesBox : public render_test::WindowFixture {
protected:
    void SetUp() override {
        render_test::WindowFixture::SetUp();
        panel = gui::makeChild<gui_test::TestWidget>(*root);
        panel->setDimensions({300, 200});
        owner = std::make_unique<WatcherMaster>();
    }

    void TearDown() override {
        namePopup.reset();
        owner.reset();
        panel.reset();
        render_test::WindowFixture::TearDown();
    }

    ObjectStatesBox record() {
        ObjectStatesBox box;
        box.init(ws.get(), owner.get(), menu, &namePopup);
        box.stateType = workspace::ObjectStateType::assemblingStrip;
        box.objectType = "video";
        box.parent = panel.get();
        box.onSave = [this](std::string_view name) { saved.emplace_back(name); };
        box.onLoad = [this](std::string_view name) { loaded.emplace_back(name); };
        box.onRemove = [this](std::string_view name) { removed.emplace_back(name); };
        return box;
    }

    void store(const char* name) {
        ojson::Object state;
        ws->objectStateSave(workspace::ObjectStateType::assemblingStrip, "video", name, state);
    }

    gui::ContextMenu* openMenu() {
        gui::ContextMenu* found = nullptr;
        std::function<void(gui::Widget&)> walk = [&](gui::Widget& w) {
            if (auto* m = dynamic_cast<gui::ContextMenu*>(&w)) found = m;
            for (const auto& c : w.children)
                if (c) walk(*c);
        };
        walk(*root);
        return found;
    }

    // The menu's rows as (id, text).
    std::vector<std::pair<u32, std::string>> rows() {
        std::vector<std::pair<u32, std::string>> out;
        if (gui::ContextMenu* m = openMenu())
            for (const auto& entry : m->entries())
                if (entry.button)
                    out.emplace_back(entry.id, entry.button->hasText() ? entry.button->label().getText() : "");
        return out;
    }

    void choose(u32 id) {
        gui::ContextMenu* m = openMenu();
        ASSERT_NE(m, nullptr);
        for (const auto& entry : m->entries())
            if (entry.id == id && entry.button) entry.button->click();
        drain();
    }

    Shared<gui_test::TestWidget> panel;
    uniqptr<WatcherMaster> owner;
    gui::WidgetHandle menu;
    ObjectStatesBox::NamePopupSlot namePopup;
    std::vector<std::string> saved;
    std::vector<std::string> loaded;
    std::vector<std::string> removed;
};

using Rows = std::vector<std::pair<u32, std::string>>;

TEST_F(StatesBox, TheMenusOfferWhatTheModeAndTheStoredPresetsAllow) {
    auto shared = std::make_shared<ObjectStatesBox>(record());
    ObjectStatesBox::showMenu(shared, *owner, true);
    drain();
    EXPECT_EQ(rows(), (Rows{{10000, "OBJECT_SETTINGS.NEW_STATE"}, {10002, "SET_AS_DEFAULT"}}));

    ObjectStatesBox::showMenu(shared, *owner, false);
    drain();
    EXPECT_EQ(rows(), (Rows{{1, "NO_RESULTS_FOUND"}}));
    choose(1);
    EXPECT_TRUE(loaded.empty() && saved.empty() && removed.empty()) << "the empty entry does nothing";

    store("Zoom in");
    store("ärger / 2");
    ObjectStatesBox::showMenu(shared, *owner, false);
    drain();
    const std::vector<std::string> names = ws->objectStateNames(workspace::ObjectStateType::assemblingStrip, "video");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(rows(), (Rows{{1, names[0]}, {2, names[1]}, {10001, "OBJECT_SETTINGS.REMOVE_STATE"}}))
        << "names as stored, in the store's order";
    choose(2);
    EXPECT_EQ(loaded, std::vector<std::string>{names[1]});

    ObjectStatesBox::showMenu(shared, *owner, true);
    drain();
    choose(1);
    EXPECT_EQ(saved, std::vector<std::string>{names[0]}) << "an existing name is overwritten without a question";
    ObjectStatesBox::showMenu(shared, *owner, true);
    drain();
    choose(ObjectStatesBox::SetAsDefault);
    EXPECT_EQ(saved.back(), "default");
}

TEST_F(StatesBox, RemovingGoesThroughASecondMenuThatDiesWithItsOwner) {
    store("One");
    store("Two");
    auto shared = std::make_shared<ObjectStatesBox>(record());
    ObjectStatesBox::showMenu(shared, *owner, false);
    drain();
    choose(ObjectStatesBox::RemoveState);
    drain();
    EXPECT_EQ(rows(), (Rows{{1, "One"}, {2, "Two"}}));
    choose(2);
    EXPECT_EQ(removed, std::vector<std::string>{"Two"});

    // The owner closes while the job that opens the second menu is queued: nothing opens.
    ObjectStatesBox::showMenu(shared, *owner, false);
    drain();
    gui::ContextMenu* m = openMenu();
    ASSERT_NE(m, nullptr);
    for (const auto& entry : m->entries())
        if (entry.id == ObjectStatesBox::RemoveState) entry.button->click();
    tick();
    owner->cancelAll();
    drain();
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(removed.size(), 1u);
}

TEST_F(StatesBox, ANewPresetsNameStartsAsDefaultAndGoesToSave) {
    auto shared = std::make_shared<ObjectStatesBox>(record());
    ObjectStatesBox::showMenu(shared, *owner, true);
    drain();
    choose(ObjectStatesBox::NewState);
    ASSERT_NE(namePopup, nullptr);
    EXPECT_EQ(namePopup->editBox()->getText(), "default");
    namePopup->okButton()->click();
    drain();
    EXPECT_EQ(saved, std::vector<std::string>{"default"});
    EXPECT_EQ(namePopup, nullptr) << "closing the popup empties the slot";

    ObjectStatesBox::showMenu(shared, *owner, true);
    drain();
    choose(ObjectStatesBox::NewState);
    ASSERT_NE(namePopup, nullptr);
    namePopup->editBox()->setText("Penalty", false);
    namePopup->okButton()->click();
    drain();
    EXPECT_EQ(saved.back(), "Penalty");
}

TEST_F(StatesBox, TheGroupBoxIsHeadedByTheStatesAndTheObjectsName) {
    struct Case {
        const char* displayKey;
        const char* header;
    };
    for (const Case& c :
         {Case{"", "GROUP_BOX.STATES"}, Case{"MEDIA_TYPE.CUT", "${GROUP_BOX.STATES} (${MEDIA_TYPE.CUT})"}}) {
        SCOPED_TRACE(c.header);
        panel->clearChildren();
        ObjectStatesBox box = record();
        box.displayKey = c.displayKey;
        ObjectStatesBox::buildGroupBox(*owner, box);
        EXPECT_EQ(box.parent, nullptr) << "the record was handed over";
        ASSERT_EQ(panel->children.size(), 1u);
        auto* group = dynamic_cast<gui::GroupBox*>(panel->children[0].get());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title()->getText(), c.header);
        // The save and load buttons, in that order; save opens the save menu.
        std::vector<gui::Button*> buttons;
        std::function<void(gui::Widget&)> walk = [&](gui::Widget& w) {
            if (auto* b = dynamic_cast<gui::Button*>(&w); b && b->hasText()) buttons.push_back(b);
            for (const auto& ch : w.children)
                if (ch) walk(*ch);
        };
        walk(*group->getContent());
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->label().getText(), "OBJECT_SETTINGS.SAVE_STATE");
        EXPECT_EQ(buttons[1]->label().getText(), "OBJECT_SETTINGS.LOAD_STATE");
        buttons[0]->click();
        drain();
        EXPECT_EQ(rows().back().first, ObjectStatesBox::SetAsDefault);
        // Once the owner is gone the buttons do nothing.
        if (gui::ContextMenu* m = openMenu()) m->removeFromParent();
        owner->cancelAll();
        buttons[1]->click();
        drain();
        EXPECT_EQ(openMenu(), nullptr);
        owner = std::make_unique<WatcherMaster>();
    }
}

}  // namespace
