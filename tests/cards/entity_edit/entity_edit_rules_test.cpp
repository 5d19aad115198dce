// The rules of the entity edit cards that need no widgets: the tag's time window, the player's
// metadata texts, the match name, the header's text colour, and the entity list's menus.

#include <gtest/gtest.h>

#include "cards/entity_edit/header_look.h"
#include "cards/entity_edit/match_name.h"
#include "cards/entity_edit/player_metadata.h"
#include "cards/entity_edit/tag_window.h"
#include "cards/entity_list/entity_list_menus.h"
#include "util/str/string_util.h"
#include "workspace/players.h"

using namespace entity_edit;
using exporter3::EntityKind;

TEST(TagWindowRules, TypedSecondsAreRoundedPositiveAndCut) {
    struct Case {
        const char* text;
        Optional<float> seconds;
    };
    const Case cases[] = {
        {"7.25", 7.3f}, {"-4", 4.0f}, {"5000", 3600.0f}, {"20", 20.0f},  {"  3", 3.0f},
        {"abc", {}},    {"", {}},     {"nan", {}},       {"0.04", 0.0f},
    };
    for (const Case& c : cases) {
        Optional<float> got = typedWindowSeconds(c.text);
        ASSERT_EQ(bool(got), bool(c.seconds)) << c.text;
        if (got) {
            EXPECT_NEAR(*got, *c.seconds, 1e-4f) << c.text;
        }
    }
}

