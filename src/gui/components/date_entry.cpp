#include "gui/components/date_entry.h"

#include <string>

#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"

namespace gui {

namespace {

constexpr u32 MaxTextLength = 300;

void addLabel(Flow& flow, std::string_view text) {
    Shared<Text> label = makeChild<Text>(flow);
    label->setText(text);
    label->setMarginTop(5.0f);
}

}  // namespace

std::optional<i32> leadingNumber(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    if (at == text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
    i64 value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<i32>(value);
}

DateEntry::DateEntry() = default;

DateEntry::~DateEntry() {
    // The popup's callbacks refer to the entry: it goes first, then the watchers cancel the rest.
    popup.reset();
    watchers.cancelAll();
}

void DateEntry::build(Flow& flow, std::optional<Date> initial) {
    container = &flow;
    flow.setDirection(FlowDirection::Right);
    flow.setSpacing(4.0f);
    if (initial) {
        year = initial->year;
        month = initial->month;
        day = initial->day;
    }
    const auto addNumber = [&](Part part, float width) {
        Shared<Button> button = makeChild<Button>(flow);
        button->setDimensions({width, 24.0f});
        button->setText(std::to_string(valueOf(part)));
        Button* raw = button.get();
        button->setOnClick(watchers, [this, part, raw] { openPopup(part, *raw); });
        return raw;
    };
    addLabel(flow, "Y");
    yearButton_ = addNumber(Part::Year, 48.0f);
    addLabel(flow, "M");
    monthButton_ = addNumber(Part::Month, 32.0f);
    addLabel(flow, "D");
    dayButton_ = addNumber(Part::Day, 32.0f);
}

i32& DateEntry::valueOf(Part part) {
    switch (part) {
        case Part::Year: return year;
        case Part::Month: return month;
        default: return day;
    }
}

Button& DateEntry::buttonOf(Part part) {
    switch (part) {
        case Part::Year: return *yearButton_;
        case Part::Month: return *monthButton_;
        default: return *dayButton_;
    }
}

void DateEntry::openPopup(Part part, Button& button) {
    popup.reset();
    popup = std::make_unique<dialogs::PopupEditBox>(
        button, dialogs::PopupEditBox::Params{.maxLength = MaxTextLength, .text = std::to_string(valueOf(part))});
    popup->onDone = [this, watcher = watchers.makeWatcher()] {
        if (watcher->isValid()) popup.reset();
    };
    popup->setOnSubmit(watchers, [this, part](std::string_view text) { submit(part, text); });
}

void DateEntry::submit(Part part, std::string_view text) {
    const std::optional<i32> number = leadingNumber(text);
    if (!number) return;
    // A month or day outside the calendar would be saved as an impossible date.
    if (part == Part::Month && (*number < 1 || *number > 12)) return;
    if (part == Part::Day && (*number < 1 || *number > Date::daysInMonth(year, month))) return;
    valueOf(part) = *number;
    buttonOf(part).setText(std::to_string(*number));
    // A shorter month (or a year without 29 February) takes the day down to its last one.
    const int lastDay = Date::daysInMonth(year, month);
    if (lastDay > 0 && day > lastDay) {
        day = lastDay;
        dayButton_->setText(std::to_string(day));
    }
    changed = true;
}

}  // namespace gui
