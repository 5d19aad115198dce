// The entity edit card in a headless window: the tag's time window typed in, kept over closing
// and opening the card again, and the cards each kind gets.

#include <gtest/gtest.h>

#include "../entity_list/entity_list_test_support.h"
#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_edit/tag_window.h"
#include "entity_editor_test_support.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/range_slider.h"
#include "program/key_names.h"
#include "program/keybindings/key_stroke.h"
#include "util/programdata/program_data_file.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/reports.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

using namespace entity_edit_test;

namespace {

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

// Every editable kind gets its card below the header; other kinds and rows that are gone get
// the header alone.
TEST_F(EntityEditorCard, EachEditableKindGetsItsCard) {
    db::MatchData match;
    match.name = "Final";
    workspace::matchSave(*ws, match);
    db::LabelData label;
    label.name = "Good";
    ASSERT_TRUE(workspace::labelSave(*ws, label));
    db::TagGroupData group;
    group.name = "Attack";
    ASSERT_TRUE(workspace::tagGroupSave(*ws, group));
    db::TagGroupData kit;
    kit.name = "Home";
    kit.variant = TagGroupVariant::kit;
    ASSERT_TRUE(workspace::tagGroupSave(*ws, kit));
    db::TeamData team;
    team.name = "Lions";
    ASSERT_TRUE(workspace::teamSave(*ws, team));
    db::PlayerData player;
    player.name = "Ann Lee";
    ASSERT_TRUE(workspace::playerSave(*ws, player));
    db::ReportData report;
    report.name = "Season";
    workspace::reportSave(*ws, report);

    struct Case {
        EntityId id;
        bool card;
    };
    const Case cases[] = {
        {EntityId(std::in_place_index<entity_id_index::Match>, *match.id), true},
        {EntityId(std::in_place_index<entity_id_index::Label>, *label.id), true},
        {EntityId(std::in_place_index<entity_id_index::TagGroup>, *group.id), true},
        {EntityId(std::in_place_index<entity_id_index::Kit>, *kit.id), true},
        {EntityId(std::in_place_index<entity_id_index::Team>, *team.id), true},
        {EntityId(std::in_place_index<entity_id_index::Player>, *player.id), true},
        {EntityId(std::in_place_index<entity_id_index::Report>, *report.id), false},
        {EntityId(std::in_place_index<entity_id_index::Tag>, TagID{404}), false},
    };
    for (const Case& c : cases) {
        open(c.id);
        EXPECT_EQ(editor.kindCard() != nullptr, c.card) << static_cast<int>(entityIdKind(c.id));
    }
    EXPECT_EQ(buttons().size(), 4u) << "a row that is gone shows the header alone";
}

}  // namespace
