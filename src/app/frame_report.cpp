#include "app/frame_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include <fmt/format.h>

namespace app {

FrameReport FrameReport::fromEnvironment() {
    const char* path = std::getenv("ORVANTA_FRAME_REPORT");
    if (!path || !*path) return {};
    return FrameReport(path);
}

FrameReport::FrameReport(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {}

FrameReport::~FrameReport() {
    if (fd_ >= 0) ::close(fd_);
}

FrameReport::FrameReport(FrameReport&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FrameReport& FrameReport::operator=(FrameReport&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void FrameReport::write(u64 beganNs, bool busy) {
    if (fd_ < 0) return;
    const std::string record = formatFrameRecord(beganNs, busy);
    // One write of a few bytes at the start: the file always holds one record of one length.
    if (::pwrite(fd_, record.data(), record.size(), 0) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::string formatFrameRecord(u64 beganNs, bool busy) {
    return fmt::format("{:020} {} {:020}\n", beganNs, busy ? 1 : 0, ~beganNs);
}

}  // namespace app
