// Tagging as a new user does it, in `orvanta` on an X server: the test prepares the default
// workspace with a 10 s video and the tags "Shot" (2 s before, 3 s after, key s) and "Pass" (key
// p); the user opens the default workspace, enters tagging, chooses standard tagging and the
// video, declines the match, plays the video and presses s, s and p. The screenshot
// build/test-output/tagging_editor.png shows the video, the left column, the bars and the tag
// list; leaving saves the instances, and entering again offers to resume.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <SQLiteCpp/Database.h>

#include "../program_process.h"
#include "../screen_probe.h"
#include "cards/name_builder/name_builder_rules.h"
#include "tagging_category_support.h"
#include "util/image/load.h"
#include "visual/pitch/pitch.h"
#include "visual/pitch/pitch_ref.h"
#include "workspace/directory_tree.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/media/cut.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"

namespace {

using apptest::readText;
using apptest::startProcess;
using apptest::waitForExit;
using apptest::xdotool;

// A 10 s video with a running clock, large enough to be seen.
std::string tenSecondVideo() {
    return test_media::generate({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=10", "-pix_fmt", "yuv420p",
                                 "-c:v", "mpeg4", "-q:v", "5", "-f", "mp4"},
                                "mp4");
}

class TaggingOnXvfb : public taggingtest::TaggingProgram {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
        TaggingProgram::SetUp();
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void clickAt(int x, int y, int settleMs = 400) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
        pause(settleMs);
    }
    void press(const std::string& key) { xdotool({"key", key}); }
    std::string shoot(const std::string& name) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/" + name + ".png";
        EXPECT_EQ(apptest::grabScreen(shot), 0);
        return shot;
    }
    static Image loadShot(const std::string& path) {
        Optional<Image> shot = image::loadRgba(ImageSource{path, true});
        EXPECT_TRUE(shot) << path;
        return shot ? std::move(*shot) : Image{};
    }
    // Distinct horizontal runs of the bars' red (at least 40 pixels) on the rows y0..y1, one
    // probe line every 4 rows; a run seen on several lines counts once per line start.
    static std::size_t redRuns(const Image& image, int y0, int y1) {
        std::size_t runs = 0;
        for (int y = y0; y < y1 && y < static_cast<int>(image.height); y += 4) {
            int length = 0;
            bool lineHasRun = false;
            for (int x = 0; x < static_cast<int>(image.width); ++x) {
                const u8* p = image.pixels.data() + static_cast<std::size_t>(y) * image.stride +
                              static_cast<std::size_t>(x) * 4;
                const bool red = p[0] > 180 && p[1] < 120 && p[2] < 100;
                length = red ? length + 1 : 0;
                if (length == 40) {
                    ++runs;
                    lineHasRun = true;
                }
            }
            // Each bar is 25 rows high: count it on one probe line only.
            if (lineHasRun) y += 24;
        }
        return runs;
    }
    // The workspace the test prepared becomes the default one of the program on X.
    static void seedDefaultWorkspace(const apptest::ProgramOnXServer& orvanta, const std::string& prepared) {
        std::filesystem::create_directories(orvanta.userDir());
        std::filesystem::copy(prepared, orvanta.userDir() + "/default_workspace",
                              std::filesystem::copy_options::recursive);
    }
    // From the welcome screen: the default workspace, the tagging cell of the bottom bar, standard
    // tagging, then the picker's row at `videoRowY`.
    void openTaggingOfTheVideo(const std::string& dataHome, int videoRowY = 176) {
        clickAt(400, 380);
        ASSERT_TRUE(waitForLog(dataHome, "Switching to category: wizard"));
        clickAt(459, 871);
        ASSERT_TRUE(waitForLog(dataHome, "Switching to category: tagging"));
        clickAt(800, 537, 1000);
        clickAt(280, videoRowY, 1000);
    }
    // Home asks before leaving the editor; YES leaves, and the editor saves.
    void leaveEditorWithYes(const std::string& dataHome) {
        clickAt(168, 871, 500);
        clickAt(706, 482, 700);
        ASSERT_TRUE(waitForLog(dataHome, "Switching to category: welcome"));
    }
    // The first quit request asks whether to exit; a second one while the question shows exits.
    // The test's own program then opens what the program on X saved.
    void quitAndReopenWorkspace(apptest::ProgramOnXServer& orvanta) {
        orvanta.requestQuit();
        ASSERT_TRUE(apptest::waitForProgramLog(orvanta.dataHome(), "Message box: Do you really want to exit?"));
        EXPECT_TRUE(WIFEXITED(orvanta.stop()));
        startProgram();
        run(program->openWorkspace(orvanta.userDir() + "/default_workspace",
                                   workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
    }
    std::string log(const std::string& dataHome) { return apptest::newestProgramLog(dataHome); }
    bool waitForLog(const std::string& dataHome, const std::string& text) {
        return apptest::waitForProgramLog(dataHome, text);
    }
};

TEST_F(TaggingOnXvfb, TagsAVideoWithKeysAndResumesIt) {
    // The workspace the user will open as the default one.
    const std::string video = tenSecondVideo();
    ASSERT_FALSE(video.empty());
    const MediaID media = importVideo(video);
    addTag("Shot", "s", 2.0f, 3.0f);
    addTag("Pass", "p", 1.0f, 1.0f);
    addTag("Corner", "c", 1.0f, 2.0f);
    const std::string prepared = userData.path() + "/ws";
    destroyProgram();

    const std::string home = apptest::freshProgramHome("tagging_xvfb_home");
    apptest::ProgramOnXServer orvanta(home);
    seedDefaultWorkspace(orvanta, prepared);
    ASSERT_NO_FATAL_FAILURE(orvanta.start());
    const std::string dataHome = orvanta.dataHome();

    // Welcome: the default workspace; then the tagging cell of the bottom bar.
    clickAt(400, 380);
    ASSERT_TRUE(waitForLog(dataHome, "Switching to category: wizard"));
    shoot("tagging_xvfb_1_workspace");
    clickAt(459, 871, 700);
    shoot("tagging_xvfb_2_mode_menu");
    ASSERT_TRUE(waitForLog(dataHome, "Switching to category: tagging"));
    // Standard tagging, then the video in the media list.
    clickAt(800, 537, 1000);
    shoot("tagging_xvfb_3_media_list");
    clickAt(280, 176, 1000);
    shoot("tagging_xvfb_4_match_question");
    clickAt(893, 482, 1000);
    ASSERT_TRUE(waitForLog(dataHome, "Tagging: editor opened with"));
    shoot("tagging_xvfb_5_editor");
    // Seek on the ruler to 2 s, 5 s and 8 s while paused (where the ruler stands still), then
    // play and press s, s and p, and pause again. The ruler runs right of the tag row headers,
    // under the bar's buttons and cut strip. The video plays on between the play button and the
    // key: how far depends on how fast the machine runs, so each press is timed and its event
    // must lie within that stretch after the seek.
    std::vector<float> playedAfterSeek;
    for (const auto& [x, key] : std::vector<std::pair<int, std::string>>{{408, "s"}, {690, "s"}, {973, "p"}}) {
        clickAt(x, 758, 300);
        const auto playing = std::chrono::steady_clock::now();
        clickAt(270, 685, 0);
        press(key);
        playedAfterSeek.push_back(std::chrono::duration<float>(std::chrono::steady_clock::now() - playing).count());
        clickAt(270, 685, 300);
    }
    shoot("tagging_editor");
    shoot("tagging_editor_xvfb");
    const Image picture = loadShot(std::string(test_paths::testOutputDir()) + "/tagging_editor.png");
    // Three bars in the tag's red on the timeline rows under the ruler (y 780 to 850).
    EXPECT_GE(redRuns(picture, 780, 850), 3u);

    // Back to 1 s on the ruler, then "next_tag" (the apostrophe): the cursor goes to the start of
    // the next event, the second "Shot".
    const std::size_t logBefore = log(dataHome).size();
    clickAt(314, 758, 300);
    press("apostrophe");
    const std::string jumped = "Tagging: jumped to the event at ";
    ASSERT_TRUE(waitForLog(dataHome, jumped));
    const std::string text = log(dataHome);
    const std::size_t at = text.find(jumped, logBefore);
    ASSERT_NE(at, std::string::npos);
    const float jumpTarget = std::stof(text.substr(at + jumped.size()));
    pause(300);
    shoot("tagging_xvfb_next_tag");

    // Home asks before leaving; YES leaves and the editor saves. Entering again offers to resume.
    ASSERT_NO_FATAL_FAILURE(leaveEditorWithYes(dataHome));
    clickAt(459, 871, 700);
    clickAt(800, 537, 700);
    EXPECT_TRUE(waitForLog(dataHome, "Tagging: offering to resume media " + std::to_string(media.value)));
    shoot("tagging_xvfb_6_resume");
    clickAt(706, 482, 1000);
    EXPECT_TRUE(waitForLog(dataHome, "Tagging: editor opened with 3 instances"));
    shoot("tagging_xvfb_7_resumed");

    ASSERT_NO_FATAL_FAILURE(quitAndReopenWorkspace(orvanta));
    // What was saved: each instance spans t - before .. t + after for the time t of its press,
    // within one frame (25 fps), and t lies between the seek and where playback was at the press
    // (the ruler's points are within a fifth of a second of 2, 5 and 8 s).
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), media);
    ASSERT_NE(saved, nullptr);
    const std::vector<tagging_data::EntityRef> instances = saved->entitiesByTime();
    ASSERT_EQ(instances.size(), 3u);
    EXPECT_NEAR(jumpTarget, instances[1].entity->timeStart, 0.01f);
    const float before[] = {2, 2, 1}, after[] = {3, 3, 1}, seek[] = {2, 5, 8};
    for (std::size_t i = 0; i < 3; ++i) {
        const float t = instances[i].entity->timeStart + before[i];
        // An event ends where the video ends (10 s) at the latest.
        EXPECT_NEAR(instances[i].entity->timeEnd, std::min(t + after[i], 10.0f), 0.04f) << i;
        EXPECT_GE(t, seek[i] - 0.2f) << i;
        EXPECT_LE(t, seek[i] + 0.2f + playedAfterSeek[i]) << i;
    }
}

