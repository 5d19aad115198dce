// What the player shows around the picture: the placeholder without a clip, the buffering
// indicator, the controls bar sliding in and out, and fullscreen.

#include <cmath>

#include "cards/video_player/video_player_state.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/loading.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"

namespace {

constexpr float ControlsPaneHeight = 54.0f;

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
    if (controlsShown) return;
    controlsShown = true;
    if (options.withControls) split->setSplitPos(-ControlsPaneHeight);
}

void VideoPlayer::P::hideControls() {
    if (!controlsShown) return;
    controlsShown = false;
    split->setSplitPos(0.0f);
}

bool VideoPlayer::P::setFullscreen(bool on) {
    if (!options.withControls) return false;
    if (fullscreen == on) return true;
    fullscreen = on;
    // Taking over the window comes with the program's window handling; the flag already makes
    // the idle controls hide and the unconsumed input go to the fullscreen listeners.
    if (!on) showControls(true);
    return true;
}
