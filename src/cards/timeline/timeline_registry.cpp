// The owner-keyed registry of a timeline's bars, the clean-up that drops every reference to a
// removed bar, and the pool of label texts the bars share.

#include <algorithm>

#include <fmt/format.h>

#include "cards/timeline/timeline_state.h"

TimelineEntity* Timeline::getOrCreateEntity(u64 ownerKey) {
    if (auto it = p_->owners.find(ownerKey); it != p_->owners.end()) return it->second;
    bool added = false;
    if (p_->rows.empty() || !p_->rows.back()->entities.empty()) {
        p_->rows.push_back(std::make_unique<TimelineTrack>());
        added = true;
    }
    TimelineTrack* track = p_->rows.back().get();
    auto entity = std::make_unique<TimelineEntity>();
    entity->ownerKey = ownerKey;
    entity->track = track;
    TimelineEntity* created = entity.get();
    track->entities.push_back(std::move(entity));
    p_->owners[ownerKey] = created;
    setEntityRange({created, 0.0f, 1.0f, false, false, nullptr, false});
    if (added) onTrackAdded.emit(track);
    return created;
}

void Timeline::removeByOwner(u64 ownerKey) {
    bool removed = false;
    for (auto& row : p_->rows) {
        auto& list = row->entities;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->ownerKey != ownerKey) continue;
            forgetEntity(it->get());
            list.erase(it);
            removed = true;
            break;
        }
        if (removed) break;
    }
    if (options_.removeEmptyRows) removeEmptyTracks();
}

void Timeline::removeEntity(TimelineEntity* entity) {
    for (auto& row : p_->rows) {
        auto& list = row->entities;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == entity; });
        if (it == list.end()) continue;
        forgetEntity(entity);
        list.erase(it);
        return;
    }
}

void Timeline::clear() {
    for (auto& row : p_->rows) {
        for (auto& entity : row->entities) forgetEntity(entity.get());
        row->entities.clear();
    }
    p_->rows.clear();
    // Nothing refers to a label any more, also not to one that several bars shared.
    p_->labels.clear();
    p_->usedLabels = 0;
}

bool Timeline::removeTrackIfEmpty(const Uuid& uuid) {
    auto& rows = p_->rows;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row->uuid == uuid; });
    if (it == rows.end() || !(*it)->entities.empty()) return false;
    rows.erase(it);
    return true;
}

void Timeline::forgetEntity(TimelineEntity* entity) {
    P& p = *p_;
    if (auto it = p.owners.find(entity->ownerKey); it != p.owners.end() && it->second == entity) p.owners.erase(it);
    if (p.hovered == entity) {
        p.hovered = nullptr;
        p.hoverLeftHandle = false;
        p.hoverRightHandle = false;
    }
    if (p.lastPressEntity == entity) p.lastPressEntity = nullptr;
    if (p.edit.anchor == entity) p.edit.anchor = nullptr;
    auto& records = p.edit.dragRecords;
    records.erase(std::remove_if(records.begin(), records.end(), [&](const auto& r) { return r.entity == entity; }),
                  records.end());
    p.selection.erase(std::remove(p.selection.begin(), p.selection.end(), entity), p.selection.end());
    if (entity->labelSlot != -1 && labelHolders(entity->labelSlot, entity->labelGeneration) == 1 &&
        labelLive(entity->labelSlot, entity->labelGeneration)) {
        freeLabelSlot(entity->labelSlot);
    }
    p.highlights.erase(entity);
}

bool Timeline::labelLive(i32 slot, i64 generation) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= p_->labels.size()) return false;
    const TimelineLabelSlot& s = p_->labels[static_cast<std::size_t>(slot)];
    return s.used && s.generation == generation;
}

u32 Timeline::labelHolders(i32 slot, i64 generation) const {
    u32 count = 0;
    for (const auto& row : p_->rows) {
        for (const auto& entity : row->entities) {
            if (entity->labelSlot == slot && entity->labelGeneration == generation) ++count;
        }
    }
    return count;
}

void Timeline::freeLabelSlot(i32 slot) {
    auto& labels = p_->labels;
    TimelineLabelSlot& s = labels[static_cast<std::size_t>(slot)];
    s.renderText.reset();
    s.text.clear();
    s.used = false;
    while (!labels.empty() && !labels.back().used) labels.pop_back();
    --p_->usedLabels;
}

void Timeline::setEntityLabel(TimelineEntity* entity, std::string_view text) {
    auto& labels = p_->labels;
    const i64 generation = ++p_->labelGenerationCounter;
    std::size_t index = 0;
    while (index < labels.size() && labels[index].used) ++index;
    if (index == labels.size()) labels.emplace_back();
    TimelineLabelSlot& slot = labels[index];
    slot.text = std::string(text);
    slot.renderText.reset();
    slot.generation = generation;
    slot.used = true;
    ++p_->usedLabels;
    const i32 previousSlot = entity->labelSlot;
    const i64 previousGeneration = entity->labelGeneration;
    const bool previousLive = labelLive(previousSlot, previousGeneration);
    entity->labelSlot = static_cast<i32>(index);
    entity->labelGeneration = generation;
    if (previousLive && labelHolders(previousSlot, previousGeneration) == 0) freeLabelSlot(previousSlot);
}

std::string_view Timeline::entityLabel(const TimelineEntity* entity) const {
    if (!entity || !labelLive(entity->labelSlot, entity->labelGeneration)) return {};
    return p_->labels[static_cast<std::size_t>(entity->labelSlot)].text;
}

std::string Timeline::uniqueLabel(std::string_view name) const {
    auto used = [&](std::string_view text) {
        return std::any_of(p_->labels.begin(), p_->labels.end(),
                           [&](const TimelineLabelSlot& s) { return s.used && s.text == text; });
    };
    if (!used(name)) return std::string(name);
    for (u32 n = 2;; ++n) {
        // Labels stay within 255 bytes. A long name is shortened rather than the number, which
        // would otherwise be cut off the same way every time and never become unique.
        const std::string suffix = fmt::format(" ({})", n);
        const std::size_t room = 255 - suffix.size();
        std::string candidate = std::string(name.substr(0, std::min(room, name.size()))) + suffix;
        if (!used(candidate)) return candidate;
    }
}
