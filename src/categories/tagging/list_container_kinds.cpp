#include "categories/tagging/list_container_kinds.h"

#include <cfloat>
#include <cmath>

#include "cards/coding_board/coding_board_view.h"
#include "cards/entity_list/entity_cache.h"
#include "categories/statistics/input_data_live.h"
#include "categories/statistics/report_editor.h"
#include "categories/tagging/list_container_manager.h"
#include "categories/tagging/location_list_container.h"
#include "categories/tagging/panel_actions.h"
#include "categories/tagging/tagging_editor.h"
#include "gui/popups/message_box.h"
#include "gui/widgets/text.h"
#include "util/json/object.h"
#include "util/log.h"
#include "workspace/coding_boards.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/reports.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

void writeViewMode(ojson::Object& state, const EntityList& list) {
    if (list.isValid()) state.setString("view_mode", viewModeText(list.viewMode()));
}

// True when a "view_mode" text of the three words was applied.
bool applyViewMode(const ojson::Object& state, EntityList& list) {
    if (!list.isValid()) return false;
    const ojson::String* text = state.tryGetString("view_mode");
    if (!text) return false;
    if (const Optional<int> mode = viewModeFromText(text->payload())) list.setViewMode(*mode);
    return true;
}

// The four switches of the list parameters, in order: no menus, import and export, create,
// multiple selection.
EntityList::Params listParams(TaggingEditorPimpl& editor, gui::Widget& parent, exporter3::EntityKind kind,
                              std::array<bool, 4> options) {
    EntityList::Params params;
    params.workspace = &editor.workspace();
    params.parent = &parent;
    params.disableMenus = options[0];
    params.allowImportExport = options[1];
    params.allowCreate = options[2];
    params.multiSelect = options[3];
    params.setKind(kind);
    return params;
}

void destroyList(EntityList& list) {
    if (list.isValid()) EntityList::destroy(list);
    list = EntityList();
}

}  // namespace

// ---- the plain kinds ----

EntityListContainer::~EntityListContainer() {
    destroyList(entityList_);
    watchers.cancelAll();
}

void EntityListContainer::build(gui::Widget& parent) {
    destroyList(entityList_);
    entityList_ = EntityList::create(listParams(host()->editor(), parent, kind_, {false, false, true, true}));
    connect();
}

void EntityListContainer::connect() {
    TaggingEditorPimpl* editor = &host()->editor();
    EntityList::Signals& signals = entityList_.signals();
    switch (kind_) {
        case exporter3::EntityKind::Tag:
        case exporter3::EntityKind::TagGroup:
            signals.pressed.subscribe(watchers,
                                      [editor](const EntityId& id) { return panelActivateEntity(*editor, id); });
            signals.clicked.subscribe(watchers, [editor](const EntityId& id) { return panelEndHold(*editor, id); });
            break;
        default:
            signals.clicked.subscribe(watchers, [editor](const EntityId& id) {
                panelAssignEntity(*editor, id);
                return true;
            });
            break;
    }
}

void EntityListContainer::release() {
    ListContainer::release();
    destroyList(entityList_);
}

void EntityListContainer::saveState(ojson::Object& state) { writeViewMode(state, entityList_); }

bool EntityListContainer::loadViewState(const ojson::Object& state) {
    if (!entityList_.isValid()) return false;
    applyViewMode(state, entityList_);
    return true;
}

// ---- kits ----

std::vector<EntityId> kitContentIds(Workspace& workspace, i64 kit) {
    db::TagGroupData group;
    if (!workspace::tagGroupGet(workspace, TagGroupID{kit}, group)) return {};
    std::vector<EntityId> ids;
    for (const db::TagGroupEntry& entry : group.entries)
        if (Optional<EntityId> id = workspace::tagGroupEntryResolveId(workspace, entry)) ids.push_back(*id);
    return ids;
}

KitsListContainer::~KitsListContainer() {
    destroyList(contentList_);
    destroyList(kitList_);
    watchers.cancelAll();
}

void KitsListContainer::build(gui::Widget& parent) {
    destroyList(kitList_);
    kitList_ = EntityList::create(
        listParams(host()->editor(), parent, exporter3::EntityKind::Kit, {true, false, true, true}));
    TaggingEditorPimpl* editor = &host()->editor();
    Weak<gui::Widget> content = parent.weak_from_this();
    kitList_.signals().clicked.subscribe(watchers, [this, editor, content](const EntityId& id) {
        if (id.index() != entity_id_index::Kit) return false;
        const i64 kit = std::get<entity_id_index::Kit>(id).value;
        // The kits list goes in the next update pass, outside its own signal.
        editor->post(
            [this, kit, content] {
                if (Shared<gui::Widget> parent = content.lock()) showKitContents(*parent, kit);
            },
            watchers.makeWatcher());
        return true;
    });
}

