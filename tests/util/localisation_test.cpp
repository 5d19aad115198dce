#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/localisation.h"
#include "util/programdata/test_archive.h"
#include "support/test_paths.h"

using test_archive::bytesOf;

namespace {

class LocalisationTest : public ArchiveFixture {
protected:
    void file(std::string name, std::string_view text) { add(std::move(name), bytesOf(text)); }

    // Counts the listener's calls.
    void listen() { loc.languageChanged.connect(connection, [this] { ++changes; }); }

    Localisation loc;
    SignalConnection<> connection;
    int changes = 0;
};

}  // namespace

TEST_F(LocalisationTest, ChosenLanguageThenComplementThenFallback) {
    file("lang/en.json", R"({"A": "en A", "B": "en B", "C": "en C", "MENU": {"OPEN": "Open", "COUNT": 3}})");
    file("lang/de.json", R"({"A": "de A", "MENU": {"OPEN": {"deep": "object"}, "COUNT": "drei"}})");
    file("lang_machine_translated/de.json", R"({"A": "mt A", "B": "mt B"})");
    open();
    ASSERT_TRUE(loc.loadLanguage("de", false));
    ASSERT_TRUE(loc.loadLanguage("en", true));
    EXPECT_EQ(loc.lastError(), "");

    EXPECT_EQ(loc.find("A"), "de A");
    EXPECT_EQ(loc.find("B"), "mt B");
    EXPECT_EQ(loc.find("C"), "en C");
    // A member that is an object or a number counts as missing in that document.
    EXPECT_EQ(loc.find("MENU.OPEN"), "Open");
    EXPECT_EQ(loc.find("MENU.COUNT"), "drei");
    EXPECT_FALSE(loc.find("MENU"));
    EXPECT_FALSE(loc.find("NOWHERE"));
    EXPECT_EQ(loc.translate("NOWHERE"), "NOWHERE");

    loc.showKeys();
    EXPECT_EQ(loc.find("A"), "A");
    EXPECT_EQ(loc.translate("${A} and ${B}"), "A and B");
}

TEST_F(LocalisationTest, LookupSplitsKeysAtPoints) {
    file("lang/en.json", R"({"A": {"": {"B": "empty middle"}, "B": "a.b"}, "": {"X": "leading point"}, "T": "trailing"})");
    open();
    ASSERT_TRUE(loc.loadLanguage("en", true));
    struct Case {
        const char* key;
        std::optional<std::string> text;
    } cases[] = {
        {"A.B", "a.b"},         {"A..B", "empty middle"}, {".X", "leading point"}, {"T.", "trailing"},
        {"A.B.", "a.b"},        {"", {}},                 {"A", {}},               {"A.B.C", {}},
        {"T.X", {}},            {"a.b", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(std::optional<std::string>(loc.find(c.key)), c.text) << c.key;
    EXPECT_FALSE(Localisation::lookup(nullptr, "A"));
}

TEST_F(LocalisationTest, PlaceholderExpansion) {
    file("lang/en.json", R"({"K": "key text", "L": "other", "NESTED": "${K}", "DOLLAR": "cost$", "E": ""})");
    open();
    ASSERT_TRUE(loc.loadLanguage("en", true));
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"K", "key text"},                                     // a text without placeholders is a key
        {"Prefix: ${K}", "Prefix: key text"},
        {"${K}${L}", "key textother"},                         // two in a row
        {"${K} words ${L and no close", "key text words ${L and no close"},
        {"a ${} b", "a  b"},                                   // empty key: empty text
        {"${MISSING} here", "MISSING here"},                   // unknown keys show themselves
        {"${K${L}", "K${L"},                                   // the first "}" closes; the key holds "${"
        {"${NESTED}", "${K}"},                                 // inserted texts are not scanned again
        {"cost$", "cost$"},                                    // a final "$" opens nothing: whole key, missing
        {"DOLLAR", "cost$"},
        {"$K", "$K"},
        {"${", "${"},
        {"}${K}{", "}key text{"},
        {"${E}!", "!"},
    };
    for (const Case& c : cases) EXPECT_EQ(loc.translate(c.text), c.expected) << c.text;
}

