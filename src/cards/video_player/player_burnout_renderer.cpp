#include "cards/video_player/player_burnout_renderer.h"

#include "cards/video_player/video_player_state.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"

float PlayerBurnoutRenderer::draw(Framebuffer&, const clip::OverlayContext*, const BurnoutTextData&) {
    // No text is drawn yet, so nothing asks to be drawn again.
    return 1.0e9f;
}

void PlayerBurnoutRenderer::drawLevelMeter(Renderer& renderer, Framebuffer& target, const LevelMeter& meter,
                                           bool leftChannel) {
    if (target.width() == 0 || target.height() == 0) return;
    const float aspect = static_cast<float>(target.width()) / static_cast<float>(target.height());
    StateGuard bound = renderer.pushFramebuffer(&target);
    StateGuard viewport = renderer.pushViewport(0, 0, static_cast<i32>(target.width()),
                                                static_cast<i32>(target.height()));
    StateGuard blend = renderer.pushBlendAlpha();
    renderer.pushMatrix(Mat4::ortho(0.0f, aspect, 1.0f, 0.0f));
    const float x = leftChannel ? 0.02f : 0.035f;
    const float width = 0.012f;
    const float top = 0.1f;
    const float height = 0.8f;
    renderer.drawRect({0.0f, 0.0f, 0.0f, 0.5f}, {x, top}, {width, height});
    const float level = std::clamp(meter.level, 0.0f, 1.0f);
    const Vec4f barColour = level > 0.95f ? Vec4f{1.0f, 0.0f, 0.0f, 1.0f} : Vec4f{0.0f, 0.75f, 0.0f, 1.0f};
    renderer.drawRect(barColour, {x, top + height * (1.0f - level)}, {width, height * level});
    const float held = std::clamp(static_cast<float>(meter.held) / 32768.0f, 0.0f, 1.0f);
    const float heldY = top + height * (1.0f - held);
    renderer.drawLine({0.0f, 1.0f, 0.0f, 1.0f}, {x, heldY}, {x + width, heldY}, 0.003f);
    renderer.drawRectOutline({0.0f, 0.0f, 0.0f, 1.0f}, {x, top}, {width, height}, 0.002f);
    renderer.popMatrix();
}
