#pragma once
// A seam for the walk-throughs that drive the program from another process: with the variable
// ORVANTA_FRAME_REPORT naming a file, every iteration of the main loop overwrites that file with
// when its frame began and whether background work was still running. A test that sends input
// then waits for frames that began after it, instead of guessing how long a busy machine needs.

#include <string>

#include "util/types.h"

namespace app {

class FrameReport {
public:
    // The report the environment asks for; an inactive one without the variable.
    static FrameReport fromEnvironment();
    FrameReport() = default;
    explicit FrameReport(const std::string& path);
    ~FrameReport();
    FrameReport(FrameReport&& other) noexcept;
    FrameReport& operator=(FrameReport&& other) noexcept;
    FrameReport(const FrameReport&) = delete;
    FrameReport& operator=(const FrameReport&) = delete;

    bool active() const { return fd_ >= 0; }
    // `beganNs`: the frame's start on the system's monotonic clock, which every process shares.
    void write(u64 beganNs, bool busy);

private:
    int fd_ = -1;
};

// The record's text: "<began> <busy> <check>\n" in fixed widths, the check being `began` with its
// bits flipped, so that a reader can tell a whole record from one it read half overwritten.
std::string formatFrameRecord(u64 beganNs, bool busy);

}  // namespace app
