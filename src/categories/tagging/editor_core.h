#pragma once
// The tagging editor's document side, without widgets: the open tagging with its undo history
// and auto-save, event creation at the playing time and the recently created events that
// labels, players and teams are assigned to. The editor screen binds the player, the timeline,
// the tag list and live tagging's running records to it.
//
//   TaggingEditorCore core(tagging, {.clock = getTicksMs, .save = ..., .uuidOfTag = ...});
//   core.setCurrentTime(player.time());
//   auto made = core.createInstance({.tagId = id, .tag = record});

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "categories/tagging/event_placement.h"
#include "categories/tagging/undo_history.h"
#include "util/optional.h"
#include "workspace/entity_ids.h"
#include "workspace/tagging_document/entity_store.h"
#include "workspace/tags.h"

namespace db {
class TaggingData;
}

namespace categories::tagging {

struct InstanceRequest {
    TagID tagId;
    // Without the record the instance has no length and no labels.
    Optional<db::TagData> tag;
    // Used as it is when given.
    Optional<TimeRange> range;
};

struct CreatedInstance {
    tagging_data::EntityHandle handle;
    // Until the highlight is removed (a running tag), else CreatedHighlightMs.
    bool lastingHighlight = false;
};

class TaggingEditorCore {
public:
    struct Hooks {
        std::function<u64()> clock;
        std::function<void(db::TaggingData&)> save;
        // The tag's uuid; nil when unknown.
        std::function<Uuid(TagID)> uuidOfTag;
        // The first instance of the tag's fixed row overlapping the probe; when empty, the
        // document's own instances of the tag stand for the row.
        std::function<Optional<TimeRange>(TagID, const Uuid&, TimeRange)> rowOverlap;
    };

    TaggingEditorCore(Shared<db::TaggingData> tagging, Hooks hooks);

    db::TaggingData& tagging() { return *tagging_; }
    TaggingUndoHistory& history() { return history_; }

    void setCurrentTime(float seconds) { currentTime_ = seconds; }
    float currentTime() const { return currentTime_; }
    void setFixedRows(bool on) { fixedRows_ = on; }
    // The end of the media being tagged when it has a fixed length; none for a live recording or
    // a tagging without footage. New events stay within [0, end].
    void setMediaEnd(Optional<float> seconds) { mediaEnd_ = seconds; }
    const Optional<float>& mediaEnd() const { return mediaEnd_; }

    void beginChange() { history_.beginChange(*tagging_); }
    // Restores the last snapshot; handles of the recently created events may name others now,
    // so that list goes.
    bool undo();
    // Every frame: the auto-save.
    bool tick() { return history_.tick(*tagging_); }

    CreatedInstance createInstance(const InstanceRequest& request);
    void clearRecentInstances() { recent_.clear(); }
    const std::vector<tagging_data::EntityHandle>& recentInstances() const { return recent_; }

private:
    Optional<TimeRange> documentRowOverlap(const Uuid& tag, TimeRange probe);

    Shared<db::TaggingData> tagging_;
    Hooks hooks_;
    TaggingUndoHistory history_;
    float currentTime_ = 0.0f;
    bool fixedRows_ = false;
    Optional<float> mediaEnd_;
    std::vector<tagging_data::EntityHandle> recent_;
};

}  // namespace categories::tagging
