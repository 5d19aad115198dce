// The tag edit popup's editing panel: the range slider, the header, the comment, the label,
// player and team bars, the remove button and the previous / next steps. Every edit goes into
// the instance of the shared tagging at once, after the editor's beginChange (undo, auto-save).

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "cards/entity_ref_list/entity_ref_list.h"
#include "cards/tag_edit_popup/tag_edit_popup.h"
#include "cards/video_player/video_player.h"
#include "gui/event.h"
#include "gui/layout/xml_layout.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/range_slider.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"
#include "util/log.h"
#include "util/str/value_text.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"

namespace {

const gui::EntityRefLimits& barLimits(gui::EntityRefKind kind) {
    // Labels carry a text of their own on the instance; a team bar holds one team.
    static const gui::EntityRefLimits labels = [] {
        gui::EntityRefLimits all{};
        all[static_cast<std::size_t>(gui::EntityRefKind::label)] = gui::EntityRefLimit{std::numeric_limits<i32>::max(),
                                                                                       true};
        return all;
    }();
    static const gui::EntityRefLimits players = [] {
        gui::EntityRefLimits all{};
        all[static_cast<std::size_t>(gui::EntityRefKind::player)] = gui::EntityRefLimit{std::numeric_limits<i32>::max(),
                                                                                        false};
        return all;
    }();
    static const gui::EntityRefLimits teams = [] {
        gui::EntityRefLimits all{};
        all[static_cast<std::size_t>(gui::EntityRefKind::team)] = gui::EntityRefLimit{1, false};
        return all;
    }();
    if (kind == gui::EntityRefKind::label) return labels;
    if (kind == gui::EntityRefKind::player) return players;
    return teams;
}

}  // namespace

void TagEditPopup::buildPanel(gui::Widget& pane, TagEditPopupOptions&) {
    gui::XmlLayout layout = gui::loadLayout(pane, "layouts/card/video_player_time_range.xml");
    Shared<gui::RangeSlider> slider = layout.get<gui::RangeSlider>("range_slider");
    Shared<gui::Button> previous = layout.get<gui::Button>("but_prev");
    Shared<gui::Button> next = layout.get<gui::Button>("but_next");
    Shared<gui::Text> header = layout.get<gui::Text>("text_tag");
    Shared<gui::EditBox> comment = layout.get<gui::EditBox>("eb_comment");
    Shared<gui::Image> image = layout.get<gui::Image>("image_tag");
    Shared<gui::Button> remove = layout.get<gui::Button>("but_remove");
    rangeSlider_ = slider;
    previousButton_ = previous;
    nextButton_ = next;
    headerText_ = header;
    commentBox_ = comment;
    headerImage_ = image;
    removeButton_ = remove;
    if (!pane.children.empty()) panel_ = pane.children.back();

    const bool canStep = stepHandler_.usable();
    if (canStep && player_) {
        player_->keyEvent.subscribe(*watcher_, [this](gui::Event event) { return onKey(event); });
    }

    if (const tagging_data::TagEntity* instance = liveInstance()) {
        buildHeader();
        std::string text;
        if (instance->commentId && editState_->tagging->findComment(*instance->commentId, text))
            comment->setText(text, false);
        comment->setOnChange(*watcher_, [this] { onCommentChanged(); });
        buildEntityBars(layout);
        if (editor_)
            remove->setOnClick(*watcher_, [this] { onRemoveClicked(); });
        else
            remove->setVisible(false);
    }

    slider->setValueFirst(tag_edit::valueOfTime(editState_->span, editState_->tagStart));
    slider->setValueSecond(tag_edit::valueOfTime(editState_->span, editState_->tagEnd));
    editState_->start = editState_->tagStart;
    editState_->end = editState_->tagEnd;
    slider->setOnChangeFirst([this](float value) { onFirstValueChanged(value); });
    slider->setOnChangeSecond([this](float value) { onSecondValueChanged(value); });
    applyRange();

    if (canStep) {
        previous->setOnClick(*watcher_, [this] { stepHandler_(0); });
        next->setOnClick(*watcher_, [this] { stepHandler_(1); });
    } else {
        previous->setEnabled(false);
        next->setEnabled(false);
    }
}

