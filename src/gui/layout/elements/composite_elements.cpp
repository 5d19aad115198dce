// "tree" and "multiselect_list": composite widgets that take the common attributes only.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/multiselect_list.h"
#include "gui/widgets/tree.h"

namespace gui {

void registerCompositeElements(ElementRegistry& registry) {
    registry.add("tree", buildLeafElement<Tree>);
    registry.add("multiselect_list", buildLeafElement<MultiselectList>);
}

}  // namespace gui
