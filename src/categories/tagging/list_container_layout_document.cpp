// The panel layout document: the slot layout, the panel of each slot with its view state, and in
// named presets the detached windows. A document is workspace data that may come from another
// installation, so reading it is tolerant: an unusable element is skipped, nothing raises.

#include <algorithm>
#include <exception>
#include <vector>

#include "categories/tagging/list_container_manager.h"
#include "categories/tagging/tagging_editor.h"
#include "util/json/array.h"
#include "util/json/object.h"
#include "util/log.h"
#include "workspace/object_states.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

struct ListContainerLayoutNameRow {
    ListContainerLayout layout;
    std::string_view name;
};

constexpr ListContainerLayoutNameRow ListContainerLayoutNames[] = {
    {ListContainerLayout::single, "single"},
    {ListContainerLayout::dual, "dual"},
    {ListContainerLayout::dualVert, "dual_vert"},
    {ListContainerLayout::quad, "quad"},
};

constexpr std::string_view DefaultLayoutDocumentName = "default";

}  // namespace

std::string_view listContainerLayoutName(ListContainerLayout layout) {
    for (const ListContainerLayoutNameRow& row : ListContainerLayoutNames)
        if (row.layout == layout) return row.name;
    return {};
}

Optional<ListContainerLayout> listContainerLayoutFromName(std::string_view name) {
    for (const ListContainerLayoutNameRow& row : ListContainerLayoutNames)
        if (row.name == name) return row.layout;
    return {};
}

void ListContainerManager::saveLayout(ojson::Object& document) {
    document.setString("layout", listContainerLayoutName(layout_));
    ojson::Array* slots = document.tryGetArray("slots");
    if (!slots) slots = &document.putArray("slots");
    // Slot order, so that equal arrangements give equal documents.
    std::vector<u32> indexes;
    for (const auto& [slot, binding] : bindings_) indexes.push_back(slot);
    std::sort(indexes.begin(), indexes.end());
    for (u32 slot : indexes) {
        ListContainer* panel = container(bindings_.at(slot).handle);
        if (!panel) continue;
        ojson::Object& element = slots->addObject();
        element.setUInt32("index", slot);
        element.setString("type", ListContainer::typeKey(panel->type()));
        panel->saveState(element.putObject("state"));
    }
}

void ListContainerManager::saveWindows(ojson::Object& document) const {
    ojson::Array* list = document.tryGetArray("windows");
    if (!list) list = &document.putArray("windows");
    for (const Shared<WindowEntry>& entry : windows_) {
        ListContainer* panel = container(entry->handle);
        if (!panel) continue;
        ojson::Object& element = list->addObject();
        element.setString("type", ListContainer::typeKey(panel->type()));
        element.setBoolean("native", entry->native);
    }
}

bool ListContainerManager::loadLayout(const ojson::Object& document) {
    std::string name;
    if (!document.readString("layout", name)) return false;
    const Optional<ListContainerLayout> layout = listContainerLayoutFromName(name);
    if (!layout) return false;
    setLayout(*layout);
    const ojson::Array* slots = document.tryGetArray("slots");
    if (!slots) return false;
    for (const ojson::ValuePtr& element : slots->payload())
        if (element) loadSlot(*element);
    return true;
}

void ListContainerManager::loadSlot(const ojson::Value& value) {
    if (!value.is(ojson::Type::Object)) return;
    const auto& element = static_cast<const ojson::Object&>(value);
    i64 index = 0;
    if (readStateInteger(element, "index", index) != StateNumberRead::read) return;
    std::string key;
    if (!element.readString("type", key)) return;
    // Only the low 32 bits count; a negative index never names a slot.
    const auto slot = static_cast<u32>(static_cast<u64>(index));
    if (slot >= slotCount(layout_)) return;
    const Optional<ListContainerType> type = ListContainer::typeFromKey(key);
    if (!type) return;
    const ojson::Object* state = element.tryGetObject("state");
    try {
        setSlotKind(*type, slot, state);
    } catch (const std::exception& error) {
        log::write(log::Error, "A panel of the layout could not be built: {}", error.what());
    }
}

bool ListContainerManager::loadWindows(const ojson::Object& document) {
    closeAllWindows();
    if (const ojson::Array* list = document.tryGetArray("windows")) {
        for (const ojson::ValuePtr& element : list->payload())
            if (element) loadWindow(*element);
    }
    return true;
}

void ListContainerManager::loadWindow(const ojson::Value& value) {
    if (!value.is(ojson::Type::Object)) return;
    const auto& element = static_cast<const ojson::Object&>(value);
    std::string key;
    if (!element.readString("type", key)) return;
    const Optional<ListContainerType> type = ListContainer::typeFromKey(key);
    if (!type) return;
    const ojson::Boolean* native = element.tryGetBoolean("native");
    if (!native) return;
    try {
        openWindow(native->value(), *type);
    } catch (const std::exception& error) {
        log::write(log::Error, "A panel window of the layout could not be opened: {}", error.what());
    }
}

void ListContainerManager::saveDefaultDocument() {
    try {
        ojson::Object document;
        saveLayout(document);
        editor_.workspace().objectStateSave(workspace::ObjectStateType::listContainersBuiltin, "",
                                            DefaultLayoutDocumentName, document);
    } catch (const std::exception& error) {
        log::write(log::Error, "The panel layout could not be saved: {}", error.what());
    }
}

void ListContainerManager::loadDefaultDocument() {
    try {
        ojson::Object document;
        if (editor_.workspace().objectStateLoad(workspace::ObjectStateType::listContainersBuiltin, "",
                                                DefaultLayoutDocumentName, document))
            loadLayout(document);
    } catch (const std::exception& error) {
        log::write(log::Error, "The panel layout could not be restored: {}", error.what());
    }
}

}  // namespace categories::tagging
