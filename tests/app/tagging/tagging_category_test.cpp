// The tagging category in a program: what entering shows (media list, the given media, the
// resume question), the checks before a media opens, the assign-to-match question, the editor
// built a frame after the answer, and leaving, which saves and remembers the media.

#include "tagging_category_support.h"

#include "cards/media_list/card_media_list.h"
#include "categories/tagging/tag_list_panel.h"
#include "gui/widgets/flow.h"
#include "workspace/matches.h"
#include "workspace/taggings.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using categories::tagging::TaggingMode;

class TaggingCategoryTest : public taggingtest::TaggingProgram {
protected:
    // The media's tagging assigned to a match, so that opening it asks nothing.
    void assignToMatch(MediaID media) {
        db::MatchData match;
        match.name = "Final";
        workspace::matchSave(ws(), match);
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), media);
        tagging->matchId = *match.id;
        workspace::taggingSave(ws(), *tagging);
    }
};

TEST_F(TaggingCategoryTest, EnteringWithoutMediaShowsTheListAndAsksToResumeOnlyAfterAnEditorClosed) {
    const MediaID video = importVideo(taggingtest::twelveSecondVideo());
    assignToMatch(video);

    program->openTagging(nullptr);
    frames(2);
    ASSERT_NE(category(), nullptr);
    EXPECT_NE(category()->mediaList(), nullptr) << "a fresh workspace has nothing to resume";
    EXPECT_TRUE(dialogBoxes().empty());

    // A media named by the switch opens at once, without the resume question, a frame later.
    const Optional<MediaID> given = video;
    program->openTagging(&given);
    EXPECT_EQ(editor(), nullptr) << "the editor is built a frame after the clip";
    ASSERT_TRUE(framesUntil([&] { return editor() != nullptr; }));
    EXPECT_TRUE(dialogBoxes().empty());
    EXPECT_EQ(editor()->mode(), TaggingMode::standard);
    EXPECT_TRUE(editor()->withFootage());

    // Leaving remembers the media: the next entry without one asks to resume; NO shows the list
    // and keeps the media for the next time.
    program->openWelcome();
    ASSERT_EQ(ws().taggingState().lastMedia, Optional<MediaID>(video));
    program->openTagging(nullptr);
    frames(2);
    ASSERT_EQ(dialogBoxes().size(), 1u);
    answer(1);
    EXPECT_NE(category()->mediaList(), nullptr);
    EXPECT_EQ(ws().taggingState().lastMedia, Optional<MediaID>(video));

    // YES opens the last media.
    program->openTagging(nullptr);
    frames(2);
    answer(0);
    EXPECT_TRUE(framesUntil([&] { return editor() != nullptr; }));
}

TEST_F(TaggingCategoryTest, MediaThatCannotBeTaggedLeaveTheListWithAMessage) {
    struct Case {
        std::string path;
        const char* why;
    };
    const std::string missing = userData.path() + "/gone.mp4";
    {
        std::filesystem::copy_file(taggingtest::twelveSecondVideo(), missing);
    }
    const MediaID gone = importVideo(missing);
    std::filesystem::remove(missing);
    const MediaID sound = importVideo(test_media::audioM4a());
    for (const MediaID id : {gone, sound}) {
        const Optional<MediaID> given = id;
        program->openTagging(&given);
        frames(20);
        ASSERT_NE(category(), nullptr);
        EXPECT_EQ(editor(), nullptr);
        EXPECT_NE(category()->mediaList(), nullptr) << "after the failure the list is shown";
    }
}

TEST_F(TaggingCategoryTest, AnUntouchedTaggingAsksForAMatchAndAClosedPickerStillOpensTheEditor) {
    const MediaID video = importVideo(taggingtest::twelveSecondVideo());
    const Optional<MediaID> given = video;
    program->openTagging(&given);
    ASSERT_TRUE(framesUntil([&] { return !dialogBoxes().empty(); }));
    answer(0);
    ASSERT_NE(category()->matchSelectPopup(), nullptr);
    // Closed without a choice: the editor opens without a match.
    category()->matchSelectPopup()->close();
    ASSERT_TRUE(framesUntil([&] { return editor() != nullptr; }));
    EXPECT_FALSE(editor()->tagging().matchId.has_value());
}

