#pragma once
// The entity edit card in a headless root with the program's fonts and layouts over a workspace
// of the test's own: open a card for an id, find its widgets, type into its popups.

#include <gtest/gtest.h>

#include "../entity_list/entity_list_test_support.h"
#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_edit/kind_cards.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "util/programdata/program_data_file.h"

namespace entity_edit_test {

template <class T>
void collect(gui::Widget& widget, gui::WidgetType type, std::vector<T*>& out) {
    if (widget.getType() == type) out.push_back(static_cast<T*>(&widget));
    for (const Shared<gui::Widget>& child : widget.children) collect(*child, type, out);
}

template <class T>
std::vector<T*> collectAll(gui::Widget& widget) {
    std::vector<T*> found;
    collect(widget, T::Kind, found);
    return found;
}

class EntityEditorCard : public entity_list_test::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        for (const char* path :
             {"layouts/card/any_edit.xml", "layouts/card/tag_edit.xml", "layouts/card/player_edit.xml",
              "layouts/card/match_edit.xml", "layouts/card/team_edit.xml", "layouts/card/label_edit.xml",
              "layouts/card/add_custom_metadata.xml", "layouts/card/popup_calendar.xml", "gui/color_selector.xml"}) {
            ProgramDataFile file;
            uniqdata<unsigned char> content = programDataReadFile(file, path);
            ASSERT_TRUE(content) << path;
            resources[path] = std::string(reinterpret_cast<const char*>(content.data()), content.size());
        }
    }

    void TearDown() override {
        EntityEditor::destroy(editor);
        ListFixture::TearDown();
    }

    void open(const EntityId& id) {
        EntityEditor::destroy(editor);
        panel->clearChildren();
        // A column as wide as the settings panel, as the card's callers give it.
        Shared<gui::Flow> column = gui::makeChild<gui::Flow>(*panel);
        column->setDirection(gui::FlowDirection::Down);
        column->setDimensions({CardWidth, 0.0f});
        editor = EntityEditor::create({ws.get(), column.get(), id, [this] { ++changes; }});
        frame();
    }

    // The card's buttons in tree order: the header's four, then the kind card's.
    std::vector<gui::Button*> buttons() {
        std::vector<gui::Button*> found;
        collect(*panel, gui::WidgetType::Button, found);
        return found;
    }

    void typeSeconds(gui::Button& button, const char* text) {
        frame();
        click(button);
        runQueues();
        dialogs::PopupEditBox* popup = editor.kindCard()->openTextPopup();
        ASSERT_NE(popup, nullptr);
        popup->finish(text);
        runQueues();
        frame();
        runQueues();
    }

    static constexpr float CardWidth = 300.0f;

    EntityEditor editor;
    int changes = 0;
};

}  // namespace entity_edit_test
