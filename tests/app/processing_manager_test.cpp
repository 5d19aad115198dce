// The processing manager of one task queue: the queue button and its overall progress, the
// button's colours, the window and its rows, the cards it makes and opens, and the program
// keeping one manager per queue of the open workspace.

#include <gtest/gtest.h>

#include <cmath>

#include "app/processing/processing_manager.h"
#include "app/services/processing_texts.h"
#include "app_test_support.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/menu_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "processing_manager_support.h"
#include "util/color.h"
#include "util/programdata/program_data_file.h"

namespace {

using namespace processing_test;
using app::ProcessingManager;

constexpr const char* kManagerLayout = "layouts/processing_manager.xml";

Vec4f hex(std::string_view text) { return *Color::fromHex(text); }

class ProcessingManagerTest : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        shipFile("gui/color_themes/default.json");
        shipFile(kManagerLayout);
        shipFile("layouts/card/processing_task.xml");
        root->loadTheme();
        host = gui::makeChild<gui::Flow>(*root);
        host->setDirection(gui::FlowDirection::Right);
        restart();
    }

    void TearDown() override {
        manager.reset();
        queue.reset();
        MenuFixture::TearDown();
    }

    // A new queue and a new manager for it.
    void restart() {
        manager.reset();
        queue = std::make_shared<TaskQueue>("ENCODING");
        manager = std::make_unique<ProcessingManager>(*host, workspace.workspace, queue);
    }

    void shipFile(const std::string& path) {
        ProgramDataFile file;
        uniqdata<unsigned char> content = programDataReadFile(file, path);
        ASSERT_TRUE(content) << path;
        resources[path] = std::string(reinterpret_cast<const char*>(content.data()), content.size());
    }

    Shared<FakeTask> addTask(std::string name, TaskStatus status = TaskProgress{0}, bool opensCard = true) {
        auto task = std::make_shared<FakeTask>(std::move(name), std::move(status));
        task->opensCard = opensCard;
        queue->add(task);
        return task;
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) manager->tick();
    }

    // Runs what the widgets posted: clicks and close requests.
    void drain() {
        for (int i = 0; i < 3; ++i) root->tick();
    }

    gui::Button& rowButton(std::size_t index) {
        auto it = manager->rows().begin();
        std::advance(it, index);
        return static_cast<gui::Button&>(*it->button.lock());
    }
    std::string rowText(std::size_t index) { return rowButton(index).label().getText(); }

    gui::Window& managerWindow() { return static_cast<gui::Window&>(*manager->window()); }

    TestWorkspace workspace;
    Shared<gui::Flow> host;
    Shared<TaskQueue> queue;
    uniqptr<ProcessingManager> manager;
};

TEST_F(ProcessingManagerTest, ATaskAloneAtFortyPercentFillsTheBarAndItsRow) {
    Shared<FakeTask> task = addTask("Match 1", TaskProgress{0.4f});

    // First tick: the button, the window (opened by itself), the card (opened, as the task
    // asks), no row yet.
    tick();
    ASSERT_NE(manager->button(), nullptr);
    EXPECT_EQ(manager->button()->label().translationKey(), "${ENCODING}\u2026");
    EXPECT_EQ(manager->button()->dimensions, (Vec2f{150, 24}));
    ASSERT_NE(manager->window(), nullptr);
    EXPECT_EQ(managerWindow().dimensions, (Vec2f{250, 300}));
    ASSERT_EQ(manager->cards().size(), 1u);
    EXPECT_TRUE(manager->cards()[0]->isOpen());
    EXPECT_TRUE(manager->rows().empty());

    // Second tick: the card stores 0.4; the row is made, still with the progress of before.
    tick();
    EXPECT_EQ(manager->maxCards(), 1u);
    EXPECT_FLOAT_EQ(manager->progressBar()->getValue(), 0.4f);
    EXPECT_TRUE(manager->progressBar()->visible);
    EXPECT_EQ(manager->button()->backgroundColor(), root->getColor("black"));
    ASSERT_EQ(manager->rows().size(), 1u);
    EXPECT_EQ(rowText(0), "Match 1");

    // Third tick: the row shows the percentage in yellow and the name in white, with its bar.
    tick();
    EXPECT_EQ(rowText(0), "\u00a7#FFE000;40% \u00a7#FFFFFF;Match 1");
    EXPECT_EQ(rowButton(0).backgroundColor(), root->getColor("clickable"));
    ASSERT_NE(manager->rows().front().progressBar, nullptr);
    EXPECT_TRUE(manager->rows().front().progressBar->visible);
    EXPECT_FLOAT_EQ(manager->rows().front().progressBar->getValue(), 0.4f);
}

