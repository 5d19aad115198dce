#pragma once
// The thumbnail cache of a workspace: the table media_thumbs with one JPEG per media, and the
// service that answers a media's thumbnail from it, from the cloud service for cloud media, or
// by rendering the media on the global worker pool.
//
// Everything runs on the workspace's thread; only the render runs on a worker.

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"
#include "workspace/entity_ids.h"
#include "workspace/thumbnail_image.h"

class Workspace;
struct MediaDescription;

namespace workspace {

// The compressed answer: the JPEG exactly as stored, and the duration in seconds (0: unknown).
struct ThumbnailCatalogFetchResult {
    uniqdata<unsigned char> jpeg;
    i64 duration = 0;
};

// Width of a rendered thumbnail when the request names none.
inline constexpr i32 DefaultThumbnailWidth = 180;

// ---- the table ----

// The stored row of the media; empty without one, or when jpeg_data is not a BLOB. A duration
// that is NULL (or not an integer) reads as 0.
Optional<ThumbnailCatalogFetchResult> thumbnailGetStored(Workspace& workspace, MediaID id);
// Stores the picture as JPEG (quality 60) in the media's row, replacing an older one, with the
// duration (NULL for 0); returns the bytes written. Empty, and nothing written, for a failed or
// empty picture.
Optional<uniqdata<unsigned char>> thumbnailSave(Workspace& workspace, MediaID id, const ThumbnailImage& image);
// True when the media had a row.
bool thumbnailRemove(Workspace& workspace, MediaID id);
// Deletes every row and compacts the database file.
void thumbnailClear(Workspace& workspace);

// ---- the service ----

// The thumbnail of a loaded media, answered at most once on the workspace's thread, never after
// `scope` has cancelled: from the table when settings.useCache and a row exists; else from the
// cloud for a cloud-connected media that is no dynamic drawing; else rendered on a worker (and
// stored when settings.useCache). An empty answer means there is none.
void thumbnailFetch(Workspace& workspace, WatcherMaster& scope, const MediaDescription& description,
                    Shared<media::Media> media, ResultFunction<Optional<ThumbnailCatalogFetchResult>> answer,
                    ReadImageSettings settings);

// The decoded road: loads the media and calls `callback` at most once with the RGB picture, or
// with `failed` set (at once for an unknown id).
void thumbnailGet(Workspace& workspace, WatcherMaster& scope, MediaID id, Func<void(ThumbnailImage&&)> callback,
                  ReadImageSettings settings);

// The compressed road, on the workspace's task runner: empty for an unknown media, a failed load
// or no thumbnail.
co::Task<Optional<ThumbnailCatalogFetchResult>> thumbnailGetCompressedCoro(Workspace& workspace, MediaID id,
                                                                           ReadImageSettings settings);

}  // namespace workspace
