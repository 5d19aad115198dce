#include "app/processing/task_card.h"

#include <variant>

#include <fmt/format.h>

#include "app/services/processing_texts.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/loading.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/co/event_queue.h"
#include "util/log.h"
#include "util/ticks.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace workspace::processing {

namespace {

constexpr std::string_view kLayoutPath = "layouts/card/processing_task.xml";
constexpr Vec2f kWindowSize{300.0f, 160.0f};
// The window layer's wait cursor.
constexpr u8 kWaitCursor = 2;
constexpr u64 kSpeedSampleMs = 3000;

// Holds the wait cursor on the platform window that shows the widget, when it has one.
Shared<void> holdWaitCursor(gui::Widget& widget) {
    gui::PhysicalWindow* window = widget.getPhysicalWindow();
    gui::NativeWindow* native = window ? window->nativeWindow() : nullptr;
    return native ? native->holdCursor(kWaitCursor) : Shared<void>{};
}

}  // namespace

TaskCard::TaskCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task, Clock clock)
    : workspace_(workspace), queue_(std::move(queue)), task_(std::move(task)), clock_(std::move(clock)) {
    lastSampleTime_ = nowMs();
}

TaskCard::~TaskCard() { window_.close(); }

u64 TaskCard::nowMs() const { return clock_ ? clock_() : getTicksMs(); }

std::string TaskCard::translate(std::string_view key) const {
    return workspace_ ? workspace_->host().translate(key) : std::string(key);
}

void TaskCard::open(gui::Root& root) {
    buildWindow(root, title());
    view_.textName->setText(name());
}

void TaskCard::buildWindow(gui::Widget& host, std::string_view titleKey) {
    window_.close();
    view_ = {};
    Shared<gui::Widget> hostRef = host.shared_from_this();

    gui::WindowParams params;
    params.title = std::string(titleKey);
    params.size = kWindowSize;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*hostRef, std::move(params));
    window_ = window;

    TaskCardView view;
    try {
        gui::XmlLayout layout = gui::loadLayout(*window->getContent(), kLayoutPath);
        view.textName = layout.get<gui::Text>("text_name").get();
        view.textStatus = layout.get<gui::Text>("text_status").get();
        view.progressBar = layout.get<gui::ProgressBar>("progress_bar").get();
        view.butStop = layout.get<gui::Button>("but_stop_processing").get();
        view.butMoveFront = layout.get<gui::Button>("but_move_front").get();
        view.butHide = layout.get<gui::Button>("but_hide_window").get();
        view.flowInProgress = layout.get<gui::Flow>("flow_in_progress").get();
        view.butOpenResult = layout.get<gui::Button>("but_open_result").get();
        view.butDismissError = layout.get<gui::Button>("but_dismiss_error").get();
    } catch (...) {
        // A window without its elements would be ticked through null widgets: it goes.
        window_.close();
        throw;
    }

    Shared<gui::Loading> loading = gui::makeChild<gui::Loading>(*view.progressBar, false);
    loading->setDimensions({0.0f, 4.0f});
    loading->setWidthFromParent(0.0f);
    Shared<gui::Text> label = gui::makeChild<gui::Text>(*view.progressBar);
    label->setPosition({8.0f, 3.0f});
    label->setPtSize(12).setFont("thick").setShadow(true, std::nullopt, 1.0f);
    view.progressLabel = label.get();
    view_ = view;

    bindCallbacks(*window, *hostRef);
}

