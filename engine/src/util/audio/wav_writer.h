#pragma once
// Writes blocks of captured samples into a WAV file (see util/audio/wav_header.h). The header on
// disk is rewritten as the data grows, never more than 32768 bytes of data behind, so that an
// interrupted recording still leaves a readable file.
//
// Every write is checked: a failed write ends the file at what reached the disk, and a file stops
// growing before its 32-bit sizes would overflow. write reports both as false; the header is then
// kept in step with the data and close finishes the file.

#include <string>
#include <string_view>

#include "util/audio/wav_header.h"
#include "util/fs/file.h"
#include "util/types.h"

class WavWriter {
public:
    // The most sample bytes one file can hold: its RIFF size (data + 36) is a 32-bit field, and
    // the data ends on a whole frame.
    static constexpr u32 maxDataBytes = (0xFFFFFFFFu - 36) / 4 * 4;

    WavWriter() : WavWriter(maxDataBytes) {}
    // A writer whose files stop at `dataByteLimit` bytes of samples (whole frames, at most
    // maxDataBytes).
    explicit WavWriter(u32 dataByteLimit);
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter() { close(); }

    // Creates the file (closing one that is open) and writes the header of an empty file.
    // Raises std::runtime_error "Failed to open WAV file for writing: {}" with the system's
    // text, or "Failed to write WAV file: {}" when the header cannot be written.
    void open(std::string_view path);
    // Appends `count` samples. False when not all of them were written: the file is closed, a
    // write failed (the reason is in error()) or the size limit was reached; later writes then do
    // nothing.
    bool write(const i16* samples, u32 count);
    // Writes the final sizes into the header and closes the file, then returns to the initial
    // header and no samples (the path stays). False when the file was open and its final header
    // could not be written.
    bool close();

    // Seconds of sound written: whole frames over 48000.
    float durationSeconds() const;

    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return path_; }
    u32 totalSamples() const { return totalSamples_; }
    // The header as it was last written to disk.
    const WavHeader& header() const { return header_; }
    // Why the file stopped growing early; empty while it has not.
    const std::string& error() const { return error_; }

private:
    bool rewriteHeader();

    WavHeader header_;
    File file_;
    std::string path_;
    u32 totalSamples_ = 0;
    u32 dataByteLimit_;
    bool stopped_ = false;
    std::string error_;
};
