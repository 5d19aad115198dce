#include <gtest/gtest.h>

#include "program/preferences_db.h"
#include "program/settings.h"
#include "test_support.h"
#include "util/json/json.h"

namespace {

std::string jsonOf(const Settings& settings) {
    ojson::Object object;
    settings.toJSON(object);
    return object.write();
}

Settings overlaid(std::string_view json, Settings settings = {}) {
    ojson::ValuePtr root = ojson::parse(json);
    EXPECT_TRUE(root && root->asObject()) << json;
    if (root && root->asObject()) settings.fromJSON(*root->asObject());
    return settings;
}

TEST(Settings, DefaultsWriteTheGoldenObject) {
    const Settings defaults;
    EXPECT_EQ(jsonOf(defaults), test_support::readGolden("settings_defaults.json"));
    ojson::Object object;
    defaults.toJSON(object);
    EXPECT_EQ(object.size(), 59u);
}

TEST(Settings, PlainMembersTakeOnlyValuesOfTheirKind) {
    Settings expected;
    expected.fps = 60;
    EXPECT_EQ(overlaid(R"({"fps":60})"), expected);

    EXPECT_EQ(overlaid(R"({"fps":"60"})"), Settings{});
    EXPECT_EQ(overlaid(R"({"fps":59.9})").fps, 59u);
    EXPECT_EQ(overlaid(R"({"vsync":0})").vsync, true);
    EXPECT_EQ(overlaid(R"({"vsync":false})").vsync, false);
    EXPECT_EQ(overlaid(R"({"media_list_global_zoom":2})").media_list_global_zoom, 2.0f);
    EXPECT_EQ(overlaid(R"({"default_pitch_name":"Futsal"})").default_pitch_name, "Futsal");
    EXPECT_EQ(overlaid(R"({"default_pitch_name":null})").default_pitch_name, "");
    EXPECT_EQ(overlaid(R"({"unknown_key":1,"catalog_spacing":12})").catalog_spacing, 12u);
}

TEST(Settings, EnumerationsTakeOnlyExactNames) {
    Settings imperial;
    imperial.measurement_mode = MeasurementMode::Imperial;
    EXPECT_EQ(overlaid(R"({"measurement_mode":"Metric"})", imperial).measurement_mode, MeasurementMode::Imperial);
    EXPECT_EQ(overlaid(R"({"measurement_mode":"metric"})", imperial).measurement_mode, MeasurementMode::Metric);

    const Settings s = overlaid(R"({"catalog_view_mode":"box","media_list_sort_mode":"name_z_a",
        "media_list_dir_sort_mode":"date_newest_to_oldest","tagging_default_mode":"manual",
        "tracker_type":"csrt"})");
    EXPECT_EQ(s.catalog_view_mode, CatalogViewMode::Box);
    EXPECT_EQ(s.media_list_sort_mode, SortMode::NameZA);
    EXPECT_EQ(s.media_list_dir_sort_mode, SortMode::DateNewestToOldest);
    EXPECT_EQ(s.tagging_default_mode, TaggingDefaultMode::Manual);
    EXPECT_EQ(s.tracker_type, TrackerType::Csrt);
    EXPECT_EQ(overlaid(R"({"tracker_type":1})").tracker_type, TrackerType::Nano);
}

TEST(Settings, ListSortModesKeepOnlyKnownKindsAndModes) {
    Settings before;
    before.lists_sort_mode2.modes[exporter3::EntityKind::Player] = SortMode::NameAZ;
    before.lists_sort_mode2.defaultMode.emplace(SortMode::NameAZ);

    const Settings s = overlaid(
        R"({"lists_sort_mode2":{"tag_id":"name_z_a","not_a_kind":"name_a_z","team_id":3,"default":"sideways"}})",
        before);
    const std::map<exporter3::EntityKind, SortMode> expected = {{exporter3::EntityKind::Tag, SortMode::NameZA}};
    EXPECT_EQ(s.lists_sort_mode2.modes, expected);
    EXPECT_FALSE(s.lists_sort_mode2.defaultMode);

    // Without "default" the default stays.
    EXPECT_EQ(overlaid(R"({"lists_sort_mode2":{}})", before).lists_sort_mode2.defaultMode.value(), SortMode::NameAZ);
    EXPECT_EQ(overlaid(R"({"lists_sort_mode2":[]})", before).lists_sort_mode2, before.lists_sort_mode2);

    EXPECT_EQ(jsonOf(s).find(R"("lists_sort_mode2":{"tag_id":"name_z_a"})") != std::string::npos, true);
    EXPECT_NE(jsonOf(before).find(R"("lists_sort_mode2":{"default":"name_a_z","player_id":"name_a_z"})"),
              std::string::npos);
}

