// What the player shows around the picture: the placeholder without a clip, the buffering
// indicator, the controls bar sliding in and out, and fullscreen.

#include <cmath>

#include "cards/video_player/video_player_state.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/easing.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/loading.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"
#include "util/co/event_queue.h"

namespace {

constexpr float ControlsPaneHeight = 54.0f;
// Frames of the 60-per-second animation clock: the bar comes in quickly and leaves slowly.
constexpr float ControlsShowFrames = 8.0f;
constexpr float ControlsHideFrames = 20.0f;

}  // namespace

void VideoPlayer::P::showNoVideoPlaceholder() {
    placeholder.close();
    auto flow = gui::makeChild<gui::Flow>(*viewport);
    flow->setDirection(gui::FlowDirection::Down);
    flow->setAlignHoriz(gui::AlignHoriz::Center);
    flow->setAlignVert(gui::AlignVert::Center);
    flow->setInnerAlignHoriz(gui::AlignHoriz::Center);
    auto icon = gui::makeChild<gui::Image>(*flow);
    icon->setSource("icons/hollow.webp");
    icon->setFill(gui::ImageFill::Contain);
    gui::Image* iconPtr = icon.get();
    gui::Image* view = viewport;
    icon->setOnLayout([iconPtr, view] {
        Shared<gui::Widget> area = view->parent.lock();
        if (!area) return;
        const float m = 0.7f * std::min(area->dimensions.x, area->dimensions.y);
        iconPtr->setDimensions({std::min(m, 200.0f), std::min(m, 150.0f)});
    });
    if (options.showNoVideoText) {
        auto text = gui::makeChild<gui::Text>(*flow);
        text->setFont("thick").setPtSize(20).setColor(Vec4f{0.0f, 0.0f, 0.0f, 0.4f});
        text->setTranslation("VIDEO_PLAYER.NO_VIDEO_SELECTED");
    }
    placeholder = gui::WidgetHandle(flow);
    if (root) split->setFirstBackground(root->getColor("background_light"));
}

void VideoPlayer::P::setBuffering(bool show, Optional<float> progress) {
    if (!show) {
        bufferingIndicator.close();
        return;
    }
    Shared<gui::Widget> parent = content.lock();
    if (!parent) return;
    if (!bufferingIndicator.lock()) {
        auto flow = gui::makeChild<gui::Flow>(*parent);
        flow->setDirection(gui::FlowDirection::Down);
        flow->setAlignHoriz(gui::AlignHoriz::Center);
        flow->setAlignVert(gui::AlignVert::Center);
        flow->setInnerAlignHoriz(gui::AlignHoriz::Center);
        auto loading = gui::makeChild<gui::Loading>(*flow, false);
        loading->setDimensions({75, 75});
        auto text = gui::makeChild<gui::Text>(*flow);
        text->setFont("thick");
        if (root) text->setShadow(true, root->getColor("text_shadow"));
        bufferingText = text;
        bufferingIndicator = gui::WidgetHandle(flow);
    }
    if (!progress.has_value()) return;
    Shared<gui::Text> text = bufferingText.lock();
    if (!text) return;
    if (progress.value() < 0.01f) {
        text->setText("Buffering").setPtSize(16);
    } else {
        text->setText(fmt::format("{}%", static_cast<int>(std::lround(progress.value() * 100.0f)))).setPtSize(20);
    }
}

void VideoPlayer::P::resetIdle() {
    idleTicks = 0;
    idleTicksNoPointer = 0;
}

void VideoPlayer::P::showControls(bool reset) {
    if (options.controlsStayHidden) return;
    if (reset) resetIdle();
    // A show asked for while the bar slides is asked again by the next update.
    if (controlsShown || controlsSliding) return;
    controlsShown = true;
    if (options.withControls) slideControls(0.0f, -ControlsPaneHeight, ControlsShowFrames);
    if (Shared<gui::Widget> row = toolbarRow.lock()) row->setVisible(true);
}

void VideoPlayer::P::slideControls(float from, float to, float frames) {
    controlsSliding = true;
    split->scheduleTimer(gui::Easing::InOutQuad, frames / 60.0f,
                         [this, from, to, alive = lifetimeWatchers.makeWatcher()](float x) {
                             if (!alive->isValid()) return;
                             split->setSplitPos(from + (to - from) * x);
                             if (x >= 1.0f) controlsSliding = false;
                         });
}

void VideoPlayer::P::hideControls() {
    // An open tools menu keeps the controls up: its entries act on what they show.
    if (!controlsShown || toolsMenu.lock()) return;
    controlsShown = false;
    if (options.withControls) slideControls(-ControlsPaneHeight, 0.0f, ControlsHideFrames);
    if (Shared<gui::Widget> row = toolbarRow.lock()) row->setVisible(false);
}

bool VideoPlayer::P::setFullscreen(bool on) {
    if (!options.withControls) return false;
    gui::PhysicalWindow* window = viewport->getPhysicalWindow();
    const bool mainWindow = window && window->isMainWindow();
    gui::NativeWindow* desktop = window ? window->nativeWindow() : nullptr;
    if (fullscreen == on) return true;
    fullscreen = on;
    if (on) {
        windowWasFullscreen = desktop && desktop->isFullscreen();
        fullscreenBackdrop.close();
        Shared<gui::Widget> body = content.lock();
        if (mainWindow && root && body) {
            // The player's content moves onto a backdrop over the whole window, and the program's
            // own layout is hidden below it, so the picture is the only thing shown.
            auto backdrop = gui::makeChild<gui::Rectangle>(*root);
            backdrop->setColor({0.1f, 0.1f, 0.1f, 1.0f});
            backdrop->setRounded(false);
            body->moveChildrenTo(*backdrop);
            backdrop->setWidthFromParent(0.0f);
            backdrop->setHeightFromParent(0.0f);
            gui::Rectangle* backdropPtr = backdrop.get();
            backdrop->setOnLayout([backdropPtr] { backdropPtr->setPosition({0.0f, 0.0f}); });
            fullscreenBackdrop = gui::WidgetHandle(backdrop);
            if (gui::Widget* container = host.rootContainer()) container->setVisible(false);
        }
        if (desktop) desktop->setFullscreen(true);
    } else {
        if (mainWindow) {
            if (gui::Widget* container = host.rootContainer()) container->setVisible(true);
            Shared<gui::Widget> backdrop = fullscreenBackdrop.lock();
            Shared<gui::Widget> body = content.lock();
            if (backdrop && body) backdrop->moveChildrenTo(*body);
            fullscreenBackdrop.close();
        }
        if (desktop && !windowWasFullscreen) desktop->setFullscreen(false);
        showControls(true);
    }
    if (root) root->invalidate();
    return true;
}

void VideoPlayer::P::openDuplicatedView() {
    setFullscreen(false);
    Shared<gui::Widget> body = content.lock();
    if (!body) return;
    const std::size_t index = duplicatedViews.size();
    duplicatedViews.emplace_back();
    duplicatedViews[index] = std::make_unique<DuplicatedView>(*body, owner);
    // The view's window is still delivering its close: the view goes on the next frame.
    duplicatedViews[index]->onDone = [this, index, alive = lifetimeWatchers.makeWatcher()] {
        if (!alive->isValid() || !root) return;
        root->frameQueue()->post(lifetimeWatchers, [this, index] {
            if (index < duplicatedViews.size()) duplicatedViews[index].reset();
        });
    };
}

int VideoPlayer::P::duplicatedViewsHeight() const {
    int height = 0;
    for (const uniqptr<DuplicatedView>& view : duplicatedViews)
        if (view) height = std::max(height, view->requiredHeight());
    return height;
}
