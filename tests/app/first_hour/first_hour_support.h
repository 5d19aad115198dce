#pragma once
// The first hour of a new user, walked through in `orvanta` on an X server under openbox (1600 x
// 900), every click an `xdotool click` (press and release together). Each case runs a program of
// its own; what a case does not walk through itself the test prepares in a workspace that becomes
// the program's default one (a headless program of the test's own writes it and reads back what
// the program on X saved). The desktop's file dialogs are a fake zenity first on PATH that
// answers its calls in turn. Every wait is for the condition itself (a log line, a picture on
// the screen), never for a fixed time. Pictures go to build/test-output/.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/program_process.h"
#include "app/screen_probe.h"
#include "app/tagging/tagging_category_support.h"
#include "support/test_media.h"
#include "support/test_paths.h"
#include "util/image/image.h"

namespace firsthour {

// Points on the 1600 x 900 screen.
constexpr int DefaultWorkspaceX = 400, DefaultWorkspaceY = 380;
constexpr int ImportFilesX = 543, ImportFilesY = 39;
constexpr int TaggingCellX = 459, TaggingCellY = 871;
constexpr int StandardTaggingX = 800, StandardTaggingY = 537;
constexpr int NoMatchX = 893, NoMatchY = 482;
constexpr int FirstVideoRowX = 280, FirstVideoRowY = 176;
constexpr int YesX = 706, YesY = 482;
constexpr int AddFilterX = 1443, AddFilterY = 91;
constexpr int NewProjectX = 370, NewProjectY = 193;
constexpr int KindsX = 409, KindsY = 159;
constexpr int TaggingKindX = 279, TaggingKindY = 242;
constexpr int BlankX = 409, BlankY = 500;
// The thumbnail of the wizard's first video cell.
constexpr int WizardCellX0 = 845, WizardCellY0 = 245, WizardCellX1 = 960, WizardCellY1 = 305;
// The top bar's strip under the window's title.
constexpr int TopBarY0 = 24, TopBarY1 = 56;
// The mode question: the caption's band and the band of its first button.
constexpr int CaptionY0 = 478, CaptionY1 = 510;
constexpr int ModeButtonY0 = 522, ModeButtonY1 = 554;
// The thumbnails of a media list's first row of cells (the tagging's picker, the media list).
constexpr int ThumbnailY0 = 150, ThumbnailY1 = 200;
constexpr int ThumbnailX0[] = {225, 360, 496, 632, 768};
constexpr int ThumbnailWidth = 100;

inline bool colourful(u8 r, u8 g, u8 b) { return std::max({r, g, b}) - std::min({r, g, b}) > 80; }
inline bool lit(u8 r, u8 g, u8 b) { return r > 200 && g > 200 && b > 200; }
inline bool yellow(u8 r, u8 g, u8 b) { return r > 200 && g > 140 && b < 90; }

// Longer than the toolkit's fades of menus and windows.
constexpr int FadeMs = 300;

inline bool dark(u8 r, u8 g, u8 b) { return std::max({r, g, b}) < 50; }

inline const u8* pixelAt(const Image& image, int x, int y) {
    return image.pixels.data() + static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x) * 4;
}

// The share of pixels that differ by more than a little between two grabs in the box.
inline double changedShare(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height || static_cast<int>(a.width) < x1 || static_cast<int>(a.height) < y1)
        return 1.0;
    int changed = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const u8* p = pixelAt(a, x, y);
            const u8* q = pixelAt(b, x, y);
            int difference = 0;
            for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(p[c] - q[c]));
            changed += difference > 24;
            ++total;
        }
    }
    return total ? static_cast<double>(changed) / total : 1.0;
}

// The first and last column of the box whose pixels pass `test`; {-1, -1} when none does.
template <class Test>
std::pair<int, int> columnsWhere(int x0, int x1, int y0, int y1, Test test) {
    int first = -1, last = -1;
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            if (!test(x, y)) continue;
            if (first < 0) first = x;
            last = x;
            break;
        }
    }
    return {first, last};
}

// The first and last row of the box whose pixels pass `test`; {-1, -1} when none does.
template <class Test>
std::pair<int, int> rowsWhere(int x0, int x1, int y0, int y1, Test test) {
    int first = -1, last = -1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!test(x, y)) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    return {first, last};
}

// The extent of the lit pixels in the band.
inline std::pair<int, int> litColumns(const Image& image, int y0, int y1) {
    if (static_cast<int>(image.height) < y1) return {-1, -1};
    return columnsWhere(0, image.width, y0, y1, [&](int x, int y) {
        const u8* p = pixelAt(image, x, y);
        return lit(p[0], p[1], p[2]);
    });
}

