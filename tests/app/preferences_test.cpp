// The preferences window: one window replaced by a second open (saving), the first tab by index,
// the beta tab only with release channels, the bindings of the general and player tabs (power
// saving, truncated drags, the restart of the player's side), the thumbnail flush, the presets tab
// with its import from other workspaces, and the label order editor.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <map>

#include "cards/preferences/card_preferences.h"
#include "cards/preferences/card_preferences_private.h"
#include "categories/preferences/registration.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/window.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "program/updater/release_channel.h"
#include "util/json/json.h"
#include "welcome_support.h"
#include "workspace/labels.h"
#include "workspace/object_states.h"

namespace {

namespace fsys = std::filesystem;
using workspace::ObjectStateType;

class PreferencesTest : public apptest::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        categories::preferences::registerCategories();
        startProgram();
        ASSERT_TRUE(program);
    }

    void TearDown() override {
        handle.reset();
        DesktopFixture::TearDown();
    }

    // The card in a window of its own, with the restart recorded instead of done.
    CardPreferences::P& open(i32 tab, std::vector<std::string> channels = {}) {
        PreferencesHost host = categories::preferences::preferencesHostOf(*program);
        host.releaseChannels = std::move(channels);
        host.requestRestart = [this](bool force) { restarts.push_back(force); };
        host.isKeyDown = [this](char) { return holdingH; };
        openPreferencesPopup(*program->guiRoot(), std::move(host), tab, handle);
        return handle->card->impl();
    }

    template <class T>
    T& element(std::string_view id) {
        return *handle->card->impl().tabLayout.get<T>(id);
    }

    std::string storedSettings() {
        std::string text;
        program->preferences().get("settings", &text);
        return text;
    }

    uniqptr<PreferencesPopupHandle> handle;
    std::vector<bool> restarts;
    bool holdingH = false;
};

TEST_F(PreferencesTest, ASecondOpenReplacesTheWindowAndSavesTheFirst) {
    program->openPreferences(0);
    ASSERT_EQ(all<gui::Tabs>().size(), 1u);
    program->settings().mute_on_startup = true;
    program->settings().modified = true;
    program->openPreferences(2);
    pump();
    EXPECT_EQ(all<gui::Tabs>().size(), 1u) << "one window at a time";
    EXPECT_NE(storedSettings().find("\"mute_on_startup\":true"), std::string::npos) << storedSettings();
    EXPECT_EQ(all<gui::Tabs>()[0]->selectedTab()->name, "tagging");
    program->closePreferences();
    pump();
    EXPECT_TRUE(all<gui::Tabs>().empty());
}

TEST_F(PreferencesTest, TheFirstTabFollowsItsIndexAndOutsideIndicesBuildNothing) {
    const struct {
        i32 index;
        const char* tab;
        const char* element;
    } cases[] = {{0, "general", "powersave_mode"},
                 {1, "video_player", "video_player_left"},
                 {2, "tagging", "tag_and_describe"},
                 {3, "timeline", "timeline_zoom_wheel"},
                 {4, "dynamic_drawing", "dynamic_drawing_3d_bump"},
                 {5, "assembling", "readjust_timeline"},
                 {6, "advanced", "vsync"},
                 {7, "popup_hints", ""},
                 {8, "states", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        CardPreferences::P& card = open(c.index);
        ASSERT_NE(card.tabs->selectedTab(), nullptr);
        EXPECT_EQ(card.tabs->selectedTab()->name, c.tab);
        EXPECT_FALSE(card.flowContents->children.empty());
        if (*c.element) element<gui::CheckBox>(c.element);
    }
    for (i32 index : {9, -1, 100}) {
        CardPreferences::P& card = open(index);
        EXPECT_EQ(card.tabs->selectedTab(), nullptr) << index;
        EXPECT_TRUE(card.flowContents->children.empty()) << index;
    }
}

TEST_F(PreferencesTest, TheBetaTabComesOnlyWithReleaseChannelsAndChoosingOneRestartsWithTheUpdate) {
    EXPECT_EQ(open(0).tabs->bar()->children.size(), 10u);

    CardPreferences::P& card = open(0, {"beta", "nightly"});
    ASSERT_EQ(card.tabs->bar()->children.size(), 11u);
    auto* beta = dynamic_cast<gui::Button*>(card.tabs->bar()->children.back().get());
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->label().getText(), "BETA TESTING");

    beta->click();
    pump();
    EXPECT_FALSE(element<gui::CheckBox>("checkbox_enable_analysis").isVisible()) << "hidden without H held";
    auto& branch = element<gui::DropdownList>("dropdown_program_branch");
    std::vector<std::string> keys;
    for (const auto& item : branch.items()) keys.push_back(item.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"release", "beta", "nightly"}));
    EXPECT_TRUE(restarts.empty());
    branch.select("nightly", true, true);
    pump();
    EXPECT_EQ(updater::readBranch(program->userDataDir()), "nightly");
    EXPECT_EQ(restarts, (std::vector<bool>{true}));

    holdingH = true;
    card.initTabBetaTesting(true);
    EXPECT_TRUE(element<gui::CheckBox>("checkbox_enable_analysis").isVisible());
}

