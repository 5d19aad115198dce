// From the tagging to the drawing categories: a tagged range as a new cut with a multi-frame
// drawing on it, or the current frame as a single-frame drawing.

#include "util/co/coro.h"

#include <any>

#include "app/categories/category_args.h"
#include "app/program.h"
#include "categories/tagging/drawing_entries.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/top_menu_slots.h"
#include "clip/clip.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "util/str/value_text.h"
#include "workspace/media/cut.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media/source_resolution.h"
#include "workspace/media_save.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {

std::string drawingCutName(float start, float end, std::string_view mediaName) {
    return fmt::format("[{}] {}", str::formatTimeRange(start, end, false), mediaName);
}

namespace {

void notifyNoActiveClip(gui::Root* root) {
    if (gui::Widget* top = root ? root->getTopWidget() : nullptr)
        gui::notify(*top, gui::NotificationTitle::INFO, "Active clip is not set");
}

// After the menu that asked has returned.
void switchToDrawing(app::Program& program, app::CategoryType type, app::DynamicDrawingOpenArgs args) {
    program.addTimer(
        program.watcherMaster(), [&program, type, args] { program.switchCategory(type, std::any(args)); }, 0);
}

}  // namespace

co::Task<void> TaggingEditorPimpl::actionGoToDynamicDrawing(float start, float end) {
    if (!clip_) {
        notifyNoActiveClip(root_);
        co_return;
    }
    if (end - start < MinDrawingRange) co_return;
    if (!tagging_->resolveMediaId(workspace_)) co_return;
    Shared<media::Media> shown = clip_->media();
    float offset = 0.0f;
    Shared<media::Media> file = resolveRawVideoFile(&workspace_.host(), shown, &offset);
    if (!file || file->type() != media::Type::file) co_return;
    Shared<media::Cut> cut = workspace::createCutMedia(workspace_, {});
    cut->setSource(std::static_pointer_cast<media::File>(file));
    cut->setCutBegin(start + offset);
    cut->setCutEnd(end + offset);
    cut->setName(drawingCutName(start, end, shown->name()));
    Shared<media::Directory> directory = shown->directory().lock();
    cut->setDirectory(directory ? directory : workspace_.currentDirectory());
    cut->markDirty();
    AsyncResult<> saved = co_await workspace::mediaSave(workspace_, watcherMaster_, cut, {});
    if (!saved) {
        // The cut would otherwise be left unnamed on disk with nothing said.
        if (gui::Widget* top = root_ ? root_->getTopWidget() : nullptr)
            gui::notify(*top, gui::NotificationTitle::ERROR, saved.errorText());
        co_return;
    }
    app::DynamicDrawingOpenArgs args;
    args.mediaId = cut->id();
    args.mode = 0;
    topMenu_->lastDrawingArgs = args;
    switchToDrawing(program_, app::CategoryType::dynamicDrawingMultiFrame, args);
}

void TaggingEditorPimpl::goToHybridDrawing() {
    if (!clip_) {
        notifyNoActiveClip(root_);
        return;
    }
    if (!tagging_->resolveMediaId(workspace_)) return;
    Shared<media::Media> shown = clip_->media();
    if (!shown) return;
    app::DynamicDrawingOpenArgs args;
    args.mediaId = shown->id();
    args.mode = 1;
    args.newSingleFrame = true;
    topMenu_->lastDrawingArgs = args;
    topMenu_->lastDrawingTime = clip_->currentTime();
    switchToDrawing(program_, app::CategoryType::dynamicDrawingSingleFrame, args);
}

}  // namespace categories::tagging
