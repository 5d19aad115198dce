#include "workspace/media_metadata.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/json/json.h"
#include "util/log.h"
#include "workspace/media_rows.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

constexpr std::string_view kAltStreamsType = "alt_streams";

}  // namespace

std::vector<MediaMetadataRow> mediaMetadataGet(Workspace& workspace, MediaID media, std::string_view type) {
    workspace.assertThread();
    std::vector<MediaMetadataRow> rows;
    SQLite::Statement statement(workspace.database(), "SELECT id, value FROM media_metadata WHERE media_id=? AND type=?");
    statement.bind(1, static_cast<int64_t>(media.value));
    statement.bind(2, std::string(type));
    while (statement.executeStep()) {
        SQLite::Column value = statement.getColumn(1);
        rows.push_back({statement.getColumn(0).getInt64(),
                        std::string(static_cast<const char*>(value.getBlob()), static_cast<std::size_t>(value.getBytes()))});
    }
    return rows;
}

i64 mediaMetadataInsert(Workspace& workspace, MediaID media, std::string_view type, std::string_view value) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "INSERT INTO media_metadata(media_id, type, value) VALUES (?,?,?)");
    statement.bind(1, static_cast<int64_t>(media.value));
    statement.bind(2, std::string(type));
    statement.bind(3, std::string(value));
    statement.exec();
    return static_cast<i64>(workspace.database().getLastInsertRowid());
}

void mediaMetadataRemove(Workspace& workspace, MediaID media, std::string_view type) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "DELETE FROM media_metadata WHERE media_id=? AND type=?");
    statement.bind(1, static_cast<int64_t>(media.value));
    statement.bind(2, std::string(type));
    statement.exec();
}

void mediaMetadataRemoveAll(Workspace& workspace, MediaID media) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "DELETE FROM media_metadata WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(media.value));
    statement.exec();
}

bool mediaMetadataRemoveById(Workspace& workspace, i64 id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "DELETE FROM media_metadata WHERE id=?");
    statement.bind(1, static_cast<int64_t>(id));
    return statement.exec() > 0;
}

void mediaAltStreamsSet(Workspace& workspace, MediaID media, const AltStreams& streams) {
    workspace.assertThread();
    ojson::Object document;
    streams.toJSON(document);
    const std::string text = document.write(false, 0);
    // Remove and insert as one: a failed insert must not leave the media without its document.
    AtomicScope scope(workspace);
    mediaMetadataRemove(workspace, media, kAltStreamsType);
    mediaMetadataInsert(workspace, media, kAltStreamsType, text);
    scope.release();
}

Optional<AltStreams> mediaAltStreamsGet(Workspace& workspace, MediaID media) {
    workspace.assertThread();
    Expected<MediaUuid, db::LookupError> uuid = mediaUuidFromId(workspace, media);
    if (!uuid) return {};
    std::vector<MediaMetadataRow> rows = mediaMetadataGet(workspace, media, kAltStreamsType);
    if (rows.empty()) return {};
    ojson::ValuePtr parsed = ojson::parse(rows.front().value);
    const ojson::Object* object = parsed ? parsed->asObject() : nullptr;
    if (!object) return {};
    AltStreams streams(uuid->uuid);
    try {
        if (!streams.fromJSON(*object)) return {};
    } catch (const std::exception& e) {
        // A stored document is outside input: whatever it holds, the caller gets no document.
        log::write(log::Warn, "Ignoring unreadable alt_streams of media {}: {}", media.value, e.what());
        return {};
    }
    return streams;
}

}  // namespace workspace

void AltStreams::toJSON(ojson::Object& object) const {
    object.setUInt32("version", 2);
    if (!streams.empty()) {
        ojson::Array& array = object.putArray("streams");
        for (const AltStream& stream : streams) {
            ojson::Object& element = array.addObject();
            element.setString("uuid", stream.uuid.toString());
            element.setString("name", stream.name);
            element.setFloat("time_shift", stream.timeShift);
        }
    }
    if (belongsTo) object.setString("belongs_to", belongsTo->toString());
}

bool AltStreams::fromJSON(const ojson::Object& object) {
    resolved_.reset();
    streams.clear();
    const ojson::Number* version = object.tryGetNumber("version");
    if (!version) return false;
    const bool legacy = static_cast<u64>(version->toInt64()) <= 1;
    auto parseUuid = [legacy](std::string_view text, Uuid& target) {
        return legacy ? Uuid::parseLegacy(text, target) : Uuid::parse(text, target);
    };
    if (const ojson::String* owner = object.tryGetString("belongs_to")) {
        Uuid uuid;
        if (parseUuid(owner->payload(), uuid)) belongsTo = uuid;
    }
    if (const ojson::Array* array = object.tryGetArray("streams")) {
        for (const ojson::ValuePtr& value : array->payload()) {
            const ojson::Object* element = value ? value->asObject() : nullptr;
            if (!element) continue;
            const ojson::String* uuidText = element->tryGetString("uuid");
            const ojson::String* name = element->tryGetString("name");
            const ojson::Number* shift = element->tryGetNumber("time_shift");
            if (!uuidText || !name || !shift) continue;
            AltStream stream;
            if (!parseUuid(uuidText->payload(), stream.uuid)) continue;
            stream.name = name->payload();
            stream.timeShift = static_cast<float>(shift->toDouble());
            streams.push_back(std::move(stream));
        }
    }
    return true;
}

const std::vector<AltStream>& AltStreams::allStreams(Workspace& workspace, bool includeMain) {
    if (resolved_) return *resolved_;
    std::vector<AltStream> all = streams;
    if (includeMain && belongsTo) {
        Expected<MediaID, db::LookupError> mainId = workspace::mediaIdFromUuid(workspace, MediaUuid(*belongsTo));
        Optional<AltStreams> main = mainId ? workspace::mediaAltStreamsGet(workspace, *mainId) : Optional<AltStreams>();
        if (main) {
            const std::vector<AltStream>& mainStreams = main->allStreams(workspace, false);
            float offset = 0;
            for (const AltStream& stream : mainStreams) {
                if (stream.uuid == mediaUuid) {
                    offset = -stream.timeShift;
                    break;
                }
            }
            for (AltStream stream : mainStreams) {
                stream.timeShift += offset;
                all.push_back(std::move(stream));
            }
        }
    }
    resolved_ = std::move(all);
    return *resolved_;
}
