#include "workspace/stand_ins/entity_rows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/co/coro.h"
#include "workspace/sql.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/workspace.h"

namespace workspace {

void thumbnailRemove(Workspace& workspace, MediaID id) {
    SQLite::Statement statement(workspace.database(), "DELETE FROM media_thumbs WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    statement.exec();
}

}  // namespace workspace
