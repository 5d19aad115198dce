// The timer pool on its own: erasing stays local to the owner, the pool order and the moment a
// dropped callback is destroyed survive the index and the batched clean-up.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/timer_pool.h"
#include "gui/widget.h"

namespace {

using gui::TimerPool;
using gui::TimerRecord;

// Owners are only compared, never touched: the addresses of these slots stand for widgets.
struct alignas(gui::Widget) OwnerSlot {
    std::byte unused;
};

class TimerPoolTest : public ::testing::Test {
protected:
    gui::Widget* owner(std::size_t index) { return reinterpret_cast<gui::Widget*>(&slots[index]); }

    TimerRecord& add(std::size_t ownerIndex, u32 key, Func<void(float)> callback = [](float) {}) {
        return pool.add(owner(ownerIndex), key, 10, gui::Easing::Linear, std::move(callback));
    }

    // The owner index and key of every live record, in the order a tick walks them.
    std::vector<std::string> walk() {
        std::vector<std::string> result;
        pool.forEach([&](TimerRecord& r) { result.push_back(label(r)); });
        return result;
    }

    std::string label(const TimerRecord& r) const {
        return std::to_string(reinterpret_cast<const OwnerSlot*>(r.owner) - slots.data()) + ":" + std::to_string(r.key);
    }

    // Sized before any timer is added: the owners' addresses must not move.
    std::vector<OwnerSlot> slots = std::vector<OwnerSlot>(50000);
    TimerPool pool;
};

// Logs its name to a shared list when destroyed; a callback that holds one shows when the
// pool destroys the callback.
struct DeathNote {
    DeathNote(std::vector<std::string>* l, std::string n, std::function<void()> f)
        : log(l), name(std::move(n)), onDeath(std::move(f)) {}
    DeathNote(const DeathNote&) = delete;
    DeathNote& operator=(const DeathNote&) = delete;
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> onDeath;
    ~DeathNote() {
        log->push_back(name);
        if (onDeath) onDeath();
    }
};

Func<void(float)> noted(std::vector<std::string>& log, std::string name, std::function<void()> onDeath = {}) {
    auto note = std::make_shared<DeathNote>(&log, std::move(name), std::move(onDeath));
    return [note](float) {};
}

TEST_F(TimerPoolTest, ErasingOneOwnersTimersLooksOnlyAtThem) {
    // The same erasure among few and among many other owners' timers costs the same.
    std::vector<u64> costs;
    for (std::size_t others : {8u, 20000u}) {
        TimerPool p;
        for (std::size_t i = 1; i <= others; ++i) p.add(owner(i), 1, 10, gui::Easing::Linear, [](float) {});
        for (u32 key = 1; key <= 3; ++key) p.add(owner(0), key, 10, gui::Easing::Linear, [](float) {});
        const u64 before = p.steps();
        EXPECT_TRUE(p.eraseOf(owner(0)));
        costs.push_back(p.steps() - before);
        EXPECT_EQ(p.size(), others);
        EXPECT_FALSE(p.find(owner(0), 2));
    }
    EXPECT_EQ(costs[0], costs[1]);
    EXPECT_LE(costs[0], 6u);  // each of the three erased, then its callback destroyed
}

TEST_F(TimerPoolTest, TeardownOfEveryOwnerGrowsLinearly) {
    std::vector<double> perOwner;
    for (std::size_t count : {500u, 5000u, 50000u}) {
        TimerPool p;
        for (std::size_t i = 0; i < count; ++i) p.add(owner(i), 1, 10, gui::Easing::Linear, [](float) {});
        p.takeNew();
        const u64 before = p.steps();
        for (std::size_t i = 0; i < count; ++i) p.eraseOf(owner(i));
        EXPECT_TRUE(p.empty());
        perOwner.push_back(static_cast<double>(p.steps() - before) / static_cast<double>(count));
    }
    for (double rate : perOwner) EXPECT_LE(rate, 6.0);
    EXPECT_NEAR(perOwner[2], perOwner[0], 1.0);
}

TEST_F(TimerPoolTest, WalkKeepsPoolOrderThroughErasuresAndCleanUps) {
    for (u32 i = 0; i < 6; ++i) add(i, 1);
    pool.eraseOf(owner(1));
    pool.eraseOf(owner(3), 1);
    EXPECT_EQ(walk(), (std::vector<std::string>{"0:1", "2:1", "4:1", "5:1"}));
    add(1, 7);
    // Enough erased to clean the list up in between.
    pool.eraseOf(owner(0));
    pool.eraseOf(owner(2));
    pool.eraseOf(owner(4));
    add(3, 8);
    EXPECT_EQ(walk(), (std::vector<std::string>{"5:1", "1:7", "3:8"}));
    std::vector<std::string> fresh;
    {
        const TimerPool::NewTimers taken = pool.takeNew();
        for (TimerRecord* r : taken.records()) fresh.push_back(label(*r));
    }
    EXPECT_EQ(fresh, (std::vector<std::string>{"5:1", "1:7", "3:8"}));
    EXPECT_TRUE(pool.takeNew().records().empty());
}

TEST_F(TimerPoolTest, FindGivesTheOwnersTimerWithTheKey) {
    add(0, 1);
    add(1, 1);
    TimerRecord& second = add(0, 2);
    add(0, 3);
    EXPECT_EQ(pool.find(owner(0), 2), &second);
    EXPECT_EQ(pool.find(owner(2), 1), nullptr);
    EXPECT_TRUE(pool.eraseOf(owner(0), 2));
    EXPECT_FALSE(pool.eraseOf(owner(0), 2));
    EXPECT_EQ(pool.find(owner(0), 2), nullptr);
    EXPECT_NE(pool.find(owner(0), 3), nullptr);
    EXPECT_EQ(pool.size(), 3u);
}

TEST_F(TimerPoolTest, DroppedCallbacksDieAfterTheWalkInPoolOrder) {
    std::vector<std::string> deaths;
    std::vector<TimerRecord*> records;
    for (u32 i = 0; i < 5; ++i) records.push_back(&add(i, 1, noted(deaths, std::to_string(i))));
    // Dropped from inside a walk, last first: none dies before the walk ends.
    pool.forEach([&](TimerRecord& r) {
        if (&r == records[0]) {
            pool.erase(*records[4]);
            pool.eraseOf(owner(1));
            pool.erase(*records[3]);
            EXPECT_TRUE(deaths.empty());
        }
    });
    EXPECT_EQ(deaths, (std::vector<std::string>{"1", "3", "4"}));

    // Outside a walk a dropped callback dies at once; one whose death drops another timer of
    // the pool takes that one with it.
    deaths.clear();
    add(5, 1, noted(deaths, "5", [&] { pool.eraseOf(owner(2)); }));
    pool.eraseOf(owner(5));
    EXPECT_EQ(deaths, (std::vector<std::string>{"5", "2"}));
    EXPECT_EQ(walk(), (std::vector<std::string>{"0:1"}));
    // The last callback notes its death in `deaths`, which goes before the fixture's pool does.
    pool.eraseOf(owner(0));
    EXPECT_EQ(deaths.back(), "0");
}

}  // namespace
