#include "categories/tagging/selected_tag_clips.h"

#include <algorithm>
#include <unordered_map>

#include "cards/entity_list/entity_cache.h"
#include "categories/tagging/event_handles.h"
#include "categories/tagging/event_order.h"
#include "categories/tagging/tag_clip_name.h"
#include "util/error.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/labels.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/media_metadata.h"
#include "workspace/media_save.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/teams.h"

namespace categories::tagging {
namespace {

constexpr u32 TagNotInOrder = 0xFFFFFFFFu;

template <class Id>
Optional<Id> clipEntityId(EntityCache& cache, exporter3::EntityKind kind, const Uuid& uuid) {
    const Optional<EntityId> id = cache.find(exporter3::EntityUuid(kind, uuid));
    if (!id) return {};
    if (const Id* typed = std::get_if<Id>(&*id)) return *typed;
    return {};
}

template <class Record, class Id>
const Record* clipEntityRecord(EntityCache& cache, const Optional<Id>& id) {
    return id ? cache.lookupAs<Record>(EntityId(*id)) : nullptr;
}

}  // namespace

std::vector<tagging_data::EntityHandle> orderSelectedEvents(const db::TaggingData& tagging,
                                                            std::vector<tagging_data::EntityHandle> events,
                                                            TagListSortMode sortMode) {
    struct Keyed {
        tagging_data::EntityHandle handle;
        u32 tagPosition = 0;
        float start = 0.0f;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(events.size());
    for (const tagging_data::EntityHandle& handle : events) {
        const tagging_data::TagEntity* event = tagging.entities.find(handle);
        Keyed entry{handle, TagNotInOrder, 0.0f};
        if (event) {
            entry.tagPosition = tagOrderPosition(tagging, event->tag);
            entry.start = event->timeStart;
        }
        keyed.push_back(entry);
    }
    const bool byTag = sortMode == TagListSortMode::byTagType;
    std::stable_sort(keyed.begin(), keyed.end(), [byTag](const Keyed& a, const Keyed& b) {
        if (byTag && a.tagPosition != b.tagPosition) return a.tagPosition < b.tagPosition;
        return a.start < b.start;
    });
    std::vector<tagging_data::EntityHandle> ordered;
    ordered.reserve(keyed.size());
    for (const Keyed& entry : keyed) ordered.push_back(entry.handle);
    return ordered;
}

std::vector<TagClip> createClipsFromSelection(ClipSelection& selection, const Shared<media::Media>& source,
                                              std::string_view streamName, const Shared<media::Directory>& target,
                                              float timeShift, const NameBuilderRules& rules) {
    std::vector<TagClip> clips;
    Shared<media::File> file;
    if (source && source->type() == media::Type::file) file = std::static_pointer_cast<media::File>(source);
    i64 counter = 1;
    for (const tagging_data::EntityHandle& handle :
         orderSelectedEvents(selection.tagging, selection.events, selection.sortMode)) {
        const tagging_data::TagEntity* event = selection.tagging.entities.find(handle);
        if (!event) continue;
        const float start = event->timeStart + timeShift;
        const float end = event->timeEnd + timeShift;
        if (start >= end) continue;
        // Wholly before the angle's video starts (its shift is negative): there is nothing to
        // cut, and a cut clamped to 0..0 would be an empty clip.
        if (end <= 0.0f) continue;
        if (start > selection.clipDuration + timeShift) continue;
        const Optional<TagID> tagId = clipEntityId<TagID>(selection.cache, exporter3::EntityKind::Tag, event->tag);
        const db::TagData* tag = clipEntityRecord<db::TagData>(selection.cache, tagId);
        if (!tag) continue;
        Shared<media::Cut> cut;
        if (target) {
            cut = workspace::createCutMedia(selection.workspace, {});
            NameBuilderClipPlacement placement;
            placement.cache = &selection.cache;
            placement.targetDirectory = target;
            placement.media = cut;
            placement.tag = *tagId;
            if (!event->players.empty())
                placement.player = clipEntityId<PlayerID>(selection.cache, exporter3::EntityKind::Player,
                                                          event->players.front());
            if (event->team)
                placement.team = clipEntityId<TeamID>(selection.cache, exporter3::EntityKind::Team, *event->team);
            if (!event->labels.empty())
                placement.label = clipEntityId<LabelID>(selection.cache, exporter3::EntityKind::Label,
                                                        event->labels.front().uuid);
            // Names of tags, players, teams and labels only name directories of the media tree;
            // nothing here becomes a file path.
            rules.applyGroupDirectory(placement);
        } else {
            cut = std::make_shared<media::Cut>(selection.workspace, MediaID{0});
        }
        if (file) cut->setSource(file);
        const TagClipNameSources sources{selection.workspace, selection.cache, selection.tagging};
        cut->setName(buildTagClipName(sources, streamName, rules, false, handle, counter));
        if (rules.burnout_text_enabled) {
            cut->setBurnoutText(buildTagClipName(sources, streamName, rules, true, handle, counter));
            Optional<BurnoutTextData> burnout = cut->burnout();
            if (burnout) {
                burnout->text_color = tag->color;
                cut->setBurnout(std::move(burnout));
            }
        }
        cut->setCutBegin(start);
        cut->setCutEnd(end);
        cut->markDirty();
        clips.push_back({std::move(cut), *tag, handle});
        ++counter;
    }
    return clips;
}

std::string streamDisplayName(const StreamMediaFile& stream) {
    if (!stream.name.empty()) return stream.name;
    return stream.media ? stream.media->name() : std::string();
}

std::vector<std::vector<const TagClip*>> clipGroupsByEvent(const std::vector<StreamClips>& streams) {
    std::vector<std::vector<const TagClip*>> groups;
    if (streams.empty()) return groups;
    std::unordered_map<tagging_data::EntityHandle, std::size_t, EntityHandleHash> groupOf;
    for (const TagClip& clip : streams.front().clips) {
        groupOf.emplace(clip.event, groups.size());
        groups.push_back({&clip});
    }
    for (std::size_t s = 1; s < streams.size(); ++s)
        for (const TagClip& clip : streams[s].clips)
            if (auto found = groupOf.find(clip.event); found != groupOf.end()) groups[found->second].push_back(&clip);
    return groups;
}

void linkAltStreams(Workspace& workspace, const std::vector<std::vector<const TagClip*>>& groups) {
    for (const std::vector<const TagClip*>& group : groups) {
        if (group.size() < 2) continue;
        std::vector<AltStream> entries;
        for (const TagClip* clip : group)
            if (clip->cut) entries.push_back({clip->cut->uuid().uuid, clip->cut->name(), 0.0f});
        for (const TagClip* clip : group) {
            if (!clip->cut) continue;
            AltStreams streams(clip->cut->uuid().uuid);
            streams.belongsTo = clip->cut->uuid().uuid;
            streams.streams = entries;
            workspace::mediaAltStreamsSet(workspace, clip->cut->id(), streams);
        }
    }
}

}  // namespace categories::tagging
