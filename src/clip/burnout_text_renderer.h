#pragma once
// What clips need of the burn-out text renderer (the encoder and players own one): it draws a
// media's burn-out text over a picture and collects the redraw hint and the made-by-program flag
// of what was drawn under it.

#include <algorithm>

class Framebuffer;
class BurnoutTextData;

namespace clip {

// The drawing context of overlays (tracked players, drawings) that the burn-out text may follow.
struct OverlayContext;

class BurnoutTextRenderer {
public:
    virtual ~BurnoutTextRenderer() = default;

    // Draws the text over the target; seconds until it should be drawn again.
    virtual float draw(Framebuffer& target, const OverlayContext* overlay, const BurnoutTextData& data) = 0;

    float redrawHint() const { return redrawHint_; }
    void setRedrawHint(float seconds) { redrawHint_ = seconds; }
    void lowerRedrawHint(float seconds) { redrawHint_ = std::min(redrawHint_, seconds); }
    bool madeByProgram() const { return madeByProgram_; }
    void setMadeByProgram(bool made) { madeByProgram_ = made; }

private:
    float redrawHint_ = 1.0e9f;
    bool madeByProgram_ = false;
};

}  // namespace clip
