// The cut menu's choices on one result: a cut media of the event's range in the directory the
// output text names, optionally followed by the dynamic drawing category, or the hand-over of
// the range to the clip cutting category.

#include "app/categories/category_args.h"
#include "app/program.h"
#include "cards/encoding/render_request.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "categories/actions/actions_private.h"
#include "categories/actions/result_cut.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/loading_handler.h"
#include "gui/widgets/scroll_box.h"
#include "workspace/media/cut.h"
#include "workspace/media/media.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"

namespace category {

namespace {

// A name that neither a media row nor a media still waiting to be written has: two cuts made
// in a row must not share one.
std::string uniqueMediaName(Workspace& workspace, const std::string& base) {
    auto taken = [&](const std::string& name) {
        for (const LoadedMedia& loaded : workspace.loadedMedias())
            if (loaded.media && loaded.media->name() == name) return true;
        return workspace::mediaMakeUniqueName(workspace, name) != name;
    };
    if (!taken(base)) return base;
    for (u64 n = 1;; ++n) {
        std::string candidate = fmt::format("{} ({})", base, n);
        if (!taken(candidate)) return candidate;
    }
}

// The switch runs at the program's next turn: it destroys this category, which must not happen
// inside one of its own callbacks.
void switchLater(app::Program& program, app::CategoryType type, std::any args) {
    program.addTimer(
        program.watcherMaster(),
        [&program, type, args = std::move(args)]() mutable { program.switchCategory(type, std::move(args)); }, 0);
}

}  // namespace

void Actions::P::cutResult(const Weak<ActionResult>& weak, CutMode mode) {
    Shared<ActionResult> result = weak.lock();
    if (mode == CutMode::none || !result) return;
    auto id = workspace::mediaIdFromUuid(workspace, MediaUuid(result->mediaUuid));
    if (!id) return;
    const MediaID mediaId = *id;
    workspace::mediaLoadAsync(
        workspace, watchers, mediaId, [this, result, mode, mediaId](workspace::MediaLoadResult&& loaded) {
            if (!loaded) {
                gui::notifyOnError(*panel.listParent, loaded.errorText());
                return;
            }
            Shared<media::Media> media = loaded.get();
            if (media->type() != media::Type::file && media->type() != media::Type::cut) {
                gui::notify(*panel.flowResults, gui::NotificationTitle::ERROR,
                            gui::translatedText(*panel.flowResults, "ACTIONS.FILE_CUT_ONLY"));
                return;
            }
            workspace::clipCreateAsync(
                workspace, watchers, media, [this, result, mode, mediaId, media](workspace::ClipCreateResult&& made) {
                    if (!made) return;
                    const std::string name = resultCutName(gui::translatedText(*panel.flowResults, "ACTIONS.ACTION"),
                                                           *result, media->name());
                    if (markDone(doneResults, *result)) recolorResultCells();
                    if (mode == CutMode::switchToCutMode) {
                        category::ClipCuttingArgs args;
                        args.media = mediaId;
                        args.start = result->begin + result->shift;
                        args.end = result->end + result->shift;
                        args.name = name;
                        args.showMediaList = false;
                        // Holding the chip list keeps it while the other category shows.
                        args.onDone = [&program = program, keep = filters] {
                            (void)keep;
                            program.switchCategory(app::CategoryType::actions);
                        };
                        switchLater(program, app::CategoryType::clipCutting, std::move(args));
                        return;
                    }
                    Shared<media::Cut> cut = createResultCut(workspace, media, made.get()->duration(), *result,
                                                             outputDirectory(), uniqueMediaName(workspace, name));
                    if (!cut) return;
                    workspace::mediaSaveInBackground(workspace, cut);
                    lastCut = cut;
                    if (mode == CutMode::cutAndDraw) {
                        app::DynamicDrawingOpenArgs args;
                        args.mediaId = cut->id();
                        switchLater(program, app::CategoryType::dynamicDrawingMultiFrame, std::move(args));
                    } else if (mode == CutMode::cutAndRender) {
                        RenderRequest request;
                        request.addMedia({cut});
                        try {
                            openVideoEncoderWindow(workspace, encoderWindow, std::move(request));
                        } catch (const std::exception& error) {
                            gui::notifyOnError(*panel.listParent, error.what());
                        }
                    }
                });
        });
}

}  // namespace category