// A new user edits a tagged event: a double click on a "Shot" cell of the tag list opens the
// tag edit popup looping it; the end handle goes 1 s later, a comment is typed, the popup closes;
// the bar and the cell show the new end (build/test-output/tag_edit_popup.png shows the popup),
// and undo brings the old end back, which is what leaving saves.
TEST_F(TaggingOnXvfb, EditsAnEventInTheTagEditPopup) {
    const std::string video = tenSecondVideo();
    ASSERT_FALSE(video.empty());
    const MediaID media = importVideo(video);
    const TagID shot = addTag("Shot", "s", 2.0f, 3.0f);
    addTag("Pass", "p", 1.0f, 1.0f);
    {
        db::MatchData match;
        match.name = "Final";
        workspace::matchSave(ws(), match);
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), media);
        tagging->matchId = *match.id;
        db::TagData record;
        ASSERT_TRUE(workspace::tagGet(ws(), shot, record));
        db::LabelData label;
        label.name = "Left foot";
        label.color = {0.3f, 0.8f, 0.4f};
        ASSERT_TRUE(workspace::labelSave(ws(), label));
        db::PlayerData player;
        player.name = "Keeper";
        ASSERT_TRUE(workspace::playerSave(ws(), player));
        tagging_data::TagEntity event;
        event.tag = record.uuid;
        event.timeStart = 2.0f;
        event.timeEnd = 4.0f;
        event.setLabel({label.uuid, ""});
        event.players.push_back(player.uuid);
        tagging->addEntity(event);
        tagging->tagOrder.push_back(record.uuid);
        workspace::taggingSave(ws(), *tagging);
    }
    const std::string prepared = userData.path() + "/ws";
    destroyProgram();

    const std::string home = apptest::freshProgramHome("tag_edit_xvfb_home");
    apptest::ProgramOnXServer orvanta(home);
    seedDefaultWorkspace(orvanta, prepared);
    ASSERT_NO_FATAL_FAILURE(orvanta.start());
    const std::string dataHome = orvanta.dataHome();

    ASSERT_NO_FATAL_FAILURE(openTaggingOfTheVideo(dataHome));
    ASSERT_TRUE(waitForLog(dataHome, "Tagging: editor opened with"));
    shoot("tag_edit_xvfb_1_editor");
    // A double click on the Shot cell of the tag list: the popup loads the video and loops the event.
    // The editor fades in after it opened, and a double click during the fade goes nowhere: it is
    // made again while no popup opened.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        xdotool({"mousemove", "1369", "257", "click", "--repeat", "2", "--delay", "80", "1"});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!opened && std::chrono::steady_clock::now() < until) {
            opened = log(dataHome).find("Tagging: tag edit opened on 2.00 - 4.00") != std::string::npos;
            if (!opened) pause(100);
        }
    }
    ASSERT_TRUE(opened);
    pause(500);
    shoot("tag_edit_xvfb_2_popup");
    // The end handle (4 s on a 0 .. 9 s span) one second to the right.
    xdotool({"mousemove", "727", "637", "mousedown", "1"});
    pause(200);
    xdotool({"mousemove", "770", "637"});
    pause(200);
    xdotool({"mousemove", "819", "637"});
    pause(200);
    xdotool({"mouseup", "1"});
    pause(400);
    shoot("tag_edit_xvfb_3_dragged");
    // A comment, then play: the popup loops the event's new range.
    clickAt(843, 668, 500);
    xdotool({"type", "--delay", "20", "Great shot"});
    pause(300);
    clickAt(341, 603, 300);
    // Away from the buttons, so that no tooltip covers the panel.
    xdotool({"mousemove", "1300", "500"});
    pause(500);
    shoot("tag_edit_popup");
    // Closing hands the edit back to the editor: the cell and the bar show the new end.
    clickAt(1270, 126, 500);
    EXPECT_TRUE(waitForLog(dataHome, "Tagging: tag edit closed on 2.00 - 5.")) << "the end 1 s later";
    shoot("tag_edit_xvfb_4_closed");
    // Undo (the comment, then the range): the old end is back. Edits close together in time share
    // one undo step, so a slow machine may have made more steps of the drag: undo goes on past
    // them, and at the start of the history a further undo changes nothing.
    for (int i = 0; i < 6; ++i) clickAt(516, 38, 700);
    shoot("tag_edit_xvfb_5_undone");

    // Home, YES: leaving saves what undo left.
    ASSERT_NO_FATAL_FAILURE(leaveEditorWithYes(dataHome));
    ASSERT_NO_FATAL_FAILURE(quitAndReopenWorkspace(orvanta));
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), media);
    ASSERT_NE(saved, nullptr);
    const std::vector<tagging_data::EntityRef> events = saved->entitiesByTime();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].entity->timeStart, 2.0f, 1e-3f);
    EXPECT_NEAR(events[0].entity->timeEnd, 4.0f, 1e-3f);
    EXPECT_FALSE(events[0].entity->commentId.has_value());
}

}  // namespace

