#pragma once
// The player's burn-out text renderer. Drawing a media's burned-in text belongs to the renderer
// of media files into video; until it is built here the player's renderer draws no text and only
// keeps the redraw hint and the made-by-program flag that the clip reports. It also draws the
// level meters of the player's sound page.

#include "clip/burnout_text_renderer.h"
#include "util/types.h"

class Framebuffer;
class Renderer;
struct LevelMeter;

class PlayerBurnoutRenderer final : public clip::BurnoutTextRenderer {
public:
    float draw(Framebuffer& target, const clip::OverlayContext* overlay, const BurnoutTextData& data) override;

    // One channel's meter near the left edge of a page of height 1 and the target's aspect
    // ratio: a translucent box, the level bar (red above 0.95, else green), a line at the held
    // peak and a black outline.
    static void drawLevelMeter(Renderer& renderer, Framebuffer& target, const LevelMeter& meter, bool leftChannel);
};
