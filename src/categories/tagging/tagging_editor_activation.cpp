// Live tagging: a tag key, board button or list entry adds an event of its tag at the play
// position with the players, labels and team that came with the press, starts its running
// record, follows the tag's activation chain depth first (at most three levels below the pressed
// tag) and ends the running continuous tags it deactivates. A tag group presses each of its
// tags with the group's players, labels and team; a label, player, team or comment pressed right
// after goes onto the events just made and the selected ones.

#include "categories/tagging/tagging_editor.h"

#include <algorithm>

#include "app/program.h"
#include "cards/entity_list/entity_cache.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace categories::tagging {

namespace {

constexpr std::string_view ActivationRecursionText =
    "Tag activation recursion detected (max 3 iterations). Check for any loops in your activation tags chain.";
constexpr std::string_view UnknownBindingText =
    "Tagging: a player, label or team of this action no longer exists; nothing was changed.";

// The entity of a kind's row id, as the cache names it; none when the cache does not know it.
Optional<Uuid> activationUuidOf(EntityCache& cache, i64 id, std::size_t kind) {
    switch (kind) {
        case entity_id_index::Player: return cache.plainUuidOf(PlayerID{id});
        case entity_id_index::Label: return cache.plainUuidOf(LabelID{id});
        case entity_id_index::Team: return cache.plainUuidOf(TeamID{id});
        default: return {};
    }
}

// Every entry with the label goes; the label then ends the list, without metadata.
void putLabelLast(tagging_data::TagEntity& event, const Uuid& label) {
    std::erase_if(event.labels, [&](const tagging_data::LabelRef& ref) { return ref.uuid == label; });
    event.labels.push_back({label, {}});
}

}  // namespace

Optional<std::vector<Uuid>> TaggingEditorPimpl::uuidsOf(const std::vector<i64>& ids, std::size_t kind) {
    std::vector<Uuid> uuids;
    uuids.reserve(ids.size());
    for (const i64 id : ids) {
        const Optional<Uuid> uuid = activationUuidOf(*entityCache_, id, kind);
        if (!uuid) return {};
        uuids.push_back(*uuid);
    }
    return uuids;
}

void TaggingEditorPimpl::tagActivateChain(const TagActivation& request) {
    if (request.depth == 0) recursionNotified_ = false;
    if (request.depth > MaxActivationDepth) {
        activationRecursionRefused.emit();
        // A loop of several activation tags refuses once per branch: one message per press.
        if (!recursionNotified_ && root_) gui::notify(*root_, gui::NotificationTitle::ERROR, ActivationRecursionText);
        recursionNotified_ = true;
        return;
    }
    const TagID tagId{request.tag};
    const Optional<Uuid> tagUuid = entityCache_->plainUuidOf(tagId);
    if (!tagUuid) return;

    deselectAll();
    // A second press of a running continuous tag ends it.
    if (hasContinuousRecordOfTag(*tagUuid)) {
        endContinuousTag(*tagUuid);
        return;
    }
    // The bindings are converted before anything changes, so that an unknown one leaves no
    // event behind without its running record.
    const Optional<std::vector<Uuid>> players = uuidsOf(request.players, entity_id_index::Player);
    const Optional<std::vector<Uuid>> labels = uuidsOf(request.labels, entity_id_index::Label);
    Optional<Uuid> team;
    if (request.team) team = activationUuidOf(*entityCache_, *request.team, entity_id_index::Team);
    if (!players || !labels || (request.team && !team)) {
        if (root_) gui::notify(*root_, gui::NotificationTitle::ERROR, UnknownBindingText);
        return;
    }
    const db::TagData* cached = entityCache_->lookupAs<db::TagData>(tagId);
    if (!cached) return;
    // A copy: the chain below may reload the cache's record.
    const db::TagData settings = *cached;
    const CreatedInstance made = createInstance(tagId, settings);

    RunningTag record;
    record.handle = made.handle;
    record.name = settings.name;
    record.players = request.players;
    for (const Uuid& player : *players) flashAddedPlayer(player);
    record.labels = request.labels;
    for (const Uuid& label : *labels) flashAddedLabel(label);
    if (team) {
        record.team = request.team;
        flashAddedTeam(*team);
    }
    record.sourceKey = request.sourceKey;
    record.tagGroup = request.tagGroup;
    beginChange();

    tagging_data::TagEntity* event = tagging_->entities.find(made.handle);
    if (!event) return;
    for (const Uuid& player : *players) tagging_data::addUniqueUuid(event->players, player);
    if (team) event->team = *team;
    for (const Uuid& label : *labels) putLabelLast(*event, label);
    placeEvent(made.handle, true);
    if (settings.cm && !tagUuid->isNull()) {
        record.continuousTag = *tagUuid;
        record.continuous = true;
    }

    for (const Uuid& next : settings.activation_tags) {
        const Expected<TagID, db::LookupError> nextId = workspace::tagIdFromUuid(workspace_, next);
        if (!nextId) continue;
        const db::TagData* nextSettings = entityCache_->lookupAs<db::TagData>(*nextId);
        if (!nextSettings) continue;
        const bool nextContinuous = nextSettings->cm;
        // An activation never ends a running continuous tag.
        if (hasContinuousRecordOfTag(next)) continue;
        TagActivation chained;
        chained.tag = nextId->value;
        chained.depth = request.depth + 1;
        tagActivateChain(chained);
        // A hold tag reached through a chain keeps its range and no lasting record.
        if (!nextContinuous) endHoldRecordsOfTag(*nextId);
    }

    // A copy: ending a continuous tag takes its records out of the list.
    const std::vector<RunningTag> running = runningTags_;
    for (const RunningTag& other : running) {
        const tagging_data::TagEntity* otherEvent = tagging_->entities.find(other.handle);
        if (!otherEvent || !other.continuousTag || !tagIdOf(otherEvent->tag)) continue;
        const Uuid otherTag = otherEvent->tag;
        for (const Uuid& deactivated : settings.deactivation_tags) {
            if (deactivated == *other.continuousTag) endContinuousTag(otherTag);
        }
    }

    runningTags_.push_back(std::move(record));
    if (runningTags_.back().continuous) {
        refreshRunningTagsPanel();
        markEventChanged(made.handle);
    }
}