namespace {

// The XML import and export walked through the editor's IMPORT and EXPORT menus: a fixture of
// the kind that puts the team into the code, imported keeping only the team "Home", puts Home's
// two events on the timeline (build/test-output/tagging_xml_import_xvfb.png); exported as XML
// and imported back as this program's XML, they are there twice with equal times. The desktop's
// dialogs are a fake zenity first on PATH that answers each dialog with the next path.
TEST_F(TaggingOnXvfb, ImportsAndExportsXmlThroughTheMenus) {
    const MediaID media = importVideo(tenSecondVideo());
    // The tagging has its pitch already, so that the import asks for none.
    {
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), media);
        tagging->pitch = std::make_shared<const visual::PitchRef>(visual::PitchRef::fromText("football_105_68.json"));
        workspace::taggingSave(ws(), *tagging);
    }
    const std::string prepared = userData.path() + "/ws";
    destroyProgram();

    const std::string home = apptest::freshProgramHome("tagging_xml_xvfb_home");
    std::filesystem::create_directories(home + "/bin");
    const std::string fixture = std::string(test_paths::sourceDir()) +
                                "/tests/app/tagging/fixtures/home_and_away_sportscode.xml";
    const std::string exported = home + "/exported.xml";
    {
        std::ofstream tool(home + "/bin/zenity");
        tool << "#!/bin/sh\nPATH=/usr/bin:/bin\nN=$(cat '" << home << "/n' 2>/dev/null || echo 0)\n"
             << "echo $((N+1)) > '" << home << "/n'\ncase $N in\n  0) printf '%s\\n' '" << fixture << "';;\n"
             << "  1) printf '%s\\n' '" << exported << "';;\n  2) printf '%s\\n' '" << exported << "';;\n"
             << "  *) exit 1;;\nesac\n";
    }
    std::filesystem::permissions(home + "/bin/zenity", std::filesystem::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (home + "/bin:" + savedPath).c_str(), 1);

    apptest::ProgramOnXServer orvanta(home);
    seedDefaultWorkspace(orvanta, prepared);
    orvanta.start();
    setenv("PATH", savedPath.c_str(), 1);
    if (HasFatalFailure()) return;
    const std::string dataHome = orvanta.dataHome();

    // The default workspace, standard tagging, the video, no match.
    ASSERT_NO_FATAL_FAILURE(openTaggingOfTheVideo(dataHome));
    clickAt(893, 482, 1000);
    ASSERT_TRUE(waitForLog(dataHome, "Tagging: editor opened with"));
    shoot("tagging_xml_xvfb_1_editor");

    // IMPORT, then the Sportscode row: the file comes from the fake dialog, the settings open.
    clickAt(1372, 38, 500);
    shoot("tagging_xml_xvfb_2_import_menu");
    clickAt(1440, 363, 1000);
    shoot("tagging_xml_xvfb_3_settings");
    // The team list's popup: "Away" deselected.
    clickAt(973, 457, 500);
    shoot("tagging_xml_xvfb_4_teams");
    clickAt(854, 529, 300);
    // Away the popup goes (a press beside it, inside the settings window), then IMPORT.
    clickAt(1366, 620, 300);
    shoot("tagging_xml_xvfb_5_home_only");
    clickAt(1189, 685, 700);
    EXPECT_TRUE(waitForLog(dataHome, "Imported 2 events, skipped 2"));
    shoot("tagging_xml_import_xvfb");

    // EXPORT, then the whole tagging as XML.
    clickAt(1475, 38, 500);
    shoot("tagging_xml_xvfb_6_export_menu");
    clickAt(1440, 166, 1000);
    ASSERT_TRUE(std::filesystem::exists(exported));

    // IMPORT again, this program's XML: the exported file; every name kept.
    clickAt(1372, 38, 500);
    clickAt(1440, 222, 1000);
    shoot("tagging_xml_xvfb_7_settings_again");
    clickAt(1180, 544, 700);
    EXPECT_TRUE(waitForLog(dataHome, "Imported 2 events, skipped 0"));
    shoot("tagging_xml_xvfb_8_twice");

    // EXPORT_AS opens the menu of operations on the selected events.
    clickAt(1253, 38, 500);
    shoot("tagging_selection_menu");
    press("Escape");
    pause(300);

    ASSERT_NO_FATAL_FAILURE(leaveEditorWithYes(dataHome));
    ASSERT_NO_FATAL_FAILURE(quitAndReopenWorkspace(orvanta));
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), media);
    ASSERT_NE(saved, nullptr);
    std::vector<std::string> events;
    for (const tagging_data::EntityRef& ref : saved->entitiesByTime()) {
        db::TagData tag;
        workspace::tagGetByUuid(ws(), ref.entity->tag, tag);
        events.push_back(fmt::format("{} {:g}-{:g}", tag.name, ref.entity->timeStart, ref.entity->timeEnd));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Shot 1-3", "Shot 1-3", "Corner 5-7", "Corner 5-7"}));
}

}  // namespace

