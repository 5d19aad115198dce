// Editing a timeline's bars: range requests with the minimum length and limits, moves and shifts,
// row assignment, the overlap test and its uses, rectangle selection, the edge auto-scroll of a
// drag, and the START_HERE, END_HERE and MOVE_TO_CURSOR actions.

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_state.h"
#include "cards/timeline/timeline_view.h"
#include "gui/event.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"

namespace {

constexpr float AutoScrollFirstSpeed = 0.44f;
constexpr float AutoScrollGrowth = 1.1f;
constexpr float AutoScrollMaxSpeed = 16.0f;

// One axis of the drag's edge auto-scroll (pixels per frame).
float nextAutoScrollSpeed(float speed, bool low, bool high) {
    if (low && speed >= 0.0f) {
        speed = high ? AutoScrollFirstSpeed : -AutoScrollFirstSpeed;
    } else if (high) {
        speed = speed <= 0.0f ? AutoScrollFirstSpeed : speed * AutoScrollGrowth;
    } else {
        speed *= AutoScrollGrowth;
        if (speed < -AutoScrollMaxSpeed) speed = -AutoScrollMaxSpeed;
    }
    return std::min(speed, AutoScrollMaxSpeed);
}

bool differs(float a, float b) { return a != b || std::isnan(a) || std::isnan(b); }

}  // namespace

bool timelineRangesOverlap(float aStart, float aEnd, float bStart, float bEnd) {
    const float a1 = aEnd - 0.01f;
    const float b1 = aStart + 0.01f;
    const float a2 = bEnd - 0.01f;
    const float b2 = bStart + 0.01f;
    return (a1 - b1) + (a2 - b2) > std::max(a1, a2) - std::min(b1, b2);
}

// ---- ranges ----

void Timeline::setEntityLimits(TimelineEntity* entity, float earliestStart, float latestEnd) {
    entity->minStartLimit = earliestStart;
    entity->maxEndLimit = latestEnd;
    setEntityRange({entity, entity->start, entity->end, true, true, nullptr, false});
}

void Timeline::clearEntityLimits(TimelineEntity* entity) {
    entity->minStartLimit.reset();
    entity->maxEndLimit.reset();
}

void Timeline::setEntityRange(const TimelineRangeRequest& request) {
    TimelineEntity* entity = request.entity;
    float start = request.start;
    float end = start + options_.minLength > request.end ? start + options_.minLength : request.end;
    if (request.clamp) {
        if (entity->minStartLimit) start = std::max(*entity->minStartLimit, start);
        if (entity->maxEndLimit) end = std::min(*entity->maxEndLimit, end);
    }
    const bool startChanged = differs(start, entity->start);
    const bool endChanged = differs(end, entity->end);
    if (!startChanged && !endChanged) return;
    entity->start = start;
    entity->end = end;
    if (!request.notify) return;
    onEntityRangeChanged.emit(entity);
    if (request.followEdge && request.view && startChanged != endChanged) {
        float t = startChanged ? start : end;
        if (!(t > 0.0f)) t = 0.0f;
        request.view->seekTime(t, true);
    }
}

void Timeline::moveEntityBy(TimelineEntity* entity, bool clamp, bool notify, float delta) {
    setEntityRange({entity, entity->start + delta, entity->end + delta, clamp, notify, nullptr, false});
}

void Timeline::shiftTrackFrom(TimelineTrack* track, float delta, float fromTime) {
    // A copy: listeners of the range signal may reorder the row.
    std::vector<TimelineEntity*> entities;
    for (const auto& entity : track->entities) entities.push_back(entity.get());
    for (TimelineEntity* entity : entities) {
        if (entity->start >= fromTime) {
            setEntityRange({entity, entity->start + delta, entity->end + delta, false, true, nullptr, false});
        }
    }
}

void Timeline::rippleShift(TimelineTrack* exceptedTrack, float delta, float fromTime) {
    for (const auto& row : p_->rows) {
        if (row.get() == exceptedTrack) continue;
        for (const auto& holder : row->entities) {
            TimelineEntity* entity = holder.get();
            if (!(entity->start >= fromTime)) continue;
            const float start = entity->start + delta;
            const float end = std::max(start + options_.minLength, entity->end + delta);
            if (!differs(start, entity->start) && !differs(end, entity->end)) continue;
            entity->start = start;
            entity->end = end;
            onEntityRangeChanged.emit(entity);
        }
    }
}

