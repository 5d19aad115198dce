#include "gui/widgets/radio_buttons.h"

#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"

namespace gui {

RadioButtons::RadioButtons(const Shared<Widget>& parent, std::vector<RadioOption> options)
    : Widget(parent), options_(std::move(options)) {}

RadioButtons::~RadioButtons() = default;

void RadioButtons::init() {
    Widget::init();
    auto flow = makeChild<Flow>(*this);
    flow->setDirection(FlowDirection::Down);
    flow->setSpacing(4.0f);
    content_ = flow;
    for (const RadioOption& option : options_) {
        auto box = makeChild<CheckBox>(*flow, CheckBoxVariant::Radio);
        box->setText(option.text);
        if (!option.tooltip.empty()) box->setTooltip(option.tooltip, false);
        box->setDimensions({24.0f, 24.0f});
        box->setOnChange(ownScope_, [this, name = option.name](bool) { select(name, true); });
        entries_.push_back({box, option.name});
    }
}

void RadioButtons::select(std::string_view name, bool notify) {
    for (const Entry& entry : entries_) {
        if (auto box = entry.box.lock()) box->setState(entry.name == name, false, false);
    }
    if (notify && onChange_) onChange_(name);
}

std::string RadioButtons::getSelected() const {
    for (const Entry& entry : entries_) {
        auto box = entry.box.lock();
        if (box && box->getState()) return entry.name;
    }
    return {};
}

CheckBox* RadioButtons::optionBox(std::size_t index) const {
    return index < entries_.size() ? entries_[index].box.lock().get() : nullptr;
}

void RadioButtons::updateLayout() {
    if (auto flow = content_.lock()) setDimensions(flow->dimensions);
}

}  // namespace gui
