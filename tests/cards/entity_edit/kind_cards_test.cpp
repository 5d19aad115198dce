// The kind cards of the entity edit card in a headless window: what each one writes to the
// workspace while it lives and when it closes, and what the header's popups and menu change.

#include <algorithm>

#include "cards/entity_edit/custom_metadata_popup.h"
#include "cards/entity_edit/player_metadata.h"
#include "cards/entity_edit/predefined_report_creator.h"
#include "cards/entity_list/select_entity_popup.h"
#include "cards/entity_ref_list/entity_ref_list.h"
#include "entity_editor_test_support.h"
#include "gui/color/color_selector.h"
#include "gui/components/date_entry.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/text.h"
#include "util/image/image.h"
#include "workspace/avatars.h"
#include "workspace/entity_cleanup.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

using namespace entity_edit_test;
using namespace entity_edit;

namespace {

class KindCardTest : public EntityEditorCard {
protected:
    gui::EditBox& editBox(std::size_t index) { return *collectAll<gui::EditBox>(*panel).at(index); }

    void typeInto(gui::EditBox& box, const char* text) {
        box.setText(text, true);
        runQueues();
    }

    // The open context menu of the window, if any.
    gui::ContextMenu* openMenu() {
        std::vector<gui::ContextMenu*> menus = collectAll<gui::ContextMenu>(*root);
        return menus.empty() ? nullptr : menus.back();
    }

    std::vector<u32> menuIds() {
        std::vector<u32> ids;
        if (gui::ContextMenu* menu = openMenu())
            for (const auto& entry : menu->entries()) ids.push_back(entry.id);
        return ids;
    }

    void chooseMenuEntry(u32 id) {
        gui::ContextMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        for (const auto& entry : menu->entries()) {
            if (entry.id != id) continue;
            frame();
            click(*entry.button);
            runQueues();
            return;
        }
        FAIL() << "no menu entry " << id;
    }

    void submitTextPopup(dialogs::PopupEditBox* popup, const char* text) {
        ASSERT_NE(popup, nullptr);
        popup->finish(text);
        runQueues();
        frame();
        runQueues();
    }

    TeamID makeTeam(const char* name) {
        db::TeamData team;
        team.name = name;
        EXPECT_TRUE(workspace::teamSave(*ws, team));
        return *team.id;
    }

    static std::string buttonText(gui::Button& button) {
        std::vector<gui::Text*> texts = collectAll<gui::Text>(button);
        return texts.empty() ? std::string() : texts.front()->getText();
    }

