#include <gtest/gtest.h>

#include "categories/tagging/undo_history.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using categories::tagging::TaggingUndoHistory;

// A document, a clock the test moves and a record of the saves the history asks for.
struct UndoFixture : ::testing::Test {
    db::TaggingData doc;
    u64 now = 1000;
    std::vector<std::size_t> savedInstanceCounts;
    TaggingUndoHistory history{{.clock = [this] { return now; },
                                .save = [this](db::TaggingData& d) { savedInstanceCounts.push_back(d.entities.liveCount()); }}};
    Uuid tag = Uuid::random();

    void addInstance(float start) {
        tagging_data::TagEntity entity;
        entity.tag = tag;
        entity.timeStart = start;
        entity.timeEnd = start + 1.0f;
        doc.addEntity(std::move(entity));
    }
    // One user-level operation: the history first, then the change.
    void change(float start) {
        history.beginChange(doc);
        addInstance(start);
    }
};

TEST_F(UndoFixture, ChangesWithinTheThrottleShareOneSnapshot) {
    change(1.0f);
    now += 100;
    change(2.0f);
    EXPECT_EQ(history.size(), 1u);
    now += TaggingUndoHistory::kSnapshotThrottleMs;
    change(3.0f);
    EXPECT_EQ(history.size(), 2u);

    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc.entities.liveCount(), 2u);
    // Back to the state before the first of the two close changes.
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc.entities.liveCount(), 0u);
    EXPECT_FALSE(history.undo(doc));
}

TEST_F(UndoFixture, HistoryKeepsThreeHundredSnapshotsAndLosesTheOldest) {
    for (std::size_t i = 0; i < TaggingUndoHistory::kMaxSnapshots + 1; ++i) {
        change(static_cast<float>(i));
        now += TaggingUndoHistory::kSnapshotThrottleMs;
    }
    EXPECT_EQ(history.size(), TaggingUndoHistory::kMaxSnapshots);
    while (history.undo(doc)) {
    }
    // The empty document before the first change is out of reach.
    EXPECT_EQ(doc.entities.liveCount(), 1u);
}

TEST_F(UndoFixture, UndoKeepsTheRowIdentityAndCountsAsAChange) {
    doc.name = "Final";
    doc.id = TaggingID{7};
    doc.uuid = Uuid::random();
    const Uuid uuid = doc.uuid;
    change(1.0f);
    const u64 before = doc.changeCounter;
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc.name, "Final");
    EXPECT_EQ(doc.id, TaggingID{7});
    EXPECT_EQ(doc.uuid, uuid);
    EXPECT_GT(doc.changeCounter, before);
}

TEST_F(UndoFixture, UndoWithEmptyHistoryLeavesTheDocument) {
    addInstance(1.0f);
    const u64 counter = doc.changeCounter;
    EXPECT_FALSE(history.undo(doc));
    EXPECT_EQ(doc.entities.liveCount(), 1u);
    EXPECT_EQ(doc.changeCounter, counter);
}

TEST_F(UndoFixture, AutoSaveHoldsTheChangeThatTriggeredIt) {
    now = 10 * 60 * 1000;  // the program has run for minutes
    change(1.0f);
    EXPECT_TRUE(savedInstanceCounts.empty()) << "beginChange runs before the change and must not save";
    EXPECT_TRUE(history.tick(doc));
    EXPECT_EQ(savedInstanceCounts, std::vector<std::size_t>{1});

    // Further changes wait for the interval, then go out in one save.
    now += 1000;
    change(2.0f);
    EXPECT_FALSE(history.tick(doc));
    now += TaggingUndoHistory::kAutoSaveIntervalMs;
    EXPECT_TRUE(history.tick(doc));
    EXPECT_EQ(savedInstanceCounts, (std::vector<std::size_t>{1, 2}));
}

TEST_F(UndoFixture, IdleEditorSavesNothingNew) {
    now = 10 * 60 * 1000;
    EXPECT_FALSE(history.tick(doc));
    now += 10 * TaggingUndoHistory::kAutoSaveIntervalMs;
    EXPECT_FALSE(history.tick(doc));
    change(1.0f);
    EXPECT_TRUE(history.tick(doc));
    now += 10 * TaggingUndoHistory::kAutoSaveIntervalMs;
    EXPECT_FALSE(history.tick(doc));
    EXPECT_EQ(savedInstanceCounts.size(), 1u);
}

TEST_F(UndoFixture, UndoIsSavedByTheNextAutoSave) {
    now = 10 * 60 * 1000;
    change(1.0f);
    ASSERT_TRUE(history.tick(doc));
    now += TaggingUndoHistory::kAutoSaveIntervalMs;
    ASSERT_TRUE(history.undo(doc));
    EXPECT_TRUE(history.tick(doc));
    EXPECT_EQ(savedInstanceCounts, (std::vector<std::size_t>{1, 0}));
}

TEST_F(UndoFixture, SaveMadeElsewhereResetsTheCounter) {
    now = 10 * 60 * 1000;
    change(1.0f);
    history.markSaved(doc);
    EXPECT_FALSE(history.tick(doc));
}

}  // namespace
