#include "clip/frame.h"

#include <SDL.h>

#include "util/ffmpeg/compat.h"
#include "util/ffmpeg/stream_marks.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libavutil/pixfmt.h>
}

namespace clip {

ClipSize Frame::displaySize() const {
    const u32 w = static_cast<u32>(std::max(width, 0));
    const u32 h = static_cast<u32>(std::max(height, 0));
    if (ffmpeg::rotationSwapsAxes(rotation)) return {h, w};
    return {w, h};
}

float Frame::displayAspect() const {
    const ClipSize size = displaySize();
    if (size.height == 0) return 0.0f;
    return static_cast<float>(size.width) / static_cast<float>(size.height) * sampleAspectRatio;
}

Optional<std::array<FramePlane, 3>> Frame::planes() const {
    if (surface) {
        // IYUV: Y, then U and V at half width and half height, one after the other.
        const u8* base = static_cast<const u8*>(surface->pixels);
        if (!base) return {};
        const std::size_t yBytes = static_cast<std::size_t>(lumaStride) * static_cast<std::size_t>(height);
        const std::size_t uBytes = static_cast<std::size_t>(uStride) * static_cast<std::size_t>(uRows);
        const std::size_t vBytes = static_cast<std::size_t>(vStride) * static_cast<std::size_t>(vRows);
        return std::array<FramePlane, 3>{FramePlane{base, yBytes, lumaStride, height},
                                         FramePlane{base + yBytes, uBytes, uStride, uRows},
                                         FramePlane{base + yBytes + uBytes, vBytes, vStride, vRows}};
    }
    if (decoded) {
        const AVFrame* f = decoded.get();
        if (!f->data[0] || !f->data[1] || !f->data[2]) return {};
        auto plane = [](const u8* data, int stride, int rows) {
            return FramePlane{data, static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows), stride, rows};
        };
        return std::array<FramePlane, 3>{plane(f->data[0], lumaStride, height), plane(f->data[1], uStride, uRows),
                                         plane(f->data[2], vStride, vRows)};
    }
    if (!ownY.empty() && !ownU.empty() && !ownV.empty()) {
        return std::array<FramePlane, 3>{FramePlane{ownY.data(), ownY.size(), lumaStride, height},
                                         FramePlane{ownU.data(), ownU.size(), uStride, uRows},
                                         FramePlane{ownV.data(), ownV.size(), vStride, vRows}};
    }
    return {};
}

Optional<FramePlane> Frame::packedPlane() const {
    if (packed3.empty()) return {};
    return FramePlane{packed3.data(), packed3.size(), lumaStride, height};
}

FrameKind frameKindOfFormat(int format) {
    switch (static_cast<AVPixelFormat>(format)) {
        case AV_PIX_FMT_YUV420P:
        case AV_PIX_FMT_YUVJ420P:
        case AV_PIX_FMT_YUV420P10LE:
        case AV_PIX_FMT_YUV422P:
        case AV_PIX_FMT_YUV444P:
        case AV_PIX_FMT_YUVJ422P:
        case AV_PIX_FMT_YUVJ444P:
        case AV_PIX_FMT_YUV422P10LE: return FrameKind::planarYuv;
        case AV_PIX_FMT_RGB24:
        case AV_PIX_FMT_BGR24: return FrameKind::packed3;
        case AV_PIX_FMT_ARGB:
        case AV_PIX_FMT_RGBA:
        case AV_PIX_FMT_ABGR:
        case AV_PIX_FMT_BGRA: return FrameKind::packed4;
        default: return FrameKind::none;
    }
}

int chromaRowsOfFormat(int format, int height) {
    switch (static_cast<AVPixelFormat>(format)) {
        case AV_PIX_FMT_YUV420P:
        case AV_PIX_FMT_YUVJ420P:
        case AV_PIX_FMT_YUV420P10LE: return height / 2;
        default: return height;
    }
}

Shared<Frame> wrapDecodedFrame(const AVFrame* decoded, bool& highBitDepth, int rotation, float sampleAspectRatio) {
    auto frame = std::make_shared<Frame>();
    const FrameKind kind = frameKindOfFormat(decoded->format);
    // By the samples' own width: an 8-bit picture whose rows are padded to twice its width (any
    // picture narrower than the decoder's row alignment) is still 8-bit.
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(decoded->format));
    highBitDepth = descriptor && descriptor->comp[0].depth > 8;
    frame->highBitDepth = highBitDepth;
    frame->format = decoded->format;
    frame->sampleAspectRatio = sampleAspectRatio;
    frame->rotation = rotation;
    frame->width = decoded->width;
    frame->height = decoded->height;
    frame->lumaStride = decoded->linesize[0];
    frame->uStride = decoded->linesize[1];
    frame->vStride = decoded->linesize[2];
    // Streams that do not state their range are limited-range unless their format says JPEG
    // (full) range, as FFmpeg's scaler reads them too.
    const bool jpegFormat = decoded->format == AV_PIX_FMT_YUVJ420P || decoded->format == AV_PIX_FMT_YUVJ422P ||
                            decoded->format == AV_PIX_FMT_YUVJ444P;
    frame->limitedRange = decoded->color_range == AVCOL_RANGE_MPEG ||
                          (decoded->color_range == AVCOL_RANGE_UNSPECIFIED && kind == FrameKind::planarYuv && !jpegFormat);
    frame->interlaced = ffmpeg::compat::frameInterlaced(decoded);

    if (kind == FrameKind::planarYuv) {
        frame->uRows = frame->vRows = chromaRowsOfFormat(decoded->format, decoded->height);
        AVFrame* reference = av_frame_clone(decoded);
        if (!reference) return frame;  // out of memory: a frame without picture
        frame->decoded = Shared<AVFrame>(reference, [](AVFrame* f) { av_frame_free(&f); });
        frame->kind = kind;
    } else if (kind == FrameKind::packed3 || kind == FrameKind::packed4) {
        // Negative line sizes (bottom-up pictures) are not produced by the decoders in use.
        if (decoded->linesize[0] <= 0 || !decoded->data[0]) return frame;
        const std::size_t bytes = static_cast<std::size_t>(decoded->height) * static_cast<std::size_t>(decoded->linesize[0]);
        std::vector<u8>& buffer = kind == FrameKind::packed3 ? frame->packed3 : frame->packed4;
        buffer.assign(decoded->data[0], decoded->data[0] + bytes);
        frame->kind = kind;
    }
    return frame;
}

}  // namespace clip
