// The news documents: the item filters on their worked cases, the brief and the seen-identifier
// rule, the index errors and the request addresses.

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "app/services/news_feed.h"
#include "support/file_text.h"
#include "support/test_paths.h"
#include "util/json/json.h"

namespace {

constexpr news::Version kBuild{1, 11, 26};

// Whether the item (the members inside an object that already has date, title and content) is shown
// on linux at 1.11.26.
bool shown(const std::string& members) {
    const std::string text = R"({"date":"2024-03-01","title":"Hello","content":"c1")" +
                             (members.empty() ? std::string() : "," + members) + "}";
    const ojson::ValuePtr item = ojson::parse(text);
    return news::filterEntry(*item, "linux", kBuild).has_value();
}

TEST(NewsFilter, WorkedCases) {
    struct Case {
        const char* members;
        bool shown;
    };
    const Case cases[] = {
        {"", true},
        // platforms
        {R"("platforms":["windows","mac"])", false},
        {R"("platforms":["windows","linux"])", true},
        {R"("platforms":["Linux"])", false},
        {R"("platforms":[])", false},
        {R"("platforms":[3,{"a":1},"linux"])", true},
        {R"("platforms":"windows")", true},  // not an array: no filter
        // version bounds, both inclusive
        {R"("min_version":"1.11.26")", true},
        {R"("max_version":"1.11.26")", true},
        {R"("min_version":"1.11.27")", false},
        {R"("min_version":"1.12.0")", false},
        {R"("min_version":"2.0.0")", false},
        {R"("min_version":"1.10.99")", true},
        {R"("max_version":"1.11.25")", false},
        {R"("max_version":"1.10.99")", false},
        {R"("max_version":"0.99.99")", false},
        {R"("max_version":"1.12.0")", true},
        {R"("max_version":"1")", true},  // one number: no bound
        {R"("max_version":"1.2")", true},
        {R"("min_version":"")", true},
        {R"("min_version":"9.9.9x")", false},  // text after the third number is ignored
        {R"("min_version":[9,9,9])", true},    // wrong kind counts as absent
        // hidden
        {R"("hidden":false)", true},
        {R"("hidden":true)", false},
        {R"("hidden":"true")", true},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.members), c.shown) << c.members;
}

TEST(NewsFilter, RequiredTextsAndTheEntryTaken) {
    const ojson::ValuePtr good = ojson::parse(R"({"date":"1 May","title":"Hi","content":"x","extra":1})");
    EXPECT_EQ(news::filterEntry(*good, "linux", kBuild), (news::Entry{"1 May", "Hi", "x"}));
    for (const char* text : {R"({"date":5,"title":"Hi","content":"x"})", R"({"title":"Hi","content":"x"})",
                             R"({"date":"d","title":null,"content":"x"})", R"({"date":"d","title":"t","content":7})",
                             R"(["date","title","content"])"}) {
        const ojson::ValuePtr item = ojson::parse(text);
        ASSERT_NE(item, nullptr) << text;
        EXPECT_FALSE(news::filterEntry(*item, "linux", kBuild).has_value()) << text;
    }
}

TEST(NewsFilter, VersionText) {
    EXPECT_EQ(news::parseVersion("1.11.26"), (news::Version{1, 11, 26}));
    EXPECT_EQ(news::parseVersion("4294967295.0.7 beta"), (news::Version{4294967295u, 0, 7}));
    for (const char* text : {"", "1", "1.2", "1.2.", "a.b.c", "1..2", "4294967296.0.0", "-1.0.0"}) {
        EXPECT_FALSE(news::parseVersion(text).has_value()) << text;
    }
    EXPECT_EQ(news::programVersion(), kBuild);
}

TEST(NewsIndex, KeepsOrderAndDropsFilteredItems) {
    const auto entries = news::parseIndex(R"({"version":2.5,"entries":[
        {"date":"a","title":"A","content":"1"},
        {"date":"b","title":"B","content":"2","hidden":true},
        {"date":"c","title":"C","content":"3","platforms":["linux"]},
        {"date":"d","title":"D","content":"4","min_version":"99.0.0"},
        "stray"]})");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].content, "1");
    EXPECT_EQ(entries[1].content, "3");
    EXPECT_TRUE(news::parseIndex(R"({"version":2,"entries":[]})").empty());
}

