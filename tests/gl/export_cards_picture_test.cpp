// The export and import cards and the tooltip of a tagged event over the main window, drawn into
// export_card.png (three tags, a player and a coding board with what they depend on),
// import_card.png (two roots of a file, one unticked) and tagging_event_hint.png (an event with
// two labels, a team, two players and a comment).

#include <gtest/gtest.h>

#include <filesystem>

#include "cards/entity_list/entity_cache.h"
#include "cards/export3/popup_export.h"
#include "cards/export3/popup_import.h"
#include "cards/export3/tagging_event_hint.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "program/key_names.h"
#include "workspace/coding_boards.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace_test_support.h"

namespace {

using guitest::Pixels;

constexpr int ExportCardsPictureWidth = 560;
constexpr int ExportCardsPictureHeight = 480;

class ExportCardsPicture : public guitest::MainWindowPicture {
protected:
    ExportCardsPicture() : MainWindowPicture(ExportCardsPictureWidth, ExportCardsPictureHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        initKeyNames();
        std::filesystem::create_directories(dir.file("a"));
        std::filesystem::create_directories(dir.file("b"));
        wsA = workspace::makeWorkspace(&host, dir.file("a"));
        ASSERT_TRUE(ws_test::run(*wsA, workspace::init(*wsA, {})).isOk());
        wsB = workspace::makeWorkspace(&host, dir.file("b"));
        ASSERT_TRUE(ws_test::run(*wsB, workspace::init(*wsB, {})).isOk());
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {ExportCardsPictureWidth, ExportCardsPictureHeight});
        backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
    }

    void TearDown() override {
        exportCard.reset();
        importCard.reset();
        cache.reset();
        backdrop.reset();
        wsA.reset();
        wsB.reset();
        MainWindowPicture::TearDown();
    }

    db::TagData addTag(const char* name, workspace::ColorRgb color, const char* key = nullptr) {
        db::TagData tag;
        tag.name = name;
        tag.color = color;
        if (key) {
            db::ShortcutData shortcut;
            shortcut.type = "tag";
            shortcut.shortcut = key;
            shortcut.mod_ctrl = true;
            EXPECT_TRUE(workspace::shortcutSave(*wsA, shortcut));
            tag.shortcut_uuid = shortcut.uuid;
        }
        EXPECT_TRUE(workspace::tagSave(*wsA, tag));
        return tag;
    }

