#pragma once
// OpenCV views of the program's pictures. OpenCV's headers stay in the implementation files;
// a caller that uses the matrix includes <opencv2/core.hpp> itself.

struct Image;

namespace cv {
class Mat;
}

namespace clip {

// A matrix header over the image's own pixels (no copy): 8-bit with 1, 3 or 4 channels by the
// pixel format, rows `stride` bytes apart. The image must outlive the matrix.
cv::Mat imageToFloatMat(const Image& image);

}  // namespace clip
