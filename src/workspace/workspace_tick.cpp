#include "util/co/task_runner.h"
#include "workspace/host.h"
#include "workspace/media/media.h"
#include "workspace/media_save.h"
#include "workspace/stand_ins/analysis_cache.h"
#include "clip/clip.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

namespace {

// The slow pass runs every this many ticks; an object held by nothing but its cache is
// released once its idle count exceeds kMaxIdlePasses.
constexpr u32 kSlowPassTicks = 30;
constexpr u32 kMaxIdlePasses = 5;
constexpr u32 kAnalysisRefreshPeriod = 18000;
constexpr u32 kAnalysisRefreshPhase = 100;

}  // namespace

void Workspace::tick() {
    ++frameCounter_;
    for (const Shared<StreamingVideo>& stream : streamingVideos_) stream->update();

    if (frameCounter_ % kSlowPassTicks == 0) {
        for (const Weak<clip::Clip>& weak : clips_) {
            if (Shared<clip::Clip> clip = weak.lock()) clip->update();
        }

        for (const Weak<workspace::processing::TaskQueue>& weak : taskQueues_.all) {
            Shared<workspace::processing::TaskQueue> queue = weak.lock();
            if (!queue) continue;
            queue->removeFinished();
            for (u64 i = 0; i < queue->count(); ++i) {
                Shared<workspace::processing::ProcessingTask> task = queue->at(i).lock();
                if (!task || task->status().index() == 0) continue;
                if (!task->completionAnnounced.exchange(true)) host_->playSound(workspace::kRenderFinishedSound);
            }
        }

        for (std::size_t i = 0; i < loadedMedias_.size();) {
            LoadedMedia& entry = loadedMedias_[i];
            if (entry.media && entry.media.use_count() == 1) {
                if (++entry.idlePasses > kMaxIdlePasses) {
                    Shared<media::Media> media = std::move(entry.media);
                    loadedMedias_.erase(loadedMedias_.begin() + static_cast<std::ptrdiff_t>(i));
                    workspace::mediaSaveAsync(*this, watchers_, std::move(media), media::FillJSONParams{},
                                              [](AsyncResult<>) {});
                    continue;
                }
            } else {
                entry.idlePasses = 0;
            }
            ++i;
        }

        for (std::size_t i = 0; i < openTaggings_.size();) {
            OpenTagging& entry = openTaggings_[i];
            if (entry.tagging && entry.tagging.use_count() == 1) {
                if (++entry.idlePasses > kMaxIdlePasses) {
                    if (entry.tagging->changeCounter != 0) workspace::taggingSave(*this, *entry.tagging);
                    openTaggings_.erase(openTaggings_.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
            } else {
                entry.idlePasses = 0;
            }
            ++i;
        }
    }

    if (!host_->isHeadless() && host_->analysisOptionsEnabled() && cloudConnection_->isLoggedIn() &&
        frameCounter_ % kAnalysisRefreshPeriod == kAnalysisRefreshPhase)
        analysisCache_->refreshIfLoggedIn();

    taskRunner_->poll();
    // Callbacks posted while these run wait for the next tick.
    runQueuedCallbacks();
}
