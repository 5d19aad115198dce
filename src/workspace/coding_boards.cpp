#include "workspace/coding_boards.h"

#include <limits>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/base64.h"
#include "util/json/json.h"
#include "util/log.h"
#include "util/math/rect.h"
#include "util/str/vector_text.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/export3/uuid_from_id.h"
#include "workspace/row_read.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace {

constexpr i32 kBoardDocumentVersion = 3;

// Reads the row the statement stands on into `board`; false (board unchanged) when it has no
// uuid or its document does not read.
bool readBoardRow(Workspace& workspace, SQLite::Statement& statement, db::CodingBoardData& board) {
    db::CodingBoardData read;
    if (Optional<i64> id = workspace::readIntegerColumn(statement, "id")) read.id = CodingBoardID{*id};
    if (Optional<std::string> name = workspace::readTextColumn(statement, "name")) read.name = std::move(*name);
    const Optional<Uuid> uuid = readUuidColumn(statement, "uuid");
    if (!uuid) return false;
    read.uuid = *uuid;
    const SQLite::Column data = statement.getColumn("data");
    const char* bytes = static_cast<const char*>(data.getBlob());
    const ojson::ValuePtr document = ojson::parse(std::string_view(bytes ? bytes : "", bytes ? data.getBytes() : 0));
    const ojson::Object* object = document ? document->asObject() : nullptr;
    if (!object) return false;
    const db::IdLookup lookup = [&workspace](const EntityId& id) { return exporter3::uuidFromId(workspace, id); };
    if (db::JsonResult result = read.readJSON(*object, true, lookup); !result) {
        log::write(log::Error, "{}", result.error().message);
        return false;
    }
    board = std::move(read);
    return true;
}

}  // namespace

namespace db {

exporter3::AddResult CodingBoardData::collectDependencies(exporter3::DependencyList& list) const {
    const exporter3::AddResult own = list.add(exporter3::EntityKind::CodingBoard, uuid);
    if (own != exporter3::AddResult::added) return own;
    for (const auto& [key, object] : objects) {
        list.add(exporter3::EntityKind::Tag, object.tagUuid);
        list.add(exporter3::EntityKind::Player, object.playerUuid);
        list.add(exporter3::EntityKind::Label, object.labelUuid);
        list.add(exporter3::EntityKind::Team, object.teamUuid);
    }
    return own;
}

JsonResult CodingBoardData::toJSON(ojson::Object& object) const {
    if (JsonResult common = EntityData::toJSON(object); !common) return common;
    writeJSON(object, false);
    return {};
}

JsonResult CodingBoardData::fromJSON(const ojson::Object& object) {
    if (JsonResult common = EntityData::fromJSON(object); !common) return common;
    // Foreign documents carry no row ids of this workspace.
    return readJSON(object, false, IdLookup());
}

void CodingBoardData::writeJSON(ojson::Object& object, bool withPaths) const {
    object.setString("uuid", uuid.toString());
    object.setInt32("version", kBoardDocumentVersion);
    object.setString("name", name);
    object.setString("bgcolor", str::formatFloats(backgroundColor));
    object.setFloat("bgsize", backgroundSize);
    if (withPaths) object.setString("bgpath_absolute", backgroundImagePath);
    ojson::Array& array = object.putArray("objects");
    for (const auto& [key, button] : objects) button.toJSON(array.addObject(), withPaths);
}

JsonResult CodingBoardData::readJSON(const ojson::Object& object, bool withPaths, const IdLookup& lookup) {
    i32 version = 0;
    object.readNumber("version", version);
    objects.clear();
    const ojson::String* readName = object.tryGetString("name");
    if (!readName) return makeError("");
    name = readName->payload();
    if (version <= 2) {
        try {
            name = base64::decode(name);
        } catch (const std::exception&) {
        }
    }
    const ojson::String* color = object.tryGetString("bgcolor");
    if (!color) return makeError("");
    str::scanFloats(color->payload(), backgroundColor);
    if (const ojson::Number* size = object.tryGetNumber("bgsize")) {
        const double value = size->toDouble();
        constexpr double kMax = std::numeric_limits<float>::max();
        if (value == value) backgroundSize = static_cast<float>(value > kMax ? kMax : value < -kMax ? -kMax : value);
    }
    if (withPaths) {
        if (const ojson::String* path = object.tryGetString("bgpath_absolute")) backgroundImagePath = path->payload();
    }
    if (const ojson::Array* array = object.tryGetArray("objects")) {
        for (const ojson::ValuePtr& element : array->payload()) {
            const ojson::Object* buttonObject = element ? element->asObject() : nullptr;
            if (!buttonObject) continue;
            CodingBoardObject button;
            if (JsonResult read = button.fromJSON(lookup, version, *buttonObject, withPaths)) {
                objectAt(nextObjectKey) = std::move(button);
            } else {
                log::write(log::Error, "{}", read.error().message);
            }
            ++nextObjectKey;
        }
    }
    return {};
}

u32 CodingBoardData::addObject(CodingBoardObject object) {
    const u32 key = nextObjectKey;
    // A taken key keeps its button: keys are never handed out twice.
    if (!objects.contains(key)) {
        CodingBoardObject& stored = objects[key];
        stored = std::move(object);
    }
    ++nextObjectKey;
    return key;
}

CodingBoardObject* CodingBoardData::findObject(u32 key) {
    auto found = objects.find(key);
    return found == objects.end() ? nullptr : &found->second;
}

Vec2f CodingBoardData::findFreePosition(Vec2f start, Vec2f size) const {
    Vec2f candidate = start;
    // Every step moves below at least one more overlapping button, so the walk ends; the bound
    // only guards against sizes that are not numbers.
    for (std::size_t step = 0; step < (1u << 20); ++step) {
        bool overlaps = false;
        for (const auto& [key, object] : objects) {
            if (rect::intersects(object.position, object.dimensions, candidate, size)) {
                overlaps = true;
                break;
            }
        }
        if (!overlaps) break;
        candidate.y += 8;
    }
    return candidate;
}

i32 CodingBoardData::maxOrder() const {
    i32 result = std::numeric_limits<i32>::min();
    for (const auto& [key, object] : objects) result = std::max(result, object.order);
    return result;
}

i32 CodingBoardData::minOrder() const {
    i32 result = std::numeric_limits<i32>::max();
    for (const auto& [key, object] : objects) result = std::min(result, object.order);
    return result;
}

}  // namespace db

