// The processing task card and its three kinds, headless: the window built from the archive's
// layout, its three faces, the buttons (stop posted to the workspace queue, run next, hide,
// open result, dismiss error), the percentage texts, speed and frame-rate sampling on a
// hand-driven clock, and the kinds' titles, names and status texts read from fake tasks.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "app/processing/downloading_task_card.h"
#include "app/processing/encoding_task_card.h"
#include "app/processing/task_card.h"
#include "app/processing/uploading_task_card.h"
#include "app_test_support.h"
#include "gui/gui_test_support.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/loading.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/processing/download_task_readout.h"
#include "program/processing/encoding_task_readout.h"
#include "program/processing/upload_task_readout.h"
#include "util/co/event_queue.h"

namespace {

using namespace workspace::processing;

constexpr u64 MiB = 1024 * 1024;

// A task whose status the test sets; counts cancels and result openings.
class FakeTask : public ProcessingTask {
public:
    TaskStatus status() override { return current; }
    bool canOpenResult() override { return hasResult; }

    TaskStatus current = TaskProgress{0.0f};
    bool hasResult = false;
    int cancels = 0;
    int resultOpenings = 0;
    // Run inside onCancel, while the stop job holds its cursor.
    Func<void()> duringCancel;

protected:
    void onCancel() override {
        ++cancels;
        if (duringCancel) duringCancel();
    }
    void openResultImpl(ResultCallback callback) override {
        ++resultOpenings;
        callback(AsyncResult<>{});
    }
};

class FakeEncoding : public FakeTask, public EncodingTaskReadout {
public:
    Optional<std::string> outputName() override { return name; }
    bool isQueued() override { return queued; }
    u32 framesRendered() override { return frames; }
    u32 totalFrames() override { return total; }
    float progress() override { return fraction; }
    u64 outputBytesWritten() override { return bytes; }
    bool outputSendsToCloud() override { return toCloud; }
    void keepOutputAlive() override { ++keepAlives; }

    Optional<std::string> name;
    bool queued = false;
    u32 frames = 0;
    u32 total = 0;
    float fraction = 0;
    u64 bytes = 0;
    bool toCloud = false;
    int keepAlives = 0;
};

class FakeUpload : public FakeTask, public UploadTaskReadout {
public:
    std::string path() override { return file; }
    u64 bytesWritten() override { return bytes; }
    void keepAlive() override { ++keepAlives; }

    std::string file = "/media/exports/final cut.mp4";
    u64 bytes = 0;
    int keepAlives = 0;
};

class FakeDownload : public FakeTask, public DownloadTaskReadout {
public:
    Optional<DownloadInfo> downloadInfo() override { return info; }
    Optional<DownloadInfo> info;
};

// The base card with a status the test sets; counts how often its status was asked for.
class PlainCard final : public TaskCard {
public:
    using TaskCard::TaskCard;
    std::string name() override { return shownName; }
    std::string_view title() override { return "ENCODING"; }
    TaskCardStatus statusText() override {
        ++statusReads;
        return status;
    }

    std::string shownName = "match.mp4";
    TaskCardStatus status;
    int statusReads = 0;
};

// A root with a fake main window that records cursors, speaking English and reading the
// archive; the program is the workspace's host.
class TaskCardTest : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
        ws = std::make_unique<Workspace>(program.get(), workspaceDir.path());
        queue = std::make_shared<TaskQueue>("ENCODING");
        root = makeRoot({});
    }

    void TearDown() override {
        root.reset();
        ws.reset();
        ProgramFixture::TearDown();
    }

    Shared<gui::Root> makeRoot(gui::ResourceReader reader) {
        gui::RootConfig config;
        config.window = &nativeWindow;
        config.clockUs = [] { return u64{0}; };
        config.clipboard = std::make_unique<gui_test::MemoryClipboard>();
        config.readResource = std::move(reader);
        config.localisation = &localisation;
        auto made = std::make_shared<gui::Root>(std::move(config));
        made->init();
        return made;
    }

    TaskCard::Clock clock() {
        return [this] { return nowMs; };
    }

    template <class Task>
    Shared<Task> queued() {
        auto task = std::make_shared<Task>();
        queue->add(task);
        return task;
    }

    // Runs what the root's window has queued: clicks, close requests.
    void settle() {
        for (int i = 0; i < 3; ++i) root->getPhysicalWindow()->processRemovals();
    }
    void runWorkspaceJobs() { ws->eventQueue()->process(~0u); }

    static gui::Window& windowOf(const TaskCard& card) { return static_cast<gui::Window&>(*card.window()); }

    apptest::TempDir workspaceDir;
    uniqptr<Workspace> ws;
    Shared<TaskQueue> queue;
    gui_test::FakeNativeWindow nativeWindow;
    Shared<gui::Root> root;
    u64 nowMs = 1000;
};

