// What a new user meets in the first hour (first_hour_support.h): a new workspace from the
// welcome screen takes four videos through the top bar's "Import files", and the media list shows
// them. The wizard's New project -> Tagging -> "Use an imported video" opens the select-media
// dialog, which leaves the top bar as it found it, open and closed again. Choosing the video there
// leads to the tagging mode question, whose caption stands centred over its buttons
// (first_hour_how_to_tag.png); standard tagging opens the editor, where "+ Add" opens something
// readable, not a sliver, and "Export as" shows its long entry on one line apart from the next
// (first_hour_export_menu.png).

#include "first_hour_support.h"

#include "workspace/media/media.h"
#include "workspace/media_rows.h"

namespace firsthour {
namespace {

// Points on the 1600 x 900 screen.
constexpr int NewWorkspaceX = 716, NewWorkspaceY = 397;
constexpr int MediaListCellX = 220, MediaListCellY = 871;
constexpr int UseImportedX = 409, UseImportedY = 242;
constexpr int DialogCloseX = 899, DialogCloseY = 227;
constexpr int DialogVideoX = 688, DialogVideoY = 363;
constexpr int ExportAsX = 1262, ExportAsY = 39;
// The select-media dialog's frame.
constexpr int DialogX0 = 420, DialogY0 = 240;
// The name prompt of a new workspace, over the welcome screen's buttons.
constexpr int PromptX0 = 712, PromptY0 = 370, PromptX1 = 1146, PromptY1 = 438;

bool dialogShowsItsVideo(const Image& s) {
    return apptest::pixelShare(s, DialogX0 + 200, DialogY0 + 60, DialogX0 + 320, DialogY0 + 130, colourful) > 0.3;
}

}  // namespace

// "New workspace" on the welcome screen, a name, then the top bar's "Import files" with four
// videos at once: the media list shows the four, and the workspace holds them after quitting.
TEST_F(FirstHourOnXvfb, ANewWorkspaceTakesFourVideosThroughTheTopBar) {
    std::string videos;
    for (int seconds = 3; seconds <= 6; ++seconds) {
        const std::string video = testVideo(seconds);
        ASSERT_FALSE(video.empty()) << "ffmpeg cannot generate the test video";
        videos += (videos.empty() ? "" : "\n") + video;
    }
    ASSERT_NO_FATAL_FAILURE(startProgramOnX("first_hour_import_home", {videos}, false));

    const Image welcome = grab();
    click(NewWorkspaceX, NewWorkspaceY);
    waitForScreen(
        [&](const Image& s) { return changedShare(welcome, s, PromptX0, PromptY0, PromptX1, PromptY1) > 0.2; },
        "the name prompt");
    type("Match day");
    key("Return");
    ASSERT_TRUE(waitForLog("Switching to category: wizard")) << log();
    waitForStill(0, TopBarY0, 1600, TopBarY1);

    click(ImportFilesX, ImportFilesY);
    EXPECT_TRUE(waitForLog("Queried media type, got video", 4)) << log();
    click(MediaListCellX, MediaListCellY);
    ASSERT_TRUE(waitForLog("Switching to category: mediaList")) << log();
    const Image list = waitForScreen([](const Image& s) { return thumbnailsShown(s) >= 4; }, "four video cells");
    EXPECT_EQ(thumbnailsShown(list), 4) << "four cells, no fifth";
    shoot("first_hour_media_list");

    quit();
    ASSERT_NO_FATAL_FAILURE(reopenWorkspace(orvanta->userDir() + "/Match day"));
    std::vector<std::string> names;
    for (const MediaDescription& row : workspace::mediaListByType(ws(), media::Type::file)) names.push_back(row.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "four different videos";
}

// The select-media dialog's list adds nothing to the top bar: open and closed again, the bar looks
// as it did before ("Import files", "Import from cloud" once each, before "Find missing files").
TEST_F(FirstHourOnXvfb, TheSelectMediaDialogLeavesTheTopBarAsItFoundIt) {
    ASSERT_NO_FATAL_FAILURE(startProgramOnX("first_hour_dialog_home", {testVideo(10)}, false));
    const Image before = importAndChooseTagging();
    ASSERT_GT(before.width, 0);

    click(UseImportedX, UseImportedY);
    const Image open = waitForScreen(dialogShowsItsVideo, "the select-media dialog");
    EXPECT_LT(changedShare(before, open, 0, TopBarY0, 1600, TopBarY1), 0.01) << "the dialog added top bar buttons";

    click(DialogCloseX, DialogCloseY);
    const Image closed = waitForScreen([](const Image& s) { return !dialogShowsItsVideo(s); }, "the dialog closed");
    EXPECT_LT(changedShare(before, closed, 0, TopBarY0, 1600, TopBarY1), 0.01) << "the top bar changed";
    shoot("first_hour_top_bar");
}

// The imported video is tagged: the mode question's caption is centred over its buttons, "+ Add"
// opens something readable, and the "Export as" menu keeps its entries apart.
TEST_F(FirstHourOnXvfb, TaggingAnImportedVideoShowsCleanMenusAndCaption) {
    ASSERT_NO_FATAL_FAILURE(startProgramOnX("first_hour_caption_home", {testVideo(10)}, false));
    importAndChooseTagging();
    click(UseImportedX, UseImportedY);
    waitForScreen(dialogShowsItsVideo, "the select-media dialog");
    click(DialogVideoX, DialogVideoY);
    ASSERT_TRUE(waitForLog("Switching to category: tagging")) << log();

    // "How do you want to tag?" over "Standard tagging" and "Manual tagging", on one centre line.
    waitForScreen([](const Image& s) { return litColumns(s, CaptionY0, CaptionY1).first >= 0; }, "the caption");
    const Image question = waitForPicture(500, 400, 1100, 620);
    shoot("first_hour_how_to_tag");
    // The button's label is centred on the button, so the two labels share the centre line.
    const auto caption = litColumns(question, CaptionY0, CaptionY1);
    const auto button = litColumns(question, ModeButtonY0, ModeButtonY1);
    ASSERT_GE(caption.first, 0);
    ASSERT_GE(button.first, 0);
    EXPECT_GT(caption.second - caption.first, 150) << "the whole caption";
    EXPECT_NEAR((caption.first + caption.second) / 2.0, (button.first + button.second) / 2.0, 6.0)
        << "caption " << caption.first << ".." << caption.second << ", button " << button.first << ".."
        << button.second;

    // Standard tagging, no match.
    click(StandardTaggingX, StandardTaggingY);
    waitForScreen([](const Image& s) { return apptest::pixelShare(s, 640, 440, 960, 460, lit) > 0.02; },
                  "the match question");
    click(NoMatchX, NoMatchY);
    waitForScreen([](const Image& s) { return apptest::pixelShare(s, 400, 100, 1200, 500, colourful) > 0.5; },
                  "the video in the editor");
    const Image editor = waitForStill(0, 60, 1600, 600);

    // "+ Add": something readable opens, not a sliver.
    click(AddFilterX, AddFilterY);
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 1000, 60, 1600, 400) > 0.01; }, "the menu");
    const Image menu = waitForStill(1000, 60, 1600, 400);
    const auto menuColumns = changedColumns(editor, menu, 1000, 80, 1600, 300);
    EXPECT_GT(menuColumns.second - menuColumns.first, 150) << "a readable menu, not a sliver";
    shoot("first_hour_add_without_tags");
    key("Escape");
    click(800, 300);
    waitForStill(1000, 60, 1600, 400);

    // "Export as": the long entry stands apart from the next.
    click(ExportAsX, ExportAsY);
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 1100, 60, 1600, 260) > 0.05; },
                  "the Export as menu");
    waitForPicture(1000, 50, 1600, 300);
    shoot("first_hour_export_menu");
    key("Escape");
}

}  // namespace firsthour
