#include "workspace/tag_groups.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/json/json.h"
#include "util/log.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/row_read.h"
#include "workspace/sql.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace {

// The schema version from which tag_groups.variant tells groups from kits.
constexpr i32 kTagGroupVariantVersion = 30;

exporter3::EntityKind tagGroupEntryKind(TagGroupEntryType type) {
    switch (type) {
    case TagGroupEntryType::player: return exporter3::EntityKind::Player;
    case TagGroupEntryType::team: return exporter3::EntityKind::Team;
    case TagGroupEntryType::label: return exporter3::EntityKind::Label;
    case TagGroupEntryType::tag: break;
    }
    return exporter3::EntityKind::Tag;
}

Optional<Uuid> tagGroupEntryUuidIf(const db::TagGroupEntry& entry, TagGroupEntryType type) {
    if (entry.type != type) return {};
    return entry.uuid;
}

bool readTagGroupRow(Workspace& workspace, SQLite::Statement& statement, db::TagGroupData& group) {
    if (!statement.executeStep()) return false;
    if (Optional<i64> id = workspace::readIntegerColumn(statement, "id")) group.id = TagGroupID{*id};
    group.name = statement.getColumn(statement.getColumnIndex("name")).getString();
    group.description = statement.getColumn(statement.getColumnIndex("description")).getString();
    if (Optional<Uuid> uuid = readUuidColumn(statement, "uuid")) group.uuid = *uuid;
    if (Optional<std::string> color = workspace::readTextColumn(statement, "color")) workspace::scanColorText(*color, group.color);
    if (Optional<std::string> text = workspace::readTextColumn(statement, "variant")) {
        if (Optional<TagGroupVariant> variant = tagGroupVariantFromName(*text)) group.variant = *variant;
    }
    if (Optional<Uuid> shortcut = readUuidColumn(statement, "shortcut_uuid")) group.shortcut_uuid = *shortcut;
    const Optional<i64> rowId = workspace::readIntegerColumn(statement, "id");
    group.entries = rowId ? workspace::tagGroupReadEntries(workspace, TagGroupID{*rowId}) : std::vector<db::TagGroupEntry>{};
    return true;
}

template <class Id>
Optional<EntityId> tagGroupMemberId(const Expected<Id, db::LookupError>& found) {
    if (!found) return {};
    return EntityId{*found};
}

}  // namespace

std::string_view tagGroupVariantName(TagGroupVariant variant) {
    switch (variant) {
    case TagGroupVariant::normal: return "normal";
    case TagGroupVariant::kit: return "kit";
    }
    return {};
}

Optional<TagGroupVariant> tagGroupVariantFromName(std::string_view name) {
    if (name == "normal") return TagGroupVariant::normal;
    if (name == "kit") return TagGroupVariant::kit;
    return {};
}

namespace db {

Optional<Uuid> TagGroupEntry::tagUuid() const { return tagGroupEntryUuidIf(*this, TagGroupEntryType::tag); }
Optional<Uuid> TagGroupEntry::playerUuid() const { return tagGroupEntryUuidIf(*this, TagGroupEntryType::player); }
Optional<Uuid> TagGroupEntry::teamUuid() const { return tagGroupEntryUuidIf(*this, TagGroupEntryType::team); }
Optional<Uuid> TagGroupEntry::labelUuid() const { return tagGroupEntryUuidIf(*this, TagGroupEntryType::label); }

exporter3::EntityUuid TagGroupEntry::toEntityUuid() const { return {tagGroupEntryKind(type), uuid}; }

void TagGroupData::removeEntry(const Uuid& target) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->uuid == target) {
            entries.erase(it);
            return;
        }
    }
}

exporter3::AddResult TagGroupData::collectDependencies(exporter3::DependencyList& list) const {
    const std::string_view variantText = tagGroupVariantName(variant);
    const Uuid own = variantText.empty() ? Uuid{} : uuid;
    const exporter3::EntityKind kind =
        variant == TagGroupVariant::kit ? exporter3::EntityKind::Kit : exporter3::EntityKind::TagGroup;
    const exporter3::AddResult result = list.add(kind, own);
    if (result != exporter3::AddResult::added) return result;
    list.add(exporter3::EntityKind::Shortcut, shortcut_uuid);
    for (const TagGroupEntry& entry : entries) {
        if (list.add(entry.toEntityUuid()) == exporter3::AddResult::nilUuid) {
            log::write(log::Warn, "insert dep failed for uuid {}", entry.uuid.toString());
        }
    }
    return result;
}

