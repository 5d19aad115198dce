#pragma once
// Reads the current frame of a clip as an OpenCV matrix, for code that analyses stills of a clip
// (first frames of new videos, calibration). OpenCV's headers stay in the implementation: a
// caller that uses the matrix includes <opencv2/core.hpp>.

#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/types.h"

class Workspace;

namespace cv {
class Mat;
}

namespace clip {

class Clip;

class ClipFrameReader {
public:
    // How long a frame may take to become ready before the read gives up.
    static constexpr int ReadyTimeoutMs = 10'000;
    static constexpr u32 RetryDelayMs = 10;

    ClipFrameReader();
    // Reads still waiting are dropped without an answer.
    ~ClipFrameReader();
    ClipFrameReader(const ClipFrameReader&) = delete;
    ClipFrameReader& operator=(const ClipFrameReader&) = delete;

    // Once the clip's current frame is ready, draws it off-screen at the clip's size with the
    // workspace host's renderer and answers it as an 8-bit, three-channel BGR matrix, on the
    // workspace's thread. Errors: "Clip expired", "No renderer", "Frame not ready",
    // "Invalid clip size", "Render failed".
    void readFrame(Workspace& workspace, Weak<Clip> clip, ResultFunction<AsyncResult<cv::Mat>> callback);

private:
    struct P;
    uniqptr<P> p_;
};

}  // namespace clip
