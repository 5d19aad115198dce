#pragma once
// What the side panels do to the tagging: a pressed tag or tag group tags live, its release ends
// the hold events it started, a chosen comment, label, player or team goes on the events just
// made (and the selected ones), and a coding-board button does both at once.

#include "cards/coding_board/coding_board_view.h"
#include "workspace/entity_ids.h"

namespace categories::tagging {

class TaggingEditorPimpl;

// Tags and tag groups; other kinds do nothing. True: the list treats the press as handled.
bool panelActivateEntity(TaggingEditorPimpl& editor, const EntityId& item);
bool panelEndHold(TaggingEditorPimpl& editor, const EntityId& item);
// Comments, labels, players and teams; other kinds do nothing.
void panelAssignEntity(TaggingEditorPimpl& editor, const EntityId& item);
// A kit's entry: a player, team or label is applied, a tag activated.
bool panelAssignThenActivate(TaggingEditorPimpl& editor, const EntityId& item);
// A bound tag is activated with the button's player, label and team (nothing when the tag is
// gone); a button without a tag puts its bindings on the selected or else the recent events.
void panelCodingBoardButton(TaggingEditorPimpl& editor, const CodingBoardBindings& bindings);

}  // namespace categories::tagging
