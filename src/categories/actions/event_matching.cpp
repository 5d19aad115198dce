#include "categories/actions/event_matching.h"

#include <algorithm>

#include "cards/entity_list/entity_cache.h"
#include "util/str/utf8_case.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"

namespace {

bool holds(const std::vector<Uuid>& list, const Uuid& uuid) {
    return std::find(list.begin(), list.end(), uuid) != list.end();
}

bool anyHeld(const std::vector<Uuid>& wanted, const std::vector<Uuid>& present) {
    return std::any_of(present.begin(), present.end(), [&](const Uuid& uuid) { return holds(wanted, uuid); });
}

bool hasLabel(const tagging_data::TagEntity& event, const Uuid& label) {
    return std::any_of(event.labels.begin(), event.labels.end(),
                       [&](const tagging_data::LabelRef& ref) { return ref.uuid == label; });
}

Optional<EntityId> findEntity(EntityCache& cache, exporter3::EntityKind kind, const Uuid& uuid) {
    return cache.find(exporter3::EntityUuid(kind, uuid));
}

// The tag's name and colour as the results show them; empty when the workspace lost the tag.
struct TagLook {
    std::string name;
    Vec4f color;
};

Optional<TagLook> tagLook(EntityCache& cache, const Uuid& tag) {
    Optional<EntityId> id = findEntity(cache, exporter3::EntityKind::Tag, tag);
    if (!id) return {};
    const db::TagData* record = cache.lookupAs<db::TagData>(*id);
    if (!record) return {};
    return TagLook{record->name, Vec4f{record->color[0], record->color[1], record->color[2], 0.0f}};
}

void addResult(const EventFilterSet& filters, EntityCache& cache, const TagLook& tag,
               const tagging_data::TagEntity& event, i32 eventIndex, i64 eventId, const Uuid& mediaUuid, float shift,
               ActionResultList& results) {
    auto result = std::make_shared<ActionResult>();
    result->mediaUuid = mediaUuid;
    result->eventIndex = eventIndex;
    result->eventId = eventId;
    result->tagging = filters.tagging;
    result->caption = tag.name;
    result->textColor = tag.color;
    result->tagUuid = event.tag;
    for (const Uuid& player : event.players) {
        result->playerUuids.push_back(player);
        if (Optional<EntityId> id = findEntity(cache, exporter3::EntityKind::Player, player))
            if (Optional<std::string> name = cache.name(*id)) result->playerNames.push_back(std::move(*name));
    }
    for (const tagging_data::LabelRef& label : event.labels) {
        result->labelUuids.push_back(label.uuid);
        Optional<std::string> marked = formatTagLabel(label, cache, true);
        Optional<std::string> plain = formatTagLabel(label, cache, false);
        if (marked && plain) {
            result->labelTextsMarked.push_back(std::move(*marked));
            result->labelTexts.push_back(std::move(*plain));
        }
    }
    result->teamUuid = event.team;
    if (event.team)
        if (Optional<EntityId> id = findEntity(cache, exporter3::EntityKind::Team, *event.team))
            if (Optional<std::string> name = cache.name(*id)) result->teamName = std::move(*name);
    if (event.commentId) filters.tagging->findComment(*event.commentId, result->comment);
    result->begin = std::max(event.timeStart, 0.0f);
    result->end = std::max(event.timeEnd, 0.0f);
    result->shift = shift;
    results.push_back(std::move(result));
}

}  // namespace

bool eventPasses(const EventFilterSet& filters, const tagging_data::TagEntity& event) {
    if (!filters.tagFilters.empty() && !holds(filters.tagFilters, event.tag)) return false;
    if (filters.labelFilter)
        for (const Uuid& label : *filters.labelFilter)
            if (!hasLabel(event, label)) return false;
    if (!filters.searchText.empty()) {
        if (!event.commentId || !filters.tagging) return false;
        // The document's own text, not a copy: this runs for every event while the analyst types.
        auto comment = filters.tagging->comments.find(*event.commentId);
        if (comment == filters.tagging->comments.end()) return false;
        if (!utf8::containsCaseless(comment->second, filters.searchText)) return false;
    }
    if (!filters.playerFilters.empty() && !anyHeld(filters.playerFilters, event.players)) return false;
    if (!filters.labelFilters.empty() &&
        !std::any_of(event.labels.begin(), event.labels.end(),
                     [&](const tagging_data::LabelRef& ref) { return holds(filters.labelFilters, ref.uuid); }))
        return false;
    if (!filters.teamFilters.empty() && (!event.team || !holds(filters.teamFilters, *event.team))) return false;
    return true;
}

void matchEvent(const EventFilterSet& filters, EntityCache& cache, i32 eventIndex, i64 eventId,
                const tagging_data::TagEntity& event, ActionResultList& results) {
    if (!eventPasses(filters, event)) return;
    Optional<TagLook> tag = tagLook(cache, event.tag);
    if (!tag) return;
    addResult(filters, cache, *tag, event, eventIndex, eventId, filters.mediaUuid, 0.0f, results);
    for (const tagging_data::AttachedStream& stream : filters.tagging->attachedStreams)
        addResult(filters, cache, *tag, event, eventIndex, eventId, stream.mediaUuid, stream.timeShift, results);
}
