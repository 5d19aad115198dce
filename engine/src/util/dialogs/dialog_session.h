#pragma once
// What runs while a native dialog is open, shared by the save and directory dialogs: the tool's
// process, the worker thread that waits for it in 50 ms polls, and the completion that the
// worker posts to the program's event queue. The completion is bound to the session's scope, so
// destroying the session before the program's frame runs it drops it. Main thread, apart from the
// worker.

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "util/co/watcher.h"
#include "util/dialogs/child_process.h"
#include "util/dialogs/dialog_host.h"
#include "util/optional.h"
#include "util/types.h"

class DialogSession {
public:
    // kind names the dialog in log lines ("save file", "select dir").
    DialogSession(DialogHost host, std::string_view kind);
    // Stops the worker, kills a tool still open and drops a completion not yet run; the owner's
    // callback never runs afterwards and the window keeps the state it has.
    ~DialogSession();
    DialogSession(const DialogSession&) = delete;
    DialogSession& operator=(const DialogSession&) = delete;

    // Switches a fullscreen window to windowed mode, starts the command (none: no dialog tool,
    // which answers with an empty path) and the worker. onAnswer receives the chosen path on the
    // main thread after the window has been given back its fullscreen state. A session may be
    // opened again from its own answer.
    void open(Optional<std::vector<std::string>> command, Func<void(std::string path)> onAnswer);

    const DialogHost& host() const { return host_; }

private:
    void waitForTool();
    void complete(std::string path);

    DialogHost host_;
    std::string kind_;
    Func<void(std::string)> onAnswer_;
    uniqptr<ChildProcess> process_;
    bool started_ = false;
    bool wasFullscreen_ = false;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    WatcherMaster watchers_;
};
