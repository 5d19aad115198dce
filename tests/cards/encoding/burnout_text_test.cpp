// The burned-in text popup, headless: where its starting settings come from, the "default"
// preset, the size field's units, the name builder's reduced options, reopening, and presets
// saved, loaded and removed through the presets box (also when the store fails).

#include <SQLiteCpp/Database.h>

#include "cards/encoding/burnout_text.h"
#include "cards/encoding/render_window_test_support.h"
#include "cards/object_states/object_states_box.h"
#include "gui/color/color_selector.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/json/json.h"

namespace {

class BurnoutPopup : public render_test::WindowFixture {
protected:
    struct Calls {
        std::vector<BurnoutTextData> changes;
        int removed = 0;
        int closed = 0;
    };

    void show(BurnoutSelectorOptions options, const BurnoutTextData& initial, bool withRemove = true) {
        popup->showSelector(
            *root, options, initial, [this](const BurnoutTextData& d) { calls.changes.push_back(d); },
            withRemove ? Func<void()>([this] { ++calls.removed; }) : Func<void()>(), [this] { ++calls.closed; });
        settle();
    }

    // The stored "default" preset, if any.
    Shared<ojson::Object> storedDefault() {
        auto state = std::make_shared<ojson::Object>();
        if (!ws->objectStateLoad(workspace::ObjectStateType::burnoutText, "", "default", *state)) return nullptr;
        return state;
    }

    gui::ContextMenu* openMenu() {
        gui::ContextMenu* found = nullptr;
        std::function<void(gui::Widget&)> walk = [&](gui::Widget& w) {
            if (auto* menu = dynamic_cast<gui::ContextMenu*>(&w)) found = menu;
            for (const auto& c : w.children)
                if (c) walk(*c);
        };
        walk(*root);
        return found;
    }

    std::vector<u32> menuIds() {
        std::vector<u32> ids;
        if (gui::ContextMenu* menu = openMenu())
            for (const auto& entry : menu->entries()) ids.push_back(entry.id);
        return ids;
    }

    void choose(u32 id) {
        gui::ContextMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        for (const auto& entry : menu->entries())
            if (entry.id == id && entry.button) entry.button->click();
        drain();
    }

    // The presets box's buttons: save first, load second.
    gui::Button* presetButton(bool save) {
        const std::string label = save ? "OBJECT_SETTINGS.SAVE_STATE" : "OBJECT_SETTINGS.LOAD_STATE";
        gui::Button* found = nullptr;
        std::function<void(gui::Widget&)> walk = [&](gui::Widget& w) {
            if (auto* b = dynamic_cast<gui::Button*>(&w); b && b->hasText() && b->label().getText() == label) found = b;
            for (const auto& c : w.children)
                if (c) walk(*c);
        };
        walk(*popup->gbData);
        return found;
    }

    void SetUp() override {
        render_test::WindowFixture::SetUp();
        popup = std::make_unique<BurnoutText>(*ws);
    }

    void TearDown() override {
        popup.reset();
        render_test::WindowFixture::TearDown();
    }

