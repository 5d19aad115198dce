// The tag-and-describe window's life: building it from the layout and the described event,
// confirming (the commit that replaces the event), cancelling, its close report and its keys, and
// its destruction, which stores the window parameters.

#include "categories/tagging/describe/tag_and_describe_window.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "app/program.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/select_entity_popup.h"
#include "cards/location/location_editor.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "gui/event.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"
#include "program/settings.h"
#include "util/log.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

constexpr Vec2f DescribeWindowSize{1250.0f, 600.0f};

template <class T>
Weak<T> fetchFrom(const gui::XmlLayout& layout, std::string_view id) {
    return layout.get<T>(id);
}

Shared<gui::Widget> fetchAnyFrom(const gui::XmlLayout& layout, std::string_view id) {
    Shared<gui::Widget> widget = layout.getElementById(id);
    if (!widget) gui::XmlLayout::throwCannotFetchElement(id);
    return widget;
}

template <class Id>
Id idOfKind(const EntityId& id) {
    // A key of another kind than the list's is a programming fault: the variant access raises.
    return std::get<Id>(id);
}

}  // namespace

gui::LayoutContract describeWindowLayoutContract() {
    using gui::WidgetType;
    return {std::string(DescribeWindowLayout),
            {{"text_tag_name", WidgetType::Text},
             {"text_comment", WidgetType::Text},
             {"but_set_team", WidgetType::Button},
             {"flow_player_list", WidgetType::Flow},
             {"flow_label_list", WidgetType::Flow},
             {"flow_team_list", WidgetType::Flow},
             {"flow_recently_used_tags", WidgetType::Flow},
             {"flow_recently_used_labels", WidgetType::Flow},
             {"flow_recently_used_players", WidgetType::Flow},
             {"flow_recently_used_teams", WidgetType::Flow},
             {"flow_recently_used_comments", WidgetType::Flow},
             {"cb_filter_players", WidgetType::CheckBox},
             {"dropdown_kits", WidgetType::DropdownList},
             {"but_confirm", WidgetType::Button},
             {"but_cancel", WidgetType::Button},
             // The parents are fetched as any kind of widget.
             {"location_editor_parent", WidgetType::Empty},
             {"tag_list_parent", WidgetType::Empty},
             {"label_list_parent", WidgetType::Empty},
             {"player_list_parent", WidgetType::Empty},
             {"comment_list_parent", WidgetType::Empty}}};
}

