#include "cards/media_list/media_list_model.h"

#include "program/settings.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

MediaListModel::MediaListModel(Workspace& workspace, CardMediaListParams params)
    : workspace_(workspace), params_(std::move(params)) {
    filter_.withTaggingOnly = params_.onlyWithTagging;
}

int MediaListModel::sortMode() const {
    if (params_.sortMode) return *params_.sortMode;
    const Settings* settings = workspace_.host().programSettings();
    return settings ? static_cast<int>(settings->media_list_sort_mode) : 1;
}

int MediaListModel::directorySortMode() const {
    if (params_.directorySortMode) return *params_.directorySortMode;
    const Settings* settings = workspace_.host().programSettings();
    return settings ? static_cast<int>(settings->media_list_dir_sort_mode) : 1;
}

void MediaListModel::chooseSortMode(int mode) {
    params_.sortMode = std::nullopt;
    if (Settings* settings = workspace_.host().programSettings())
        settings->media_list_sort_mode = static_cast<SortMode>(mode);
}

void MediaListModel::chooseDirectorySortMode(int mode) {
    params_.directorySortMode = std::nullopt;
    if (Settings* settings = workspace_.host().programSettings())
        settings->media_list_dir_sort_mode = static_cast<SortMode>(mode);
}

Shared<media::Directory> MediaListModel::currentDirectory() const { return currentDirectory_.lock(); }

void MediaListModel::setCurrentDirectory(const Shared<media::Directory>& directory) {
    if (directory) currentDirectory_ = directory;
}

void MediaListModel::listMedia(bool refresh) {
    jobs_.dropListJobs();
    requestWatchers_.cancelAll();
    accepted_ = 0;
    // The filter reads the search text and kind choices as they are now, for the whole listing.
    entryFilter_.emplace(params_, filter_);
    MediaListing listing = listMediaEntries(workspace_, currentDirectory(), recursive.value, sortMode());
    if (!taggingTest_) {
        auto marks = std::make_shared<const std::unordered_set<i64>>(
            workspace::taggingMarksForMedia(workspace_, *listing.entries));
        listingTaggingTest_ = [marks](MediaID id) { return marks->contains(id.value); };
    }
    listing_ = std::move(listing);
    refresh_ = refresh;
    // One watcher for every job of the listing: they live and are dropped together.
    const Shared<Watcher> watcher = watchers_.makeWatcher();
    const u32 count = static_cast<u32>(listing_.entries->size());
    for (u32 index = 0; index < count; ++index) jobs_.cellQueue().post(watcher, [this, index] { runCellJob(index); });
}

void MediaListModel::runCellJob(u32 index) {
    // Jobs of an older listing were dropped before this one was posted. Held here, since the
    // cell sink may start the next listing.
    const Shared<const std::vector<MediaDescription>> list = listing_.entries;
    const MediaDescription& entry = (*list)[index];
    EntryVerdict verdict = entryFilter_->accepts(entry, taggingTest_ ? taggingTest_ : listingTaggingTest_);
    if (!verdict.accepted) return;
    ++accepted_;
    if (cellSink_) cellSink_(CellRequest{entry, verdict.hasTagging, listing_.grouping, refresh_});
}

MediaListJobs::FrameReport MediaListModel::frameUpdate(MediaListJobs::Steps& steps) {
    Func<void()> hostReady = std::move(steps.listReady);
    steps.listReady = [this, &hostReady] {
        if (hostReady) hostReady();
        onListReady.emit();
        onListReady.detachAll();
    };
    MediaListJobs::FrameReport report = jobs_.frameUpdate(steps);
    steps.listReady = std::move(hostReady);
    return report;
}
