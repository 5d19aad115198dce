#pragma once
// gui::AnimationContext: the current frame of one document (a drawing, a montage, a player
// layout) and the registry of every gui::AnimatedValue that belongs to it. When the owner moves
// the document to another frame, the context tells its listeners first and then moves every
// registered value to the frame, so listeners still read the values of the previous frame.
//
// The context must outlive the values registered with it: owners declare it before the objects
// whose values it holds. GUI thread only.

#include <vector>

#include "util/signal.h"
#include "util/types.h"

namespace gui {

class AnimatedValue;

class AnimationContext {
public:
    AnimationContext() = default;
    AnimationContext(const AnimationContext&) = delete;
    AnimationContext& operator=(const AnimationContext&) = delete;
    ~AnimationContext() = default;

    // Inserts the value unless it is registered already, then moves it to the context's frame.
    void registerValue(AnimatedValue* value);
    // Removes the value when it is registered; anything else is ignored.
    void unregisterValue(AnimatedValue* value);

    i32 frame() const { return frame_; }
    // Ignored when f is the current frame. Otherwise stores it, emits frameChanged and then
    // moves every registered value to f (each adds its own offset).
    void setFrame(i32 f);

    // How many values are registered.
    std::size_t valueCount() const { return registry_.size() - freeSlots_.size(); }

    // Declared first so that it is destroyed last of the members that listeners may reach.
    Signal<> frameChanged;

private:
    // Slots keep their place while values come and go; a freed slot is reused by the next
    // registration, so iteration never meets a moved pointer.
    std::vector<AnimatedValue*> registry_;
    std::vector<std::size_t> freeSlots_;
    // -1: no real frame equals it, so the owner's first setFrame reaches every value.
    i32 frame_ = -1;
};

}  // namespace gui
