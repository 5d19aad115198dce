#include "workspace/object_states.h"

#include <algorithm>
#include <array>

#include <SQLiteCpp/SQLiteCpp.h>

#include "util/json/json.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

struct ObjectStateTypeNames {
    std::string_view stored;
    std::string_view display;
};

constexpr std::array<ObjectStateTypeNames, 11> ObjectStateTypeTable = {{
    {"dynamic_drawing_object", "Dynamic drawing object"},
    {"player_layout", "Player layout formation"},
    {"player_layout_object", "Player layout object"},
    {"object_editor_object", "Static drawing object"},
    {"assembling_strip", "Video editor strip"},
    {"burnout_text", "Burnout text"},
    {"name_builder", "Name builder"},
    {"livestream_config2", "Livestream configuration"},
    {"overlay_state", "Additional Dynamic Drawing object overlays"},
    {"list_containers_builtin", "Tagging editor config"},
    {"list_containers", "Tagging editor windows"},
}};

// Column bytes as a string; NULL gives an empty string.
std::string objectStateColumnBytes(const SQLite::Column& column) {
    if (column.isNull()) return {};
    const char* bytes = static_cast<const char*>(column.getBlob());
    return std::string(bytes ? bytes : "", static_cast<size_t>(column.getBytes()));
}

// Byte-wise, as unsigned bytes; a prefix comes first.
bool objectStateBytesLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return u8(x) < u8(y); });
}

}  // namespace

std::string_view objectStateTypeName(ObjectStateType type) {
    const auto index = static_cast<size_t>(type);
    return index < ObjectStateTypeTable.size() ? ObjectStateTypeTable[index].stored : std::string_view();
}

Optional<ObjectStateType> objectStateTypeFromName(std::string_view text) {
    for (size_t i = 0; i < ObjectStateTypeTable.size(); ++i)
        if (ObjectStateTypeTable[i].stored == text) return static_cast<ObjectStateType>(i);
    return {};
}

std::string_view objectStateTypeDisplayName(ObjectStateType type) {
    const auto index = static_cast<size_t>(type);
    return index < ObjectStateTypeTable.size() ? ObjectStateTypeTable[index].display : std::string_view();
}

}  // namespace workspace

using workspace::ObjectStateEntry;
using workspace::ObjectStateType;

namespace {

// Text parameters are bound as SQL text of their exact length.
void bindObjectStateText(SQLite::Statement& statement, int index, std::string_view text) {
    statement.bind(index, std::string(text));
}

}  // namespace

void Workspace::objectStateSave(ObjectStateType type, std::string_view objectType, std::string_view name,
                                const ojson::Object& state) {
    assertThread();
    const std::string_view typeText = workspace::objectStateTypeName(type);
    SQLite::Statement find(database(),
                           "SELECT rowid FROM object_states WHERE state_type=? AND object_type=? AND name=?");
    bindObjectStateText(find, 1, typeText);
    bindObjectStateText(find, 2, objectType);
    bindObjectStateText(find, 3, name);
    const bool exists = find.executeStep();

    std::vector<u8> bytes;
    state.writeMsgpack(bytes);
    if (exists) {
        SQLite::Statement update(database(),
                                 "UPDATE object_states SET data=? WHERE state_type=? AND object_type=? AND name=?");
        update.bind(1, bytes.data(), static_cast<int>(bytes.size()));
        bindObjectStateText(update, 2, typeText);
        bindObjectStateText(update, 3, objectType);
        bindObjectStateText(update, 4, name);
        update.exec();
    } else {
        SQLite::Statement insert(database(),
                                 "INSERT INTO object_states (state_type,object_type,name,data) VALUES (?,?,?,?)");
        bindObjectStateText(insert, 1, typeText);
        bindObjectStateText(insert, 2, objectType);
        bindObjectStateText(insert, 3, name);
        insert.bind(4, bytes.data(), static_cast<int>(bytes.size()));
        insert.exec();
    }
}

bool Workspace::objectStateLoad(ObjectStateType type, std::string_view objectType, std::string_view name,
                                ojson::Object& state) {
    assertThread();
    SQLite::Statement select(database(),
                             "SELECT data FROM object_states WHERE state_type=? AND object_type=? AND name=?");
    bindObjectStateText(select, 1, workspace::objectStateTypeName(type));
    bindObjectStateText(select, 2, objectType);
    bindObjectStateText(select, 3, name);
    if (!select.executeStep()) return false;
    const SQLite::Column data = select.getColumn(0);
    if (data.isNull() || data.getBytes() <= 0) return false;
    const auto* bytes = static_cast<const u8*>(data.getBlob());
    return state.readMsgpack(std::span<const u8>(bytes, static_cast<size_t>(data.getBytes())));
}

void Workspace::objectStateRemove(ObjectStateType type, std::string_view objectType, std::string_view name) {
    assertThread();
    SQLite::Statement remove(database(), "DELETE FROM object_states WHERE state_type=? AND object_type=? AND name=?");
    bindObjectStateText(remove, 1, workspace::objectStateTypeName(type));
    bindObjectStateText(remove, 2, objectType);
    bindObjectStateText(remove, 3, name);
    remove.exec();
}

std::vector<std::string> Workspace::objectStateNames(ObjectStateType type, std::string_view objectType) {
    assertThread();
    SQLite::Statement select(database(), "SELECT name FROM object_states WHERE state_type=? AND object_type=?");
    bindObjectStateText(select, 1, workspace::objectStateTypeName(type));
    bindObjectStateText(select, 2, objectType);
    std::vector<std::string> names;
    while (select.executeStep()) names.push_back(workspace::objectStateColumnBytes(select.getColumn(0)));
    return names;
}

std::vector<ObjectStateEntry> Workspace::objectStateListAll() {
    assertThread();
    SQLite::Statement select(database(), "SELECT name, state_type, object_type FROM object_states");
    std::vector<ObjectStateEntry> entries;
    while (select.executeStep()) {
        const Optional<ObjectStateType> type = workspace::objectStateTypeFromName(
            workspace::objectStateColumnBytes(select.getColumn(1)));
        if (!type) continue;
        entries.push_back({workspace::objectStateColumnBytes(select.getColumn(0)), *type,
                           workspace::objectStateColumnBytes(select.getColumn(2))});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const ObjectStateEntry& a, const ObjectStateEntry& b) {
        if (a.type != b.type) return static_cast<i32>(a.type) < static_cast<i32>(b.type);
        if (a.objectType != b.objectType) return workspace::objectStateBytesLess(a.objectType, b.objectType);
        return workspace::objectStateBytesLess(a.name, b.name);
    });
    return entries;
}
