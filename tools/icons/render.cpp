#include "render.h"

#include <webp/encode.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace icons {

namespace {

struct GlyphSource {
    std::string_view font;
    char32_t codePoint = 0;
};

std::optional<GlyphSource> glyphSource(std::string_view source) {
    const std::size_t colon = source.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view hex = source.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (error != std::errc{} || end != hex.data() + hex.size() || hex.empty()) return std::nullopt;
    return GlyphSource{source.substr(0, colon), static_cast<char32_t>(value)};
}

void drawBackground(Canvas& canvas, std::string_view spec) {
    const std::size_t colon = spec.find(':');
    const std::string_view shape = spec.substr(0, colon);
    const auto colour = colon == std::string_view::npos ? std::nullopt : parseColour(spec.substr(colon + 1));
    if (!colour) throw std::runtime_error("bg needs <shape>:RRGGBB");
    const Point c = canvas.centre();
    const float half = canvas.side() / 2 - 1.0f;
    if (shape == "disc") {
        canvas.fill(sdf::circle(c, half), *colour);
    } else if (shape == "rounded") {
        canvas.fill(sdf::box(c, {half, half}, canvas.side() * 0.2f), *colour);
    } else {
        throw std::runtime_error("bg shape must be disc or rounded");
    }
}

Canvas renderGlyph(const IconRecord& record, const GlyphSource& glyph, const Fonts& fonts) {
    const auto font = fonts.find(glyph.font);
    if (font == fonts.end()) throw std::runtime_error("no font \"" + std::string(glyph.font) + "\" was given");
    if (!font->second->hasGlyph(glyph.codePoint)) throw std::runtime_error("the font has no such glyph");
    Canvas canvas(record.width, record.height);
    const std::string_view background = record.option("bg");
    if (!background.empty()) drawBackground(canvas, background);
    const float pad = record.number("pad", background.empty() ? 0.0f : 0.2f);
    const int inset = static_cast<int>(std::lround(canvas.side() * pad));
    const int w = record.width - 2 * inset;
    const int h = record.height - 2 * inset;
    if (w < 1 || h < 1) throw std::runtime_error("pad leaves no room for the glyph");
    const Mask mask = font->second->glyph(glyph.codePoint, w, h, record.option("fit") == "outline");
    canvas.fill(mask, record.colour.value_or(Colour{}), inset, inset);
    return canvas;
}

}  // namespace

Canvas renderRecord(const IconRecord& record, const Fonts& fonts) {
    if (const auto glyph = glyphSource(record.source)) return renderGlyph(record, *glyph, fonts);
    Canvas canvas(record.width, record.height);
    drawShape(canvas, record, fonts);
    return canvas;
}

std::vector<unsigned char> encodeWebp(const Canvas& canvas) {
    const std::vector<unsigned char> rgba = canvas.rgba8();
    WebPConfig config;
    if (!WebPConfigInit(&config)) throw std::runtime_error("libwebp version mismatch");
    config.lossless = 1;
    config.exact = 1;
    config.method = 4;
    config.quality = 75;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) throw std::runtime_error("libwebp version mismatch");
    picture.use_argb = 1;
    picture.width = canvas.width();
    picture.height = canvas.height();
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool imported = WebPPictureImportRGBA(&picture, rgba.data(), canvas.width() * 4) != 0;
    const bool encoded = imported && WebPEncode(&config, &picture) != 0;
    std::vector<unsigned char> bytes;
    if (encoded) bytes.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    if (!encoded) throw std::runtime_error("WebP encoding failed");
    return bytes;
}

}  // namespace icons
