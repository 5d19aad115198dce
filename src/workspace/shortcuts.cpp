#include "workspace/shortcuts.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "program/keybindings/key_stroke.h"
#include "util/json/json.h"
#include "workspace/entity_cleanup.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/row_read.h"
#include "workspace/sql.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace {

void readShortcutRow(SQLite::Statement& statement, db::ShortcutData& shortcut) {
    if (Optional<i64> id = workspace::readIntegerColumn(statement, "id")) shortcut.id = ShortcutID{*id};
    if (Optional<Uuid> uuid = readUuidColumn(statement, "uuid")) shortcut.uuid = *uuid;
    shortcut.type = statement.getColumn(statement.getColumnIndex("type")).getString();
    shortcut.shortcut = statement.getColumn(statement.getColumnIndex("shortcut")).getString();
    shortcut.mod_ctrl = statement.getColumn(statement.getColumnIndex("mod_ctrl")).getInt64() != 0;
    shortcut.mod_shift = statement.getColumn(statement.getColumnIndex("mod_shift")).getInt64() != 0;
    shortcut.mod_alt = statement.getColumn(statement.getColumnIndex("mod_alt")).getInt64() != 0;
}

std::string shortcutStrokeText(const db::ShortcutData& shortcut) {
    return KeyStroke::of(getKeyCode(shortcut.shortcut), shortcut.mod_ctrl, shortcut.mod_shift, shortcut.mod_alt)
        .toText();
}

const char* shortcutOwnerIdsQuery(workspace::ShortcutOwnerTable table) {
    using workspace::ShortcutOwnerTable;
    switch (table) {
    case ShortcutOwnerTable::tags: return "SELECT id FROM tags WHERE shortcut_uuid = ? ORDER BY id";
    case ShortcutOwnerTable::labels: return "SELECT id FROM labels WHERE shortcut_uuid = ? ORDER BY id";
    case ShortcutOwnerTable::tag_groups: return "SELECT id FROM tag_groups WHERE shortcut_uuid = ? ORDER BY id";
    case ShortcutOwnerTable::players: return "SELECT id FROM players WHERE shortcut_uuid = ? ORDER BY id";
    case ShortcutOwnerTable::teams: return "SELECT id FROM teams WHERE shortcut_uuid = ? ORDER BY id";
    }
    return nullptr;
}

const char* shortcutOfOwnerQuery(exporter3::EntityKind kind) {
    using exporter3::EntityKind;
    switch (kind) {
    case EntityKind::Kit:
    case EntityKind::TagGroup: return "SELECT shortcut_uuid FROM tag_groups WHERE id=?";
    case EntityKind::Label: return "SELECT shortcut_uuid FROM labels WHERE id=?";
    case EntityKind::Player: return "SELECT shortcut_uuid FROM players WHERE id=?";
    case EntityKind::Tag: return "SELECT shortcut_uuid FROM tags WHERE id=?";
    case EntityKind::Team: return "SELECT shortcut_uuid FROM teams WHERE id=?";
    default: return nullptr;
    }
}

// The shortcut uuid of a record read by `get`, or nil when there is no row.
template <class Record, class Id, class Get>
Uuid shortcutOfRecord(Workspace& workspace, Id id, Get get) {
    Record record;
    return get(workspace, id, record) ? record.shortcut_uuid : Uuid{};
}

long entityRowId(const EntityId& id) {
    return std::visit([](const auto& typed) { return static_cast<long>(typed.value); }, id);
}

}  // namespace

namespace db {

std::string ShortcutData::text() const {
    if (getKeyCode(shortcut) == 0) return {};
    return shortcutStrokeText(*this);
}

exporter3::AddResult ShortcutData::collectDependencies(exporter3::DependencyList&) const {
    return exporter3::AddResult::added;
}

JsonResult ShortcutData::toJSON(ojson::Object& object) const {
    if (JsonResult common = EntityData::toJSON(object); !common) return common;
    object.setString("name", name);
    object.setString("shortcut", shortcut);
    object.setBoolean("mod_shift", mod_shift);
    object.setBoolean("mod_ctrl", mod_ctrl);
    object.setBoolean("mod_alt", mod_alt);
    object.setString("type", type);
    return {};
}

JsonResult ShortcutData::fromJSON(const ojson::Object& object) {
    if (JsonResult common = EntityData::fromJSON(object); !common) return common;
    if (JsonResult read = readRequiredString(object, "name", name); !read) return read;
    if (JsonResult read = readRequiredString(object, "shortcut", shortcut); !read) return read;
    if (JsonResult read = readRequiredBool(object, "mod_shift", mod_shift); !read) return read;
    if (JsonResult read = readRequiredBool(object, "mod_ctrl", mod_ctrl); !read) return read;
    if (JsonResult read = readRequiredBool(object, "mod_alt", mod_alt); !read) return read;
    return readRequiredString(object, "type", type);
}

}  // namespace db