// A new user places a tagged event on the handball pitch: the left column's chooser opens the
// location panel, which first asks for the tagging's pitch, chosen in the sport-grouped dropdown;
// a tag key press and one click on the pitch give the new event a location. Leaving saves the
// tagging; reopened, it has the handball pitch and the location.
TEST_F(TaggingOnXvfb, PlacesANewEventOnTheHandballPitchFromTheLocationPanel) {
    const std::string video = tenSecondVideo();
    ASSERT_FALSE(video.empty());
    const MediaID media = importVideo(video);
    addTag("Shot", "s", 2.0f, 3.0f);
    const std::string prepared = userData.path() + "/ws";
    destroyProgram();

    const std::string home = apptest::freshProgramHome("tagging_location_xvfb_home");
    apptest::ProgramOnXServer orvanta(home);
    seedDefaultWorkspace(orvanta, prepared);
    ASSERT_NO_FATAL_FAILURE(orvanta.start());
    const std::string dataHome = orvanta.dataHome();

    // The default workspace, tagging, standard tagging, the video, no match.
    ASSERT_NO_FATAL_FAILURE(openTaggingOfTheVideo(dataHome));
    clickAt(893, 482, 1000);
    ASSERT_TRUE(waitForLog(dataHome, "Tagging: editor opened with"));
    // The chooser's "Location": no pitch yet, so the pitch chooser comes first.
    clickAt(79, 399, 700);
    shoot("tagging_location_xvfb_1_pitch_chooser");
    // Its dropdown lists the pitches under sport headings; "Handball (40m x 20m)".
    clickAt(799, 460, 700);
    shoot("tagging_location_xvfb_2_pitch_list");
    clickAt(799, 669, 800);
    shoot("tagging_location_xvfb_3_panel");
    // Seek to 5 s on the ruler, tag, then place the event on the pitch.
    clickAt(690, 758, 500);
    press("s");
    pause(300);
    shoot("tagging_location_xvfb_4_tagged");
    clickAt(176, 198, 400);
    shoot("tagging_location_xvfb_5_placed");

    ASSERT_NO_FATAL_FAILURE(leaveEditorWithYes(dataHome));
    ASSERT_NO_FATAL_FAILURE(quitAndReopenWorkspace(orvanta));
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), media);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->pitch, nullptr);
    EXPECT_EQ(saved->pitch->filename, Optional<std::string>("handball_40_20.json"));
    const std::vector<tagging_data::EntityRef> events = saved->entitiesByTime();
    ASSERT_EQ(events.size(), 1u);
    // Pressed near 5 s: 2 s before.
    EXPECT_NEAR(events[0].entity->timeStart, 3.0f, 1.0f);
    ASSERT_TRUE(events[0].entity->location);
    ASSERT_TRUE(events[0].entity->location->pitchView);

    // The reference reads back as the handball pitch, as the reopened editor loads it.
    auto pitch = std::make_shared<visual::Pitch>();
    ASSERT_TRUE(visual::Pitch::loadFrom(*pitch, &ws(), *saved->pitch));
    EXPECT_EQ(pitch->formation, "handball");
    EXPECT_EQ(pitch->width(), 40.0f);
}

