#pragma once
// Timeline: the entity tracks of an editor's timeline. An ordered list of rows, each holding bars
// that span a start and an end time; editors get one bar per object by an opaque owner key, set
// its colour, range, icons, label and selection, and listen to the signals below when the user
// drags, trims and selects bars. It is drawn into a TimelineArea under a TimelineView, whose
// mapping places the bars, and the editor routes the area's pointer events into handleInput.
// GUI thread only.
//
//   Timeline timeline(host, options);
//   TimelineEntity* bar = timeline.getOrCreateEntity(reinterpret_cast<u64>(tag));
//   timeline.setEntityRange({bar, tag->start, tag->end, true, false});
//   area->setOnDraw(watchers, [&](gui::Painter& p) { timeline.render(p, *area, *view, false); });

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/timeline/timeline_types.h"
#include "util/signal.h"

class PlayerHost;
class TimelineArea;
struct KeybindingContainer;

namespace gui {
class ContextMenu;
class Painter;
class Widget;
struct Event;
}  // namespace gui

class Timeline {
public:
    // Milliseconds of the program clock (double clicks, highlights); getTicksMs when empty.
    using Clock = Func<i64()>;
    using FirstChange = Func<void()>;

    Timeline(PlayerHost& host, TimelineOptions options, Clock clock = {});
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    PlayerHost& host() const { return host_; }
    const TimelineOptions& options() const { return options_; }

    // ---- changing entities ----
    void setEntityColor(TimelineEntity* entity, Vec3f rgb);
    void setEntityResizable(TimelineEntity* entity, bool flag);
    // Takes the textures over (the caller's list is left empty).
    void setEntityIcons(TimelineEntity* entity, std::vector<Shared<Texture>>& icons);
    // No signal.
    void setEntitySelected(TimelineEntity* entity, bool flag);
    void setEntityLimits(TimelineEntity* entity, float earliestStart, float latestEnd);
    void clearEntityLimits(TimelineEntity* entity);
    void setEntityRange(const TimelineRangeRequest& request);
    void moveEntityBy(TimelineEntity* entity, bool clamp, bool notify, float delta);
    void shiftTrackFrom(TimelineTrack* track, float delta, float fromTime);
    void rippleShift(TimelineTrack* exceptedTrack, float delta, float fromTime);
    void setEntityRow(TimelineEntity* entity, i32 row, bool notify);
    void setEntityTrack(TimelineEntity* entity, TimelineTrack* track, bool notify);
    bool resolveOverlap(TimelineEntity* entity, bool compact);
    void copyEntityProperties(const TimelineEntity* from, TimelineEntity* to);
    void setEntityLabel(TimelineEntity* entity, std::string_view text);
    // The entity's label text; empty without one.
    std::string_view entityLabel(const TimelineEntity* entity) const;
    std::string uniqueLabel(std::string_view name) const;
    // Makes room around a changed entity (see TimelineOverlapPolicy); `ripple` sets the other two.
    void updateEntity(TimelineEntity* entity, TimelineOverlapPolicy& policy);
    // Resolves the overlaps of every entity but `excluded`, rows and entities in order.
    void relayoutRows(TimelineEntity* excluded);

    // ---- finding entities ----
    TimelineEntity* getOrCreateEntity(u64 ownerKey);
    TimelineEntity* entityByOwner(u64 ownerKey) const;
    std::vector<TimelineEntity*> allEntities() const;
    std::vector<TimelineEntity*> selectedEntities() const;
    std::vector<TimelineEntity*> selectedEntitiesInRowOrder() const;
    bool overlapsInTrack(const TimelineEntity* entity) const;
    TimelineEntity* findOverlapInTrack(const TimelineTrack* track, float start, float end) const;
    std::vector<TimelineOverlapRegion> overlapRegions(const std::vector<TimelineEntity*>& entities) const;
    // (found, time): the nearest edge of another entity, nearer than maxDistance.
    std::pair<bool, float> snapTarget(const std::vector<TimelineEntity*>& excluded, float time,
                                      float maxDistance) const;

    // ---- rows ----
    u32 trackCount() const;
    TimelineTrack* trackAt(u32 index) const;
    u32 trackIndex(const TimelineTrack* track) const;
    TimelineTrack* trackByUuid(const Uuid& uuid) const;
    u32 entityCount(const TimelineTrack* track) const;
    TimelineEntity* entityAt(const TimelineTrack* track, u32 index) const;
    Uuid trackUuid(const TimelineTrack* track) const;
    void setTrackColor(TimelineTrack* track, std::optional<Vec4f> rgba);
    void setTrackLocked(TimelineTrack* track, bool flag);
    void offsetTrackPosition(TimelineTrack* track, i32 rows);
    void ensureTrackCount(u32 count);
    TimelineTrackLayout trackLayout() const;
    void restoreTrackLayout(const TimelineTrackLayout& layout);
    void removeEmptyTracks();
    bool removeTrackIfEmpty(const Uuid& uuid);
    void removeByOwner(u64 ownerKey);
    void removeEntity(TimelineEntity* entity);
    void clear();
    float rowTop(const TimelineArea& area, u32 row) const;
    i32 rowAt(const TimelineArea& area, float y) const;
    void touchTrack(TimelineTrack* track, float time);

