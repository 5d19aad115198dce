#include "workspace/labels.h"

#include <array>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include "util/json/json.h"
#include "util/log.h"
#include "workspace/entity_cleanup.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/open_tagging_edits.h"
#include "workspace/row_read.h"
#include "workspace/sql.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace {

// The schema version that renamed labels.shortcut_id to shortcut_uuid.
constexpr i32 kLabelShortcutVersion = 38;

struct LabelIconInfo {
    std::string_view name;
    std::string_view displayName;
    std::string_view path;
};

constexpr std::array<LabelIconInfo, 10> kLabelIcons{{
    {"smile", "Smile", "icons/score_smile_fill.webp"},
    {"frown", "Frown", "icons/score_frown_fill.webp"},
    {"heart", "Heart", "icons/score_heart_fill.webp"},
    {"x", "Cross", "icons/x.webp"},
    {"warning", "Warning", "icons/markers/warning.webp"},
    {"star", "Star", "icons/markers/star.webp"},
    {"player", "Player", "icons/markers/player.webp"},
    {"exclamation_mark", "Exclamation mark", "icons/markers/exclamation_mark.webp"},
    {"square", "Square", "icons/tagging_location/square.webp"},
    {"circle", "Circle", "icons/circle.webp"},
}};

const LabelIconInfo* labelIconInfo(LabelIcon icon) {
    const auto index = static_cast<u32>(icon);
    return index < kLabelIcons.size() ? &kLabelIcons[index] : nullptr;
}

void readLabelRow(Workspace& workspace, SQLite::Statement& statement, db::LabelData& label) {
    if (Optional<i64> id = workspace::readIntegerColumn(statement, "id")) label.id = LabelID{*id};
    label.name = statement.getColumn(statement.getColumnIndex("name")).getString();
    if (Optional<std::string> color = workspace::readTextColumn(statement, "color")) workspace::scanColorText(*color, label.color);
    if (workspace.userVersion() >= kLabelShortcutVersion) {
        if (Optional<Uuid> shortcut = readUuidColumn(statement, "shortcut_uuid")) label.shortcut_uuid = *shortcut;
    }
    if (Optional<Uuid> uuid = readUuidColumn(statement, "uuid")) label.uuid = *uuid;
}

}  // namespace

namespace db {

exporter3::AddResult LabelData::collectDependencies(exporter3::DependencyList& list) const {
    const exporter3::AddResult own = list.add(exporter3::EntityKind::Label, uuid);
    if (own == exporter3::AddResult::added) list.add(exporter3::EntityKind::Shortcut, shortcut_uuid);
    return own;
}

JsonResult LabelData::toJSON(ojson::Object& object) const {
    if (JsonResult common = EntityData::toJSON(object); !common) return common;
    object.setString("name", name);
    object.setString("color", workspace::formatColorText(color));
    writeOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    return {};
}

JsonResult LabelData::fromJSON(const ojson::Object& object) {
    if (JsonResult common = EntityData::fromJSON(object); !common) return common;
    if (JsonResult read = readRequiredString(object, "name", name); !read) return read;
    if (JsonResult read = readRequiredColor(object, "color", color); !read) return read;
    readOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    return {};
}

}  // namespace db

std::string_view labelIconName(LabelIcon icon) {
    const LabelIconInfo* info = labelIconInfo(icon);
    return info ? info->name : std::string_view{};
}

Optional<LabelIcon> labelIconFromName(std::string_view name) {
    for (u32 index = 0; index < kLabelIcons.size(); ++index) {
        if (kLabelIcons[index].name == name) return static_cast<LabelIcon>(index);
    }
    return {};
}

std::string_view labelIconDisplayName(LabelIcon icon) {
    const LabelIconInfo* info = labelIconInfo(icon);
    return (info ? *info : kLabelIcons[static_cast<u32>(LabelIcon::square)]).displayName;
}

std::string_view labelIconPath(LabelIcon icon) {
    const LabelIconInfo* info = labelIconInfo(icon);
    return (info ? *info : kLabelIcons[static_cast<u32>(LabelIcon::square)]).path;
}

