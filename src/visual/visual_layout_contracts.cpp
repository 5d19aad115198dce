#include "visual/visual_layout_contracts.h"

#include "gui/layout/layout_contract.h"

namespace visual {

void registerVisualLayoutContracts(gui::LayoutContracts& contracts) {
    using gui::WidgetType;
    contracts.add({"layouts/visual/model_selector.xml", {{"flow_list", WidgetType::Flow}}});
    contracts.add({"layouts/visual/ring.xml",
                   {{"s_parameters", WidgetType::Flow},
                    {"color_selector_primary", WidgetType::ColorSelector},
                    {"color_selector_secondary", WidgetType::ColorSelector},
                    {"dropdown_shape", WidgetType::DropdownList},
                    {"cb_primary_enabled", WidgetType::CheckBox},
                    {"cb_secondary_enabled", WidgetType::CheckBox},
                    {"cb_inner_glow", WidgetType::CheckBox},
                    {"gb_fill", WidgetType::GroupBox},
                    {"color_selector_fill", WidgetType::ColorSelector}}});
    contracts.add({"layouts/visual/splash.xml",
                   {{"drag_frequency", WidgetType::Drag},
                    {"drag_ripple_size", WidgetType::Drag},
                    {"color_selector", WidgetType::ColorSelector}}});
    contracts.add({"layouts/category/dynamic_drawing/object_settings/walls.xml",
                   {{"drag_height", WidgetType::Drag},
                    {"cs", WidgetType::ColorSelector},
                    {"dropdown_style", WidgetType::DropdownList},
                    {"drag_opacity", WidgetType::Drag}}});
}

}  // namespace visual
