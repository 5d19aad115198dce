// The elements served by stand-ins until their widget classes exist. Every element of the layouts
// has its real widget now; an element whose widget comes later registers its stand-in here, with
// the attribute table of its element (see stand_in.h).

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"

namespace gui {

void registerStandInElements(ElementRegistry& registry) { (void)registry; }

}  // namespace gui
