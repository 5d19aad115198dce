#include "categories/tagging/undo_history.h"

#include <utility>

#include "util/json/object.h"
#include "util/log.h"
#include "workspace/tagging_document/null_uuid_resolver.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

TaggingUndoHistory::TaggingUndoHistory(Hooks hooks) : hooks_(std::move(hooks)) {}

void TaggingUndoHistory::beginChange(db::TaggingData& doc) {
    if (!counterKnown_) {
        savedCounter_ = doc.changeCounter;
        counterKnown_ = true;
    }
    doc.markChanged();
    const u64 now = hooks_.clock();
    // Changes in quick succession (a drag, a burst of key presses) share the snapshot taken
    // before the first of them.
    if (hasSnapshotTime_ && now < lastSnapshotMs_ + kSnapshotThrottleMs) return;
    hasSnapshotTime_ = true;
    lastSnapshotMs_ = now;
    snapshots_.push_back(Shared<const ojson::Object>(doc.writeJson({})));
    if (snapshots_.size() > kMaxSnapshots) snapshots_.pop_front();
}

bool TaggingUndoHistory::undo(db::TaggingData& doc) {
    if (snapshots_.empty()) return false;
    Shared<const ojson::Object> snapshot = std::move(snapshots_.back());
    snapshots_.pop_back();
    if (!snapshot) return false;

    // Read into a fresh document so that a snapshot that fails to read leaves `doc` whole.
    static const exporter3::NullUuidResolver kResolver;
    tagging_data::ReadOptions options;
    options.resolver = &kResolver;
    Expected<db::TaggingData> restored = db::TaggingData::fromJsonObject(*snapshot, options);
    if (!restored) return false;

    // The row's columns are not part of the JSON form.
    restored->name = std::move(doc.name);
    restored->id = doc.id;
    restored->uuid = doc.uuid;
    restored->mediaIdCache = doc.mediaIdCache;
    restored->changeCounter = doc.changeCounter;
    if (!counterKnown_) {
        savedCounter_ = doc.changeCounter;
        counterKnown_ = true;
    }
    doc = std::move(*restored);
    // An undo is a change the auto-save has to store.
    doc.markChanged();
    return true;
}

bool TaggingUndoHistory::tick(db::TaggingData& doc) {
    if (!counterKnown_) {
        savedCounter_ = doc.changeCounter;
        counterKnown_ = true;
        return false;
    }
    if (doc.changeCounter == savedCounter_) return false;
    const u64 now = hooks_.clock();
    if (now < lastAutoSaveMs_ + kAutoSaveIntervalMs) return false;
    lastAutoSaveMs_ = now;
    savedCounter_ = doc.changeCounter;
    if (hooks_.save) hooks_.save(doc);
    log::write(log::Info, "Auto-saved tagging");
    return true;
}

void TaggingUndoHistory::markSaved(const db::TaggingData& doc) {
    savedCounter_ = doc.changeCounter;
    counterKnown_ = true;
}

}  // namespace categories::tagging