inline bool clearlyDifferent(const Image& a, const Image& b, int x, int y) {
    const u8* p = pixelAt(a, x, y);
    const u8* q = pixelAt(b, x, y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
}

// The extent of the columns (rows) in the box where two grabs differ clearly.
inline std::pair<int, int> changedColumns(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height || static_cast<int>(a.width) < x1 || static_cast<int>(a.height) < y1)
        return {-1, -1};
    return columnsWhere(x0, x1, y0, y1, [&](int x, int y) { return clearlyDifferent(a, b, x, y); });
}
inline std::pair<int, int> changedRows(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height || static_cast<int>(a.width) < x1 || static_cast<int>(a.height) < y1)
        return {-1, -1};
    return rowsWhere(x0, x1, y0, y1, [&](int x, int y) { return clearlyDifferent(a, b, x, y); });
}

// How many of the first row's cell thumbnails of a media list show a picture.
inline int thumbnailsShown(const Image& screen) {
    int shown = 0;
    for (const int x0 : ThumbnailX0)
        shown += apptest::pixelShare(screen, x0, ThumbnailY0, x0 + ThumbnailWidth, ThumbnailY1, colourful) > 0.3;
    return shown;
}

// A short test video of `seconds` (each length is a file of its own).
inline std::string testVideo(int seconds) {
    return test_media::generate(
        {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=" + std::to_string(seconds), "-pix_fmt", "yuv420p",
         "-c:v", "mpeg4", "-q:v", "5", "-f", "mp4"},
        "mp4");
}

