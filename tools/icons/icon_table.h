#pragma once
// The icon table: one line per picture the build rasterises into the resource archive.
//
//   <archive name>  <source>  <width>x<height>  <colour>  [key=value ...]
//
// The source is a glyph of one of the icon fonts ("mdi:F24B", "fa:F07C") or the name of a shape
// drawn in code ("disc", "checkbox_box" ...). The size is the pixel size of the whole file; a
// sprite sheet says its grid with "grid=<columns>x<rows>" and the size must divide into it. The
// colour is RRGGBB or RRGGBBAA, or "-" for the shape's own colours. Blank lines and text after
// '#' are ignored.
//
// The table is read by the rasteriser and by the tests that check the packed archive against it,
// so it has no dependency beyond the standard library.

#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace icons {

struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

// "RRGGBB" or "RRGGBBAA" (hexadecimal digits of either case).
std::optional<Colour> parseColour(std::string_view text);

struct IconRecord {
    std::string name;
    std::string source;
    int width = 0;
    int height = 0;
    std::optional<Colour> colour;  // empty for "-"
    std::map<std::string, std::string, std::less<>> options;
    int columns = 1;  // sprite-sheet grid, 1 x 1 for a single picture
    int rows = 1;
    int line = 0;     // of the table, for messages

    int frameWidth() const { return width / columns; }
    int frameHeight() const { return height / rows; }
    std::string_view option(std::string_view key, std::string_view fallback = {}) const;
    float number(std::string_view key, float fallback) const;
};

// The records in table order, or the first fault as "line N: what". A name given twice, a size
// that is not WxH of 1 to 4096 pixels, a grid that does not divide the size and a bad colour are
// faults.
std::expected<std::vector<IconRecord>, std::string> parseIconTable(std::string_view text);
std::expected<std::vector<IconRecord>, std::string> readIconTable(const std::string& path);

}  // namespace icons