TEST_F(LocalisationTest, PluralFormsByCount) {
    file("lang/en.json", R"({"ITEMS": "* item|* items (few)|* items", "TWO": "one|two", "TRAIL": "a|b|c|",
                             "EMPTY_MIDDLE": "a||c", "FOUR": "a|b|c|d"})");
    open();
    ASSERT_TRUE(loc.loadLanguage("en", true));
    struct Case {
        const char* key;
        u32 count;
        const char* expected;
    } cases[] = {
        {"ITEMS", 1, "* item"},         {"ITEMS", 2, "* items (few)"}, {"ITEMS", 4, "* items (few)"},
        {"ITEMS", 0, "* items"},        {"ITEMS", 5, "* items"},       {"ITEMS", 22, "* items"},
        {"TRAIL", 7, "c"},              {"EMPTY_MIDDLE", 3, ""},       {"TWO", 1, "TWO"},
        {"FOUR", 1, "FOUR"},            {"MISSING", 1, "MISSING"},
    };
    for (const Case& c : cases) EXPECT_EQ(loc.translatePlural(c.key, c.count), c.expected) << c.key << " " << c.count;
}

TEST_F(LocalisationTest, BadFilesAndTheListener) {
    file("lang/en.json", R"({"A": "en A", "B": "en B"})");
    file("lang/de.json", R"({"A": "de A"})");
    file("lang/array.json", "[1]");
    file("lang/broken.json", R"({"A": "unterminated)");
    file("lang/empty.json", "");
    file("lang/fr.json", R"({"A": "fr A"})");
    file("lang_machine_translated/fr.json", "not json");
    open();
    listen();

    ASSERT_TRUE(loc.loadLanguage("en", true));
    ASSERT_TRUE(loc.loadLanguage("de", false));
    EXPECT_EQ(changes, 2);

    // Missing: nothing is replaced, listeners still hear of it.
    EXPECT_FALSE(loc.loadLanguage("xx", false));
    EXPECT_EQ(loc.lastError(), "File not found");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(loc.find("A"), "de A");

    // Not an object: the chosen language is gone and lookups fall through to the fallback.
    for (const char* code : {"array", "broken", "empty"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(loc.loadLanguage("de", false));
        const int before = changes;
        EXPECT_FALSE(loc.loadLanguage(code, false));
        EXPECT_EQ(loc.lastError(), "Invalid JSON");
        EXPECT_EQ(changes, before) << "no signal after a failed parse";
        EXPECT_EQ(loc.find("A"), "en A");
    }

    // A bad complement fails the load, yet the chosen language itself stays in use.
    EXPECT_FALSE(loc.loadLanguage("fr", false));
    EXPECT_EQ(loc.lastError(), "Invalid JSON");
    EXPECT_EQ(loc.find("A"), "fr A");
    EXPECT_EQ(loc.find("B"), "en B");

    // A bad fallback leaves no fallback.
    EXPECT_FALSE(loc.loadLanguage("array", true));
    EXPECT_FALSE(loc.find("B"));
    ASSERT_TRUE(loc.loadLanguage("en", true));
    EXPECT_EQ(loc.lastError(), "");
    EXPECT_EQ(loc.find("B"), "en B");
}

TEST(LocalisationWithoutArchive, EverythingIsMissing) {
    Localisation loc;
    int changes = 0;
    SignalConnection<> connection;
    loc.languageChanged.connect(connection, [&] { ++changes; });
    EXPECT_FALSE(loc.loadLanguage("en", true));
    EXPECT_EQ(loc.lastError(), "File not found");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(loc.translate("${A} b"), "A b");
}

// The language file the build packs holds the texts the program asks for.
TEST(LocalisationShipped, EnglishHasTheProgramsKeys) {
    ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    Localisation loc;
    ASSERT_TRUE(loc.loadLanguage("en", true));
    for (const char* key : {"SELECT_DESTINATION_DIRECTORY", "SELECT_AUDIO_DEVICE", "CONFIRM",
                            "VIDEO_ENCODER.PERMISSION_DENIED_DIR"}) {
        Optional<std::string> text = loc.find(key);
        EXPECT_TRUE(text && !text->empty()) << key;
    }
    ProgramData::shutdown();
}