    uniqptr<BurnoutText> popup;
    Calls calls;
};

TEST_F(BurnoutPopup, AFirstOpenWithoutPresetsStoresTheDefaultLookAndShowsText) {
    for (bool preserve : {false, true}) {
        SCOPED_TRACE(preserve);
        ws->objectStateRemove(workspace::ObjectStateType::burnoutText, "", "default");
        host.settings.burnout_selector_preserve_text = preserve;
        calls = {};
        BurnoutTextData owner;
        owner.font_name = "serif";
        show({true, true, false}, owner);
        ASSERT_TRUE(popup->isOpen());
        EXPECT_EQ(popup->data().text, "Text");
        EXPECT_EQ(popup->ebText->getText(), "Text");
        EXPECT_EQ(popup->data().font_name, "serif") << "the owner's font stays";
        ASSERT_FALSE(calls.changes.empty()) << "the owner hears the starting settings at once";
        EXPECT_EQ(calls.changes.front().text, "Text");
        Shared<ojson::Object> stored = storedDefault();
        ASSERT_TRUE(stored);
        EXPECT_EQ((stored->find("text") != nullptr), preserve);
        EXPECT_EQ(popup->cbPreserveText->getState(), preserve);
        popup->closeSelector();
        EXPECT_EQ(calls.closed, 1);
    }
}

TEST_F(BurnoutPopup, TheDefaultPresetsTextShowsUnlessTheOwnerHasItsOwn) {
    BurnoutTextData preset;
    preset.text = "Preset line";
    preset.text_size = 0.03f;
    preset.saveState(*ws, "default", true);

    show({true, true, false}, BurnoutTextData{});
    EXPECT_EQ(popup->data().text, "Preset line");
    EXPECT_FLOAT_EQ(popup->data().text_size, 0.03f);

    BurnoutTextData owner;
    owner.text = "Owner's own";
    show({true, true, false}, owner);
    EXPECT_EQ(popup->data().text, "Owner's own");
    EXPECT_FLOAT_EQ(popup->data().text_size, 0.03f) << "the preset's look";

    // Settings read from a document are the owner's: no preset is read or stored.
    ws->objectStateRemove(workspace::ObjectStateType::burnoutText, "", "default");
    BurnoutTextData read;
    read.loaded = true;
    read.text_size = 0.05f;
    show({true, true, false}, read);
    EXPECT_EQ(popup->data().text, "Text");
    EXPECT_FLOAT_EQ(popup->data().text_size, 0.05f);
    EXPECT_FALSE(storedDefault());
}

TEST_F(BurnoutPopup, TheSizeFieldShowsFourHundredthsOfTheFrameHeight) {
    show({true, true, false}, BurnoutTextData{});
    EXPECT_FLOAT_EQ(popup->dragTextSize->getValue(), 9.0f);
    popup->dragTextSize->setValue(18.0f, true);
    drain();
    EXPECT_FLOAT_EQ(popup->data().text_size, 0.045f);
    EXPECT_FLOAT_EQ(calls.changes.back().text_size, 0.045f);
}

TEST_F(BurnoutPopup, TheNameBuildersOptionsHideTheTextAndPresetsAndConfirmStoresTheDefaultWithoutText) {
    host.settings.burnout_selector_preserve_text = true;
    BurnoutTextData owner;
    owner.loaded = true;
    show({false, false, true}, owner, false);
    EXPECT_FALSE(popup->ebText->isVisible());
    EXPECT_FALSE(popup->csText->isVisible());
    EXPECT_FALSE(popup->gbData->isVisible());
    EXPECT_FALSE(popup->butRemove->isEnabled()) << "no owner's remove";

    popup->butConfirm->click();
    drain();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(calls.closed, 1);
    Shared<ojson::Object> stored = storedDefault();
    ASSERT_TRUE(stored);
    EXPECT_FALSE((stored->find("text") != nullptr)) << "no text box, so no text in the default";
}

TEST_F(BurnoutPopup, ASecondOpenClosesTheFirstAndStartsWithANewRenderer) {
    int firstClosed = 0;
    popup->showSelector(*root, {}, BurnoutTextData{}, nullptr, nullptr, [&] { ++firstClosed; });
    Shared<gui::Window> first = popup->window();
    const int generation = popup->rendererGeneration();
    show({true, true, false}, BurnoutTextData{});
    EXPECT_EQ(firstClosed, 1);
    EXPECT_FALSE(isAttached(*first));
    EXPECT_EQ(popup->rendererGeneration(), generation + 1);
    EXPECT_TRUE(popup->isOpen());

    popup->butRemove->click();
    drain();
    EXPECT_EQ(calls.removed, 1);
    EXPECT_EQ(calls.closed, 1);
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(BurnoutPopup, PresetsAreSavedLoadedAndRemovedThroughTheBox) {
    host.settings.burnout_selector_preserve_text = true;
    show({true, true, false}, BurnoutTextData{});
    ASSERT_NE(presetButton(true), nullptr);

    // Save: a new name in the name popup.
    popup->data().text = "Kick-off";
    popup->data().text_size = 0.04f;
    presetButton(true)->click();
    drain();
    EXPECT_EQ(menuIds(), (std::vector<u32>{1, gui::ObjectStatesBox::NewState, gui::ObjectStatesBox::SetAsDefault}))
        << "the default preset made at the opening, then the two actions";
    choose(gui::ObjectStatesBox::NewState);
    dialogs::PopupEditBox* namePopup = popup->presetNamePopup();
    ASSERT_NE(namePopup, nullptr);
    EXPECT_EQ(namePopup->editBox()->getText(), "default");
    namePopup->editBox()->setText("Second half", false);
    namePopup->okButton()->click();
    drain();
    std::vector<std::string> names = ws->objectStateNames(workspace::ObjectStateType::burnoutText, "");
    EXPECT_NE(std::find(names.begin(), names.end(), "Second half"), names.end());

    // Load: the preset's settings, the controls keep what they show.
    popup->data().text = "Changed";
    popup->data().text_size = 0.02f;
    presetButton(false)->click();
    drain();
    names = ws->objectStateNames(workspace::ObjectStateType::burnoutText, "");
    const auto index = std::find(names.begin(), names.end(), "Second half") - names.begin();
    choose(static_cast<u32>(index + 1));
    EXPECT_EQ(popup->data().text, "Kick-off");
    EXPECT_FLOAT_EQ(popup->data().text_size, 0.04f);
    EXPECT_EQ(calls.changes.back().text, "Kick-off");

    // Remove: the second menu lists the presets.
    presetButton(false)->click();
    drain();
    EXPECT_EQ(menuIds().back(), gui::ObjectStatesBox::RemoveState);
    choose(gui::ObjectStatesBox::RemoveState);
    drain();
    choose(static_cast<u32>(index + 1));
    names = ws->objectStateNames(workspace::ObjectStateType::burnoutText, "");
    EXPECT_EQ(std::find(names.begin(), names.end(), "Second half"), names.end());
}

TEST_F(BurnoutPopup, AFailingStoreShowsAnErrorAndKeepsTheEditedSettings) {
    show({true, true, false}, BurnoutTextData{});
    popup->data().text = "Edited";
    // The workspace's preset table is gone: every store operation raises.
    ws->database().exec("DROP TABLE object_states");
    popup->savePreset("Broken");
    popup->loadPreset("default");
    popup->removePreset("default");
    drain();
    const std::vector<std::string> texts = notificationTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].rfind("BURNOUT_TEXT.SAVE_FAILED: ", 0), 0u) << texts[2];
    EXPECT_EQ(texts[1].rfind("BURNOUT_TEXT.LOAD_FAILED: ", 0), 0u) << texts[1];
    EXPECT_EQ(texts[0].rfind("BURNOUT_TEXT.REMOVE_FAILED: ", 0), 0u) << texts[0];
    EXPECT_EQ(popup->data().text, "Edited");
    EXPECT_TRUE(popup->isOpen());
}

}  // namespace
