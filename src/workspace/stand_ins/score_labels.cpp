#include "workspace/stand_ins/score_labels.h"

#include <array>
#include <string_view>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace workspace {

Uuid scoreMarkerLabel(Workspace& workspace, ScoreMarker marker) {
    static constexpr std::array<std::string_view, 3> kNames = {"Smile", "Frown", "Heart"};
    const std::string name(kNames[static_cast<std::size_t>(marker)]);
    SQLite::Statement query(workspace.database(), "SELECT uuid FROM labels WHERE name = ? ORDER BY id");
    query.bind(1, name);
    while (query.executeStep()) {
        const Optional<Uuid> found = readUuidColumn(query, 0);
        if (found && found->isValid()) return *found;
    }
    const Uuid created = Uuid::random();
    SQLite::Statement insert(workspace.database(), "INSERT INTO labels (uuid,name,color) VALUES(?,?,?)");
    bindUuid(insert, 1, created);
    insert.bind(2, name);
    insert.bind(3, "1 1 1");
    insert.exec();
    return created;
}

}  // namespace workspace
