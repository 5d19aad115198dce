#include "categories/catalog/catalog_category.h"

#include <variant>

#include "app/program.h"
#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_list/entity_list.h"
#include "categories/catalog/catalog_layout_contracts.h"
#include "categories/catalog/entity_kind_tabs.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/split.h"
#include "gui/widgets/tabs.h"
#include "program/settings.h"
#include "util/co/task_runner.h"
#include "util/error.h"
#include "workspace/export3/uuid_from_id.h"
#include "workspace/kit_entries.h"
#include "workspace/workspace.h"

namespace category {

namespace {

using exporter3::EntityKind;

constexpr float CatalogSettingsPanelWidth = 312.0f;
constexpr float SourceTabsHeight = 32.0f;
constexpr float SourceTabsMargin = 8.0f;
constexpr float SourcePaneShare = 0.4f;

Optional<EntityKind> kindOfTab(CatalogTab tab) {
    switch (tab) {
    case CatalogTab::tags: return EntityKind::Tag;
    case CatalogTab::labels: return EntityKind::Label;
    case CatalogTab::kits: return EntityKind::Kit;
    case CatalogTab::tagGroups: return EntityKind::TagGroup;
    case CatalogTab::codingBoards: return EntityKind::CodingBoard;
    }
    return {};
}

Optional<CatalogTab> tabOfKind(EntityKind kind) {
    switch (kind) {
    case EntityKind::Tag: return CatalogTab::tags;
    case EntityKind::Label: return CatalogTab::labels;
    case EntityKind::Kit: return CatalogTab::kits;
    case EntityKind::TagGroup: return CatalogTab::tagGroups;
    case EntityKind::CodingBoard: return CatalogTab::codingBoards;
    default: return {};
    }
}

Optional<TagGroupEntryType> kitEntryTypeOf(EntityKind kind) {
    switch (kind) {
    case EntityKind::Tag: return TagGroupEntryType::tag;
    case EntityKind::Player: return TagGroupEntryType::player;
    case EntityKind::Team: return TagGroupEntryType::team;
    case EntityKind::Label: return TagGroupEntryType::label;
    default: return {};
    }
}

}  // namespace

struct Catalog::P {
    P(Catalog& owner, app::Program& program, Workspace& workspace)
        : owner(owner), workspace(workspace), program(program) {}
    ~P() {
        // Callbacks of tabs, lists and the card stop first; then the lists and the card go.
        watchers.cancelAll();
        EntityList::destroy(sourceList);
        EntityEditor::destroy(editor);
        EntityList::destroy(list);
    }

    void onViewModeChanged(int mode);
    void onSelect(const EntityId& id);
    void openEditor(const EntityId& id);
    void buildKitsView();

