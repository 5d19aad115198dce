#pragma once
// The media list card's model without widgets: the current directory, the listing options and
// filter state, and the job queues. A reload lists the directory, posts one cell job per entry
// and lets the frame update run the entry filter for each; accepted entries reach the cell sink,
// which the card turns into cells. The card and the benchmarks drive the same model.

#include "cards/media_list/media_list_filter.h"
#include "cards/media_list/media_list_jobs.h"
#include "cards/media_list/media_list_params.h"
#include "cards/media_list/media_listing.h"
#include "util/co/watcher.h"
#include "util/signal.h"

class Workspace;
namespace media {
class Directory;
}

class MediaListModel {
public:
    // One accepted entry: the row, its tagging mark, the section grouping and the refresh flag.
    struct CellRequest {
        const MediaDescription& entry;
        bool hasTagging;
        bool grouping;
        bool refresh;
    };
    using CellSink = Func<void(const CellRequest&)>;

    MediaListModel(Workspace& workspace, CardMediaListParams params);

    Workspace& workspace() { return workspace_; }
    CardMediaListParams& params() { return params_; }
    MediaListFilterState& filter() { return filter_; }
    MediaListJobs& jobs() { return jobs_; }

    void setCellSink(CellSink sink) { cellSink_ = std::move(sink); }
    // Replaces the tagging test. By default each listing reads which of its media have a
    // tagging once, when it is made (workspace::taggingMarksForMedia).
    void setTaggingTest(Func<bool(MediaID)> test) { taggingTest_ = std::move(test); }

    Observable<bool> recursive;
    // The media order: the host's override until the user picks one, then the shared setting.
    int sortMode() const;
    int directorySortMode() const;
    // The user picked an order: the override is dropped and the setting takes it.
    void chooseSortMode(int mode);
    void chooseDirectorySortMode(int mode);

    Shared<media::Directory> currentDirectory() const;
    void setCurrentDirectory(const Shared<media::Directory>& directory);

    // Drops the pending jobs of the previous listing and cancels its requests, then lists the
    // current directory and posts one cell job per entry.
    void listMedia(bool refresh);
    // The scope of one listing's asynchronous requests (thumbnails, previews).
    WatcherMaster& requestWatchers() { return requestWatchers_; }

    // Runs every step of a frame; `onListReady` is emitted (then emptied) while no cell job is left.
    MediaListJobs::FrameReport frameUpdate(MediaListJobs::Steps& steps);
    Signal<> onListReady;
    // Cells accepted by the filter in the current listing.
    u32 acceptedCount() const { return accepted_; }

private:
    void runCellJob(u32 index);

    Workspace& workspace_;
    CardMediaListParams params_;
    MediaListFilterState filter_;
    MediaListJobs jobs_;
    Weak<media::Directory> currentDirectory_;
    CellSink cellSink_;
    Func<bool(MediaID)> taggingTest_;
    // The current listing's test when none was set.
    Func<bool(MediaID)> listingTaggingTest_;
    Optional<MediaEntryFilter> entryFilter_;
    // The listing whose cell jobs are queued, and the refresh flag it was made with.
    MediaListing listing_;
    bool refresh_ = false;
    u32 accepted_ = 0;
    WatcherMaster requestWatchers_;
    // Declared last, destroyed first: posted cell jobs stop here.
    WatcherMaster watchers_;
};
