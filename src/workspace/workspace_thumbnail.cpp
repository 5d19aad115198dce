#include "workspace/workspace_thumbnail.h"

#include <cmath>
#include <limits>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/image/codec.h"
#include "util/log.h"
#include "util/worker_pool.h"
#include "workspace/background_jobs.h"
#include "workspace/host.h"
#include "workspace/media/cut.h"
#include "workspace/media/media.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

using FetchAnswer = ResultFunction<Optional<ThumbnailCatalogFetchResult>>;

bool isUsable(const ThumbnailImage& image) { return !image.failed && image.width > 0 && image.height > 0 && image.rgb; }

uniqdata<unsigned char> compressThumbnail(const ThumbnailImage& image) {
    if (!isUsable(image)) return {};
    return image::encodeJpegRgb(image.rgb.data(), image.width, image.height, image.stride, image::ThumbnailJpegQuality);
}

// The answer of a picture stored in the table: the bytes written, or nothing.
Optional<ThumbnailCatalogFetchResult> storeAndAnswer(Workspace& workspace, MediaID id, ThumbnailImage& picture,
                                                     i64 duration) {
    picture.duration = duration;
    Optional<uniqdata<unsigned char>> written = thumbnailSave(workspace, id, picture);
    if (!written) return {};
    return ThumbnailCatalogFetchResult{std::move(*written), duration};
}

// Rounds half away from zero; durations the service cannot mean (not finite, out of range) are 0.
i64 roundedSeconds(double seconds) {
    if (!std::isfinite(seconds) || std::fabs(seconds) > double(std::numeric_limits<i32>::max())) return 0;
    return static_cast<i64>(std::llround(seconds));
}

i64 truncatedSeconds(float seconds) {
    if (!std::isfinite(seconds) || std::fabs(seconds) > float(std::numeric_limits<i32>::max())) return 0;
    return static_cast<i64>(seconds);
}

void fetchLocal(Workspace& workspace, WatcherMaster& scope, Shared<media::Media> media, FetchAnswer answer,
                ReadImageSettings settings) {
    Host* host = &workspace.host();
    Shared<BackgroundJobs> jobs = workspace.backgroundJobs();
    Weak<co::TaskRunner> weakRunner = workspace.taskRunner();
    getGlobalWorker().post([&workspace, host, jobs, weakRunner, watcher = scope.makeWatcher(),
                            workspaceWatcher = workspace.watcherMaster().makeWatcher(), media = std::move(media),
                            answer = std::move(answer), settings = std::move(settings)]() mutable {
        if (!watcher->isValid()) return;
        if (!weakRunner.lock()) return;
        if (!settings.width) settings.width = DefaultThumbnailWidth;
        settings.flattenAlpha = true;
        ThumbnailImage picture;
        if (!jobs->run([&] { host->renderMediaThumbnail(media, picture, settings); })) return;
        Shared<co::TaskRunner> runner = weakRunner.lock();
        if (!runner) return;
        // The workspace is only touched back on its own thread, while both scopes still hold.
        runner->impl().eventQueue.post([&workspace, watcher = std::move(watcher),
                                        workspaceWatcher = std::move(workspaceWatcher), media = std::move(media),
                                        picture = std::move(picture), answer = std::move(answer),
                                        useCache = settings.useCache]() mutable {
            if (!watcher->isValid() || !workspaceWatcher->isValid()) return;
            if (useCache) {
                answer(storeAndAnswer(workspace, media->id(), picture, picture.duration));
                return;
            }
            uniqdata<unsigned char> jpeg = compressThumbnail(picture);
            if (jpeg.empty()) {
                answer({});
                return;
            }
            answer(ThumbnailCatalogFetchResult{std::move(jpeg), picture.duration});
        });
    });
}

