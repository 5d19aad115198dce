// The language menu's rows from the language list, the ids of a choice, and the flag path.

#include <gtest/gtest.h>

#include "app/shell/language_menu.h"

namespace {

using Kind = app::LanguageMenuRow::Kind;

TEST(LanguageMenu, FinishedHeaderRowsThenSeparatorAndMachineHeaderBeforeInProgressEntries) {
    const char* list = R"([
        {"translation": "LANGUAGE.ENGLISH", "file": "en"},
        {"translation": "LANGUAGE.GERMAN", "file": "de", "icon": "icons/flags/de.webp"},
        "not an object",
        {"file": "xx"},
        {"translation": "LANGUAGE.POLISH", "file": "pl", "in_progress": true},
        {"translation": "LANGUAGE.CZECH", "file": "cs"}
    ])";
    const app::LanguageMenuModel model =
        app::buildLanguageMenu(list, [](std::string_view key) { return std::string(key.substr(9)); });
    std::vector<std::pair<Kind, u32>> shape;
    for (const auto& row : model.rows) shape.emplace_back(row.kind, row.id);
    const std::vector<std::pair<Kind, u32>> expected{{Kind::Header, 1000},  {Kind::Language, 100}, {Kind::Language, 101},
                                                     {Kind::Separator, 0},  {Kind::Header, 1001},  {Kind::Language, 102},
                                                     {Kind::Language, 103}};
    EXPECT_EQ(shape, expected);
    EXPECT_EQ(model.rows[1].text, "[en] ENGLISH");
    EXPECT_EQ(model.rows[2].icon, "icons/flags/de.webp");
    EXPECT_EQ(model.codes, (std::vector<std::string>{"en", "de", "pl", "cs"}));
}

TEST(LanguageMenu, HeadersAndUnknownIdsChooseNothing) {
    const app::LanguageMenuModel model =
        app::buildLanguageMenu(R"([{"translation": "A", "file": "en"}, {"translation": "B", "file": "fr"}])", {});
    EXPECT_EQ(model.codeFor(101), "fr");
    EXPECT_EQ(model.codeFor(100), "en");
    for (u32 id : {1000u, 1001u, 102u, 99u, 0u}) EXPECT_TRUE(model.codeFor(id).empty()) << id;
    // A list that does not parse leaves the header only.
    EXPECT_EQ(app::buildLanguageMenu("{oops", {}).rows.size(), 1u);
    EXPECT_EQ(app::languageFlagPath("de"), "icons/flags/de.webp");
}

}  // namespace
