#include "cards/video_player/progress_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "cards/video_player/video_player_state.h"
#include "gui/easing.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"

namespace {

// 30 steps of the 60-per-second animation clock.
constexpr float SlideInSeconds = 0.5f;

}  // namespace

ProgressOverlay::ProgressOverlay(VideoPlayer& owner, float size) : size_(size), owner_(&owner) {}

ProgressOverlay::~ProgressOverlay() {
    close();
    scope_.cancelAll();
}

void ProgressOverlay::forgetOwner() {
    removeBand();
    owner_ = nullptr;
}

void ProgressOverlay::removeBand() {
    if (auto band = band_.lock()) band->removeFromParent();
    band_.reset();
    // The widgets went with the band: later progress or cancel changes must not reach them.
    bar_ = nullptr;
    labelWidget_ = nullptr;
    cancelButton_ = nullptr;
}

void ProgressOverlay::update(std::string_view text, float fraction) {
    if (!owner_) return;
    text_ = text;
    if (band_.expired()) build();
    setProgress(fraction);
}

void ProgressOverlay::setProgress(float fraction) {
    fraction_ = fraction;
    label_ = fmt::format("{} ({}%)", text_, static_cast<int>(std::lround(fraction * 100.0f)));
    if (labelWidget_) labelWidget_->setText(label_);
    if (!owner_ || !bar_) return;
    const gui::Image* viewport = owner_->viewport();
    const float width = viewport ? viewport->dimensions.x : 0.0f;
    bar_->setDimensions({width * std::clamp(fraction, 0.0f, 1.0f), 2.0f});
}

void ProgressOverlay::setOnCancel(WatcherMaster& scope, Func<void()> callback) {
    if (!callback) {
        cancel_.reset();
        cancelWatcher_.reset();
    } else {
        cancel_ = std::make_shared<Func<void()>>(std::move(callback));
        cancelWatcher_ = scope.makeWatcher();
    }
    updateCancelVisibility();
}

void ProgressOverlay::updateCancelVisibility() {
    if (cancelButton_) cancelButton_->setVisible(cancel_ && cancelWatcher_ && cancelWatcher_->isValid());
}

void ProgressOverlay::build() {
    gui::Image* viewport = owner_->viewport();
    if (!viewport) return;
    VideoPlayer::P& player = owner_->state();
    if (!player.overlayColumn) {
        gui::Widget& bottom = player.overlayFlow ? static_cast<gui::Widget&>(*player.overlayFlow) : *viewport;
        auto column = gui::makeChild<gui::Flow>(bottom);
        column->setDirection(gui::FlowDirection::Down);
        column->setAlignVert(gui::AlignVert::Bottom);
        player.overlayColumn = column.get();
    }
    // Bands stack in the column, the first on top; each grows from nothing to its height.
    auto band = gui::makeChild<gui::Rectangle>(*player.overlayColumn);
    band->setColor({0.0f, 0.0f, 0.0f, 0.5f});
    band->setDimensions({viewport->dimensions.x, 0.0f});
    // Following the parent's width puts the band among the widgets a resized viewport lays out
    // again, so its layout callback sees every new width.
    band->setWidthFromParent(0.0f);
    band_ = band;
    slideIn(*band, *viewport);
    gui::Root* root = viewport->root.get();
    auto bar = gui::makeChild<gui::Rectangle>(*band);
    const Vec4f accent = root ? root->getColor("accent") : Vec4f{0.2f, 0.6f, 1.0f, 1.0f};
    bar->setColor({accent.x, accent.y, accent.z, 1.0f});
    bar_ = bar.get();
    auto row = gui::makeChild<gui::Flow>(*band);
    row->setDirection(gui::FlowDirection::Right);
    row->setAlignHoriz(gui::AlignHoriz::Center);
    row->setAlignVert(gui::AlignVert::Center);
    row->setWidthFromParent(0.0f);
    row->setHeightFromParent(0.0f);
    auto label = gui::makeChild<gui::Text>(*row);
    label->setPtSize(static_cast<u32>(size_ * 0.5f));
    if (root) label->setShadow(true, root->getColor("text_shadow"));
    labelWidget_ = label.get();
    auto buttons = gui::makeChild<gui::Flow>(*band);
    buttons->setAlignHoriz(gui::AlignHoriz::Right);
    buttons->setAlignVert(gui::AlignVert::Center);
    buttons->setMarginRight(8.0f);
    buttons->setWidthFromParent(0.0f);
    auto cancel = gui::makeChild<gui::Button>(*buttons);
    cancel->setTranslation("CANCEL");
    cancel->setBackgroundColorName("background_red");
    cancel->setOnClick(scope_, [this] {
        if (cancel_ && *cancel_ && cancelWatcher_ && cancelWatcher_->isValid()) (*cancel_)();
    });
    cancelButton_ = cancel.get();
    updateCancelVisibility();
}

void ProgressOverlay::slideIn(gui::Rectangle& band, gui::Image& viewport) {
    // The timer and the layout callback belong to the band and die with it, and the band lives
    // inside the viewport, so both pointers outlive every call.
    gui::Rectangle* bandPtr = &band;
    gui::Image* view = &viewport;
    const float height = size_;
    band.scheduleTimer(gui::Easing::OutQuad, SlideInSeconds, [bandPtr, view, height](float step) {
        bandPtr->setDimensions({view->dimensions.x, step * height});
        // Slid in: from now on the band follows the viewport's width.
        if (step >= 1.0f) VideoPlayer::holdPanelHeight(*bandPtr, *view, height);
    });
}

void ProgressOverlay::close() {
    removeBand();
    if (owner_) owner_->state().forgetProgressOverlay(this);
    owner_ = nullptr;
}
