#include "app/processing/processing_manager.h"

#include <algorithm>
#include <variant>

#include <fmt/format.h>

#include "app/processing/task_card.h"
#include "app/services/processing_texts.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/loading.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/window.h"
#include "program/processing/processing_task.h"
#include "program/processing/task_queue.h"
#include "util/color.h"

namespace app {

namespace {

using workspace::processing::ProcessingTask;
using workspace::processing::TaskDone;
using workspace::processing::TaskError;
using workspace::processing::TaskProgress;
using workspace::processing::TaskStatus;

constexpr float kIconScale = 0.6f;
constexpr Vec2f kQueueButtonSize{150, 24};
constexpr float kRowHeight = 40;
constexpr float kBarHeight = 4;
constexpr Vec3f kBarColour{0, 1, 0};
constexpr Vec2f kWindowSize{250, 300};
constexpr const char* kWarningIcon = "icons/markers/warning.webp";
constexpr const char* kErrorBackground = "841212";
constexpr const char* kDoneBackground = "128442";

Vec4f hexColour(std::string_view hex) { return Color::fromHex(hex).value_or(Vec4f{0, 0, 0, 1}); }

// A thin green bar along the bottom of `parent`, with the sweeping bar of an indicator inside
// it while the work goes on.
Shared<gui::ProgressBar> addBottomProgressBar(gui::Widget& parent) {
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(parent);
    flow->setAlignVert(gui::AlignVert::Bottom);
    Shared<gui::ProgressBar> bar = gui::makeChild<gui::ProgressBar>(*flow);
    bar->setWidthFromParent(0);
    bar->setDimensions({0, kBarHeight});
    bar->setValue(0);
    bar->setBorderEnabled(false);
    bar->setColor(kBarColour);
    Shared<gui::Loading> loading = gui::makeChild<gui::Loading>(*bar, false);
    loading->useBarAnimation();
    loading->setWidthFromParent(0);
    loading->setHeightFromParent(0);
    return bar;
}

}  // namespace

ProcessingManager::ProcessingManager(gui::Widget& host, Workspace& workspace, Weak<TaskQueue> queue)
    : workspace_(&workspace), queue_(std::move(queue)), host_(&host) {}

ProcessingManager::~ProcessingManager() {
    cards_.clear();
    removeButton();
    rows_.clear();
    window_.close();
    watcherMaster_.cancelAll();
}

void ProcessingManager::tick() {
    pruneCards();
    Shared<TaskQueue> queue = queue_.lock();
    if (!queue) return;
    const u64 count = queue->count();
    if (count == 0) {
        cards_.clear();
        removeButton();
        closeWindow();
        return;
    }
    buildButton(*queue);
    updateButton();
    updateRows();
    for (const Shared<TaskCard>& card : cards_) card->tick();
    makeNewCards(*queue, count);
    updateOverallProgress();
}

void ProcessingManager::pruneCards() {
    std::erase_if(cards_, [](const Shared<TaskCard>& card) { return card->task().expired(); });
}

void ProcessingManager::makeNewCards(TaskQueue& queue, u64 count) {
    for (u64 i = 0; i < count; ++i) {
        Shared<ProcessingTask> task = queue.at(i).lock();
        if (!task) continue;
        const bool hasCard = std::ranges::any_of(cards_, [&](const Shared<TaskCard>& card) { return card->task().lock() == task; });
        if (hasCard) continue;
        // A task without a card of its own gets neither card nor row.
        Shared<TaskCard> card = task->createCard(task, *workspace_, queue_);
        if (!card) continue;
        cards_.push_back(card);
        if (task->showsCard()) openCard(*card);
    }
}

void ProcessingManager::updateOverallProgress() {
    const u32 cardCount = static_cast<u32>(cards_.size());
    maxCards_ = std::max(maxCards_, cardCount);
    float sum = 0;
    for (const Shared<TaskCard>& card : cards_) sum += card->progress();
    if (Shared<gui::ProgressBar> bar = progressBar_.lock()) bar->setValue(overallProgress(maxCards_, cardCount, sum));
}

void ProcessingManager::openCard(TaskCard& card) {
    if (gui::Root* root = host_->root.get()) card.open(*root);
}

// ---- the queue button ----

void ProcessingManager::buildButton(const TaskQueue& queue) {
    if (!buttonFlow_.expired()) return;
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*host_);
    buttonFlow_ = flow;
    Shared<gui::Button> button = gui::makeChild<gui::Button>(*flow);
    button_ = button;
    button->setDimensions(kQueueButtonSize);
    button->setBackgroundColorRgb({0, 0, 0});
    button->setHeightFromParent(0);
    button->setBorderRadius(0);
    // The translated queue name and an ellipsis, following language changes.
    button->setTranslation(fmt::format("${{{}}}\u2026", queue.name()));
    button->setOnClick(watcherMaster_, [this] { openWindow(); });
    progressBar_ = addBottomProgressBar(*button);
    openWindow();
}

