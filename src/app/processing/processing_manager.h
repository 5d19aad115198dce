#pragma once
// ProcessingManager: the view of one processing task queue of the open workspace. While the
// queue holds tasks it shows a button in the main window's corner (the translated queue name, a
// thin bar with the queue's overall progress, a colour and icon for the tasks' states) and a
// floating window with one row per task; it makes each task's card, opens it when the task asks
// for that, and ticks the cards. The program keeps one manager per queue and ticks them three
// times a second. Main thread only.

#include <list>
#include <string>
#include <vector>

#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"

class Workspace;

namespace gui {
class Button;
class Flow;
class ProgressBar;
class Widget;
}  // namespace gui

namespace workspace::processing {
class TaskCard;
class TaskQueue;
}  // namespace workspace::processing

namespace gui {
struct LayoutContract;
}  // namespace gui

namespace app {

class ProcessingManager {
public:
    using TaskCard = workspace::processing::TaskCard;
    using TaskQueue = workspace::processing::TaskQueue;

    // One row of the window: a task's card, by the name it had when the row was made.
    struct Row {
        Weak<TaskCard> card;
        std::string name;
        gui::WidgetHandle button;
        // Made the first time the row shows progress. A child of the row's button, used only
        // while the button is held, so it is alive whenever it is used.
        gui::ProgressBar* progressBar = nullptr;
    };

    // `host` receives the queue button; its root receives the card windows. Builds nothing yet.
    ProcessingManager(gui::Widget& host, Workspace& workspace, Weak<TaskQueue> queue);
    // Drops the cards, the button, the rows and the window.
    ~ProcessingManager();
    ProcessingManager(const ProcessingManager&) = delete;
    ProcessingManager& operator=(const ProcessingManager&) = delete;

    // The periodic update: drops the cards of tasks that are gone; with an empty queue takes the
    // button and the window away; otherwise builds and refreshes the button and the rows, ticks
    // the cards, makes the cards of new tasks and sets the overall progress.
    void tick();
    // Opens the window unless it is open. Raises the layout's "Cannot fetch element tasks" when
    // the layout lacks the list; the window is then closed again.
    void openWindow();
    // Drops the rows and closes the window.
    void closeWindow();

    // ---- state, for the program and tests ----

    const std::vector<Shared<TaskCard>>& cards() const { return cards_; }
    // The largest number of cards held at once since the queue was last seen empty.
    u32 maxCards() const { return maxCards_; }
    // Null while the queue shows no button.
    gui::Button* button() const { return button_.lock().get(); }
    gui::ProgressBar* progressBar() const { return progressBar_.lock().get(); }
    // The window while it is open.
    Shared<gui::Widget> window() const { return window_.lock(); }
    const std::list<Row>& rows() const { return rows_; }

private:
    void pruneCards();
    void buildButton(const TaskQueue& queue);
    void updateButton();
    void updateRows();
    void makeNewCards(TaskQueue& queue, u64 count);
    void updateOverallProgress();
    void appendRow(gui::Flow& list, const Shared<TaskCard>& card);
    void refreshRow(Row& row);
    void removeButton();
    void openCard(TaskCard& card);

    std::vector<Shared<TaskCard>> cards_;
    WatcherMaster watcherMaster_;
    Workspace* workspace_;
    Weak<TaskQueue> queue_;
    // The main layout's right corner: it lives with the main layout, and the program drops its
    // managers before its GUI root.
    gui::Widget* host_;
    // What the manager made in the host and in its window, held weakly: the tree may take them
    // away (an emptied host, a closed window) between two ticks.
    Weak<gui::Flow> buttonFlow_;
    Weak<gui::Button> button_;
    Weak<gui::ProgressBar> progressBar_;
    u32 maxCards_ = 0;
    gui::WidgetHandle window_;
    Weak<gui::Flow> tasksList_;
    std::list<Row> rows_;
};

// The widgets the processing manager's window fetches from its layout (gui/layout/layout_contract.h).
gui::LayoutContract processingManagerLayoutContract();

}  // namespace app
