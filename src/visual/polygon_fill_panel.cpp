#include "visual/polygon_fill_panel.h"

#include <memory>

#include "gui/color/color_selector.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/drag_binding.h"
#include "gui/widgets/flow.h"
#include "visual/arrow_style_panel.h"
#include "visual/polygon_fill.h"

namespace visual {

void buildPolygonFillPanel(PolygonFillParams& params, WatcherMaster& owner, gui::Widget& container,
                           Func<void(bool rebuild)> onChange) {
    gui::XmlLayout layout = gui::loadLayout(container, PolygonFillPanelLayout);
    Shared<gui::DropdownList> fill = layout.get<gui::DropdownList>("dropdown_fill");
    Shared<gui::DropdownList> blending = layout.get<gui::DropdownList>("dropdown_blending_mode");
    Shared<gui::Flow> arrowStyle = layout.get<gui::Flow>("flow_arrow_style");
    Shared<gui::Drag> opacity = layout.get<gui::Drag>("drag_fill_opacity");
    Shared<gui::Drag> frequency = layout.get<gui::Drag>("drag_fill_frequency");
    Shared<gui::Drag> bordersWidth = layout.get<gui::Drag>("drag_borders_width");
    Shared<gui::ColorSelector> fillColor = layout.get<gui::ColorSelector>("color_selector_fill");

    auto changed = std::make_shared<Func<void(bool)>>(std::move(onChange));
    const auto tell = [changed](bool rebuild) {
        if (*changed) (*changed)(rebuild);
    };

    gui::bindColorSelector(*fillColor, owner, params.fillColor, [tell](Vec3f) { tell(false); });
    gui::bindDragFloat(*opacity, owner, params.fillOpacity, [tell](float) { tell(false); });
    gui::bindDragFloat(*frequency, owner, params.fillFrequency, [tell](float) { tell(false); });
    gui::bindDragFloat(*bordersWidth, owner, params.bordersWidth, [tell](float) { tell(true); });

    // No selection callback yet: selecting the current pattern calls nothing.
    fill->select(polygonFillTypeName(params.fillType), true, false);
    fill->setOnSelect(owner, [&params, tell](std::string_view key) {
        if (const auto type = polygonFillTypeFromName(key)) {
            params.fillType = *type;
            tell(true);
        }
    });

    ArrowStyleParams borders;
    borders.fill = &params.bordersColor;
    borders.borderColor = &params.bordersBorderColor;
    borders.borderWidth = &params.bordersBorderWidth;
    borders.trailStyle = &params.bordersType;
    borders.showBorders = true;
    borders.arrowheadDefault = false;
    borders.onChange = [tell] { tell(false); };
    buildArrowStylePanel(owner, *arrowStyle, borders);

    blending->select(blendingModeName(params.blendingMode), true, false);
    blending->setOnSelect(owner, [&params, tell](std::string_view key) {
        if (const auto mode = blendingModeFromName(key)) {
            params.blendingMode = *mode;
            tell(false);
        }
    });
}

}  // namespace visual
