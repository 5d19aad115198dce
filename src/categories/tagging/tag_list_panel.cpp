#include "categories/tagging/tag_list_panel.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "cards/export3/tagging_event_hint.h"
#include "categories/tagging/tag_list_texts.h"
#include "cards/entity_ref_list/entity_ref_list.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/text.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

constexpr float CellHeight = 24.0f;

}  // namespace

TagListPanel::TagListPanel(TagListSource& editor)
    : editor_(editor), cellWatchers_(std::make_unique<WatcherMaster>()) {}

TagListPanel::~TagListPanel() {
    filterBar_.reset();
    cellWatchers_.reset();
    // The widgets stay with the side panel, which the next screen clears.
    if (Shared<gui::Widget> root = root_.lock()) root->removeFromParent();
}

bool TagListPanel::layoutAlive() const {
    Shared<gui::Flow> boxes = groupBoxes_.lock();
    return boxes && root_.lock() && !root_.lock()->parent.expired();
}

void TagListPanel::loadLayout() {
    gui::Widget* settings = editor_.tagListParent();
    if (!settings) return;
    const std::size_t before = settings->children.size();
    gui::XmlLayout layout = gui::loadLayout(*settings, "layouts/category/tagging/editor_right.xml");
    ++layoutLoads_;
    if (settings->children.size() > before) root_ = settings->children.back();
    groupBoxes_ = layout.get<gui::Flow>("flow_group_boxes");
    buildFilterBar(layout.get<gui::Flow>("flow_filter"));
    selectedText_ = layout.get<gui::Text>("text_items_selected");
    layout.get<gui::Button>("but_select_all")->setOnClick(watcherMaster_, [this] { toggleSelectAll(); });
    Shared<gui::Tabs> tabs = layout.get<gui::Tabs>("tabs");
    for (TagListSortMode mode :
         {TagListSortMode::byTagType, TagListSortMode::byTagGroup, TagListSortMode::chronologically}) {
        if (gui::Tabs::Tab* tab = tabs->getTab(tagListSortTabName(mode))) {
            tabs->setTabCallback(watcherMaster_, tab, [this, mode] { setSortMode(mode); }, mode == sortMode_);
        }
    }
}

void TagListPanel::buildFilterBar(const Shared<gui::Flow>& flow) {
    filterBar_.reset();
    Workspace* workspace = editor_.filterWorkspace();
    if (!workspace || !flow) return;
    // Tags, players, teams and labels without a limit; tag groups are not offered.
    static const gui::EntityRefLimits limits = [] {
        gui::EntityRefLimits all{};
        const gui::EntityRefLimit unlimited{std::numeric_limits<i32>::max(), false};
        for (gui::EntityRefKind kind : {gui::EntityRefKind::tag, gui::EntityRefKind::player, gui::EntityRefKind::team,
                                        gui::EntityRefKind::label})
            all[static_cast<std::size_t>(kind)] = unlimited;
        return all;
    }();
    gui::EntityRefListParams params;
    params.workspace = workspace;
    params.container = flow.get();
    params.limits = &limits;
    for (const EntityId& id : filterEntities_) {
        if (auto entry = gui::EntityRefList::entryFromEntityId(id)) params.entries.push_back({entry->first, entry->second, {}});
    }
    params.onAdded = [this](const gui::EntityRefEntry& entry) {
        addFilterEntity(gui::EntityRefList::entityIdFromEntry(entry.id, entry.kind));
    };
    params.onRemoved = [this](const gui::EntityRefEntry& entry) {
        removeFilterEntity(gui::EntityRefList::entityIdFromEntry(entry.id, entry.kind));
    };
    filterBar_ = std::make_unique<gui::EntityRefList>(std::move(params));
}

void TagListPanel::addFilterEntity(const EntityId& id) {
    if (std::find(filterEntities_.begin(), filterEntities_.end(), id) != filterEntities_.end()) return;
    const auto entry = gui::EntityRefList::entryFromEntityId(id);
    if (!entry || entry->second == gui::EntityRefKind::tagGroup) return;
    filterEntities_.push_back(id);
    const Optional<Uuid> uuid = editor_.entityUuid(id);
    switch (entry->second) {
    case gui::EntityRefKind::tag: filter_.tags.push_back(uuid); break;
    case gui::EntityRefKind::player: filter_.players.push_back(uuid); break;
    case gui::EntityRefKind::team: filter_.teams.push_back(uuid); break;
    case gui::EntityRefKind::label: filter_.labels.push_back(uuid); break;
    case gui::EntityRefKind::tagGroup: break;
    }
    markDirty();
    refresh({});
}

