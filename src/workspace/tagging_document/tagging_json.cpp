#include <algorithm>
#include <stdexcept>

#include "util/base64.h"
#include "util/json/json.h"
#include "util/log.h"
#include "workspace/export3/uuid_resolver.h"
#include "workspace/labels.h"
#include "workspace/tagging_document/json_text_values.h"
#include "workspace/tagging_document/location_io.h"
#include "workspace/tagging_document/null_uuid_resolver.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

constexpr u32 kCurrentVersion = 3;

// Old documents keep comment texts in Base64; damaged Base64 reads as the empty text.
std::string decodeLegacyComment(const std::string& text) {
    try {
        return base64::decode(text);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

namespace db {

using tagging_data::AttachedStream;
using tagging_data::EntityHandle;
using tagging_data::EntityRef;
using tagging_data::LabelRef;
using tagging_data::Location;
using tagging_data::ReadOptions;
using tagging_data::TagEntity;
using tagging_data::WriteOptions;
using tagging_data::addUniqueUuid;
using tagging_data::readFiniteFloat;
using tagging_data::readUuidMember;
using tagging_data::readUuidText;
using tagging_data::readLocation;
using tagging_data::streamViewModeFromName;
using tagging_data::streamViewModeName;
using tagging_data::writeLocation;

namespace {

void writeEntity(const TagEntity& entity, ojson::Object& object) {
    object.setFloat("time_start", entity.timeStart);
    object.setFloat("time_end", entity.timeEnd);
    if (entity.location) writeLocation(*entity.location, object.putObject("location"));
    if (entity.commentId) object.setInt32("comment_id", *entity.commentId);
    if (!entity.players.empty()) {
        ojson::Array& players = object.putArray("player_uuids");
        for (const Uuid& player : entity.players) players.addString().set(player.toString());
    }
    if (!entity.labels.empty()) {
        ojson::Array& labels = object.putArray("label_uuids");
        for (const LabelRef& label : entity.labels) {
            ojson::Object& ref = labels.addObject();
            ref.setString("uuid", label.uuid.toString());
            if (!label.metadata.empty()) ref.setString("metadata", label.metadata);
        }
    }
    if (entity.team) object.setString("team_uuid", entity.team->toString());
}

// What the entity reader needs besides the entity object.
struct EntityReadContext {
    u32 version = 0;
    const exporter3::UuidResolver& resolver;
    Workspace* workspace = nullptr;
    const std::map<i32, std::string>& comments;
};

template <std::size_t Index, class Id>
Optional<Uuid> resolveLegacy(const exporter3::UuidResolver& resolver, i64 rowId) {
    const EntityId id(std::in_place_index<Index>, Id{static_cast<typename Id::ValueType>(rowId)});
    if (auto found = resolver.resolve(id)) return found->uuid();
    return {};
}

void readLegacyReferences(const ojson::Object& object, const exporter3::UuidResolver& resolver, TagEntity& entity) {
    if (const ojson::Array* players = object.tryGetArray("player_ids")) {
        for (const ojson::ValuePtr& element : players->payload()) {
            const ojson::Number* number = element->asNumber();
            if (!number) continue;
            if (auto uuid = resolveLegacy<entity_id_index::Player, PlayerID>(resolver, number->toInt64()))
                addUniqueUuid(entity.players, *uuid);
            else
                log::write(log::Error, "failed to find player by ID {}", number->toInt64());
        }
    }
    if (const ojson::Array* labels = object.tryGetArray("label_ids")) {
        for (const ojson::ValuePtr& element : labels->payload()) {
            const ojson::Number* number = element->asNumber();
            if (!number) continue;
            if (auto uuid = resolveLegacy<entity_id_index::Label, LabelID>(resolver, number->toInt64()))
                entity.setLabel({*uuid, {}});
            else
                log::write(log::Error, "failed to find label by ID {}", number->toInt64());
        }
    }
    if (const ojson::Array* labels = object.tryGetArray("label_ids2")) {
        for (const ojson::ValuePtr& element : labels->payload()) {
            const ojson::Object* ref = element->asObject();
            const ojson::Number* number = ref ? ref->tryGetNumber("id") : nullptr;
            if (!number) continue;
            if (auto uuid = resolveLegacy<entity_id_index::Label, LabelID>(resolver, number->toInt64())) {
                std::string metadata;
                ref->readString("metadata", metadata);
                entity.setLabel({*uuid, std::move(metadata)});
            } else {
                log::write(log::Error, "failed to find label by ID {}", number->toInt64());
            }
        }
    }
    if (const ojson::Number* team = object.tryGetNumber("team_id")) {
        if (auto uuid = resolveLegacy<entity_id_index::Team, TeamID>(resolver, team->toInt64()))
            entity.team = *uuid;
        else
            log::write(log::Error, "failed to find team by ID {}", team->toInt64());
    }
}

void readReferences(const ojson::Object& object, TagEntity& entity) {
    if (const ojson::Array* players = object.tryGetArray("player_uuids")) {
        for (const ojson::ValuePtr& element : players->payload()) {
            Uuid uuid;
            if (readUuidText(*element, false, uuid)) addUniqueUuid(entity.players, uuid);
        }
    }
    if (const ojson::Array* labels = object.tryGetArray("label_uuids")) {
        for (const ojson::ValuePtr& element : labels->payload()) {
            const ojson::Object* ref = element->asObject();
            Uuid uuid;
            if (!ref || !readUuidMember(*ref, "uuid", uuid)) continue;
            std::string metadata;
            ref->readString("metadata", metadata);
            entity.setLabel({uuid, std::move(metadata)});
        }
    }
    Uuid team;
    if (readUuidMember(object, "team_uuid", team)) entity.team = team;
}

void readScoreStates(const ojson::Object& scores, Workspace& workspace, TagEntity& entity) {
    static constexpr std::pair<std::string_view, LabelIcon> kMarkers[] = {
        {"smile", LabelIcon::smile},
        {"frown", LabelIcon::frown},
        {"heart", LabelIcon::heart},
    };
    for (const auto& [key, marker] : kMarkers) {
        bool set = false;
        scores.readBoolean(key, set);
        if (set) entity.setLabel({workspace::labelEnsureForIcon(workspace, marker), {}});
    }
}

bool readEntity(const ojson::Object& object, const EntityReadContext& context, TagEntity& entity) {
    if (!readFiniteFloat(object.tryGetNumber("time_start"), entity.timeStart) ||
        !readFiniteFloat(object.tryGetNumber("time_end"), entity.timeEnd))
        return false;
    if (const ojson::Object* location = object.tryGetObject("location")) {
        Location read;
        if (readLocation(*location, read)) entity.location = std::move(read);
    }
    if (context.workspace)
        if (const ojson::Object* scores = object.tryGetObject("score_states"))
            readScoreStates(*scores, *context.workspace, entity);
    if (context.version < kCurrentVersion)
        readLegacyReferences(object, context.resolver, entity);
    else
        readReferences(object, entity);
    if (const ojson::Number* comment = object.tryGetNumber("comment_id")) {
        const auto commentId = static_cast<i32>(comment->toInt64());
        if (context.comments.contains(commentId)) entity.commentId = commentId;
    }
    return true;
}

void readComments(const ojson::Array& array, bool base64, std::map<i32, std::string>& comments) {
    for (const ojson::ValuePtr& element : array.payload()) {
        const ojson::Array* pair = element->asArray();
        if (!pair || pair->payload().size() < 2) continue;
        const ojson::Number* number = pair->payload()[0]->asNumber();
        const ojson::String* text = pair->payload()[1]->asString();
        if (!number || !text) continue;
        comments[static_cast<i32>(number->toInt64())] = base64 ? decodeLegacyComment(text->payload()) : text->payload();
    }
}

JsonResult invalidJson() { return makeError("Invalid JSON"); }

}  // namespace

std::unique_ptr<ojson::Object> TaggingData::writeJson(const WriteOptions& options) const {
    auto object = std::make_unique<ojson::Object>();
    object->setUInt32("version", kCurrentVersion);
    if (!options.portable && matchId) object->setInt64("match_id", matchId->value);
    if (!tagOrder.empty()) {
        ojson::Array& order = object->putArray("tag_order");
        for (const Uuid& tag : tagOrder) order.addString().set(tag.toString());
    }
    if (!options.portable && pitch) pitch->toJson(*object);
    object->setString("media_uuid", mediaUuid.toString());
    if (!comments.empty()) {
        ojson::Array& array = object->putArray("comments");
        for (const auto& [key, text] : comments) {
            ojson::Array& pair = array.addArray();
            pair.addNumber().setInt32(key);
            pair.addString().set(text);
        }
    }
    // Sorted handles: a selection of thousands of events stays a logarithmic lookup per event.
    std::vector<std::pair<u32, u64>> selected;
    selected.reserve(options.selection.size());
    for (const EntityHandle& handle : options.selection) selected.emplace_back(handle.index, handle.generation);
    std::ranges::sort(selected);
    ojson::Array& rows = object->putArray("rows");
    // The groups point into the store; the writer only reads through them.
    auto groups = const_cast<TaggingData*>(this)->entitiesByTag();
    for (const auto& [tag, refs] : groups) {
        ojson::Object& row = rows.addObject();
        row.setString("tag_uuid", tag.toString());
        ojson::Array& list = row.putArray("entities");
        for (const EntityRef& ref : refs) {
            if (!selected.empty() &&
                !std::ranges::binary_search(selected, std::pair{ref.handle.index, ref.handle.generation}))
                continue;
            writeEntity(*ref.entity, list.addObject());
        }
    }
    if (!attachedStreams.empty()) {
        object->putObject("stream_view").setString("view_mode", streamViewModeName(viewMode));
        ojson::Array& streams = object->putArray("attached_streams");
        for (const AttachedStream& stream : attachedStreams) stream.toJson(streams.addObject());
    }
    if (!autocut.empty()) autocut.toJson(object->putObject("autocut_data"));
    return object;
}

JsonResult TaggingData::readJson(const ojson::Object& object, const ReadOptions& options) {
    // The resolver and the score markers reach into the database; a failure there makes the
    // document unreadable, it does not unwind through the caller's loading loop.
    try {
        return readJsonFields(object, options);
    } catch (const std::exception& e) {
        log::write(log::Error, "Cannot read tagging document: {}", e.what());
        return makeError(e.what());
    }
}

JsonResult TaggingData::readJsonFields(const ojson::Object& object, const ReadOptions& options) {
    static const exporter3::NullUuidResolver kNoResolver;
    const exporter3::UuidResolver& resolver = options.resolver ? *options.resolver : kNoResolver;
    // Negative versions count as newer (the stored number is unsigned); a version beyond 32 bits
    // is refused too rather than wrapped onto an old one.
    i64 storedVersion = 0;
    if (const ojson::Number* number = object.tryGetNumber("version")) storedVersion = number->toInt64();
    if (storedVersion < 0 || storedVersion > kCurrentVersion)
        return makeError("The data was saved in a newer version. Please update your software.");
    const auto version = static_cast<u32>(storedVersion);
    const bool legacy = version < kCurrentVersion;

    if (!options.portable)
        if (const ojson::Number* match = object.tryGetNumber("match_id")) matchId = MatchID{match->toInt64()};
    readUuidMember(object, "media_uuid", mediaUuid);
    if (!options.portable && options.workspace) {
        if (auto ref = visual::PitchRef::fromJson(object))
            pitch = std::make_shared<const visual::PitchRef>(std::move(*ref));
    }
    if (const ojson::Array* order = object.tryGetArray("tag_order")) {
        tagOrder.clear();
        for (const ojson::ValuePtr& element : order->payload()) {
            if (!legacy) {
                Uuid tag;
                if (readUuidText(*element, false, tag)) tagOrder.push_back(tag);
            } else if (const ojson::Number* number = element->asNumber()) {
                if (auto tag = resolveLegacy<entity_id_index::Tag, TagID>(resolver, number->toInt64()))
                    tagOrder.push_back(*tag);
            }
        }
    }
    if (const ojson::Array* array = object.tryGetArray("comments")) {
        comments.clear();
        readComments(*array, legacy, comments);
    }
    if (const ojson::Object* view = object.tryGetObject("stream_view")) {
        if (const ojson::String* mode = view->tryGetString("view_mode"))
            if (auto known = streamViewModeFromName(mode->payload())) viewMode = *known;
    }
    if (const ojson::Array* streams = object.tryGetArray("attached_streams")) {
        for (const ojson::ValuePtr& element : streams->payload()) {
            const ojson::Object* stream = element->asObject();
            AttachedStream read;
            if (stream && read.fromJson(*stream, version <= 1)) attachedStreams.push_back(std::move(read));
        }
    }
    if (const ojson::Object* cut = object.tryGetObject("autocut_data")) autocut.fromJson(*cut);

    const ojson::Array* rows = object.tryGetArray("rows");
    if (!rows) return invalidJson();
    entities.clear();
    const EntityReadContext context{version, resolver, options.workspace, comments};
    for (const ojson::ValuePtr& element : rows->payload()) {
        const ojson::Object* row = element->asObject();
        if (!row) continue;
        Uuid tag;
        if (!legacy) {
            if (!readUuidMember(*row, "tag_uuid", tag)) return invalidJson();
        } else {
            const ojson::Number* tagId = row->tryGetNumber("tag_id");
            if (!tagId) return invalidJson();
            auto found = resolveLegacy<entity_id_index::Tag, TagID>(resolver, tagId->toInt64());
            if (!found) continue;
            tag = *found;
        }
        const ojson::Array* list = row->tryGetArray("entities");
        if (!list) return invalidJson();
        for (const ojson::ValuePtr& item : list->payload()) {
            const ojson::Object* entityObject = item->asObject();
            if (!entityObject) return invalidJson();
            TagEntity entity;
            entity.tag = tag;
            if (readEntity(*entityObject, context, entity)) addEntity(std::move(entity));
        }
    }
    return {};
}

Expected<TaggingData> TaggingData::fromJsonObject(const ojson::Object& object, const ReadOptions& options) {
    TaggingData document;
    if (auto read = document.readJson(object, options); !read) return std::unexpected(read.error());
    return document;
}

JsonResult TaggingData::toJSON(ojson::Object& object) const {
    if (uuid.isNull()) return makeError("UUID not set");
    object.setString("uuid", uuid.toString());
    WriteOptions options;
    options.portable = true;
    object.merge(std::move(*writeJson(options)));
    return {};
}

JsonResult TaggingData::fromJSON(const ojson::Object& object) {
    if (auto read = EntityData::fromJSON(object); !read) return read;
    static const exporter3::NullUuidResolver kNoResolver;
    ReadOptions options;
    options.portable = true;
    options.resolver = &kNoResolver;
    return readJson(object, options);
}

}  // namespace db