TEST_F(ProcessingManagerTest, TasksThatLeftTheQueueCountAsComplete) {
    Shared<FakeTask> first = addTask("A", TaskProgress{0.9f});
    Shared<FakeTask> second = addTask("B", TaskProgress{0.2f});
    Shared<FakeTask> third = addTask("C", TaskProgress{0.5f});
    tick(2);
    EXPECT_EQ(manager->maxCards(), 3u);
    EXPECT_NEAR(manager->progressBar()->getValue(), (0.9f + 0.2f + 0.5f) / 3, 1e-6);

    queue->remove(first.get());
    queue->remove(second.get());
    first.reset();
    second.reset();
    tick();
    EXPECT_EQ(manager->cards().size(), 1u);
    EXPECT_EQ(manager->maxCards(), 3u);
    EXPECT_NEAR(manager->progressBar()->getValue(), (2 + 0.5f) / 3, 1e-6);
    // The rows of the cards that went leave the window.
    ASSERT_EQ(manager->rows().size(), 1u);
    EXPECT_EQ(manager->rows().front().name, "C");
    EXPECT_EQ(static_cast<gui::Flow&>(*rowButton(0).parent.lock()).children.size(), 1u);
}

TEST_F(ProcessingManagerTest, AnEmptyQueueTakesButtonAndWindowAwayAndTheCountStartsAgain) {
    Shared<FakeTask> first = addTask("A", TaskProgress{0.5f});
    Shared<FakeTask> second = addTask("B", TaskProgress{0.5f});
    tick(2);
    ASSERT_EQ(host->children.size(), 1u);
    ASSERT_EQ(manager->maxCards(), 2u);

    queue->clear();
    tick();
    EXPECT_EQ(manager->button(), nullptr);
    EXPECT_TRUE(host->children.empty());
    EXPECT_EQ(manager->window(), nullptr);
    EXPECT_TRUE(manager->rows().empty());
    EXPECT_TRUE(manager->cards().empty());
    EXPECT_EQ(manager->maxCards(), 0u);

    // A new task starts over: the button and the window come back, one card is the whole count.
    Shared<FakeTask> third = addTask("C", TaskProgress{0.25f});
    tick(2);
    ASSERT_NE(manager->button(), nullptr);
    EXPECT_NE(manager->window(), nullptr);
    EXPECT_EQ(manager->maxCards(), 1u);
    EXPECT_FLOAT_EQ(manager->progressBar()->getValue(), 0.25f);
}

