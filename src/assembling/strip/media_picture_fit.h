#pragma once
// Where a media strip's picture lies in the montage frame: its box (frame-height units), kept in
// the picture's aspect when asked, then narrowed to the crop window's aspect; and the pixel size
// of the picture drawn for it.

#include "util/types.h"

namespace assembling {

struct MediaPictureBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    float cropLeft = 0.0f;
    float cropTop = 0.0f;
    float cropRight = 0.0f;
    float cropBottom = 0.0f;
    bool keepAspect = true;
};

struct FittedPicture {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    i32 pixelWidth = 0;
    i32 pixelHeight = 0;
    float cropWidth = 1.0f;
    float cropHeight = 1.0f;
};

// `aspect` is the picture's width ÷ height; `targetHeight` the output's pixel height.
FittedPicture fitPicture(const MediaPictureBox& box, float aspect, i32 targetHeight);

// Pictures larger than this on a side are not drawn (no framebuffer takes them).
inline constexpr i32 MaxPictureSide = 8192;
inline bool isDrawableSize(const FittedPicture& fit) {
    return fit.pixelWidth >= 1 && fit.pixelWidth <= MaxPictureSide && fit.pixelHeight >= 1 &&
           fit.pixelHeight <= MaxPictureSide;
}

}  // namespace assembling