namespace {

// The event menu as a user meets it: a right click on the Shot bar opens the menu at the pointer,
// ADD_PLAYER opens the player picker, typing the name leaves one player and Enter confirms it; the
// bar then reads "Shot[Keeper]" (build/test-output/tagging_event_menu_xvfb.png) and leaving saves
// the player on the event.
TEST_F(TaggingOnXvfb, AddsAPlayerThroughTheEventMenu) {
    const std::string video = tenSecondVideo();
    ASSERT_FALSE(video.empty());
    const MediaID media = importVideo(video);
    const TagID shot = addTag("Shot", "s", 2.0f, 3.0f);
    Uuid keeper;
    {
        db::MatchData match;
        match.name = "Final";
        workspace::matchSave(ws(), match);
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), media);
        tagging->matchId = *match.id;
        db::TagData record;
        ASSERT_TRUE(workspace::tagGet(ws(), shot, record));
        db::PlayerData player;
        player.name = "Keeper";
        ASSERT_TRUE(workspace::playerSave(ws(), player));
        keeper = player.uuid;
        tagging_data::TagEntity event;
        event.tag = record.uuid;
        event.timeStart = 2.0f;
        event.timeEnd = 6.0f;
        tagging->addEntity(event);
        tagging->tagOrder.push_back(record.uuid);
        workspace::taggingSave(ws(), *tagging);
    }
    const std::string prepared = userData.path() + "/ws";
    destroyProgram();

    const std::string home = apptest::freshProgramHome("event_menu_xvfb_home");
    apptest::ProgramOnXServer orvanta(home);
    seedDefaultWorkspace(orvanta, prepared);
    ASSERT_NO_FATAL_FAILURE(orvanta.start());
    const std::string dataHome = orvanta.dataHome();

    ASSERT_NO_FATAL_FAILURE(openTaggingOfTheVideo(dataHome));
    ASSERT_TRUE(waitForLog(dataHome, "Tagging: editor opened with"));
    xdotool({"mousemove", "1300", "300"});
    pause(500);

    // The bar: the first long red run below the video and its controls, right of the row headers.
    const Image editor = loadShot(shoot("event_menu_xvfb_1_editor"));
    ASSERT_GT(editor.width, 0u);
    int barX = -1;
    int barY = -1;
    for (int y = 740; y < 860 && barX < 0; y += 2) {
        int length = 0;
        for (int x = 230; x < static_cast<int>(editor.width); ++x) {
            const u8* p = editor.pixels.data() + static_cast<std::size_t>(y) * editor.stride +
                          static_cast<std::size_t>(x) * 4;
            length = p[0] > 180 && p[1] < 120 && p[2] < 100 ? length + 1 : 0;
            if (length == 40) {
                barX = x - 20;
                barY = y + 6;
                break;
            }
        }
    }
    ASSERT_GE(barX, 0) << "no bar found";
    xdotool({"mousemove", std::to_string(barX), std::to_string(barY), "click", "3"});
    pause(500);

    // The ADD heading's green icon at the menu's left edge (the menu opens at the pointer);
    // ADD_PLAYER is the second button of the grid below it.
    const Image menu = loadShot(shoot("event_menu_xvfb_2_menu"));
    double sumX = 0;
    double sumY = 0;
    int count = 0;
    for (int y = std::max(0, barY - 450); y < std::min(static_cast<int>(menu.height), barY + 450); ++y) {
        for (int x = std::max(0, barX - 20); x < std::min(static_cast<int>(menu.width), barX + 60); ++x) {
            const u8* p = menu.pixels.data() + static_cast<std::size_t>(y) * menu.stride +
                          static_cast<std::size_t>(x) * 4;
            if (p[1] > 150 && p[0] < 120 && p[2] < 120) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    ASSERT_GT(count, 20) << "no menu heading found";
    clickAt(static_cast<int>(sumX / count) + 117, static_cast<int>(sumY / count) + 37, 800);
    shoot("event_menu_xvfb_3_picker");
    xdotool({"type", "--delay", "40", "Keeper"});
    pause(400);
    press("Return");
    pause(700);
    xdotool({"mousemove", "1300", "300"});
    pause(300);
    shoot("tagging_event_menu_xvfb");

    // Home, YES: leaving saves the player on the event.
    ASSERT_NO_FATAL_FAILURE(leaveEditorWithYes(dataHome));
    ASSERT_NO_FATAL_FAILURE(quitAndReopenWorkspace(orvanta));
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), media);
    ASSERT_NE(saved, nullptr);
    const std::vector<tagging_data::EntityRef> events = saved->entitiesByTime();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].entity->players, std::vector<Uuid>{keeper});
}

}  // namespace

