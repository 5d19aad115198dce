#include "categories/tagging/tagging_editor.h"

#include <algorithm>

#include "app/panel_sizes.h"
#include "app/program.h"
#include "app/shell/top_panel.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/entity_cache_store.h"
#include "cards/export3/tagging_event_hint.h"
#include "cards/tag_edit_popup/tag_edit_popup.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/video_player.h"
#include "categories/tagging/describe/tag_and_describe_window.h"
#include "categories/tagging/event_edits/event_edit_slots.h"
#include "categories/tagging/list_container_manager.h"
#include "categories/tagging/manual_tag_gesture.h"
#include "categories/tagging/row_height_control.h"
#include "categories/tagging/tag_list_panel.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "categories/tagging/transfer_slots.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "clip/clip.h"
#include "gui/event.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/message_box.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/split.h"
#include "program/key_names.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "util/log.h"
#include "util/ticks.h"
#include "workspace/shortcuts.h"
#include "workspace/tagging_document/tagging_data.h"
#include "categories/tagging/selected_tags_ops.h"
#include "categories/tagging/streams/streams_view.h"
#include "categories/tagging/top_menu_slots.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

// The category's column beside the video, and the timeline's height under it.
constexpr float EditorSideWidth = 250.0f;
constexpr float EditorBottomHeight = 150.0f;

TimelineOptions editorTimelineOptions(bool fixedRows) {
    TimelineOptions options;
    options.minLength = 0.1f;
    options.allowRowChange = fixedRows ? 0 : 1;
    options.dragOnPress = 1;
    options.rowHeight = 25.0f;
    options.handleWidth = 12.0f;
    options.labelScale = 0.5f;
    options.labelOffsetY = 0.0f;
    options.flatStyle = 0;
    options.removeEmptyRows = 1;
    options.cursorFollowsResize = 1;
    options.snapping = 0;
    options.avoidOverlap = fixedRows ? 0 : 1;
    options.rippleEdits = 0;
    options.maxLabelPointSize = 16;
    options.labelAlignment = 1;
    options.paintInset = 0.0f;
    options.pushOnEndResize = 0;
    return options;
}

VideoPlayer& programPlayer(app::Program& program) {
    auto* player = dynamic_cast<VideoPlayer*>(&program.videoPlayer());
    if (!player) throw std::runtime_error("Video player is not initialized");
    return *player;
}

}  // namespace

