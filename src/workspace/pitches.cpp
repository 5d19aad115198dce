#include "workspace/pitches.h"

#include <cstring>
#include <exception>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/json/json.h"
#include "util/log.h"
#include "visual/pitch/pitch.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace {

// The column's bytes as text; NULL gives the empty text.
std::string pitchColumnText(const SQLite::Column& column) {
    const auto size = static_cast<std::size_t>(column.getBytes());
    if (size == 0) return {};
    return std::string(static_cast<const char*>(column.getBlob()), size);
}

}  // namespace

namespace workspace {

std::vector<PitchListEntry> pitchList(Workspace& workspace) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id, name FROM pitches ORDER BY name");
    std::vector<PitchListEntry> list;
    while (statement.executeStep()) {
        list.push_back({statement.getColumn(0).getInt64(), pitchColumnText(statement.getColumn(1))});
    }
    return list;
}

bool pitchLoad(Workspace& workspace, i64 id, uniqdata<unsigned char>& data, std::string& name) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT data, name FROM pitches WHERE id=?");
    statement.bind(1, static_cast<int64_t>(id));
    if (!statement.executeStep()) return false;
    const SQLite::Column blob = statement.getColumn(0);
    const auto size = static_cast<std::size_t>(blob.getBytes());
    if (data.size() != size) data = uniqdata<unsigned char>::allocate(size);
    if (size) std::memcpy(data.data(), blob.getBlob(), size);
    name = pitchColumnText(statement.getColumn(1));
    if (name.empty()) name = "<unnamed>";
    return true;
}

void pitchSave(Workspace& workspace, const visual::Pitch& pitch, Optional<i64>& id) {
    workspace.assertThread();
    ojson::Object document;
    visual::Pitch::toJson(pitch, document, false);
    const std::string text = document.write(false);

    AtomicScope scope(workspace);
    Optional<i64> rowId = id;
    if (!rowId) {
        workspace.database().exec("INSERT INTO pitches(name, data) VALUES (NULL, NULL)");
        rowId = workspace.database().getLastInsertRowid();
    }
    SQLite::Statement update(workspace.database(), "UPDATE pitches SET name=?, data=? WHERE id=?");
    update.bind(1, pitch.name);
    update.bind(2, text);
    update.bind(3, static_cast<int64_t>(*rowId));
    update.exec();
    scope.release();
    // The caller learns the id only once the row is complete.
    id = rowId;
}

bool pitchRemove(Workspace& workspace, i64 id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "DELETE FROM pitches WHERE id=?");
    statement.bind(1, static_cast<int64_t>(id));
    return statement.exec() > 0;
}

}  // namespace workspace

std::vector<visual::PitchStoreRow> Workspace::pitchRows() {
    std::vector<visual::PitchStoreRow> rows;
    try {
        for (PitchListEntry& entry : workspace::pitchList(*this)) rows.push_back({entry.id, std::move(entry.name)});
    } catch (const std::exception& error) {
        log::write(log::Warn, "The workspace's pitches cannot be listed: {}", error.what());
    }
    return rows;
}

bool Workspace::pitchDocument(i64 id, std::string& bytes) {
    try {
        uniqdata<unsigned char> data;
        std::string name;
        if (!workspace::pitchLoad(*this, id, data, name)) return false;
        bytes.assign(reinterpret_cast<const char*>(data.data()), data.size());
        return true;
    } catch (const std::exception& error) {
        log::write(log::Warn, "The pitch {} cannot be read: {}", id, error.what());
        return false;
    }
}