TEST(NewsIndex, Errors) {
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {"not json", "Invalid JSON"},
        {"[1,2]", "Invalid JSON"},
        {R"({"entries":[]})", "Invalid JSON"},
        {R"({"version":"2","entries":[]})", "Invalid JSON"},
        {R"({"version":2})", "Invalid JSON"},
        {R"({"version":2,"entries":{}})", "Invalid JSON"},
        {R"({"version":3,"entries":[]})", "Unsupported news version. Please update your software."},
        {R"({"version":1,"entries":[]})", "Unsupported news version. Please update your software."},
    };
    for (const Case& c : cases) {
        try {
            news::parseIndex(c.body);
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.body;
        }
    }
}

TEST(NewsBrief, ReadsVersionTwoWithAnUpdateId) {
    EXPECT_EQ(news::parseBrief(R"({"version":2,"update_id":5,"other":"x"})"), Optional<i64>(5));
    EXPECT_EQ(news::parseBrief(R"({"version":2.9,"update_id":7.8})"), Optional<i64>(7));
    for (const char* body : {"", "garbage", "[]", R"({"update_id":5})", R"({"version":3,"update_id":5})",
                             R"({"version":2})", R"({"version":2,"update_id":"5"})"}) {
        EXPECT_FALSE(news::parseBrief(body).has_value()) << body;
    }
}

// An identifier beyond the 64-bit range is valid JSON; it reads saturated, like the integer at the
// end of the range.
TEST(NewsBrief, IdentifiersBeyondTheIntegerRangeSaturate) {
    const std::string hostile =
        test_files::readText(std::string(test_paths::sourceDir()) + "/tests/app/hostile/news_brief_float_cast.json");
    ASSERT_FALSE(hostile.empty());
    EXPECT_EQ(news::parseBrief(hostile), Optional<i64>(std::numeric_limits<i64>::max()));
    EXPECT_EQ(news::parseBrief(R"({"version":2,"update_id":-1e300})"), Optional<i64>(std::numeric_limits<i64>::min()));
    EXPECT_EQ(news::parseBrief(R"({"version":2e300,"update_id":1})"), Optional<i64>());
}

TEST(NewsBrief, AnnouncesOnlyIdentifiersNotSeenYet) {
    // First start, then the same brief, a raised and a lowered identifier.
    EXPECT_EQ(news::unseenUpdateId(nullptr, 5), Optional<i32>(5));
    const std::string five = "5";
    EXPECT_FALSE(news::unseenUpdateId(&five, 5).has_value());
    EXPECT_EQ(news::unseenUpdateId(&five, 6), Optional<i32>(6));
    EXPECT_FALSE(news::unseenUpdateId(&five, 4).has_value());
    // An unreadable stored value never announces and is not replaced.
    const std::string junk = "abc";
    EXPECT_FALSE(news::unseenUpdateId(&junk, 100).has_value());
    // Beyond 32 bits the stored value keeps the low bits.
    EXPECT_EQ(news::unseenUpdateId(&five, (i64{1} << 32) + 9), Optional<i32>(9));
}

TEST(NewsAddresses, BuiltUnderNewsWithTheContentIdEscaped) {
    EXPECT_FALSE(news::newsBase("").has_value());
    EXPECT_FALSE(news::newsBase("http://news.example.org").has_value());  // plain http only on loopback
    const std::string base = *news::newsBase("updates.example.org/");
    EXPECT_EQ(base, "https://updates.example.org/news");
    EXPECT_EQ(news::briefUrl(base), "https://updates.example.org/news/brief_v2.json");
    EXPECT_EQ(news::indexUrl(base), "https://updates.example.org/news/index_v2.json");
    EXPECT_EQ(news::contentUrl(base, "welcome-2024_1.x"),
              "https://updates.example.org/news/content/welcome-2024_1.x?branch=release&major=1&minor=11&patch=26");
    EXPECT_EQ(news::contentUrl(base, "../a/b?c=d#e f"),
              "https://updates.example.org/news/content/..%2Fa%2Fb%3Fc%3Dd%23e%20f?branch=release&major=1&minor=11&patch=26");
    EXPECT_EQ(news::contentUrl(base, ".."),
              "https://updates.example.org/news/content/%2E%2E?branch=release&major=1&minor=11&patch=26");
}

}  // namespace
