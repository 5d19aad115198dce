#include "clip/frame_analysis/image_mat.h"

#include <opencv2/core.hpp>

#include "util/image/image.h"

namespace clip {

cv::Mat imageToFloatMat(const Image& image) {
    int type = CV_8UC3;
    if (image.format == Pixel::Gray8) type = CV_8UC1;
    if (image.format == Pixel::RGBA32) type = CV_8UC4;
    return cv::Mat(image.height, image.width, type, image.pixels.data(), static_cast<std::size_t>(image.stride));
}

}  // namespace clip
