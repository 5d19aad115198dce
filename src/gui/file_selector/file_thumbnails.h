#pragma once
// The background thumbnails of the file selector's cells. Each file of a listing gets a ticket;
// the worker jobs take the tickets in posting order and ask the media thumbnail maker for a
// picture; the pictures come back through a queue that the GUI thread drains on every tick.
//
// Everything the jobs touch lives in a shared record, never in the cells: a picture is matched to
// its cell by the ticket's number when it is applied, so a late picture of an earlier listing is
// dropped instead of landing in a cell of another directory (or a destroyed one).

#include <atomic>
#include <deque>
#include <mutex>
#include <string>

#include "gui/file_selector/file_selector.h"
#include "util/co/event_queue.h"
#include "util/image/image.h"
#include "util/types.h"

namespace gui {

inline constexpr i32 FileThumbnailWidth = 256;

// Stands in for the media thumbnail maker until the video encoder exists: it makes no pixels, so
// every file keeps its icon.
void makeFileThumbnail(const std::string& path, ::Image& out, i32 targetWidth);

class FileThumbnails {
public:
    // Receives a finished picture on the GUI thread with the ticket it was made for.
    using Apply = Func<void(u64 ticket, const ::Image& picture)>;

    FileThumbnails(FileThumbnailMaker maker, WorkerPool* worker);
    // Stops the work; pictures still on their way are dropped.
    ~FileThumbnails();
    FileThumbnails(const FileThumbnails&) = delete;
    FileThumbnails& operator=(const FileThumbnails&) = delete;

    // Queues the file and posts one job for it; returns its ticket (never 0).
    u64 request(std::string path);
    // Applies the pictures that arrived; GUI thread, once per tick.
    void drain(Apply apply);
    // Drops the tickets no job has taken and waits (at most `timeoutMs`) for the jobs already
    // making a picture; then drops every picture not yet applied. A job still running after the
    // timeout cannot harm: its ticket is no longer wanted.
    void stop(u32 timeoutMs = 2000);

    // Jobs posted and not yet finished.
    u64 pendingJobs() const;

private:
    struct State;
    ::Shared<State> state_;
    WorkerPool* worker_;
};

}  // namespace gui