    Catalog& owner;
    Workspace& workspace;
    app::Program& program;
    gui::Widget* listParent = nullptr;
    CatalogTab currentTab = CatalogTab::tags;
    EntityList list;
    EntityEditor editor;
    EntityList sourceList;
    CatalogViewMode viewMode = CatalogViewMode::Rich;
    // The kits view: the right pane holds the kits, the source pane the source list.
    gui::Widget* kitsPane = nullptr;
    gui::Widget* sourcePane = nullptr;
    gui::Tabs* tabs = nullptr;
    gui::Tabs* sourceTabs = nullptr;
    // Declared last, destroyed first.
    WatcherMaster watchers;
};

Catalog::Catalog(app::Program& program) : Category(app::CategoryType::catalog) {
    Workspace* workspace = program.workspace();
    if (!workspace) throwRuntimeError("Workspace is not initialized");
    p_ = std::make_unique<P>(*this, program, *workspace);
    P& p = *p_;
    program.setBottomPanelVisible(false);
    program.setSidePanelVisible(false);
    program.setSettingsPanel(true, true, CatalogSettingsPanelWidth);
    p.viewMode = program.settings().catalog_view_mode;

    gui::Widget* panel = program.categoryPanel();
    if (!panel) throwRuntimeError("Category panel is not initialized");
    gui::XmlLayout layout = gui::loadLayout(*panel, CatalogLayout);
    p.listParent = layout.get<gui::Empty>("list_parent").get();
    p.tabs = layout.get<gui::Tabs>("tabs").get();
    addEntityKindTabs(p.watchers, *p.tabs, {true, true, true, true, true, true, false, false}, [this](EntityKind kind) {
        if (Optional<CatalogTab> tab = tabOfKind(kind)) showTab(*tab);
    });
    showTab(CatalogTab::tags);
}

Catalog::~Catalog() = default;

CatalogTab Catalog::currentTab() const { return p_->currentTab; }
EntityList& Catalog::list() { return p_->list; }
EntityList& Catalog::sourceList() { return p_->sourceList; }
const EntityEditor& Catalog::editor() const { return p_->editor; }
gui::Tabs& Catalog::tabs() const { return *p_->tabs; }
gui::Tabs* Catalog::sourceTabs() const { return p_->sourceTabs; }

void Catalog::showTab(CatalogTab tab) {
    P& p = *p_;
    EntityList::destroy(p.list);
    EntityList::destroy(p.sourceList);
    p.kitsPane = nullptr;
    p.sourcePane = nullptr;
    p.sourceTabs = nullptr;
    p.listParent->clearChildrenDeferred();
    p.currentTab = tab;
    // The bar shows the tab also when the screen, not a click, chose it (the tabs are in tab order).
    std::size_t index = 0;
    for (const gui::Tabs::Tab& shown : p.tabs->tabs()) {
        if (index++ == static_cast<std::size_t>(tab)) p.tabs->selectTabByButton(shown.button.lock().get());
    }

    EntityList::Params params;
    params.workspace = &p.workspace;
    params.parent = p.listParent;
    params.allowImportExport = true;
    params.allowCreate = true;
    params.multiSelect = true;
    params.emptyPlaceholder = true;
    if (Optional<EntityKind> kind = kindOfTab(tab)) params.setKind(*kind);
    if (tab == CatalogTab::kits) {
        p.buildKitsView();
        params.parent = p.kitsPane;
        params.onDrop = [this](const EntityId& dropped, const EntityId& target) { onDropOnKit(dropped, target); };
        // Always rich, and so never a choice to remember for the other tabs.
        params.fixedViewMode = static_cast<int>(CatalogViewMode::Rich);
    } else {
        params.initialViewMode = static_cast<int>(p.viewMode);
        params.onViewModeChanged = [&p](int mode) { p.onViewModeChanged(mode); };
    }
    p.list = EntityList::create(std::move(params));
    p.list.signals().selected.subscribe(p.watchers, [&p](const EntityId& id) { p.onSelect(id); });
}

void Catalog::P::buildKitsView() {
    Shared<gui::Split> split = gui::makeChild<gui::Split>(*listParent, gui::SplitMode::Stretch);
    split->setHorizontal();
    split->setWidthFromParent(0.0f);
    split->setHeightFromParent(0.0f);
    split->setSplitPosPercent(SourcePaneShare);
    split->setResizable(true);

    Shared<gui::Split> source = gui::makeChild<gui::Split>(*split->getFirst(), gui::SplitMode::Stretch);
    source->setVertical();
    source->setWidthFromParent(0.0f);
    source->setHeightFromParent(0.0f);
    source->setSplitPos(SourceTabsHeight);
    Shared<gui::Tabs> bar = gui::makeChild<gui::Tabs>(*source->getFirst());
    bar->setMarginLeft(SourceTabsMargin);
    bar->setMarginRight(SourceTabsMargin);
    bar->setMarginBottom(SourceTabsMargin);
    bar->setButtonWidthAuto(true);
    sourceTabs = bar.get();
    sourcePane = source->getSecond().get();
    kitsPane = split->getSecond().get();
    addEntityKindTabs(watchers, *bar, {false, true, true, false, false, false, true, true},
                      [this](EntityKind kind) { owner.showSourceKind(kind); });
    owner.showSourceKind(EntityKind::Tag);
}

void Catalog::showSourceKind(EntityKind kind) {
    P& p = *p_;
    if (!p.sourcePane) return;
    EntityList::destroy(p.sourceList);
    p.sourcePane->clearChildrenDeferred();
    EntityList::Params params;
    params.workspace = &p.workspace;
    params.parent = p.sourcePane;
    // Read-only: no menus, no creation; a press drags the entity towards a kit.
    params.disableMenus = true;
    params.allowImportExport = true;
    params.draggable = true;
    params.fixedViewMode = static_cast<int>(CatalogViewMode::List);
    params.setKind(kind);
    p.sourceList = EntityList::create(std::move(params));
}

void Catalog::onDropOnKit(const EntityId& dropped, const EntityId& target) {
    P& p = *p_;
    const Optional<TagGroupEntryType> type = kitEntryTypeOf(entityIdKind(dropped));
    if (type && target.index() == entity_id_index::Kit) {
        // A row gone since the drag started has no uuid, and the kit gains nothing.
        if (Optional<exporter3::EntityUuid> uuid = exporter3::uuidFromId(p.workspace, dropped))
            workspace::addKitEntry(p.workspace, std::get<entity_id_index::Kit>(target), *type, uuid->uuid());
    }
    if (p.list.isValid()) p.list.refresh();
}

void Catalog::P::onViewModeChanged(int mode) {
    if (mode < 0 || mode > static_cast<int>(CatalogViewMode::Rich)) return;
    // A list announces its first mode too: only a change is remembered.
    if (static_cast<CatalogViewMode>(mode) == viewMode) return;
    viewMode = static_cast<CatalogViewMode>(mode);
    Settings& settings = program.settings();
    settings.catalog_view_mode = viewMode;
    settings.modified = true;
}

void Catalog::P::onSelect(const EntityId& id) {
    switch (currentTab) {
    case CatalogTab::tags:
    case CatalogTab::labels:
    case CatalogTab::kits:
    case CatalogTab::tagGroups: openEditor(id); return;
    case CatalogTab::codingBoards: {
        const CodingBoardID board = std::get<CodingBoardID>(id);
        // The switch destroys this category and its list: it runs after the list's own
        // notification has returned, while the category still lives.
        workspace.taskRunner()->impl().eventQueue.post(
            watchers, [this, board] { program.openCodingBoardEditor(board.value); });
        return;
    }
    }
}

void Catalog::P::openEditor(const EntityId& id) {
    EntityEditor::destroy(editor);
    gui::Widget* flow = program.settingsFlow();
    if (!flow) return;
    flow->clearChildren();
    if (!EntityEditor::canEdit(entityIdKind(id))) return;
    // The list refreshes on a later turn: a save may come while the list is telling of a click.
    editor = EntityEditor::create({&workspace, flow, id, [this] {
                                       workspace.taskRunner()->impl().eventQueue.post(watchers, [this] {
                                           if (list.isValid()) list.refresh();
                                       });
                                   }});
}

}  // namespace category
