// The catalog's tags tab: a selected tag opens its edit card in the settings panel, and the time
// window typed there is what the card shows after leaving the catalog and coming back.

#include <gtest/gtest.h>

#include "app/categories/category_registry.h"
#include "app/program.h"
#include "app_test_support.h"
#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_list/entity_list_private.h"
#include "categories/catalog/catalog_category.h"
#include "categories/catalog/registration.h"
#include "categories/coding_board/registration.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/range_slider.h"
#include "gui/widgets/text.h"
#include "util/co/task_runner.h"
#include "workspace/tags.h"
#include "workspace/workspace.h"

namespace {


template <class T>
void collectOf(gui::Widget& widget, std::vector<T*>& out) {
    if (widget.getType() == T::Kind) out.push_back(static_cast<T*>(&widget));
    for (const Shared<gui::Widget>& child : widget.children) collectOf(*child, out);
}

class CatalogEntityEditing : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        categories::coding_board::registerCategories();
        categories::catalog::registerCategories();
        startProgram();
        run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        app::unregisterCategory(app::CategoryType::codingBoardEditor);
        app::unregisterCategory(app::CategoryType::catalog);
    }

    Workspace& ws() { return *program->workspace(); }
    category::Catalog& catalog() { return *static_cast<category::Catalog*>(program->currentCategory()); }

    void drain() {
        for (int i = 0; i < 3; ++i) {
            ws().taskRunner()->poll();
            settle();
        }
    }

    // The card's before and after buttons: the first two buttons of the settings panel that
    // follow the header's four.
    std::vector<gui::Button*> cardButtons() {
        std::vector<gui::Button*> buttons;
        collectOf(*program->settingsFlow(), buttons);
        return buttons;
    }

    static std::string textOf(gui::Button& button) {
        std::vector<gui::Text*> texts;
        collectOf(button, texts);
        return texts.empty() ? std::string() : texts.front()->getText();
    }

    void typeSeconds(std::size_t buttonIndex, const char* text) {
        cardButtons().at(buttonIndex)->click();
        drain();
        const EntityEditor& editor = catalog().editor();
        ASSERT_NE(editor.kindCard(), nullptr);
        dialogs::PopupEditBox* popup = editor.kindCard()->openTextPopup();
        ASSERT_NE(popup, nullptr);
        popup->finish(text);
        drain();
    }
};

TEST_F(CatalogEntityEditing, TimeWindowTypedInTheCatalogSurvivesLeavingAndComingBack) {
    db::TagData tag;
    tag.name = "Shot";
    ASSERT_TRUE(workspace::tagSave(ws(), tag));
    const EntityId id(std::in_place_index<entity_id_index::Tag>, *tag.id);

    program->switchCategory(app::CategoryType::catalog);
    catalog().list().state().select(id);
    ASSERT_TRUE(program->isSettingsPanelOpen());
    ASSERT_NE(catalog().editor().kindCard(), nullptr);
    typeSeconds(4, "3");
    typeSeconds(5, "8");

    program->openWelcome();
    EXPECT_FALSE(program->isSettingsPanelOpen()) << "the card goes with the catalog";
    program->switchCategory(app::CategoryType::catalog);
    catalog().list().state().select(id);
    std::vector<gui::Button*> buttons = cardButtons();
    ASSERT_GE(buttons.size(), 6u);
    EXPECT_NE(textOf(*buttons[4]).find("-3.0s"), std::string::npos) << textOf(*buttons[4]);
    EXPECT_NE(textOf(*buttons[5]).find("8.0s"), std::string::npos) << textOf(*buttons[5]);
}

}  // namespace
