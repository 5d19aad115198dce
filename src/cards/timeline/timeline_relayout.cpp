// The relayout of all rows. Row by row and bar by bar in list order, every bar moves the bars of
// its row that it overlaps to the next free row below, the first overlapping one in list order
// first, and every moved bar does the same on its new row: the resolution of resolveOverlaps,
// with its bounds. What makes it fast is where the overlapping bars are looked for: each row
// keeps its bars sorted by their shrunk start, so a bar's overlaps are found among its
// neighbours in time instead of by a scan of the row, and a move costs no list edits. The rows'
// lists are written once at the end, then the row and track signals go out in the order the
// moves made them.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "cards/timeline/timeline_state.h"

namespace {

using timeline_sweep::Bar;
using timeline_sweep::Buffers;
using timeline_sweep::Entry;
using timeline_sweep::NoBar;
using SweepRow = timeline_sweep::Row;

// Arrivals a row collects, at the least, before they are merged into its sorted bars; more when
// the row is long, so that merging costs a bounded share per arrival.
constexpr std::size_t MinPendingLimit = 64;
// Bars with an end beyond this are found by a scan: the window's tolerance covers the rounding
// of the overlap test only below it.
constexpr float IndexedMagnitude = 1e30f;

bool sweepByLo(const Entry& a, const Entry& b) { return a.lo < b.lo; }

// Of the overlap test's rounding on values up to `magnitude` (a few units in the last place of a float).
double overlapTolerance(double magnitude) { return magnitude * 4e-6 + 1e-5; }

// The window's bounds in float, at twice the tolerance, so that rounding a window's ends to float
// only widens it.
void updateWindow(timeline_sweep::Row& row) {
    const double margin = 2.0 * overlapTolerance(row.maxMagnitude);
    row.margin = static_cast<float>(margin * (1.0 + 1e-6));
    row.reach = static_cast<float>((row.maxLength + margin) * (1.0 + 1e-6));
}

class RowSweep {
public:
    RowSweep(Timeline::P& p, TimelineEntity* excluded)
        : p_(p), excluded_(excluded), bars_(p.sweep.bars), rows_(p.sweep.rows), events_(p.sweep.events) {}

    void run() {
        build();
        for (u32 r = 0; r < rowCount(); ++r) sweepRow(r);
    }
    // Writes the rows' lists and the bars' tracks.
    void writeBack();

private:
    u32 rowCount() const { return p_.sweep.rowCount; }
    void build();
    void sweepRow(u32 r);
    void markCrowded(const SweepRow& row);
    void resolve(u32 subject, i32 depth, bool first);
    u32 firstOverlap(u32 subject) const;
    u32 freeRowBelow(u32 bar) const;
    void moveTo(u32 bar, u32 target);
    void arrive(u32 bar, u32 r);
    void leave(u32 bar);
    void merge(u32 r);
    void widen(SweepRow& row, const Bar& bar);
    void addRow();

