// Processing task cards over the main window, drawn into task_cards.png: a running encoding with
// its frames, size, upload speed and frame rate at 45.7%, a download in its last eight MiB
// (forced to 100%, the closing sentence in green), a failed task with its dismiss button and a
// finished one offering its result.

#include <gtest/gtest.h>

#include "app/processing/downloading_task_card.h"
#include "app/processing/encoding_task_card.h"
#include "gui/widgets/button.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "main_window_picture.h"
#include "program/processing/download_task_readout.h"
#include "program/processing/encoding_task_readout.h"
#include "workspace/headless_host.h"
#include "workspace/workspace.h"

namespace {

using namespace workspace::processing;
using gltest::Rgba;
using guitest::Pixels;

constexpr int CardsWidth = 664;
constexpr int CardsHeight = 470;
constexpr u64 MiB = 1024 * 1024;

// Translates through the picture's language; nothing else of the program is asked for.
class PictureHost final : public workspace::HeadlessHost {
public:
    explicit PictureHost(Localisation& language) : language_(language) {}
    std::string translate(std::string_view key) override { return language_.translate(key); }

private:
    Localisation& language_;
};

class SetTask : public ProcessingTask {
public:
    TaskStatus status() override { return current; }
    bool canOpenResult() override { return hasResult; }
    TaskStatus current = TaskProgress{0.0f};
    bool hasResult = false;
};

class TaskCardEncoding final : public SetTask, public EncodingTaskReadout {
public:
    Optional<std::string> outputName() override { return std::string("Derby highlights.mp4"); }
    bool isQueued() override { return false; }
    u32 framesRendered() override { return frames; }
    u32 totalFrames() override { return 4200; }
    float progress() override { return 0.4567f; }
    u64 outputBytesWritten() override { return bytes; }
    bool outputSendsToCloud() override { return true; }
    void keepOutputAlive() override {}
    u32 frames = 0;
    u64 bytes = 0;
};

class Download final : public SetTask, public DownloadTaskReadout {
public:
    Optional<DownloadInfo> downloadInfo() override { return info; }
    Optional<DownloadInfo> info;
};

class TaskCardPicture : public guitest::MainWindowPicture {
protected:
    TaskCardPicture() : MainWindowPicture(CardsWidth, CardsHeight) {}

    void TearDown() override {
        cards.clear();
        workspace.reset();
        MainWindowPicture::TearDown();
    }

    // Opens the card and moves its window to the place in the picture.
    void place(TaskCard& card, Vec2f at) {
        card.open(*root);
        render(1);
        card.window()->setPosition(at);
    }

    uniqptr<PictureHost> host;
    uniqptr<Workspace> workspace;
    Shared<TaskQueue> queue = std::make_shared<TaskQueue>("ENCODING");
    std::vector<uniqptr<TaskCard>> cards;
    u64 nowMs = 0;
};

TEST_F(TaskCardPicture, RunningCompleteFailedAndFinishedCards) {
    auto scene = gui::makeChild<gui::Rectangle>(*root);
    scene->setRect({0, 0}, {CardsWidth, CardsHeight});
    scene->setRounded(false);
    scene->setColor({0.12f, 0.13f, 0.16f, 1});
    host = std::make_unique<PictureHost>(language);
    workspace = std::make_unique<Workspace>(host.get(), "/tmp");
    auto clock = [this] { return nowMs; };

    auto encoding = std::make_shared<TaskCardEncoding>();
    encoding->current = TaskProgress{0.4567f};
    auto download = std::make_shared<Download>();
    download->current = TaskProgress{0.95f};
    download->info = DownloadInfo{"Training 12 March.mkv", 0, 96 * MiB, false};
    auto failed = std::make_shared<TaskCardEncoding>();
    failed->current = TaskError{"Cannot write the output file /media/exports/derby.mp4: no space left on the device"};
    auto finished = std::make_shared<TaskCardEncoding>();
    finished->current = TaskDone{};
    finished->hasResult = true;
    for (const Shared<ProcessingTask>& task : std::vector<Shared<ProcessingTask>>{encoding, download, failed, finished})
        queue->add(task);

    cards.push_back(std::make_unique<EncodingTaskCard>(workspace.get(), queue, encoding, clock));
    cards.push_back(std::make_unique<DownloadingTaskCard>(workspace.get(), queue, download, clock));
    cards.push_back(std::make_unique<EncodingTaskCard>(workspace.get(), queue, failed, clock));
    cards.push_back(std::make_unique<EncodingTaskCard>(workspace.get(), queue, finished, clock));
    const Vec2f places[] = {{24, 80}, {340, 80}, {24, 280}, {340, 280}};
    for (std::size_t i = 0; i < cards.size(); ++i) place(*cards[i], places[i]);

    // Five seconds of work: 634 frames and 21 MiB for the encoding, 90 MiB for the download.
    encoding->frames = 634;
    encoding->bytes = 21 * MiB;
    download->info->received = 90 * MiB;
    nowMs = 5001;
    // The status is read before the tick's samples: the second tick shows them.
    for (int i = 0; i < 2; ++i)
        for (auto& card : cards) card->tick();

    const Pixels pixels = render(30);
    pixels.savePng("task_cards.png");

    EXPECT_EQ(cards[0]->view()->progressLabel->getText(), "45.7%");
    EXPECT_EQ(cards[1]->view()->progressLabel->getText(), "100.0%");
    EXPECT_FALSE(cards[2]->view()->progressBar->isVisible());
    EXPECT_TRUE(cards[3]->view()->butOpenResult->isVisible());
    // Each card's window sits where it was put, drawn over the plain scene.
    const Rgba outside = pixels.at(CardsWidth - 20, CardsHeight - 20);
    const Vec2f at = cards[0]->window()->getAbsolutePosition();
    const Rgba inside = pixels.at(static_cast<int>(at.x) + 150, static_cast<int>(at.y) + 12);
    EXPECT_NE(inside.r, outside.r);
}

}  // namespace
