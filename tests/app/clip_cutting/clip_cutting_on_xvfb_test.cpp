// Clip cutting as a user does it, in `orvanta` on an X server, each case in a program of its own
// on a default workspace the test prepares: a 60 s video showing its frame numbers, a tagging with
// one event in each third, and an empty directory "Goals". The user opens the workspace and takes
// the video's cut action in the media list. One case plays the video (the timeline's cursor
// follows), marks three ranges with the cut key and selects one bar for the picture
// build/test-output/clip_cutting.png; another marks them and CONFIRMs them into "Goals" as
// "Goal", and the test's own program reopens what was saved. The last reaches clip cutting from
// the actions category: an event of the tag's chip, its cut menu's "Cut by hand in clip cutting".

#include "clip_cutting_support.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include "../program_process.h"
#include "../screen_probe.h"
#include "clip/frame.h"
#include "clip/workspace_clip.h"
#include "workspace/directory_tree.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"

namespace {

using apptest::xdotool;
using Ranges = std::vector<std::pair<float, float>>;

class ClipCuttingOnXvfb : public cliptest::ClipCuttingProgram {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
        ClipCuttingProgram::SetUp();
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void clickAt(int x, int y, int button = 1, int settleMs = 600) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
        pause(settleMs);
    }
    void press(const std::string& key) { xdotool({"key", key}); }
    std::string shoot(const std::string& name) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/" + name + ".png";
        EXPECT_EQ(apptest::grabScreen(shot), 0);
        return shot;
    }
    std::string log() { return apptest::newestProgramLog(orvanta->dataHome()); }
    // Waits, however slow the machine, for the log to hold `text` after `from`; the log's offset
    // just after it, or npos.
    std::size_t waitForLog(const std::string& text, std::size_t from = 0, int seconds = 60) {
        for (int i = 0; i < seconds * 10; ++i) {
            const std::string now = log();
            if (std::size_t at = now.find(text, from); at != std::string::npos) return at + text.size();
            pause(100);
        }
        ADD_FAILURE() << "the program never logged: " << text;
        return std::string::npos;
    }
    // Waits, however slow the machine, until the cursor trace after `from` names a frame at or
    // past `frame` (playback may skip the frame itself).
    bool waitForCursorFrame(int frame, std::size_t from) {
        static const std::regex traced(R"(Clip cutting: cursor at frame ([0-9]+))");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            const std::string text = log();
            const std::string after = from < text.size() ? text.substr(from) : std::string();
            for (auto it = std::sregex_iterator(after.begin(), after.end(), traced); it != std::sregex_iterator(); ++it)
                if (std::stoi((*it)[1]) >= frame) return true;
            pause(100);
        } while (std::chrono::steady_clock::now() < deadline);
        ADD_FAILURE() << "the cursor never reached frame " << frame;
        return false;
    }
    // The last "ranges" line of the log after `from`, as (start, end) pairs.
    Ranges loggedRanges(std::size_t from = 0) {
        const std::string text = log();
        const std::string mark = "Clip cutting: ranges ";
        std::size_t at = text.rfind(mark);
        if (at == std::string::npos || at < from) return {};
        const std::string line = text.substr(at + mark.size(), text.find('\n', at) - at - mark.size());
        Ranges out;
        static const std::regex pair(R"(([0-9.]+)-([0-9.]+))");
        for (auto it = std::sregex_iterator(line.begin(), line.end(), pair); it != std::sregex_iterator(); ++it)
            out.emplace_back(std::stof((*it)[1]), std::stof((*it)[2]));
        return out;
    }

    // The default workspace of the program on X: the 60 s video and its tagging, one event in
    // each third of the video.
    MediaID prepareWorkspace() {
        const MediaID video = importVideo();
        db::TagData goal;
        goal.name = "Goal";
        goal.color = {0.9f, 0.3f, 0.2f};
        goal.uuid = Uuid::random();
        workspace::tagSave(ws(), goal);
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), video);
        for (auto [start, end] : {std::pair{5.0f, 8.0f}, std::pair{25.0f, 27.0f}, std::pair{45.0f, 47.0f}}) {
            tagging_data::TagEntity event;
            event.tag = goal.uuid;
            event.timeStart = start;
            event.timeEnd = end;
            tagging->addEntity(event);
        }
        workspace::taggingSave(ws(), *tagging);
        // The directory the clips go to, empty so far.
        Shared<media::Directory> goals = ws().rootDirectory()->addChild();
        goals->setName("Goals");
        ws().markDirectoryTreeDirty();
        workspace::saveDirectoryTree(ws());
        destroyProgram();
        return video;
    }
    void startProgramOnX(const std::string& name) {
        const std::string home = apptest::freshProgramHome(name);
        orvanta = std::make_unique<apptest::ProgramOnXServer>(home);
        std::filesystem::create_directories(orvanta->userDir());
        std::filesystem::copy(userData.path() + "/ws", orvanta->userDir() + "/default_workspace",
                              std::filesystem::copy_options::recursive);
        ASSERT_NO_FATAL_FAILURE(orvanta->start());
        // The default workspace on the welcome screen, then the media list cell of the bottom bar.
        clickAt(400, 380, 1, 0);
        ASSERT_NE(waitForLog("Switching to category: wizard"), std::string::npos);
        pause(1000);
        clickAt(220, 871, 1, 0);
        ASSERT_NE(waitForLog("Switching to category: mediaList"), std::string::npos);
        pause(1500);
    }
    // The video's menu in the media list, then its cut action; waits until the video shows.
    void cutTheVideoFromTheMediaList() {
        clickAt(279, 340, 3, 1000);
        const std::size_t before = log().size();
        clickAt(352, 354, 1, 0);
        ASSERT_NE(waitForLog("Switching to category: clipCutting", before), std::string::npos);
        ASSERT_NE(waitForLog("Clip cutting: showing media", before), std::string::npos);
        pause(1500);
        shoot("clip_cutting_xvfb_3_loaded");
    }
    // The first quit request asks whether to exit; a second one while the question shows exits.
    void quit() {
        const std::size_t mark = log().size();
        orvanta->requestQuit();
        waitForLog("Message box: Do you really want to exit?", mark);
        pause(300);
        orvanta->stop();
    }
    void quitAndReopen() {
        quit();
        startProgram();
        run(program->openWorkspace(orvanta->userDir() + "/default_workspace",
                                   workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
    }

    // The frame number the barcode of the cut clip's first picture shows, as the player gets it.
    int firstFrameNumber(const Shared<media::Media>& cut) {
        workspace::ClipCreateResult made = run(workspace::clipCreate(ws(), cut));
        if (!made || !made.get()) return -1;
        Shared<clip::Clip> clip = made.get();
        clip->seekFrame(0);
        int number = -1;
        framesUntil([&] {
            Shared<clip::Frame> frame;
            if (!clip->acquireFrame(frame) || !frame) return false;
            const Optional<std::array<clip::FramePlane, 3>> planes = frame->planes();
            if (!planes) return false;
            number = test_media::barcodeNumber((*planes)[0].data, (*planes)[0].stride, frame->width, frame->height);
            return true;
        });
        return number;
    }

    // Two cuts on the ruler, at a third and at two thirds of the video; the ranges logged.
    Ranges markThreeRanges() {
        for (const int x : {451, 902}) {
            const std::size_t mark = log().size();
            clickAt(x, 505, 1, 300);
            press("s");
            EXPECT_NE(waitForLog("Clip cutting: ranges", mark), std::string::npos);
        }
        pause(500);
        return loggedRanges();
    }

    uniqptr<apptest::ProgramOnXServer> orvanta;
};

TEST_F(ClipCuttingOnXvfb, TheCursorFollowsPlaybackAndThreeRangesAreMarked) {
    prepareWorkspace();
    ASSERT_NO_FATAL_FAILURE(startProgramOnX("clip_cutting_xvfb_play_home"));
    ASSERT_NO_FATAL_FAILURE(cutTheVideoFromTheMediaList());

    // Playing: the timeline's cursor follows the player's frame.
    const std::size_t mark = log().size();
    clickAt(20, 437, 1, 0);
    ASSERT_TRUE(waitForCursorFrame(20, mark));
    ASSERT_TRUE(waitForCursorFrame(30, mark));
    clickAt(20, 437, 1, 300);
    shoot("clip_cutting_xvfb_4_played");

    const Ranges marked = markThreeRanges();
    ASSERT_EQ(marked.size(), 3u) << log();
    // The middle bar selected: the picture of three bars, the list and the duration line.
    clickAt(450, 540, 1, 800);
    shoot("clip_cutting");
    quit();
}

TEST_F(ClipCuttingOnXvfb, ConfirmsThreeRangesIntoANewDirectoryAsGoal) {
    prepareWorkspace();
    ASSERT_NO_FATAL_FAILURE(startProgramOnX("clip_cutting_xvfb_home"));
    ASSERT_NO_FATAL_FAILURE(cutTheVideoFromTheMediaList());
    const Ranges marked = markThreeRanges();
    ASSERT_EQ(marked.size(), 3u) << log();

    clickAt(275, 38, 1, 1000);
    // "Change": the directory "Goals", confirmed in the chooser and then in the dialog.
    clickAt(643, 463, 1, 1000);
    clickAt(723, 175, 1, 1000);
    clickAt(987, 473, 1, 1000);
    clickAt(868, 463, 1, 1000);
    // The name popup proposes the video's name; the user types "Goal".
    const std::size_t mark = log().size();
    press("ctrl+a");
    xdotool({"type", "--delay", "40", "Goal"});
    press("Return");
    ASSERT_NE(waitForLog("Clip cutting: saved 3 of 3 cuts", mark), std::string::npos);
    ASSERT_NE(waitForLog("Switching to category: mediaList", mark), std::string::npos);
    pause(1500);
    shoot("clip_cutting_xvfb_8_saved");
    ASSERT_NO_FATAL_FAILURE(quitAndReopen());

    // The three cuts in "Goals", latest start first, each starting on the frame of its range's
    // start and carrying the one tagged event of its range.
    Shared<media::Directory> goals = ws().rootDirectory()->findChildByName("Goals");
    ASSERT_NE(goals, nullptr);
    std::vector<MediaDescription> cuts = workspace::mediaListByDirectory(ws(), goals->id());
    std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.id.value < b.id.value; });
    ASSERT_EQ(cuts.size(), 3u);
    const float events[] = {45.0f, 25.0f, 5.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [start, end] = marked[i];
        EXPECT_EQ(cuts[i].name, category::rangeClipName(start, end, "Goal"));
        auto loaded = run(workspace::mediaLoad(ws(), cuts[i].id));
        ASSERT_TRUE(loaded.ok()) << loaded.errorText();
        auto cut = std::dynamic_pointer_cast<media::Cut>(loaded.get());
        ASSERT_NE(cut, nullptr);
        EXPECT_NEAR(cut->cutBegin(), start, 0.01f);
        EXPECT_NEAR(cut->cutEnd(), end, 0.01f);
        EXPECT_EQ(firstFrameNumber(cut), static_cast<int>(std::lround(start * 10.0f))) << cuts[i].name;

        Shared<db::TaggingData> copy = workspace::taggingGetByMedia(ws(), cuts[i].id);
        ASSERT_NE(copy, nullptr) << cuts[i].name;
        std::vector<float> starts;
        copy->entities.forEach([&](auto, const tagging_data::TagEntity& e) { starts.push_back(e.timeStart); });
        ASSERT_EQ(starts.size(), 1u) << cuts[i].name;
        EXPECT_NEAR(starts.front(), events[i] - start, 0.01f) << cuts[i].name;
    }
}

