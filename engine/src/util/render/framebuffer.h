#pragma once
// Off-screen render target: one colour texture, an optional depth buffer, optional multisampling
// with a single-sampled companion for resolving, and read-back of the pixels into memory.

#include "util/math/generic_vec.h"
#include "util/types.h"
#include "util/uniqdata.h"

class Renderer;
class Texture;
struct Image;

// Colour format codes: 0 and 3 RGB, 1 red, 2 red as 16-bit float, 4 RGBA, above 4 RGB (8-bit).
namespace FramebufferFormat {
inline constexpr i32 Rgb = 0;
inline constexpr i32 Red = 1;
inline constexpr i32 RedFloat = 2;
inline constexpr i32 RgbCopyable = 3;
inline constexpr i32 Rgba = 4;
}  // namespace FramebufferFormat

// Where a read-back left its pixels: rows bottom-up, `stride` bytes each.
struct FramebufferReadback {
    u32 stride = 0;
    u32 width = 0;
    u32 height = 0;
};

class Framebuffer {
public:
    static constexpr u32 MaxSide = 16384;

    // Multisampling is used only where the GL implementation supports it; mipmaps keep a mipmap
    // chain of the colour texture. No GL objects are made here.
    explicit Framebuffer(Renderer& renderer, bool multisample = false, bool mipmaps = false);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Deletes the GL objects; the companion is left alone.
    void release();

    // (Re)creates the storage. False when nothing changed, when a side is outside 1 to 16384
    // ("Invalid framebuffer size"), or when GL reports the result incomplete ("Cannot create
    // framebuffer. Code {}"; the storage is then released).
    bool resize(GenericVec::Vec2<u32> size, i32 format, i32 filter, bool floatStorage, bool depth);

    // Binds GL_FRAMEBUFFER when the storage exists.
    void bind() const;
    // Makes the colour texture usable by a shader on the unit; a multisampled framebuffer is
    // resolved into its companion first when asked, and the companion's texture is bound.
    void bindTexture(u32 unit, bool resolve);
    // Clears through the renderer's framebuffer stack; the previous binding comes back after.
    void clear(bool clearColor, bool clearDepth, Vec4f color);
    // glScissor of a rectangle given from the top-left corner.
    void scissor(i32 x, i32 y, i32 width, i32 height) const;
    void setFilter(i32 filter);
    i32 filter() const { return filter_; }

    u32 width() const { return width_; }
    u32 height() const { return height_; }
    GenericVec::Vec2<u32> size() const { return {width_, height_}; }
    bool isCreated() const { return created_; }
    bool isMultisampled() const { return multisample_; }
    bool hasDepth() const { return depth_; }
    i32 format() const { return format_; }
    u32 fbo() const { return fbo_; }
    u32 colorTexture() const { return colorTexture_; }
    Framebuffer* resolveTarget() const { return resolve_.get(); }

    // Read-backs into a caller-owned buffer that is reallocated only when its size must change.
    // alignWidth raises the read width to a multiple of 8. A multisampled framebuffer is resolved
    // and its companion read.
    FramebufferReadback readPixels(uniqdata<u8>& buffer, bool alignWidth);
    FramebufferReadback readPixelsRgb(uniqdata<u8>& buffer, bool alignWidth);
    FramebufferReadback readPixelsRed(uniqdata<u8>& buffer, bool alignWidth);

    // The RGB pixels as an image of the framebuffer's size, rows bottom-up as GL gives them.
    Image readImage();

    // A texture holding a copy of the pixels (formats 3 and 4); an empty texture for the others.
    Shared<Texture> toTexture();

private:
    Framebuffer* readSource();
    u32 readWidth(bool alignWidth) const;

    u32 fbo_ = 0;
    u32 colorTexture_ = 0;
    Renderer* renderer_;
    u32 width_ = 0;
    u32 height_ = 0;
    i32 format_ = 0;
    i32 filter_ = 1;
    bool depth_ = false;
    bool created_ = false;
    bool mipmaps_;
    u32 depthRenderbuffer_ = 0;
    bool multisample_ = false;
    uniqptr<Framebuffer> resolve_;
};

// Whether multisampled framebuffers can be made; checked once per process.
bool multisampleSupport();
// The sample count of multisampled storage: min(GL_MAX_SAMPLES, 8).
int multisampleSamples();

// Tests only: the completeness status the next resizes see instead of GL's (0 restores GL's).
void overrideFramebufferStatusForTesting(u32 status);
