#include "util/fs/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "util/fs/filesystem.h"

struct File::State {
    std::FILE* stream = nullptr;
};

File::File() : state_(std::make_unique<State>()) {}

File::~File() { close(); }

File::File(File&& other) noexcept = default;

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        state_ = std::move(other.state_);
    }
    return *this;
}

bool File::open(std::string_view path, const char* mode) {
    if (!state_) state_ = std::make_unique<State>();
    close();
    // "e" is glibc's close-on-exec flag: the dialog tools and other children must not inherit it.
    std::string fullMode = fmt::format("{}e", mode);
    std::string zeroTerminatedPath(path);
    state_->stream = std::fopen(zeroTerminatedPath.c_str(), fullMode.c_str());
    return state_->stream != nullptr;
}

bool File::isOpen() const { return state_ && state_->stream; }

std::size_t File::read(void* destination, std::size_t count) {
    if (!isOpen() || count == 0) return 0;
    return std::fread(destination, 1, count, state_->stream);
}

std::size_t File::write(const void* source, std::size_t count) {
    if (!isOpen() || count == 0) return 0;
    return std::fwrite(source, 1, count, state_->stream);
}

bool File::seek(i64 offset) { return seek(offset, SeekOrigin::Start); }

bool File::seek(i64 offset, SeekOrigin origin) {
    if (!isOpen()) return false;
    int whence = origin == SeekOrigin::Start ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    return fseeko(state_->stream, static_cast<off_t>(offset), whence) == 0;
}

bool File::seekToEnd() { return seek(0, SeekOrigin::End); }

i64 File::tell() const {
    if (!isOpen()) return -1;
    return static_cast<i64>(ftello(state_->stream));
}

bool File::isEof() const { return !isOpen() || std::feof(state_->stream) != 0; }

int File::fileno() const { return isOpen() ? ::fileno(state_->stream) : -1; }

void File::close() {
    if (!isOpen()) return;
    std::fclose(state_->stream);
    state_->stream = nullptr;
}

uniqdata<unsigned char> File::readAll(bool* error) {
    if (error) *error = false;
    auto fail = [&] {
        if (error) *error = true;
        return uniqdata<unsigned char>{};
    };
    if (!isOpen()) return fail();
    // Only regular files have a size to read: a directory opens on Linux and reports a huge
    // size at its end.
    struct stat status {};
    if (::fstat(fileno(), &status) != 0 || !S_ISREG(status.st_mode)) return fail();
    if (!seekToEnd()) return fail();
    i64 size = tell();
    if (size < 0 || !seek(0)) return fail();

    uniqdata<unsigned char> buffer;
    try {
        buffer = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return fail();
    }
    // A file that shrank or failed while being read gives no buffer rather than one with an
    // unread tail.
    if (read(buffer.data(), buffer.size()) != buffer.size()) return fail();
    return buffer;
}

namespace {

// Writes all bytes, resuming after interruptions and partial writes.
bool writeAllTo(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Keeps errno of the first failure across the clean-up calls that follow it.
class SavedErrno {
public:
    SavedErrno() : value_(errno) {}
    ~SavedErrno() { errno = value_; }

private:
    int value_;
};

// Writes straight into the path, for targets that cannot be replaced by a rename (devices,
// pipes, a link whose target does not exist yet).
bool writeInPlace(const std::string& path, const void* data, std::size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = writeAllTo(fd, data, size);
    if (!ok) {
        SavedErrno keep;
        ::close(fd);
        return false;
    }
    return ::close(fd) == 0;
}

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a fresh file beside the target; -1 when the directory does not allow it.
int createTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    std::random_device device("default");
    std::string directory = directoryOf(target);
    // Leave room for the prefix and suffix within the file system's 255-byte name limit.
    std::string name = nameOf(target).substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = fmt::format("{}/.{}.{:08x}{:08x}.tmp", directory, name, device(), device());
        int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool writeFile(std::string_view path, const void* data, std::size_t size) {
    try {
        std::string target(path);
        struct stat linkStatus {};
        bool targetExists = ::lstat(target.c_str(), &linkStatus) == 0;
        if (targetExists && S_ISLNK(linkStatus.st_mode)) {
            // Replace the file the link points to, not the link itself.
            std::error_code ec;
            std::filesystem::path resolved = std::filesystem::canonical(target, ec);
            if (ec) return writeInPlace(target, data, size);
            target = resolved.native();
            targetExists = ::lstat(target.c_str(), &linkStatus) == 0;
        }
        if (targetExists && !S_ISREG(linkStatus.st_mode)) return writeInPlace(target, data, size);

        std::string temporaryPath;
        int fd = createTemporaryBeside(target, temporaryPath);
        if (fd < 0) return false;

        bool ok = writeAllTo(fd, data, size);
        if (ok && targetExists) {
            ok = ::fchmod(fd, linkStatus.st_mode & 07777) == 0;
            // Only a privileged process can hand the file to another owner; keep ours otherwise.
            if (ok && ::fchown(fd, linkStatus.st_uid, linkStatus.st_gid) != 0) errno = 0;
        }
        ok = ok && ::fsync(fd) == 0;
        if (!ok) {
            SavedErrno keep;
            ::close(fd);
            ::unlink(temporaryPath.c_str());
            return false;
        }
        if (::close(fd) != 0 || ::rename(temporaryPath.c_str(), target.c_str()) != 0) {
            SavedErrno keep;
            ::unlink(temporaryPath.c_str());
            return false;
        }
        return true;
    } catch (...) {
        // Only allocation or the random device can throw here.
        return false;
    }
}

namespace fs {

bool isDirectoryWritable(std::string_view directory) {
    try {
        std::random_device device("default");
        // An existing file of the probe's name proves nothing, so draw another name.
        for (int attempt = 0; attempt < 16; ++attempt) {
            u32 r1 = device();
            u32 r2 = device();
            std::string candidate = fmt::format("{}/{}{}.tmp", directory, r2, r1);
            int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return false;
            }
            ::close(fd);
            fs::removeFile(candidate);
            return true;
        }
    } catch (...) {
    }
    return false;
}

}  // namespace fs