JsonResult TagGroupData::toJSON(ojson::Object& object) const {
    if (JsonResult common = EntityData::toJSON(object); !common) return common;
    object.setString("variant", tagGroupVariantName(variant));
    object.setString("name", name);
    object.setString("description", description);
    object.setString("color", workspace::formatColorText(color));
    writeOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    ojson::Array& array = object.putArray("entries");
    for (const TagGroupEntry& entry : entries) {
        ojson::Object& element = array.addObject();
        element.setString("type", tagGroupEntryTypeName(entry.type));
        element.setString("uuid", entry.uuid.toString());
    }
    return {};
}

JsonResult TagGroupData::fromJSON(const ojson::Object& object) {
    if (JsonResult common = EntityData::fromJSON(object); !common) return common;
    if (JsonResult read = readRequiredString(object, "name", name); !read) return read;
    if (JsonResult read = readRequiredString(object, "description", description); !read) return read;
    if (JsonResult read = readRequiredColor(object, "color", color); !read) return read;
    readOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    std::string variantText;
    if (JsonResult read = readRequiredString(object, "variant", variantText); !read) return read;
    const Optional<TagGroupVariant> read = tagGroupVariantFromName(variantText);
    if (!read) return makeError("");
    variant = *read;
    const ojson::Array* array = object.tryGetArray("entries");
    if (!array) return makeError("");
    entries.clear();
    for (const ojson::ValuePtr& element : array->payload()) {
        const ojson::Object* member = element->asObject();
        if (!member) continue;
        const ojson::String* type = member->tryGetString("type");
        const ojson::String* uuidText = member->tryGetString("uuid");
        if (!type || !uuidText) continue;
        const Optional<TagGroupEntryType> entryType = tagGroupEntryTypeFromName(type->payload());
        Uuid entryUuid;
        if (!entryType || !Uuid::parse(uuidText->payload(), entryUuid)) continue;
        entries.push_back({*entryType, entryUuid});
    }
    return {};
}

}  // namespace db

namespace workspace {

std::vector<TagGroupID> tagGroupListIds(Workspace& workspace, TagGroupVariant variant) {
    workspace.assertThread();
    const bool filtered = workspace.userVersion() >= kTagGroupVariantVersion;
    const std::string_view variantText = tagGroupVariantName(variant);
    // The variant is a bound value, so no text ever becomes part of the statement.
    if (filtered && variantText.empty()) return {};
    SQLite::Statement statement(workspace.database(), filtered ? "SELECT id FROM tag_groups WHERE variant=? ORDER BY id"
                                                               : "SELECT id FROM tag_groups  ORDER BY id");
    if (filtered) statement.bind(1, std::string(variantText));
    std::vector<TagGroupID> ids;
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

std::vector<TagGroupID> tagGroupFindByName(Workspace& workspace, std::string_view name, TagGroupVariant variant) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(),
                                "SELECT id FROM tag_groups WHERE name=? AND variant=? ORDER BY id");
    statement.bind(1, std::string(name));
    statement.bind(2, std::string(tagGroupVariantName(variant)));
    std::vector<TagGroupID> ids;
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

Expected<TagGroupID, db::LookupError> tagGroupIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    SQLite::Statement statement(workspace.database(), "SELECT id FROM tag_groups WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(statement, uuid);
    if (!id) return std::unexpected(id.error());
    return TagGroupID{*id};
}

Expected<Uuid, db::LookupError> tagGroupUuidFromId(Workspace& workspace, TagGroupID id) {
    SQLite::Statement statement(workspace.database(), "SELECT uuid FROM tag_groups WHERE id = ?");
    return lookupRowUuid(statement, id.value);
}

bool tagGroupGet(Workspace& workspace, TagGroupID id, db::TagGroupData& group) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM tag_groups WHERE  id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    return readTagGroupRow(workspace, statement, group);
}

bool tagGroupGetByUuid(Workspace& workspace, const Uuid& uuid, db::TagGroupData& group) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM tag_groups WHERE  uuid = ?");
    bindUuid(statement, 1, uuid);
    return readTagGroupRow(workspace, statement, group);
}