TaggingEditorPimpl::TaggingEditorPimpl(app::Program& program, Workspace& workspace, TaggingEditorOptions options)
    : program_(program),
      workspace_(workspace),
      taggingRef_(std::move(options.tagging)),
      tagging_(taggingRef_.get()),
      timeline_(std::make_unique<Timeline>(program.playerHost(),
                                           editorTimelineOptions(program.settings().tagging_editor_fixed_row_index))),
      index_(std::make_unique<EntityEventIndex>(*timeline_, *tagging_)),
      root_(program.guiRoot()),
      clock_(options.clock),
      mode_(options.mode),
      withFootage_(options.withFootage),
      entityCache_(std::make_unique<EntityCache>(EntityCache::create(workspace))),
      tagListPanel_(std::make_unique<TagListPanel>(*this)),
      pitchStep_(std::make_unique<TaggingPitchStep>(*program.guiRoot(), &workspace, *tagging_)),
      core_(taggingRef_, TaggingEditorCore::Hooks{
                             .clock = options.clock ? options.clock : [] { return getTicksMs(); },
                             .save = [&workspace](db::TaggingData& doc) { workspace::taggingSave(workspace, doc); },
                             .uuidOfTag = [this](TagID tag) { return entityCache_->plainUuidOf(tag).value_or(Uuid{}); },
                             .rowOverlap = [this](TagID tag, const Uuid&, TimeRange probe) -> Optional<TimeRange> {
                                 const Optional<u32> row = rowOfTag(tag);
                                 if (!row) return {};
                                 TimelineTrack* track = timeline_->trackAt(*row);
                                 if (!track) return {};
                                 TimelineEntity* hit = timeline_->findOverlapInTrack(track, probe.start, probe.end);
                                 if (!hit) return {};
                                 return TimeRange{hit->start, hit->end};
                             },
                         }),
      rows_(*tagging_, [this](const Uuid& tag) { return tagIdOf(tag); }) {
    transferSlots_ = std::make_unique<TaggingTransferSlots>();
    topMenu_ = std::make_unique<TaggingTopMenuSlots>();
    selectedOps_ = std::make_unique<SelectedTagsOps>(*this);
    manualGesture_ = std::make_unique<ManualTagGesture>();
    core_.setFixedRows(program.settings().tagging_editor_fixed_row_index);
    VideoPlayer& player = programPlayer(program);
    player.setClip(nullptr, false, true);
    attachVideoPlayer(player.shared_from_this());

    program_.setAskBeforeLeavingCategory(true);
    program_.setBottomPanelVisible(true);
    program_.setSidePanelVisible(withFootage_);
    if (options.clip) setClip(options.clip, false, 0.0f);

    if (gui::Widget* bottom = program_.bottomPanel()) {
        // Rows start with the height last chosen with the row height control.
        timeline_->setRowHeight(*bottom, clampedRowHeight(program_.settings().tagging_editor_row_height));
        buildBottomBar(*bottom, false);
    }
    addVideoOverlayFlow();
    initLayout();

    WorkspaceTaggingState& state = workspace_.taggingState();
    if (state.splitRatiosPresent) {
        app::PanelSizes sizes;
        sizes.leftRight = state.splitRatios.leftRight;
        sizes.topBottom = state.splitRatios.topBottom;
        program_.applyPanelSizes(sizes);
    }

    // The user's own edits on the timeline reach the document through the bottom bar.
    auto selectionChanged = [this](TimelineEntity* entity) { setTagListSelected(entity, entity->isSelected()); };
    timeline_->onEntitySelected.subscribe(watcherMaster_, selectionChanged);
    timeline_->onEntityDeselected.subscribe(watcherMaster_, selectionChanged);

    if (root_) {
        // Key releases end the running tags their presses started, wherever the focus is.
        root_->addWatchedPreListener(watcherMaster_, [this](const gui::Event& event) {
            if (event.kind == gui::EventKind::KeyUp && event.key.repeat == 0) endHoldRecordsOfKey(event.key.key);
            return false;
        });
        // Presses no widget used (the focus on the timeline, the tag list or nowhere) reach the
        // editor as the timeline's; those of the focused video came through the player first.
        root_->addWatchedListener(watcherMaster_, [this](const gui::Event& event) {
            if (event.kind != gui::EventKind::KeyDown && event.kind != gui::EventKind::ControlKey) return false;
            Shared<VideoPlayer> player = lockVideoPlayer();
            if (player && root_->getFocused() == player->viewport()) return false;
            return handleKeyEvent(event, false);
        });
    }
    program_.addTickListener(watcherMaster_, [this] { tick(); });
    // A tagging with camera angles opens with them shown, in the mode it was left in.
    if (!tagging_->attachedStreams.empty()) showStreamsView(false);
}

TaggingEditorPimpl::~TaggingEditorPimpl() {
    // The angles' players hand the active role back to the program's player.
    closeStreamsView();
    // The popup edits this editor's document and calls back into it.
    tagEditPopup_.reset();
    describeWindow_.reset();
    eventMenu_.close();
    const app::PanelSizes sizes = program_.panelSizes();
    WorkspaceTaggingState& state = workspace_.taggingState();
    state.splitRatios = {sizes.leftRight, sizes.topBottom};
    state.splitRatiosPresent = true;
    try {
        workspace::taggingSave(workspace_, *tagging_);
        core_.history().markSaved(*tagging_);
    } catch (const std::exception& error) {
        log::write(log::Error, "The tagging could not be saved: {}", error.what());
    }
    listContainers_.reset();
    bottomBar_.reset();
    if (Shared<gui::Widget> window = bottomBarWindow_.lock()) {
        bottomBarWindow_ = gui::WidgetHandle();
        window->removeFromParent();
    }
    overlayFlow_.close();
    if (Shared<VideoPlayer> player = lockVideoPlayer()) player->setClip(nullptr, false, false);
    program_.setAskBeforeLeavingCategory(false);
    // Bars go before the timeline, the panel's cells before the cache they read.
    tagListPanel_.reset();
    index_.reset();
}

