// The video the clip cutting category cuts: checked, loaded and shown, from the opening
// parameters or a pick in the media list. A cut plays its whole source video, starting with the
// cut's own span as the first range.

#include "app/program.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/video_player.h"
#include "categories/clip_cutting/clip_cutting_private.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/media_description.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/workspace.h"

namespace category {

namespace {

// Only videos and cuts of them: images, sound, missing files and the composed kinds are refused.
// A cut's row may carry no file type of its own: it is then judged by its source once loaded.
bool isCuttableVideo(const MediaDescription& description) {
    const bool video = description.m_file_type && *description.m_file_type == media::FileType::video;
    if (description.type == media::Type::file) return video;
    if (description.type == media::Type::cut) return video || !description.m_file_type;
    return false;
}

}  // namespace

void ClipCutting::P::startSelectMedia(MediaID id) {
    co::TaskRunner::spawn(workspace.taskRunner(), watchers, [](P& self, MediaID chosen) -> co::Task<void> {
        co_await self.selectMedia(chosen);
    }(*this, id));
}

co::Task<bool> ClipCutting::P::selectMedia(MediaID id) {
    MediaDescription description;
    if (!workspace::mediaGetDescription(workspace, id, description)) co_return false;
    if (workspace.isMediaInProcessing(id)) co_return false;
    if (!isCuttableVideo(description)) co_return false;
    workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace, id);
    if (!loaded || !loaded.get()) co_return false;
    // The stored file type may predate the file's removal: a missing file does nothing either.
    if (!loaded.get()->isAvailable()) co_return false;
    selectedMedia = loaded.get();
    if (selectedMedia->type() == media::Type::file) {
        sourceMedia = selectedMedia;
        selectedCut = nullptr;
        selectionIsCut = false;
        initialRange = initialRangeOf(start, end, false, 0.0f, 0.0f);
    } else {
        auto* cut = dynamic_cast<media::Cut*>(selectedMedia.get());
        if (!cut) co_return false;
        selectedCut = cut;
        selectionIsCut = true;
        initialRange = initialRangeOf(start, end, true, cut->cutBegin(), cut->cutEnd());
        sourceMedia = cut->submedia();
        if (!sourceMedia) co_return false;
    }
    co_return co_await processSelectedMedia();
}

co::Task<bool> ClipCutting::P::processSelectedMedia() {
    if (!sourceMedia || sourceMedia->type() != media::Type::file) co_return false;
    sourceWeak = sourceMedia;
    workspace::ClipCreateResult made = co_await workspace::clipCreate(workspace, sourceMedia);
    if (!made || !made.get()) co_return false;
    clip = made.get();
    videoPlayer->setClip(clip, false, true);
    program.setBottomPanelVisible(true);
    timelineArea.reset();
    timelineView.reset();
    createTimeline();
    buildTimelineView();
    rebuildRangeList();
    program.setSettingsPanel(true, true, ClipCuttingSettingsWidth);
    log::write(log::Info, "Clip cutting: showing media {} ({:.2f} s)", sourceMedia->id().value, clip->duration());
    co_return true;
}

}  // namespace category
