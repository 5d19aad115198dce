#pragma once
// The entity edit card in a popup window of its own, as the entity lists open it for EDIT. The
// owner keeps one at a time and frees it from onDone (on a later turn of its queue).

#include "cards/entity_edit/entity_editor.h"
#include "gui/popups/popup.h"

class EntityEditorPopup final : public gui::Popup {
public:
    // Raises what building the card raises; the window is removed again then.
    EntityEditorPopup(gui::Widget& parent, Workspace& workspace, const EntityId& id, Func<void()> onChanged);
    ~EntityEditorPopup() override;

    const EntityEditor& editor() const { return editor_; }

private:
    EntityEditor editor_;
};