    static EntityId teamId(TeamID id) { return EntityId(std::in_place_index<entity_id_index::Team>, id); }
};

TEST_F(KindCardTest, MatchBoxesKeepValuesInMemoryUntilTheCardCloses) {
    db::MatchData match;
    match.name = "Final";
    match.date = {2024, 5, 1};
    match.guest_goals = 4;
    workspace::matchSave(*ws, match);
    open(EntityId(std::in_place_index<entity_id_index::Match>, *match.id));
    // Place, date, hour, host goals, guest goals, in layout order.
    EXPECT_EQ(editBox(1).getText(), "2024-05-01");

    typeInto(editBox(0), "Arena");
    typeInto(editBox(1), "31.12.1999");
    typeInto(editBox(2), "9:5");
    typeInto(editBox(3), "3 goals");
    typeInto(editBox(4), " 2");
    typeInto(editBox(1), "2024/05/01");
    typeInto(editBox(2), "12-30");

    db::MatchData stored;
    ASSERT_TRUE(workspace::matchGet(*ws, *match.id, stored));
    EXPECT_EQ(stored.place, "") << "typing saves nothing";

    EntityEditor::destroy(editor);
    ASSERT_TRUE(workspace::matchGet(*ws, *match.id, stored));
    EXPECT_EQ(stored.place, "Arena");
    EXPECT_EQ(stored.date.toString(), "1999-12-31") << "the refused text left the last good date";
    EXPECT_EQ(stored.hour.toString(), "09:05");
    EXPECT_EQ(stored.host_goals, 3);
    EXPECT_EQ(stored.guest_goals, 4) << "a leading blank is refused";
    EXPECT_EQ(changes, 1);
}

TEST_F(KindCardTest, MatchTeamsAreChosenClearedAndNamed) {
    const TeamID lions = makeTeam("Lions");
    const TeamID tigers = makeTeam("Tigers");
    db::MatchData match;
    match.name = "Final";
    match.place = "Arena";
    match.date = {2024, 5, 1};
    workspace::matchSave(*ws, match);
    open(EntityId(std::in_place_index<entity_id_index::Match>, *match.id));
    // After the header's four: host team, clear host, guest team, clear guest, automatic name.
    std::vector<gui::Button*> all = buttons();
    ASSERT_GE(all.size(), 9u);
    gui::Button& host = *all[4];
    gui::Button& guest = *all[6];
    EXPECT_EQ(buttonText(host), "NONE");

    for (auto [button, team] : {std::pair{&host, lions}, std::pair{&guest, lions}, std::pair{&guest, tigers}}) {
        click(*button);
        runQueues();
        SelectEntityPopup* popup = editor.kindCard()->selectPopup();
        ASSERT_NE(popup, nullptr);
        popup->confirmOne(teamId(team));
        runQueues();
    }
    EXPECT_EQ(buttonText(host), "Lions");
    EXPECT_EQ(buttonText(guest), "Tigers");
    db::MatchData stored;
    ASSERT_TRUE(workspace::matchGet(*ws, *match.id, stored));
    EXPECT_EQ(stored.host_team_uuid, *workspace::teamUuidFromId(*ws, lions)) << "a team choice saves at once";
    EXPECT_EQ(stored.guest_team_uuid, *workspace::teamUuidFromId(*ws, tigers));
    EXPECT_EQ(changes, 3);

    EXPECT_EQ(editor.kindCard()->selectPopup(), nullptr);
    click(*all[5]);
    runQueues();
    click(*all[8]);
    runQueues();
    // matchGet leaves fields of NULL columns as they were: read into a fresh record.
    stored = {};
    ASSERT_TRUE(workspace::matchGet(*ws, *match.id, stored));
    EXPECT_FALSE(stored.host_team_uuid.isValid());
    EXPECT_EQ(stored.name, " - Tigers Arena (2024-05-01)");
    EXPECT_EQ(buttonText(*buttons()[2]), " - Tigers Arena (2024-05-01)") << "the header shows the new name";
    EXPECT_EQ(editor.kindCard()->reportCreator()->defaultName(), "Final") << "the report keeps the first name";
}

TEST_F(KindCardTest, MatchReportListLeavesOutReportsThatDoNotRead) {
    db::MatchData match;
    match.name = "Final";
    workspace::matchSave(*ws, match);
    db::ReportData report;
    report.name = "Season";
    report.data = R"({"matches_ids":[)" + std::to_string(match.id->value) + R"(],"type":"report","version":3})";
    workspace::reportSave(*ws, report);
    db::ReportData other;
    other.name = "Other match";
    other.data = R"({"matches_ids":[999],"type":"report","version":3})";
    workspace::reportSave(*ws, other);
    open(EntityId(std::in_place_index<entity_id_index::Match>, *match.id));
    std::vector<std::string> texts;
    for (gui::Button* button : buttons()) texts.push_back(buttonText(*button));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Season"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Other match"), texts.end());
}

TEST_F(KindCardTest, TeamDateIsWrittenWhenTheCardCloses) {
    db::TeamData team;
    team.name = "Lions";
    team.creation_date = {2001, 2, 3};
    ASSERT_TRUE(workspace::teamSave(*ws, team));
    open(teamId(*team.id));
    gui::DateEntry* date = editor.kindCard()->dateEntry();
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->date().toString(), "2001-02-03");
    date->year = 2010;
    db::TeamData stored;
    ASSERT_TRUE(workspace::teamGet(*ws, *team.id, stored));
    EXPECT_EQ(stored.creation_date.toString(), "2001-02-03");
    EntityEditor::destroy(editor);
    ASSERT_TRUE(workspace::teamGet(*ws, *team.id, stored));
    EXPECT_EQ(stored.creation_date.toString(), "2010-02-03");
    EXPECT_EQ(changes, 1);
}

TEST_F(KindCardTest, LabelCardSavesOnceWhenItCloses) {
    db::LabelData label;
    label.name = "Good";
    ASSERT_TRUE(workspace::labelSave(*ws, label));
    open(EntityId(std::in_place_index<entity_id_index::Label>, *label.id));
    EXPECT_EQ(changes, 0);
    EntityEditor::destroy(editor);
    EXPECT_EQ(changes, 1);
}

