#include "workspace/media/file.h"

#include "util/base64.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"
#include "util/json/json.h"
#include "util/log.h"
#include "util/worker_pool.h"
#include "workspace/background_jobs.h"
#include "workspace/media/probe_file_type.h"
#include "workspace/workspace.h"

namespace media {

namespace {

std::string decodeBase64(std::string_view text) {
    try {
        return base64::decodeView(text);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

File::File(Workspace& workspace, MediaID id, bool createdForWriting)
    : Media(workspace, id), createdForWriting_(createdForWriting) {}

File::~File() {
    std::lock_guard lock(waitersMutex_);
    fileTypeWaiters_.clear();
}

std::string File::name() const { return userName_.empty() ? fileName(false) : userName_; }

bool File::isAvailable() const { return cloudConnected() || fs::isRegularFile(absolutePath_); }

std::string File::fileName(bool withExtension) const {
    if (withExtension) return fileName_;
    const std::size_t dot = fileName_.rfind('.');
    return dot == std::string::npos ? fileName_ : fileName_.substr(0, dot);
}

std::string File::relativeToWorkspace(std::string_view path) const {
    bool failed = false;
    std::string relative = fs::relative(path, workspace().path(), &failed);
    return failed ? std::string() : relative;
}

bool File::setPath(std::string_view path) {
    if (createdForWriting_) {
        absolutePath_ = path;
        relativePath_ = relativeToWorkspace(path);
        {
            std::lock_guard lock(typeMutex_);
            if (fileType_) fileType_ = FileType::video;
            else storeTypeAndAnswer(FileType::video);
        }
    } else {
        // A missing file keeps the size it had: a drive that is offline for a while must not
        // wipe the stored size at the next load and save.
        if (!fs::exists(path)) return false;
        fileSize_ = fs::fileSize(path);
        absolutePath_ = path;
        relativePath_ = relativeToWorkspace(path);
        if (!fileType()) {
            const FileType probed = probeFileType(workspace().host(), absolutePath_);
            log::write(log::Debug, "Queried media type, got {}", fileTypeName(probed));
            if (probed != FileType::none) {
                setFileType(probed);
                markDirty();
            }
        }
    }
    const std::size_t slash = absolutePath_.rfind('/');
    fileName_ = slash == std::string::npos ? std::string() : absolutePath_.substr(slash + 1);
    return true;
}

Optional<FileType> File::fileType() const {
    std::lock_guard lock(typeMutex_);
    return fileType_;
}

void File::setFileType(FileType type) {
    std::lock_guard lock(typeMutex_);
    if (fileType_) fileType_ = type;
    else storeTypeAndAnswer(type);
}

void File::storeTypeAndAnswer(FileType type) {
    // Stored before anyone is called, so that a callback asking again is answered at once
    // instead of joining a queue that nothing drains any more.
    fileType_ = type;
    std::vector<Waiter> waiting;
    {
        std::lock_guard lock(waitersMutex_);
        waiting.swap(fileTypeWaiters_);
    }
    for (auto& [callback, watcher] : waiting) {
        if (watcher && watcher->isValid() && callback) callback(type);
    }
}

void File::requestFileType(Shared<Watcher> watcher, ResultFunction<FileType> callback) {
    std::unique_lock lock(typeMutex_);
    if (fileType_) {
        const FileType type = *fileType_;
        callback(type);
        return;
    }
    if (probeRequested_) {
        std::lock_guard waitersLock(waitersMutex_);
        fileTypeWaiters_.emplace_back(std::move(callback), std::move(watcher));
        return;
    }
    probeRequested_ = true;
    startProbe(std::move(watcher), std::move(callback));
}

void File::startProbe(Shared<Watcher> watcher, ResultFunction<FileType> callback) {
    // The completion holds the media weakly: a media destroyed while its file is probed is left
    // alone, and nobody is called.
    Weak<File> weakSelf = std::static_pointer_cast<File>(shared_from_this());
    Shared<co::TaskRunner> runner = workspace().taskRunner();
    // The host is used on the worker: the workspace's background jobs keep it from closing under a
    // running probe, and a probe still queued when it closes does nothing.
    workspace::Host* host = &workspace().host();
    Shared<workspace::BackgroundJobs> jobs = workspace().backgroundJobs();
    getGlobalWorker().post([path = absolutePath_, host, jobs, runner, weakSelf, watcher = std::move(watcher),
                            callback = std::move(callback)]() mutable {
        FileType type{};
        if (!jobs->run([&] { type = probeFileType(*host, path); })) return;
        runner->impl().eventQueue.post(
            [type, weakSelf = std::move(weakSelf), watcher = std::move(watcher), callback = std::move(callback)]() mutable {
                Shared<File> self = weakSelf.lock();
                if (!self) return;
                std::lock_guard lock(self->typeMutex_);
                self->storeTypeAndAnswer(type);
                if (watcher && watcher->isValid() && callback) callback(type);
            });
    });
}

co::Task<Expected<FileType, ErrorData>> File::requestFileTypeCoro(Shared<Watcher> watcher) {
    // A named producer: g++ 12 destroys a lambda temporary inside a co_await expression twice.
    Func<void(ResultFunction<FileType>)> producer = [this, watcher](ResultFunction<FileType> done) {
        requestFileType(watcher, std::move(done));
    };
    FileType type = co_await co::await_callback<FileType>(*workspace().taskRunner(), std::move(producer));
    co_return type;
}

bool File::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    if (!Media::fillJSON(out, params)) return false;
    out.setString("type", typeName(type()));
    out.setString("absolute_path", base64::encodeView(absolutePath_));
    const std::string relative = relativeToWorkspace(absolutePath_);
    if (!relative.empty()) out.setString("relative_path", base64::encodeView(relative));
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> File::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    if (cloudConnected()) co_return EmptyType{};
    if (const ojson::String* absolute = in.tryGetString("absolute_path")) absolutePath_ = decodeBase64(absolute->payload());
    if (const ojson::String* relative = in.tryGetString("relative_path"))
        relativePath_ = fs::normalizePath(decodeBase64(relative->payload()));
    if (!relativePath_.empty() && !fs::exists(absolutePath_)) {
        bool failed = false;
        std::string candidate = fs::canonical(std::string(workspace().path()) + "/" + relativePath_, &failed);
        candidate = failed ? std::string() : fs::normalizePath(candidate);
        if (!candidate.empty() && fs::exists(candidate)) absolutePath_ = candidate;
    }
    // A missing file loads all the same, with its paths as read.
    setPath(std::string(absolutePath_));
    co_return EmptyType{};
}

}  // namespace media
