// The timeline's model: construction, reading entities and rows, the row list and the selection.

#include <algorithm>

#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_state.h"
#include "cards/video_player/player_host.h"
#include "gui/root.h"
#include "util/ticks.h"

bool TimelineEntity::minStart(float& out) const {
    if (!minStartLimit) return false;
    out = *minStartLimit;
    return true;
}

bool TimelineEntity::maxEnd(float& out) const {
    if (!maxEndLimit) return false;
    out = *maxEndLimit;
    return true;
}

namespace {

constexpr u32 MaxRestoredRows = 256;

}  // namespace

u32 timelineRowOf(const Timeline::P& p, const TimelineTrack* track) {
    for (u32 i = 0; i < p.rows.size(); ++i) {
        if (p.rows[i].get() == track) return i;
    }
    return 0;
}

Timeline::Timeline(PlayerHost& host, TimelineOptions options, Clock clock)
    : host_(host), options_(options), p_(std::make_unique<P>()) {
    p_->clock = std::move(clock);
    p_->accent = host_.guiRoot().getColor("accent");
}

Timeline::~Timeline() {
    // Rows, entities and label texts go with the state; the signals' listeners are not called.
    p_->autoScrollConnection.disconnect();
    p_->labelRefresh.disconnect();
}

i64 Timeline::now() const { return p_->clock ? p_->clock() : static_cast<i64>(getTicksMs()); }

// ---- changing entities ----

void Timeline::setEntityColor(TimelineEntity* entity, Vec3f rgb) { entity->color = rgb; }

void Timeline::setEntityResizable(TimelineEntity* entity, bool flag) { entity->resizable = flag; }

void Timeline::setEntityIcons(TimelineEntity* entity, std::vector<Shared<Texture>>& icons) {
    entity->icons = std::move(icons);
    icons.clear();
}

void Timeline::setEntitySelected(TimelineEntity* entity, bool flag) {
    if (entity->selected == flag) return;
    entity->selected = flag;
    auto& list = p_->selection;
    if (flag) {
        list.push_back(entity);
    } else {
        list.erase(std::remove(list.begin(), list.end(), entity), list.end());
    }
}

// ---- finding entities ----

TimelineEntity* Timeline::entityByOwner(u64 ownerKey) const {
    for (const auto& row : p_->rows) {
        for (const auto& entity : row->entities) {
            if (entity->ownerKey == ownerKey) return entity.get();
        }
    }
    return nullptr;
}

std::vector<TimelineEntity*> Timeline::allEntities() const {
    std::vector<TimelineEntity*> out;
    for (const auto& row : p_->rows) {
        for (const auto& entity : row->entities) out.push_back(entity.get());
    }
    return out;
}

std::vector<TimelineEntity*> Timeline::selectedEntities() const { return p_->selection; }

std::vector<TimelineEntity*> Timeline::selectedEntitiesInRowOrder() const {
    std::vector<TimelineEntity*> out;
    for (const auto& row : p_->rows) {
        for (const auto& entity : row->entities) {
            if (entity->selected) out.push_back(entity.get());
        }
    }
    return out;
}

// ---- rows ----

u32 Timeline::trackCount() const { return static_cast<u32>(p_->rows.size()); }

TimelineTrack* Timeline::trackAt(u32 index) const { return index < p_->rows.size() ? p_->rows[index].get() : nullptr; }

u32 Timeline::trackIndex(const TimelineTrack* track) const { return timelineRowOf(*p_, track); }

TimelineTrack* Timeline::trackByUuid(const Uuid& uuid) const {
    for (const auto& row : p_->rows) {
        if (row->uuid == uuid) return row.get();
    }
    return nullptr;
}

u32 Timeline::entityCount(const TimelineTrack* track) const { return static_cast<u32>(track->entities.size()); }

TimelineEntity* Timeline::entityAt(const TimelineTrack* track, u32 index) const { return track->entities[index].get(); }

Uuid Timeline::trackUuid(const TimelineTrack* track) const { return track->uuid; }

void Timeline::setTrackColor(TimelineTrack* track, std::optional<Vec4f> rgba) { track->color = rgba; }

void Timeline::setTrackLocked(TimelineTrack* track, bool flag) { track->locked = flag; }

void Timeline::offsetTrackPosition(TimelineTrack* track, i32 rows) {
    if (track->hasAnimatedRow) track->animatedRow += static_cast<float>(rows);
}

void Timeline::ensureTrackCount(u32 count) {
    while (p_->rows.size() < count) {
        p_->rows.push_back(std::make_unique<TimelineTrack>());
        onTrackAdded.emit(p_->rows.back().get());
    }
}

TimelineTrackLayout Timeline::trackLayout() const {
    TimelineTrackLayout layout;
    layout.rowCount = trackCount();
    for (const auto& row : p_->rows) layout.uuids.push_back(row->uuid);
    return layout;
}

void Timeline::restoreTrackLayout(const TimelineTrackLayout& layout) {
    // Layouts are stored with documents: a damaged count must not make rows without end. Rows
    // are numbered 0..255 everywhere else.
    ensureTrackCount(std::min<u32>(layout.rowCount, MaxRestoredRows));
    for (std::size_t i = 0; i < layout.uuids.size() && i < p_->rows.size(); ++i) p_->rows[i]->uuid = layout.uuids[i];
}

void Timeline::removeEmptyTracks() {
    auto& rows = p_->rows;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const uniqptr<TimelineTrack>& row) { return row->entities.empty(); }),
               rows.end());
}

float Timeline::rowTop(const TimelineArea& area, u32 row) const {
    return static_cast<float>(row) * options_.rowHeight + area.verticalOffset();
}

i32 Timeline::rowAt(const TimelineArea& area, float y) const {
    return static_cast<i32>((y - area.widget().getAbsolutePosition().y - area.verticalOffset()) / options_.rowHeight);
}

void Timeline::touchTrack(TimelineTrack*, float) {}

// ---- selection ----

void Timeline::setExclusiveSelection(bool flag) { p_->exclusiveSelection = flag; }

void Timeline::deselectAll() {
    if (!p_->exclusiveSelection) return;
    for (TimelineEntity* entity : p_->selection) entity->selected = false;
    p_->selection.clear();
}

void Timeline::clearSelection() {
    for (const auto& row : p_->rows) {
        for (const auto& entity : row->entities) {
            if (!entity->selected) continue;
            setEntitySelected(entity.get(), false);
            onEntityDeselected.emit(entity.get());
        }
    }
}

bool Timeline::contains(const TimelineEntity* entity) const {
    for (const auto& row : p_->rows) {
        for (const auto& e : row->entities) {
            if (e.get() == entity) return true;
        }
    }
    return false;
}

const TimelineEditState& Timeline::editState() const { return p_->edit; }

TimelineEntity* Timeline::hoveredEntity() const { return p_->hovered; }

std::pair<bool, bool> Timeline::hoveredHandles() const { return {p_->hoverLeftHandle, p_->hoverRightHandle}; }
