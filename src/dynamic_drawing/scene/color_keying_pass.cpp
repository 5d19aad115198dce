// The GPU side of the colour keying: the mask pass and the blank mask.

#include "dynamic_drawing/document/color_keying.h"
#include "dynamic_drawing/scene/keying_noise.h"
#include "dynamic_drawing/scene/render_params.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/uniqdata.h"
#include "visual/drawing_programs.h"
#include "visual/drawing_shaders.h"

namespace dynamic_drawing {

namespace {

constexpr i32 kRedFormat = 1;
constexpr i32 kNearest = 0;
constexpr i32 kLinear = 2;

Framebuffer& maskIn(Shared<Framebuffer>& slot, Renderer& renderer) {
    if (!slot) slot = std::make_shared<Framebuffer>(renderer);
    return *slot;
}

}  // namespace

void ColorKeying::renderMask(RenderParams& params, const Mat4& view, Framebuffer& source, Shaders& shaders,
                             bool* clean) const {
    Renderer& renderer = params.renderer;
    Framebuffer& mask = maskIn(params.keyingMask, renderer);
    const Framebuffer& frame = params.videoFrame ? *params.videoFrame : source;
    mask.resize(frame.size(), kRedFormat, kNearest, false, false);

    StateGuard target = renderer.pushFramebufferAndClear(mask, true, false, {0, 0, 0, 0});
    StateGuard viewport = renderer.pushViewport(0, 0, static_cast<i32>(mask.width()), static_cast<i32>(mask.height()));
    StateGuard blend = renderer.pushBlendReplace();

    ColorKeyingProgram& program = shaders.colorKeying();
    program.program.use();
    program.disableKeys();
    const Optional<ColorKey>* keys[ColorKeyingProgram::KeyCount] = {&settings.key1, &settings.key2, &settings.key3};
    for (int i = 0; i < ColorKeyingProgram::KeyCount; ++i) {
        if (*keys[i]) program.setKey(i, **keys[i]);
    }
    program.program.setUniformFloat(program.blurIntensity, settings.blurIntensity.value);
    program.program.setUniformFloat(program.smoothness, settings.smoothness.value);

    // The frame is sampled smoothly for the mask only; its own filter comes back after.
    const i32 sourceFilter = source.filter();
    source.setFilter(kLinear);
    source.bindTexture(0, true);
    program.program.use();

    // The unit quad widened to the frame's aspect ratio, then placed by the view. The view of
    // the video frame only scales and shifts, so the product is again a scale and a shift.
    const float aspect = source.height() > 0 ? static_cast<float>(source.width()) / static_cast<float>(source.height())
                                             : 1.0f;
    renderer.drawQuadWithProgram(program.program, {view[12], view[13]}, {view[0] * aspect, view[5]});

    if (clean) {
        uniqdata<u8> pixels;
        const FramebufferReadback read = mask.readPixels(pixels, true);
        *clean = keyingMaskIsClean(pixels.data(), static_cast<i32>(read.stride), static_cast<i32>(read.width),
                                   static_cast<i32>(read.height));
    }
    source.setFilter(sourceFilter);
}

void ColorKeying::clearMask(Shared<Framebuffer>& slot, Renderer& renderer) {
    Framebuffer& mask = maskIn(slot, renderer);
    mask.resize({32, 32}, kRedFormat, kNearest, false, false);
    mask.clear(true, false, {1, 1, 1, 1});
}

}  // namespace dynamic_drawing
