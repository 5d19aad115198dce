#include <algorithm>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/timestamp.h"
#include "workspace/media/directory.h"
#include "workspace/media/media.h"
#include "workspace/media_rows.h"
#include "workspace/sql.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace workspace {

MediaID mediaCreateRow(Workspace& workspace, media::Type type) {
    workspace.assertThread();
    SQLite::Database& db = workspace.database();
    SQLite::Statement statement(db, "INSERT INTO media (type) VALUES (?)");
    statement.bind(1, std::string(media::typeName(type)));
    statement.exec();
    return MediaID{db.getLastInsertRowid()};
}

void mediaUpdateRow(Workspace& workspace, const MediaDescription& description) {
    workspace.assertThread();
    AtomicScope scope(workspace);
    {
        SQLite::Statement statement(workspace.database(),
                                    "UPDATE media SET uuid=?,name=?,type=?,dir_id=?,depends=?,m_file_type=? WHERE id=?");
        bindUuid(statement, 1, description.uuid.uuid);
        statement.bind(2, description.name);
        statement.bind(3, std::string(media::typeName(description.type)));
        statement.bind(4, static_cast<int64_t>(description.dir_id.value_or(0)));
        // An empty list leaves the parameter unbound: NULL, never an empty text.
        if (!description.depends.empty()) statement.bind(5, joinDependsText(description.depends));
        if (description.m_file_type) statement.bind(6, std::string(media::fileTypeName(*description.m_file_type)));
        statement.bind(7, static_cast<int64_t>(description.id.value));
        statement.exec();
    }
    mediaTrashSync(workspace, description.id, description.dir_id);
    scope.release();
}

bool mediaRename(Workspace& workspace, MediaID id, std::string_view name) {
    workspace.assertThread();
    for (LoadedMedia& entry : workspace.loadedMedias()) {
        if (entry.media && entry.media->id() == id) {
            entry.media->setName(name);
            break;
        }
    }
    SQLite::Statement statement(workspace.database(), "UPDATE media SET name=? WHERE id=?");
    statement.bind(1, std::string(name));
    statement.bind(2, static_cast<int64_t>(id.value));
    statement.exec();
    return true;
}

bool mediaSetDirectory(Workspace& workspace, MediaID id, i64 directoryId) {
    workspace.assertThread();
    AtomicScope scope(workspace);
    int changed = 0;
    {
        SQLite::Statement statement(workspace.database(), "UPDATE media SET dir_id=? WHERE media.id=?");
        statement.bind(1, static_cast<int64_t>(directoryId));
        statement.bind(2, static_cast<int64_t>(id.value));
        changed = statement.exec();
    }
    if (changed != 0) {
        media::Directory* trash = workspace.findTrashDirectory();
        if (trash && trash->id() == directoryId) mediaTrashAdd(workspace, id);
        else mediaTrashRemove(workspace, id);
    }
    scope.release();
    Shared<media::Directory> directory = workspace.findDirectory(directoryId);
    for (LoadedMedia& entry : workspace.loadedMedias()) {
        if (entry.media && entry.media->id() == id) {
            entry.media->setDirectory(directory);
            break;
        }
    }
    return changed > 0;
}

void mediaTrashAdd(Workspace& workspace, MediaID id) {
    workspace.assertThread();
    {
        SQLite::Statement count(workspace.database(), "SELECT count(*) FROM media_trashcan WHERE media_id=?");
        count.bind(1, static_cast<int64_t>(id.value));
        if (count.executeStep() && count.getColumn(0).getInt64() != 0) return;
    }
    SQLite::Statement insert(workspace.database(), "INSERT INTO media_trashcan(media_id, created_at) VALUES (?, ?)");
    insert.bind(1, static_cast<int64_t>(id.value));
    insert.bind(2, formatTimestampUtc(workspace.now()));
    insert.exec();
}

void mediaTrashRemove(Workspace& workspace, MediaID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "DELETE FROM media_trashcan WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    statement.exec();
}

void mediaTrashSync(Workspace& workspace, MediaID id, Optional<i64> directoryId) {
    media::Directory* trash = directoryId ? workspace.findTrashDirectory() : nullptr;
    if (trash && trash->id() == *directoryId) mediaTrashAdd(workspace, id);
    else mediaTrashRemove(workspace, id);
}

void mediaRegisterNew(Workspace& workspace, const Shared<media::Media>& media, const Optional<MediaUuid>& uuid) {
    workspace.assertThread();
    if (uuid) media->connectCloud(*uuid);
    else media->setUuid(MediaUuid(Uuid::random()));
    workspace.loadedMedias().push_back(LoadedMedia{media, 0});
    media->markDirty();
    workspace.mediaAdded.emit(media);
}

void mediaUnregister(Workspace& workspace, MediaID id) {
    std::vector<LoadedMedia>& list = workspace.loadedMedias();
    auto it = std::find_if(list.begin(), list.end(), [&](const LoadedMedia& e) { return e.media && e.media->id() == id; });
    if (it != list.end()) list.erase(it);
}

}  // namespace workspace