// ---- the window ----

TEST_F(TaskCardTest, OpenBuildsTheWindowWithTitleNameAndTheRunningControls) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    EXPECT_EQ(card.view(), nullptr);
    card.open(*root);

    ASSERT_TRUE(card.isOpen());
    gui::Window& window = windowOf(card);
    EXPECT_EQ(window.parent.lock(), root);
    ASSERT_NE(window.titleText(), nullptr);
    EXPECT_EQ(window.titleText()->translationKey(), "ENCODING");
    EXPECT_EQ(window.dimensions, (Vec2f{300.0f, 160.0f}));

    const TaskCardView& view = *card.view();
    EXPECT_EQ(view.textName->getText(), "match.mp4");
    EXPECT_TRUE(view.flowInProgress->isVisible());
    EXPECT_TRUE(view.progressBar->isVisible());
    EXPECT_FALSE(view.butOpenResult->isVisible());
    EXPECT_FALSE(view.butDismissError->isVisible());
    // Inside the bar: the moving indicator as wide as the bar, then the percentage.
    ASSERT_EQ(view.progressBar->children.size(), 2u);
    auto* loading = dynamic_cast<gui::Loading*>(view.progressBar->children[0].get());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->dimensions.y, 4.0f);
    EXPECT_EQ(loading->getWidthFromParent(), 0.0f);
    EXPECT_EQ(view.progressBar->children[1].get(), view.progressLabel);
    EXPECT_EQ(view.progressLabel->position, (Vec2f{8.0f, 3.0f}));
    EXPECT_EQ(view.progressLabel->getPtSize(), 12u);
}

TEST_F(TaskCardTest, PercentageHasOneDecimalWithHalvesAwayFromZero) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    const std::map<float, std::string> cases{{0.0f, "0.0%"},       {0.4567f, "45.7%"},  {0.99949f, "99.9%"},
                                             {0.99951f, "100.0%"}, {1.0f, "100.0%"},    {0.00049f, "0.0%"},
                                             {0.0005f, "0.1%"}};
    for (const auto& [value, text] : cases) {
        card.setProgress(value);
        EXPECT_EQ(card.view()->progressLabel->getText(), text) << value;
        EXPECT_FLOAT_EQ(card.view()->progressBar->getValue(), value);
        EXPECT_EQ(card.progress(), value);
    }
}

TEST_F(TaskCardTest, TickGivesTheRunningFaceAndForcesCompletionWhenAsked) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    task->current = TaskProgress{0.25f};
    card.status.text = "Frames: 10/40";
    card.tick();
    EXPECT_EQ(card.view()->textStatus->getText(), "Frames: 10/40");
    EXPECT_EQ(card.view()->progressLabel->getText(), "25.0%");
    EXPECT_FALSE(card.view()->butMoveFront->isEnabled());

    card.status.showComplete = true;
    card.status.canMoveToFront = true;
    card.tick();
    EXPECT_EQ(card.view()->progressLabel->getText(), "100.0%");
    EXPECT_EQ(card.progress(), 1.0f);
    EXPECT_TRUE(card.view()->butMoveFront->isEnabled());
}

