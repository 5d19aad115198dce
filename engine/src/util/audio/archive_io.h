#pragma once
// FFmpeg input over an entry of the resource archive, so that demuxers read archive entries as
// they read files. FFmpeg's headers stay out of this header.

struct AVIOContext;
class ProgramDataFile;

namespace ffmpeg {

// The state the callbacks work on. `failed` records a read that raised an archive error, so that
// the caller can tell a damaged entry from its end.
struct ArchiveIoSource {
    ProgramDataFile* file = nullptr;
    bool failed = false;
};

// A read-only I/O context with a 64 KiB buffer over the source's open entry; null when memory is
// short. The source must outlive the context.
AVIOContext* openArchiveIo(ArchiveIoSource& source);
// Frees the context and its buffer (which FFmpeg may have replaced); the pointer becomes null.
void closeArchiveIo(AVIOContext*& io);

}  // namespace ffmpeg