// ---- rows ----

void Timeline::assignRow(TimelineEntity* entity, i32 row) {
    const u32 index = static_cast<u32>(std::clamp<i32>(row, 0, TimelineMaxRowIndex));
    std::vector<TimelineTrack*> added;
    while (p_->rows.size() <= index) {
        p_->rows.push_back(std::make_unique<TimelineTrack>());
        added.push_back(p_->rows.back().get());
    }
    TimelineTrack* target = p_->rows[index].get();
    if (TimelineTrack* current = entity->track) {
        auto& list = current->entities;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == entity; });
        if (it != list.end()) {
            uniqptr<TimelineEntity> holder = std::move(*it);
            list.erase(it);
            target->entities.push_back(std::move(holder));
            entity->track = target;
        }
    }
    for (TimelineTrack* track : added) onTrackAdded.emit(track);
}

void Timeline::setEntityRow(TimelineEntity* entity, i32 row, bool notify) {
    const TimelineTrack* before = entity->track;
    assignRow(entity, row);
    if (notify && entity->track != before) onEntityRowChanged.emit(entity);
}

void Timeline::setEntityTrack(TimelineEntity* entity, TimelineTrack* track, bool notify) {
    setEntityRow(entity, static_cast<i32>(trackIndex(track)), notify);
}

u32 Timeline::freeRowFrom(u32 fromRow) const {
    u32 index = fromRow;
    while (index < p_->rows.size() && p_->rows[index]->locked) ++index;
    return std::min(index, TimelineMaxRowIndex);
}

u32 Timeline::placeInFreeRow(TimelineEntity* entity, u32 fromRow) {
    const u32 index = freeRowFrom(fromRow);
    assignRow(entity, static_cast<i32>(index));
    return index;
}

// ---- overlaps ----

bool Timeline::overlapsInTrack(const TimelineEntity* entity) const {
    if (!entity->track) return false;
    for (const auto& other : entity->track->entities) {
        if (other.get() != entity && timelineRangesOverlap(entity->start, entity->end, other->start, other->end)) {
            return true;
        }
    }
    return false;
}

TimelineEntity* Timeline::findOverlapInTrack(const TimelineTrack* track, float start, float end) const {
    for (const auto& other : track->entities) {
        if (timelineRangesOverlap(start, end, other->start, other->end)) return other.get();
    }
    return nullptr;
}

bool Timeline::resolveOverlap(TimelineEntity* entity, bool compact) {
    if (!options_.avoidOverlap) return false;
    if (!overlapsInTrack(entity) && !compact) return false;
    auto fitsIn = [&](const TimelineTrack& row) {
        return std::none_of(row.entities.begin(), row.entities.end(), [&](const auto& other) {
            return other.get() != entity && timelineRangesOverlap(entity->start, entity->end, other->start, other->end);
        });
    };
    for (u32 i = 0; i < p_->rows.size(); ++i) {
        if (!fitsIn(*p_->rows[i])) continue;
        if (p_->rows[i].get() == entity->track) return false;
        placeInFreeRow(entity, i);
        onEntityRowChanged.emit(entity);
        return true;
    }
    assignRow(entity, static_cast<i32>(p_->rows.size()));
    onEntityRowChanged.emit(entity);
    return true;
}

std::vector<TimelineOverlapRegion> Timeline::overlapRegions(const std::vector<TimelineEntity*>& entities) const {
    std::unordered_map<const TimelineTrack*, std::vector<TimelineEntity*>> byRow;
    for (TimelineEntity* entity : entities) byRow[entity->track].push_back(entity);
    std::vector<TimelineOverlapRegion> out;
    for (u32 i = 0; i < p_->rows.size(); ++i) {
        auto it = byRow.find(p_->rows[i].get());
        if (it == byRow.end()) continue;
        for (const auto& e : p_->rows[i]->entities) {
            for (TimelineEntity* given : it->second) {
                if (given != e.get() && timelineRangesOverlap(e->start, e->end, given->start, given->end)) {
                    out.push_back({i, e->start, e->end});
                }
            }
        }
    }
    return out;
}

