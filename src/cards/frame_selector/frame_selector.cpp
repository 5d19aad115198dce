#include "cards/frame_selector/frame_selector.h"

#include "cards/media_list/card_media_list.h"
#include "cards/media_list/media_list_params.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/loading_handler.h"
#include "gui/widgets/text.h"
#include "util/co/event_queue.h"
#include "workspace/media/media_type.h"
#include "workspace/workspace.h"

namespace {

constexpr std::string_view FrameSelectorLayout = "layouts/category/frame_selector.xml";

void loadClipOfMedia(Workspace& workspace, WatcherMaster& scope, MediaID id,
                     ResultFunction<FrameSelector::ClipResult> callback) {
    workspace::mediaLoadThen(workspace, scope, id,
                             [callback = std::move(callback)](AsyncResult<workspace::MediaAndClip> result) mutable {
                                 if (!result)
                                     callback(FrameSelector::ClipResult::error(result.errorText()));
                                 else
                                     callback(FrameSelector::ClipResult(std::move(result).get().clip));
                             });
}

}  // namespace

FrameSelector::FrameSelector(Workspace& workspace, FrameSelectorShell& shell, FrameSelectorParams params,
                             ClipLoader loader)
    : workspace_(workspace), shell_(shell), loader_(std::move(loader)), onResult_(std::move(params.onResult)) {
    if (!loader_) {
        loader_ = [&workspace](WatcherMaster& scope, MediaID id, ResultFunction<ClipResult> done) {
            loadClipOfMedia(workspace, scope, id, std::move(done));
        };
    }
    shell.arrangeForChoosing();
    gui::XmlLayout layout = gui::loadLayout(shell.bottomPanel(), FrameSelectorLayout);
    butCreateHere_ = layout.get<gui::Button>("but_create_here");
    butCreateHere_->setTranslation("STATIC_DRAWING.BEGIN_AT_THIS_MOMENT");
    textSelectMedia_ = layout.get<gui::Text>("text_select_media");
    butCreateHere_->setOnClick(watcherMaster_, [this] {
        if (clip_) submit();
    });

    CardMediaListParams listParams;
    listParams.mediaTypes = std::move(params.mediaTypes);
    listParams.fileTypes = {static_cast<u8>(media::FileType::video)};
    listParams.allowPreview = false;
    listCard_ = shell.makeListCard(std::move(listParams));
    if (listCard_) listCard_->setOnMediaSelect(watcherMaster_, [this](MediaID id) { selectMedia(id, 0.0f); });

    butCreateHere_->setEnabled(false);
    textSelectMedia_->setVisible(true);
    if (params.initialMedia) selectMedia(*params.initialMedia, params.startTime);
}

FrameSelector::~FrameSelector() {
    watcherMaster_.cancelAll();
    listCard_.reset();
    loading_.reset();
    shell_.categoryPanel().clearChildren();
    shell_.bottomPanel().clearChildren();
    onResult_ = nullptr;
    clip_.reset();
}

void FrameSelector::selectMedia(MediaID id, float startTime) {
    butCreateHere_->setEnabled(false);
    textSelectMedia_->setVisible(true);
    gui::LoadingOptions options;
    loading_ = gui::LoadingHandler::create(shell_.topWidget(), options);
    loadClip(id, [this, startTime](ClipResult result) { onLoaded(std::move(result), startTime); });
}

void FrameSelector::loadClip(MediaID id, ResultFunction<ClipResult> callback) {
    loader_(watcherMaster_, id, std::move(callback));
}

void FrameSelector::onLoaded(ClipResult result, float startTime) {
    if (!result) {
        gui::notifyOnError(shell_.topWidget(), result.errorText());
        loading_.reset();
        return;
    }
    loading_.reset();
    clip_ = std::move(result).get();
    if (!clip_) return;
    clip_->seekTime(startTime);
    if (clip_->kind() == clip::ClipKind::staticDrawing) {
        submit();
        return;
    }
    shell_.showClip(clip_);
    butCreateHere_->setEnabled(true);
    textSelectMedia_->setVisible(false);
    listCard_.reset();
}

void FrameSelector::submit() {
    if (!onResult_) return;
    workspace_.eventQueue()->post(watcherMaster_,
                                  [callback = std::move(onResult_), clip = clip_]() mutable { callback(clip); });
    onResult_ = nullptr;
}

gui::LayoutContract frameSelectorLayoutContract() {
    return {std::string(FrameSelectorLayout),
            {
                {"but_create_here", gui::WidgetType::Button},
                {"text_select_media", gui::WidgetType::Text},
            }};
}
