#pragma once
// The kind cards the entity edit card builds below its header. Each edits its alternative of the
// card's record in place, saves it with the kind's accessor and tells the card's owner; its
// destruction saves once more.

#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_edit/entity_record.h"

class SelectEntityPopup;

namespace dialogs {
class PopupEditBox;
}

namespace gui {
class DateEntry;
class EntityRefList;
}  // namespace gui

namespace entity_edit {

class CustomMetadataPopup;
class PredefinedReportCreator;

class KindCard {
public:
    virtual ~KindCard() = default;
    // The card's open text entry (typed seconds, number, weight, height), if any.
    virtual dialogs::PopupEditBox* openTextPopup() const { return nullptr; }
    // The card's open entity selection popup (a team chooser), if any.
    virtual SelectEntityPopup* selectPopup() const { return nullptr; }
    // The card's date entry (a team's creation date), if any.
    virtual gui::DateEntry* dateEntry() { return nullptr; }
    virtual PredefinedReportCreator* reportCreator() { return nullptr; }
    // The card's entity lists in their order on the card (a tag's activation list first).
    virtual gui::EntityRefList* refList(std::size_t) { return nullptr; }
    // The player card's open custom entry popup, if any.
    virtual CustomMetadataPopup* addMetadataPopup() const { return nullptr; }
};

// Raise the layout's fetch error for a layout without one of their elements.
uniqptr<KindCard> createTagEditCard(EntityEditor::Context context, db::TagData& tag);
uniqptr<KindCard> createPlayerEditCard(EntityEditor::Context context, db::PlayerData& player);
uniqptr<KindCard> createMatchEditCard(EntityEditor::Context context, db::MatchData& match);
uniqptr<KindCard> createTeamEditCard(EntityEditor::Context context, db::TeamData& team);
uniqptr<KindCard> createLabelEditCard(EntityEditor::Context context, db::LabelData& label);
// Kits too: they show nothing of their own.
uniqptr<KindCard> createTagGroupEditCard(EntityEditor::Context context, db::TagGroupData& group);

gui::LayoutContract tagEditLayoutContract();
gui::LayoutContract playerEditLayoutContract();
gui::LayoutContract addCustomMetadataLayoutContract();
gui::LayoutContract matchEditLayoutContract();
gui::LayoutContract teamEditLayoutContract();
gui::LayoutContract labelEditLayoutContract();

}  // namespace entity_edit
