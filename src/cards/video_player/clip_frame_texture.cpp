#include "cards/video_player/clip_frame_texture.h"

#include "clip/clip.h"
#include "util/image/image.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

Shared<Texture> renderClipFrameToTexture(Renderer& renderer, clip::Clip& clip, Optional<int> height) {
    const clip::ClipSize size = clip.size();
    int width = static_cast<int>(size.width);
    int rows = static_cast<int>(size.height);
    if (height.has_value()) {
        if (size.width < 1 || size.height < 1) return nullptr;
        width = static_cast<int>(static_cast<float>(size.width) / static_cast<float>(size.height) *
                                 static_cast<float>(height.value()));
        rows = height.value();
    }
    if (width <= 0 || rows <= 0) return nullptr;
    Framebuffer target(renderer);
    target.resize({static_cast<u32>(width), static_cast<u32>(rows)}, FramebufferFormat::Rgb, TextureFilter::Nearest,
                  false, false);
    if (!target.isCreated()) return nullptr;
    Image picture;
    {
        StateGuard bound = renderer.pushFramebufferAndClear(target, true, true, {1.0f, 1.0f, 1.0f, 1.0f});
        StateGuard view = renderer.pushViewport(0, 0, width, rows);
        const clip::RenderOptions options{.zoom = 1.0f, .panX = 0.0f, .panY = 0.0f, .drawOverlay = true};
        if (!clip.render(renderer, target, options).drawn) return nullptr;
        picture = target.readImage();
    }
    if (picture.width <= 0 || picture.height <= 0) return nullptr;
    auto texture = std::make_shared<Texture>(&renderer);
    texture->create(renderer, TextureFilter::Linear, 0);
    texture->uploadImage(picture);
    return texture;
}