void KitsListContainer::showKitContents(gui::Widget& parent, i64 kit) {
    destroyList(kitList_);
    parent.clearChildrenDeferred();
    destroyList(contentList_);
    TaggingEditorPimpl* editor = &host()->editor();
    EntityList::Params params = listParams(*editor, parent, exporter3::EntityKind::Kit, {true, true, true, true});
    params.kind.reset();
    params.itemProvider = [kit](Workspace& workspace) { return kitContentIds(workspace, kit); };
    contentList_ = EntityList::create(std::move(params));
    contentList_.signals().pressed.subscribe(
        watchers, [editor](const EntityId& id) { return panelAssignThenActivate(*editor, id); });
    contentList_.signals().clicked.subscribe(watchers,
                                             [editor](const EntityId& id) { return panelEndHold(*editor, id); });
}

void KitsListContainer::release() {
    ListContainer::release();
    destroyList(kitList_);
    destroyList(contentList_);
}

// ---- coding boards ----

CodingBoardsListContainer::CodingBoardsListContainer(ListContainerManager* host) : ListContainer(host) {}

CodingBoardsListContainer::~CodingBoardsListContainer() {
    boardView_.reset();
    destroyList(entityList_);
    watchers.cancelAll();
}

void CodingBoardsListContainer::build(gui::Widget& parent) {
    if (boardId_) {
        showBoard(parent, *boardId_);
        return;
    }
    destroyList(entityList_);
    entityList_ = EntityList::create(
        listParams(host()->editor(), parent, exporter3::EntityKind::CodingBoard, {true, true, true, true}));
    Weak<gui::Widget> content = parent.weak_from_this();
    entityList_.signals().clicked.subscribe(watchers, [this, content](const EntityId& id) {
        chooseBoard(id, content);
        return true;
    });
}

void CodingBoardsListContainer::chooseBoard(const EntityId& id, const Weak<gui::Widget>& content) {
    const i64 board = std::get<entity_id_index::CodingBoard>(id).value;
    // The list is never destroyed inside its own signal: the board comes in the next update pass.
    host()->editor().post([this, board, content] { openChosenBoard(board, content); }, watchers.makeWatcher());
}

void CodingBoardsListContainer::openChosenBoard(i64 board, const Weak<gui::Widget>& content) {
    destroyList(entityList_);
    Shared<gui::Widget> parent = content.lock();
    if (!parent) return;
    showBoard(*parent, board);
}

void CodingBoardsListContainer::showBoard(gui::Widget& parent, i64 board) {
    TaggingEditorPimpl& editor = host()->editor();
    auto record = std::make_shared<db::CodingBoardData>();
    if (!workspace::codingBoardGet(editor.workspace(), CodingBoardID{board}, *record)) {
        gui::makeChild<gui::Text>(parent)->setTranslation("FILE_NOT_FOUND");
        return;
    }
    boardView_.reset();
    CodingBoardView::Params params;
    params.parent = &parent;
    params.workspace = &editor.workspace();
    params.board = record.get();
    boardView_ = CodingBoardView::create(std::move(params));
    boardView_->setZoom(zoom_);
    boardId_ = board;
    TaggingEditorPimpl* editorPtr = &editor;
    editor.instancesChanged.subscribe(watchers, [this, editorPtr] {
        if (boardView_) boardView_->updateCounters(editorPtr->tagging().entities.slots());
    });
    boardView_->updateCounters(editor.tagging().entities.slots());
    // The subscription holds one share of the record, so the record lives as long as the view
    // can emit.
    boardView_->buttonPressed.subscribe(watchers, [editorPtr, record](const CodingBoardBindings& bindings) {
        panelCodingBoardButton(*editorPtr, bindings);
    });
    boardView_->buttonReleased.subscribe(watchers,
                                         [this](const CodingBoardBindings& bindings) { endButtonTag(bindings.tag); });
}

void CodingBoardsListContainer::endButtonTag(const Uuid& tag) {
    if (tag.isNull()) return;
    TaggingEditorPimpl& editor = host()->editor();
    const Optional<EntityId> id = editor.entityCache().find(exporter3::EntityUuid(exporter3::EntityKind::Tag, tag));
    if (id && id->index() == entity_id_index::Tag) editor.endHoldRecordsOfTag(std::get<entity_id_index::Tag>(*id));
}

void CodingBoardsListContainer::release() {
    if (boardView_) zoom_ = boardView_->zoom();
    ListContainer::release();
    destroyList(entityList_);
    boardView_.reset();
}

void CodingBoardsListContainer::saveState(ojson::Object& state) {
    if (!boardId_) return;
    state.setInt64("id", *boardId_);
    // The shown board's own zoom: a layout change saves before it releases, and the state it
    // saved is loaded again before the board comes back.
    state.setFloat("zoom", boardView_ ? boardView_->zoom() : zoom_);
    writeViewMode(state, entityList_);
}

