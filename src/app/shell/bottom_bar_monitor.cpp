// The bottom bar's network monitor (upload and download speed, revealed while the network is
// busy) and its live-stream dot.

#include <fmt/format.h>

#include "app/shell/bottom_bar_state.h"
#include "gui/physical_window.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "util/lerp.h"

namespace app {

namespace {
// The monitor's single animation: a reveal replaces a hide still running, and the other way round.
constexpr u32 kMonitorTimerKey = 0;
constexpr float kAnimWidth = 80.0f;
constexpr float kArrowSide = 12.0f;

void setAlpha(gui::Text& text, float alpha) {
    Vec4f color = text.getColor();
    color.w = alpha;
    text.setColor(color);
}
}  // namespace

std::string networkSpeedText(u64 bytesPerSecond) {
    // Only the low 32 bits are shown: a counter that ran past them starts again from 0.
    const u32 value = static_cast<u32>(bytesPerSecond);
    if (value < 4096) return fmt::format("{} B/s", value);
    return fmt::format("{} KiB/s", value / 1024);
}

void BottomBar::P::layoutMonitorReveal(float x) {
    monitorReveal = x;
    Shared<gui::Rectangle> anim = rectAnim.lock();
    Shared<gui::Text> download = downloadSpeed.lock(), upload = uploadSpeed.lock();
    Shared<gui::Image> downArrow = imgDownload.lock(), upArrow = imgUpload.lock();
    if (!anim || !download || !upload || !downArrow || !upArrow) return;
    anim->setDimensions({kAnimWidth * x, 2.0f});
    setAlpha(*download, x);
    setAlpha(*upload, x);
    downArrow->setDimensions({kArrowSide * x, kArrowSide});
    upArrow->setDimensions({kArrowSide * x, kArrowSide});
}

void BottomBar::P::animateMonitor(bool show) {
    monitorHiding = !show;
    const float from = monitorReveal;
    const float to = show ? 1.0f : 0.0f;
    auto step = [this, alive = watcherMaster.makeWatcher(), from, to, show](float t) {
        if (!alive->isValid()) return;
        layoutMonitorReveal(interpolate(t, from, to));
        if (t >= 1.0f && !show) {
            if (Shared<gui::Widget> flow = flowConnection.lock()) flow->setVisible(false);
            monitorHiding = false;
        }
    };
    Shared<gui::Widget> flow = flowConnection.lock();
    if (!flow) return;
    gui::PhysicalWindow* window = flow->getPhysicalWindow();
    if (!window) {
        step(1.0f);
        return;
    }
    const u32 ticks = static_cast<u32>(kMonitorRevealSeconds * 60.0f + 0.5f);
    window->addTimer(flow.get(), gui::Easing::OutQuad, ticks, std::move(step), kMonitorTimerKey, false);
}

void BottomBar::setNetworkMonitor(const NetworkSpeed& speed) {
    if (!p_) return;
    P& p = *p_;
    Shared<gui::Widget> flow = p.flowConnection.lock();
    Shared<gui::Text> upload = p.uploadSpeed.lock(), download = p.downloadSpeed.lock();
    // Nothing to show once the bar's container was emptied.
    if (!flow || !upload || !download) return;
    // A monitor on its way out counts as hidden: busy traffic brings it back.
    const bool wasVisible = flow->isVisible() && !p.monitorHiding;
    if (speed.show) {
        flow->setVisible(true);
        if (!wasVisible) p.animateMonitor(true);
        upload->setText(networkSpeedText(speed.sent));
        download->setText(networkSpeedText(speed.received));
    } else if (wasVisible) {
        // The texts keep their last values while they fade.
        p.animateMonitor(false);
    }
}

void BottomBar::setLivestreamStatus(const LivestreamStatus& status) {
    if (!p_) return;
    Shared<gui::Rectangle> dot = p_->rectLivestreamDot.lock();
    if (!dot) return;
    dot->setVisible(status.visible);
    if (status.visible) dot->setColorRgb(status.color);
}

}  // namespace app
