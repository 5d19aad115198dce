// The details a list shows under or beside an item in the rich view: a kit's entries as chips
// that are reordered by dragging and removed through a menu; a tag's time window or cut-offs,
// its activations and description; a tag group's description; a report's summary.

#include <fmt/format.h>

#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/entity_cache_store.h"
#include "cards/entity_list/entity_list_private.h"
#include "gui/drag_drop.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "util/error.h"
#include "workspace/kit_entries.h"
#include "workspace/reports.h"
#include "workspace/stand_ins/statistics_report.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"

namespace {

constexpr float KitEntriesIndent = 200.0f;
constexpr float DropSlotHeight = 28.0f;
constexpr float DropSlotReach = 8.0f;
constexpr u32 KitChipRemove = 1;

Vec4f themeColor(gui::Widget& widget, std::string_view name, Vec4f fallback) {
    gui::Root* root = widget.root.get();
    return root ? root->getColor(name) : fallback;
}

void addSeparator(gui::Flow& row) {
    Shared<gui::Rectangle> separator = gui::makeChild<gui::Rectangle>(row);
    separator->setDimensions({2.0f, 24.0f});
    separator->setColor(themeColor(row, "text_semitransparent", {1.0f, 1.0f, 1.0f, 0.5f}));
}

void addIcon(gui::Flow& row, std::string_view path, std::string_view tint = {}) {
    Shared<gui::Image> icon = gui::makeChild<gui::Image>(row);
    icon->setDimensions({20.0f, 20.0f});
    icon->setSource(path);
    if (!tint.empty()) {
        const Vec4f color = themeColor(row, tint, {1.0f, 1.0f, 1.0f, 1.0f});
        icon->setColorRgb({color.x, color.y, color.z});
    }
}

void addText(gui::Flow& row, std::string_view text) {
    Shared<gui::Text> label = gui::makeChild<gui::Text>(row);
    label->setFont("thick");
    label->setPtSize(13);
    label->setText(text);
}

// One group: a separator, an icon and a text.
void addGroup(gui::Flow& row, std::string_view icon, std::string_view text, std::string_view tint = {}) {
    addSeparator(row);
    addIcon(row, icon, tint);
    addText(row, text);
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace

namespace entity_list {

std::string richSeconds(float seconds) {
    // The shortest text that reads back as the same float; whole numbers without a point.
    return fmt::format("{}", seconds);
}

std::string tagTimingText(const db::TagData& tag) {
    if (tag.cm) return fmt::format("[{}] [{}]", richSeconds(tag.continuous_cutoff_begin), richSeconds(tag.continuous_cutoff_end));
    // 0 - x rather than -x: a window starting at the event reads 0, not -0.
    return fmt::format("{}..{}", richSeconds(0.0f - tag.time_before), richSeconds(tag.time_after));
}

const Uuid& kitEntriesDragType(TagGroupID kit) {
    thread_local std::unordered_map<i64, Uuid> types;
    auto [it, added] = types.try_emplace(kit.value);
    if (added) it->second = Uuid::fromName(fmt::format("rich_kit_entries_{}", kit.value));
    return it->second;
}

}  // namespace entity_list

void EntityList::P::buildRichCell(const EntityId& id, gui::Flow& contentRow, gui::Flow& extraRow) {
    switch (entityIdKind(id)) {
    case exporter3::EntityKind::Kit: buildKitEntries(std::get<entity_id_index::Kit>(id), extraRow); return;
    case exporter3::EntityKind::Report: buildReportSummary(std::get<entity_id_index::Report>(id), contentRow); return;
    case exporter3::EntityKind::TagGroup:
        buildTagGroupDetails(std::get<entity_id_index::TagGroup>(id), contentRow);
        return;
    case exporter3::EntityKind::Tag: buildTagDetails(std::get<entity_id_index::Tag>(id), contentRow); return;
    default: return;
    }
}

void EntityList::P::buildTagDetails(TagID id, gui::Flow& row) {
    const db::TagData* tag = entityCache->lookupAs<db::TagData>(EntityId(id));
    if (!tag) return;
    // Copied: the cache's record may go with a later write.
    const db::TagData record = *tag;
    addGroup(row, record.cm ? "icons/scissors.webp" : "icons/drawing/add_timer.webp", entity_list::tagTimingText(record));
    const std::size_t activations = record.activation_tags.size() + record.activation_labels.size();
    if (activations > 0) addGroup(row, "icons/plus_white.webp", std::to_string(activations), "green");
    if (!record.deactivation_tags.empty())
        addGroup(row, "icons/minus.webp", std::to_string(record.deactivation_tags.size()), "red");
    if (!record.description.empty()) addGroup(row, "icons/comment.webp", record.description);
}

void EntityList::P::buildTagGroupDetails(TagGroupID id, gui::Flow& row) {
    const db::TagGroupData* group =
        entityCache->lookupAs<db::TagGroupData>(EntityId(std::in_place_index<entity_id_index::TagGroup>, id));
    if (!group || group->description.empty()) return;
    const std::string description = group->description;
    addGroup(row, "icons/comment.webp", description);
}

void EntityList::P::buildReportSummary(ReportID id, gui::Flow& row) {
    const db::ReportData* report = entityCache->lookupAs<db::ReportData>(EntityId(id));
    if (!report) return;
    const db::ReportData record = *report;
    Expected<uniqptr<statistics::Report>> loaded = statistics::Report::create(record);
    if (!loaded) {
        addText(row, fmt::format("Failed to load report: {}", loaded.error().message));
        return;
    }
    const std::string statisticsText = joined((*loaded)->objectNames());
    Shared<gui::Flow> column = gui::makeChild<gui::Flow>(row);
    column->setDirection(gui::FlowDirection::Down);
    column->setSpacing(4.0f);
    Shared<gui::Flow> first = gui::makeChild<gui::Flow>(*column);
    first->setDirection(gui::FlowDirection::Right);
    first->setSpacing(8.0f);
    first->setInnerAlignVert(gui::AlignVert::Center);
    addGroup(*first, "icons/calendar.webp", record.creationDate.toString());
    if (!statisticsText.empty()) addGroup(*first, "icons/statistics.webp", statisticsText);
}

void EntityList::P::buildKitEntries(TagGroupID kit, gui::Flow& extra) {
    const db::TagGroupData* found =
        entityCache->lookupAs<db::TagGroupData>(EntityId(std::in_place_index<entity_id_index::Kit>, kit));
    if (!found) return;
    const std::vector<db::TagGroupEntry> entries = found->entries;
    extra.setDirection(gui::FlowDirection::BoxRight);
    extra.setMarginLeft(KitEntriesIndent);
    const bool editable = !params.disableMenus;
    // Slots and chips carry the entry's stored position, so that a move names the stored list
    // even when entries whose entity is gone have no chip.
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const db::TagGroupEntry& entry = entries[position];
        const Optional<EntityId> resolved = workspace::tagGroupEntryResolveId(*workspace, entry);
        if (!resolved) continue;
        if (editable) addKitDropSlot(kit, position, extra);
        EntityListItemWidget chip = buildItem(ViewMode::box, extra, makeItem(*resolved), false, true);
        if (!chip.button || !editable) continue;
        kitChips.push_back({kit, position, chip.button});
        gui::Button* button = chip.button.get();
        chip.button->setOnPress(watcher, [this, kit, position, entry, button, id = *resolved](int mouseButton) {
            if (mouseButton == 1) startKitEntryDrag(kit, position, *button, id);
            if (mouseButton == 3) openKitEntryMenu(kit, entry, *button);
        });
    }
}

void EntityList::P::addKitDropSlot(TagGroupID kit, std::size_t position, gui::Flow& extra) {
    Shared<gui::Empty> slot = gui::makeChild<gui::Empty>(extra);
    slot->setDimensions({0.0f, DropSlotHeight});
    gui::addDropTarget({slot.get(),
                        entity_list::kitEntriesDragType(kit),
                        {DropSlotReach, DropSlotReach, DropSlotReach, DropSlotReach},
                        [this, position, alive = watcher.makeWatcher()](const ojson::Object& payload) {
                            if (!alive->isValid()) return;
                            const ojson::Number* kitId = payload.find("id") ? payload.find("id")->asNumber() : nullptr;
                            const ojson::Number* index =
                                payload.find("index") ? payload.find("index")->asNumber() : nullptr;
                            if (!kitId || !index) return;
                            moveKitEntry(TagGroupID{kitId->toInt64()}, index->toInt64(), static_cast<i64>(position));
                        }});
}

void EntityList::P::startKitEntryDrag(TagGroupID kit, std::size_t position, gui::Button& chip, const EntityId& id) {
    gui::DragRequest request;
    request.owner = &watcher;
    request.source = &chip;
    request.type = entity_list::kitEntriesDragType(kit);
    request.payload.setInt64("id", kit.value);
    request.payload.setInt64("index", static_cast<i64>(position));
    request.buildPreview = [this, id, alive = watcher.makeWatcher()](gui::Widget& parent) {
        if (alive->isValid()) buildItem(ViewMode::box, parent, makeItem(id), false, true);
    };
    gui::startDrag(std::move(request));
}

void EntityList::P::openKitEntryMenu(TagGroupID kit, const db::TagGroupEntry& entry, gui::Button& chip) {
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(openMenu, chip, std::nullopt);
    menu->addIconButton(KitChipRemove, "REMOVE", "icons/x.webp", "red");
    menu->setOnSubmit(watcher, [this, kit, entry](u32 id) {
        if (id == KitChipRemove) removeKitEntry(kit, entry);
    });
}

void EntityList::P::moveKitEntry(TagGroupID kit, i64 from, i64 to) {
    // A stale payload names positions the kit no longer has: nothing moves.
    if (from >= 0 && to >= 0)
        workspace::moveKitEntry(*workspace, kit, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    refresh();
}

void EntityList::P::removeKitEntry(TagGroupID kit, const db::TagGroupEntry& entry) {
    workspace::removeKitEntry(*workspace, kit, entry.uuid);
    refresh();
}
