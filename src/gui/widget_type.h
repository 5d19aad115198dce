#pragma once
// The widget kinds that Widget::getType reports. Typed lookups in layouts compare them, so the
// numbers are fixed.

#include "util/types.h"

namespace gui {

enum class WidgetType : u32 {
    Root = 0,
    Offscreen = 1,
    Buffered = 2,
    Rectangle = 3,
    Tree = 4,
    ScrollBox = 5,
    Scrollbar = 6,
    Slider = 7,
    Drag = 8,
    RangeSlider = 9,
    Image = 10,
    Text = 11,
    Separator = 12,
    ProgressBar = 13,
    CheckBox = 14,
    Button = 15,
    RadioButtons = 16,
    ControllerXY = 17,
    Knob = 18,
    Loading = 19,
    EditBox = 20,
    Split = 21,
    Flow = 22,
    Tabs = 23,
    Grid = 24,
    GroupBox = 25,
    DropdownList = 26,
    MultiselectList = 27,
    ColorSelector = 28,
    Window = 29,
    Empty = 30,
    Custom = 31,
    ContextMenu = 32,
    Notification = 33,
    Bubble = 34,
    DialogBox = 35,
    Tooltip = 36,
    Graph = 37,
    PhysicalWindow = 38,
};

// The kind's name ("root", "scrollbox", "physical_window" ...); "undefined" for any other value.
const char* widgetTypeName(WidgetType type);

}  // namespace gui
