#pragma once
// The tagging editor: what the tagging category builds when the user opens a tagging. It binds
// the program's video player to the tagging, keeps one bar per tagged event on its timeline in
// the bottom bar, shows the left layout with the running-tag buttons and the tag list in the
// settings panel, turns tag, tag group, player, label and team shortcut keys into live tagging
// at the playing time (activation chains, running records), runs the "tagging" key actions, and
// keeps the undo history and the auto-save. It saves the tagging when it goes.
//
// Every change to the document goes through beginChange() first; changed events wait in the
// changed-event set, and the per-frame tick stretches running events, re-places the changed ones,
// refreshes the tag list and runs the auto-save. The members are implemented by role in
// tagging_editor_{selection,placement,running,activation,flash}.cpp.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "cards/export3/event_captions.h"
#include "categories/tagging/editor_core.h"
#include "categories/tagging/entity_event_index.h"
#include "categories/tagging/camera_angles.h"
#include "categories/tagging/event_edits/event_menu.h"
#include "categories/tagging/event_handles.h"
#include "categories/tagging/key_routing.h"
#include "categories/tagging/marked_range.h"
#include "categories/tagging/running_tag.h"
#include "categories/tagging/tag_and_describe_request.h"
#include "categories/tagging/tag_list_panel.h"
#include "categories/tagging/tag_rows.h"
#include "categories/tagging/tagging_editor_options.h"
#include "categories/tagging/top_menu.h"
#include "util/co/task.h"
#include "app/shell/top_panel.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/tag_groups.h"

class EntityCache;
struct NameBuilderParams;
struct NameBuilderRules;
class TagEditPopup;
struct CardMediaListParams;
class Timeline;
struct TimelineEntity;
class VideoPlayer;
class Workspace;

namespace app {
class Program;
}
namespace gui {
class ContextMenu;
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

class ListContainerManager;
class TaggingEditorBottom;
struct TaggingTransferSlots;
struct XmlImportRequest;
class TaggingPitchStep;
struct TaggingTopMenuSlots;
class SelectedTagsOps;
struct EventEditSlots;
class ManualTagGesture;
class TagAndDescribeWindow;
class StreamsView;

class TaggingEditorPimpl final : public TaggingKeyTarget, public TagListSource, public TagEditHost {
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
    // The end of the playing media when it has a fixed length; none when live or without one.
    Optional<float> mediaEnd() const;
    void seekTo(float seconds) override;

    // ---- the document ----
    void beginChange() override;
    bool undo();
    // Once per frame: the change pass, then the auto-save and the deferred calls. Returns the
    // number of deferred calls run.
    u32 tick();
    // Runs `call` in a later tick, unless `watcher` is no longer valid by then. Any thread.
    void post(Func<void()> call, Shared<Watcher> watcher = {});

    // ---- events: handles, selection and change marks ----
    // The tag's event at the current time (its bar, highlight, change mark and flash); the
    // running record and the chain are live tagging's (tagActivateChain).
    CreatedInstance createInstance(TagID tag, Optional<db::TagData> settings, Optional<TimeRange> range = {});
    // The selected bars' events in the timeline's order; a bar without an event gives the invalid
    // handle.
    std::vector<tagging_data::EntityHandle> selectedEventHandles() const override;
    // True when anything was deselected; one reset marker enters the changed-event set.
    bool deselectAll() override;
    // The number of bars newly selected.
    u32 selectAll();
    void setInstanceSelected(tagging_data::EntityHandle handle, bool selected) override;
    // The event re-places in the next update; a stale handle or one already marked does nothing.
    void markEventChanged(tagging_data::EntityHandle handle) override;
    void clearRecentlyCreated();
    const std::vector<tagging_data::EntityHandle>& recentlyCreated() const { return core_.recentInstances(); }
    // Mirrors a bar's selection into the tag list.
    void setTagListSelected(TimelineEntity* entity, bool selected);
    // Empty texts for a stale handle.
    EventCaptions eventCaptions(tagging_data::EntityHandle handle);
    void notifyCreateTagFirst();
    void redrawTimeline();
    // How often a redraw of the timeline was asked for.
    u32 redrawRequests() const { return redrawRequests_; }
    const ChangedEventSet& changedEvents() const { return changedEvents_; }
    // Takes the event off the tag list, the timeline, the running records and the document; the
    // tag's row goes with its last event. The caller took the undo snapshot.
    void removeEvent(tagging_data::EntityHandle handle);
    // Asks first ("REMOVE_ARE_YOU_SURE") with `ask` and more than five events.
    void removeEvents(std::vector<tagging_data::EntityHandle> handles, bool ask);
    // Shifts every event so that this one starts at the current time.
    void synchronizeToEvent(tagging_data::EntityHandle handle);
    // The selected events by tag order, or by start; equal ones keep the timeline's order.
    std::vector<tagging_data::EntityHandle> orderedSelection(bool byTagOrder) const;
    // The selection replaces the event clipboard; a paste puts it at the current time.
    void copyEvents();
    void pasteAtCurrentTime();
    std::size_t clipboardSize() const { return clipboard_.size(); }
    // The manual mode's one-key new tag: start, then finish with the range of the last update.
    ManualTagGesture& manualGesture() { return *manualGesture_; }

