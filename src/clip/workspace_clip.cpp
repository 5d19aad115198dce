// Clip creation: the dispatcher by media type, the per-kind creators and the entry points.

#include "clip/workspace_clip.h"

#include <fmt/format.h>

#include "clip/audio.h"
#include "clip/cut.h"
#include "clip/image.h"
#include "clip/video.h"
#include "util/error.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/media_load.h"
#include "workspace/queue_coroutine.h"
#include "workspace/streaming_videos.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

// What the dispatcher hands to the creators; neither reference is kept after a creator returns.
struct ClipCreateParams {
    // Scope of the watchers handed to media services (the file type query).
    WatcherMaster& watcherMaster;
    // Owns the new clip: given to its constructor, registers it, holds the live streams.
    Workspace& workspace;
};

// Construction and registration run without a suspension between them, so a clip is always
// registered before its load starts; a clip whose load fails goes with this frame.
template <class ClipType>
Shared<ClipType> makeRegisteredClip(Workspace& workspace) {
    auto clip = std::make_shared<ClipType>(workspace);
    workspace.registerClip(clip);
    return clip;
}

template <class ClipType, class MediaType>
co::Task<ClipCreateResult> loadRegisteredClip(Shared<ClipType> clip, Shared<MediaType> media) {
    Expected<EmptyType, ErrorData> loaded = co_await clip->load(std::move(media));
    if (!loaded) co_return ClipCreateResult::error(loaded.error().message);
    co_return ClipCreateResult(Shared<clip::Clip>(std::move(clip)));
}

co::Task<ClipCreateResult> clipCreateMediaFile(ClipCreateParams params, Shared<media::File> file) {
    Expected<media::FileType, ErrorData> type = co_await file->requestFileTypeCoro(params.watcherMaster.makeWatcher());
    if (!type) co_return ClipCreateResult::error(type.error().message);

    if (*type == media::FileType::image) {
        co_return co_await loadRegisteredClip(makeRegisteredClip<clip::Image>(params.workspace), std::move(file));
    }
    if (*type == media::FileType::audio) {
        co_return co_await loadRegisteredClip(makeRegisteredClip<clip::Audio>(params.workspace), std::move(file));
    }
    // Every other type, a missing file included, is a video: its load tells what is wrong.
    Shared<clip::Video> video = makeRegisteredClip<clip::Video>(params.workspace);
    Weak<StreamingVideo> live = findStreamingVideoByPath(params.workspace, file->path());
    co_return co_await video->load(std::move(file), std::move(live), false);
}

co::Task<ClipCreateResult> clipCreateMediaCut(ClipCreateParams params, Shared<media::Cut> cut) {
    co_return co_await loadRegisteredClip(makeRegisteredClip<clip::Cut>(params.workspace), std::move(cut));
}

// The kinds whose clips are not part of this program yet.
ClipCreateResult notPlayable(const media::Media& media) {
    return ClipCreateResult::error(
        fmt::format("Media type {} (name {}) cannot be played yet", static_cast<u32>(media.type()), media.name()));
}

co::Task<ClipCreateResult> clipCreateInternal(Workspace& workspace, WatcherMaster& watcherMaster,
                                              Shared<media::Media> media) {
    const media::Type type = media->type();
    ClipCreateParams params{watcherMaster, workspace};
    switch (type) {
        case media::Type::unknown:
            co_return ClipCreateResult::error(
                fmt::format("Unknown media type {} (name {})", static_cast<u32>(type), media->name()));
        case media::Type::file:
            co_return co_await clipCreateMediaFile(params, std::static_pointer_cast<media::File>(std::move(media)));
        case media::Type::cut:
            co_return co_await clipCreateMediaCut(params, std::static_pointer_cast<media::Cut>(std::move(media)));
        case media::Type::dynamic_drawing:
        case media::Type::player_layout:
        case media::Type::assembling:
        case media::Type::static_drawing:
        case media::Type::tactical_board: co_return notPlayable(*media);
    }
    unreachable();
}

}  // namespace

co::Task<ClipCreateResult> clipCreate(Workspace& workspace, Shared<media::Media> media) {
    co_return co_await clipCreateInternal(workspace, workspace.watcherMaster(), std::move(media));
}

void clipCreateAsync(Workspace& workspace, WatcherMaster& scope, Shared<media::Media> media,
                     Func<void(ClipCreateResult&&)> callback) {
    co::queueCoroutine<ClipCreateResult>(workspace.taskRunner(), scope, clipCreate(workspace, std::move(media)),
                                         std::move(callback));
}

co::Task<AsyncResult<MediaAndClip>> clipCreateFromMediaID(Workspace& workspace, MediaID id) {
    MediaLoadResult loaded = co_await mediaLoad(workspace, id);
    if (!loaded) co_return AsyncResult<MediaAndClip>::error(loaded.errorText());
    Shared<media::Media> media = std::move(loaded).get();
    ClipCreateResult made = co_await clipCreate(workspace, media);
    if (!made) co_return AsyncResult<MediaAndClip>::error(made.errorText());
    co_return MediaAndClip{std::move(media), std::move(made).get()};
}

void mediaLoadThen(Workspace& workspace, WatcherMaster& scope, MediaID id,
                   ResultFunction<AsyncResult<MediaAndClip>> callback) {
    mediaLoadAsync(workspace, scope, id,
                   [&workspace, &scope, callback = std::move(callback)](MediaLoadResult loaded) mutable {
                       if (!loaded) {
                           callback(AsyncResult<MediaAndClip>::error(loaded.errorText()));
                           return;
                       }
                       Shared<media::Media> media = std::move(loaded).get();
                       clipCreateAsync(workspace, scope, media,
                                       [media, callback = std::move(callback)](ClipCreateResult&& made) mutable {
                                           if (!made) {
                                               callback(AsyncResult<MediaAndClip>::error(made.errorText()));
                                               return;
                                           }
                                           callback(MediaAndClip{std::move(media), std::move(made).get()});
                                       });
                   });
}

}  // namespace workspace
