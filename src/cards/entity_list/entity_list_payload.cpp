#include "cards/entity_list/entity_list_payload.h"

#include "cards/entity_list/entity_list_private.h"

namespace entity_list {

const Uuid& listDragType() {
    static const Uuid type = Uuid::fromName("list3");
    return type;
}

void fillListPayload(ojson::Object& payload, const EntityId& id) {
    payload.clear();
    ojson::Object& entity = payload.putObject("list3");
    entity.setString("type", exporter3::kindIdField(entityIdKind(id)));
    entity.setInt64("id", entityListRowId(id));
}

Optional<EntityId> readListPayload(const ojson::Object& payload) {
    const ojson::Object* entity = payload.tryGetObject("list3");
    if (!entity) return {};
    const ojson::String* type = entity->tryGetString("type");
    const ojson::Number* id = entity->tryGetNumber("id");
    if (!type || !id) return {};
    // The kind comes from the closed table of id field names; no number from outside picks it.
    const Optional<exporter3::EntityKind> kind = exporter3::kindFromIdField(type->payload());
    if (!kind) return {};
    return entityIdFromKind(*kind, static_cast<long>(id->toInt64()));
}

}  // namespace entity_list
