// The media list card's media context menu: built fresh from the media's row, the selection, the
// card's options and the directory shown, and the dispatch of the chosen entry; the rename popup.

#include "cards/analysis/analysis_requests.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/statistics/report_from_template.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "util/co/task_runner.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

void CardMediaListPimpl::showMediaMenu(MediaID id) {
    MediaDescription description;
    if (!workspace::mediaGetDescription(workspace, id, description)) return;
    // A host that builds its own menu (its watcher still valid) takes the click.
    if (onMediaMenu.isLive()) {
        onMediaMenu.invoke(id);
        return;
    }
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(organise.contextMenu, parent, std::nullopt);
    MediaMenuContext context;
    context.clicked = id;
    context.addressed.insert(id);
    for (MediaID selected : selectedMediaIds()) context.addressed.insert(selected);
    context.count = static_cast<u32>(context.addressed.size());
    context.description = description;
    const CardMediaListParams& params = model.params();
    MediaMenuInputs inputs;
    inputs.media = description;
    inputs.count = context.count;
    inputs.compact = params.compact;
    inputs.allowPreview = params.allowPreview;
    inputs.hasOnAdd = static_cast<bool>(params.onAdd);
    Shared<media::Directory> current = model.currentDirectory();
    inputs.inTrash = current && current->isTrash();
    inputs.recursiveSearch = model.recursive.value && !model.filter().searchText.empty();
    inputs.analysisOptions = workspace.host().analysisOptionsEnabled();
    inputs.hasTagging = workspace::taggingCountForMedia(workspace, id);
    // The analysis cache knows no analyses until the cloud analysis client lands.
    inputs.completeAnalysis = false;
    inputs.partialAnalysis = false;
    for (const MediaMenuEntry& entry : mediaMenuEntries(inputs)) {
        if (entry.separator)
            menu->addSeparator();
        else
            menu->addIconButton(static_cast<u32>(entry.id), entry.textKey, entry.icon, entry.tint);
    }
    menu->setOnSubmit(widgetWatchers,
                      [this, context](u32 chosen) { onMediaMenuEntry(context, static_cast<CID>(chosen)); });
}

void CardMediaListPimpl::onMediaMenuEntry(const MediaMenuContext& context, CID id) {
    const MediaID clicked = context.clicked;
    workspace::CategoryRequest request;
    request.media = clicked;
    switch (id) {
        case CID::cutVideoClip:
            request.kind = workspace::CategoryKind::clipCutting;
            requestCategory(std::move(request));
            return;
        case CID::uploadToCloud: spawnAction(actionCloudUpload(clicked)); return;
        case CID::renderVideoClip: spawnAction(actionRenderSingle(clicked)); return;
        case CID::renderAllSelected:
            spawnAction(actionRenderMultiple(std::vector<MediaID>(context.addressed.begin(), context.addressed.end())));
            return;
        case CID::goToTagging:
            request.kind = workspace::CategoryKind::tagging;
            requestCategory(std::move(request));
            return;
        case CID::createStaticDrawing:
            request.kind = workspace::CategoryKind::staticDrawing;
            requestCategory(std::move(request));
            return;
        case CID::goToDynamicDrawing:
        case CID::createDynamicDrawingMultiFrame:
        case CID::createDynamicDrawingSingleFrame: spawnAction(actionDynamicDrawingMode(clicked, id)); return;
        case CID::analyzeVideo:
            analysis_utils::requestAnalysis(analysis_utils::AnalysisRequestKind::startOrOpen, clicked);
            return;
        case CID::analyzedClipList:
            analysis_utils::requestAnalysis(analysis_utils::AnalysisRequestKind::clipList, clicked);
            return;
        case CID::editPlayerLayout:
            request.kind = workspace::CategoryKind::playerLayout;
            requestCategory(std::move(request));
            return;
        case CID::editTacticalBoard:
            request.kind = workspace::CategoryKind::tacticalBoard;
            requestCategory(std::move(request));
            return;
        case CID::goToVideoEditor: spawnAction(actionAssemblingMode(context.description, context.addressed)); return;
        case CID::burnOutTextSettings: spawnAction(actionBurnoutSettings(clicked)); return;
        case CID::addIcon: openMediaIconPicker(clicked); return;
        case CID::rename: openRenamePopup(clicked); return;
        case CID::createCopy:
            // Not bound to the card: the copy is made even when the card closes meanwhile.
            workspace.taskRunner()->startTask(actionCreateCopy(clicked));
            return;
        case CID::remove:
        case CID::moveToTrash: {
            const RemoveMethod method = id == CID::remove ? RemoveMethod::deletePermanently : RemoveMethod::moveToTrash;
            if (context.count <= 1)
                spawnAction(actionRemoveSingle(method, clicked));
            else
                spawnAction(actionRemoveSelected(method));
            return;
        }
        case CID::showInDirectory: spawnAction(actionShowDir(clicked)); return;
        case CID::showMediaLocation: spawnAction(actionGoToDir(clicked)); return;
        case CID::goToMediaList:
            request.kind = workspace::CategoryKind::mediaList;
            request.medias = {clicked};
            requestCategory(std::move(request));
            return;
        case CID::createReport: {
            organise.reportWindow.reset();
            statistics::ReportFromTemplateParams report;
            report.workspace = &workspace;
            report.media = clicked;
            report.onCreated = [this, watcher = widgetWatchers.makeWatcher()](i64 reportId) {
                if (!watcher->isValid()) return;
                workspace::CategoryRequest statistics;
                statistics.kind = workspace::CategoryKind::statistics;
                statistics.reportId = reportId;
                requestCategory(std::move(statistics));
            };
            report.onClosed = [this, watcher = widgetWatchers.makeWatcher()] {
                if (watcher->isValid())
                    model.jobs().deferredQueue().post(widgetWatchers, [this] { organise.reportWindow.reset(); });
            };
            organise.reportWindow = statistics::loadReportFromTemplate(std::move(report));
            return;
        }
        case CID::add:
            if (model.params().onAdd) model.params().onAdd(selectedMediaIds());
            return;
        case CID::preview: spawnAction(showPopupForMedia(clicked)); return;
    }
}

void CardMediaListPimpl::openRenamePopup(MediaID id) {
    MediaDescription description;
    if (!workspace::mediaGetDescription(workspace, id, description)) return;
    organise.textPopup.reset();
    dialogs::PopupEditBox::Params params;
    params.maxLength = 300;
    params.title = "ENTER_NAME";
    params.text = description.name;
    organise.textPopup = std::make_unique<dialogs::PopupEditBox>(parent, std::move(params));
    organise.textPopup->onDone = [this, watcher = widgetWatchers.makeWatcher()] {
        if (watcher->isValid()) organise.textPopup.reset();
    };
    organise.textPopup->setOnSubmit(widgetWatchers, [this, id](std::string_view text) { renameMedia(id, text); });
}

void CardMediaListPimpl::renameMedia(MediaID id, std::string_view text) {
    if (text.empty()) return;
    workspace::mediaRename(workspace, id, workspace::mediaMakeUniqueName(workspace, text));
    rebuildList(true);
}

void CardMediaListPimpl::requestCategory(workspace::CategoryRequest request) {
    workspace::Host* host = &workspace.host();
    // Posted unbound: the switch destroys the card, which must not be on the stack then.
    workspace.eventQueue()->post([host, request = std::move(request)] { host->openCategory(request); });
}
