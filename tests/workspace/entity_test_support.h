#pragma once
// Helpers of the entity table tests: an opened workspace, statements on its own connection,
// uuids that are easy to tell apart and a recorder of change signals.

#include <string>
#include <utility>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include "util/signal.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace_test_support.h"

namespace ws_test {

// A uuid whose 16 bytes all hold `fill` (never nil for fill != 0).
inline Uuid filledUuid(u8 fill) {
    Uuid uuid;
    uuid.bytes.fill(fill);
    return uuid;
}

// The SQL literal of the uuid's bytes: x'0101...'.
inline std::string blobLiteral(const Uuid& uuid) {
    std::string text = "x'";
    for (u8 byte : uuid.bytes) text += fmt::format("{:02x}", byte);
    return text + "'";
}

// Records every emit of one change signal, in order.
template <class Id>
struct ChangeRecorder {
    std::vector<std::pair<Id, EntityChange>> seen;
    Func<void(const Id&, const EntityChange&)> onEmit;
    WatcherMaster scope;

    explicit ChangeRecorder(Signal<Id, EntityChange>& signal) {
        signal.subscribe(scope, [this](const Id& id, const EntityChange& change) {
            if (onEmit) onEmit(id, change);
            seen.emplace_back(id, change);
        });
    }
};

class EntityFixture : public WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    // Runs a statement on the workspace's own connection (no second writer to wait for).
    void exec(const std::string& sql) { ws->database().exec(sql); }

    // The single value of a one-row query on the workspace's connection, as text.
    std::string value(const std::string& sql) {
        SQLite::Statement statement(ws->database(), sql);
        if (!statement.executeStep()) return "<no row>";
        return statement.getColumn(0).isNull() ? "NULL" : statement.getColumn(0).getString();
    }

    Shared<Workspace> ws;
};

}  // namespace ws_test
