// The sun's settings panel of a drawing, built into the editor's shadows box.

#include "dynamic_drawing/document/shadow_manager.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/drag.h"

namespace dynamic_drawing {

gui::LayoutContract shadowManagerLayoutContract() {
    return {std::string(ShadowManagerLayout),
            {{"drag_sun_angle", gui::WidgetType::Drag},
             {"drag_sun_elevation", gui::WidgetType::Drag},
             {"drag_shadow_intensity", gui::WidgetType::Drag}}};
}

void ShadowManager::buildSettingsPanel(WatcherMaster& owner, Weak<gui::Widget> parent, Func<void()> markChanged) {
    const Shared<gui::Widget> held(parent);  // std::bad_weak_ptr when expired
    gui::XmlLayout layout = gui::loadLayout(*held, ShadowManagerLayout);
    const auto angle = layout.get<gui::Drag>("drag_sun_angle");
    const auto elevation = layout.get<gui::Drag>("drag_sun_elevation");
    const auto intensity = layout.get<gui::Drag>("drag_shadow_intensity");
    angle->setValue(sunAngle_.value * kSunAngleFactor, false);
    elevation->setValue(sunElevation_.value * kSunElevationFactor, false);
    intensity->setValue(shadowIntensity_.value, false);

    auto changed = std::make_shared<Func<void()>>(std::move(markChanged));
    auto store = [this, changed](Observable<float>& field, float value) {
        field.set(value);
        if (*changed) (*changed)();
    };
    angle->setOnChange(owner, [this, store](float shown) { store(sunAngle_, shown / kSunAngleFactor); });
    elevation->setOnChange(owner, [this, store](float shown) { store(sunElevation_, shown / kSunElevationFactor); });
    intensity->setOnChange(owner, [this, store](float shown) { store(shadowIntensity_, shown); });
}

}  // namespace dynamic_drawing
