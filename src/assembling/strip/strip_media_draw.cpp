// A media strip's picture: its clip draws into the strip's own framebuffer at the fitted pixel
// size (with burned-in text over it), which is then placed into the montage frame through the
// crop window with the strip's opacity, transition and blending. Without a clip the
// missing-file picture stands in.

#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "assembling/manager/manager.h"
#include "assembling/strip/media_picture_fit.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_context_media.h"
#include "assembling/strip/strip_media.h"
#include "assembling/strip_shader_programs.h"
#include "cards/video_player/player_host.h"
#include "clip/burnout_band_renderer.h"
#include "clip/clip.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/gl_enums.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "visual/asset_manager.h"

namespace assembling {

namespace {

MediaPictureBox boxOf(const TransformAttributes& t) {
    MediaPictureBox box;
    box.left = t.left.value();
    box.top = t.top.value();
    box.right = t.right.value();
    box.bottom = t.bottom.value();
    box.cropLeft = t.cropLeft.value();
    box.cropTop = t.cropTop.value();
    box.cropRight = t.cropRight.value();
    box.cropBottom = t.cropBottom.value();
    box.keepAspect = t.keepAspect;
    return box;
}

// Maps the crop window of the unit square onto the fitted rectangle, turned and scaled about
// its centre.
Mat4 placement(const FittedPicture& fit, const MediaPictureBox& box, float angle, float scale) {
    const Vec2f centre{fit.x + fit.width * 0.5f, fit.y + fit.height * 0.5f};
    const Vec2f window{fit.cropWidth != 0.0f ? fit.cropWidth : 1.0f, fit.cropHeight != 0.0f ? fit.cropHeight : 1.0f};
    const Vec2f size{scale * fit.width / window.x, scale * fit.height / window.y};
    const Vec2f pivot{(box.cropLeft + 1.0f - box.cropRight) * 0.5f, (box.cropTop + 1.0f - box.cropBottom) * 0.5f};
    return Mat4::translateRotateScale(centre, size, pivot, angle);
}

}  // namespace

u64 StripMedia::draw(const StripDrawArgs& args) {
    StripShaderPrograms* programs = StripShaderPrograms::of(manager().host());
    if (!programs) return 0;
    StripMediaProgram& strip = programs->mediaProgram();
    if (!strip.linked) return 0;
    Renderer& renderer = args.renderer;
    StripContextMedia& media = args.context->mediaContext();
    const TransformAttributes& t = transform();
    MediaPictureBox box = boxOf(t);
    const Shared<clip::Clip> clip = media.clip();

    Shared<Texture> placeholder;
    u64 result = 0;
    FittedPicture fit;
    if (!clip || !clip->media()) {
        visual::AssetManager* assets = manager().host().assets();
        placeholder = assets ? assets->missingFileTexture() : nullptr;
        if (!placeholder) return 0;
        box.cropLeft = box.cropTop = box.cropRight = box.cropBottom = 0.0f;
        fit = fitPicture(box, clip ? clip->aspectRatio() : 1.0f, static_cast<i32>(args.target.height()));
    } else {
        fit = fitPicture(box, clip->aspectRatio(), static_cast<i32>(args.target.height()));
        if (!isDrawableSize(fit)) return 0;
        if (!media.framebuffer) media.framebuffer = std::make_unique<Framebuffer>(renderer);
        const bool plain = t.scale.value() == 1.0f && t.angle.value() == 0.0f && fit.cropWidth == 1.0f &&
                           fit.cropHeight == 1.0f;
        Framebuffer& picture = *media.framebuffer;
        if (picture.width() != static_cast<u32>(fit.pixelWidth) ||
            picture.height() != static_cast<u32>(fit.pixelHeight))
            picture.resize({static_cast<u32>(fit.pixelWidth), static_cast<u32>(fit.pixelHeight)},
                           FramebufferFormat::Rgba, plain ? 1 : 2, false, false);
        if (!media.burnoutRenderer) {
            PlayerHost& host = manager().host();
            media.burnoutRenderer = std::make_unique<clip::BurnoutBandRenderer>(
                renderer, [&host](std::string_view) -> Font* { return &host.fontRegular(); });
        }
        float burnout = 0.0f;
        clip::RenderResult drawn;
        {
            StateGuard bound = renderer.pushFramebuffer(&picture);
            StateGuard viewport = renderer.pushViewport(0, 0, fit.pixelWidth, fit.pixelHeight);
            renderer.clear(pitchRenderMode_ ? Vec4f{0.0f, 0.0f, 0.0f, 1.0f} : Vec4f{0.0f, 0.0f, 0.0f, 0.0f});
            StateGuard blend = pitchRenderMode_ ? renderer.pushBlendPremultiplied() : renderer.pushBlendAlpha();
            drawn = clip->renderWithOverlay(renderer, picture, nullptr, *media.burnoutRenderer, clip::RenderOptions{});
            if (localBurnoutData_) burnout = media.burnoutRenderer->draw(picture, nullptr, *localBurnoutData_);
        }
        if (std::fabs(1.0f - (box.bottom - box.top)) < 0.02f) {
            const float hint = std::min(burnout, drawn.redrawHint < 0.0f ? drawn.redrawHint : 0.0f);
            u32 bits = 0;
            std::memcpy(&bits, &hint, sizeof bits);
            const u64 flags = (drawn.drawn ? 1u : 0u) | (drawn.madeByProgram ? 2u : 0u);
            result = bits | (flags << 32);
        }
    }

    const TransitionState transition = transitionState(args.context);
    strip.program.use();
    strip.program.setUniformFloat(strip.opacity, opacity_.value());
    strip.program.setUniformInt(strip.transitionType, transition.type);
    strip.program.setUniformFloat(strip.transitionTime, transition.amount);
    if (transition.image) transition.image->bind(StripShaderPrograms::TransitionUnit);
    if (placeholder) {
        placeholder->bind(StripShaderPrograms::PictureUnit);
    } else {
        media.framebuffer->bindTexture(StripShaderPrograms::PictureUnit, false);
    }
    std::optional<StateGuard> additive;
    if (blendAdd_) additive.emplace(renderer.pushBlendAdditive());

    // The crop window's two triangles; the strip's own framebuffer holds its rows bottom up, so
    // its texture rows are read flipped (the placeholder texture is stored top down).
    const float x0 = box.cropLeft;
    const float y0 = box.cropTop;
    const float x1 = 1.0f - box.cropRight;
    const float y1 = 1.0f - box.cropBottom;
    const bool flip = !placeholder;
    const auto v = [flip](float y) { return flip ? 1.0f - y : y; };
    const std::array<float, 24> quad{x0, y0, x0, v(y0), x0, y1, x0, v(y1), x1, y1, x1, v(y1),
                                     x0, y0, x0, v(y0), x1, y1, x1, v(y1), x1, y0, x1, v(y0)};
    constexpr u32 Stride = 4 * sizeof(float);
    programs->quadArray.bind();
    programs->quadBuffer.bind();
    programs->quadBuffer.setData(sizeof(quad), quad.data());
    programs->quadBuffer.setAttributeLayout(0, 2, gl::Float, false, Stride, 0);
    programs->quadBuffer.setAttributeLayout(1, 2, gl::Float, false, Stride, 2 * sizeof(float));
    programs->quadArray.enableAttributes(0, 1);
    strip.program.setUniformMat4(placement(fit, box, t.angle.value(), t.scale.value()));
    programs->quadBuffer.drawRange(gl::Triangles, 0, 6);
    VertexArray::unbind();
    return result;
}

}  // namespace assembling
