// The launcher window drawn on SDL's software renderer (offscreen driver): its update screen with
// an update on offer, the crash screen and the changelog, read back and written as PNG files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gl_test_support.h"
#include "program/launcher/launcher_window.h"
#include "program/updater/launcher_actions.h"
#include "program/updater/launcher_frame.h"
#include "util/image/codec.h"

namespace {

using namespace updater;

struct Rgb {
    int r, g, b;
};

class LauncherScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        gltest::startVideo();
        LauncherEnvironment environment;
        // A service that is never asked: nothing here starts a request.
        environment.serviceAddress = "https://updates.invalid";
        environment.reportBugUrl = "https://example.org/bugs";
        launcher = std::make_unique<Launcher>(std::move(environment));
    }

    // Draws a few frames (ImGui settles its layout in the first ones) and returns the last.
    Image draw(int frames = 4) {
        std::string error;
        uniqptr<LauncherWindow> window = LauncherWindow::create(launcher->crashed, true, error);
        EXPECT_TRUE(window) << error;
        if (!window) return {};
        Optional<Image> captured;
        for (int i = 0; i < frames; ++i) {
            beginLauncherFrame(*launcher);
            window->handleEvents(*launcher);
            window->drawFrame(*launcher, i + 1 == frames ? &captured : nullptr);
        }
        EXPECT_TRUE(captured);
        return captured ? std::move(*captured) : Image{};
    }

    static Rgb at(const Image& image, int x, int y) {
        const unsigned char* p = image.pixels.data() + y * image.stride + x * 4;
        return {p[0], p[1], p[2]};
    }

    // Pixels of the rectangle within `tolerance` of the colour on every channel.
    static int count(const Image& image, Rgb colour, int tolerance, int x0 = 0, int y0 = 0, int x1 = kLauncherWidth,
                     int y1 = kLauncherHeight) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb p = at(image, x, y);
                if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                    std::abs(p.b - colour.b) <= tolerance) {
                    ++n;
                }
            }
        }
        return n;
    }

    void save(const Image& image, const std::string& name) {
        const std::string path = gltest::outputDirectory() + "/" + name;
        EXPECT_TRUE(image::saveSurfacePng(image, path)) << path;
    }

    std::unique_ptr<Launcher> launcher;
};

TEST_F(LauncherScreenshot, UpdateAvailable) {
    applyCheckResult(*launcher, "Update available. Current: 1.11.26, Newest: 1.12.0", false, true, false,
                     "branch=release&major=1&minor=12&patch=0&name=linux_x64");
    const Image image = draw();
    ASSERT_EQ(image.width, kLauncherWidth);
    save(image, "launcher_update_available.png");

    // The green "Update software" button below the status line, in the left half.
    EXPECT_GT(count(image, {80, 255, 80}, 8, 40, 120, 320, 300), 1500);
    // White status text in its row.
    EXPECT_GT(count(image, {255, 255, 255}, 30, 50, 100, 600, 160), 300);
    // The skip button still counts down on these first frames, so it is drawn faint.
    EXPECT_EQ(launcher->countdown, 120 - 4);
}

TEST_F(LauncherScreenshot, CrashScreen) {
    launcher->crashed = true;
    launcher->crashTrace =
        "Segmentation fault (signal 11)\n#0 0x00005581a2b4 in workspace::mediaLoad(long)\n#1 0x00005581a1f0 in "
        "Program::P::frame()\n#2 0x00005581a0c8 in main";
    const Image image = draw();
    ASSERT_EQ(image.width, kLauncherWidth);
    save(image, "launcher_crash_screen.png");

    // Dark grey where nothing is drawn, no background picture.
    const Rgb corner = at(image, kLauncherWidth - 3, kLauncherHeight - 3);
    EXPECT_EQ(corner.r, 40);
    EXPECT_EQ(corner.g, 40);
    EXPECT_EQ(corner.b, 40);
    // The apology in white at the top, the green "Report bug" button below it.
    EXPECT_GT(count(image, {255, 255, 255}, 30, 0, 0, kLauncherWidth, 120), 500);
    EXPECT_GT(count(image, {80, 255, 80}, 8), 500);
    EXPECT_EQ(launcher->crashReport, CrashReportState::NotSent) << "nothing is sent by drawing";
}

TEST_F(LauncherScreenshot, ChangelogCoversTheScreen) {
    launcher->showChangelog = true;
    launcher->changelogText = "= 1.12.0 =\n- Faster start\n- Clearer crash screen";
    const Image image = draw();
    ASSERT_EQ(image.width, kLauncherWidth);
    save(image, "launcher_changelog.png");
    const Rgb corner = at(image, 2, 2);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 200);
    EXPECT_EQ(corner.b, 0);
}

TEST(LauncherRun, WithoutAServiceTheProgramStartsAtOnceWithoutAWindow) {
    namespace stdfs = std::filesystem;
    const stdfs::path data = stdfs::temp_directory_path() / ("launcher-run-" + std::to_string(::getpid()));
    stdfs::create_directories(data);
    std::ofstream(data / "crash_log.txt") << "#0 main";
    LauncherEnvironment environment;
    environment.dataDir = data.string();
    environment.relaunch = [](const std::string&) -> std::string {
        ADD_FAILURE() << "nothing may be installed";
        return "no";
    };
    const LaunchResult result = run(true, false, std::move(environment));
    EXPECT_TRUE(result.launch);
    EXPECT_FALSE(result.quit);
    // The trace went to the log; nothing was sent and the log does not show again.
    EXPECT_FALSE(stdfs::exists(data / "crash_log.txt"));
    EXPECT_TRUE(stdfs::exists(data / "updater.json"));
    stdfs::remove_all(data);
}

}  // namespace
