#include "categories/tagging/panel_actions.h"

#include "cards/entity_list/entity_cache.h"
#include "categories/tagging/tagging_editor.h"
#include "workspace/export3/entity_uuid.h"

namespace categories::tagging {

namespace {

// The row id of the uuid's entity of that kind, when the cache knows it.
Optional<i64> panelIdOf(EntityCache& cache, exporter3::EntityKind kind, std::size_t alternative, const Uuid& uuid) {
    if (uuid.isNull()) return {};
    const Optional<EntityId> id = cache.find(exporter3::EntityUuid(kind, uuid));
    if (!id || id->index() != alternative) return {};
    return std::visit([](const auto& row) -> i64 { return row.value; }, *id);
}

}  // namespace

bool panelActivateEntity(TaggingEditorPimpl& editor, const EntityId& item) {
    if (item.index() == entity_id_index::Tag) {
        editor.clearRecentlyCreated();
        editor.tagActivateChain({std::get<entity_id_index::Tag>(item).value, {}, {}, {}, {}, {}, 0});
    } else if (item.index() == entity_id_index::TagGroup) {
        editor.clearRecentlyCreated();
        editor.tagActivateGroup(std::get<entity_id_index::TagGroup>(item).value, {});
    }
    return true;
}

bool panelEndHold(TaggingEditorPimpl& editor, const EntityId& item) {
    if (item.index() == entity_id_index::Tag)
        editor.endHoldRecordsOfTag(std::get<entity_id_index::Tag>(item));
    else if (item.index() == entity_id_index::TagGroup)
        editor.endHoldRecordsOfSource(std::get<entity_id_index::TagGroup>(item).value);
    return true;
}

void panelAssignEntity(TaggingEditorPimpl& editor, const EntityId& item) {
    switch (item.index()) {
        case entity_id_index::Comment: editor.tagAssignEntity(std::get<entity_id_index::Comment>(item).value, 0); break;
        case entity_id_index::Label: editor.tagAssignEntity(std::get<entity_id_index::Label>(item).value, 1); break;
        case entity_id_index::Player: editor.tagAssignEntity(std::get<entity_id_index::Player>(item).value, 2); break;
        case entity_id_index::Team: editor.tagAssignEntity(std::get<entity_id_index::Team>(item).value, 3); break;
        default: break;
    }
}

bool panelAssignThenActivate(TaggingEditorPimpl& editor, const EntityId& item) {
    panelAssignEntity(editor, item);
    return panelActivateEntity(editor, item);
}

void panelCodingBoardButton(TaggingEditorPimpl& editor, const CodingBoardBindings& bindings) {
    if (!bindings.tag.isNull()) {
        EntityCache& cache = editor.entityCache();
        const Optional<i64> tag = panelIdOf(cache, exporter3::EntityKind::Tag, entity_id_index::Tag, bindings.tag);
        if (!tag) return;
        const Optional<i64> player = panelIdOf(cache, exporter3::EntityKind::Player, entity_id_index::Player,
                                               bindings.player);
        const Optional<i64> team = panelIdOf(cache, exporter3::EntityKind::Team, entity_id_index::Team, bindings.team);
        const Optional<i64> label = panelIdOf(cache, exporter3::EntityKind::Label, entity_id_index::Label,
                                              bindings.label);
        TagActivation request{*tag, {}, {}, {}, {}, team, 0};
        if (player) request.players.push_back(*player);
        if (label) request.labels.push_back(*label);
        editor.clearRecentlyCreated();
        editor.tagActivateChain(request);
        return;
    }
    if (!bindings.player.isNull() || !bindings.team.isNull() || !bindings.label.isNull())
        editor.applyBindingsToEvents(bindings.player, bindings.label, bindings.team);
}

}  // namespace categories::tagging
