#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "util/co/watcher.h"
#include "util/signal.h"

namespace {

TEST(Watcher, ValidUntilTheScopeCancelsOrDies) {
    auto master = std::make_unique<WatcherMaster>();
    Shared<Watcher> a = master->makeWatcher();
    EXPECT_TRUE(a->isValid());
    EXPECT_EQ(a->master(), master.get());

    master->cancelAll();
    EXPECT_FALSE(a->isValid());
    EXPECT_EQ(a->master(), nullptr);

    Shared<Watcher> b = master->makeWatcher();  // the scope stays usable
    EXPECT_TRUE(b->isValid());
    master.reset();
    EXPECT_FALSE(b->isValid());
    EXPECT_FALSE(a->isValid());
}

TEST(Watcher, DestroyingWatchersInAnyOrderIsHarmless) {
    WatcherMaster master;
    Shared<Watcher> a = master.makeWatcher();
    master.cancelAll();
    a.reset();  // after the cancel, before the scope dies
    WatcherMaster neverUsed;
    neverUsed.cancelAll();
}

// Records which listeners ran, in order.
struct Trace {
    std::vector<std::string> calls;
    auto recorder(std::string name) {
        return [this, name](const int&) { calls.push_back(name); };
    }
};

TEST(Signal, ConnectionDestroyedDuringEmissionIsSkippedAndCompacted) {
    Signal<int> signal;
    Trace trace;
    SignalConnection<int> a;
    auto b = std::make_unique<SignalConnection<int>>();
    SignalConnection<int> c;
    signal.connect(a, [&](const int&) {
        trace.calls.push_back("A");
        b.reset();
    });
    signal.connect(*b, trace.recorder("B"));
    signal.connect(c, trace.recorder("C"));
    signal.emit(1);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(signal.connectionSlotCount(), 2u);
    EXPECT_FALSE(signal.isDirty());
}

TEST(Signal, ConnectionsRunBeforeSubscriptionsAndNewOnesJoinTheSamePass) {
    Signal<int> signal;
    Trace trace;
    WatcherMaster master;
    SignalConnection<int> a, late;
    signal.subscribe(master, trace.recorder("S1"));
    signal.connect(a, [&](const int&) {
        trace.calls.push_back("A");
        if (!late.isConnected()) signal.connect(late, trace.recorder("Late"));
        signal.subscribe(master, trace.recorder("S2"));
    });
    signal.emit(0);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"A", "Late", "S1", "S2"}));
}

TEST(Signal, DeadSubscriptionsAreSkippedThenErasedKeepingOrder) {
    Signal<int> signal;
    Trace trace;
    WatcherMaster live;
    auto dead1 = std::make_unique<WatcherMaster>();
    auto dead2 = std::make_unique<WatcherMaster>();
    signal.subscribe(live, trace.recorder("L1"));
    signal.subscribe(*dead1, trace.recorder("D1"));
    signal.subscribe(live, trace.recorder("L2"));
    signal.subscribe(*dead2, trace.recorder("D2"));
    signal.subscribe(live, trace.recorder("L3"));
    dead1.reset();
    dead2->cancelAll();
    signal.emit(0);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_EQ(signal.subscriptionCount(), 3u);
}

TEST(Signal, DestroyedSignalLeavesConnectionsDetached) {
    SignalConnection<int> a;
    {
        Signal<int> signal;
        signal.connect(a, [](const int&) {});
        EXPECT_TRUE(a.isConnected());
    }
    EXPECT_FALSE(a.isConnected());
    a.disconnect();  // touches nothing
}

TEST(Signal, ConnectingAgainMovesTheConnection) {
    Signal<int> first, second;
    Trace trace;
    SignalConnection<int> a, b;
    first.connect(a, trace.recorder("A"));
    first.connect(b, trace.recorder("B"));
    first.connect(a, trace.recorder("A2"));  // same signal: moves to the end, held once
    first.emit(0);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"B", "A2"}));
    EXPECT_EQ(first.connectionSlotCount(), 2u);

    trace.calls.clear();
    second.connect(a, trace.recorder("A3"));
    first.emit(0);
    second.emit(0);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"B", "A3"}));
}

TEST(Signal, DisconnectOutsideEmissionLeavesDirtyUntilNextEmission) {
    Signal<int> signal;
    SignalConnection<int> a, c;
    auto b = std::make_unique<SignalConnection<int>>();
    signal.connect(a, [](const int&) {});
    signal.connect(*b, [](const int&) {});
    signal.connect(c, [](const int&) {});
    b.reset();
    EXPECT_TRUE(signal.isDirty());
    EXPECT_EQ(signal.connectionSlotCount(), 3u);
    signal.emit(0);
    EXPECT_FALSE(signal.isDirty());
    EXPECT_EQ(signal.connectionSlotCount(), 2u);
}

TEST(Signal, CollectorStopsAtTheFirstHandledEvent) {
    Signal<bool(int)> signal;
    std::vector<std::string> calls;
    WatcherMaster master;
    SignalConnection<bool(int)> a, b, c;
    signal.connect(a, [&](const int&) { return calls.push_back("A"), false; });
    signal.connect(b, [&](const int&) { return calls.push_back("B"), true; });
    signal.connect(c, [&](const int&) { return calls.push_back("C"), false; });
    signal.subscribe(master, [&](const int&) { return calls.push_back("S"), false; });
    bool handled = false;
    signal.emitWithCollector(7, [&](const bool& r) {
        handled = r;
        return !r;
    });
    EXPECT_TRUE(handled);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST(Signal, ListenerMayDestroyTheMasterOfLaterSubscriptions) {
    Signal<int> signal;
    Trace trace;
    auto other = std::make_unique<WatcherMaster>();
    WatcherMaster live;
    signal.subscribe(live, [&](const int&) {
        trace.calls.push_back("first");
        other.reset();
    });
    signal.subscribe(*other, trace.recorder("skipped"));
    signal.emit(0);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(signal.subscriptionCount(), 1u);
}

TEST(Signal, NestedEmissionRunsToCompletion) {
    Signal<int> signal;
    std::vector<int> seen;
    SignalConnection<int> a;
    signal.connect(a, [&](const int& depth) {
        seen.push_back(depth);
        if (depth < 3) signal.emit(depth + 1);
    });
    signal.emit(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Observable, EmitsOnlyOnChangeAndAlwaysForNaN) {
    Observable<float> value;
    value.value = 1.0f;
    int emits = 0;
    float lastSeen = 0;
    SignalConnection<float> listener;
    value.changed.connect(listener, [&](const float& v) {
        ++emits;
        lastSeen = v;
    });
    value.set(1.0f);
    EXPECT_EQ(emits, 0);
    value.set(2.5f);
    EXPECT_EQ(emits, 1);
    EXPECT_EQ(lastSeen, 2.5f);
    value.set(std::nanf(""));
    value.set(std::nanf(""));
    EXPECT_EQ(emits, 3);
}

}  // namespace
