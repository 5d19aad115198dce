#include "categories/tagging/tag_list_panel.h"

#include <algorithm>
#include <limits>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "cards/entity_ref_list/entity_ref_list.h"
#include "cards/export3/tagging_event_hint.h"
#include "cards/labels/label_icon_grid.h"
#include "categories/tagging/tag_list_texts.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/image.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/text.h"
#include "util/log.h"
#include "util/ticks.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

constexpr float CellHeight = 24.0f;
constexpr float CellCheckSize = 20.0f;
constexpr float CommentMarkSize = 16.0f;
constexpr float MarkerSize = 20.0f;
constexpr float CellIconScale = 0.9f;
constexpr float MarkerIconScale = 0.6f;
// A marker is bright when the instance carries its label, faint when not.
constexpr float CarriedMarkerAlpha = 1.0f;
constexpr float MissingMarkerAlpha = 0.25f;
constexpr Vec3f White{1.0f, 1.0f, 1.0f};
constexpr Vec3f Unread{0.0f, 0.0f, 0.0f};
constexpr std::string_view CommentIcon = "icons/comment.webp";
constexpr std::string_view TagBoxIcon = "icons/tag_round.webp";
constexpr std::string_view TagGroupIcon = "icons/tag_group.webp";
// Background alpha of the cells: the current one in a tag box, and selected or not in the
// chronological list (where no cell is current).
constexpr float CurrentCellAlpha = 0.5f;
constexpr float SelectedChronologicalAlpha = 0.3f;
constexpr float UnselectedChronologicalAlpha = 0.125f;
constexpr u32 SelectAllOfTagEntry = 1;

}  // namespace

TagListPanel::TagListPanel(TagListSource& editor, Clock clock)
    : editor_(editor), clock_(std::move(clock)), cellWatchers_(std::make_unique<WatcherMaster>()) {
    if (!clock_) clock_ = [] { return getTicksMs(); };
    labelOrder_ = editor_.labelOrder();
}