void TagListPanel::removeFilterEntity(const EntityId& id) {
    auto it = std::find(filterEntities_.begin(), filterEntities_.end(), id);
    if (it == filterEntities_.end()) return;
    filterEntities_.erase(it);
    const std::vector<EntityId> remaining = std::move(filterEntities_);
    filterEntities_.clear();
    filter_ = {};
    for (const EntityId& kept : remaining) {
        filterEntities_.push_back(kept);
        const Optional<Uuid> uuid = editor_.entityUuid(kept);
        switch (gui::EntityRefList::entryFromEntityId(kept)->second) {
        case gui::EntityRefKind::tag: filter_.tags.push_back(uuid); break;
        case gui::EntityRefKind::player: filter_.players.push_back(uuid); break;
        case gui::EntityRefKind::team: filter_.teams.push_back(uuid); break;
        case gui::EntityRefKind::label: filter_.labels.push_back(uuid); break;
        case gui::EntityRefKind::tagGroup: break;
        }
    }
    markDirty();
    refresh({});
}

bool TagListPanel::visible(const tagging_data::TagEntity& instance) const {
    return passesTagListFilter(instance, filter_);
}

void TagListPanel::refresh(std::span<const tagging_data::EntityHandle> changed) {
    TagListRefreshState::Step step = state_.refresh(layoutAlive());
    if (step.rebuild == TagListRebuild::none) return;
    if (step.loadLayout) {
        loadLayout();
        // Without a side panel to show in, the next refresh tries again from scratch.
        if (!layoutAlive()) {
            markDirty();
            return;
        }
        step.rebuild = TagListRebuild::full;
    }
    if (step.rebuild == TagListRebuild::full) rebuildAll();
    else updateCells(changed);
    updateCounts();
}

void TagListPanel::suspend() { state_.suspend(); }

void TagListPanel::resume() {
    if (state_.resume()) refresh({});
}

void TagListPanel::setSortMode(TagListSortMode mode) {
    if (mode == sortMode_) return;
    sortMode_ = mode;
    markDirty();
    refresh({});
}

Uuid TagListPanel::boxKey(const Uuid& tag) const {
    // The chronological list is one box for every tag.
    return sortMode_ == TagListSortMode::chronologically ? Uuid{} : tag;
}

Shared<gui::Flow> TagListPanel::boxFor(const Uuid& tag) {
    const Uuid key = boxKey(tag);
    if (auto it = boxes_.find(key); it != boxes_.end()) {
        if (Shared<gui::Flow> cells = it->second.cells.lock()) return cells;
    }
    Shared<gui::Flow> parent = groupBoxes_.lock();
    if (!parent) return {};
    Shared<gui::GroupBox> box = gui::makeChild<gui::GroupBox>(*parent, gui::GroupBox::DefaultHeaderHeight);
    Shared<gui::Flow> cells = gui::makeChild<gui::Flow>(*box->getContent());
    cells->setDirection(gui::FlowDirection::Down);
    cells->setSpacing(2);
    boxes_[key] = {cells, box};
    return cells;
}

std::string TagListPanel::cellText(tagging_data::EntityHandle handle) {
    const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
    if (!instance) return {};
    const Optional<std::string> name = editor_.tagName(instance->tag);
    // An instance whose tag is gone from the workspace shows its range alone.
    if (!name) return chronologicalCellText(*instance, TaggingEventSummary{});
    const TaggingEventSummary summary = editor_.summarize(*instance);
    if (sortMode_ != TagListSortMode::chronologically) return tagCellText(*instance, summary);
    return fmt::format("{}  {}", *name, chronologicalCellText(*instance, summary));
}

void TagListPanel::addCell(gui::Flow& parent, tagging_data::EntityHandle handle) {
    Shared<gui::Button> button = gui::makeChild<gui::Button>(parent);
    button->setText(cellText(handle));
    button->setDimensions({parent.dimensions.x > 0 ? parent.dimensions.x : 280.0f, CellHeight});
    button->setAlign(0);
    button->setOnClick(*cellWatchers_, [this, handle] {
        const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
        if (!instance) return;
        editor_.deselectAll();
        editor_.setInstanceSelected(handle, true);
        editor_.seekTo(instance->timeStart);
    });
    cells_[handle] = {button};
    updateCellLook(handle);
}

void TagListPanel::updateCellLook(tagging_data::EntityHandle handle) {
    auto it = cells_.find(handle);
    if (it == cells_.end()) return;
    Shared<gui::Button> button = it->second.button.lock();
    if (!button) return;
    const std::vector<tagging_data::EntityHandle> selected = editor_.selectedEventHandles();
    button->setAccent(std::find(selected.begin(), selected.end(), handle) != selected.end());
}