TEST_F(TaskCardTest, DoneWithoutResultKeepsTheLastRunningFace) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    task->current = TaskProgress{0.6f};
    card.status.text = "almost";
    card.tick();

    task->current = TaskDone{};
    card.status.text = "changed";
    card.tick();
    const TaskCardView& view = *card.view();
    EXPECT_EQ(view.textStatus->getText(), "almost");
    EXPECT_EQ(view.progressLabel->getText(), "60.0%");
    EXPECT_TRUE(view.flowInProgress->isVisible());
    EXPECT_TRUE(view.progressBar->isVisible());
    EXPECT_FALSE(view.butOpenResult->isVisible());
}

TEST_F(TaskCardTest, DoneWithResultOffersItAndTheClickOpensItOnce) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    card.status.text = "running";
    card.tick();
    task->current = TaskDone{};
    task->hasResult = true;
    card.tick();

    const TaskCardView& view = *card.view();
    EXPECT_EQ(view.textStatus->getText(), "");
    EXPECT_FALSE(view.flowInProgress->isVisible());
    EXPECT_FALSE(view.progressBar->isVisible());
    EXPECT_TRUE(view.butOpenResult->isVisible());
    EXPECT_FALSE(view.butDismissError->isVisible());

    view.butOpenResult->click();
    settle();
    view.butOpenResult->click();
    settle();
    EXPECT_EQ(task->resultOpenings, 1);
    EXPECT_TRUE(task->isFinished());
}

TEST_F(TaskCardTest, ErrorShowsItsTextAndTheDismissalLetsTheTaskGo) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    task->current = TaskError{"Disk full"};
    card.tick();

    const TaskCardView& view = *card.view();
    EXPECT_EQ(view.textStatus->getText(), "Disk full");
    EXPECT_FALSE(view.flowInProgress->isVisible());
    EXPECT_FALSE(view.progressBar->isVisible());
    EXPECT_TRUE(view.butDismissError->isVisible());
    EXPECT_FALSE(view.butOpenResult->isVisible());

    EXPECT_FALSE(task->isFinished());
    view.butDismissError->click();
    settle();
    EXPECT_TRUE(task->isFinished());
    queue->removeFinished();
    EXPECT_EQ(queue->count(), 0u);
}

TEST_F(TaskCardTest, TickWithTheWindowClosedReadsNothing) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    task->current = TaskProgress{0.5f};
    card.tick();
    EXPECT_EQ(card.statusReads, 0);
    EXPECT_EQ(card.progress(), 0.0f);

    card.open(*root);
    card.view()->butHide->click();
    settle();
    ASSERT_FALSE(card.isOpen());
    card.tick();
    EXPECT_EQ(card.statusReads, 0);
    EXPECT_EQ(card.progress(), 0.0f);
}

TEST_F(TaskCardTest, HiddenCardReopensFreshWithTheCurrentNameAndStatus) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    task->current = TaskError{"first"};
    card.tick();
    card.view()->butHide->click();
    settle();
    EXPECT_FALSE(card.isOpen());
    EXPECT_EQ(root->children.size(), 1u) << "only the physical window is left";
    EXPECT_EQ(task->cancels, 0);

    card.shownName = "renamed.mp4";
    task->current = TaskProgress{0.3f};
    card.status.text = "now";
    card.open(*root);
    EXPECT_EQ(card.view()->textName->getText(), "renamed.mp4");
    EXPECT_TRUE(card.view()->flowInProgress->isVisible());
    EXPECT_FALSE(card.view()->butDismissError->isVisible());
    card.tick();
    EXPECT_EQ(card.view()->textStatus->getText(), "now");

    // Opening an open card replaces its window.
    Shared<gui::Widget> before = card.window();
    card.open(*root);
    EXPECT_NE(card.window(), before);
    EXPECT_EQ(std::count(root->children.begin(), root->children.end(), before), 0);
    EXPECT_EQ(root->children.size(), 2u);
}