std::pair<bool, float> Timeline::snapTarget(const std::vector<TimelineEntity*>& excluded, float time,
                                            float maxDistance) const {
    float best = std::numeric_limits<float>::max();
    float result = time;
    bool found = false;
    for (const auto& row : p_->rows) {
        for (const auto& holder : row->entities) {
            const TimelineEntity* e = holder.get();
            if (std::find(excluded.begin(), excluded.end(), e) != excluded.end()) continue;
            const float toStart = std::fabs(time - e->start);
            if (toStart < maxDistance && toStart < best) {
                if (e->start != result) found = true;
                result = e->start - 0.001f;
                best = toStart;
            }
            const float toEnd = std::fabs(time - e->end);
            if (toEnd < maxDistance && toEnd < best) {
                if (e->end != result) found = true;
                result = e->end + 0.001f;
                best = toEnd;
            }
        }
    }
    return {found, result};
}

void Timeline::copyEntityProperties(const TimelineEntity* from, TimelineEntity* to) {
    to->start = from->start;
    to->end = from->end;
    to->minStartLimit = from->minStartLimit;
    to->maxEndLimit = from->maxEndLimit;
    to->color = from->color;
    to->icons = from->icons;
}

// ---- selection ----

void Timeline::selectInRectangle(const TimelineArea& area, const TimelineView& view, float x, float y, float width,
                                 float height) {
    const Vec2f origin = area.widget().getAbsolutePosition();
    const float rh = options_.rowHeight;
    for (u32 i = 0; i < p_->rows.size(); ++i) {
        std::vector<TimelineEntity*> entities;
        for (const auto& e : p_->rows[i]->entities) entities.push_back(e.get());
        for (TimelineEntity* e : entities) {
            const float x0 = view.timeToPixel(e->start) + origin.x;
            const float x1 = view.timeToPixel(e->end) + origin.x;
            const float y0 = static_cast<float>(i) * rh + area.verticalOffset() + origin.y;
            const float y1 = y0 + rh;
            const bool hit = y + height > y0 && y1 > y && x1 > x && x + width > x0;
            if (hit && !e->selected) {
                setEntitySelected(e, true);
                onEntitySelected.emit(e);
            } else if (!hit && e->selected) {
                setEntitySelected(e, false);
                onEntityDeselected.emit(e);
            }
        }
    }
}

// ---- edge auto-scroll of a drag ----

void Timeline::startAutoScroll(const Shared<TimelineArea>& area, const Shared<TimelineView>& view) {
    if (p_->autoScrollRegistered) return;
    p_->autoScrollX = 0.0f;
    p_->autoScrollY = 0.0f;
    if (!area) return;
    gui::Root* root = area->widget().root.get();
    if (!root || !root->onFrame) return;
    // Weak references: the tick must not keep the area or the view alive, and stops once they go.
    p_->autoScrollArea = area;
    p_->autoScrollView = view;
    p_->autoScrollRegistered = true;
    root->onFrame->connect(p_->autoScrollConnection, [this] { autoScrollTick(); });
}

bool Timeline::isAutoScrolling() const { return p_->autoScrollRegistered; }

Vec2f Timeline::autoScrollSpeeds() const { return {p_->autoScrollX, p_->autoScrollY}; }

bool Timeline::autoScrollTick() {
    P& p = *p_;
    auto stop = [&] {
        p.autoScrollConnection.disconnect();
        p.autoScrollRegistered = false;
    };
    Shared<TimelineArea> area = p.autoScrollArea.lock();
    Shared<TimelineView> view = p.autoScrollView.lock();
    if (!area || !view) {
        stop();
        return false;
    }
    const TimelineEdgeProximity edges = area->edgeProximity();
    p.autoScrollX = nextAutoScrollSpeed(p.autoScrollX, edges.left, edges.right);
    p.autoScrollY = nextAutoScrollSpeed(p.autoScrollY, edges.top, edges.bottom);
    bool keep = true;
    if (!edges.left && !edges.right) p.autoScrollX = 0.0f;
    if (!edges.top && !edges.bottom) {
        p.autoScrollY = 0.0f;
        if (!edges.left && !edges.right) keep = false;
    }
    view->setScroll(view->scrollPosition() + p.autoScrollX / view->pixelsPerFrame());
    area->setVerticalOffset(true, area->verticalOffset() - p.autoScrollY);
    if (!keep) stop();
    return keep;
}

