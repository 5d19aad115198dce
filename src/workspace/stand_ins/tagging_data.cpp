#include "workspace/stand_ins/tagging_data.h"

#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/json/json.h"
#include "util/log.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace workspace {

void taggingSave(Workspace& workspace, db::TaggingData& tagging) {
    workspace.assertThread();
    tagging.prune();
    if (tagging.uuid.isNull()) tagging.uuid = Uuid::random();
    const std::string data = tagging.writeJson({})->write();
    const Optional<MediaID> mediaId = tagging.resolveMediaId(workspace);
    SQLite::Database& db = workspace.database();
    SQLite::Statement statement(db, "INSERT OR REPLACE INTO taggings (id,media_id,name,data,uuid) VALUES(?,?,?,?,?)");
    if (tagging.id) statement.bind(1, static_cast<int64_t>(tagging.id->value));
    if (mediaId) statement.bind(2, static_cast<int64_t>(mediaId->value));
    statement.bind(3, tagging.name);
    statement.bind(4, data.data(), static_cast<int>(data.size()));
    bindUuid(statement, 5, tagging.uuid);
    statement.exec();
    const bool created = !tagging.id;
    if (created) tagging.id.emplace(db.getLastInsertRowid());
    workspace.taggingsChanged.emit(*tagging.id, created ? EntityChange::created : EntityChange::changed);
}

void taggingsRemoveByMedia(Workspace& workspace, MediaID id) {
    workspace.assertThread();
    log::write(log::Debug, "Removing tagging with media ID {}", id);
    std::vector<TaggingID> ids;
    {
        SQLite::Statement query(workspace.database(), "SELECT id FROM taggings WHERE media_id=?");
        query.bind(1, static_cast<int64_t>(id.value));
        while (query.executeStep()) ids.push_back(TaggingID{query.getColumn(0).getInt64()});
    }
    for (TaggingID tagging : ids) workspace.taggingsChanged.emit(tagging, EntityChange::removed);
    SQLite::Statement remove(workspace.database(), "DELETE FROM taggings WHERE media_id=?");
    remove.bind(1, static_cast<int64_t>(id.value));
    remove.exec();
}

}  // namespace workspace
