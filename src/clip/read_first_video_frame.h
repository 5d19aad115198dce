#pragma once
// The current frame of a clip as an RGB picture: a still of a video whose clip was just made.

#include "util/co/task.h"
#include "util/expected.h"
#include "util/image/image.h"
#include "util/types.h"

class Workspace;

namespace cv {
class Mat;
}
namespace clip {
class Clip;
}

namespace media_util {

// Reads the clip's current frame with a ClipFrameReader on the workspace's task runner: an
// Image of Pixel::RGB24 (rows at the matrix's row step), or "Failed to read frame: {}" with the
// reader's error. The caller keeps the clip alive meanwhile.
co::Task<AsyncResult<Image>> readFirstVideoFrame(Workspace& workspace, Weak<clip::Clip> clip);

// The second half of readFirstVideoFrame: the reader's answer turned into the RGB picture.
// "Frame is not 8UC3, got type {}" (OpenCV's type number) for anything but 8-bit BGR.
AsyncResult<Image> frameToRgbImage(AsyncResult<cv::Mat> frame);

}  // namespace media_util
