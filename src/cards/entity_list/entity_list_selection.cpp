// The selection of an entity list and what the mouse does on its rows.

#include "cards/entity_list/entity_list_private.h"
#include "gui/key_state.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "util/sdl/window_event.h"

namespace {

// The left GUI key (Super, Command) by its position; the right-hand modifiers never count.
constexpr Key EntityListLeftGuiKey = 74;

bool additiveModifierHeld() { return gui::isLeftCtrlDown() || gui::isKeyDown(EntityListLeftGuiKey); }

// (position, size) with negative sizes folded into the position.
Vec4f normalisedRect(Vec2f position, Vec2f size) {
    if (size.x < 0) {
        position.x += size.x;
        size.x = -size.x;
    }
    if (size.y < 0) {
        position.y += size.y;
        size.y = -size.y;
    }
    return {position.x, position.y, size.x, size.y};
}

}  // namespace

void EntityList::P::select(const EntityId& id) {
    if (!selection.insert(id).second) return;
    signals.selected.emit(id);
    updateSelectionLook();
}

void EntityList::P::deselect(const EntityId& id) {
    if (selection.erase(id) == 0) return;
    signals.deselected.emit(id);
    updateSelectionLook();
}

void EntityList::P::clearSelection() {
    selection.clear();
    signals.selectionCleared.emit();
    updateSelectionLook();
}

void EntityList::P::selectClick(const EntityId& id, bool additive) {
    if (selection.contains(id)) {
        deselect(id);
        return;
    }
    if (!additive) clearSelection();
    select(id);
}

void EntityList::P::onRowPressed(const EntityId& id, int mouseButton) {
    if (mouseButton != MouseButton::Left) return;
    if (params.draggable) {
        startDrag(id);
        return;
    }
    signals.pressed.emitWithCollector(id, [](bool consumed) { return !consumed; });
}

void EntityList::P::onRowReleased(const EntityId& id, int mouseButton) {
    if (mouseButton == MouseButton::Left) {
        bool consumed = false;
        signals.clicked.emitWithCollector(id, [&consumed](bool result) {
            consumed = result;
            return !result;
        });
        if (consumed) return;
        selectClick(id, params.multiSelect && additiveModifierHeld());
        return;
    }
    if (mouseButton == MouseButton::Right) {
        if (signals.rightClicked.hasListeners()) {
            signals.rightClicked.emit(id);
            return;
        }
        if (params.disableMenus) return;
        if (!selection.contains(id)) {
            openItemMenu({id});
            return;
        }
        // Every selected id, in the order the rows show them, then any hidden ones.
        std::vector<EntityId> ids;
        for (const ItemSlot& slot : itemRecords) {
            if (slot.live && selection.contains(slot.record.id) &&
                std::find(ids.begin(), ids.end(), slot.record.id) == ids.end())
                ids.push_back(slot.record.id);
        }
        for (const EntityId& selected : selection) {
            if (std::find(ids.begin(), ids.end(), selected) == ids.end()) ids.push_back(selected);
        }
        openItemMenu(std::move(ids));
    }
}

void EntityList::P::onRowDoubleClicked(const EntityId& id) { signals.doubleClicked.emit(id); }

void EntityList::P::onRowCheckBox(const EntityId& id, bool state) {
    if (!state || selection.contains(id)) {
        deselect(id);
        return;
    }
    select(id);
}

void EntityList::P::selectInRectangle(Vec2f position, Vec2f size) {
    const Vec4f band = normalisedRect(position, size);
    const bool keepMissed = additiveModifierHeld();
    std::vector<EntityId> hits;
    std::vector<EntityId> missed;
    // Widget order: the rows as the container holds them.
    Shared<gui::Flow> rows = container.lock();
    if (!rows) return;
    std::unordered_map<const gui::Widget*, EntityListItemKey> keyOfButton;
    for (const auto& [key, widget] : itemWidgets) keyOfButton.emplace(widget.button.get(), key);
    for (const Shared<gui::Widget>& child : rows->children) {
        auto found = keyOfButton.find(child.get());
        if (found == keyOfButton.end()) continue;
        const ItemSlot* slot = slotOf(found->second);
        if (!slot) continue;
        const Vec4f row = normalisedRect(child->cachedPosition, child->dimensions);
        const float left = std::max(band.x, row.x);
        const float right = std::min(band.x + band.z, row.x + row.z);
        const float top = std::max(band.y, row.y);
        const float bottom = std::min(band.y + band.w, row.y + row.w);
        const bool allZero = left == 0 && top == 0 && right - left == 0 && bottom - top == 0;
        if (right >= left && bottom >= top && !allZero) {
            hits.push_back(slot->record.id);
        } else if (!keepMissed) {
            missed.push_back(slot->record.id);
        }
    }
    for (const EntityId& id : hits) select(id);
    for (const EntityId& id : missed) deselect(id);
}

