#pragma once
// The records of the entity-track timeline: its options, its rows (TimelineTrack) and bars
// (TimelineEntity), and the records handed through its interface. Times are seconds in f32, rows
// are numbered from 0 at the top, lengths on screen are pixels of the painter.

#include <limits>
#include <optional>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"
#include "util/uuid.h"

class Texture;
class TimelineView;
struct TimelineTrack;

struct TimelineOptions {
    float minLength = 0.01f;
    u8 allowRowChange = 1;
    u8 dragOnPress = 1;
    float rowHeight = 25.0f;
    float handleWidth = 12.0f;
    float labelScale = 0.5f;
    float labelOffsetY = 0.0f;
    u8 flatStyle = 0;
    u8 removeEmptyRows = 1;
    u8 cursorFollowsResize = 0;
    u8 snapping = 1;
    u8 avoidOverlap = 1;
    u8 rippleEdits = 0;
    i32 maxLabelPointSize = 100;
    i32 labelAlignment = 1;
    float paintInset = 0.0f;
    float paintOffsetY = 0.0f;
    u8 pushOnEndResize = 0;
};

struct TimelineEntity {
    std::optional<float> minStartLimit;
    std::optional<float> maxEndLimit;
    float start = 0.0f;
    float end = 0.0f;
    bool resizable = true;
    i32 labelSlot = -1;
    i64 labelGeneration = -1;
    Vec3f color{1.0f, 1.0f, 1.0f};
    std::vector<Shared<Texture>> icons;
    bool selected = false;
    u64 ownerKey = 0;
    TimelineTrack* track = nullptr;

    u64 owner() const { return ownerKey; }
    bool isSelected() const { return selected; }
    // Whether the limit is present; when it is, it is written to `out`.
    bool minStart(float& out) const;
    bool maxEnd(float& out) const;
};

struct TimelineTrack {
    std::optional<Vec4f> color;
    Uuid uuid = Uuid::random();
    float animatedRow = 0.0f;
    bool hasAnimatedRow = false;
    bool locked = false;
    std::vector<uniqptr<TimelineEntity>> entities;
};

struct TimelineRangeRequest {
    TimelineEntity* entity = nullptr;
    float start = 0.0f;
    float end = 0.0f;
    bool clamp = true;
    bool notify = true;
    TimelineView* view = nullptr;
    bool followEdge = false;
};

struct TimelineTrackLayout {
    u32 rowCount = 0;
    std::vector<Uuid> uuids;
};

struct TimelineEntityPaint {
    TimelineEntity* entity = nullptr;
    Vec2f innerPosition{};
    Vec2f innerSize{};
    Vec2f painterOffset{};
    Vec2f areaSize{};
};

struct TimelineOverlapRegion {
    u32 row = 0;
    float start = 0.0f;
    float end = 0.0f;

    friend bool operator==(const TimelineOverlapRegion&, const TimelineOverlapRegion&) = default;
};

// How the neighbours of a changed entity make room (see Timeline::updateEntity).
struct TimelineOverlapPolicy {
    bool push = false;
    bool sideByGap = false;
    bool ripple = false;
};

struct TimelineDragRecord {
    TimelineEntity* entity = nullptr;
    float start = 0.0f;
    float end = 0.0f;
    i32 rowOffset = 0;
};

// The drag state; owners read it while their range-change listeners run.
struct TimelineEditState {
    float dragStartTime = 0.0f;
    Vec2f dragStartPosition{};
    bool trimming = false;
    bool dragLeftEdge = false;
    bool dragRightEdge = false;
    TimelineEntity* anchor = nullptr;
    float dragDelta = 0.0f;
    float groupStart = std::numeric_limits<float>::max();
    float groupEnd = std::numeric_limits<float>::min();
    u32 groupStartRow = 0;
    u32 groupEndRow = 0;
    float movedStart = 0.0f;
    float movedEnd = 0.0f;
    float snapTime = 0.0f;
    bool snapShown = false;
    u32 snapRow = 0;
    std::vector<TimelineOverlapRegion> overlapRegions;
    std::vector<TimelineDragRecord> dragRecords;

    // Forgets the gesture in progress (edges, anchor, group range, snap mark, overlap regions); the
    // drag's start and its records are the caller's to keep or drop.
    void clearGesture() {
        trimming = false;
        dragLeftEdge = false;
        dragRightEdge = false;
        anchor = nullptr;
        dragDelta = 0.0f;
        groupStart = 0.0f;
        groupEnd = 0.0f;
        groupStartRow = 0;
        groupEndRow = 0;
        movedStart = 0.0f;
        movedEnd = 0.0f;
        snapShown = false;
        snapRow = 0;
        overlapRegions.clear();
    }
};

struct TimelineHighlight {
    i64 expiry = 0;
    bool persistent = false;
};

// Editing action ids of the context-menu row and the "timeline" keys.
enum class TimelineAction : u32 { startHere = 11000, endHere = 11001, moveToCursor = 11002 };
