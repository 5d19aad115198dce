#include "categories/tagging/streams/time_shift_popup.h"

#include <cmath>
#include <string>

#include "categories/tagging/streams/time_shift_text.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window_params.h"

namespace categories::tagging {

namespace {

constexpr const char* TimeShiftPopupLayout = "layouts/category/tagging/popup_time_shift.xml";

struct ShiftStep {
    const char* id;
    float seconds;
};
constexpr ShiftStep ShiftSteps[] = {{"minus_10min", -600.0f}, {"minus_1min", -60.0f}, {"minus_5s", -5.0f},
                                    {"plus_10min", 600.0f},   {"plus_1min", 60.0f},   {"plus_5s", 5.0f}};

}  // namespace

gui::LayoutContract timeShiftPopupLayoutContract() {
    using gui::WidgetType;
    gui::LayoutContract contract{std::string(TimeShiftPopupLayout),
                                 {{"text_time", WidgetType::Text}, {"drag_time", WidgetType::Drag}}};
    for (const ShiftStep& step : ShiftSteps) contract.elements.push_back({step.id, WidgetType::Button});
    return contract;
}

TimeShiftPopup::TimeShiftPopup(gui::Widget& parent, TimeShiftPopupParams params)
    : initialShift_(params.shift), onChange_(std::move(params.onChange)) {
    gui::WindowParams window;
    window.title = "TAGGING.TIME_SHIFT";
    window.fitToContent = true;
    window.placeAtMouse = true;
    gui::Widget& content = open(parent, window, {});
    try {
        build(content);
    } catch (...) {
        close();
        throw;
    }
}

TimeShiftPopup::~TimeShiftPopup() { onChange_ = nullptr; }

void TimeShiftPopup::build(gui::Widget& content) {
    gui::XmlLayout layout = gui::loadLayout(content, TimeShiftPopupLayout);
    Shared<gui::Text> text = layout.get<gui::Text>("text_time");
    Shared<gui::Drag> drag = layout.get<gui::Drag>("drag_time");
    std::vector<Shared<gui::Button>> buttons;
    for (const ShiftStep& step : ShiftSteps) buttons.push_back(layout.get<gui::Button>(step.id));
    textTime_ = text.get();
    dragTime_ = drag.get();
    for (const Shared<gui::Button>& button : buttons) stepButtons_.push_back(button);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float seconds = ShiftSteps[i].seconds;
        buttons[i]->setOnClick(watchers_, [this, seconds] { shiftBy(seconds); });
    }
    dragTime_->setValue(initialShift_, false);
    updateTimeText();
    dragTime_->setOnChange(watchers_, [this](float v) {
        // A typed "inf" is a number to the field but no shift any angle could have.
        if (!std::isfinite(v)) return;
        if (onChange_) onChange_(dragTime_->getValue());
        updateTimeText();
    });
}

gui::Button* TimeShiftPopup::stepButton(std::string_view id) const {
    for (std::size_t i = 0; i < stepButtons_.size() && i < std::size(ShiftSteps); ++i)
        if (id == ShiftSteps[i].id) return stepButtons_[i].lock().get();
    return nullptr;
}

float TimeShiftPopup::value() const { return dragTime_ ? dragTime_->getValue() : initialShift_; }

void TimeShiftPopup::shiftBy(float seconds) {
    if (!dragTime_) return;
    dragTime_->setValue(dragTime_->getValue() + seconds, false);
    // What the field holds after its limits, which is also what the popup shows.
    if (onChange_) onChange_(dragTime_->getValue());
    updateTimeText();
}

void TimeShiftPopup::updateTimeText() {
    if (textTime_) textTime_->setText(timeShiftText(value()));
}

}  // namespace categories::tagging