void ProcessingManager::updateButton() {
    Shared<gui::Button> button = button_.lock();
    Shared<gui::ProgressBar> bar = progressBar_.lock();
    if (!button || !bar) return;
    bool errorSeen = false;
    bool doneSeen = false;
    bool runningSeen = false;
    for (const Shared<TaskCard>& card : cards_) {
        Shared<ProcessingTask> task = card->task().lock();
        if (!task) continue;
        const TaskStatus status = task->status();
        if (std::holds_alternative<TaskError>(status)) errorSeen = true;
        else if (std::holds_alternative<TaskDone>(status)) doneSeen = true;
        else runningSeen = true;
    }
    // Set once a tick: clearing it first would lay the button out again on every tick.
    button->setIcon(errorSeen ? kWarningIcon : "", kIconScale);
    if (errorSeen) {
        button->setBackgroundColor(hexColour(kErrorBackground));
    } else if (doneSeen) {
        button->setBackgroundColor(hexColour(kDoneBackground));
    } else {
        button->setBackgroundColorName("black");
    }
    bar->setVisible(runningSeen);
}

void ProcessingManager::removeButton() {
    maxCards_ = 0;
    if (Shared<gui::Flow> flow = buttonFlow_.lock()) flow->removeFromParent();
    buttonFlow_.reset();
    button_.reset();
    progressBar_.reset();
}

// ---- the window and its rows ----

void ProcessingManager::openWindow() {
    if (!window_.expired()) return;
    gui::Widget* top = host_->getTopWidget();
    if (!top) return;
    // Rows of a window that the tree took away point at buttons that are gone: a new window
    // starts from an empty list, which the next tick fills.
    rows_.clear();
    gui::WindowParams params;
    params.title = "PROCESSING_TASKS_MANAGER";
    params.size = kWindowSize;
    params.resizable = false;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*top, std::move(params));
    // Only the close icon (true) closes the window; the dismissals of Escape or of a press
    // outside (false) leave it open.
    Shared<Watcher> alive = watcherMaster_.makeWatcher();
    window->setOnClose([this, alive](bool explicitClose) {
        if (!explicitClose || !alive->isValid()) return;
        closeWindow();
    });
    window_ = window;
    try {
        gui::XmlLayout layout = gui::loadLayout(*window->getContent(), "layouts/processing_manager.xml");
        tasksList_ = layout.get<gui::Flow>("tasks");
    } catch (...) {
        // A window without its list could not take rows: it does not stay open.
        tasksList_.reset();
        window_.close();
        throw;
    }
}

void ProcessingManager::closeWindow() {
    rows_.clear();
    tasksList_.reset();
    window_.close();
}

void ProcessingManager::updateRows() {
    Shared<gui::Flow> list = tasksList_.lock();
    if (window_.expired() || !list) return;
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (!it->card.expired()) {
            ++it;
            continue;
        }
        it->button.close();
        it = rows_.erase(it);
    }
    for (const Shared<TaskCard>& card : cards_) {
        const bool shown = std::ranges::any_of(rows_, [&](const Row& row) { return row.card.lock() == card; });
        if (!shown) appendRow(*list, card);
    }
    for (Row& row : rows_) refreshRow(row);
}

void ProcessingManager::appendRow(gui::Flow& list, const Shared<TaskCard>& card) {
    Row& row = rows_.emplace_back();
    row.card = card;
    Shared<gui::Button> button = gui::makeChild<gui::Button>(list);
    row.button = button;
    button->setDimensions({0, kRowHeight});
    button->setWidthFromParent(0);
    button->setBorderRadius(0);
    button->setIcon(card->icon(), kIconScale);
    button->setAlign(0);
    Weak<TaskCard> weakCard = card;
    button->setOnClick(watcherMaster_, [this, weakCard] {
        if (Shared<TaskCard> clicked = weakCard.lock()) openCard(*clicked);
    });
    row.name = card->name();
}

void ProcessingManager::refreshRow(Row& row) {
    Shared<TaskCard> card = row.card.lock();
    Shared<gui::Widget> widget = row.button.lock();
    if (!card || !widget) return;
    Shared<ProcessingTask> task = card->task().lock();
    if (!task) return;
    auto& button = static_cast<gui::Button&>(*widget);
    const float progress = card->progress();
    const TaskStatus status = task->status();
    const bool running = std::holds_alternative<TaskProgress>(status);
    if (progress > 0 && running) {
        if (!row.progressBar) row.progressBar = addBottomProgressBar(button).get();
        button.setText(runningRowText(progress, row.name));
        button.setBackgroundColorName("clickable");
        row.progressBar->setVisible(true);
        row.progressBar->setValue(progress);
        return;
    }
    button.setText(row.name);
    if (std::holds_alternative<TaskDone>(status)) button.setBackgroundColor(hexColour(kDoneBackground));
    else if (std::holds_alternative<TaskError>(status)) button.setBackgroundColorName("background_red");
    else button.setBackgroundColorName("clickable");
    if (row.progressBar) row.progressBar->setVisible(false);
}

gui::LayoutContract processingManagerLayoutContract() {
    return {"layouts/processing_manager.xml",
            {
                {"tasks", gui::WidgetType::Flow},
            }};
}

}  // namespace app
