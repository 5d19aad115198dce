// Pointer input of a timeline: the hovered bar, presses (selection, double clicks, right clicks,
// middle-button panning of the rows) and the drag of the selected bars in time and across rows or
// at one edge, with its 10-pixel threshold, snapping, left Shift keeping times, the edge
// auto-scroll and the overlap policy applied on release.

#include <algorithm>
#include <cmath>
#include <limits>

#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_state.h"
#include "cards/timeline/timeline_view.h"
#include "gui/event.h"
#include "gui/key_state.h"
#include "gui/root.h"

namespace {

constexpr i64 DoubleClickMs = 250;
constexpr float DragThresholdPixels = 10.0f;

Vec2f mousePosition(const TimelineArea& area) {
    const gui::Root* root = area.widget().root.get();
    return root ? root->getMousePos() : Vec2f{};
}

bool insideArea(const TimelineArea& area, Vec2f at) {
    const Vec2f origin = area.widget().getAbsolutePosition();
    const Vec2f size = area.widget().dimensions;
    return origin.x <= at.x && at.x <= origin.x + size.x && origin.y <= at.y && at.y <= origin.y + size.y;
}

}  // namespace

bool Timeline::handleInput(const Shared<TimelineArea>& area, const Shared<TimelineView>& view,
                           const gui::Event& event) {
    if (!area || !view) return false;
    const auto kind = event.kind;
    const bool needsInside = kind == gui::EventKind::MouseDown || kind == gui::EventKind::MouseMove ||
                             kind == gui::EventKind::MouseWheel;
    if (needsInside && !insideArea(*area, mousePosition(*area))) return false;
    switch (kind) {
        case gui::EventKind::MouseDown: return onPress(*area, *view, event);
        case gui::EventKind::MouseMove: onMove(*area, *view, area, view); return false;
        case gui::EventKind::MouseUp: onRelease(*area, *view, event); return false;
        default: return false;
    }
}

void Timeline::updateHover(TimelineArea& area, TimelineView& view) {
    P& p = *p_;
    const Vec2f at = mousePosition(area);
    const Vec2f origin = area.widget().getAbsolutePosition();
    const float contentY = at.y - origin.y - area.verticalOffset();
    TimelineEntity* hit = nullptr;
    if (insideArea(area, at) && contentY >= 0.0f) {
        p.pointerTime = view.pixelToTime(at.x - origin.x);
        p.hoveredRow = static_cast<i32>(contentY / options_.rowHeight);
        if (p.hoveredRow >= 0 && static_cast<u32>(p.hoveredRow) < p.rows.size()) {
            const auto& list = p.rows[static_cast<std::size_t>(p.hoveredRow)]->entities;
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if ((*it)->start <= p.pointerTime && p.pointerTime < (*it)->end) {
                    hit = it->get();
                    break;
                }
            }
        }
    }
    if (hit) {
        if (hit != p.hovered) {
            p.hovered = hit;
            p.hoverLeftHandle = false;
            p.hoverRightHandle = false;
            onHoveredEntityChanged.emit(hit);
        }
    } else if (p.hovered) {
        p.hovered = nullptr;
        p.hoverLeftHandle = false;
        p.hoverRightHandle = false;
    }
    gui::Widget* window = area.widget().getTopWidget();
    updateHoverCursor(window ? *window : area.widget(), area, view);
}

bool Timeline::onPress(TimelineArea& area, TimelineView& view, const gui::Event& event) {
    P& p = *p_;
    view.disableAutoFit();
    updateHover(area, view);
    const i32 button = event.mouse.button;
    if (button == 2) {
        p.panning = true;
        p.panStartY = mousePosition(area).y;
        p.panStartOffset = area.verticalOffset();
        return false;
    }
    if (button == 3) {
        if (!p.hovered) return false;
        onEntityRightClicked.emit(p.hovered);
        return true;
    }
    if (button != 1 || !p.hovered) return false;
    TimelineEntity* e = p.hovered;
    // Listeners may remove the pressed entity; it is not touched once it has gone.
    if (!gui::isLeftCtrlDown() && !e->selected && p.exclusiveSelection) clearSelection();
    if (!contains(e)) return true;
    setEntitySelected(e, true);
    onEntitySelected.emit(e);
    if (!contains(e)) return true;
    const i64 current = now();
    if (p.lastPressEntity == e && current < p.lastPressMs + DoubleClickMs) {
        onEntityDoubleClicked.emit(e);
        resetCursor();
    } else if (options_.dragOnPress) {
        beginDrag(area, view);
    }
    if (contains(e)) {
        p.lastPressEntity = e;
        p.lastPressMs = current;
    }
    return true;
}

