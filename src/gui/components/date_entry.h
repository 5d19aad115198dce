#pragma once
// gui::DateEntry: edits a calendar date inside a card's flow as "Y", year, "M", month, "D", day;
// a click on a number opens a text popup prefilled with it. A submitted text that starts with a
// number in the value's range replaces the value and marks the entry changed; the card reads the
// date back when it saves.

#include <optional>
#include <string_view>

#include "util/co/watcher.h"
#include "util/date.h"
#include "util/types.h"

namespace dialogs {
class PopupEditBox;
}

namespace gui {

class Button;
class Flow;

class DateEntry {
public:
    DateEntry();
    ~DateEntry();
    DateEntry(const DateEntry&) = delete;
    DateEntry& operator=(const DateEntry&) = delete;

    // Fills the flow with the row; a given date replaces the values (not `changed`).
    void build(Flow& flow, std::optional<Date> initial = std::nullopt);
    Date date() const { return {year, month, day}; }

    Flow* container = nullptr;
    i32 year = 1900;
    i32 month = 1;
    i32 day = 1;
    bool changed = false;
    WatcherMaster watchers;
    uniqptr<dialogs::PopupEditBox> popup;

private:
    enum class Part { Year, Month, Day };
    void openPopup(Part part, Button& button);
    void submit(Part part, std::string_view text);
    i32& valueOf(Part part);
    Button& buttonOf(Part part);

    Button* yearButton_ = nullptr;
    Button* monthButton_ = nullptr;
    Button* dayButton_ = nullptr;
};

// The unsigned decimal number a text starts with, after white space ("7th" gives 7); none when
// it starts with anything else (a sign included) or the number exceeds the 32-bit signed range.
std::optional<i32> leadingNumber(std::string_view text);

}  // namespace gui
