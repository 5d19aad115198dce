#pragma once
// What the tagging category hands to the editor it builds.

#include <functional>

#include "categories/tagging/entry_decisions.h"
#include "util/types.h"

namespace clip {
class Clip;
}
namespace db {
class TaggingData;
}

namespace categories::tagging {

struct TaggingEditorOptions {
    TaggingMode mode = TaggingMode::standard;
    // The tagging is opened together with its video footage.
    bool withFootage = false;
    // Shown in the player at once; may be empty.
    Shared<clip::Clip> clip;
    // Never empty.
    Shared<db::TaggingData> tagging;
    // Milliseconds for the undo steps' pauses; getTicksMs when empty (tests set their own).
    std::function<u64()> clock = {};
};

}  // namespace categories::tagging
