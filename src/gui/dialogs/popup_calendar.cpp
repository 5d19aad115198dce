#include "gui/dialogs/popup_calendar.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/window_params.h"

namespace dialogs {

namespace {

constexpr std::string_view kCalendarLayout = "layouts/card/popup_calendar.xml";

constexpr std::array<std::string_view, 12> kMonthKeys = {"january", "february", "march",     "april",
                                                         "may",     "june",     "july",      "august",
                                                         "september", "october", "november", "december"};

std::optional<i32> parseNumber(std::string_view text) {
    i32 value = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view PopupCalendar::monthKey(i32 month) {
    return month >= 1 && month <= 12 ? kMonthKeys[static_cast<std::size_t>(month - 1)] : std::string_view();
}

i32 PopupCalendar::monthOfKey(std::string_view key) {
    for (std::size_t i = 0; i < kMonthKeys.size(); ++i)
        if (kMonthKeys[i] == key) return static_cast<i32>(i + 1);
    return 0;
}

PopupCalendar::PopupCalendar(gui::Widget& parent, Params params)
    : date_(params.date), onDate_(std::move(params.onDate)) {
    gui::WindowParams window;
    window.placeAtMouse = true;
    window.closeOnEscape = true;
    window.blurBackground = true;
    window.titleBar = true;
    window.activate = true;
    window.resizable = true;
    window.size = Vec2f{258.0f, 32.0f};
    gui::Widget& content = open(parent, window, gui::PopupOptions{.dismissable = true, .closable = true});

    gui::XmlLayout layout = gui::loadLayout(content, kCalendarLayout);
    dayList_ = layout.get<gui::DropdownList>("dropdown_day").get();
    monthList_ = layout.get<gui::DropdownList>("dropdown_month").get();
    yearList_ = layout.get<gui::DropdownList>("dropdown_year").get();

    rebuildDays();
    initMonths();
    initYears(params.today ? params.today().year : Date::today().year);
}

PopupCalendar::~PopupCalendar() = default;

void PopupCalendar::onClose() {
    if (onDate_) onDate_(date_);
}

void PopupCalendar::clampDay() {
    const i32 days = Date::daysInMonth(date_.year, date_.month);
    if (days > 0 && date_.day > days) date_.day = days;
}

void PopupCalendar::rebuildDays() {
    dayList_->clear();
    const i32 days = Date::daysInMonth(date_.year, date_.month);
    for (i32 day = 1; day <= days; ++day) {
        const std::string text = std::to_string(day);
        dayList_->addItem(text, text, false, {});
    }
    dayList_->setOnSelect(watcherMaster, [this](std::string_view key) {
        if (std::optional<i32> day = parseNumber(key)) date_.day = *day;
    });
    dayList_->select(std::to_string(date_.day), false, false);
}

void PopupCalendar::initMonths() {
    monthList_->setOnSelect(watcherMaster, [this](std::string_view key) {
        date_.month = monthOfKey(key);
        clampDay();
        rebuildDays();
    });
    monthList_->select(monthKey(date_.month), false, false);
}

void PopupCalendar::initYears(i32 currentYear) {
    if (currentYear >= YearsBack) {
        for (i32 year = currentYear - YearsBack; year <= currentYear; ++year) {
            const std::string text = std::to_string(year);
            yearList_->addItem(text, text, false, {});
        }
    }
    yearList_->select(std::to_string(date_.year), false, false);
    yearList_->setOnSelect(watcherMaster, [this](std::string_view key) {
        if (std::optional<i32> year = parseNumber(key)) {
            date_.year = *year;
            clampDay();
            rebuildDays();
        }
    });
}

gui::LayoutContract popupCalendarLayoutContract() {
    return {std::string(kCalendarLayout),
            {
                {"dropdown_day", gui::WidgetType::DropdownList},
                {"dropdown_month", gui::WidgetType::DropdownList},
                {"dropdown_year", gui::WidgetType::DropdownList},
            }};
}

}  // namespace dialogs
