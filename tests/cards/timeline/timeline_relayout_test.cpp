// The relayout of all rows against the resolution it replaced, a scan of the row per bar, on
// random bar sets: every bar must end on the same row at the same place in the row's list, and
// the row and track signals must go out in the same order.

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "timeline_test_support.h"

namespace {

using timeline_test::keyOf;

struct SetBar {
    i32 row = 0;
    float start = 0.0f;
    float end = 0.0f;
};

struct BarSet {
    u32 rows = 1;
    std::vector<u32> lockedRows;
    std::vector<SetBar> bars;
    // Index of the bar that is left out as a subject; -1 for none.
    i32 excluded = -1;
};

// What a relayout produced: each row's owner keys in list order, and the signals as text.
struct Layout {
    std::vector<std::vector<u64>> rows;
    std::vector<std::string> signals;

    friend bool operator==(const Layout&, const Layout&) = default;
};

// The resolution by a scan of the row per bar, through the timeline's public interface: the
// first overlapping bar in list order goes to the next unlocked row below, and resolves its
// own overlaps there, with the bounds of the first pass and of the nested ones.
class ScanRelayout {
public:
    ScanRelayout(Timeline& timeline, std::vector<std::string>& signals) : timeline_(timeline), signals_(signals) {}

    void run(TimelineEntity* excluded) {
        for (u32 i = 0; i < timeline_.trackCount(); ++i) {
            for (u32 j = 0; j < timeline_.entityCount(timeline_.trackAt(i)); ++j) {
                TimelineEntity* entity = timeline_.entityAt(timeline_.trackAt(i), j);
                if (entity != excluded) resolve(entity, 0, true);
            }
        }
    }

private:
    void resolve(TimelineEntity* subject, i32 depth, bool first) {
        const float start = subject->start;
        const float end = subject->end;
        const TimelineTrack* remembered = subject->track;
        i32 counter = first ? 2 : depth;
        while (true) {
            if (!first && counter + 1 > 100) break;
            TimelineEntity* neighbour = nullptr;
            for (u32 k = 0; k < timeline_.entityCount(subject->track) && !neighbour; ++k) {
                TimelineEntity* other = timeline_.entityAt(subject->track, k);
                if (other != subject && timelineRangesOverlap(start, end, other->start, other->end)) neighbour = other;
            }
            if (!neighbour) break;
            u32 index = timeline_.trackIndex(neighbour->track) + 1;
            while (index < timeline_.trackCount() && timeline_.trackAt(index)->locked) ++index;
            // The last row keeps its overlaps.
            if (std::min(index, 255u) == timeline_.trackIndex(neighbour->track)) break;
            timeline_.setEntityRow(neighbour, static_cast<i32>(std::min(index, 255u)), false);
            signals_.push_back("row " + std::to_string(neighbour->owner()));
            resolve(neighbour, first ? counter : counter + 2, false);
            ++counter;
            if (first && counter >= 102) break;
        }
        if (subject->track != remembered) signals_.push_back("row " + std::to_string(subject->owner()));
    }

    Timeline& timeline_;
    std::vector<std::string>& signals_;
};

enum class Resolver { sweep, scanReference };

class TimelineRelayout : public timeline_test::TimelinePanelFixture {
protected:
    Layout relayout(const BarSet& set, Resolver resolver) {
        TimelineOptions options;
        options.minLength = 0.01f;
        Timeline timeline(*host, options, clock());
        Layout layout;
        SignalConnection<TimelineTrack*> trackConnection;
        SignalConnection<TimelineEntity*> rowConnection;
        timeline.onTrackAdded.connect(trackConnection, [&](TimelineTrack* track) {
            layout.signals.push_back("track " + std::to_string(timeline.trackIndex(track)));
        });
        timeline.onEntityRowChanged.connect(
            rowConnection, [&](TimelineEntity* e) { layout.signals.push_back("row " + std::to_string(e->owner())); });
        timeline.ensureTrackCount(set.rows);
        for (const u32 row : set.lockedRows) timeline.setTrackLocked(timeline.trackAt(row), true);
        std::vector<TimelineEntity*> entities;
        for (std::size_t i = 0; i < set.bars.size(); ++i) {
            TimelineEntity* e = timeline.getOrCreateEntity(keyOf(i));
            timeline.setEntityRow(e, set.bars[i].row, false);
            timeline.setEntityRange({e, set.bars[i].start, set.bars[i].end, false, false});
            entities.push_back(e);
        }
        layout.signals.clear();
        TimelineEntity* excluded = set.excluded >= 0 ? entities[static_cast<std::size_t>(set.excluded)] : nullptr;
        switch (resolver) {
            case Resolver::sweep: timeline.relayoutRows(excluded); break;
            case Resolver::scanReference: ScanRelayout(timeline, layout.signals).run(excluded); break;
        }
        for (u32 r = 0; r < timeline.trackCount(); ++r) {
            TimelineTrack* track = timeline.trackAt(r);
            std::vector<u64>& owners = layout.rows.emplace_back();
            for (u32 j = 0; j < timeline.entityCount(track); ++j) {
                TimelineEntity* e = timeline.entityAt(track, j);
                EXPECT_EQ(e->track, track);
                owners.push_back(e->owner());
            }
        }
        return layout;
    }
};

// Starts and lengths from a quarter-second grid, so that bars touch and coincide, and from
// anywhere; a few bars that never overlap (NaN, infinite) and some far beyond a match's length.
float randomStart(std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 199);
    const int k = kind(random);
    if (k == 0) return std::numeric_limits<float>::quiet_NaN();
    if (k == 1) return -std::numeric_limits<float>::infinity();
    if (k == 2) return 3e31f;
    if (k < 100) return static_cast<float>(std::uniform_int_distribution<int>(-4, 120)(random)) * 0.25f;
    return std::uniform_real_distribution<float>(-1.0f, 30.0f)(random);
}