void storeCloudPicture(Workspace& workspace, WatcherMaster& scope, Shared<media::Media> media, MediaUuid uuid,
                       Optional<float> knownDuration, ThumbnailImage picture, FetchAnswer answer) {
    cloud::ServerApi* api = workspace.cloudConnection().api();
    if (knownDuration) {
        answer(storeAndAnswer(workspace, media->id(), picture, truncatedSeconds(*knownDuration)));
        return;
    }
    api->mediaInfo(scope, uuid,
                   [&workspace, watcher = scope.makeWatcher(), media = std::move(media), picture = std::move(picture),
                    answer = std::move(answer)](AsyncResult<cloud::MediaRecord> record) mutable {
                       if (!watcher->isValid()) return;
                       if (!record.ok()) {
                           answer({});
                           return;
                       }
                       const Optional<double>& seconds = record.get().duration;
                       const i64 duration = seconds ? roundedSeconds(*seconds) : 0;
                       answer(storeAndAnswer(workspace, media->id(), picture, duration));
                   });
}

void fetchCloud(Workspace& workspace, WatcherMaster& scope, Shared<media::Media> media, FetchAnswer answer) {
    Optional<MediaUuid> uuid = media->cloudUuid();
    cloud::ServerApi* api = workspace.cloudConnection().api();
    if (!uuid || !api) {
        answer({});
        return;
    }
    Optional<float> knownDuration;
    if (media->type() == media::Type::cut) {
        const auto& cut = static_cast<const media::Cut&>(*media);
        knownDuration = cut.cutEnd() - cut.cutBegin();
    }
    api->mediaGetThumbnail(scope, *uuid,
                           [&workspace, &scope, watcher = scope.makeWatcher(), media = std::move(media), uuid = *uuid,
                            knownDuration, answer = std::move(answer)](AsyncResult<std::vector<u8>> reply) mutable {
                               if (!watcher->isValid()) return;
                               if (!reply.ok()) {
                                   log::write(log::Error, "Media thumbnail fetch error: {}", reply.errorText());
                                   answer({});
                                   return;
                               }
                               ThumbnailImage picture;
                               if (!decodeThumbnailRgb(reply.get().data(), reply.get().size(), picture)) {
                                   answer({});
                                   return;
                               }
                               storeCloudPicture(workspace, scope, std::move(media), uuid, knownDuration,
                                                 std::move(picture), std::move(answer));
                           });
}

}  // namespace

Optional<ThumbnailCatalogFetchResult> thumbnailGetStored(Workspace& workspace, MediaID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM media_thumbs WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return {};
    SQLite::Column jpeg = statement.getColumn("jpeg_data");
    if (!jpeg.isBlob()) return {};
    ThumbnailCatalogFetchResult result;
    result.jpeg = uniqdata<unsigned char>::copyOf(static_cast<const unsigned char*>(jpeg.getBlob()),
                                                  static_cast<std::size_t>(jpeg.getBytes()));
    SQLite::Column duration = statement.getColumn("duration");
    result.duration = duration.isInteger() ? duration.getInt64() : 0;
    return result;
}

Optional<uniqdata<unsigned char>> thumbnailSave(Workspace& workspace, MediaID id, const ThumbnailImage& image) {
    workspace.assertThread();
    uniqdata<unsigned char> jpeg = compressThumbnail(image);
    if (jpeg.empty()) return {};
    SQLite::Statement statement(workspace.database(),
                                "INSERT OR REPLACE INTO media_thumbs(media_id, jpeg_data, duration) VALUES (?, ?, ?)");
    statement.bind(1, static_cast<int64_t>(id.value));
    statement.bind(2, jpeg.data(), static_cast<int>(jpeg.size()));
    if (image.duration != 0) {
        statement.bind(3, static_cast<int64_t>(image.duration));
    } else {
        statement.bind(3);
    }
    statement.exec();
    return jpeg;
}

bool thumbnailRemove(Workspace& workspace, MediaID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "DELETE FROM media_thumbs WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    return statement.exec() > 0;
}

void thumbnailClear(Workspace& workspace) {
    workspace.assertThread();
    workspace.database().exec("DELETE FROM media_thumbs; VACUUM;");
}

