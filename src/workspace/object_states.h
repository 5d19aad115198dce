#pragma once
// The kinds of named preset that editors keep in the workspace's object_states table, and the
// entries of the full list. The store itself is Workspace::objectStateSave and its siblings.

#include <string>
#include <string_view>

#include "util/optional.h"
#include "util/types.h"

namespace workspace {

// The text is stored, never the number; the number only orders the full list.
enum class ObjectStateType : i32 {
    dynamicDrawingObject = 0,
    playerLayout = 1,
    playerLayoutObject = 2,
    objectEditorObject = 3,
    assemblingStrip = 4,
    burnoutText = 5,
    nameBuilder = 6,
    livestreamConfig2 = 7,
    overlayState = 8,
    listContainersBuiltin = 9,
    listContainers = 10,
};

struct ObjectStateEntry {
    std::string name;
    ObjectStateType type = ObjectStateType::dynamicDrawingObject;
    std::string objectType;
};

// The stored text ("burnout_text"); empty outside the known values.
std::string_view objectStateTypeName(ObjectStateType type);
// The type whose stored text is exactly `text`.
Optional<ObjectStateType> objectStateTypeFromName(std::string_view text);
// The English name shown in the preset lists ("Burnout text"); empty outside the known values.
std::string_view objectStateTypeDisplayName(ObjectStateType type);

}  // namespace workspace
