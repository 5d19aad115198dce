// Entity lists drawn into the main window: entity_lists.png shows a tags list in box view with
// colours and shortcut badges beside a players list in list view with two rows selected and a
// search text; select_entity_popup.png shows the team popup with its title and one team chosen.

#include <gtest/gtest.h>

#include "cards/entity_list/entity_list.h"
#include "cards/entity_list/entity_list_private.h"
#include "cards/entity_list/select_entity_popup.h"
#include "gui/widgets/edit_box.h"
#include "main_window_picture.h"
#include "program/key_names.h"
#include "program/settings.h"
#include "workspace/players.h"
#include "workspace/shortcuts.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace_test_support.h"

namespace {

using guitest::Pixels;

constexpr int PictureWidth = 1100;
constexpr int PictureHeight = 560;

class PictureHost : public ws_test::FakeHost {
public:
    Settings* programSettings() override { return &settings; }
    Settings settings;
};

class EntityListsPicture : public guitest::MainWindowPicture {
protected:
    EntityListsPicture() : MainWindowPicture(PictureWidth, PictureHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        initKeyNames();
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {PictureWidth, PictureHeight});
        backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
    }
    void TearDown() override {
        popup.reset();
        EntityList::destroy(tags);
        EntityList::destroy(players);
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    Shared<guitest::DrawnWidget> addHost(Vec2f position, Vec2f size) {
        auto host = gui::makeChild<guitest::DrawnWidget>(*backdrop);
        host->setRect(position, size);
        host->setBackgroundColor({0.16f, 0.17f, 0.2f, 1});
        return host;
    }

    void addTag(const char* name, workspace::ColorRgb color, const char* key) {
        db::TagData tag;
        tag.name = name;
        tag.color = color;
        if (key) {
            db::ShortcutData shortcut;
            shortcut.type = "tag";
            shortcut.shortcut = key;
            shortcut.mod_ctrl = true;
            ASSERT_TRUE(workspace::shortcutSave(*ws, shortcut));
            tag.shortcut_uuid = shortcut.uuid;
        }
        ASSERT_TRUE(workspace::tagSave(*ws, tag));
    }

    ws_test::TempDir dir;
    PictureHost host;
    Shared<Workspace> ws;
    Shared<guitest::DrawnWidget> backdrop;
    EntityList tags;
    EntityList players;
    uniqptr<SelectEntityPopup> popup;
};

TEST_F(EntityListsPicture, TagsInBoxesBesidePlayersInRows) {
    addTag("Goal", {0.9f, 0.2f, 0.2f}, "g");
    addTag("Shot on target", {0.95f, 0.55f, 0.1f}, "s");
    addTag("Pass", {0.2f, 0.75f, 0.3f}, nullptr);
    addTag("Foul", {0.95f, 0.9f, 0.3f}, "f");
    addTag("Corner", {0.1f, 0.2f, 0.6f}, "c");
    addTag("Counter-attack from the wing", {0.6f, 0.3f, 0.8f}, nullptr);
    addTag("Offside", {1.0f, 1.0f, 1.0f}, "o");
    for (const char* name : {"Anna Berg", "Daniel Ruiz", "Hannah Ito", "Marco Rossi", "Jan Novak", "Ola Nordmann"}) {
        db::PlayerData player;
        player.name = name;
        ASSERT_TRUE(workspace::playerSave(*ws, player));
    }

    Shared<guitest::DrawnWidget> left = addHost({10, 10}, {520, 540});
    EntityList::Params tagParams;
    tagParams.workspace = ws.get();
    tagParams.parent = left.get();
    tagParams.allowCreate = true;
    tagParams.setKind(exporter3::EntityKind::Tag);
    tags = EntityList::create(std::move(tagParams));

    Shared<guitest::DrawnWidget> right = addHost({550, 10}, {540, 540});
    EntityList::Params playerParams;
    playerParams.workspace = ws.get();
    playerParams.parent = right.get();
    playerParams.multiSelect = true;
    playerParams.initialViewMode = EntityList::ViewMode::list;
    playerParams.setKind(exporter3::EntityKind::Player);
    players = EntityList::create(std::move(playerParams));
    EntityList::P& p = players.state();
    p.toolbar.searchBox->setText("an");
    p.setSearchText("an");
    p.selectClick(EntityId(PlayerID{1}), true);
    p.selectClick(EntityId(PlayerID{3}), true);

    const Pixels pixels = render(20);
    pixels.savePng("entity_lists.png");
    ASSERT_EQ(p.itemWidgets.size(), 5u) << "all but Marco Rossi hold \"an\"";
    EXPECT_EQ(tags.state().itemWidgets.size(), 7u);
    // The selected row is drawn brighter than an unselected one beside its name.
    auto rowOf = [&p](long id) {
        for (const auto& [key, widget] : p.itemWidgets)
            if (p.itemRecords[key.slot].record.id == EntityId(PlayerID{id})) return widget.button;
        return Shared<gui::Button>();
    };
    const Shared<gui::Button> selected = rowOf(1);
    const Shared<gui::Button> unselected = rowOf(2);
    ASSERT_TRUE(selected && unselected);
    const int x = static_cast<int>(selected->cachedPosition.x + selected->dimensions.x - 20);
    const gltest::Rgba bright = pixels.at(x, static_cast<int>(selected->cachedPosition.y + selected->dimensions.y / 2));
    const gltest::Rgba dim = pixels.at(x,
                                       static_cast<int>(unselected->cachedPosition.y + unselected->dimensions.y / 2));
    EXPECT_GT(bright.r, dim.r + 40);
}

TEST_F(EntityListsPicture, TeamPopupWithOneTeamChosen) {
    for (const char* name : {"Lions", "Tigers", "Bears", "Wolves", "Eagles"}) {
        db::TeamData team;
        team.name = name;
        ASSERT_TRUE(workspace::teamSave(*ws, team));
    }
    EntitySelectParams params;
    params.workspace = ws.get();
    params.kind = exporter3::EntityKind::Team;
    popup = showSelectEntityPopup(*backdrop, std::move(params));
    popup->list().state().selectClick(EntityId(TeamID{2}), false);
    const Pixels pixels = render(20);
    pixels.savePng("select_entity_popup.png");
    EXPECT_TRUE(popup->confirmButton()->isEnabled());
}

}  // namespace
