#include "visual/visual_layout_contracts.h"

#include "gui/layout/layout_contract.h"

namespace visual {

void registerVisualLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add({"layouts/visual/model_selector.xml", {{"flow_list", gui::WidgetType::Flow}}});
}

}  // namespace visual