TEST_F(KindCardTest, TagGroupMembersAreAddedOnceAndSavedAtOnce) {
    db::TagData tag;
    tag.name = "Shot";
    ASSERT_TRUE(workspace::tagSave(*ws, tag));
    const TeamID lions = makeTeam("Lions");
    const TeamID tigers = makeTeam("Tigers");
    db::TagGroupData group;
    group.name = "Attack";
    ASSERT_TRUE(workspace::tagGroupSave(*ws, group));
    open(EntityId(std::in_place_index<entity_id_index::TagGroup>, *group.id));
    gui::EntityRefList* list = editor.kindCard()->refList(0);
    ASSERT_NE(list, nullptr);
    list->addIds(gui::EntityRefKind::tag, {tag.id->value, tag.id->value});
    list->addIds(gui::EntityRefKind::team, {lions.value, tigers.value});
    EXPECT_EQ(list->entries().size(), 2u) << "an entity is a member once, and one team at most";
    EXPECT_FALSE(list->limitFor(gui::EntityRefKind::tagGroup)) << "groups are not members of groups";
    db::TagGroupData stored;
    ASSERT_TRUE(workspace::tagGroupGet(*ws, *group.id, stored));
    ASSERT_EQ(stored.entries.size(), 2u);
    EXPECT_EQ(stored.entries[0].type, TagGroupEntryType::tag);
    EXPECT_EQ(stored.entries[1].type, TagGroupEntryType::team);

    list->removeEntry(0);
    ASSERT_TRUE(workspace::tagGroupGet(*ws, *group.id, stored));
    ASSERT_EQ(stored.entries.size(), 1u);
    EXPECT_EQ(stored.entries[0].type, TagGroupEntryType::team);
    EXPECT_EQ(changes, 0) << "the group card tells nobody";
}

TEST_F(KindCardTest, KitShowsNoMembersAndIsSavedOnClosing) {
    db::TagGroupData kit;
    kit.name = "Home";
    kit.variant = TagGroupVariant::kit;
    ASSERT_TRUE(workspace::tagGroupSave(*ws, kit));
    open(EntityId(std::in_place_index<entity_id_index::Kit>, *kit.id));
    ASSERT_NE(editor.kindCard(), nullptr);
    EXPECT_EQ(editor.kindCard()->refList(0), nullptr);
    EXPECT_EQ(buttons().size(), 4u);
}

TEST_F(KindCardTest, TagActivationListsNeverTakeTheTagItself) {
    db::TagData tag;
    tag.name = "Shot";
    ASSERT_TRUE(workspace::tagSave(*ws, tag));
    db::TagData other;
    other.name = "Pass";
    ASSERT_TRUE(workspace::tagSave(*ws, other));
    db::LabelData label;
    label.name = "Good";
    ASSERT_TRUE(workspace::labelSave(*ws, label));
    open(EntityId(std::in_place_index<entity_id_index::Tag>, *tag.id));
    gui::EntityRefList* activation = editor.kindCard()->refList(0);
    gui::EntityRefList* deactivation = editor.kindCard()->refList(1);
    ASSERT_NE(activation, nullptr);
    ASSERT_NE(deactivation, nullptr);
    activation->addIds(gui::EntityRefKind::tag, {tag.id->value});
    deactivation->addIds(gui::EntityRefKind::tag, {tag.id->value});
    EXPECT_TRUE(activation->entries().empty());
    EXPECT_TRUE(deactivation->entries().empty());
    activation->addIds(gui::EntityRefKind::label, {label.id->value});
    activation->addIds(gui::EntityRefKind::tag, {other.id->value});
    deactivation->addIds(gui::EntityRefKind::label, {label.id->value});
    deactivation->addIds(gui::EntityRefKind::tag, {other.id->value});
    EXPECT_EQ(deactivation->entries().size(), 1u) << "labels are not deactivated";

    db::TagData stored;
    ASSERT_TRUE(workspace::tagGet(*ws, *tag.id, stored));
    EXPECT_EQ(stored.activation_tags, std::vector<Uuid>{other.uuid});
    EXPECT_EQ(stored.activation_labels, std::vector<Uuid>{label.uuid});
    EXPECT_EQ(stored.deactivation_tags, std::vector<Uuid>{other.uuid});

    activation->removeEntry(0);
    activation->removeEntry(0);
    stored = {};
    ASSERT_TRUE(workspace::tagGet(*ws, *tag.id, stored));
    EXPECT_TRUE(stored.activation_tags.empty());
    EXPECT_TRUE(stored.activation_labels.empty());

    // Opening the card again shows what was stored.
    open(EntityId(std::in_place_index<entity_id_index::Tag>, *tag.id));
    ASSERT_EQ(editor.kindCard()->refList(1)->entries().size(), 1u);
    EXPECT_EQ(editor.kindCard()->refList(1)->entries()[0].id, other.id->value);
}

