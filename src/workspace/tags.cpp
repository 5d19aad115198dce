#include "workspace/tags.h"

#include <span>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/base64.h"
#include "util/json/json.h"
#include "util/str/vector_text.h"
#include "workspace/entity_cleanup.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/open_tagging_edits.h"
#include "workspace/row_read.h"
#include "workspace/sql.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace {

// The schema version that added tags.shortcut_uuid.
constexpr i32 kTagShortcutVersion = 38;

// Appends every element that is a string and parses; others are skipped.
void readTagUuidList(const ojson::Object& object, std::string_view key, std::vector<Uuid>& out, bool legacy) {
    const ojson::Array* array = object.tryGetArray(key);
    if (!array) return;
    for (const ojson::ValuePtr& element : array->payload()) {
        const ojson::String* text = element->asString();
        if (!text) continue;
        Uuid uuid;
        if (legacy ? Uuid::parseLegacy(text->payload(), uuid) : Uuid::parse(text->payload(), uuid)) out.push_back(uuid);
    }
}

void writeTagUuidList(ojson::Object& object, std::string_view key, const std::vector<Uuid>& list) {
    if (list.empty()) return;
    ojson::Array& array = object.putArray(key);
    for (const Uuid& uuid : list) array.addString().set(uuid.toString());
}

// Base64 text of a document form; a text that does not decode reads as empty.
std::string decodeTagText(const std::string& text) {
    try {
        return base64::decode(text, true);
    } catch (const std::exception&) {
        return {};
    }
}

void readTagRow(Workspace& workspace, SQLite::Statement& statement, db::TagData& tag) {
    if (Optional<i64> id = workspace::readIntegerColumn(statement, "id")) tag.id = TagID{*id};
    const int nameColumn = statement.getColumnIndex("name");
    tag.name = statement.getColumn(nameColumn).getString();
    tag.description = statement.getColumn(statement.getColumnIndex("description")).getString();
    tag.time_before = static_cast<float>(statement.getColumn(statement.getColumnIndex("time_before")).getDouble());
    tag.time_after = static_cast<float>(statement.getColumn(statement.getColumnIndex("time_after")).getDouble());
    if (workspace.userVersion() >= kTagShortcutVersion) {
        if (Optional<Uuid> shortcut = readUuidColumn(statement, "shortcut_uuid")) tag.shortcut_uuid = *shortcut;
    }
    if (Optional<std::string> color = workspace::readTextColumn(statement, "color")) workspace::scanColorText(*color, tag.color);
    SQLite::Column params = statement.getColumn(statement.getColumnIndex("params"));
    if (params.isBlob()) {
        ojson::Object object;
        const auto* bytes = static_cast<const u8*>(params.getBlob());
        if (object.readMsgpack(std::span<const u8>(bytes, static_cast<std::size_t>(params.getBytes())))) {
            tag.paramsFromJSON(object);
        }
    }
    if (Optional<Uuid> uuid = readUuidColumn(statement, "uuid")) tag.uuid = *uuid;
    SQLite::Column imported = statement.getColumn(statement.getColumnIndex("imported"));
    if (imported.isInteger()) tag.imported = imported.getInt64() != 0;
}

}  // namespace

