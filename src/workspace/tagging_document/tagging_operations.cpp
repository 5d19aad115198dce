#include <unordered_set>

#include <fmt/format.h>

#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"

namespace db {

using tagging_data::EntityHandle;
using tagging_data::TagEntity;

namespace {

struct HandleHash {
    std::size_t operator()(const EntityHandle& handle) const noexcept {
        return std::hash<u64>{}(handle.generation * 0x9E3779B97F4A7C15ull ^ handle.index);
    }
};

}  // namespace

void TaggingData::prune() {
    std::unordered_set<i32> usedComments;
    std::unordered_set<Uuid> usedTags;
    entities.forEach([&](EntityHandle, const TagEntity& entity) {
        if (entity.commentId) usedComments.insert(*entity.commentId);
        usedTags.insert(entity.tag);
    });
    std::erase_if(comments, [&](const auto& entry) { return !usedComments.contains(entry.first); });
    std::erase_if(tagOrder, [&](const Uuid& tag) { return !usedTags.contains(tag); });
}

void TaggingData::appendEntitiesFrom(const TaggingData& source, float timeShift) {
    // Copies first: appending a document to itself must not see its own new events.
    std::vector<TagEntity> copies;
    copies.reserve(source.entities.liveCount());
    source.entities.forEach([&](EntityHandle, const TagEntity& entity) { copies.push_back(entity); });
    for (TagEntity& copy : copies) {
        copy.timeStart += timeShift;
        copy.timeEnd += timeShift;
        std::string text;
        if (copy.commentId && source.findComment(*copy.commentId, text))
            copy.commentId = addComment(text);
        else
            copy.commentId.reset();
        addEntity(std::move(copy));
    }
}

void TaggingData::assignFrom(const tagging_data::CopyRequest& request) {
    const TaggingData& source = *request.source;
    const TaggingData& identity = request.keepIdentity ? source : *this;
    const Optional<TaggingID> keptId = identity.id;
    const Uuid keptUuid = identity.uuid;
    const Optional<MatchID> keptMatch = identity.matchId;
    const Uuid keptMedia = identity.mediaUuid;
    const u64 counter = source.changeCounter;
    if (&source != this) *this = source;
    changeCounter = counter + 1;
    if (!request.handles.empty()) {
        std::unordered_set<EntityHandle, HandleHash> keep(request.handles.begin(), request.handles.end());
        std::vector<EntityHandle> dropped;
        entities.forEach([&](EntityHandle handle, const TagEntity&) {
            if (!keep.contains(handle)) dropped.push_back(handle);
        });
        entities.remove(dropped);
    }
    id = keptId;
    uuid = keptUuid;
    if (!request.keepIdentity) {
        matchId = keptMatch;
        mediaUuid = keptMedia;
    }
}

std::vector<tagging_data::AttachedStream> TaggingData::allStreams(Workspace& workspace) const {
    std::string masterName = "master";
    if (!mediaUuid.isNull()) {
        if (auto mediaId = workspace::mediaIdFromUuid(workspace, MediaUuid{mediaUuid})) {
            MediaDescription description;
            if (workspace::mediaGetDescription(workspace, *mediaId, description)) masterName = description.name;
        }
    }
    std::vector<tagging_data::AttachedStream> streams;
    streams.reserve(attachedStreams.size() + 1);
    streams.emplace_back(mediaUuid, std::move(masterName), 0.0f);
    streams.insert(streams.end(), attachedStreams.begin(), attachedStreams.end());
    return streams;
}

}  // namespace db
