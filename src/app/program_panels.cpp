// The panels of the main window: the category pane beside the video pane, the settings panel
// sliding in from the right, the bottom panel and the bottom bar's pane, and the panel sizes
// that editors keep.

#include <algorithm>

#include "app/panel_sizes.h"
#include "app/program.h"
#include "app/program_state.h"
#include "gui/physical_window.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/split.h"

namespace app {

namespace {

// Timer keys on the splits: a new animation of a split replaces its running one.
constexpr u32 kSidePanelTimer = 100;
constexpr u32 kSettingsPanelTimer = 101;
constexpr u32 kSidePanelTicks = 20;
constexpr u32 kSettingsPanelTicks = 40;

float interpolate(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void Program::setSidePanelSize(bool shown, Optional<float> size, bool sizeIsFraction, bool animate) {
    P& p = *p_;
    if (!p.splitLeftRight) return;
    gui::Split& split = *p.splitLeftRight;
    const bool videoLeft = p.settings.video_player_left;
    auto showCategoryPane = [&split, videoLeft](bool visible) {
        if (videoLeft) split.setSecondVisible(visible);
        else split.setFirstVisible(visible);
    };
    if (!size) {
        showCategoryPane(shown);
        return;
    }
    float target = *size;
    if (videoLeft) target = sizeIsFraction ? 1.0f - target : -target;
    p.sidePanelShown = shown;

    float start = 0;
    bool fraction = sizeIsFraction;
    if (shown) {
        showCategoryPane(true);
        start = sizeIsFraction ? split.getSplitPosFraction() : split.getSplitPosPixels();
    } else {
        target = videoLeft ? 1.0f : 0.0f;
        fraction = true;
        start = split.getSplitPosFraction();
    }
    auto apply = [this, &split, start, target, fraction, videoLeft, showCategoryPane](float t) {
        const float position = interpolate(start, target, t);
        if (fraction) {
            split.setFromEnd(false);
            split.setSplitPosPercent(position);
        } else {
            split.setFromEnd(videoLeft);
            split.setSplitPos(videoLeft ? -position : position);
        }
        if (t >= 1.0f && !p_->sidePanelShown) showCategoryPane(false);
    };
    gui::PhysicalWindow* window = split.getPhysicalWindow();
    if (animate && window) {
        window->addTimer(&split, gui::Easing::InOutQuad, kSidePanelTicks, std::move(apply), kSidePanelTimer, false);
    } else {
        if (window) window->removeTimer(&split, kSidePanelTimer);
        apply(1.0f);
    }
}

void Program::setSettingsPanel(bool open, bool animate, float width) {
    P& p = *p_;
    if (!p.splitSettings) return;
    if (open == p.settingsPanelShown && width == p.settingsPanelWidth) return;
    p.settingsPanelShown = open;
    p.settingsPanelWidth = open ? width : 0.0f;
    gui::Split& split = *p.splitSettings;
    split.setSecondVisible(true);
    gui::PhysicalWindow* window = split.getPhysicalWindow();
    if (!animate || !window) {
        if (window) window->removeTimer(&split, kSettingsPanelTimer);
        if (open) split.setSplitPos(-width);
        split.setSecondVisible(open);
        return;
    }
    const float start = split.getSecond() ? split.getSecond()->dimensions.x : 0.0f;
    const float target = open ? width : 0.0f;
    window->addTimer(&split, gui::Easing::OutQuint, kSettingsPanelTicks,
                     [&split, start, target, open](float t) {
                         split.setSplitPos(-interpolate(start, target, t));
                         if (t >= 1.0f && !open) split.setSecondVisible(false);
                     },
                     kSettingsPanelTimer, false);
}

bool Program::isSettingsPanelOpen() const { return p_->settingsPanelShown; }

void Program::setBottomPanelVisible(bool visible) {
    if (p_->splitTopBottom) p_->splitTopBottom->setSecondVisible(visible);
}

void Program::setBottomBarPaneVisible(bool visible) {
    if (p_->splitBottomBar) p_->splitBottomBar->setSecondVisible(visible);
}

void Program::setSidePanelWidth(float width) {
    P& p = *p_;
    if (!p.splitLeftRight) return;
    if (gui::PhysicalWindow* window = p.splitLeftRight->getPhysicalWindow()) {
        window->removeTimer(p.splitLeftRight, kSidePanelTimer);
    }
    const bool videoLeft = p.settings.video_player_left;
    p.splitLeftRight->setFromEnd(videoLeft);
    p.splitLeftRight->setSplitPos(videoLeft ? -width : width);
}

gui::Split* Program::mainSplitTopBottom() const { return p_->splitTopBottom; }

PanelSizes Program::panelSizes() const {
    PanelSizes sizes;
    auto fractionOf = [](const gui::Split* split) -> Optional<float> {
        if (!split || !split->isFirstVisible() || !split->isSecondVisible()) return {};
        return std::clamp(split->getSplitPosFraction(), 0.1f, 0.9f);
    };
    sizes.leftRight = fractionOf(p_->splitLeftRight);
    sizes.topBottom = fractionOf(p_->splitTopBottom);
    return sizes;
}

void Program::applyPanelSizes(const PanelSizes& sizes) {
    auto apply = [](gui::Split* split, const Optional<float>& fraction, u32 timer) {
        if (!split) return;
        if (gui::PhysicalWindow* window = split->getPhysicalWindow()) window->removeTimer(split, timer);
        if (!fraction) return;
        split->setFromEnd(false);
        split->setSplitPosPercent(*fraction);
    };
    apply(p_->splitLeftRight, sizes.leftRight, kSidePanelTimer);
    apply(p_->splitTopBottom, sizes.topBottom, 0);
}

}  // namespace app