// ---- the player ----

Shared<VideoPlayer> TaggingEditorPimpl::lockVideoPlayer() const { return videoPlayerRef_.lock(); }

void TaggingEditorPimpl::pauseVideo() {
    Shared<VideoPlayer> player = lockVideoPlayer();
    if (!player) return;
    resumeAfterPause_ = player->isPlaying();
    player->setPaused(true);
}

void TaggingEditorPimpl::resumeVideo() {
    Shared<VideoPlayer> player = lockVideoPlayer();
    if (!player || !resumeAfterPause_) return;
    resumeAfterPause_ = false;
    player->setPaused(false);
}

void TaggingEditorPimpl::setClip(const Shared<clip::Clip>& clip, bool autoPlay, float offset) {
    if (!clip) return;
    clipOffset_ = offset;
    clipStart_ = offset;
    clipEnd_ = offset + clip->duration();
    if (clip != clip_) {
        clip_ = clip;
        if (Shared<VideoPlayer> player = lockVideoPlayer()) {
            player->setClip(clip, autoPlay, false);
            player->setAudioDisabled(false);
            player->setPaused(!autoPlay);
        }
    }
    if (bottomBar_) bottomBar_->refresh();
}

void TaggingEditorPimpl::attachVideoPlayer(const Shared<VideoPlayer>& player) {
    if (!player) return;
    player->positionChanged.subscribe(activePlayerWatchers_, [this] {
        if (bottomBar_ && clip_) bottomBar_->setCursor(currentTime());
        timeChanged.emit();
    });
    player->keyEvent.subscribe(activePlayerWatchers_, [this](gui::Event event) { return handleKeyEvent(event, true); });
    player->playingChanged.subscribe(activePlayerWatchers_, [this](bool) {
        if (bottomBar_) bottomBar_->refresh();
    });
    videoPlayerRef_ = player;
}

Optional<float> TaggingEditorPimpl::mediaEnd() const {
    // A live recording grows: its events keep an open end.
    if (!clip_ || clip_->isLive()) return {};
    return clipEnd_;
}

float TaggingEditorPimpl::currentTime() const {
    if (!clip_) return core_.currentTime();
    return clip_->currentTime() + clipOffset_;
}

void TaggingEditorPimpl::seekTo(float seconds) {
    if (!clip_) {
        // A tagging without footage: its time is the editor's own.
        core_.setCurrentTime(seconds);
        if (bottomBar_) bottomBar_->setCursor(seconds);
        timeChanged.emit();
        return;
    }
    const float fps = clip_->fps();
    if (fps <= 0.0f) return;
    const float frame = std::max(0.0f, (seconds - clipOffset_) * fps);
    clip_->seekFrame(static_cast<int>(frame));
    if (Shared<VideoPlayer> player = lockVideoPlayer()) player->requestRedraw();
    if (bottomBar_) bottomBar_->setCursor(seconds);
    timeChanged.emit();
}

void TaggingEditorPimpl::addVideoOverlayFlow() {
    Shared<VideoPlayer> player = lockVideoPlayer();
    if (!player || !player->viewport()) return;
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*player->viewport());
    flow->setDirection(gui::FlowDirection::Right);
    if (root_) {
        const Vec4f black = root_->getColor("background_black");
        flow->setBackgroundColor(black);
    }
    flow->setMarginTop(4);
    flow->setMarginLeft(4);
    flow->setSpacing(4);
    flow->setBackgroundPadding({2, 2, 2, 2});
    overlayFlow_ = gui::WidgetHandle(flow);
}