namespace db {

void TagData::paramsToJSON(ojson::Object& object) const {
    object.setInt32("version", 1);
    object.setBoolean("cm", cm);
    writeTagUuidList(object, "deactivation_tags", deactivation_tags);
    writeTagUuidList(object, "activation_tags", activation_tags);
    writeTagUuidList(object, "activation_labels", activation_labels);
    if (cm) {
        object.setFloat("continuous_cutoff_begin", continuous_cutoff_begin);
        object.setFloat("continuous_cutoff_end", continuous_cutoff_end);
    }
}

bool TagData::paramsFromJSON(const ojson::Object& object) {
    const ojson::Number* versionNumber = object.tryGetNumber("version");
    const i32 version = versionNumber ? static_cast<i32>(versionNumber->toInt64()) : 0;
    cm = false;
    continuous_cutoff_begin = 0.0f;
    continuous_cutoff_end = 0.0f;
    deactivation_tags.clear();
    activation_tags.clear();
    activation_labels.clear();
    if (!object.readBoolean("cm", cm)) return false;
    // Documents before version 1 wrote uuids without the version and variant marks.
    readTagUuidList(object, "deactivation_tags", deactivation_tags, version <= 0);
    readTagUuidList(object, "activation_tags", activation_tags, false);
    readTagUuidList(object, "activation_labels", activation_labels, false);
    // Older documents had one cut-off, which is the end.
    object.readNumber("continuous_cutoff", continuous_cutoff_end);
    object.readNumber("continuous_cutoff_begin", continuous_cutoff_begin);
    object.readNumber("continuous_cutoff_end", continuous_cutoff_end);
    return true;
}

void TagData::writeDocumentJSON(ojson::Object& object, bool includeIds) const {
    if (includeIds) {
        if (id) object.setInt64("id", id->value);
        object.setString("uuid", uuid.toString());
    }
    object.setString("name", base64::encodeString(name));
    object.setString("description", base64::encodeString(description));
    object.setString("color", workspace::formatColorText(color));
    object.setFloat("time_before", time_before);
    object.setFloat("time_after", time_after);
    if (imported) object.setBoolean("imported", true);
    paramsToJSON(object.putObject("params"));
}

bool TagData::readDocumentJSON(const ojson::Object& object, bool includeIds) {
    if (includeIds) {
        if (const ojson::Number* number = object.tryGetNumber("id")) id = TagID{number->toInt64()};
        if (const ojson::String* text = object.tryGetString("uuid")) Uuid::parse(text->payload(), uuid);
    }
    const ojson::String* nameText = object.tryGetString("name");
    if (!nameText) return false;
    name = decodeTagText(nameText->payload());
    const ojson::String* descriptionText = object.tryGetString("description");
    if (!descriptionText) return false;
    description = decodeTagText(descriptionText->payload());
    const ojson::String* colorText = object.tryGetString("color");
    if (!colorText) return false;
    workspace::ColorRgb read = color;
    float* fields[] = {&read[0], &read[1], &read[2]};
    if (!str::detail::scanFloatFields(colorText->payload(), fields, 3)) return false;
    color = read;
    if (!object.readNumber("time_before", time_before)) return false;
    if (!object.readNumber("time_after", time_after)) return false;
    object.readBoolean("imported", imported);
    if (const ojson::Object* params = object.tryGetObject("params")) paramsFromJSON(*params);
    return true;
}

exporter3::AddResult TagData::collectDependencies(exporter3::DependencyList& list) const {
    const exporter3::AddResult own = list.add(exporter3::EntityKind::Tag, uuid);
    if (own == exporter3::AddResult::added) list.add(exporter3::EntityKind::Shortcut, shortcut_uuid);
    return own;
}

JsonResult TagData::toJSON(ojson::Object& object) const {
    if (JsonResult common = EntityData::toJSON(object); !common) return common;
    object.setString("name", name);
    object.setString("description", description);
    object.setString("color", workspace::formatColorText(color));
    object.setFloat("time_before", time_before);
    object.setFloat("time_after", time_after);
    writeOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    if (imported) object.setBoolean("imported", true);
    paramsToJSON(object.putObject("params"));
    return {};
}

JsonResult TagData::fromJSON(const ojson::Object& object) {
    if (JsonResult common = EntityData::fromJSON(object); !common) return common;
    if (JsonResult read = readRequiredString(object, "name", name); !read) return read;
    if (JsonResult read = readRequiredString(object, "description", description); !read) return read;
    readOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    if (JsonResult read = readRequiredColor(object, "color", color); !read) return read;
    if (JsonResult read = readRequiredFloat(object, "time_before", time_before); !read) return read;
    if (JsonResult read = readRequiredFloat(object, "time_after", time_after); !read) return read;
    object.readBoolean("imported", imported);
    const ojson::Object* params = object.tryGetObject("params");
    if (!params) return makeError("params not set");
    if (!paramsFromJSON(*params)) return makeError("invalid params");
    return {};
}

}  // namespace db

