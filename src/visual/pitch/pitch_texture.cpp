// The pitch's pictures: the outline (loaded, or drawn from its lines and match segments) and the
// ground.

#include <algorithm>
#include <unordered_set>

#include "util/image/load.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "visual/pitch/pitch.h"

namespace visual {

namespace {

constexpr u32 OutlineImageHeight = 1024;
constexpr float OutlineLineWidth = 0.005f;

Shared<Texture> archiveTexture(Renderer& renderer, const std::string& name) {
    return Texture::fromImage(renderer, ImageSource{"pitches/" + name, false}, TextureFilter::Linear);
}

Vec2f place(GenericVec::Vec2<float> p, GenericVec::Vec2<float> offset, GenericVec::Vec2<float> scale) {
    return {p.x * scale.x + offset.x, p.y * scale.y + offset.y};
}

}  // namespace

GenericVec::Vec2<u32> Pitch::outlineImageSize() const {
    const float aspect = std::clamp(width_ / height_, 0.05f, 20.0f);
    auto width = static_cast<u32>(aspect * static_cast<float>(OutlineImageHeight));
    width -= width % 8;
    // A pitch more than 16 times as long as it is wide would ask the framebuffer for more than it
    // can hold: its picture is squeezed into the widest one there is.
    width = std::min(width, Framebuffer::MaxSide);
    return {width, OutlineImageHeight};
}

Shared<Texture> Pitch::texture(Renderer& renderer) {
    if (outlineCache_) return outlineCache_;
    if (!outlineTexture.empty()) {
        // A picture that does not load stays cached empty: it is not retried.
        outlineCache_ = archiveTexture(renderer, outlineTexture);
        outlineCache_->generateMipmapsIfSized(false);
        return outlineCache_;
    }
    if (hasLines() || outlineMode_ == OutlineGenerationMode::fromMatchSegments)
        outlineCache_ = generateOutlineTexture(renderer);
    return outlineCache_;
}

Shared<Texture> Pitch::groundTexture(Renderer& renderer) {
    if (!groundTextureName.empty() && !groundCache_) groundCache_ = archiveTexture(renderer, groundTextureName);
    return groundCache_;
}

Shared<Texture> Pitch::generateOutlineTexture(Renderer& renderer) {
    const GenericVec::Vec2<u32> size = outlineImageSize();
    Framebuffer framebuffer(renderer);
    framebuffer.resize(size, FramebufferFormat::Rgba, TextureFilter::Linear, false, false);
    auto texture = std::make_shared<Texture>();
    if (!framebuffer.isCreated()) return texture;
    {
        // Drawn from inside a widget's draw as well: its clip must not cut the picture.
        StateGuard scissor = renderer.pushScissorTest(false);
        StateGuard viewport = renderer.pushViewport(0, 0, static_cast<i32>(size.x), static_cast<i32>(size.y));
        StateGuard target = renderer.pushFramebufferAndClear(framebuffer, true, false, {1.0f, 1.0f, 1.0f, 0.0f});
        StateGuard replace = renderer.pushBlendReplace();
        renderer.pushMatrix(Mat4::ortho(0.0f, 1.0f, 0.0f, 1.0f));
        drawLines(renderer, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, OutlineLineWidth);
        renderer.popMatrix();
    }
    uniqdata<u8> pixels;
    const FramebufferReadback read = framebuffer.readPixels(pixels, false);
    texture->create(renderer, TextureFilter::Linear, 0);
    // Rows from y = 0 up: the picture's top row holds y = 0.
    texture->upload(pixels.data(), read.width, read.height, TextureFormat::RGBA8);
    texture->generateMipmaps(false);
    return texture;
}

void Pitch::drawLines(Renderer& renderer, GenericVec::Vec2<float> offset, GenericVec::Vec2<float> scale, Vec4f color,
                      float width) const {
    // A line is met from both of its ends; it is drawn at the first meeting.
    std::unordered_set<const PitchLine*> drawn;
    for (const Shared<PitchPoint>& point : points_) {
        for (const Shared<PitchLine>& line : point->lines) {
            if (!drawn.insert(line.get()).second) continue;
            const Shared<PitchPoint> a = line->a.lock();
            const Shared<PitchPoint> b = line->b.lock();
            if (!a || !b) continue;
            renderer.drawLine(color, place(a->position, offset, scale), place(b->position, offset, scale), width);
        }
    }
    for (const MatchSegmentJSON& s : matchSegments)
        renderer.drawLine(color, place({s.x0, s.y0}, offset, scale), place({s.x1, s.y1}, offset, scale), width);
}

}  // namespace visual
