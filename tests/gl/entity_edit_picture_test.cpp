// The entity edit card drawn into tag_edit_card.png (a red tag with a key stroke, a continuous
// window and two activated elements), player_edit_card.png (a player with an avatar, number,
// flag, team and metadata rows), match_edit_card.png (teams, score and a report),
// team_edit_card.png, label_edit_card.png and tag_group_edit_card.png (members of each kind),
// each header above its kind card.

#include <gtest/gtest.h>

#include <cstring>

#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_edit/player_metadata.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/scroll_box.h"
#include "main_window_picture.h"
#include "program/key_names.h"
#include "util/image/codec.h"
#include "workspace/avatars.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/reports.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace_test_support.h"

namespace {

using guitest::Pixels;

constexpr int EditCardPictureWidth = 340;
constexpr int EditCardPictureHeight = 680;

class EntityEditPicture : public guitest::MainWindowPicture {
protected:
    EntityEditPicture() : MainWindowPicture(EditCardPictureWidth, EditCardPictureHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        initKeyNames();
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {EditCardPictureWidth, EditCardPictureHeight});
        backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
        panel = gui::makeChild<gui::Flow>(*backdrop);
        panel->setDirection(gui::FlowDirection::Down);
        panel->setDimensions({EditCardPictureWidth, EditCardPictureHeight});
        panel->setSpacing(4.0f);
    }