void TagEditPopup::buildHeader() {
    const tagging_data::TagEntity* instance = liveInstance();
    if (!instance) return;
    const Optional<EntityId> id = entityCache_.find(exporter3::EntityUuid(exporter3::EntityKind::Tag, instance->tag));
    const db::TagData* tag = id ? entityCache_.lookupAs<db::TagData>(*id) : nullptr;
    if (!tag) return;
    if (Shared<gui::Text> text = headerText_.lock()) {
        text->setText(
            fmt::format("{} [{}]", tag->name, str::formatTimeRange(instance->timeStart, instance->timeEnd, false)));
    }
    if (Shared<gui::Image> image = headerImage_.lock())
        image->setColor({tag->color[0], tag->color[1], tag->color[2], 1.0f});
}

void TagEditPopup::buildEntityBars(gui::XmlLayout& layout) {
    Shared<gui::Flow> labelsFlow = layout.get<gui::Flow>("flow_labels");
    Shared<gui::Flow> playersFlow = layout.get<gui::Flow>("flow_players");
    Shared<gui::Flow> teamsFlow = layout.get<gui::Flow>("flow_teams");
    const tagging_data::TagEntity* instance = liveInstance();
    if (!instance) return;

    auto entryOf = [this](exporter3::EntityKind kind, const Uuid& uuid,
                          std::string text) -> Optional<gui::EntityRefEntry> {
        const Optional<EntityId> id = entityCache_.find(exporter3::EntityUuid(kind, uuid));
        if (!id) return {};
        const auto entry = gui::EntityRefList::entryFromEntityId(*id);
        if (!entry) return {};
        return gui::EntityRefEntry{entry->first, entry->second, std::move(text)};
    };
    auto makeBar = [this](uniqptr<gui::EntityRefList>& bar, gui::Flow& flow, gui::EntityRefKind kind,
                          std::vector<gui::EntityRefEntry> entries,
                          void (TagEditPopup::*handler)(const std::vector<gui::EntityRefEntry>&)) {
        bar.reset();
        gui::EntityRefListParams params;
        params.workspace = &workspace_;
        params.container = &flow;
        params.limits = &barLimits(kind);
        params.entries = std::move(entries);
        params.onChanged = [this, handler, watcher = watcher_->makeWatcher()](std::vector<gui::EntityRefEntry>& list) {
            if (watcher->isValid()) (this->*handler)(list);
        };
        bar = std::make_unique<gui::EntityRefList>(std::move(params));
    };

    std::vector<gui::EntityRefEntry> labels, players, teams;
    for (const tagging_data::LabelRef& label : instance->labels)
        if (auto entry = entryOf(exporter3::EntityKind::Label, label.uuid, label.metadata)) labels.push_back(*entry);
    for (const Uuid& player : instance->players)
        if (auto entry = entryOf(exporter3::EntityKind::Player, player, {})) players.push_back(*entry);
    if (instance->team)
        if (auto entry = entryOf(exporter3::EntityKind::Team, *instance->team, {})) teams.push_back(*entry);
    makeBar(editState_->labelsBar, *labelsFlow, gui::EntityRefKind::label, std::move(labels),
            &TagEditPopup::onLabelsChanged);
    makeBar(editState_->playersBar, *playersFlow, gui::EntityRefKind::player, std::move(players),
            &TagEditPopup::onPlayersChanged);
    makeBar(editState_->teamsBar, *teamsFlow, gui::EntityRefKind::team, std::move(teams),
            &TagEditPopup::onTeamsChanged);
}

void TagEditPopup::edited() {
    if (editor_ && editState_)
        editor_->instanceEdited(editState_->instance);
    else if (editState_ && editState_->tagging)
        editState_->tagging->markChanged();
}

void TagEditPopup::writeRange(bool seek, bool seekEnd) {
    if (!editState_) return;
    if (tagging_data::TagEntity* instance = liveInstance()) {
        // Start never passes the end: the slider pushes the other handle along.
        const float start = std::min(editState_->start, editState_->end);
        const float end = std::max(editState_->start, editState_->end);
        if (instance->timeStart != start || instance->timeEnd != end) {
            if (editor_) editor_->beginChange();
            instance = liveInstance();
            if (instance) {
                instance->timeStart = start;
                instance->timeEnd = end;
                edited();
            }
        }
        if (player_) player_->setPlayRange(start, end);
    }
    if (!seek || !player_) return;
    if (seekEnd)
        player_->seekToRangeEnd();
    else
        player_->seekToRangeStart();
}

void TagEditPopup::applyRange() { writeRange(false, false); }