namespace workspace {

bool tagExists(Workspace& workspace, TagID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT COUNT(*) FROM tags WHERE tags.id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

std::vector<TagID> tagListIds(Workspace& workspace) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id FROM tags ORDER BY id");
    std::vector<TagID> ids;
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

std::vector<TagID> tagFindByName(Workspace& workspace, std::string_view name) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id FROM tags WHERE name = ? ORDER BY id");
    statement.bind(1, std::string(name));
    std::vector<TagID> ids;
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

Expected<TagID, db::LookupError> tagIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    SQLite::Statement statement(workspace.database(), "SELECT id FROM tags WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(statement, uuid);
    if (!id) return std::unexpected(id.error());
    return TagID{*id};
}

Expected<Uuid, db::LookupError> tagUuidFromId(Workspace& workspace, TagID id) {
    SQLite::Statement statement(workspace.database(), "SELECT uuid FROM tags WHERE id = ?");
    return lookupRowUuid(statement, id.value);
}

bool tagGetColor(Workspace& workspace, TagID id, float* color) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT color FROM tags WHERE id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return false;
    if (color) {
        const std::string text = statement.getColumn(0).getString();
        float* fields[] = {&color[0], &color[1], &color[2]};
        str::detail::scanFloatFields(text, fields, 3);
    }
    return true;
}

bool tagGet(Workspace& workspace, TagID id, db::TagData& tag) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM tags WHERE  id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return false;
    readTagRow(workspace, statement, tag);
    return true;
}

bool tagGetByUuid(Workspace& workspace, const Uuid& uuid, db::TagData& tag) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM tags WHERE  uuid = ?");
    bindUuid(statement, 1, uuid);
    if (!statement.executeStep()) return false;
    readTagRow(workspace, statement, tag);
    return true;
}

bool tagSave(Workspace& workspace, db::TagData& tag) {
    workspace.assertThread();
    if (tag.id) markOpenTaggingsUsingTag(workspace, tag.uuid);
    const bool withShortcut = workspace.userVersion() >= kTagShortcutVersion;
    SQLite::Statement statement(
        workspace.database(),
        withShortcut ? "INSERT OR REPLACE INTO tags (id, uuid, name, description, color, time_before, time_after, "
                       "params, imported, shortcut_uuid)VALUES (?,?,?,?,?,?,?,?,?,?)"
                     : "INSERT OR REPLACE INTO tags (id, uuid, name, description, color, time_before, time_after,  "
                       "params, imported)VALUES (?,?,?,?,?,?,?,?,?)");
    if (tag.id) statement.bind(1, static_cast<int64_t>(tag.id->value));
    if (tag.uuid.isNull()) tag.uuid = Uuid::random();
    bindUuid(statement, 2, tag.uuid);
    statement.bind(3, tag.name);
    statement.bind(4, tag.description);
    statement.bind(5, formatColorText(tag.color));
    statement.bind(6, static_cast<double>(tag.time_before));
    statement.bind(7, static_cast<double>(tag.time_after));
    ojson::Object params;
    tag.paramsToJSON(params);
    std::vector<u8> bytes;
    params.writeMsgpack(bytes);
    statement.bind(8, bytes.data(), static_cast<int>(bytes.size()));
    statement.bind(9, tag.imported ? 1 : 0);
    if (withShortcut) bindUuid(statement, 10, tag.shortcut_uuid);
    statement.exec();
    if (tag.id) {
        workspace.notifyEntityChange(workspace.tagsChanged, *tag.id, EntityChange::changed);
    } else {
        tag.id = TagID{workspace.database().getLastInsertRowid()};
        workspace.notifyEntityChange(workspace.tagsChanged, *tag.id, EntityChange::created);
    }
    return true;
}

AsyncResult<> tagRemove(Workspace& workspace, TagID id) {
    workspace.assertThread();
    workspace.notifyEntityChange(workspace.tagsChanged, id, EntityChange::removed);
    const Expected<Uuid, db::LookupError> uuid = tagUuidFromId(workspace, id);

    // The shortcut, the memberships and the row go together or not at all.
    AtomicScope scope(workspace);
    db::TagData tag;
    if (!tagGet(workspace, id, tag)) return AsyncResult<>::error("Tag not found");
    if (!tag.shortcut_uuid.isNull()) shortcutRemove(workspace, tag.shortcut_uuid);
    if (uuid) tagGroupEntriesRemove(workspace, TagGroupEntryType::tag, *uuid);
    SQLite::Statement remove(workspace.database(), "DELETE FROM tags WHERE tags.id=?");
    remove.bind(1, static_cast<int64_t>(id.value));
    if (remove.exec() == 0) return AsyncResult<>::error("Tag not found");
    scope.release();
    // The events go only once the tag is gone for good: a failed removal leaves the taggings whole.
    if (uuid) removeTagFromTaggings(workspace, *uuid);
    return {};
}

std::vector<std::string> tagUsedInMedia(Workspace& workspace, TagID id) {
    workspace.assertThread();
    return mediaNamesUsingTag(workspace, tagUuidFromId(workspace, id).value_or(Uuid{}));
}

}  // namespace workspace
