#include "cards/visual/pitch_points_view.h"

#include "gui/callback_slot.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "visual/pitch/pitch.h"

namespace visual {

PitchPointsView::PitchPointsView(const Shared<gui::Widget>& parent) : gui::PitchViewBase(parent) {}

PitchPointsView::~PitchPointsView() { watchers_.cancelAll(); }

void PitchPointsView::init() {
    gui::PitchViewBase::init();
    container_ = gui::makeChild<gui::Empty>(*this);
}

void PitchPointsView::pitchLaidOut() { requestRebuild(); }

void PitchPointsView::setPointColor(const PitchPoint* point, Vec4f rgba) {
    colours_[point] = rgba;
    for (const ButtonNode& node : buttons_) {
        const Shared<PitchPoint> alive = node.point.lock();
        if (alive && alive.get() == point && node.button) node.button->setBackgroundColor(rgba);
    }
}

void PitchPointsView::requestRebuild() {
    gui::postToWindow(*this, [this, watcher = watchers_.makeWatcher()] {
        if (watcher->isValid()) rebuildButtons();
    });
}

void PitchPointsView::rebuildButtons() {
    buttons_.clear();
    if (!container_) return;
    container_->clearChildren();
    container_->setRect({0.0f, 0.0f}, dimensions);
    const Shared<Pitch>& shown = pitch();
    if (!shown) return;
    const float aspect = shown->height() > 0.0f ? shown->width() / shown->height() : 1.0f;
    for (const Shared<PitchPoint>& point : shown->points()) {
        ButtonNode& node = buttons_.emplace_back();
        node.point = point;
        Shared<gui::Button> button = gui::makeChild<gui::Button>(*container_);
        node.button = button.get();
        if (auto colour = colours_.find(point.get()); colour != colours_.end())
            button->setBackgroundColor(colour->second);
        const Vec2f at = toWidget({point->position.x * aspect, point->position.y});
        button->setRect(at - Vec2f{ButtonSize / 2.0f, ButtonSize / 2.0f}, {ButtonSize, ButtonSize});
        // The callback keeps its own copy of the node: a click posted before a rebuild still
        // names the point it was made on.
        button->setOnClickArg(watchers_, [this, copy = node](int mouseButton) { clickNode(copy, mouseButton); });
    }
}

void PitchPointsView::clickNode(const ButtonNode& node, int mouseButton) {
    const Shared<PitchPoint> point = node.point.lock();
    if (mouseButton == 1) onPointClicked.emit(point);
    if (mouseButton == 3) onPointRightClicked.emit(point);
}

}  // namespace visual