class FirstHourOnXvfb : public taggingtest::TaggingProgram {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
        TaggingProgram::SetUp();
    }
    // A program still running asks before it exits when a workspace is open: answered by a second
    // request while the question shows, rather than by the runner's kill after a long wait.
    void TearDown() override {
        if (orvanta && orvanta->pid() > 0 && apptest::processRuns(orvanta->pid())) {
            const std::size_t mark = logSize();
            orvanta->requestQuit();
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (apptest::processRuns(orvanta->pid()) && std::chrono::steady_clock::now() < until &&
                   log().find("Message box: Do you really want to exit?", mark) == std::string::npos)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            orvanta->stop();
        }
        TaggingProgram::TearDown();
    }

    // The program on X in a fresh home named `name`; the fake zenity answers its calls in turn
    // with `answers` (each answer may hold several lines), and fails once they are used up. When
    // `seedWorkspace`, the workspace the test prepared becomes the program's default one.
    void startProgramOnX(const std::string& name, const std::vector<std::string>& answers, bool seedWorkspace) {
        home = apptest::freshProgramHome(name);
        const std::string bin = home + "/bin";
        std::filesystem::create_directories(bin);
        {
            std::ofstream tool(bin + "/zenity");
            tool << "#!/bin/sh\nPATH=/usr/bin:/bin\nN=$(cat '" << home << "/zenity_calls' 2>/dev/null || echo 0)\n"
                 << "echo $((N+1)) > '" << home << "/zenity_calls'\ncase $N in\n";
            for (std::size_t i = 0; i < answers.size(); ++i)
                tool << "  " << i << ") cat <<'ANSWER'\n" << answers[i] << "\nANSWER\n;;\n";
            tool << "  *) exit 1;;\nesac\n";
        }
        ::chmod((bin + "/zenity").c_str(), 0755);
        orvanta = std::make_unique<apptest::ProgramOnXServer>(home);
        orvanta->extraEnv = {"PATH=" + bin + ":" +
                             std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
        if (seedWorkspace) {
            const std::string prepared = userData.path() + "/ws";
            destroyProgram();
            std::filesystem::create_directories(orvanta->userDir());
            std::filesystem::copy(prepared, orvanta->userDir() + "/default_workspace",
                                  std::filesystem::copy_options::recursive);
        }
        ASSERT_NO_FATAL_FAILURE(orvanta->start());
    }

    // Press and release in one go, as fast hands and touchpads click.
    void click(int x, int y, int button = 1) {
        apptest::xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
    }
    void key(const std::string& name) { apptest::xdotool({"key", name}); }
    void type(const std::string& text) { apptest::xdotool({"type", "--delay", "30", text}); }

    Image grab() { return apptest::grabScreenPixels(); }
    Image shoot(const std::string& name) {
        return apptest::grabScreenImage(std::string(test_paths::testOutputDir()) + "/" + name + ".png");
    }
    // Grabs the screen until `ready` holds (a minute at most); the last grab.
    Image waitForScreen(const std::function<bool(const Image&)>& ready, const std::string& what) {
        Image shot;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            shot = grab();
            if (ready(shot)) return shot;
        } while (std::chrono::steady_clock::now() < until);
        ADD_FAILURE() << "the screen never showed " << what;
        return shot;
    }
    // Grabs until two grabs in a row agree on the box: whatever was moving there has settled.
    // `gapMs` between the grabs lets a slow fade show as a change (for the pictures kept).
    Image waitForStill(int x0, int y0, int x1, int y1, int gapMs = 0) {
        Image previous = grab();
        return waitForScreen(
            [&](const Image& now) {
                const bool still = changedShare(previous, now, x0, y0, x1, y1) < 0.002;
                previous = image::convert(now, Pixel::RGBA32);
                if (!still && gapMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
                return still;
            },
            "the box settle");
    }
    // Before a picture that is kept: a fade must have ended, not only slowed down.
    Image waitForPicture(int x0, int y0, int x1, int y1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(FadeMs));
        return waitForStill(x0, y0, x1, y1, FadeMs);
    }

    std::string log() { return apptest::newestProgramLog(orvanta->dataHome()); }
    std::size_t logSize() { return log().size(); }
    // Waits (a minute at most) until the log holds `text` after the offset `from`; the text
    // after it up to the line's end, or nothing.
    std::optional<std::string> waitForLogAfter(std::size_t from, const std::string& text) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            const std::string now = log();
            if (const std::size_t at = now.find(text, std::min(from, now.size())); at != std::string::npos) {
                const std::size_t end = now.find('\n', at);
                return now.substr(at + text.size(),
                                  end == std::string::npos ? std::string::npos : end - at - text.size());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < until);
        ADD_FAILURE() << "the program never logged: " << text;
        return std::nullopt;
    }
    bool waitForLog(const std::string& text, std::size_t times = 1) {
        return apptest::waitForProgramLog(orvanta->dataHome(), text, times);
    }

    // From the welcome screen: the default workspace, then the wizard.
    void openDefaultWorkspace() {
        click(DefaultWorkspaceX, DefaultWorkspaceY);
        ASSERT_TRUE(waitForLog("Switching to category: wizard")) << log();
    }
    // From the welcome screen into the wizard, the video the fake zenity offers imported and
    // Tagging chosen as the kind of the new project; the screen as it is there.
    Image importAndChooseTagging() {
        openDefaultWorkspace();
        waitForStill(0, TopBarY0, 1600, TopBarY1);
        click(ImportFilesX, ImportFilesY);
        waitForScreen(
            [](const Image& s) {
                return apptest::pixelShare(s, WizardCellX0, WizardCellY0, WizardCellX1, WizardCellY1, colourful) > 0.3;
            },
            "the imported video in the wizard");
        click(NewProjectX, NewProjectY);
        waitForStill(200, 140, 600, 200);
        click(KindsX, KindsY);
        waitForScreen([](const Image& s) { return apptest::pixelShare(s, 250, 230, 400, 255, lit) > 0.02; },
                      "the list of kinds");
        click(TaggingKindX, TaggingKindY);
        click(BlankX, BlankY);  // the closing list of kinds takes the next press
        return waitForStill(0, 0, 1600, 600);
    }
    // The tagging cell of the bottom bar, standard tagging, the first video of the picker, no
    // match: the editor, settled.
    void openTaggingEditorOfTheFirstVideo() {
        const std::size_t mark = logSize();
        click(TaggingCellX, TaggingCellY);
        ASSERT_TRUE(waitForLogAfter(mark, "Switching to category: tagging"));
        waitForScreen([](const Image& s) { return litColumns(s, CaptionY0, CaptionY1).first >= 0; },
                      "the mode question");
        click(StandardTaggingX, StandardTaggingY);
        waitForScreen([](const Image& s) { return thumbnailsShown(s) >= 1; }, "the picker's video");
        click(FirstVideoRowX, FirstVideoRowY);
        // A video whose tagging has no match yet asks for one first; "no match".
        const std::string opened = "Tagging: editor opened with";
        waitForScreen(
            [&](const Image& s) {
                return log().find(opened, mark) != std::string::npos ||
                       apptest::pixelShare(s, 640, 440, 960, 460, lit) > 0.02;
            },
            "the match question or the editor");
        if (log().find(opened, mark) == std::string::npos) click(NoMatchX, NoMatchY);
        ASSERT_TRUE(waitForLogAfter(mark, opened));
        waitForScreen([](const Image& s) { return apptest::pixelShare(s, 400, 100, 1200, 500, colourful) > 0.5; },
                      "the video in the editor");
        waitForStill(0, 60, 1600, 600);
    }
    // Home asks before leaving the editor; YES leaves, and the editor saves the tagging.
    void leaveEditorWithYes() {
        const std::size_t mark = logSize();
        click(168, 871);
        // The question's "Yes" stands where the video shows its blue bar.
        waitForScreen([](const Image& s) { return apptest::pixelShare(s, 690, 474, 722, 492, lit) > 0.05; },
                      "the question before leaving");
        click(YesX, YesY);
        ASSERT_TRUE(waitForLogAfter(mark, "Switching to category: welcome"));
    }
    // The first quit request asks whether to exit; a second one while the question shows exits.
    void quit() {
        const std::size_t mark = logSize();
        orvanta->requestQuit();
        waitForLogAfter(mark, "Message box: Do you really want to exit?");
        EXPECT_TRUE(WIFEXITED(orvanta->stop()));
    }
    // The test's own program opens the workspace the program on X left at `path`.
    void reopenWorkspace(const std::string& path) {
        destroyProgram();
        startProgram();
        run(program->openWorkspace(path, workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
    }

    std::string home;
    uniqptr<apptest::ProgramOnXServer> orvanta;
};

}  // namespace firsthour