void TaggingEditorPimpl::initLayout() {
    if (mode_ != TaggingMode::manual) {
        if (gui::Widget* panel = program_.categoryPanel()) panel->clearChildren();
    }
    if (gui::Widget* settings = program_.settingsFlow()) settings->clearChildren();
    if (withFootage_) {
        program_.setSidePanelWidth(EditorSideWidth);
        if (gui::Split* split = program_.mainSplitTopBottom()) {
            split->setFromEnd(true);
            split->setSplitPos(-EditorBottomHeight);
        }
    }
    const bool hasMedia = !tagging_->mediaUuid.isNull();
    if (mode_ == TaggingMode::manual) {
        if (hasMedia) program_.setSidePanelSize(false, {}, true, true);
        else program_.setBottomPanelVisible(false);
        program_.setSidePanelVisible(hasMedia);
    } else if (gui::Widget* panel = program_.categoryPanel()) {
        gui::XmlLayout layout = gui::loadLayout(*panel, "layouts/category/tagging/editor_left.xml");
        flowRunningTags_ = layout.get<gui::Flow>("flow_running_tags");
        Shared<gui::Widget> lists = layout.getElementById("list_containers_parent");
        if (!lists) gui::XmlLayout::throwCannotFetchElement("list_containers_parent");
        listContainersParent_ = lists;
        listContainers_.reset();
        listContainers_ = std::make_unique<ListContainerManager>(*this);
        listContainers_->init(lists);
        topMenu_->openLayoutChoice = [this] { showLayoutMenu(); };
        topMenu_->openWindowsMenu = [this] { showWindowsMenu(); };
        Shared<gui::Split> split = layout.get<gui::Split>("split_video_grid");
        split->setSecondVisible(false);
        splitVideoGrid_ = split;
        Shared<gui::Widget> grid = layout.getElementById("video_grid_parent");
        if (!grid) gui::XmlLayout::throwCannotFetchElement("video_grid_parent");
        videoGridParent_ = grid;
    }
    rebuildTimeline();
    initTopMenu();
    tagListPanel_->markDirty();
    tagListPanel_->refresh({});
    if (bottomBar_) bottomBar_->refreshRows();
    refreshRunningTagsPanel();
}

// ---- the document ----

void TaggingEditorPimpl::beginChange() { core_.beginChange(); }

bool TaggingEditorPimpl::undo() {
    if (!core_.undo()) return false;
    // The restored document may hold other events in the running ones' slots: they are
    // forgotten, not ended.
    runningTags_.clear();
    rebuildTimeline();
    refreshRunningTagsPanel();
    tagListPanel_->markDirty();
    refreshAll_ = true;
    // The angles follow the restored document.
    if (streamsView_) streamsView_->rebuild();
    return true;
}

u32 TaggingEditorPimpl::tick() {
    if (tickCount_ % 60 == 0 && bottomBar_) {
        bottomBar_->refresh();
        bottomBar_->updateLiveLength();
    }
    ++tickCount_;
    extendRunningEvents();
    if (!changedEvents_.empty() || refreshAll_) runChangePass();
    core_.tick();
    return runDeferredCalls();
}

void TaggingEditorPimpl::runChangePass() {
    std::vector<tagging_data::EntityHandle> changed(changedEvents_.begin(), changedEvents_.end());
    changedEvents_.clear();
    // The reset marker only forces the pass.
    std::erase(changed, InvalidEntityHandle);
    tagListPanel_->refresh(changed);
    if (bottomBar_) bottomBar_->refreshRows();
    instancesChanged.emit();
    for (const tagging_data::EntityHandle& handle : changed) placeEvent(handle, true);
    refreshAll_ = false;
    redrawTimeline();
}

void TaggingEditorPimpl::post(Func<void()> call, Shared<Watcher> watcher) {
    std::lock_guard lock(callMutex_);
    calls_.push_back({std::move(call), std::move(watcher)});
}

u32 TaggingEditorPimpl::runDeferredCalls() {
    std::size_t budget = 0;
    {
        std::lock_guard lock(callMutex_);
        budget = calls_.size() + 1;
    }
    u32 taken = 0;
    while (budget-- > 0) {
        DeferredCall entry;
        {
            std::lock_guard lock(callMutex_);
            if (calls_.empty()) break;
            entry = std::move(calls_.front());
            calls_.pop_front();
        }
        ++taken;
        if (entry.watcher && !entry.watcher->isValid()) continue;
        if (entry.call) entry.call();
    }
    return taken;
}

// ---- events ----

