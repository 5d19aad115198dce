#pragma once
// TaskCard: the small floating window of one processing task (its name, status text, progress
// and the stop, move-to-front, hide, open-result and dismiss-error buttons). The task makes its
// card through ProcessingTask::createCard; the processing manager keeps the cards of a queue,
// opens them, ticks them three times a second and reads their last progress and icon. The kinds
// (encoding, uploading, downloading) supply title, name, icon and status text.

#include <string>
#include <string_view>

#include "gui/widget_handle.h"
#include "program/processing/processing_task.h"
#include "program/processing/task_queue.h"
#include "util/co/watcher.h"
#include "util/types.h"

class Workspace;

namespace gui {
class Button;
class Flow;
class ProgressBar;
class Root;
class Text;
class Widget;
}  // namespace gui

namespace workspace::processing {

// What a kind says about its task at one moment.
struct TaskCardStatus {
    bool canMoveToFront = false;
    // The progress bar shows 1.0 whatever the task reports.
    bool showComplete = false;
    std::string text;
};

class TaskCard {
public:
    TaskCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task);
    virtual ~TaskCard();
    TaskCard(const TaskCard&) = delete;
    TaskCard& operator=(const TaskCard&) = delete;

    // Refreshes the open window from the task's status; kinds call the base first.
    virtual void tick();
    // The task's display name.
    virtual std::string name() = 0;
    // The icon of the card's row in the processing manager.
    virtual std::string icon() { return "icons/cog.webp"; }
    // Localisation key of the window's title.
    virtual std::string_view title() = 0;
    virtual TaskCardStatus statusText() = 0;

    // Builds (or rebuilds) the card window in `root` with the current title and name.
    void open(gui::Root& root);
    // Stores p; with the window open, shows it on the bar and as "45.7%".
    void setProgress(float p);
    // The value last given to setProgress (0 at start).
    float progress() const { return progress_; }
    const Weak<ProcessingTask>& task() const { return task_; }
    bool isOpen() const { return !window_.expired(); }

protected:
    Workspace* workspace() const { return workspace_; }
    const Weak<TaskQueue>& queue() const { return queue_; }
    // Transfer-speed sampling shared by the kinds: every 3000 ms of the program clock the speed
    // becomes the bytes of the last three seconds divided by 3.
    void sampleSpeed(u64 bytes);
    u64 bytesPerSecond() const { return bytesPerSecond_; }
    // "<label>: <KiB/s>\n", or "--/-- KiB/s\n" while nothing was measured.
    std::string speedLine(std::string_view labelKey) const;

private:
    void buildWindow(gui::Widget& host, std::string_view titleKey);
    void stopTask(gui::Widget& host);

    Workspace* workspace_;
    Weak<TaskQueue> queue_;
    Weak<ProcessingTask> task_;
    gui::WidgetHandle window_;
    gui::Text* textName_ = nullptr;
    gui::Text* textStatus_ = nullptr;
    gui::ProgressBar* progressBar_ = nullptr;
    gui::Text* progressLabel_ = nullptr;
    gui::Button* butMoveFront_ = nullptr;
    gui::Flow* flowInProgress_ = nullptr;
    gui::Button* butOpenResult_ = nullptr;
    gui::Button* butDismissError_ = nullptr;
    u64 lastSampleTime_ = 0;
    u64 lastSampleBytes_ = 0;
    u64 bytesPerSecond_ = 0;
    float progress_ = 0;
    WatcherMaster watcherMaster_;
};

}  // namespace workspace::processing
