#include "categories/actions/actions_category.h"

#include "app/program.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "cards/entity_list/select_entity_popup.h"
#include "cards/video_player/video_player.h"
#include "categories/actions/actions_layout_contracts.h"
#include "categories/actions/actions_private.h"
#include "categories/actions/actions_search.h"
#include "cards/pickers/select_media_dialog.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/loading_handler.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "util/co/task_runner.h"
#include "util/error.h"
#include "workspace/labels.h"
#include "workspace/media_load.h"
#include "workspace/workspace.h"

namespace category {

Actions::Actions(app::Program& program, Workspace& workspace)
    : Category(app::CategoryType::actions), p_(std::make_unique<P>(program, workspace)) {}

Actions::~Actions() {
    // What the next visit starts from; the done marks stay with this visit.
    Shared<ActionsState>& state = p_->workspace.actionsState();
    if (!state) state = std::make_shared<ActionsState>();
    state->filters = p_->filters;
    state->labelFilter = p_->labelFilter;
    state->currentPage = p_->panel.currentPage;
    p_.reset();
}

Actions::P::P(app::Program& program_, Workspace& workspace_)
    : workspace(workspace_), program(program_), entityCache(EntityCache::create(workspace_)), documents(workspace_) {
    autoplay.value = true;
    labelOrder = workspace::labelOrder(workspace);
    // Taken over before the panel is bound, so that the label grid shows the kept selection.
    if (const Shared<ActionsState>& state = workspace.actionsState()) {
        filters = state->filters;
        labelFilter = state->labelFilter;
        doneResults = state->doneResults;
    }
    if (!filters) filters = std::make_shared<ActionFilterList>();

    gui::Widget* categoryPanel = program.categoryPanel();
    if (!categoryPanel) throwRuntimeError("Category panel is not initialized");
    gui::XmlLayout layout = gui::loadLayout(*categoryPanel, ActionsLayout);
    panel.bind(layout);

    // The queue panel lives in the settings flow; the category pane beside the player takes the
    // whole height, as nothing of this screen goes into the bottom pane.
    program.setBottomPanelVisible(false);
    program.setSettingsPanel(true, true, 248.0f);
    if (gui::Widget* flow = program.settingsFlow()) flow->clearChildren();
    panel.prevPage->setOnClick(watchers, [this] { pageBack(); });
    panel.nextPage->setOnClick(watchers, [this] { pageForward(); });
    buildLabelGrid(*layout.get<gui::Grid>("grid_labels"));

    program.addTickListener(watchers, [this] { refreshIfPending(); });
    panel.commentBox->setPlaceholder(gui::translatedText(*panel.commentBox, "ACTIONS.COMMENT"));
    panel.commentBox->setOnChange(watchers, [this] { refreshPending = true; });
    panel.commentBox->setOnSubmit(watchers, [this] { refreshResults(); });

    gui::createRectangleSelection(rectSelection, *panel.flowResults);
    rectSelection.onSelect.subscribe(watchers, [this](const Vec4f& rect, const bool&, const bool& finished) {
        if (finished) selectByRectangle(rect);
    });
    if (VideoPlayer* player = videoPlayer()) player->endReached.subscribe(watchers, [this] { playNextQueued(); });

    fillChipFlows();
    search();
    const i32 restored = workspace.actionsState() ? workspace.actionsState()->currentPage : 0;
    // A page past the end of the new results shows the last one.
    panel.currentPage = clampResultPage(restored, results.size());
    buildResultPage();
    updatePager();
    updateOutputDirText();
    buildQueuePanel();
}

Actions::P::~P() {
    cellWatchers.cancelAll();
    watchers.cancelAll();
}

VideoPlayer* Actions::P::videoPlayer() const { return dynamic_cast<VideoPlayer*>(program.videoPlayerOrNull()); }

// ---- search and pages ----

void Actions::P::search() {
    results.clear();
    taggings.clear();
    ++searchCount;
    ActionsSearchInput input;
    input.filters = filters.get();
    input.labelFilter = &labelFilter;
    input.searchText = panel.commentBox->getText(true);
    ActionsSearchOutput output = searchActions(input, documents, entityCache);
    taggings = std::move(output.taggings);
    results = std::move(output.results);
}

void Actions::P::refreshResults() {
    refreshPending = false;
    search();
    panel.currentPage = 0;
    buildResultPage();
    updatePager();
}

void Actions::P::refreshIfPending() {
    if (refreshPending) refreshResults();
}

void Actions::P::updatePager() { panel.pageInfo->setText(pagerText(panel.currentPage, results.size())); }

void Actions::P::showPage(i32 page) {
    panel.currentPage = page;
    buildResultPage();
    updatePager();
}

void Actions::P::pageBack() {
    if (panel.currentPage > 0) showPage(panel.currentPage - 1);
}

void Actions::P::pageForward() {
    if (panel.currentPage < resultPageCount(results.size()) - 1) showPage(panel.currentPage + 1);
}

// ---- filters ----

void Actions::P::addEntityFilter(ActionFilterKind kind, const exporter3::EntityUuid& entity) {
    auto filter = std::make_shared<ActionFilter>();
    filter->entity = entity;
    filter->kind = kind;
    filters->push_back(std::move(filter));
}

void Actions::P::addMediaFilter(Shared<media::Media> media) {
    auto filter = std::make_shared<ActionFilter>();
    filter->media = std::move(media);
    filter->kind = ActionFilterKind::media;
    filters->push_back(std::move(filter));
}

void Actions::P::pruneEmptyFilters() {
    std::erase_if(*filters,
                  [](const Shared<ActionFilter>& filter) { return !filter || (!filter->entity && !filter->media); });
}

namespace {

// The popup slot (labels, players, tags, teams) and the entity kind of a chip kind.
std::size_t popupSlot(ActionFilterKind kind) {
    switch (kind) {
        case ActionFilterKind::label: return 0;
        case ActionFilterKind::player: return 1;
        case ActionFilterKind::tag: return 2;
        default: return 3;
    }
}

exporter3::EntityKind entityKindOf(ActionFilterKind kind) {
    switch (kind) {
        case ActionFilterKind::label: return exporter3::EntityKind::Label;
        case ActionFilterKind::player: return exporter3::EntityKind::Player;
        case ActionFilterKind::tag: return exporter3::EntityKind::Tag;
        default: return exporter3::EntityKind::Team;
    }
}

}  // namespace

void Actions::P::openEntityPicker(ActionFilterKind kind) {
    uniqptr<SelectEntityPopup>& slot = entityPopups[popupSlot(kind)];
    slot.reset();
    gui::Widget* root = program.guiRoot();
    if (!root) return;
    EntitySelectParams params;
    params.workspace = &workspace;
    params.kind = entityKindOf(kind);
    params.pickOnly = true;
    params.onClose = [this] { pruneEmptyFilters(); };
    params.onPickMany = [this, kind](const std::vector<EntityId>& ids) { entitiesChosen(kind, ids); };
    slot = showSelectEntityPopup(*root, std::move(params));
    auto watcher = watchers.makeWatcher();
    slot->onDone = [this, kind, watcher] {
        if (watcher->isValid()) entityPopups[popupSlot(kind)].reset();
    };
}

void Actions::P::entitiesChosen(ActionFilterKind kind, const std::vector<EntityId>& ids) {
    for (const EntityId& id : ids)
        if (Optional<exporter3::EntityUuid> uuid = entityCache.uuidOf(id)) addEntityFilter(kind, *uuid);
    fillChipFlows();
    refreshResults();
}

void Actions::P::openMediaPicker() {
    selectMediaDialog.reset();
    gui::Widget* root = program.guiRoot();
    gui::Widget* top = root ? root->getTopWidget() : nullptr;
    if (!top) return;
    CardMediaListParams list;
    list.onlyWithTagging = true;
    list.hideWithTagging = false;
    list.compact = true;
    list.showDirectories = true;
    list.showMedia = true;
    list.showTree = true;
    list.showList = true;
    list.showTopPane = true;
    list.showTrash = false;
    list.rememberFoldedGroups = true;
    list.allowPreview = false;
    selectMediaDialog = std::make_unique<SelectMediaDialog>(SelectDialogParams{
        .parent = top->shared_from_this(),
        .workspace = workspace,
        .listParams = std::move(list),
        .onClose = [this, watcher = watchers.makeWatcher()] {
            if (!watcher->isValid()) return;
            pruneEmptyFilters();
            selectMediaDialog.reset();
        },
        .autoSize = false,
    });
    selectMediaDialog->open([this](MediaID id) {
        if (id.value != 0) mediaChosen(id);
    });
}

void Actions::P::mediaChosen(MediaID id) {
    workspace::mediaLoadAsync(workspace, watchers, id, [this](workspace::MediaLoadResult&& loaded) {
        if (!loaded) {
            gui::notifyOnError(*panel.listParent, loaded.errorText());
            return;
        }
        addMediaFilter(loaded.get());
        fillChipFlows();
        refreshResults();
    });
}

void Actions::P::closeChip(Weak<ActionFilter> filter) {
    workspace.taskRunner()->impl().eventQueue.post(watchers, [this, filter] {
        if (Shared<ActionFilter> alive = filter.lock()) removeFilter(alive.get());
        fillChipFlows();
        refreshResults();
    });
}

void Actions::P::removeFilter(const ActionFilter* filter) {
    auto found = std::find_if(filters->begin(), filters->end(),
                              [&](const Shared<ActionFilter>& entry) { return entry.get() == filter; });
    if (found == filters->end()) return;
    filters->erase(found);
    fillChipFlows();
}

}  // namespace category
