#include "workspace/stand_ins/entity_rows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/co/coro.h"
#include "util/error.h"
#include "util/json/json.h"
#include "util/uniqdata.h"
#include "workspace/media_rows.h"
#include "workspace/sql.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/workspace.h"

namespace workspace {

std::vector<ShortcutRow> shortcutList(Workspace& workspace) {
    workspace.assertThread();
    std::vector<ShortcutRow> rows;
    SQLite::Statement statement(workspace.database(), "SELECT id, uuid FROM shortcuts");
    while (statement.executeStep()) rows.push_back({ShortcutID{statement.getColumn(0).getInt64()}, readUuidColumn(statement, 1)});
    return rows;
}

std::vector<EntityId> shortcutOwnerTables(Workspace& workspace, const Uuid& uuid) {
    workspace.assertThread();
    std::vector<EntityId> owners;
    struct Table {
        const char* sql;
        std::size_t alternative;
    };
    static constexpr Table kTables[] = {
        {"SELECT id FROM tags WHERE shortcut_uuid=?", entity_id_index::Tag},
        {"SELECT id FROM labels WHERE shortcut_uuid=?", entity_id_index::Label},
        {"SELECT id FROM tag_groups WHERE shortcut_uuid=?", entity_id_index::TagGroup},
        {"SELECT id FROM players WHERE shortcut_uuid=?", entity_id_index::Player},
        {"SELECT id FROM teams WHERE shortcut_uuid=?", entity_id_index::Team},
    };
    for (const Table& table : kTables) {
        SQLite::Statement statement(workspace.database(), table.sql);
        bindUuid(statement, 1, uuid);
        while (statement.executeStep()) {
            const long id = statement.getColumn(0).getInt64();
            switch (table.alternative) {
                case entity_id_index::Tag: owners.emplace_back(std::in_place_index<entity_id_index::Tag>, id); break;
                case entity_id_index::Label: owners.emplace_back(std::in_place_index<entity_id_index::Label>, id); break;
                case entity_id_index::TagGroup: owners.emplace_back(std::in_place_index<entity_id_index::TagGroup>, id); break;
                case entity_id_index::Player: owners.emplace_back(std::in_place_index<entity_id_index::Player>, id); break;
                default: owners.emplace_back(std::in_place_index<entity_id_index::Team>, id); break;
            }
        }
    }
    return owners;
}

void thumbnailRemove(Workspace& workspace, MediaID id) {
    SQLite::Statement statement(workspace.database(), "DELETE FROM media_thumbs WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    statement.exec();
}

void mediaMetadataRemoveAll(Workspace& workspace, MediaID id) {
    SQLite::Statement statement(workspace.database(), "DELETE FROM media_metadata WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    statement.exec();
}

Optional<i64> staticDrawingImageIdOfMedia(Workspace& workspace, MediaID id) {
    uniqdata<unsigned char> data;
    if (!mediaGetData(workspace, id, data)) return {};
    ojson::ValuePtr document = ojson::parse(reinterpret_cast<const char*>(data.data()), data.size());
    const ojson::Object* object = document ? document->asObject() : nullptr;
    if (!object) return {};
    const ojson::Number* imageId = object->tryGetNumber("image_id");
    if (!imageId) return {};
    return imageId->toInt64();
}

void staticDrawingImageRemove(Workspace& workspace, i64 imageId) {
    SQLite::Statement statement(workspace.database(),
                                "DELETE FROM static_drawing_images WHERE static_drawing_images.id=?");
    statement.bind(1, static_cast<int64_t>(imageId));
    statement.exec();
}

void objectStateSave(Workspace& workspace, std::string_view stateType, std::string_view objectType,
                     std::string_view name, std::string_view data) {
    workspace.assertThread();
    SQLite::Statement update(workspace.database(),
                             "UPDATE object_states SET data=? WHERE state_type=? AND object_type=? AND name=?");
    update.bind(1, data.data(), static_cast<int>(data.size()));
    update.bind(2, std::string(stateType));
    update.bind(3, std::string(objectType));
    update.bind(4, std::string(name));
    if (update.exec() > 0) return;
    SQLite::Statement insert(workspace.database(),
                             "INSERT INTO object_states (state_type, object_type, name, data) VALUES (?,?,?,?)");
    insert.bind(1, std::string(stateType));
    insert.bind(2, std::string(objectType));
    insert.bind(3, std::string(name));
    insert.bind(4, data.data(), static_cast<int>(data.size()));
    insert.exec();
}

std::vector<AnalysisTaskRow> analysisTaskRows(Workspace& workspace) {
    workspace.assertThread();
    std::vector<AnalysisTaskRow> rows;
    SQLite::Statement statement(workspace.database(), "SELECT uuid, target_media_id, strip_uuid FROM analysis_tasks");
    while (statement.executeStep()) {
        SQLite::Column uuid = statement.getColumn(0);
        if (uuid.getBytes() != 16) throwRuntimeError("Invalid UUID size in analysis_tasks table");
        AnalysisTaskRow row{Uuid::fromBytes(uuid.getBlob()), MediaID{statement.getColumn(1).getInt64()}, {}};
        SQLite::Column strip = statement.getColumn(2);
        if (!strip.isNull()) {
            if (strip.getBytes() != 16) throwRuntimeError("Invalid strip UUID size in analysis_tasks table");
            row.stripUuid.emplace(Uuid::fromBytes(strip.getBlob()));
        }
        rows.push_back(row);
    }
    return rows;
}

co::Task<bool> isMediaStreaming(Workspace& workspace, MediaID id) {
    for (const Shared<StreamingVideo>& stream : workspace.streamingVideos()) {
        if (stream && stream->mediaId() == id) co_return true;
    }
    co_return false;
}

}  // namespace workspace