void TaskCard::bindCallbacks(gui::Window& window, gui::Widget& host) {
    // The title bar's close hides the card; a press outside or Escape (reported as a dismissal)
    // leaves it open, as the user works beside it.
    window.setOnClose([watcher = watcherMaster_.makeWatcher(), this](bool explicitClose) {
        if (explicitClose && watcher->isValid()) window_.close();
    });
    view_.butHide->setOnClick(watcherMaster_, [this] { window_.close(); });

    view_.butStop->setOnClick(watcherMaster_, [this, weakHost = host.weak_from_this()] {
        if (Shared<gui::Widget> hostRef = weakHost.lock()) stopTask(*hostRef);
        else window_.close();
    });

    view_.butMoveFront->setOnClick(watcherMaster_, [task = task_, queue = queue_] {
        Shared<ProcessingTask> taskRef = task.lock();
        Shared<TaskQueue> queueRef = queue.lock();
        if (taskRef && queueRef) queueRef->moveToFront(taskRef.get());
    });

    view_.butOpenResult->setOnClick(watcherMaster_, [task = task_] {
        Shared<ProcessingTask> taskRef = task.lock();
        if (taskRef && taskRef->canOpenResult()) taskRef->openResult();
    });

    view_.butDismissError->setOnClick(watcherMaster_, [this] {
        Shared<ProcessingTask> taskRef = task_.lock();
        if (!taskRef) return;
        log::write(log::Trace, "Dismiss error");
        taskRef->dismissError();
    });
}

void TaskCard::tick() {
    if (window_.expired()) return;
    const TaskCardStatus status = statusText();
    view_.butMoveFront->setEnabled(status.canMoveToFront);

    Shared<ProcessingTask> task = task_.lock();
    if (!task) return;
    const TaskStatus current = task->status();
    if (const auto* running = std::get_if<TaskProgress>(&current)) {
        view_.textStatus->setText(status.text);
        setProgress(status.showComplete ? 1.0f : running->fraction);
    } else if (std::holds_alternative<TaskDone>(current)) {
        // Done without a result: the task leaves its queue, the card keeps its last face.
        if (!task->canOpenResult()) return;
        view_.textStatus->setText("");
        view_.flowInProgress->setVisible(false);
        view_.progressBar->setVisible(false);
        view_.butOpenResult->setVisible(true);
    } else {
        view_.textStatus->setText(std::get<TaskError>(current).message);
        view_.flowInProgress->setVisible(false);
        view_.progressBar->setVisible(false);
        view_.butDismissError->setVisible(true);
    }
}

void TaskCard::setProgress(float p) {
    progress_ = p;
    if (window_.expired()) return;
    view_.progressBar->setValue(p);
    view_.progressLabel->setText(app::cardPercentText(p));
}

void TaskCard::stopTask(gui::Widget& host) {
    // The removal runs later on the workspace's queue, outside the click. The job holds the host
    // weakly: a host that went meanwhile gets no cursor, and the task is stopped all the same.
    if (workspace_) {
        workspace_->eventQueue()->post([weakHost = host.weak_from_this(), task = task_, queue = queue_] {
            Shared<void> waitCursor;
            if (Shared<gui::Widget> hostRef = weakHost.lock()) waitCursor = holdWaitCursor(*hostRef);
            Shared<ProcessingTask> taskRef = task.lock();
            Shared<TaskQueue> queueRef = queue.lock();
            if (taskRef && queueRef) queueRef->remove(taskRef.get());
        });
    }
    window_.close();
}

void TaskCard::sampleSpeed(u64 bytes) {
    if (lastSampleTime_ + kSpeedSampleMs >= nowMs()) return;
    // Steps of exactly three seconds: after a long pause the following ticks catch up.
    lastSampleTime_ += kSpeedSampleMs;
    bytesPerSecond_ = (bytes - lastSampleBytes_) / 3;
    lastSampleBytes_ = bytes;
}

std::string TaskCard::speedLine(std::string_view labelKey) const {
    if (bytesPerSecond_ == 0) return "--/-- KiB/s\n";
    return fmt::format("{}: {} KiB/s\n", translate(labelKey), static_cast<u32>(bytesPerSecond_) >> 10);
}

gui::LayoutContract taskCardLayoutContract() {
    return {std::string(kLayoutPath),
            {
                {"text_name", gui::WidgetType::Text},
                {"text_status", gui::WidgetType::Text},
                {"progress_bar", gui::WidgetType::ProgressBar},
                {"but_stop_processing", gui::WidgetType::Button},
                {"but_move_front", gui::WidgetType::Button},
                {"but_hide_window", gui::WidgetType::Button},
                {"flow_in_progress", gui::WidgetType::Flow},
                {"but_open_result", gui::WidgetType::Button},
                {"but_dismiss_error", gui::WidgetType::Button},
            }};
}

}  // namespace workspace::processing
