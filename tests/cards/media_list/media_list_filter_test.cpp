#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/media_list/media_list_filter.h"

namespace {

MediaDescription entry(i32 id, media::Type type, Optional<media::FileType> fileType = {}, std::string name = "clip") {
    MediaDescription d;
    d.id = MediaID{id};
    d.type = type;
    d.m_file_type = fileType;
    d.name = std::move(name);
    return d;
}

TEST(MediaNameSearchTest, CaselessRunsOfCodePoints) {
    struct Case {
        std::string needle;
        std::string name;
        bool found;
    };
    const Case cases[] = {
        {"ABC", "xxabcxx", true},
        {"é", "É", true},
        {"ze ", "zebra", false},
        {" zeb", "a zebra", true},
        {"", "anything", true},
        {"abc", "ab", false},
        {"ΣΊΣ", "σίσυφος", true},
        {"xyz", "", false},
        // Names and needles cut inside a character are read only up to their end.
        {"a", std::string("\xC3", 1), false},
        {std::string("\xE2\x82", 2), std::string("x\xE2\x82", 3), true},
        {"b", std::string("ab\xF0\x9F", 4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle + " in " + c.name);
        EXPECT_EQ(MediaNameSearch(c.needle).matches(c.name), c.found);
    }
}

TEST(MediaEntryFilterTest, FilterSteps) {
    using T = media::Type;
    using F = media::FileType;
    Func<bool(MediaID)> taggedOdd = [](MediaID id) { return id.value % 2 == 1; };
    struct Case {
        const char* what;
        Func<void(CardMediaListParams&, MediaListFilterState&)> setup;
        MediaDescription entry;
        bool accepted;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, Func<void(CardMediaListParams&, MediaListFilterState&)> setup, MediaDescription e,
                   bool accepted) {
        cases.push_back(Case{what, std::move(setup), std::move(e), accepted});
    };
    add(
        "no filter", [](auto&, auto&) {}, entry(2, T::cut), true);
    add(
        "search hit", [](auto&, auto& s) { s.searchText = "LI"; }, entry(2, T::cut), true);
    add(
        "search miss", [](auto&, auto& s) { s.searchText = "zz"; }, entry(2, T::cut), false);
    add(
        "search on the stored untrimmed name", [](auto&, auto& s) { s.searchText = " c"; },
        entry(2, T::cut, {}, " clip"), true);
    add(
        "kind video keeps an untyped file",
        [](auto&, auto& s) {
            s.kindFilterType = 1;
            s.kindFilterFileType = u8{1};
        },
        entry(2, T::file), true);
    add(
        "kind image drops a video",
        [](auto&, auto& s) {
            s.kindFilterType = 1;
            s.kindFilterFileType = u8{2};
        },
        entry(2, T::file, F::video), false);
    add(
        "kind cut drops a file", [](auto&, auto& s) { s.kindFilterType = 2; }, entry(2, T::file, F::video), false);
    add(
        "types without file types admit every file", [](auto& p, auto&) { p.fileTypes = {1}; },
        entry(2, T::file, F::image), true);
    add(
        "types with file types drop other files",
        [](auto& p, auto&) {
            p.mediaTypes = {1, 2};
            p.fileTypes = {1};
        },
        entry(2, T::file, F::image), false);
    add(
        "types with file types drop untyped files",
        [](auto& p, auto&) {
            p.mediaTypes = {1};
            p.fileTypes = {1};
        },
        entry(2, T::file), false);
    add(
        "types with file types keep cuts",
        [](auto& p, auto&) {
            p.mediaTypes = {1, 2};
            p.fileTypes = {1};
        },
        entry(2, T::cut), true);
    add(
        "type outside the list", [](auto& p, auto&) { p.mediaTypes = {5}; }, entry(2, T::cut), false);
    add(
        "id list", [](auto& p, auto&) { p.mediaIds = {MediaID{3}}; }, entry(2, T::cut), false);
    add(
        "excluded", [](auto& p, auto&) { p.excludedMediaIds = {MediaID{2}}; }, entry(2, T::cut), false);
    add(
        "only tagged, tagged", [](auto& p, auto&) { p.onlyWithTagging = true; }, entry(3, T::cut), true);
    add(
        "only tagged, untagged", [](auto&, auto& s) { s.withTaggingOnly = true; }, entry(2, T::cut), false);
    add(
        "hide tagged, tagged", [](auto& p, auto&) { p.hideWithTagging = true; }, entry(3, T::cut), false);
    add(
        "hide tagged, untagged", [](auto& p, auto&) { p.hideWithTagging = true; }, entry(2, T::cut), true);
    add(
        "only and hide: tagged", [](auto& p, auto&) { p.onlyWithTagging = p.hideWithTagging = true; }, entry(3, T::cut),
        false);
    add(
        "only and hide: untagged", [](auto& p, auto&) { p.onlyWithTagging = p.hideWithTagging = true; },
        entry(2, T::cut), false);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardMediaListParams params;
        MediaListFilterState state;
        c.setup(params, state);
        MediaEntryFilter filter(params, state);
        EXPECT_EQ(filter.accepts(c.entry, taggedOdd).accepted, c.accepted);
    }
}

TEST(MediaEntryFilterTest, TaggingTestRunsOnlyAfterTheOtherSteps) {
    CardMediaListParams params;
    MediaListFilterState state;
    state.searchText = "nothing like it";
    int asked = 0;
    Func<bool(MediaID)> tagging = [&](MediaID) {
        ++asked;
        return true;
    };
    MediaEntryFilter filter(params, state);
    EXPECT_FALSE(filter.accepts(entry(1, media::Type::cut), tagging).accepted);
    EXPECT_EQ(asked, 0);
    state.searchText.clear();
    MediaEntryFilter open(params, state);
    EntryVerdict verdict = open.accepts(entry(1, media::Type::cut), tagging);
    EXPECT_TRUE(verdict.accepted);
    EXPECT_TRUE(verdict.hasTagging);
    EXPECT_EQ(asked, 1);
}

}  // namespace