TagAndDescribeWindow::TagAndDescribeWindow(TagAndDescribeWindowArgs args)
    : editor_(*args.editor),
      onClose_(std::move(args.onClose)),
      tagUuid_(args.tagUuid),
      timeRange_(args.timeRange),
      playerUuids_(std::move(args.playerUuids)),
      labelEntries_(std::move(args.labelEntries)),
      teamUuid_(args.teamUuid),
      eventCommentId_(args.eventCommentId),
      location_(std::move(args.location)),
      event_(args.event),
      isNewTag_(args.isNewTag) {
    gui::Root* root = editor_.program().guiRoot();
    if (!root) throw std::bad_weak_ptr();
    gui::WindowParams windowParams;
    windowParams.title = "TAGGING.TAG_AND_DESCRIBE";
    windowParams.size = DescribeWindowSize;
    windowParams.resizable = false;
    windowParams.titleBar = true;
    // Escape is the "close_only" key of the window's own bindings.
    windowParams.closeOnEscape = false;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*root, std::move(windowParams));
    window_ = gui::WidgetHandle(window);
    try {
        Workspace& workspace = editor_.workspace();
        loadTagAndDescribeWindowParams(workspace);
        TagAndDescribeWindowParams& stored = params();

        window->setOnClose([this, alive = watcher_.makeWatcher()](bool explicitClose) {
            if (alive->isValid()) onCloseRequest(explicitClose);
        });
        window->addWatchedListener(watcher_, [this](const gui::Event& event) { return onKey(event); });

        layout_ = std::make_unique<gui::XmlLayout>(gui::loadLayout(*window->getContent(), DescribeWindowLayout));
        const gui::XmlLayout& layout = *layout_;
        textTagName_ = fetchFrom<gui::Text>(layout, "text_tag_name");
        textComment_ = fetchFrom<gui::Text>(layout, "text_comment");
        butSetTeam_ = fetchFrom<gui::Button>(layout, "but_set_team");
        flowPlayerList_ = fetchFrom<gui::Flow>(layout, "flow_player_list");
        flowLabelList_ = fetchFrom<gui::Flow>(layout, "flow_label_list");
        flowTeamList_ = fetchFrom<gui::Flow>(layout, "flow_team_list");
        const std::pair<RecentKind, std::string_view> recentFlows[] = {
            {RecentKind::tags, "flow_recently_used_tags"},
            {RecentKind::labels, "flow_recently_used_labels"},
            {RecentKind::players, "flow_recently_used_players"},
            {RecentKind::teams, "flow_recently_used_teams"},
            {RecentKind::comments, "flow_recently_used_comments"}};
        for (const auto& [kind, id] : recentFlows)
            recent_[static_cast<std::size_t>(kind)].flow = fetchFrom<gui::Flow>(layout, id);
        cbFilterPlayers_ = fetchFrom<gui::CheckBox>(layout, "cb_filter_players");
        dropdownKits_ = fetchFrom<gui::DropdownList>(layout, "dropdown_kits");
        butConfirm_ = fetchFrom<gui::Button>(layout, "but_confirm");
        butCancel_ = fetchFrom<gui::Button>(layout, "but_cancel");
        locationParent_ = fetchAnyFrom(layout, "location_editor_parent");

        const auto makeList = [&](std::string_view parentId, exporter3::EntityKind kind, bool full) {
            EntityList::Params listParams;
            listParams.workspace = &workspace;
            listParams.parent = fetchAnyFrom(layout, parentId).get();
            listParams.disableMenus = full;
            listParams.allowImportExport = full;
            listParams.allowCreate = true;
            listParams.multiSelect = true;
            // Narrow columns: one row per entity, as wide as the column.
            listParams.initialViewMode = EntityList::ViewMode::list;
            listParams.setKind(kind);
            if (kind == exporter3::EntityKind::Player) {
                for (const PlayerID& player : playerFilterIds()) listParams.idFilter.emplace_back(player);
                listParams.decorateItem = [this](const EntityId& id, gui::Button& cell) {
                    decoratePlayerCell(id, cell);
                };
            }
            return EntityList::create(std::move(listParams));
        };
        tagList_ = makeList("tag_list_parent", exporter3::EntityKind::Tag, true);
        labelList_ = makeList("label_list_parent", exporter3::EntityKind::Label, true);
        playerList_ = makeList("player_list_parent", exporter3::EntityKind::Player, true);
        commentList_ = makeList("comment_list_parent", exporter3::EntityKind::Comment, false);
        createLists();

        // The location editor waits for the tagging's pitch, which the analyst may choose first.
        editor_.pitchStep().addSelectPitchWizard(watcher_, locationParent_,
                                                 [this, alive = watcher_.makeWatcher()](Shared<visual::Pitch> pitch) {
                                                     if (alive->isValid()) rebuildLocationEditor(std::move(pitch));
                                                 });

        fillKits();
        refreshHeader();
        if (Shared<gui::Button> button = butSetTeam_.lock()) button->setOnClick(watcher_, [this] { showTeamPicker(); });
        if (Shared<gui::Button> button = butConfirm_.lock()) button->setOnClick(watcher_, [this] { confirm(); });
        if (Shared<gui::Button> button = butCancel_.lock()) button->setOnClick(watcher_, [this] { cancel(); });

        // The remembered team below replaces teamUuid_; the event's own team wins over it.
        const Optional<Uuid> eventTeam = teamUuid_;
        const Settings& settings = editor_.program().settings();
        if (settings.tag_and_describe_remember_team_name && !stored.ru_teams.empty())
            setTeam(TeamID(stored.ru_teams.front().id));

        EntityCache& cache = editor_.entityCache();
        if (tagUuid_.isValid()) {
            const Optional<EntityId> tag = cache.find(exporter3::EntityUuid(exporter3::EntityKind::Tag, tagUuid_));
            if (tag && tag->index() == entity_id_index::Tag && std::get<TagID>(*tag).value > 0)
                setSelectedTags({std::get<TagID>(*tag)});
        }
        if (eventCommentId_) {
            std::string text;
            if (editor_.tagging().findComment(*eventCommentId_, text)) setCommentText(text);
        }
        for (const Uuid player : std::vector<Uuid>(playerUuids_)) {
            const Optional<EntityId> id = cache.find(exporter3::EntityUuid(exporter3::EntityKind::Player, player));
            if (id && id->index() == entity_id_index::Player) addPlayer(std::get<PlayerID>(*id));
        }
        if (eventTeam) {
            const Optional<EntityId> id = cache.find(exporter3::EntityUuid(exporter3::EntityKind::Team, *eventTeam));
            if (id && id->index() == entity_id_index::Team) setTeam(std::get<TeamID>(*id));
        }
        if (Shared<gui::CheckBox> box = cbFilterPlayers_.lock()) {
            box->setState(stored.filter_players, false);
            box->setOnChange(watcher_, [this](bool value) { setFilterPlayers(value); });
        }
        applyPlayerFilter();
        if (isNewTag_) {
            for (const i64 player : std::set<i64>(stored.marked_players)) addPlayer(PlayerID(player));
        }

        refreshChosenLabels();
        refreshChosenPlayers();
        refreshTeamChip();
        refreshRecentComments();
        refreshRecentPlayers();
        refreshRecentLabels();
        refreshRecentTags();
        refreshRecentTeams();
        // Keys reach the window's listener rather than a text field of the editor.
        root->setFocused(nullptr);
        window->center();
    } catch (...) {
        watcher_.cancelAll();
        window_.close();
        throw;
    }
}

