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
#include "workspace/media_load.h"
#include "workspace/workspace.h"

namespace {

constexpr std::string_view FrameSelectorLayout = "layouts/category/frame_selector.xml";

}  // namespace

FrameSelector::FrameSelector(Workspace& workspace, FrameSelectorShell& shell, FrameSelectorParams params,
                             Loaders loaders)
    : workspace_(workspace), shell_(shell), loaders_(std::move(loaders)) {
    if (!loaders_.loadMedia) {
        loaders_.loadMedia = [&workspace](WatcherMaster& scope, MediaID id, ResultFunction<MediaResult> done) {
            workspace::mediaLoadAsync(workspace, scope, id, std::move(done));
        };
    }
    if (!loaders_.createClip) {
        loaders_.createClip = [&workspace](WatcherMaster& scope, Shared<media::Media> media,
                                           ResultFunction<ClipResult> done) {
            workspace::clipCreateAsync(
                workspace, scope, std::move(media),
                [done = std::move(done)](ClipResult&& created) mutable { done(std::move(created)); });
        };
    }
    shell.arrangeForChoosing();
    onFrame_ = std::move(params.onFrame);
    gui::XmlLayout layout = gui::loadLayout(shell.bottomPanel(), FrameSelectorLayout);
    confirmButton_ = layout.get<gui::Button>("but_create_here");
    confirmButton_->setTranslation("STATIC_DRAWING.BEGIN_AT_THIS_MOMENT");
    selectMediaText_ = layout.get<gui::Text>("text_select_media");
    confirmButton_->setOnClick(watchers_, [this] {
        if (clip_) submit();
    });

    CardMediaListParams listParams;
    listParams.mediaTypes = std::move(params.mediaTypes);
    listParams.fileTypes = {static_cast<u8>(media::FileType::video)};
    listParams.allowPreview = false;
    // The picker's card: no find-missing-files button, a shorter media popup.
    listParams.compact = true;
    mediaList_ = shell.makeListCard(std::move(listParams));
    if (mediaList_) mediaList_->setOnMediaSelect(watchers_, [this](MediaID id) { selectMedia(id, 0.0f); });

    confirmButton_->setEnabled(false);
    selectMediaText_->setVisible(true);
    if (params.initialMedia) selectMedia(*params.initialMedia, params.startTime);
}

FrameSelector::~FrameSelector() {
    mediaList_.reset();
    shell_.categoryPanel().clearChildren();
    shell_.bottomPanel().clearChildren();
    onFrame_ = nullptr;
    clip_.reset();
    // The card's teardown may have handed a new card back through a callback: it goes too.
    mediaList_.reset();
    // watchers_ goes last of all: pending loads drop their completions, and with them their
    // overlays.
}

void FrameSelector::selectMedia(MediaID id, float startTime) {
    confirmButton_->setEnabled(false);
    selectMediaText_->setVisible(true);
    gui::LoadingOptions options;
    Shared<gui::LoadingHandler> overlay = gui::LoadingHandler::create(shell_.topWidget(), options);
    // The completion owns the load's overlay: it lasts exactly as long as the load.
    loadClipAsync(id, [this, overlay, startTime](ClipResult result) { onClipReady(std::move(result), startTime); });
}

void FrameSelector::loadClipAsync(MediaID id, Func<void(ClipResult)> completion) {
    auto wrapper = [this, completion = std::move(completion)](MediaResult loaded) mutable {
        if (!loaded) {
            completion(ClipResult::error(loaded.errorText()));
            return;
        }
        loaders_.createClip(
            watchers_, std::move(loaded).get(),
            [completion = std::move(completion)](ClipResult created) mutable { completion(std::move(created)); });
    };
    loaders_.loadMedia(watchers_, id, std::move(wrapper));
}

void FrameSelector::onClipReady(ClipResult result, float startTime) {
    if (!result) {
        gui::notifyOnError(shell_.topWidget(), result.errorText());
        return;
    }
    clip_ = std::move(result).get();
    if (!clip_) return;
    clip_->seekTime(startTime);
    if (clip_->kind() == clip::ClipKind::staticDrawing) {
        submit();
        return;
    }
    shell_.showClip(clip_);
    confirmButton_->setEnabled(true);
    selectMediaText_->setVisible(false);
    mediaList_.reset();
}

void FrameSelector::submit() {
    if (!onFrame_) return;
    workspace_.eventQueue()->post(watchers_,
                                  [callback = std::move(onFrame_), clip = clip_]() mutable { callback(clip); });
    onFrame_ = nullptr;
}

gui::LayoutContract frameSelectorLayoutContract() {
    return {std::string(FrameSelectorLayout),
            {
                {"but_create_here", gui::WidgetType::Button},
                {"text_select_media", gui::WidgetType::Text},
            }};
}