void TagEditPopup::onFirstValueChanged(float value) {
    if (!editState_) return;
    editState_->start = tag_edit::timeOfValue(editState_->span, value);
    if (editState_->start > editState_->end) editState_->end = editState_->start;
    writeRange(true, false);
}

void TagEditPopup::onSecondValueChanged(float value) {
    if (!editState_) return;
    editState_->end = tag_edit::timeOfValue(editState_->span, value);
    if (editState_->end < editState_->start) editState_->start = editState_->end;
    writeRange(true, true);
}

void TagEditPopup::onCommentChanged() {
    Shared<gui::EditBox> box = commentBox_.lock();
    if (!box || !liveInstance()) return;
    if (editor_) editor_->beginChange();
    tagging_data::TagEntity* instance = liveInstance();
    if (!instance) return;
    const std::string text = box->getText();
    db::TaggingData& tagging = *editState_->tagging;
    // Equal texts share one id; a text nothing refers to any more leaves the table.
    if (text.empty())
        instance->commentId.reset();
    else
        instance->commentId = tagging.addComment(text);
    tagging.prune();
    edited();
}

namespace {

// The uuids of the bar's entries of one kind, skipping (with a warning) entities the workspace
// no longer knows: removed while the popup showed them.
template <class Fn>
void forEachKnownEntry(EntityCache& cache, const std::vector<gui::EntityRefEntry>& entries, gui::EntityRefKind kind,
                       Fn&& fn) {
    for (const gui::EntityRefEntry& entry : entries) {
        if (entry.kind != kind) continue;
        const Optional<Uuid> uuid = cache.plainUuidOf(gui::EntityRefList::entityIdFromEntry(entry.id, entry.kind));
        if (!uuid) {
            log::write(log::Warn, "Tag edit: entity {} of kind {} is no longer known; skipped", entry.id,
                       static_cast<u32>(entry.kind));
            continue;
        }
        fn(*uuid, entry);
    }
}

}  // namespace

void TagEditPopup::onLabelsChanged(const std::vector<gui::EntityRefEntry>& entries) {
    if (!liveInstance()) return;
    if (editor_) editor_->beginChange();
    tagging_data::TagEntity* instance = liveInstance();
    if (!instance) return;
    instance->labels.clear();
    forEachKnownEntry(entityCache_, entries, gui::EntityRefKind::label,
                      [&](const Uuid& uuid, const gui::EntityRefEntry& entry) {
                          instance->setLabel({uuid, entry.name});
                      });
    edited();
    if (Shared<gui::Window> shown = window()) shown->getContent()->markDirty();
}

void TagEditPopup::onPlayersChanged(const std::vector<gui::EntityRefEntry>& entries) {
    if (!liveInstance()) return;
    if (editor_) editor_->beginChange();
    tagging_data::TagEntity* instance = liveInstance();
    if (!instance) return;
    instance->players.clear();
    forEachKnownEntry(
        entityCache_, entries, gui::EntityRefKind::player,
        [&](const Uuid& uuid, const gui::EntityRefEntry&) { tagging_data::addUniqueUuid(instance->players, uuid); });
    edited();
    if (Shared<gui::Window> shown = window()) shown->getContent()->markDirty();
}

void TagEditPopup::onTeamsChanged(const std::vector<gui::EntityRefEntry>& entries) {
    if (!liveInstance()) return;
    if (editor_) editor_->beginChange();
    tagging_data::TagEntity* instance = liveInstance();
    if (!instance) return;
    instance->team.reset();
    forEachKnownEntry(entityCache_, entries, gui::EntityRefKind::team,
                      [&](const Uuid& uuid, const gui::EntityRefEntry&) { instance->team = uuid; });
    edited();
    if (Shared<gui::Window> shown = window()) shown->getContent()->markDirty();
}

void TagEditPopup::onRemoveClicked() {
    if (!editor_ || !editState_) return;
    editor_->beginChange();
    editor_->removeInstance(editState_->instance);
    requestClose();
}

bool TagEditPopup::onKey(const gui::Event& event) {
    if (!isShortcutEvent(event, host_.guiRoot().isEditBoxFocused())) return false;
    const KeybindingContainer* tagging = host_.keybindings().tryFindContainer("tagging");
    if (!tagging) return false;
    for (const auto& [name, direction] : {std::pair<const char*, int>{"prev_tag", 0}, {"next_tag", 1}}) {
        const KeybindingAction* action = tagging->tryFindAction(name);
        if (action && matchesAction(event, *action)) {
            stepHandler_(direction);
            return true;
        }
    }
    return false;
}