void Timeline::beginDrag(TimelineArea& area, TimelineView& view) {
    P& p = *p_;
    TimelineEditState& edit = p.edit;
    edit.clearGesture();
    const Vec2f at = mousePosition(area);
    edit.dragStartTime = p.pointerTime;
    edit.dragStartPosition = at;
    onDragStarted.emit();
    edit.dragRecords.clear();
    const std::vector<TimelineEntity*> selected = selectedEntitiesInRowOrder();
    const Vec2f origin = area.widget().getAbsolutePosition();
    const i32 pointerRow = static_cast<i32>((at.y - origin.y - area.verticalOffset()) / options_.rowHeight);
    const float localX = at.x - origin.x;
    for (TimelineEntity* e : selected) {
        const i32 r = static_cast<i32>(trackIndex(e->track));
        if (r == pointerRow && e->resizable) {
            const float xs = view.timeToPixel(e->start);
            const float xe = view.timeToPixel(e->end);
            const float hw = options_.handleWidth;
            if (xs <= localX && localX < xs + hw) {
                edit.anchor = e;
                edit.dragLeftEdge = true;
            }
            if (xe - hw < localX && localX <= xe) {
                edit.anchor = e;
                edit.dragRightEdge = true;
            }
        }
        edit.dragRecords.push_back({e, e->start, e->end, r - p.hoveredRow});
    }
    edit.groupStart = std::numeric_limits<float>::max();
    edit.groupEnd = std::numeric_limits<float>::min();
    for (const TimelineDragRecord& record : edit.dragRecords) {
        const u32 row = trackIndex(record.entity->track);
        if (record.start < edit.groupStart) {
            edit.groupStart = record.start;
            edit.groupStartRow = row;
        }
        if (record.end > edit.groupEnd) {
            edit.groupEnd = record.end;
            edit.groupEndRow = row;
        }
    }
    if (!edit.dragLeftEdge && !edit.dragRightEdge) {
        edit.dragLeftEdge = true;
        edit.dragRightEdge = true;
    } else if (edit.dragLeftEdge && edit.dragRightEdge) {
        edit.dragLeftEdge = false;
    }
}

void Timeline::onMove(TimelineArea& area, TimelineView& view, const Shared<TimelineArea>& areaRef,
                      const Shared<TimelineView>& viewRef) {
    P& p = *p_;
    updateHover(area, view);
    const Vec2f at = mousePosition(area);
    if (p.panning) {
        area.setVerticalOffset(true, p.panStartOffset + (at.y - p.panStartY));
        area.widget().invalidate();
    }
    const float fps = area.clipFps().value_or(30.0f);
    const float visible = view.visibleFrames();
    TimelineEditState& edit = p.edit;
    if (edit.dragRecords.empty()) {
        edit.snapShown = false;
        return;
    }
    startAutoScroll(areaRef, viewRef);
    edit.snapShown = false;
    edit.dragDelta = gui::isLeftShiftDown() ? 0.0f : p.pointerTime - edit.dragStartTime;
    const Vec2f moved = at - edit.dragStartPosition;
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) > DragThresholdPixels) {
        applyDrag(view, options_.snapping != 0, visible / fps / 150.0f);
    }
}