    // ---- tag rows and events by tag ----
    tagging_data::EntitiesByTag& eventsByTag() { return rows_.eventsByTag(); }
    const std::vector<TagID>& tagRows() { return rows_.tagRows(); }
    Optional<u32> rowOfTag(TagID tag) { return rows_.rowOfTag(tag); }
    // The tag list's box order: the tag's row, tags without one after all rows.
    u32 rowOfTag(const Uuid& tag) override;
    Optional<TagID> tagOfRow(u32 row) { return rows_.tagOfRow(row); }
    const std::vector<tagging_data::EntityRef>* eventsOfTag(const Uuid& tag) { return rows_.eventsOfTag(tag); }
    void removeTagRow(const Uuid& tag);
    Optional<TagID> tagIdOf(const Uuid& tag) override;

    // ---- placement on the timeline ----
    // Creates or refreshes the event's bar: range, row, and with captions its colour and text.
    // None for a stale handle or a tag the workspace no longer has.
    TimelineEntity* placeEvent(tagging_data::EntityHandle handle, bool withCaptions);
    // Running events grow to the current time; never shortened.
    void extendRunningEvents();
    std::vector<RunningTag> runningRecordsOfKey(u8 key) const;
    // Ends the hold records of every tag that the key started.
    void endHoldRecordsOfKey(u8 key) override;
    void rebuildTimeline();

    // ---- running records ----
    const std::vector<RunningTag>& runningTags() const { return runningTags_; }
    bool hasContinuousRecordOfTag(const Uuid& tag) const;
    std::vector<tagging_data::EntityHandle> takeContinuousRecordsOfTag(const Uuid& tag);
    // Raises "Tried to access an empty Optional value (Error not handled)" for an id the cache
    // does not know as a tag.
    void endHoldRecordsOfTag(TagID tag);
    void endHoldRecordsOfSource(i64 tagGroup);
    // The tag's continuous events end at their current end, shifted by the tag's cut-offs.
    void endContinuousTag(const Uuid& tag);
    // Every running continuous tag (the "cancel_all_running_cont_tags" action).
    void endAllContinuousTags();
    void refreshRunningTagsPanel();

    // ---- the tag-and-describe window (describe/tagging_editor_describe.cpp) ----
    // Opens the window for the event (or a tag still being created), replacing an open one, and
    // pauses the player; without `force` only in tag-and-describe mode.
    void openTagAndDescribe(const TagAndDescribeRequest& request);
    // The last request, opened or dropped.
    const Optional<TagAndDescribeRequest>& lastDescribeRequest() const { return lastDescribeRequest_; }
    // For the events of the last tagging action (the last one's window stays), else for the one
    // selected event; else the error notification.
    void openTagAndDescribeForRecent();
    // The tag edit popup for the first live recently created event, else for the one selected
    // event (with the tag-and-describe window too); else the error notification.
    void editRecentlyCreatedTag();
    // Adds a live event to the selection; a stale handle does nothing.
    void selectEvent(tagging_data::EntityHandle handle);
    TagAndDescribeWindow* tagAndDescribeWindow() const { return describeWindow_.get(); }

