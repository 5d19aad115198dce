#include <unordered_set>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/log.h"
#include "util/ticks.h"
#include "workspace/directory_tree.h"
#include "workspace/entity_cleanup.h"
#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/sql.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace {

constexpr std::string_view kLostDirectoryName = "__LOST_DIR__";

void collectDirectoryIds(const media::Directory& directory, std::unordered_set<i64>& out) {
    out.insert(directory.id());
    for (std::size_t i = 0; i < directory.childCount(); ++i) collectDirectoryIds(*directory.child(i), out);
}

// Shortcuts that no tag, label, tag group, player or team refers to.
std::vector<Uuid> orphanedShortcutUuids(Workspace& workspace) {
    SQLite::Statement statement(workspace.database(),
                                "SELECT uuid FROM shortcuts AS s WHERE "
                                "NOT EXISTS (SELECT 1 FROM tags WHERE shortcut_uuid = s.uuid) AND "
                                "NOT EXISTS (SELECT 1 FROM labels WHERE shortcut_uuid = s.uuid) AND "
                                "NOT EXISTS (SELECT 1 FROM tag_groups WHERE shortcut_uuid = s.uuid) AND "
                                "NOT EXISTS (SELECT 1 FROM players WHERE shortcut_uuid = s.uuid) AND "
                                "NOT EXISTS (SELECT 1 FROM teams WHERE shortcut_uuid = s.uuid)");
    std::vector<Uuid> uuids;
    while (statement.executeStep()) {
        if (Optional<Uuid> uuid = readUuidColumn(statement, 0)) uuids.push_back(*uuid);
    }
    return uuids;
}

}  // namespace

co::Task<void> Workspace::checkDatabase() {
    log::write(log::Debug, "Checking database...");
    const u64 start = getTicksMs();
    u32 issues = co_await checkDatabaseOrphanedMedias();

    issues += static_cast<u32>(
        database().exec("UPDATE taggings SET name=\"No name\" WHERE name IS NULL AND media_id IS NULL"));
    issues += static_cast<u32>(database().exec("UPDATE media SET m_file_type=\"video\" WHERE m_file_type=\"not_found\""));

    for (const Uuid& uuid : orphanedShortcutUuids(*this)) {
        if (workspace::shortcutRemove(*this, uuid)) ++issues;
    }

    const std::string took = fmt::format("Took {}ms", getTicksMs() - start);
    if (issues != 0) log::write(log::Debug, "Database check: {} issue(s) fixed, {}", issues, took);
    else log::write(log::Debug, "Database check: clean, {}", took);
}

co::Task<unsigned int> Workspace::checkDatabaseOrphanedMedias() {
    unsigned int count = 0;
    if (!rootDirectory_) co_return 0;
    std::unordered_set<i64> directories;
    collectDirectoryIds(*rootDirectory_, directories);

    // Only the id and the directory matter here: a row whose other columns are damaged is still
    // checked and never stops the check.
    struct Row {
        MediaID id;
        Optional<i64> dirId;
    };
    std::vector<Row> rows;
    {
        SQLite::Statement statement(database(), "SELECT id, dir_id FROM media");
        while (statement.executeStep()) {
            Row row{MediaID{statement.getColumn(0).getInt64()}, {}};
            if (SQLite::Column dir = statement.getColumn(1); dir.isInteger()) row.dirId.emplace(dir.getInt64());
            rows.push_back(row);
        }
    }

    Shared<media::Directory> lost;
    for (const Row& row : rows) {
        if (row.dirId && directories.contains(*row.dirId)) continue;
        // A row without a directory (a creation interrupted before its first save) is moved like
        // one whose directory is gone: its taggings may hold work, so nothing is deleted.
        ++count;
        if (!lost) {
            lost = rootDirectory_->findChildByName(kLostDirectoryName);
            if (!lost) {
                lost = rootDirectory_->addChild();
                lost->setName(kLostDirectoryName);
                markDirectoryTreeDirty();
                workspace::saveDirectoryTree(*this);
                directories.insert(lost->id());
            }
        }
        workspace::AtomicScope scope(*this);
        SQLite::Statement update(database(), "UPDATE media SET dir_id=? WHERE id=?");
        update.bind(1, static_cast<int64_t>(lost->id()));
        update.bind(2, static_cast<int64_t>(row.id.value));
        update.exec();
        workspace::mediaTrashSync(*this, row.id, lost->id());
        scope.release();
    }
    co_return count;
}
