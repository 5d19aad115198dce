// The scene cuts of the match video: a run behind the processing popup that adds one cut cell of
// the tagging per reported cut, resuming where the previous run stopped.

#include "util/co/coro.h"

#include "app/program.h"
#include "cards/processing_progress/processing_progress.h"
#include "categories/tagging/autocut_rules.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "categories/tagging/top_menu_slots.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/loading_handler.h"
#include "util/co/task_runner.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {

void TaggingEditorPimpl::startAutoDetectCuts() {
    co::TaskRunner::spawn(workspace_.taskRunner(), watcherMaster_, actionAutoDetectCuts());
}

co::Task<void> TaggingEditorPimpl::actionAutoDetectCuts() {
    gui::Widget* top = root_ ? root_->getTopWidget() : nullptr;
    if (!tagging_->mediaUuid.isValid()) {
        if (top) gui::notify(*top, gui::NotificationTitle::ERROR, program_.translate("ERROR_RAW_VIDEO_FOOTAGE"));
        co_return;
    }
    const auto media = workspace::mediaIdFromUuid(workspace_, MediaUuid(tagging_->mediaUuid));
    if (!media.has_value()) co_return;
    AsyncResult<workspace::MediaAndClip> made = co_await workspace::clipCreateFromMediaID(workspace_, *media);
    top = root_ ? root_->getTopWidget() : nullptr;
    if (!made) {
        if (top) gui::notifyOnError(*top, made.errorText());
        co_return;
    }
    Shared<clip::Clip> clip = made.get().clip;
    const float fps = clip->fps();
    if (!top || fps <= 0.0f) co_return;
    // One undo step for the whole run: the cells it adds come back off together.
    beginChange();
    auto run = std::make_shared<AutocutRun>(fps);
    clip::ClipProcessorParams params;
    params.clip = clip;
    params.start = autocutStartFrame(tagging_->autocut.finishedAt, fps);
    params.onCut = [this, run](int frame, float, float motion) {
        run->report(tagging_->autocut, frame, motion);
        if (bottomBar_) bottomBar_->refresh();
        // Duplicates count too: the popup shows how many cuts were handled.
        if (topMenu_->cutDetection) topMenu_->cutDetection->addCut();
    };
    ProcessingProgressOptions options;
    options.title = "PROCESSING";
    options.throttle = 1;
    options.onFinished = [this, watcher = watcherMaster_.makeWatcher()](const clip::ClipProcessorResult& result) {
        if (!watcher->isValid()) return;
        if (result.error && root_)
            if (gui::Widget* anchor = root_->getTopWidget())
                gui::notify(*anchor, gui::NotificationTitle::ERROR, *result.error);
        // Not from inside the popup's own callback.
        post([this] { topMenu_->cutDetection.reset(); }, watcherMaster_.makeWatcher());
    };
    topMenu_->cutDetection.reset();
    topMenu_->cutDetection = std::make_unique<ProcessingProgress>(*top, std::move(params), std::move(options));
}

}  // namespace categories::tagging
