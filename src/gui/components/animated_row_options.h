#pragma once
// The options records of the animated rows of settings panels: what every row takes (parent,
// caption, enabled state, curve editor hook) and what a slider row adds (change callback, reset
// value, drag step). A panel fills one record and reuses it for several rows, changing the fields
// that differ; gui::addAnimatedSlider copies what it keeps, so the callbacks here are copyable.

#include <functional>
#include <string>
#include <string_view>

#include "util/optional.h"
#include "util/types.h"

namespace gui {

class GraphEditor;
class Widget;

// The slot in which a row keeps the curve editor it opened; the curve editor hook replaces its
// content.
using CurveEditorSlot = Shared<GraphEditor>;

struct AnimatedRowOptions {
    AnimatedRowOptions() = default;
    AnimatedRowOptions(const AnimatedRowOptions&) = default;
    AnimatedRowOptions(AnimatedRowOptions&&) = default;
    AnimatedRowOptions& operator=(const AnimatedRowOptions&) = default;
    AnimatedRowOptions& operator=(AnimatedRowOptions&&) = default;
    // Members go in reverse order: the curve editor hook first, then the owned text.
    virtual ~AnimatedRowOptions() = default;

    // The container that receives the row; the layout keeps it alive.
    Widget* parent = nullptr;
    // Localisation key of the caption; replaces `text` when not empty. Not owned.
    std::string_view label{};
    // A literal caption; with both empty the row has no caption.
    std::string text{};
    bool enabled = true;
    // Opens the owner's curve editor: given the widget the editor is hosted by and the row's slot,
    // whose content it replaces with a new editor. Empty: the row offers no curve editor.
    std::function<void(Widget& host, CurveEditorSlot& editor)> openCurveEditor{};
};

struct AnimatedSliderOptions : AnimatedRowOptions {
    // Called after the user changed the value through the row (drag or reset).
    std::function<void()> onChange{};
    // When present, the row offers resetting the value to it.
    Optional<float> defaultValue{};
    // When present, the drag step of the row's value field.
    Optional<float> step{};
};

}  // namespace gui
