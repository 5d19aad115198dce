#include "cards/entity_list/entity_list.h"

#include <algorithm>

#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/entity_list_private.h"
#include "cards/entity_list/entity_list_sort.h"
#include "cards/entity_edit/entity_editor_popup.h"
#include "cards/export3/popup_export.h"
#include "cards/export3/popup_import.h"
#include "cards/table_exchange/csv_importer.h"
#include "cards/table_exchange/table_exporter.h"
#include "gui/file_selector/file_selector.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/rectangle_selection.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/split.h"
#include "program/key_names.h"
#include "util/log.h"
#include "util/sdl/window_event.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace {

// The program's key code of F (keyboard rows: q 27 ... a 37 ... f 40).
constexpr Key EntityListKeyF = 40;

}  // namespace

i64 entityListRowId(const EntityId& id) {
    return std::visit([](const auto& typed) { return static_cast<i64>(typed.value); }, id);
}

EntityList::P::P(Params taken) : params(std::move(taken)), workspace(params.workspace) {}

EntityList::P::~P() {
    // The watcher goes first: no widget callback or queued job of the list runs from here on.
    watcher.cancelAll();
    editPopup.reset();
    fileSelector.reset();
    CsvImporter::close(csvImporter);
    TableExporter::close(tableExporter);
    openMenu.close();
    if (Shared<gui::Widget> hostWidget = host.lock()) hostWidget->clearChildrenDeferred();
}

const Settings& EntityList::P::settings() const { return *mutableSettings(); }

Settings* EntityList::P::mutableSettings() const {
    Settings* stored = workspace ? workspace->host().programSettings() : nullptr;
    return stored ? stored : &fallbackSettings;
}

void EntityList::P::construct() {
    entityCache = std::make_unique<EntityCache>(EntityCache::create(*workspace));
    workspace->playersChanged.subscribe(
        watcher, [this](const PlayerID& id, const EntityChange&) { pictures.erase(EntityId(id)); });
    workspace->teamsChanged.subscribe(watcher,
                                      [this](const TeamID& id, const EntityChange&) { pictures.erase(EntityId(id)); });
    Shared<gui::Split> root = gui::makeChild<gui::Split>(*params.parent, gui::SplitMode::Stretch);
    root->setVertical();
    root->setWidthFromParent(0.0f);
    root->setHeightFromParent(0.0f);
    split = root;
    host = params.parent->weak_from_this();

    if (Optional<SortMode> stored = entity_list::storedSortMode(settings(), params.kind)) sortMode = *stored;
    refresh();
    buildToolbar();
    wireToolbar();
    setViewMode(params.fixedViewMode     ? *params.fixedViewMode
                : params.initialViewMode ? *params.initialViewMode
                                         : ViewMode::box);

    params.parent->addListener(hostListener, [this](const gui::Event& event) {
        if (event.kind != gui::EventKind::ControlKey || event.control.key != EntityListKeyF) return false;
        if ((event.control.flags & (ControlKeyFlag::Alt | ControlKeyFlag::Shift)) != 0) return false;
        if (!toolbar.searchBox || toolbar.searchBox->hasFocus()) return false;
        toolbar.searchBox->focus();
        return true;
    });
}

void EntityList::P::refresh() {
    log::write(log::Trace, "refreshing list");
    std::vector<EntityId> ids = params.itemProvider ? params.itemProvider(*workspace) : std::vector<EntityId>{};
    clearView();
    if (sortMode == SortMode::NameAZ || sortMode == SortMode::NameZA) {
        entity_list::orderIds(ids, sortMode, sortNames(ids));
    } else {
        entity_list::orderIds(ids, sortMode, {});
    }
    for (const EntityId& id : ids) placeItem(id);
    rebuildView();
}

std::set<exporter3::EntityKind> EntityList::P::kindsOfLiveSlots() const {
    std::set<exporter3::EntityKind> kinds;
    for (const ItemSlot& slot : itemRecords) {
        if (slot.live) kinds.insert(entityIdKind(slot.record.id));
    }
    return kinds;
}

void EntityList::P::changeSortMode(SortMode mode) {
    sortMode = mode;
    entity_list::storeSortMode(*mutableSettings(), kindsOfLiveSlots(), mode);
    refresh();
}

// ---- the public handle ----

EntityList::EntityList() = default;
EntityList::EntityList(uniqptr<P> p) : p_(std::move(p)) {}
EntityList::EntityList(EntityList&& other) noexcept = default;
EntityList& EntityList::operator=(EntityList&& other) noexcept {
    if (this != &other) {
        destroy(*this);
        p_ = std::move(other.p_);
    }
    return *this;
}
EntityList::~EntityList() { destroy(*this); }

EntityList EntityList::create(Params params) {
    auto p = std::make_unique<P>(std::move(params));
    p->construct();
    return EntityList(std::move(p));
}

void EntityList::destroy(EntityList& list) { list.p_.reset(); }

void EntityList::refresh() { p_->refresh(); }
EntityList::Signals& EntityList::signals() { return p_->signals; }
void EntityList::setIdFilter(std::vector<EntityId> ids) { p_->setIdFilter(std::move(ids)); }
void EntityList::setViewMode(int mode) { p_->setViewMode(mode); }
int EntityList::viewMode() const { return p_->viewMode; }
const std::unordered_set<EntityId>& EntityList::selection() const { return p_->selection; }
void EntityList::setSelection(const std::vector<EntityId>& ids) {
    const std::vector<EntityId> current(p_->selection.begin(), p_->selection.end());
    for (const EntityId& id : current) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) p_->deselect(id);
    }
    for (const EntityId& id : ids) p_->select(id);
}
void EntityList::focusSearch() { p_->focusSearch(); }