    // ---- live tagging ----
    void tagActivateChain(const TagActivation& request);
    // A copy of the group's entries; empty when the group cannot be loaded.
    std::vector<db::TagGroupEntry> tagActivateGroup(i64 tagGroup, Optional<u8> sourceKey);
    // A comment, label, player or team onto the events just made and the selected ones.
    void tagAssignEntity(i64 id, u8 kind);
    // A coding-board button's player, label and team (nil ones skipped) onto the selected events,
    // or onto the events just made when none is selected.
    void applyBindingsToEvents(const Uuid& player, const Uuid& label, const Uuid& team);

    // ---- the added-entity flash (the flash row, or null when nothing is shown) ----
    Shared<gui::Widget> flashAddedEntity(std::string_view name, std::string_view icon, Vec3f color);
    Shared<gui::Widget> flashAddedComment(CommentID comment);
    Shared<gui::Widget> flashAddedLabel(const Uuid& label);
    Shared<gui::Widget> flashAddedPlayer(const Uuid& player);
    Shared<gui::Widget> flashAddedTag(const Uuid& tag);
    Shared<gui::Widget> flashAddedTeam(const Uuid& team);

    // ---- the tag list's actions and the tag edit popup (tagging_editor_tag_list.cpp) ----
    // Selects (`select`) or deselects every instance of the tag; without `force`, selecting a tag
    // whose instances are all selected deselects them. A tag the workspace no longer knows
    // changes nothing. Returns the number changed.
    u32 selectAllOfTag(TagID tag, bool select, bool force) override;
    // The menu of a tagged instance on its bar (or the tag list's cell); `extend` may add entries
    // and `claim` take a chosen id before the editor.
    void showEventContextMenu(TimelineEntity* entity, Func<void(gui::ContextMenu&)> extend, Func<bool(u32)> claim);
    void showEventContextMenu(tagging_data::EntityHandle handle) override;
    // Loads the tagging's video and opens the tag edit popup on the instance, the video at
    // `startTime`; the editor's player pauses until the popup closes.
    void openTagEdit(tagging_data::EntityHandle handle, TagStepHandler step, float startTime) override;
    TagEditPopup* tagEditPopup() const { return tagEditPopup_.get(); }
    Optional<u32> tagOrderIndex(TagID tag) override;
    bool hasInstanceEntity(tagging_data::EntityHandle handle) override;
    void tagOrderChanged() override;
    bool describeOnDoubleClick() const override;
    void openDescribeWindow(tagging_data::EntityHandle handle) override;
    std::string pluralText(std::string_view key, u32 count) override;
    gui::Widget* menuAnchor() const override;
    std::vector<TagGroupSection> tagGroupSections() override;
    void instanceEdited(tagging_data::EntityHandle handle) override;
    void removeInstance(tagging_data::EntityHandle handle) override;

    // ---- keys ----
    bool handleKeyEvent(const gui::Event& event, bool fromPlayer);
    bool runKeyAction(TaggingKeyAction action, i32 stream) override;
    bool runTagShortcut(const WindowEvent& event) override;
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

    // ---- the top panel (tagging_editor_top_menu.cpp) ----
    void runTopMenuAction(TopMenuAction action);
    // The match's name on its button, or TAGGING.SELECT_MATCH.
    void refreshSelectMatchButton();
    void openSelectMatchPopup();
    // The document's match, or the default record when it has none or it cannot be loaded.
    db::MatchData matchOfTagging();
    void openSelectionMenu();
    // The one select-media dialog of the editor; a new one replaces the open one.
    void openMediaDialog(CardMediaListParams list, Func<void(MediaID)> onSelect);
    void assignToVideoFootage();
    // Saves the tagging with that footage and enters the tagging category again.
    void onFootageSelected(MediaID media);
    void openAttachStreamPopup();
    co::Task<void> attachStream(MediaID media);
    TaggingTopMenuSlots& topMenu() { return *topMenu_; }

