// The splash's settings panel ("layouts/visual/splash.xml").

#include "gui/color/color_selector.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/drag_binding.h"
#include "visual/splash_visual.h"

namespace visual {

void SplashSettings::buildSettingsPanel(SplashSettings& settings, WatcherMaster& watcher, gui::Widget& panel,
                                        Func<void()> changeCallback) {
    // The layout goes into a parent held by a shared pointer (std::bad_weak_ptr otherwise).
    const Shared<gui::Widget> held = panel.shared_from_this();
    gui::XmlLayout layout = gui::loadLayout(*held, "layouts/visual/splash.xml");
    const auto frequency = layout.get<gui::Drag>("drag_frequency");
    const auto rippleSize = layout.get<gui::Drag>("drag_ripple_size");
    const auto color = layout.get<gui::ColorSelector>("color_selector");
    auto changed = std::make_shared<Func<void()>>(std::move(changeCallback));
    const auto notify = [changed](auto) {
        if (*changed) (*changed)();
    };
    gui::bindDragFloat(*frequency, watcher, settings.frequency, notify);
    gui::bindDragFloat(*rippleSize, watcher, settings.rippleSize, notify);
    gui::bindColorSelector(*color, watcher, settings.rippleColor, notify);
}

}  // namespace visual
