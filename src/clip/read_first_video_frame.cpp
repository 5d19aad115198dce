#include "clip/read_first_video_frame.h"

#include <cstring>

#include <fmt/format.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "clip/clip_frame_reader.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/workspace.h"

namespace media_util {

AsyncResult<Image> frameToRgbImage(AsyncResult<cv::Mat> frame) {
    if (!frame.ok()) return AsyncResult<Image>::error(fmt::format("Failed to read frame: {}", frame.errorText()));
    cv::Mat& picture = frame.get();
    if (picture.type() != CV_8UC3) {
        return AsyncResult<Image>::error(fmt::format("Frame is not 8UC3, got type {}", picture.type()));
    }
    cv::cvtColor(picture, picture, cv::COLOR_BGR2RGB);
    Image image;
    image.format = Pixel::RGB24;
    image.width = picture.cols;
    image.height = picture.rows;
    image.stride = static_cast<i32>(picture.step[0]);
    image.pixels = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(picture.rows) * picture.step[0]);
    for (int y = 0; y < picture.rows; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.stride, picture.ptr(y),
                    static_cast<std::size_t>(picture.cols) * 3);
    }
    return image;
}

co::Task<AsyncResult<Image>> readFirstVideoFrame(Workspace& workspace, Weak<clip::Clip> clip) {
    clip::ClipFrameReader reader;
    // A named producer: g++ 12 destroys a lambda temporary inside a co_await expression twice.
    Func<void(ResultFunction<AsyncResult<cv::Mat>>)> producer = [&](ResultFunction<AsyncResult<cv::Mat>> done) {
        reader.readFrame(workspace, clip, std::move(done));
    };
    AsyncResult<cv::Mat> frame = co_await co::await_callback<AsyncResult<cv::Mat>>(*workspace.taskRunner(),
                                                                                   std::move(producer));
    co_return frameToRgbImage(std::move(frame));
}

}  // namespace media_util