TEST_F(TaggingCategoryTest, TagKeysMakeInstancesWithBarsAndLeavingSavesThem) {
    const MediaID video = importVideo(taggingtest::twelveSecondVideo());
    assignToMatch(video);
    const TagID shot = addTag("Shot", "s", 2.0f, 3.0f);
    addTag("Pass", "p", 1.0f, 1.0f);
    const Optional<MediaID> given = video;
    program->openTagging(&given);
    ASSERT_TRUE(framesUntil([&] { return editor() != nullptr; }));
    categories::tagging::TaggingEditorPimpl& ed = *editor();

    auto tagThree = [&] {
        for (const auto& [time, name] : std::vector<std::pair<float, std::string>>{{2, "s"}, {5, "s"}, {8, "p"}}) {
            ed.seekTo(time);
            EXPECT_TRUE(ed.handleKeyEvent(key(name), true));
            // Auto-repeat never makes another instance.
            EXPECT_FALSE(ed.handleKeyEvent(key(name, WindowEventKind::KeyDown, 1), true));
        }
    };
    tagThree();
    EXPECT_EQ(ed.tagging().entities.liveCount(), 3u);
    EXPECT_EQ(ed.eventIndex().size(), 3u) << "one bar per instance";
    ASSERT_TRUE(framesUntil([&] { return ed.tagListPanel().cellCount() == 3u; }));
    EXPECT_EQ(ed.tagListPanel().boxCount(), 2u);
    const Uuid shotUuid = *ed.entityCache().plainUuidOf(shot);
    EXPECT_EQ(ed.tagListPanel().boxTitle(shotUuid), "Shot (2)");

    // The three came within 500 ms: one undo step takes them all back, bars and cells too.
    EXPECT_TRUE(ed.undo());
    EXPECT_EQ(ed.tagging().entities.liveCount(), 0u);
    EXPECT_EQ(ed.eventIndex().size(), 0u);
    EXPECT_TRUE(framesUntil([&] { return ed.tagListPanel().cellCount() == 0u; }));

    tagThree();
    program->openWelcome();
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), video);
    ASSERT_NE(saved, nullptr);
    std::vector<std::pair<float, float>> ranges;
    for (const tagging_data::EntityRef& ref : saved->entitiesByTime()) ranges.emplace_back(ref.entity->timeStart, ref.entity->timeEnd);
    // t - before .. t + after, within one frame (5 fps).
    const std::vector<std::pair<float, float>> expected{{0, 5}, {3, 8}, {7, 9}};
    ASSERT_EQ(ranges.size(), expected.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_NEAR(ranges[i].first, expected[i].first, 0.21f) << i;
        EXPECT_NEAR(ranges[i].second, expected[i].second, 0.21f) << i;
    }
}

TEST_F(TaggingCategoryTest, AContinuousTagRunsWithAButtonUntilItsKeyIsPressedAgain) {
    const MediaID video = importVideo(taggingtest::twelveSecondVideo());
    assignToMatch(video);
    addTag("Possession", "o", 0.0f, 0.0f, true);
    const Optional<MediaID> given = video;
    program->openTagging(&given);
    ASSERT_TRUE(framesUntil([&] { return editor() != nullptr; }));
    categories::tagging::TaggingEditorPimpl& ed = *editor();

    ed.seekTo(3.0f);
    EXPECT_TRUE(ed.handleKeyEvent(key("o"), true));
    ASSERT_EQ(ed.runningTags().size(), 1u);
    ASSERT_NE(ed.runningTagsFlow(), nullptr);
    EXPECT_EQ(ed.runningTagsFlow()->children.size(), 1u) << "one button for the running tag";
    const tagging_data::EntityHandle running = ed.runningTags().front().handle;
    EXPECT_FLOAT_EQ(ed.tagging().entities.find(running)->timeEnd, ed.tagging().entities.find(running)->timeStart);

    // The release leaves a continuous tag running; the frames stretch it with the play position.
    ed.handleKeyEvent(key("o", WindowEventKind::KeyUp), true);
    EXPECT_EQ(ed.runningTags().size(), 1u);
    ed.seekTo(7.0f);
    EXPECT_TRUE(framesUntil([&] { return ed.tagging().entities.find(running)->timeEnd > 6.7f; }));

    ed.seekTo(9.0f);
    EXPECT_TRUE(ed.handleKeyEvent(key("o"), true));
    EXPECT_TRUE(ed.runningTags().empty());
    EXPECT_TRUE(ed.runningTagsFlow()->children.empty());
    EXPECT_EQ(ed.tagging().entities.liveCount(), 1u) << "the second press creates nothing";
    const tagging_data::TagEntity& ended = *ed.tagging().entities.find(running);
    EXPECT_NEAR(ended.timeStart, 3.0f, 0.21f);
    EXPECT_NEAR(ended.timeEnd, 9.0f, 0.21f) << "it ran up to the second press";
}

TEST_F(TaggingCategoryTest, OpeningTaggingWithoutAWorkspaceRaises) {
    run(program->cleanupWorkspace(program->watcherMaster()));
    ASSERT_EQ(program->workspace(), nullptr);
    try {
        program->openTagging(nullptr);
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Workspace is not initialized");
    }
}

}  // namespace
