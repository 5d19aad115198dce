// Reading a framebuffer's pixels back into memory, and copying them into a texture.

#include "util/render/framebuffer.h"
#include "util/image/image.h"
#include "util/render/gl_api.h"
#include "util/render/pixel_convert.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace {

void ensureSize(uniqdata<u8>& buffer, std::size_t bytes) {
    if (buffer.size() != bytes) buffer.resize(bytes);
}

// Reads from (0, 0) of the bound read framebuffer with tight rows.
void readRect(u32 width, u32 height, GLenum layout, void* destination) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), layout, GL_UNSIGNED_BYTE,
                 destination);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

}  // namespace

u32 Framebuffer::readWidth(bool alignWidth) const {
    return alignWidth ? (width_ + 7) / 8 * 8 : width_;
}

Framebuffer* Framebuffer::readSource() {
    // GL cannot read a multisampled framebuffer: resolve it and read the companion.
    if (!multisample_) return this;
    bindTexture(0, true);
    return resolve_.get();
}

FramebufferReadback Framebuffer::readPixels(uniqdata<u8>& buffer, bool alignWidth) {
    const u32 width = readWidth(alignWidth);
    ensureSize(buffer, std::size_t{width} * height_ * 4);
    Framebuffer* source = readSource();
    StateGuard bound = renderer_->pushFramebuffer(source);
    readRect(width, height_, GL_RGBA, buffer.data());
    return {width * 4, width, height_};
}

FramebufferReadback Framebuffer::readPixelsRgb(uniqdata<u8>& buffer, bool alignWidth) {
    const u32 width = readWidth(alignWidth);
    const std::size_t pixels = std::size_t{width} * height_;
    ensureSize(buffer, pixels * 3);
    uniqdata<u8> rgba = uniqdata<u8>::allocate(pixels * 4);
    Framebuffer* source = readSource();
    StateGuard bound = renderer_->pushFramebuffer(source);
    readRect(width, height_, GL_RGBA, rgba.data());
    rgbaToRgb(rgba.data(), buffer.data(), pixels);
    return {width * 3, width, height_};
}

FramebufferReadback Framebuffer::readPixelsRed(uniqdata<u8>& buffer, bool alignWidth) {
    const u32 width = readWidth(alignWidth);
    const std::size_t pixels = std::size_t{width} * height_;
    ensureSize(buffer, pixels);
    Framebuffer* source = readSource();
    StateGuard bound = renderer_->pushFramebuffer(source);
    GLint readFormat = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    if (readFormat == GL_RED) {
        readRect(width, height_, GL_RED, buffer.data());
    } else {
        uniqdata<u8> rgba = uniqdata<u8>::allocate(pixels * 4);
        readRect(width, height_, GL_RGBA, rgba.data());
        rgbaToRed(rgba.data(), buffer.data(), pixels);
    }
    return {width, width, height_};
}

Image Framebuffer::readImage() {
    Image image;
    const FramebufferReadback read = readPixelsRgb(image.pixels, false);
    image.format = Pixel::RGB24;
    image.width = static_cast<i32>(read.width);
    image.height = static_cast<i32>(read.height);
    image.stride = static_cast<i32>(read.stride);
    return image;
}

Shared<Texture> Framebuffer::toTexture() {
    auto texture = std::make_shared<Texture>();
    if (format_ < 3) return texture;
    uniqdata<u8> pixels;
    if (format_ == 3) {
        readPixelsRgb(pixels, false);
    } else {
        readPixels(pixels, false);
    }
    texture->id(*renderer_, filter_, 0);
    // The rows are tightly packed; RGB rows are not padded to 4 bytes.
    texture->upload(pixels.data(), width_, height_, format_ == 3 ? 3 : 4, UploadOptions{1});
    return texture;
}
