#pragma once
// The labels table with the row record db::LabelData, the ten label icons and the predefined
// label list (the labels the icon grids offer, each with one icon), kept in the info table as
// "order_of_labels". Accessors take the Workspace& first, run on its thread and raise SQL errors.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/expected.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/color_text.h"
#include "workspace/entity_data.h"
#include "workspace/entity_ids.h"
#include "workspace/lookup_error.h"

class Workspace;

namespace db {

struct LabelData : EntityData {
    Optional<LabelID> id;
    std::string name;
    workspace::ColorRgb color{1.0f, 1.0f, 1.0f};
    Uuid shortcut_uuid;

    // Adds itself as label; only when added, its shortcut.
    exporter3::AddResult collectDependencies(exporter3::DependencyList& list) const override;
    // "uuid", "name", "color", then "shortcut_uuid" when set.
    JsonResult toJSON(ojson::Object& object) const override;
    // Stops at the first missing "name" or "color"; a shortcut text that is no uuid is ignored.
    JsonResult fromJSON(const ojson::Object& object) override;
};

}  // namespace db

enum class LabelIcon : u32 {
    smile = 0,
    frown = 1,
    heart = 2,
    cross = 3,
    warning = 4,
    star = 5,
    player = 6,
    exclamationMark = 7,
    square = 8,
    circle = 9,
};

// "smile" ... "circle"; the cross is "x". Empty for any other value.
std::string_view labelIconName(LabelIcon icon);
// Exactly one of the ten names (case-sensitive); empty for any other text, "cross" included.
Optional<LabelIcon> labelIconFromName(std::string_view name);
// "Smile" ... "Circle"; any other value shows as "Square".
std::string_view labelIconDisplayName(LabelIcon icon);
// The program-data path of the icon image; any other value gives the square's.
std::string_view labelIconPath(LabelIcon icon);
// Calls back with the ten icons in increasing order.
template <class F>
void forEachLabelIcon(F&& callback) {
    for (u32 value = 0; value < 10; ++value) callback(static_cast<LabelIcon>(value));
}

// One entry of the predefined label list. A label may appear in several entries.
struct LabelOrderEntry {
    Uuid label;
    LabelIcon icon = LabelIcon::smile;

    friend bool operator==(const LabelOrderEntry&, const LabelOrderEntry&) = default;
};

namespace workspace {

bool labelExists(Workspace& workspace, LabelID id);
// A nil uuid gives false.
bool labelExistsByUuid(Workspace& workspace, const Uuid& uuid);
std::vector<LabelID> labelListIds(Workspace& workspace);
Expected<LabelID, db::LookupError> labelIdFromUuid(Workspace& workspace, const Uuid& uuid);
Expected<Uuid, db::LookupError> labelUuidFromId(Workspace& workspace, LabelID id);

// Fill the caller's record from the row; false (record untouched) without one.
bool labelGet(Workspace& workspace, LabelID id, db::LabelData& label);
bool labelGetByUuid(Workspace& workspace, const Uuid& uuid, db::LabelData& label);
// Labels of exactly that name, ascending ids; a uuid column that holds none gives the nil uuid.
std::vector<std::pair<LabelID, Uuid>> labelFindByName(Workspace& workspace, std::string_view name);

// Inserts (new id and, when nil, a random uuid written back; emits created) or rewrites the row
// (emits changed). Schemas up to 37 name the shortcut column shortcut_id and store no shortcut.
bool labelSave(Workspace& workspace, db::LabelData& label);

// "Not found", with nothing emitted or changed, when there is no row. Otherwise emits removed,
// deletes the memberships, the shortcut and the row in one step, then opens every tagging and
// takes the label off its events; their rows follow with the saving of open taggings.
AsyncResult<> labelRemove(Workspace& workspace, LabelID id);

// The uuid of the lowest-id label named like the icon's display name; creates a white label of
// that name when there is none.
Uuid labelEnsureForIcon(Workspace& workspace, LabelIcon icon);

// The stored list, keeping only entries whose label exists and whose icon is known. Without a
// stored list, or when its text does not read as an object with an "arr" array, the default
// list (Smile, Frown, Heart, whose labels are created when missing); it is not stored.
std::vector<LabelOrderEntry> labelOrder(Workspace& workspace);
// Stores the list as compact JSON, replacing any earlier one.
void labelOrderSave(Workspace& workspace, const std::vector<LabelOrderEntry>& order);

}  // namespace workspace
