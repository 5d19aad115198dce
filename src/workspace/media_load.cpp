#include "workspace/media_load.h"

#include <algorithm>

#include "util/co/coro.h"
#include "util/json/json.h"
#include "util/uniqdata.h"
#include "workspace/media/directory.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/queue_coroutine.h"
#include "workspace/workspace.h"

// GCC 12 inlines Asio's frame allocation into these coroutines' start and then takes
// aligned_alloc paired with the frame's own operator delete for a mismatch. Both go through
// Asio's recycling allocator, which frees with the matching call.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace workspace {

namespace {

// Dynamic drawings load the media they are drawn on first; a chain this long is a damaged
// database, not a real drawing.
constexpr std::size_t kMaxDependencyDepth = 32;

}  // namespace

struct MediaLoadInternalProcessParams {
    Workspace& workspace;
    MediaID mediaId;
    MediaDescription description;
    Weak<media::Directory> directory;
    Weak<EventQueueImpl<>> eventQueue;
    // The ids whose loads are waiting for this one, outermost first.
    std::vector<MediaID> chain;
};

struct ParseMediaJSONParams {
    Workspace& workspace;
    Shared<ojson::Value> json;
    MediaDescription description;
    Weak<media::Directory> directory;
    Weak<EventQueueImpl<>> eventQueue;
};

// The steps of a load.
co::Task<MediaLoadResult> mediaLoadInternal(Workspace& workspace, MediaID id, std::vector<MediaID> chain);

co::Task<MediaLoadResult> parseMediaJSON(ParseMediaJSONParams params, Shared<media::Media> media) {
    ojson::Object* object = params.json ? params.json->asObject() : nullptr;
    if (!object) co_return MediaLoadResult::error("Invalid media JSON");
    const MediaDescription& row = params.description;
    media->setName(row.name);
    media->setUuid(row.uuid);
    media->setCloudConnected(row.cloud_connected);
    if (row.m_file_size && *row.m_file_size > 0 && media->type() == media::Type::file)
        static_cast<media::File&>(*media).setFileSize(static_cast<u64>(*row.m_file_size));
    Expected<EmptyType, ErrorData> parsed = co_await media->parseJSON(std::move(*object));
    if (!parsed) co_return MediaLoadResult::error(parsed.error().message);

    Shared<media::Directory> directory = params.directory.lock();
    if (!directory) co_return MediaLoadResult::error("Media directory not found");
    media->setDirectory(directory);
    params.workspace.assertThread();
    params.workspace.loadedMedias().push_back(LoadedMedia{media, 0});
    co_return MediaLoadResult(std::move(media));
}

co::Task<MediaLoadResult> processDependMedia(MediaLoadInternalProcessParams params, ParseMediaJSONParams parseParams,
                                             Shared<media::Media> dependency) {
    if (!dependency) co_return MediaLoadResult::error("Cannot find media dependency");
    auto drawing = std::make_shared<media::DynamicDrawing>(params.workspace, params.mediaId, std::move(dependency));
    co_return co_await parseMediaJSON(std::move(parseParams), std::move(drawing));
}

namespace {

// The object of the row's kind for every kind but the dynamic drawing, which needs its source
// loaded first; an error text for the others.
Expected<Shared<media::Media>, ErrorData> buildMedia(Workspace& workspace, MediaID id, const MediaDescription& row) {
    switch (row.type) {
        case media::Type::unknown: return makeError("Unknown media type");
        case media::Type::file: {
            auto file = std::make_shared<media::File>(workspace, id, false);
            if (row.m_file_type) file->setFileType(*row.m_file_type);
            return file;
        }
        case media::Type::cut: return std::make_shared<media::Cut>(workspace, id);
        case media::Type::player_layout: return std::make_shared<media::PlayerLayout>(workspace, id, false);
        case media::Type::assembling: return std::make_shared<media::Assembling>(workspace, id);
        case media::Type::static_drawing: return std::make_shared<media::StaticDrawing>(workspace, id);
        case media::Type::tactical_board: return std::make_shared<media::PlayerLayout>(workspace, id, true);
        default: return makeError("Failed to parse media JSON");
    }
}

}  // namespace

