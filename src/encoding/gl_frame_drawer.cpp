#include "encoding/gl_frame_drawer.h"

#include <cstring>

#include "clip/burnout_band_renderer.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/uniqdata.h"

namespace encoding {

namespace {

// Rows added below the read-back, so that converters reading a little past the last row stay
// inside the buffer.
constexpr u64 SpareRows = 8;

}  // namespace

struct GlFrameDrawer::State {
    State(Renderer& r, clip::FontLookup fonts) : renderer(r), target(r), burnout(r, std::move(fonts)) {}
    Renderer& renderer;
    Framebuffer target;
    clip::BurnoutBandRenderer burnout;
    uniqdata<u8> readBack;
};

GlFrameDrawer::GlFrameDrawer(Renderer& renderer, clip::FontLookup fonts)
    : state_(std::make_unique<State>(renderer, std::move(fonts))) {}
GlFrameDrawer::~GlFrameDrawer() = default;

bool GlFrameDrawer::draw(clip::Clip& clip, i32 width, i32 height, bool burnout, EncoderFrame& out) {
    Framebuffer& target = state_->target;
    const GenericVec::Vec2<u32> size{u32(width), u32(height)};
    if (!target.isCreated() || target.width() != u32(width) || target.height() != u32(height))
        target.resize(size, FramebufferFormat::Rgba, 1, false, false);
    if (!target.isCreated()) return false;
    {
        auto bound = state_->renderer.pushFramebufferAndClear(target, true, false, Vec4f{0, 0, 0, 1});
        auto viewport = state_->renderer.pushViewport(0, 0, width, height);
        clip::RenderOptions options;
        options.drawOverlay = burnout;
        const bool drawn = clip.renderWithOverlay(state_->renderer, target, nullptr, state_->burnout, options).drawn;
        if (!drawn) return false;
    }
    const FramebufferReadback read = target.readPixels(state_->readBack, true);
    if (read.width == 0 || read.height == 0 || read.stride == 0) return false;
    // The buffer is sized from the read-back itself, with spare rows below it.
    const u64 bytes = u64(read.stride) * u64(read.height);
    out.pixelBytes = bytes + SpareRows * u64(read.stride);
    out.pixels = std::make_unique<u8[]>(out.pixelBytes);
    // GL hands the bottom row first; the encoder takes the picture's top row first.
    for (u32 row = 0; row < read.height; ++row)
        std::memcpy(out.pixels.get() + u64(row) * read.stride,
                    state_->readBack.data() + u64(read.height - 1 - row) * read.stride, read.stride);
    std::memset(out.pixels.get() + bytes, 0, SpareRows * u64(read.stride));
    out.width = i32(read.width);
    out.stride = i32(read.stride);
    out.height = i32(read.height);
    return true;
}

void GlFrameDrawer::endFrame() { state_->burnout.endFrame(); }

}  // namespace encoding

namespace encoding {

Shared<EncodeJob> makeProgramEncodeJob(Renderer& renderer, clip::FontLookup fonts) {
    return std::make_shared<EncodeJob>(std::make_unique<GlFrameDrawer>(renderer, std::move(fonts)),
                                       workspaceClipCreator());
}

}  // namespace encoding
