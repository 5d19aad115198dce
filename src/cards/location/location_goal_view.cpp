// The location editor's goal view: the goal picture with the controller that places where a shot
// arrived, the defended box and the clear button.

#include "cards/location/location_editor.h"
#include "gui/components/goal_view.h"
#include "gui/layout/xml_layout.h"
#include "gui/painter.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/controller_xy.h"
#include "gui/widgets/image.h"
#include "workspace/tagging_document/location_frames.h"

void LocationEditor::showGoalView(const Shared<gui::Widget>& viewParent) {
    viewParent->clearChildren();
    setModeButtons(false);
    gui::XmlLayout layout = gui::loadLayout(*viewParent, location_editor::GoalViewLayout);
    const Shared<gui::Image> image = layout.get<gui::Image>("image_goal");
    const Shared<gui::CheckBox> defended = layout.get<gui::CheckBox>("defended");
    addClearButton(watchers_, *viewParent, [this] { clearLocation(); });

    image->setSource("icons/tagging_location/goal.webp");
    image->setFill(gui::Image::Fill::Stretch);
    const Shared<gui::ControllerXY> controller = gui::makeChild<gui::ControllerXY>(*image);

    const Weak<gui::Image> weakImage = image;
    const Weak<gui::ControllerXY> weakController = controller;
    viewParent->setOnLayout([weakImage, weakController] {
        const Shared<gui::Image> picture = weakImage.lock();
        if (!picture) return;
        const Shared<gui::Widget> above = picture->parent.lock();
        gui::Widget* anchor = gui::Widget::findSizeAnchor(above.get());
        if (!anchor) return;
        const float side = location_editor::goalViewSide(anchor->getInnerSize());
        picture->setDimensions({side, side});
        if (Shared<gui::ControllerXY> pad = weakController.lock()) pad->setRect({0.0f, 0.0f}, {side, side});
    });

    controller->setOnDraw(watchers_, [this](gui::Painter& painter, gui::ControllerXY& pad) {
        if (!location_ || !location_->goalView || !pad.root) return;
        const tagging_data::GoalLocation& goal = *location_->goalView;
        gui::drawTagLocationMarker(*pad.root.get(), gui::GoalPoint{goal.pos.x, goal.pos.y, goal.defended},
                                   painter.currentTransform(), pad.dimensions.x);
    });

    const Shared<Watcher> alive = watchers_.makeWatcher();
    controller->setOnChange([this, alive, weakController] {
        const Shared<gui::ControllerXY> pad = weakController.lock();
        if (!alive->isValid() || !pad) return;
        const Vec2f value = pad->getValue();
        // Never clamped: a click beside or above the mouth is a miss and is kept as one.
        ensureGoalPart().pos = tagging_data::goalFrameFromPicture({value.x, value.y});
        notifyChanged();
    });

    // Set before the change callable exists, so that showing the view tells nobody.
    if (location_ && location_->goalView) defended->setState(location_->goalView->defended, false, false);
    defended->setOnChange(watchers_, [this](bool state) {
        ensureGoalPart().defended = state;
        notifyChanged();
        if (Shared<gui::Widget> parent = viewParent_.lock()) gui::invalidateDescendants(*parent);
    });
}
