#include "workspace/media_util.h"

#include <atomic>
#include <cstring>

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/fs/filesystem.h"
#include "util/image/codec.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"

namespace media_util {

namespace {

// Joins the loads of one loadMedias call: the last one to report (or the loop, when every load
// reported during it) delivers the list.
struct LoadJoin {
    std::vector<Shared<media::Media>> loaded;
    std::atomic<u32> pending{0};
    Func<void()> finalAction;

    void finishIfDone() {
        if (pending.load() == 0 && finalAction) {
            Func<void()> action = std::move(finalAction);
            finalAction = nullptr;
            action();
        }
    }
};

}  // namespace

co::Task<AsyncResult<std::vector<Shared<media::Media>>>> loadMedias(Workspace& workspace, std::vector<MediaID> ids) {
    using Result = AsyncResult<std::vector<Shared<media::Media>>>;
    // Loads still reporting after this coroutine has ended are ignored.
    WatcherMaster master;
    // A named producer: g++ 12 destroys a lambda temporary inside a co_await expression twice.
    Func<void(ResultFunction<Result>)> producer = [&workspace, &master,
                                                   ids = std::move(ids)](ResultFunction<Result> done) {
        auto join = std::make_shared<LoadJoin>();
        for (MediaID id : ids) {
            join->pending.fetch_add(1);
            workspace::mediaLoadAsync(workspace, master, id,
                                      [join, watcher = master.makeWatcher()](workspace::MediaLoadResult result) {
                                          if (!watcher->isValid()) return;
                                          join->pending.fetch_sub(1);
                                          if (result.ok()) join->loaded.push_back(std::move(result).get());
                                          join->finishIfDone();
                                      });
        }
        join->finalAction = [join = join.get(), done = std::move(done)]() mutable {
            done(Result(std::move(join->loaded)));
        };
        join->finishIfDone();
    };
    co_return co_await co::await_callback<Result>(*workspace.taskRunner(), std::move(producer));
}

co::Task<AsyncResult<Shared<media::File>>> createNewMediaFileFromPath2(CreateNewMediaFileFromPathParams params) {
    Workspace& workspace = params.workspace;
    std::vector<MediaID> candidates;
    for (const MediaDescription& row : workspace::mediaListByDirectory(workspace, params.directory->id())) {
        if (row.type == media::Type::file && row.m_file_type && *row.m_file_type == media::FileType::video) {
            candidates.push_back(row.id);
        }
    }
    AsyncResult<std::vector<Shared<media::Media>>> loaded = co_await loadMedias(workspace, std::move(candidates));
    for (const Shared<media::Media>& media : loaded.get()) {
        Shared<media::File> file = std::dynamic_pointer_cast<media::File>(media);
        if (!file || file->path() != params.path) continue;
        if (params.onAlreadyExists) params.onAlreadyExists(file);
        co_return AsyncResult<Shared<media::File>>::error("File already exists in this project");
    }

    Shared<media::File> created = workspace::createFileMedia(workspace, {}, false);
    created->setFileSize(fs::fileSize(params.path));
    created->setPath(params.path);
    created->setDirectory(params.directory);
    if (!params.name.empty()) created->setName(params.name);
    AsyncResult<> saved = co_await workspace::mediaSave(workspace, params.watcherMaster, created, {});
    if (!saved.ok()) co_return AsyncResult<Shared<media::File>>::error(saved.errorText());
    co_return created;
}

Optional<Image> decodeWebpImage(const void* bytes, std::size_t size) {
    // "RIFF", the length, then "WEBP": other formats the decoder knows are not taken here.
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (!bytes || size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WEBP", 4) != 0) return {};
    AsyncResult<Image> decoded = image::decode(bytes, size, Pixel::RGBA32);
    if (!decoded.ok()) return {};
    Image& picture = decoded.get();
    if (picture.stride == picture.width * 4) return std::move(picture);
    // Tightly packed rows, as the pictures of the media utilities are.
    Image packed;
    packed.format = Pixel::RGBA32;
    packed.width = picture.width;
    packed.height = picture.height;
    packed.stride = picture.width * 4;
    packed.pixels = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(packed.stride) * packed.height);
    for (i32 y = 0; y < packed.height; ++y) {
        std::memcpy(packed.pixels.data() + static_cast<std::size_t>(y) * packed.stride,
                    picture.pixels.data() + static_cast<std::size_t>(y) * picture.stride,
                    static_cast<std::size_t>(packed.stride));
    }
    return packed;
}

}  // namespace media_util
