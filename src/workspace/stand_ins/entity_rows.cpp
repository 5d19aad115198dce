#include "workspace/stand_ins/entity_rows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/co/coro.h"
#include "workspace/sql.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/workspace.h"

namespace workspace {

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

}  // namespace workspace
