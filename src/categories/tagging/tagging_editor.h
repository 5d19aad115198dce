#pragma once
// The tagging editor: what the tagging category builds when the user opens a tagging. It binds
// the program's video player to the tagging, keeps one bar per tag instance on its timeline in
// the bottom bar, shows the left layout with the running-tag buttons and the tag list in the
// settings panel, turns tag shortcut keys and the "tagging" key actions into instances at the
// playing time, and keeps the undo history and the auto-save. It saves the tagging when it goes.
//
// Every change to the document goes through beginChange() first; the per-frame tick hands the
// instances changed since the last tick to the tag list and the timeline and runs the auto-save.

#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "categories/tagging/editor_core.h"
#include "categories/tagging/entity_event_index.h"
#include "categories/tagging/key_routing.h"
#include "categories/tagging/tag_list_panel.h"
#include "categories/tagging/tagging_editor_options.h"
#include "app/shell/top_panel.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class EntityCache;
class Timeline;
struct TimelineEntity;
class VideoPlayer;
class Workspace;

namespace app {
class Program;
}
namespace gui {
class Flow;
class Root;
class Split;
class Widget;
struct Event;
}  // namespace gui

namespace visual {
class Pitch;
}

namespace categories::tagging {

class TaggingEditorBottom;
struct TaggingTransferSlots;
struct XmlImportRequest;
class TaggingPitchStep;

// Handles ordered by slot, then generation: the change set of a tick.
struct HandleBySlot {
    bool operator()(const tagging_data::EntityHandle& a, const tagging_data::EntityHandle& b) const {
        return a.index != b.index ? a.index < b.index : a.generation < b.generation;
    }
};

class TaggingEditorPimpl final : public TaggingKeyTarget, public TagListSource {
public:
    // Raises "Video player is not initialized" for a program without a player and "Cannot fetch
    // element {}" for a broken left layout; what was built goes again.
    TaggingEditorPimpl(app::Program& program, Workspace& workspace, TaggingEditorOptions options);
    ~TaggingEditorPimpl() override;
    TaggingEditorPimpl(const TaggingEditorPimpl&) = delete;
    TaggingEditorPimpl& operator=(const TaggingEditorPimpl&) = delete;

    // ---- the player ----
    Shared<VideoPlayer> lockVideoPlayer() const;
    // Pauses the player, remembering whether it played; resumeVideo undoes it.
    void pauseVideo();
    void resumeVideo();
    // Shows the clip at `offset` seconds of the tagging's time line; the same clip again only
    // moves the offsets.
    void setClip(const Shared<clip::Clip>& clip, bool autoPlay, float offset);
    void attachVideoPlayer(const Shared<VideoPlayer>& player);
    // The position new instances take: the player's time on the tagging's time line.
    float currentTime() const;
    void seekTo(float seconds) override;

    // ---- the document ----
    void beginChange();
    bool undo();
    // Once per frame: the change pass, then the auto-save and the deferred calls. Returns the
    // number of deferred calls run.
    u32 tick();
    // Runs `call` in a later tick, unless `watcher` is no longer valid by then. Any thread.
    void post(Func<void()> call, Shared<Watcher> watcher = {});

    // ---- instances ----
    // The tag's instance at the current time: its bar, the change mark and, for a continuous
    // tag, a running-tag button until `key` is released.
    CreatedInstance createInstance(TagID tag, Optional<TimeRange> range = {}, u8 key = 0);
    // The tag's own instance; the tags it activates come with live tagging.
    void tagActivateChain(TagID tag, u8 key);
    std::vector<tagging_data::EntityHandle> stopRunningTag(const Uuid& tag);
    std::vector<tagging_data::EntityHandle> stopAllRunningTags();
    void refreshRunningTags();
    void markInstanceChanged(tagging_data::EntityHandle handle);
    // Places the instance's bar (its row, range, colour and label).
    TimelineEntity* updateInstanceEntity(tagging_data::EntityHandle handle);
    void rebuildTimeline();
    std::vector<tagging_data::EntityHandle> selectedInstances() const override;
    void setInstanceSelected(tagging_data::EntityHandle handle, bool selected) override;
    void selectAllInstances();
    // True when anything was selected.
    bool deselectAllInstances() override;
    void removeInstance(tagging_data::EntityHandle handle);
    // Asks first with `confirm` and more than five instances.
    void removeInstances(std::vector<tagging_data::EntityHandle> handles, bool confirm);
    // The tag's row on the timeline: its place in the tagging's tag order (new tags appended).
    u32 rowOfTag(const Uuid& tag) override;
    std::vector<tagging_data::EntityHandle> eventsOfTag(const Uuid& tag);
    Optional<TagID> tagIdOf(const Uuid& tag);
    Optional<db::TagData> tagRecord(TagID tag);
    void applyShortcutEntity(const EntityId& id);

    // ---- keys ----
    bool handleKeyEvent(const gui::Event& event, bool fromPlayer);
    bool runKeyAction(TaggingKeyAction action, i32 stream) override;
    bool runTagShortcut(const WindowEvent& event) override;
    void endRunningTagsOfKey(u8 key) override;
    bool passToPlayer(const WindowEvent& event) override;