void TagListPanel::rebuildAll() {
    removeAllInstanceCells();
    if (Shared<gui::Flow> parent = groupBoxes_.lock()) parent->clearChildren();
    boxes_.clear();
    db::TaggingData& tagging = editor_.tagging();
    if (sortMode_ == TagListSortMode::chronologically) {
        std::vector<std::pair<float, tagging_data::EntityHandle>> order;
        u32 position = 0;
        tagging.entities.forEach([&](tagging_data::EntityHandle handle, const tagging_data::TagEntity& instance) {
            const float key = chronologicalSortKey(instance.timeStart, position++);
            if (visible(instance)) order.emplace_back(key, handle);
        });
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Shared<gui::Flow> cells = order.empty() ? nullptr : boxFor(Uuid{});
        if (!cells) return;
        for (const auto& [key, handle] : order) addCell(*cells, handle);
        return;
    }
    tagging_data::EntitiesByTag byTag = tagging.entitiesByTag();
    std::vector<Uuid> tags;
    for (const auto& [tag, refs] : byTag) tags.push_back(tag);
    std::sort(tags.begin(), tags.end(),
              [this](const Uuid& a, const Uuid& b) { return editor_.rowOfTag(a) < editor_.rowOfTag(b); });
    for (const Uuid& tag : tags) {
        std::vector<tagging_data::EntityHandle> shown;
        for (const tagging_data::EntityRef& ref : byTag[tag])
            if (visible(*ref.entity)) shown.push_back(ref.handle);
        // A tag whose instances the filter hides all has no box.
        if (shown.empty()) continue;
        Shared<gui::Flow> cells = boxFor(tag);
        if (!cells) return;
        for (const tagging_data::EntityHandle& handle : shown) addCell(*cells, handle);
    }
}

void TagListPanel::updateCells(std::span<const tagging_data::EntityHandle> changed) {
    const tagging_data::EntityStore& store = editor_.tagging().entities;
    bool placeNew = false;
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (store.isValid(it->first)) {
            ++it;
            continue;
        }
        if (Shared<gui::Button> button = it->second.button.lock()) button->removeFromParent();
        it = cells_.erase(it);
    }
    for (const tagging_data::EntityHandle& handle : changed) {
        if (!store.isValid(handle)) continue;
        auto it = cells_.find(handle);
        const bool shown = visible(*store.find(handle));
        // A change may show or hide an instance under the filter: the boxes are built again.
        if ((it == cells_.end()) == shown) {
            placeNew = true;
            continue;
        }
        if (it == cells_.end()) continue;
        if (Shared<gui::Button> button = it->second.button.lock()) button->setText(cellText(handle));
        updateCellLook(handle);
    }
    // A new instance takes its place in time order among its box's cells: the boxes are
    // rebuilt, which also puts a new tag's box at its row.
    if (placeNew) rebuildAll();
}

void TagListPanel::updateCounts() {
    for (auto& [key, box] : boxes_) {
        Shared<gui::GroupBox> widget = box.box.lock();
        if (!widget) continue;
        if (key.isNull()) widget->setTranslation("TAGGING.CHRONOLOGICALLY");
        else widget->setText(boxTitle(key));
    }
    if (Shared<gui::Text> text = selectedText_.lock()) text->setText(selectionText());
}

std::string TagListPanel::boxTitle(const Uuid& tag) const {
    if (!boxes_.contains(boxKey(tag))) return {};
    const auto counts = instanceCountsByTag(editor_.tagging());
    const auto count = counts.find(tag);
    const std::string name = editor_.tagName(tag).value_or(std::string());
    return fmt::format("{} ({})", name, count == counts.end() ? 0u : count->second);
}

std::string TagListPanel::selectionText() const {
    return fmt::format("{} / {}", editor_.selectedEventHandles().size(), editor_.tagging().entities.liveCount());
}

void TagListPanel::onInstanceSelectionChanged(tagging_data::EntityHandle handle, bool) {
    updateCellLook(handle);
    if (Shared<gui::Text> text = selectedText_.lock()) text->setText(selectionText());
}

void TagListPanel::removeInstanceCells(tagging_data::EntityHandle handle) {
    auto it = cells_.find(handle);
    if (it == cells_.end()) return;
    if (Shared<gui::Button> button = it->second.button.lock()) button->removeFromParent();
    cells_.erase(it);
}

void TagListPanel::removeAllInstanceCells() {
    for (auto& [handle, cell] : cells_) {
        if (Shared<gui::Button> button = cell.button.lock()) button->removeFromParent();
    }
    cells_.clear();
    // The cells' click handlers go with them.
    cellWatchers_ = std::make_unique<WatcherMaster>();
}

void TagListPanel::showIn(const Shared<gui::Flow>& groupBoxes) {
    groupBoxes_ = groupBoxes;
    root_ = groupBoxes;
    state_.refresh(true);
}

void TagListPanel::toggleSelectAll() {
    std::vector<tagging_data::EntityHandle> visible;
    for (const auto& [handle, cell] : cells_) visible.push_back(handle);
    const std::vector<tagging_data::EntityHandle> selected = editor_.selectedEventHandles();
    const SelectAllPlan plan = planSelectAll(visible, [&selected](const tagging_data::EntityHandle& handle) {
        return std::find(selected.begin(), selected.end(), handle) != selected.end();
    });
    if (plan.deselectAll) {
        editor_.deselectAll();
        return;
    }
    for (const tagging_data::EntityHandle& handle : plan.select) editor_.setInstanceSelected(handle, true);
}

}  // namespace categories::tagging
