#include "workspace/entity_lookup.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "workspace/host.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

// Fixed statements per kind: no table name is ever built from outside text.
const char* nameQuery(exporter3::EntityKind kind) {
    using exporter3::EntityKind;
    switch (kind) {
    case EntityKind::CodingBoard: return "SELECT name FROM coding_boards WHERE uuid=? ORDER BY id LIMIT 1";
    case EntityKind::Label: return "SELECT name FROM labels WHERE uuid=? ORDER BY id LIMIT 1";
    case EntityKind::Player: return "SELECT name FROM players WHERE uuid=? ORDER BY id LIMIT 1";
    case EntityKind::Report: return "SELECT name FROM reports WHERE uuid=? ORDER BY id LIMIT 1";
    case EntityKind::Kit:
    case EntityKind::TagGroup: return "SELECT name FROM tag_groups WHERE uuid=? ORDER BY id LIMIT 1";
    case EntityKind::Tag: return "SELECT name FROM tags WHERE uuid=? ORDER BY id LIMIT 1";
    case EntityKind::Tagging: return "SELECT name FROM taggings WHERE uuid=? ORDER BY id LIMIT 1";
    case EntityKind::Team: return "SELECT name FROM teams WHERE uuid=? ORDER BY id LIMIT 1";
    default: return nullptr;
    }
}

}  // namespace

Optional<std::string> WorkspaceEntityLookup::entityName(const exporter3::EntityUuid& entity) {
    const char* sql = nameQuery(entity.kind());
    if (!sql || entity.uuid().isNull()) return {};
    SQLite::Statement query(workspace_.database(), sql);
    bindUuid(query, 1, entity.uuid());
    if (!query.executeStep()) return {};
    return query.getColumn(0).getString();
}

std::string WorkspaceEntityLookup::translate(std::string_view key) { return workspace_.host().translate(key); }

}  // namespace workspace