TEST(TagWindowRules, SliderHandlesGiveWholeHalfSeconds) {
    EXPECT_FLOAT_EQ(secondsBeforeFromSlider(0.0f), 15.0f);
    EXPECT_FLOAT_EQ(secondsBeforeFromSlider(0.4f), 3.0f);
    EXPECT_FLOAT_EQ(secondsBeforeFromSlider(0.6f), -3.0f);
    EXPECT_FLOAT_EQ(secondsBeforeFromSlider(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(secondsAfterFromSlider(1.0f), 15.0f);
    EXPECT_FLOAT_EQ(secondsAfterFromSlider(0.51f), 0.5f);

    // The slider shows what the handles give back, and 20 s lies beyond the left end.
    SliderValues values = sliderValuesOf(3.0f, 8.0f);
    EXPECT_FLOAT_EQ(secondsBeforeFromSlider(values.first), 3.0f);
    EXPECT_FLOAT_EQ(secondsAfterFromSlider(values.second), 8.0f);
    EXPECT_LT(sliderValuesOf(20.0f, 0.0f).first, 0.0f);
}

TEST(TagWindowRules, LabelsShowBeforeNegated) {
    EXPECT_EQ(windowLabel("Before", -20.0f), "Before: -20.0s");
    EXPECT_EQ(windowLabel("After", 8.0f), "After: 8.0s");
    EXPECT_EQ(windowLabel("", 3.0f), ": 3.0s");
}

TEST(PlayerMetadataRules, NumberEntries) {
    struct Case {
        const char* text;
        Optional<std::string> stored;
    };
    const Case cases[] = {{"007", std::string("7")},
                          {"-5", std::string("-5")},
                          {"12b", std::string("12")},
                          {"word", {}},
                          {"", {}},
                          {" 4", {}}};
    for (const Case& c : cases) EXPECT_EQ(playerNumberText(c.text), c.stored) << c.text;

    db::PlayerData player;
    EXPECT_EQ(playerNumberShown(player), "--");
    player.setMetadata(PlayerMetadataType::number, "a10");
    EXPECT_EQ(playerNumberShown(player), "--");
    player.setMetadata(PlayerMetadataType::number, "010");
    EXPECT_EQ(playerNumberShown(player), "10");
}

TEST(PlayerMetadataRules, WeightAndHeightBounds) {
    struct Case {
        const char* text;
        int maximum;
        Optional<int> stored;
    };
    const Case cases[] = {
        {"300", MaxPlayerWeight, 300},  {"301", MaxPlayerWeight, {}}, {"-1", MaxPlayerWeight, {}},
        {"heavy", MaxPlayerWeight, {}}, {"0", MaxPlayerWeight, 0},    {"250", MaxPlayerHeight, 250},
        {"251", MaxPlayerHeight, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(boundedWholeNumber(c.text, c.maximum), c.stored) << c.text;
}

TEST(PlayerMetadataRules, CustomKeysAreBase64OfTheNameAsTyped) {
    EXPECT_EQ(customMetadataKey("Foot"), "custom_Rm9vdA==");
    EXPECT_NE(customMetadataKey("Foot"), customMetadataKey("Foot "));
    EXPECT_EQ(customMetadataLabel(customMetadataKey("Club ä?>")), "Club ä?>");
    EXPECT_EQ(customMetadataLabel("custom_%%%"), "custom_%%%");
    EXPECT_EQ(customMetadataLabel("nickname"), "nickname");
}

TEST(PlayerMetadataRules, AgeFromBirthDate) {
    const Date today{2026, 12, 17};
    EXPECT_EQ(ageInYears("1990-05-07", today), 36);
    EXPECT_EQ(ageInYears("7.5.1990", today), 36);
    EXPECT_EQ(ageInYears("07-05-1990", today), 36);
    EXPECT_EQ(ageInYears("2026-12-18", today), 0);                // a day ahead still reads 0 years
    EXPECT_EQ(ageInYears("2027-12-17", today), 0);                // 365 days ahead truncate toward zero too
    EXPECT_EQ(ageInYears("2027-12-19", today), Optional<int>{});  // 367 days ahead
    EXPECT_EQ(ageInYears("unknown", today), Optional<int>{});
}

TEST(PlayerMetadataRules, FlagCode) {
    db::PlayerData player;
    EXPECT_FALSE(playerFlagCode(player));
    player.setMetadata(PlayerMetadataType::flagCode, "");
    EXPECT_EQ(playerFlagCode(player), std::string()) << "an empty entry is an entry";
    player.setMetadata(PlayerMetadataType::flagCode, "fr");
    EXPECT_EQ(playerFlagCode(player), std::string("fr"));
}

TEST(MatchEditRules, DateHourAndGoalTexts) {
    struct DateCase {
        const char* text;
        bool ok;
        Date date;
    };
    const DateCase dates[] = {
        {"1.5.24", true, {1, 5, 24}},
        {"31.12.1999", true, {1999, 12, 31}},
        {"2024-13-40", true, {2024, 13, 40}},
        {"01-05-2024", true, {2024, 5, 1}},
        {"2024/05/01", false, {}},
        {"2024-05.01", false, {}},
        {"", false, {}},
    };
    for (const DateCase& c : dates) {
        Date date;
        ASSERT_EQ(Date::parse(c.text, date), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(date, c.date) << c.text;
        }
    }
    EXPECT_EQ((Date{2024, 5, 1}.toString()), "2024-05-01");

    TimeOfDay hour;
    ASSERT_TRUE(TimeOfDay::parse("9:5", hour));
    EXPECT_EQ(hour.toString(), "09:05");
    EXPECT_FALSE(TimeOfDay::parse("12", hour));
    EXPECT_FALSE(TimeOfDay::parse("12-30", hour));
    EXPECT_EQ(hour.toString(), "09:05");

    EXPECT_EQ(str::parseInt("3 goals"), 3);
    EXPECT_EQ(str::parseInt("-2"), -2);
    EXPECT_FALSE(str::parseInt(" 3"));
    EXPECT_FALSE(str::parseInt("-"));
}

TEST(MatchEditRules, AutomaticName) {
    EXPECT_EQ(automaticMatchName("Lions", "Tigers", "Arena", {2024, 5, 1}), "Lions - Tigers Arena (2024-05-01)");
    EXPECT_EQ(automaticMatchName("", "", "", {2024, 5, 1}), " -   (2024-05-01)");
    EXPECT_EQ(automaticMatchName("", "Tigers", "Arena", {2024, 5, 1}), " - Tigers Arena (2024-05-01)");
}

TEST(EntityHeaderLook, TextColourAtTheThreshold) {
    struct Case {
        Vec3f color;
        float text;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, 1.0f},
        {{0.5f, 0.5f, 0.51f}, 0.0f},
        {{1.0f, 1.0f, 1.0f}, 0.0f},
        {{1.0f, 0.0f, 0.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        Vec3f text = headerTextColor(c.color);
        EXPECT_EQ(text, (Vec3f{c.text, c.text, c.text})) << c.color.x << " " << c.color.y << " " << c.color.z;
    }
    EXPECT_EQ(headerKindPicture(EntityKind::Tag), "various/any_edit_tags.webp");
    EXPECT_EQ(headerKindPicture(EntityKind::Kit), "various/any_edit_kits.webp");
    EXPECT_EQ(headerKindPicture(EntityKind::Match), "");
}

namespace {

std::vector<u32> menuIds(const std::vector<entity_list::MenuEntry>& entries) {
    std::vector<u32> ids;
    for (const auto& entry : entries) ids.push_back(entry.id);
    return ids;
}

}  // namespace

TEST(EntityListMenus, ItemMenuPerSelectionAndKind) {
    struct Case {
        std::vector<EntityKind> kinds;
        std::vector<u32> ids;
    };
    const Case cases[] = {
        {{EntityKind::Report}, {6, 7, 8, 3, 4, 5, 1}}, {{EntityKind::Report, EntityKind::Report}, {3, 4, 5, 1}},
        {{EntityKind::Tag}, {2, 3, 4, 5, 1}},          {{EntityKind::Kit}, {2, 3, 4, 5, 1}},
        {{EntityKind::Match}, {2, 3, 4, 5, 1}},        {{EntityKind::Comment}, {3, 4, 5, 1}},
        {{EntityKind::Shortcut}, {3, 4, 5, 1}},        {{EntityKind::Tag, EntityKind::Label}, {3, 4, 5, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(menuIds(entity_list::itemMenuEntries(c.kinds)), c.ids) << c.kinds.size();

    auto entries = entity_list::itemMenuEntries({EntityKind::Tag});
    EXPECT_EQ(entries.front(), (entity_list::MenuEntry{2, "EDIT", "icons/cog.webp", ""}));
    EXPECT_EQ(entries.back(), (entity_list::MenuEntry{1, "REMOVE", "icons/x.webp", "red"}));
}

TEST(EntityListMenus, ImportAndExportEntriesFollowTheHandlers) {
    entity_list::TransferAbilities tablesOnly;
    tablesOnly.exportPlayersTable = true;
    EXPECT_EQ(menuIds(entity_list::exportMenuEntries(tablesOnly)), (std::vector<u32>{4, 5}));
    EXPECT_EQ(entity_list::exportMenuEntries(tablesOnly)[1].text, "${EXPORT} (.xlsx)");

    entity_list::TransferAbilities all{true, true, true, true, true, true};
    EXPECT_EQ(menuIds(entity_list::exportMenuEntries(all)), (std::vector<u32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(menuIds(entity_list::importMenuEntries(all)), (std::vector<u32>{1, 2, 3, 4}));
    EXPECT_EQ(entity_list::exportMenuEntries(all)[2].icon, "icons/workspace_import.webp");

    entity_list::TransferAbilities noTable;
    noTable.importExportFile = true;
    noTable.importLegacyFile = true;
    EXPECT_EQ(menuIds(entity_list::importMenuEntries(noTable)), (std::vector<u32>{1, 2, 4}));
    EXPECT_TRUE(entity_list::importMenuEntries({}).empty());
}

TEST(EntityListMenus, TagUsageText) {
    auto names = [](int count) {
        std::vector<std::string> list;
        for (int i = 1; i <= count; ++i) list.push_back("m" + std::to_string(i));
        return list;
    };
    EXPECT_EQ(entity_list::tagUsageText({}), "");
    EXPECT_EQ(entity_list::tagUsageText(names(1)), "m1");
    EXPECT_EQ(entity_list::tagUsageText(names(2)), "m1,\nm2");
    EXPECT_EQ(entity_list::tagUsageText(names(11)), "m1,\nm2,\nm3,\nm4,\nm5,\nm6,\nm7,\nm8,\nm9,\nm10,\nm11");
    EXPECT_EQ(entity_list::tagUsageText(names(12)), "m1,\nm2,\nm3,\nm4,\nm5,\nm6,\nm7,\nm8,\nm9,\nm10,\nm11,\n(...)");
}

TEST(EntityHeaderLook, MenuEntriesPerKindColourAndAvatar) {
    struct Case {
        EntityKind kind;
        bool color;
        bool avatar;
        std::vector<u32> ids;
    };
    const Case cases[] = {
        {EntityKind::Tag, true, false, {1}},     {EntityKind::Tag, false, false, {}},  // row not found: no colour entry
        {EntityKind::Player, false, false, {2}}, {EntityKind::Player, false, true, {3}},
        {EntityKind::Team, false, false, {2}},   {EntityKind::Label, true, true, {1}},
    };
    for (const Case& c : cases) {
        std::vector<u32> ids;
        for (const HeaderMenuEntry& entry : headerMenuEntries(c.kind, c.color, c.avatar)) ids.push_back(entry.id);
        EXPECT_EQ(ids, c.ids) << static_cast<int>(c.kind) << " " << c.color << " " << c.avatar;
    }
}
