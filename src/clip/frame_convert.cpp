// Frame::convertTo: the CPU conversion of a frame's picture with swscale.

#include "clip/frame.h"

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace clip {

namespace {

AVPixelFormat destinationFormat(Pixel pixel) {
    switch (pixel) {
        case Pixel::RGB24: return AV_PIX_FMT_RGB24;
        case Pixel::RGBA32: return AV_PIX_FMT_RGBA;
        case Pixel::Gray8: return AV_PIX_FMT_GRAY8;
    }
    return AV_PIX_FMT_RGB24;
}

}  // namespace

void Frame::convertTo(std::vector<u8>& out, int w, int h, Pixel pixel) const {
    const u8* sourcePlanes[4] = {};
    int sourceStrides[4] = {};
    if (Optional<std::array<FramePlane, 3>> yuv = planes()) {
        for (int i = 0; i < 3; ++i) {
            sourcePlanes[i] = (*yuv)[i].data;
            sourceStrides[i] = (*yuv)[i].stride;
        }
    } else if ((kind == FrameKind::packed3 && !packed3.empty()) || (kind == FrameKind::packed4 && !packed4.empty())) {
        // A decoded packed picture (RGB24, BGRA ...) converts from its one plane.
        sourcePlanes[0] = kind == FrameKind::packed3 ? packed3.data() : packed4.data();
        sourceStrides[0] = lumaStride;
    } else {
        return;
    }
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0 || format < 0) return;

    const AVPixelFormat destination = destinationFormat(pixel);
    SwsContext* scaler = sws_getContext(width, height, static_cast<AVPixelFormat>(format), w, h, destination, 0,
                                        nullptr, nullptr, nullptr);
    if (!scaler) return;
    const int bytesPerPixel = av_get_bits_per_pixel(av_pix_fmt_desc_get(destination)) / 8;
    // One row more than the picture: the scaler's vector code may write past the last row.
    const std::size_t needed = static_cast<std::size_t>(w) * static_cast<std::size_t>(h + 1) * bytesPerPixel;
    if (out.size() != needed) out.resize(needed);
    u8* destinationPlanes[4] = {out.data(), nullptr, nullptr, nullptr};
    int destinationStrides[4] = {w * bytesPerPixel, 0, 0, 0};
    sws_scale(scaler, sourcePlanes, sourceStrides, 0, height, destinationPlanes, destinationStrides);
    sws_freeContext(scaler);
}

}  // namespace clip