TEST_F(TaskCardTest, TitleBarCloseHidesButAPressOutsideDoesNot) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    windowOf(card).closeButton()->click();
    settle();
    EXPECT_FALSE(card.isOpen());

    card.open(*root);
    settle();
    gui::Event move = gui::Event::pointer(gui::EventKind::MouseMove, 2, 2);
    root->onEvent(move);
    gui::Event press = gui::Event::pointer(gui::EventKind::MouseDown, 2, 2, MouseButton::Left);
    root->onEvent(press);
    settle();
    EXPECT_TRUE(card.isOpen());
}

TEST_F(TaskCardTest, RunNextMovesAWaitingTaskToTheFront) {
    auto first = queued<FakeTask>();
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    card.view()->butMoveFront->click();
    settle();
    EXPECT_EQ(queue->at(0).lock(), task);

    // A queue that is gone makes the click do nothing.
    PlainCard orphan(ws.get(), Weak<TaskQueue>{}, first, clock());
    orphan.open(*root);
    orphan.view()->butMoveFront->click();
    settle();
    EXPECT_EQ(queue->at(0).lock(), task);
}

TEST_F(TaskCardTest, StopClosesAtOnceAndRemovesLaterUnderTheWaitCursor) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    Optional<u8> cursorDuringCancel;
    task->duringCancel = [&] {
        if (Shared<u8> held = nativeWindow.cursor.lock()) cursorDuringCancel = *held;
    };

    card.view()->butStop->click();
    settle();
    EXPECT_FALSE(card.isOpen());
    EXPECT_EQ(task->cancels, 0) << "the removal waits for the workspace queue";
    EXPECT_EQ(queue->count(), 1u);

    runWorkspaceJobs();
    EXPECT_EQ(task->cancels, 1);
    EXPECT_EQ(queue->count(), 0u);
    EXPECT_EQ(cursorDuringCancel, Optional<u8>(u8{2}));
    EXPECT_TRUE(nativeWindow.cursor.expired()) << "the wait cursor ends with the job";
}

TEST_F(TaskCardTest, SecondStopJobAfterTheTaskLeftTheQueueCancelsNothing) {
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    card.open(*root);
    card.view()->butStop->click();
    settle();
    card.open(*root);
    card.view()->butStop->click();
    settle();
    runWorkspaceJobs();
    EXPECT_EQ(task->cancels, 1);
    EXPECT_EQ(queue->count(), 0u);
}

TEST_F(TaskCardTest, StopJobWhoseHostIsGoneStillStopsTheTask) {
    auto task = queued<FakeTask>();
    auto card = std::make_unique<PlainCard>(ws.get(), queue, task, clock());
    card->open(*root);
    card->view()->butStop->click();
    settle();
    // The card and the whole tree go before the workspace runs the job.
    card.reset();
    root.reset();
    runWorkspaceJobs();
    EXPECT_EQ(task->cancels, 1);
    EXPECT_EQ(queue->count(), 0u);
}

TEST_F(TaskCardTest, DestroyedCardTakesItsWindowAndDropsPostedClicks) {
    auto first = queued<FakeTask>();
    auto task = queued<FakeTask>();
    auto card = std::make_unique<PlainCard>(ws.get(), queue, task, clock());
    card->open(*root);
    Weak<gui::Widget> window = card->window();
    card->view()->butMoveFront->click();
    card.reset();
    EXPECT_TRUE(window.expired());
    settle();
    EXPECT_EQ(queue->at(0).lock(), first);
}

TEST_F(TaskCardTest, LayoutWithoutAnElementFailsAndLeavesTheCardClosed) {
    const std::string broken = R"(<layout>
  <text id="text_name"/><text id="text_status"/><progress_bar id="progress_bar"/>
  <button id="but_stop_processing"/><button id="but_move_front"/><button id="but_hide_window"/>
  <flow id="flow_in_progress"/><button id="but_open_result"/><text id="but_dismiss_error"/>
</layout>)";
    Shared<gui::Root> other = makeRoot([&](std::string_view path) -> std::optional<std::string> {
        if (path == "layouts/card/processing_task.xml") return broken;
        return std::nullopt;
    });
    auto task = queued<FakeTask>();
    PlainCard card(ws.get(), queue, task, clock());
    try {
        card.open(*other);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot fetch element but_dismiss_error");
    }
    EXPECT_FALSE(card.isOpen());
    EXPECT_EQ(other->children.size(), 1u) << "only the physical window is left";
    card.tick();
}

