#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <boost/system/system_error.hpp>
#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/log.h"
#include "util/str/timestamp_ns.h"
#include "workspace/media_remove.h"
#include "workspace/soft_assertions.h"
#include "workspace/workspace.h"

namespace workspace {

co::Task<void> mediaTrashRemoveOld(Workspace& workspace) {
    struct TrashRow {
        MediaID id;
        std::string createdAt;
    };
    std::vector<TrashRow> rows;
    {
        SQLite::Statement statement(workspace.database(), "SELECT * FROM media_trashcan");
        while (statement.executeStep())
            rows.push_back({MediaID{statement.getColumn("media_id").getInt64()}, statement.getColumn("created_at").getString()});
    }
    const i64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(workspace.now().time_since_epoch()).count();
    for (const TrashRow& row : rows) {
        i64 createdAt = 0;
        try {
            createdAt = parseTimestampNs(row.createdAt);
        } catch (const std::exception& e) {
            workspace.softAssertions().report(fmt::format("trashed media {}: {}", row.id, e.what()));
            continue;
        }
        if (now - createdAt < kTrashRetentionNs) continue;
        log::write(log::Info, "Auto-removing trashed media with ID {}", row.id);
        try {
            AsyncResult<> removed = co_await mediaRemove(workspace, row.id);
            if (!removed) log::write(log::Error, "{}", removed.errorText());
        } catch (const boost::system::system_error&) {
            throw;  // a cancellation of the opening is not a fault of this row
        } catch (const std::exception& e) {
            workspace.softAssertions().report(fmt::format("trashed media {} cannot be removed: {}", row.id, e.what()));
        }
    }
}

}  // namespace workspace