    db::PlayerData addPlayer(const char* name) {
        db::PlayerData player;
        player.name = name;
        EXPECT_TRUE(workspace::playerSave(*wsA, player));
        return player;
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    Shared<Workspace> wsA;
    Shared<Workspace> wsB;
    Shared<guitest::DrawnWidget> backdrop;
    WatcherMaster owner;
    uniqptr<exporter3::PopupExport> exportCard;
    uniqptr<exporter3::PopupImport> importCard;
    std::optional<EntityCache> cache;
};

TEST_F(ExportCardsPicture, TheExportCardWithItsDependencies) {
    db::TagData goal = addTag("Goal", {0.9f, 0.2f, 0.2f}, "g");
    db::TagData pass = addTag("Pass", {0.2f, 0.75f, 0.3f});
    db::TagData foul = addTag("Foul", {0.95f, 0.9f, 0.3f});
    db::TagGroupData attack;
    attack.name = "Attack";
    attack.color = {0.3f, 0.5f, 0.95f};
    attack.entries.push_back({TagGroupEntryType::tag, pass.uuid});
    ASSERT_TRUE(workspace::tagGroupSave(*wsA, attack));
    db::PlayerData anna = addPlayer("Anna Berg");
    db::PlayerData marco = addPlayer("Marco Rossi");
    db::CodingBoardData board;
    board.name = "Match board";
    db::CodingBoardObject button;
    button.tagUuid = foul.uuid;
    button.playerUuid = marco.uuid;
    board.objects.emplace(board.nextObjectKey++, button);
    ASSERT_TRUE(workspace::codingBoardSave(*wsA, board));

    exporter3::PopupExport::show({owner, *wsA, *root, exportCard,
                                  {EntityId(std::in_place_index<9>, *goal.id),
                                   EntityId(std::in_place_index<8>, *attack.id),
                                   EntityId(std::in_place_index<9>, *foul.id),
                                   EntityId(std::in_place_index<5>, *anna.id),
                                   EntityId(std::in_place_index<0>, *board.id)},
                                  exporter3::FileFormat::binary, exporter3::ExportTarget::file});
    ASSERT_NE(exportCard, nullptr);
    exportCard->window()->center();
    const Pixels pixels = render(30);
    pixels.savePng("export_card.png");
    EXPECT_EQ(exportCard->listFlow()->children.size(), 5u);
    EXPECT_GE(exportCard->depsFlow()->children.size(), 3u) << "the group's tag, the shortcut, the board's player";
}

TEST_F(ExportCardsPicture, TheImportCardWithOneOfTwoRootsUnticked) {
    db::TagData goal = addTag("Goal", {0.9f, 0.2f, 0.2f}, "g");
    db::TagData pass = addTag("Pass", {0.2f, 0.75f, 0.3f});
    db::TagGroupData attack;
    attack.name = "Attack";
    attack.color = {0.3f, 0.5f, 0.95f};
    attack.entries.push_back({TagGroupEntryType::tag, pass.uuid});
    ASSERT_TRUE(workspace::tagGroupSave(*wsA, attack));
    const std::string path = dir.file("two_roots.zem3");
    ASSERT_TRUE(exporter3::writeFile(path, {wsA.get(),
                                            {EntityId(std::in_place_index<9>, *goal.id),
                                             EntityId(std::in_place_index<8>, *attack.id)},
                                            {},
                                            exporter3::FileFormat::binary}));

    exporter3::PopupImport::open({&owner, wsB.get(), root.get(), &importCard, path, nullptr, {}});
    ASSERT_NE(importCard, nullptr);
    auto* first = dynamic_cast<gui::CheckBox*>(importCard->listFlow()->children.at(0).get());
    ASSERT_NE(first, nullptr);
    first->toggle();
    importCard->window()->center();
    const Pixels pixels = render(40);
    pixels.savePng("import_card.png");
    EXPECT_EQ(importCard->selection().size(), 1u);
}

TEST_F(ExportCardsPicture, TheTooltipOfATaggedEvent) {
    db::TagData goal = addTag("Goal", {0.9f, 0.2f, 0.2f});
    db::LabelData zone, header;
    zone.name = "Zone";
    zone.color = {0.3f, 0.8f, 0.9f};
    header.name = "Header";
    header.color = {0.9f, 0.6f, 0.2f};
    ASSERT_TRUE(workspace::labelSave(*wsA, zone));
    ASSERT_TRUE(workspace::labelSave(*wsA, header));
    db::TeamData team;
    team.name = "Harbour FC";
    ASSERT_TRUE(workspace::teamSave(*wsA, team));
    db::PlayerData anna = addPlayer("Anna Berg");
    db::PlayerData marco = addPlayer("Marco Rossi");
    db::TaggingData tagging;
    tagging.comments[1] = "Top corner after a quick one-two";
    tagging_data::TagEntity event;
    event.tag = goal.uuid;
    event.labels = {{zone.uuid, "Box"}, {header.uuid, ""}};
    event.team = team.uuid;
    event.players = {anna.uuid, marco.uuid};
    event.commentId = 1;
    cache.emplace(EntityCache::create(*wsA));
    const TaggingEventHint hint = buildTaggingEventHint(event, tagging, *cache);

    auto panel = gui::makeChild<guitest::DrawnWidget>(*backdrop);
    panel->setRect({20, 20}, {320, 200});
    panel->setBackgroundColor({0.06f, 0.06f, 0.07f, 0.95f});
    fillTaggingEventHint(*hint.content, *panel);
    const Pixels pixels = render(20);
    pixels.savePng("tagging_event_hint.png");
    ASSERT_EQ(panel->children.size(), 1u);
    EXPECT_EQ(panel->children[0]->children.size(), 7u) << "tag, two labels, team, two players, comment";
}

}  // namespace
