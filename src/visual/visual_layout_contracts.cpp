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
    contracts.add(textSettingsLayoutContract());
}

}  // namespace visual
