#include "util/text/text.h"

#include <cmath>

#include "util/math/mat4.h"
#include "util/render/gl_enums.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "util/text/glyph_atlas.h"

Text::Text(Font& font) : impl_(std::make_unique<TextImpl>()) {
    setFont(&font);
}

Text::~Text() {
    release();
}

Text::Text(Text&& other) noexcept {
    moveFrom(other);
}

Text& Text::operator=(Text&& other) noexcept {
    if (this != &other) moveFrom(other);
    return *this;
}

void Text::release() {
    if (font_) font_->texts_.erase(this);
    font_ = nullptr;
    impl_.reset();
}

void Text::moveFrom(Text& other) {
    release();
    Font* font = other.font_;
    uniqptr<TextImpl> impl = std::move(other.impl_);
    other.release();
    impl_ = std::move(impl);
    font_ = font;
    if (font_) font_->texts_.insert(this);
}

void Text::setFont(Font* font) {
    if (!font) return;
    if (!impl_) impl_ = std::make_unique<TextImpl>();
    if (font == font_) return;
    if (font_) font_->texts_.erase(this);
    // The slots belong to the old font's atlases, which may go with that font.
    impl_->releaseSlots();
    font_ = font;
    font_->texts_.insert(this);
    impl_->dirty = true;
}

void Text::rebind(Font* font) {
    // Destroying the old settings lets go of their slots; the same font keeps the new ones clean.
    impl_ = std::make_unique<TextImpl>();
    setFont(font);
}

void Text::markDirty() {
    impl_->dirty = true;
}

bool Text::setText(std::string_view text) {
    if (!impl_ || impl_->text == text) return false;
    impl_->text = std::string(text);
    markDirty();
    return true;
}

void Text::setPtSize(u32 ptSize) {
    if (!impl_ || impl_->ptSize == ptSize) return;
    impl_->ptSize = ptSize;
    markDirty();
}

void Text::setAlign(TextAlign align) {
    if (!impl_ || impl_->align == align) return;
    impl_->align = align;
    markDirty();
}

void Text::setBreakWidth(u32 breakWidth) {
    if (!impl_ || impl_->breakWidth == breakWidth) return;
    impl_->breakWidth = breakWidth;
    markDirty();
}

void Text::setLineSpacing(float lineSpacing) {
    if (!impl_) return;
    if (impl_->lineSpacing == lineSpacing && !std::isnan(lineSpacing)) return;
    impl_->lineSpacing = lineSpacing;
    markDirty();
}

void Text::setEllipsis(bool on) {
    if (!impl_ || impl_->ellipsis == on) return;
    impl_->ellipsis = on;
    markDirty();
}

void Text::setSmooth(bool on) {
    if (!impl_ || impl_->smooth == on) return;
    impl_->smooth = on;
    markDirty();
}

void Text::setUppercase(bool on) {
    if (impl_) impl_->uppercase = on;
}

void Text::setColor(Vec4f color) {
    if (impl_) impl_->color = color;
}

void Text::setColorRgb(Vec3f color) {
    setColor({color.x, color.y, color.z, 1});
}

Vec4f Text::color() const {
    return impl_ ? impl_->color : Vec4f{1, 1, 1, 1};
}

u32 Text::ptSize() const {
    return impl_ ? impl_->ptSize : 12;
}

TextAlign Text::align() const {
    return impl_ ? impl_->align : TextAlign::Left;
}

std::string_view Text::text() const {
    return impl_ ? std::string_view(impl_->text) : std::string_view();
}

bool Text::isRtl() const {
    return impl_ && impl_->rtl;
}

void Text::layout() {
    if (font_ && impl_) impl_->layout(*font_);
}

u32 Text::width() {
    if (!font_ || !impl_) return 0;
    layout();
    return impl_->width;
}

i32 Text::height() {
    if (!font_ || !impl_) return 0;
    layout();
    return impl_->height ? impl_->height : static_cast<i32>(impl_->ptSize);
}

Vec2f Text::scaledSize(float scale) {
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    return {w / scale, h / scale};
}

void Text::setTextWithPositions(std::string_view text, std::vector<CharPosition>& positions) {
    if (!font_ || !impl_ || impl_->text == text) return;
    impl_->text = std::string(text);
    impl_->dirty = true;
    impl_->wantPositions = true;
    impl_->layout(*font_);
    positions = std::move(impl_->positions);
    impl_->positions = {};
}

Optional<Text::DrawSetup> Text::prepareDraw() {
    if (!font_ || !impl_) return {};
    layout();
    if (impl_->slots.empty()) return {};
    FontLibrary* library = font_->library();
    Renderer* renderer = Renderer::instance();
    if (!library || !renderer) return {};

    Texture& texture = library->atlas(*font_, impl_->glyphSize()).texture();
    if (!texture.isValid()) return {};
    impl_->uploadVertices();
    texture.bind(0);
    Texture::setFilter(impl_->smooth ? TextureFilter::Linear : TextureFilter::Nearest);

    ShaderProgram& program = renderer->textProgram;
    program.use();
    program.setUniformIVec2(renderer->textProgramTextureSize,
                            {static_cast<i32>(texture.width()), static_cast<i32>(texture.height())});
    program.setUniformVec4(renderer->textProgramColor, impl_->color);
    return DrawSetup{&program, &texture};
}

void Text::draw(Vec2f position, float scale) {
    Optional<DrawSetup> setup = prepareDraw();
    if (!setup) return;
    setup->program->setUniformMat4(Mat4::translateScale(position, {1 / scale, 1 / scale}));
    impl_->vertexArray.bind();
    impl_->positionBuffer.draw(gl::Triangles);
}

void Text::drawRotated(Vec2f position, Vec2f pivotFraction, float angle, float scale) {
    Optional<DrawSetup> setup = prepareDraw();
    if (!setup) return;
    const Vec2f pivot{static_cast<float>(width()) * pivotFraction.x, static_cast<float>(height()) * pivotFraction.y};
    setup->program->setUniformMat4(Mat4::translateRotateScale(position, {1 / scale, 1 / scale}, pivot, angle));
    impl_->vertexArray.bind();
    impl_->positionBuffer.draw(gl::Triangles);
}

void Text::releaseSlots() {
    if (impl_) impl_->releaseSlots();
}

void Text::releaseSlotsAndInvalidate() {
    if (!impl_) return;
    impl_->releaseSlots();
    impl_->dirty = true;
}

void Text::relayoutNow() {
    if (!font_ || !impl_) return;
    impl_->dirty = true;
    impl_->layout(*font_);
}

void Text::detachFromFont() {
    releaseSlots();
    font_ = nullptr;
}
