#pragma once
// One record of the icon table drawn into a canvas of its size.

#include "icon_table.h"
#include "raster.h"
#include "shapes.h"

namespace icons {

// A glyph source is "<font>:<hexadecimal code point>"; anything else names a shape. Glyph
// options: pad (fraction of the side left free on each edge), fit=outline (fill the box with the
// glyph's own outline), bg=disc:RRGGBB or bg=rounded:RRGGBB (a shape under the glyph).
// Throws std::runtime_error with what is wrong.
Canvas renderRecord(const IconRecord& record, const Fonts& fonts);

// The WebP file of the canvas: lossless, with the colour under transparent pixels kept.
std::vector<unsigned char> encodeWebp(const Canvas& canvas);

}  // namespace icons
