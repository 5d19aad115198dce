// JPEG decoding through libjpeg-turbo's libjpeg interface.

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstring>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h: the message codes, to tell a harmless warning from damage.
#include <jerror.h>

#include "util/image/decoders.h"
#include "util/log.h"

namespace image::detail {

namespace {

// The densest a Huffman-coded JPEG can be: every 8x8 block of the fullest component costs at
// least one bit, the DC difference code of the first DC scan of a progressive file (a baseline
// block costs two: its DC code and an end-of-block code). An AC scan can skip thousands of
// blocks with one end-of-band run, but no file gets below one bit per 64 pixels, so more than
// 512 pixels per byte is a header lying about its size. Arithmetic coding, which can go below a
// bit per block, is refused (and was never read here before).
constexpr u64 kMaxPixelsPerByte = 512;

// Every scan of a progressive file passes over the whole image; the same cap as TurboJPEG's
// scan limit keeps a small file of many tiny scans from costing that many full passes.
constexpr int kMaxScans = 500;

// The coefficient buffer of a progressive image within the size limits: up to two bytes per
// coefficient of four full-size components.
constexpr long kMaxWorkMemory = static_cast<long>(3 * kMaxDecodedBytes);

struct JpegErrors {
    jpeg_error_mgr base;  // first: libjpeg hands its callbacks a pointer to this member
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

struct JpegJob {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    Image out;
    std::vector<u8> cmykRow;
    bool created = false;

    ~JpegJob() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

[[noreturn]] void jpegFail(j_common_ptr cinfo, const char* message) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "%s", message);
    std::longjmp(errors->jump, 1);
}

[[noreturn]] void jpegError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, message);
    jpegFail(cinfo, message);
}

// Warnings that leave every pixel as the file encodes it: stray bytes between two segments
// (common in camera files), an unknown JFIF revision or Adobe transform code, a damaged colour
// profile, scan parameters a sequential file should not carry.
bool warningKeepsPixels(int code) {
    switch (code) {
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_JFIF_MAJOR:
        case JWRN_ADOBE_XFORM:
        case JWRN_BOGUS_ICC:
        case JWRN_NOT_SEQUENTIAL:
            return true;
        default:
            return false;
    }
}

// Level -1 is a warning. Those about corrupt or missing data (a truncated file, a bad Huffman
// code, a lost restart marker) mean pixels libjpeg would fill with grey or leave unset: from
// outside that is a damaged file, not an image. The others pass.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    if (!warningKeepsPixels(cinfo->err->msg_code)) jpegError(cinfo);
    char message[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, message);
    log::write(log::Debug, "JPEG read despite a warning: {}", message);
}

void jpegProgress(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        jpegFail(cinfo, "more scans than a progressive image needs");
}

// Adobe's CMYK is stored inverted: colour = ink × black / 255, rounded like stb did.
u8 blend(unsigned a, unsigned b) {
    const unsigned t = a * b + 128;
    return static_cast<u8>((t + (t >> 8)) >> 8);
}

void cmykToRgb(const u8* in, u8* out, i32 width) {
    for (i32 x = 0; x < width; ++x, in += 4, out += 3) {
        out[0] = blend(in[0], in[3]);
        out[1] = blend(in[1], in[3]);
        out[2] = blend(in[2], in[3]);
    }
}

// Whether every component got at least its DC scan; a progressive file that ends before then
// holds no picture for that component.
bool allComponentsScanned(const jpeg_decompress_struct& cinfo) {
    if (!cinfo.progressive_mode || !cinfo.coef_bits) return true;
    for (int c = 0; c < cinfo.num_components; ++c)
        if (cinfo.coef_bits[c][0] < 0) return false;
    return true;
}

// Only plain data and the job's fields live across the jumps: nothing here has a destructor
// that a longjmp would skip.
bool runJpeg(JpegJob& job, const u8* bytes, std::size_t length) {
    jpeg_decompress_struct& cinfo = job.cinfo;
    cinfo.err = jpeg_std_error(&job.errors.base);
    job.errors.base.error_exit = jpegError;
    job.errors.base.emit_message = jpegMessage;
    if (setjmp(job.errors.jump)) return false;

    jpeg_create_decompress(&cinfo);
    job.created = true;
    cinfo.mem->max_memory_to_use = kMaxWorkMemory;
    job.progress.progress_monitor = jpegProgress;
    cinfo.progress = &job.progress;
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&cinfo, TRUE);

    if (cinfo.arith_code) jpegFail(reinterpret_cast<j_common_ptr>(&cinfo), "arithmetic coding is not read");
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Grey is refused like any one- or two-channel image; what libjpeg cannot turn into RGB too.
    if (cinfo.num_components != (cmyk ? 4 : 3)) return false;
    if (!acceptSize(cinfo.image_width, cinfo.image_height, Pixel::RGB24)) return false;
    if (!acceptDensity("JPEG", cinfo.image_width, cinfo.image_height, kMaxPixelsPerByte, length)) return false;

    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (!allComponentsScanned(cinfo)) jpegFail(reinterpret_cast<j_common_ptr>(&cinfo), "a component has no scan");
    const i32 width = static_cast<i32>(cinfo.output_width);
    job.out = allocate(width, static_cast<i32>(cinfo.output_height), Pixel::RGB24);
    if (cmyk) job.cmykRow.resize(static_cast<std::size_t>(width) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        u8* row = job.out.pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * job.out.stride;
        JSAMPROW target = cmyk ? job.cmykRow.data() : row;
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (cmyk) cmykToRgb(job.cmykRow.data(), row, width);
    }
    // Reads on to the end marker: data missing after the last row is a truncated file too.
    jpeg_finish_decompress(&cinfo);
    clearRowPadding(job.out);
    return true;
}

}  // namespace

Optional<Image> decodeJpeg(const u8* bytes, std::size_t length) {
    JpegJob job;
    if (!runJpeg(job, bytes, length)) {
        if (job.errors.message[0]) log::write(log::Warn, "JPEG refused: {}", job.errors.message);
        return {};
    }
    return std::move(job.out);
}

}  // namespace image::detail
