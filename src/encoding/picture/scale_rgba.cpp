#include "encoding/picture/scale_rgba.h"

extern "C" {
#include <libswscale/swscale.h>
}

bool scaleRgba(const u8* source, i32 sourceStride, i32 sourceWidth, i32 sourceHeight, std::vector<u8>& destination,
               i32 destinationStride, i32 destinationWidth, i32 destinationHeight) {
    if (!source || sourceWidth <= 0 || sourceHeight <= 0 || destinationWidth <= 0 || destinationHeight <= 0)
        return false;
    if (sourceStride < sourceWidth * 4 || destinationStride < destinationWidth * 4) return false;
    SwsContext* scaler = sws_getContext(sourceWidth, sourceHeight, AV_PIX_FMT_RGBA, destinationWidth, destinationHeight,
                                        AV_PIX_FMT_RGBA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    std::vector<u8> scaled(static_cast<std::size_t>(destinationStride) * static_cast<std::size_t>(destinationHeight));
    const u8* sourcePlanes[4] = {source, nullptr, nullptr, nullptr};
    const int sourceStrides[4] = {sourceStride, 0, 0, 0};
    u8* destinationPlanes[4] = {scaled.data(), nullptr, nullptr, nullptr};
    const int destinationStrides[4] = {destinationStride, 0, 0, 0};
    const int rows = sws_scale(scaler, sourcePlanes, sourceStrides, 0, sourceHeight, destinationPlanes,
                               destinationStrides);
    sws_freeContext(scaler);
    if (rows <= 0) return false;
    destination = std::move(scaled);
    return true;
}
