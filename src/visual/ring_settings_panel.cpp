// The ring's settings panel ("layouts/visual/ring.xml") and the shape dropdown's entries.

#include "gui/color/color_selector.h"
#include "gui/components/animated_slider.h"
#include "gui/layout/element_records.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/root.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/group_box.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "visual/ring_settings.h"

namespace visual {

void fillRingShapeDropdown(gui::DropdownList& dropdown) {
    TextureCache* textures = dropdown.root ? dropdown.root->textureCache() : nullptr;
    for (RingShape shape : {RingShape::circle, RingShape::square, RingShape::triangle, RingShape::cross,
                            RingShape::checkMark, RingShape::questionMark}) {
        gui::ItemIcon icon;
        if (textures)
            icon.texture = textures->get(ImageSource{std::string(ringDropdownIconPath(shape)), false},
                                         TextureFilter::Linear, false, 0);
        dropdown.addItem(ringShapeName(shape), ringDropdownLabelKey(shape), true, icon);
    }
}

void RingSettings::addAnimatedSliders(WatcherMaster& watcher, gui::Widget& parent, Func<void()> sliderCallback) {
    auto slid = std::make_shared<Func<void()>>(std::move(sliderCallback));
    gui::AnimatedSliderOptions options;
    options.parent = &parent;
    options.onChange = [slid] {
        if (*slid) (*slid)();
    };
    struct Row {
        gui::AnimatedValue& value;
        std::string_view label;
        float step;
        float reset;
    };
    // The height resets to 1.5, not to its default of 0.08.
    for (const Row& row :
         {Row{opacity, "OPACITY", 0.1f, 1.0f}, Row{circleDiameter, "OBJECT_SETTINGS.HIGHLIGHT.DIAMETER", 0.25f, 1.5f},
          Row{height, "OBJECT_SETTINGS.GENERAL.HEIGHT", 0.025f, 1.5f}}) {
        options.label = row.label;
        options.step = row.step;
        options.defaultValue = row.reset;
        gui::addAnimatedSlider(watcher, row.value, options);
    }
}

void RingSettings::buildSettingsPanel(WatcherMaster& watcher, gui::Widget& panel, Func<void()> sliderCallback,
                                      Func<void()> changeCallback) {
    gui::XmlLayout layout = gui::loadLayout(panel, "layouts/visual/ring.xml");
    const Shared<gui::Widget> parameters = layout.getElementById("s_parameters");
    if (!parameters) gui::XmlLayout::throwCannotFetchElement("s_parameters");
    const auto primary = layout.get<gui::ColorSelector>("color_selector_primary");
    const auto secondary = layout.get<gui::ColorSelector>("color_selector_secondary");
    const auto dropdown = layout.get<gui::DropdownList>("dropdown_shape");
    const auto primarySwitch = layout.get<gui::CheckBox>("cb_primary_enabled");
    const auto secondarySwitch = layout.get<gui::CheckBox>("cb_secondary_enabled");
    const auto glowSwitch = layout.get<gui::CheckBox>("cb_inner_glow");
    const auto fillBox = layout.get<gui::GroupBox>("gb_fill");
    const auto fillSelector = layout.get<gui::ColorSelector>("color_selector_fill");

    fillRingShapeDropdown(*dropdown);
    // Every user change stores the value first (the binders do), then tells the owner.
    auto changed = std::make_shared<Func<void()>>(std::move(changeCallback));
    const auto colorChanged = [changed](Vec3f) {
        if (*changed) (*changed)();
    };
    const auto switchChanged = [changed](bool) {
        if (*changed) (*changed)();
    };
    gui::bindColorSelector(*primary, watcher, primaryColor, colorChanged);
    gui::bindColorSelector(*secondary, watcher, secondaryColor, colorChanged);
    gui::bindCheckBox(*primarySwitch, watcher, primaryEnabled, switchChanged);
    gui::bindCheckBox(*secondarySwitch, watcher, secondaryEnabled, switchChanged);
    gui::bindCheckBox(*glowSwitch, watcher, innerGlow, switchChanged);

    addAnimatedSliders(watcher, *parameters, std::move(sliderCallback));

    dropdown->select(ringShapeName(shape), false, true);
    dropdown->setOnSelect(watcher,
                          [this, changed](std::string_view key) { onRingShapeSelected(*this, *changed, key); });
    fillBox->bindCheckBox(watcher, fill, switchChanged);
    gui::bindColorSelector(*fillSelector, watcher, fillColor, colorChanged);
}

}  // namespace visual
