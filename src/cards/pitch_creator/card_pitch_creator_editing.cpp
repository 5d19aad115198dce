// The pitch creator's pitch area: the point view, the buttons that edit points and lines, the
// mouse over the pitch, and the overlay drawn above it.

#include "cards/pitch_creator/card_pitch_creator.h"
#include "cards/visual/pitch_points_view.h"
#include "gui/charts/chart_support.h"
#include "gui/charts/renderer_canvas.h"
#include "gui/native_window.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/empty.h"
#include "visual/pitch/pitch.h"

namespace {

// The system cursors the editing asks for.
constexpr u8 PointerCursor = 1;
constexpr u8 MoveCursor = 7;
constexpr Vec4f LineModeBackground{1.0f, 1.0f, 0.0f, 0.5f};
constexpr float LabelPoints = 12.0f;

}  // namespace

void CardPitchCreator::attachPitchView() {
    if (!pitchView_) {
        pitchView_ = gui::makeChild<visual::PitchPointsView>(*pitchViewParent_);
        pitchView_->setWidthFromParent(0.0f);
        pitchView_->setHeightFromParent(0.0f);
        pitchView_->setMarginFraction(0.0f);
        pitchView_->onPointClicked.subscribe(
            watchers_, [this](const Shared<visual::PitchPoint>& point) { onPointClicked(point); });
        pitchView_->onPointRightClicked.subscribe(watchers_,
                                                  [this](const Shared<visual::PitchPoint>&) { onPointRightClicked(); });
        // The overlay, made once the controls are bound, stays above the view.
        if (overlay_) pitchViewParent_->bringChildToFront(overlay_.get());
    }
    pitchView_->setPitch(pitch_);
    pitchView_->requestRebuild();
}

pitch_creator::PitchScreenRect CardPitchCreator::pitchScreenRect() const {
    if (!pitchView_) return {};
    const gui::PitchRectF rect = pitchView_->pitchRect();
    return {pitchView_->getAbsolutePosition() + rect.position, rect.size};
}

Vec2f CardPitchCreator::mouseFraction() const {
    const pitch_creator::PitchScreenRect rect = pitchScreenRect();
    gui::Root* root = content_->root.get();
    if (!root || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return {0.0f, 0.0f};
    const Vec2f mouse = root->getMousePos();
    return {(mouse.x - rect.topLeft.x) / rect.size.x, (mouse.y - rect.topLeft.y) / rect.size.y};
}

void CardPitchCreator::addPoint() {
    editing_.addPoint(mouseFraction());
    showEditingState();
    if (pitchView_) pitchView_->requestRebuild();
    markViewDirty();
}

void CardPitchCreator::removeHeldPoint() {
    editing_.removeHeldPoint();
    showEditingState();
    if (pitchView_) pitchView_->requestRebuild();
    markViewDirty();
}

void CardPitchCreator::toggleLineMode() {
    if (editing_.isLineMode())
        editing_.leaveLineMode();
    else
        editing_.enterLineMode();
    showEditingState();
    markViewDirty();
}

void CardPitchCreator::onPointClicked(const Shared<visual::PitchPoint>& point) {
    editing_.clickPoint(point, mouseFraction());
    showEditingState();
    if (pitchView_) pitchView_->requestRebuild();
    markViewDirty();
}

void CardPitchCreator::onPointRightClicked() {
    editing_.rightClickPoint();
    showEditingState();
    markViewDirty();
}

void CardPitchCreator::onPitchAreaEvent(bool mouseMotion, bool mouseRelease) {
    if (editing_.isHolding()) {
        if (mouseMotion) {
            if (editing_.followMouse(mouseFraction()) && pitchView_) pitchView_->requestRebuild();
            if (overlay_) overlay_->invalidate();
        } else if (mouseRelease) {
            editing_.dropHeldPoint();
            showEditingState();
            markViewDirty();
        }
    }
    // The rubber band follows the mouse.
    if (editing_.isLineMode()) pitchViewParent_->invalidate();
}

void CardPitchCreator::showEditingState() {
    removePoint_->setEnabled(editing_.isHolding());
    const u8 wanted = editing_.isHolding() ? MoveCursor : editing_.isLineMode() ? PointerCursor : 0;
    if (wanted != cursorKind_) {
        cursor_.reset();
        cursorKind_ = wanted;
        if (wanted) {
            gui::PhysicalWindow* physical = content_->getPhysicalWindow();
            gui::NativeWindow* native = physical ? physical->nativeWindow() : nullptr;
            if (native) cursor_ = native->holdCursor(wanted);
        }
    }
    if (editing_.isLineMode()) {
        lineButton_->setBackgroundColor(LineModeBackground);
    } else {
        lineButton_->setBackgroundColorName("clickable");
        lineButton_->setBorderEnabled(false);
    }
    if (overlay_) overlay_->invalidate();
}

void CardPitchCreator::drawOverlay(gui::Painter& painter) {
    if (!pitchView_) return;
    // The overlay lies exactly over the view: its origin is the view's as drawn now.
    const gui::PitchRectF rect = pitchView_->pitchRect();
    const pitch_creator::PitchScreenRect drawn{painter.currentTransform() + rect.position, rect.size};
    gui::Root* root = content_->root.get();
    const Vec2f mouse = root ? root->getMousePos() : Vec2f{};
    gui::drawOnRenderer(*overlay_, *labelTexts_, [&](gui::ChartCanvas& canvas) {
        editing_.drawOverlay(canvas, drawn, mouse, settings(), LabelPoints);
    });
}
