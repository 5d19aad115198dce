#pragma once
// gui::RadioButtons: a column of radio-variant check boxes of which one is selected; the widget
// reports the selected option by its name.

#include <string>
#include <string_view>
#include <vector>

#include "gui/widget.h"
#include "gui/widgets/radio_option.h"
#include "util/co/watcher.h"

namespace gui {

class CheckBox;
class Flow;

class RadioButtons : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::RadioButtons;

    RadioButtons(const Shared<Widget>& parent, std::vector<RadioOption> options);
    ~RadioButtons() override;

    WidgetType getType() const override { return Kind; }
    // Takes the column's size.
    void updateLayout() override;
    bool autoWidth() const override { return true; }
    bool autoHeight() const override { return true; }
    // Builds the column of options; none is selected.
    void init() override;

    // Called at once by select with the selected name.
    void setOnChange(Func<void(std::string_view)> fn) { onChange_ = std::move(fn); }
    // Checks every option of that name and clears the others; with notify, reports the name.
    void select(std::string_view name, bool notify);
    // The first checked option's name; empty when none is.
    std::string getSelected() const;
    // The option's check box; null when out of range or gone.
    CheckBox* optionBox(std::size_t index) const;

private:
    struct Entry {
        Weak<CheckBox> box;
        std::string name;
    };

    std::vector<RadioOption> options_;
    std::vector<Entry> entries_;
    Weak<Flow> content_;
    Func<void(std::string_view)> onChange_;
    // Declared last, destroyed first: change calls the check boxes posted are dropped with it.
    WatcherMaster ownScope_;
};

}  // namespace gui