Optional<std::string_view> shortcutOwnerType(exporter3::EntityKind kind) {
    using exporter3::EntityKind;
    switch (kind) {
    case EntityKind::Label: return std::string_view("label");
    case EntityKind::Player: return std::string_view("player");
    case EntityKind::TagGroup: return std::string_view("tag_group");
    case EntityKind::Tag: return std::string_view("tag");
    case EntityKind::Team: return std::string_view("team");
    default: return {};
    }
}

namespace workspace {

std::vector<ShortcutID> shortcutListIds(Workspace& workspace) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id FROM shortcuts ORDER BY id");
    std::vector<ShortcutID> ids;
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

std::vector<db::ShortcutData> shortcutListAll(Workspace& workspace) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM shortcuts");
    std::vector<db::ShortcutData> shortcuts;
    while (statement.executeStep()) readShortcutRow(statement, shortcuts.emplace_back());
    return shortcuts;
}

Expected<Uuid, db::LookupError> shortcutUuidFromId(Workspace& workspace, ShortcutID id) {
    SQLite::Statement statement(workspace.database(), "SELECT uuid FROM shortcuts WHERE id = ?");
    return lookupRowUuid(statement, id.value);
}

bool shortcutGet(Workspace& workspace, ShortcutID id, db::ShortcutData& shortcut) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM shortcuts WHERE id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return false;
    readShortcutRow(statement, shortcut);
    return true;
}

bool shortcutGetByUuid(Workspace& workspace, const Uuid& uuid, db::ShortcutData& shortcut) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM shortcuts WHERE uuid=?");
    bindUuid(statement, 1, uuid);
    if (!statement.executeStep()) return false;
    readShortcutRow(statement, shortcut);
    return true;
}

bool shortcutSave(Workspace& workspace, db::ShortcutData& shortcut) {
    workspace.assertThread();
    if (shortcut.type.empty() || shortcut.shortcut.empty()) return false;
    SQLite::Statement statement(workspace.database(),
                                "INSERT OR REPLACE INTO shortcuts(id, uuid, type, shortcut, mod_ctrl, mod_shift, "
                                "mod_alt)VALUES (?,?,?,?,?,?,?)");
    if (shortcut.id) statement.bind(1, static_cast<int64_t>(shortcut.id->value));
    if (shortcut.uuid.isNull()) shortcut.uuid = Uuid::random();
    bindUuid(statement, 2, shortcut.uuid);
    statement.bind(3, shortcut.type);
    statement.bind(4, shortcut.shortcut);
    statement.bind(5, shortcut.mod_ctrl ? 1 : 0);
    statement.bind(6, shortcut.mod_shift ? 1 : 0);
    statement.bind(7, shortcut.mod_alt ? 1 : 0);
    statement.exec();
    if (!shortcut.id) shortcut.id = ShortcutID{workspace.database().getLastInsertRowid()};
    // The editors treat a new and a rewritten shortcut alike.
    workspace.notifyEntityChange(workspace.shortcutsChanged, *shortcut.id, EntityChange::changed);
    return true;
}

