// The media list card's actions on media: removing one media or the selection (asking first),
// showing a media's file in the desktop's file manager, rendering, burnt-in text, upload, the
// video editor and dynamic drawing categories, copies and the preview.

#include <fmt/format.h>

#include "cards/cloud/video_uploader_window.h"
#include "cards/encoding/burnout_text.h"
#include "cards/encoding/render_request.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/media_list/media_location.h"
#include "cards/statistics/report_from_template.h"
#include "clip/workspace_clip.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/open_url.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification.h"
#include "gui/widgets/loading_handler.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/media/media.h"
#include "workspace/media/source_resolution.h"
#include "workspace/media_duplicate.h"
#include "workspace/media_load.h"
#include "workspace/media_remove.h"
#include "workspace/media_rows.h"
#include "workspace/media_util.h"
#include "workspace/workspace.h"

namespace {

// The card's questions, error box and notices for a removal.
class CardRemovalUi final : public MediaRemovalUi {
public:
    explicit CardRemovalUi(CardMediaListPimpl& card) : card_(card) {}
    std::string translate(std::string_view key) override { return card_.translate(key); }
    std::string translatePlural(std::string_view key, u32 count) override { return card_.translatePlural(key, count); }
    co::Task<bool> askYesNo(std::string question) override {
        gui::MessageBoxYesNoParams params;
        params.title = gui::NotificationTitle::WARNING;
        params.text = question;
        co_return co_await gui::createMessageBoxYesNoCoro(card_.parent, *card_.workspace.taskRunner(), params);
    }
    void showError(std::string text) override {
        gui::createMessageBox(card_.parent, card_.widgetWatchers, gui::NotificationTitle::ERROR, text);
    }
    void notifyWarning(std::string text) override { gui::notify(card_.parent, gui::NotificationTitle::WARNING, text); }

private:
    CardMediaListPimpl& card_;
};

}  // namespace

MediaListOrganiseState::MediaListOrganiseState() = default;
MediaListOrganiseState::~MediaListOrganiseState() = default;

co::Task<void> CardMediaListPimpl::actionRemoveSingle(RemoveMethod method, MediaID id) {
    CardRemovalUi ui(*this);
    if (co_await media_list::removeSingleMedia(workspace, ui, method, id)) rebuildList(true);
}

co::Task<void> CardMediaListPimpl::actionRemoveSelected(RemoveMethod method) {
    CardRemovalUi ui(*this);
    media_list::SelectedItems items;
    for (const auto& cell : cells) {
        if (!cell->selected) continue;
        ++items.total;
        if (cell->kind == CellKind::directory && cell->directoryId) items.directories.push_back(*cell->directoryId);
        if (cell->kind == CellKind::media && cell->mediaId) items.media.push_back(*cell->mediaId);
    }
    if (!co_await ui.askYesNo(media_list::selectionQuestion(workspace, ui, method, items.media))) co_return;
    // Nothing that is about to go may stay open in the program's player.
    if (organise.hooks.releasePlayer) organise.hooks.releasePlayer();
    media_list::RemoveResult result = co_await media_list::removeSelectedItemsProcess(
        workspace, ui, method, std::move(items),
        [this](i64 directoryId) { return removeDirectory(workspace.findDirectory(directoryId)); });
    rebuildList(true);
    rebuildDirectoryTree();
    if (result.removed != result.total) ui.notifyWarning(media_list::partialRemovalNotice(ui, result));
}

co::Task<void> CardMediaListPimpl::actionShowDir(MediaID id) {
    workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace, id);
    if (!loaded) {
        gui::notifyOnError(parent, fmt::format("{}: {}", translate("ERROR"), loaded.errorText()));
        co_return;
    }
    Shared<media::Media> media = loaded.get();
    if (media->cloudConnected()) {
        gui::notify(parent, gui::NotificationTitle::ERROR, translate("MEDIA_LIST.FOOTAGE_IN_CLOUD"));
        co_return;
    }
    Shared<media::Media> file = resolveRawVideoFile(&workspace.host(), media, nullptr);
    if (!file) co_return;
    const std::string path = mediaFilePath(file.get());
    if (path.empty()) co_return;
    // The folder reaches the desktop as a percent-encoded file address, never through a shell.
    const std::string folder = mediaFolderOf(path);
    if (!gui::openLocalDirectory(folder)) log::write(log::Warn, "Cannot show the folder {}", folder);
}

co::Task<void> CardMediaListPimpl::actionRenderSingle(MediaID id) {
    workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace, id);
    if (!loaded) {
        gui::notifyOnError(parent, fmt::format("{}: {}", translate("ERROR"), loaded.errorText()));
        co_return;
    }
    RenderRequest request;
    request.addMedia({loaded.get()});
    request.openMediaList = true;
    openVideoEncoderWindow(workspace, organise.renderWindow, std::move(request));
}

co::Task<void> CardMediaListPimpl::actionRenderMultiple(std::vector<MediaID> ids) {
    AsyncResult<std::vector<Shared<media::Media>>> loaded = co_await media_util::loadMedias(workspace, std::move(ids));
    if (!loaded) {
        gui::notifyOnError(parent, fmt::format("{}: {}", translate("ERROR"), loaded.errorText()));
        co_return;
    }
    if (loaded.get().empty()) co_return;
    RenderRequest request;
    request.addMedia(loaded.get());
    request.openMediaList = true;
    openVideoEncoderWindow(workspace, organise.renderWindow, std::move(request));
}