TEST_F(PreferencesTest, GeneralTabPowerSavingBothWaysAndTruncatedDrags) {
    Settings& settings = program->settings();
    settings.fps = 100;
    open(0);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        element<gui::CheckBox>("powersave_mode").setState(on, true, false);
        pump();
        EXPECT_EQ(settings.powersave_mode, on);
        EXPECT_EQ(settings.disable_animations, on);
        EXPECT_EQ(element<gui::CheckBox>("disable_animations").getState(), on);
        EXPECT_EQ(settings.vsync, !on);
        EXPECT_EQ(settings.fps, on ? 30u : 240u);
    }

    auto& jobs = element<gui::Drag>("drag_encode_job_count");
    EXPECT_FALSE(jobs.isEnabled()) << "automatic by default";
    element<gui::CheckBox>("cb_encode_job_count_auto").setState(false, true, false);
    pump();
    EXPECT_TRUE(jobs.isEnabled());
    jobs.setValue(2.9f, true);
    pump();
    EXPECT_EQ(settings.encode_max_job_count, 2u);
    EXPECT_TRUE(restarts.empty()) << "nothing here restarts";
    EXPECT_EQ(storedSettings().find("\"powersave_mode\""), std::string::npos) << "saved only when the window closes";
}

TEST_F(PreferencesTest, ThePlayersSideSavesAndAsksForARestart) {
    open(1);
    element<gui::CheckBox>("video_player_left").setState(true, true, false);
    pump();
    EXPECT_TRUE(program->settings().video_player_left);
    EXPECT_NE(storedSettings().find("\"video_player_left\":true"), std::string::npos);
    EXPECT_EQ(restarts, (std::vector<bool>{false}));
}

class PreferencesStatesTest : public PreferencesTest {
protected:
    void SetUp() override {
        PreferencesTest::SetUp();
        const std::string path = makeWorkspaceDir("Current");
        ASSERT_TRUE(run(program->openWorkspace(path, {true, false, true})).isOk());
    }

    // {"value": n}
    static const ojson::Object& state(i64 value) {
        static std::map<i64, ojson::Object> made;
        made[value].setInt64("value", value);
        return made[value];
    }

    std::vector<std::string> groupTitles() {
        std::vector<std::string> titles;
        for (gui::GroupBox* box : all<gui::GroupBox>())
            titles.push_back(box->title() ? box->title()->getText() : std::string());
        return titles;
    }
};

TEST_F(PreferencesStatesTest, PresetsAreGroupedInTypeOrderAndOneIsRemoved) {
    Workspace& ws = *program->workspace();
    ws.objectStateSave(ObjectStateType::nameBuilder, "builder", "Short", state(1));
    ws.objectStateSave(ObjectStateType::burnoutText, "text", "Big", state(2));
    ws.objectStateSave(ObjectStateType::burnoutText, "text", "Small", state(3));
    ws.objectStateSave(ObjectStateType::dynamicDrawingObject, "arrow", "Red", state(4));
    open(8);
    pump();
    const std::vector<std::string> expected{
        std::string(workspace::objectStateTypeDisplayName(ObjectStateType::dynamicDrawingObject)),
        std::string(workspace::objectStateTypeDisplayName(ObjectStateType::burnoutText)),
        std::string(workspace::objectStateTypeDisplayName(ObjectStateType::nameBuilder))};
    EXPECT_EQ(groupTitles(), expected);

    // The remove button of the only dynamic drawing preset: its group goes with the rebuild.
    gui::GroupBox* first = all<gui::GroupBox>()[0];
    std::vector<gui::Button*> buttons;
    collect(*first, buttons);
    ASSERT_FALSE(buttons.empty());
    buttons.back()->click();
    pump();
    EXPECT_EQ(groupTitles(), (std::vector<std::string>{expected[1], expected[2]}));
    EXPECT_EQ(ws.objectStateListAll().size(), 3u);
}

TEST_F(PreferencesStatesTest, TheFlushButtonDeletesTheStoredThumbnails) {
    SQLite::Database& db = program->workspace()->database();
    db.exec("INSERT INTO media_thumbs(media_id, jpeg_data, duration) VALUES (1, x'ffd8', 5), (2, x'ffd8', NULL)");
    open(6);
    element<gui::Button>("button_flush_thumbnail_cache").click();
    pump();
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM media_thumbs").getInt(), 0);
}