TagAndDescribeWindow::~TagAndDescribeWindow() {
    saveTagAndDescribeWindowParams(editor_.workspace());
    window_.close();
    watcher_.cancelAll();
    // The popup and the editor sit in widgets that are going; they go before the lists.
    teamPicker_.reset();
    locationEditor_.reset();
}

Shared<gui::Widget> TagAndDescribeWindow::element(std::string_view id) const {
    return layout_ ? layout_->getElementById(id) : nullptr;
}

TagAndDescribeWindowParams& TagAndDescribeWindow::params() const {
    return editor_.workspace().taggingState().tagAndDescribe;
}

void TagAndDescribeWindow::createLists() {
    tagList_.signals().selected.subscribe(watcher_, [this](const EntityId& picked) {
        if (syncingTagList_) return;
        const TagID pickedTag = idOfKind<TagID>(picked);
        // The tags in the order the analyst picked them: those kept first, the new pick last.
        const std::unordered_set<EntityId>& selection = tagList_.selection();
        std::vector<TagID> ordered;
        for (const TagID& tag : selectedTags_) {
            if (selection.contains(EntityId(tag)) && tag != pickedTag) ordered.push_back(tag);
        }
        std::vector<TagID> others;
        for (const EntityId& key : selection) {
            if (key.index() != entity_id_index::Tag) continue;
            const TagID tag = std::get<TagID>(key);
            if (tag != pickedTag && std::find(ordered.begin(), ordered.end(), tag) == ordered.end())
                others.push_back(tag);
        }
        std::sort(others.begin(), others.end(), [](const TagID& a, const TagID& b) { return a.value < b.value; });
        ordered.insert(ordered.end(), others.begin(), others.end());
        if (selection.contains(picked)) ordered.push_back(pickedTag);
        setSelectedTags(std::move(ordered));
    });
    const auto tagsFromSelection = [this] {
        if (syncingTagList_) return;
        std::vector<TagID> kept;
        for (const TagID& tag : selectedTags_) {
            if (tagList_.selection().contains(EntityId(tag))) kept.push_back(tag);
        }
        setSelectedTags(std::move(kept));
    };
    tagList_.signals().deselected.subscribe(watcher_, [tagsFromSelection](const EntityId&) { tagsFromSelection(); });
    tagList_.signals().selectionCleared.subscribe(watcher_, [tagsFromSelection] { tagsFromSelection(); });
    tagList_.signals().created.subscribe(watcher_,
                                         [this](const EntityId& id) { setSelectedTags({idOfKind<TagID>(id)}); });

    const auto onLabel = [this](const EntityId& id) { addLabel(idOfKind<LabelID>(id)); };
    labelList_.signals().selected.subscribe(watcher_, onLabel);
    labelList_.signals().created.subscribe(watcher_, onLabel);
    const auto onPlayer = [this](const EntityId& id) { addPlayer(idOfKind<PlayerID>(id)); };
    playerList_.signals().selected.subscribe(watcher_, onPlayer);
    playerList_.signals().created.subscribe(watcher_, onPlayer);
    playerList_.signals().rightClicked.subscribe(watcher_, [this](const EntityId& id) { toggleMarkedPlayer(id); });
    const auto onComment = [this](const EntityId& id) { setComment(idOfKind<CommentID>(id)); };
    commentList_.signals().selected.subscribe(watcher_, onComment);
    commentList_.signals().created.subscribe(watcher_, onComment);
}