co::Task<void> CardMediaListPimpl::actionBurnoutSettings(MediaID id) {
    workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace, id);
    if (!loaded) {
        gui::notifyOnError(parent, fmt::format("{}: {}", translate("ERROR"), loaded.errorText()));
        co_return;
    }
    Shared<media::Media> media = loaded.get();
    onMediaPreview.invoke(id);
    const BurnoutTextData initial = media->burnout() ? *media->burnout() : BurnoutTextData{};
    if (!organise.burnoutText) organise.burnoutText = std::make_unique<BurnoutText>(workspace);
    gui::Widget* top = parent.getTopWidget();
    organise.burnoutText->showSelector(
        top ? *top : parent, BurnoutSelectorOptions{true, true, false}, initial,
        [media](const BurnoutTextData& chosen) {
            media->setBurnout(chosen);
            media->markDirty();
        },
        [media] {
            media->setBurnout({});
            media->markDirty();
        },
        {});
}

co::Task<void> CardMediaListPimpl::actionCloudUpload(MediaID id) {
    workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace, id);
    if (!loaded) {
        gui::notifyOnError(parent, fmt::format("{}: {}", translate("ERROR"), loaded.errorText()));
        co_return;
    }
    openVideoUploaderWindow(workspace, {loaded.get()}, organise.uploaderWindow,
                            [this, watcher = widgetWatchers.makeWatcher()] {
                                if (watcher->isValid()) organise.uploaderWindow.reset();
                            });
}

co::Task<void> CardMediaListPimpl::actionAssemblingMode(MediaDescription description, std::set<MediaID> addressed) {
    if (co_await workspace::mediaNotifyBusy(workspace, description.id, false)) co_return;
    workspace::CategoryRequest request;
    request.kind = workspace::CategoryKind::assembling;
    request.tipEditor = true;
    if (addressed.size() == 1) {
        request.media = *addressed.begin();
        if (description.type == media::Type::assembling) {
            requestCategory(std::move(request));
            co_return;
        }
    } else {
        request.medias = selectedMediaIds();
    }
    organise.textPopup.reset();
    dialogs::PopupEditBox::Params params;
    params.maxLength = 300;
    params.title = "ENTER_NAME";
    params.text = translate("MONTAGE");
    organise.textPopup = std::make_unique<dialogs::PopupEditBox>(parent, std::move(params));
    organise.textPopup->onDone = [this, watcher = widgetWatchers.makeWatcher()] {
        if (watcher->isValid()) organise.textPopup.reset();
    };
    organise.textPopup->setOnSubmit(widgetWatchers, [this, request](std::string_view name) mutable {
        if (name.empty()) return;
        request.montageName = std::string(name);
        requestCategory(std::move(request));
    });
}

co::Task<void> CardMediaListPimpl::actionDynamicDrawingMode(MediaID id, CID entry) {
    if (co_await workspace::mediaNotifyBusy(workspace, id, false)) co_return;
    workspace::CategoryRequest request;
    request.kind = workspace::CategoryKind::dynamicDrawing;
    request.media = id;
    MediaDescription description;
    if (!workspace::mediaGetDescription(workspace, id, description)) co_return;
    if (entry == CID::createDynamicDrawingSingleFrame) {
        request.drawingMode = 1;
        request.newSingleFrame = true;
    } else if (entry != CID::goToDynamicDrawing && entry != CID::createDynamicDrawingMultiFrame) {
        co_return;
    }
    // Reusing a cloud analysis is offered once the analysis client exists; until then a
    // multi-frame drawing always starts empty.
    requestCategory(std::move(request));
}

namespace {

// The copy outlives the card: everything it needs is in its frame, and the card is reached only
// while its watcher says that it lives.
co::Task<void> copyMediaForCard(Workspace& workspace, MediaID id, CardMediaListPimpl* card, Shared<Watcher> cardAlive) {
    WatcherMaster copyScope;
    workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace, id);
    if (!loaded) {
        if (cardAlive->isValid()) gui::notifyOnError(card->parent, loaded.errorText());
        co_return;
    }
    workspace::MediaDuplicateResult copy = co_await workspace::mediaDuplicate(workspace, copyScope, loaded.get());
    if (!cardAlive->isValid()) co_return;
    if (!copy) {
        gui::notifyOnError(card->parent, copy.error().message);
        co_return;
    }
    card->rebuildList(true);
}

}  // namespace

co::Task<void> CardMediaListPimpl::actionCreateCopy(MediaID id) {
    // Not a coroutine itself: the card's state is read now, while the card surely lives.
    return copyMediaForCard(workspace, id, this, widgetWatchers.makeWatcher());
}

co::Task<void> CardMediaListPimpl::showPopupForMedia(MediaID id) {
    gui::LoadingOptions options;
    Shared<gui::LoadingHandler> loading;
    if (gui::Widget* top = parent.getTopWidget()) loading = gui::LoadingHandler::create(*top, options);
    AsyncResult<workspace::MediaAndClip> created = co_await workspace::clipCreateFromMediaID(workspace, id);
    loading.reset();
    if (!created) {
        gui::notifyOnError(parent, created.errorText());
        co_return;
    }
    if (organise.hooks.openPreviewPopup) organise.hooks.openPreviewPopup(created.get().media, created.get().clip);
}