// The actions category's "switch to cut mode" as a user reaches it: the chip of the tag "Goal",
// the cut menu of its first event, "Cut by hand in clip cutting". Clip cutting opens on the video
// with that event's range alone and no media list (build/test-output/clip_cutting_from_actions.png);
// CONFIRM saves the cut and the completion brings the actions category back.
TEST_F(ClipCuttingOnXvfb, TheActionsCategorySwitchesToCutModeAndComesBack) {
    prepareWorkspace();
    const std::string home = apptest::freshProgramHome("clip_cutting_xvfb_actions_home");
    orvanta = std::make_unique<apptest::ProgramOnXServer>(home);
    std::filesystem::create_directories(orvanta->userDir());
    std::filesystem::copy(userData.path() + "/ws", orvanta->userDir() + "/default_workspace",
                          std::filesystem::copy_options::recursive);
    ASSERT_NO_FATAL_FAILURE(orvanta->start());
    auto grab = [] { return apptest::grabScreenPixels(); };
    // Grabs until `ready` holds, a minute at most.
    auto waitForScreen = [&](const std::function<bool(const Image&)>& ready, const std::string& what) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        Image shot;
        do {
            shot = grab();
            if (ready(shot)) return shot;
        } while (std::chrono::steady_clock::now() < until);
        ADD_FAILURE() << "the screen never showed " << what;
        return shot;
    };
    auto lit = [](u8 r, u8 g, u8 b) { return r > 200 && g > 200 && b > 200; };
    auto yellow = [](u8 r, u8 g, u8 b) { return r > 200 && g > 140 && b < 90; };
    // The share of clearly changed pixels between two grabs in the box.
    auto changed = [](const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
        if (a.width != b.width || a.height != b.height) return 1.0;
        int count = 0, total = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                const u8* p = a.pixels.data() + static_cast<std::size_t>(y) * a.stride +
                              static_cast<std::size_t>(x) * 4;
                const u8* q = b.pixels.data() + static_cast<std::size_t>(y) * b.stride +
                              static_cast<std::size_t>(x) * 4;
                count += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
                ++total;
            }
        }
        return total ? static_cast<double>(count) / total : 0.0;
    };

    // The default workspace, then the actions cell of the bottom bar.
    clickAt(400, 380, 1, 0);
    ASSERT_NE(waitForLog("Switching to category: wizard"), std::string::npos);
    clickAt(507, 871, 1, 0);
    ASSERT_NE(waitForLog("Switching to category: actions"), std::string::npos);
    // "+ Tags": the picker; Goal ticked and confirmed gives the chip and its three events.
    Image before = waitForScreen([&](const Image& s) { return apptest::pixelShare(s, 60, 72, 100, 88, lit) > 0.05; },
                                 "the actions category");
    clickAt(67, 80, 1, 0);
    waitForScreen([&](const Image& s) { return changed(before, s, 330, 250, 560, 280) > 0.2; }, "the tag picker");
    clickAt(357, 266, 1, 0);
    clickAt(1214, 689, 1, 0);
    // The first cell's three yellow buttons.
    before = waitForScreen([&](const Image& s) { return apptest::pixelShare(s, 12, 410, 130, 427, yellow) > 0.5; },
                           "the event cells");
    // The first cell's cut button, then "Cut by hand in clip cutting".
    clickAt(71, 418, 1, 0);
    waitForScreen([&](const Image& s) { return changed(before, s, 70, 425, 260, 530) > 0.2; }, "the cut menu");
    const std::size_t mark = log().size();
    clickAt(154, 460, 1, 0);
    ASSERT_NE(waitForLog("Switching to category: clipCutting", mark), std::string::npos);
    ASSERT_NE(waitForLog("Clip cutting: showing media", mark), std::string::npos);
    ASSERT_NE(waitForLog("Clip cutting: ranges", mark), std::string::npos);
    // On screen: the range list's one line on the right.
    const Image cutting = waitForScreen(
        [&](const Image& s) { return apptest::pixelShare(s, 1370, 188, 1470, 206, lit) > 0.03; }, "the range list");
    EXPECT_LT(apptest::pixelShare(cutting, 1370, 212, 1470, 232, lit), 0.01) << "one range only";
    // Read once the list shows: the range the category was opened with is its last word.
    const Ranges shown = loggedRanges(mark);
    ASSERT_EQ(shown.size(), 1u) << log();
    const Ranges events{{5.0f, 8.0f}, {25.0f, 27.0f}, {45.0f, 47.0f}};
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [&](const auto& e) {
                                return std::abs(e.first - shown[0].first) < 0.01f &&
                                       std::abs(e.second - shown[0].second) < 0.01f;
                            }))
        << shown[0].first << "-" << shown[0].second << " is the range of an event";
    shoot("clip_cutting_from_actions");

    // CONFIRM, the target directory as it stands, a name: saved, and back in actions.
    clickAt(231, 39, 1, 0);
    // The titles "Target directory" and "Name of the new clips" over dark parts of the screen.
    waitForScreen([&](const Image& s) { return apptest::pixelShare(s, 752, 395, 848, 408, lit) > 0.1; },
                  "the directory dialog");
    clickAt(868, 463, 1, 0);
    waitForScreen([&](const Image& s) { return apptest::pixelShare(s, 590, 406, 720, 420, lit) > 0.1; },
                  "the name popup");
    const std::size_t saving = log().size();
    press("ctrl+a");
    xdotool({"type", "--delay", "40", "Back"});
    press("Return");
    ASSERT_NE(waitForLog("Clip cutting: saved 1 of 1 cuts", saving), std::string::npos);
    ASSERT_NE(waitForLog("Switching to category: actions", saving), std::string::npos);
    waitForScreen([&](const Image& s) { return apptest::pixelShare(s, 60, 72, 100, 88, lit) > 0.05; },
                  "the actions category again");
    shoot("clip_cutting_back_in_actions");

    ASSERT_NO_FATAL_FAILURE(quitAndReopen());
    std::vector<MediaDescription> cuts = workspace::mediaListByType(ws(), media::Type::cut);
    ASSERT_EQ(cuts.size(), 1u);
    auto loaded = run(workspace::mediaLoad(ws(), cuts[0].id));
    ASSERT_TRUE(loaded.ok()) << loaded.errorText();
    auto cut = std::dynamic_pointer_cast<media::Cut>(loaded.get());
    ASSERT_NE(cut, nullptr);
    EXPECT_NEAR(cut->cutBegin(), shown[0].first, 0.01f);
    EXPECT_NEAR(cut->cutEnd(), shown[0].second, 0.01f);
}

}  // namespace
