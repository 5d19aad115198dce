#pragma once
// gui::Empty: the plain container. It adds nothing to the widget base: it holds children, takes
// the attributes every widget takes and draws its background and children. Screens use it as a
// grouping node and as the base of their own custom widgets, which override only what they need.

#include "gui/widget.h"

namespace gui {

class Empty : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Empty;

    explicit Empty(const Shared<Widget>& parent) : Widget(parent) {}

    WidgetType getType() const override { return Kind; }
};

}  // namespace gui
