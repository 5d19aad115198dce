// clip::Image: loading through the picture readers, the texture upload on first render.

#include "clip/image.h"

#include <algorithm>
#include <cstring>

#include "clip/frame.h"
#include "encoding/picture/read_image.h"
#include "util/co/coro.h"
#include "util/math/mat4.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "workspace/media/file.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace clip {

struct Image::P {
    Shared<media::File> media;
    ReadImageResult picture;
    int currentFrame = 0;
    Texture texture;
};

Image::Image(Workspace& workspace) : Clip(workspace), p_(std::make_unique<P>()) {}

Image::~Image() = default;

co::Task<Expected<EmptyType, ErrorData>> Image::load(Shared<media::File> file) {
    p_->currentFrame = 0;
    p_->media = file;
    ReadImageSettings settings;
    settings.keepAlpha = true;
    if (!readMediaImage(file, p_->picture, settings) || p_->picture.failed) {
        co_return makeError("Failed to load image");
    }
    co_return EmptyType{};
}

bool Image::seekFrame(int frame) {
    p_->currentFrame = frame;
    return true;
}

int Image::currentFrame() { return p_->currentFrame; }

float Image::currentTime() { return static_cast<float>(p_->currentFrame) / fps(); }

ClipSize Image::size() {
    const ReadImageResult& picture = p_->picture;
    if (!picture.rgb.empty() || !picture.rgba.empty()) {
        return {static_cast<u32>(picture.width), static_cast<u32>(picture.height)};
    }
    if (p_->texture.isValid()) return {p_->texture.width(), p_->texture.height()};
    return {};
}

bool Image::acquireFrame(Shared<Frame>& out) {
    out = std::make_shared<Frame>();
    const ReadImageResult& picture = p_->picture;
    const ClipSize s = size();
    const std::size_t pixels = static_cast<std::size_t>(s.width) * s.height;
    if (!picture.rgba.empty()) {
        out->format = AV_PIX_FMT_RGBA;
        out->packed4.resize(pixels * 4);
        std::memcpy(out->packed4.data(), picture.rgba.data(), std::min(out->packed4.size(), picture.rgba.size()));
    } else if (!picture.rgb.empty()) {
        out->format = AV_PIX_FMT_RGB24;
        out->packed3.resize(pixels * 3);
        std::memcpy(out->packed3.data(), picture.rgb.data(), std::min(out->packed3.size(), picture.rgb.size()));
    } else {
        return false;
    }
    out->width = static_cast<int>(s.width);
    out->height = static_cast<int>(s.height);
    // A count of pixels here, not of bytes.
    out->lumaStride = static_cast<int>(s.width);
    return true;
}

RenderResult Image::render(Renderer& renderer, Framebuffer& target, const RenderOptions&) {
    ReadImageResult& picture = p_->picture;
    if (!p_->texture.isValid()) {
        p_->texture.create(renderer, TextureFilter::Linear, 0);
        const UploadOptions packedRows{.unpackAlignment = 1};
        if (!picture.rgba.empty()) {
            p_->texture.upload(picture.rgba.data(), picture.width, picture.height, TextureFormat::RGBA8, packedRows);
        } else if (!picture.rgb.empty()) {
            p_->texture.upload(picture.rgb.data(), picture.width, picture.height, TextureFormat::RGB8, packedRows);
        }
        picture.rgb = {};
        picture.rgba = {};
    }
    StateGuard framebuffer = renderer.pushFramebuffer(&target);
    // The unit square over the viewport, the quad turned upside down so that the picture's first
    // row (texture row 0) lands at the top of the target.
    renderer.pushMatrix(Mat4::ortho(0, 1, 0, 1));
    renderer.drawTextureMatrix(p_->texture, Mat4::translateScale({0, 1}, {1, -1}));
    renderer.popMatrix();
    return {.drawn = true};
}

Shared<media::Media> Image::media() { return p_->media; }

}  // namespace clip
