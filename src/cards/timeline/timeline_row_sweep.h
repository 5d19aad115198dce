#pragma once
// The working records of the relayout of all rows (timeline_relayout.cpp). A timeline keeps them
// between relayouts, so that the relayout of a long timeline does not fault in fresh memory
// each time it runs.

#include <limits>
#include <vector>

#include "util/types.h"

struct TimelineEntity;
struct TimelineTrack;

namespace timeline_sweep {

inline constexpr u32 NoBar = std::numeric_limits<u32>::max();

// One bar: where it is and the ends the overlap test shrinks it to.
struct Bar {
    TimelineEntity* entity = nullptr;
    u32 row = 0;
    // Position in its row's list order; it orders the bars of a row as their list does.
    u32 slot = 0;
    // Position in its row's sorted bars; for a bar among the arrivals, where its lo would go.
    u32 sorted = 0;
    bool inSorted = false;
    // Whether a bar of its row may overlap it, as its row's sweep begins; a bar without one
    // keeps none while the row is swept, since a row being swept only loses bars.
    bool crowded = true;
    float lo = 0.0f;
    float hi = 0.0f;
    bool indexed = false;
};

// A bar's shrunk ends beside its number, so that a window is read without touching the bars.
struct Entry {
    float lo = 0.0f;
    float hi = 0.0f;
    u32 bar = 0;
};

struct Row {
    // Bar numbers in list order; NoBar where a bar left.
    std::vector<u32> order;
    // The indexed bars by lo; a bar that left stays until the next merge (its row no longer matches).
    std::vector<Entry> sorted;
    // Indexed bars that arrived since the last merge, by lo.
    std::vector<Entry> pending;
    // Bars the window cannot bound, always tested.
    std::vector<u32> unindexed;
    // The number of the row's first bar when the relayout began (its list's bars follow in order).
    u32 firstBar = 0;
    u32 startCount = 0;
    u32 liveCount = 0;
    // Bars that left since the last merge.
    u32 departed = 0;
    // Upper bounds over every bar that was ever on the row: of hi - lo (at least 0), and of |lo| and |hi|.
    double maxLength = 0.0;
    double maxMagnitude = 0.0;
    // The window around a bar, from them: the tolerance of the overlap test's rounding, and how
    // far before a bar's start another bar may start and still reach it.
    float margin = 0.0f;
    float reach = 0.0f;
    bool changed = false;
};

// A signal the relayout owes: a bar's row change, or a row added.
struct Event {
    TimelineEntity* entity = nullptr;
    TimelineTrack* track = nullptr;
};

struct Buffers {
    std::vector<Bar> bars;
    // Only the first `rowCount` are in use; the others keep their room for the next relayout.
    std::vector<Row> rows;
    u32 rowCount = 0;
    std::vector<Event> events;
    std::vector<Entry> merged;
};

}  // namespace timeline_sweep