void thumbnailFetch(Workspace& workspace, WatcherMaster& scope, const MediaDescription& description,
                    Shared<media::Media> media, FetchAnswer answer, ReadImageSettings settings) {
    workspace.assertThread();
    if (settings.useCache) {
        if (Optional<ThumbnailCatalogFetchResult> stored = thumbnailGetStored(workspace, media->id())) {
            answer(std::move(stored));
            return;
        }
    }
    if (media->type() == media::Type::dynamic_drawing || !description.cloud_connected) {
        fetchLocal(workspace, scope, std::move(media), std::move(answer), std::move(settings));
    } else {
        fetchCloud(workspace, scope, std::move(media), std::move(answer));
    }
}

void thumbnailGet(Workspace& workspace, WatcherMaster& scope, MediaID id, Func<void(ThumbnailImage&&)> callback,
                  ReadImageSettings settings) {
    MediaDescription description;
    if (!mediaGetDescription(workspace, id, description)) {
        ThumbnailImage failed;
        failed.failed = true;
        callback(std::move(failed));
        return;
    }
    mediaLoadAsync(
        workspace, scope, id,
        [&workspace, &scope, watcher = scope.makeWatcher(), description, callback = std::move(callback),
         settings = std::move(settings)](MediaLoadResult loaded) mutable {
            if (!watcher->isValid()) return;
            if (!loaded.ok()) {
                ThumbnailImage failed;
                failed.failed = true;
                callback(std::move(failed));
                return;
            }
            // The JPEG is decoded on a worker so that a list of hundreds of thumbnails never stalls
            // the workspace's thread; the picture is handed back on that thread.
            auto decodeAnswer = [weakRunner = Weak<co::TaskRunner>(workspace.taskRunner()),
                                 watcher = scope.makeWatcher(),
                                 callback = std::move(callback)](Optional<ThumbnailCatalogFetchResult> answer) mutable {
                getGlobalWorker().post([weakRunner, watcher = std::move(watcher), answer = std::move(answer),
                                        callback = std::move(callback)]() mutable {
                    if (!watcher->isValid()) return;
                    ThumbnailImage picture;
                    if (!answer || !decodeThumbnailRgb(answer->jpeg.data(), answer->jpeg.size(), picture)) {
                        picture = ThumbnailImage{};
                        picture.failed = true;
                    } else {
                        picture.duration = answer->duration;
                    }
                    Shared<co::TaskRunner> runner = weakRunner.lock();
                    if (!runner) return;
                    runner->impl().eventQueue.post([watcher = std::move(watcher), picture = std::move(picture),
                                                    callback = std::move(callback)]() mutable {
                        if (!watcher->isValid()) return;
                        callback(std::move(picture));
                    });
                });
            };
            thumbnailFetch(workspace, scope, description, std::move(loaded).get(), std::move(decodeAnswer),
                           std::move(settings));
        });
}

co::Task<Optional<ThumbnailCatalogFetchResult>> thumbnailGetCompressedCoro(Workspace& workspace, MediaID id,
                                                                           ReadImageSettings settings) {
    MediaDescription description;
    if (!mediaGetDescription(workspace, id, description)) co_return Optional<ThumbnailCatalogFetchResult>{};
    MediaLoadResult loaded = co_await mediaLoad(workspace, id);
    if (!loaded.ok()) co_return Optional<ThumbnailCatalogFetchResult>{};
    Shared<media::Media> media = std::move(loaded).get();
    WatcherMaster master;
    // A named producer: g++ 12 destroys a lambda temporary inside a co_await expression twice.
    Func<void(FetchAnswer)> producer = [&](FetchAnswer answer) {
        thumbnailFetch(workspace, master, description, media, std::move(answer), std::move(settings));
    };
    co_return co_await co::await_callback<Optional<ThumbnailCatalogFetchResult>>(*workspace.taskRunner(),
                                                                                 std::move(producer));
}

}  // namespace workspace
