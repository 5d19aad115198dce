#pragma once
// Named auxiliary blobs of media (thumbnails, camera mapping and tracking, player positions), kept
// in media_resources as one complete zlib stream each. The media object keeps the row id of each
// of its resources; the rows go with the media when it is removed.

#include <string_view>

#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace workspace {

// Compresses the bytes at the level (0 to 9) and stores them under the row id, or a new row when
// the id is empty; the id then names the stored row. Always true: a stored blob is never cut
// short, however little the data compresses. Database errors raise.
bool mediaResourceSave(Workspace*& workspace, MediaID mediaId, std::string_view name, Optional<i64>& rowId,
                       const void* data, std::size_t size, u8 level);

// The expanded bytes of the row; false (the buffer untouched) without an id, without a row or when
// the row carries another name, and false on a damaged stream (the buffer's contents then
// unspecified).
bool mediaResourceLoad(Workspace*& workspace, std::string_view name, const Optional<i64>& rowId,
                       uniqdata<unsigned char>& out);

// mediaResourceLoad for resources that came with a document from elsewhere: the row must also
// belong to `mediaId`, and its stream must expand to at most `maxSize` bytes (a larger one fails
// without expanding further, so a small row cannot claim unbounded memory).
bool mediaResourceLoadOwned(Workspace*& workspace, MediaID mediaId, std::string_view name, const Optional<i64>& rowId,
                            std::size_t maxSize, uniqdata<unsigned char>& out);

// mediaResourceLoad for threads other than the workspace's: reads through a connection of its own,
// opened read-only on the database file for this one read and waiting up to
// ReadOnlyBusyTimeoutMs for a writer, since the workspace's connection belongs to its thread.
// False as mediaResourceLoad, and when the file cannot be opened or read (logged).
inline constexpr int ReadOnlyBusyTimeoutMs = 5000;
bool mediaResourceLoadReadOnly(std::string_view databasePath, std::string_view name, const Optional<i64>& rowId,
                               uniqdata<unsigned char>& out);

}  // namespace workspace
