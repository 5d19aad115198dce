// The colour strip's settings: its colour selector and opacity row, loaded into the video
// editor's strip settings panel.

#include "assembling/strip/strip_color_panel.h"
#include "assembling/strip/strip_color.h"
#include "gui/color/color_selector.h"
#include "gui/components/animated_slider.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"

namespace assembling {

gui::LayoutContract stripColorLayoutContract() {
    return {std::string(StripColorLayout),
            {{"color_settings", gui::WidgetType::Flow}, {"color_selector", gui::WidgetType::ColorSelector}}};
}

void StripColor::createSettingsPanel(WatcherMaster& owner, gui::Widget& parent, StripPanelOwner& editor,
                                     gui::AnimatedSliderOptions& options, Func<void()> done) {
    gui::XmlLayout layout = gui::loadLayout(parent, StripColorLayout);
    Shared<gui::Widget> settings = layout.getElementById("color_settings");
    if (!settings) gui::XmlLayout::throwCannotFetchElement("color_settings");
    Shared<gui::ColorSelector> selector = layout.get<gui::ColorSelector>("color_selector");
    selector->setColor(color_, false);
    Weak<Strip> weak = weak_from_this();
    selector->setOnChange(owner, [weak, &editor](Vec3f color) {
        const Shared<Strip> strip = weak.lock();
        if (!strip) return;
        static_cast<StripColor&>(*strip).setColor(color);
        editor.markChanged();
    });
    options.parent = settings.get();
    options.onChange = [&editor] { editor.markChanged(); };
    options.label = "ASSEMBLING.OPACITY";
    options.step = 0.05f;
    gui::addAnimatedSlider(owner, opacity_, options);
    done();
}

}  // namespace assembling
