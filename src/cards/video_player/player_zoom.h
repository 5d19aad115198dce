#pragma once
// The player's magnification: the level asked for, the level shown (which follows it a fifth of
// the way per rendered frame), where the visible window sits in the frame, and the overview map's
// geometry and pointer handling. Pure arithmetic; the player applies it to its render pass.

#include "util/math/generic_vec.h"
#include "util/types.h"

// The rectangle of the overview map as fractions of the viewport.
struct OverviewRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// The viewport in which the frame is drawn enlarged (negative offsets push the unseen parts out).
struct ZoomedViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a clip that zooms in its own shader needs: the level and the offset of its window from the
// frame's centre, as fractions of the frame.
struct ZoomParameters {
    float zoom = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

enum class OverviewPointer : u8 { press = 0, move = 1, release = 2, wheel = 3, other = 4 };

struct PlayerZoom {
    static constexpr float MinZoom = 1.0f;
    static constexpr float MaxZoom = 5.0f;
    static constexpr float ToolbarInStep = 1.2f;
    static constexpr float ToolbarOutStep = 0.5f;
    static constexpr float WheelStep = 0.125f;
    static constexpr float MapTop = 0.81f;
    static constexpr float MapHeight = 0.15f;
    static constexpr float MapMargin = 0.04f;

    float zoomTarget = 1.0f;
    float zoomCurrent = 1.0f;
    Vec2f zoomCentre{0.5f, 0.5f};
    bool overviewDragging = false;

    void zoomIn();
    void zoomOut();
    void zoomByWheel(float steps);
    void setTarget(float level);
    void reset();

    // One animation step; true when the level moved (the frame must be rendered again).
    bool step();
    // The window's centre for this render: the placed centre when the map is on, else the pointer.
    Vec2f centre(bool mapSetting, Vec2f pointerPosition) const;
    ZoomedViewport viewport(int width, int height, Vec2f centre) const;
    ZoomParameters parameters(Vec2f centre) const;
    // The pointer over the drawn picture (fractions) mapped into the frame under the current zoom.
    Vec2f pointerInFrame(Vec2f overPicture) const;

    bool overviewShown(bool mapSetting) const { return mapSetting && zoomTarget != 1.0f; }
    static OverviewRect overviewRect(float viewportAspect, float clipAspect);
    // The map's pointer handling; `overPicture` and `overViewport` are the pointer as fractions of
    // the drawn picture and of the viewport. Returns whether the event is consumed; `moved` tells
    // the caller to render again.
    bool handleOverviewPointer(OverviewPointer kind, u32 button, bool mapSetting, Vec2f overPicture, Vec2f overViewport,
                               float viewportAspect, float clipAspect, bool& moved);
    // The navigator's mapping: puts the window's centre under `inMap` (fractions of the viewport),
    // each axis clamped so that the window stays inside the frame.
    void moveZoomCentre(Vec2f inMap, const OverviewRect& map);
    // The visible window drawn in the map, relative to the map's own rectangle (0..1).
    OverviewRect visibleWindowInMap() const;
};
