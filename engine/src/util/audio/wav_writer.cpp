#include "util/audio/wav_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <fmt/core.h>

#include "util/audio/audio_format.h"
#include "util/fs/filesystem.h"

namespace {

// Header rewrites happen once the data has grown this far past the size on disk.
constexpr u64 kHeaderLagBytes = 32768;

// Writes at an absolute offset through the descriptor, bypassing stdio's buffer so that every
// failure shows at once. `written` receives the bytes that reached the file.
bool writeAt(int fd, const void* data, u64 bytes, u64 offset, u64& written) {
    written = 0;
    const auto* bytesLeft = static_cast<const u8*>(data);
    while (written < bytes) {
        ssize_t n = ::pwrite(fd, bytesLeft + written, bytes - written, static_cast<off_t>(offset + written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<u64>(n);
    }
    return true;
}

}  // namespace

WavWriter::WavWriter(u32 dataByteLimit)
    : header_(makeWavHeader(0)),
      dataByteLimit_(std::min(dataByteLimit, maxDataBytes) / audio_format::bytesPerFrame * audio_format::bytesPerFrame) {}

void WavWriter::open(std::string_view path) {
    close();
    error_.clear();
    stopped_ = false;
    if (!file_.open(path, "wb"))
        throw std::runtime_error(fmt::format("Failed to open WAV file for writing: {}", fs::errorText()));
    path_ = std::string(path);
    header_ = makeWavHeader(totalSamples_ * 2);
    if (!rewriteHeader()) {
        std::string reason = error_;
        file_.close();
        throw std::runtime_error(fmt::format("Failed to write WAV file: {}", reason));
    }
}

bool WavWriter::rewriteHeader() {
    const WavHeader next = makeWavHeader(totalSamples_ * 2);
    u64 written = 0;
    if (!writeAt(file_.fileno(), next.data(), next.size(), 0, written)) {
        error_ = fs::errorText();
        return false;
    }
    header_ = next;
    return true;
}

bool WavWriter::write(const i16* samples, u32 count) {
    if (!file_.isOpen() || stopped_) return false;
    const u64 dataBytes = u64(totalSamples_) * 2;
    const u64 room = dataByteLimit_ - dataBytes;
    const u64 wanted = u64(count) * 2;
    const u64 bytes = std::min(wanted, room);

    u64 written = 0;
    bool ok = writeAt(file_.fileno(), samples, bytes, wavHeaderBytes + dataBytes, written);
    // A sample torn by a failed write is left out of the sizes.
    totalSamples_ += static_cast<u32>(written / 2);
    if (!ok) {
        error_ = fs::errorText();
        stopped_ = true;
        rewriteHeader();
        return false;
    }
    if (bytes < wanted) {
        error_ = "The recording reached the largest size of a WAV file";
        stopped_ = true;
        rewriteHeader();
        return false;
    }
    if (u64(wavDataSize(header_)) + kHeaderLagBytes < u64(totalSamples_) * 2 && !rewriteHeader()) {
        stopped_ = true;
        return false;
    }
    return true;
}

bool WavWriter::close() {
    bool ok = true;
    if (file_.isOpen()) {
        ok = rewriteHeader();
        file_.close();
    }
    header_ = makeWavHeader(0);
    totalSamples_ = 0;
    stopped_ = false;
    return ok;
}

float WavWriter::durationSeconds() const {
    return static_cast<float>((totalSamples_ / audio_format::channels) / double(audio_format::sampleRate));
}
