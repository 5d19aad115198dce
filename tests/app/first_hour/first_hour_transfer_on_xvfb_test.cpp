// Sharing a new user's first events (first_hour_support.h), on a workspace the test prepares with
// a 10 s video tagged "Shot" 2-3 s and "Pass" 6-7 s: the editor's EXPORT writes the instances as
// XML, its IMPORT reads that file back (the events are there twice), and "Export as" -> "Render
// selected tags" renders the one ticked event through the clip names dialog
// (first_hour_clip_names.png) and the render window into a directory. The fake zenity answers
// the save, open and directory dialogs in that order.

#include "first_hour_support.h"

#include "visual/pitch/pitch_ref.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"

namespace firsthour {
namespace {

// Points on the 1600 x 900 screen (the top bar of a workspace named "default_workspace").
constexpr int ImportX = 1372, ExportX = 1475, SeededExportAsX = 1253, TopBarButtonY = 38;
constexpr int ExportXmlX = 1440, ExportXmlY = 166;
constexpr int ImportOwnXmlX = 1440, ImportOwnXmlY = 222;
constexpr int ImportSettingsConfirmX = 1180, ImportSettingsConfirmY = 544;
constexpr int RenderSelectedX = 1305, RenderSelectedY = 165;
constexpr int FirstEventTickX = 1320, FirstEventTickY = 257;
constexpr int ClipNamesConfirmX = 855, ClipNamesConfirmY = 682;
constexpr int RenderToFilesX = 1040, RenderToFilesY = 705;
constexpr int NotificationCloseX = 1563, NotificationCloseY = 48;
// The clip names dialog and the render window, where they stand.
constexpr int ClipNamesBox[] = {780, 138, 1310, 710};
constexpr int RenderWindowBox[] = {445, 163, 1155, 735};

bool blue(u8 r, u8, u8 b) { return b > 180 && r < 120; }

// Waits (a minute at most) until `path` holds a whole XML document.
bool waitForXmlFile(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        const std::string text = apptest::readText(path);
        if (const std::size_t end = text.rfind("</");
            end != std::string::npos && text.find('>', end) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

std::vector<std::filesystem::path> filesIn(const std::string& directory) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
        if (entry.is_regular_file()) found.push_back(entry.path());
    return found;
}

}  // namespace

TEST_F(FirstHourOnXvfb, ExportsAndImportsTheInstancesAsXmlAndRendersASelectedEvent) {
    const std::string video = testVideo(10);
    ASSERT_FALSE(video.empty());
    const MediaID media = importVideo(video);
    const TagID shot = addTag("Shot", "s", 1.0f, 1.0f);
    const TagID pass = addTag("Pass", "p", 1.0f, 1.0f);
    {
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), media);
        // The tagging has its pitch already, so that the import asks for none.
        tagging->pitch = std::make_shared<const visual::PitchRef>(visual::PitchRef::fromText("football_105_68.json"));
        for (const auto& [id, start] : {std::pair{shot, 2.0f}, std::pair{pass, 6.0f}}) {
            db::TagData tag;
            ASSERT_TRUE(workspace::tagGet(ws(), id, tag));
            tagging_data::TagEntity event;
            event.tag = tag.uuid;
            event.timeStart = start;
            event.timeEnd = start + 1.0f;
            tagging->addEntity(event);
            tagging->tagOrder.push_back(tag.uuid);
        }
        workspace::taggingSave(ws(), *tagging);
    }
    const std::string exported = userData.path() + "/instances.xml";
    const std::string rendered = userData.path() + "/rendered";
    std::filesystem::create_directories(rendered);
    ASSERT_NO_FATAL_FAILURE(startProgramOnX("first_hour_transfer_home", {exported, exported, rendered}, true));
    ASSERT_NO_FATAL_FAILURE(openDefaultWorkspace());
    ASSERT_NO_FATAL_FAILURE(openTaggingEditorOfTheFirstVideo());
    ASSERT_TRUE(waitForLog("Tagging: editor opened with 2 instances")) << log();

