// Dragging a row as a "list3" payload, and drops of such payloads on rows.

#include "cards/entity_list/entity_list_payload.h"
#include "cards/entity_list/entity_list_private.h"
#include "gui/drag_drop.h"
#include "gui/widgets/button.h"
#include "util/error.h"

void EntityList::P::startDrag(const EntityId& id) {
    const Optional<EntityListItemKey> key = findItem(id);
    if (!key) throwRuntimeError("invalid or expired handle");
    auto it = itemWidgets.find(*key);
    if (it == itemWidgets.end() || !it->second.button) return;
    const ItemRecord record = itemRecords[key->slot].record;
    gui::DragRequest request;
    request.owner = &watcher;
    request.source = it->second.button.get();
    request.type = entity_list::listDragType();
    entity_list::fillListPayload(request.payload, id);
    request.buildPreview = [this, record, alive = watcher.makeWatcher()](gui::Widget& parent) {
        if (alive->isValid()) buildItem(viewMode, parent, record, false, true);
    };
    gui::startDrag(std::move(request));
}

void EntityList::P::handleDrop(const EntityId& target, const ojson::Object& payload) {
    const Optional<EntityId> dropped = entity_list::readListPayload(payload);
    if (!dropped || !params.onDrop) return;
    params.onDrop(*dropped, target);
}