    // ---- the side panels' layout and windows menus (tagging_editor_arrangements.cpp) ----
    // The slot layouts; nothing without side panels.
    void showLayoutMenu();
    // New window, save and load of a named panel preset.
    void showWindowsMenu();
    void onWindowsMenuChoice(u32 id);
    void showNewWindowMenu();
    // The windows, the layout and the slots' view states under the name, replacing a preset of
    // that name; nothing without side panels.
    void savePanelPreset(std::string_view name);
    // Nothing for a name without a preset.
    void loadPanelPreset(std::string_view name);

    // ---- scene cuts of the match video (tagging_editor_cut_detection.cpp) ----
    // Resumes at the last cut found; each run is one undo step.
    void startAutoDetectCuts();
    co::Task<void> actionAutoDetectCuts();

    // ---- drawings (tagging_editor_drawing.cpp) ----
    // A new cut of the range (at least 0.5 s), then the multi-frame drawing on it.
    co::Task<void> actionGoToDynamicDrawing(float start, float end);
    // The single-frame drawing on the shown clip's current frame.
    void goToHybridDrawing();

    // ---- operations on the selected tags (tagging_editor_selected_tags.cpp) ----
    void runSelectedTagsOperation(SelectedTagsOptions options);
    void renderSelectedTags();
    SelectedTagsOps& selectedTagsOps() { return *selectedOps_; }
    // The angles to cut: the only one at once, else the stream selector's choice.
    void chooseStreams(Func<void(StreamSelectorResult)> onChosen);
    // The name and burned-in text of a clip of the event by the rules' tokens; "" for a stale one.
    std::string buildTagClipName(std::string_view mediaName, const NameBuilderRules& rules, bool newlinesAllowed,
                                 tagging_data::EntityHandle event, i64 videoIndex);
    // The name builder, previewing the rules on the event's clip of that media.
    void showClipNameBuilder(NameBuilderParams params, std::string mediaName, tagging_data::EntityHandle event,
                             Func<void(NameBuilderRules)> onConfirm);

    // ---- edits of several events: the event menu and its pickers (event_edits/) ----
    // The menu's answer: 0 when it was closed without one.
    void onEventContextMenuChoice(u32 id, EventMenuState& state);
    void setCommentOfEvents(std::vector<tagging_data::EntityHandle> handles);
    void onCommentEntered(const std::vector<tagging_data::EntityHandle>& handles, std::string_view text);
    void removeCommentFromEvents(const std::vector<tagging_data::EntityHandle>& handles);
    void removeTeamFromEvents(const std::vector<tagging_data::EntityHandle>& handles);
    // Ids of another kind, or ones the workspace does not know, change nothing.
    void onTeamChosen(const std::vector<tagging_data::EntityHandle>& handles, const EntityId& team);
    void onTagChosen(const std::vector<tagging_data::EntityHandle>& handles, const EntityId& tag);
    void onLabelsToAddChosen(const std::vector<tagging_data::EntityHandle>& handles,
                             const std::vector<EntityId>& chosen);
    void addPlayersToEvents(const std::vector<tagging_data::EntityHandle>& handles,
                            const std::vector<EntityId>& chosen);
    // Row id 0 (nothing chosen) changes nothing.
    void onLabelToRemoveChosen(const std::vector<tagging_data::EntityHandle>& handles, u32 labelRow);
    void onPlayerToRemoveChosen(const std::vector<tagging_data::EntityHandle>& handles, u32 playerRow);
    void notifyEventChanged(tagging_data::EntityHandle handle);
    void pickLabelsForEvents(std::vector<tagging_data::EntityHandle> handles);
    void pickPlayersForEvents(std::vector<tagging_data::EntityHandle> handles);
    void pickTeamForEvents(std::vector<tagging_data::EntityHandle> handles);
    void pickTagTypeForEvents(std::vector<tagging_data::EntityHandle> handles);
    // A menu of the labels (players) the events carry; none when they carry none.
    void showRemoveLabelMenu(std::vector<tagging_data::EntityHandle> handles);
    void showRemovePlayerMenu(std::vector<tagging_data::EntityHandle> handles);
    EventEditSlots& eventEditSlots();
    gui::WidgetHandle& eventMenu() { return eventMenu_; }

