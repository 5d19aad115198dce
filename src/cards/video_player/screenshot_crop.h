#pragma once
// Cutting a screenshot's region out of the frame rendered at the clip's own size, and writing
// the PNG so that a failed write never leaves a half-written file under the chosen name.

#include <optional>
#include <string>

#include "util/image/image.h"
#include "util/types.h"

// A region as fractions of the picture: (0, 0, 1, 1) is the whole frame. A negative extent
// reaches left of (above) its start.
struct ScreenshotRegion {
    float x = 0.0f;
    float y = 0.0f;
    float w = 1.0f;
    float h = 1.0f;
};

struct PixelSpan {
    int start = 0;
    int end = 0;
};

struct PixelCrop {
    PixelSpan x;
    PixelSpan y;
    int width() const { return x.end - x.start; }
    int height() const { return y.end - y.start; }
};

// The pixels of the region in a picture of that size; none when no pixel of it lies inside.
std::optional<PixelCrop> screenshotCrop(const ScreenshotRegion& region, int width, int height);
// Copies the crop out of RGB rows given bottom row first (as GL reads them), top row first.
Image cropBottomUpRgb(const Image& picture, const PixelCrop& crop);
// Encodes as PNG into a temporary file beside `path`, then renames it over `path`. False (and
// nothing left behind) when encoding or writing fails.
bool writePngReplacing(const Image& image, const std::string& path);