// ---- speed sampling and the speed line ----

TEST_F(TaskCardTest, SpeedLineShowsWholeKibibytesOrDashes) {
    auto task = queued<FakeUpload>();
    UploadingTaskCard card(ws.get(), queue, task, clock());
    EXPECT_EQ(card.statusText().text, "--/-- KiB/s\n");
    const std::vector<std::pair<u64, std::string>> cases{
        {3 * 1023, "Upload speed: 0 KiB/s\n"},
        {3 * 1024, "Upload speed: 1 KiB/s\n"},
        {3 * 5 * 1024 * 1024, "Upload speed: 5120 KiB/s\n"},
    };
    for (const auto& [added, text] : cases) {
        task->bytes += added;
        nowMs += 3001;
        card.tick();
        EXPECT_EQ(card.statusText().text, text) << added;
    }
    // Nothing more in three seconds: the dashes come back.
    nowMs += 3001;
    card.tick();
    EXPECT_EQ(card.statusText().text, "--/-- KiB/s\n");
}

TEST_F(TaskCardTest, SpeedSamplesEveryThreeSecondsAndCatchesUpAfterAPause) {
    auto task = queued<FakeUpload>();
    UploadingTaskCard card(ws.get(), queue, task, clock());
    task->bytes = 3 * 4096;
    nowMs += 3000;
    card.tick();
    EXPECT_EQ(card.statusText().text, "--/-- KiB/s\n") << "three seconds are not yet past";
    nowMs += 1;
    card.tick();
    EXPECT_EQ(card.statusText().text, "Upload speed: 4 KiB/s\n");

    // Ten seconds later the first tick takes a sample of everything; the following ticks step
    // through the seconds left over, three at a time, finding nothing new.
    task->bytes += 3 * 8192;
    nowMs += 10000;
    card.tick();
    EXPECT_EQ(card.statusText().text, "Upload speed: 8 KiB/s\n");
    card.tick();
    EXPECT_EQ(card.statusText().text, "--/-- KiB/s\n");
    task->bytes += 3 * 2048;
    card.tick();
    EXPECT_EQ(card.statusText().text, "Upload speed: 2 KiB/s\n");
    // Caught up: the next step ends at 16000, after now (14001).
    task->bytes += 3 * 2048;
    card.tick();
    card.tick();
    EXPECT_EQ(card.statusText().text, "Upload speed: 2 KiB/s\n");
}

// ---- the kinds ----

TEST_F(TaskCardTest, UploadCardShowsTheFileNameAndKeepsItsUploaderAlive) {
    auto task = queued<FakeUpload>();
    UploadingTaskCard card(ws.get(), queue, task, clock());
    EXPECT_EQ(card.title(), "UPLOADING");
    EXPECT_EQ(card.icon(), "icons/import_export.webp");
    EXPECT_EQ(card.name(), "final cut.mp4");
    const TaskCardStatus status = card.statusText();
    EXPECT_FALSE(status.canMoveToFront);
    EXPECT_FALSE(status.showComplete);
    card.tick();
    card.tick();
    EXPECT_EQ(task->keepAlives, 2);
}

TEST_F(TaskCardTest, KindsWhoseTaskIsGoneOrOfAnotherKindShowNothing) {
    auto plain = queued<FakeTask>();
    Shared<FakeDownload> download = std::make_shared<FakeDownload>();
    download->info = DownloadInfo{"clip.mp4", 1, 2, false};
    std::vector<uniqptr<TaskCard>> cards;
    cards.push_back(std::make_unique<EncodingTaskCard>(ws.get(), queue, plain, clock()));
    cards.push_back(std::make_unique<UploadingTaskCard>(ws.get(), queue, plain, clock()));
    cards.push_back(std::make_unique<DownloadingTaskCard>(ws.get(), queue, download, clock()));
    download.reset();
    for (auto& card : cards) {
        EXPECT_EQ(card->title(), "");
        EXPECT_EQ(card->name(), "");
        const TaskCardStatus status = card->statusText();
        EXPECT_FALSE(status.canMoveToFront);
        EXPECT_FALSE(status.showComplete);
        EXPECT_EQ(status.text, "");
        card->open(*root);
        nowMs += 6000;
        card->tick();
        EXPECT_EQ(card->progress(), 0.0f);
    }
}

