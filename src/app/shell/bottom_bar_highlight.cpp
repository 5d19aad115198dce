// The bottom bar's highlight: the accent rectangle under the current category's button, slid
// there on every switch and snapped there at every layout pass of the bar.

#include "app/shell/bottom_bar_highlight.h"

#include <algorithm>
#include <cmath>

#include "app/program.h"
#include "app/shell/bottom_bar_state.h"
#include "gui/physical_window.h"
#include "gui/widgets/button.h"
#include "gui/widgets/rectangle.h"
#include "util/lerp.h"
#include "util/math/vec.h"

namespace app {

HighlightFrame highlightFrame(Vec2f start, Vec2f target, float t) {
    HighlightFrame frame;
    frame.position = lerpVec2(t, start, target);
    const float distance = vec::distance2(target, frame.position);
    const float side = BottomBar::kButtonSide;
    frame.dimensions = {side + std::pow(std::max(t, 0.0f), 0.75f) * distance, side};
    frame.iconShade = 1.0f - t;
    return frame;
}

namespace {

const BottomBar::CategoryButton* currentEntry(const std::vector<BottomBar::CategoryButton>& entries,
                                              CategoryType current) {
    for (const BottomBar::CategoryButton& entry : entries)
        if (entry.type == current) return &entry;
    return nullptr;
}

Vec2f placeUnder(const gui::Widget& bar, const gui::Button& button) {
    return button.getAbsolutePosition() - bar.getAbsolutePosition();
}

}  // namespace

void BottomBar::updateHighlight() {
    if (!p_) return;
    P& p = *p_;
    const CategoryType current = p.program->currentCategoryType();
    for (const CategoryButton& entry : p.categories)
        if (Shared<gui::Button> button = entry.button.lock(); button && entry.type != current)
            button->setIconColorRgb(entry.iconColor);

    // Nothing to mark once the bar's container was emptied.
    Shared<gui::Rectangle> highlight = p.rectHighlight.lock();
    if (!highlight) return;
    const CategoryButton* entry = currentEntry(p.categories, current);
    Shared<gui::Button> button = entry ? entry->button.lock() : nullptr;
    // Categories without a button (the welcome screen) mark none.
    highlight->setVisible(button != nullptr);
    if (!button) return;

    gui::Rectangle& rect = *highlight;
    const Vec2f target = placeUnder(*p.barWidget, *button);
    if (rect.position.x == target.x && rect.position.y == target.y) {
        // Back on the button it was left under (through the welcome screen, which restored the
        // icon): nothing slides, but the icon still goes dark over the accent.
        if (!p.highlightAnimating) button->setIconColorRgb(entry->iconColor * 0.0f);
        return;
    }

    // A switch during a slide starts the new one from where the rectangle is now.
    if (p.highlightAnimating) {
        if (gui::PhysicalWindow* window = p.barWidget->getPhysicalWindow())
            window->removeTimer(p.barWidget, p.highlightTimer);
        p.highlightAnimating = false;
    }
    const Vec2f start = rect.position;
    const Vec3f iconColor = entry->iconColor;
    // The timer belongs to the bar widget, which may outlive this state and the widgets the
    // layout made in it.
    p.highlightAnimating = true;
    p.highlightTimer = p.barWidget->scheduleTimer(
        gui::Easing::OutQuint, kHighlightSeconds,
        [&p, alive = p.watcherMaster.makeWatcher(), rectWeak = rect.weak_from_this(),
         buttonWeak = entry->button, start, target, iconColor](float t) {
            if (!alive->isValid()) return;
            if (t >= 1.0f) p.highlightAnimating = false;
            Shared<gui::Widget> rectangle = rectWeak.lock();
            Shared<gui::Widget> button = buttonWeak.lock();
            if (!rectangle || !button) return;
            const HighlightFrame frame = highlightFrame(start, target, t);
            rectangle->setRect(frame.position, frame.dimensions);
            static_cast<gui::Button&>(*button).setIconColorRgb(iconColor * frame.iconShade);
        });
}

void BottomBar::P::snapHighlight() {
    // A running slide places the rectangle itself.
    if (highlightAnimating) return;
    const CategoryButton* entry = currentEntry(categories, program->currentCategoryType());
    if (!entry) return;
    Shared<gui::Rectangle> highlight = rectHighlight.lock();
    Shared<gui::Button> button = entry->button.lock();
    if (!highlight || !button) return;
    highlight->setRect(placeUnder(*barWidget, *button), {kButtonSide, kButtonSide});
}

}  // namespace app
