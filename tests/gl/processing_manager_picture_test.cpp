// The processing manager drawn over the main window, into shell_windows_processing_manager.png:
// the encoding queue's button in the top bar's right corner (red with the warning icon, as one
// task failed, and its thin overall progress bar, as another runs), the manager window with the
// two task rows (the running one at 40 % with its bar, the failed one on red) and the running
// task's encoding card open beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/processing/encoding_task_card.h"
#include "app/processing/processing_manager.h"
#include "program/processing/encoding_task_readout.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "util/color.h"
#include "workspace/headless_host.h"
#include "workspace/workspace.h"

namespace {

using namespace workspace::processing;
using gltest::Rgba;
using guitest::Pixels;

constexpr int ManagerWidth = 1100;
constexpr int ManagerHeight = 640;

// The cards' texts in the picture's language.
class TranslatingHost final : public workspace::HeadlessHost {
public:
    explicit TranslatingHost(Localisation& language) : language_(language) {}
    std::string translate(std::string_view key) override { return language_.translate(key); }

private:
    Localisation& language_;
};

// An encoding with a fixed state, shown on a real encoding card.
class ManagerEncodingTask final : public ProcessingTask, public EncodingTaskReadout {
public:
    ManagerEncodingTask(std::string name, float fraction, TaskStatus status, bool opensCard)
        : name_(std::move(name)), fraction_(fraction), status_(std::move(status)), opensCard_(opensCard) {}

    TaskStatus status() override { return status_; }
    bool showsCard() override { return opensCard_; }
    Shared<TaskCard> createCard(Weak<ProcessingTask> self, Workspace& workspace, Weak<TaskQueue> queue) override {
        return std::make_shared<EncodingTaskCard>(&workspace, std::move(queue), std::move(self));
    }

    Optional<std::string> outputName() override { return name_; }
    bool isQueued() override { return false; }
    u32 framesRendered() override { return static_cast<u32>(fraction_ * 4200); }
    u32 totalFrames() override { return 4200; }
    float progress() override { return fraction_; }
    u64 outputBytesWritten() override { return 38 * 1024 * 1024; }
    bool outputSendsToCloud() override { return false; }
    void keepOutputAlive() override {}

private:
    std::string name_;
    float fraction_;
    TaskStatus status_;
    bool opensCard_;
};

class ProcessingManagerPicture : public guitest::MainWindowPicture {
protected:
    ProcessingManagerPicture() : MainWindowPicture(ManagerWidth, ManagerHeight) {}

    void TearDown() override {
        manager.reset();
        queue.reset();
        workspace.reset();
        MainWindowPicture::TearDown();
    }

    static int distance(Rgba pixel, Vec4f expected) {
        auto channel = [](u8 value, float wanted) {
            return std::abs(static_cast<int>(value) - static_cast<int>(std::lround(wanted * 255)));
        };
        return std::max({channel(pixel.r, expected.x), channel(pixel.g, expected.y), channel(pixel.b, expected.z)});
    }

    uniqptr<TranslatingHost> host;
    uniqptr<Workspace> workspace;
    gui::XmlLayout mainLayout;
    Shared<TaskQueue> queue;
    uniqptr<app::ProcessingManager> manager;
};

TEST_F(ProcessingManagerPicture, TheQueueButtonTheWindowWithTwoRowsAndACard) {
    mainLayout.load(root, "layouts/main.xml");
    gui::Widget& corner = *mainLayout.getElementById("right_corner");

    host = std::make_unique<TranslatingHost>(language);
    workspace = std::make_unique<Workspace>(host.get(), "/tmp");
    queue = std::make_shared<TaskQueue>("ENCODING");
    queue->add(std::make_shared<ManagerEncodingTask>("Match 12 - first half.mp4", 0.4f, TaskProgress{0.4f}, true));
    // Failed at 65 %: its card goes on reporting that.
    queue->add(std::make_shared<ManagerEncodingTask>("Training 03 - drills.mp4", 0.65f, TaskError{"No space left on the device"}, false));
    manager = std::make_unique<app::ProcessingManager>(corner, *workspace, queue);

    // Button, window and cards; the cards store their progress; the rows show it.
    for (int i = 0; i < 3; ++i) {
        manager->tick();
        render(2);
    }
    ASSERT_EQ(manager->rows().size(), 2u);
    ASSERT_TRUE(manager->cards()[0]->isOpen());
    // The window and the card both centre themselves: put them side by side.
    manager->window()->setPosition({ManagerWidth / 2.0f - 290, 150});
    manager->cards()[0]->window()->setPosition({ManagerWidth / 2.0f + 20, 190});
    Pixels pixels = render(20);
    const std::string path = pixels.savePng("shell_windows_processing_manager.png");

    EXPECT_EQ(manager->rows().front().name, "Match 12 - first half.mp4");
    gui::Button& button = *manager->button();
    EXPECT_NE(button.iconTexture(), nullptr) << "the warning icon of a failed task";
    // The queue button is the failed task's dark red, away from its label and icon.
    const int buttonX = static_cast<int>(button.cachedPosition.x + button.dimensions.x) - 4;
    const int buttonY = static_cast<int>(button.cachedPosition.y) + 3;
    EXPECT_LE(distance(pixels.at(buttonX, buttonY), *Color::fromHex("841212")), 12) << path;
    // Its overall bar: the mean of the two cards' last progress.
    ASSERT_NE(manager->progressBar(), nullptr);
    EXPECT_FLOAT_EQ(manager->progressBar()->getValue(), (0.4f + 0.65f) / 2);

    // The failed task's row is on the theme's red.
    const gui::Widget& failedRow = *manager->rows().back().button.lock();
    const int rowX = static_cast<int>(failedRow.cachedPosition.x + failedRow.dimensions.x) - 6;
    const int rowY = static_cast<int>(failedRow.cachedPosition.y) + 6;
    EXPECT_LE(distance(pixels.at(rowX, rowY), root->getColor("background_red")), 12) << path;
}

}  // namespace