TagListPanel::~TagListPanel() {
    filterBar_.reset();
    boxMenu_.close();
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
    if (Shared<gui::Grid> labels = layout.get<gui::Grid>("grid_labels"); labels && editor_.filterWorkspace()) {
        // One toggle per label of the predefined list: an instance must carry every chosen one.
        const LabelSelection chosen(labelFilter_.begin(), labelFilter_.end());
        buildLabelIconGrid(
            labelOrder_, watcherMaster_, *labels,
            [this](const LabelSelection& selection) {
                setLabelFilter(std::vector<Uuid>(selection.begin(), selection.end()));
            },
            chosen);
    }
    layout.get<gui::Button>("but_select_all")->setOnClick(watcherMaster_, [this] { toggleSelectAll(); });
    Shared<gui::Tabs> tabs = layout.get<gui::Tabs>("tabs");
    for (TagListSortMode mode :
         {TagListSortMode::byTagType, TagListSortMode::byTagGroup, TagListSortMode::chronologically}) {
        if (gui::Tabs::Tab* tab = tabs->getTab(tagListSortTabName(mode))) {
            tabs->setTabCallback(
                watcherMaster_, tab, [this, mode] { setSortMode(mode); }, mode == sortMode_);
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
        for (gui::EntityRefKind kind :
             {gui::EntityRefKind::tag, gui::EntityRefKind::player, gui::EntityRefKind::team, gui::EntityRefKind::label})
            all[static_cast<std::size_t>(kind)] = unlimited;
        return all;
    }();
    gui::EntityRefListParams params;
    params.workspace = workspace;
    params.container = flow.get();
    params.limits = &limits;
    for (const EntityId& id : filterEntities_) {
        if (auto entry = gui::EntityRefList::entryFromEntityId(id))
            params.entries.push_back({entry->first, entry->second, {}});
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

void TagListPanel::setLabelFilter(std::vector<Uuid> labels) {
    labelFilter_ = std::move(labels);
    markDirty();
    refresh({});
}

std::vector<TagListItem> TagListPanel::visibleItems() {
    return collectVisibleInstances(editor_.tagging(), filter_, labelFilter_,
                                   [this](const Uuid& tag) { return editor_.tagIdOf(tag); });
}

bool TagListPanel::isListed(tagging_data::EntityHandle handle) {
    const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
    if (!instance) return false;
    if (!filter_.empty() && !passesTagListFilter(*instance, filter_)) return false;
    for (const Uuid& label : labelFilter_)
        if (!instance->findLabel(label)) return false;
    return editor_.tagIdOf(instance->tag).has_value();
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
    if (step.rebuild == TagListRebuild::full)
        rebuildAll();
    else
        updateCells(changed);
    updateCounts();
}

void TagListPanel::suspend() { state_.suspend(); }

void TagListPanel::resume() {
    if (state_.resume()) refresh({});
}

void TagListPanel::vacateSidePanel() {
    suspend();
    if (Shared<gui::Widget> root = root_.lock()) root->removeFromParent();
}

void TagListPanel::restoreSidePanel() {
    if (!suspended()) return;
    markDirty();
    resume();
}

void TagListPanel::setSortMode(TagListSortMode mode) {
    if (mode == sortMode_) return;
    sortMode_ = mode;
    sortModeChanged.emit(mode);
    markDirty();
    refresh({});
}

Uuid TagListPanel::boxKey(const Uuid& tag) const {
    // The chronological list is one box for every tag.
    return sortMode_ == TagListSortMode::chronologically ? Uuid{} : tag;
}

Shared<gui::Flow> TagListPanel::boxFor(const Uuid& tag, gui::Flow* into) {
    const Uuid key = boxKey(tag);
    if (auto it = boxes_.find(key); it != boxes_.end()) {
        if (Shared<gui::Flow> cells = it->second.cells.lock()) return cells;
    }
    Shared<gui::Flow> parent = into ? std::static_pointer_cast<gui::Flow>(into->shared_from_this())
                                    : groupBoxes_.lock();
    if (!parent) return {};
    Shared<gui::GroupBox> box = gui::makeChild<gui::GroupBox>(*parent, gui::GroupBox::DefaultHeaderHeight);
    Shared<gui::Flow> cells = gui::makeChild<gui::Flow>(*box->getContent());
    cells->setDirection(gui::FlowDirection::Down);
    cells->setSpacing(2);
    Box& made = boxes_[key];
    made = {cells, box, Unread};
    if (!key.isNull()) {
        // A tag that cannot be read keeps a white header icon and black cells.
        const Optional<Vec3f> color = editor_.tagColor(key);
        made.color = color.value_or(Unread);
        box->setIcon(editor_.texture(TagBoxIcon), color.value_or(White));
        // The header's check box selects or deselects every instance of the tag (also those
        // the filters hide); its right button opens the tag's menu.
        box->setCheckBoxVariant(gui::CheckBoxVariant::Rectangle);
        box->setChecked(false);
        box->setOnCheck(*cellWatchers_, [this, key](bool checked) { onTagBoxCheckChanged(key, checked); });
        if (Optional<TagID> id = editor_.tagIdOf(key)) {
            box->setOnHeaderClick(*cellWatchers_, [this, id = *id](int button) { return openTagBoxMenu(id, button); });
        }
        box->setDraggable(sortMode_ == TagListSortMode::byTagType);
    }
    return cells;
}

std::string TagListPanel::cellText(tagging_data::EntityHandle handle) {
    const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
    if (!instance) return {};
    // An instance whose tag is gone from the workspace shows its range alone.
    if (!editor_.tagName(instance->tag)) return chronologicalCellText(*instance, TaggingEventHint{});
    return tagCellText(*instance, editor_.describe(*instance));
}

void TagListPanel::addCell(gui::Flow& parent, tagging_data::EntityHandle handle) {
    const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
    if (!instance) return;
    const auto box = boxes_.find(boxKey(instance->tag));
    const Vec3f color = box == boxes_.end() ? Unread : box->second.color;
    const float width = parent.dimensions.x > 0 ? parent.dimensions.x : 280.0f;
    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(parent);
    row->setDirection(gui::FlowDirection::Right);
    row->setSpacing(4);
    row->setInnerAlignVert(gui::AlignVert::Center);
    Shared<gui::CheckBox> check = gui::makeChild<gui::CheckBox>(*row);
    check->setDimensions({CellCheckSize, CellCheckSize});
    check->setVariant(gui::CheckBoxVariant::Rectangle);
    check->setOnChange(*cellWatchers_, [this, handle](bool checked) { onCellCheckChanged(handle, checked); });
    Shared<gui::Button> button = gui::makeChild<gui::Button>(*row);
    button->setDimensions({std::max(40.0f, width - CellCheckSize - 4.0f), CellHeight});
    // The rest of the row, whatever the panel's width.
    button->setWidthFromParent(0.0f);
    button->setAlign(0);
    button->setPtSize(10);
    // Transparent in the tag's colour until the cell is the current one.
    button->setBackgroundColor({color.x, color.y, color.z, 0.0f});
    button->setOnClickArg(*cellWatchers_, [this, handle](int mouseButton) { onCellClicked(handle, mouseButton); });
    Cell& cell = cells_[handle];
    cell = {row, button, check, {}, {}, {}, 0.0f};
    createLabelMarkers(*button, color, cell.markers, handle);
    updateCellContent(handle);
    updateCellLook(handle);
}

void TagListPanel::addChronologicalCell(gui::Flow& parent, tagging_data::EntityHandle handle, float sortKey) {
    const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
    if (!instance) return;
    const Vec3f color = editor_.tagColor(instance->tag).value_or(Unread);
    const float width = parent.dimensions.x > 0 ? parent.dimensions.x : 280.0f;
    // One plate per instance in its tag's colour, holding the check box, the time, the comment
    // mark, the tag's name and the markers.
    Shared<gui::Button> button = gui::makeChild<gui::Button>(parent);
    button->setDimensions({std::max(40.0f, width), CellHeight});
    button->setWidthFromParent(0.0f);
    button->setBackgroundColorRgb(color);
    button->setOnClickArg(*cellWatchers_, [this, handle](int mouseButton) { onCellClicked(handle, mouseButton); });
    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*button);
    row->setDirection(gui::FlowDirection::Right);
    row->setSpacing(4);
    row->setInnerAlignVert(gui::AlignVert::Center);
    row->setAlignVert(gui::AlignVert::Center);
    Shared<gui::CheckBox> check = gui::makeChild<gui::CheckBox>(*row);
    check->setDimensions({CellCheckSize, CellCheckSize});
    check->setVariant(gui::CheckBoxVariant::Rectangle);
    check->setOnChange(*cellWatchers_, [this, handle](bool checked) { onCellCheckChanged(handle, checked); });
    Cell& cell = cells_[handle];
    cell = {button, button, check, {}, {}, {}, sortKey};
    createLabelMarkers(*button, color, cell.markers, handle);
    Shared<gui::Text> time = gui::makeChild<gui::Text>(*row);
    time->setFont("thick");
    time->setPtSize(10);
    cell.timeText = time;
    if (instance->commentId) {
        Shared<gui::Image> comment = gui::makeChild<gui::Image>(*row);
        comment->setDimensions({CommentMarkSize, CommentMarkSize});
        comment->setTexture(editor_.texture(CommentIcon));
        cell.commentMark = comment;
    }
    Shared<gui::Text> name = gui::makeChild<gui::Text>(*row);
    name->setPtSize(10);
    name->setText(editor_.tagName(instance->tag).value_or(std::string()));
    updateCellContent(handle);
    updateCellLook(handle);
}

void TagListPanel::updateCellContent(tagging_data::EntityHandle handle) {
    auto it = cells_.find(handle);
    const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
    if (it == cells_.end() || !instance) return;
    Cell& cell = it->second;
    Shared<gui::Button> button = cell.button.lock();
    if (!button) return;
    // The description needs the tag; an instance whose tag went shows its range alone.
    const bool described = editor_.tagName(instance->tag).has_value();
    const TaggingEventHint hint = described ? editor_.describe(*instance) : TaggingEventHint{};
    if (described) button->setTooltip(hint.tooltipDesc());
    if (Shared<gui::Text> time = cell.timeText.lock()) {
        time->setText(chronologicalCellText(*instance, hint));
    } else {
        button->setText(described ? tagCellText(*instance, hint) : chronologicalCellText(*instance, hint));
        button->setIconTexture(instance->commentId ? editor_.texture(CommentIcon) : nullptr, CellIconScale);
    }
    updateLabelMarkers(cell.markers, *instance);
}

void TagListPanel::createLabelMarkers(gui::Button& button, Vec3f color, std::vector<LabelMarker>& markers,
                                      tagging_data::EntityHandle handle) {
    // At the right end of the cell, whatever its text.
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(button);
    flow->setDirection(gui::FlowDirection::Right);
    flow->setAlignHoriz(gui::AlignHoriz::Right);
    flow->setAlignDirect();
    flow->setAlignVert(gui::AlignVert::Center);
    flow->setInnerAlignVert(gui::AlignVert::Center);
    for (const LabelOrderEntry& entry : labelOrder_) {
        Shared<gui::Button> marker = gui::makeChild<gui::Button>(*flow);
        marker->setDimensions({MarkerSize, MarkerSize});
        marker->setBackgroundColor({color.x, color.y, color.z, 0.0f});
        marker->setOnClick(*cellWatchers_, [this, handle, label = entry.label] { toggleInstanceLabel(handle, label); });
        markers.push_back({marker, entry.label, static_cast<u32>(entry.icon)});
    }
}

void TagListPanel::updateLabelMarkers(const std::vector<LabelMarker>& markers,
                                      const tagging_data::TagEntity& instance) {
    for (const LabelMarker& marker : markers) {
        Shared<gui::Button> button = marker.button.lock();
        if (!button) continue;
        auto icon = labelIconCache_.find(marker.iconKey);
        if (icon == labelIconCache_.end())
            icon = labelIconCache_.emplace(marker.iconKey, labelIconTexture(marker.iconKey)).first;
        auto color = labelColourCache_.find(marker.labelUuid);
        if (color == labelColourCache_.end())
            color = labelColourCache_.emplace(marker.labelUuid, labelColour(marker.labelUuid)).first;
        const bool carried = instance.findLabel(marker.labelUuid) != nullptr;
        button->setIconTexture(icon->second, MarkerIconScale);
        button->setIconColor(
            {color->second.x, color->second.y, color->second.z, carried ? CarriedMarkerAlpha : MissingMarkerAlpha});
    }
}

void TagListPanel::toggleInstanceLabel(tagging_data::EntityHandle handle, const Uuid& label) {
    if (!editor_.tagging().entities.isValid(handle)) return;
    // One undo step per click, taken before the event changes.
    editor_.beginChange();
    tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
    if (!instance) return;
    const bool carried = instance->findLabel(label) != nullptr;
    if (carried)
        instance->removeLabel(label);
    else
        instance->setLabel({label, {}});
    editor_.tagging().markChanged();
    log::write(log::Debug, "Tagging: label {} {} the event at {:.2f}", label.toString(),
               carried ? "taken off" : "put on", instance->timeStart);
    editor_.markEventChanged(handle);
}

Vec3f TagListPanel::labelColour(const Uuid& label) { return editor_.labelColor(label).value_or(White); }

Shared<Texture> TagListPanel::labelIconTexture(u32 iconKey) {
    return editor_.texture(labelIconPath(static_cast<LabelIcon>(iconKey)));
}

void TagListPanel::sortChronologicalCells() {
    auto box = boxes_.find(Uuid{});
    Shared<gui::Flow> flow = box == boxes_.end() ? nullptr : box->second.cells.lock();
    if (!flow) return;
    std::unordered_map<const gui::Widget*, float> keys;
    for (const auto& [handle, cell] : cells_)
        if (Shared<gui::Widget> row = cell.row.lock()) keys[row.get()] = cell.sortKey;
    std::stable_sort(
        flow->children.begin(), flow->children.end(),
        [&keys](const Shared<gui::Widget>& a, const Shared<gui::Widget>& b) { return keys[a.get()] < keys[b.get()]; });
    flow->invalidate();
}

void TagListPanel::setCellBackgroundAlpha(const Cell& cell, float alpha) {
    Shared<gui::Button> button = cell.button.lock();
    if (!button) return;
    Vec4f colour = button->backgroundColor();
    colour.w = alpha;
    button->setBackgroundColor(colour);
}

void TagListPanel::updateCellLook(tagging_data::EntityHandle handle) {
    auto it = cells_.find(handle);
    if (it == cells_.end()) return;
    // A rebuild asks the editor once for all its cells.
    const std::vector<tagging_data::EntityHandle> asked = rebuildSelection_ ? std::vector<tagging_data::EntityHandle>{}
                                                                            : editor_.selectedEventHandles();
    const std::vector<tagging_data::EntityHandle>& selected = rebuildSelection_ ? *rebuildSelection_ : asked;
    const bool on = std::find(selected.begin(), selected.end(), handle) != selected.end();
    // Mirrors the timeline: no notification, so the change does not come back.
    if (Shared<gui::CheckBox> check = it->second.check.lock()) check->setState(on, false);
    if (sortMode_ == TagListSortMode::chronologically) {
        setCellBackgroundAlpha(it->second, on ? SelectedChronologicalAlpha : UnselectedChronologicalAlpha);
    } else {
        setCellBackgroundAlpha(it->second, handle == currentInstance_ ? CurrentCellAlpha : 0.0f);
    }
}

void TagListPanel::removeCell(Cell& cell) {
    if (Shared<gui::Widget> row = cell.row.lock()) row->removeFromParent();
}

void TagListPanel::rebuildAll() {
    removeAllInstanceCells();
    if (Shared<gui::Flow> parent = groupBoxes_.lock()) {
        parent->clearChildren();
        // Only tag boxes are dragged to a new order.
        parent->setReorderable(sortMode_ == TagListSortMode::byTagType);
        if (sortMode_ == TagListSortMode::byTagType) {
            parent->setOnReorder(watcherMaster_, [this](u32, u32) {
                if (!groupBoxes_.lock()) return;
                applyReorder();
                refresh({});
            });
        }
    }
    boxes_.clear();
    sections_.clear();
    db::TaggingData& tagging = editor_.tagging();
    std::vector<TagListItem> items = visibleItems();
    const std::vector<tagging_data::EntityHandle> selected = editor_.selectedEventHandles();
    rebuildSelection_ = &selected;
    struct Forget {
        const std::vector<tagging_data::EntityHandle>*& slot;
        ~Forget() { slot = nullptr; }
    } forget{rebuildSelection_};
    if (sortMode_ == TagListSortMode::chronologically) {
        std::vector<std::pair<float, tagging_data::EntityHandle>> order;
        u32 position = 0;
        for (const TagListItem& item : items) {
            order.emplace_back(chronologicalSortKey(tagging.entities.find(item.ref)->timeStart, position++), item.ref);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Shared<gui::Flow> cells = order.empty() ? nullptr : boxFor(Uuid{});
        if (!cells) return;
        for (const auto& [key, handle] : order) addChronologicalCell(*cells, handle, key);
        return;
    }
    sortTagListItems(items, tagging, [this](TagID tag) { return editor_.tagOrderIndex(tag); });
    if (sortMode_ == TagListSortMode::byTagGroup) {
        rebuildTagGroups(items);
        return;
    }
    // A tag whose instances the filter hides all has no box.
    for (const TagListItem& item : items) {
        Shared<gui::Flow> cells = boxFor(tagging.entities.find(item.ref)->tag);
        if (!cells) return;
        addCell(*cells, item.ref);
    }
}

void TagListPanel::rebuildTagGroups(const std::vector<TagListItem>& items) {
    Shared<gui::Flow> parent = groupBoxes_.lock();
    if (!parent) return;
    db::TaggingData& tagging = editor_.tagging();
    // A tag listed by several groups shows in the first of them, so that each instance has one
    // cell and one check box.
    std::unordered_set<Uuid, tagging_data::UuidHash> placed;
    for (const TagListSource::TagGroupSection& group : editor_.tagGroupSections()) {
        std::vector<const TagListItem*> members;
        for (const TagListItem& item : items) {
            const Uuid& tag = tagging.entities.find(item.ref)->tag;
            if (placed.contains(tag) || std::find(group.tags.begin(), group.tags.end(), tag) == group.tags.end())
                continue;
            members.push_back(&item);
        }
        if (members.empty()) continue;
        Shared<gui::GroupBox> section = gui::makeChild<gui::GroupBox>(*parent, gui::GroupBox::DefaultHeaderHeight);
        section->setText(group.name);
        section->setIcon(editor_.texture(TagGroupIcon), group.color);
        Shared<gui::Flow> boxes = gui::makeChild<gui::Flow>(*section->getContent());
        boxes->setDirection(gui::FlowDirection::Down);
        boxes->setSpacing(4);
        sections_.push_back(section);
        for (const TagListItem* item : members) {
            const Uuid& tag = tagging.entities.find(item->ref)->tag;
            if (Shared<gui::Flow> cells = boxFor(tag, boxes.get())) addCell(*cells, item->ref);
        }
        for (const TagListItem* item : members) placed.insert(tagging.entities.find(item->ref)->tag);
    }
}

std::vector<std::string> TagListPanel::sectionTitles() const {
    std::vector<std::string> titles;
    for (const Weak<gui::GroupBox>& weak : sections_) {
        Shared<gui::GroupBox> section = weak.lock();
        if (section && section->title()) titles.push_back(section->title()->getText());
    }
    return titles;
}

void TagListPanel::updateCells(std::span<const tagging_data::EntityHandle> changed) {
    const tagging_data::EntityStore& store = editor_.tagging().entities;
    bool placeNew = false;
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (store.isValid(it->first)) {
            ++it;
            continue;
        }
        removeCell(it->second);
        it = cells_.erase(it);
    }
    std::vector<tagging_data::EntityHandle> rebuilt;
    for (const tagging_data::EntityHandle& handle : changed) {
        if (!store.isValid(handle)) continue;
        auto it = cells_.find(handle);
        const bool shown = isListed(handle);
        // A change may show or hide an instance under the filter: the boxes are built again.
        if ((it == cells_.end()) == shown) {
            placeNew = true;
            continue;
        }
        if (it == cells_.end()) continue;
        if (sortMode_ == TagListSortMode::chronologically) {
            // A chronological cell is built again with its instance; a tag box's cell changes in place.
            removeCell(it->second);
            cells_.erase(it);
            rebuilt.push_back(handle);
            continue;
        }
        updateCellContent(handle);
        updateCellLook(handle);
    }
    // A new instance (or a moved start) takes its place among its box's cells: the boxes are
    // rebuilt, which also puts a new tag's box at its row.
    if (placeNew) {
        rebuildAll();
        return;
    }
    if (rebuilt.empty()) return;
    auto box = boxes_.find(Uuid{});
    Shared<gui::Flow> flow = box == boxes_.end() ? nullptr : box->second.cells.lock();
    if (!flow) return;
    const std::vector<TagListItem> items = visibleItems();
    for (u32 position = 0; position < items.size(); ++position) {
        const tagging_data::EntityHandle& handle = items[position].ref;
        if (std::find(rebuilt.begin(), rebuilt.end(), handle) == rebuilt.end()) continue;
        addChronologicalCell(*flow, handle, chronologicalSortKey(store.find(handle)->timeStart, position));
    }
    sortChronologicalCells();
}

void TagListPanel::updateCounts() {
    for (auto& [key, box] : boxes_) {
        Shared<gui::GroupBox> widget = box.box.lock();
        if (!widget) continue;
        if (key.isNull())
            widget->setTranslation("TAGGING.CHRONOLOGICALLY");
        else
            widget->setText(boxTitle(key));
    }
    updateSelectionText();
    updateTagBoxChecks();
}

std::string TagListPanel::boxTitle(const Uuid& tag) const {
    if (!boxes_.contains(boxKey(tag))) return {};
    const auto counts = instanceCountsByTag(editor_.tagging());
    const auto count = counts.find(tag);
    const std::string name = editor_.tagName(tag).value_or(std::string());
    return fmt::format("{} ({})", name, count == counts.end() ? 0u : count->second);
}

std::string TagListPanel::selectionText() const {
    Shared<gui::Text> text = selectedText_.lock();
    if (!text || !text->isVisible()) return {};
    return std::string(text->getText());
}

void TagListPanel::updateSelectionText() {
    Shared<gui::Text> text = selectedText_.lock();
    if (!text) return;
    // Every selected instance counts, also those the filters hide.
    const std::vector<tagging_data::EntityHandle> selected = editor_.selectedEventHandles();
    if (selected.empty()) {
        text->setVisible(false);
        return;
    }
    float total = 0.0f;
    for (const tagging_data::EntityHandle& handle : selected) {
        if (const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle))
            total += instance->timeEnd - instance->timeStart;
    }
    const u32 count = static_cast<u32>(selected.size());
    text->setText(selectionCountText(editor_.pluralText("MEDIA_LIST.SELECTION.ITEMS_SELECTED", count), count, total));
    text->setVisible(true);
}

void TagListPanel::updateTagBoxChecks() {
    if (sortMode_ == TagListSortMode::chronologically) return;
    const std::vector<tagging_data::EntityHandle> asked = editor_.selectedEventHandles();
    const std::set<tagging_data::EntityHandle, HandleByGeneration> selected(asked.begin(), asked.end());
    std::unordered_map<Uuid, std::pair<u32, u32>, tagging_data::UuidHash> counts;
    editor_.tagging().entities.forEach([&](tagging_data::EntityHandle handle, const tagging_data::TagEntity& instance) {
        auto& [total, on] = counts[instance.tag];
        ++total;
        if (selected.contains(handle)) ++on;
    });
    // Ticked exactly when every instance of the tag is selected, the hidden ones included.
    for (auto& [tag, box] : boxes_) {
        Shared<gui::GroupBox> widget = box.box.lock();
        if (!widget || tag.isNull()) continue;
        auto it = counts.find(tag);
        if (it == counts.end()) continue;
        widget->setChecked(it->second.second == it->second.first);
    }
}

void TagListPanel::highlightCurrentInstance() {
    if (sortMode_ == TagListSortMode::chronologically) return;
    for (auto& [handle, cell] : cells_)
        setCellBackgroundAlpha(cell, handle == currentInstance_ ? CurrentCellAlpha : 0.0f);
}

void TagListPanel::onInstanceSelectionChanged(tagging_data::EntityHandle handle, bool) {
    updateCellLook(handle);
    updateSelectionText();
    updateTagBoxChecks();
}

void TagListPanel::onCellClicked(tagging_data::EntityHandle handle, int button) {
    const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
    if (!instance || !editor_.hasInstanceEntity(handle)) return;
    if (button != MouseButton::Left) {
        editor_.showEventContextMenu(handle);
        return;
    }
    const u64 now = clock_();
    if (now > lastClickMs_ + TagListDoubleClickMs) {
        editor_.seekAll(std::max(0.0f, instance->timeStart));
        currentInstance_ = handle;
        highlightCurrentInstance();
    } else if (editor_.describeOnDoubleClick()) {
        // A double click (the first click may have been on another cell) neither seeks nor
        // changes the current instance.
        editor_.openDescribeWindow(handle);
    } else {
        openTagEditOn(handle);
    }
    lastClickMs_ = now;
}

void TagListPanel::openTagEditOn(tagging_data::EntityHandle handle) {
    const tagging_data::TagEntity* instance = editor_.tagging().entities.find(handle);
    if (!instance) return;
    auto step = std::make_shared<Func<void(int)>>(
        [this, handle](int direction) { openNeighbourInstance(handle, direction); });
    editor_.openTagEdit(handle, TagStepHandler(watcherMaster_.makeWatcher(), std::move(step)),
                        std::max(0.0f, instance->timeStart));
}

void TagListPanel::openNeighbourInstance(tagging_data::EntityHandle handle, int direction) {
    db::TaggingData& tagging = editor_.tagging();
    const tagging_data::TagEntity* instance = tagging.entities.find(handle);
    if (!instance) return;
    const std::vector<tagging_data::EntityRef> sameTag = tagging.entitiesByTime(instance->tag);
    auto it = std::find_if(sameTag.begin(), sameTag.end(),
                           [&](const tagging_data::EntityRef& ref) { return ref.handle == handle; });
    if (it == sameTag.end()) return;
    // No wrap-around at either end.
    if (direction == 0) {
        if (it == sameTag.begin()) return;
        --it;
    } else {
        if (std::next(it) == sameTag.end()) return;
        ++it;
    }
    if (!editor_.hasInstanceEntity(it->handle)) return;
    openTagEditOn(it->handle);
}

void TagListPanel::onCellCheckChanged(tagging_data::EntityHandle handle, bool checked) {
    if (!editor_.tagging().entities.isValid(handle) || !editor_.hasInstanceEntity(handle)) return;
    editor_.setInstanceSelected(handle, checked);
}

void TagListPanel::onTagBoxCheckChanged(const Uuid& tag, bool checked) {
    const Optional<TagID> id = editor_.tagIdOf(tag);
    if (!id) return;
    editor_.selectAllOfTag(*id, checked, true);
    // A tag with unselectable instances keeps its tick honest.
    updateTagBoxChecks();
}

bool TagListPanel::openTagBoxMenu(TagID tag, int button) {
    if (button != MouseButton::Right) return false;
    gui::Widget* anchor = editor_.menuAnchor();
    if (!anchor) return true;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(boxMenu_, *anchor, std::nullopt);
    menu->addIconButton(SelectAllOfTagEntry, "TAGGING.SELECT_ALL_OF_THIS_TYPE", "icons/select.webp", {});
    menu->setOnSubmit(watcherMaster_, [this, tag](u32 entry) { onTagBoxMenuChosen(tag, entry); });
    return true;
}

void TagListPanel::onTagBoxMenuChosen(TagID tag, u32 entry) {
    if (entry != SelectAllOfTagEntry) return;
    editor_.selectAllOfTag(tag, true, false);
}

std::vector<Uuid> TagListPanel::boxOrder() const {
    std::vector<Uuid> order;
    Shared<gui::Flow> flow = groupBoxes_.lock();
    if (!flow) return order;
    for (const Shared<gui::Widget>& child : flow->children) {
        for (const auto& [tag, box] : boxes_) {
            if (!tag.isNull() && box.box.lock() == child) order.push_back(tag);
        }
    }
    return order;
}

void TagListPanel::applyReorder() {
    if (!groupBoxes_.lock() || sortMode_ != TagListSortMode::byTagType) return;
    log::write(log::Debug, "Re-order requested");
    editor_.beginChange();
    const std::vector<Uuid> onScreen = boxOrder();
    editor_.tagging().tagOrder = tagOrderFromBoxes(onScreen);
    editor_.tagging().markChanged();
    editor_.tagOrderChanged();
    markDirty();
}

Optional<bool> TagListPanel::cellChecked(tagging_data::EntityHandle handle) const {
    auto it = cells_.find(handle);
    if (it == cells_.end()) return {};
    Shared<gui::CheckBox> check = it->second.check.lock();
    if (!check) return {};
    return check->getState();
}

Optional<float> TagListPanel::cellAlpha(tagging_data::EntityHandle handle) const {
    auto it = cells_.find(handle);
    if (it == cells_.end()) return {};
    Shared<gui::Button> button = it->second.button.lock();
    if (!button) return {};
    return button->backgroundColor().w;
}

Optional<bool> TagListPanel::boxChecked(const Uuid& tag) const {
    auto it = boxes_.find(tag);
    if (it == boxes_.end()) return {};
    Shared<gui::GroupBox> box = it->second.box.lock();
    if (!box || !box->checkBox()) return {};
    return box->checkBox()->getState();
}

Optional<Vec3f> TagListPanel::boxIconTint(const Uuid& tag) const {
    auto it = boxes_.find(tag);
    if (it == boxes_.end()) return {};
    Shared<gui::GroupBox> box = it->second.box.lock();
    if (!box || !box->icon() || !box->icon()->isVisible()) return {};
    const Vec4f color = box->icon()->getColor();
    return Vec3f{color.x, color.y, color.z};
}

Optional<Vec3f> TagListPanel::sectionIconTint(std::size_t section) const {
    if (section >= sections_.size()) return {};
    Shared<gui::GroupBox> box = sections_[section].lock();
    if (!box || !box->icon() || !box->icon()->isVisible()) return {};
    const Vec4f color = box->icon()->getColor();
    return Vec3f{color.x, color.y, color.z};
}

Shared<gui::Button> TagListPanel::cellButton(tagging_data::EntityHandle handle) const {
    auto it = cells_.find(handle);
    return it == cells_.end() ? nullptr : it->second.button.lock();
}

bool TagListPanel::cellShowsCommentMark(tagging_data::EntityHandle handle) const {
    auto it = cells_.find(handle);
    return it != cells_.end() && it->second.commentMark.lock() != nullptr;
}

std::vector<TagListPanel::MarkerLook> TagListPanel::cellMarkers(tagging_data::EntityHandle handle) const {
    std::vector<MarkerLook> looks;
    auto it = cells_.find(handle);
    if (it == cells_.end()) return looks;
    for (const LabelMarker& marker : it->second.markers) {
        Shared<gui::Button> button = marker.button.lock();
        if (button) looks.push_back({marker.labelUuid, button->iconColor(), button});
    }
    return looks;
}

std::vector<tagging_data::EntityHandle> TagListPanel::listedInstances() const {
    std::vector<tagging_data::EntityHandle> listed;
    std::function<void(const gui::Widget&)> walk = [&](const gui::Widget& widget) {
        for (const auto& [handle, cell] : cells_) {
            if (cell.row.lock().get() == &widget) {
                listed.push_back(handle);
                return;
            }
        }
        for (const Shared<gui::Widget>& child : widget.children) walk(*child);
    };
    if (Shared<gui::Flow> flow = groupBoxes_.lock()) walk(*flow);
    return listed;
}

void TagListPanel::removeInstanceCells(tagging_data::EntityHandle handle) {
    auto it = cells_.find(handle);
    if (it == cells_.end()) return;
    removeCell(it->second);
    cells_.erase(it);
}

void TagListPanel::removeAllInstanceCells() {
    for (auto& [handle, cell] : cells_) removeCell(cell);
    cells_.clear();
    // The cells' and boxes' handlers go with them.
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
