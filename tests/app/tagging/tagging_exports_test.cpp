// The tagging editor's exports: instances XML and the tagging as the program's own export file,
// whole or the selected events, through the save dialog (a fake zenity answers); one dialog at a
// time, a fresh uuid per file, no comment of an event left out, and a failed write that shows
// "Cannot save file" and leaves what was there.

#include <chrono>
#include <regex>
#include <thread>

#include "tagging_transfer_support.h"

namespace {

class TaggingExportsTest : public taggingtest::TaggingTransferProgram {
protected:
    void SetUp() override {
        TaggingTransferProgram::SetUp();
        if (HasFatalFailure()) return;
        openEditor();
        if (HasFatalFailure()) return;
        importXmlFixture("two_teams_sportscode.xml");
        ASSERT_EQ(eventCount(), 4u);
    }
    bool waitFor(const std::string& path) {
        return framesUntil([&] { return std::filesystem::exists(path); });
    }
    static std::size_t occurrences(const std::string& text, const std::string& what) {
        std::size_t count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
        return count;
    }
    static std::string taggingUuidOf(const std::string& json) {
        std::smatch match;
        const std::regex uuids("\"uuids\"\\s*:\\s*\\[\\s*\"([0-9a-fA-F-]+)\"");
        return std::regex_search(json, match, uuids) ? match[1].str() : std::string();
    }
};

TEST_F(TaggingExportsTest, SelectedOnlyWithNothingSelectedWritesEveryEvent) {
    const std::string xml = files.path() + "/selected.xml";
    const std::string json = files.path() + "/selected.json";
    answerSaveDialogsWith({xml, json});
    editor()->exportXmlToFile(true);
    ASSERT_TRUE(waitFor(xml));
    EXPECT_EQ(occurrences(readText(xml), "<instance>"), 4u);
    editor()->exportTaggingToFile(true, 0);
    ASSERT_TRUE(waitFor(json));
    EXPECT_EQ(occurrences(readText(json), "\"time_start\""), 4u);
}

TEST_F(TaggingExportsTest, ASecondExportStopsTheFirstDialog) {
    const std::string first = files.path() + "/first.xml";
    const std::string second = files.path() + "/second.xml";
    // The first dialog would answer after two seconds; the second answers at once.
    answerSaveDialogsWith({first, second}, {2, 0});
    editor()->exportXmlToFile(false);
    // The second export only once the first dialog runs: which answer a dialog gives goes by the
    // order in which they start, and a busy machine may start the first one late.
    ASSERT_TRUE(framesUntil([&] { return readText(toolDir.path() + "/n") == "1\n"; }));
    editor()->exportXmlToFile(false);
    ASSERT_TRUE(waitFor(second));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    while (std::chrono::steady_clock::now() < until) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}

TEST_F(TaggingExportsTest, EachTaggingFileHasItsOwnUuidAndOnlyTheCommentsOfItsEvents) {
    std::vector<tagging_data::EntityRef> events = tagging().entitiesByTime();
    events[0].entity->commentId = tagging().addComment("kept comment");
    events[1].entity->commentId = tagging().addComment("dropped comment");
    editor()->rebuildTimeline();
    editor()->setInstanceSelected(events[0].handle, true);

    const std::string a = files.path() + "/a.json";
    const std::string b = files.path() + "/b.json";
    answerSaveDialogsWith({a, b});
    editor()->exportTaggingToFile(true, 0);
    ASSERT_TRUE(waitFor(a));
    editor()->exportTaggingToFile(true, 0);
    ASSERT_TRUE(waitFor(b));
    const std::string first = readText(a);
    const std::string second = readText(b);
    EXPECT_EQ(occurrences(first, "\"time_start\""), 1u);
    EXPECT_NE(first.find("kept comment"), std::string::npos);
    EXPECT_EQ(first.find("dropped comment"), std::string::npos);
    ASSERT_FALSE(taggingUuidOf(first).empty());
    EXPECT_NE(taggingUuidOf(first), taggingUuidOf(second));
    EXPECT_NE(taggingUuidOf(first), tagging().uuid.toString());
}

TEST_F(TaggingExportsTest, AFailedWriteShowsCannotSaveFileAndKeepsWhatWasThere) {
    // An earlier export at the target, then a target under a regular file (no directory can be
    // made there, for any user).
    const std::string target = files.path() + "/tagging.xml";
    std::ofstream(target) << "earlier";
    const std::string underFile = target + "/tagging.xml";
    answerSaveDialogsWith({underFile});
    editor()->exportXmlToFile(false);
    const std::size_t before = notifications().size();
    ASSERT_TRUE(framesUntil([&] { return notifications().size() > before; }));
    const std::vector<std::string> shown = notifications();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Cannot save file"), 1);
    EXPECT_EQ(readText(target), "earlier");
    // No temporary file is left beside it.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(files.path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

}  // namespace
