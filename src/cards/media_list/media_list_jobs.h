#pragma once
// The media list's per-frame work: the deferred, cell and thumbnail job queues and the frame
// update that works them off under a 16 ms budget, announces a finished list, reveals a media
// once its list is built and turns a requested rebuild into one rebuild per frame.

#include "util/co/event_queue.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class MediaListJobs {
public:
    static constexpr i64 CellBudgetMicroseconds = 16000;
    static constexpr u32 ThumbnailJobsPerFrame = 6;

    // What the frame update asks of the card, in the order it asks.
    struct Steps {
        Func<void(MediaID)> reveal;  // scroll to and select a media after its list was built
        Func<void()> listReady;      // the cell queue is empty
        Func<void()> rebuild;        // a rebuild was requested since the last frame
        Func<void()> renderPreview;  // the hover preview draws its pending frame
    };

    struct FrameReport {
        u32 cellJobs = 0;
        u32 thumbnailJobs = 0;
        bool rebuilt = false;
        i64 microseconds = 0;  // the update's length on the clock
    };

    MediaListJobs();

    // Microseconds on a monotonic clock; tests inject their own.
    void setClock(Func<i64()> clock) { clock_ = std::move(clock); }
    i64 now() const { return clock_(); }

    EventQueueImpl<>& deferredQueue() { return deferred_; }
    EventQueueImpl<>& cellQueue() { return cells_; }
    EventQueueImpl<>& thumbnailQueue() { return thumbnails_; }

    // Drops pending cell and thumbnail jobs (a rebuild's first step); deferred jobs stay.
    void dropListJobs();

    void requestRebuild() { rebuildRequested_ = true; }
    bool rebuildRequested() const { return rebuildRequested_; }
    void revealAfterListing(MediaID id) {
        revealId_ = id;
        revealPending_ = true;
    }
    bool revealPending() const { return revealPending_; }
    bool cellQueueBusy() const { return cellQueueBusy_; }

    FrameReport frameUpdate(Steps& steps);

private:
    mutable Func<i64()> clock_;
    EventQueueImpl<> deferred_;
    EventQueueImpl<> cells_;
    EventQueueImpl<> thumbnails_;
    bool cellQueueBusy_ = false;
    bool rebuildRequested_ = false;
    bool revealPending_ = false;
    MediaID revealId_{0};
};
