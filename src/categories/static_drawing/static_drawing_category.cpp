#include "categories/static_drawing/static_drawing_category.h"

#include <vector>

#include "app/categories/category_args.h"
#include "app/program.h"
#include "cards/frame_selector/frame_selector.h"
#include "categories/static_drawing/program_frame_selector_shell.h"
#include "clip/clip.h"
#include "util/co/event_queue.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "workspace/media/media.h"
#include "workspace/workspace.h"

namespace category {

const std::vector<int>& staticDrawingSourceTypes() {
    static const std::vector<int> types{5, 2, 3, 1, 4, 7, 6};
    return types;
}

StaticDrawing::StaticDrawing(app::Program& program, Workspace& workspace, Optional<MediaID> media)
    : Category(app::CategoryType::staticDrawing), p_(std::make_unique<P>(program, workspace)) {
    p_->openFrameSelector(media, {});
}

StaticDrawing::~StaticDrawing() = default;

StaticDrawing::P::P(app::Program& program_, Workspace& workspace_)
    : workspace(workspace_),
      program(program_),
      shell(std::make_unique<ProgramFrameSelectorShell>(program_, workspace_)) {}

StaticDrawing::P::~P() {
    frameSelector.reset();
    watcherMaster.cancelAll();
}

void StaticDrawing::P::openFrameSelector(Optional<MediaID> media, Optional<float> time) {
    frameSelector.reset();
    FrameSelectorParams params;
    params.mediaTypes = staticDrawingSourceTypes();
    params.initialMedia = media;
    params.startTime = time.value_or(0.0f);
    params.onFrame = [this](Shared<clip::Clip> clip) { onFrameChosen(clip); };
    frameSelector = std::make_unique<FrameSelector>(workspace, *shell, std::move(params));
}

void StaticDrawing::P::onFrameChosen(const Shared<clip::Clip>& clip) {
    // Runs from the selector's posted result, never inside its button: the selector may go.
    frameSelector.reset();
    if (!clip) return;
    if (clip->kind() != clip::ClipKind::staticDrawing) {
        if (Shared<media::Media> media = clip->media()) originMedia = media->id();
        originTime = clip->currentTime();
    }
    shell->videoPlayer().setPaused(true);
    if (onFrameReady) {
        onFrameReady(clip);
        return;
    }
    log::write(log::Info, "Static drawing: no drawing card to open on the chosen frame");
    onClose(nullptr, false);
}

void StaticDrawing::P::onClose(Shared<media::Media> saved, bool showInMediaList) {
    // On the task runner, not the workspace's queue: the program flushes that queue when it
    // switches category, and a close must not run once the user has left.
    workspace.taskRunner()->impl().eventQueue.post(watcherMaster, [this, saved = std::move(saved), showInMediaList] {
        frameSelector.reset();
        if (gui::Widget* panel = program.categoryPanel()) panel->clearChildren();
        if (showInMediaList && saved) {
            MediaListArgs args;
            args.revealMedia = saved->id();
            program.switchCategory(app::CategoryType::mediaList, std::move(args));
            return;
        }
        openFrameSelector(originMedia, originTime);
    });
}

}  // namespace category
