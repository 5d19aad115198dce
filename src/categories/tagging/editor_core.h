#pragma once
// The tagging editor's document side, without widgets: the open tagging with its undo history
// and auto-save, instance creation at the playing time, the running (continuous) tags, the
// selection and the recently created instances that labels, players and teams are assigned to.
// The editor screen binds the player, the timeline and the tag list to it.
//
//   TaggingEditorCore core(tagging, {.clock = getTicksMs, .save = ..., .uuidOfTag = ...});
//   core.setCurrentTime(player.time());
//   auto made = core.createInstance({.tagId = id, .tag = record});

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "categories/tagging/instance_placement.h"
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
    // Until the highlight is removed (a running tag), else kCreatedHighlightMs.
    bool lastingHighlight = false;
};

struct RunningTag {
    tagging_data::EntityHandle instance;
    // The key that started it; its release ends it.
    u8 key = 0;
    std::string caption;
};

class TaggingEditorCore {
public:
    struct Hooks {
        std::function<u64()> clock;
        std::function<void(db::TaggingData&)> save;
        // The tag's uuid; nil when unknown.
        std::function<Uuid(TagID)> uuidOfTag;
        // The tag's record, to read its cut-offs when a running tag stops.
        std::function<Optional<db::TagData>(const Uuid&)> tagByUuid;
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

    void beginChange() { history_.beginChange(*tagging_); }
    // Restores the last snapshot; running tags are forgotten (not ended) and the selection goes.
    bool undo();
    // Every frame: the auto-save.
    bool tick() { return history_.tick(*tagging_); }

    CreatedInstance createInstance(const InstanceRequest& request);
    // Starts a continuous instance that grows while its key is held.
    CreatedInstance startRunningTag(const InstanceRequest& request, u8 key, std::string caption);
    // Lets every running instance of the tag end where the playing time is now, shifted by the
    // tag's cut-offs. Returns the instances ended.
    std::vector<tagging_data::EntityHandle> stopRunningTag(const Uuid& tag);
    std::vector<tagging_data::EntityHandle> stopAllRunningTags();
    // The tags started with this key (its release).
    std::vector<tagging_data::EntityHandle> stopRunningTagsOfKey(u8 key);
    const std::vector<RunningTag>& runningTags() const { return runningTags_; }

    // The targets are the selected instances, else the recently created ones. Callers call
    // beginChange first. Returns the instances changed.
    std::vector<tagging_data::EntityHandle> assignToInstances(const Uuid& player, const Uuid& label, const Uuid& team);

    void clearRecentInstances() { recent_.clear(); }
    const std::vector<tagging_data::EntityHandle>& recentInstances() const { return recent_; }
    void setSelected(tagging_data::EntityHandle handle, bool selected);
    void deselectAll() { selected_.clear(); }
    const std::vector<tagging_data::EntityHandle>& selected() const { return selected_; }

private:
    std::vector<tagging_data::EntityHandle> stopRunning(const std::function<bool(const RunningTag&)>& which);
    Optional<TimeRange> documentRowOverlap(const Uuid& tag, TimeRange probe);

    Shared<db::TaggingData> tagging_;
    Hooks hooks_;
    TaggingUndoHistory history_;
    float currentTime_ = 0.0f;
    bool fixedRows_ = false;
    std::vector<RunningTag> runningTags_;
    std::vector<tagging_data::EntityHandle> recent_;
    std::vector<tagging_data::EntityHandle> selected_;
};

}  // namespace categories::tagging