    Timeline::P& p_;
    TimelineEntity* excluded_;
    std::vector<Bar>& bars_;
    std::vector<SweepRow>& rows_;
    std::vector<timeline_sweep::Event>& events_;
    // The row being swept, the slot of its bar being resolved and how many bars before that slot
    // the resolution took.
    u32 sweptRow_ = NoBar;
    u32 cursorSlot_ = 0;
    u32 takenBefore_ = 0;
};

void RowSweep::build() {
    bars_.clear();
    events_.clear();
    p_.sweep.rowCount = 0;
    std::size_t total = 0;
    for (const auto& track : p_.rows) total += track->entities.size();
    bars_.reserve(total);
    for (u32 r = 0; r < p_.rows.size(); ++r) {
        addRow();
        SweepRow& row = rows_[r];
        row.firstBar = static_cast<u32>(bars_.size());
        for (const auto& holder : p_.rows[r]->entities) {
            const u32 id = static_cast<u32>(bars_.size());
            Bar bar;
            bar.entity = holder.get();
            bar.row = r;
            bar.slot = static_cast<u32>(row.order.size());
            // As the overlap test shrinks them.
            bar.lo = bar.entity->start + 0.01f;
            bar.hi = bar.entity->end - 0.01f;
            bar.indexed = std::fabs(bar.lo) <= IndexedMagnitude && std::fabs(bar.hi) <= IndexedMagnitude;
            bars_.push_back(bar);
            row.order.push_back(id);
            if (bar.indexed)
                row.sorted.push_back({bar.lo, bar.hi, id});
            else
                row.unindexed.push_back(id);
        }
        row.startCount = row.liveCount = static_cast<u32>(row.order.size());
        // Rows are mostly kept in time order already.
        if (!std::is_sorted(row.sorted.begin(), row.sorted.end(), sweepByLo))
            std::sort(row.sorted.begin(), row.sorted.end(), sweepByLo);
        float length = 0.0f;
        float magnitude = 0.0f;
        for (u32 i = 0; i < row.sorted.size(); ++i) {
            const Entry& e = row.sorted[i];
            Bar& bar = bars_[e.bar];
            bar.sorted = i;
            bar.inSorted = true;
            length = std::max(length, e.hi - e.lo);
            magnitude = std::max({magnitude, std::fabs(e.lo), std::fabs(e.hi)});
        }
        // The float difference may round down by half a unit.
        row.maxLength = static_cast<double>(length) * (1.0 + 1e-6) + 1e-9;
        row.maxMagnitude = magnitude;
        updateWindow(row);
    }
}

void RowSweep::widen(SweepRow& row, const Bar& bar) {
    const double length = static_cast<double>(bar.hi) - static_cast<double>(bar.lo);
    // Rounded up, so that it bounds hi - lo of every bar of the row.
    row.maxLength = std::max(row.maxLength, length * (1.0 + 1e-9) + 1e-9);
    row.maxMagnitude = std::max(
        {row.maxMagnitude, std::fabs(static_cast<double>(bar.lo)), std::fabs(static_cast<double>(bar.hi))});
    updateWindow(row);
}

// Takes the next kept row record (its room stays from earlier relayouts) or a new one. The
// timeline's own row is added by the caller when the row is new to it.
void RowSweep::addRow() {
    const u32 r = p_.sweep.rowCount++;
    if (r == rows_.size()) rows_.emplace_back();
    SweepRow& row = rows_[r];
    row.order.clear();
    row.sorted.clear();
    row.pending.clear();
    row.unindexed.clear();
    row.firstBar = static_cast<u32>(bars_.size());
    row.startCount = 0;
    row.liveCount = 0;
    row.departed = 0;
    row.maxLength = 0.0;
    row.maxMagnitude = 0.0;
    row.changed = false;
}

// Walks the row's list as `for (j = 0; j < list.size(); ++j)` does while bars leave the list:
// when a bar's resolution takes k bars from before it, the next k bars after it are passed over,
// as the list's later bars move up by k places under the loop's index.
void RowSweep::sweepRow(u32 r) {
    merge(r);
    markCrowded(rows_[r]);
    sweptRow_ = r;
    u32 passOver = 0;
    // Indexed each time: rows added below move the row records.
    for (u32 slot = 0; slot < rows_[r].order.size(); ++slot) {
        const u32 subject = rows_[r].order[slot];
        if (subject == NoBar) continue;
        if (passOver > 0) {
            --passOver;
            continue;
        }
        if (!bars_[subject].crowded || bars_[subject].entity == excluded_) continue;
        cursorSlot_ = slot;
        takenBefore_ = 0;
        resolve(subject, 0, true);
        passOver = takenBefore_;
    }
    sweptRow_ = NoBar;
}

// One pass over the sorted bars: a bar is clear of the others when every bar before it ends
// before its start, and the next one starts after its end, by the window's tolerance. Bars the
// window cannot bound make every bar of the row crowded.
void RowSweep::markCrowded(const SweepRow& row) {
    const bool unbounded = !row.unindexed.empty();
    float endBefore = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < row.sorted.size(); ++i) {
        const Entry& e = row.sorted[i];
        const bool before = endBefore > e.lo - row.margin;
        const bool after = i + 1 < row.sorted.size() && row.sorted[i + 1].lo < e.hi + row.margin;
        bars_[e.bar].crowded = unbounded || before || after;
        endBefore = std::max(endBefore, e.hi);
    }
    for (const u32 bar : row.unindexed) bars_[bar].crowded = true;
}