void Timeline::applyDrag(TimelineView& view, bool snapping, float snapDistance) {
    P& p = *p_;
    TimelineEditState& edit = p.edit;
    edit.dragStartPosition = {0.0f, 0.0f};
    const float lo = edit.groupStart + edit.dragDelta;
    const float hi = edit.groupEnd + edit.dragDelta;
    float adjust = 0.0f;
    if (snapping) {
        std::vector<TimelineEntity*> dragged;
        for (const TimelineDragRecord& record : edit.dragRecords) dragged.push_back(record.entity);
        if (edit.dragLeftEdge) {
            if (auto [found, t] = snapTarget(dragged, lo, snapDistance); found) {
                edit.snapShown = true;
                edit.snapTime = t;
                adjust = t - lo;
                edit.snapRow = edit.groupStartRow;
            }
        }
        if (edit.dragRightEdge) {
            if (auto [found, t] = snapTarget(dragged, hi, snapDistance); found) {
                edit.snapShown = true;
                edit.snapTime = t;
                adjust = t - hi;
                edit.snapRow = edit.groupEndRow;
            }
        }
    }
    edit.dragDelta += adjust;
    edit.movedStart = lo + adjust;
    edit.movedEnd = hi + adjust;
    const float d = edit.dragDelta;
    const bool single = edit.dragRecords.size() == 1;
    // A copy: listeners of the signals below may remove dragged entities.
    const std::vector<TimelineDragRecord> records = edit.dragRecords;
    for (const TimelineDragRecord& record : records) {
        TimelineEntity* e = record.entity;
        if (!isDragged(e)) continue;
        float start = record.start;
        float end = record.end;
        bool rowsMayChange = false;
        bool follow = false;
        if (!e->resizable || (edit.dragLeftEdge && edit.dragRightEdge)) {
            start += d;
            end += d;
            rowsMayChange = true;
        } else if (edit.dragLeftEdge) {
            start += d;
            follow = options_.cursorFollowsResize && single;
        } else {
            end += d;
            follow = options_.cursorFollowsResize && single;
        }
        if (end < start) end = start;
        setEntityRange({e, start, end, true, true, &view, follow});
        if (options_.allowRowChange && rowsMayChange) {
            const i32 target = record.rowOffset + p.hoveredRow;
            if (target >= 0) {
                const TimelineTrack* before = e->track;
                placeInFreeRow(e, static_cast<u32>(target));
                if (e->track != before) onEntityRowChanged.emit(e);
            }
        }
    }
    if (options_.avoidOverlap) {
        std::vector<TimelineEntity*> dragged;
        for (const TimelineDragRecord& record : edit.dragRecords) dragged.push_back(record.entity);
        edit.overlapRegions = overlapRegions(dragged);
    }
}

bool Timeline::isDragged(const TimelineEntity* entity) const {
    const auto& records = p_->edit.dragRecords;
    return std::any_of(records.begin(), records.end(), [&](const TimelineDragRecord& r) { return r.entity == entity; });
}

void Timeline::onRelease(TimelineArea& area, TimelineView& view, const gui::Event& event) {
    P& p = *p_;
    TimelineEditState& edit = p.edit;
    edit.snapShown = false;
    edit.overlapRegions.clear();
    updateHover(area, view);
    const i32 button = event.mouse.button;
    if (button == 2) {
        p.panning = false;
        return;
    }
    if (button != 1) return;
    if (options_.pushOnEndResize && edit.dragRightEdge && !edit.dragLeftEdge && edit.dragRecords.size() == 1) {
        TimelineOverlapPolicy policy{true, false, options_.rippleEdits != 0};
        updateEntity(edit.dragRecords.front().entity, policy);
    } else if (options_.avoidOverlap) {
        const TimelineOverlapPolicy policy{!options_.allowRowChange, false, false};
        const std::vector<TimelineDragRecord> records = edit.dragRecords;
        for (const TimelineDragRecord& record : records) {
            if (isDragged(record.entity)) resolvePass(record.entity, policy);
        }
    }
    if (!edit.dragRecords.empty()) {
        onDragFinished.emit();
        const std::vector<TimelineDragRecord> records = edit.dragRecords;
        for (const TimelineDragRecord& record : records) {
            // Listeners may remove entities; a removed one has left the records.
            if (isDragged(record.entity)) onEntityDragged.emit(record.entity);
        }
        edit.dragRecords.clear();
    }
    edit.dragStartTime = 0.0f;
    edit.dragStartPosition = {0.0f, 0.0f};
    edit.clearGesture();
    area.widget().invalidate();
}
