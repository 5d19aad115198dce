#pragma once
// dialogs::PopupCalendar: a date picked with three dropdown lists (day, month, year) in a small
// window at the mouse. It has no buttons: every close (Escape, a press outside, the owner's close)
// delivers the date it shows. The day never exceeds the length of the month shown: changing the
// month or the year shortens it where needed, so 31 February cannot be delivered.

#include "gui/popups/popup.h"
#include "util/date.h"
#include "util/types.h"

namespace gui {
class DropdownList;
struct LayoutContract;
class Widget;
}  // namespace gui

namespace dialogs {

class PopupCalendar final : public gui::Popup {
public:
    // The year list spans this many years back from the current one.
    static constexpr i32 YearsBack = 120;

    struct Params {
        Date date;
        Func<void(Date)> onDate;
        // Today's date; the local calendar's when empty.
        Func<Date()> today;
    };

    // Raises "Cannot fetch element {}" when the layout lacks one of the three lists.
    PopupCalendar(gui::Widget& parent, Params params);
    ~PopupCalendar() override;

    // Delivers the date shown.
    void onClose() override;

    const Date& date() const { return date_; }
    gui::DropdownList& dayList() const { return *dayList_; }
    gui::DropdownList& monthList() const { return *monthList_; }
    gui::DropdownList& yearList() const { return *yearList_; }

    // "january" ... "december" for 1 to 12; empty otherwise.
    static std::string_view monthKey(i32 month);
    // 1 to 12 for the keys above; 0 for any other text.
    static i32 monthOfKey(std::string_view key);

private:
    void rebuildDays();
    void initMonths();
    void initYears(i32 currentYear);
    // Shortens the day to the month's length (a month outside 1 to 12 keeps it).
    void clampDay();

    Date date_;
    Func<void(Date)> onDate_;
    gui::DropdownList* dayList_ = nullptr;
    gui::DropdownList* monthList_ = nullptr;
    gui::DropdownList* yearList_ = nullptr;
};

// The widgets the calendar fetches from its layout (gui/layout/layout_contract.h).
gui::LayoutContract popupCalendarLayoutContract();

}  // namespace dialogs
