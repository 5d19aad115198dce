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
class Window;
}  // namespace gui

namespace gui {
struct LayoutContract;
}  // namespace gui

namespace workspace::processing {

// What a kind says about its task at one moment.
struct TaskCardStatus {
    bool canMoveToFront = false;
    // The progress bar shows 1.0 whatever the task reports.
    bool showComplete = false;
    std::string text;
};

// The widgets of an open card window. They belong to the window's tree: valid only while the
// window exists.
struct TaskCardView {
    gui::Text* textName = nullptr;
    gui::Text* textStatus = nullptr;
    gui::ProgressBar* progressBar = nullptr;
    // Inside the progress bar: "45.7%".
    gui::Text* progressLabel = nullptr;
    gui::Button* butStop = nullptr;
    gui::Button* butMoveFront = nullptr;
    gui::Button* butHide = nullptr;
    // The controls shown while the task runs.
    gui::Flow* flowInProgress = nullptr;
    gui::Button* butOpenResult = nullptr;
    gui::Button* butDismissError = nullptr;
};

class TaskCard {
public:
    // Milliseconds of the program clock; the speed and frame-rate sampling read it.
    using Clock = Func<u64()>;

    // Without a clock the card reads getTicksMs.
    TaskCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task, Clock clock = {});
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

    // Builds (or rebuilds) the card window in `root` with the current title and name. Raises
    // std::bad_weak_ptr for a root that is not shared-owned and the layout's "Cannot fetch
    // element {}"; the card is then left closed.
    void open(gui::Root& root);
    // Stores p; with the window open, shows it on the bar and as "45.7%".
    void setProgress(float p);
    // The value last given to setProgress (0 at start).
    float progress() const { return progress_; }
    const Weak<ProcessingTask>& task() const { return task_; }
    bool isOpen() const { return !window_.expired(); }
    // The window's widgets; null while the window is closed.
    const TaskCardView* view() const { return isOpen() ? &view_ : nullptr; }
    // The card window while it exists.
    Shared<gui::Widget> window() const { return window_.lock(); }

protected:
    Workspace* workspace() const { return workspace_; }
    const Weak<TaskQueue>& queue() const { return queue_; }
    u64 nowMs() const;
    // The text of a localisation key in the program's language (the key itself without a workspace).
    std::string translate(std::string_view key) const;
    // The task seen through the interface its kind reads; empty when the task is gone or does
    // not offer that interface.
    template <class Readout>
    Shared<Readout> lockTaskAs() const {
        return std::dynamic_pointer_cast<Readout>(task_.lock());
    }

    // Transfer-speed sampling shared by the kinds: every 3000 ms of the program clock the speed
    // becomes the bytes of the last three seconds divided by 3.
    void sampleSpeed(u64 bytes);
    u64 bytesPerSecond() const { return bytesPerSecond_; }
    // "<label>: <KiB/s>\n", or "--/-- KiB/s\n" while nothing was measured.
    std::string speedLine(std::string_view labelKey) const;

private:
    void buildWindow(gui::Widget& host, std::string_view titleKey);
    void bindCallbacks(gui::Window& window, gui::Widget& host);
    void stopTask(gui::Widget& host);

    Workspace* workspace_;
    Weak<TaskQueue> queue_;
    Weak<ProcessingTask> task_;
    mutable Clock clock_;
    gui::WidgetHandle window_;
    TaskCardView view_;
    u64 lastSampleTime_ = 0;
    u64 lastSampleBytes_ = 0;
    u64 bytesPerSecond_ = 0;
    float progress_ = 0;
    // Declared last, destroyed first: no callback outlives the card.
    WatcherMaster watcherMaster_;
};

// The widgets a task card fetches from its layout (gui/layout/layout_contract.h).
gui::LayoutContract taskCardLayoutContract();

}  // namespace workspace::processing
