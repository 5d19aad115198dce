// Restoring order after a bar moved: the bar keeps its place and every neighbour it now overlaps
// is pushed aside on its row or moved down to a free row, each displaced neighbour resolved in
// turn; the ripple of the video editor. The relayout of all rows is in timeline_relayout.cpp.

#include <unordered_map>

#include "cards/timeline/timeline_state.h"

namespace {

struct DisplacedRange {
    float start = 0.0f;
    float end = 0.0f;
};

using DisplacedMap = std::unordered_map<TimelineEntity*, DisplacedRange>;

}  // namespace

void Timeline::resolveOverlaps(TimelineEntity* subject, const TimelineOverlapPolicy& policy, void* displacedOpaque,
                               i32 depth, bool first) {
    auto& displaced = *static_cast<DisplacedMap*>(displacedOpaque);
    const float sStart = subject->start;
    const float sEnd = subject->end;
    const TimelineTrack* rememberedTrack = subject->track;
    i32 counter = first ? TimelineFirstPassCounter : depth;
    while (true) {
        if (!first && counter + 1 > TimelineNestedPassLimit) break;
        TimelineTrack* row = subject->track;
        TimelineEntity* neighbour = nullptr;
        if (row) {
            for (const auto& other : row->entities) {
                if (other.get() == subject) continue;
                if (timelineRangesOverlap(sStart, sEnd, other->start, other->end)) {
                    neighbour = other.get();
                    break;
                }
            }
        }
        if (!neighbour) break;
        displaced.try_emplace(neighbour, DisplacedRange{neighbour->start, neighbour->end});
        const bool before = policy.sideByGap ? sStart - neighbour->end > 0.0f
                                             : (neighbour->start + neighbour->end) / 2.0f < (sStart + sEnd) / 2.0f;
        if (policy.push) {
            const float w = neighbour->end - neighbour->start;
            if (before) {
                setEntityRange({neighbour, sStart - w, sStart, true, true, nullptr, false});
            } else {
                setEntityRange({neighbour, sEnd, sEnd + w, true, true, nullptr, false});
            }
        } else {
            const bool inList = neighbour->track && trackIndex(neighbour->track) < trackCount() &&
                                trackAt(trackIndex(neighbour->track)) == neighbour->track;
            const u32 below = inList ? trackIndex(neighbour->track) + 1 : 1;
            // On the last row the overlap stays: sending the bar to the end of its own row would
            // hand the overlap back and forth between the two bars without end.
            if (inList && freeRowFrom(below) == below - 1) break;
            placeInFreeRow(neighbour, below);
            onEntityRowChanged.emit(neighbour);
        }
        if (options_.avoidOverlap) {
            resolveOverlaps(neighbour, policy, displacedOpaque, first ? counter : counter + 2, false);
        }
        ++counter;
        if (first && counter >= TimelineFirstPassLimit) break;
    }
    if (subject->track != rememberedTrack) onEntityRowChanged.emit(subject);
}

void Timeline::updateEntity(TimelineEntity* entity, TimelineOverlapPolicy& policy) {
    if (policy.ripple) {
        policy.push = true;
        policy.sideByGap = true;
    }
    if (!options_.avoidOverlap) return;
    DisplacedMap displaced;
    resolveOverlaps(entity, policy, &displaced, 0, true);
    if (!policy.ripple || displaced.empty()) return;
    TimelineEntity* furthest = nullptr;
    DisplacedRange recorded;
    for (const auto& [candidate, range] : displaced) {
        if (range.end > 0.0f && (!furthest || range.end > recorded.end)) {
            furthest = candidate;
            recorded = range;
        }
    }
    if (!furthest) return;
    const float shift = furthest->end - recorded.end;
    if (shift < 0.0f || p_->rows.empty()) return;
    const float pivot = recorded.start - 0.001f;
    TimelineTrack* ownRow = entity->track;
    std::vector<TimelineEntity*> shifted;
    for (const auto& row : p_->rows) {
        if (row.get() == ownRow) continue;
        for (const auto& e : row->entities) {
            if (e->start >= pivot) shifted.push_back(e.get());
        }
    }
    for (TimelineEntity* e : shifted)
        setEntityRange({e, e->start + shift, e->end + shift, false, true, nullptr, false});
}

void Timeline::resolvePass(TimelineEntity* entity, const TimelineOverlapPolicy& policy) {
    DisplacedMap displaced;
    resolveOverlaps(entity, policy, &displaced, 0, true);
}
