#pragma once
// The tagging document: the tagged events of one match video with the comments they refer to,
// the order of the tag rows, the extra camera angles, the automatic-cut result and the pitch the
// location editor uses. The taggings table keeps name, media, id and uuid in columns and the rest
// as the JSON this class writes (version 3) and reads (versions 0 to 3).
//
//   db::TaggingData doc;
//   tagging_data::TagEntity event;
//   event.tag = tagUuid, event.timeStart = 1.0f, event.timeEnd = 4.0f;
//   auto handle = doc.addEntity(std::move(event));
//   doc.markChanged();
//   std::unique_ptr<ojson::Object> json = doc.writeJson({});

#include <map>
#include <span>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_data.h"
#include "workspace/entity_ids.h"
#include "workspace/tagging_document/entity_store.h"
#include "visual/pitch/pitch_ref.h"
#include "workspace/tagging_document/tagging_types.h"

class Workspace;

namespace ojson {
class Object;
}
namespace exporter3 {
class UuidResolver;
}
class EntityCache;

namespace db {
class TaggingData;
}

namespace tagging_data {

using TaggingData = db::TaggingData;

struct WriteOptions {
    // Not used by the writer; carried for callers that pass one options record around.
    Workspace* workspace = nullptr;
    // Leaves out the workspace-local match id and pitch reference.
    bool portable = false;
    // Only these events are written; empty: all.
    std::vector<EntityHandle> selection;
};

struct ReadOptions {
    bool portable = false;
    // Maps the row ids of older documents to uuids; always given.
    const exporter3::UuidResolver* resolver = nullptr;
    // Needed for the pitch and for the score markers of old documents; may be null.
    Workspace* workspace = nullptr;
};

struct CopyRequest {
    const TaggingData* source = nullptr;
    // The source's events to keep; empty keeps all.
    std::vector<EntityHandle> handles;
    // The target takes the source's media, id, match and uuid too.
    bool keepIdentity = false;
};

struct UuidHash {
    std::size_t operator()(const Uuid& uuid) const noexcept;
};

using EntitiesByTag = std::unordered_map<Uuid, std::vector<EntityRef>, UuidHash>;

}  // namespace tagging_data

namespace db {

// Not resolved yet (monostate), or the media row id of the document's media (none: no such media).
using MediaIdCache = std::variant<std::monostate, Optional<MediaID>>;

class TaggingData : public EntityData {
public:
    TaggingData() = default;
    TaggingData(const TaggingData&) = default;
    TaggingData& operator=(const TaggingData&) = default;
    TaggingData(TaggingData&&) = default;
    TaggingData& operator=(TaggingData&&) = default;
    ~TaggingData() override = default;

    std::string name;
    Uuid mediaUuid;
    Optional<TaggingID> id;
    Optional<MatchID> matchId;
    // `uuid` is EntityData's.
    std::vector<Uuid> tagOrder;
    tagging_data::EntityStore entities;
    tagging_data::StreamViewMode viewMode = tagging_data::StreamViewMode::sidebar;
    std::map<i32, std::string> comments;
    tagging_data::AutocutData autocut;
    // Shared between copies.
    std::shared_ptr<const visual::PitchRef> pitch;
    std::vector<tagging_data::AttachedStream> attachedStreams;
    u64 changeCounter = 0;
    MediaIdCache mediaIdCache;

    // --- the events
    // Does not count as a change.
    tagging_data::EntityHandle addEntity(tagging_data::TagEntity entity);
    void removeEntities(std::span<const tagging_data::EntityHandle> handles);
    void removeEntitiesOfTag(const Uuid& tag);
    void removeLabelEverywhere(const Uuid& label);
    // Every occurrence of the tag leaves the tag order; not a change of its own.
    void removeTagFromOrder(const Uuid& tag);
    // By tag, each list ascending by start, equal starts in slot order.
    tagging_data::EntitiesByTag entitiesByTag();
    // All events, or those of one tag, ascending by start, equal starts in slot order.
    std::vector<tagging_data::EntityRef> entitiesByTime(const Optional<Uuid>& tag = {});

    // --- comments
    // An equal text's id, else the lowest free id.
    i32 addComment(const std::string& text);
    bool findComment(i32 commentId, std::string& out) const;

    void markChanged() { ++changeCounter; }
    // The media row of `mediaUuid`, asked once and remembered.
    Optional<MediaID> resolveMediaId(Workspace& workspace);

    // --- JSON (version 3 written, 0 to 3 read)
    std::unique_ptr<ojson::Object> writeJson(const tagging_data::WriteOptions& options) const;
    // On error the document may be partly filled; callers discard it. Never throws.
    JsonResult readJson(const ojson::Object& object, const tagging_data::ReadOptions& options);
    static Expected<TaggingData> fromJsonObject(const ojson::Object& object, const tagging_data::ReadOptions& options);

private:
    JsonResult readJsonFields(const ojson::Object& object, const tagging_data::ReadOptions& options);

public:
    // --- record interface (the portable form plus "uuid")
    exporter3::AddResult collectDependencies(exporter3::DependencyList& list) const override;
    JsonResult toJSON(ojson::Object& object) const override;
    JsonResult fromJSON(const ojson::Object& object) override;
    // Engaged even for a nil uuid.
    Optional<Uuid> getUuid() const override { return uuid; }

    // --- whole-document operations
    // Drops comments no event uses and tag-order entries of tags without events.
    void prune();
    // Copies of the source's live events, shifted, with their comments re-added here.
    void appendEntitiesFrom(const TaggingData& source, float timeShift);
    void assignFrom(const tagging_data::CopyRequest& request);
    // The tagging's own video ("master" when its media is unknown), then the attached streams.
    std::vector<tagging_data::AttachedStream> allStreams(Workspace& workspace) const;
};

}  // namespace db

// The label as shown on an event: "name", "name: metadata", or with `highlight` the metadata in
// yellow; none when the cache does not know the label. Defined beside the entity cache (cards
// library).
Optional<std::string> formatTagLabel(const tagging_data::LabelRef& label, EntityCache& cache, bool highlight);
