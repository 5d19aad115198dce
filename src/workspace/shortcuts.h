#pragma once
// The shortcuts table: a key with or without Ctrl, Shift and Alt that the user gives to a tag, a
// tag group (or kit), a label, a player or a team. The owner keeps the shortcut's uuid in its own
// shortcut_uuid column; the shortcut row only records the owner's type word. Accessors take the
// Workspace& first, run on its thread and raise SQL errors.

#include <string>
#include <string_view>
#include <vector>

#include "program/entity_kind.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_data.h"
#include "workspace/entity_ids.h"
#include "workspace/lookup_error.h"

class Workspace;

namespace db {

struct ShortcutData : EntityData {
    Optional<ShortcutID> id;
    // Carried by the JSON form only; empty in every record read from the table.
    std::string name;
    // The owner type word ("tag", "label", ...).
    std::string type;
    // The key's name as getKeyName gives it.
    std::string shortcut;
    bool mod_shift = false;
    bool mod_ctrl = false;
    bool mod_alt = false;

    // "Ctrl+", "Shift+", "Alt+" as set, then the key name; empty for a key name that is unknown.
    std::string text() const;

    // A shortcut depends on nothing.
    exporter3::AddResult collectDependencies(exporter3::DependencyList& list) const override;
    // "uuid", "name", "shortcut", the three modifiers (always, also when false), "type".
    JsonResult toJSON(ojson::Object& object) const override;
    // Every member is required; stops at the first missing one.
    JsonResult fromJSON(const ojson::Object& object) override;
};

}  // namespace db

// The owner type word of the kinds whose editors give shortcuts: label, player, tag_group, tag,
// team. Empty for every other kind, kit included.
Optional<std::string_view> shortcutOwnerType(exporter3::EntityKind kind);

namespace workspace {

// The tables whose rows can own a shortcut. Their statements are fixed; no caller's text ever
// names a table.
enum class ShortcutOwnerTable : u8 { tags = 0, labels = 1, tag_groups = 2, players = 3, teams = 4 };

std::vector<ShortcutID> shortcutListIds(Workspace& workspace);
// Every row, in the order SQLite returns them.
std::vector<db::ShortcutData> shortcutListAll(Workspace& workspace);
Expected<Uuid, db::LookupError> shortcutUuidFromId(Workspace& workspace, ShortcutID id);
// Fill the caller's record from the row; false (record untouched) without one. The name is
// never touched.
bool shortcutGet(Workspace& workspace, ShortcutID id, db::ShortcutData& shortcut);
bool shortcutGetByUuid(Workspace& workspace, const Uuid& uuid, db::ShortcutData& shortcut);

// Inserts (new id and, when nil, a random uuid written back) or rewrites the row; emits changed
// in both cases. False, with nothing written, when the type or the key name is empty.
bool shortcutSave(Workspace& workspace, db::ShortcutData& shortcut);

// The shortcuts with exactly these keys; an empty `type` matches every owner type. An empty key
// name finds nothing.
std::vector<db::ShortcutData> shortcutFind(Workspace& workspace, std::string_view shortcut, std::string_view type,
                                           bool ctrl, bool shift, bool alt);

// Every entity owning the shortcut: tags, labels, tag groups (kits too), players, teams, each in
// ascending id.
std::vector<EntityId> shortcutOwners(Workspace& workspace, const Uuid& uuid);
// The ids of the table's rows whose shortcut_uuid is the uuid, ascending; a nil uuid finds none.
std::vector<i64> shortcutOwnerIds(Workspace& workspace, ShortcutOwnerTable table, const Uuid& uuid);

// The owner's shortcut uuid read through its record; nil without a row or for kinds that own none.
Uuid shortcutUuidOfEntity(Workspace& workspace, const EntityId& owner);
// The owner's shortcut_uuid column as it is; empty for kinds that own none or without a uuid.
Optional<Uuid> shortcutUuidOfOwner(Workspace& workspace, const EntityId& owner);

// The stroke text of the row ("Ctrl+Alt+f1"); empty without a row.
std::string shortcutText(Workspace& workspace, ShortcutID id);
std::string shortcutTextByUuid(Workspace& workspace, const Uuid& uuid);

}  // namespace workspace