TEST_F(PreferencesStatesTest, ABrokenPresetStoreIsReportedInsteadOfRaised) {
    program->workspace()->database().exec("DROP TABLE object_states");
    CardPreferences::P& card = open(8);
    pump();
    ASSERT_EQ(notifications().size(), 1u);
    EXPECT_NE(notifications()[0].find("The presets cannot be read or changed"), std::string::npos)
        << notifications()[0];
    EXPECT_TRUE(all<gui::GroupBox>().empty());
    EXPECT_NE(card.tabs->selectedTab(), nullptr);
}

TEST_F(PreferencesStatesTest, ImportCopiesFromAnOlderWorkspaceAndAnUnopenableOneNotifiesOnce) {
    Workspace& ws = *program->workspace();
    ws.objectStateSave(ObjectStateType::burnoutText, "text", "Kept", state(1));
    ws.objectStateSave(ObjectStateType::burnoutText, "text", "Shared", state(1));

    // A workspace of an older version, with two presets.
    apptest::TempDir old;
    {
        const std::string sql = apptest::readText(std::string(test_paths::sourceDir()) +
                                                  "/tests/workspace/fixtures/old_workspace_v41.sql");
        ASSERT_FALSE(sql.empty());
        SQLite::Database db(old.path() + "/workspace.db", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(sql);
        // {"value": 7} in MessagePack.
        db.exec(
            "INSERT INTO object_states(state_type,object_type,name,data) VALUES('burnout_text','text','Shared',X'81A576616C756507')");
        db.exec(
            "INSERT INTO object_states(state_type,object_type,name,data) VALUES('name_builder','builder','Imported',X'81A576616C756507')");
    }
    CardPreferences::P& card = open(8);
    run(card.actionImportObjectStates(ws, old.path()));
    pump();
    // The upgrade reports itself; the import adds nothing.
    const std::vector<std::string> afterUpgrade = notifications();
    ASSERT_EQ(afterUpgrade.size(), 1u);
    EXPECT_NE(afterUpgrade[0].find("migrated"), std::string::npos) << afterUpgrade[0];
    ojson::Object shared;
    ASSERT_TRUE(ws.objectStateLoad(ObjectStateType::burnoutText, "text", "Shared", shared));
    EXPECT_EQ(shared.write(), state(7).write()) << "the same name is replaced";
    ojson::Object kept, imported;
    EXPECT_TRUE(ws.objectStateLoad(ObjectStateType::burnoutText, "text", "Kept", kept));
    EXPECT_TRUE(ws.objectStateLoad(ObjectStateType::nameBuilder, "builder", "Imported", imported));

    apptest::TempDir empty;
    run(card.actionImportObjectStates(ws, empty.path() + "/missing"));
    pump();
    EXPECT_EQ(notifications().size(), 2u) << "one notification for the source that does not open";
    EXPECT_EQ(ws.objectStateListAll().size(), 3u);
}

TEST_F(PreferencesStatesTest, LabelOrderAddsHeartOncePerLabelAndMovesTheFirstToTheEnd) {
    Workspace& ws = *program->workspace();
    workspace::labelOrderSave(ws, {});
    CardPreferences::P& card = open(2);
    pump();
    const Shared<gui::Flow> list = std::dynamic_pointer_cast<gui::Flow>(
        element<gui::GroupBox>("gb_order_of_labels").getContent()->children.at(0));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(workspace::labelFindByName(ws, "Heart").empty());

    for (int round = 0; round < 2; ++round) {
        card.chooseLabelOrderEntry(list, false);
        std::vector<gui::ContextMenu*> menus = all<gui::ContextMenu>();
        ASSERT_EQ(menus.size(), 1u);
        ASSERT_EQ(menus[0]->entries().size(), 10u);
        menus[0]->entries()[2].button->click();  // "Heart"
        pump();
    }
    const auto heart = workspace::labelFindByName(ws, "Heart");
    ASSERT_EQ(heart.size(), 1u) << "the label was made once";
    EXPECT_EQ(workspace::labelOrder(ws), (std::vector<LabelOrderEntry>{{heart[0].second, LabelIcon::heart}}));

    std::vector<LabelOrderEntry> four;
    for (int i = 0; i < 4; ++i) four.push_back({Uuid::random(), static_cast<LabelIcon>(i)});
    std::vector<LabelOrderEntry> moved = four;
    moveLabelOrderEntry(moved, 0, 3);
    EXPECT_EQ(moved, (std::vector<LabelOrderEntry>{four[1], four[2], four[3], four[0]}));
    moveLabelOrderEntry(moved, 3, 0);
    EXPECT_EQ(moved, four);
    moveLabelOrderEntry(moved, 0, 4);
    EXPECT_EQ(moved, four) << "outside the list nothing moves";
}

}  // namespace