// ---- editing actions ----

void Timeline::contextMenu(gui::ContextMenu& menu) {
    gui::ContextMenu::ButtonRow row;
    row.height = 32.0f;
    row.items.push_back({static_cast<u32>(TimelineAction::startHere),
                         "DYNAMIC_DRAWING.START_HERE",
                         "DYNAMIC_DRAWING.START_HERE",
                         true,
                         "gui/arrow_right.webp",
                         {},
                         true});
    row.items.push_back({static_cast<u32>(TimelineAction::endHere),
                         "DYNAMIC_DRAWING.END_HERE",
                         "DYNAMIC_DRAWING.END_HERE",
                         true,
                         "gui/arrow_left.webp",
                         {},
                         true});
    row.items.push_back({static_cast<u32>(TimelineAction::moveToCursor),
                         "TIMELINE.MOVE_TO_CURSOR",
                         "TIMELINE.MOVE_TO_CURSOR",
                         true,
                         "icons/workspace_import.webp",
                         {},
                         true});
    menu.addButtonRow(row);
}

bool Timeline::onMenuAction(u32 id, TimelineView& view, FirstChange firstChange) {
    switch (static_cast<TimelineAction>(id)) {
        case TimelineAction::startHere: return trimSelectionToCursor(view, true, std::move(firstChange));
        case TimelineAction::endHere: return trimSelectionToCursor(view, false, std::move(firstChange));
        case TimelineAction::moveToCursor: return moveSelectionToCursor(view, std::move(firstChange));
    }
    return false;
}

bool Timeline::handleKeyAction(KeybindingContainer& bindings, const gui::Event& event, TimelineView& view,
                               FirstChange firstChange) {
    KeybindingContainer& container = bindings.findContainer("timeline");
    if (matchesAction(event, container.findAction("start_here"))) {
        trimSelectionToCursor(view, true, std::move(firstChange));
        return true;
    }
    if (matchesAction(event, container.findAction("end_here"))) {
        trimSelectionToCursor(view, false, std::move(firstChange));
        return true;
    }
    if (matchesAction(event, container.findAction("move_to_cursor"))) {
        moveSelectionToCursor(view, std::move(firstChange));
        return true;
    }
    return false;
}

bool Timeline::trimSelectionToCursor(TimelineView& view, bool atStart, FirstChange firstChange) {
    const float t = static_cast<float>(view.currentFrame()) / view.fps();
    if (p_->selection.empty()) {
        p_->edit.trimming = false;
        return false;
    }
    bool changed = false;
    auto runFirst = [&] {
        if (firstChange) {
            FirstChange callback = std::move(firstChange);
            firstChange = nullptr;
            callback();
        }
    };
    const std::vector<TimelineEntity*> selection = p_->selection;
    for (TimelineEntity* e : selection) {
        float start = e->start;
        float end = e->end;
        if (atStart) {
            if (t >= e->end) continue;
            if (t > e->start) {
                runFirst();
                changed = true;
                p_->edit.trimming = true;
                start = t;
            }
        } else {
            if (e->start >= t) continue;
            if (e->end > t) {
                runFirst();
                changed = true;
                p_->edit.trimming = true;
                end = t;
            }
        }
        setEntityRange({e, start, end, true, true, nullptr, false});
    }
    p_->edit.trimming = false;
    return changed;
}

bool Timeline::moveSelectionToCursor(TimelineView& view, FirstChange firstChange) {
    const float t = static_cast<float>(view.currentFrame()) / view.fps();
    if (p_->selection.empty()) return false;
    bool changed = false;
    const std::vector<TimelineEntity*> selection = p_->selection;
    for (TimelineEntity* e : selection) {
        const float start = t;
        const float end = e->end - e->start + t;
        if (differs(start, e->start) || differs(end, e->end)) {
            if (firstChange) {
                FirstChange callback = std::move(firstChange);
                firstChange = nullptr;
                callback();
            }
            changed = true;
        }
        setEntityRange({e, start, end, true, true, nullptr, false});
    }
    return changed;
}