Optional<TagID> TaggingEditorPimpl::tagIdOf(const Uuid& tag) {
    Optional<EntityId> id = entityCache_->find(exporter3::EntityUuid(exporter3::EntityKind::Tag, tag));
    if (!id) return {};
    if (const TagID* tagId = std::get_if<TagID>(&*id)) return *tagId;
    return {};
}

u32 TaggingEditorPimpl::rowOfTag(const Uuid& tag) {
    const u32 rowCount = static_cast<u32>(tagRows().size());
    const Optional<TagID> id = tagIdOf(tag);
    if (!id) return rowCount;
    return rowOfTag(*id).value_or(rowCount);
}

void TaggingEditorPimpl::removeTagRow(const Uuid& tag) {
    tagging_data::removeUuid(tagging_->tagOrder, tag);
    tagListPanel_->markDirty();
    tagListPanel_->refresh({});
    if (bottomBar_) bottomBar_->refreshRows();
}

CreatedInstance TaggingEditorPimpl::createInstance(TagID tag, Optional<db::TagData> settings, Optional<TimeRange> range) {
    core_.setCurrentTime(currentTime());
    core_.setMediaEnd(mediaEnd());
    const bool continuous = isContinuousTag(settings ? &*settings : nullptr);
    CreatedInstance made = core_.createInstance({tag, std::move(settings), range});
    const tagging_data::TagEntity* event = tagging_->entities.find(made.handle);
    if (!event) return made;
    const Uuid tagUuid = event->tag;
    TimelineEntity* entity = placeEvent(made.handle, true);
    instanceCreated.emit(made.handle);
    if (entity) {
        if (continuous) timeline_->highlightPermanent(entity);
        else timeline_->highlight(entity, static_cast<u32>(CreatedHighlightMs));
    }
    markEventChanged(made.handle);
    flashAddedTag(tagUuid);
    // The tag's first event: the tag list needs a box for it.
    const std::vector<tagging_data::EntityRef>* ofTag = eventsOfTag(tagUuid);
    if (ofTag && ofTag->size() == 1) tagListPanel_->markDirty();
    return made;
}

Optional<Uuid> TaggingEditorPimpl::entityUuid(const EntityId& id) { return entityCache_->plainUuidOf(id); }

gui::Widget* TaggingEditorPimpl::tagListParent() const { return program_.settingsFlow(); }

Optional<std::string> TaggingEditorPimpl::tagName(const Uuid& tag) {
    const Optional<TagID> id = tagIdOf(tag);
    if (!id) return {};
    return entityCache_->name(*id).value_or(std::string());
}

TaggingEventHint TaggingEditorPimpl::describe(const tagging_data::TagEntity& instance) {
    return buildTaggingEventHint(instance, *tagging_, *entityCache_);
}

gui::Flow* TaggingEditorPimpl::runningTagsFlow() const { return flowRunningTags_.lock().get(); }

// ---- keys ----

KeyRouteContext TaggingEditorPimpl::keyContext(bool fromPlayer) const {
    KeyRouteContext context;
    context.manualMode = mode_ == TaggingMode::manual;
    context.fromPlayer = fromPlayer;
    context.editBoxFocused = root_ && root_->isEditBoxFocused();
    context.textInputFocused = context.editBoxFocused;
    context.streamsViewOpen = streamsView_ != nullptr;
    return context;
}

bool TaggingEditorPimpl::handleKeyEvent(const gui::Event& event, bool fromPlayer) {
    routingFromPlayer_ = fromPlayer;
    const KeybindingContainer* bindings = program_.keybindings().tryFindContainer("tagging");
    if (!bindings) return false;
    return routeTaggingKeyEvent(event, *bindings, *this, keyContext(fromPlayer));
}

