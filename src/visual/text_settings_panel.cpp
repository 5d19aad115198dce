#include "visual/text_settings_panel.h"

#include <memory>
#include <stdexcept>

#include "gui/color/color_selector.h"
#include "gui/components/pickers.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/text.h"
#include "visual/text_appearance.h"

namespace visual {

namespace {

// The outline slider covers 0..0.1 of the frame height.
constexpr float BorderWidthSliderScale = 10.0f;

}  // namespace

gui::LayoutContract textSettingsLayoutContract() {
    using gui::WidgetType;
    // "gb_appearance" is fetched by id alone; the layout makes it a group box.
    return {std::string(TextSettingsLayout),
            {{"gb_appearance", WidgetType::GroupBox},
             {"eb_text", WidgetType::EditBox},
             {"color_selector", WidgetType::ColorSelector},
             {"flow_text_font", WidgetType::Flow},
             {"flow_text_align", WidgetType::Flow},
             {"cs_bg", WidgetType::ColorSelector},
             {"slider_bg_opacity", WidgetType::Slider},
             {"text_shadow", WidgetType::CheckBox},
             {"cs_border", WidgetType::ColorSelector},
             {"slider_border_opacity", WidgetType::Slider},
             {"slider_border_width", WidgetType::Slider},
             {"slider_border_radius", WidgetType::Slider}}};
}

void buildTextSettingsPanel(TextAppearance& appearance, TextSettingsPanelOptions options) {
    const Shared<gui::Widget> parent = options.parent.lock();
    if (!parent) throw std::logic_error("The text settings panel has no container");
    gui::XmlLayout layout = gui::loadLayout(*parent, TextSettingsLayout);

    const Shared<gui::Widget> appearanceBox = layout.getElementById("gb_appearance");
    if (!appearanceBox) gui::XmlLayout::throwCannotFetchElement("gb_appearance");
    const auto text = layout.get<gui::EditBox>("eb_text");
    const auto color = layout.get<gui::ColorSelector>("color_selector");
    const auto fontFlow = layout.get<gui::Flow>("flow_text_font");
    const auto alignFlow = layout.get<gui::Flow>("flow_text_align");
    const auto background = layout.get<gui::ColorSelector>("cs_bg");
    const auto backgroundOpacity = layout.get<gui::Slider>("slider_bg_opacity");
    const auto shadow = layout.get<gui::CheckBox>("text_shadow");
    const auto border = layout.get<gui::ColorSelector>("cs_border");
    const auto borderOpacity = layout.get<gui::Slider>("slider_border_opacity");
    const auto borderWidth = layout.get<gui::Slider>("slider_border_width");
    const auto borderRadius = layout.get<gui::Slider>("slider_border_radius");

    const auto changed = std::make_shared<Func<void()>>(std::move(options.on_change));
    const auto tell = [changed] {
        if (*changed) (*changed)();
    };
    TextAppearance* record = &appearance;
    WatcherMaster& scope = appearance.watchers;

    color->setColor(appearance.color, false);
    color->setOnChange(scope, [record, tell](Vec3f rgb) {
        record->color = rgb;
        tell();
    });

    text->setText(appearance.text, false);
    text->setOnChange(scope, [record, tell, box = Weak<gui::EditBox>(text)] {
        const Shared<gui::EditBox> edit = box.lock();
        if (!edit) return;
        record->text = edit->getText();
        ++record->revision;
        tell();
    });

    shadow->setState(appearance.text_shadow, false);
    shadow->setOnChange(scope, [record, tell](bool on) {
        record->text_shadow = on;
        tell();
    });

    // The colour selectors carry R, G, B; the opacity sliders the alpha beside them.
    const auto bindRgb = [&](gui::ColorSelector& selector, Vec4f TextAppearance::*field) {
        const Vec4f& value = appearance.*field;
        selector.setColor({value.x, value.y, value.z}, false);
        selector.setOnChange(scope, [record, tell, field](Vec3f rgb) {
            Vec4f& target = record->*field;
            target = {rgb.x, rgb.y, rgb.z, target.w};
            tell();
        });
    };
    // The sliders outlive no scope: the owner closes the panel before it drops the record.
    const auto bindSlider = [&](const Shared<gui::Slider>& slider, float shown, Func<void(float)> store) {
        slider->setValue(shown);
        slider->setOnChange([weak = Weak<gui::Slider>(slider), store = std::move(store), tell]() mutable {
            const Shared<gui::Slider> self = weak.lock();
            if (!self) return;
            store(self->getValue());
            tell();
        });
    };
    bindRgb(*background, &TextAppearance::background_color);
    bindSlider(backgroundOpacity, appearance.background_color.w,
               [record](float value) { record->background_color.w = value; });
    bindRgb(*border, &TextAppearance::border_color);
    bindSlider(borderOpacity, appearance.border_color.w, [record](float value) { record->border_color.w = value; });
    bindSlider(borderWidth, appearance.border_width * BorderWidthSliderScale,
               [record](float value) { record->border_width = value / BorderWidthSliderScale; });
    bindSlider(borderRadius, appearance.border_radius, [record](float value) { record->border_radius = value; });

    gui::createAlignPicker(scope, *alignFlow, [record, tell](uint32_t align) {
        ++record->revision;
        record->align = static_cast<TextAlign>(align);
        tell();
    });
    gui::createFontSelector(scope, *fontFlow, [record, tell](std::string_view name) {
        record->setFontName(std::string(name));
        ++record->revision;
        tell();
    });

    if (!options.show_size) return;
    gui::makeChild<gui::Text>(*appearanceBox)->setTranslation("SIZE");
    const Shared<gui::Drag> size = gui::makeChild<gui::Drag>(*appearanceBox);
    size->setLimits(0.0f, TextAppearance::MaxSizeMultiplier);
    size->setValue(appearance.ptsize_mult, false);
    size->setWidthFromParent(0.0f);
    size->setOnChange(scope, [record, tell](float value) {
        ++record->revision;
        record->ptsize_mult = value;
        tell();
    });
}

}  // namespace visual
