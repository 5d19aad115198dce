#pragma once
// The private state of a Timeline, shared by the files that implement its parts.

#include <string>
#include <unordered_map>
#include <vector>

#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_row_sweep.h"
#include "util/text/text.h"

class TimelineArea;

// Rows are numbered 0..255; a bar sent further down stays on the last row.
inline constexpr u32 TimelineMaxRowIndex = 255;

// The bounds of one overlap resolution (resolveOverlaps and the relayout of all rows): the first
// pass moves at most a hundred neighbours aside, and each nested resolution starts its counter
// further along, so that the chain of displaced neighbours ends.
inline constexpr i32 TimelineFirstPassCounter = 2;
inline constexpr i32 TimelineFirstPassLimit = 102;
inline constexpr i32 TimelineNestedPassLimit = 100;

// One label text that entities refer to by (slot, generation).
struct TimelineLabelSlot {
    std::string text;
    uniqptr<Text> renderText;
    i64 generation = 0;
    bool used = false;
};

struct Timeline::P {
    std::vector<uniqptr<TimelineTrack>> rows;
    std::unordered_map<u64, TimelineEntity*> owners;
    std::vector<TimelineEntity*> selection;
    std::unordered_map<TimelineEntity*, TimelineHighlight> highlights;

    // Pointer state.
    TimelineEntity* hovered = nullptr;
    bool hoverLeftHandle = false;
    bool hoverRightHandle = false;
    i32 hoveredRow = 0;
    float pointerTime = 0.0f;
    TimelineEntity* lastPressEntity = nullptr;
    i64 lastPressMs = 0;
    bool panning = false;
    float panStartY = 0.0f;
    float panStartOffset = 0.0f;

    TimelineEditState edit;
    bool exclusiveSelection = true;

    // The cursor this timeline asked the window for.
    Shared<void> cursor;
    u8 cursorKind = 0;
    bool hasCursor = false;
    Shared<void> overlapCursor;

    // Edge auto-scroll of a drag: registered on the area's root while the pointer is in an edge zone.
    SignalConnection<> autoScrollConnection;
    bool autoScrollRegistered = false;
    Weak<TimelineArea> autoScrollArea;
    Weak<TimelineView> autoScrollView;
    float autoScrollX = 0.0f;
    float autoScrollY = 0.0f;

    std::vector<TimelineLabelSlot> labels;
    u32 usedLabels = 0;
    i64 labelGenerationCounter = 0;

    Vec4f accent{1, 1, 1, 1};
    SignalConnection<> labelRefresh;
    bool labelRefreshConnected = false;

    Clock clock;

    // Kept between relayouts of all rows.
    timeline_sweep::Buffers sweep;
};

// Row index of the entity's track, or 0 when the track is not in the list.
u32 timelineRowOf(const Timeline::P& p, const TimelineTrack* track);