bool TaggingEditorPimpl::runKeyAction(TaggingKeyAction action, i32 stream) {
    switch (action) {
    case TaggingKeyAction::selectStream:
        if (streamsView_ && stream >= 0) streamsView_->playAngleAt(static_cast<u32>(stream));
        return true;
    case TaggingKeyAction::manualModeCreateTag:
        if (mode_ == TaggingMode::manual && manualCreate_.pass(getTicksMs())) runManualCreateKey();
        return true;
    case TaggingKeyAction::selectAll:
        selectAll();
        redrawTimeline();
        return true;
    case TaggingKeyAction::deselectAll:
        return deselectAll();
    case TaggingKeyAction::removeSelected:
        beginChange();
        removeEvents(selectedEventHandles(), true);
        return true;
    case TaggingKeyAction::undo:
        undo();
        return true;
    case TaggingKeyAction::copy:
        copyEvents();
        return true;
    case TaggingKeyAction::paste:
        pasteAtCurrentTime();
        return true;
    case TaggingKeyAction::prevTag:
        if (bottomBar_) bottomBar_->gotoTag(false, false);
        return true;
    case TaggingKeyAction::nextTag:
        if (bottomBar_) bottomBar_->gotoTag(true, false);
        return true;
    case TaggingKeyAction::prevTagSameType:
        if (bottomBar_) bottomBar_->gotoTag(false, true);
        return true;
    case TaggingKeyAction::nextTagSameType:
        if (bottomBar_) bottomBar_->gotoTag(true, true);
        return true;
    case TaggingKeyAction::prevCut:
    case TaggingKeyAction::nextCut:
        if (bottomBar_) bottomBar_->gotoCut(action == TaggingKeyAction::nextCut);
        return true;
    case TaggingKeyAction::autoDetectCuts:
        startAutoDetectCuts();
        return true;
    case TaggingKeyAction::cancelAllRunningContTags:
        endAllContinuousTags();
        return true;
    case TaggingKeyAction::openDescribeRecentlyCreated:
        openTagAndDescribeForRecent();
        return true;
    case TaggingKeyAction::openEditTagRecentlyCreated:
        editRecentlyCreatedTag();
        return true;
    default:
        // Cuts, describe and edit windows and streams come with their own tools.
        return true;
    }
}

bool TaggingEditorPimpl::runTagShortcut(const WindowEvent& event) {
    const std::string_view keyName = getKeyName(event.key.key);
    if (keyName.empty()) return false;
    const u8 mods = event.key.modifiers;
    const std::vector<db::ShortcutData> shortcuts =
        workspace::shortcutFind(workspace_, keyName, "", (mods & KeyModifier::Ctrl) != 0,
                                (mods & KeyModifier::Shift) != 0, (mods & KeyModifier::Alt) != 0);
    const u8 key = event.key.key;
    bool acted = false;
    for (const db::ShortcutData& shortcut : shortcuts) {
        for (const EntityId& owner : workspace::shortcutOwners(workspace_, shortcut.uuid)) {
            if (const TagID* tag = std::get_if<entity_id_index::Tag>(&owner)) {
                // A new press starts a new set of events that labels and players go to.
                clearRecentlyCreated();
                log::write(log::Debug, "Tagging: key {} started tag {} at {:.2f}", keyName, tag->value, currentTime());
                tagActivateChain({tag->value, key, {}, {}, {}, {}, 0});
            } else if (owner.index() == entity_id_index::TagGroup || owner.index() == entity_id_index::Kit) {
                clearRecentlyCreated();
                const TagGroupID group = owner.index() == entity_id_index::Kit ? std::get<entity_id_index::Kit>(owner)
                                                                               : std::get<entity_id_index::TagGroup>(owner);
                tagActivateGroup(group.value, key);
            } else if (const LabelID* label = std::get_if<LabelID>(&owner)) {
                tagAssignEntity(label->value, static_cast<u8>(AssignKind::label));
            } else if (const PlayerID* player = std::get_if<PlayerID>(&owner)) {
                tagAssignEntity(player->value, static_cast<u8>(AssignKind::player));
            } else if (const TeamID* team = std::get_if<TeamID>(&owner)) {
                tagAssignEntity(team->value, static_cast<u8>(AssignKind::team));
            } else {
                continue;
            }
            acted = true;
        }
    }
    return acted;
}

bool TaggingEditorPimpl::passToPlayer(const WindowEvent& event) {
    // The player runs its own actions once its key-event listeners have declined.
    if (routingFromPlayer_) return false;
    Shared<VideoPlayer> player = lockVideoPlayer();
    return player && player->handleKeyAction(gui::Event(event));
}

}  // namespace categories::tagging