    // ---- selection ----
    void setExclusiveSelection(bool flag);
    void deselectAll();
    void clearSelection();
    void selectInRectangle(const TimelineArea& area, const TimelineView& view, float x, float y, float width,
                           float height);

    // ---- options at run time ----
    float rowHeight() const { return options_.rowHeight; }
    void setRowHeight(gui::Widget& widget, float height);
    void setCursorFollowsResize(bool flag) { options_.cursorFollowsResize = flag; }
    i32 labelPointSize(float scale) const;
    void refreshLabelSizes(float scale);

    // ---- editing actions ----
    void contextMenu(gui::ContextMenu& menu);
    bool onMenuAction(u32 id, TimelineView& view, FirstChange firstChange);
    bool handleKeyAction(KeybindingContainer& bindings, const gui::Event& event, TimelineView& view,
                         FirstChange firstChange);
    bool trimSelectionToCursor(TimelineView& view, bool atStart, FirstChange firstChange);
    bool moveSelectionToCursor(TimelineView& view, FirstChange firstChange);
    void startAutoScroll(const Shared<TimelineArea>& area, const Shared<TimelineView>& view);
    // One frame of the edge auto-scroll; false once it has unregistered itself.
    bool autoScrollTick();
    bool isAutoScrolling() const;
    Vec2f autoScrollSpeeds() const;

    // ---- painting, input, highlights ----
    void render(gui::Painter& painter, TimelineArea& area, TimelineView& view, bool dimmed);
    void paintTrack(gui::Painter& painter, TimelineArea& area, TimelineView& view, TimelineTrack* track, u32 row,
                    Vec2f origin, float areaWidth);
    void paintEntity(gui::Painter& painter, TimelineArea& area, TimelineView& view, TimelineEntity* entity, float y);
    void updateHoverCursor(gui::Widget& window, TimelineArea& area, TimelineView& view);
    void resetCursor();
    void highlight(TimelineEntity* entity, u32 milliseconds);
    void highlightPermanent(TimelineEntity* entity);
    void removeHighlight(TimelineEntity* entity);
    void clearHighlights();
    // The entity's highlight, if it has one.
    const TimelineHighlight* highlightOf(const TimelineEntity* entity) const;
    // Margin and alpha of a highlight with `remaining` ms left (render step 7).
    static float highlightMargin(const TimelineHighlight& entry, i64 remaining);
    bool handleInput(const Shared<TimelineArea>& area, const Shared<TimelineView>& view, const gui::Event& event);
    const TimelineEditState& editState() const;
    void updateHover(TimelineArea& area, TimelineView& view);
    void beginDrag(TimelineArea& area, TimelineView& view);
    TimelineEntity* hoveredEntity() const;
    // Whether the entity is on one of this timeline's rows.
    bool contains(const TimelineEntity* entity) const;
    std::pair<bool, bool> hoveredHandles() const;

    // ---- signals (listeners are dropped uncalled with the timeline) ----
    Signal<TimelineEntity*> onEntityRangeChanged;
    Signal<TimelineEntity*> onEntityDragged;
    Signal<> onDragStarted;
    Signal<> onDragFinished;
    Signal<TimelineEntity*> onEntityRowChanged;
    Signal<TimelineEntity*> onEntitySelected;
    Signal<TimelineEntity*> onEntityDoubleClicked;
    Signal<TimelineEntity*> onEntityDeselected;
    Signal<TimelineEntity*> onEntityRightClicked;
    Signal<TimelineEntity*> onHoveredEntityChanged;
    Signal<TimelineEntityPaint*> onPaintEntity;
    Signal<TimelineTrack*> onTrackAdded;

    struct P;

private:
    void forgetEntity(TimelineEntity* entity);
    void freeLabelSlot(i32 slot);
    u32 labelHolders(i32 slot, i64 generation) const;
    bool labelLive(i32 slot, i64 generation) const;
    // The first unlocked row from `fromRow` on (a new one past the end), at most the last row.
    u32 freeRowFrom(u32 fromRow) const;
    u32 placeInFreeRow(TimelineEntity* entity, u32 fromRow);
    void assignRow(TimelineEntity* entity, i32 row);
    void resolveOverlaps(TimelineEntity* subject, const TimelineOverlapPolicy& policy, void* displaced, i32 depth,
                         bool first);
    bool onPress(TimelineArea& area, TimelineView& view, const gui::Event& event);
    void onMove(TimelineArea& area, TimelineView& view, const Shared<TimelineArea>& areaRef,
                const Shared<TimelineView>& viewRef);
    void onRelease(TimelineArea& area, TimelineView& view, const gui::Event& event);
    void applyDrag(TimelineView& view, bool snapping, float snapDistance);
    bool isDragged(const TimelineEntity* entity) const;
    // One resolution pass with a fresh displaced map (the release of a drag).
    void resolvePass(TimelineEntity* entity, const TimelineOverlapPolicy& policy);
    i64 now() const;

    PlayerHost& host_;
    TimelineOptions options_;
    uniqptr<P> p_;
};

// The overlap test: both ranges shrunk by 0.01 s at each end must share a stretch.
bool timelineRangesOverlap(float aStart, float aEnd, float bStart, float bEnd);
