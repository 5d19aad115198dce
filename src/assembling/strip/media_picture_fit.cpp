#include "assembling/strip/media_picture_fit.h"

#include <algorithm>
#include <cmath>

#include "util/float_to_int.h"

namespace assembling {

namespace {

i32 truncatePixels(float value) {
    if (!(value > 0.0f)) return 0;
    return static_cast<i32>(std::min(value, 1.0e9f));
}

}  // namespace

FittedPicture fitPicture(const MediaPictureBox& box, float aspect, i32 targetHeight) {
    FittedPicture fit;
    fit.width = box.right - box.left;
    fit.height = box.bottom - box.top;
    fit.x = box.left;
    fit.y = box.top;
    if (box.keepAspect && aspect > 0.0f && fit.height != 0.0f) {
        if (fit.width / fit.height > aspect) {
            const float width = aspect * fit.height;
            fit.x += (fit.width - width) * 0.5f;
            fit.width = width;
        } else {
            const float height = fit.width / aspect;
            fit.y += (fit.height - height) * 0.5f;
            fit.height = height;
        }
    }
    const auto scale = static_cast<float>(targetHeight);
    fit.pixelWidth = truncatePixels(std::fabs(fit.width) * scale);
    fit.pixelHeight = truncatePixels(std::fabs(fit.height) * scale);

    fit.cropWidth = (1.0f - box.cropRight) - box.cropLeft;
    fit.cropHeight = (1.0f - box.cropBottom) - box.cropTop;
    const float k = fit.cropWidth / fit.cropHeight;
    if (k != 1.0f) {
        const float centreX = fit.x + fit.width * 0.5f;
        const float centreY = fit.y + fit.height * 0.5f;
        if (k > 1.0f || std::isnan(k)) {
            fit.height = fit.height * fit.cropHeight / fit.cropWidth;
        } else {
            fit.width = fit.width * k;
        }
        fit.x = centreX - fit.width * 0.5f;
        fit.y = centreY - fit.height * 0.5f;
    }
    // The window shows part of the picture across the whole rectangle: the picture is drawn that
    // much larger so that the window keeps the rectangle's sharpness (also for a square window).
    if (fit.cropWidth == 1.0f && fit.cropHeight == 1.0f) return fit;
    const float divisor = std::max(fit.cropWidth, fit.cropHeight);
    fit.pixelWidth = truncatePixels(static_cast<float>(fit.pixelWidth) / divisor);
    fit.pixelHeight = truncatePixels(static_cast<float>(fit.pixelHeight) / divisor);
    return fit;
}

}  // namespace assembling