namespace {

// Tag and describe as a new user meets it: with "tag_and_describe_mode" on, a tag key pressed
// while the video plays opens the window over the paused video (its event's tag selected); a
// second tag ticked in the window's tag list and a player picked, Return confirms: two events with
// that player, and the video plays again (build/test-output/tag_and_describe_xvfb_*.png).
TEST_F(TaggingOnXvfb, DescribesANewTagAndResumesPlayback) {
    const std::string video = tenSecondVideo();
    ASSERT_FALSE(video.empty());
    const MediaID media = importVideo(video);
    addTag("Shot", "s", 2.0f, 3.0f);
    addTag("Pass", "p", 1.0f, 1.0f);
    db::PlayerData keeper;
    keeper.name = "Keeper";
    ASSERT_TRUE(workspace::playerSave(ws(), keeper));
    const std::string prepared = userData.path() + "/ws";
    destroyProgram();

    const std::string home = apptest::freshProgramHome("tag_and_describe_xvfb_home");
    apptest::ProgramOnXServer orvanta(home);
    seedDefaultWorkspace(orvanta, prepared);
    {
        // The preference as the preferences window stores it.
        SQLite::Database preferences(orvanta.userDir() + "/database.db", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        preferences.exec("CREATE TABLE IF NOT EXISTS saved_settings(key TEXT UNIQUE, value TEXT)");
        preferences.exec(
            R"(INSERT INTO saved_settings (key, value) VALUES ('settings', '{"tag_and_describe_mode":true}'))");
    }
    ASSERT_NO_FATAL_FAILURE(orvanta.start());
    const std::string dataHome = orvanta.dataHome();

    // The default workspace, tagging, standard tagging, the video, no match.
    ASSERT_NO_FATAL_FAILURE(openTaggingOfTheVideo(dataHome));
    clickAt(893, 482, 1000);
    ASSERT_TRUE(waitForLog(dataHome, "Tagging: editor opened with"));
    shoot("tag_and_describe_xvfb_0_editor");
    // Play, then the tag key: its release ends the event and opens the window.
    clickAt(270, 685, 500);
    press("s");
    ASSERT_TRUE(waitForLog(dataHome, "Tag and describe: window opened, the video paused: true"));
    pause(500);
    shoot("tag_and_describe_xvfb_1_open");
    // The check box of "Pass" in the window's tag list adds it to "Shot"; then the player.
    clickAt(397, 390, 300);
    clickAt(860, 350, 300);
    shoot("tag_and_describe_xvfb_2_described");
    press("Return");
    EXPECT_TRUE(waitForLog(dataHome, "Tag and describe: window closed, playback resumed: true"));
    pause(300);
    shoot("tag_and_describe_xvfb_3_confirmed");

    ASSERT_NO_FATAL_FAILURE(leaveEditorWithYes(dataHome));
    ASSERT_NO_FATAL_FAILURE(quitAndReopenWorkspace(orvanta));
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), media);
    ASSERT_NE(saved, nullptr);
    const std::vector<tagging_data::EntityRef> events = saved->entitiesByTime();
    ASSERT_EQ(events.size(), 2u);
    for (const tagging_data::EntityRef& event : events) {
        EXPECT_EQ(event.entity->players, (std::vector<Uuid>{keeper.uuid}));
        EXPECT_EQ(event.entity->timeStart, events[0].entity->timeStart);
    }
    EXPECT_NE(events[0].entity->tag, events[1].entity->tag);
}

}  // namespace

namespace {

// Cutting the selection as a new user does it: two seeded Shot events, the tag list's SELECT_ALL,
// EXPORT_AS and its CUT_SELECTED entry, the clip name rules confirmed as they stand, and the
// directory dialog pointed at "Clips" through its chooser. Two cuts land in "Clips" under the
// rules' names, each covering its event; the media list shows them
// (build/test-output/tagging_cut_selected_xvfb.png).
TEST_F(TaggingOnXvfb, CutsTheSelectedEventsIntoADirectory) {
    const std::string video = tenSecondVideo();
    ASSERT_FALSE(video.empty());
    const MediaID media = importVideo(video);
    const TagID shot = addTag("Shot", "s", 2.0f, 3.0f);
    const float ranges[2][2] = {{2.0f, 3.0f}, {6.0f, 8.0f}};
    {
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), media);
        db::TagData record;
        ASSERT_TRUE(workspace::tagGet(ws(), shot, record));
        for (const auto& range : ranges) {
            tagging_data::TagEntity event;
            event.tag = record.uuid;
            event.timeStart = range[0];
            event.timeEnd = range[1];
            tagging->addEntity(event);
        }
        tagging->tagOrder.push_back(record.uuid);
        workspace::taggingSave(ws(), *tagging);
        Shared<media::Directory> clips = ws().rootDirectory()->addChild();
        clips->setName("Clips");
        workspace::saveDirectoryTree(ws());
    }
    const std::string prepared = userData.path() + "/ws";
    destroyProgram();

    const std::string home = apptest::freshProgramHome("cut_selected_xvfb_home");
    apptest::ProgramOnXServer orvanta(home);
    seedDefaultWorkspace(orvanta, prepared);
    ASSERT_NO_FATAL_FAILURE(orvanta.start());
    const std::string dataHome = orvanta.dataHome();

    // The default workspace, tagging, standard tagging, the video, no match.
    // "Clips" comes first in the picker, the video in the row below it.
    ASSERT_NO_FATAL_FAILURE(openTaggingOfTheVideo(dataHome, 341));
    clickAt(893, 482, 1000);
    ASSERT_TRUE(waitForLog(dataHome, "Tagging: editor opened with"));
    // The tag list's SELECT_ALL ticks both events.
    clickAt(1368, 195, 400);
    shoot("cut_selected_xvfb_1_selected");
    // EXPORT_AS, then CUT_SELECTED: the clip name rules come first.
    clickAt(1253, 38, 500);
    shoot("cut_selected_xvfb_2_menu");
    clickAt(1337, 136, 800);
    shoot("cut_selected_xvfb_3_name_rules");
    // CONFIRM keeps the rules as they stand; the directory dialog follows.
    clickAt(886, 653, 800);
    shoot("cut_selected_xvfb_4_directory_dialog");
    // CHANGE opens the directory chooser.
    clickAt(643, 463, 800);
    shoot("cut_selected_xvfb_5_chooser");
    // Into "Clips", CONFIRM there, then CONFIRM the target.
    clickAt(722, 174, 700);
    shoot("cut_selected_xvfb_6_in_clips");
    clickAt(986, 473, 700);
    shoot("cut_selected_xvfb_7_target");
    clickAt(868, 463, 1500);
    shoot("cut_selected_xvfb_8_cut");
    // The media list: leaving asks first.
    clickAt(219, 871, 500);
    clickAt(706, 482, 1000);
    shoot("cut_selected_xvfb_9_media_list");
    // "Clips" in the tree on the left shows the two cuts.
    clickAt(64, 139, 1000);
    xdotool({"mousemove", "1300", "600"});
    pause(500);
    shoot("tagging_cut_selected_xvfb");
    // The second cut opens in the player at its own start, 6 s into the video.
    clickAt(415, 341, 1000);
    shoot("tagging_cut_selected_xvfb_player");

    ASSERT_NO_FATAL_FAILURE(quitAndReopenWorkspace(orvanta));
    Shared<media::Directory> clips;
    for (std::size_t i = 0; i < ws().rootDirectory()->childCount(); ++i) {
        if (ws().rootDirectory()->child(i)->name() == "Clips") clips = ws().rootDirectory()->child(i);
    }
    ASSERT_NE(clips, nullptr);
    std::vector<MediaDescription> rows = workspace::mediaListByDirectory(ws(), clips->id());
    ASSERT_EQ(rows.size(), 2u);
    std::vector<Shared<media::Cut>> cuts;
    for (const MediaDescription& row : rows) {
        workspace::MediaLoadResult loaded = run(workspace::mediaLoad(ws(), row.id));
        ASSERT_TRUE(loaded) << loaded.errorText();
        Shared<media::Cut> cut = std::dynamic_pointer_cast<media::Cut>(loaded.get());
        ASSERT_NE(cut, nullptr) << row.name;
        EXPECT_EQ(cut->name(), row.name);
        cuts.push_back(cut);
    }
    std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a->cutBegin() < b->cutBegin(); });
    constexpr float frame = 1.0f / 25.0f;
    MediaDescription source;
    ASSERT_TRUE(workspace::mediaGetDescription(ws(), media, source));
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        EXPECT_NEAR(cuts[i]->cutBegin(), ranges[i][0], frame);
        EXPECT_NEAR(cuts[i]->cutEnd(), ranges[i][1], frame);
        EXPECT_NEAR(cuts[i]->cutEnd() - cuts[i]->cutBegin(), ranges[i][1] - ranges[i][0], frame);
        // The default rules on one line: running number, tag, time range, the (empty) labels and
        // players, each still followed by its space, then the video's name.
        EXPECT_EQ(cuts[i]->name(), fmt::format("{} [Shot] [{}]   [{}]", i + 1,
                                               nameBuilderTimeRange(ranges[i][0], ranges[i][1]), source.name));
    }
}

}  // namespace

