#include "categories/tagging/row_height_control.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "cards/timeline/timeline.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/text.h"
#include "program/settings.h"

namespace categories::tagging {

namespace {

constexpr float RowHeightSpan = MaxRowHeight - MinRowHeight;

std::string rowHeightText(float height) { return fmt::format("{}px", static_cast<i32>(std::lround(height))); }

}  // namespace

float rowHeightToSliderValue(float height) { return 1.0f - (height - MinRowHeight) / RowHeightSpan; }

float sliderValueToRowHeight(float value) { return std::round((1.0f - value) * RowHeightSpan + MinRowHeight); }

float clampedRowHeight(float height) {
    if (!std::isfinite(height)) return MinRowHeight;
    return std::clamp(height, MinRowHeight, MaxRowHeight);
}

void buildRowHeightControl(RowHeightControlParams params) {
    Shared<gui::Widget> parent = params.parent.shared_from_this();
    Timeline& timeline = params.timeline;
    Settings& settings = params.settings;
    timeline.setRowHeight(*parent, clampedRowHeight(settings.tagging_editor_row_height));

    Shared<gui::Text> label = gui::makeChild<gui::Text>(*parent);
    label->setMarginLeft(8.0f);
    Shared<gui::Slider> slider = gui::makeChild<gui::Slider>(*parent);
    slider->setVertical();
    slider->setDimensions({16.0f, 28.0f});
    slider->setValue(rowHeightToSliderValue(timeline.rowHeight()));
    label->setText(rowHeightText(timeline.rowHeight()));

    // Shared by the press and the value callables: the slider and label go with the parent.
    auto onValue = std::make_shared<Func<void()>>(
        [&timeline, weakParent = Weak<gui::Widget>(parent), weakSlider = Weak<gui::Slider>(slider),
         weakLabel = Weak<gui::Text>(label), onChange = std::move(params.onChange)]() mutable {
            Shared<gui::Widget> owner = weakParent.lock();
            Shared<gui::Slider> held = weakSlider.lock();
            if (!owner || !held) return;
            timeline.setRowHeight(*owner, sliderValueToRowHeight(held->getValue()));
            if (onChange) onChange();
            if (Shared<gui::Text> text = weakLabel.lock()) text->setText(rowHeightText(timeline.rowHeight()));
        });
    slider->setOnPress([onValue] { (*onValue)(); });
    slider->setOnChange([onValue] { (*onValue)(); });
    slider->setOnRelease([&timeline, &settings] {
        settings.tagging_editor_row_height = timeline.rowHeight();
        settings.modified = true;
    });
}

}  // namespace categories::tagging
