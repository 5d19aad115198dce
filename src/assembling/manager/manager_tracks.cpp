// The track registry: each track bound to one row of the montage timeline by the row's uuid.

#include <algorithm>

#include "assembling/manager/manager.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip.h"
#include "cards/timeline/timeline.h"

namespace assembling {

Shared<Track> Manager::getOrCreateTrack(i32 row) {
    const u32 index = static_cast<u32>(std::clamp<i64>(row, 0, MaxTrackRowIndex));
    timeline_->ensureTrackCount(index + 1);
    const Uuid rowUuid = timeline_->trackAt(index)->uuid;
    if (Shared<Track> bound = trackBoundToRow(rowUuid)) return bound;
    auto track = std::make_shared<Track>();
    track->timeline_track_id = rowUuid;
    track->uuid = Uuid::random();
    tracks_[track->uuid] = track;
    return track;
}

Shared<Track> Manager::firstEmptyTrack() {
    for (i32 row = 0;; ++row) {
        Shared<Track> track = getOrCreateTrack(row);
        if (stripsOnTrack(*track).empty() || row >= MaxTrackRowIndex) return track;
    }
}

Shared<Track> Manager::trackAtRow(i32 row) const {
    if (row < 0) return nullptr;
    const TimelineTrack* timelineRow = timeline_->trackAt(static_cast<u32>(row));
    return timelineRow ? trackBoundToRow(timelineRow->uuid) : nullptr;
}

Shared<Track> Manager::trackForRowUuid(const Uuid& rowUuid) {
    const TimelineTrack* row = timeline_->trackByUuid(rowUuid);
    if (!row) return nullptr;
    return getOrCreateTrack(static_cast<i32>(timeline_->trackIndex(row)));
}

Shared<Track> Manager::trackBoundToRow(const Uuid& rowUuid) const {
    for (const auto& [uuid, track] : tracks_) {
        if (track->timeline_track_id == rowUuid) return track;
    }
    return nullptr;
}

Shared<Track> Manager::findTrackByUuid(const Uuid& uuid) const {
    auto it = tracks_.find(uuid);
    return it != tracks_.end() ? it->second : nullptr;
}

Shared<Track> Manager::findTrackByName(std::string_view name) const {
    for (const auto& [uuid, track] : tracks_) {
        if (track->name == name) return track;
    }
    return nullptr;
}

i32 Manager::trackRowIndex(const Track& track) const {
    const TimelineTrack* row = timeline_->trackByUuid(track.timeline_track_id);
    return row ? static_cast<i32>(timeline_->trackIndex(row)) : 0;
}

void Manager::swapTracks(const Shared<Track>& a, const Shared<Track>& b) {
    if (!a || !b || a == b) return;
    std::swap(a->timeline_track_id, b->timeline_track_id);
    TimelineTrack* rowOfA = timeline_->trackByUuid(b->timeline_track_id);
    TimelineTrack* rowOfB = timeline_->trackByUuid(a->timeline_track_id);
    if (rowOfA && rowOfB) {
        timeline_->offsetTrackPosition(rowOfA, -1);
        timeline_->offsetTrackPosition(rowOfB, 1);
    }
    replaceStripEntities();
}

void Manager::moveTrackUp(const Shared<Track>& track) {
    const i32 row = trackRowIndex(*track);
    if (row > 0) swapTracks(track, getOrCreateTrack(row - 1));
}

void Manager::moveTrackDown(const Shared<Track>& track) {
    const i32 row = trackRowIndex(*track);
    if (row < MaxTrackRowIndex) swapTracks(track, getOrCreateTrack(row + 1));
}

void Manager::moveTrackToBottom(const Shared<Track>& track) {
    for (;;) {
        const Shared<Track> next = trackAtRow(trackRowIndex(*track) + 1);
        if (!next) return;
        swapTracks(track, next);
    }
}

bool Manager::removeTrack(const Shared<Track>& track) {
    if (!track || !stripsOnTrack(*track).empty()) return false;
    moveTrackToBottom(track);
    tracks_.erase(track->uuid);
    timeline_->removeTrackIfEmpty(track->timeline_track_id);
    return true;
}

void Manager::relinkStripTracks() {
    for (std::size_t i = 0; i < strips_.size(); ++i) strips_[i]->updateTrackLink();
}

void Manager::replaceStripEntities() {
    for (std::size_t i = 0; i < strips_.size(); ++i) strips_[i]->placeEntityOnTrackRow();
}

}  // namespace assembling