namespace {

// The first label marker of the first cell of the tag list (the cell's right end).
constexpr int FirstMarkerX = 1547;
constexpr int FirstMarkerY = 257;
// The band under the event menu's ADD heading where its red removal row sits, in pixels below
// the heading's icon.
constexpr int RemovalRowTop = 70;
constexpr int RemovalRowBottom = 125;
// A lit marker's green over red at its strongest, and a faint one's (a quarter of the colour).
constexpr int BrightMarkerLean = 110;
constexpr int FaintMarkerLean = 80;
// Any marker at all: the panel's grey has no lean to green.
constexpr int ShownMarkerLean = 15;

// The strongest lean to green over red in the square of side 2 * half around (x, y).
int greenLean(const Image& image, int x0, int y0, int half) {
    int best = -255;
    for (int y = y0 - half; y < y0 + half; ++y)
        for (int x = x0 - half; x < x0 + half; ++x) {
            const u8* p = image.pixels.data() + static_cast<std::size_t>(y) * image.stride +
                          static_cast<std::size_t>(x) * 4;
            best = std::max(best, static_cast<int>(p[1]) - static_cast<int>(p[0]));
        }
    return best;
}

// The first long run of the Shot bar's blue on the timeline rows: a point on the bar.
std::pair<int, int> findBlueBar(const Image& image) {
    for (int y = 760; y < 860; y += 2) {
        int length = 0;
        for (int x = 230; x < static_cast<int>(image.width); ++x) {
            const u8* p = image.pixels.data() + static_cast<std::size_t>(y) * image.stride +
                          static_cast<std::size_t>(x) * 4;
            length = p[2] > 180 && p[0] < 110 ? length + 1 : 0;
            if (length == 40) return {x - 20, y + 6};
        }
    }
    return {-1, -1};
}

// The event menu opens at the pointer: the centre of its ADD heading's green icon near (x, y).
std::pair<int, int> findAddHeading(const Image& menu, int barX, int barY) {
    double sumX = 0;
    double sumY = 0;
    int count = 0;
    for (int y = std::max(0, barY - 450); y < std::min(static_cast<int>(menu.height), barY + 450); ++y) {
        for (int x = std::max(0, barX - 20); x < std::min(static_cast<int>(menu.width), barX + 60); ++x) {
            const u8* p = menu.pixels.data() + static_cast<std::size_t>(y) * menu.stride +
                          static_cast<std::size_t>(x) * 4;
            if (p[1] > 150 && p[0] < 120 && p[2] < 120) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    if (count <= 20) return {-1, -1};
    return {static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
}

// Red pixels of the row under the ADD grid, where the menu offers to remove what the events
// carry (a label here); without anything to remove that band holds no red.
std::size_t removalRowRedPixels(const Image& menu, std::pair<int, int> heading) {
    std::size_t red = 0;
    for (int y = heading.second + RemovalRowTop;
         y < std::min(static_cast<int>(menu.height), heading.second + RemovalRowBottom); ++y) {
        for (int x = std::max(0, heading.first - 10); x < std::min(static_cast<int>(menu.width), heading.first + 200);
             ++x) {
            const u8* p = menu.pixels.data() + static_cast<std::size_t>(y) * menu.stride +
                          static_cast<std::size_t>(x) * 4;
            if (p[0] > 180 && p[1] < 110 && p[2] < 110) ++red;
        }
    }
    return red;
}

// Labelling from the tag list as a new user does it: a tag key press makes an event, a click on
// the first label marker of its cell puts the first label of the label order on it (the marker
// lights up); the event's menu, opened on its timeline bar, then offers to remove a label (its
// red row). Undo takes the label off again: the marker dims, the menu has no such row, and
// leaving saves the event without labels (build/test-output/tag_list_marks_xvfb_*.png).
TEST_F(TaggingOnXvfb, LabelsAnEventFromTheTagListAndUndoesIt) {
    const std::string video = tenSecondVideo();
    ASSERT_FALSE(video.empty());
    const MediaID media = importVideo(video);
    const TagID shot = addTag("Shot", "s", 2.0f, 3.0f);
    Uuid volleyUuid;
    {
        // Shot in blue, so that the only red on the menu is its own.
        db::TagData record;
        ASSERT_TRUE(workspace::tagGet(ws(), shot, record));
        record.color = {0.2f, 0.45f, 0.95f};
        ASSERT_TRUE(workspace::tagSave(ws(), record));
        db::LabelData volley;
        volley.name = "Volley";
        volley.color = {0.3f, 0.9f, 0.4f};
        ASSERT_TRUE(workspace::labelSave(ws(), volley));
        volleyUuid = volley.uuid;
        db::LabelData header;
        header.name = "Header";
        header.color = {1.0f, 0.8f, 0.2f};
        ASSERT_TRUE(workspace::labelSave(ws(), header));
        workspace::labelOrderSave(ws(), {{volley.uuid, LabelIcon::star}, {header.uuid, LabelIcon::heart}});
    }
    const std::string prepared = userData.path() + "/ws";
    destroyProgram();

    const std::string home = apptest::freshProgramHome("tag_list_marks_xvfb_home");
    apptest::ProgramOnXServer orvanta(home);
    seedDefaultWorkspace(orvanta, prepared);
    ASSERT_NO_FATAL_FAILURE(orvanta.start());
    const std::string dataHome = orvanta.dataHome();

    // The default workspace, tagging, standard tagging, the video, no match.
    ASSERT_NO_FATAL_FAILURE(openTaggingOfTheVideo(dataHome));
    clickAt(893, 482, 700);
    ASSERT_TRUE(waitForLog(dataHome, "Tagging: editor opened with"));
    // Seek to 5 s on the ruler and tag: the cell shows up in the tag list with two faint markers.
    clickAt(690, 758, 500);
    press("s");
    xdotool({"mousemove", "1300", "600"});
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        const Image tagged = loadShot(shoot("tag_list_marks_xvfb_0_tagged"));
        shown = tagged.width > 0 && greenLean(tagged, FirstMarkerX, FirstMarkerY, 8) > ShownMarkerLean;
        if (!shown) pause(500);
    }
    ASSERT_TRUE(shown) << "no cell with markers in the tag list";

    // The first marker (Volley's star) of the Shot cell, at the cell's right end, lights up.
    clickAt(FirstMarkerX, FirstMarkerY, 0);
    ASSERT_TRUE(waitForLog(dataHome, "put on the event at")) << "the marker did not take the click";
    xdotool({"mousemove", "1300", "600"});
    pause(600);
    const Image marked = loadShot(shoot("tag_list_marks_xvfb_1_marked"));
    ASSERT_GT(marked.width, 0u);
    const int bright = greenLean(marked, FirstMarkerX, FirstMarkerY, 8);
    EXPECT_GT(bright, BrightMarkerLean) << "Volley's star in its green";

    // The event's menu on its bar offers to remove a label.
    const auto [barX, barY] = findBlueBar(marked);
    ASSERT_GE(barX, 0) << "no bar found";
    xdotool({"mousemove", std::to_string(barX), std::to_string(barY), "click", "3"});
    // The menu fades in: look until its heading and its removal row show.
    const Image menu = apptest::grabScreenUntil(
        std::string(test_paths::testOutputDir()) + "/tag_list_marks_xvfb_2_menu.png", [&](const Image& picture) {
            const std::pair<int, int> found = findAddHeading(picture, barX, barY);
            return found.first >= 0 && removalRowRedPixels(picture, found) > 30;
        });
    const std::pair<int, int> heading = findAddHeading(menu, barX, barY);
    ASSERT_GE(heading.first, 0) << "no menu heading found";
    const std::size_t labelledRow = removalRowRedPixels(menu, heading);
    EXPECT_GT(labelledRow, 30u) << "REMOVE_LABEL in red under the ADD grid";
    // A click beside the menu (on the tag list's empty part) closes it.
    clickAt(1300, 600, 600);

    // Undo: the label goes again, the marker dims and the menu has nothing to remove.
    clickAt(516, 38, 600);
    xdotool({"mousemove", std::to_string(barX), std::to_string(barY), "click", "3"});
    // The menu fades in: look until its heading shows, then once more for the settled picture.
    apptest::grabScreenUntil(std::string(test_paths::testOutputDir()) + "/tag_list_marks_xvfb_3_undone.png",
                             [&](const Image& picture) { return findAddHeading(picture, barX, barY).first >= 0; });
    pause(300);
    const Image menuAgain = loadShot(shoot("tag_list_marks_xvfb_3_undone"));
    EXPECT_LT(greenLean(menuAgain, FirstMarkerX, FirstMarkerY, 8), FaintMarkerLean)
        << "Volley's star dims; lit: " << bright;
    const std::pair<int, int> headingAgain = findAddHeading(menuAgain, barX, barY);
    ASSERT_GE(headingAgain.first, 0) << "no menu heading found";
    EXPECT_LT(removalRowRedPixels(menuAgain, headingAgain), 5u) << labelledRow;
    clickAt(1300, 600, 600);

    // Home, YES: leaving saves the event without the label.
    ASSERT_NO_FATAL_FAILURE(leaveEditorWithYes(dataHome));
    ASSERT_NO_FATAL_FAILURE(quitAndReopenWorkspace(orvanta));
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), media);
    ASSERT_NE(saved, nullptr);
    const std::vector<tagging_data::EntityRef> events = saved->entitiesByTime();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].entity->findLabel(volleyUuid), nullptr);
}

}  // namespace