std::vector<db::ShortcutData> shortcutFind(Workspace& workspace, std::string_view shortcut, std::string_view type,
                                           bool ctrl, bool shift, bool alt) {
    workspace.assertThread();
    if (shortcut.empty()) return {};
    SQLite::Statement statement(
        workspace.database(),
        "SELECT type, uuid, id FROM shortcuts WHERE shortcut=? AND mod_ctrl=? AND mod_shift=? AND mod_alt=?");
    statement.bind(1, std::string(shortcut));
    statement.bind(2, ctrl ? 1 : 0);
    statement.bind(3, shift ? 1 : 0);
    statement.bind(4, alt ? 1 : 0);
    std::vector<db::ShortcutData> found;
    while (statement.executeStep()) {
        std::string rowType = statement.getColumn(0).getString();
        if (!type.empty() && rowType != type) continue;
        db::ShortcutData& match = found.emplace_back();
        match.type = std::move(rowType);
        match.id = ShortcutID{statement.getColumn(2).getInt64()};
        if (Optional<Uuid> uuid = readUuidColumn(statement, 1)) match.uuid = *uuid;
        match.shortcut = std::string(shortcut);
        match.mod_ctrl = ctrl;
        match.mod_shift = shift;
        match.mod_alt = alt;
    }
    return found;
}

std::vector<i64> shortcutOwnerIds(Workspace& workspace, ShortcutOwnerTable table, const Uuid& uuid) {
    const char* sql = shortcutOwnerIdsQuery(table);
    if (!sql) return {};
    SQLite::Statement statement(workspace.database(), sql);
    bindUuid(statement, 1, uuid);
    std::vector<i64> ids;
    while (statement.executeStep()) ids.push_back(statement.getColumn(0).getInt64());
    return ids;
}

std::vector<EntityId> shortcutOwners(Workspace& workspace, const Uuid& uuid) {
    workspace.assertThread();
    std::vector<EntityId> owners;
    for (i64 id : shortcutOwnerIds(workspace, ShortcutOwnerTable::tags, uuid)) owners.emplace_back(TagID{id});
    for (i64 id : shortcutOwnerIds(workspace, ShortcutOwnerTable::labels, uuid)) owners.emplace_back(LabelID{id});
    // Kits are tag-group rows too; they are named as tag groups here.
    for (i64 id : shortcutOwnerIds(workspace, ShortcutOwnerTable::tag_groups, uuid)) {
        owners.emplace_back(std::in_place_index<entity_id_index::TagGroup>, id);
    }
    for (i64 id : shortcutOwnerIds(workspace, ShortcutOwnerTable::players, uuid)) owners.emplace_back(PlayerID{id});
    for (i64 id : shortcutOwnerIds(workspace, ShortcutOwnerTable::teams, uuid)) owners.emplace_back(TeamID{id});
    return owners;
}

Uuid shortcutUuidOfEntity(Workspace& workspace, const EntityId& owner) {
    using exporter3::EntityKind;
    const long id = entityRowId(owner);
    switch (entityIdKind(owner)) {
    case EntityKind::Kit:
    case EntityKind::TagGroup: return shortcutOfRecord<db::TagGroupData>(workspace, TagGroupID{id}, tagGroupGet);
    case EntityKind::Label: return shortcutOfRecord<db::LabelData>(workspace, LabelID{id}, labelGet);
    case EntityKind::Player: return shortcutOfRecord<db::PlayerData>(workspace, PlayerID{id}, playerGet);
    case EntityKind::Tag: return shortcutOfRecord<db::TagData>(workspace, TagID{id}, tagGet);
    case EntityKind::Team: return shortcutOfRecord<db::TeamData>(workspace, TeamID{id}, teamGet);
    default: return {};
    }
}

Optional<Uuid> shortcutUuidOfOwner(Workspace& workspace, const EntityId& owner) {
    const char* sql = shortcutOfOwnerQuery(entityIdKind(owner));
    if (!sql) return {};
    SQLite::Statement statement(workspace.database(), sql);
    statement.bind(1, static_cast<int64_t>(entityRowId(owner)));
    if (!statement.executeStep()) return {};
    return readUuidColumn(statement, 0);
}

std::string shortcutText(Workspace& workspace, ShortcutID id) {
    db::ShortcutData shortcut;
    if (!shortcutGet(workspace, id, shortcut)) return {};
    return shortcutStrokeText(shortcut);
}

std::string shortcutTextByUuid(Workspace& workspace, const Uuid& uuid) {
    const Expected<ShortcutID, db::LookupError> id = shortcutIdFromUuid(workspace, uuid);
    if (!id) return {};
    return shortcutText(workspace, *id);
}

}  // namespace workspace
