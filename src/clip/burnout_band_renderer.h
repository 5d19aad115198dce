#pragma once
// The burned-in text of a media drawn over a finished picture: a band across the whole width at
// the top or the bottom, an accent bar at its left end in the text colour, and an optional icon
// beside a main line and a bottom line. The encoder, the players and previews each own one and
// call endFrame after every frame they finish. Main thread only (it draws with GL).
//
// Positions are in overlay units of the target: x from 0 to width / height, y from 0 at the top
// to 1 at the bottom; one unit is the target's height.

#include <functional>
#include <string>
#include <string_view>

#include "clip/burnout_text_renderer.h"
#include "util/math/generic_vec.h"
#include "util/render/state_guard.h"
#include "util/types.h"

class Font;
class Framebuffer;
class Renderer;

namespace clip {

// The program's fonts by name; null for a name it does not know.
using FontLookup = std::function<Font*(std::string_view name)>;

// The three restoring guards of an overlay pass: framebuffer, viewport and blending. The matrix
// pushed with them is popped by the caller (Renderer::popMatrix).
struct OverlayPassGuards {
    StateGuard framebuffer;
    StateGuard viewport;
    StateGuard blend;
};

// Binds the target, sets its whole viewport, switches to alpha blending and pushes the overlay
// space's projection.
[[nodiscard]] OverlayPassGuards beginOverlayPass(Renderer& renderer, Framebuffer& target);

// What the audio level meter shows of one channel.
struct AudioLevel {
    // 0 to 1.
    float level = 0.0f;
    // The held peak as a signed 16-bit sample.
    i16 peak = 0;
};

// The band's geometry in overlay units, from the text box's size and the placement.
struct BurnoutBandLayout {
    float textX = 0.0f;
    float textTop = 0.0f;
    float bandTop = 0.0f;
    float bandHeight = 0.0f;
};
BurnoutBandLayout burnoutBandLayout(const BurnoutTextData& data, float aspect, float boxWidth, float boxHeight);

// The bottom line's colour: its own, unless it is (almost) black or white, which would vanish on
// a band of that colour; then black on a light band and white on a dark one.
Vec3f burnoutBottomTextColor(const BurnoutTextData& data);

class BurnoutBandRenderer final : public BurnoutTextRenderer {
public:
    // `workspaceDirectory` resolves icons stored relative to the workspace (empty: none).
    BurnoutBandRenderer(Renderer& renderer, FontLookup fonts, std::string workspaceDirectory = {});
    ~BurnoutBandRenderer() override;
    BurnoutBandRenderer(const BurnoutBandRenderer&) = delete;
    BurnoutBandRenderer& operator=(const BurnoutBandRenderer&) = delete;

    // Draws the text; the returned redraw hint is "never" (the text does not change by itself).
    float draw(Framebuffer& target, const OverlayContext* overlay, const BurnoutTextData& data) override;
    // Clears the frame's offset and flag; owners call it after every finished frame.
    void endFrame();

    // How far up from the bottom edge the band reaches, negated, less 0.02 (0 when no band at the
    // bottom was drawn this frame); overlays drawn later keep clear of it.
    float& frameOffset() { return frameOffset_; }
    bool& frameFlag() { return frameFlag_; }

    // One channel's meter, a box 0.015 wide and 0.30 high at the left edge (the right channel
    // beside the left one): a translucent background, the level bar (red above 0.95), the peak
    // line and a black outline.
    static void drawAudioLevelMeter(Renderer& renderer, Framebuffer& target, AudioLevel meter, bool left);

private:
    struct State;
    uniqptr<State> state_;
    float frameOffset_ = 0.0f;
    bool frameFlag_ = false;
};

}  // namespace clip
