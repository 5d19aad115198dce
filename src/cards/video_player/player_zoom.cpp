#include "cards/video_player/player_zoom.h"

#include <algorithm>
#include <cmath>

namespace {

float clampUnit(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void PlayerZoom::setTarget(float level) { zoomTarget = std::clamp(level, MinZoom, MaxZoom); }

void PlayerZoom::zoomIn() { setTarget(zoomTarget * ToolbarInStep); }

void PlayerZoom::zoomOut() { setTarget(zoomTarget * ToolbarOutStep); }

void PlayerZoom::zoomByWheel(float steps) { setTarget(zoomTarget * (1.0f + WheelStep * steps)); }

void PlayerZoom::reset() {
    zoomTarget = 1.0f;
    zoomCurrent = 1.0f;
    zoomCentre = {0.5f, 0.5f};
    overviewDragging = false;
}

bool PlayerZoom::step() {
    if (zoomCurrent == zoomTarget) return false;
    float next = 0.8f * zoomCurrent + 0.2f * zoomTarget;
    if (std::fabs(next - zoomTarget) < 0.001f) next = zoomTarget;
    zoomCurrent = next;
    return true;
}

Vec2f PlayerZoom::centre(bool mapSetting, Vec2f pointerPosition) const {
    if (mapSetting) return zoomCentre;
    return {clampUnit(pointerPosition.x), clampUnit(pointerPosition.y)};
}

ZoomedViewport PlayerZoom::viewport(int width, int height, Vec2f c) const {
    const float z = zoomCurrent;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return {static_cast<int>(-c.x * w * (z - 1.0f)), static_cast<int>(-c.y * h * (z - 1.0f)), static_cast<int>(w * z),
            static_cast<int>(h * z)};
}

ZoomParameters PlayerZoom::parameters(Vec2f c) const {
    const float z = zoomCurrent;
    const float span = 1.0f - 1.0f / z;
    return {z, (c.x - 0.5f) * span, (c.y - 0.5f) * span};
}

Vec2f PlayerZoom::pointerInFrame(Vec2f m) const {
    const float z = zoomCurrent;
    return {(m.x + zoomCentre.x * (z - 1.0f)) / z, (m.y + zoomCentre.y * (z - 1.0f)) / z};
}

OverviewRect PlayerZoom::overviewRect(float viewportAspect, float clipAspect) {
    const float va = viewportAspect > 0.0f ? viewportAspect : 1.0f;
    const float w = MapHeight * clipAspect / va;
    return {1.0f - w - MapMargin / va, MapTop, w, MapHeight};
}

void PlayerZoom::moveZoomCentre(Vec2f m, const OverviewRect& map) {
    const Vec2f t{map.w > 0.0f ? (m.x - map.x) / map.w : 0.5f, (m.y - map.y) / map.h};
    const float span = 1.0f - 1.0f / zoomCurrent;
    // Before the first zoomed frame the shown level is still 1 and the window spans the whole
    // frame; the pointer's place in the map is then the best guess of where the user wants it.
    if (span <= 0.0f) {
        zoomCentre = {clampUnit(t.x), clampUnit(t.y)};
        return;
    }
    zoomCentre = {clampUnit((t.x - 0.5f) / span + 0.5f), clampUnit((t.y - 0.5f) / span + 0.5f)};
}

bool PlayerZoom::handleOverviewPointer(OverviewPointer kind, u32 button, bool mapSetting, Vec2f overPicture, Vec2f m,
                                       float viewportAspect, float clipAspect, bool& moved) {
    moved = false;
    if (kind == OverviewPointer::other) return false;
    if (!mapSetting && zoomTarget != 1.0f && kind == OverviewPointer::move) {
        zoomCentre = {clampUnit(overPicture.x), clampUnit(overPicture.y)};
        moved = true;
    }
    if (!mapSetting || zoomTarget == 1.0f) return false;
    const OverviewRect r = overviewRect(viewportAspect, clipAspect);
    if (kind == OverviewPointer::release && button == 1 && overviewDragging) {
        overviewDragging = false;
        return true;
    }
    // A drag that leaves the map goes on: the window then stops at the frame's edge on that side,
    // so a quick throw past the map still reaches the edge.
    if (kind == OverviewPointer::move && overviewDragging) {
        moveZoomCentre(m, r);
        moved = true;
        return true;
    }
    if (m.x < r.x || m.x > r.x + r.w || m.y < MapTop || m.y > MapTop + MapHeight) return false;
    if (kind == OverviewPointer::press && button == 1) {
        overviewDragging = true;
        moveZoomCentre(m, r);
        moved = true;
        return true;
    }
    return false;
}

OverviewRect PlayerZoom::visibleWindowInMap() const {
    const float z = zoomCurrent;
    const float size = 1.0f / z;
    const float span = 1.0f - 1.0f / z;
    const float cx = 0.5f + (zoomCentre.x - 0.5f) * span;
    const float cy = 0.5f + (zoomCentre.y - 0.5f) * span;
    return {cx - size / 2.0f, cy - size / 2.0f, size, size};
}
