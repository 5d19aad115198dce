#pragma once
// The rows of the export and import cards: one entity (coding board, label, player, tag, tag
// group, team, shortcut or tagging) as a plain button or as a check box, with a tooltip telling
// its kind, a tagging's tag count, its picture, its uuid and the listed entities that require it.
// The tooltip's "Required by:" rows are built the same way, so hovering walks the chain.
//
// Names and uuids may come from a file: they are only ever shown as text. Pictures are decoded by
// the workspace's avatar decoder, which refuses oversized or damaged data.

#include <functional>
#include <string>

#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/export3/entity_data.h"
#include "workspace/export3/entity_source.h"

struct Image;

namespace gui {
class Widget;
}

namespace exporter3 {

struct Selection;

struct EntityRowParams {
    WatcherMaster& watcherMaster;
    gui::Widget& parent;
    // Where the row's picture comes from (the read file first, then the workspace).
    const EntitySource& resolver;
    // Searched by the tooltip for the entities that require this one.
    const Selection& document;
    const EntityData& entity;
    bool checked = false;
    // Empty: a plain row. Set: a check box calling it with the entity and its new state.
    std::function<void(const EntityData& entity, bool checked)> onToggle;
};

// What a row's tooltip is built from, copied when the row is made.
struct EntityRowDetails {
    WatcherMaster* watcherMaster = nullptr;
    const Selection* document = nullptr;
    std::size_t kind = 0;
    EntitySource resolver;
    EntityUuid entityUuid;
    Shared<::Image> avatar;
    std::string secondaryText;
};

// The row text: the record's name; a shortcut's own text, else its key stroke; a tagging's name,
// else the translated "BOTTOM_BAR.CATEGORY_CELL.TAGGING" (`translate` turns a key into its text).
std::string entityRowName(const EntityData& entity, const std::function<std::string(std::string_view)>& translate);
// The colour of a label, tag or tag group; white for the rest.
Vec3f entityRowColor(const EntityData& entity);

// Appends the row to the parent; none (and an empty result) for an entity without a uuid, such as
// a match. The result is the tooltip's state, for callers that lay the details out themselves.
Shared<EntityRowDetails> addEntityRow(const EntityRowParams& params);

// The tooltip content: kind name, tag count, picture, "UUID: ...", then "Required by:" with a
// plain row per listed entity that refers to this one.
void buildEntityDetails(const EntityRowDetails& details, gui::Widget& into);

}  // namespace exporter3