void RowSweep::resolve(u32 subject, i32 depth, bool first) {
    const u32 rememberedRow = bars_[subject].row;
    i32 counter = first ? TimelineFirstPassCounter : depth;
    while (true) {
        if (!first && counter + 1 > TimelineNestedPassLimit) break;
        const u32 neighbour = firstOverlap(subject);
        if (neighbour == NoBar) break;
        const u32 target = freeRowBelow(neighbour);
        // On the last row the overlap stays (as in resolveOverlaps).
        if (target == bars_[neighbour].row) break;
        moveTo(neighbour, target);
        events_.push_back({bars_[neighbour].entity, nullptr});
        resolve(neighbour, first ? counter : counter + 2, false);
        ++counter;
        if (first && counter >= TimelineFirstPassLimit) break;
    }
    if (bars_[subject].row != rememberedRow) events_.push_back({bars_[subject].entity, nullptr});
}

// The bar of the subject's row that overlaps it and comes first in the row's list.
u32 RowSweep::firstOverlap(u32 subject) const {
    const Bar& s = bars_[subject];
    const SweepRow& row = rows_[s.row];
    const float start = s.entity->start;
    const float end = s.entity->end;
    u32 best = NoBar;
    u32 bestSlot = NoBar;
    auto consider = [&](u32 bar) {
        const Bar& other = bars_[bar];
        if (bar == subject || other.row != s.row || other.slot >= bestSlot) return;
        if (!timelineRangesOverlap(start, end, other.entity->start, other.entity->end)) return;
        best = bar;
        bestSlot = other.slot;
    };
    if (!s.indexed) {
        for (const u32 bar : row.order) {
            if (bar != NoBar) consider(bar);
        }
        return best;
    }
    // Outside this window the overlap test fails: a bar that starts at or after the subject's
    // end, or ends at or before its start, once both are shrunk (maxLength bounds the ends).
    const float lowStart = s.lo - row.reach;
    const float highStart = s.hi + row.margin;
    const float lowEnd = s.lo - row.margin;
    auto scanFrom = [&](const std::vector<Entry>& entries, std::size_t i) {
        for (; i < entries.size() && entries[i].lo < highStart; ++i) {
            if (entries[i].hi > lowEnd) consider(entries[i].bar);
        }
    };
    auto firstAfter = [&](const std::vector<Entry>& entries) {
        return static_cast<std::size_t>(std::upper_bound(entries.begin(), entries.end(), lowStart,
                                                         [](float value, const Entry& e) { return value < e.lo; }) -
                                        entries.begin());
    };
    // From the subject's own place in the sorted bars (or where it would go), back to the
    // window's start.
    const std::vector<Entry>& sorted = row.sorted;
    std::size_t first = s.sorted;
    while (first > 0 && sorted[first - 1].lo > lowStart) --first;
    scanFrom(sorted, first);
    if (!row.pending.empty()) scanFrom(row.pending, firstAfter(row.pending));
    for (const u32 bar : row.unindexed) consider(bar);
    return best;
}

// As freeRowFrom: the first unlocked row below the bar's, or the last row.
u32 RowSweep::freeRowBelow(u32 bar) const {
    u32 index = bars_[bar].row + 1;
    while (index < p_.rows.size() && p_.rows[index]->locked) ++index;
    return std::min(index, TimelineMaxRowIndex);
}

// As placeInFreeRow.
void RowSweep::moveTo(u32 bar, u32 target) {
    const std::size_t firstAdded = p_.rows.size();
    while (p_.rows.size() <= target) {
        p_.rows.push_back(std::make_unique<TimelineTrack>());
        addRow();
    }
    leave(bar);
    arrive(bar, target);
    for (std::size_t r = firstAdded; r < p_.rows.size(); ++r) events_.push_back({nullptr, p_.rows[r].get()});
}

void RowSweep::leave(u32 bar) {
    const Bar& b = bars_[bar];
    SweepRow& row = rows_[b.row];
    row.order[b.slot] = NoBar;
    --row.liveCount;
    row.changed = true;
    ++row.departed;
    if (b.row == sweptRow_ && b.slot < cursorSlot_) ++takenBefore_;
}

