#pragma once
// The tags table with the row record db::TagData, the params object its editor edits, and the
// two JSON forms of a tag: the entity form of the export documents and the document form that
// coding-board and tagging documents embed. Accessors take the Workspace& first, run on its
// thread, raise SQL errors and report a missing row as a result.

#include <string>
#include <string_view>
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

struct TagData : EntityData {
    Optional<TagID> id;
    std::string name;
    std::string description;
    // Set when an import of another tool's tagging file created the tag.
    bool imported = false;
    workspace::ColorRgb color{1.0f, 1.0f, 1.0f};
    float time_before = 5.0f;
    float time_after = 10.0f;
    Uuid shortcut_uuid;

    // The params group: stored and exchanged as one object.
    bool cm = false;
    float continuous_cutoff_begin = 0.0f;
    float continuous_cutoff_end = 0.0f;
    std::vector<Uuid> deactivation_tags;
    std::vector<Uuid> activation_tags;
    std::vector<Uuid> activation_labels;

    // "version" 1 and "cm" always, the lists only when not empty, the cut-offs only in
    // continuous mode.
    void paramsToJSON(ojson::Object& object) const;
    // Resets the group, then reads it; false (group reset) when "cm" is not a boolean.
    bool paramsFromJSON(const ojson::Object& object);

    // "id" and "uuid" only with ids; name and description in Base64; no shortcut.
    void writeDocumentJSON(ojson::Object& object, bool includeIds) const;
    // False at the first missing required member; params problems do not fail it.
    bool readDocumentJSON(const ojson::Object& object, bool includeIds);

    // Adds itself as tag; only when added, its shortcut. The params lists are not followed.
    exporter3::AddResult collectDependencies(exporter3::DependencyList& list) const override;
    JsonResult toJSON(ojson::Object& object) const override;
    // Stops at the first failure: "params not set" without a params object, "invalid params"
    // when it has no boolean "cm".
    JsonResult fromJSON(const ojson::Object& object) override;
};

}  // namespace db

namespace workspace {

bool tagExists(Workspace& workspace, TagID id);
std::vector<TagID> tagListIds(Workspace& workspace);
// Exact text comparison, ascending ids.
std::vector<TagID> tagFindByName(Workspace& workspace, std::string_view name);
Expected<TagID, db::LookupError> tagIdFromUuid(Workspace& workspace, const Uuid& uuid);
Expected<Uuid, db::LookupError> tagUuidFromId(Workspace& workspace, TagID id);
// False without a row. With `color` set, stores the numbers the text gives as far as read.
bool tagGetColor(Workspace& workspace, TagID id, float* color);

// Fill the caller's record from the row; false (record untouched) without one.
bool tagGet(Workspace& workspace, TagID id, db::TagData& tag);
bool tagGetByUuid(Workspace& workspace, const Uuid& uuid, db::TagData& tag);

// Inserts (new id and, when nil, a random uuid written back; emits created) or rewrites the row
// (emits changed). A changed tag also raises the counter of each open tagging that uses it.
bool tagSave(Workspace& workspace, db::TagData& tag);

// Emits removed first, deletes the shortcut, the tag-group memberships and the row in one step
// ("Tag not found" without a row), then opens every tagging and drops the tag's events from the
// documents; their rows follow with the saving of open taggings.
AsyncResult<> tagRemove(Workspace& workspace, TagID id);

// The media names of the taggings that have events of the tag, once per tagging (every tagging
// with a media is opened to look).
std::vector<std::string> tagUsedInMedia(Workspace& workspace, TagID id);

}  // namespace workspace