// Loads the media the drawing is drawn on (through the whole load), then builds the drawing.
co::Task<MediaLoadResult> loadDynamicDrawing(MediaLoadInternalProcessParams params, ParseMediaJSONParams parseParams) {
    const ojson::Number* dependencyId = parseParams.json->asObject()->tryGetNumber("dependency_media_id");
    if (!dependencyId) co_return MediaLoadResult::error("Invalid media JSON");
    const MediaID dependency{dependencyId->toInt64()};
    std::vector<MediaID> chain = params.chain;
    chain.push_back(params.mediaId);
    if (std::find(chain.begin(), chain.end(), dependency) != chain.end())
        co_return MediaLoadResult::error("Media dependency cycle");
    if (chain.size() > kMaxDependencyDepth) co_return MediaLoadResult::error("Media dependency chain too deep");
    MediaLoadResult loaded = co_await mediaLoadInternal(params.workspace, dependency, std::move(chain));
    if (!loaded) co_return loaded;
    Shared<media::Media> source = std::move(loaded).get();
    co_return co_await processDependMedia(std::move(params), std::move(parseParams), std::move(source));
}

co::Task<MediaLoadResult> mediaLoadInternalProcess(MediaLoadInternalProcessParams params) {
    if (params.eventQueue.expired()) co_return MediaLoadResult::error("expired");
    uniqdata<unsigned char> data;
    if (!mediaGetData(params.workspace, params.mediaId, data)) co_return MediaLoadResult::error("Media data fetch failure");
    Shared<ojson::Value> json = ojson::parseShared(reinterpret_cast<const char*>(data.data()), data.size());
    if (!json || !json->asObject()) co_return MediaLoadResult::error("Invalid media JSON");

    ParseMediaJSONParams parseParams{params.workspace, json, params.description, params.directory, params.eventQueue};
    if (params.description.type == media::Type::dynamic_drawing)
        co_return co_await loadDynamicDrawing(std::move(params), std::move(parseParams));
    Expected<Shared<media::Media>, ErrorData> media = buildMedia(params.workspace, params.mediaId, params.description);
    if (!media) co_return MediaLoadResult::error(media.error().message);
    co_return co_await parseMediaJSON(std::move(parseParams), std::move(*media));
}

co::Task<MediaLoadResult> mediaLoadInternal(Workspace& workspace, MediaID id, std::vector<MediaID> chain) {
    workspace.assertThread();
    for (const LoadedMedia& entry : workspace.loadedMedias()) {
        if (entry.media && entry.media->id() == id) co_return MediaLoadResult(entry.media);
    }
    MediaDescription description;
    if (!mediaGetDescription(workspace, id, description))
        co_return MediaLoadResult::error("Cannot fetch media description (Media removed?)");
    if (!description.dir_id) co_return MediaLoadResult::error("Media directory not found");
    Shared<media::Directory> directory = workspace.findDirectory(*description.dir_id);
    if (!directory) co_return MediaLoadResult::error("Media directory not found");
    // Named rather than a temporary: GCC 12 destroys an aggregate temporary of a co_await
    // expression wrongly.
    MediaLoadInternalProcessParams params{workspace, id, std::move(description), directory, workspace.eventQueue(),
                                          std::move(chain)};
    co_return co_await mediaLoadInternalProcess(std::move(params));
}

co::Task<MediaLoadResult> mediaLoad(Workspace& workspace, MediaID id) {
    std::vector<MediaID> chain;
    co_return co_await mediaLoadInternal(workspace, id, std::move(chain));
}

void mediaLoadAsync(Workspace& workspace, WatcherMaster& scope, MediaID id, ResultFunction<MediaLoadResult> callback) {
    co::queueCoroutine<MediaLoadResult>(
        *workspace.taskRunner(), mediaLoad(workspace, id),
        [watcher = scope.makeWatcher(), callback = std::move(callback)](MediaLoadResult result) mutable {
            if (watcher->isValid()) callback(std::move(result));
        });
}

}  // namespace workspace
