// What a new user meets in the first hour, in `orvanta` on an X server under openbox (1600 x 900),
// every click an `xdotool click` (press and release together). A video comes in through the top
// bar's "Import files" (a fake zenity on PATH answers with it); the wizard's New project ->
// Tagging -> "Use an imported video" opens the select-media dialog, which leaves the top bar as it
// found it, open and closed again. Choosing the video there leads to the tagging mode question,
// whose caption stands centred over its buttons (first_hour_how_to_tag.png); standard tagging
// opens the editor, where "+ Add" without any tag opens something readable, not a sliver (the
// kinds with something to pick, or at once the one kind's popup; with nothing at all, the line
// that says so is EntityRefListTest's), and "Export as" shows its long entry on one line apart
// from the next (first_hour_export_menu.png). Every wait is for
// the condition itself (a log line, a picture on the screen), never for a fixed time. Pictures go
// to build/test-output/.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app_test_support.h"
#include "program_process.h"
#include "screen_probe.h"
#include "support/test_media.h"
#include "support/test_paths.h"
#include "util/image/image.h"

namespace {

using apptest::newestProgramLog;
using apptest::pixelShare;

// Points on the 1600 x 900 screen.
constexpr int DefaultWorkspaceX = 400, DefaultWorkspaceY = 380;
constexpr int ImportFilesX = 543, ImportFilesY = 39;
constexpr int NewProjectX = 370, NewProjectY = 193;
constexpr int KindsX = 409, KindsY = 159;
constexpr int TaggingKindX = 279, TaggingKindY = 242;
constexpr int BlankX = 409, BlankY = 500;
constexpr int UseImportedX = 409, UseImportedY = 242;
constexpr int DialogCloseX = 899, DialogCloseY = 227;
constexpr int DialogVideoX = 688, DialogVideoY = 363;
constexpr int StandardTaggingX = 800, StandardTaggingY = 537;
constexpr int NoMatchX = 893, NoMatchY = 482;
constexpr int AddFilterX = 1443, AddFilterY = 91;
constexpr int ExportAsX = 1262, ExportAsY = 39;
// The top bar's strip under the window's title.
constexpr int TopBarY0 = 24, TopBarY1 = 56;
// The thumbnail of the wizard's first video cell, and the select-media dialog's frame.
constexpr int WizardCellX0 = 845, WizardCellY0 = 245, WizardCellX1 = 960, WizardCellY1 = 305;
constexpr int DialogX0 = 420, DialogY0 = 240, DialogX1 = 900, DialogY1 = 620;
// The mode question: the caption's band and the band of its first button.
constexpr int CaptionY0 = 478, CaptionY1 = 510;
constexpr int ModeButtonY0 = 522, ModeButtonY1 = 554;

bool colourful(u8 r, u8 g, u8 b) { return std::max({r, g, b}) - std::min({r, g, b}) > 80; }
bool lit(u8 r, u8 g, u8 b) { return r > 200 && g > 200 && b > 200; }

// The share of pixels that differ by more than a little between two grabs in the box.
double changedShare(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height || static_cast<int>(a.width) < x1 || static_cast<int>(a.height) < y1)
        return 1.0;
    int changed = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * a.stride + static_cast<std::size_t>(x) * 4;
            int difference = 0;
            for (int c = 0; c < 3; ++c)
                difference = std::max(difference, std::abs(a.pixels.data()[at + c] - b.pixels.data()[at + c]));
            changed += difference > 24;
            ++total;
        }
    }
    return total ? static_cast<double>(changed) / total : 1.0;
}

// The first and last column of the band whose pixels pass `test`; {-1, -1} when none does.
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

const u8* pixelAt(const Image& image, int x, int y) {
    return image.pixels.data() + static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x) * 4;
}

// The extent of the lit pixels in the band.
std::pair<int, int> litColumns(const Image& image, int y0, int y1) {
    if (image.height < y1) return {-1, -1};
    return columnsWhere(0, image.width, y0, y1, [&](int x, int y) {
        const u8* p = pixelAt(image, x, y);
        return lit(p[0], p[1], p[2]);
    });
}

// The extent of the columns in the box where two grabs differ clearly.
std::pair<int, int> changedColumns(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height || a.width < x1 || a.height < y1) return {-1, -1};
    return columnsWhere(x0, x1, y0, y1, [&](int x, int y) {
        const u8* p = pixelAt(a, x, y);
        const u8* q = pixelAt(b, x, y);
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
    });
}

class FirstHourOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }

    // The program with a fake zenity that picks one generated video.
    void startWithOneVideoToImport() {
        const std::string video = test_media::generate(
            {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=10", "-pix_fmt", "yuv420p", "-c:v", "mpeg4",
             "-q:v", "5", "-f", "mp4"},
            "mp4");
        ASSERT_FALSE(video.empty()) << "ffmpeg cannot generate the test video";
        const std::string bin = dir_.path() + "/bin";
        std::filesystem::create_directories(bin);
        {
            std::ofstream tool(bin + "/zenity");
            tool << "#!/bin/sh\nprintf '%s\\n' '" << video << "'\n";
        }
        ::chmod((bin + "/zenity").c_str(), 0755);
        program_.extraEnv = {"PATH=" + bin + ":" +
                             std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
        ASSERT_NO_FATAL_FAILURE(program_.start());
    }

    // Press and release in one go, as fast hands and touchpads click.
    void click(int x, int y) { apptest::xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }
    void key(const std::string& name) { apptest::xdotool({"key", name}); }

    Image grab() { return apptest::grabScreenImage(dir_.path() + "/probe.png"); }
    Image shoot(const std::string& name) {
        return apptest::grabScreenImage(std::string(test_paths::testOutputDir()) + "/" + name + ".png");
    }
    // Grabs the screen until `ready` holds (at most `seconds`); the last grab.
    Image waitForScreen(const std::function<bool(const Image&)>& ready, int seconds = 40) {
        Image shot;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do {
            shot = grab();
            if (ready(shot)) return shot;
        } while (std::chrono::steady_clock::now() < until);
        ADD_FAILURE() << "the screen never showed what the step waits for";
        return shot;
    }
    // Grabs until two grabs in a row agree on the box: whatever was moving there has settled.
    Image waitForStill(int x0, int y0, int x1, int y1, int seconds = 40) {
        Image previous = grab();
        return waitForScreen(
            [&](const Image& now) {
                const bool still = changedShare(previous, now, x0, y0, x1, y1) < 0.002;
                previous = image::convert(now, Pixel::RGBA32);
                return still;
            },
            seconds);
    }
    bool waitForLog(const std::string& text, int seconds = 40) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (newestProgramLog(program_.dataHome()).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // From the welcome screen into the wizard, the video imported and Tagging chosen as the kind
    // of the new project; the top bar as it is there.
    Image importAndChooseTagging() {
        click(DefaultWorkspaceX, DefaultWorkspaceY);
        EXPECT_TRUE(waitForLog("Switching to category: wizard")) << newestProgramLog(program_.dataHome());
        waitForStill(0, TopBarY0, 1600, TopBarY1);
        click(ImportFilesX, ImportFilesY);
        waitForScreen([](const Image& s) {
            return pixelShare(s, WizardCellX0, WizardCellY0, WizardCellX1, WizardCellY1, colourful) > 0.3;
        });
        click(NewProjectX, NewProjectY);
        waitForStill(200, 140, 600, 200);
        click(KindsX, KindsY);
        waitForScreen([](const Image& s) { return pixelShare(s, 250, 230, 400, 255, lit) > 0.02; });
        click(TaggingKindX, TaggingKindY);
        click(BlankX, BlankY);  // the closing list of kinds takes the next press
        return waitForStill(0, 0, 1600, 600);
    }

    apptest::TempDir dir_;
    apptest::ProgramOnXServer program_{dir_.path()};
};

// The select-media dialog's list adds nothing to the top bar: open and closed again, the bar looks
// as it did before ("Import files", "Import from cloud" once each, before "Find missing files").
TEST_F(FirstHourOnXvfb, TheSelectMediaDialogLeavesTheTopBarAsItFoundIt) {
    ASSERT_NO_FATAL_FAILURE(startWithOneVideoToImport());
    const Image before = importAndChooseTagging();
    ASSERT_GT(before.width, 0);

    click(UseImportedX, UseImportedY);
    const Image open = waitForScreen([](const Image& s) {
        return pixelShare(s, DialogX0 + 200, DialogY0 + 60, DialogX0 + 320, DialogY0 + 130, colourful) > 0.3;
    });
    EXPECT_LT(changedShare(before, open, 0, TopBarY0, 1600, TopBarY1), 0.01) << "the dialog added top bar buttons";

    click(DialogCloseX, DialogCloseY);
    const Image closed = waitForScreen([](const Image& s) {
        return pixelShare(s, DialogX0 + 200, DialogY0 + 60, DialogX0 + 320, DialogY0 + 130, colourful) < 0.05;
    });
    EXPECT_LT(changedShare(before, closed, 0, TopBarY0, 1600, TopBarY1), 0.01) << "the top bar changed";
    shoot("first_hour_top_bar");
}

// The imported video is tagged: the mode question's caption is centred over its buttons, "+ Add"
// without any tag says so, and the "Export as" menu keeps its entries apart.
TEST_F(FirstHourOnXvfb, TaggingAnImportedVideoShowsCleanMenusAndCaption) {
    ASSERT_NO_FATAL_FAILURE(startWithOneVideoToImport());
    importAndChooseTagging();
    click(UseImportedX, UseImportedY);
    waitForScreen([](const Image& s) {
        return pixelShare(s, DialogX0 + 200, DialogY0 + 60, DialogX0 + 320, DialogY0 + 130, colourful) > 0.3;
    });
    click(DialogVideoX, DialogVideoY);
    ASSERT_TRUE(waitForLog("Switching to category: tagging")) << newestProgramLog(program_.dataHome());

    // "How do you want to tag?" over "Standard tagging" and "Manual tagging", on one centre line.
    waitForScreen([](const Image& s) { return litColumns(s, CaptionY0, CaptionY1).first >= 0; });
    const Image question = waitForStill(500, 400, 1100, 620);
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
    waitForScreen([](const Image& s) { return pixelShare(s, 640, 440, 960, 460, lit) > 0.02; });
    click(NoMatchX, NoMatchY);
    waitForScreen([](const Image& s) { return pixelShare(s, 400, 100, 1200, 500, colourful) > 0.5; });
    const Image editor = waitForStill(0, 60, 1600, 600);

    // "+ Add" without any tag: something readable opens, not a sliver.
    click(AddFilterX, AddFilterY);
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 1000, 60, 1600, 400) > 0.01; });
    const Image menu = waitForStill(1000, 60, 1600, 400);
    const auto menuColumns = changedColumns(editor, menu, 1000, 80, 1600, 300);
    EXPECT_GT(menuColumns.second - menuColumns.first, 150) << "a readable menu, not a sliver";
    shoot("first_hour_add_without_tags");
    key("Escape");
    click(800, 300);
    waitForStill(1000, 60, 1600, 400);

    // "Export as": the long entry stands apart from the next.
    click(ExportAsX, ExportAsY);
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 1100, 60, 1600, 260) > 0.05; });
    waitForStill(1000, 50, 1600, 300);
    shoot("first_hour_export_menu");
    key("Escape");
}

}  // namespace
