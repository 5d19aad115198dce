#pragma once
// One decoded picture as clips hand it around: the decoder wraps every decoded FFmpeg frame into
// one, acquireFrame hands it out, and consumers draw it through the YUV shader (clip/frame_draw.h)
// or convert it on the CPU (convertTo). A video frame also carries the sound decoded up to it.
// FFmpeg and SDL stay out of this header.

#include <array>
#include <vector>

#include "clip/clip_size.h"
#include "util/image/image.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"

struct AVFrame;
struct SDL_Surface;

namespace clip {

// Picture layouts, by what drawing needs of them.
enum class FrameKind : i32 {
    none = 0,     // nothing to draw
    planarYuv = 1,
    packed3 = 2,  // three bytes a pixel (RGB24, BGR24)
    packed4 = 3,  // four bytes a pixel (ARGB, RGBA, ABGR, BGRA)
};

// One plane of a picture as it lies in memory.
struct FramePlane {
    const u8* data = nullptr;
    std::size_t bytes = 0;
    int stride = 0;
    int rows = 0;
};

class Frame {
public:
    // FFmpeg pixel format (AVPixelFormat value); -1 = none.
    int format = -1;
    FrameKind kind = FrameKind::none;
    // Samples are 16 bits wide (or 8-bit rows padded to at least twice the width).
    bool highBitDepth = false;
    // Picture size as coded.
    int width = 0;
    int height = 0;
    // Bytes per row of the Y plane (of the picture, for packed kinds; in pixels for the image kind).
    int lumaStride = 0;
    int uStride = 0;
    int uRows = 0;
    int vStride = 0;
    int vRows = 0;
    // Rotation code: 0 none, 1 quarter turn, 2 half turn (util/ffmpeg/stream_marks.h).
    int rotation = 0;
    float sampleAspectRatio = 1.0f;
    // Sound attached by the video decoder: two channels interleaved at 48000 Hz. Grows only under
    // the decoder's frame lock.
    std::vector<i16> sound;
    // Replaced by a new random id each time sound is attached, so consumers can tell batches apart.
    Uuid soundId;
    bool limitedRange = false;
    bool interlaced = false;
    // Keeps the planes of a planar frame alive; they are used in place.
    Shared<AVFrame> decoded;
    std::vector<u8> packed3;
    std::vector<u8> packed4;
    // Planes owned by the frame itself.
    std::vector<u8> ownY;
    std::vector<u8> ownU;
    std::vector<u8> ownV;
    // An IYUV surface with the three planes one after the other (frames of camera surfaces); its
    // deleter frees it.
    Shared<SDL_Surface> surface;

    // (width, height), exchanged for a quarter turn.
    ClipSize displaySize() const;
    // width / height (exchanged for a quarter turn) times sampleAspectRatio.
    float displayAspect() const;
    // Y, U and V: from the surface, else the decoded frame, else ownY/U/V when all three exist.
    Optional<std::array<FramePlane, 3>> planes() const;
    // packed3 as one plane, when it exists.
    Optional<FramePlane> packedPlane() const;

    // The picture scaled with swscale to w × h pixels of `pixel` into `out` (w × (h + 1) × bytes per
    // pixel bytes, one row more than the picture); `out` is left as it is when there are no planes.
    void convertTo(std::vector<u8>& out, int w, int h, Pixel pixel) const;
};

// The kind of an FFmpeg pixel format, and the rows of its chroma planes for a picture height.
FrameKind frameKindOfFormat(int format);
int chromaRowsOfFormat(int format, int height);
// Whether the format stands in the table of drawable formats (loading refuses the others).
inline bool isSupportedPixelFormat(int format) { return frameKindOfFormat(format) != FrameKind::none; }

// Wraps a decoded frame (taking a new reference to it): planar formats keep the decoded planes,
// packed ones copy their first plane, others give a frame of kind none. `highBitDepth` is set
// from the first line size (at least twice the width).
Shared<Frame> wrapDecodedFrame(const AVFrame* decoded, bool& highBitDepth, int rotation, float sampleAspectRatio);

}  // namespace clip