bool CodingBoardsListContainer::loadState(const ojson::Object& state) {
    i64 id = 0;
    if (readStateInteger(state, "id", id) == StateNumberRead::read) boardId_ = id;
    float zoom = 0.0f;
    if (readStateFloat(state, "zoom", zoom) == StateNumberRead::read) zoom_ = zoom;
    return true;
}

bool CodingBoardsListContainer::loadViewState(const ojson::Object& state) {
    applyViewMode(state, entityList_);
    return true;
}

// ---- location ----

LocationPanelContainer::LocationPanelContainer(ListContainerManager* host) : ListContainer(host) {}

LocationPanelContainer::~LocationPanelContainer() {
    panel_.reset();
    watchers.cancelAll();
}

void LocationPanelContainer::build(gui::Widget& parent) {
    if (!panel_) panel_ = std::make_unique<LocationListContainer>(host()->locationHost());
    panel_->build(parent);
}

void LocationPanelContainer::release() {
    ListContainer::release();
    if (panel_) panel_->release();
    panel_.reset();
}

// ---- reports ----

ReportsListContainer::ReportsListContainer(ListContainerManager* host) : ListContainer(host) {}

ReportsListContainer::~ReportsListContainer() {
    watchers.cancelAll();
    liveInput_ = nullptr;
    reportEditor_.reset();
    destroyList(entityList_);
}

void ReportsListContainer::release() {
    ListContainer::release();
    liveInput_ = nullptr;
    reportEditor_.reset();
    destroyList(entityList_);
}

void ReportsListContainer::build(gui::Widget& parent) {
    destroyList(entityList_);
    liveInput_ = nullptr;
    reportEditor_.reset();
    entityList_ = EntityList::create(
        listParams(host()->editor(), parent, exporter3::EntityKind::Report, {true, true, true, true}));
    if (reportId_) {
        if (openReport(parent, *reportId_)) return;
        // The remembered report is gone: the panel becomes a working list again rather than one
        // whose choices lead nowhere.
        reportId_.reset();
    }
    connectList(parent);
}

void ReportsListContainer::connectList(gui::Widget& parent) {
    Weak<gui::Widget> content = parent.weak_from_this();
    entityList_.signals().clicked.subscribe(watchers, [this, content](const EntityId& id) {
        const i64 report = std::get<ReportID>(id).value;
        // The list is never destroyed inside its own signal: the report comes in the next pass.
        host()->editor().post(
            [this, report, content] {
                if (Shared<gui::Widget> parent = content.lock()) openReport(*parent, report);
            },
            watchers.makeWatcher());
        return true;
    });
}

bool ReportsListContainer::openReport(gui::Widget& parent, i64 report) {
    TaggingEditorPimpl& editor = host()->editor();
    Expected<db::ReportData, db::LookupError> row = workspace::reportGet(editor.workspace(), ReportID{report});
    if (!row) {
        if (gui::Widget* anchor = editor.menuAnchor()) {
            gui::createMessageBox(*anchor, watchers, gui::NotificationTitle::ERROR,
                                  fmt::format("Failed to load report (error code {})", static_cast<int>(row.error())));
        }
        return false;
    }
    destroyList(entityList_);
    liveInput_ = nullptr;
    reportEditor_.reset();
    reportEditor_ = ::statistics::ReportEditor::create(editor.workspace(), parent, *row);
    reportEditor_->setEmbeddedMode();
    TaggingEditorPimpl* editorPtr = &editor;
    auto live = std::make_unique<::statistics::InputDataLive>(
        editor.workspace(), [editorPtr]() -> const db::TaggingData* { return &editorPtr->tagging(); });
    liveInput_ = live.get();
    ::statistics::Report& shown = reportEditor_->report();
    shown.setInputData(std::move(live));
    shown.setFullWidth(true);
    editor.instancesChanged.subscribe(watchers, [this] {
        if (!liveInput_ || !reportEditor_) return;
        liveInput_->setChanged();
        reportEditor_->rebuildPage(true);
    });
    reportId_ = report;
    return true;
}

void ReportsListContainer::saveState(ojson::Object& state) {
    if (reportId_)
        state.setInt64("report_id", *reportId_);
    else
        state.putNull("report_id");
    writeViewMode(state, entityList_);
}

bool ReportsListContainer::loadState(const ojson::Object& state) {
    const ojson::Value* value = state.find("report_id");
    if (!value) return false;
    if (value->is(ojson::Type::Null)) {
        reportId_.reset();
        return true;
    }
    i64 id = 0;
    if (readStateInteger(state, "report_id", id) != StateNumberRead::read) {
        log::write(log::Warn, "Invalid element type: '{}' for type '{}'", value->write(), "int64_t");
        return false;
    }
    reportId_ = id;
    return true;
}

bool ReportsListContainer::loadViewState(const ojson::Object& state) {
    applyViewMode(state, entityList_);
    return true;
}

}  // namespace categories::tagging