    void TearDown() override {
        EntityEditor::destroy(editor);
        panel.reset();
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    Shared<Workspace> ws;
    Shared<guitest::DrawnWidget> backdrop;
    Shared<gui::Flow> panel;
    EntityEditor editor;
    int changes = 0;
};

TEST_F(EntityEditPicture, TagCard) {
    db::TagData pass;
    pass.name = "Pass";
    ASSERT_TRUE(workspace::tagSave(*ws, pass));
    db::LabelData left;
    left.name = "Left wing";
    ASSERT_TRUE(workspace::labelSave(*ws, left));
    db::ShortcutData key;
    key.type = "tag";
    key.shortcut = "g";
    key.mod_ctrl = true;
    ASSERT_TRUE(workspace::shortcutSave(*ws, key));
    db::TagData shot;
    shot.name = "Shot on goal";
    shot.description = "Every attempt on target";
    shot.color = {0.85f, 0.2f, 0.25f};
    shot.time_before = 3.0f;
    shot.time_after = 8.0f;
    shot.cm = true;
    shot.continuous_cutoff_begin = 1.5f;
    shot.continuous_cutoff_end = 2.0f;
    shot.activation_tags = {pass.uuid};
    shot.activation_labels = {left.uuid};
    shot.shortcut_uuid = key.uuid;
    ASSERT_TRUE(workspace::tagSave(*ws, shot));

    editor = EntityEditor::create(
        {ws.get(), panel.get(), EntityId(std::in_place_index<entity_id_index::Tag>, *shot.id), [this] { ++changes; }});
    const Pixels pixels = render(30);
    pixels.savePng("tag_edit_card.png");
    EntityEditor::destroy(editor);
    EXPECT_EQ(changes, 1) << "closing saves the tag once";
    db::TagData stored;
    ASSERT_TRUE(workspace::tagGet(*ws, *shot.id, stored));
    EXPECT_FLOAT_EQ(stored.time_before, 3.0f);
    EXPECT_FLOAT_EQ(stored.time_after, 8.0f);
}

TEST_F(EntityEditPicture, PlayerCard) {
    db::TeamData team;
    team.name = "Harbour FC";
    ASSERT_TRUE(workspace::teamSave(*ws, team));
    db::PlayerData player;
    player.name = "Anna Maria Berg";
    player.team_uuid = team.uuid;
    player.setMetadata(PlayerMetadataType::number, "10");
    player.setMetadata(PlayerMetadataType::flagCode, "se");
    player.setMetadata(PlayerMetadataType::birthDate, "1998-04-12");
    player.setMetadata(PlayerMetadataType::height, "172");
    player.setMetadata(PlayerMetadataType::weight, "64");
    player.metadata[entity_edit::customMetadataKey("Position")] = "Left back";
    ASSERT_TRUE(workspace::playerSave(*ws, player));
    Image image = image::allocate(64, 64, Pixel::RGBA32);
    for (i32 y = 0; y < 64; ++y) {
        for (i32 x = 0; x < 64; ++x) {
            unsigned char* pixel = image.pixels.data() + y * image.stride + x * 4;
            pixel[0] = static_cast<unsigned char>(60 + x * 3);
            pixel[1] = static_cast<unsigned char>(120 + y);
            pixel[2] = 200;
            pixel[3] = 255;
        }
    }
    workspace::avatarSetImage(*ws, exporter3::EntityUuid(exporter3::EntityKind::Player, player.uuid), std::move(image));

    editor = EntityEditor::create({ws.get(), panel.get(),
                                   EntityId(std::in_place_index<entity_id_index::Player>, *player.id),
                                   [this] { ++changes; }});
    const Pixels pixels = render(30);
    pixels.savePng("player_edit_card.png");
}

TEST_F(EntityEditPicture, MatchCard) {
    db::TeamData host;
    host.name = "Harbour FC";
    ASSERT_TRUE(workspace::teamSave(*ws, host));
    db::TeamData guest;
    guest.name = "Valley United";
    ASSERT_TRUE(workspace::teamSave(*ws, guest));
    db::MatchData match;
    match.name = "Harbour FC - Valley United Arena (2024-05-01)";
    match.place = "Arena";
    match.date = {2024, 5, 1};
    match.hour = {18, 30};
    match.host_team_uuid = host.uuid;
    match.guest_team_uuid = guest.uuid;
    match.host_goals = 2;
    match.guest_goals = 1;
    workspace::matchSave(*ws, match);
    db::ReportData report;
    report.name = "Match report";
    report.data = R"({"matches_ids":[)" + std::to_string(match.id->value) + R"(],"type":"report","version":3})";
    workspace::reportSave(*ws, report);

    editor = EntityEditor::create({ws.get(), panel.get(),
                                   EntityId(std::in_place_index<entity_id_index::Match>, *match.id),
                                   [this] { ++changes; }});
    const Pixels pixels = render(30);
    pixels.savePng("match_edit_card.png");
}

TEST_F(EntityEditPicture, TeamAndLabelCards) {
    db::TeamData team;
    team.name = "Harbour FC";
    team.creation_date = {1921, 8, 14};
    ASSERT_TRUE(workspace::teamSave(*ws, team));
    editor = EntityEditor::create(
        {ws.get(), panel.get(), EntityId(std::in_place_index<entity_id_index::Team>, *team.id), [this] { ++changes; }});
    render(30).savePng("team_edit_card.png");
    EntityEditor::destroy(editor);
    panel->clearChildren();

    db::LabelData label;
    label.name = "Counter attack";
    label.color = {0.95f, 0.85f, 0.3f};
    ASSERT_TRUE(workspace::labelSave(*ws, label));
    editor = EntityEditor::create({ws.get(), panel.get(),
                                   EntityId(std::in_place_index<entity_id_index::Label>, *label.id),
                                   [this] { ++changes; }});
    render(30).savePng("label_edit_card.png");
}

TEST_F(EntityEditPicture, TagGroupCard) {
    db::TagData shot;
    shot.name = "Shot";
    shot.color = {0.85f, 0.2f, 0.25f};
    ASSERT_TRUE(workspace::tagSave(*ws, shot));
    db::PlayerData player;
    player.name = "Anna Berg";
    ASSERT_TRUE(workspace::playerSave(*ws, player));
    db::TeamData team;
    team.name = "Harbour FC";
    ASSERT_TRUE(workspace::teamSave(*ws, team));
    db::LabelData label;
    label.name = "Left wing";
    ASSERT_TRUE(workspace::labelSave(*ws, label));
    db::TagGroupData group;
    group.name = "Attack";
    group.description = "Everything near the box";
    group.color = {0.2f, 0.45f, 0.85f};
    group.entries = {{TagGroupEntryType::tag, shot.uuid},
                     {TagGroupEntryType::player, player.uuid},
                     {TagGroupEntryType::team, team.uuid},
                     {TagGroupEntryType::label, label.uuid}};
    ASSERT_TRUE(workspace::tagGroupSave(*ws, group));
    editor = EntityEditor::create({ws.get(), panel.get(),
                                   EntityId(std::in_place_index<entity_id_index::TagGroup>, *group.id),
                                   [this] { ++changes; }});
    render(30).savePng("tag_group_edit_card.png");
}

}  // namespace