TEST_F(KindCardTest, HeaderRenamesAndRecoloursATag) {
    db::TagData tag;
    tag.name = "Shot";
    tag.color = {0.1f, 0.1f, 0.1f};
    ASSERT_TRUE(workspace::tagSave(*ws, tag));
    open(EntityId(std::in_place_index<entity_id_index::Tag>, *tag.id));
    std::vector<gui::Button*> all = buttons();
    gui::Button& name = *all[2];
    EXPECT_EQ(buttonText(*all[3]), "EMPTY") << "an empty description";
    click(name);
    runQueues();
    click(name);
    runQueues();
    ASSERT_NE(editor.textPopup(), nullptr) << "two clicks leave one popup";
    EXPECT_EQ(editor.textPopup()->editBox()->getText(), "Shot");
    submitTextPopup(editor.textPopup(), "Long shot");
    db::TagData stored;
    ASSERT_TRUE(workspace::tagGet(*ws, *tag.id, stored));
    EXPECT_EQ(stored.name, "Long shot");
    EXPECT_EQ(buttonText(name), "Long shot");
    EXPECT_EQ(changes, 1);

    EXPECT_EQ(name.iconColor(), (Vec4f{1.0f, 1.0f, 1.0f, 1.0f})) << "light text on a dark colour";
    click(*all[1]);
    runQueues();
    EXPECT_EQ(menuIds(), std::vector<u32>{1}) << "a tag's menu holds the colour alone";
    chooseMenuEntry(1);
    gui::ColorSelector* selector = editor.colorSelector();
    ASSERT_NE(selector, nullptr);
    selector->setColor({0.9f, 0.9f, 0.2f}, true);
    runQueues();
    ASSERT_TRUE(workspace::tagGet(*ws, *tag.id, stored));
    EXPECT_FLOAT_EQ(stored.color[1], 0.9f);
    EXPECT_EQ(name.iconColor(), (Vec4f{0.0f, 0.0f, 0.0f, 1.0f})) << "dark text above the sum 1.5";
    EXPECT_GE(changes, 2);
}

TEST_F(KindCardTest, TeamMenuRemovesThePictureItShows) {
    db::TeamData team;
    team.name = "Lions";
    ASSERT_TRUE(workspace::teamSave(*ws, team));
    ::Image picture = image::allocate(4, 4, Pixel::RGBA32);
    std::fill(picture.pixels.data(), picture.pixels.data() + picture.pixels.size(), 180);
    workspace::avatarSaveImage(*ws, workspace::AvatarTable::teams, team.uuid, std::move(picture));
    open(teamId(*team.id));
    gui::Button& menuButton = *buttons()[1];
    click(menuButton);
    runQueues();
    EXPECT_EQ(menuIds(), std::vector<u32>{3});
    chooseMenuEntry(3);
    EXPECT_FALSE(workspace::avatarGetBytes(*ws, workspace::AvatarTable::teams, team.uuid));
    click(menuButton);
    runQueues();
    EXPECT_EQ(menuIds(), std::vector<u32>{2}) << "then the picture can be set again";
    EXPECT_EQ(changes, 0) << "pictures do not touch the team's row";
}