    // ---- import and export (the top panel's IMPORT and EXPORT menus) ----
    void openImportMenu();
    void openExportMenu();
    void openXmlImportFile(i32 type, Optional<i32> variant);
    void openOldTaggingFile();
    void openTaggingFile();
    void onOldTaggingFileChosen(const std::vector<std::string>& paths);
    void onTaggingFileChosen(const std::vector<std::string>& paths);
    // Reads the names of the first path, then opens the importer's settings window.
    void showXmlImportSettings(i32 type, Optional<i32> variant, const std::vector<std::string>& paths,
                               const Shared<visual::Pitch>& pitch);
    void startXmlImport(XmlImportRequest request);
    // The file's events appended, or nothing changed and an error shown.
    void runXmlImport(const XmlImportRequest& request, const visual::Pitch& pitch);
    void refreshAfterImport();
    void exportXmlToFile(bool selectedOnly);
    // `format` 0 JSON text, 1 binary ".zem3".
    void exportTaggingToFile(bool selectedOnly, i32 format);
    // `format` 0 CSV, 1 XLSX.
    void exportTable(bool selectedOnly, i32 format);
    void openTagTableExport(i32 format, bool selectedOnly, const Shared<visual::Pitch>& pitch);
    TaggingTransferSlots& transferSlots() { return *transferSlots_; }

    // ---- parts ----
    app::Program& program() const { return program_; }
    Workspace& workspace() const { return workspace_; }
    db::TaggingData& tagging() const override { return *tagging_; }
    // The tag list's side: the settings panel.
    gui::Widget* tagListParent() const override;
    Optional<std::string> tagName(const Uuid& tag) override;
    TaggingEventSummary summarize(const tagging_data::TagEntity& instance) override;
    Workspace* filterWorkspace() const override { return &workspace_; }
    Optional<Uuid> entityUuid(const EntityId& id) override;
    TaggingEditorCore& core() { return core_; }
    Timeline& timeline() const { return *timeline_; }
    EntityEventIndex& eventIndex() { return *index_; }
    EntityCache& entityCache() const { return *entityCache_; }
    TagListPanel& tagListPanel() const { return *tagListPanel_; }
    TaggingEditorBottom* bottomBar() const { return bottomBar_.get(); }
    TaggingMode mode() const { return mode_; }
    bool withFootage() const { return withFootage_; }
    const Shared<clip::Clip>& clip() const { return clip_; }
    gui::Flow* runningTagsFlow() const;
    u32 tickCount() const { return tickCount_; }
    WatcherMaster& watcherMaster() { return watcherMaster_; }

    // ---- the pitch ----
    // The tagging's pitch and the choosers that set it (tagging_pitch_step.h).
    TaggingPitchStep& pitchStep() const { return *pitchStep_; }

    // Emitted by the tick after each change pass.
    Signal<> instancesChanged;
    // Emitted after an instance was created.
    Signal<tagging_data::EntityHandle> instanceCreated;

private:
    void addVideoOverlayFlow();
    void initLayout();
    void placeEntity(TimelineEntity* entity, tagging_data::EntityHandle handle);
    void runChangePass();
    u32 runDeferredCalls();
    KeyRouteContext keyContext(bool fromPlayer) const;
    void copySelection();
    void pasteClipboard();
    void goToNeighbourInstance(bool next, bool sameTag);

    struct DeferredCall {
        Func<void()> call;
        Shared<Watcher> watcher;
    };

    app::Program& program_;
    Workspace& workspace_;
    Shared<db::TaggingData> taggingRef_;
    db::TaggingData* tagging_;
    uniqptr<Timeline> timeline_;
    uniqptr<EntityEventIndex> index_;
    Weak<VideoPlayer> videoPlayerRef_;
    gui::Root* root_ = nullptr;
    Weak<gui::Flow> flowRunningTags_;
    Weak<gui::Widget> listContainersParent_;
    Weak<gui::Split> splitVideoGrid_;
    Weak<gui::Widget> videoGridParent_;
    gui::WidgetHandle overlayFlow_;
    Shared<app::TopPanel::Toolbox> leftToolbox_;
    uniqptr<TaggingEditorBottom> bottomBar_;
    TaggingMode mode_;
    bool withFootage_;
    u32 tickCount_ = 0;
    bool resumeAfterPause_ = false;
    bool refreshAll_ = false;
    std::set<tagging_data::EntityHandle, HandleBySlot> changedInstances_;
    uniqptr<EntityCache> entityCache_;
    uniqptr<TagListPanel> tagListPanel_;
    uniqptr<TaggingPitchStep> pitchStep_;
    TaggingEditorCore core_;
    ActionThrottle manualCreate_{kManualCreateIntervalMs};
    // The rows of the timeline: the tagging's tag order, then tags as their first instance came.
    std::vector<Uuid> rowOrder_;
    bool routingFromPlayer_ = false;
    std::vector<tagging_data::TagEntity> clipboard_;
    Shared<clip::Clip> clip_;
    float clipOffset_ = 0.0f;
    float clipStart_ = 0.0f;
    float clipEnd_ = 0.0f;
    std::mutex callMutex_;
    std::deque<DeferredCall> calls_;
    // Menus, dialogs and windows of the import and export; after the watcher master goes.
    uniqptr<TaggingTransferSlots> transferSlots_;
    // Declared last, destroyed first: the player bindings, hooks, popups and callbacks stop here.
    WatcherMaster watcherMaster_;
};

}  // namespace categories::tagging