namespace workspace {

std::vector<CodingBoardID> codingBoardListIds(Workspace& workspace) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id FROM coding_boards ORDER BY id");
    std::vector<CodingBoardID> ids;
    while (statement.executeStep()) {
        const SQLite::Column column = statement.getColumn(0);
        if (column.isInteger()) ids.emplace_back(column.getInt64());
    }
    return ids;
}

Expected<CodingBoardID, db::LookupError> codingBoardIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    SQLite::Statement statement(workspace.database(), "SELECT id FROM coding_boards WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(statement, uuid);
    if (!id) return std::unexpected(id.error());
    return CodingBoardID{*id};
}

Expected<Uuid, db::LookupError> codingBoardUuidFromId(Workspace& workspace, CodingBoardID id) {
    SQLite::Statement statement(workspace.database(), "SELECT uuid FROM coding_boards WHERE id = ?");
    return lookupRowUuid(statement, id.value);
}

bool codingBoardGet(Workspace& workspace, CodingBoardID id, db::CodingBoardData& board) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM coding_boards WHERE  id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return false;
    return readBoardRow(workspace, statement, board);
}

bool codingBoardGetByUuid(Workspace& workspace, const Uuid& uuid, db::CodingBoardData& board) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM coding_boards WHERE  uuid = ?");
    bindUuid(statement, 1, uuid);
    if (!statement.executeStep()) return false;
    return readBoardRow(workspace, statement, board);
}

bool codingBoardSave(Workspace& workspace, db::CodingBoardData& board) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(),
                                "INSERT OR REPLACE INTO coding_boards (id, uuid, name, data) VALUES (?,?,?,?)");
    if (board.id) statement.bind(1, static_cast<int64_t>(board.id->value));
    if (board.uuid.isNull()) board.uuid = Uuid::random();
    bindUuid(statement, 2, board.uuid);
    statement.bind(3, board.name);
    ojson::Object document;
    board.writeJSON(document, true);
    const std::string text = document.write(false);
    statement.bind(4, text.data(), static_cast<int>(text.size()));
    statement.exec();
    if (board.id) {
        workspace.notifyEntityChange(workspace.codingBoardsChanged, *board.id, EntityChange::changed);
    } else {
        board.id = CodingBoardID{workspace.database().getLastInsertRowid()};
        workspace.notifyEntityChange(workspace.codingBoardsChanged, *board.id, EntityChange::created);
    }
    return true;
}

AsyncResult<> codingBoardRemove(Workspace& workspace, CodingBoardID id) {
    workspace.assertThread();
    workspace.notifyEntityChange(workspace.codingBoardsChanged, id, EntityChange::removed);
    SQLite::Statement remove(workspace.database(), "DELETE FROM coding_boards WHERE id=?");
    remove.bind(1, static_cast<int64_t>(id.value));
    remove.exec();
    return {};
}

}  // namespace workspace
