#pragma once
// The small popup in which the user edits a camera angle's time shift: the shift as minutes and
// seconds, a drag field in seconds (drag or type) and six step buttons (±10 min, ±1 min, ±5 s).
// Every change goes at once to the caller's callable; there is nothing to confirm.

#include <string_view>
#include <vector>

#include "gui/layout/layout_contract.h"
#include "gui/popups/popup.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Button;
class Drag;
class Text;
class Widget;
}  // namespace gui

namespace categories::tagging {

// "layouts/category/tagging/popup_time_shift.xml": the ids the popup fetches and their kinds.
gui::LayoutContract timeShiftPopupLayoutContract();

struct TimeShiftPopupParams {
    float shift = 0.0f;
    // Each new value, as the drag field holds it (after its limits).
    Func<void(float)> onChange;
};

class TimeShiftPopup final : public gui::Popup {
public:
    // Opens over `parent`. Raises "Cannot fetch element {}" for a broken layout; the window
    // opened for it goes again.
    TimeShiftPopup(gui::Widget& parent, TimeShiftPopupParams params);
    ~TimeShiftPopup() override;

    // Adds `seconds` (negative subtracts), reports the value the field then holds and shows it.
    void shiftBy(float seconds);
    void updateTimeText();
    float value() const;
    gui::Text* timeText() const { return textTime_; }
    // The step button of that layout id ("minus_5s" ...); null for another id.
    gui::Button* stepButton(std::string_view id) const;

private:
    void build(gui::Widget& content);

    float initialShift_ = 0.0f;
    Func<void(float)> onChange_;
    gui::Drag* dragTime_ = nullptr;
    gui::Text* textTime_ = nullptr;
    // In the order of the step table.
    std::vector<Weak<gui::Button>> stepButtons_;
    // Declared last, destroyed first: the buttons' and the field's callbacks stop here.
    WatcherMaster watchers_;
};

}  // namespace categories::tagging
