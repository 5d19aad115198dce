#include <gtest/gtest.h>

#include "categories/tagging/entry_decisions.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using namespace categories::tagging;

TEST(TaggingEntryDecisions, ModeFromTheSetting) {
    EXPECT_EQ(taggingModeFromSetting("standard"), TaggingMode::standard);
    EXPECT_EQ(taggingModeFromSetting("manual"), TaggingMode::manual);
    EXPECT_FALSE(taggingModeFromSetting("ask_every_time"));
    EXPECT_FALSE(taggingModeFromSetting(""));
}

TEST(TaggingEntryDecisions, ResumeIsOfferedOnlyWhenNoMediaWasNamed) {
    struct Case {
        bool showList, mediaGiven, hasLastMedia;
        TaggingEntry expected;
    };
    const Case cases[] = {
        {false, false, true, TaggingEntry::askResume},
        {false, true, true, TaggingEntry::openGivenMedia},
        {true, false, true, TaggingEntry::showMediaList},
        {false, false, false, TaggingEntry::showMediaList},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseTaggingEntry(c.showList, c.mediaGiven, c.hasLastMedia), c.expected)
            << c.showList << c.mediaGiven << c.hasLastMedia;
}

TEST(TaggingEntryDecisions, ClosingAnEditorWithFootageOffersToResumeIt) {
    WorkspaceTaggingState state;
    const auto entry = [&] { return chooseTaggingEntry(false, false, state.lastMedia.has_value()); };
    EXPECT_EQ(entry(), TaggingEntry::showMediaList);
    rememberLastMedia(state, MediaID{12});
    EXPECT_EQ(entry(), TaggingEntry::askResume);
    EXPECT_EQ(state.lastMedia, MediaID{12});
    // A tagging without footage leaves nothing to resume.
    rememberLastMedia(state, {});
    EXPECT_EQ(entry(), TaggingEntry::showMediaList);
}

TEST(TaggingEntryDecisions, OnlyPresentVideosAndCutsCanBeTagged) {
    using media::FileType;
    using media::Type;
    struct Case {
        const char* name;
        Type type;
        Optional<FileType> fileType;
        bool available;
        MediaCheck expected;
    };
    const Case cases[] = {
        {"video file", Type::file, FileType::video, true, MediaCheck::ok},
        {"missing video", Type::file, FileType::video, false, MediaCheck::fileNotFound},
        {"recorded as not found", Type::file, FileType::not_found, true, MediaCheck::fileNotFound},
        {"image", Type::file, FileType::image, true, MediaCheck::notVideo},
        {"file type unknown", Type::file, {}, true, MediaCheck::notVideo},
        {"cut", Type::cut, {}, false, MediaCheck::ok},
        {"drawing", Type::static_drawing, {}, true, MediaCheck::notVideo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkTaggableMedia(c.type, c.fileType, c.available), c.expected);
    }
    EXPECT_EQ(mediaCheckTextKey(MediaCheck::fileNotFound), "FILE_NOT_FOUND");
    EXPECT_EQ(mediaCheckTextKey(MediaCheck::notVideo), "ERROR_RAW_VIDEO_FOOTAGE");
    EXPECT_EQ(cannotLoadMessage("File not found"), "Cannot load: File not found");
}

TEST(TaggingEntryDecisions, MatchIsAskedForOnlyForAnUntouchedTagging) {
    db::TaggingData tagging;
    EXPECT_TRUE(shouldAskForMatch(tagging));
    tagging.matchId = MatchID{3};
    EXPECT_FALSE(shouldAskForMatch(tagging));
    tagging.matchId.reset();
    tagging.addEntity(tagging_data::TagEntity{});
    EXPECT_FALSE(shouldAskForMatch(tagging));
}

TEST(TaggingEntryDecisions, MatchPickerClosedWithoutAChoiceLeavesNoMatch) {
    db::TaggingData tagging;
    applyMatchChoice(tagging, {});
    EXPECT_FALSE(tagging.matchId);
    EXPECT_EQ(tagging.changeCounter, 0u);
    applyMatchChoice(tagging, MatchID{4});
    EXPECT_EQ(tagging.matchId, MatchID{4});
    EXPECT_EQ(tagging.changeCounter, 1u);
}

TEST(TaggingEntryDecisions, EditorIsBuiltAFrameLater) {
    DeferredOpen open;
    EXPECT_FALSE(open.frame());
    open.request();
    EXPECT_TRUE(open.pending());
    EXPECT_TRUE(open.frame());
    EXPECT_FALSE(open.frame());
}

}  // namespace
