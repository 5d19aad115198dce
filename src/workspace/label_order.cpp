// The predefined label list: stored as {"arr":[{"label_uuid":...,"icon_name":...},...]} in the
// info row "order_of_labels".

#include "util/json/json.h"
#include "workspace/directory_tree.h"
#include "workspace/labels.h"

namespace {

constexpr std::string_view kLabelOrderInfoName = "order_of_labels";

// The entry of one element of "arr", or nothing when the element names no existing label or no
// known icon. "label_id" (older lists) decides over "label_uuid".
Optional<LabelOrderEntry> readLabelOrderElement(Workspace& workspace, const ojson::Value& element) {
    const ojson::Object* object = element.asObject();
    if (!object) return {};
    Uuid uuid;
    if (const ojson::Number* id = object->tryGetNumber("label_id")) {
        const Expected<Uuid, db::LookupError> found = workspace::labelUuidFromId(workspace, LabelID{id->toInt64()});
        if (!found) return {};
        uuid = *found;
    } else {
        const ojson::String* text = object->tryGetString("label_uuid");
        if (!text || !Uuid::parse(text->payload(), uuid)) return {};
    }
    if (!workspace::labelExistsByUuid(workspace, uuid)) return {};
    const ojson::String* iconName = object->tryGetString("icon_name");
    if (!iconName) return {};
    const Optional<LabelIcon> icon = labelIconFromName(iconName->payload());
    if (!icon) return {};
    return LabelOrderEntry{uuid, *icon};
}

}  // namespace

namespace workspace {

std::vector<LabelOrderEntry> labelOrder(Workspace& workspace) {
    if (const Optional<std::string> text = infoGet(workspace, kLabelOrderInfoName)) {
        // A damaged text falls back to the default list, as if none were stored: the grids
        // must always have something to show.
        const ojson::ValuePtr root = ojson::parse(*text);
        const ojson::Object* object = root ? root->asObject() : nullptr;
        if (const ojson::Array* array = object ? object->tryGetArray("arr") : nullptr) {
            std::vector<LabelOrderEntry> order;
            for (const ojson::ValuePtr& element : array->payload()) {
                if (Optional<LabelOrderEntry> entry = readLabelOrderElement(workspace, *element)) order.push_back(*entry);
            }
            return order;
        }
    }
    std::vector<LabelOrderEntry> defaults;
    for (const LabelIcon icon : {LabelIcon::smile, LabelIcon::frown, LabelIcon::heart}) {
        defaults.push_back({labelEnsureForIcon(workspace, icon), icon});
    }
    return defaults;
}

void labelOrderSave(Workspace& workspace, const std::vector<LabelOrderEntry>& order) {
    ojson::Object object;
    ojson::Array& array = object.putArray("arr");
    for (const LabelOrderEntry& entry : order) {
        ojson::Object& element = array.addObject();
        element.setString("label_uuid", entry.label.toString());
        element.setString("icon_name", labelIconName(entry.icon));
    }
    const std::string text = object.write(false);
    infoSave(workspace, kLabelOrderInfoName, text.data(), text.size());
}

}  // namespace workspace
