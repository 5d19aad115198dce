#pragma once
// Pictures drawn in code: the ones no icon-font glyph covers, the sprite sheets whose frame
// geometry the program relies on, the flags and the logo.

#include <map>
#include <string>

#include "glyphs.h"
#include "icon_table.h"
#include "raster.h"

namespace icons {

// The fonts a record may name: "mdi", "fa" (icon fonts) and "text" (logo and badge lettering).
using Fonts = std::map<std::string, const FontFace*, std::less<>>;

// Draws the record's shape into the canvas (sized as the record). Throws std::runtime_error for
// a shape name or an option it does not know.
void drawShape(Canvas& canvas, const IconRecord& record, const Fonts& fonts);

// The shape names drawShape knows.
bool isShape(std::string_view name);

// Flags: the design of a country code ("fr", "gb" ...), drawn over the whole canvas; throws for a
// code without a design.
void drawFlag(Canvas& canvas, std::string_view country);

// A grey-level transition mask of the montage strips, or the fade's icon (kind "fade";
// transitions.cpp). Throws for a kind it does not know.
void drawTransitionMask(Canvas& canvas, std::string_view kind);

// The placeholder photograph of the burned-in text preview (photo.cpp).
void drawPlaceholderPhoto(Canvas& canvas);

// The check box and spinner sheets (sheets.cpp).
void drawCheckBoxFrame(Canvas& frame, std::string_view look, float t, Colour accent);
void drawSpinnerFrame(Canvas& frame, float turn, Colour colour);

// The stroke panels' icons (stroke_icons.cpp): a stroke in a trail style ("solid", "dotted",
// "dotted_circle", "two_track", "two_track_dotted", "curly") and an arrowhead ("arrow", "t_head").
void drawTrailStyleIcon(Canvas& canvas, std::string_view style, Colour colour);
void drawArrowheadIcon(Canvas& canvas, std::string_view kind, Colour colour);

}  // namespace icons
