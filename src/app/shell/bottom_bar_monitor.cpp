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
    rectAnim->setDimensions({kAnimWidth * x, 2.0f});
    setAlpha(*downloadSpeed, x);
    setAlpha(*uploadSpeed, x);
    imgDownload->setDimensions({kArrowSide * x, kArrowSide});
    imgUpload->setDimensions({kArrowSide * x, kArrowSide});
}

void BottomBar::P::animateMonitor(bool show) {
    monitorHiding = !show;
    const float from = monitorReveal;
    const float to = show ? 1.0f : 0.0f;
    auto step = [this, alive = watcherMaster.makeWatcher(), from, to, show](float t) {
        if (!alive->isValid()) return;
        layoutMonitorReveal(interpolate(t, from, to));
        if (t >= 1.0f && !show) {
            flowConnection->setVisible(false);
            monitorHiding = false;
        }
    };
    gui::PhysicalWindow* window = flowConnection->getPhysicalWindow();
    if (!window) {
        step(1.0f);
        return;
    }
    const u32 ticks = static_cast<u32>(kMonitorRevealSeconds * 60.0f + 0.5f);
    window->addTimer(flowConnection, gui::Easing::OutQuad, ticks, std::move(step), kMonitorTimerKey, false);
}

void BottomBar::setNetworkMonitor(const NetworkSpeed& speed) {
    if (!p_) return;
    P& p = *p_;
    // A monitor on its way out counts as hidden: busy traffic brings it back.
    const bool wasVisible = p.flowConnection->isVisible() && !p.monitorHiding;
    if (speed.show) {
        p.flowConnection->setVisible(true);
        if (!wasVisible) p.animateMonitor(true);
        p.uploadSpeed->setText(networkSpeedText(speed.sent));
        p.downloadSpeed->setText(networkSpeedText(speed.received));
    } else if (wasVisible) {
        // The texts keep their last values while they fade.
        p.animateMonitor(false);
    }
}

void BottomBar::setLivestreamStatus(const LivestreamStatus& status) {
    if (!p_) return;
    gui::Rectangle& dot = *p_->rectLivestreamDot;
    dot.setVisible(status.visible);
    if (status.visible) dot.setColorRgb(status.color);
}

}  // namespace app