    // EXPORT, then the whole tagging as XML into the file the save dialog names.
    Image editor = waitForStill(0, 60, 1600, 600);
    click(ExportX, TopBarButtonY);
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 1250, 50, 1600, 300) > 0.05; },
                  "the EXPORT menu");
    click(ExportXmlX, ExportXmlY);
    ASSERT_TRUE(waitForXmlFile(exported)) << "no instances XML at " << exported;

    // IMPORT, this program's XML: the file comes from the open dialog; the settings' IMPORT.
    editor = waitForStill(0, 60, 1600, 600);
    click(ImportX, TopBarButtonY);
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 1250, 50, 1600, 300) > 0.05; },
                  "the IMPORT menu");
    click(ImportOwnXmlX, ImportOwnXmlY);
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 400, 150, 1300, 600) > 0.3; },
                  "the import settings");
    waitForStill(400, 100, 1300, 700);
    const std::size_t mark = logSize();
    click(ImportSettingsConfirmX, ImportSettingsConfirmY);
    EXPECT_TRUE(waitForLogAfter(mark, "Imported 2 events, skipped 0"));
    // The notification that says so covers the top bar's right end: its close button.
    auto notified = [](const Image& s) { return apptest::pixelShare(s, 1090, 30, 1580, 90, blue) > 0.3; };
    waitForScreen(notified, "the import's notification");
    click(NotificationCloseX, NotificationCloseY);
    waitForScreen([&](const Image& s) { return !notified(s); }, "the notification closed");

    // The first event of the tag list ticked, then "Export as" -> "Render selected tags": the clip
    // names dialog, its CONFIRM, and the render window's "Render to files".
    editor = waitForStill(0, 60, 1600, 600);
    click(FirstEventTickX, FirstEventTickY);
    waitForScreen(
        [&](const Image& s) {
            return apptest::pixelShare(s, FirstEventTickX - 6, FirstEventTickY - 6, FirstEventTickX + 6,
                                       FirstEventTickY + 6, yellow) > 0.2;
        },
        "the ticked event");
    editor = waitForStill(0, 60, 1600, 600);
    click(SeededExportAsX, TopBarButtonY);
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 1200, 50, 1600, 180) > 0.05; },
                  "the Export as menu");
    click(RenderSelectedX, RenderSelectedY);
    waitForScreen(
        [&](const Image& s) {
            return changedShare(editor, s, ClipNamesBox[0], ClipNamesBox[1], ClipNamesBox[2], ClipNamesBox[3]) > 0.5;
        },
        "the clip names dialog");
    // The dialog fades in over the video: its black shows where the video's bright bars were.
    waitForScreen([](const Image& s) { return apptest::pixelShare(s, 1190, 200, 1280, 260, dark) > 0.95; },
                  "the clip names dialog opaque");
    waitForPicture(ClipNamesBox[0], ClipNamesBox[1], ClipNamesBox[2], ClipNamesBox[3]);
    shoot("first_hour_clip_names");
    click(ClipNamesConfirmX, ClipNamesConfirmY);
    waitForScreen(
        [&](const Image& s) {
            return changedShare(editor, s, RenderWindowBox[0], RenderWindowBox[1], RenderWindowBox[2],
                                RenderWindowBox[3]) > 0.5;
        },
        "the render window");
    waitForStill(RenderWindowBox[0], RenderWindowBox[1], RenderWindowBox[2], RenderWindowBox[3]);
    shoot("first_hour_render_window");
    click(RenderToFilesX, RenderToFilesY);
    EXPECT_TRUE(waitForLog("Encoder finished in")) << log();
    const std::vector<std::filesystem::path> files = filesIn(rendered);
    ASSERT_EQ(files.size(), 1u) << "one event, one video";
    EXPECT_EQ(files.front().extension(), ".mp4");
    EXPECT_GT(std::filesystem::file_size(files.front()), 1000u);

    ASSERT_NO_FATAL_FAILURE(leaveEditorWithYes());
    quit();
    ASSERT_NO_FATAL_FAILURE(reopenWorkspace(orvanta->userDir() + "/default_workspace"));
    // Each event twice: the imported copy has the times of the exported one.
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), media);
    ASSERT_NE(saved, nullptr);
    std::vector<std::string> events;
    for (const tagging_data::EntityRef& ref : saved->entitiesByTime()) {
        db::TagData tag;
        workspace::tagGetByUuid(ws(), ref.entity->tag, tag);
        events.push_back(fmt::format("{} {:g}-{:g}", tag.name, ref.entity->timeStart, ref.entity->timeEnd));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Shot 2-3", "Shot 2-3", "Pass 6-7", "Pass 6-7"}));
}

}  // namespace firsthour