float randomLength(std::mt19937& random) {
    static constexpr float Lengths[] = {0.005f, 0.01f, 0.02f, 0.021f, 0.03f, 0.25f, 0.5f, 1.0f, 2.0f, 7.5f, 40.0f};
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
        return std::uniform_real_distribution<float>(0.0f, 6.0f)(random);
    return Lengths[std::uniform_int_distribution<std::size_t>(0, std::size(Lengths) - 1)(random)];
}

// Mostly small sets on a few rows; one in ten a bar left out ahead of a crowded row, one in fifty
// a pile of over a hundred bars on one spot (the bounds of the passes), one in fifty a pile on
// the last rows (bars that cannot go further down).
BarSet randomSet(std::mt19937& random, int n) {
    BarSet set;
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    if (n % 50 == 7) {
        set.rows = static_cast<u32>(pick(1, 3));
        const int count = pick(100, 140);
        for (int i = 0; i < count; ++i) {
            const float start = static_cast<float>(pick(0, 40)) * 0.05f;
            set.bars.push_back({0, start, start + 1.0f + static_cast<float>(pick(0, 20)) * 0.05f});
        }
    } else if (n % 50 == 32) {
        set.rows = 252;
        const int count = pick(10, 40);
        for (int i = 0; i < count; ++i) {
            const float start = static_cast<float>(pick(0, 8)) * 0.5f;
            set.bars.push_back({pick(248, 255), start, start + 2.0f});
        }
        if (pick(0, 1)) set.lockedRows.push_back(static_cast<u32>(pick(249, 251)));
    } else if (n % 10 == 3) {
        // A long bar left out as a subject ahead of bars that overlap it and each other: the
        // first of them moves it away from before the loop's position in the row.
        set.rows = static_cast<u32>(pick(1, 3));
        set.bars.push_back({0, 0.0f, 10.0f});
        const int count = pick(4, 30);
        for (int i = 0; i < count; ++i) {
            const float start = static_cast<float>(pick(0, 36)) * 0.25f;
            set.bars.push_back({0, start, start + static_cast<float>(pick(1, 8)) * 0.25f});
        }
        set.excluded = 0;
        return set;
    } else {
        set.rows = static_cast<u32>(pick(1, 8));
        const int count = pick(0, 60);
        for (int i = 0; i < count; ++i) {
            const float start = randomStart(random);
            set.bars.push_back({pick(0, static_cast<int>(set.rows) + 1), start, start + randomLength(random)});
        }
        for (u32 r = 0; r < set.rows; ++r) {
            if (pick(0, 5) == 0) set.lockedRows.push_back(r);
        }
    }
    if (!set.bars.empty() && pick(0, 4) == 0) set.excluded = pick(0, static_cast<int>(set.bars.size()) - 1);
    return set;
}

TEST_F(TimelineRelayout, SamePlacementAsTheScanOnRandomSets) {
    std::mt19937 random(20261217);
    int moved = 0;
    for (int n = 0; n < 1000; ++n) {
        const BarSet set = randomSet(random, n);
        const Layout reference = relayout(set, Resolver::scanReference);
        ASSERT_EQ(relayout(set, Resolver::sweep), reference) << "set " << n;
        moved += !reference.signals.empty();
    }
    // The sets do make the resolution work.
    EXPECT_GT(moved, 500);
}

}  // namespace

// The last row has no row below: its overlapping bars stay, where handing them back and forth
// to the end of the row used to go on without end. The same holds when one bar is resolved.
TEST_F(TimelineRelayout, LastRowKeepsItsOverlaps) {
    BarSet set;
    set.rows = 256;
    set.bars = {{255, 0.0f, 2.0f}, {255, 1.0f, 3.0f}, {254, 0.5f, 2.5f}, {254, 2.0f, 4.0f}};
    for (const Resolver resolver : {Resolver::sweep, Resolver::scanReference}) {
        const Layout layout = relayout(set, resolver);
        ASSERT_GE(layout.rows.size(), 256u);
        EXPECT_EQ(layout.rows[254], (std::vector<u64>{keyOf(2)}));
        EXPECT_EQ(layout.rows[255], (std::vector<u64>{keyOf(0), keyOf(1), keyOf(3)}));
        EXPECT_EQ(layout.signals, (std::vector<std::string>{"row " + std::to_string(keyOf(3))}));
    }

    TimelineOptions options;
    Timeline timeline(*host, options, clock());
    timeline.ensureTrackCount(256);
    TimelineEntity* a = timeline.getOrCreateEntity(keyOf(0));
    TimelineEntity* b = timeline.getOrCreateEntity(keyOf(1));
    for (TimelineEntity* e : {a, b}) timeline.setEntityRow(e, 255, false);
    timeline.setEntityRange({a, 0.0f, 2.0f, false, false});
    timeline.setEntityRange({b, 1.0f, 3.0f, false, false});
    TimelineOverlapPolicy policy{};
    timeline.updateEntity(a, policy);
    EXPECT_EQ(timeline.trackIndex(a->track), 255u);
    EXPECT_EQ(timeline.trackIndex(b->track), 255u);
}
