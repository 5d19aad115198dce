// The entity edit card in a headless window: the tag's time window typed in, kept over closing
// and opening the card again, and the cards each kind gets.

#include <gtest/gtest.h>

#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_edit/tag_window.h"
#include "../entity_list/entity_list_test_support.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/range_slider.h"
#include "util/programdata/program_data_file.h"
#include "program/key_names.h"
#include "program/keybindings/key_stroke.h"
#include "workspace/matches.h"
#include "workspace/shortcuts.h"
#include "workspace/tags.h"

namespace {

template <class T>
void collect(gui::Widget& widget, gui::WidgetType type, std::vector<T*>& out) {
    if (widget.getType() == type) out.push_back(static_cast<T*>(&widget));
    for (const Shared<gui::Widget>& child : widget.children) collect(*child, type, out);
}

class EntityEditorCard : public entity_list_test::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        for (const char* path : {"layouts/card/any_edit.xml", "layouts/card/tag_edit.xml", "layouts/card/player_edit.xml"}) {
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
        editor = EntityEditor::create({ws.get(), panel.get(), id, [this] { ++changes; }});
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

    EntityEditor editor;
    int changes = 0;
};

TEST_F(EntityEditorCard, TypedTimeWindowSurvivesClosingAndOpening) {
    db::TagData tag;
    tag.name = "Shot";
    ASSERT_TRUE(workspace::tagSave(*ws, tag));
    const EntityId id(std::in_place_index<entity_id_index::Tag>, *tag.id);
    open(id);
    ASSERT_NE(editor.kindCard(), nullptr);
    std::vector<gui::Button*> all = buttons();
    ASSERT_GE(all.size(), 6u);
    typeSeconds(*all[4], "3");
    typeSeconds(*all[5], "8");

    // Another category and back: the card is destroyed (saving) and built again.
    EntityEditor::destroy(editor);
    EXPECT_EQ(changes, 1);
    open(id);
    db::TagData stored;
    ASSERT_TRUE(workspace::tagGet(*ws, *tag.id, stored));
    EXPECT_FLOAT_EQ(stored.time_before, 3.0f);
    EXPECT_FLOAT_EQ(stored.time_after, 8.0f);
    std::vector<gui::RangeSlider*> sliders;
    collect(*panel, gui::WidgetType::RangeSlider, sliders);
    ASSERT_EQ(sliders.size(), 1u);
    const entity_edit::SliderValues expected = entity_edit::sliderValuesOf(3.0f, 8.0f);
    EXPECT_FLOAT_EQ(sliders[0]->getValueFirst(), expected.first);
    EXPECT_FLOAT_EQ(sliders[0]->getValueSecond(), expected.second);
}

TEST_F(EntityEditorCard, ShortcutButtonCapturesAndRemovesAKeyStroke) {
    initKeyNames();
    db::TagData tag;
    tag.name = "Shot";
    ASSERT_TRUE(workspace::tagSave(*ws, tag));
    open(EntityId(std::in_place_index<entity_id_index::Tag>, *tag.id));
    gui::Button& shortcut = *buttons().at(0);
    frame();
    click(shortcut);
    runQueues();
    const Key g = getKeyCode("g");
    ASSERT_NE(g, 0);
    hover(shortcut.cachedPosition + shortcut.dimensions * 0.5f);
    key(g, KeyModifier::Ctrl);
    runQueues();
    db::TagData stored;
    ASSERT_TRUE(workspace::tagGet(*ws, *tag.id, stored));
    ASSERT_TRUE(stored.shortcut_uuid.isValid()) << "the stroke reaches the listening button";
    EXPECT_EQ(workspace::shortcutTextByUuid(*ws, stored.shortcut_uuid), KeyStroke::of(g, true, false, false).toText());
    EXPECT_EQ(changes, 1);

    // A right click removes the stroke.
    frame();
    hover(shortcut.cachedPosition + shortcut.dimensions * 0.25f);
    frame();
    click(shortcut, MouseButton::Right);
    runQueues();
    db::TagData after;
    ASSERT_TRUE(workspace::tagGet(*ws, *tag.id, after));
    EXPECT_FALSE(after.shortcut_uuid.isValid());
    EXPECT_TRUE(workspace::shortcutListIds(*ws).empty());
    EXPECT_EQ(changes, 2);
}

TEST_F(EntityEditorCard, KindsWithoutACardAndRowsGoneShowTheHeaderOnly) {
    db::MatchData match;
    match.name = "Final";
    workspace::matchSave(*ws, match);
    open(EntityId(std::in_place_index<entity_id_index::Match>, *match.id));
    EXPECT_EQ(editor.kindCard(), nullptr);
    open(EntityId(std::in_place_index<entity_id_index::Tag>, TagID{404}));
    EXPECT_EQ(editor.kindCard(), nullptr);
    EXPECT_EQ(buttons().size(), 4u);
}

}  // namespace
