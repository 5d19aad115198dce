// The bottom bar's tag row headers: one band per tag row in the tag's colour with a dark badge
// counting the tag's events and the tag's name; the left button toggles the tag's events, the
// right one opens a menu to select or remove them all. Headers live in a table of
// generation-checked slots, cleared whenever the header column is rebuilt.

#include <algorithm>
#include <cmath>

#include "app/program.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/tracks_view.h"
#include "categories/tagging/entity_event_index.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "program/settings.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"

namespace categories::tagging {

namespace {

constexpr float RowBadgeWidth = 48.0f;
constexpr float MaxRowHeaderPoints = 14.0f;
// The fixed rows' tracks take the tag's colour this faintly.
constexpr float FixedRowTrackAlpha = 0.2f;

}  // namespace

Vec4f rowHeaderTextColor(Vec3f tagColor) {
    return tagColor.x + tagColor.y + tagColor.z > 1.5f ? Vec4f{0, 0, 0, 1} : Vec4f{1, 1, 1, 1};
}

u32 rowHeaderPointSize(float rowHeight) {
    return static_cast<u32>(std::max(0.0f, std::floor(std::min(rowHeight - 4.0f, MaxRowHeaderPoints))));
}

void TaggingEditorBottom::clearRows() {
    for (RowEntry& entry : rows_) {
        if (!entry.occupied) continue;
        if (Shared<gui::Widget> band = entry.band.lock()) band->removeFromParent();
        entry = RowEntry{};
    }
    rows_.clear();
    rowKeys_.clear();
}

void TaggingEditorBottom::rebuildTracksView() {
    if (!holder_ || !area_) return;
    Shared<gui::Widget> parent = headersParent_.lock();
    if (!parent) return;
    tracksView_.reset();
    parent->clearChildren();
    clearRows();
    tracksView_ = std::make_unique<TracksView>(*parent, *area_, timeline_,
                                               [this](i32 row, gui::Widget& cell) { makeRowHeader(row, cell); });
}

void TaggingEditorBottom::refreshRows() {
    for (u32 row = 0;; ++row) {
        const Optional<TagID> tag = editor_.tagOfRow(row);
        if (!tag) break;
        if (RowEntry* entry = rowEntry(tag->value)) refreshRow(*entry, tag->value);
    }
    fillMissingHeaders();
    refresh();
}

void TaggingEditorBottom::fillMissingHeaders() {
    if (!tracksView_) return;
    // The tracks view fills a row when it appears or its track is added; a tag entering the order
    // later (free rows place its events in rows that already exist) would leave the row blank.
    for (const auto& [row, cell] : tracksView_->rows()) {
        if (!cell || row < 0) continue;
        const Optional<TagID> tag = editor_.tagOfRow(static_cast<u32>(row));
        if (!tag) continue;
        const RowEntry* entry = rowEntry(tag->value);
        if (entry && entry->band.expired()) makeRowHeader(row, *cell);
    }
}

TaggingEditorBottom::RowEntry* TaggingEditorBottom::rowEntry(i64 tag) {
    if (auto it = rowKeys_.find(tag); it != rowKeys_.end()) {
        const RowKey key = it->second;
        if (key.index < rows_.size() && rows_[key.index].occupied && rows_[key.index].generation == key.generation)
            return &rows_[key.index];
        return nullptr;
    }
    ++rowGeneration_;
    auto free = std::find_if(rows_.begin(), rows_.end(), [](const RowEntry& entry) { return !entry.occupied; });
    if (free == rows_.end()) free = rows_.insert(rows_.end(), RowEntry{});
    *free = RowEntry{};
    free->occupied = true;
    free->generation = rowGeneration_;
    const u32 index = static_cast<u32>(free - rows_.begin());
    rowKeys_[tag] = {index, rowGeneration_};
    return &rows_[index];
}

Shared<gui::Widget> TaggingEditorBottom::rowHeaderOf(i64 tag) const {
    auto it = rowKeys_.find(tag);
    if (it == rowKeys_.end() || it->second.index >= rows_.size()) return {};
    const RowEntry& entry = rows_[it->second.index];
    if (!entry.occupied || entry.generation != it->second.generation) return {};
    return entry.band.lock();
}

void TaggingEditorBottom::makeRowHeader(i32 row, gui::Widget& parent) {
    const float height = timeline_.rowHeight();
    if (row < 0) return;
    const Optional<TagID> tag = editor_.tagOfRow(static_cast<u32>(row));
    if (!tag) return;
    RowEntry* entry = rowEntry(tag->value);
    if (!entry) return;
    const Optional<Vec3f> color = editor_.entityCache().color(*tag);
    if (!color) return;
    if (editor_.program().settings().tagging_editor_fixed_row_index) {
        TimelineTrack* track = timeline_.trackAt(static_cast<u32>(row));
        if (!track) return;
        timeline_.setTrackColor(track, Vec4f{color->x, color->y, color->z, FixedRowTrackAlpha});
    }
    if (!entry->band.expired()) return;
    buildRowHeader(*entry, row, parent, rowHeaderPointSize(height), tag->value, height);
}

void TaggingEditorBottom::buildRowHeader(RowEntry& entry, i32 row, gui::Widget& parent, u32 pointSize, i64 tag,
                                         float height) {
    const Vec3f color = editor_.entityCache().color(TagID{tag}).value_or(Vec3f{1, 1, 1});
    Shared<gui::Rectangle> band = gui::makeChild<gui::Rectangle>(parent);
    band->setWidthFromParent(0);
    band->setDimensions({parent.dimensions.x, height});
    band->setColor(Vec4f{color.x, color.y, color.z, 1});
    band->setRounded(false);
    entry.band = band;

    Shared<gui::Button> mouse = gui::makeChild<gui::Button>(*band);
    mouse->setWidthFromParent(0);
    mouse->setDimensions({parent.dimensions.x, height});
    mouse->setBackgroundColor(Vec4f{1, 1, 1, 0});
    mouse->setOnClickArg(watchers_, [this, row](int button) { onRowHeaderMouse(row, button); });

    Shared<gui::Flow> content = gui::makeChild<gui::Flow>(*band);
    content->setDirection(gui::FlowDirection::Right);
    content->setSpacing(4);
    content->setInnerAlignVert(gui::AlignVert::Center);
    content->setDimensions({parent.dimensions.x, height});
    entry.content = content;

    Shared<gui::Rectangle> badge = gui::makeChild<gui::Rectangle>(*content);
    badge->setDimensions({RowBadgeWidth, height});
    if (gui::Root* root = parent.root.get()) badge->setColor(root->getColor("background_black"));
    badge->setRounded(false);
    Shared<gui::Text> count = gui::makeChild<gui::Text>(*badge);
    count->setFont("thick");
    count->setPtSize(pointSize);
    count->setAlign(gui::AlignHoriz::Right, gui::AlignVert::Top);
    count->position = {RowBadgeWidth - 6.0f, height / 2.0f - 9.0f};
    entry.count = count;

    Shared<gui::Text> name = gui::makeChild<gui::Text>(*content);
    name->setFont("thick");
    name->setPtSize(pointSize);
    entry.name = name;
    ++headersBuilt_;
    refreshRow(entry, tag);
}

void TaggingEditorBottom::refreshRow(RowEntry& entry, i64 tag) {
    if (entry.band.expired()) return;
    EntityCache& cache = editor_.entityCache();
    const Optional<std::string> tagName = cache.name(TagID{tag});
    const Optional<Vec3f> color = cache.color(TagID{tag});
    if (!tagName || !color) return;
    if (Shared<gui::Text> name = entry.name.lock()) {
        name->setText(*tagName);
        name->setColor(rowHeaderTextColor(*color));
    }
    const Uuid uuid = cache.plainUuidOf(TagID{tag}).value();
    const std::vector<tagging_data::EntityRef>* events = editor_.eventsOfTag(uuid);
    if (Shared<gui::Text> count = entry.count.lock()) count->setText(fmt::format("{}", events ? events->size() : 0));
}

void TaggingEditorBottom::toggleTagSelection(i64 tag) {
    const Optional<Uuid> uuid = editor_.entityCache().plainUuidOf(TagID{tag});
    if (!uuid) return;
    const std::vector<tagging_data::EntityRef>* events = editor_.eventsOfTag(*uuid);
    if (!events || events->empty()) return;
    std::vector<tagging_data::EntityHandle> handles;
    for (const tagging_data::EntityRef& ref : *events) handles.push_back(ref.handle);
    const bool allSelected = std::all_of(handles.begin(), handles.end(), [this](const auto& handle) {
        const TimelineEntity* entity = editor_.eventIndex().entityOf(handle);
        return entity && entity->isSelected();
    });
    for (const tagging_data::EntityHandle& handle : handles) editor_.setInstanceSelected(handle, !allSelected);
    editor_.redrawTimeline();
}

void TaggingEditorBottom::onRowHeaderMouse(i32 row, int button) {
    if (row < 0) return;
    const Optional<TagID> tag = editor_.tagOfRow(static_cast<u32>(row));
    if (!tag) return;
    if (button == 1) {
        if (rowEntry(tag->value)) toggleTagSelection(tag->value);
        return;
    }
    if (button != 3 || !area_) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(rowMenu_, area_->widget(), std::nullopt);
    menu->addIconButton(1, "TAGGING.SELECT_ALL_OF_THIS_TYPE", "icons/select.webp", {});
    menu->addIconButton(2, "TAGGING.REMOVE_ALL_OF_THIS_TYPE", "icons/x.webp", "red");
    menu->setOnSubmit(watchers_, [this, id = tag->value](u32 choice) { onRowMenuChoice(id, choice); });
}

void TaggingEditorBottom::onRowMenuChoice(i64 tag, u32 id) {
    if (id == 0 || !rowEntry(tag)) return;
    if (id == 1) {
        toggleTagSelection(tag);
        return;
    }
    if (id != 2) return;
    const Uuid uuid = editor_.entityCache().plainUuidOf(TagID{tag}).value();
    std::vector<tagging_data::EntityHandle> handles;
    for (const tagging_data::EntityRef& ref : tagging_.entitiesByTime(uuid)) handles.push_back(ref.handle);
    // A bulk removal like any other: undoable, and asked above five events.
    editor_.beginChange();
    editor_.removeEvents(std::move(handles), true);
}

}  // namespace categories::tagging
