// Compresses one file into gzip form (RFC 1952) for the resource archive.
//
//   resource_gzip <input> <output>
//
// The header carries no name and no time stamp, so the output depends on the input only. The
// output is written to a temporary file and renamed, so an interrupted build leaves none behind.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

int fail(const std::string& what) {
    std::fprintf(stderr, "resource_gzip: %s: %s\n", what.c_str(), std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: resource_gzip <input> <output>\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) return fail(std::string("cannot read ") + argv[1]);
    std::string temporary = std::string(argv[2]) + ".partial";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return fail("cannot create " + temporary);
    }

    z_stream stream{};
    // 15 window bits plus 16 selects the gzip wrapper.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        std::fprintf(stderr, "resource_gzip: zlib initialisation failed\n");
        return 1;
    }
    std::vector<unsigned char> inBuffer(1 << 20), outBuffer(1 << 20);
    bool ok = true;
    int flush = Z_NO_FLUSH;
    while (ok && flush != Z_FINISH) {
        std::size_t got = std::fread(inBuffer.data(), 1, inBuffer.size(), in);
        if (std::ferror(in)) {
            ok = false;
            break;
        }
        flush = std::feof(in) ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = inBuffer.data();
        stream.avail_in = static_cast<uInt>(got);
        do {
            stream.next_out = outBuffer.data();
            stream.avail_out = static_cast<uInt>(outBuffer.size());
            int rc = deflate(&stream, flush);
            if (rc == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            std::size_t produced = outBuffer.size() - stream.avail_out;
            if (std::fwrite(outBuffer.data(), 1, produced, out) != produced) ok = false;
        } while (ok && stream.avail_out == 0);
    }
    deflateEnd(&stream);
    std::fclose(in);
    ok = std::fflush(out) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), argv[2]) != 0) ok = false;
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(std::string("cannot write ") + argv[2]);
    }
    return 0;
}
