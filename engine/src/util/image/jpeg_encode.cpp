#include <turbojpeg.h>

#include "util/image/codec.h"
#include "util/log.h"

namespace image {

uniqdata<unsigned char> encodeJpegRgb(const void* rgb, i32 width, i32 height, i32 stride, int quality) {
    if (!rgb || width <= 0 || height <= 0 || stride < width * 3) return {};
    tjhandle handle = tjInitCompress();
    if (!handle) return {};
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(handle, static_cast<const unsigned char*>(rgb), width, stride, height, TJPF_RGB,
                                   &output, &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
    uniqdata<unsigned char> result;
    if (failed == 0 && size > 0) {
        result = uniqdata<unsigned char>::copyOf(output, size);
    } else {
        log::write(log::Warn, "JPEG encoding failed: {}", tjGetErrorStr2(handle));
    }
    tjFree(output);
    tjDestroy(handle);
    return result;
}

}  // namespace image
