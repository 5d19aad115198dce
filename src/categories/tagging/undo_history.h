#pragma once
// The tagging editor's undo history and auto-save clock.
//
// Every operation calls beginChange() right before it changes the document: the change counter
// moves and, unless a snapshot was taken within the last 500 ms, the document's JSON form as it
// is now becomes the newest of at most 300 snapshots. undo() reads the newest one back.
// The auto-save lives in tick(), not in beginChange(): a save made inside beginChange() would
// always miss the change that triggered it and an idle editor would keep its last change
// unsaved. tick() saves once the counter has moved since the last save and 120 s have passed.
//
//   TaggingUndoHistory history({.clock = getTicksMs, .save = [&](auto& doc) { taggingSave(ws, doc); }});
//   history.beginChange(doc);  // then change doc
//   history.tick(doc);         // every frame

#include <deque>
#include <functional>
#include <memory>

#include "util/types.h"

namespace db {
class TaggingData;
}
namespace ojson {
class Object;
}

namespace categories::tagging {

class TaggingUndoHistory {
public:
    static constexpr u64 kSnapshotThrottleMs = 500;
    static constexpr std::size_t kMaxSnapshots = 300;
    static constexpr u64 kAutoSaveIntervalMs = 120000;

    struct Hooks {
        // Milliseconds since program start.
        std::function<u64()> clock;
        // Stores the document; failures are reported by the saver itself.
        std::function<void(db::TaggingData&)> save;
    };

    explicit TaggingUndoHistory(Hooks hooks);

    void beginChange(db::TaggingData& doc);
    // Restores the newest snapshot; false when there was none or it could not be read (the
    // snapshot is gone either way, the document then keeps its content).
    bool undo(db::TaggingData& doc);
    // Saves when the document changed since the last save and the interval has passed; true
    // when it saved.
    bool tick(db::TaggingData& doc);
    // After a save made elsewhere (the editor's teardown).
    void markSaved(const db::TaggingData& doc);

    std::size_t size() const { return snapshots_.size(); }

private:
    Hooks hooks_;
    std::deque<Shared<const ojson::Object>> snapshots_;
    u64 lastSnapshotMs_ = 0;
    bool hasSnapshotTime_ = false;
    u64 lastAutoSaveMs_ = 0;
    u64 savedCounter_ = 0;
    bool counterKnown_ = false;
};

}  // namespace categories::tagging
