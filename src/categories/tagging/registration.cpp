#include "categories/tagging/registration.h"

namespace categories::tagging {

// The editor's model (undo history, instance placement, key routing) is built here first; the
// category's screens register themselves once they exist, so until then the shell keeps its
// placeholder for CategoryType::tagging.
void registerCategories() {}

}  // namespace categories::tagging