std::vector<db::TagGroupEntry> tagGroupReadEntries(Workspace& workspace, TagGroupID id) {
    workspace.assertThread();
    SQLite::Statement statement(
        workspace.database(), "SELECT entry_type, entry_uuid FROM tag_groups_entries WHERE tag_group_id=? ORDER BY id");
    statement.bind(1, static_cast<int64_t>(id.value));
    std::vector<db::TagGroupEntry> entries;
    while (statement.executeStep()) {
        const Optional<TagGroupEntryType> type = tagGroupEntryTypeFromName(statement.getColumn(0).getString());
        if (!type) continue;
        const Optional<Uuid> uuid = readUuidColumn(statement, 1);
        if (!uuid) continue;
        entries.push_back({*type, *uuid});
    }
    return entries;
}

bool tagGroupSave(Workspace& workspace, db::TagGroupData& group) {
    workspace.assertThread();
    // The row and its members change together: a failure leaves the group as it was.
    AtomicScope scope(workspace);
    SQLite::Statement statement(workspace.database(),
                                "INSERT OR REPLACE INTO tag_groups (id, name, description, color, shortcut_uuid, uuid, "
                                "variant)VALUES (?,?,?,?,?,?,?)");
    if (group.id) statement.bind(1, static_cast<int64_t>(group.id->value));
    statement.bind(2, group.name);
    statement.bind(3, group.description);
    statement.bind(4, formatColorText(group.color));
    bindUuid(statement, 5, group.shortcut_uuid);
    if (group.uuid.isNull()) group.uuid = Uuid::random();
    bindUuid(statement, 6, group.uuid);
    statement.bind(7, std::string(tagGroupVariantName(group.variant)));
    statement.exec();
    const EntityChange change = group.id ? EntityChange::changed : EntityChange::created;
    const TagGroupID id = group.id ? *group.id : TagGroupID{workspace.database().getLastInsertRowid()};

    SQLite::Statement clear(workspace.database(), "DELETE FROM tag_groups_entries WHERE tag_group_id=?");
    clear.bind(1, static_cast<int64_t>(id.value));
    clear.exec();
    SQLite::Statement insert(workspace.database(),
                             "INSERT INTO tag_groups_entries (tag_group_id, entry_type, entry_uuid) VALUES (?,?,?)");
    for (const db::TagGroupEntry& entry : group.entries) {
        insert.reset();
        insert.bind(1, static_cast<int64_t>(id.value));
        insert.bind(2, std::string(tagGroupEntryTypeName(entry.type)));
        bindUuid(insert, 3, entry.uuid);
        insert.exec();
    }
    scope.release();
    // The record takes the new id only once the row is kept.
    group.id = id;
    workspace.notifyEntityChange(workspace.tagGroupsChanged, id, change);
    return true;
}

AsyncResult<> tagGroupRemove(Workspace& workspace, TagGroupID id) {
    workspace.assertThread();
    db::TagGroupData group;
    if (!tagGroupGet(workspace, id, group)) return AsyncResult<>::error("Not found");
    workspace.notifyEntityChange(workspace.tagGroupsChanged, id, EntityChange::removed);
    AtomicScope scope(workspace);
    if (!group.shortcut_uuid.isNull()) shortcutRemove(workspace, group.shortcut_uuid);
    SQLite::Statement remove(workspace.database(), "DELETE FROM tag_groups WHERE id=?");
    remove.bind(1, static_cast<int64_t>(id.value));
    remove.exec();
    SQLite::Statement members(workspace.database(), "DELETE FROM tag_groups_entries WHERE tag_group_id=?");
    members.bind(1, static_cast<int64_t>(id.value));
    members.exec();
    scope.release();
    return {};
}

Optional<EntityId> tagGroupEntryResolveId(Workspace& workspace, const db::TagGroupEntry& entry) {
    switch (entry.type) {
    case TagGroupEntryType::tag: return tagGroupMemberId(tagIdFromUuid(workspace, entry.uuid));
    case TagGroupEntryType::player: return tagGroupMemberId(playerIdFromUuid(workspace, entry.uuid));
    case TagGroupEntryType::team: return tagGroupMemberId(teamIdFromUuid(workspace, entry.uuid));
    case TagGroupEntryType::label: return tagGroupMemberId(labelIdFromUuid(workspace, entry.uuid));
    }
    return {};
}

}  // namespace workspace
