#pragma once
// The window in which the user edits one transition of one strip: on or off, its length, fade or
// one of the transition images, and copying it to every strip of the strip's row. Every change
// is made in place and reported through the opener's change callback.

#include <optional>
#include <string_view>

#include "assembling/strip/strip_transition.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {
struct LayoutContract;
class Flow;
class Widget;
class Window;
}  // namespace gui

namespace assembling {

class Strip;

inline constexpr std::string_view TransitionWindowLayout = "layouts/category/assembling/transition_window.xml";
inline constexpr Vec3f TransitionSelectedColor{1.0f, 1.0f, 1.0f};
inline constexpr Vec3f TransitionUnselectedColor{0.3f, 0.3f, 0.3f};

// Keeps the window; releasing it takes the window off its parent.
class TransitionWindowHolder {
public:
    explicit TransitionWindowHolder(Weak<gui::Window> window) : window_(std::move(window)) {}
    ~TransitionWindowHolder();
    TransitionWindowHolder(const TransitionWindowHolder&) = delete;
    TransitionWindowHolder& operator=(const TransitionWindowHolder&) = delete;
    Shared<gui::Window> window() const { return window_.lock(); }

private:
    Weak<gui::Window> window_;
};

using TransitionApplyToRow = Func<void(u32 row, const StripTransition& transition)>;

// Turns the transition on and opens its window under `parent`. The row for "apply to the row" is
// the strip's row now. Raises std::bad_weak_ptr when the strip is gone.
Shared<TransitionWindowHolder> openTransitionWindow(WatcherMaster& owner, gui::Widget& parent, const Weak<Strip>& strip,
                                                    StripTransition& transition, Func<void()> onClose,
                                                    Func<void()> onChange, TransitionApplyToRow applyToRow);

// The fade button and one button per transition image, the edited choice highlighted.
void fillTransitionList(WatcherMaster& owner, gui::Flow& flow, const Weak<Strip>& strip, StripTransition& transition,
                        const Shared<Func<void()>>& onChange);

gui::LayoutContract transitionWindowLayoutContract();

}  // namespace assembling