TEST_F(TaskCardTest, DownloadBeforeItsInformationIsUntitledAndLoading) {
    auto task = queued<FakeDownload>();
    DownloadingTaskCard card(ws.get(), queue, task, clock());
    EXPECT_EQ(card.title(), "");
    EXPECT_EQ(card.name(), "Loading...");
    EXPECT_EQ(card.statusText().text, "");
    EXPECT_EQ(card.icon(), "icons/download.webp");

    card.open(*root);
    task->info = DownloadInfo{"match.mkv", 0, 10 * MiB, true};
    // Title and name are read when the card opens, so the open window keeps them.
    card.tick();
    EXPECT_EQ(card.view()->textName->getText(), "Loading...");
    EXPECT_EQ(card.title(), "ZEMLINK.STREAMING");
    card.open(*root);
    EXPECT_EQ(card.view()->textName->getText(), "match.mkv");
    EXPECT_EQ(windowOf(card).titleText()->translationKey(), "ZEMLINK.STREAMING");
}

TEST_F(TaskCardTest, DownloadShowsMebibytesAndForcesCompletionForTheLastEight) {
    struct Case {
        u64 received;
        u64 total;
        bool complete;
        const char* amounts;
    };
    const Case cases[] = {
        {5 * MiB / 2, 20 * MiB, false, "2/20"},
        // 7.5 MiB left of 10 is already within the last eight.
        {5 * MiB / 2, 10 * MiB, true, "2/10"},
        {9 * MiB, 10 * MiB, true, "9/10"},
        {2 * MiB, 10 * MiB, false, "2/10"},  // exactly 8 MiB left
        {2 * MiB + 1, 10 * MiB, true, "2/10"},
        {11 * MiB, 10 * MiB, false, "11/10"},  // more than the total: the unsigned rest is huge
    };
    auto task = queued<FakeDownload>();
    DownloadingTaskCard card(ws.get(), queue, task, clock());
    card.open(*root);
    for (const Case& c : cases) {
        task->info = DownloadInfo{"match.mkv", c.received, c.total, false};
        task->current = TaskProgress{0.2f};
        const TaskCardStatus status = card.statusText();
        EXPECT_EQ(status.showComplete, c.complete) << c.received;
        EXPECT_FALSE(status.canMoveToFront);
        EXPECT_EQ(status.text,
                  fmt::format("{} MiB\n--/-- KiB/s\n\u00a7#44FF44;You can safely close this window.", c.amounts));
        card.tick();
        EXPECT_EQ(card.view()->progressLabel->getText(), c.complete ? "100.0%" : "20.0%");
    }
}

TEST_F(TaskCardTest, LiveStreamDownloadSaysItIsConnectedAndMeasuresItsSpeed) {
    auto task = queued<FakeDownload>();
    task->info = DownloadInfo{"Camera 2", 0, 0, true};
    DownloadingTaskCard card(ws.get(), queue, task, clock());
    EXPECT_EQ(card.title(), "ZEMLINK.STREAMING");
    task->info->received = 3 * 300 * 1024;
    nowMs += 3001;
    card.tick();
    EXPECT_EQ(card.statusText().text,
              "Connected to the live stream\n0/0 MiB\nDownload speed: 300 KiB/s\n"
              "\u00a7#44FF44;You can safely close this window.");

    task->info->isLiveStream = false;
    EXPECT_EQ(card.title(), "DOWNLOADING");
}

