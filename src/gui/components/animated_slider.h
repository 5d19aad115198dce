#pragma once
// gui::addAnimatedSlider: one editing row for a keyframed value in a settings panel: a keyframe
// button (its colour tells the keyframe state at the current frame; a click keys or unkeys that
// frame), a numeric drag field bound to the value both ways, an optional reset button, a curve
// editor button when the owner offers one, and a caption.

#include "gui/components/animated_row_options.h"
#include "util/co/watcher.h"

namespace gui {

class AnimatedValue;
class Button;

// Builds the row into options.parent (which must be owned by a shared pointer) and returns its
// keyframe button. Every callback runs only while `owner` lives; the value and its context must
// outlive the row's widgets.
Button* addAnimatedSlider(WatcherMaster& owner, AnimatedValue& value, const AnimatedSliderOptions& options);

// The keyframe button's colour: "background_black" without keyframes, "green" between keyframes,
// "yellow" on a keyframe holding the number last keyed from the row (`reference`), "red" on a
// keyframe whose number differs from it.
void updateKeyframeButtonColor(Button& button, const AnimatedValue& value, float reference);

}  // namespace gui
