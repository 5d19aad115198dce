// The glyph quads of a laid-out text: built in memory by the layout pass, moved into the GL
// buffers at the next draw.

#include "util/render/gl_enums.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "util/text/glyph.h"
#include "util/text/glyph_atlas.h"
#include "util/text/text_impl.h"

void TextImpl::buildVertices(Font& font, const std::vector<GlyphRecord>& records, const TextLayout& layout) {
    releaseSlots();
    pendingPositions.clear();
    pendingTexels.clear();
    pendingColors.clear();
    verticesPending = true;
    FontLibrary* library = font.library();
    if (!library) return;

    GlyphAtlas& atlas = library->atlas(font, glyphSize());
    for (const GlyphRecord& record : records) {
        if (!record.glyph || record.lineBreak || record.space) continue;
        AtlasSlot* slot = atlas.glyph(font, record.codePoint);
        if (!slot) continue;
        slot->retain();
        slots.push_back(slot);

        // The text's top edge is at y = 0.
        const float x0 = static_cast<float>(record.x);
        const float y0 = static_cast<float>(record.y - layout.top);
        const float x1 = x0 + static_cast<float>(record.glyph->width);
        const float y1 = y0 + static_cast<float>(record.glyph->height);
        const i32 sx0 = slot->x, sy0 = slot->y, sx1 = slot->x + slot->width, sy1 = slot->y + slot->height;
        pendingPositions.insert(pendingPositions.end(), {x0, y0, x1, y0, x0, y1, x0, y1, x1, y0, x1, y1});
        pendingTexels.insert(pendingTexels.end(), {sx0, sy0, sx1, sy0, sx0, sy1, sx0, sy1, sx1, sy0, sx1, sy1});
        const u32 color = static_cast<u32>(record.r) | static_cast<u32>(record.g) << 8 | static_cast<u32>(record.b) << 16;
        pendingColors.insert(pendingColors.end(), 6, color);
    }
}

void TextImpl::uploadVertices() {
    if (!verticesPending) return;
    if (!vertexArray.id()) {
        vertexArray.bind();
        vertexArray.enableAttributes(0, 2);
    } else {
        vertexArray.bind();
    }
    positionBuffer.bind();
    positionBuffer.setData(static_cast<u32>(pendingPositions.size() * sizeof(float)), pendingPositions.data());
    positionBuffer.setAttribute(0, 2, gl::Float);
    texelBuffer.bind();
    texelBuffer.setData(static_cast<u32>(pendingTexels.size() * sizeof(i32)), pendingTexels.data());
    texelBuffer.setAttribute(1, 2, gl::Int);
    colorBuffer.bind();
    colorBuffer.setData(static_cast<u32>(pendingColors.size() * sizeof(u32)), pendingColors.data());
    colorBuffer.setAttribute(2, 1, gl::UnsignedInt);
    // Only the GL copy is needed from now on.
    pendingPositions = {};
    pendingTexels = {};
    pendingColors = {};
    verticesPending = false;
}
