#pragma once
// The kind cards the entity edit card builds below its header. Each edits its alternative of the
// card's record in place, saves it with the kind's accessor and tells the card's owner; its
// destruction saves once more.

#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_edit/entity_record.h"

namespace dialogs {
class PopupEditBox;
}

namespace entity_edit {

class KindCard {
public:
    virtual ~KindCard() = default;
    // The card's open text entry (typed seconds, number, weight, height), if any.
    virtual dialogs::PopupEditBox* openTextPopup() const { return nullptr; }
};

// Raise the layout's fetch error for a layout without one of their elements.
uniqptr<KindCard> createTagEditCard(EntityEditor::Context context, db::TagData& tag);
uniqptr<KindCard> createPlayerEditCard(EntityEditor::Context context, db::PlayerData& player);

gui::LayoutContract tagEditLayoutContract();
gui::LayoutContract playerEditLayoutContract();
gui::LayoutContract addCustomMetadataLayoutContract();

}  // namespace entity_edit