    // ---- parts ----
    app::Program& program() const { return program_; }
    Workspace& workspace() const { return workspace_; }
    db::TaggingData& tagging() const override { return *tagging_; }
    // The tag list's side: the settings panel.
    gui::Widget* tagListParent() const override;
    Optional<std::string> tagName(const Uuid& tag) override;
    TaggingEventHint describe(const tagging_data::TagEntity& instance) override;
    Optional<Vec3f> tagColor(const Uuid& tag) override;
    Optional<Vec3f> labelColor(const Uuid& label) override;
    std::vector<LabelOrderEntry> labelOrder() override;
    Shared<Texture> texture(std::string_view path) override;
    Workspace* filterWorkspace() const override { return &workspace_; }
    Optional<Uuid> entityUuid(const EntityId& id) override;
    TaggingEditorCore& core() { return core_; }
    Timeline& timeline() const { return *timeline_; }
    EntityEventIndex& eventIndex() { return *index_; }
    EntityCache& entityCache() const { return *entityCache_; }
    TagListPanel& tagListPanel() const { return *tagListPanel_; }
    TaggingEditorBottom* bottomBar() const { return bottomBar_.get(); }
    // Builds the bottom bar anew, in its own window when `detached` (not in manual mode), else in
    // the program's bottom panel.
    void placeBottomBar(bool detached);
    gui::Widget* bottomBarWindow() const { return bottomBarWindow_.lock().get(); }
    // The range painted over the bottom bar's tag rows while shown.
    MarkedRange& markedRange() { return markedRange_; }
    // The side panels; null until the left layout is built.
    ListContainerManager* listContainers() const { return listContainers_.get(); }
    TaggingMode mode() const { return mode_; }
    bool withFootage() const { return withFootage_; }
    const Shared<clip::Clip>& clip() const { return clip_; }
    gui::Flow* runningTagsFlow() const;
    u32 tickCount() const { return tickCount_; }
    WatcherMaster& watcherMaster() { return watcherMaster_; }

    // ---- camera angles: the streams view (tagging_editor_streams.cpp) ----
    // Closes an open view (the sidebar gives the side panel back to the tag list, the grid and
    // the window go back to the sidebar), or opens the view in the document's mode; `reopen`
    // always opens.
    void showStreamsView(bool reopen);
    void prepareStreamsView(tagging_data::StreamViewMode mode);
    void openStreamsViewSidebar();
    void openStreamsViewGrid();
    void openStreamsViewWindow();
    // Destroys the view and its window, if any.
    void closeStreamsView();
    StreamsView* streamsView() const { return streamsView_.get(); }
    gui::Widget* streamsWindow() const { return streamsWindow_.lock().get(); }
    // The program's player, which shows the main clip unless the grid's master drives.
    Shared<VideoPlayer> mainPlayer() const;
    // The player whose clip drives the editor's time.
    Shared<VideoPlayer> activePlayer() const { return lockVideoPlayer(); }
    void setActivePlayer(const Shared<VideoPlayer>& player);
    // A clip of the media made for the caller; null when it has no row or no clip can be made.
    // Never called once `scope` is cancelled or gone.
    void requestClip(const Uuid& media, WatcherMaster& scope, Func<void(Shared<clip::Clip>)> done);
    // Shows the clip in the active player at the editor's unchanged time, the clip's own time
    // being the editor's plus `timeShift`.
    void setMainClip(const Shared<clip::Clip>& clip, bool playing, float timeShift);
    float mainClipShift() const { return -clipOffset_; }
    bool manualMode() const { return mode_ == TaggingMode::manual; }
    // The streams view's previews first, then the editor and its timeline.
    void seekAll(float seconds) override;
    // Emitted whenever the editor's time moved: a seek, the driving player's position.
    Signal<> timeChanged;

