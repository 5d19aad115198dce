#include "util/dialogs/dialog_session.h"

#include "util/dialogs/dialog_tool.h"
#include "util/log.h"

namespace {

constexpr u32 kPollMs = 50;

}  // namespace

DialogSession::DialogSession(DialogHost host, std::string_view kind) : host_(std::move(host)), kind_(kind) {}

DialogSession::~DialogSession() {
    stop_ = true;
    // The worker notices within one poll; a completion it was posting is posted first, and
    // destroying the scope below drops it.
    if (worker_.joinable()) worker_.join();
    if (started_) log::write(log::Debug, "Stopping {} dialog", kind_);
    // Kills the tool when it has not been reaped.
    process_.reset();
}

void DialogSession::open(Optional<std::vector<std::string>> command, Func<void(std::string path)> onAnswer) {
    // A session opened again from its answer: the worker has posted that answer and is ending.
    if (worker_.joinable()) worker_.join();
    onAnswer_ = std::move(onAnswer);

    wasFullscreen_ = host_.window.isFullscreen && host_.window.isFullscreen();
    if (wasFullscreen_ && host_.window.setFullscreen) host_.window.setFullscreen(false);

    process_.reset();
    if (command) {
        process_ = std::make_unique<ChildProcess>();
        if (!process_->start(*command)) process_.reset();
    } else {
        log::write(log::Warn, "No dialog tool found (zenity or kdialog)");
    }
    started_ = true;
    stop_ = false;
    worker_ = std::thread([this] { waitForTool(); });
}

void DialogSession::waitForTool() {
    while (!stop_) {
        // Without a process (no tool, or it could not start) the answer is empty at once.
        if (process_ && !process_->waitFinished(kPollMs)) continue;
        std::string path = process_ ? dialogOutputPath(process_->output()) : std::string();
        host_.events->post(watchers_, [this, path = std::move(path)]() mutable { complete(std::move(path)); });
        break;
    }
    stop_ = true;
}

void DialogSession::complete(std::string path) {
    if (host_.window.setFullscreen) host_.window.setFullscreen(wasFullscreen_);
    stop_ = true;
    // Moved out first: the answer may open the session again with a new one.
    Func<void(std::string)> onAnswer = std::move(onAnswer_);
    if (onAnswer) onAnswer(std::move(path));
}