TEST_F(TaskCardTest, EncodingStatusShowsFramesSizeSpeedAndFrameRate) {
    auto task = queued<FakeEncoding>();
    task->name = "Highlights.mp4";
    task->total = 1500;
    EncodingTaskCard card(ws.get(), queue, task, clock());
    EXPECT_EQ(card.title(), "ENCODING");
    EXPECT_EQ(card.icon(), "icons/media_video.webp");
    EXPECT_EQ(card.name(), "Highlights.mp4");
    EXPECT_EQ(card.statusText().text, "Frames rendered: 0/1500\nFile size: 0 MiB\n--/-- KiB/s\nFPS: 0");

    // 127 frames in five seconds: 25.4, which a cut taken in double precision would show as 25.3.
    task->frames = 127;
    task->bytes = 7 * MiB + 5;
    task->toCloud = true;
    nowMs += 5001;
    card.tick();
    EXPECT_EQ(card.statusText().text,
              "Frames rendered: 127/1500\nFile size: 7 MiB\nUpload speed: 2389 KiB/s\nFPS: 25.4");

    task->frames = 127 + 3;
    nowMs += 5000;
    card.tick();
    EXPECT_FLOAT_EQ(card.fps(), 0.6f);
    EXPECT_TRUE(card.statusText().text.ends_with("FPS: 0.6"));
}

TEST_F(TaskCardTest, EncodingFrameRateCutsToOneDecimalAndWrapsWhenFramesGoDown) {
    auto task = queued<FakeEncoding>();
    EncodingTaskCard card(ws.get(), queue, task, clock());
    task->frames = 1000;
    nowMs += 5001;
    card.tick();
    EXPECT_FLOAT_EQ(card.fps(), 200.0f);
    // 126 frames less than before: the unsigned difference is close to 2^32.
    task->frames = 874;
    nowMs += 5000;
    card.tick();
    EXPECT_GT(card.fps(), 8.5e8f);
}

TEST_F(TaskCardTest, EncodingWithoutCloudKeepsDashesAndQueuedOneCanRunNext) {
    auto task = queued<FakeEncoding>();
    EncodingTaskCard card(ws.get(), queue, task, clock());
    card.open(*root);
    task->bytes = 50 * MiB;
    task->queued = true;
    nowMs += 3001;
    card.tick();
    EXPECT_NE(card.statusText().text.find("--/-- KiB/s\n"), std::string::npos);
    EXPECT_TRUE(card.view()->butMoveFront->isEnabled());
    EXPECT_EQ(task->keepAlives, 1);
    task->queued = false;
    card.tick();
    EXPECT_FALSE(card.view()->butMoveFront->isEnabled());
}

TEST_F(TaskCardTest, HiddenEncodingCardStoresProgressWhileOthersKeepTheirs) {
    auto encoding = queued<FakeEncoding>();
    auto upload = queued<FakeUpload>();
    EncodingTaskCard encodingCard(ws.get(), queue, encoding, clock());
    UploadingTaskCard uploadCard(ws.get(), queue, upload, clock());
    encodingCard.open(*root);
    uploadCard.open(*root);
    encoding->fraction = 0.5f;
    encoding->current = TaskProgress{0.4f};
    upload->current = TaskProgress{0.4f};
    encodingCard.tick();
    uploadCard.tick();
    // The encoder's own progress replaces the status's.
    EXPECT_EQ(encodingCard.progress(), 0.5f);
    EXPECT_EQ(encodingCard.view()->progressLabel->getText(), "50.0%");
    EXPECT_EQ(uploadCard.progress(), 0.4f);

    encodingCard.view()->butHide->click();
    uploadCard.view()->butHide->click();
    settle();
    encoding->fraction = 0.7f;
    upload->current = TaskProgress{0.9f};
    upload->bytes = 3 * 1024;
    nowMs += 3001;
    encodingCard.tick();
    uploadCard.tick();
    EXPECT_EQ(encodingCard.progress(), 0.7f);
    EXPECT_EQ(uploadCard.progress(), 0.4f);
    EXPECT_EQ(uploadCard.statusText().text, "Upload speed: 1 KiB/s\n") << "hidden cards keep sampling";
}

}  // namespace