    // ---- the pitch ----
    // The tagging's pitch and the choosers that set it (tagging_pitch_step.h).
    TaggingPitchStep& pitchStep() const { return *pitchStep_; }

    // Emitted when a camera angle was attached.
    Signal<> streamsChanged;
    // Emitted by the tick after each change pass.
    Signal<> instancesChanged;
    // Emitted at each refused activation deeper than the chain limit.
    Signal<> activationRecursionRefused;
    // Emitted after an instance was created.
    Signal<tagging_data::EntityHandle> instanceCreated;

private:
    void addVideoOverlayFlow();
    void initLayout();
    void initTopMenu();
    // Ends the hold records that match, oldest first; the describe hook is offered each event
    // when `describe` is set.
    void endHoldRecords(Func<bool(const RunningTag&)> which, bool describe);
    // Player, label and team uuids of an activation; none when one of the ids is unknown.
    Optional<std::vector<Uuid>> uuidsOf(const std::vector<i64>& ids, std::size_t kind);
    void runChangePass();
    u32 runDeferredCalls();
    KeyRouteContext keyContext(bool fromPlayer) const;
    // The manual mode's create key: finishes the open new tag, or starts one.
    void runManualCreateKey();
    void buildBottomBar(gui::Widget& container, bool detached);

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
    gui::WidgetHandle bottomBarWindow_;
    std::function<u64()> clock_;
    MarkedRange markedRange_;
    TaggingMode mode_;
    bool withFootage_;
    u32 tickCount_ = 0;
    bool resumeAfterPause_ = false;
    // The refresh flag: the selection changed; the next update refreshes the list and redraws.
    bool refreshAll_ = false;
    ChangedEventSet changedEvents_;
    std::vector<RunningTag> runningTags_;
    Optional<TagAndDescribeRequest> lastDescribeRequest_;
    // One recursion notification per press, however wide the looping chain fans out.
    bool recursionNotified_ = false;
    u32 redrawRequests_ = 0;
    uniqptr<EntityCache> entityCache_;
    uniqptr<TagListPanel> tagListPanel_;
    uniqptr<TaggingPitchStep> pitchStep_;
    TaggingEditorCore core_;
    ActionThrottle manualCreate_{kManualCreateIntervalMs};
    TagRowsCache rows_;
    bool routingFromPlayer_ = false;
    std::vector<tagging_data::TagEntity> clipboard_;
    uniqptr<ManualTagGesture> manualGesture_;
    Shared<clip::Clip> clip_;
    float clipOffset_ = 0.0f;
    float clipStart_ = 0.0f;
    float clipEnd_ = 0.0f;
    std::mutex callMutex_;
    std::deque<DeferredCall> calls_;
    gui::WidgetHandle eventMenu_;
    uniqptr<TagEditPopup> tagEditPopup_;
    // At most one; it calls back into the editor and stores its parameters when it goes.
    uniqptr<TagAndDescribeWindow> describeWindow_;
    // The side panels, gone before the document and caches they read.
    uniqptr<ListContainerManager> listContainers_;
    // Menus, dialogs and windows of the import and export; after the watcher master goes.
    uniqptr<TaggingTransferSlots> transferSlots_;
    // The top panel's tool boxes, menus and dialogs, and the selected-tags operations' state;
    // after the watcher master goes.
    uniqptr<TaggingTopMenuSlots> topMenu_;
    uniqptr<SelectedTagsOps> selectedOps_;
    // The popups of edits of several events; after the watcher master goes.
    uniqptr<EventEditSlots> eventEdits_;
    uniqptr<StreamsView> streamsView_;
    gui::WidgetHandle streamsWindow_;
    // The active player's bindings, dropped when another player takes over.
    WatcherMaster activePlayerWatchers_;
    // Declared last, destroyed first: the player bindings, hooks, popups and callbacks stop here.
    WatcherMaster watcherMaster_;
};

}  // namespace categories::tagging
