#include "visual/visual_layout_contracts.h"

#include "gui/layout/layout_contract.h"
#include "visual/arrow_style_panel.h"
#include "visual/highlight_panel.h"
#include "visual/polygon_fill_panel.h"
#include "visual/text_settings_panel.h"

namespace visual {

void registerVisualLayoutContracts(gui::LayoutContracts& contracts) {
    using gui::WidgetType;
    contracts.add({ArrowStyleLayout,
                   {{"cs_fill", WidgetType::ColorSelector},
                    {"cs_borders", WidgetType::ColorSelector},
                    {"drag_borders", WidgetType::Drag},
                    {"image_preview", WidgetType::Image},
                    {"text_borders1", WidgetType::Text},
                    {"text_borders2", WidgetType::Text}}});
    // The two sections are fetched by id alone; the layout makes them flows.
    contracts.add({HighlightPanelLayout,
                   {{"s_parameters", WidgetType::Flow},
                    {"s_appearance", WidgetType::Flow},
                    {"color_selector_highlight", WidgetType::ColorSelector},
                    {"dropdown_blending_mode", WidgetType::DropdownList},
                    {"dropdown_bottom_type", WidgetType::DropdownList}}});
    contracts.add({PolygonFillPanelLayout,
                   {{"dropdown_fill", WidgetType::DropdownList},
                    {"dropdown_blending_mode", WidgetType::DropdownList},
                    {"flow_arrow_style", WidgetType::Flow},
                    {"drag_fill_opacity", WidgetType::Drag},
                    {"drag_fill_frequency", WidgetType::Drag},
                    {"drag_borders_width", WidgetType::Drag},
                    {"color_selector_fill", WidgetType::ColorSelector}}});
    // The model catalogue window and the ring, splash and walls panels.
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
    contracts.add(textSettingsLayoutContract());
}

}  // namespace visual