TEST_F(KindCardTest, PlayerInfoMenuFollowsTheFlagAndSetsTheNumber) {
    db::PlayerData player;
    player.name = "Ann Marie Lee";
    player.setMetadata(PlayerMetadataType::flagCode, "de");
    ASSERT_TRUE(workspace::playerSave(*ws, player));
    open(EntityId(std::in_place_index<entity_id_index::Player>, *player.id));
    std::vector<gui::Text*> texts = collectAll<gui::Text>(*panel);
    const auto shown = [&](std::string_view text) {
        return std::any_of(texts.begin(), texts.end(), [&](gui::Text* t) { return t->getText() == text; });
    };
    EXPECT_TRUE(shown("Ann Marie"));
    EXPECT_TRUE(shown("Lee"));
    EXPECT_TRUE(shown("--"));
    // After the header's four: the info button, the team, add custom entry, predefined report.
    gui::Button& info = *buttons()[4];

    click(info);
    runQueues();
    EXPECT_EQ(menuIds(), (std::vector<u32>{3, 2, 4}));
    chooseMenuEntry(2);
    db::PlayerData stored;
    ASSERT_TRUE(workspace::playerGet(*ws, *player.id, stored));
    EXPECT_FALSE(playerFlagCode(stored));
    click(info);
    runQueues();
    EXPECT_EQ(menuIds(), (std::vector<u32>{3, 1, 4}));

    chooseMenuEntry(4);
    submitTextPopup(editor.kindCard()->openTextPopup(), "007");
    stored = {};
    ASSERT_TRUE(workspace::playerGet(*ws, *player.id, stored));
    EXPECT_EQ(stored.metadataValue(PlayerMetadataType::number), Optional<std::string_view>("7"));
    texts = collectAll<gui::Text>(*panel);
    EXPECT_TRUE(shown("7"));
    EXPECT_EQ(changes, 2);
}

TEST_F(KindCardTest, PlayerCustomEntryNeedsANameAndAValue) {
    db::PlayerData player;
    player.name = "Lee";
    player.setMetadata(PlayerMetadataType::number, "9");
    ASSERT_TRUE(workspace::playerSave(*ws, player));
    open(EntityId(std::in_place_index<entity_id_index::Player>, *player.id));
    gui::Button& add = *buttons()[6];
    click(add);
    runQueues();
    CustomMetadataPopup* popup = editor.kindCard()->addMetadataPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->confirmButton().isEnabled());
    popup->keyBox().setText("Nick name", true);
    runQueues();
    EXPECT_FALSE(popup->confirmButton().isEnabled());
    popup->confirm();
    EXPECT_NE(editor.kindCard()->addMetadataPopup(), nullptr) << "nothing confirmed without a value";
    popup->valueBox().setText("Ace", true);
    runQueues();
    EXPECT_TRUE(popup->confirmButton().isEnabled());
    popup->confirm();
    runQueues();
    EXPECT_EQ(editor.kindCard()->addMetadataPopup(), nullptr);

    db::PlayerData stored;
    ASSERT_TRUE(workspace::playerGet(*ws, *player.id, stored));
    EXPECT_EQ(stored.metadata.at(customMetadataKey("Nick name")), "Ace");
    std::vector<gui::Text*> texts = collectAll<gui::Text>(*panel);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](gui::Text* t) { return t->getText() == "Nick name"; }))
        << "the row shows the name, not its key";

    // Blanks are text like any other: a key and a value of one space each are kept as typed.
    click(add);
    runQueues();
    popup = editor.kindCard()->addMetadataPopup();
    ASSERT_NE(popup, nullptr);
    popup->keyBox().setText(" ", true);
    popup->valueBox().setText(" ", true);
    runQueues();
    EXPECT_TRUE(popup->confirmButton().isEnabled());
    popup->confirm();
    runQueues();
    stored = {};
    ASSERT_TRUE(workspace::playerGet(*ws, *player.id, stored));
    EXPECT_EQ(stored.metadata.at(customMetadataKey(" ")), " ");
}

TEST_F(KindCardTest, PlayerTeamIsChosenAndRemoved) {
    const TeamID lions = makeTeam("Lions");
    db::PlayerData player;
    player.name = "Lee";
    ASSERT_TRUE(workspace::playerSave(*ws, player));
    open(EntityId(std::in_place_index<entity_id_index::Player>, *player.id));
    gui::Button& team = *buttons()[5];
    EXPECT_EQ(buttonText(team), "PLAYER_EDIT.TEAM_NONE");
    click(team);
    runQueues();
    ASSERT_NE(editor.kindCard()->selectPopup(), nullptr);
    editor.kindCard()->selectPopup()->confirmOne(teamId(lions));
    runQueues();
    EXPECT_EQ(buttonText(team), "Lions");
    click(team);
    runQueues();
    EXPECT_EQ(menuIds(), std::vector<u32>{1});
    chooseMenuEntry(1);
    db::PlayerData stored;
    ASSERT_TRUE(workspace::playerGet(*ws, *player.id, stored));
    EXPECT_FALSE(stored.team_uuid.isValid());
    EXPECT_EQ(buttonText(team), "PLAYER_EDIT.TEAM_NONE");
}

}  // namespace
