#pragma once
// The popups the tagging editor opens to edit several events at once, one slot each: opening one
// destroys the one its slot held, and each one's close empties its slot.

#include "cards/entity_list/select_entity_popup.h"
#include "cards/name_builder/name_builder_popup.h"
#include "gui/dialogs/popup_edit_box.h"
#include "util/types.h"

namespace categories::tagging {

struct EventEditSlots {
    // The comment popup (and other one-line prompts of the editor).
    uniqptr<dialogs::PopupEditBox> textPopup;
    // One picker per kind: a team picker and a player picker can be open at the same time.
    uniqptr<SelectEntityPopup> playersPopup;
    uniqptr<SelectEntityPopup> tagTypePopup;
    uniqptr<SelectEntityPopup> labelsPopup;
    uniqptr<SelectEntityPopup> teamPopup;
    // The name builder opened for the clips of one event.
    uniqptr<NameBuilderHandle> clipNameBuilder;
};

}  // namespace categories::tagging