namespace workspace {

bool labelExists(Workspace& workspace, LabelID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT COUNT(*) FROM labels WHERE  id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

bool labelExistsByUuid(Workspace& workspace, const Uuid& uuid) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT COUNT(*) FROM labels WHERE  uuid = ?");
    bindUuid(statement, 1, uuid);
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

std::vector<LabelID> labelListIds(Workspace& workspace) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id FROM labels ORDER BY id");
    std::vector<LabelID> ids;
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

Expected<LabelID, db::LookupError> labelIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    SQLite::Statement statement(workspace.database(), "SELECT id FROM labels WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(statement, uuid);
    if (!id) return std::unexpected(id.error());
    return LabelID{*id};
}

Expected<Uuid, db::LookupError> labelUuidFromId(Workspace& workspace, LabelID id) {
    SQLite::Statement statement(workspace.database(), "SELECT uuid FROM labels WHERE id = ?");
    return lookupRowUuid(statement, id.value);
}

bool labelGet(Workspace& workspace, LabelID id, db::LabelData& label) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM labels WHERE  id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return false;
    readLabelRow(workspace, statement, label);
    return true;
}

bool labelGetByUuid(Workspace& workspace, const Uuid& uuid, db::LabelData& label) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM labels WHERE  uuid = ?");
    bindUuid(statement, 1, uuid);
    if (!statement.executeStep()) return false;
    readLabelRow(workspace, statement, label);
    return true;
}

std::vector<std::pair<LabelID, Uuid>> labelFindByName(Workspace& workspace, std::string_view name) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id, uuid FROM labels WHERE name = ? ORDER BY id");
    statement.bind(1, std::string(name));
    std::vector<std::pair<LabelID, Uuid>> found;
    while (statement.executeStep()) {
        found.emplace_back(LabelID{statement.getColumn(0).getInt64()}, readUuidColumn(statement, 1).value_or(Uuid{}));
    }
    return found;
}

bool labelSave(Workspace& workspace, db::LabelData& label) {
    workspace.assertThread();
    const bool withShortcut = workspace.userVersion() >= kLabelShortcutVersion;
    SQLite::Statement statement(
        workspace.database(),
        withShortcut ? "INSERT OR REPLACE INTO labels (id, uuid, name, color, shortcut_uuid) VALUES (?,?,?,?,?)"
                     : "INSERT OR REPLACE INTO labels (id, uuid, name, color, shortcut_id) VALUES (?,?,?,?,?)");
    if (label.id) statement.bind(1, static_cast<int64_t>(label.id->value));
    if (label.uuid.isNull()) label.uuid = Uuid::random();
    bindUuid(statement, 2, label.uuid);
    statement.bind(3, label.name);
    statement.bind(4, formatColorText(label.color));
    // bindUuid leaves a nil uuid NULL; old schemas never get a shortcut.
    if (withShortcut) bindUuid(statement, 5, label.shortcut_uuid);
    statement.exec();
    if (label.id) {
        workspace.notifyEntityChange(workspace.labelsChanged, *label.id, EntityChange::changed);
    } else {
        label.id = LabelID{workspace.database().getLastInsertRowid()};
        workspace.notifyEntityChange(workspace.labelsChanged, *label.id, EntityChange::created);
    }
    log::write(log::Debug, "Created/modified label with ID {} and UUID {}", label.id->value, label.uuid.toString());
    return true;
}

AsyncResult<> labelRemove(Workspace& workspace, LabelID id) {
    workspace.assertThread();
    db::LabelData label;
    if (!labelGet(workspace, id, label)) return AsyncResult<>::error("Not found");
    workspace.notifyEntityChange(workspace.labelsChanged, id, EntityChange::removed);
    const Expected<Uuid, db::LookupError> uuid = labelUuidFromId(workspace, id);

    // The memberships, the shortcut and the row go together or not at all.
    AtomicScope scope(workspace);
    if (uuid) tagGroupEntriesRemove(workspace, TagGroupEntryType::label, *uuid);
    if (!label.shortcut_uuid.isNull()) shortcutRemove(workspace, label.shortcut_uuid);
    SQLite::Statement remove(workspace.database(), "DELETE FROM labels WHERE labels.id=?");
    remove.bind(1, static_cast<int64_t>(id.value));
    if (remove.exec() == 0) return AsyncResult<>::error("Not found");
    scope.release();
    // The events keep the label unless the label is gone for good.
    if (uuid) removeLabelFromTaggings(workspace, *uuid);
    return {};
}

Uuid labelEnsureForIcon(Workspace& workspace, LabelIcon icon) {
    const std::string_view name = labelIconDisplayName(icon);
    const std::vector<std::pair<LabelID, Uuid>> found = labelFindByName(workspace, name);
    if (!found.empty()) return found.front().second;
    db::LabelData label;
    label.name = std::string(name);
    labelSave(workspace, label);
    return label.uuid;
}

}  // namespace workspace
