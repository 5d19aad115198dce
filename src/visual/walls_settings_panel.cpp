// The walls' settings panel: the group box's header switch and
// "layouts/category/dynamic_drawing/object_settings/walls.xml" inside the box.

#include "gui/color/color_selector.h"
#include "gui/layout/element_records.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/drag_binding.h"
#include "gui/widgets/group_box.h"
#include "visual/walls_visual.h"

namespace visual {

void WallsSettings::buildSettingsPanel(WallsSettings& settings, WatcherMaster& watcher, gui::GroupBox& box,
                                       Func<void()> changeCallback) {
    auto changed = std::make_shared<Func<void()>>(std::move(changeCallback));
    const auto notify = [changed](auto) {
        if (*changed) (*changed)();
    };
    box.bindCheckBox(watcher, settings.enabled, notify);
    gui::XmlLayout layout = gui::loadLayout(box, "layouts/category/dynamic_drawing/object_settings/walls.xml");
    const auto height = layout.get<gui::Drag>("drag_height");
    const auto color = layout.get<gui::ColorSelector>("cs");
    const auto style = layout.get<gui::DropdownList>("dropdown_style");
    const auto opacity = layout.get<gui::Drag>("drag_opacity");
    gui::bindDragFloat(*height, watcher, settings.height, notify);
    gui::bindColorSelector(*color, watcher, settings.color, notify);
    for (int i = 0; i < WallStyleCount; ++i)
        style->addItem(wallStyleName(static_cast<WallStyle>(i)), "", false, gui::ItemIcon{});
    style->select(wallStyleName(settings.style), false, true);
    style->setOnSelect(watcher, [&settings, changed](std::string_view key) {
        if (std::optional<WallStyle> known = wallStyleFromName(key)) {
            settings.style = *known;
            if (*changed) (*changed)();
        }
    });
    gui::bindDragFloat(*opacity, watcher, settings.opacity, notify);
}

}  // namespace visual
