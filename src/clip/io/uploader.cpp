#include "clip/io/uploader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "util/log.h"

namespace clip::io {

Uploader::~Uploader() {
    if (file_) std::fclose(file_);
}

void Uploader::openFile(const std::string& path, Func<void(std::string)> callback) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        callback(fmt::format("Cannot open file for writing: {} (Output path: {})", std::strerror(errno), path));
        return;
    }
    log::write(log::Info, "Started uploading to path {}", path);
    callback({});
}

bool Uploader::write(const u8* bytes, size_t length) {
    std::lock_guard lock(mutex_);
    if (!error_.empty()) return false;
    if (!file_) {
        error_ = "An error occurred while writing to file: the file is not open";
        return false;
    }
    if (std::fwrite(bytes, 1, length, file_) != length) {
        error_ = fmt::format("An error occurred while writing to file: {}", std::strerror(errno));
        return false;
    }
    bytesWritten_ += length;
    return true;
}

void Uploader::seek(i64 offset, int whence) {
    std::lock_guard lock(mutex_);
    if (file_) std::fseek(file_, static_cast<long>(offset), whence);
}

void Uploader::finish(bool cancelled) {
    (void)cancelled;
    std::lock_guard lock(mutex_);
    if (finished_) return;
    finished_ = true;
    if (file_ && std::fclose(file_) != 0 && error_.empty())
        error_ = fmt::format("An error occurred while writing to file: {}", std::strerror(errno));
    file_ = nullptr;
}

void Uploader::discard() {
    finish(true);
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

std::string Uploader::errorText() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void Uploader::setError(std::string text) {
    std::lock_guard lock(mutex_);
    if (error_.empty()) error_ = std::move(text);
}

}  // namespace clip::io
