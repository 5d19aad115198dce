#pragma once
// The timing and the texts of the player's on-screen popup: a popup holds at full opacity for a
// number of frames, then fades by a tenth per frame until it is too faint to see.

#include <string>
#include <string_view>

#include "util/types.h"

struct PlayerPopupFade {
    static constexpr float FadeFactor = 0.9f;
    static constexpr float GoneBelow = 0.005f;

    u8 holdFrames = 0;
    float opacity = 0.0f;

    void start(u8 hold) {
        holdFrames = hold;
        opacity = 1.0f;
    }
    // One program frame; false once the popup is to be removed.
    bool tick() {
        if (holdFrames > 0) {
            --holdFrames;
        } else {
            opacity *= FadeFactor;
        }
        return opacity >= GoneBelow;
    }
    // The disc grows from 0.12 to 0.15 of the viewport height while it fades.
    float discSize(float viewportHeight) const { return (0.15f - 0.03f * opacity) * viewportHeight; }
};

inline constexpr u8 VolumePopupHoldFrames = 10;

// The icon key for a volume of 0..1 and its text ("42%" and a line break, clamped to 0..100).
std::string_view volumePopupIcon(float volume);
std::string volumePopupText(float volume);
// The speed to the nearest hundredth, without trailing zeros ("1.25x", "2x", "-0.5x").
std::string speedPopupText(float speed);