void TagAndDescribeWindow::setSelectedTags(std::vector<TagID> ids) {
    selectedTags_ = std::move(ids);
    if (tagList_.isValid() && !syncingTagList_) {
        // The tag list shows the selected tags, so that a further pick there adds to them.
        syncingTagList_ = true;
        tagList_.setSelection(std::vector<EntityId>(selectedTags_.begin(), selectedTags_.end()));
        syncingTagList_ = false;
    }
    for (const TagID& id : std::vector<TagID>(selectedTags_)) {
        db::TagData tag;
        if (!workspace::tagGet(editor_.workspace(), id, tag)) continue;
        if (rememberRecent(params().ru_tags, id.value, tag.name, RecentListCap)) refreshRecentTags();
    }
    refreshHeader();
}

void TagAndDescribeWindow::confirm() {
    const Shared<gui::Button> button = butConfirm_.lock();
    if (button && !button->isEnabled()) {
        if (gui::Root* root = editor_.program().guiRoot())
            gui::notify(*root, gui::NotificationTitle::ERROR, editor_.program().translate("ACTIONS.SELECT_TAG"));
        return;
    }
    commit();
    close();
}

void TagAndDescribeWindow::commit() {
    db::TaggingData& tagging = editor_.tagging();
    if (!commentText_.empty())
        eventCommentId_ = tagging.addComment(commentText_);
    else
        eventCommentId_.reset();

    // The replacements first: a confirm whose tags were all deleted meanwhile keeps the original.
    std::vector<tagging_data::EntityHandle> made;
    editor_.clearRecentlyCreated();
    for (const TagID& id : std::vector<TagID>(selectedTags_)) {
        db::TagData tag;
        if (!workspace::tagGet(editor_.workspace(), id, tag)) continue;
        const CreatedInstance created = editor_.createInstance(id, tag, TimeRange{timeRange_.first, timeRange_.second});
        const Optional<Uuid> uuid = editor_.entityCache().plainUuidOf(id);
        if (!uuid || !uuid->isValid()) {
            // No event may be left with a tag other than one of the selected ones.
            editor_.removeEvent(created.handle);
            continue;
        }
        tagging_data::TagEntity* event = editor_.tagging().entities.find(created.handle);
        if (!event) continue;
        event->tag = *uuid;
        event->timeStart = timeRange_.first;
        event->timeEnd = timeRange_.second;
        event->players = playerUuids_;
        event->labels = labelEntries_;
        event->team = teamUuid_;
        event->commentId = eventCommentId_;
        event->location = location_;
        made.push_back(created.handle);
    }
    if (made.empty()) {
        log::write(log::Warn, "Tag and describe: none of the selected tags exists any more; the event stays");
        return;
    }
    if (event_) editor_.removeEvent(*event_);
    for (const tagging_data::EntityHandle& handle : made) {
        editor_.placeEvent(handle, true);
        editor_.markEventChanged(handle);
        editor_.selectEvent(handle);
    }
    editor_.tagging().markChanged();
}

void TagAndDescribeWindow::close() {
    // The handler destroys this window: nothing of it may be used afterwards.
    if (onClose_) {
        Func<void()> handler = std::move(onClose_);
        handler();
    }
}

void TagAndDescribeWindow::cancel() { close(); }

void TagAndDescribeWindow::onCloseRequest(bool explicitClose) {
    // A press outside the frame (the entity lists' own popups, the team picker, the timeline)
    // must not end the description: only the title bar's close button closes the window.
    if (!explicitClose) return;
    if (selectedTags_.empty())
        close();
    else
        confirm();
}

bool TagAndDescribeWindow::onKey(const gui::Event& event) {
    gui::Root* root = editor_.program().guiRoot();
    if (!isShortcutEvent(event, root && root->isEditBoxFocused())) return false;
    const KeybindingContainer* bindings = editor_.program().keybindings().tryFindContainer("tag_and_describe");
    if (!bindings) return false;
    if (const KeybindingAction* closeOnly = bindings->tryFindAction("close_only");
        closeOnly && matchesAction(event, *closeOnly)) {
        close();
        return true;
    }
    if (const KeybindingAction* save = bindings->tryFindAction("save_and_close"); save && matchesAction(event, *save)) {
        confirm();
        return true;
    }
    return false;
}

void TagAndDescribeWindow::setLocation(const Optional<tagging_data::Location>& location) { location_ = location; }

}  // namespace categories::tagging