TEST(Settings, FoldedGroupBoxesAreReplacedOnlyByAnArrayOfStrings) {
    Settings before;
    before.media_list_folded_group_boxes = {"kept"};
    struct Case {
        const char* json;
        std::unordered_set<std::string> expected;
    };
    const Case cases[] = {
        {R"({"media_list_folded_group_boxes":["a",1]})", {"kept"}},
        {R"({"media_list_folded_group_boxes":"a"})", {"kept"}},
        {R"({"media_list_folded_group_boxes":["a","b"]})", {"a", "b"}},
        {R"({"media_list_folded_group_boxes":[]})", {}},
        {R"({})", {"kept"}},
    };
    for (const Case& c : cases) {
        const Settings s = overlaid(c.json, before);
        EXPECT_EQ(s.media_list_folded_group_boxes, c.expected) << c.json;
    }
    // The refused value does not stop the members after it from being read.
    EXPECT_EQ(overlaid(R"({"media_list_folded_group_boxes":[1],"vsync":false})").vsync, false);
}

TEST(Settings, TipsAndZemlinkTakeTheirMembers) {
    const Settings s = overlaid(R"({"tips":{"assembling_sf":false,"dd_bubble_drag_correct_pos":0},
        "zemlink":{"last_used_ip":"192.168.1.20"}})");
    PopupTips expected;
    expected.assembling_sf = false;
    EXPECT_EQ(s.tips, expected);
    EXPECT_EQ(s.zemlink.last_used_ip, "192.168.1.20");
    EXPECT_NE(jsonOf(s).find(R"("zemlink":{"last_used_ip":"192.168.1.20"})"), std::string::npos);
}

TEST(Settings, AChangedRecordSurvivesItsJsonForm) {
    Settings changed;
    changed.antialias_text = false;
    changed.auto_cutter_cutoff_duration = 0.1f;
    changed.catalog_button_height = 48;
    changed.default_pitch_name = "Indoor \"A\"";
    changed.dynamic_drawing_split_arrangers_pos = -12.75f;
    changed.measurement_mode = MeasurementMode::Imperial;
    changed.media_list_folded_group_boxes = {"x", "y"};
    changed.lists_sort_mode2.modes[exporter3::EntityKind::Shortcut] = SortMode::DateNewestToOldest;
    changed.lists_sort_mode2.defaultMode.emplace(SortMode::NameZA);
    changed.tips.dd_click_to_start_tracking = false;
    changed.tracker_type = TrackerType::Csrt;
    changed.video_player_seeking_step_secs = 4000000000u;
    changed.zemlink.last_used_ip = "10.0.0.1";
    EXPECT_EQ(overlaid(jsonOf(changed)), changed);
}

class SettingsStoreTest : public test_support::TempDirTest {};

TEST_F(SettingsStoreTest, SavingStoresTheRecordAndClearsTheModifiedFlag) {
    PreferencesDb store;
    Settings settings;
    ASSERT_TRUE(store.open(settings, dir()));
    settings.tracker_type = TrackerType::Csrt;
    settings.modified = true;
    int applied = 0;
    store.saveSettings(settings, [&](const Settings& s) {
        EXPECT_FALSE(s.modified);
        ++applied;
    });
    EXPECT_FALSE(settings.modified);
    EXPECT_EQ(applied, 1);

    std::string text;
    ASSERT_TRUE(store.get("settings", &text));
    EXPECT_EQ(text, jsonOf(settings));
    EXPECT_NE(text.find(R"("tracker_type":"csrt")"), std::string::npos);

    PreferencesDb reopened;
    Settings loaded;
    ASSERT_TRUE(reopened.open(loaded, dir()));
    EXPECT_EQ(loaded.tracker_type, TrackerType::Csrt);
    EXPECT_FALSE(loaded.modified);
}

TEST_F(SettingsStoreTest, StoredSettingsThatAreNoObjectLeaveTheRecordAlone) {
    PreferencesDb store;
    Settings settings;
    ASSERT_TRUE(store.open(settings, dir()));
    for (const char* text : {"", "[1,2]", "{\"fps\":", "fps=60"}) {
        store.set("settings", text);
        Settings loaded;
        loaded.fps = 99;
        loaded.modified = true;
        store.loadSettings(loaded);
        EXPECT_EQ(loaded.fps, 99u) << text;
        EXPECT_TRUE(loaded.modified) << text;
    }
    store.set("settings", R"({"fps":50})");
    int applied = 0;
    store.loadSettings(settings, [&](const Settings&) { ++applied; });
    EXPECT_EQ(settings.fps, 50u);
    EXPECT_EQ(applied, 1);
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsTheModifiedFlag) {
    PreferencesDb closed;
    Settings settings;
    settings.modified = true;
    EXPECT_THROW(closed.saveSettings(settings), std::runtime_error);
    EXPECT_TRUE(settings.modified);
}

}  // namespace