// Rows only receive bars from above, and a row is swept after all rows above it: the sorted bars
// of the row being swept stay where they are.
void RowSweep::arrive(u32 bar, u32 r) {
    Bar& b = bars_[bar];
    SweepRow& row = rows_[r];
    b.row = r;
    b.slot = static_cast<u32>(row.order.size());
    row.order.push_back(bar);
    ++row.liveCount;
    row.changed = true;
    b.inSorted = false;
    if (!b.indexed) {
        row.unindexed.push_back(bar);
        return;
    }
    widen(row, b);
    const Entry entry{b.lo, b.hi, bar};
    b.sorted = static_cast<u32>(std::upper_bound(row.sorted.begin(), row.sorted.end(), entry, sweepByLo) -
                                row.sorted.begin());
    row.pending.insert(std::upper_bound(row.pending.begin(), row.pending.end(), entry, sweepByLo), entry);
    if (row.pending.size() > std::max(MinPendingLimit, row.sorted.size())) merge(r);
}

// Moves the arrivals among the sorted bars and drops the bars that left, in one pass.
void RowSweep::merge(u32 r) {
    SweepRow& row = rows_[r];
    if (row.pending.empty() && row.departed == 0) return;
    row.departed = 0;
    std::vector<Entry>& merged = p_.sweep.merged;
    merged.clear();
    merged.reserve(row.sorted.size() + row.pending.size());
    auto a = row.sorted.begin();
    auto b = row.pending.begin();
    while (a != row.sorted.end() || b != row.pending.end()) {
        const bool takeA = b == row.pending.end() || (a != row.sorted.end() && !sweepByLo(*b, *a));
        const Entry& e = takeA ? *a++ : *b++;
        if (bars_[e.bar].row != r) continue;
        bars_[e.bar].sorted = static_cast<u32>(merged.size());
        bars_[e.bar].inSorted = true;
        merged.push_back(e);
    }
    std::swap(row.sorted, merged);
    row.pending.clear();
    std::erase_if(row.unindexed, [&](u32 bar) { return bars_[bar].row != r; });
}

// A row keeps the bars that stayed, in their order, and takes its arrivals after them. The bars
// that left are let go of first and taken up again by their new rows; nothing can fail between.
void RowSweep::writeBack() {
    for (u32 r = 0; r < rowCount(); ++r) {
        if (rows_[r].changed) p_.rows[r]->entities.reserve(rows_[r].liveCount);
    }
    for (u32 r = 0; r < rowCount(); ++r) {
        const SweepRow& row = rows_[r];
        if (!row.changed) continue;
        std::vector<uniqptr<TimelineEntity>>& list = p_.rows[r]->entities;
        for (u32 j = 0; j < row.startCount; ++j) {
            if (bars_[row.firstBar + j].row != r) static_cast<void>(list[j].release());
        }
        std::erase_if(list, [](const uniqptr<TimelineEntity>& holder) { return !holder; });
    }
    for (u32 r = 0; r < rowCount(); ++r) {
        const SweepRow& row = rows_[r];
        if (!row.changed) continue;
        TimelineTrack* track = p_.rows[r].get();
        for (std::size_t slot = row.startCount; slot < row.order.size(); ++slot) {
            const u32 bar = row.order[slot];
            if (bar == NoBar) continue;
            bars_[bar].entity->track = track;
            track->entities.emplace_back(bars_[bar].entity);
        }
    }
}

}  // namespace

void Timeline::relayoutRows(TimelineEntity* excluded) {
    if (!options_.avoidOverlap || p_->rows.empty()) return;
    RowSweep sweep(*p_, excluded);
    sweep.run();
    sweep.writeBack();
    // A listener may start another relayout: the signals go out from a copy.
    const std::vector<timeline_sweep::Event> events = std::move(p_->sweep.events);
    p_->sweep.events.clear();
    for (const timeline_sweep::Event& event : events) {
        if (event.track)
            onTrackAdded.emit(event.track);
        else
            onEntityRowChanged.emit(event.entity);
    }
}