TEST_F(ProcessingManagerTest, TheButtonTakesItsColourFromTheTasksStates) {
    struct Case {
        const char* what;
        std::vector<TaskStatus> states;
        Vec4f background;
        bool barShown;
    };
    const Vec4f black = root->getColor("black");
    const Case cases[] = {
        {"running only", {TaskProgress{0.3f}, TaskProgress{0.6f}}, black, true},
        {"an error among running tasks", {TaskProgress{0.3f}, TaskError{"Disk full"}, TaskDone{}}, hex("841212"), true},
        {"done beside a running task", {TaskDone{}, TaskProgress{0.3f}}, hex("128442"), true},
        {"all done", {TaskDone{}, TaskDone{}}, hex("128442"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        std::vector<Shared<FakeTask>> tasks;
        for (const TaskStatus& state : c.states) tasks.push_back(addTask("T", state, false));
        tick(2);
        ASSERT_NE(manager->button(), nullptr);
        EXPECT_EQ(manager->button()->backgroundColor(), c.background);
        EXPECT_EQ(manager->progressBar()->visible, c.barShown);
    }
}

TEST_F(ProcessingManagerTest, RowsShowTheStateOfTheirTask) {
    struct Case {
        const char* what;
        float progress;  // what the card stores while the task runs
        TaskStatus finalState;
        std::string text;
        Vec4f background;
        bool barShown;
    };
    const Vec4f clickable = root->getColor("clickable");
    const Case cases[] = {
        {"a sliver of progress rounds to 0 %", 0.004f, TaskProgress{0.004f}, "\u00a7#FFE000;0% \u00a7#FFFFFF;Clip", clickable, true},
        {"a half rounds away from zero", 0.125f, TaskProgress{0.125f}, "\u00a7#FFE000;13% \u00a7#FFFFFF;Clip", clickable, true},
        {"no progress yet", 0.0f, TaskProgress{0.0f}, "Clip", clickable, false},
        {"done", 1.0f, TaskDone{}, "Clip", hex("128442"), false},
        {"failed", 0.5f, TaskError{"Disk full"}, "Clip", root->getColor("background_red"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        Shared<FakeTask> task = addTask("Clip", TaskProgress{c.progress});
        // The card is made and opened, then stores the progress; the row shows it a tick later.
        tick(3);
        task->state = c.finalState;
        tick();
        ASSERT_EQ(manager->rows().size(), 1u);
        EXPECT_EQ(rowText(0), c.text);
        EXPECT_EQ(rowButton(0).backgroundColor(), c.background);
        const gui::ProgressBar* bar = manager->rows().front().progressBar;
        EXPECT_EQ(bar != nullptr && bar->visible, c.barShown);
    }
}

TEST_F(ProcessingManagerTest, NewTasksGetTheirCardFirstAndTheirRowOnTheNextTick) {
    Shared<FakeTask> shown = addTask("Shown", TaskProgress{0.1f}, true);
    Shared<FakeTask> hidden = addTask("Hidden", TaskProgress{0.1f}, false);
    Shared<FakeTask> cardless = addTask("Cardless");
    cardless->hasCard = false;

    tick();
    ASSERT_EQ(manager->cards().size(), 2u);
    EXPECT_TRUE(manager->cards()[0]->isOpen());
    EXPECT_FALSE(manager->cards()[1]->isOpen()) << "the task asked for no card window";
    EXPECT_TRUE(manager->rows().empty());
    tick();
    ASSERT_EQ(manager->rows().size(), 2u);
    EXPECT_EQ(manager->rows().front().name, "Shown");
    EXPECT_EQ(manager->rows().back().name, "Hidden");
    EXPECT_EQ(shown->cardsMade, 1) << "one card per task";

    // A task joining later gets its card on the tick that sees it and its row on the next.
    Shared<FakeTask> late = addTask("Late");
    tick();
    EXPECT_EQ(manager->cards().size(), 3u);
    EXPECT_EQ(manager->rows().size(), 2u);
    tick();
    EXPECT_EQ(manager->rows().size(), 3u);

    // Clicking a row opens its card.
    rowButton(1).click();
    drain();
    EXPECT_TRUE(manager->cards()[1]->isOpen());
}

TEST_F(ProcessingManagerTest, OnlyTheCloseIconClosesTheWindowAndTheButtonReopensIt) {
    Shared<FakeTask> task = addTask("A", TaskProgress{0.5f}, false);
    tick(2);
    ASSERT_NE(manager->window(), nullptr);
    ASSERT_EQ(manager->rows().size(), 1u);

    key(gui::KeyEscape);
    drain();
    EXPECT_NE(manager->window(), nullptr) << "Escape only asks for a dismissal";
    EXPECT_EQ(manager->rows().size(), 1u);

    managerWindow().closeButton()->click();
    drain();
    EXPECT_EQ(manager->window(), nullptr);
    EXPECT_TRUE(manager->rows().empty());
    tick();
    EXPECT_TRUE(manager->rows().empty()) << "no rows without a window";

    // The queue button opens an empty window that the next tick fills.
    manager->button()->click();
    drain();
    ASSERT_NE(manager->window(), nullptr);
    EXPECT_TRUE(manager->rows().empty());
    tick();
    EXPECT_EQ(manager->rows().size(), 1u);

    // closeWindow, as the program calls it, does the same as the close icon.
    manager->closeWindow();
    EXPECT_EQ(manager->window(), nullptr);
    EXPECT_TRUE(manager->rows().empty());
    EXPECT_NE(manager->button(), nullptr);
}

TEST_F(ProcessingManagerTest, AWindowTakenAwayFromOutsideReopensWithFreshRows) {
    Shared<FakeTask> task = addTask("A", TaskProgress{0.5f}, false);
    tick(2);
    ASSERT_EQ(manager->rows().size(), 1u);
    manager->window()->removeFromParent();
    tick();
    manager->openWindow();
    tick();
    ASSERT_EQ(manager->rows().size(), 1u);
    EXPECT_NE(manager->rows().front().button.lock(), nullptr);
}

// The host emptied from outside between two ticks: the manager finds its button gone instead of
// using freed widgets, and the next tick puts a new one in place.
TEST_F(ProcessingManagerTest, AnEmptiedHostGetsItsButtonBackOnTheNextTick) {
    Shared<FakeTask> task = addTask("A", TaskProgress{0.5f});
    tick(2);
    ASSERT_NE(manager->button(), nullptr);
    host->clearChildren();
    EXPECT_EQ(manager->button(), nullptr);
    EXPECT_EQ(manager->progressBar(), nullptr);
    tick();
    ASSERT_NE(manager->button(), nullptr);
    ASSERT_EQ(host->children.size(), 1u);
    tick();
    EXPECT_FLOAT_EQ(manager->progressBar()->getValue(), 0.5f);
}

TEST_F(ProcessingManagerTest, AQueueThatIsGoneLeavesTheManagerAsItWas) {
    Shared<FakeTask> task = addTask("A", TaskProgress{0.5f}, false);
    tick(2);
    gui::Button* button = manager->button();
    const float value = manager->progressBar()->getValue();
    queue.reset();
    tick(2);
    EXPECT_EQ(manager->button(), button);
    EXPECT_EQ(manager->progressBar()->getValue(), value);
    EXPECT_EQ(manager->cards().size(), 1u);
}

TEST_F(ProcessingManagerTest, ALayoutWithoutTheTaskListFailsAndLeavesNoWindow) {
    resources[kManagerLayout] = R"(<layout><flow id="rows" direction="down"/></layout>)";
    Shared<FakeTask> task = addTask("A", TaskProgress{0.5f}, false);
    try {
        tick();
        FAIL() << "the missing element was not reported";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Cannot fetch element tasks");
    }
    EXPECT_EQ(manager->window(), nullptr);
    ASSERT_NE(manager->button(), nullptr);
    // Later ticks go on without a window.
    tick(2);
    EXPECT_TRUE(manager->rows().empty());
    EXPECT_EQ(manager->cards().size(), 1u);
}

TEST_F(ProcessingManagerTest, DestroyingTheManagerTakesItsWidgetsAndCardWindowsAway) {
    Shared<FakeTask> task = addTask("A", TaskProgress{0.5f}, true);
    tick(2);
    Weak<gui::Widget> window = manager->window();
    Weak<gui::Widget> cardWindow = manager->cards()[0]->window();
    ASSERT_FALSE(cardWindow.expired());
    manager.reset();
    EXPECT_TRUE(host->children.empty());
    EXPECT_TRUE(window.expired());
    EXPECT_TRUE(cardWindow.expired());
}

// ---- the program's managers ----

class ProgramProcessingManagersTest : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
    }

    // Runs program iterations until `ticks` more program ticks have passed (60 a second).
    void runTicks(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            apptest::fakeNowUs += 16'700;
            program->iterate();
        }
    }
};

TEST_F(ProgramProcessingManagersTest, AnOpenWorkspaceHasOneManagerPerQueueInTheCorner) {
    EXPECT_EQ(program->processingManagerCount(), 0u);
    const std::string path = makeWorkspaceDir("ws");
    run(program->openWorkspace(path, workspace::InitSettings{true, false, true}));
    ASSERT_NE(program->workspace(), nullptr);
    EXPECT_EQ(program->processingManagerCount(), 4u);

    gui::Widget& corner = *program->mainLayout().getElementById("right_corner");
    const std::size_t before = corner.children.size();
    auto task = std::make_shared<FakeTask>("Render", TaskProgress{0.5f});
    task->opensCard = false;
    program->workspace()->taskQueues().uploading->add(task);
    runTicks(25);
    ASSERT_EQ(corner.children.size(), before + 1) << "the uploading queue's button";
    auto& flow = static_cast<gui::Flow&>(*corner.children.back());
    auto& button = static_cast<gui::Button&>(*flow.children.front());
    EXPECT_EQ(button.label().translationKey(), "${UPLOADING}\u2026");

    gui::Root& root = *program->guiRoot();
    auto countWindows = [&root] {
        std::size_t windows = 0;
        for (const Shared<gui::Widget>& child : root.children)
            if (child->getType() == gui::WidgetType::Window) ++windows;
        return windows;
    };
    const std::size_t open = countWindows();
    EXPECT_GE(open, 1u);
    program->closeProcessingManagerWindows();
    EXPECT_EQ(countWindows(), open - 1);

    run(program->cleanupWorkspace(program->watcherMaster()));
    EXPECT_EQ(program->processingManagerCount(), 0u);
    EXPECT_EQ(corner.children.size(), before);
}

}  // namespace