std::vector<db::TagGroupEntry> TaggingEditorPimpl::tagActivateGroup(i64 tagGroup, Optional<u8> sourceKey) {
    const EntityId groupId(std::in_place_index<entity_id_index::TagGroup>, TagGroupID{tagGroup});
    const db::TagGroupData* group = entityCache_->lookupAs<db::TagGroupData>(groupId);
    if (!group) return {};
    const std::vector<db::TagGroupEntry> entries = group->entries;
    std::vector<i64> players;
    std::vector<i64> labels;
    Optional<i64> team;
    for (const db::TagGroupEntry& entry : entries) {
        switch (entry.type) {
            case TagGroupEntryType::player:
                if (auto id = workspace::playerIdFromUuid(workspace_, entry.uuid)) players.push_back(id->value);
                break;
            case TagGroupEntryType::label:
                if (auto id = workspace::labelIdFromUuid(workspace_, entry.uuid)) labels.push_back(id->value);
                break;
            case TagGroupEntryType::team:
                if (auto id = workspace::teamIdFromUuid(workspace_, entry.uuid)) team = id->value;
                break;
            default: break;
        }
    }
    for (const db::TagGroupEntry& entry : entries) {
        if (entry.type != TagGroupEntryType::tag) continue;
        const Expected<TagID, db::LookupError> id = workspace::tagIdFromUuid(workspace_, entry.uuid);
        if (!id) continue;
        tagActivateChain({id->value, sourceKey, tagGroup, players, labels, team, 0});
    }
    return entries;
}

void TaggingEditorPimpl::tagAssignEntity(i64 id, u8 kind) {
    const AssignKind what = kind > static_cast<u8>(AssignKind::team) ? AssignKind::team : static_cast<AssignKind>(kind);
    std::vector<tagging_data::EntityHandle> targets = recentlyCreated();
    for (const tagging_data::EntityHandle& handle : selectedEventHandles()) {
        if (std::find(targets.begin(), targets.end(), handle) == targets.end()) targets.push_back(handle);
    }
    if (targets.empty()) {
        notifyCreateTagFirst();
        return;
    }
    Optional<Uuid> uuid;
    Optional<std::string> commentText;
    switch (what) {
        case AssignKind::player: uuid = activationUuidOf(*entityCache_, id, entity_id_index::Player); break;
        case AssignKind::label: uuid = activationUuidOf(*entityCache_, id, entity_id_index::Label); break;
        case AssignKind::team: uuid = activationUuidOf(*entityCache_, id, entity_id_index::Team); break;
        case AssignKind::comment: {
            db::CommentData comment;
            if (workspace::commentGet(workspace_, CommentID{id}, comment)) commentText = comment.text;
            break;
        }
    }
    if (what != AssignKind::comment && !uuid) {
        if (root_) gui::notify(*root_, gui::NotificationTitle::ERROR, UnknownBindingText);
        return;
    }
    if (what == AssignKind::comment && !commentText) return;
    beginChange();
    for (const tagging_data::EntityHandle& handle : targets) {
        tagging_data::TagEntity* event = tagging_->entities.find(handle);
        if (!event) continue;
        switch (what) {
            case AssignKind::player: tagging_data::addUniqueUuid(event->players, *uuid); break;
            case AssignKind::team: event->team = *uuid; break;
            case AssignKind::label: putLabelLast(*event, *uuid); break;
            case AssignKind::comment: event->commentId = tagging_->addComment(*commentText); break;
        }
        placeEvent(handle, true);
        markEventChanged(handle);
        switch (what) {
            case AssignKind::player: flashAddedPlayer(*uuid); break;
            case AssignKind::team: flashAddedTeam(*uuid); break;
            case AssignKind::label: flashAddedLabel(*uuid); break;
            case AssignKind::comment: flashAddedComment(CommentID{id}); break;
        }
    }
}

}  // namespace categories::tagging
