#include "util/audio/archive_io.h"

#include <cstdio>
#include <exception>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include "util/log.h"
#include "util/programdata/program_data_file.h"

namespace ffmpeg {

namespace {

constexpr int kBufferSize = 65536;

int readArchive(void* opaque, uint8_t* buffer, int size) {
    auto& source = *static_cast<ArchiveIoSource*>(opaque);
    ProgramDataFile& file = *source.file;
    if (!file.isOpen()) return AVERROR_EXIT;
    if (size <= 0) return 0;
    // Archive reads raise on damaged entries; an exception must not unwind through FFmpeg.
    try {
        u32 got = file.read(buffer, static_cast<u32>(size));
        if (got == 0) return AVERROR_EOF;
        return static_cast<int>(got);
    } catch (const std::exception& e) {
        log::write(log::Error, "Reading a sound from the archive failed: {}", e.what());
        source.failed = true;
        return AVERROR(EIO);
    }
}

int64_t seekArchive(void* opaque, int64_t offset, int whence) {
    auto& source = *static_cast<ArchiveIoSource*>(opaque);
    ProgramDataFile& file = *source.file;
    // AVSEEK_FORCE only asks for a seek even where it would be slow.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return file.size();
    if (whence != SEEK_SET || offset < 0 || offset > file.size()) return -1;
    file.seek(static_cast<u32>(offset));
    return offset;
}

}  // namespace

AVIOContext* openArchiveIo(ArchiveIoSource& source) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (!buffer) return nullptr;
    AVIOContext* io = avio_alloc_context(buffer, kBufferSize, 0, &source, readArchive, nullptr, seekArchive);
    if (!io) av_free(buffer);
    return io;
}

void closeArchiveIo(AVIOContext*& io) {
    if (!io) return;
    av_freep(&io->buffer);
    avio_context_free(&io);
}

}  // namespace ffmpeg
