#pragma once
// The media list's import queue: paths chosen in the file selector or dropped onto the list are
// imported strictly one after another, with a pause between two imports so that the list can
// follow, and the end of the queue is announced once.

#include <deque>
#include <string>
#include <string_view>

#include "util/co/task.h"
#include "util/types.h"

class MediaImportQueue {
public:
    static constexpr u32 PauseMilliseconds = 100;

    // `importOne` imports one path (true when a media was made); `onFinished` runs each time the
    // queue has been worked off.
    MediaImportQueue(Func<co::Task<bool>(std::string)> importOne, Func<void()> onFinished,
                     u32 pauseMilliseconds = PauseMilliseconds);

    void append(std::string path) { paths_.push_back(std::move(path)); }
    bool importing() const { return importing_; }
    std::size_t pending() const { return paths_.size(); }

    // One run over the queue; a run started while another imports ends at once, since the
    // running one reaches the new paths. An import that throws is logged and the queue goes on.
    // Must be started under the owner's scope: the queue is used until the run ends.
    co::Task<void> run();

private:
    Func<co::Task<bool>(std::string)> importOne_;
    Func<void()> onFinished_;
    u32 pauseMilliseconds_;
    std::deque<std::string> paths_;
    bool importing_ = false;
};

// Dropped paths come from outside: only an existing regular file (symbolic links followed) may
// be queued.
bool isImportableDroppedPath(std::string_view path);
