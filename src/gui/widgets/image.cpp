// The image widget: its settings, layout and geometry.

#include "gui/widgets/image.h"

#include "gui/painter.h"
#include "gui/root.h"
#include "gui/widgets/image_state.h"
#include "util/image/image.h"
#include "util/image/load.h"
#include "util/log.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"

namespace gui {

Image::Image(const Shared<Widget>& parent) : Widget(parent), state_(std::make_unique<State>()) {}

Image::~Image() {
    // A pending callable may hold things that refer to the picture: it goes first.
    state_->onNextDraw = nullptr;
}

// ---- picture ----

void Image::setTexture(Shared<Texture> texture) {
    State& s = *state_;
    if (texture == s.texture) return;
    s.texture = std::move(texture);
    s.geometryDirty = true;
    invalidate();
}

void Image::setSource(std::string_view path) {
    if (path.empty()) {
        setTexture(nullptr);
        return;
    }
    Root* r = root.get();
    TextureCache* cache = r ? r->textureCache() : nullptr;
    // A root without the renderer (headless) has no pictures to show.
    if (!cache) return;
    setTexture(cache->get(ImageSource{std::string(path), false}, TextureFilter::Linear, false, 0));
}

void Image::setImage(const ::Image& image) {
    Renderer* renderer = Renderer::instance();
    if (!renderer) {
        log::write(log::Warn, "Cannot make a texture of a {}x{} image without a renderer", image.width, image.height);
        return;
    }
    auto texture = std::make_shared<Texture>(renderer);
    texture->create(*renderer, TextureFilter::Linear, 0);
    // RGBA keeps its alpha; grey is expanded to RGB.
    texture->uploadImage(image);
    setTexture(std::move(texture));
}

Shared<Texture> Image::getTexture() const { return state_->texture; }

void Image::setFramebuffer(Framebuffer* framebuffer, i32 filter) {
    State& s = *state_;
    s.framebuffer = framebuffer;
    s.framebufferFilter = filter;
    s.geometryDirty = true;
    invalidate();
}

void Image::setFramebufferBottomUp(bool bottomUp) {
    state_->framebufferBottomUp = bottomUp;
    invalidate();
}

void Image::setPremultiplied() { state_->premultiplied = true; }

// ---- look ----

void Image::setColor(Vec4f color) {
    State& s = *state_;
    if (s.hasTint && s.tint == color) return;
    s.tint = color;
    s.hasTint = true;
    invalidate();
}

void Image::setColorRgb(Vec3f color) {
    State& s = *state_;
    s.tint = {color.x, color.y, color.z, 1.0f};
    s.hasTint = true;
    invalidate();
}

void Image::setColorByName(std::string_view name) {
    State& s = *state_;
    Root* r = root.get();
    s.tint = r ? r->getColorVec4(name) : Vec4f{};
    s.hasTint = true;
    invalidate();
}

Vec4f Image::getColor() const { return state_->hasTint ? state_->tint : Vec4f{1.0f, 1.0f, 1.0f, 1.0f}; }

void Image::setFill(Fill fill) {
    State& s = *state_;
    if (fill == s.fill) return;
    s.fill = fill;
    s.clip = fill == Fill::Cover;
    // A new mode changes the drawn rectangle: it must show without waiting for another change.
    s.geometryDirty = true;
    invalidate();
}

Image::Fill Image::getFill() const { return state_->fill; }

void Image::setScale(float scale) {
    State& s = *state_;
    if (scale == s.scale) return;
    s.scale = scale;
    updateLayout();
    invalidate();
}

float Image::getImageScale() const { return state_->scale; }

void Image::setAutoSizing(AutoSizing mode) {
    state_->autoSizing = mode;
    markDirty();
}

void Image::setRoundRadius(u8 radius) {
    if (radius == state_->roundRadius) return;
    state_->roundRadius = radius;
    invalidate();
}

void Image::setBlending(visual::BlendingMode mode) { state_->blending = mode; }

void Image::setSupersample(bool value) { state_->supersample = value; }

void Image::setUvRect(Vec4f rect) {
    State& s = *state_;
    s.uvRect = rect;
    s.geometryDirty = true;
    invalidate();
}

void Image::setSpriteCell(u32 column, u32 row, u32 columns, u32 rows) {
    const SpriteCell cell{column, row, columns, rows};
    if (cell == state_->cell) return;
    state_->cell = cell;
    invalidate();
}

void Image::setRotated(bool rotated) {
    if (rotated == state_->rotated) return;
    state_->rotated = rotated;
    updateLayout();
    invalidate();
}

void Image::setOnNextDraw(Func<void()> callable) { state_->onNextDraw = std::move(callable); }

// ---- geometry and layout ----

Vec2f Image::getDrawnPosition() const { return state_->geometry.position; }
Vec2f Image::getDrawnSize() const { return state_->geometry.size; }

float Image::getAspectRatio() const {
    const State& s = *state_;
    ImageSourceSize source;
    if (s.texture) {
        source = {s.texture->size(), true};
    } else if (s.framebuffer) {
        source = {s.framebuffer->size(), false};
    }
    return imageAspectRatio(source, s.uvRect, s.cell);
}

void Image::updateGeometry(Vec2f origin) {
    State& s = *state_;
    if (!s.texture && !s.framebuffer) return;
    const float aspect = getAspectRatio();
    // Without a sized picture there is nothing to fit; the last rectangle stays.
    if (!(aspect > 0.0f)) return;
    s.geometry = computeImageGeometry(s.fill, dimensions, origin, s.scale, aspect, s.rotated);
}

void Image::updateLayout() {
    Widget::updateLayout();
    State& s = *state_;
    s.geometryDirty = true;
    const float aspect = getAspectRatio();
    // Automatic sizing needs a picture with an aspect; without one the size stays as it is.
    if (!(aspect > 0.0f)) return;
    if (s.autoSizing == AutoSizing::Width && !getHeightFromParent()) {
        float height = dimensions.x / aspect;
        if (maxHeight && height > *maxHeight) height = *maxHeight;
        setDimensions({dimensions.x, height});
    } else if (s.autoSizing == AutoSizing::Height && !getWidthFromParent()) {
        float width = aspect * dimensions.y;
        if (maxWidth && width > *maxWidth) width = *maxWidth;
        setDimensions({width, dimensions.y});
    }
}

}  // namespace gui
