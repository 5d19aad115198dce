#include "cards/media_list/media_list_jobs.h"

#include <chrono>

namespace {

i64 steadyMicroseconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

MediaListJobs::MediaListJobs() : clock_(steadyMicroseconds) {}

void MediaListJobs::dropListJobs() {
    cells_.clear();
    thumbnails_.clear();
}

MediaListJobs::FrameReport MediaListJobs::frameUpdate(Steps& steps) {
    FrameReport report;
    const i64 start = clock_();
    if (std::size_t pending = deferred_.size()) deferred_.process(static_cast<u32>(pending - 1));

    const bool previousBusy = cellQueueBusy_;
    const i64 deadline = start + CellBudgetMicroseconds;
    bool queueEmptied = false;
    for (;;) {
        // process(0) takes exactly one job; a job whose watcher is gone is dropped unrun.
        if (cells_.process(0) == 0) {
            queueEmptied = true;
            break;
        }
        ++report.cellJobs;
        if (clock_() > deadline) break;
    }
    cellQueueBusy_ = report.cellJobs > 0;

    // A rebuild already requested for this frame would drop the cells just revealed: the reveal
    // waits for the listing that rebuild makes.
    if (queueEmptied && report.cellJobs == 0 && previousBusy && revealPending_ && !rebuildRequested_) {
        revealPending_ = false;
        if (steps.reveal) steps.reveal(revealId_);
    }
    if (cells_.size() == 0 && steps.listReady) steps.listReady();

    for (u32 i = 0; i < ThumbnailJobsPerFrame; ++i) {
        if (thumbnails_.process(0) == 0) break;
        ++report.thumbnailJobs;
    }
    if (rebuildRequested_) {
        rebuildRequested_ = false;
        report.rebuilt = true;
        if (steps.rebuild) steps.rebuild();
    }
    if (steps.renderPreview) steps.renderPreview();
    report.microseconds = clock_() - start;
    return report;
}
