// The wizard's ways to a media: a pick in its list card and the select-media dialog of the
// create step's "use an imported video".

#include "app/program.h"
#include "cards/media_list/card_media_list.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/pickers/select_media_dialog.h"
#include "categories/wizard/wizard_private.h"
#include "gui/widgets/loading_handler.h"
#include "util/co/coro.h"
#include "util/co/event_queue.h"
#include "util/co/task_runner.h"
#include "workspace/category_request.h"
#include "workspace/media/media_type.h"
#include "workspace/media_description.h"
#include "workspace/media_load.h"
#include "workspace/workspace.h"

namespace category {

namespace {

// The category request that opens a project media in its editor; none for the kinds the
// program's home takes.
Optional<workspace::CategoryRequest> editorRequestFor(media::Type type, MediaID id) {
    workspace::CategoryRequest request;
    request.media = id;
    switch (type) {
        case media::Type::dynamic_drawing: request.kind = workspace::CategoryKind::dynamicDrawing; break;
        case media::Type::player_layout: request.kind = workspace::CategoryKind::playerLayout; break;
        case media::Type::assembling: request.kind = workspace::CategoryKind::assembling; break;
        case media::Type::static_drawing: request.kind = workspace::CategoryKind::staticDrawing; break;
        case media::Type::tactical_board: request.kind = workspace::CategoryKind::tacticalBoard; break;
        default: return {};
    }
    return request;
}

}  // namespace

void Wizard::P::onListMediaSelect(MediaID id) {
    MediaDescription description;
    if (!workspace::mediaGetDescription(workspace, id, description)) return;
    // Files and cuts are browsed, not opened: the card shows their popup.
    if (description.type == media::Type::file || description.type == media::Type::cut) {
        if (listCard) listCard->pimpl().spawnAction(listCard->pimpl().showPopupForMedia(id));
        return;
    }
    // The switch destroys the card that is calling: posted.
    if (Optional<workspace::CategoryRequest> request = editorRequestFor(description.type, id)) {
        post([this, request = std::move(*request)] { program.openCategory(request); });
        return;
    }
    post([this] { program.openHome(); });
}

void Wizard::P::chooseImportedMedia() {
    selectDialog.reset();
    gui::Widget* top = categoryPanel.getTopWidget();
    if (!top) top = &categoryPanel;
    CardMediaListParams list;
    list.mediaTypes = {static_cast<int>(media::Type::file), static_cast<int>(media::Type::cut)};
    list.fileTypes = {static_cast<u8>(media::FileType::video)};
    // The picker's card: no find-missing-files button, a shorter media popup.
    list.compact = true;
    selectDialog = std::make_unique<SelectMediaDialog>(SelectDialogParams{
        .parent = top->shared_from_this(),
        .workspace = workspace,
        .listParams = std::move(list),
        .onClose = [this, alive = watcherMaster.makeWatcher()] {
            if (alive->isValid()) selectDialog.reset();
        },
    });
    selectDialog->open([this](MediaID id) {
        workspace::mediaLoadAsync(workspace, watcherMaster, id, [this](workspace::MediaLoadResult&& loaded) {
            if (!loaded) {
                gui::notifyOnError(*stepParent, loaded.errorText());
                return;
            }
            // Opening a category destroys the wizard, which is still on the stack here.
            post([this, media = loaded.get()] { openWithMedia(media); });
        });
    });
}

}  // namespace category
