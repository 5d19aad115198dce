#pragma once
// Binding a coding board button to a tag, player, label or team chosen in the entity selection
// popup, and removing a binding. Choosing a tag or a label also gives the button the entity's
// colour; choosing a player also binds the player's team. Removing keeps the colour and, for a
// player, the team that came with him.

#include <vector>

#include "workspace/coding_boards.h"
#include "workspace/entity_ids.h"

class EntityCache;
class Workspace;

namespace categories::coding_board {

enum class BindingKind { tag, player, label, team };

Uuid& boundUuid(db::CodingBoardObject& button, BindingKind kind);
exporter3::EntityKind bindingEntityKind(BindingKind kind);

// Binds the chosen entity (of the kind given) and returns the bindings that changed, in the order
// their change is announced: one entry, or the player then his team. Empty, with nothing changed,
// when the cache knows no uuid for the id.
std::vector<BindingKind> bindChosenEntity(Workspace& workspace, EntityCache& cache, db::CodingBoardObject& button,
                                          BindingKind kind, const EntityId& chosen);

void removeBinding(db::CodingBoardObject& button, BindingKind kind);

// The name a binding button shows for the bound entity; none when unbound or when the cache cannot
// name it (the button then shows the translation of "NONE", the uuid stays bound).
Optional<std::string> bindingCaption(EntityCache& cache, db::CodingBoardObject& button, BindingKind kind);

}  // namespace categories::coding_board
