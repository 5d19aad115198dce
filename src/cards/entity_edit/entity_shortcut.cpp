#include "cards/entity_edit/entity_shortcut.h"

#include "workspace/entity_cleanup.h"
#include "workspace/shortcuts.h"

namespace entity_edit {

bool storeEntityShortcut(Workspace& workspace, const EntityId& id, EntityRecord& record, const CapturedStroke& stroke) {
    Optional<std::string_view> type = shortcutOwnerType(entityIdKind(id));
    if (stroke.keyName.empty() || !type || !entityRecordFound(record)) return false;

    db::ShortcutData shortcut;
    const Uuid existing = entityRecordShortcutUuid(record);
    if (existing.isValid()) workspace::shortcutGetByUuid(workspace, existing, shortcut);
    shortcut.type = std::string(*type);
    shortcut.shortcut = std::string(stroke.keyName);
    shortcut.mod_ctrl = stroke.ctrl;
    shortcut.mod_shift = stroke.shift;
    shortcut.mod_alt = stroke.alt;
    if (!workspace::shortcutSave(workspace, shortcut)) return false;

    entityRecordSetShortcutUuid(record, shortcut.uuid);
    entityRecordSave(workspace, record);
    return true;
}

bool removeEntityShortcut(Workspace& workspace, EntityRecord& record) {
    const Uuid existing = entityRecordShortcutUuid(record);
    if (!existing.isValid()) return false;
    workspace::shortcutRemove(workspace, existing);
    entityRecordSetShortcutUuid(record, Uuid{});
    entityRecordSave(workspace, record);
    return true;
}

}  // namespace entity_edit
