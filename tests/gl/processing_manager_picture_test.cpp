// The processing manager drawn over the main window, into shell_windows_processing_manager.png:
// the encoding queue's button in the top bar's right corner (red with the warning icon, as one
// task failed, and its thin overall progress bar, as another runs), the manager window with the
// two task rows (the running one at 40 % with its bar, the failed one on red) and the running
// task's card open beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/processing/processing_manager.h"
#include "app/processing_manager_support.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "util/color.h"

namespace {

using namespace processing_test;
using gltest::Rgba;
using guitest::Pixels;

constexpr int Width = 1100;
constexpr int Height = 640;

class ProcessingManagerPicture : public guitest::MainWindowPicture {
protected:
    ProcessingManagerPicture() : MainWindowPicture(Width, Height) {}

    void TearDown() override {
        manager.reset();
        queue.reset();
        MainWindowPicture::TearDown();
    }

    static int distance(Rgba pixel, Vec4f expected) {
        auto channel = [](u8 value, float wanted) {
            return std::abs(static_cast<int>(value) - static_cast<int>(std::lround(wanted * 255)));
        };
        return std::max({channel(pixel.r, expected.x), channel(pixel.g, expected.y), channel(pixel.b, expected.z)});
    }

    TestWorkspace workspace;
    gui::XmlLayout mainLayout;
    Shared<TaskQueue> queue;
    uniqptr<app::ProcessingManager> manager;
};

TEST_F(ProcessingManagerPicture, TheQueueButtonTheWindowWithTwoRowsAndACard) {
    mainLayout.load(root, "layouts/main.xml");
    gui::Widget& corner = *mainLayout.getElementById("right_corner");

    queue = std::make_shared<TaskQueue>("ENCODING");
    auto running = std::make_shared<FakeTask>("Match 12 - first half.mp4", TaskProgress{0.4f});
    auto failed = std::make_shared<FakeTask>("Training 03 - drills.mp4", TaskError{"Not enough space on the disk"});
    failed->opensCard = false;
    queue->add(running);
    queue->add(failed);
    manager = std::make_unique<app::ProcessingManager>(corner, workspace.workspace, queue);

    // Button, window and cards; the cards store their progress; the rows show it.
    for (int i = 0; i < 3; ++i) {
        manager->tick();
        render(2);
    }
    ASSERT_EQ(manager->rows().size(), 2u);
    ASSERT_TRUE(manager->cards()[0]->isOpen());
    // The window and the card both centre themselves: put them side by side.
    manager->window()->setPosition({Width / 2.0f - 290, 150});
    manager->cards()[0]->window()->setPosition({Width / 2.0f + 20, 190});
    Pixels pixels = render(20);
    const std::string path = pixels.savePng("shell_windows_processing_manager.png");

    gui::Button& button = *manager->button();
    EXPECT_NE(button.iconTexture(), nullptr) << "the warning icon of a failed task";
    // The queue button is the failed task's dark red, away from its label and icon.
    const int buttonX = static_cast<int>(button.cachedPosition.x + button.dimensions.x) - 4;
    const int buttonY = static_cast<int>(button.cachedPosition.y) + 3;
    EXPECT_LE(distance(pixels.at(buttonX, buttonY), *Color::fromHex("841212")), 12) << path;
    // Its overall bar: 40 % of the work done, the failed task counting as nothing.
    ASSERT_NE(manager->progressBar(), nullptr);
    EXPECT_FLOAT_EQ(manager->progressBar()->getValue(), 0.2f);

    // The failed task's row is on the theme's red.
    const gui::Widget& failedRow = *manager->rows().back().button.lock();
    const int rowX = static_cast<int>(failedRow.cachedPosition.x + failedRow.dimensions.x) - 6;
    const int rowY = static_cast<int>(failedRow.cachedPosition.y) + 6;
    EXPECT_LE(distance(pixels.at(rowX, rowY), root->getColor("background_red")), 12) << path;
}

}  // namespace
